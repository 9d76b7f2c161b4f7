#include "core/platform/X11Compositing.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <X11/Xlib.h>

namespace {

const qint64 kRecheckMs = 5000;

// A compositing manager owns the selection "_NET_WM_CM_S" + screen number
// (the EWMH convention, "Compositing Managers").
bool askXServer()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display));
    const Atom selection = XInternAtom(display, name.constData(), False);
    const bool owned = XGetSelectionOwner(display, selection) != None;
    XCloseDisplay(display);
    return owned;
}

} // namespace

bool screenHasCompositing()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    static QElapsedTimer checked;
    static bool compositing = false;
    if (!checked.isValid() || checked.elapsed() > kRecheckMs) {
        compositing = askXServer();
        checked.start();
    }
    return compositing;
}
