/*
 * Drives and inspects a live X display for desktop tests over a connection of its own. It sends
 * close requests, grabs keys, opens and frames windows, checks selection owners and reads EWMH
 * root properties, titles and geometry. Many calls run XSync first, so queued requests are carried
 * out and server state is current before a query or a return. DesktopHelper starts a tray or a
 * window manager as a child process and waits until its X selection shows it is up; the process is
 * stopped when the helper is destroyed.
 */
#include "support/X11Desktop.h"

#include "core/platform/X11ErrorTrap.h"

#include <QtTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace kbtest {

// Uses the display named by DISPLAY. If none can be opened, m_display stays null, and the
// destructor is the only method that checks for it.
X11Desktop::X11Desktop()
    : m_display(XOpenDisplay(nullptr))
{
}

X11Desktop::~X11Desktop()
{
    if (m_display)
        XCloseDisplay(m_display);
}

void X11Desktop::requestClose(unsigned long window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask, the event goes to the client that created the window, just as a
    // window manager's close request does.
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XSync(m_display, False);
}

bool X11Desktop::isMapped(unsigned long window)
{
    XWindowAttributes attributes{};
    XSync(m_display, False);
    // IsViewable also needs every ancestor to be mapped. A window that cannot be queried counts as
    // not mapped.
    return XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable;
}

bool X11Desktop::keyHeldByAnotherClient(unsigned long keysym)
{
    const Window root = DefaultRootWindow(m_display);
    const KeyCode keycode = XKeysymToKeycode(m_display, keysym);
    X11ErrorTrap::adoptConnection(m_display);
    bool held = false;
    {
        X11ErrorTrap trap(m_display);
        // The grab fails with an error when another client already holds this key on the root,
        // with any modifiers.
        XGrabKey(m_display, keycode, AnyModifier, root, False, GrabModeAsync, GrabModeAsync);
        // The trap's sync returning false means the grab raised an error, which is read as the key
        // being held elsewhere.
        held = !trap.sync();
    }
    X11ErrorTrap::releaseConnection(m_display);
    if (!held) {
        // The test's own grab is undone, so later checks and other clients are not blocked by it.
        XUngrabKey(m_display, keycode, AnyModifier, root);
        XSync(m_display, False);
    }
    return held;
}

bool X11Desktop::keyboardHeldByAnotherClient()
{
    const int result = XGrabKeyboard(m_display, DefaultRootWindow(m_display), False, GrabModeAsync, GrabModeAsync,
                                     CurrentTime);
    // Any failed grab counts as held, including failures that are not caused by another client,
    // such as a frozen or unviewable target.
    if (result != GrabSuccess)
        return true;
    XUngrabKeyboard(m_display, CurrentTime);
    XSync(m_display, False);
    return false;
}

unsigned long X11Desktop::openWindow(int x, int y, int width, int height)
{
    const Window window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), x, y,
                                              static_cast<unsigned>(width),
                                              static_cast<unsigned>(height), 0, 0, 0);
    // No window manager places it elsewhere.
    XSetWindowAttributes attributes{};
    // Override-redirect is set before mapping, so a running window manager neither moves nor
    // frames the window.
    attributes.override_redirect = True;
    XChangeWindowAttributes(m_display, window, CWOverrideRedirect, &attributes);
    XMapRaised(m_display, window);
    XSync(m_display, False);
    return window;
}

unsigned long X11Desktop::frameWindow(unsigned long window, int margin)
{
    XWindowAttributes attributes{};
    XSync(m_display, False);
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return 0;
    // A window at (100,50) of 300x200 with margin 10 gives a frame at (90,40) of 320x220, with the
    // window placed at (10,10) inside it. The position is read relative to the window's parent.
    const unsigned long frame = openWindow(attributes.x - margin, attributes.y - margin,
                                           attributes.width + 2 * margin,
                                           attributes.height + 2 * margin);
    // Through the save-set, the window goes back to the root, instead of being destroyed with the
    // frame, when this connection closes.
    XAddToSaveSet(m_display, window);
    XReparentWindow(m_display, window, frame, margin, margin);
    XSync(m_display, False);
    return frame;
}

bool X11Desktop::selectionOwned(const char* selection)
{
    // Screen 0 only: the owner of the selection is the running tray or window manager.
    return XGetSelectionOwner(m_display, XInternAtom(m_display, selection, False)) != None;
}

bool X11Desktop::trayPresent()
{
    return selectionOwned("_NET_SYSTEM_TRAY_S0");
}

bool X11Desktop::windowManagerPresent()
{
    return selectionOwned("WM_S0");
}

QList<unsigned long> X11Desktop::rootWindowList(const char* property)
{
    QList<unsigned long> windows;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    XSync(m_display, False);
    // The length is counted in 32-bit units, so up to 4096 windows are read. A missing property or
    // one of another type yields an empty list.
    if (XGetWindowProperty(m_display, DefaultRootWindow(m_display), XInternAtom(m_display, property, False), 0,
                           4096, False, XA_WINDOW, &type, &format, &count, &remaining, &data)
            == Success
        && data) {
        if (type == XA_WINDOW && format == 32) {
            // Xlib hands format-32 data to the client as an array of long, so each entry is read
            // as an unsigned long.
            const auto* ids = reinterpret_cast<const unsigned long*>(data);
            for (unsigned long i = 0; i < count; ++i)
                windows << ids[i];
        }
        XFree(data);
    }
    return windows;
}

QList<unsigned long> X11Desktop::stackingOrder()
{
    return rootWindowList("_NET_CLIENT_LIST_STACKING");
}

unsigned long X11Desktop::activeWindow()
{
    // The property holds a single window. When it is missing, value() gives 0.
    return rootWindowList("_NET_ACTIVE_WINDOW").value(0, 0);
}

QString X11Desktop::title(unsigned long window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    QString text;
    if (XGetWindowProperty(m_display, window, XInternAtom(m_display, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(m_display, "UTF8_STRING", False), &type, &format, &count, &remaining, &data)
            == Success
        && data) {
        // Only 8-bit data is taken. Windows without _NET_WM_NAME give an empty title.
        if (format == 8)
            text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
        XFree(data);
    }
    return text;
}

unsigned long X11Desktop::managedWindowNamed(const QString& wanted)
{
    // The stacking list runs from bottom to top, so the lowest window with the title wins. The
    // result is 0 without a window manager or a match.
    for (unsigned long window : stackingOrder())
        if (title(window) == wanted)
            return window;
    return 0;
}

unsigned long X11Desktop::mappedWindowNamed(const QString& wanted)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    // Only direct children of the root are searched. A window reparented into a frame is not
    // found.
    if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
        return 0;
    // Children come in stacking order, bottom first, and the search stops at the first mapped
    // match.
    for (unsigned int i = 0; i < count && found == 0; ++i)
        if (title(children[i]) == wanted && isMapped(children[i]))
            found = children[i];
    if (children)
        XFree(children);
    return found;
}

unsigned long X11Desktop::transientFor(unsigned long window)
{
    Window owner = None;
    XSync(m_display, False);
    // A window without the hint, or one that cannot be read, gives 0.
    return XGetTransientForHint(m_display, window, &owner) ? owner : 0;
}

QRect X11Desktop::geometry(unsigned long window)
{
    XWindowAttributes attributes{};
    XSync(m_display, False);
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return QRect();
    int x = 0;
    int y = 0;
    Window child = None;
    // The position is translated to root coordinates, so a window inside a frame still reports
    // where it is on screen.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

DesktopHelper::DesktopHelper(const QString& program, const QStringList& arguments, bool (X11Desktop::*present)())
{
    // The helper's output goes straight to the test's own output.
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(program, arguments);
    X11Desktop desktop;
    // Waits up to 15 s until the helper exits or its presence check passes. On a timeout, the
    // macro fails the current test and returns from the constructor.
    QTRY_VERIFY_WITH_TIMEOUT(!isRunning() || (desktop.*present)(), 15000);
}

DesktopHelper::~DesktopHelper()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // A polite stop first, a kill after 5 s, then one more wait so the process is reaped.
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

bool DesktopHelper::isRunning()
{
    return m_process.state() != QProcess::NotRunning;
}

// Runs trayer as a 200-pixel panel at the bottom edge, and counts it as up once the tray selection
// is owned.
TrayHost::TrayHost()
    : DesktopHelper(QStringLiteral("trayer"),
                    {QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--widthtype"),
                     QStringLiteral("pixel"), QStringLiteral("--width"), QStringLiteral("200")},
                    &X11Desktop::trayPresent)
{
}

// Runs openbox without session management, and counts it as up once the window manager selection
// is owned.
WindowManagerHost::WindowManagerHost()
    : DesktopHelper(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}, &X11Desktop::windowManagerPresent)
{
}

} // namespace kbtest
