// The combination page: collecting modifiers and a key from key reports and
// on-screen clicks, and loading and saving "bits,usage".
#include "support/KeyAssignProfileFixture.h"
#include "support/TestMain.h"
#include "ui/mainwidget/devicePage/keyPages/DKeyCombinationPage.h"
#include "ui/mainwidget/devicePage/keyPages/DSoftKeyboardPage.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Key names come from a soft keyboard page after it loads its keyboard info, so the combination
// page names keys the same way the on-screen keyboard does.
QMap<int, QString> onScreenKeyNames()
{
    DSoftKeyboardPage keyboard;
    keyboard.loadKeyboardInfo();
    return keyboard.getKeyNameMap();
}

// A step of a capture: "r<modifiers>:<key>" is a key report, "c<usage>" a
// click on the on-screen keyboard.
void play(DKeyCombinationPage& page, const QStringList& steps)
{
    // A report step builds a 64-byte zeroed report with 0x04 in byte 1, the modifier bits in byte
    // 6 and the key usage in byte 8. For example, "r1:4" puts 1 in byte 6 and 4 in byte 8. A "c"
    // step passes the usage straight to captureKey.
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1Char('r'))) {
            const QStringList parts = step.mid(1).split(QLatin1Char(':'));
            QByteArray report(64, '\0');
            report[1] = 0x04;
            report[6] = static_cast<char>(parts.at(0).toInt());
            report[8] = static_cast<char>(parts.at(1).toInt());
            page.captureKeyReport(reinterpret_cast<unsigned char*>(report.data()), report.size());
        } else {
            page.captureKey(step.mid(1).toInt());
        }
    }
}

} // namespace

class tst_DKeyCombinationPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void captureAndSave_data();
    void captureAndSave();
    void reportsAreIgnoredWithoutFocus();
    void okSignalsInOrderAndClearsTheCollectedKeys();
    void cancelClearsAndUnmarks();
    void loadShowsStoredCombinationOnly_data();
    void loadShowsStoredCombinationOnly();

private:
    void showPage();
    QLineEdit* field() const
    {
        return m_page->findChild<QLineEdit*>(QStringLiteral("lineEdit_keyCombination"));
    }
    void click(const char* name) { m_page->findChild<QPushButton*>(QLatin1String(name))->click(); }

    DKeyCombinationPage* m_page = nullptr;
    QWidget* m_window = nullptr;
    kbtest::KeyAssignProfileFixture* m_file = nullptr;
};

// The page and a spare line edit share one window, so focus can later be moved off the combination
// field. F1 (58) is the key being assigned and appears in every saved item.
void tst_DKeyCombinationPage::init()
{
    m_file = new kbtest::KeyAssignProfileFixture;
    m_window = new QWidget;
    m_page = new DKeyCombinationPage(m_window);
    new QLineEdit(m_window);
    m_page->setKeyNameMap(onScreenKeyNames());
    m_page->setKey(58, QStringLiteral("F1"));
    m_page->setFilePaths("", m_file->path());
}

// Deleting the window also deletes the page and the spare line edit, which are its children.
void tst_DKeyCombinationPage::cleanup()
{
    delete m_window;
    delete m_file;
}

// Reports are only taken while the combination field has focus, so the window is activated and the
// context set before waiting for that focus.
void tst_DKeyCombinationPage::showPage()
{
    m_window->show();
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_page->setContext(nullptr, &m_file->store);
    QTRY_VERIFY(field()->hasFocus());
}

// "r1:0", "r1:4", "r0:0" shows L_CTRL+A and saves "1,4". Report 17 holds bits 1 and 16, shown as
// L_CTRL+R_CTRL. On screen, clicks 224, 225 and 4 give bits 1|2 = 3 and key 4, saved as "3,4" with
// one reset. A third modifier is not added. A repeated modifier (228) is set once, as bit 16.
void tst_DKeyCombinationPage::captureAndSave_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("value"); // empty: OK writes nothing
    QTest::addColumn<int>("resets");    // sigSoftKeyboardClickedKeyReset before OK
    QTest::newRow("keyboard: Ctrl then A")
        << QStringList{"r1:0", "r1:4", "r0:0"} << "L_CTRL+A" << "1,4" << 0;
    QTest::newRow("keyboard: Ctrl, Shift, then A")
        << QStringList{"r1:0", "r3:0", "r3:4", "r0:0"} << "L_CTRL+L_SHIFT" << "" << 0;
    QTest::newRow("keyboard: both Ctrl in one report")
        << QStringList{"r17:0", "r0:0"} << "L_CTRL+R_CTRL" << "" << 0;
    QTest::newRow("keyboard: key first is ignored")
        << QStringList{"r0:4", "r0:0"} << "" << "" << 0;
    QTest::newRow("keyboard: key without a name")
        << QStringList{"r4:100", "r0:0"} << "L_ALT" << "" << 0;
    QTest::newRow("keyboard: a new entry starts afresh")
        << QStringList{"r1:4", "r0:0", "r2:0", "r2:5", "r0:0"} << "L_SHIFT+B" << "2,5" << 0;
    QTest::newRow("screen: Ctrl, Shift, A")
        << QStringList{"c224", "c225", "c4"} << "L_CTRL+L_SHIFT+A" << "3,4" << 1;
    QTest::newRow("screen: A first collects nothing")
        << QStringList{"c4"} << "" << "" << 1;
    QTest::newRow("screen: third modifier is not added")
        << QStringList{"c224", "c225", "c226", "c4"} << "L_CTRL+L_SHIFT+A" << "3,4" << 1;
    QTest::newRow("screen: same modifier twice")
        << QStringList{"c228", "c228", "c6"} << "R_CTRL+C" << "16,6" << 1;
    QTest::newRow("screen: next combination after a finished one")
        << QStringList{"c224", "c4", "c226", "c5"} << "L_ALT+B" << "4,5" << 2;
    QTest::newRow("keyboard modifier then screen key")
        << QStringList{"r1:0", "c4"} << "L_CTRL+A" << "1,4" << 1;
    QTest::newRow("keyboard modifier clicked again keeps its bit")
        << QStringList{"r2:0", "c225", "c4"} << "L_SHIFT+A" << "2,4" << 1;
    QTest::newRow("screen modifier then keyboard key")
        << QStringList{"c226", "r0:7"} << "L_ALT+D" << "4,7" << 0;
}

// Saved items for profile "1" are compared as text; an empty expected value means OK must leave
// the profile without items.
void tst_DKeyCombinationPage::captureAndSave()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(QString, value);
    QFETCH(int, resets);
    showPage();
    QSignalSpy reset(m_page, &DKeyCombinationPage::sigSoftKeyboardClickedKeyReset);
    play(*m_page, steps);
    QCOMPARE(field()->text(), shown);
    QCOMPARE(reset.count(), resets);
    click("pushButton_OK");
    const QStringList expected =
        value.isEmpty() ? QStringList()
                        : QStringList(QStringLiteral(
                              "keyCode=58 keyChar=F1 operateType=2 repeatNum=1 mode=1 Value=%1")
                                          .arg(value));
    QCOMPARE(m_file->items(QStringLiteral("1")), expected);
}

// Moving focus to the spare line edit emits the focus signal a second time, with false. Reports
// after that leave the field empty.
void tst_DKeyCombinationPage::reportsAreIgnoredWithoutFocus()
{
    QSignalSpy focus(m_page, &DKeyCombinationPage::sigChangKeyOrCombinationKeyFocusIn);
    showPage();
    QCOMPARE(focus.count(), 1);
    m_window->findChildren<QLineEdit*>().last()->setFocus();
    QTRY_COMPARE(focus.count(), 2);
    QCOMPARE(focus.at(1).at(0).toBool(), false);
    play(*m_page, {"r1:0", "r1:4"});
    QCOMPARE(field()->text(), QString());
}

// OK emits the keyboard update for key 58, then the save signal, then the reset, in that order.
// The collected bits and key are then cleared, so a second OK changes no bytes and emits nothing.
void tst_DKeyCombinationPage::okSignalsInOrderAndClearsTheCollectedKeys()
{
    m_file->addItem("1", "58", "4", "1");
    showPage();
    m_page->loadKeySetting();
    QStringList log;
    connect(m_page, &DKeyCombinationPage::sigShoudUpdateKeyboard,
            [&log](int key) { log << QStringLiteral("update %1").arg(key); });
    connect(m_page, &DKeyCombinationPage::sigCustomKeyInfoSaveSuccessful, [&log] { log << "saved"; });
    connect(m_page, &DKeyCombinationPage::sigSoftKeyboardClickedKeyReset, [&log] { log << "reset"; });
    play(*m_page, {"r1:0", "r1:4", "r0:0"});
    click("pushButton_OK");
    QCOMPARE(log, QStringList({"update 58", "saved", "reset"}));
    QCOMPARE(m_file->items(QStringLiteral("1")),
             QStringList("keyCode=58 keyChar=F1 operateType=2 repeatNum=1 mode=1 Value=1,4"));
    // The bits and the key are gone: a second OK writes nothing.
    const QByteArray afterFirst = m_file->file.bytes();
    click("pushButton_OK");
    QCOMPARE(m_file->file.bytes(), afterFirst);
    QCOMPARE(log.size(), 3);
}

// Cancel emits the reset before the cancel signal and empties the field. A later click on A alone
// collects nothing, and OK saves nothing.
void tst_DKeyCombinationPage::cancelClearsAndUnmarks()
{
    showPage();
    play(*m_page, {"c224", "c225"});
    QStringList log;
    connect(m_page, &DKeyCombinationPage::sigClickedCancel, [&log] { log << "cancel"; });
    connect(m_page, &DKeyCombinationPage::sigSoftKeyboardClickedKeyReset, [&log] { log << "reset"; });
    click("pushButton_Cancel");
    QCOMPARE(log, QStringList({"reset", "cancel"}));
    QCOMPARE(field()->text(), QString());
    // The entry goes on (Cancel does not end it), with nothing collected.
    play(*m_page, {"c4"});
    QCOMPARE(field()->text(), QString());
    click("pushButton_OK");
    QCOMPARE(m_file->items(QStringLiteral("1")), QStringList());
}

// Stored "136,41" has bits 8 and 128, shown as L_WIN+R_WIN, plus key 41, shown as Esc. In "257,4"
// only the low bit of the bits counts. Without a comma only modifiers show. An item of another
// type shows nothing.
void tst_DKeyCombinationPage::loadShowsStoredCombinationOnly_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("5,4") << QByteArray("2") << QByteArray("5,4") << "L_CTRL+L_ALT+A";
    QTest::newRow("bits in bit order") << QByteArray("2") << QByteArray("136,41") << "L_WIN+R_WIN+Esc";
    QTest::newRow("high bits ignored") << QByteArray("2") << QByteArray("257,4") << "L_CTRL+A";
    QTest::newRow("key without name") << QByteArray("2") << QByteArray("1,231") << "L_CTRL";
    QTest::newRow("no comma") << QByteArray("2") << QByteArray("3") << "L_CTRL+L_SHIFT";
    QTest::newRow("another kind") << QByteArray("0") << QByteArray("5,4") << "";
}

void tst_DKeyCombinationPage::loadShowsStoredCombinationOnly()
{
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, value);
    QFETCH(QString, shown);
    m_file->addItem("1", "58", type.constData(), value.constData());
    showPage();
    // The modifier clicked before loading is replaced by what loading shows, and OK afterwards
    // leaves the file's bytes unchanged.
    play(*m_page, {"c224"});
    m_page->loadKeySetting();
    QCOMPARE(field()->text(), shown);
    const QByteArray before = m_file->file.bytes();
    click("pushButton_OK");
    QCOMPARE(m_file->file.bytes(), before);
}

KB_TEST_MAIN(tst_DKeyCombinationPage)
#include "tst_DKeyCombinationPage.moc"
