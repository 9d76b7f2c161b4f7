/*
 * Tests DCustomLightListItem, the row that shows one custom light of a profile, by driving it with
 * mouse and key events and reading back its child widgets, signal spies and the profile file.
 * ProfileFile builds a file holding profile "1" with lights "0" and "1" through an xmlInterface.
 * LightList puts a row for light "1" on a dark host and exposes its named children. A rename
 * reaches the file only after setProfileContext has handed the row a path and that same store;
 * without it a save reports no success. The last tests cover eliding in a narrow column,
 * translated placeholders and the painted hover and selection states.
 */
#include "core/CustomLedRecord.h"
#include "core/QtLinguist.h"
#include "core/xmlInterface.h"
#include "support/TestMain.h"
#include "support/XmlStoreFiles.h"
#include "ui/common/ElidedTextToolTip.h"
#include "ui/mainwidget/devicePage/DCustomLightListItem.h"
#include "ui/mainwidget/devicePage/DDeviceListItem.h"
#include "ui/mainwidget/devicePage/profileListItem.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QHelpEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>

// Registers Qt::MouseButton with the meta-type system so QTest data columns and QFETCH can carry
// it.
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// A double click as the window system delivers it: press, release, then the
// second press arrives as a double-click event, then its release.
void doubleClick(QWidget* widget)
{
    QTest::mousePress(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
    // There is no third press: mouseDClick stands for the second press. A row that reacts to
    // presses therefore sees one press and then a double-click event, and
    // doubleClickOpensEditorAfterOnePress counts on exactly that.
    QTest::mouseDClick(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
}

template <typename T>
T* child(QObject* parent, const char* name)
{
    // findChild searches all descendants and yields nullptr when no child of type T has that
    // object name. Callers use the result directly, so a renamed child shows up here first.
    return parent->findChild<T*>(QLatin1String(name));
}

// A profile file with profile 1 and two custom lights, "0" and "1".
struct ProfileFile
{
    // The path is kept as UTF-8 because every xmlInterface call takes a const char*. The profile
    // node is added first, then the two lights under profile id "1".
    explicit ProfileFile(const QString& path)
        : utf8(path.toUtf8())
    {
        store.CreateXmlFile(utf8.constData());
        store.AddProfileNode(utf8.constData(), "1", "Profile1", "", "");
        store.AddCustomLedNode(utf8.constData(), "1", "0", "Alphabets", "Using", 0);
        store.AddCustomLedNode(utf8.constData(), "1", "1", "WASD+Arrows", "Using", 1);
    }

    // Reads the lights back through the same store and maps index to name. Tests can then compare
    // what the file holds with what the row shows.
    QMap<QString, QString> namesByIndex()
    {
        QList<CustomLedRecord> records;
        store.SelectAllCustomLedNodes(utf8.constData(), "1", &records);
        QMap<QString, QString> names;
        for (const CustomLedRecord& r : records)
            names.insert(FixedText::toString(r.index), FixedText::toString(r.name));
        return names;
    }
    // Raw bytes, so refused or cancelled edits can be shown to leave the file byte for byte as it
    // was.
    QByteArray bytes() const { return kbtest::readBytes(QString::fromUtf8(utf8)); }

    QByteArray utf8;
    // The same store is passed to the row through setProfileContext, so the row's writes and
    // namesByIndex act on one file.
    xmlInterface store;
};

// The custom-light list on the page's ground rgb(35, 35, 35), holding the
// row of light "1" of profile 1.
struct LightList
{
    QWidget host;
    DCustomLightListItem* row;

    // The filled ground of rgb(35, 35, 35) lets ground() compare painted pixels with known
    // colours. The host is shown before the data is set, so grab() renders a laid-out row.
    LightList()
    {
        host.setAutoFillBackground(true);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, QColor(35, 35, 35));
        host.setPalette(palette);
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        row = new DCustomLightListItem(&host);
        layout->addWidget(row);
        host.resize(400, 32);
        host.show();
        // The second argument becomes getCustomLightIndex, the third the name, the fourth the
        // using state and the fifth the flag index. Light "1" matches ProfileFile's second light,
        // so a save addresses an existing node.
        row->setCustomLightInfo(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("WASD+Arrows"),
                                QStringLiteral("Using"), 1);
    }

    QCheckBox* box() { return child<QCheckBox>(row, "checkBox"); }
    QLabel* nameLabel() { return child<QLabel>(row, "label_CustomItemName"); }
    QLineEdit* editor() { return child<QLineEdit>(row, "lineEdit_CustomItemName"); }
    QPushButton* saveButton() { return child<QPushButton>(row, "pushButton_Save"); }
    QPushButton* cancelButton() { return child<QPushButton>(row, "pushButton_Cancel"); }
    // Page 0 shows the name label and page 1 holds the editor; constructedRow checks that a row
    // starts on page 0.
    bool editing() { return child<QStackedWidget>(row, "stackedWidget")->currentIndex() == 1; }

    void rename(const QString& name)
    {
        doubleClick(nameLabel());
        // A failing QVERIFY here marks the test failed but returns only from this helper.
        QVERIFY(editing());
        editor()->setText(name);
        // Saves with the button, since enterInTheEditorSavesNothing shows that Return does not
        // save.
        QTest::mouseClick(saveButton(), Qt::LeftButton);
    }

    QColor ground()
    {
        // The sample point is 30 pixels in from the row's right edge at half its height. It is
        // mapped into host coordinates because grab() renders the whole host.
        const QPoint spot = row->mapTo(&host, QPoint(row->width() - 30, row->height() / 2));
        return host.grab().toImage().pixelColor(spot);
    }
    // Setting WA_UnderMouse on frame_5 makes hover rules apply without moving the real cursor. It
    // shows at the next paint, which grab() causes.
    void hover(bool on) { child<QWidget>(row, "frame_5")->setAttribute(Qt::WA_UnderMouse, on); }

    // Pixels of the name in the accent red.
    int redNamePixels()
    {
        const QImage image = nameLabel()->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // A pixel counts as red when red is above 150 and green and blue are below 90. For
                // example rgb(220, 40, 40) counts, while the greys 35 to 45 and light text such as
                // rgb(200, 200, 200) do not.
                n += c.red() > 150 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
            }
        return n;
    }
};

} // namespace

class TestDCustomLightListItem : public QObject
{
    Q_OBJECT
private slots:
    void constructedRow()
    {
        // A default row has index "-1", flag index -1, an empty state, the placeholder name, a
        // hidden pushButton_CustomOperate and page 0.
        DCustomLightListItem row;
        QCOMPARE(row.getCustomLightIndex(), QStringLiteral("-1"));
        QCOMPARE(row.getUsingFlagIndex(), -1);
        QVERIFY(row.getIsUsing().isEmpty());
        QCOMPARE(child<QLabel>(&row, "label_CustomItemName")->text(), QStringLiteral("Custom Light Item"));
        QVERIFY(child<QPushButton>(&row, "pushButton_CustomOperate")->isHidden());
        QCOMPARE(child<QStackedWidget>(&row, "stackedWidget")->currentIndex(), 0);
    }

    void usingStateChecksTheBox_data()
    {
        // Only the exact string "Using" checks the box: "using" in lower case and the empty string
        // leave it unchecked.
        QTest::addColumn<QString>("isUsing");
        QTest::addColumn<bool>("checked");
        QTest::newRow("Using") << "Using" << true;
        QTest::newRow("UnUsing") << "UnUsing" << false;
        QTest::newRow("lower case") << "using" << false;
        QTest::newRow("empty") << "" << false;
    }
    void usingStateChecksTheBox()
    {
        QFETCH(QString, isUsing);
        QFETCH(bool, checked);
        LightList list;
        // This call comes after LightList's own setCustomLightInfo, so it also shows that a second
        // call replaces every field.
        list.row->setCustomLightInfo(QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("Custom 3"), isUsing, 0);
        QCOMPARE(list.box()->isChecked(), checked);
        QCOMPARE(list.nameLabel()->text(), QStringLiteral("Custom 3"));
        QCOMPARE(list.row->getCustomLightIndex(), QStringLiteral("2"));
        QCOMPARE(list.row->getCustomLightName(), QStringLiteral("Custom 3"));
        QCOMPARE(list.row->getIsUsing(), isUsing);
        QCOMPARE(list.row->getUsingFlagIndex(), 0);
    }

    void pressReportsTheSet_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
    }
    void pressReportsTheSet()
    {
        QFETCH(Qt::MouseButton, button);
        LightList list;
        QSignalSpy clicked(list.row, &DCustomLightListItem::sigCustomLightItemMouseClicked);
        // A press with either button emits one click signal carrying index and name, and does not
        // open the editor.
        QTest::mousePress(list.nameLabel(), button);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0), (QVariantList{QStringLiteral("1"), QStringLiteral("WASD+Arrows")}));
        QVERIFY(!list.editing());
    }

    void checkBoxReportsItsNewState()
    {
        LightList list;
        QSignalSpy clicked(list.row, &DCustomLightListItem::sigCustomLightItemMouseClicked);
        QSignalSpy using_(list.row, &DCustomLightListItem::sigCustomLightUsingStatus);
        // The box starts checked, so the first click reports false and the second reports true.
        // The box gives up focus after the click, and the row's click signal is not emitted.
        QTest::mouseClick(list.box(), Qt::LeftButton);
        QCOMPARE(using_.count(), 1);
        QCOMPARE(using_.at(0).at(0).toBool(), false);
        QVERIFY(!list.box()->hasFocus());
        QTest::mouseClick(list.box(), Qt::LeftButton);
        QCOMPARE(using_.at(1).at(0).toBool(), true);
        QCOMPARE(clicked.count(), 0);
        // The stored state is the page's to change.
        QCOMPARE(list.row->getIsUsing(), QStringLiteral("Using"));
        QCOMPARE(list.row->getUsingFlagIndex(), 1);
    }

    void receiverMayOverruleTheBox()
    {
        LightList list;
        // The box starts unchecked, so the click would check it. The receiver runs during the
        // emission and unchecks it again, and the box must end in the receiver's state.
        list.row->setUsingChecked(false);
        connect(list.row, &DCustomLightListItem::sigCustomLightUsingStatus, list.row, [&list](bool) {
            list.row->setUsingChecked(false);
        });
        QTest::mouseClick(list.box(), Qt::LeftButton);
        QVERIFY(!list.box()->isChecked());
    }

    void programmaticChangesEmitNothing()
    {
        LightList list;
        QSignalSpy using_(list.row, &DCustomLightListItem::sigCustomLightUsingStatus);
        // setUsingChecked moves the box without emitting. Further down, setIsUsing and
        // setUsingFlagIndex change only the stored values and leave the box as it is.
        list.row->setUsingChecked(false);
        QVERIFY(!list.box()->isChecked());
        list.row->setUsingChecked(true);
        QVERIFY(list.box()->isChecked());
        QCOMPARE(using_.count(), 0);

        list.row->setIsUsing(QStringLiteral("UnUsing"));
        list.row->setUsingFlagIndex(-1);
        QCOMPARE(list.row->getIsUsing(), QStringLiteral("UnUsing"));
        QCOMPARE(list.row->getUsingFlagIndex(), -1);
        QVERIFY(list.box()->isChecked());
    }

    void doubleClickOpensEditorAfterOnePress()
    {
        LightList list;
        QSignalSpy clicked(list.row, &DCustomLightListItem::sigCustomLightItemMouseClicked);
        // The first press emits the one click signal, and the double-click event then opens the
        // editor filled with the current name.
        doubleClick(list.nameLabel());
        QCOMPARE(clicked.count(), 1);
        QVERIFY(list.editing());
        QCOMPARE(list.editor()->text(), QStringLiteral("WASD+Arrows"));
    }

    void saveRenamesTheSetInTheFile_data()
    {
        QTest::addColumn<QString>("name");
        // All-blank text counts as a name and not as empty, unlike emptyNameIsRefused. Non-Latin
        // text and markup must be stored and shown unchanged.
        QTest::newRow("plain") << "Arrows only";
        QTest::newRow("blanks") << "   ";
        QTest::newRow("chinese") << QStringLiteral("方向键");
        QTest::newRow("markup") << "<img src=\"/etc/hostname\"><b>x</b>";
    }
    void saveRenamesTheSetInTheFile()
    {
        QFETCH(QString, name);
        kbtest::StoreFile path(QStringLiteral("velmarProFile.xml"));
        ProfileFile file(path.path());
        LightList list;
        list.row->setProfileContext(path.c(), &file.store);
        QSignalSpy empty(list.row, &DCustomLightListItem::sigModifyCustomLightItemNameIsEmpty);
        QSignalSpy success(list.row, &DCustomLightListItem::sigModifyCustomLightItemNameSuccess);

        // After the save: one success, the editor closed, light "1" renamed in the file and light
        // "0" untouched.
        list.rename(name);

        QCOMPARE(success.count(), 1);
        QCOMPARE(empty.count(), 0);
        QVERIFY(!list.editing());
        QCOMPARE(file.namesByIndex().value(QStringLiteral("1")), name);
        QCOMPARE(file.namesByIndex().value(QStringLiteral("0")), QStringLiteral("Alphabets"));
        QCOMPARE(list.row->getCustomLightName(), name);
        QCOMPARE(list.nameLabel()->text(), name);
        // Shown as the characters typed, not as markup.
        QVERIFY(list.nameLabel()->sizeHint().width()
                >= QFontMetrics(list.nameLabel()->font()).horizontalAdvance(name));

        // The next press reports the new name.
        QSignalSpy clicked(list.row, &DCustomLightListItem::sigCustomLightItemMouseClicked);
        // A fresh spy, so at(0) is the press after the rename.
        QTest::mousePress(list.nameLabel(), Qt::LeftButton);
        QCOMPARE(clicked.at(0).at(1).toString(), name);
    }

    // The file did not take the name (it no longer parses): no success, and
    // the row keeps the name the file holds.
    void renameTheFileDidNotTakeFails()
    {
        kbtest::StoreFile path(QStringLiteral("velmarProFile.xml"));
        ProfileFile file(path.path());
        // Overwrites the file ProfileFile built with XML that cannot be parsed. The rename must
        // then emit failed, keep the old name and leave these bytes as they are.
        QVERIFY(kbtest::writeBytes(path.path(), "<Parameters><config"));
        LightList list;
        list.row->setProfileContext(path.c(), &file.store);
        QSignalSpy success(list.row, &DCustomLightListItem::sigModifyCustomLightItemNameSuccess);
        QSignalSpy failed(list.row, &DCustomLightListItem::sigModifyCustomLightItemNameFailed);

        list.rename(QStringLiteral("Arrows only"));

        QCOMPARE(success.count(), 0);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(list.row->getCustomLightName(), QStringLiteral("WASD+Arrows"));
        QCOMPARE(list.nameLabel()->text(), QStringLiteral("WASD+Arrows"));
        QCOMPARE(kbtest::readBytes(path.path()), QByteArray("<Parameters><config"));
    }

    void emptyNameIsRefused()
    {
        kbtest::StoreFile path(QStringLiteral("velmarProFile.xml"));
        ProfileFile file(path.path());
        const QByteArray before = file.bytes();
        LightList list;
        list.row->setProfileContext(path.c(), &file.store);
        QSignalSpy empty(list.row, &DCustomLightListItem::sigModifyCustomLightItemNameIsEmpty);
        QSignalSpy success(list.row, &DCustomLightListItem::sigModifyCustomLightItemNameSuccess);

        // An empty string emits the empty signal and keeps the editor open, so the user can
        // correct it. The file and the stored name stay unchanged.
        list.rename(QString());

        QCOMPARE(empty.count(), 1);
        QCOMPARE(success.count(), 0);
        QVERIFY(list.editing());
        QCOMPARE(file.bytes(), before);
        QCOMPARE(list.row->getCustomLightName(), QStringLiteral("WASD+Arrows"));
    }

    void cancelKeepsEverything()
    {
        kbtest::StoreFile path(QStringLiteral("velmarProFile.xml"));
        ProfileFile file(path.path());
        const QByteArray before = file.bytes();
        LightList list;
        list.row->setProfileContext(path.c(), &file.store);
        QSignalSpy success(list.row, &DCustomLightListItem::sigModifyCustomLightItemNameSuccess);

        doubleClick(list.nameLabel());
        list.editor()->setText(QStringLiteral("typed"));
        QTest::mouseClick(list.cancelButton(), Qt::LeftButton);

        QVERIFY(!list.editing());
        QCOMPARE(file.bytes(), before);
        QCOMPARE(list.nameLabel()->text(), QStringLiteral("WASD+Arrows"));
        QCOMPARE(list.row->getCustomLightName(), QStringLiteral("WASD+Arrows"));
        QCOMPARE(success.count(), 0);

        // Reopening shows the stored name and not the cancelled "typed".
        doubleClick(list.nameLabel());
        QCOMPARE(list.editor()->text(), QStringLiteral("WASD+Arrows"));
    }

    void enterInTheEditorSavesNothing()
    {
        kbtest::StoreFile path(QStringLiteral("velmarProFile.xml"));
        ProfileFile file(path.path());
        const QByteArray before = file.bytes();
        LightList list;
        list.row->setProfileContext(path.c(), &file.store);
        QSignalSpy success(list.row, &DCustomLightListItem::sigModifyCustomLightItemNameSuccess);

        doubleClick(list.nameLabel());
        list.editor()->setText(QStringLiteral("typed"));
        // Return leaves the editor open and writes nothing.
        QTest::keyClick(list.editor(), Qt::Key_Return);

        QVERIFY(list.editing());
        QCOMPARE(file.bytes(), before);
        QCOMPARE(success.count(), 0);
    }

    // The name is read back into a field of 63 bytes: a longer one is cut on
    // a character boundary, and the list shows what the file will give back.
    void longNameIsCutToWhatTheFileGivesBack()
    {
        kbtest::StoreFile path(QStringLiteral("velmarProFile.xml"));
        ProfileFile file(path.path());
        LightList list;
        list.row->setProfileContext(path.c(), &file.store);

        list.rename(QString(40, QChar(0x00E9)));  // 80 bytes of UTF-8

        // Each U+00E9 takes two UTF-8 bytes. So 31 of them fill 62 bytes, and a 32nd would need
        // 64, more than the 63-byte field.
        const QString expected(31, QChar(0x00E9));
        QCOMPARE(list.row->getCustomLightName(), expected);
        QCOMPARE(list.nameLabel()->text(), expected);
        QCOMPARE(file.namesByIndex().value(QStringLiteral("1")), expected);
        // The file text holds the cut name followed directly by a quote, so the stored value ends
        // exactly where it was cut.
        QVERIFY(file.bytes().contains(expected.toUtf8() + '"'));
    }

    void longProfilePathIsUsedWhole()
    {
        QTemporaryDir dir;
        // Two folders of 120 characters plus the temporary directory and file name push the path
        // past 255 bytes, and the rename must still reach this file.
        const QString folder =
            dir.path() + QLatin1Char('/') + QString(120, QLatin1Char('a')) + QLatin1Char('/') + QString(120, QLatin1Char('b'));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/velmarProFile.xml");
        QVERIFY(path.toUtf8().size() > 255);
        ProfileFile file(path);
        LightList list;
        list.row->setProfileContext(file.utf8.constData(), &file.store);

        list.rename(QStringLiteral("Far away"));

        QCOMPARE(file.namesByIndex().value(QStringLiteral("1")), QStringLiteral("Far away"));
    }

    void saveWithoutProfileReportsNoSuccess()
    {
        LightList list;
        QSignalSpy success(list.row, &DCustomLightListItem::sigModifyCustomLightItemNameSuccess);
        // Without setProfileContext there is no file to write, so the save brings no success and
        // the row keeps its name.
        list.rename(QStringLiteral("Nowhere"));
        QCOMPARE(success.count(), 0);
        QCOMPARE(list.row->getCustomLightName(), QStringLiteral("WASD+Arrows"));
    }

    // The placeholders of the three list entries come from the shipped
    // translations.
    // The list is a column of the device page that scrolls only upwards: a
    // name wider than the column is shortened inside it with an ellipsis and
    // offered whole as the tool tip, like the page's other fitted texts.
    void nameFitsTheColumn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("long") << "My favourite colours for night raids" << true;
        QTest::newRow("long chinese") << QString::fromUtf8("我最喜欢的夜间突袭颜色配置方案一号") << true;
        QTest::newRow("long markup") << "<b>My favourite colours</b> for night raids" << true;
        QTest::newRow("short") << "Custom 3" << false;
    }
    void nameFitsTheColumn()
    {
        QFETCH(QString, name);
        QFETCH(bool, shortened);
        QScrollArea column;
        // With horizontal scrolling off and a resizable widget, the contents take the viewport's
        // width of about 150 pixels, so the row must fit that width.
        column.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        column.setWidgetResizable(true);
        auto* contents = new QWidget;
        auto* layout = new QVBoxLayout(contents);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* row = new DCustomLightListItem;
        row->setCustomLightInfo(QStringLiteral("1"), QStringLiteral("2"), name, QStringLiteral("UnUsing"), -1);
        layout->addWidget(row);
        layout->addStretch();
        column.setWidget(contents);
        column.resize(150, 200);
        ElidedTextToolTip toolTips;
        QLabel* label = child<QLabel>(row, "label_CustomItemName");
        label->installEventFilter(&toolTips);
        column.show();
        QVERIFY(QTest::qWaitForWindowExposed(&column));

        // The column takes its width once the layouts have settled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

        QCOMPARE(label->text(), name);
        const int right = label->mapTo(column.viewport(), label->contentsRect().topRight()).x();
        QVERIFY2(right < column.viewport()->width(),
                 qPrintable(QStringLiteral("the name reaches %1 of %2").arg(right).arg(column.viewport()->width())));
        // hiddenText gives the full name only when the label is elided, and an empty string
        // otherwise.
        QCOMPARE(ElidedTextToolTip::hiddenText(label), shortened ? name : QString());

        // A ToolTip help event sent straight to the label is what the ElidedTextToolTip filter
        // acts on. The expected text is the plain-text conversion, so a markup name shows
        // literally.
        QHelpEvent ask(QEvent::ToolTip, label->rect().center(), label->mapToGlobal(label->rect().center()));
        QCoreApplication::sendEvent(label, &ask);
        if (shortened)
            QTRY_COMPARE(QToolTip::text(), Qt::convertFromPlainText(name, Qt::WhiteSpaceNoWrap));
        else
            QVERIFY(!QToolTip::isVisible());
        // Hides the tip and waits until it is gone, so the next row does not see it.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void shippedTranslations_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("customLight");
        QTest::addColumn<QString>("profile");
        // Each row pairs the number given to QtLinguist::setLanguage with the placeholders
        // expected for a custom light and a profile.
        QTest::newRow("simplified") << 1 << QString::fromUtf8("自定义灯光项") << QString::fromUtf8("配置文件01");
        QTest::newRow("traditional") << 2 << QString::fromUtf8("自訂燈光項") << QString::fromUtf8("設定檔01");
        QTest::newRow("english") << 3 << QStringLiteral("Custom Light Item") << QStringLiteral("Profile01");
    }
    void shippedTranslations()
    {
        QFETCH(int, language);
        QFETCH(QString, customLight);
        QFETCH(QString, profile);
        QtLinguist linguist;
        QVERIFY(linguist.setLanguage(language));
        DCustomLightListItem light;
        profileListItem row;
        DDeviceListItem device;
        QCOMPARE(child<QLabel>(&light, "label_CustomItemName")->text(), customLight);
        QCOMPARE(child<QLabel>(&row, "label_ProfileName")->text(), profile);
        // The device placeholder "Board32" is expected unchanged in every language.
        QCOMPARE(child<QLabel>(&device, "label_DeviceName")->text(), QStringLiteral("Board32"));
    }

    void selectionStyle()
    {
        LightList list;
        // With no selection set and no hover, the host's ground shows through.
        QCOMPARE(list.ground(), QColor(35, 35, 35));
        list.hover(true);
        // Hover on a row with no selection set paints 45, but after setSelected(false) hover
        // paints only 40.
        QCOMPARE(list.ground(), QColor(45, 45, 45));
        QCOMPARE(list.redNamePixels(), 0);

        list.row->setSelected(false);
        QCOMPARE(list.ground(), QColor(40, 40, 40));
        list.hover(false);
        QCOMPARE(list.ground(), QColor(35, 35, 35));
        QCOMPARE(list.redNamePixels(), 0);

        list.row->setSelected(true);
        // When selected, the ground is 45 with or without hover, and only the selected state
        // paints the name in red.
        QCOMPARE(list.ground(), QColor(45, 45, 45));
        list.hover(true);
        QCOMPARE(list.ground(), QColor(45, 45, 45));
        QVERIFY(list.redNamePixels() > 0);
    }
};

KB_TEST_MAIN(TestDCustomLightListItem)
#include "tst_DCustomLightListItem.moc"
