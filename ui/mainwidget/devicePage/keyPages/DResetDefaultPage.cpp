#include "DResetDefaultPage.h"
#include "ui_DResetDefaultPage.h"

#include "core/xmlInterface.h"

#include <QDebug>

DResetDefaultPage::DResetDefaultPage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DResetDefaultPage)
{
    ui->setupUi(this);
}

DResetDefaultPage::~DResetDefaultPage()
{
    delete ui;
}

void DResetDefaultPage::retranslate()
{
    ui->retranslateUi(this);
    // The form's sample label is no key: the key given stays shown.
    ui->label_KeyChar->setText(m_frame.keyCharacter());
}

void DResetDefaultPage::setContext(MainHidInterFace* link, xmlInterface* store)
{
    m_frame.setContext(link, store);
}

void DResetDefaultPage::setKey(int keyDec, QString keyCharacter)
{
    m_frame.setKey(keyDec, keyCharacter);
    ui->label_KeyChar->setText(keyCharacter);
}

void DResetDefaultPage::setFilePaths(const char* macroFilePath, const char* profileFilePath)
{
    m_frame.setFilePaths(macroFilePath, profileFilePath);
}

void DResetDefaultPage::setProfileIndex(int profileIndex)
{
    m_frame.setProfileIndex(profileIndex);
}

void DResetDefaultPage::on_pushButton_OK_clicked()
{
    qDebug() << "--------------- keyDefault -----------------";
    // The item and a copy it alone played go in one save.
    const bool written = m_frame.deleteItem(
        [this](xmlInterface::KeyAssignmentEdit& edit) { releaseBoundMacro(edit); });
    if (!written) {
        emit sigCustomKeyInfoSaveFailed();
        return;
    }
    emit sigShoudUpdateKeyboard(m_frame.keyDec());
    emit sigCustomKeyInfoSaveSuccessful();
}

void DResetDefaultPage::releaseBoundMacro(xmlInterface::KeyAssignmentEdit& edit) const
{
    KeyAssignRecord item;
    if (!edit.readKeyItem(m_frame.keyCodeText().constData(), &item)
        || KeyAssignPageFrame::readNumber(item.operateType) != static_cast<int>(OperateType::Macro))
        return;
    // The copy stays while any other key of the profile still plays it; the
    // count includes this key's own item.
    if (edit.countKeyItemsByValue(item.operateType, item.Value) != 1)
        return;
    const int macroIndex = KeyAssignPageFrame::readNumber(item.Value);
    edit.deleteBindMacro(QByteArray::number(macroIndex).constData());
}

void DResetDefaultPage::on_pushButton_Cancel_clicked()
{
    emit sigClickedCancel();
}
