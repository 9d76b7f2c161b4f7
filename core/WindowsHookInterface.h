#pragma once

#include "core/platform/WindowsHookTypes.h"

#include <QObject>

// The process's low-level keyboard and mouse hooks. There is one pair of
// hooks for the whole process, whichever object starts them; their events
// go to the object constructed last, on the GUI thread. While the hooks are
// installed, keystrokes are kept from other windows, except Caps Lock,
// Num Lock, Scroll Lock and both Ctrl keys; mouse events always pass on.
class WindowsHookInterface : public QObject
{
    Q_OBJECT
public:
    explicit WindowsHookInterface(QObject* parent = nullptr);
    ~WindowsHookInterface() override;

    // Empties the table of pressed keys, then installs the hooks; 1 when they
    // are installed, 0 when not.
    int startHook();
    // Removes the hooks; always 1.
    int stopHook();
    // 1 installed (or already installed), 0 failed.
    int installHook();
    // Always 1.
    int uninstallHook();

    // Whether the point of a mouse event (the lParam of
    // sigMouseRecviveStream) lies on a window of this program, such as its
    // main window, a dialog or a pop-up, rather than on another program's
    // window or the bare desktop. False while the hooks are not installed.
    static bool isOverOwnWindow(LPARAM lParam);

    // A stopped program must not keep the display's keys from other windows:
    // the hooks end, and an install asked for meanwhile waits. Once the
    // program runs again they come back if they are still wanted.
    static void holdOffForStop();
    static void resumeAfterStop();

signals:
    void sigKeyboardRecviveStream(int nCode, WPARAM wParam, LPARAM lParam);
    // keyCode: Windows virtual-key code; flag 1 press, 0 release.
    void sigKeyboardRecviveStreamEX(int keyCode, int flag);
    // wParam: the mouse message; lParam: an MSLLHOOKSTRUCT*, valid only
    // while the signal is being delivered.
    void sigMouseRecviveStream(int nCode, WPARAM wParam, LPARAM lParam);

private:
    static int installHooks();
    static void keyboardHookProc(int virtualKey, bool pressed);
    static void mouseHookProc(WPARAM message, MSLLHOOKSTRUCT& data);
};
