#include "ui/mainwidget/devicePage/DCustomLightListItem.h"

#include "core/CustomLedRecord.h"
#include "core/FixedText.h"
#include "core/xmlInterface.h"
#include "ui_DCustomLightListItem.h"

#include <QMouseEvent>

namespace {

const char* const kSelectedFrameStyle = "QFrame#frame_5{ border: none; border-bottom: 1px solid #323232;}"
                                        "QFrame#frame_5{background-color: rgb(45,45,45);}";
const char* const kUnselectedFrameStyle = "QFrame#frame_5{ border: none; border-bottom: 1px solid #323232;}"
                                          "QFrame#frame_5:hover{background-color: rgb(40,40,40);}";
const char* const kSelectedNameStyle =
    "QLabel#label_CustomItemName{color: rgb(255, 49, 53); font: 75 9pt \"Microsoft YaHei\";}";
const char* const kUnselectedNameStyle =
    "QLabel#label_CustomItemName{color: rgb(175, 175, 175); font: 75 9pt \"Microsoft YaHei\";}";

// The profile file holds any name, but a set's name is read back into a
// fixed field; a longer name is cut here, on a character boundary, so the
// list shows what the next load will show.
QString storableName(const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    const std::size_t length =
        FixedText::boundedUtf8Length(utf8.constData(), sizeof(CustomLedRecord::name) - 1);
    return QString::fromUtf8(utf8.constData(), static_cast<int>(length));
}

} // namespace

DCustomLightListItem::DCustomLightListItem(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DCustomLightListItem)
{
    ui->setupUi(this);
    // A label asks for the width of its whole text, and the list's column
    // would grow past its edge for a long name. Let the name shrink to the
    // column instead; the style then shortens it with an ellipsis and its
    // tool tip offers it whole.
    ui->label_CustomItemName->setMinimumWidth(1);
    ui->pushButton_CustomOperate->hide();
    ui->stackedWidget->setCurrentWidget(ui->page_Default);
}

DCustomLightListItem::~DCustomLightListItem()
{
    delete ui;
}

void DCustomLightListItem::setProfileContext(const char* profileFilePath, xmlInterface* store)
{
    m_profileFilePath = QByteArray(profileFilePath ? profileFilePath : "");
    m_store = store;
}

void DCustomLightListItem::setCustomLightInfo(QString profileIndex, QString customLightIndex, QString name,
                                              QString isUsing, int usingFlagIndex)
{
    m_profileIndex = std::move(profileIndex);
    m_customLightIndex = std::move(customLightIndex);
    m_customLightName = std::move(name);
    m_isUsing = std::move(isUsing);
    m_usingFlagIndex = usingFlagIndex;
    ui->checkBox->setChecked(m_isUsing == QLatin1String("Using"));
    ui->label_CustomItemName->setText(m_customLightName);
}

void DCustomLightListItem::setSelected(bool selected)
{
    ui->frame_5->setStyleSheet(QLatin1String(selected ? kSelectedFrameStyle : kUnselectedFrameStyle));
    ui->label_CustomItemName->setStyleSheet(QLatin1String(selected ? kSelectedNameStyle : kUnselectedNameStyle));
}

void DCustomLightListItem::setUsingChecked(bool checked)
{
    ui->checkBox->setChecked(checked);
}

QString DCustomLightListItem::getCustomLightIndex() const
{
    return m_customLightIndex;
}

QString DCustomLightListItem::getCustomLightName() const
{
    return m_customLightName;
}

QString DCustomLightListItem::getIsUsing() const
{
    return m_isUsing;
}

void DCustomLightListItem::setIsUsing(QString isUsing)
{
    m_isUsing = std::move(isUsing);
}

int DCustomLightListItem::getUsingFlagIndex() const
{
    return m_usingFlagIndex;
}

void DCustomLightListItem::setUsingFlagIndex(int usingFlagIndex)
{
    m_usingFlagIndex = usingFlagIndex;
}

void DCustomLightListItem::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit sigCustomLightItemMouseClicked(m_customLightIndex, m_customLightName);
}

void DCustomLightListItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Not passed on: the base class would report the second press as well.
    event->accept();
    ui->lineEdit_CustomItemName->setText(m_customLightName);
    ui->stackedWidget->setCurrentWidget(ui->page_ModifyName);
}

void DCustomLightListItem::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
}

void DCustomLightListItem::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
}

void DCustomLightListItem::on_checkBox_clicked()
{
    emit sigCustomLightUsingStatus(ui->checkBox->isChecked());
    ui->checkBox->clearFocus();
}

void DCustomLightListItem::on_pushButton_Save_clicked()
{
    const QString typed = ui->lineEdit_CustomItemName->text();
    if (typed.isEmpty()) {
        emit sigModifyCustomLightItemNameIsEmpty();
        return;
    }
    // Without a profile there is nowhere to write the name; saying it was
    // renamed would be untrue.
    if (m_store == nullptr)
        return;

    const QString name = storableName(typed);
    if (!m_store->ModifyCustomLedName(m_profileFilePath.constData(), m_profileIndex.toLatin1().constData(),
                                      m_customLightIndex.toLatin1().constData(), name.toUtf8().constData())) {
        emit sigModifyCustomLightItemNameFailed();
        return;
    }
    ui->label_CustomItemName->setText(name);
    m_customLightName = name;
    ui->stackedWidget->setCurrentWidget(ui->page_Default);
    emit sigModifyCustomLightItemNameSuccess();
}

void DCustomLightListItem::on_pushButton_Cancel_clicked()
{
    ui->stackedWidget->setCurrentWidget(ui->page_Default);
}
