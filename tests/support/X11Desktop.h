#pragma once

#include <QList>
#include <QProcess>
#include <QRect>
#include <QStringList>

typedef struct _XDisplay Display;

namespace kbtest {

// What a window manager, a panel and other programs do to a window, done on
// the test's own X display: ask a window to close, look whether it is mapped,
// put it into a frame, cover it with another program's window, host a system
// tray (trayer) for the icons of the programs under test, and read what a
// window manager (openbox) says of the windows it manages.
class X11Desktop
{
public:
    X11Desktop();
    ~X11Desktop();
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    bool isValid() const { return m_display != nullptr; }
    // The window manager's close: a WM_DELETE_WINDOW message (title-bar
    // button, Alt+F4).
    void requestClose(unsigned long window);
    bool isMapped(unsigned long window);
    // Whether another client keeps the key (passive grab on the root window)
    // or the whole keyboard (active grab, as a pop-up's) from other windows:
    // this connection's own grab of it fails. A grab that succeeds is let go.
    bool keyHeldByAnotherClient(unsigned long keysym);
    bool keyboardHeldByAnotherClient();
    // A plain window of this connection, as another program's would be,
    // mapped above the others at x, y of the root window; it lives as long
    // as the connection.
    unsigned long openWindow(int x, int y, int width, int height);
    // What a reparenting window manager does to a top-level window: puts it
    // into a frame of this connection, margin pixels wider on every side,
    // and returns the frame. The window goes back to the root window when
    // the connection ends.
    unsigned long frameWindow(unsigned long window, int margin);
    // True while some program owns the tray selection of the first screen.
    bool trayPresent();
    // True while some program owns the window manager selection of the first screen.
    bool windowManagerPresent();

    // The managed windows, bottom to top (_NET_CLIENT_LIST_STACKING).
    QList<unsigned long> stackingOrder();
    // The managed window with this title, or 0.
    unsigned long managedWindowNamed(const QString& title);
    // A mapped child of the root window with this title, or 0: a program's
    // top-level window where no window manager runs.
    unsigned long mappedWindowNamed(const QString& title);
    unsigned long activeWindow();
    unsigned long transientFor(unsigned long window);
    // Where the window lies on the screen, without the window manager's frame.
    QRect geometry(unsigned long window);

private:
    bool selectionOwned(const char* selection);
    QList<unsigned long> rootWindowList(const char* property);
    QString title(unsigned long window);

    Display* m_display = nullptr;
};

// A program of the desktop (a tray, a window manager) for the length of a
// test: started on construction, waited for until `present` says it has taken
// the screen (or it ended), ended on destruction.
class DesktopHelper
{
public:
    DesktopHelper(const QString& program, const QStringList& arguments, bool (X11Desktop::*present)());
    ~DesktopHelper();
    DesktopHelper(const DesktopHelper&) = delete;
    DesktopHelper& operator=(const DesktopHelper&) = delete;
    bool isRunning();

private:
    QProcess m_process;
};

// A system tray: trayer.
class TrayHost : public DesktopHelper
{
public:
    TrayHost();
};

// A window manager: openbox.
class WindowManagerHost : public DesktopHelper
{
public:
    WindowManagerHost();
};

} // namespace kbtest
