/*
 * Shows and changes the current profile's four function settings, each the text "1" or "0" telling
 * whether a key combination is blocked, and starts the desktop's keyboard settings. The frame
 * supplies the store, the profile file path and the profile's key text. loadFeatures reads the
 * four values into the check boxes, and each box click writes all four back through saveFeatures;
 * a failed write reloads the boxes and shows a notice. The settings program comes from
 * keyboardPropertiesCommand, which a command set through setKeyboardPropertiesCommand replaces for
 * every page.
 */
#include "DPerformancePage.h"
#include "ui_DPerformancePage.h"

#include "core/FixedText.h"
#include "core/xmlInterface.h"
#include "ui/common/CbNotice.h"

#include <QDebug>
#include <QProcess>
#include <QStandardPaths>
#include <cstring>

namespace {

// One list shared by every page and both static methods; while it is empty the known programs are
// searched.
QStringList& commandOverride()
{
    static QStringList command;
    return command;
}

// The text the profile takes for a box's state.
const char* checkedText(bool checked)
{
    return checked ? "1" : "0";
}

// The key path blocks a combination only for exactly "1"; the box shows the
// same, so what is shown checked is what is blocked.
bool blocks(const char* feature)
{
    return std::strcmp(feature, "1") == 0;
}

} // namespace

DPerformancePage::DPerformancePage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DPerformancePage)
{
    ui->setupUi(this);
    setFixedSize(700, 150);
    // The notice is a child of the page, so Qt deletes it with the page.
    m_notice = new CbNotice(this);
}

DPerformancePage::~DPerformancePage()
{
    delete ui;
}

void DPerformancePage::retranslate()
{
    ui->retranslateUi(this);
}

void DPerformancePage::setContext(MainHidInterFace* link, xmlInterface* store)
{
    m_frame.setContext(link, store);
}

void DPerformancePage::setFilePaths(const char* macroFilePath, const char* profileFilePath)
{
    m_frame.setFilePaths(macroFilePath, profileFilePath);
}

void DPerformancePage::setProfileIndex(int profileIndex)
{
    m_frame.setProfileIndex(profileIndex);
}

void DPerformancePage::loadFeatures()
{
    FunctionSettingRecord settings;
    // All four start as "0", so with no store every box shows unchecked.
    FixedText::copy(settings.feature1, "0");
    FixedText::copy(settings.feature2, "0");
    FixedText::copy(settings.feature3, "0");
    FixedText::copy(settings.feature4, "0");
    if (m_frame.store() != nullptr)
        m_frame.store()->SelectFunctionSetting(m_frame.profileFilePath(),
                                               m_frame.profileKeyText().constData(), &settings);
    ui->checkBox_disableALT_TAB->setChecked(blocks(settings.feature1));
    ui->checkBox_disableALT_F4->setChecked(blocks(settings.feature2));
    ui->checkBox_disableSHIFT_TAB->setChecked(blocks(settings.feature3));
    ui->checkBox_disableWindowsKey->setChecked(blocks(settings.feature4));
}

void DPerformancePage::saveFeatures()
{
    // Without a store nothing is written and no notice is shown.
    if (m_frame.store() == nullptr)
        return;
    // All four boxes go into each save, whichever was clicked, so a successful save leaves the
    // profile matching every box.
    const bool written = m_frame.store()->ModifyFunctionSetting(
        m_frame.profileFilePath(), m_frame.profileKeyText().constData(),
        checkedText(ui->checkBox_disableALT_TAB->isChecked()),
        checkedText(ui->checkBox_disableALT_F4->isChecked()),
        checkedText(ui->checkBox_disableSHIFT_TAB->isChecked()),
        checkedText(ui->checkBox_disableWindowsKey->isChecked()));
    if (written)
        return;
    // The boxes go back to what the profile holds, and the user is told.
    loadFeatures();
    m_notice->showNoticeAt(tr("Operate failed"), rect().center());
}

void DPerformancePage::on_checkBox_disableALT_TAB_clicked()
{
    qDebug() << "--------------- disableALT_TAB -----------------";
    // The click itself is the save: the new state is written straight away together with the other
    // three.
    saveFeatures();
}

void DPerformancePage::on_checkBox_disableALT_F4_clicked()
{
    qDebug() << "--------------- disableALT_F4 -----------------";
    saveFeatures();
}

void DPerformancePage::on_checkBox_disableSHIFT_TAB_clicked()
{
    qDebug() << "--------------- disableSHIFT_TAB -----------------";
    saveFeatures();
}

void DPerformancePage::on_checkBox_disableWindowsKey_clicked()
{
    qDebug() << "--------------- disableWindowsKey -----------------";
    saveFeatures();
}

void DPerformancePage::on_pushButton_Restore_clicked()
{
    emit sigResetoreCurrentProfile();
}

QStringList DPerformancePage::keyboardPropertiesCommand()
{
    // A command set through setKeyboardPropertiesCommand wins over the search, even when its
    // program is not installed.
    if (!commandOverride().isEmpty())
        return commandOverride();
    static const QList<QStringList> known = {
        {QStringLiteral("gnome-control-center"), QStringLiteral("keyboard")},
        {QStringLiteral("systemsettings5"), QStringLiteral("kcm_keyboard")},
        {QStringLiteral("kcmshell5"), QStringLiteral("kcm_keyboard")},
        {QStringLiteral("xfce4-keyboard-settings")},
        {QStringLiteral("mate-keyboard-properties")},
        {QStringLiteral("cinnamon-settings"), QStringLiteral("keyboard")},
        {QStringLiteral("lxqt-config-input")},
    };
    // The first entry whose program findExecutable finds on the search path wins; its full path
    // replaces the bare name and the remaining items become arguments. With only kcmshell5
    // installed, for example, the result is kcmshell5's full path followed by "kcm_keyboard".
    for (const QStringList& command : known) {
        const QString program = QStandardPaths::findExecutable(command.first());
        if (!program.isEmpty())
            return QStringList(program) + command.mid(1);
    }
    return {};
}

void DPerformancePage::setKeyboardPropertiesCommand(const QStringList& command)
{
    // Setting an empty list brings the search back.
    commandOverride() = command;
}

void DPerformancePage::on_pushButton_keyboardProperties_clicked()
{
    // The settings window belongs to the user from now on: it is started on
    // its own, never waited for and never closed by this program.
    const QStringList command = keyboardPropertiesCommand();
    // An empty command and a start that fails end in the same notice.
    if (command.isEmpty() || !QProcess::startDetached(command.first(), command.mid(1))) {
        qDebug() << "DPerformancePage: no keyboard settings program could be started" << command;
        m_notice->showNoticeAt(tr("No keyboard settings program found"), rect().center());
    }
}
