#include "core/platform/X11InputHooks.h"

#include "core/platform/X11ErrorTrap.h"
#include "core/platform/X11VirtualKeyMap.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/extensions/record.h>

namespace {

struct MouseMessage
{
    WPARAM message = 0;
    int highWord = 0; // of mouseData
};

// Button numbers of the core protocol: 1 left, 2 middle, 3 right, 4/5 wheel
// up/down, 6/7 wheel left/right, 8/9 back/forward.
bool mouseMessageForButton(int button, bool pressed, MouseMessage& out)
{
    switch (button) {
    case 1: out = {pressed ? WM_LBUTTONDOWN : WM_LBUTTONUP, 0}; return true;
    case 2: out = {pressed ? WM_MBUTTONDOWN : WM_MBUTTONUP, 0}; return true;
    case 3: out = {pressed ? WM_RBUTTONDOWN : WM_RBUTTONUP, 0}; return true;
    case 8: out = {pressed ? WM_XBUTTONDOWN : WM_XBUTTONUP, int(XBUTTON1)}; return true;
    case 9: out = {pressed ? WM_XBUTTONDOWN : WM_XBUTTONUP, int(XBUTTON2)}; return true;
    default: break;
    }
    // A wheel notch is a press and a release; the wheel message is sent once.
    if (!pressed)
        return false;
    switch (button) {
    case 4: out = {WM_MOUSEWHEEL, WHEEL_DELTA}; return true;
    case 5: out = {WM_MOUSEWHEEL, -WHEEL_DELTA}; return true;
    case 6: out = {WM_MOUSEHWHEEL, -WHEEL_DELTA}; return true;
    case 7: out = {WM_MOUSEHWHEEL, WHEEL_DELTA}; return true;
    default: return false;
    }
}

// The child of the root window that holds a window: the window itself, or
// the frame a window manager reparented it into. None when it is gone.
Window rootLevelWindow(Display* display, Window window)
{
    for (;;) {
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return None;
        if (children)
            XFree(children);
        if (parent == root || parent == None)
            return window;
        window = parent;
    }
}

} // namespace

X11InputHooks& X11InputHooks::instance()
{
    // Never destroyed: the server drops the recording and the grabs with the
    // connections when the process ends.
    static X11InputHooks* hooks = new X11InputHooks;
    return *hooks;
}

bool X11InputHooks::openConnection()
{
    if (m_control)
        return true;
    static const bool threadsReady = XInitThreads() != 0;
    Q_UNUSED(threadsReady);
    m_control = XOpenDisplay(nullptr);
    if (!m_control)
        return false;
    X11ErrorTrap::adoptConnection(m_control);
    // Keystrokes kept from other windows arrive here; they are not needed.
    m_controlNotifier = new QSocketNotifier(ConnectionNumber(m_control), QSocketNotifier::Read,
                                            QCoreApplication::instance());
    QObject::connect(m_controlNotifier.data(), &QSocketNotifier::activated,
                     [this] { discardControlEvents(); });
    return true;
}

void X11InputHooks::closeConnection()
{
    removeKeyboard();
    removeMouse();
    if (m_controlNotifier) {
        m_controlNotifier->setEnabled(false);
        m_controlNotifier->deleteLater();
        m_controlNotifier = nullptr;
    }
    if (m_control) {
        X11ErrorTrap::releaseConnection(m_control);
        XCloseDisplay(m_control);
        m_control = nullptr;
    }
}

bool X11InputHooks::hasRecordExtension() const
{
    int major = 0;
    int minor = 0;
    return XRecordQueryVersion(m_control, &major, &minor) != 0;
}

bool X11InputHooks::installKeyboard(KeyboardProc proc, const QList<int>& passThroughKeys)
{
    if (!m_control || !hasRecordExtension())
        return false;
    if (keyboardInstalled())
        return true;
    m_keyboardProc = proc;
    if (!m_keyboard.start(m_control, KeyPress, KeyRelease,
                          [this](const XRecordEventStream::Event& e) { onKeyEvent(e); }))
        return false;
    m_keyGrab.grab(m_control, passThroughKeys);
    return true;
}

void X11InputHooks::removeKeyboard()
{
    // Recording ends before the keys are let go, so no key typed in between
    // is both reported and typed into another window.
    m_keyboard.stop();
    m_keyGrab.release();
}

bool X11InputHooks::installMouse(MouseProc proc)
{
    if (!m_control || !hasRecordExtension())
        return false;
    if (mouseInstalled())
        return true;
    m_mouseProc = proc;
    return m_mouse.start(m_control, ButtonPress, MotionNotify,
                         [this](const XRecordEventStream::Event& e) { onPointerEvent(e); });
}

void X11InputHooks::removeMouse()
{
    m_mouse.stop();
}

void X11InputHooks::onKeyEvent(const XRecordEventStream::Event& event)
{
    if (!m_control || !m_keyboardProc)
        return;
    const int virtualKey = X11VirtualKeyMap::virtualKeyForKeycode(m_control, event.detail, event.state);
    if (virtualKey != 0)
        m_keyboardProc(virtualKey, event.type == KeyPress);
    discardControlEvents();
}

void X11InputHooks::onPointerEvent(const XRecordEventStream::Event& event)
{
    if (!m_mouseProc)
        return;
    MouseMessage message;
    if (event.type == MotionNotify)
        message = {WM_MOUSEMOVE, 0};
    else if (!mouseMessageForButton(event.detail, event.type == ButtonPress, message))
        return;
    MSLLHOOKSTRUCT data;
    data.pt.x = event.rootX;
    data.pt.y = event.rootY;
    data.mouseData = static_cast<std::uint32_t>(static_cast<std::uint16_t>(message.highWord)) << 16;
    data.time = static_cast<std::uint32_t>(event.time);
    m_mouseProc(message.message, data);
}

bool X11InputHooks::isOwnWindowAt(int rootX, int rootY) const
{
    // Only on xcb are Qt's window ids windows of this server.
    if (!m_control || QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    const Window root = DefaultRootWindow(m_control);
    int x = 0;
    int y = 0;
    Window topmost = None;
    if (!XTranslateCoordinates(m_control, root, root, rootX, rootY, &x, &y, &topmost)
        || topmost == None)
        return false;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (const QWindow* window : windows) {
        if (window->isVisible() && window->handle()
            && rootLevelWindow(m_control, static_cast<Window>(window->winId())) == topmost)
            return true;
    }
    return false;
}

void X11InputHooks::discardControlEvents()
{
    if (!m_control)
        return;
    while (XPending(m_control) > 0) {
        XEvent event;
        XNextEvent(m_control, &event);
        if (event.type == MappingNotify)
            XRefreshKeyboardMapping(&event.xmapping);
    }
}
