#include "ui/mainwidget/DFirwareInfoItem.h"

#include "ui_DFirwareInfoItem.h"

DFirwareInfoItem::DFirwareInfoItem(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DFirwareInfoItem)
{
    ui->setupUi(this);
}

DFirwareInfoItem::~DFirwareInfoItem()
{
    delete ui;
}

void DFirwareInfoItem::setInfo(const QString& key, const QString& value)
{
    // The key is "<running number>-<identity>"; only the identity is shown.
    // Without a "-" indexOf gives -1, so the whole key is shown.
    ui->label_HidInfo->setText(key.mid(key.indexOf(QLatin1Char('-')) + 1));
    ui->label_DataTimeInfo->setText(value);
}
