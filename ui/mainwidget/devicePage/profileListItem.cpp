/*
 * A profile list row that shows a name, reports presses, and opens an arrow pop-up menu from its
 * operate button. The menu's Export and Delete are passed on as this row's signals with the stored
 * index and name, and its close signal only hides the pop-up. Until setProfileInfo is called,
 * every signal carries the index "-1" and an empty name.
 */
#include "ui/mainwidget/devicePage/profileListItem.h"

#include "ui/common/ArrowWidget.h"
#include "ui/common/proFileOperateMenuToolWidget.h"
#include "ui_profileListItem.h"

#include <QMouseEvent>

namespace {

const int kPopupWidth = 200;
const int kPopupHeight = 120;
const int kArrowX = 93;
// The arrow's tip lies this far right of and below the pop-up's top left.
const QPoint kArrowTipOffset(100, 10);

const char* const kSelectedStyle = "QFrame#frame{ border: none; border-bottom: 1px solid #323232;}"
                                   "QFrame#frame{background-color: rgb(45,45,45);}";
const char* const kUnselectedStyle = "QFrame#frame{ border: none; border-bottom: 1px solid #323232;}"
                                     "QFrame#frame:hover{background-color: rgb(40,40,40);}";

} // namespace

profileListItem::profileListItem(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::profileListItem)
{
    ui->setupUi(this);
}

profileListItem::~profileListItem()
{
    delete ui;
}

void profileListItem::setProfileInfo(QString index, QString name)
{
    m_profileIndex = std::move(index);
    m_profileName = std::move(name);
    ui->label_ProfileName->setText(m_profileName);
}

void profileListItem::setSelected(bool selected)
{
    m_selected = selected;
    // Both styles draw the same bottom border, so selection only changes the background: a fixed
    // fill when selected, a hover fill otherwise.
    ui->frame->setStyleSheet(QLatin1String(selected ? kSelectedStyle : kUnselectedStyle));
}

void profileListItem::onCloseMenuWidow()
{
    if (m_popup)
        m_popup->hide();
}

void profileListItem::onProfileExport()
{
    emit sigExportProfileChildList(m_profileIndex, m_profileName);
}

void profileListItem::onProfileDelete()
{
    emit sigDeleteProfile(m_profileIndex, m_profileName);
}

void profileListItem::mousePressEvent(QMouseEvent* event)
{
    // Accepting the event keeps the press from reaching the parent list.
    event->accept();
    emit sigProfileItemMouseClicked(m_profileIndex, m_profileName);
}

void profileListItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first press has already been reported; the base class would report
    // the second one as another press.
    event->accept();
}

void profileListItem::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
}

void profileListItem::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
}

void profileListItem::on_pushButton_ProfileOperate_clicked()
{
    // An earlier pop-up is hidden by now and would only pile up as a child.
    if (m_popup)
        m_popup->deleteLater();

    auto* menu = new proFileOperateMenuToolWidget(this);
    connect(menu, &proFileOperateMenuToolWidget::sigCloseMenuWidow, this, &profileListItem::onCloseMenuWidow);
    connect(menu, &proFileOperateMenuToolWidget::sigProfileExport, this, &profileListItem::onProfileExport);
    connect(menu, &proFileOperateMenuToolWidget::sigProfileDelete, this, &profileListItem::onProfileDelete);

    // m_popup is a QPointer, so a pop-up destroyed elsewhere reads as null here and in
    // onCloseMenuWidow.
    m_popup = new ArrowWidget(0, this);
    m_popup->setPopupSize(kPopupWidth, kPopupHeight);
    m_popup->setArrowX(kArrowX);
    m_popup->setCenterWidget(menu);

    const QWidget* button = ui->pushButton_ProfileOperate;
    // The anchor is the button's horizontal centre, 15 pixels above its bottom edge, and the
    // pop-up is moved so its arrow tip lands there: a 30x30 button at global (500,200) gives an
    // anchor of (515,215) and a pop-up at (415,205).
    const QPoint anchor(button->width() / 2, button->height() - 15);
    m_popup->move(button->mapToGlobal(anchor) - kArrowTipOffset);
    m_popup->show();
    // Makes the shown pop-up the active window.
    m_popup->activateWindow();
}
