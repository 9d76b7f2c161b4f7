/*
 * A home-page card for one keyboard. setDeviceInfo stores the device's fields, sets the picture
 * from the HID name and shows the display name; setOrdinal may then replace that text with a
 * numbered name. A press anywhere on the card reports the device's HID path.
 */
#include "ui/mainwidget/homePage/DHomeDeviceListItem.h"

#include "core/DDataManager.h"
#include "ui/common/DeviceOrdinals.h"
#include "ui_DHomeDeviceListItem.h"

#include <QCoreApplication>
#include <QMouseEvent>

DHomeDeviceListItem::DHomeDeviceListItem(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DHomeDeviceListItem)
{
    ui->setupUi(this);
}

DHomeDeviceListItem::~DHomeDeviceListItem()
{
    delete ui;
}

QString DHomeDeviceListItem::picturePath(const QString& hidName)
{
    // The picture lies beside the executable: for HID name N the path is <app
    // dir>/images/hidImages/Keyboard_N.png.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/images/hidImages/Keyboard_") + hidName
        + QStringLiteral(".png");
}

QString DHomeDeviceListItem::getDisplayName() const
{
    const QString alias = DDataManager::getInstance()->getHidLikeNameMap().value(m_hidName);
    // A model with no alias in the data manager's map, or with an empty one, shows its HID name.
    return alias.isEmpty() ? m_hidName : alias;
}

void DHomeDeviceListItem::setDeviceInfo(int vendorId, int productId, const QString& hidPath,
                                        const QString& manufacturer, const QString& product,
                                        const QString& hidName)
{
    m_vendorId = vendorId;
    m_productId = productId;
    m_hidPath = hidPath;
    m_manufacturer = manufacturer;
    m_product = product;
    m_hidName = hidName;

    ui->frame_DeviceLogo->setStyleSheet(
        QStringLiteral("QFrame#frame_DeviceLogo{border-image: url(%1);}").arg(picturePath(hidName)));
    // One model's picture gets a fixed width of 155 pixels; every other model keeps the layout's
    // width.
    if (hidName == QLatin1String("Board19RGB"))
        ui->frame_DeviceLogo->setFixedWidth(155);

    DDataManager* data = DDataManager::getInstance();
    QFont font = data->getFont();
    // The point size is 16 with the local font and 14 otherwise.
    font.setPointSize(data->getUseLocalFont() ? 16 : 14);
    ui->label_DeviceName->setFont(font);
    ui->label_DeviceName->setText(getDisplayName());
}

void DHomeDeviceListItem::setOrdinal(int ordinal)
{
    // The text is rebuilt from the display name each time, so calling this again with another
    // ordinal does not stack numbers.
    ui->label_DeviceName->setText(DeviceOrdinals::numberedName(getDisplayName(), ordinal));
}

void DHomeDeviceListItem::mousePressEvent(QMouseEvent* event)
{
    // The event is accepted, so the press does not travel on to the parent list.
    event->accept();
    emit sigHomeDeviceListItemMouseClicked(m_hidPath);
}
