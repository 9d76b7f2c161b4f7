/*
 * Lets the user give the selected key one media control from the page's radio buttons and stores
 * it as the key's Multimedia item in the current profile. Store, key, file paths and profile index
 * only pass through to the KeyAssignPageFrame, which reads and writes the item, and the
 * KeyActionRadioTable ties each MultimediaAction value to its button. loadKeySetting shows the
 * stored or default choice, and OK writes the checked one through saveKeySetting.
 */
#include "DMultimediaPage.h"
#include "ui_DMultimediaPage.h"

DMultimediaPage::DMultimediaPage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DMultimediaPage)
{
    ui->setupUi(this);
    // The seven values registered here are all that loadKeySetting can show: a stored value
    // outside them leaves every button unchecked.
    m_actions.add(static_cast<int>(MultimediaAction::VolAdd), ui->radioButton_volAdd);
    m_actions.add(static_cast<int>(MultimediaAction::VolLower), ui->radioButton_volLower);
    m_actions.add(static_cast<int>(MultimediaAction::Mute), ui->radioButton_mute);
    m_actions.add(static_cast<int>(MultimediaAction::PlayOrPause), ui->radioButton_playOrPause);
    m_actions.add(static_cast<int>(MultimediaAction::Next), ui->radioButton_next);
    m_actions.add(static_cast<int>(MultimediaAction::Previous), ui->radioButton_previous);
    m_actions.add(static_cast<int>(MultimediaAction::VideoStop), ui->radioButton_videoStop);
}

DMultimediaPage::~DMultimediaPage()
{
    delete ui;
}

void DMultimediaPage::retranslate()
{
    ui->retranslateUi(this);
}

void DMultimediaPage::setContext(MainHidInterFace* link, xmlInterface* store)
{
    m_frame.setContext(link, store);
}

void DMultimediaPage::setKey(int keyDec, QString keyCharacter)
{
    m_frame.setKey(keyDec, keyCharacter);
}

void DMultimediaPage::setFilePaths(const char* macroFilePath, const char* profileFilePath)
{
    m_frame.setFilePaths(macroFilePath, profileFilePath);
}

void DMultimediaPage::setProfileIndex(int profileIndex)
{
    m_frame.setProfileIndex(profileIndex);
}

void DMultimediaPage::loadKeySetting()
{
    m_actions.uncheckAll();
    KeyAssignRecord record;
    if (m_frame.readOwnItem(OperateType::Multimedia, &record)) {
        // A value without a button (a stored Alt+Tab shortcut, say) checks
        // none: no other choice is shown in its place, and OK with nothing
        // checked keeps it.
        m_actions.check(KeyAssignPageFrame::readNumber(record.Value));
        return;
    }
    // A key with no stored Multimedia item proposes play/pause; nothing is written until OK.
    m_actions.check(static_cast<int>(MultimediaAction::PlayOrPause));
}

void DMultimediaPage::saveKeySetting(int action)
{
    // The action is stored as its decimal text, so a value of 3 is written as "3"; when the write
    // fails the keyboard is not asked to update.
    if (!m_frame.writeItem(OperateType::Multimedia, QByteArray::number(action))) {
        emit sigCustomKeyInfoSaveFailed();
        return;
    }
    emit sigShoudUpdateKeyboard(m_frame.keyDec());
    emit sigCustomKeyInfoSaveSuccessful();
}

void DMultimediaPage::on_pushButton_OK_clicked()
{
    const int action = m_actions.checkedValue();
    if (action < 0)
        return;
    saveKeySetting(action);
}

void DMultimediaPage::on_pushButton_Cancel_clicked()
{
    emit sigClickedCancel();
}
