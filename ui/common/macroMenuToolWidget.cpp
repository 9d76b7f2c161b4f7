/*
 * Turns mouse releases on the three labels of the macro menu into signals, by filtering the
 * labels' events instead of subclassing them.
 */
#include "ui/common/macroMenuToolWidget.h"

#include "ui_macroMenuToolWidget.h"

#include <QEvent>

macroMenuToolWidget::macroMenuToolWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::macroMenuToolWidget)
{
    ui->setupUi(this);
    ui->label_Export->installEventFilter(this);
    ui->label_Delete->installEventFilter(this);
    ui->label_ModifyNanme->installEventFilter(this);
}

macroMenuToolWidget::~macroMenuToolWidget()
{
    delete ui;
}

bool macroMenuToolWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Any release on a watched label, whatever the button, sends the close request. The event is
    // not consumed and still goes on to the label.
    if (event->type() == QEvent::MouseButtonRelease) {
        // Close first, so the pop-up is gone before the owner acts (for
        // instance before a file dialog opens).
        emit sigCloseMenuWidow();
        if (watched == ui->label_Export)
            emit sigMacroExport();
        if (watched == ui->label_Delete)
            emit sigMacroDelete();
        if (watched == ui->label_ModifyNanme)
            emit sigMacroModifyNanme();
    }
    return QWidget::eventFilter(watched, event);
}
