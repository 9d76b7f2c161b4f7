/*
 * Binds a macro from the macro file to the key with one of four play modes, plus a play count for
 * PlayTimes. loadKeySetting resets the page, fills the combo from the frame's macro listing (index
 * as item data, name as text) and then shows the key's stored Macro item. The combo and radio
 * slots keep m_macroIndex, m_playMode and m_playCount in step with the controls. OK checks the
 * shown macro against the file as it is now, and checks the play number. saveKeySetting then
 * writes the key's item and, in the same edit, a copy of the macro's events.
 */
#include "DMacroCmdPage.h"
#include "ui_DMacroCmdPage.h"

#include "MacroPlayMode.h"
#include "core/xmlInterface.h"
#include "ui/common/CbNotice.h"

#include <QDebug>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace {

// Index 7 gives "Macro7".
QByteArray boundMacroName(int macroIndex)
{
    // The copy is always named after its index, whatever the macro is called
    // in the macro file.
    return QStringLiteral("Macro%1").arg(macroIndex).toUtf8();
}

} // namespace

DMacroCmdPage::DMacroCmdPage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DMacroCmdPage)
{
    ui->setupUi(this);
    m_notice = new CbNotice(this);
    // Only digits can be typed, so there is never a sign; the field can still be empty, which
    // playNumberOf reads as 0.
    ui->lineEdit_playMany->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]+$")), ui->lineEdit_playMany));
    // Set in code, so retranslate calls this again after retranslateUi.
    setToolTips();
}

DMacroCmdPage::~DMacroCmdPage()
{
    delete ui;
}

void DMacroCmdPage::setToolTips()
{
    ui->radioButton_playMany->setToolTip(tr("Play multiple times"));
    ui->radioButton_playKeyPressRelStop->setToolTip(tr("Continous playback on/off"));
    ui->radioButton_playWhellKeyPress->setToolTip(tr("Play while assigned key is pressed"));
}

void DMacroCmdPage::retranslate()
{
    // The form's texts would empty the play number, which OK then stores:
    // the number typed or loaded is kept.
    const QString playNumber = ui->lineEdit_playMany->text();
    ui->retranslateUi(this);
    ui->lineEdit_playMany->setText(playNumber);
    setToolTips();
}

void DMacroCmdPage::setContext(MainHidInterFace* link, xmlInterface* store)
{
    m_frame.setContext(link, store);
}

void DMacroCmdPage::setKey(int keyDec, QString keyCharacter)
{
    m_frame.setKey(keyDec, keyCharacter);
}

void DMacroCmdPage::setFilePaths(const char* macroFilePath, const char* profileFilePath)
{
    m_frame.setFilePaths(macroFilePath, profileFilePath);
}

void DMacroCmdPage::setProfileIndex(int profileIndex)
{
    m_frame.setProfileIndex(profileIndex);
}

// Returns null for a mode outside the four, so loadKeySetting leaves PlayOnce checked for such a
// stored mode.
QRadioButton* DMacroCmdPage::radioButtonOf(int mode) const
{
    switch (mode) {
    case MacroPlayMode::PlayOnce:
        return ui->radioButton_playOne;
    case MacroPlayMode::PlayTimes:
        return ui->radioButton_playMany;
    case MacroPlayMode::PlayToggle:
        return ui->radioButton_playKeyPressRelStop;
    case MacroPlayMode::PlayWhileHeld:
        return ui->radioButton_playWhellKeyPress;
    default:
        return nullptr;
    }
}

void DMacroCmdPage::showPlayNumber(bool shown)
{
    // frame_5 holds the play number; it is shown and enabled only for PlayTimes.
    ui->frame_5->setVisible(shown);
    ui->lineEdit_playMany->setEnabled(shown);
}

int DMacroCmdPage::playNumberOf(const QString& text)
{
    // An empty field or a number beyond int gives 0.
    return text.toInt(nullptr, 10);
}

void DMacroCmdPage::loadKeySetting()
{
    // Blocked while the page is set up, so the combo and play-number slots cannot overwrite the
    // members set below.
    const QSignalBlocker comboBlocker(ui->comboBox_Macro);
    const QSignalBlocker lineBlocker(ui->lineEdit_playMany);

    m_macroIndex = 0;
    m_playCount = 1;
    m_playMode = MacroPlayMode::PlayOnce;
    m_shownMacroDeleted = false;
    ui->radioButton_playOne->setChecked(true);
    ui->lineEdit_playMany->setText(QStringLiteral("1"));
    ui->lineEdit_playMany->setEnabled(false);

    fillMacroList();
    // A key without a Macro item shows the first macro, while m_macroIndex stays 0; OK reads the
    // shown macro anyway.
    if (ui->comboBox_Macro->count() > 0)
        ui->comboBox_Macro->setCurrentIndex(0);

    KeyAssignRecord item;
    if (!m_frame.readOwnItem(OperateType::Macro, &item)) {
        ui->frame_5->hide();
        return;
    }
    const int mode = KeyAssignPageFrame::readNumber(item.mode);
    if (QRadioButton* button = radioButtonOf(mode))
        button->setChecked(true);
    if (mode == MacroPlayMode::PlayTimes) {
        ui->lineEdit_playMany->setText(QString::fromUtf8(item.repeatNum));
        showPlayNumber(true);
    } else {
        ui->lineEdit_playMany->setText(QStringLiteral("1"));
        showPlayNumber(false);
    }
    // Read from the stored item's Value, the same field saveKeySetting writes the macro index to.
    const int macroIndex = KeyAssignPageFrame::readNumber(item.Value);
    // A macro that is gone from the file is not shown as another one: the
    // list then shows none, and OK asks for a choice.
    if (!selectMacro(macroIndex))
        ui->comboBox_Macro->setCurrentIndex(-1);
    // The loaded values are kept even when the macro is no longer listed.
    m_macroIndex = macroIndex;
    m_playCount = KeyAssignPageFrame::readNumber(item.repeatNum);
    m_playMode = mode;
}

void DMacroCmdPage::fillMacroList()
{
    ui->comboBox_Macro->clear();
    const QList<IndexNamePair> macros = m_frame.readListing(KeyAssignPageFrame::Listing::Macros);
    for (const IndexNamePair& macro : macros) {
        ui->comboBox_Macro->addItem(macro.name, macro.index);
        // The combo keeps the index as a string; this map keys the name by its number.
        m_macroNames.insert(KeyAssignPageFrame::readNumber(macro.index.toUtf8().constData()), macro.name);
    }
}

void DMacroCmdPage::refreshMacroList()
{
    const QSignalBlocker blocker(ui->comboBox_Macro);
    // The shown index is read before the list is rebuilt, because clearing the combo loses it.
    const bool macroShown = ui->comboBox_Macro->currentIndex() >= 0;
    const int shownIndex = KeyAssignPageFrame::readNumber(
        ui->comboBox_Macro->currentData().toString().toUtf8().constData());
    fillMacroList();
    // With the selection cleared first, a vanished macro leaves none shown. For example, if index
    // 3 was shown and is gone, the flag is set and OK then refuses it. A list that showed nothing
    // sets no flag.
    ui->comboBox_Macro->setCurrentIndex(-1);
    if (macroShown && !selectMacro(shownIndex))
        m_shownMacroDeleted = true;
}

bool DMacroCmdPage::selectMacro(int macroIndex)
{
    // Found by index, not by name: two macros may share a name.
    for (int row = 0; row < ui->comboBox_Macro->count(); ++row) {
        const QByteArray index = ui->comboBox_Macro->itemData(row).toString().toUtf8();
        if (KeyAssignPageFrame::readNumber(index.constData()) == macroIndex) {
            ui->comboBox_Macro->setCurrentIndex(row);
            return true;
        }
    }
    return false;
}

void DMacroCmdPage::choosePlayMode(int mode)
{
    m_playMode = mode;
    showPlayNumber(mode == MacroPlayMode::PlayTimes);
}

void DMacroCmdPage::on_radioButton_playOne_clicked()
{
    choosePlayMode(MacroPlayMode::PlayOnce);
}

void DMacroCmdPage::on_radioButton_playMany_clicked()
{
    choosePlayMode(MacroPlayMode::PlayTimes);
}

void DMacroCmdPage::on_radioButton_playKeyPressRelStop_clicked()
{
    choosePlayMode(MacroPlayMode::PlayToggle);
}

void DMacroCmdPage::on_radioButton_playWhellKeyPress_clicked()
{
    choosePlayMode(MacroPlayMode::PlayWhileHeld);
}

void DMacroCmdPage::on_lineEdit_playMany_textChanged(const QString& text)
{
    qDebug() << "--------------- lineEdit_playMany ----------------- textChanged:" << text;
    // The count follows every edit; during loadKeySetting the blocker keeps this slot quiet.
    m_playCount = playNumberOf(text);
}

void DMacroCmdPage::on_comboBox_Macro_currentIndexChanged(const QString& text)
{
    // Any new choice clears the vanished-macro flag.
    m_shownMacroDeleted = false;
    m_macroIndex = KeyAssignPageFrame::readNumber(
        ui->comboBox_Macro->currentData().toString().toUtf8().constData());
    qDebug() << "--------------- Macro playWhellKeyPress ----------------- arg1:" << text
             << "  macroIndex:" << m_macroIndex;
}

int DMacroCmdPage::shownMacroIndex()
{
    // Both refusals return 0, which OK's check for less than 1 stops on.
    if (ui->comboBox_Macro->count() == 0) {
        m_notice->showNoticeAt(tr("Please add a macro first"), rect().center());
        return 0;
    }
    if (ui->comboBox_Macro->currentIndex() < 0) {
        m_notice->showNoticeAt(tr("Please select a macro first"), rect().center());
        return 0;
    }
    return KeyAssignPageFrame::readNumber(
        ui->comboBox_Macro->currentData().toString().toUtf8().constData());
}

bool DMacroCmdPage::fileHoldsShownMacro(int macroIndex) const
{
    const std::optional<IndexNamePair> listed =
        m_frame.listedNow(KeyAssignPageFrame::Listing::Macros, macroIndex);
    // Index and name must both match, so an index reused by a differently named macro is rejected.
    return listed && listed->name == ui->comboBox_Macro->currentText();
}

void DMacroCmdPage::refuseGoneMacro()
{
    m_notice->showNoticeAt(tr("This macro no longer exists"), rect().center());
    // The list is refilled without firing the combo slot and left with no choice, so the user must
    // pick again.
    const QSignalBlocker blocker(ui->comboBox_Macro);
    fillMacroList();
    ui->comboBox_Macro->setCurrentIndex(-1);
    m_macroIndex = 0;
    m_shownMacroDeleted = false;
}

void DMacroCmdPage::on_pushButton_OK_clicked()
{
    // Only the checked mode is acted on; with no button checked, OK does nothing.
    for (int mode = MacroPlayMode::PlayOnce; mode <= MacroPlayMode::PlayWhileHeld; ++mode) {
        if (!radioButtonOf(mode)->isChecked())
            continue;
        if (m_shownMacroDeleted) {
            refuseGoneMacro();
            return;
        }
        // The key gets the macro the page shows, whatever was loaded before.
        const int macroIndex = shownMacroIndex();
        if (macroIndex < 1)
            return;
        // The list follows the macro editor, but another program may have
        // deleted the macro since the list was read, and given its index to
        // a new one. The key would play nothing, or a macro the page never
        // showed.
        if (!fileHoldsShownMacro(macroIndex)) {
            refuseGoneMacro();
            return;
        }
        // An empty field or "0" gives 0 and is refused.
        if (mode == MacroPlayMode::PlayTimes && playNumberOf(ui->lineEdit_playMany->text()) < 1) {
            // Stored, no number (or one beyond int) is 0 plays: the key
            // would do nothing.
            m_notice->showNoticeAt(tr("Please enter a play number of 1 or more"), rect().center());
            return;
        }
        m_macroIndex = macroIndex;
        m_playMode = mode;
        if (mode == MacroPlayMode::PlayTimes)
            m_playCount = playNumberOf(ui->lineEdit_playMany->text());
        // Modes other than PlayTimes always store a count of 1.
        saveKeySetting(mode == MacroPlayMode::PlayTimes ? m_playCount : 1, mode, macroIndex);
        return;
    }
}

// Delete then add, so an existing copy under this index is replaced by the current events rather
// than duplicated.
void DMacroCmdPage::replaceBoundCopy(xmlInterface::KeyAssignmentEdit& edit, int macroIndex,
                                     const QList<MacroEventRecord>& events) const
{
    const QByteArray index = QByteArray::number(macroIndex);
    edit.deleteBindMacro(index.constData());
    edit.addBindMacro(index.constData(), boundMacroName(macroIndex).constData(), events);
}

bool DMacroCmdPage::saveKeySetting(int playCount, int playMode, int macroIndex)
{
    xmlInterface* store = m_frame.store();
    // Only PlayTimes keeps its count; every other mode is forced to 1 before the checks.
    if (playMode != MacroPlayMode::PlayTimes)
        playCount = 1;
    if (store == nullptr || macroIndex < 1 || playCount < 1) {
        emit sigCustomKeyInfoSaveFailed();
        return false;
    }
    const QByteArray value = QByteArray::number(macroIndex);
    QList<MacroEventRecord> events;
    // The macro's events are read from the macro file before the profile edit begins.
    store->SelectAll(m_frame.macroFilePath(), value.constData(), &events);
    // The copy and the key's item go in one save. The count comes before the
    // key's own item is replaced, so a key that already plays this macro
    // counts itself and no second copy is made.
    const bool written = m_frame.writeItem(
        OperateType::Macro, value, QByteArray::number(playCount), QByteArray::number(playMode),
        [&](xmlInterface::KeyAssignmentEdit& edit) {
            // The first key bound to macro 4 sees a count of 0 and writes the copy Macro4. A key
            // bound to it later sees 1 and leaves that copy as it is.
            if (edit.countKeyItemsByValue("1", value.constData()) < 1)
                replaceBoundCopy(edit, macroIndex, events);
        });
    if (!written) {
        emit sigCustomKeyInfoSaveFailed();
        return false;
    }
    // Signals are sent only after the write succeeded.
    emit sigShoudUpdateKeyboard(m_frame.keyDec());
    emit sigCustomKeyInfoSaveSuccessful();
    return true;
}

// Unlike saveKeySetting, this replaces the copy without checking other keys and writes no key
// item.
bool DMacroCmdPage::bindMacroToKey(int macroIndex)
{
    xmlInterface* store = m_frame.store();
    if (store == nullptr)
        return false;
    QList<MacroEventRecord> events;
    store->SelectAll(m_frame.macroFilePath(), QByteArray::number(macroIndex).constData(), &events);
    // Returns the edit's own result; there is no store check beyond the null test above.
    return store->EditKeyAssignments(
        m_frame.profileFilePath(), m_frame.profileKeyText().constData(),
        [&](xmlInterface::KeyAssignmentEdit& edit) { replaceBoundCopy(edit, macroIndex, events); });
}

void DMacroCmdPage::on_pushButton_Cancel_clicked()
{
    // Cancel only signals; the page's state is left as it is.
    emit sigClickedCancel();
}
