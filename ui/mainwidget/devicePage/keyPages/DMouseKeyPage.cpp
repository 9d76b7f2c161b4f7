/*
 * Lets the user give the selected key one mouse action from the page's radio buttons and stores it
 * as the key's Mouse item in the current profile. The setters only pass the store, key, file paths
 * and profile index on to the KeyAssignPageFrame, which does every read and write, while the
 * KeyActionRadioTable ties each MouseAction value to its button. loadKeySetting fills the buttons
 * from the frame, and OK reads the checked value back and hands it to saveKeySetting.
 */
#include "DMouseKeyPage.h"
#include "ui_DMouseKeyPage.h"

DMouseKeyPage::DMouseKeyPage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DMouseKeyPage)
{
    ui->setupUi(this);
    // Each button stands for its MouseAction value, and these values are both what the profile
    // stores and what check and checkedValue translate.
    m_actions.add(static_cast<int>(MouseAction::MouseLeft), ui->radioButton_mouseLeft);
    m_actions.add(static_cast<int>(MouseAction::MouseCenter), ui->radioButton_mouseCenter);
    m_actions.add(static_cast<int>(MouseAction::MouseRight), ui->radioButton_mouseRight);
    m_actions.add(static_cast<int>(MouseAction::MouseWheelUp), ui->radioButton_mouseWheelUp);
    m_actions.add(static_cast<int>(MouseAction::MouseWheelDown), ui->radioButton_mouseWheelDown);
    m_actions.add(static_cast<int>(MouseAction::Going), ui->radioButton_Going);
    m_actions.add(static_cast<int>(MouseAction::Return), ui->radioButton_Return);
}

DMouseKeyPage::~DMouseKeyPage()
{
    delete ui;
}

void DMouseKeyPage::retranslate()
{
    ui->retranslateUi(this);
}

void DMouseKeyPage::setContext(MainHidInterFace* link, xmlInterface* store)
{
    m_frame.setContext(link, store);
}

void DMouseKeyPage::setKey(int keyDec, QString keyCharacter)
{
    m_frame.setKey(keyDec, keyCharacter);
}

void DMouseKeyPage::setFilePaths(const char* macroFilePath, const char* profileFilePath)
{
    m_frame.setFilePaths(macroFilePath, profileFilePath);
}

void DMouseKeyPage::setProfileIndex(int profileIndex)
{
    m_frame.setProfileIndex(profileIndex);
}

void DMouseKeyPage::loadKeySetting()
{
    // Clearing first means a stored value with no button leaves nothing checked, rather than the
    // choice last shown for another key.
    m_actions.uncheckAll();
    KeyAssignRecord record;
    if (m_frame.readOwnItem(OperateType::Mouse, &record)) {
        // A value without a button (a stored Alt+Tab shortcut, say) checks
        // none: no other choice is shown in its place, and OK with nothing
        // checked keeps it.
        m_actions.check(KeyAssignPageFrame::readNumber(record.Value));
        return;
    }
    // A key with no stored Mouse item shows the left button as the proposal; nothing is written
    // until OK.
    m_actions.check(static_cast<int>(MouseAction::MouseLeft));
}

void DMouseKeyPage::saveKeySetting(int action)
{
    if (!m_frame.writeItem(OperateType::Mouse, QByteArray::number(action))) {
        emit sigCustomKeyInfoSaveFailed();
        return;
    }
    emit sigShoudUpdateKeyboard(m_frame.keyDec());
    emit sigCustomKeyInfoSaveSuccessful();
}

void DMouseKeyPage::on_pushButton_OK_clicked()
{
    const int action = m_actions.checkedValue();
    // With no button checked nothing is written and no signal at all is emitted.
    if (action < 0)
        return;
    saveKeySetting(action);
}

void DMouseKeyPage::on_pushButton_Cancel_clicked()
{
    emit sigClickedCancel();
}
