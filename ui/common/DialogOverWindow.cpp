#include "ui/common/DialogOverWindow.h"

#include <QEvent>
#include <QRect>
#include <QWidget>
#include <QWindow>

void DialogOverWindow::showWhenUp(QWidget* dialog)
{
    QWidget* parent = dialog->parentWidget();
    if (parent == nullptr) {
        QTimer::singleShot(0, dialog, &QWidget::show);
        return;
    }
    new DialogOverWindow(dialog, parent->window());
}

DialogOverWindow::DialogOverWindow(QWidget* dialog, QWidget* window)
    : QObject(dialog)
    , m_dialog(dialog)
    , m_window(window)
{
    m_exposeWait.setSingleShot(true);
    m_exposeWait.setInterval(kExposeWaitMs);
    // Precise: of two dialogs waiting, the one that waited first comes first.
    m_exposeWait.setTimerType(Qt::PreciseTimer);
    connect(&m_exposeWait, &QTimer::timeout, this, [this] {
        if (windowIsShown())
            present();
    });
    window->installEventFilter(this);
    watchNativeWindow();
    // The caller is still building what the dialog tells of.
    followWindowLater();
}

bool DialogOverWindow::windowIsShown() const
{
    return m_window && m_window->isVisible() && !m_window->isMinimized();
}

bool DialogOverWindow::windowIsUp() const
{
    return windowIsShown() && m_window->windowHandle() && m_window->windowHandle()->isExposed();
}

// The native window exists only once the window is first shown; its expose
// event is what says that the window manager has mapped it.
void DialogOverWindow::watchNativeWindow()
{
    QWindow* native = m_window ? m_window->windowHandle() : nullptr;
    if (native == nullptr || native == m_watchedNative)
        return;
    native->installEventFilter(this);
    m_watchedNative = native;
}

bool DialogOverWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
            watchNativeWindow();
            followWindowLater();
            break;
        case QEvent::WindowStateChange:
            // A restore that the window manager tells after it has mapped
            // the window comes with neither a show nor an expose.
            followWindowLater();
            break;
        default:
            break;
        }
    } else if (watched == m_watchedNative && event->type() == QEvent::Expose) {
        followWindowLater();
    }
    return QObject::eventFilter(watched, event);
}

void DialogOverWindow::followWindowLater()
{
    QTimer::singleShot(0, this, &DialogOverWindow::followWindow);
}

// Up: the dialog comes. Shown but not exposed yet: the expose is waited for,
// a second at most. Minimised (or hidden): it waits without a clock, for the
// window to be restored (or shown).
void DialogOverWindow::followWindow()
{
    if (m_presented)
        return;
    if (windowIsUp())
        present();
    else if (!windowIsShown())
        m_exposeWait.stop();
    else if (!m_exposeWait.isActive())
        m_exposeWait.start();
}

void DialogOverWindow::present()
{
    m_presented = true;
    m_exposeWait.stop();
    // Shown now, a dialog is stacked over its parent's window by the window
    // manager, as one of its transients.
    m_dialog->show();
    // Qt places a dialog by a guess at the window manager's frame, off centre
    // under a frame of another size; its own area is centred instead, now
    // that the dialog has its size.
    QRect area(QPoint(), m_dialog->size());
    area.moveCenter(m_window->geometry().center());
    m_dialog->setGeometry(area);
    m_dialog->raise();
    m_dialog->activateWindow();
    deleteLater();
    if (m_window)
        m_window->removeEventFilter(this);
    if (m_watchedNative)
        m_watchedNative->removeEventFilter(this);
}
