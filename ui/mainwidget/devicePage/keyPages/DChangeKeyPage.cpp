/*
 * Holds one pending HID usage. A captured key report or a click sets it through captureKey, and OK
 * writes it as the key's RemapKey item through the frame and then clears it. The event filter
 * watches the entry field: focus-in allows capture and starts the hooks, focus-out stops both.
 * loadKeySetting shows the stored remap by name but leaves nothing pending.
 */
#include "DChangeKeyPage.h"
#include "ui_DChangeKeyPage.h"

#include <QDebug>
#include <QEvent>

namespace {

constexpr int kReportCommandByte = 1;
constexpr int kReportModifierByte = 6;
constexpr int kReportFirstKeyByte = 8;
constexpr unsigned char kKeyReportCommand = 0x04;

} // namespace

DChangeKeyPage::DChangeKeyPage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DChangeKeyPage)
{
    ui->setupUi(this);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    ui->lineEdit_changForKey->installEventFilter(this);
}

DChangeKeyPage::~DChangeKeyPage()
{
    // The field's last focus-out comes after this page is gone, so the hooks
    // it started (and the keyboard they hold) are released here.
    ui->lineEdit_changForKey->removeEventFilter(this);
    if (m_hooksStarted)
        m_hook.stopHook();
    delete ui;
}

void DChangeKeyPage::retranslate()
{
    ui->retranslateUi(this);
}

void DChangeKeyPage::setContext(MainHidInterFace* link, xmlInterface* store)
{
    m_frame.setContext(link, store);
    // Giving the field the focus leads to the filter's focus-in, which allows capture and starts
    // the hooks.
    ui->lineEdit_changForKey->setFocus();
}

void DChangeKeyPage::setKey(int keyDec, QString keyCharacter)
{
    m_frame.setKey(keyDec, keyCharacter);
}

void DChangeKeyPage::setFilePaths(const char* macroFilePath, const char* profileFilePath)
{
    m_frame.setFilePaths(macroFilePath, profileFilePath);
}

void DChangeKeyPage::setProfileIndex(int profileIndex)
{
    m_frame.setProfileIndex(profileIndex);
}

void DChangeKeyPage::setKeyNameMap(QMap<int, QString> keyNames)
{
    m_keyNames = keyNames;
}

void DChangeKeyPage::loadKeySetting()
{
    ui->lineEdit_changForKey->clear();
    // -1 marks nothing pending, so a load drops any capture that was not saved.
    m_pendingUsage = -1;
    KeyAssignRecord record;
    if (!m_frame.readOwnItem(OperateType::RemapKey, &record))
        return;
    const int usage = KeyAssignPageFrame::readNumber(record.Value);
    // A stored usage with no name in the map leaves the field empty.
    if (m_keyNames.contains(usage))
        ui->lineEdit_changForKey->setText(m_keyNames.value(usage));
    ui->lineEdit_changForKey->setFocus();
    // Set here as well as in the filter, so capture works after a load even if no new FocusIn
    // arrives.
    m_entryFocus = true;
}

void DChangeKeyPage::saveKeySetting()
{
    // Nothing captured since the last load or save: OK writes nothing and emits no signal.
    if (m_pendingUsage == -1)
        return;
    if (!m_frame.writeItem(OperateType::RemapKey, QByteArray::number(m_pendingUsage))) {
        emit sigCustomKeyInfoSaveFailed();
        return;
    }
    emit sigShoudUpdateKeyboard(m_frame.keyDec());
    emit sigCustomKeyInfoSaveSuccessful();
    // Cleared only after a successful write, so a failed save keeps the capture for another OK.
    m_pendingUsage = -1;
}

void DChangeKeyPage::captureKeyReport(unsigned char* data, int length)
{
    // The length must exceed 8 so that the first-key byte exists.
    if (data == nullptr || length <= kReportFirstKeyByte)
        return;
    if (!m_entryFocus || data[kReportCommandByte] != kKeyReportCommand)
        return;
    const int modifiers = data[kReportModifierByte];
    const int firstKey = data[kReportFirstKeyByte];
    // A report with no modifier and no key is ignored, so releasing the keys keeps the captured
    // one.
    if (modifiers == 0 && firstKey == 0)
        return;
    if (!ui->lineEdit_changForKey->hasFocus()) {
        // Capture stays off until the next focus-in or load sets the flag again.
        m_entryFocus = false;
        return;
    }
    // A modifier held with another key is what gets taken; several
    // modifiers at once give no key.
    const int usage = modifiers != 0 ? ModifierBits::usageOfSingleBit(modifiers) : firstKey;
    captureKey(usage);
}

void DChangeKeyPage::captureKey(int keyDec)
{
    // Repeated reports of the same held key change nothing.
    if (keyDec == m_pendingUsage)
        return;
    // Usages the layout does not name are not taken, and the field keeps its text.
    if (!m_keyNames.contains(keyDec))
        return;
    ui->lineEdit_changForKey->clear();
    ui->lineEdit_changForKey->setText(m_keyNames.value(keyDec));
    m_pendingUsage = keyDec;
}

bool DChangeKeyPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->lineEdit_changForKey) {
        if (event->type() == QEvent::FocusIn) {
            qDebug() << "------------------------------ Chang Key [FocusIn] --------------------------";
            m_entryFocus = true;
            emit sigChangKeyOrCombinationKeyFocusIn(true);
            m_hook.startHook();
            // Recorded so the destructor stops hooks that are still running.
            m_hooksStarted = true;
        } else if (event->type() == QEvent::FocusOut) {
            qDebug() << "------------------------------ Chang Key [FocusOut] --------------------------";
            m_entryFocus = false;
            emit sigChangKeyOrCombinationKeyFocusIn(false);
            m_hook.stopHook();
            m_hooksStarted = false;
        }
    }
    // The base result is returned, so the field still gets its focus events.
    return QWidget::eventFilter(watched, event);
}

void DChangeKeyPage::on_pushButton_OK_clicked()
{
    saveKeySetting();
}

void DChangeKeyPage::on_pushButton_Cancel_clicked()
{
    emit sigClickedCancel();
}
