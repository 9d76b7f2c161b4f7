#include "ui/common/DialogOverWindow.h"

#include <QEvent>
#include <QRect>
#include <QTimer>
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
    window->installEventFilter(this);
    watchNativeWindow();
    // The caller is still building what the dialog tells of.
    QTimer::singleShot(0, this, &DialogOverWindow::presentWhenUp);
}

bool DialogOverWindow::windowIsUp() const
{
    return m_window && m_window->isVisible() && m_window->windowHandle() && m_window->windowHandle()->isExposed();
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
    if (event->type() == QEvent::Show && watched == m_window)
        watchNativeWindow();
    else if (event->type() == QEvent::Expose && watched == m_watchedNative)
        QTimer::singleShot(0, this, &DialogOverWindow::presentWhenUp);
    return QObject::eventFilter(watched, event);
}

void DialogOverWindow::presentWhenUp()
{
    if (m_presented || !windowIsUp())
        return;
    m_presented = true;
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
