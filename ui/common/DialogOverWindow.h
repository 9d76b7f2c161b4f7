#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;
class QWindow;

// Shows a dialog over its parent's window once that window is up: shown, not
// minimised, and exposed (on X11: mapped by the window manager). A dialog
// mapped before its window is stacked under that window when the window comes
// up after it, and a dialog shown over a hidden window stands alone somewhere
// on the screen. Until then the dialog waits, however long the window stays
// hidden or minimised; a shown window whose expose is not seen within a
// second gets the dialog all the same, so that no window event that fails to
// come can keep it from the user.
class DialogOverWindow : public QObject
{
    Q_OBJECT
public:
    // Shows `dialog` (centred on the window, raised and active) once the
    // window of its parent is up; never before the event loop runs. A dialog
    // without a parent is shown then.
    static void showWhenUp(QWidget* dialog);

    // How long a shown window may stay without an expose before the dialog
    // is shown over it anyway.
    static constexpr int kExposeWaitMs = 1000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogOverWindow(QWidget* dialog, QWidget* window);
    bool windowIsShown() const;
    bool windowIsUp() const;
    void watchNativeWindow();
    void followWindowLater();
    void followWindow();
    void present();

    QWidget* m_dialog;
    QPointer<QWidget> m_window;
    QPointer<QWindow> m_watchedNative;
    QTimer m_exposeWait;
    bool m_presented = false;
};
