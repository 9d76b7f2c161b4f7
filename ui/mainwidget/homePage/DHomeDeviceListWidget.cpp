/*
 * setDeviceList rebuilds the home page's cards from a device list. It first drops the old cards,
 * then numbers keyboards of the same model by path. It then adds one fixed-size card per device to
 * a flow layout and forwards each card's click as sigHidStructInfoListWidget.
 */
#include "ui/mainwidget/homePage/DHomeDeviceListWidget.h"

#include "ui/common/DeviceOrdinals.h"
#include "ui/common/FlowLayout.h"
#include "ui/mainwidget/homePage/DHomeDeviceListItem.h"
#include "ui_DHomeDeviceListWidget.h"

DHomeDeviceListWidget::DHomeDeviceListWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DHomeDeviceListWidget)
{
    ui->setupUi(this);
    m_flowLayout = new FlowLayout(this, -1, -1, -1);
    m_flowLayout->setContentsMargins(5, 0, 0, 0);
}

DHomeDeviceListWidget::~DHomeDeviceListWidget()
{
    delete ui;
}

void DHomeDeviceListWidget::clear()
{
    // takeAt(0) repeats until the layout is empty. Each widget leaves its parent at once and is
    // freed later, so no old card stays on the page while deletion waits for the event loop.
    while (QLayoutItem* item = m_flowLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
}

void DHomeDeviceListWidget::setDeviceList(const QList<hidStructInfo>& list)
{
    clear();
    QList<QPair<QString, QString>> keyboards;
    // Paths are converted the same way as in the lookup below, so each card finds its number in
    // the map.
    for (const hidStructInfo& info : list)
        keyboards.append({QString::fromLatin1(info.path), QString::fromLatin1(info.hidName)});
    const QMap<QString, int> ordinals = DeviceOrdinals::number(keyboards);
    for (const hidStructInfo& info : list) {
        auto* card = new DHomeDeviceListItem(this);
        card->setDeviceInfo(info.vendorId, info.productId, QString::fromLatin1(info.path),
                            QString::fromUtf8(info.manufacturer), QString::fromUtf8(info.product),
                            QString::fromLatin1(info.hidName));
        // A path missing from the map gets 0, meaning no number.
        card->setOrdinal(ordinals.value(QString::fromLatin1(info.path)));
        connect(card, &DHomeDeviceListItem::sigHomeDeviceListItemMouseClicked, this,
                &DHomeDeviceListWidget::sigHidStructInfoListWidget);
        // Every card has the same size, so the flow layout wraps them into even rows.
        card->setFixedSize(460, 210);
        m_flowLayout->addWidget(card);
    }
}
