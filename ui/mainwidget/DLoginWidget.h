#pragma once

#include <QWidget>

namespace Ui {
class DLoginWidget;
}

// The start-up window: logging in asks for nothing and finishes at once. It is
// never shown (its opacity starts at 0) and fades out when the main window comes.
class DLoginWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DLoginWidget(QWidget* parent = nullptr);
    ~DLoginWidget() override;

    void login();
    void fadeOut();

signals:
    void sigLoginFinished(bool);

private slots:
    void on_pushButton_Login_clicked();

private:
    Ui::DLoginWidget* ui;
};
