/*
 * Turns mouse releases on the profile menu's labels into signals by filtering the labels' events.
 * The rename label is hidden at once, so only Export and Delete can be clicked.
 */
#include "ui/common/proFileOperateMenuToolWidget.h"

#include "ui_proFileOperateMenuToolWidget.h"

#include <QEvent>

proFileOperateMenuToolWidget::proFileOperateMenuToolWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::proFileOperateMenuToolWidget)
{
    ui->setupUi(this);
    ui->label_ModifyNanme->hide();
    ui->label_Export->installEventFilter(this);
    ui->label_Delete->installEventFilter(this);
    ui->label_ModifyNanme->installEventFilter(this);
}

proFileOperateMenuToolWidget::~proFileOperateMenuToolWidget()
{
    delete ui;
}

bool proFileOperateMenuToolWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The signals are sent before the event is passed on; the filter does not consume it.
    if (event->type() == QEvent::MouseButtonRelease) {
        // Close first, so the pop-up is gone before the owner acts (for
        // instance before a file dialog opens).
        emit sigCloseMenuWidow();
        if (watched == ui->label_Export)
            emit sigProfileExport();
        if (watched == ui->label_Delete)
            emit sigProfileDelete();
        if (watched == ui->label_ModifyNanme)
            emit sigProfileModifyNanme();
    }
    return QWidget::eventFilter(watched, event);
}
