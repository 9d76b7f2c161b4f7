// The multimedia, mouse and shortcut pages, and with them the rules every key
// assignment page follows for reading and writing a key's item.
#include "support/FileReplaceCounter.h"
#include "support/KeyAssignProfileFixture.h"
#include "support/TestMain.h"
#include "ui/mainwidget/devicePage/keyPages/DHotKeyPage.h"
#include "ui/mainwidget/devicePage/keyPages/DMouseKeyPage.h"
#include "ui/mainwidget/devicePage/keyPages/DMultimediaPage.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <functional>
#include <memory>

namespace {

// One of the three pages behind a common handle, so every rule is checked on
// each of them.
struct ActionPage
{
    // Owns the page; the lambdas below hold its raw pointer, so they are usable only while this
    // handle keeps the widget alive.
    std::unique_ptr<QWidget> widget;
    // Takes, in order, the store, the profile file path, the profile index, the key label and the
    // key code; the tests call it before load.
    std::function<void(xmlInterface*, const char*, int, QString, int)> prepare;
    std::function<void()> load;
    // Appends "update <key>", "saved", "failed" and "cancel" as the signals come.
    std::function<void(QStringList*)> logSignals;
    // The operate type the page under test writes into its item, as the OK tests check against the
    // saved line; it stays -1 until makePage sets it.
    int operateType = -1;

    // Scans the page's radio buttons and returns the object name of the first one checked. It
    // returns an empty string when none is, which is how a stored value with no button of its own
    // shows.
    QString checkedButton() const
    {
        for (QRadioButton* b : widget->findChildren<QRadioButton*>()) {
            if (b->isChecked())
                return b->objectName();
        }
        return QString();
    }
    // Expects a radio button with that object name on the page; checking it changes only the
    // widget, and nothing is written until OK.
    void check(const QString& name) const
    {
        widget->findChild<QRadioButton*>(name)->setChecked(true);
    }
    void clickOk() const { widget->findChild<QPushButton*>(QStringLiteral("pushButton_OK"))->click(); }
    void clickCancel() const
    {
        widget->findChild<QPushButton*>(QStringLiteral("pushButton_Cancel"))->click();
    }
};

// Creates the page on the heap and hands it to the handle's unique_ptr. Returning the handle moves
// that pointer, so the address captured by the lambdas stays the page's own.
template <class Page>
ActionPage makePage(int operateType)
{
    ActionPage p;
    auto* page = new Page;
    p.widget.reset(page);
    p.operateType = operateType;
    // Wires the page in a fixed order: context with the store, then key, file paths and profile
    // index. The macro path given names no file, so every check here rests on the profile file
    // alone.
    p.prepare = [page](xmlInterface* store, const char* profilePath, int profile, QString label,
                       int keyDec) {
        page->setContext(nullptr, store);
        page->setKey(keyDec, label);
        page->setFilePaths("/nonexistent/velmarMacro.xml", profilePath);
        page->setProfileIndex(profile);
    };
    p.load = [page] { page->loadKeySetting(); };
    p.logSignals = [page](QStringList* log) {
        QObject::connect(page, &Page::sigShoudUpdateKeyboard,
                         [log](int key) { *log << QStringLiteral("update %1").arg(key); });
        QObject::connect(page, &Page::sigCustomKeyInfoSaveSuccessful,
                         [log] { *log << QStringLiteral("saved"); });
        QObject::connect(page, &Page::sigCustomKeyInfoSaveFailed,
                         [log] { *log << QStringLiteral("failed"); });
        QObject::connect(page, &Page::sigClickedCancel, [log] { *log << QStringLiteral("cancel"); });
    };
    return p;
}

// Maps a kind name to its page and operate type. Any name other than "multimedia" or "mouse" gives
// the shortcut page, which is how the "shortcut" rows reach it.
ActionPage makePage(const QString& kind)
{
    if (kind == QLatin1String("multimedia"))
        return makePage<DMultimediaPage>(3);
    if (kind == QLatin1String("mouse"))
        return makePage<DMouseKeyPage>(4);
    return makePage<DHotKeyPage>(9);
}

} // namespace

class tst_ActionKeyPages : public QObject
{
    Q_OBJECT
private slots:
    void keyWithoutOwnItemShowsDefault_data();
    void keyWithoutOwnItemShowsDefault();
    void storedValueChecksItsButton_data();
    void storedValueChecksItsButton();
    void okWritesOneItemAtTheEndAndSignalsInOrder_data();
    void okWritesOneItemAtTheEndAndSignalsInOrder();
    void valueWithoutButtonChecksNoneAndOkKeepsIt_data();
    void valueWithoutButtonChecksNoneAndOkKeepsIt();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void profileSwitchReadsTheNewProfile();
    void missingProfileReportsFailureAndWritesNothing();
    void keyLabelOutsideLatin1IsWrittenWithQuestionMarks();
    void overlongPathIsNotKeptInPart();

};

// Nine rows cover each page three ways: with no item on key 4, with an item of operate type 0, and
// with one of type 5, all in profile 1.
void tst_ActionKeyPages::keyWithoutOwnItemShowsDefault_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("otherItemType");
    QTest::addColumn<QString>("defaultButton");
    // An empty string stands for no item at all, and the row name then ends in "other=".
    for (const char* other : {"", "0", "5"}) {
        QTest::addRow("multimedia other=%s", other) << "multimedia" << QByteArray(other)
                                                    << "radioButton_playOrPause";
        QTest::addRow("mouse other=%s", other) << "mouse" << QByteArray(other)
                                               << "radioButton_mouseLeft";
        QTest::addRow("shortcut other=%s", other) << "shortcut" << QByteArray(other)
                                                  << "radioButton_ShowDesktop";
    }
}

// An item whose operate type differs from the page's own is not the page's to show, so the page
// falls back to its default button as if the key had none.
void tst_ActionKeyPages::keyWithoutOwnItemShowsDefault()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, otherItemType);
    QFETCH(QString, defaultButton);
    kbtest::KeyAssignProfileFixture f;
    if (!otherItemType.isEmpty())
        f.addItem("1", "4", otherItemType.constData(), "2");
    ActionPage page = makePage(kind);
    page.prepare(&f.store, f.path(), 1, QStringLiteral("A"), 4);
    page.load();
    QCOMPARE(page.checkedButton(), defaultButton);
}

// The rows trace how the stored Value text becomes a number. " 1x" reads as 1, since the leading
// space is skipped and the trailing text ignored, and checks volume down; "" and "abc" read as 0
// and check the button for 0.
void tst_ActionKeyPages::storedValueChecksItsButton_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("button");
    QTest::newRow("multimedia 6 stop") << "multimedia" << QByteArray("6") << "radioButton_videoStop";
    QTest::newRow("multimedia 0 volume up") << "multimedia" << QByteArray("0") << "radioButton_volAdd";
    QTest::newRow("multimedia trailing text") << "multimedia" << QByteArray(" 1x") << "radioButton_volLower";
    QTest::newRow("multimedia empty reads 0") << "multimedia" << QByteArray("") << "radioButton_volAdd";
    QTest::newRow("mouse 5 go") << "mouse" << QByteArray("5") << "radioButton_Going";
    QTest::newRow("mouse 6 back") << "mouse" << QByteArray("6") << "radioButton_Return";
    QTest::newRow("mouse text reads 0") << "mouse" << QByteArray("abc") << "radioButton_mouseLeft";
    QTest::newRow("shortcut 7 stick") << "shortcut" << QByteArray("7") << "radioButton_Paste";
    QTest::newRow("shortcut 11 save") << "shortcut" << QByteArray("11") << "radioButton_Save";
    QTest::newRow("shortcut empty reads 0") << "shortcut" << QByteArray("") << "radioButton_CloseWindow";
}

void tst_ActionKeyPages::storedValueChecksItsButton()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, value);
    QFETCH(QString, button);
    kbtest::KeyAssignProfileFixture f;
    ActionPage page = makePage(kind);
    // The item is given the page's own operate type, so the load takes its Value as the page's
    // choice.
    f.addItem("1", "4", QByteArray::number(page.operateType).constData(), value.constData());
    page.prepare(&f.store, f.path(), 1, QStringLiteral("A"), 4);
    page.load();
    QCOMPARE(page.checkedButton(), button);
}

// Each row pairs a button with the Value text OK must write for it; for example, mute gives "2" on
// the multimedia page.
void tst_ActionKeyPages::okWritesOneItemAtTheEndAndSignalsInOrder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("value");
    QTest::newRow("multimedia") << "multimedia" << "radioButton_mute" << "2";
    QTest::newRow("mouse") << "mouse" << "radioButton_mouseWheelUp" << "3";
    QTest::newRow("shortcut") << "shortcut" << "radioButton_Print" << "10";
}

void tst_ActionKeyPages::okWritesOneItemAtTheEndAndSignalsInOrder()
{
    QFETCH(QString, kind);
    QFETCH(QString, button);
    QFETCH(QString, value);
    kbtest::KeyAssignProfileFixture f;
    // The key already has an item of another kind, and another key follows it.
    f.addItem("1", "4", "5", "-1");
    // Key 5's item has its own label "B". The expected list shows it first and unchanged, because
    // the replaced item for key 4 is written at the end.
    f.addItem("1", "5", "0", "6", "B");
    ActionPage page = makePage(kind);
    page.prepare(&f.store, f.path(), 1, QStringLiteral("A"), 4);
    page.load();
    page.check(button);

    QStringList log;
    page.logSignals(&log);

    // Each OK replaces the item in one save: the key is never left without one.
    kbtest::FileReplaceCounter saves(f.file.path());
    QVERIFY(saves.isValid());
    page.clickOk();
    QCOMPARE(saves.takeCount(), 1);
    // The second OK with the same choice still writes once and signals again, so a save whose
    // content is unchanged is not skipped.
    page.clickOk();
    QCOMPARE(saves.takeCount(), 1);

    // The rewritten item takes its key code and label from setKey and its operate type from the
    // page; repeatNum and mode come out as 1.
    const QString expected = QStringLiteral("keyCode=4 keyChar=A operateType=%1 repeatNum=1 mode=1 Value=%2")
                                 .arg(page.operateType)
                                 .arg(value);
    QCOMPARE(f.items(QStringLiteral("1")),
             QStringList({QStringLiteral("keyCode=5 keyChar=B operateType=0 repeatNum=1 mode=1 Value=6"),
                          expected}));
    // Profile 2 stays empty, because the write goes only to the profile index given to prepare.
    QCOMPARE(f.items(QStringLiteral("2")), QStringList());
    QCOMPARE(log, QStringList({"update 4", "saved", "update 4", "saved"}));
}

// Each row gives a stored Value that no button stands for on that page, plus a button and the
// Value text it writes, used for the choice made after the load.
void tst_ActionKeyPages::valueWithoutButtonChecksNoneAndOkKeepsIt_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("earlierButton");
    QTest::addColumn<QString>("earlierValue");
    QTest::newRow("multimedia 7") << "multimedia" << QByteArray("7") << "radioButton_next" << "4";
    QTest::newRow("mouse -1") << "mouse" << QByteArray("-1") << "radioButton_mouseRight" << "2";
    QTest::newRow("shortcut 1 (Alt+Tab)") << "shortcut" << QByteArray("1") << "radioButton_Cut" << "6";
    QTest::newRow("shortcut 12") << "shortcut" << QByteArray("12") << "radioButton_Find" << "8";
}

void tst_ActionKeyPages::valueWithoutButtonChecksNoneAndOkKeepsIt()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, value);
    QFETCH(QString, earlierButton);
    QFETCH(QString, earlierValue);
    kbtest::KeyAssignProfileFixture f;
    ActionPage page = makePage(kind);
    const QByteArray type = QByteArray::number(page.operateType);
    f.addItem("1", "4", type.constData(), value.constData());
    page.prepare(&f.store, f.path(), 1, QStringLiteral("A"), 4);

    // No button stands for the value, so none is shown checked, even when
    // one was checked before the load; OK then keeps the stored value.
    QStringList log;
    page.logSignals(&log);
    // Checking a button before the load tests that the load clears it rather than keeping an
    // earlier choice.
    page.check(earlierButton);
    page.load();
    QCOMPARE(page.checkedButton(), QString());
    const QByteArray before = f.file.bytes();
    // With nothing checked, OK neither writes the file nor emits any of the four signals, not even
    // the failure one, as the empty log shows.
    page.clickOk();
    QCOMPARE(f.file.bytes(), before);
    QCOMPARE(log, QStringList());

    // A choice made after the load is saved as usual.
    page.check(earlierButton);
    page.clickOk();
    QCOMPARE(f.items(QStringLiteral("1")),
             QStringList(QStringLiteral("keyCode=4 keyChar=A operateType=%1 repeatNum=1 mode=1 Value=%2")
                             .arg(page.operateType)
                             .arg(earlierValue)));
}

void tst_ActionKeyPages::cancelWritesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("multimedia") << "multimedia";
    QTest::newRow("mouse") << "mouse";
    QTest::newRow("shortcut") << "shortcut";
}

void tst_ActionKeyPages::cancelWritesNothing()
{
    QFETCH(QString, kind);
    kbtest::KeyAssignProfileFixture f;
    ActionPage page = makePage(kind);
    page.prepare(&f.store, f.path(), 1, QStringLiteral("A"), 4);
    page.load();
    const QString defaultButton = page.checkedButton();
    // The loop keeps the last unchecked button it meets, so a page with at least two buttons
    // yields one other than the default.
    QRadioButton* other = nullptr;
    for (QRadioButton* b : page.widget->findChildren<QRadioButton*>())
        if (!b->isChecked())
            other = b;
    other->setChecked(true);

    QStringList log;
    page.logSignals(&log);
    const QByteArray before = f.file.bytes();
    page.clickCancel();
    QCOMPARE(log, QStringList("cancel"));
    QCOMPARE(f.file.bytes(), before);
    // Choosing the page again shows the stored choice.
    page.load();
    // No item was ever stored, so the reload brings back the default captured before Cancel.
    QCOMPARE(page.checkedButton(), defaultButton);
}

void tst_ActionKeyPages::profileSwitchReadsTheNewProfile()
{
    kbtest::KeyAssignProfileFixture f;
    // Added without a label, this item shows as keyChar=X below; that it keeps X proves OK leaves
    // profile 1 untouched.
    f.addItem("1", "4", "3", "6");
    f.addItem("2", "4", "3", "2");
    DMultimediaPage page;
    page.setContext(nullptr, &f.store);
    page.setKey(4, QStringLiteral("A"));
    // An empty macro path is used here, unlike in the handles above.
    page.setFilePaths("", f.path());
    page.setProfileIndex(1);
    page.loadKeySetting();
    QVERIFY(page.findChild<QRadioButton*>(QStringLiteral("radioButton_videoStop"))->isChecked());
    // Each change of index is followed by a load, which reads the new profile's item: Value 6 in
    // profile 1 checks stop, and Value 2 in profile 2 checks mute.
    page.setProfileIndex(2);
    page.loadKeySetting();
    QVERIFY(page.findChild<QRadioButton*>(QStringLiteral("radioButton_mute"))->isChecked());
    // And writes go to the new profile only.
    page.findChild<QPushButton*>(QStringLiteral("pushButton_OK"))->click();
    // OK after the switch rewrites only profile 2's item, now with label A, while profile 1 keeps
    // its label X.
    QCOMPARE(f.items(QStringLiteral("1")),
             QStringList(QStringLiteral("keyCode=4 keyChar=X operateType=3 repeatNum=1 mode=1 Value=6")));
    QCOMPARE(f.items(QStringLiteral("2")),
             QStringList(QStringLiteral("keyCode=4 keyChar=A operateType=3 repeatNum=1 mode=1 Value=2")));
}

void tst_ActionKeyPages::missingProfileReportsFailureAndWritesNothing()
{
    kbtest::KeyAssignProfileFixture f;
    DMouseKeyPage page;
    page.setContext(nullptr, &f.store);
    page.setKey(4, QStringLiteral("A"));
    page.setFilePaths("", f.path());
    // Profile 7 is not in the fixture file.
    page.setProfileIndex(7);
    page.loadKeySetting();
    // The load still shows the mouse page's default button.
    QVERIFY(page.findChild<QRadioButton*>(QStringLiteral("radioButton_mouseLeft"))->isChecked());
    QSignalSpy update(&page, &DMouseKeyPage::sigShoudUpdateKeyboard);
    QSignalSpy saved(&page, &DMouseKeyPage::sigCustomKeyInfoSaveSuccessful);
    QSignalSpy failed(&page, &DMouseKeyPage::sigCustomKeyInfoSaveFailed);
    const QByteArray before = f.file.bytes();
    // Saving to the missing profile leaves the file byte for byte as it was and emits only the
    // failure signal, with no keyboard update.
    page.findChild<QPushButton*>(QStringLiteral("pushButton_OK"))->click();
    QCOMPARE(f.file.bytes(), before);
    QCOMPARE(update.count(), 0);
    QCOMPARE(saved.count(), 0);
    QCOMPARE(failed.count(), 1);
}

// No profile index is set here, yet the item lands in profile 1, as the check shows.
void tst_ActionKeyPages::keyLabelOutsideLatin1IsWrittenWithQuestionMarks()
{
    kbtest::KeyAssignProfileFixture f;
    DHotKeyPage page;
    page.setContext(nullptr, &f.store);
    // The label mixes é, which Latin-1 holds, with characters Latin-1 lacks.
    page.setKey(52, QString::fromUtf8("é€中\xF0\x9F\x98\x80"));
    page.setFilePaths("", f.path());
    page.loadKeySetting();
    // Traced through the expected line, é stays and each of the three characters after it comes
    // out as one '?', the four-byte one included. Value 2 is the shortcut page's default.
    page.findChild<QPushButton*>(QStringLiteral("pushButton_OK"))->click();
    // The file stays well-formed UTF-8: the Latin-1 letter is kept as such.
    QCOMPARE(f.items(QStringLiteral("1")),
             QStringList(QString::fromUtf8("keyCode=52 keyChar=é??? operateType=9 repeatNum=1 mode=1 Value=2")));
}

void tst_ActionKeyPages::overlongPathIsNotKeptInPart()
{
    kbtest::KeyAssignProfileFixture f;
    // A path that the page cannot hold whole must not be cut to a shorter one
    // that names another file: the file at the cut must stay untouched.
    const QString cutPath = f.file.folder() + QStringLiteral("/p");
    QString longPath = cutPath;
    // Appends 'x' until the UTF-8 form passes 255 bytes. With a short folder, the full path ends
    // one byte past the cut, so the two paths differ only in the last 'x'.
    while (longPath.toUtf8().size() <= 255)
        longPath += QLatin1Char('x');
    const QByteArray longUtf8 = longPath.toUtf8();
    const QByteArray cut = longUtf8.left(255);
    // A copy of the profile file sits at the cut path, so any write through the cut path would
    // land on a real file and change its bytes.
    QVERIFY(QFile::copy(f.file.path(), QString::fromUtf8(cut)));
    const QByteArray before = kbtest::readBytes(QString::fromUtf8(cut));

    DMultimediaPage page;
    page.setContext(nullptr, &f.store);
    page.setKey(4, QStringLiteral("A"));
    // The page gets the full path as a C string longer than 255 bytes.
    page.setFilePaths("", longUtf8.constData());
    page.loadKeySetting();
    page.findChild<QPushButton*>(QStringLiteral("pushButton_OK"))->click();
    // Only the file at the cut path is checked; the test asserts nothing about the full path.
    QCOMPARE(kbtest::readBytes(QString::fromUtf8(cut)), before);
}

KB_TEST_MAIN(tst_ActionKeyPages)
#include "tst_ActionKeyPages.moc"
