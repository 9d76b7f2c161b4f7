/*
 * Displays one keyboard in the device strip. setDeviceInfo stores the keyboard's ids and names and
 * takes its show name from DDataManager's alias map, and showName fits that name with an ordinal
 * suffix into kNameWidth. paintEvent fills the selected ground while the frame bar is visible.
 * numberAlike numbers the entries of the whole strip through DeviceOrdinals, keyed by hid path. A
 * press on the entry and a click on its logo both emit sigDeviceItemPressed.
 */
#include "ui/mainwidget/devicePage/DDeviceListItem.h"

#include "core/DDataManager.h"
#include "ui/common/DeviceOrdinals.h"
#include "ui_DDeviceListItem.h"

#include <QDebug>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {
const int kNameWidth = 130;   // widest name the strip shows unshortened
const int kNamePointSize = 12;
// The strip's darker red (the entry's hover ground) marks the current keyboard
// besides its bar.
const QColor kSelectedGround(199, 38, 43);
} // namespace

DDeviceListItem::DDeviceListItem(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DDeviceListItem)
{
    ui->setupUi(this);
    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
    ui->frame->hide();
    // The fixed 160 px width leaves room around the 130 px name width.
    setFixedSize(160, 30);
}

DDeviceListItem::~DDeviceListItem()
{
    delete ui;
}

void DDeviceListItem::setDeviceInfo(int vendorId, int productId, QString path, QString manufacturer,
                                    QString product, QString hidName)
{
    m_vendorId = vendorId;
    m_productId = productId;
    m_hidPath = std::move(path);
    m_manufacturer = std::move(manufacturer);
    m_product = std::move(product);
    m_hidName = std::move(hidName);

    const QString alias = DDataManager::getInstance()->getHidLikeNameMap().value(m_hidName);
    // An empty alias falls back to the model name.
    m_showName = alias.isEmpty() ? m_hidName : alias;
    showName();
}

void DDeviceListItem::showName()
{
    QFont font = DDataManager::getInstance()->getFont();
    font.setPointSize(kNamePointSize);
    ui->label_DeviceName->setFont(font);

    // The number stays readable: only the name is shortened to make room.
    const QFontMetrics metrics(ui->label_DeviceName->font());
    const QString suffix = DeviceOrdinals::suffix(m_ordinal);
    // The suffix's width is taken from the name's room, e.g. a 20 px suffix leaves the name 110
    // px.
    const int nameWidth = kNameWidth - metrics.horizontalAdvance(suffix);
    // The name is shortened at exactly the available width too; the tool tip with the full text is
    // set only when it was shortened.
    m_nameElided = metrics.horizontalAdvance(m_showName) >= nameWidth;
    QString text = m_showName;
    if (m_nameElided)
        text = metrics.elidedText(m_showName, Qt::ElideRight, nameWidth);
    ui->label_DeviceName->setText(text + suffix);
    ui->label_DeviceName->setToolTip(m_nameElided ? m_showName + suffix : QString());
}

void DDeviceListItem::setSelected(bool selected)
{
    ui->frame->setVisible(selected);
    update();
}

void DDeviceListItem::setOrdinal(int ordinal)
{
    // An unchanged ordinal skips measuring and relabelling again.
    if (ordinal == m_ordinal)
        return;
    m_ordinal = ordinal;
    showName();
}

void DDeviceListItem::numberAlike(const QList<DDeviceListItem*>& entries)
{
    QList<QPair<QString, QString>> keyboards;
    for (const DDeviceListItem* entry : entries)
        keyboards.append({entry->getHidPath(), entry->getHidName()});
    // An entry whose path is missing from the result gets ordinal 0, which shows no number.
    const QMap<QString, int> ordinals = DeviceOrdinals::number(keyboards);
    for (DDeviceListItem* entry : entries)
        entry->setOrdinal(ordinals.value(entry->getHidPath()));
}

void DDeviceListItem::paintEvent(QPaintEvent* event)
{
    // The base paint runs first, so the ground is drawn over it, within frame_Device's geometry
    // only.
    QWidget::paintEvent(event);
    // The selection is the bar's visibility; the ground follows it.
    if (ui->frame->isHidden())
        return;
    QPainter painter(this);
    painter.fillRect(ui->frame_Device->geometry(), kSelectedGround);
}

QString DDeviceListItem::getHidPath() const
{
    return m_hidPath;
}

QString DDeviceListItem::getHidName() const
{
    return m_hidName;
}

QString DDeviceListItem::getShowName() const
{
    return m_showName;
}

bool DDeviceListItem::eventFilter(QObject* watched, QEvent* event)
{
    return QWidget::eventFilter(watched, event);
}

void DDeviceListItem::mousePressEvent(QMouseEvent* event)
{
    qDebug() << "----------------- *** mousePressEvent *** --------------";
    event->accept();
    emit sigDeviceItemPressed();
}

void DDeviceListItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first press of the double click has already selected the keyboard;
    // the base class would report a second press.
    event->accept();
}

void DDeviceListItem::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
}

void DDeviceListItem::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
}

void DDeviceListItem::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
}

void DDeviceListItem::on_pushButton_DeviceLogo_clicked()
{
    // The logo button reports the same press as a click on the entry.
    emit sigDeviceItemPressed();
}
