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
    KeyAssignRecord item;
    if (m_frame.readOwnItem(OperateType::Macro, &item))
        releaseBoundMacro(item);
    m_frame.deleteItem();
    emit sigShoudUpdateKeyboard(m_frame.keyDec());
    emit sigCustomKeyInfoSaveSuccessful();
}

void DResetDefaultPage::releaseBoundMacro(const KeyAssignRecord& item)
{
    // The copy stays while any other key of the profile still plays it; the
    // count includes this key's own item.
    xmlInterface* store = m_frame.store();
    const QByteArray profile = m_frame.profileKeyText();
    const int players = store->CountKeyItemsByValue(m_frame.profileFilePath(), profile.constData(),
                                                    item.operateType, item.Value);
    if (players != 1)
        return;
    const int macroIndex = KeyAssignPageFrame::readNumber(item.Value);
    store->DeleteBindMacro(m_frame.profileFilePath(), profile.constData(),
                           QByteArray::number(macroIndex).constData(),
                           QStringLiteral("Macro%1").arg(macroIndex).toUtf8().constData());
}

void DResetDefaultPage::on_pushButton_Cancel_clicked()
{
    emit sigClickedCancel();
}
