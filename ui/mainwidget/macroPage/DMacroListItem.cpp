/*
 * Builds one entry of the macro list. The entry shows its name on a default page and switches to a
 * rename page with a line edit. Save writes the new name into the macro file through the xml
 * interface, while selection, export and delete only emit signals carrying the entry's index and
 * name. The pop-up menu is created on the first menu-button press and reused afterwards.
 * setOperationsLocked disables the menu button, hides an open pop-up and leaves rename mode.
 */
#include "ui/mainwidget/macroPage/DMacroListItem.h"

#include "core/xmlInterface.h"
#include "ui/common/ArrowWidget.h"
#include "ui/common/macroMenuToolWidget.h"
#include "ui_DMacroListItem.h"

namespace {

const char* const kSelectedLook =
    "QFrame#frame_5{border: none; border-bottom: 1px solid #323232; background-color: rgb(45, 45, 45);}";
const char* const kNormalLook =
    "QFrame#frame_5{border: none; border-bottom: 1px solid #323232;}"
    "QFrame#frame_5:hover{background-color: rgb(40, 40, 40);}";

} // namespace

DMacroListItem::DMacroListItem(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DMacroListItem)
{
    ui->setupUi(this);
    // Hidden from the start; the entry never shows it.
    ui->label_BindingStatus->hide();
    ui->stackedWidget->setCurrentWidget(ui->page_Default);
}

DMacroListItem::~DMacroListItem()
{
    delete ui;
}

void DMacroListItem::setMacroFile(const char* macroFilePath, xmlInterface* xml)
{
    // The whole path is kept: a path cut to a fixed length would name another file.
    m_macroFilePath = QByteArray(macroFilePath ? macroFilePath : "");
    m_xml = xml;
}

void DMacroListItem::setMacroInfo(QString index, QString name)
{
    m_index = index;
    m_name = name;
    ui->label_MacroName->setText(name);
}

void DMacroListItem::setSelected(bool selected)
{
    // The normal look brings back a hover colour that the selected look leaves out.
    ui->frame_5->setStyleSheet(QLatin1String(selected ? kSelectedLook : kNormalLook));
}

void DMacroListItem::setOperationsLocked(bool locked)
{
    m_operationsLocked = locked;
    // The menu button stays disabled while locked. A lock also closes an open pop-up and leaves
    // rename mode without saving.
    ui->pushButton_MacroOperate->setEnabled(!locked);
    if (!locked)
        return;
    if (m_popup)
        m_popup->hide();
    ui->stackedWidget->setCurrentWidget(ui->page_Default);
}

void DMacroListItem::mousePressEvent(QMouseEvent*)
{
    emit sigMacroItemMouseClicked(m_index, m_name);
}

void DMacroListItem::mouseDoubleClickEvent(QMouseEvent*)
{
    enterRenameMode();
}

void DMacroListItem::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
}

void DMacroListItem::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
}

void DMacroListItem::enterRenameMode()
{
    if (m_operationsLocked)
        return;
    // Editing starts from the stored name; Cancel returns to the default page without changing it.
    ui->lineEdit_MacroName->setText(m_name);
    ui->stackedWidget->setCurrentWidget(ui->page_ModifyName);
}

void DMacroListItem::onCloseMenuWidow()
{
    if (m_popup)
        m_popup->hide();
}

// The lock is checked again here, because the menu's signals do not pass through the button's
// check.
void DMacroListItem::onMacroExport()
{
    if (!m_operationsLocked)
        emit sigExportMacroChildList(m_index, m_name);
}

void DMacroListItem::onMacroDelete()
{
    if (!m_operationsLocked)
        emit sigDeleteMacro(m_index, m_name);
}

void DMacroListItem::onMacroModifyNanme()
{
    enterRenameMode();
}

void DMacroListItem::makePopup()
{
    auto* menu = new macroMenuToolWidget(this);
    connect(menu, &macroMenuToolWidget::sigCloseMenuWidow, this, &DMacroListItem::onCloseMenuWidow);
    connect(menu, &macroMenuToolWidget::sigMacroExport, this, &DMacroListItem::onMacroExport);
    connect(menu, &macroMenuToolWidget::sigMacroDelete, this, &DMacroListItem::onMacroDelete);
    connect(menu, &macroMenuToolWidget::sigMacroModifyNanme, this,
            &DMacroListItem::onMacroModifyNanme);

    m_popup = new ArrowWidget(0, this);
    m_popup->setPopupSize(200, 150);
    m_popup->setArrowX(93);
    m_popup->setCenterWidget(menu);
}

void DMacroListItem::on_pushButton_MacroOperate_clicked()
{
    if (m_operationsLocked)
        return;
    // One pop-up per entry, made on the first click and shown again after.
    if (!m_popup)
        makePopup();

    const QWidget* button = ui->pushButton_MacroOperate;
    // The anchor is 6 pixels above the button's bottom centre. The pop-up, 200 pixels wide, moves
    // 100 left to centre on it and 20 up.
    const QPoint anchor = button->mapToGlobal(QPoint(button->width() / 2, button->height() - 6));
    m_popup->move(anchor - QPoint(100, 20));
    m_popup->show();
    m_popup->activateWindow();
}

void DMacroListItem::on_pushButton_Save_clicked()
{
    const QString newName = ui->lineEdit_MacroName->text();
    // An empty name is refused and the rename page stays open.
    if (newName.isEmpty()) {
        emit sigModifyMacroItemNameIsEmpty();
        return;
    }
    // With no interface or a failed write, the rename page stays open with the typed text and the
    // old name is kept.
    if (m_xml == nullptr
        || !m_xml->ModifyNodeName(m_macroFilePath.constData(), m_index.toUtf8().constData(),
                                  newName.toUtf8().constData())) {
        emit sigModifyMacroItemNameFailed();
        return;
    }
    // The label and stored name change only after the file has taken the new name.
    ui->label_MacroName->setText(newName);
    m_name = newName;
    ui->stackedWidget->setCurrentWidget(ui->page_Default);
    emit sigModifyMacroItemNameSuccess();
}

void DMacroListItem::on_pushButton_Cancel_clicked()
{
    ui->stackedWidget->setCurrentWidget(ui->page_Default);
}
