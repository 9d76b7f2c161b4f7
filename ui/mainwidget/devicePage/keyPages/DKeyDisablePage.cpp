#include "DKeyDisablePage.h"
#include "ui_DKeyDisablePage.h"


#include <QDebug>

DKeyDisablePage::DKeyDisablePage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DKeyDisablePage)
{
    ui->setupUi(this);
    // The check box keeps the key's state for the page but is not offered to
    // the user: OK is the one way to disable a key.
    ui->frame_2->hide();
}

DKeyDisablePage::~DKeyDisablePage()
{
    delete ui;
}

void DKeyDisablePage::retranslate()
{
    ui->retranslateUi(this);
    // The form's sample label is no key: the key given stays shown.
    ui->label_KeyChar->setText(m_frame.keyCharacter());
}

void DKeyDisablePage::setContext(MainHidInterFace* link, xmlInterface* store)
{
    m_frame.setContext(link, store);
}

void DKeyDisablePage::setKey(int keyDec, QString keyCharacter)
{
    m_frame.setKey(keyDec, keyCharacter);
    ui->label_KeyChar->setText(keyCharacter);
}

void DKeyDisablePage::setFilePaths(const char* macroFilePath, const char* profileFilePath)
{
    m_frame.setFilePaths(macroFilePath, profileFilePath);
}

void DKeyDisablePage::setProfileIndex(int profileIndex)
{
    m_frame.setProfileIndex(profileIndex);
}

void DKeyDisablePage::loadKeySetting()
{
    ui->checkBox_keyDisable->setChecked(false);
    KeyAssignRecord item;
    if (m_frame.readOwnItem(OperateType::Disable, &item))
        ui->checkBox_keyDisable->setChecked(true);
}

bool DKeyDisablePage::writeDisableItem()
{
    return m_frame.writeItem(OperateType::Disable, "-1");
}

void DKeyDisablePage::on_checkBox_keyDisable_clicked()
{
    bool written = false;
    if (ui->checkBox_keyDisable->isChecked()) {
        qDebug() << "--------------- keyDisable isChecked=true -----------------";
        written = writeDisableItem();
    } else {
        qDebug() << "--------------- keyDisable isChecked=false -----------------";
        written = m_frame.deleteItem();
    }
    if (!written) {
        // The box shows what the profile holds.
        loadKeySetting();
        emit sigCustomKeyInfoSaveFailed();
        return;
    }
    emit sigShoudUpdateKeyboard(m_frame.keyDec());
}

void DKeyDisablePage::on_pushButton_OK_clicked()
{
    if (!writeDisableItem()) {
        emit sigCustomKeyInfoSaveFailed();
        return;
    }
    emit sigShoudUpdateKeyboard(m_frame.keyDec());
    emit sigCustomKeyInfoSaveSuccessful();
}

void DKeyDisablePage::on_pushButton_Cancel_clicked()
{
    emit sigClickedCancel();
}
