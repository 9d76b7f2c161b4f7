/*
 * Tests for DCustomEventListPage, which lists the custom functions assigned in one profile's
 * key-item file. Each test builds profile files with a ListRig, adds key items, calls loadList
 * with the store, the profile path, a profile number and kKeyNames, and then reads the result
 * back. The result is each entry's "label|text" in layout order, and which page of the stacked
 * widget is current. The cases cover the text for each operate type, entry order and wrapping,
 * elided labels and clicks, and plain-text rendering of file content. They also cover that loading
 * writes nothing, that each load replaces the container, a null store, switches to deleted
 * profiles, and the language entries are made in.
 */
#include "core/QtLinguist.h"
#include "support/HostileText.h"
#include "support/KeyItemFileFixture.h"
#include "support/TestMain.h"
#include "ui/mainwidget/devicePage/keyPages/DCustomEventListItem.h"
#include "ui/mainwidget/devicePage/keyPages/DCustomEventListPage.h"
#include "ui/mainwidget/devicePage/keyPages/DCustomEventWidget.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QLayout>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <memory>

namespace {

// Key-code-to-name map passed to every load. A code missing from it yields no name in the entry
// text: remap value 41 shows "Esc", value 99 shows an empty string.
const QMap<int, QString> kKeyNames{{4, "A"}, {5, "B"}, {41, "Esc"}, {58, "F1"}, {224, "L_Ctrl"}};

// Owns the profile files and the page under test. Profile 1 "Profile1" and profile 2 "Gaming"
// always exist, so a switch-profile entry with value 2 shows "Gaming".
struct ListRig
{
    kbtest::KeyItemFiles files;
    std::unique_ptr<DCustomEventListPage> page;

    ListRig()
    {
        files.addProfile(1, QStringLiteral("Profile1"));
        files.addProfile(2, QStringLiteral("Gaming"));
        page = std::make_unique<DCustomEventListPage>();
    }
    // Loads profile 1 unless told otherwise, passing the fixture's own store.
    void load(int profile = 1) { page->loadList(&files.xml, files.profilePath(), profile, kKeyNames); }
    // Only direct children of the current container count as entries; with no container the list
    // is empty.
    QList<DCustomEventListItem*> entries() const
    {
        DCustomEventWidget* container = page->currentContainer();
        return container ? container->findChildren<DCustomEventListItem*>(QString(), Qt::FindDirectChildrenOnly)
                         : QList<DCustomEventListItem*>();
    }
    // "label|text" of every entry, in layout order.
    QStringList shown() const
    {
        // Walks the container's layout rather than its children, so the order is the layout order,
        // and treats every layout item as an entry widget.
        QStringList result;
        QLayout* layout = page->currentContainer()->layout();
        for (int i = 0; i < layout->count(); ++i) {
            auto* entry = qobject_cast<DCustomEventListItem*>(layout->itemAt(i)->widget());
            result << entry->findChild<QLabel*>("label_Key")->text() + QLatin1Char('|')
                    + entry->findChild<QLabel*>("label_CustomEvent")->text();
        }
        return result;
    }
    QString currentPage() const
    {
        // Names the current page of the stacked widget: "page_CustomList" when a list was built,
        // "page_NoHave" for the empty-profile notice.
        return page->findChild<QStackedWidget*>("stackedWidget")->currentWidget()->objectName();
    }
};

} // namespace

class tst_DCustomEventListPage : public QObject
{
    Q_OBJECT
private slots:
    // Expected entry text per operate type, mode and value. Combination "3,4" sets bits 1 and 2,
    // giving L_CTRL and L_SHIFT, and key 4 gives A. Bits 255 give all eight modifiers in bit
    // order. In "5,99", bits 1 and 4 give L_CTRL+L_ALT, and unnamed key 99 is left out along with
    // its plus sign. Macro mode 9 leaves only "Macro:". Multimedia 7, shortcuts 1 and 12, and kind
    // 12 show nothing.
    void entryTextForEachKind_data()
    {
        QTest::addColumn<int>("operateType");
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("remap") << 0 << QByteArray("1") << QByteArray("41") << "Esc";
        QTest::newRow("remap, unnamed key") << 0 << QByteArray("1") << QByteArray("99") << "";
        QTest::newRow("macro once") << 1 << QByteArray("1") << QByteArray("3") << "Macro:Play once";
        QTest::newRow("macro times") << 1 << QByteArray("2") << QByteArray("3")
                                     << "Macro:Play multiple times";
        QTest::newRow("macro toggle") << 1 << QByteArray("3") << QByteArray("3")
                                      << "Macro:Continous playback on/off";
        QTest::newRow("macro held") << 1 << QByteArray("4") << QByteArray("3")
                                    << "Macro:Play while assigned key is pressed";
        QTest::newRow("macro, unknown mode") << 1 << QByteArray("9") << QByteArray("3") << "Macro:";
        QTest::newRow("combination") << 2 << QByteArray("1") << QByteArray("3,4")
                                     << "L_CTRL+L_SHIFT+A";
        QTest::newRow("combination, all modifiers")
            << 2 << QByteArray("1") << QByteArray("255,4")
            << "L_CTRL+L_SHIFT+L_ALT+L_WIN+R_CTRL+R_SHIFT+R_ALT+R_WIN+A";
        QTest::newRow("combination, key only") << 2 << QByteArray("1") << QByteArray("0,4") << "A";
        QTest::newRow("combination, unnamed key") << 2 << QByteArray("1") << QByteArray("5,99")
                                                  << "L_CTRL+L_ALT";
        QTest::newRow("multimedia 0") << 3 << QByteArray("1") << QByteArray("0") << "Volume Up";
        QTest::newRow("multimedia 6") << 3 << QByteArray("1") << QByteArray("6") << "Stop";
        QTest::newRow("multimedia 7") << 3 << QByteArray("1") << QByteArray("7") << "";
        QTest::newRow("mouse 3") << 4 << QByteArray("1") << QByteArray("3") << "Wheel Up";
        QTest::newRow("mouse 6") << 4 << QByteArray("1") << QByteArray("6")
                                 << "Mouse left side key-Back";
        QTest::newRow("disable") << 5 << QByteArray("1") << QByteArray("-1") << "Disable";
        QTest::newRow("text") << 6 << QByteArray("1") << QByteArray("héllo\nwörld")
                              << QString::fromUtf8("héllo\nwörld");
        QTest::newRow("switch profile") << 7 << QByteArray("1") << QByteArray("2") << "Profile:Gaming";
        QTest::newRow("switch to a deleted profile") << 7 << QByteArray("1") << QByteArray("8")
                                                     << "Profile: (deleted)";
        QTest::newRow("application") << 8 << QByteArray("1") << QByteArray("/usr/bin/xterm")
                                     << "/usr/bin/xterm";
        QTest::newRow("shortcut 0") << 9 << QByteArray("1") << QByteArray("0") << "Close window";
        QTest::newRow("shortcut 1") << 9 << QByteArray("1") << QByteArray("1") << "";
        QTest::newRow("shortcut 7") << 9 << QByteArray("1") << QByteArray("7") << "Stick";
        QTest::newRow("shortcut 12") << 9 << QByteArray("1") << QByteArray("12") << "";
        QTest::newRow("unknown kind") << 12 << QByteArray("1") << QByteArray("1") << "";
    }
    void entryTextForEachKind()
    {
        QFETCH(int, operateType);
        QFETCH(QByteArray, mode);
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        ListRig rig;
        // Each row adds one item on key 30 labelled "1", so a single "1|text" line is expected.
        rig.files.addKeyItem(1, 30, "1", operateType, "5", mode.constData(), value);
        rig.load();
        QCOMPARE(rig.shown(), QStringList{"1|" + text});
        QCOMPARE(rig.currentPage(), QStringLiteral("page_CustomList"));
    }

    // Entries appear in the order the file holds them, each sized 206x32.
    void entriesFollowTheFileOrder()
    {
        ListRig rig;
        rig.files.addKeyItem(1, 41, "Esc", 5, "1", "1", "-1");
        rig.files.addKeyItem(1, 4, "A", 5, "1", "1", "-1");
        rig.files.addKeyItem(1, 58, "F1", 5, "1", "1", "-1");
        rig.load();
        QCOMPARE(rig.shown(), (QStringList{"Esc|Disable", "A|Disable", "F1|Disable"}));
        for (DCustomEventListItem* entry : rig.entries())
            QCOMPARE(entry->size(), QSize(206, 32));

        // Assigned again: last at the next load.
        rig.files.xml.DeleteKeyItem(rig.files.profilePath(), "1", "41");
        rig.files.addKeyItem(1, 41, "Esc", 6, "1", "1", "x");
        rig.load();
        QCOMPARE(rig.shown(), (QStringList{"A|Disable", "F1|Disable", "Esc|x"}));
    }

    // Eight keys, codes 4 to 11, are enough to fill more than one row once the page is shown.
    void entriesWrapIntoRows()
    {
        ListRig rig;
        for (int code = 4; code < 12; ++code)
            rig.files.addKeyItem(1, code, "K", 5, "1", "1", "-1");
        rig.load();
        rig.page->show();
        QTRY_VERIFY(rig.page->isVisible());
        // Lets the pending layout run before positions are read.
        QCoreApplication::processEvents();
        const QList<DCustomEventListItem*> entries = rig.entries();
        QCOMPARE(entries.size(), 8);
        QVERIFY(rig.page->currentContainer()->isVisible());
        QVERIFY(entries.last()->isVisible());
        // The first entry sits at (30,2), the second to its right on the same row, and the last on
        // a lower row.
        QCOMPARE(entries.first()->pos(), QPoint(30, 2));
        QVERIFY(entries.at(1)->x() > entries.at(0)->x());
        QCOMPARE(entries.at(1)->y(), entries.at(0)->y());
        QVERIFY(entries.last()->y() > entries.first()->y());

        // Reloaded while on show: the new entries show as well.
        rig.load();
        QTRY_VERIFY(rig.page->currentContainer()->isVisible());
        QVERIFY(rig.entries().first()->isVisible());
    }

    // "Context Menu Key" is too long for its label, so the label ends with an ellipsis (U+2026)
    // and carries the whole text as a tooltip. "A" fits, so it is not elided and has no tooltip.
    void longLabelsAreShortenedButClicksCarryThemWhole()
    {
        ListRig rig;
        const QString longLabel = QStringLiteral("Context Menu Key");
        rig.files.addKeyItem(1, 101, longLabel.toUtf8().constData(), 5, "1", "1", "-1");
        rig.files.addKeyItem(1, 4, "A", 5, "1", "1", "-1");
        rig.load();
        const QList<DCustomEventListItem*> entries = rig.entries();
        QCOMPARE(entries.size(), 2);
        auto* longKey = entries.at(0)->findChild<QLabel*>("label_Key");
        QVERIFY(entries.at(0)->isElided());
        QVERIFY(longKey->text().endsWith(QChar(0x2026)));
        QVERIFY(kbtest::toolTipShowsPlainly(longKey->toolTip(), longLabel));
        QVERIFY(!entries.at(1)->isElided());
        QVERIFY(entries.at(1)->findChild<QLabel*>("label_Key")->toolTip().isEmpty());

        // Right and middle presses both emit the click signal, carrying the key code and the full,
        // unshortened label.
        QSignalSpy clicks(rig.page.get(), &DCustomEventListPage::sigCustomEventItemMouseClicked);
        QTest::mousePress(entries.at(0), Qt::RightButton);
        QTest::mousePress(entries.at(1), Qt::MiddleButton);
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(clicks.at(0).at(0).toInt(), 101);
        QCOMPARE(clicks.at(0).at(1).toString(), longLabel);
        QCOMPARE(clicks.at(1).at(0).toInt(), 4);
    }

    // File-supplied texts are checked for plain rendering in three places: a text entry, an
    // application path and a switch target's profile name.
    void textsFromTheFileArePlainText_data()
    {
        QTest::addColumn<int>("operateType");
        QTest::newRow("text") << 6;
        QTest::newRow("application path") << 8;
        QTest::newRow("profile name") << 7;
    }
    void textsFromTheFileArePlainText()
    {
        QFETCH(int, operateType);
        kbtest::HostileText hostile;
        QVERIFY(hostile.isValid());
        ListRig rig;
        rig.files.addProfile(3, hostile.text());
        // For a profile switch the value is profile number 3, whose name is the hostile text, so
        // the expected text is "Profile:" plus that name.
        const QByteArray value = operateType == 7 ? QByteArray("3") : hostile.text().toUtf8();
        rig.files.addKeyItem(1, 4, "A", operateType, "1", "1", value);
        rig.load();
        QCOMPARE(rig.entries().size(), 1);
        const QString expected = operateType == 7 ? QStringLiteral("Profile:") + hostile.text()
                                                  : hostile.text();
        QVERIFY(kbtest::showsPlainly(rig.entries().first()->findChild<QLabel*>("label_CustomEvent"),
                                     expected));
    }

    // The key label holds hostile text followed by 64 'x' bytes, so it overflows its field and is
    // also elided on screen.
    void keyLabelFromTheFileIsPlainTextAndSoIsItsToolTip()
    {
        kbtest::HostileText hostile;
        QVERIFY(hostile.isValid());
        ListRig rig;
        // Longer than the field it is read into.
        const QByteArray keyLabel = hostile.text().toUtf8() + QByteArray(64, 'x');
        rig.files.addKeyItem(1, 4, keyLabel.constData(), 5, "1", "1", "-1");
        rig.files.addKeyItem(1, 5, "<i>", 5, "1", "1", "-1");
        rig.load();
        rig.page->show();
        const QList<DCustomEventListItem*> entries = rig.entries();
        QCOMPARE(entries.size(), 2);
        auto* cut = entries.at(0)->findChild<QLabel*>("label_Key");
        QCOMPARE(cut->textFormat(), Qt::PlainText);
        QVERIFY(entries.at(0)->isElided());
        // A key label is read into its 63-byte field.
        const QString label = QString::fromUtf8(keyLabel.left(63));
        QVERIFY(kbtest::toolTipShowsPlainly(cut->toolTip(), label));
        // Grabbing renders the entries, so the "<i>" label is checked after a paint, not only as
        // stored text.
        entries.at(0)->grab();
        QVERIFY(kbtest::showsPlainly(entries.at(1)->findChild<QLabel*>("label_Key"),
                                     QStringLiteral("<i>")));
    }

    void readingTheListWritesNothing()
    {
        // A switch-profile entry reads the other profile's name; the file,
        // written by another hand, keeps every byte.
        ListRig rig;
        rig.files.addKeyItem(1, 4, "A", 7, "1", "1", "2");
        QByteArray text = rig.files.profileBytes();
        // Stripping newlines and four-space indents gives the file a layout the fixture would not
        // write, so any rewrite by the loader would change its bytes or its modification time.
        text.replace("\n", "").replace("    ", "");
        QFile file(rig.files.profileFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        const QDateTime written = QFileInfo(rig.files.profileFile()).lastModified();
        rig.load();
        QCOMPARE(rig.shown(), QStringList{"A|Profile:Gaming"});
        QCOMPARE(rig.files.profileBytes(), text);
        QCOMPARE(QFileInfo(rig.files.profileFile()).lastModified(), written);
    }

    // Key code "05" is written with a leading zero straight into the store and gets no entry; only
    // "A" is listed.
    void keyCodeWrittenWithZerosHasNoEntry()
    {
        ListRig rig;
        rig.files.xml.AddKeyItem(rig.files.profilePath(), "1", "05", "B", "5", "1", "1", "-1");
        rig.files.addKeyItem(1, 4, "A", 5, "1", "1", "-1");
        rig.load();
        QCOMPARE(rig.shown(), QStringList{"A|Disable"});
    }

    // An empty profile and a profile number with no items (9) both show the notice. A missing file
    // instead shows the list page with no entries.
    void emptyProfileShowsTheNoticeAndMissingFileDoesNot()
    {
        ListRig rig;
        rig.load();
        QCOMPARE(rig.currentPage(), QStringLiteral("page_NoHave"));
        rig.load(9);
        QCOMPARE(rig.currentPage(), QStringLiteral("page_NoHave"));

        const QByteArray missing = (rig.files.folder() + "/none.xml").toUtf8();
        rig.page->loadList(&rig.files.xml, missing.constData(), 1, kKeyNames);
        QCOMPARE(rig.currentPage(), QStringLiteral("page_CustomList"));
        QVERIFY(rig.entries().isEmpty());
    }

    // Each load builds a new container. The scroll area's content layout then holds just that
    // container followed by a spacer. The old container is detached from its parent and deleted
    // later, which the QTRY waits for.
    void eachLoadReplacesTheContainer()
    {
        ListRig rig;
        rig.files.addKeyItem(1, 4, "A", 5, "1", "1", "-1");
        rig.load();
        QPointer<DCustomEventWidget> first = rig.page->currentContainer();
        rig.load();
        auto* list = rig.page->findChild<QWidget*>("scrollAreaWidgetContents")->layout();
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->itemAt(0)->widget(), rig.page->currentContainer());
        QVERIFY(list->itemAt(1)->spacerItem() != nullptr);
        QVERIFY(first != rig.page->currentContainer());
        QVERIFY(first->parent() == nullptr);
        QTRY_VERIFY(first.isNull());
    }

    // Loading with a null store keeps the earlier container and leaves the notice page current.
    void nullStoreChangesNothing()
    {
        ListRig rig;
        rig.load();
        DCustomEventWidget* container = rig.page->currentContainer();
        rig.page->loadList(nullptr, rig.files.profilePath(), 1, kKeyNames);
        QCOMPARE(rig.page->currentContainer(), container);
        QCOMPARE(rig.currentPage(), QStringLiteral("page_NoHave"));
    }

    // A key may still switch to a profile that was deleted since: its entry
    // says so, whatever other profile happens to carry that number as its
    // name, and an entry before or after it keeps its own profile's name.
    void switchToADeletedProfileSaysSo_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("English") << int(QtLinguist::English)
                                 << QStringList{"A|Profile:Gaming", "B|Profile: (deleted)", "Esc|Profile:Gaming"};
        QTest::newRow("simplified") << int(QtLinguist::Zh_SM)
                                    << QStringList{QString::fromUtf8("A|配置：Gaming"),
                                                   QString::fromUtf8("B|配置：（已删除）"),
                                                   QString::fromUtf8("Esc|配置：Gaming")};
        QTest::newRow("traditional") << int(QtLinguist::Zh_TR)
                                     << QStringList{QString::fromUtf8("A|設定檔：Gaming"),
                                                    QString::fromUtf8("B|設定檔：（已刪除）"),
                                                    QString::fromUtf8("Esc|設定檔：Gaming")};
    }
    void switchToADeletedProfileSaysSo()
    {
        QFETCH(int, language);
        QFETCH(QStringList, shown);
        ListRig rig;
        // Profile 3 is named "5", but B's value 5 means profile number 5, which does not exist, so
        // B shows as deleted. A and Esc on either side still show "Gaming".
        rig.files.addProfile(3, QStringLiteral("5"));
        rig.files.addKeyItem(1, 4, "A", 7, "1", "1", "2");
        rig.files.addKeyItem(1, 5, "B", 7, "1", "1", "5");
        rig.files.addKeyItem(1, 41, "Esc", 7, "1", "1", "2");
        QtLinguist linguist;
        QVERIFY(linguist.setLanguage(language));
        rig.load();
        QCOMPARE(rig.shown(), shown);
    }

    // Entry texts are fixed in the language active when they are loaded. Kind 1 mode 1 shows the
    // play-once text, and kind 3 with value 2 shows the mute text.
    void entriesAreMadeInTheLanguageOfTheLoad()
    {
        ListRig rig;
        rig.files.addKeyItem(1, 4, "A", 1, "1", "1", "2");
        rig.files.addKeyItem(1, 5, "B", 3, "1", "1", "2");
        QtLinguist linguist;
        QVERIFY(linguist.setLanguage(QtLinguist::Zh_SM));
        rig.page->retranslate();
        rig.load();
        QCOMPARE(rig.shown(), (QStringList{QString::fromUtf8("A|宏：播放一次"),
                                           QString::fromUtf8("B|静音")}));
        // The notice label, unlike the entries, takes the current language when the empty-list
        // handler runs.
        rig.page->onCustomEventListIsEmpty();
        QCOMPARE(rig.page->findChild<QLabel*>("label_Tip")->text(),
                 QString::fromUtf8("尚未添加自定义功能"));

        // Switching back to English and retranslating leaves the existing entries in Chinese; only
        // the next load rebuilds them in English.
        QVERIFY(linguist.setLanguage(QtLinguist::English));
        rig.page->retranslate();
        QCOMPARE(rig.shown(), (QStringList{QString::fromUtf8("A|宏：播放一次"),
                                           QString::fromUtf8("B|静音")}));
        rig.load();
        QCOMPARE(rig.shown(), (QStringList{"A|Macro:Play once", "B|Mute"}));
    }

    // Retranslating a freshly built page gives the English notice and keeps the page at 700x150.
    void retranslateKeepsTheNotice()
    {
        ListRig rig;
        rig.page->retranslate();
        QCOMPARE(rig.page->findChild<QLabel*>("label_Tip")->text(),
                 QStringLiteral("No custom features added"));
        QCOMPARE(rig.page->size(), QSize(700, 150));
    }
};

KB_TEST_MAIN(tst_DCustomEventListPage)
#include "tst_DCustomEventListPage.moc"
