#include "ui/mainwidget/DFirwareInfoShow.h"

#include "ui/mainwidget/DFirwareInfoItem.h"
#include "ui_DFirwareInfoShow.h"

#include <QBoxLayout>

DFirwareInfoShow::DFirwareInfoShow(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::DFirwareInfoShow)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Firmware Info"));
}

DFirwareInfoShow::~DFirwareInfoShow()
{
    delete ui;
}

void DFirwareInfoShow::setFirmwareInfo(QMap<QString, QString> info)
{
    m_rowLayout = ui->verticalLayout_17;
    if (!m_rowLayout)
        return;
    removeRows();
    // QMap iterates in key order; each row goes in front of the closing spacer.
    for (auto it = info.cbegin(); it != info.cend(); ++it) {
        auto* row = new DFirwareInfoItem(ui->scrollAreaWidgetContents_2);
        row->setInfo(it.key(), it.value());
        m_rowLayout->insertWidget(m_rowLayout->count() - 1, row, 0, Qt::Alignment());
    }
}

void DFirwareInfoShow::removeRows()
{
    // The last item is the spacer that keeps the rows at the top.
    while (m_rowLayout->count() > 1) {
        QLayoutItem* item = m_rowLayout->takeAt(0);
        if (QWidget* row = item->widget()) {
            // Hidden at once so a replaced row never shows while it waits for deletion.
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
}
