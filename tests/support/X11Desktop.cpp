#include "support/X11Desktop.h"

#include <QtTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace kbtest {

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
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XSync(m_display, False);
}

bool X11Desktop::isMapped(unsigned long window)
{
    XWindowAttributes attributes{};
    XSync(m_display, False);
    return XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable;
}

unsigned long X11Desktop::openWindow(int x, int y, int width, int height)
{
    const Window window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), x, y,
                                              static_cast<unsigned>(width),
                                              static_cast<unsigned>(height), 0, 0, 0);
    // No window manager places it elsewhere.
    XSetWindowAttributes attributes{};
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
    const unsigned long frame = openWindow(attributes.x - margin, attributes.y - margin,
                                           attributes.width + 2 * margin,
                                           attributes.height + 2 * margin);
    XAddToSaveSet(m_display, window);
    XReparentWindow(m_display, window, frame, margin, margin);
    XSync(m_display, False);
    return frame;
}

bool X11Desktop::trayPresent()
{
    const Atom selection = XInternAtom(m_display, "_NET_SYSTEM_TRAY_S0", False);
    return XGetSelectionOwner(m_display, selection) != None;
}

TrayHost::TrayHost()
{
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("bottom"),
                                               QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                                               QStringLiteral("--width"), QStringLiteral("200")});
    X11Desktop desktop;
    QTRY_VERIFY_WITH_TIMEOUT(!isRunning() || desktop.trayPresent(), 15000);
}

TrayHost::~TrayHost()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

bool TrayHost::isRunning()
{
    return m_process.state() != QProcess::NotRunning;
}

} // namespace kbtest
