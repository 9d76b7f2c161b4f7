/*
 * A window that is never seen and logs in at once: login goes through the button's handler, which
 * emits sigLoginFinished(true), and fadeOut hides the window.
 */
#include "ui/mainwidget/DLoginWidget.h"

#include "ui_DLoginWidget.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

DLoginWidget::DLoginWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DLoginWidget)
{
    ui->setupUi(this);
    setFixedSize(300, 400);
    setWindowIcon(QIcon(QStringLiteral(":/images/velmarLogo.png")));
    setWindowOpacity(0);
}

DLoginWidget::~DLoginWidget()
{
    delete ui;
}

void DLoginWidget::login()
{
    on_pushButton_Login_clicked();
}

void DLoginWidget::on_pushButton_Login_clicked()
{
    emit sigLoginFinished(true);
}

// Takes the opacity from 1 to 0 over 100 ms, then hides the window; the animation deletes itself
// when it stops.
void DLoginWidget::fadeOut()
{
    auto* effect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity");
    animation->setDuration(100);
    animation->setStartValue(1);
    animation->setEndValue(0);
    animation->setEasingCurve(QEasingCurve::OutBack);
    connect(animation, &QPropertyAnimation::finished, this, &QWidget::hide);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
