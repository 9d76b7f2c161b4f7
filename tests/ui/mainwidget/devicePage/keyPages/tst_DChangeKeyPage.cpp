// The remap page: capture from key reports and on-screen clicks, loading and
// saving the key's remap.
#include "support/KeyAssignProfileFixture.h"
#include "support/TestMain.h"
#include "ui/mainwidget/devicePage/keyPages/DChangeKeyPage.h"
#include "ui/mainwidget/devicePage/keyPages/DSoftKeyboardPage.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Builds a 64-byte report with every other byte zero: byte 1 carries the command, byte 6 the
// modifier bits and byte 8 the first key usage. The page acts only on command 0x04, as the "other
// command" row shows.
QByteArray keyReport(int modifiers, int firstKey, int command = 0x04)
{
    QByteArray report(64, '\0');
    report[1] = static_cast<char>(command);
    report[6] = static_cast<char>(modifiers);
    report[8] = static_cast<char>(firstKey);
    return report;
}

// Takes the report by value, so the cast hands the page a writable copy along with its full size.
void send(DChangeKeyPage& page, QByteArray report)
{
    page.captureKeyReport(reinterpret_cast<unsigned char*>(report.data()), report.size());
}

// Loads the on-screen keyboard's key names keyed by usage. The remap page gets this map, and only
// keys it names are shown and stored.
QMap<int, QString> onScreenKeyNames()
{
    DSoftKeyboardPage keyboard;
    keyboard.loadKeyboardInfo();
    return keyboard.getKeyNameMap();
}

} // namespace

class tst_DChangeKeyPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void reportCapturesOneKey_data();
    void reportCapturesOneKey();
    void focusOfTheEntryFieldIsReported();
    void reportWhileTheFieldHasLostFocusIsIgnored();
    void sameKeyAgainDoesNotRedrawTheField();
    void onScreenKeyIsTakenByUsage();
    void okTwiceWritesOnce();
    void loadShowsStoredRemapWithoutMakingItPending();
    void reloadForgetsAnUnsavedCapture();
    void cancelOnlyReports();

private:
    void showPage();
    // Child of m_window, so deleting the window in cleanup deletes the page too.
    DChangeKeyPage* m_page = nullptr;
    QWidget* m_window = nullptr;
    // A fresh profile file for each test, made in init and deleted in cleanup.
    kbtest::KeyAssignProfileFixture* m_file = nullptr;
    QLineEdit* field() const
    {
        return m_page->findChild<QLineEdit*>(QStringLiteral("lineEdit_changForKey"));
    }
    void clickOk() { m_page->findChild<QPushButton*>(QStringLiteral("pushButton_OK"))->click(); }
};

void tst_DChangeKeyPage::init()
{
    m_file = new kbtest::KeyAssignProfileFixture;
    m_window = new QWidget;
    m_page = new DChangeKeyPage(m_window);
    // Created after the page, this field is the last QLineEdit the window finds, which the focus
    // tests rely on.
    new QLineEdit(m_window); // somewhere else for the focus to go
    m_page->setKeyNameMap(onScreenKeyNames());
    // The key being remapped is code 41 with label Esc, so every written item starts with
    // keyCode=41 keyChar=Esc.
    m_page->setKey(41, QStringLiteral("Esc"));
    m_page->setFilePaths("", m_file->path());
    m_page->setProfileIndex(1);
}

void tst_DChangeKeyPage::cleanup()
{
    delete m_window;
    delete m_file;
}

// Makes the window active before setContext, then waits until the entry field has focus, since
// reports that arrive while it lacks focus are ignored.
void tst_DChangeKeyPage::showPage()
{
    m_window->show();
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_page->setContext(nullptr, &m_file->store);
    QTRY_VERIFY(field()->hasFocus());
}

// Traced rows: one modifier bit alone names and stores that modifier (0x02 gives Left Shift,
// written as 225; 0x40 gives Right Alt, 230), and a modifier wins over a key in the same report.
// Two modifier bits, an unnamed usage, an all-zero report or command 5 leave the field empty, and
// OK writes nothing.
void tst_DChangeKeyPage::reportCapturesOneKey_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("firstKey");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("value"); // empty: OK writes nothing
    QTest::newRow("A") << 4 << 0 << 4 << "A" << "4";
    QTest::newRow("left Shift alone") << 4 << 0x02 << 0 << "Left Shift" << "225";
    QTest::newRow("left Shift with A takes Shift") << 4 << 0x02 << 4 << "Left Shift" << "225";
    QTest::newRow("right Alt") << 4 << 0x40 << 0 << "Right Alt" << "230";
    QTest::newRow("two modifiers") << 4 << 0x03 << 4 << "" << "";
    QTest::newRow("right Windows has no name") << 4 << 0x80 << 0 << "" << "";
    QTest::newRow("usage without name") << 4 << 0 << 100 << "" << "";
    QTest::newRow("all released") << 4 << 0 << 0 << "" << "";
    QTest::newRow("other command") << 5 << 0 << 4 << "" << "";
}

void tst_DChangeKeyPage::reportCapturesOneKey()
{
    QFETCH(int, command);
    QFETCH(int, modifiers);
    QFETCH(int, firstKey);
    QFETCH(QString, shown);
    QFETCH(QString, value);
    showPage();
    send(*m_page, keyReport(modifiers, firstKey, command));
    QCOMPARE(field()->text(), shown);
    clickOk();
    // A remap is stored with operate type 0 and the captured usage as its Value.
    const QStringList expected =
        value.isEmpty() ? QStringList()
                        : QStringList(QStringLiteral(
                              "keyCode=41 keyChar=Esc operateType=0 repeatNum=1 mode=1 Value=%1")
                                          .arg(value));
    QCOMPARE(m_file->items(QStringLiteral("1")), expected);
}

void tst_DChangeKeyPage::focusOfTheEntryFieldIsReported()
{
    QSignalSpy focus(m_page, &DChangeKeyPage::sigChangKeyOrCombinationKeyFocusIn);
    showPage();
    QCOMPARE(focus.count(), 1);
    // The first signal carries true for focus gained; moving focus to the other field sends false.
    QCOMPARE(focus.at(0).at(0).toBool(), true);
    m_window->findChildren<QLineEdit*>().last()->setFocus();
    QTRY_COMPARE(focus.count(), 2);
    QCOMPARE(focus.at(1).at(0).toBool(), false);
}

void tst_DChangeKeyPage::reportWhileTheFieldHasLostFocusIsIgnored()
{
    showPage();
    QLineEdit* elsewhere = m_window->findChildren<QLineEdit*>().last();
    elsewhere->setFocus();
    QTRY_VERIFY(elsewhere->hasFocus());
    // Sent while the other field has focus, the report leaves the field empty and nothing pending
    // for OK.
    send(*m_page, keyReport(0, 4));
    QCOMPARE(field()->text(), QString());
    clickOk();
    QCOMPARE(m_file->items(QStringLiteral("1")), QStringList());
}

void tst_DChangeKeyPage::sameKeyAgainDoesNotRedrawTheField()
{
    showPage();
    send(*m_page, keyReport(0, 4));
    // The spy starts after the first A, so it counts only what the repeats do.
    QSignalSpy edits(field(), &QLineEdit::textChanged);
    send(*m_page, keyReport(0, 4));
    m_page->captureKey(4);
    // The same usage again, whether by report or by click, leaves the text untouched, while a new
    // one, 5 here, replaces it with "B".
    QCOMPARE(edits.count(), 0);
    send(*m_page, keyReport(0, 5));
    QCOMPARE(field()->text(), QStringLiteral("B"));
}

void tst_DChangeKeyPage::onScreenKeyIsTakenByUsage()
{
    showPage();
    m_page->captureKey(52);
    QCOMPARE(field()->text(), QStringLiteral("' \""));
    // Usage 231 has no on-screen name, so the field keeps the earlier capture, and that capture is
    // what OK writes.
    m_page->captureKey(231); // no such key on the on-screen keyboard
    QCOMPARE(field()->text(), QStringLiteral("' \""));
    clickOk();
    QCOMPARE(m_file->items(QStringLiteral("1")),
             QStringList("keyCode=41 keyChar=Esc operateType=0 repeatNum=1 mode=1 Value=52"));
}

void tst_DChangeKeyPage::okTwiceWritesOnce()
{
    // The key starts with an item of operate type 3, which the remap replaces.
    m_file->addItem("1", "41", "3", "2");
    showPage();
    m_page->loadKeySetting();
    QSignalSpy update(m_page, &DChangeKeyPage::sigShoudUpdateKeyboard);
    QSignalSpy saved(m_page, &DChangeKeyPage::sigCustomKeyInfoSaveSuccessful);
    m_page->captureKey(30);
    clickOk();
    const QByteArray afterFirst = m_file->file.bytes();
    clickOk();
    // The first OK saved the capture, so nothing is pending. The second OK leaves the file as it
    // was and sends no second update or save signal, while the field keeps showing the saved key.
    QCOMPARE(m_file->file.bytes(), afterFirst);
    QCOMPARE(m_file->items(QStringLiteral("1")),
             QStringList("keyCode=41 keyChar=Esc operateType=0 repeatNum=1 mode=1 Value=30"));
    QCOMPARE(update.count(), 1);
    QCOMPARE(update.at(0).at(0).toInt(), 41);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(field()->text(), QStringLiteral("1!"));
}

void tst_DChangeKeyPage::loadShowsStoredRemapWithoutMakingItPending()
{
    m_file->addItem("1", "41", "0", "225");
    m_file->addItem("2", "41", "0", "40");
    showPage();
    m_page->loadKeySetting();
    QCOMPARE(field()->text(), QStringLiteral("Left Shift"));
    const QByteArray before = m_file->file.bytes();
    // A loaded remap is shown but not pending, so OK right after the load writes nothing.
    clickOk();
    QCOMPARE(m_file->file.bytes(), before);
    m_page->setProfileIndex(2);
    m_page->loadKeySetting();
    QCOMPARE(field()->text(), QStringLiteral("Enter"));
    // A remap to a key the on-screen keyboard does not name shows nothing;
    // an item of another kind is not shown either.
    m_file->store.DeleteKeyItem(m_file->path(), "2", "41");
    m_file->addItem("2", "41", "0", "231");
    // Usage 231 is stored but has no on-screen name, so the field comes out empty.
    m_page->loadKeySetting();
    QCOMPARE(field()->text(), QString());
    m_page->setProfileIndex(1);
    m_file->store.DeleteKeyItem(m_file->path(), "1", "41");
    // An item of operate type 2 on the key is not a remap, so the field stays empty.
    m_file->addItem("1", "41", "2", "1,4");
    m_page->loadKeySetting();
    QCOMPARE(field()->text(), QString());
}

void tst_DChangeKeyPage::reloadForgetsAnUnsavedCapture()
{
    showPage();
    m_page->captureKey(4);
    // Setting another key and loading again drops the capture made for Esc; OK then writes no item
    // at all in profile 1.
    m_page->setKey(42, QStringLiteral("Backspace"));
    m_page->loadKeySetting();
    QCOMPARE(field()->text(), QString());
    clickOk();
    QCOMPARE(m_file->items(QStringLiteral("1")), QStringList());
}

void tst_DChangeKeyPage::cancelOnlyReports()
{
    showPage();
    m_page->captureKey(4);
    QSignalSpy cancel(m_page, &DChangeKeyPage::sigClickedCancel);
    QSignalSpy update(m_page, &DChangeKeyPage::sigShoudUpdateKeyboard);
    // Cancel emits only its own signal, with no keyboard update and no item written, even with a
    // capture pending.
    m_page->findChild<QPushButton*>(QStringLiteral("pushButton_Cancel"))->click();
    QCOMPARE(cancel.count(), 1);
    QCOMPARE(update.count(), 0);
    QCOMPARE(m_file->items(QStringLiteral("1")), QStringList());
}

KB_TEST_MAIN(tst_DChangeKeyPage)
#include "tst_DChangeKeyPage.moc"
