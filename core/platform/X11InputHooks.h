#pragma once

#include "core/platform/WindowsHookTypes.h"
#include "core/platform/X11KeyGrab.h"
#include "core/platform/XRecordEventStream.h"

#include <QList>
#include <QPointer>

class QSocketNotifier;
typedef struct _XDisplay Display;

// The process's low-level keyboard and mouse hooks on X11. Each hook is a
// RECORD stream of the server's input events, read on the GUI thread; key
// codes arrive as Windows virtual-key codes and mouse buttons as Windows
// mouse messages. While the keyboard hook is installed, keystrokes are kept
// from every other window but for the pass-through keys.
class X11InputHooks
{
public:
    using KeyboardProc = void (*)(int virtualKey, bool pressed);
    using MouseProc = void (*)(WPARAM message, MSLLHOOKSTRUCT& data);

    static X11InputHooks& instance();

    // The connection that owns both hooks; false without an X display.
    bool openConnection();
    void closeConnection();
    bool hasConnection() const { return m_control != nullptr; }

    // False without the RECORD extension.
    bool installKeyboard(KeyboardProc proc, const QList<int>& passThroughKeys);
    // Events recorded before the removal are delivered before it returns.
    void removeKeyboard();
    bool keyboardInstalled() const { return m_keyboard.isRunning(); }

    bool installMouse(MouseProc proc);
    void removeMouse();
    bool mouseInstalled() const { return m_mouse.isRunning(); }

    // Whether the window that takes a click at a point of the root window is
    // one of this process's own (with the frame a window manager put around
    // it), rather than another program's window there or none. Asks the
    // server, so another program's window above ours counts as that program's.
    // False without the hooks' connection.
    bool isOwnWindowAt(int rootX, int rootY) const;

private:
    X11InputHooks() = default;
    bool hasRecordExtension() const;
    void onKeyEvent(const XRecordEventStream::Event& event);
    void onPointerEvent(const XRecordEventStream::Event& event);
    void discardControlEvents();

    Display* m_control = nullptr;
    QPointer<QSocketNotifier> m_controlNotifier;
    XRecordEventStream m_keyboard;
    XRecordEventStream m_mouse;
    X11KeyGrab m_keyGrab;
    KeyboardProc m_keyboardProc = nullptr;
    MouseProc m_mouseProc = nullptr;
};
