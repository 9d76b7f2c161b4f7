#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

// Application object of a single-instance program: carries the instance id and
// the window to bring forward when another copy asks for it. The second copy
// itself is refused before any application object exists, so no messages
// travel between copies.
class QtSingleApplication : public QApplication
{
    Q_OBJECT
public:
    QtSingleApplication(const QString& id, int& argc, char** argv);

    QString id() const { return m_id; }
    void setActivationWindow(QWidget* window, bool activateOnMessage = true);
    QWidget* activationWindow() const { return m_activationWindow; }

public slots:
    void activateWindow();

private:
    QString m_id;
    QPointer<QWidget> m_activationWindow;
    bool m_activateOnMessage = true;
};
