#include "DChangProfilePage.h"
#include "ui_DChangProfilePage.h"

#include "core/xmlInterface.h"
#include "ui/common/CbNotice.h"

#include <QSignalBlocker>

DChangProfilePage::DChangProfilePage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DChangProfilePage)
{
    ui->setupUi(this);
    m_notice = new CbNotice(this);
}

DChangProfilePage::~DChangProfilePage()
{
    delete ui;
}

void DChangProfilePage::retranslate()
{
    ui->retranslateUi(this);
}

void DChangProfilePage::setContext(MainHidInterFace* link, xmlInterface* store)
{
    m_frame.setContext(link, store);
}

void DChangProfilePage::setKey(int keyDec, QString keyCharacter)
{
    m_frame.setKey(keyDec, keyCharacter);
}

void DChangProfilePage::setFilePaths(const char* macroFilePath, const char* profileFilePath)
{
    m_frame.setFilePaths(macroFilePath, profileFilePath);
}

void DChangProfilePage::setProfileIndex(int profileIndex)
{
    m_frame.setProfileIndex(profileIndex);
}

void DChangProfilePage::loadKeySetting()
{
    const QSignalBlocker blocker(ui->comboBox_Profile);
    fillProfileList();
    if (ui->comboBox_Profile->count() > 0)
        ui->comboBox_Profile->setCurrentIndex(0);
    KeyAssignRecord item;
    if (m_frame.readOwnItem(OperateType::SwitchProfile, &item)) {
        const int target = KeyAssignPageFrame::readNumber(item.Value);
        if (m_profileNames.contains(target))
            selectProfile(target);
    }
}

void DChangProfilePage::fillProfileList()
{
    ui->comboBox_Profile->clear();
    const QList<IndexNamePair> profiles = m_frame.readListing(KeyAssignPageFrame::Listing::Profiles);
    for (const IndexNamePair& profile : profiles) {
        ui->comboBox_Profile->addItem(profile.name, profile.index);
        m_profileNames.insert(KeyAssignPageFrame::readNumber(profile.index.toUtf8().constData()), profile.name);
    }
}

void DChangProfilePage::refreshProfileList()
{
    const QSignalBlocker blocker(ui->comboBox_Profile);
    const bool profileShown = ui->comboBox_Profile->currentIndex() >= 0;
    const int shownIndex = KeyAssignPageFrame::readNumber(
        ui->comboBox_Profile->currentData().toString().toUtf8().constData());
    fillProfileList();
    ui->comboBox_Profile->setCurrentIndex(-1);
    if (profileShown)
        selectProfile(shownIndex);
}

void DChangProfilePage::selectProfile(int profileIndex)
{
    // Found by index, not by name: two profiles may share a name, and OK saves
    // the index of the entry on show.
    for (int row = 0; row < ui->comboBox_Profile->count(); ++row) {
        if (KeyAssignPageFrame::readNumber(ui->comboBox_Profile->itemData(row).toString().toUtf8().constData())
            == profileIndex) {
            ui->comboBox_Profile->setCurrentIndex(row);
            return;
        }
    }
}

void DChangProfilePage::on_comboBox_Profile_currentIndexChanged(const QString&)
{
    // The choice is read when OK is pressed.
}

bool DChangProfilePage::fileHoldsShownProfile(int profileIndex) const
{
    const std::optional<IndexNamePair> listed =
        m_frame.listedNow(KeyAssignPageFrame::Listing::Profiles, profileIndex);
    return listed && listed->name == ui->comboBox_Profile->currentText();
}

void DChangProfilePage::on_pushButton_OK_clicked()
{
    const int target = KeyAssignPageFrame::readNumber(
        ui->comboBox_Profile->currentData().toString().toUtf8().constData());
    // None on show while profiles are listed: the list has followed the
    // deletion of the one on show. The list follows the profile panel, but
    // another program may have deleted the profile since the list was read,
    // and given its index to a new one. The key would switch to nothing, or
    // to a profile the page never showed.
    const bool shownProfileGone = ui->comboBox_Profile->count() > 0
        && (ui->comboBox_Profile->currentIndex() < 0 || !fileHoldsShownProfile(target));
    if (shownProfileGone) {
        m_notice->showNoticeAt(tr("This profile no longer exists"), rect().center());
        loadKeySetting();
        return;
    }
    if (!m_frame.writeItem(OperateType::SwitchProfile, QByteArray::number(target))) {
        emit sigCustomKeyInfoSaveFailed();
        return;
    }
    emit sigShoudUpdateKeyboard(m_frame.keyDec());
    emit sigCustomKeyInfoSaveSuccessful();
}

void DChangProfilePage::on_pushButton_Cancel_clicked()
{
    emit sigClickedCancel();
}
