/*
 * Builds a key combination for the selected key from two sources: raw keyboard reports and clicks
 * on the on-screen keyboard. Both feed one list of names, shown joined by '+' in the entry field,
 * along with the modifier bits and key usage that OK saves. When the field gains focus, the event
 * filter starts the hooks and enables report capture; losing focus stops both. The first modifier
 * after a finished entry clears what was collected, and a report with no modifier and no key ends
 * the entry. saveKeySetting writes "bits,usage" only when both halves are set.
 */
#include "DKeyCombinationPage.h"
#include "ui_DKeyCombinationPage.h"

#include <QDebug>
#include <QEvent>

namespace {

// Byte offsets into the report given to captureKeyReport; reports no longer than
// kReportFirstKeyByte are dropped, so both reads stay inside the buffer.
constexpr int kReportModifierByte = 6;
constexpr int kReportFirstKeyByte = 8;
// The keyboard's combination holds at most two names: a modifier and a key,
// or two modifiers.
constexpr int kMaxCollectedNames = 2;

} // namespace

DKeyCombinationPage::DKeyCombinationPage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DKeyCombinationPage)
{
    ui->setupUi(this);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // The filter sees the field's focus changes, which switch the hooks and report capture on and
    // off.
    ui->lineEdit_keyCombination->installEventFilter(this);
}

DKeyCombinationPage::~DKeyCombinationPage()
{
    // The field's last focus-out comes after this page is gone, so the hooks
    // it started (and the keyboard they hold) are released here.
    ui->lineEdit_keyCombination->removeEventFilter(this);
    // Set only between a focus-in and the next focus-out, so stopHook runs only for hooks this
    // page started.
    if (m_hooksStarted)
        m_hook.stopHook();
    delete ui;
}

void DKeyCombinationPage::retranslate()
{
    ui->retranslateUi(this);
}

void DKeyCombinationPage::setContext(MainHidInterFace* link, xmlInterface* store)
{
    m_frame.setContext(link, store);
    // Once the field actually receives focus, the FocusIn handled in eventFilter starts the hooks.
    ui->lineEdit_keyCombination->setFocus();
}

void DKeyCombinationPage::setKey(int keyDec, QString keyCharacter)
{
    m_frame.setKey(keyDec, keyCharacter);
}

void DKeyCombinationPage::setFilePaths(const char* macroFilePath, const char* profileFilePath)
{
    m_frame.setFilePaths(macroFilePath, profileFilePath);
}

void DKeyCombinationPage::setProfileIndex(int profileIndex)
{
    m_frame.setProfileIndex(profileIndex);
}

void DKeyCombinationPage::setKeyNameMap(QMap<int, QString> keyNames)
{
    m_keyNames = keyNames;
}

void DKeyCombinationPage::clearCollected()
{
    ui->lineEdit_keyCombination->clear();
    m_collectedNames.clear();
    // Zeroing the saved halves too means a cancelled or restarted entry leaves nothing for OK to
    // write.
    m_nameCount = 0;
    m_keyTaken = false;
    m_SpeciaKeyDec = 0;
    m_NormalKeyDec = 0;
}

void DKeyCombinationPage::startNewEntry()
{
    clearCollected();
}

void DKeyCombinationPage::addName(const QString& name)
{
    // Duplicates are skipped: a modifier repeated in consecutive reports adds one name, not two.
    if (m_collectedNames.contains(name))
        return;
    m_collectedNames.append(name);
    m_nameCount = m_collectedNames.size();
    ui->lineEdit_keyCombination->setText(m_collectedNames.join(QLatin1Char('+')));
}

bool DKeyCombinationPage::collectionFull() const
{
    // Full after two names, or as soon as a key was taken: Ctrl then A gives two names and
    // m_keyTaken true.
    return m_nameCount == kMaxCollectedNames || m_keyTaken;
}

void DKeyCombinationPage::loadKeySetting()
{
    clearCollected();
    KeyAssignRecord record;
    if (!m_frame.readOwnItem(OperateType::CombinationKey, &record))
        return;
    // "bits,usage"; a value of another form shows what can be read of it.
    const QList<QByteArray> parts = QByteArray(record.Value).split(',');
    // For "3,4", bits 3 become modifier names and usage 4 is looked up in m_keyNames. Only the
    // text is set here; clearCollected zeroed both halves, so OK stops at its first check until
    // new input.
    const int bits = KeyAssignPageFrame::readNumber(parts.value(0).constData());
    QStringList shown = ModifierBits::names(bits);
    if (parts.size() > 1) {
        const int usage = KeyAssignPageFrame::readNumber(parts.at(1).constData());
        if (m_keyNames.contains(usage))
            shown << m_keyNames.value(usage);
    }
    ui->lineEdit_keyCombination->setText(shown.join(QLatin1Char('+')));
    ui->lineEdit_keyCombination->setFocus();
}

void DKeyCombinationPage::saveKeySetting()
{
    // Two modifiers without a key leave m_NormalKeyDec at 0, so nothing is written.
    if (m_SpeciaKeyDec == 0 || m_NormalKeyDec == 0)
        return;
    const QByteArray value =
        QByteArray::number(m_SpeciaKeyDec) + ',' + QByteArray::number(m_NormalKeyDec);
    if (!m_frame.writeItem(OperateType::CombinationKey, value)) {
        emit sigCustomKeyInfoSaveFailed();
        return;
    }
    // Cleared after a successful write, so a second OK writes nothing.
    m_SpeciaKeyDec = 0;
    m_NormalKeyDec = 0;
    emit sigShoudUpdateKeyboard(m_frame.keyDec());
    emit sigCustomKeyInfoSaveSuccessful();
    emit sigSoftKeyboardClickedKeyReset();
}

void DKeyCombinationPage::captureKeyReport(unsigned char* data, int length)
{
    if (data == nullptr || length <= kReportFirstKeyByte)
        return;
    // Reports are taken only while the entry field has the focus.
    if (!m_entryFocus)
        return;
    const int modifiers = data[kReportModifierByte];
    const int firstKey = data[kReportFirstKeyByte];
    // A report with everything released ends the entry; the next modifier starts a fresh one.
    if (modifiers == 0 && firstKey == 0) {
        m_entryInProgress = false;
        qDebug() << "--------------------- Record [CombinationKey] Over ----------------------m_SpeciaKeyDec:"
                 << m_SpeciaKeyDec << "  m_NormalKeyDec:" << m_NormalKeyDec;
        return;
    }
    if (modifiers != 0) {
        if (!m_entryInProgress)
            startNewEntry();
        m_entryInProgress = true;
        if (!collectionFull()) {
            // Takes the whole modifier byte of the latest report, replacing earlier bits rather
            // than adding to them.
            m_SpeciaKeyDec = modifiers;
            qDebug() << "---- KeyCombinationPag => Read usb info data[6]) charDec:" << modifiers;
            for (const QString& name : ModifierBits::names(modifiers))
                addName(name);
        }
    }
    // A key counts only inside an entry begun by a modifier, only while there is room, and only if
    // it has a name. When one report carries both, the modifier branch above runs first, so the
    // key follows in the same report.
    if (m_entryInProgress && firstKey != 0 && !collectionFull() && m_keyNames.contains(firstKey)) {
        m_NormalKeyDec = firstKey;
        m_keyTaken = true;
        const QString name = m_keyNames.value(firstKey);
        qDebug() << "---- KeyCombinationPag => Read usb info data[8]) strKeyChar:" << name;
        addName(name);
    }
}

void DKeyCombinationPage::captureKey(int keyDec)
{
    if (!m_entryInProgress)
        startNewEntry();
    m_entryInProgress = true;
    // A result of 0 means the click was not a modifier.
    const int bit = ModifierBits::bitOfUsage(keyDec);
    if (bit == 0) {
        if (m_nameCount == 0) {
            // A combination starts with a modifier.
            emit sigSoftKeyboardClickedKeyReset();
            return;
        }
        // Any non-modifier ends the entry, even one without a name, which is then not taken.
        m_entryInProgress = false;
        if (m_keyNames.contains(keyDec)) {
            m_NormalKeyDec = keyDec;
            m_keyTaken = true;
            const QString name = m_keyNames.value(keyDec);
            qDebug() << "---- KeyCombinationPag => Read usb info data[8]) strKeyChar:" << name;
            addName(name);
            // The field keeps showing the finished combination.
            m_nameCount = 0;
            m_collectedNames.clear();
            emit sigSoftKeyboardClickedKeyReset();
        }
        return;
    }
    // After two modifiers, further modifier clicks are ignored.
    if (m_nameCount == kMaxCollectedNames)
        return;
    // Clicks add bits with OR, unlike reports, which replace them.
    m_SpeciaKeyDec |= bit;
    qDebug() << "---- KeyCombinationPag => Read usb info data[5]) charDec:" << bit;
    addName(ModifierBits::names(bit).value(0));
}

bool DKeyCombinationPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->lineEdit_keyCombination) {
        if (event->type() == QEvent::FocusIn) {
            qDebug() << "------------------------------ Combination Key [FocusIn] --------------------------";
            m_entryFocus = true;
            emit sigChangKeyOrCombinationKeyFocusIn(true);
            m_hook.startHook();
            m_hooksStarted = true;
        } else if (event->type() == QEvent::FocusOut) {
            qDebug() << "------------------------------ Combination Key [FocusOut] --------------------------";
            m_entryFocus = false;
            emit sigChangKeyOrCombinationKeyFocusIn(false);
            m_hook.stopHook();
            m_hooksStarted = false;
        }
    }
    // The base result is returned, so the field still receives every event.
    return QWidget::eventFilter(watched, event);
}

void DKeyCombinationPage::on_pushButton_OK_clicked()
{
    saveKeySetting();
}

void DKeyCombinationPage::on_pushButton_Cancel_clicked()
{
    // The on-screen keyboard is reset before the collected state is cleared, and cancel is
    // signalled last.
    emit sigSoftKeyboardClickedKeyReset();
    clearCollected();
    emit sigClickedCancel();
}
