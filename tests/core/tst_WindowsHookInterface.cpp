// test-options: x11 timeout=120
#include "core/WindowsHookInterface.h"
#include "support/TestMain.h"
#include "support/X11Desktop.h"
#include "support/XInputInjector.h"

#include <QLineEdit>
#include <QProcess>
#include <QScopedPointer>

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <functional>

using kbtest::XInputInjector;

namespace {

typedef QPair<int, int> KeySignal; // (virtual-key code, flag)
typedef QList<KeySignal> KeySignals;

struct MouseSignal
{
    int nCode;
    WPARAM message;
    int x;
    int y;
    int highWord;
};

// Everything one hook object emits, copied while it is delivered.
struct HookRecorder
{
    explicit HookRecorder(WindowsHookInterface* hook)
    {
        QObject::connect(hook, &WindowsHookInterface::sigKeyboardRecviveStreamEX,
                         [this](int keyCode, int flag) { keys.append({keyCode, flag}); });
        QObject::connect(hook, &WindowsHookInterface::sigMouseRecviveStream,
                         [this](int nCode, WPARAM wParam, LPARAM lParam) {
                             const auto* data = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
                             mouse.append({nCode, wParam, data->pt.x, data->pt.y,
                                           mouseDataHighWord(data->mouseData)});
                         });
    }
    QList<WPARAM> buttonMessages() const
    {
        QList<WPARAM> messages;
        for (const MouseSignal& m : mouse) {
            if (m.message != WM_MOUSEMOVE)
                messages.append(m.message);
        }
        return messages;
    }
    KeySignals keys;
    QList<MouseSignal> mouse;
};

KeySignals pressAndRelease(int virtualKey)
{
    return {{virtualKey, 1}, {virtualKey, 0}};
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Another X client with the keyboard focus, reporting the keys it receives.
class KeyWindow
{
public:
    bool start(const QStringList& arguments = QStringList())
    {
        m_process.start(kbtest::programPath(QStringLiteral("probe_keywindow")), arguments);
        return waitUntil([this] { return lines().contains(QStringLiteral("ready")); });
    }
    ~KeyWindow()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    QStringList lines()
    {
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
        return m_output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList keyLines()
    {
        QStringList keys = lines();
        keys.removeAll(QStringLiteral("ready"));
        return keys;
    }

private:
    QProcess m_process;
    QString m_output;
};

// An X server of our own without the RECORD extension.
class ServerWithoutRecord
{
public:
    bool start()
    {
        m_process.start(QStringLiteral("Xvfb"),
                        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-extension"),
                         QStringLiteral("RECORD"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!waitUntil([this] { return m_process.canReadLine(); }))
            return false;
        m_display = QByteArray(":") + m_process.readLine().trimmed();
        return true;
    }
    ~ServerWithoutRecord()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }
    QByteArray display() const { return m_display; }

private:
    QProcess m_process;
    QByteArray m_display;
};

class DisplayOverride
{
public:
    explicit DisplayOverride(const QByteArray* display)
        : m_saved(qgetenv("DISPLAY"))
    {
        if (display)
            qputenv("DISPLAY", *display);
        else
            qunsetenv("DISPLAY");
    }
    ~DisplayOverride() { qputenv("DISPLAY", m_saved); }

private:
    QByteArray m_saved;
};

} // namespace

class TestWindowsHookInterface : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_input.reset(new XInputInjector);
        QVERIFY(m_input->isValid());
    }

    void cleanup()
    {
        WindowsHookInterface::resumeAfterStop();
        WindowsHookInterface().stopHook();
        // A failed test may have left a key down.
        for (unsigned long keysym : {XK_Scroll_Lock, XK_Control_L, XK_Shift_L, XK_a, XK_b})
            m_input->key(keysym, false);
        m_input->setNumLock(false);
    }

    void keyGivesVirtualKeyPressThenRelease_data()
    {
        QTest::addColumn<unsigned long>("keysym");
        QTest::addColumn<bool>("numLock");
        QTest::addColumn<int>("virtualKey");
        QTest::newRow("A") << (unsigned long)XK_a << false << 0x41;
        QTest::newRow("Z") << (unsigned long)XK_z << false << 0x5A;
        QTest::newRow("1") << (unsigned long)XK_1 << false << 0x31;
        QTest::newRow("0") << (unsigned long)XK_0 << false << 0x30;
        QTest::newRow("F1") << (unsigned long)XK_F1 << false << 0x70;
        QTest::newRow("F12") << (unsigned long)XK_F12 << false << 0x7B;
        QTest::newRow("Escape") << (unsigned long)XK_Escape << false << 0x1B;
        QTest::newRow("grave") << (unsigned long)XK_grave << false << 0xC0;
        QTest::newRow("minus") << (unsigned long)XK_minus << false << 0xBD;
        QTest::newRow("backslash") << (unsigned long)XK_backslash << false << 0xDC;
        QTest::newRow("apostrophe") << (unsigned long)XK_apostrophe << false << 0xDE;
        QTest::newRow("slash") << (unsigned long)XK_slash << false << 0xBF;
        QTest::newRow("Return") << (unsigned long)XK_Return << false << 0x0D;
        QTest::newRow("BackSpace") << (unsigned long)XK_BackSpace << false << 0x08;
        QTest::newRow("Tab") << (unsigned long)XK_Tab << false << 0x09;
        QTest::newRow("space") << (unsigned long)XK_space << false << 0x20;
        QTest::newRow("left Shift") << (unsigned long)XK_Shift_L << false << 160;
        QTest::newRow("right Shift") << (unsigned long)XK_Shift_R << false << 161;
        QTest::newRow("left Ctrl") << (unsigned long)XK_Control_L << false << 162;
        QTest::newRow("right Ctrl") << (unsigned long)XK_Control_R << false << 163;
        QTest::newRow("left Alt") << (unsigned long)XK_Alt_L << false << 164;
        QTest::newRow("right Alt") << (unsigned long)XK_Alt_R << false << 165;
        QTest::newRow("left Windows") << (unsigned long)XK_Super_L << false << 91;
        QTest::newRow("right Windows") << (unsigned long)XK_Super_R << false << 92;
        QTest::newRow("Menu") << (unsigned long)XK_Menu << false << 0x5D;
        QTest::newRow("Print") << (unsigned long)XK_Print << false << 0x2C;
        QTest::newRow("Scroll Lock") << (unsigned long)XK_Scroll_Lock << false << 145;
        QTest::newRow("Pause") << (unsigned long)XK_Pause << false << 0x13;
        QTest::newRow("Insert") << (unsigned long)XK_Insert << false << 0x2D;
        QTest::newRow("Delete") << (unsigned long)XK_Delete << false << 0x2E;
        QTest::newRow("Page Down") << (unsigned long)XK_Next << false << 0x22;
        QTest::newRow("Left") << (unsigned long)XK_Left << false << 0x25;
        QTest::newRow("Down") << (unsigned long)XK_Down << false << 0x28;
        QTest::newRow("keypad 7 with Num Lock") << (unsigned long)XK_KP_7 << true << 0x67;
        QTest::newRow("keypad 7 without Num Lock") << (unsigned long)XK_KP_7 << false << 0x24;
        QTest::newRow("keypad 0 with Num Lock") << (unsigned long)XK_KP_0 << true << 0x60;
        QTest::newRow("keypad decimal with Num Lock") << (unsigned long)XK_KP_Delete << true << 0x6E;
        QTest::newRow("keypad decimal without Num Lock") << (unsigned long)XK_KP_Delete << false << 0x2E;
        QTest::newRow("keypad Enter") << (unsigned long)XK_KP_Enter << false << 0x0D;
        QTest::newRow("keypad divide") << (unsigned long)XK_KP_Divide << false << 0x6F;
        QTest::newRow("keypad add") << (unsigned long)XK_KP_Add << false << 0x6B;
        QTest::newRow("volume up") << (unsigned long)XF86XK_AudioRaiseVolume << false << 0xAF;
        QTest::newRow("mute") << (unsigned long)XF86XK_AudioMute << false << 0xAD;
        QTest::newRow("play") << (unsigned long)XF86XK_AudioPlay << false << 0xB3;
        QTest::newRow("next track") << (unsigned long)XF86XK_AudioNext << false << 0xB0;
        QTest::newRow("mail") << (unsigned long)XF86XK_Mail << false << 0xB4;
        QTest::newRow("calculator") << (unsigned long)XF86XK_Calculator << false << 0xB7;
        QTest::newRow("browser back") << (unsigned long)XF86XK_Back << false << 0xA6;
    }

    void keyGivesVirtualKeyPressThenRelease()
    {
        QFETCH(unsigned long, keysym);
        QFETCH(bool, numLock);
        QFETCH(int, virtualKey);
        m_input->setNumLock(numLock);
        WindowsHookInterface hook;
        HookRecorder recorder(&hook);
        QCOMPARE(hook.startHook(), 1);
        QVERIFY2(m_input->tap(keysym), "the test keymap has no such key");
        QTRY_COMPARE(recorder.keys, pressAndRelease(virtualKey));
        QCOMPARE(hook.stopHook(), 1);
        QCOMPARE(recorder.keys, pressAndRelease(virtualKey));
    }

    void pressAndReleaseWriteDebugLines()
    {
        WindowsHookInterface hook;
        QCOMPARE(hook.startHook(), 1);
        QTest::ignoreMessage(QtDebugMsg, "------------------------------- 1 keyIS press: 65");
        QTest::ignoreMessage(QtDebugMsg, "------------------------------- 2 keyIS release: 65");
        m_input->tap(XK_a);
        hook.stopHook();
    }

    void heldKeyGivesOnePress()
    {
        KeyWindow window;
        QVERIFY(window.start());
        m_input->setAutoRepeat(XK_Scroll_Lock, 20, 10);
        WindowsHookInterface hook;
        HookRecorder recorder(&hook);
        QCOMPARE(hook.startHook(), 1);

        m_input->key(XK_Scroll_Lock, true);
        // Scroll Lock is passed on, so the other window sees the repeats.
        QVERIFY(waitUntil([&] { return window.keyLines().count(QStringLiteral("press Scroll_Lock")) >= 3; }));
        m_input->key(XK_Scroll_Lock, false);
        hook.stopHook();
        QCOMPARE(recorder.keys, pressAndRelease(145));
    }

    void heldKeyAfterItsReleaseGivesAPressAgain()
    {
        WindowsHookInterface hook;
        HookRecorder recorder(&hook);
        QCOMPARE(hook.startHook(), 1);
        m_input->tap(XK_a);
        m_input->tap(XK_a);
        hook.stopHook();
        QCOMPARE(recorder.keys, pressAndRelease(0x41) + pressAndRelease(0x41));
    }

    void keysAreKeptFromOtherWindowsButCtrl()
    {
        KeyWindow window;
        QVERIFY(window.start());
        WindowsHookInterface hook;
        HookRecorder recorder(&hook);
        QCOMPARE(hook.startHook(), 1);
        m_input->tap(XK_a);
        m_input->tap(XK_Control_L);
        m_input->tap(XK_Return);
        hook.stopHook();
        QCOMPARE(recorder.keys, pressAndRelease(0x41) + pressAndRelease(162) + pressAndRelease(0x0D));

        // Once the hooks are gone, keys reach the window again; anything it
        // had received while hooked would come before this one.
        m_input->tap(XK_b);
        QVERIFY(waitUntil([&] { return window.keyLines().contains(QStringLiteral("release b")); }));
        QCOMPARE(window.keyLines(), QStringList({QStringLiteral("press Control_L"), QStringLiteral("release Control_L"),
                                                 QStringLiteral("press b"), QStringLiteral("release b")}));
    }

    void heldKeyKeepsOurWindowActive()
    {
        QLineEdit edit;
        edit.show();
        edit.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&edit));
        QTRY_VERIFY(edit.hasFocus());
        WindowsHookInterface hook;
        HookRecorder recorder(&hook);
        QCOMPARE(hook.startHook(), 1);

        // The keys are kept from every window, ours too, but holding one
        // must not look like the window losing the focus.
        m_input->key(XK_Shift_L, true);
        QTest::qWait(800);
        QVERIFY(edit.isActiveWindow());
        QVERIFY(edit.hasFocus());
        m_input->key(XK_Shift_L, false);
        hook.stopHook();
        QCOMPARE(recorder.keys, pressAndRelease(160));
        QVERIFY(edit.hasFocus());
    }

    void keyWithAShortcutOfAnotherClientIsKeptToo()
    {
        KeyWindow window;
        QVERIFY(window.start({QStringLiteral("--grab-with-ctrl"), QStringLiteral("F5")}));
        WindowsHookInterface hook;
        HookRecorder recorder(&hook);
        QCOMPARE(hook.startHook(), 1);
        m_input->tap(XK_F5);
        hook.stopHook();
        QCOMPARE(recorder.keys, pressAndRelease(0x74));

        m_input->tap(XK_b);
        QVERIFY(waitUntil([&] { return window.keyLines().contains(QStringLiteral("release b")); }));
        QCOMPARE(window.keyLines(), QStringList({QStringLiteral("press b"), QStringLiteral("release b")}));
    }

    void mouseButtonGivesMessages_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QList<WPARAM>>("messages");
        QTest::addColumn<int>("highWord");
        QTest::newRow("left") << 1 << QList<WPARAM>{WM_LBUTTONDOWN, WM_LBUTTONUP} << 0;
        QTest::newRow("right") << 3 << QList<WPARAM>{WM_RBUTTONDOWN, WM_RBUTTONUP} << 0;
        QTest::newRow("middle") << 2 << QList<WPARAM>{WM_MBUTTONDOWN, WM_MBUTTONUP} << 0;
        QTest::newRow("wheel up") << 4 << QList<WPARAM>{WM_MOUSEWHEEL} << 120;
        QTest::newRow("wheel down") << 5 << QList<WPARAM>{WM_MOUSEWHEEL} << -120;
    }

    void mouseButtonGivesMessages()
    {
        QFETCH(int, button);
        QFETCH(QList<WPARAM>, messages);
        QFETCH(int, highWord);
        m_input->moveTo(300, 200);
        WindowsHookInterface hook;
        HookRecorder recorder(&hook);
        QCOMPARE(hook.startHook(), 1);
        m_input->click(button);
        QTRY_COMPARE(recorder.buttonMessages(), messages);
        hook.stopHook();
        QCOMPARE(recorder.buttonMessages(), messages);
        for (const MouseSignal& m : recorder.mouse) {
            QCOMPARE(m.nCode, 0);
            QCOMPARE(m.x, 300);
            QCOMPARE(m.y, 200);
            QCOMPARE(m.highWord, highWord);
        }
    }

    void pointerMoveGivesMoveMessage()
    {
        m_input->moveTo(10, 10);
        WindowsHookInterface hook;
        HookRecorder recorder(&hook);
        QCOMPARE(hook.startHook(), 1);
        m_input->moveTo(123, 456);
        hook.stopHook();
        QCOMPARE(recorder.mouse.size(), 1);
        QCOMPARE(recorder.mouse.first().message, WPARAM(WM_MOUSEMOVE));
        QCOMPARE(recorder.mouse.first().x, 123);
        QCOMPARE(recorder.mouse.first().y, 456);
    }

    void secondStartInstallsNothingMore()
    {
        KeyWindow window;
        QVERIFY(window.start());
        WindowsHookInterface hook;
        HookRecorder recorder(&hook);
        QCOMPARE(hook.startHook(), 1);
        QCOMPARE(hook.startHook(), 1);
        m_input->tap(XK_a);
        m_input->click(1);
        QCOMPARE(hook.stopHook(), 1);
        QCOMPARE(recorder.keys, pressAndRelease(0x41));
        QCOMPARE(recorder.buttonMessages(), (QList<WPARAM>{WM_LBUTTONDOWN, WM_LBUTTONUP}));

        // One stop removed everything: keys reach the other window again.
        m_input->tap(XK_c);
        QVERIFY(waitUntil([&] { return window.keyLines().contains(QStringLiteral("release c")); }));
        QCOMPARE(window.keyLines(), QStringList({QStringLiteral("press c"), QStringLiteral("release c")}));
        QCOMPARE(recorder.keys, pressAndRelease(0x41));
    }

    // Held off for a stop, the hooks keep no key of the display; once the
    // program runs again they are back if they are still wanted: installed
    // at the stop or asked for since, and not removed meanwhile.
    void heldOffForAStopAndBackIfStillWanted_data()
    {
        QTest::addColumn<bool>("installedBefore");
        QTest::addColumn<bool>("installedDuring");
        QTest::addColumn<bool>("removedDuring");
        QTest::newRow("installed at the stop") << true << false << false;
        QTest::newRow("asked for while held off") << false << true << false;
        QTest::newRow("removed while held off") << true << false << true;
    }
    void heldOffForAStopAndBackIfStillWanted()
    {
        QFETCH(bool, installedBefore);
        QFETCH(bool, installedDuring);
        QFETCH(bool, removedDuring);
        kbtest::X11Desktop desktop;
        WindowsHookInterface hook;
        HookRecorder recorder(&hook);
        if (installedBefore)
            QCOMPARE(hook.startHook(), 1);

        WindowsHookInterface::holdOffForStop();
        if (installedDuring)
            QCOMPARE(hook.startHook(), 1);
        if (removedDuring)
            hook.stopHook();
        QVERIFY(!desktop.keyHeldByAnotherClient(XK_b));
        m_input->tap(XK_a);

        WindowsHookInterface::resumeAfterStop();
        QCOMPARE(desktop.keyHeldByAnotherClient(XK_b), !removedDuring);
        if (removedDuring)
            return;
        // Nothing typed while held off was recorded.
        m_input->tap(XK_c);
        QVERIFY(waitUntil([&] { return recorder.keys.size() >= 2; }));
        QCOMPARE(recorder.keys, pressAndRelease(0x43));
    }

    void onlyTheObjectConstructedLastReceives()
    {
        WindowsHookInterface first;
        HookRecorder firstRecorder(&first);
        QScopedPointer<WindowsHookInterface> last(new WindowsHookInterface);
        HookRecorder lastRecorder(last.data());

        // Started by the first object, delivered to the last one.
        QCOMPARE(first.startHook(), 1);
        m_input->tap(XK_a);
        m_input->click(1);
        first.stopHook();
        QCOMPARE(lastRecorder.keys, pressAndRelease(0x41));
        QCOMPARE(lastRecorder.buttonMessages(), (QList<WPARAM>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
        QVERIFY(firstRecorder.keys.isEmpty());
        QVERIFY(firstRecorder.mouse.isEmpty());

        // Once the last one is gone, nobody receives: not a freed object and
        // not the one it had replaced.
        QCOMPARE(first.startHook(), 1);
        m_input->key(XK_b, true);
        last.reset();
        m_input->key(XK_b, false);
        m_input->click(1);
        first.stopHook();
        QVERIFY(firstRecorder.keys.isEmpty());
        QVERIFY(firstRecorder.mouse.isEmpty());

        // A new object registers again.
        WindowsHookInterface next;
        HookRecorder nextRecorder(&next);
        QCOMPARE(first.startHook(), 1);
        m_input->tap(XK_d);
        first.stopHook();
        QCOMPARE(nextRecorder.keys, pressAndRelease(0x44));
        QVERIFY(firstRecorder.keys.isEmpty());
    }

    void startWithoutDisplayFails()
    {
        WindowsHookInterface hook;
        HookRecorder recorder(&hook);
        {
            DisplayOverride noDisplay(nullptr);
            QTest::ignoreMessage(QtDebugMsg, "Set keyboard Hook error, error code=%ld");
            QCOMPARE(hook.startHook(), 0);
        }
        // A failed start leaves nothing behind: the next one installs.
        QCOMPARE(hook.startHook(), 1);
        m_input->tap(XK_a);
        hook.stopHook();
        QCOMPARE(recorder.keys, pressAndRelease(0x41));
    }

    void startWithoutRecordExtensionFails()
    {
        ServerWithoutRecord server;
        QVERIFY(server.start());
        WindowsHookInterface hook;
        const QByteArray display = server.display();
        DisplayOverride other(&display);
        QTest::ignoreMessage(QtDebugMsg, "Set keyboard Hook error, error code=%ld");
        QCOMPARE(hook.startHook(), 0);
        QCOMPARE(hook.stopHook(), 1);
    }

private:
    QScopedPointer<XInputInjector> m_input;
};

KB_TEST_MAIN(TestWindowsHookInterface)
#include "tst_WindowsHookInterface.moc"
