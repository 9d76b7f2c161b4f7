#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

// Shows a dialog over its parent's window once that window is up: shown and
// exposed (on X11: mapped by the window manager). A dialog mapped before its
// window is stacked under that window when the window comes up after it, and
// a dialog shown over a hidden window stands alone somewhere on the screen.
// Until then the dialog waits, however long the window stays hidden.
class DialogOverWindow : public QObject
{
    Q_OBJECT
public:
    // Shows `dialog` (centred on the window, raised and active) once the
    // window of its parent is up; never before the event loop runs. A dialog
    // without a parent is shown then.
    static void showWhenUp(QWidget* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogOverWindow(QWidget* dialog, QWidget* window);
    bool windowIsUp() const;
    void watchNativeWindow();
    void presentWhenUp();

    QWidget* m_dialog;
    QPointer<QWidget> m_window;
    QPointer<QWindow> m_watchedNative;
    bool m_presented = false;
};
