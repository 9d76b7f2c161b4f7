#pragma once

#include <QProcess>

typedef struct _XDisplay Display;

namespace kbtest {

// What a window manager, a panel and other programs do to a window, done on
// the test's own X display: ask a window to close, look whether it is mapped,
// put it into a frame, cover it with another program's window, and host a
// system tray (trayer) for the icons of the programs under test.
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

private:
    Display* m_display = nullptr;
};

// A system tray for the length of a test: trayer, started on construction,
// waited for until it owns the tray selection, ended on destruction.
class TrayHost
{
public:
    TrayHost();
    ~TrayHost();
    bool isRunning();

private:
    QProcess m_process;
};

} // namespace kbtest
