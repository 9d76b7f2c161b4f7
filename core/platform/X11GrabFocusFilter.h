#pragma once

#include <QAbstractNativeEventFilter>

// While keys are grabbed on the root window, every press of a grabbed key
// moves the X focus to the root window until its release. Our own windows
// would take that for a loss of focus: after a moment Qt deactivates the
// window and its focused widget loses the focus. This filter hides those
// focus changes (the ones caused by a grab on an ancestor) from Qt.
class X11GrabFocusFilter : public QAbstractNativeEventFilter
{
public:
    void install();
    void remove();

    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;

private:
    bool m_installed = false;
};
