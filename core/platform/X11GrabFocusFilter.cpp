#include "core/platform/X11GrabFocusFilter.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

void X11GrabFocusFilter::install()
{
    if (m_installed || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installNativeEventFilter(this);
    m_installed = true;
}

void X11GrabFocusFilter::remove()
{
    if (!m_installed)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
    m_installed = false;
}

bool X11GrabFocusFilter::nativeEventFilter(const QByteArray& eventType, void* message, long* result)
{
    Q_UNUSED(result);
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type != XCB_FOCUS_IN && type != XCB_FOCUS_OUT)
        return false;
    // FocusIn and FocusOut share one layout.
    const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
    const bool byGrab = focus->mode == XCB_NOTIFY_MODE_GRAB || focus->mode == XCB_NOTIFY_MODE_UNGRAB;
    // A grab of one of Qt's own windows (a pop-up) is not an ancestor of the
    // focus window, so Qt still sees those.
    return byGrab && focus->detail == XCB_NOTIFY_DETAIL_ANCESTOR;
}
