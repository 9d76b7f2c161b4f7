/*
 * Builds one row of the macro event list. setEventInfo picks the kind and action pictures, shows
 * the delay in milliseconds and a display name, and keeps every field as text for the getters and
 * the click signal. The page sets the row's look through setHighlight and setSelected, each of
 * which replaces the frame's whole style sheet. The delete button shows only while the pointer is
 * over the row, and pressing it only emits a signal; the page removes the row.
 */
#include "ui/mainwidget/macroPage/DCatchKeyAndMouseItem.h"

#include "ui_DCatchKeyAndMouseItem.h"

namespace {

// Wraps a resource path in a push-button border-image rule.
QString borderImageSheet(const char* picture)
{
    return QStringLiteral("QPushButton{ border-image:url(%1);}").arg(QLatin1String(picture));
}

const char* const kPlainLook =
    "QFrame#frame{border: none; border-bottom: 1px solid #323232; background-color: rgb(35, 35, 35);}";
const char* const kLighterLook =
    "QFrame#frame{ border: none; border-bottom: 1px solid #323232; background-color: rgb(45, 45, 45);}";
const char* const kRedLabels =
    "\t\t\t\tQLabel{color: rgb(255, 49, 53); font: 75 10pt \"Microsoft YaHei\";}";

} // namespace

DCatchKeyAndMouseItem::DCatchKeyAndMouseItem(QString mark, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DCatchKeyAndMouseItem)
    , m_mark(mark)
{
    ui->setupUi(this);
    // The delete button waits for the pointer to enter. The mark is still set on its label, though
    // the label stays hidden.
    ui->pushButton_Delete->hide();
    ui->label_2->hide();
    ui->label_MarkNum->hide();
    ui->label_MarkNum->setText(mark);
}

DCatchKeyAndMouseItem::~DCatchKeyAndMouseItem()
{
    delete ui;
}

void DCatchKeyAndMouseItem::setEventInfo(int delay, QString type, int keyCode, QString codeName,
                                         QString operateExplain)
{
    showKindPicture(type);
    showActionPicture(type, operateExplain);
    ui->label_DelayTime->setText(QString::number(delay) + QStringLiteral(" MS"));
    ui->label_CatchEventExplain->setText(displayName(type, codeName));
    // Numbers are kept as decimal text, so a delay of 120 is read back as "120".
    m_delay = QString::number(delay);
    m_type = type;
    m_keyCode = QString::number(keyCode);
    m_codeName = codeName;
    m_operateExplain = operateExplain;
}

void DCatchKeyAndMouseItem::setDelay(int delay)
{
    m_delay = QString::number(delay);
    ui->label_DelayTime->setText(m_delay + QStringLiteral(" MS"));
}

void DCatchKeyAndMouseItem::setHighlight(bool on)
{
    ui->frame->setStyleSheet(QLatin1String(on ? kLighterLook : kPlainLook));
}

void DCatchKeyAndMouseItem::setSelected(bool on)
{
    // When selected, the red label rule is appended to the lighter look, so the row gets both.
    if (on)
        ui->frame->setStyleSheet(QLatin1String(kLighterLook) + QLatin1String(kRedLabels));
    else
        ui->frame->setStyleSheet(QLatin1String(kPlainLook));
}

void DCatchKeyAndMouseItem::showKindPicture(const QString& type)
{
    // Any kind other than key or mouse shows the time picture.
    const char* picture = ":/images/macro/timeSel.png";
    if (type == QLatin1String("key"))
        picture = ":/images/macro/keyboardSel.png";
    else if (type == QLatin1String("mouse"))
        picture = ":/images/macro/mouseSel.png";
    ui->pushButton_EventSelect->setStyleSheet(borderImageSheet(picture));
}

void DCatchKeyAndMouseItem::showActionPicture(const QString& type, const QString& operateExplain)
{
    // Other kinds, and actions other than down or up, leave the action picture as the form set it.
    if (type != QLatin1String("key") && type != QLatin1String("mouse"))
        return;
    if (operateExplain == QLatin1String("down"))
        ui->pushButton_EventStatus->setStyleSheet(borderImageSheet(":/images/macro/keyDownSel.png"));
    else if (operateExplain == QLatin1String("up"))
        ui->pushButton_EventStatus->setStyleSheet(borderImageSheet(":/images/macro/keyUpDef.png"));
}

QString DCatchKeyAndMouseItem::displayName(const QString& type, const QString& codeName) const
{
    if (!type.contains(QLatin1String("mouse")))
        return codeName;
    // A mouse event is shown by its button only; the action has its picture.
    if (codeName.contains(QLatin1String("Left")))
        return tr("Left Click");
    if (codeName.contains(QLatin1String("Center")))
        return tr("Center Click");
    // For example, "Right Click Up" shows as the translated "Right Click".
    if (codeName.contains(QLatin1String("Right")))
        return tr("Right Click");
    // A mouse name containing none of the three button words shows an empty label.
    return QString();
}

void DCatchKeyAndMouseItem::mousePressEvent(QMouseEvent*)
{
    // Sends every field, so the page can fill its editor without asking the row.
    emit sigKeyOrMouseEventClick(m_delay, m_type, m_keyCode, m_codeName, m_operateExplain);
}

void DCatchKeyAndMouseItem::enterEvent(QEvent* event)
{
    ui->pushButton_Delete->show();
    QWidget::enterEvent(event);
}

void DCatchKeyAndMouseItem::leaveEvent(QEvent* event)
{
    ui->pushButton_Delete->hide();
    QWidget::leaveEvent(event);
}

void DCatchKeyAndMouseItem::on_pushButton_Delete_clicked()
{
    emit sigDeleteKeyAndMouseEvent();
}
