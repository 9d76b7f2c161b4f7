/*
 * Lets the selected key run one of eleven shortcut actions, each tied to a radio button in
 * m_actions by its HotKeyAction number. loadKeySetting checks the button of the stored Shortcuts
 * value or, when none is stored, Show desktop. OK writes the checked button's number through the
 * frame and signals the keyboard to update.
 */
#include "DHotKeyPage.h"
#include "ui_DHotKeyPage.h"

DHotKeyPage::DHotKeyPage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DHotKeyPage)
{
    ui->setupUi(this);
    m_actions.add(static_cast<int>(HotKeyAction::CloseWindow), ui->radioButton_CloseWindow);
    m_actions.add(static_cast<int>(HotKeyAction::ShowDesktop), ui->radioButton_ShowDesktop);
    m_actions.add(static_cast<int>(HotKeyAction::OpenMyComputer), ui->radioButton_OpenMyComputer);
    m_actions.add(static_cast<int>(HotKeyAction::LockingComputer), ui->radioButton_LockingComputer);
    m_actions.add(static_cast<int>(HotKeyAction::Copy), ui->radioButton_Copy);
    m_actions.add(static_cast<int>(HotKeyAction::Cut), ui->radioButton_Cut);
    m_actions.add(static_cast<int>(HotKeyAction::Paste), ui->radioButton_Paste);
    m_actions.add(static_cast<int>(HotKeyAction::Find), ui->radioButton_Find);
    m_actions.add(static_cast<int>(HotKeyAction::CreateNew), ui->radioButton_CreateNew);
    m_actions.add(static_cast<int>(HotKeyAction::Print), ui->radioButton_Print);
    m_actions.add(static_cast<int>(HotKeyAction::Save), ui->radioButton_Save);
}

DHotKeyPage::~DHotKeyPage()
{
    delete ui;
}

void DHotKeyPage::retranslate()
{
    ui->retranslateUi(this);
}

void DHotKeyPage::setContext(MainHidInterFace* link, xmlInterface* store)
{
    m_frame.setContext(link, store);
}

void DHotKeyPage::setKey(int keyDec, QString keyCharacter)
{
    m_frame.setKey(keyDec, keyCharacter);
}

void DHotKeyPage::setFilePaths(const char* macroFilePath, const char* profileFilePath)
{
    m_frame.setFilePaths(macroFilePath, profileFilePath);
}

void DHotKeyPage::setProfileIndex(int profileIndex)
{
    m_frame.setProfileIndex(profileIndex);
}

void DHotKeyPage::loadKeySetting()
{
    // Cleared first so a button checked for an earlier key does not stay checked.
    m_actions.uncheckAll();
    KeyAssignRecord record;
    if (m_frame.readOwnItem(OperateType::Shortcuts, &record)) {
        // A value without a button (a stored Alt+Tab shortcut, say) checks
        // none: no other choice is shown in its place, and OK with nothing
        // checked keeps it.
        m_actions.check(KeyAssignPageFrame::readNumber(record.Value));
        return;
    }
    // With no shortcut stored, Show desktop is only preselected; nothing is written until OK.
    m_actions.check(static_cast<int>(HotKeyAction::ShowDesktop));
}

void DHotKeyPage::saveKeySetting(int action)
{
    // The action is written as decimal text, e.g. 5 becomes "5".
    if (!m_frame.writeItem(OperateType::Shortcuts, QByteArray::number(action))) {
        emit sigCustomKeyInfoSaveFailed();
        return;
    }
    emit sigShoudUpdateKeyboard(m_frame.keyDec());
    emit sigCustomKeyInfoSaveSuccessful();
}

void DHotKeyPage::on_pushButton_OK_clicked()
{
    const int action = m_actions.checkedValue();
    // With nothing checked, nothing is written and no signal is emitted.
    if (action < 0)
        return;
    saveKeySetting(action);
}

void DHotKeyPage::on_pushButton_Cancel_clicked()
{
    emit sigClickedCancel();
}
