#include "DPerformancePage.h"
#include "ui_DPerformancePage.h"

#include "core/FixedText.h"
#include "core/xmlInterface.h"

#include <QDebug>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {

QStringList& commandOverride()
{
    static QStringList command;
    return command;
}

// Runs the local event loop until the process reaches the state that `done`
// tests, or the time is up.
template <typename Done>
void waitFor(QProcess& process, int timeoutMs, Done done)
{
    if (done())
        return;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::stateChanged, &loop, [&] {
        if (done())
            loop.quit();
    });
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    loop.exec();
}

const char* checkedText(bool checked)
{
    return checked ? "1" : "0";
}

} // namespace

DPerformancePage::DPerformancePage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DPerformancePage)
{
    ui->setupUi(this);
    setFixedSize(700, 150);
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
    FixedText::copy(settings.feature1, "0");
    FixedText::copy(settings.feature2, "0");
    FixedText::copy(settings.feature3, "0");
    FixedText::copy(settings.feature4, "0");
    if (m_frame.store() != nullptr)
        m_frame.store()->SelectFunctionSetting(m_frame.profileFilePath(),
                                               m_frame.profileKeyText().constData(), &settings);
    ui->checkBox_disableALT_TAB->setChecked(KeyAssignPageFrame::readNumber(settings.feature1) != 0);
    ui->checkBox_disableALT_F4->setChecked(KeyAssignPageFrame::readNumber(settings.feature2) != 0);
    ui->checkBox_disableSHIFT_TAB->setChecked(KeyAssignPageFrame::readNumber(settings.feature3) != 0);
    ui->checkBox_disableWindowsKey->setChecked(KeyAssignPageFrame::readNumber(settings.feature4) != 0);
}

void DPerformancePage::saveFeatures()
{
    if (m_frame.store() == nullptr)
        return;
    m_frame.store()->ModifyFunctionSetting(
        m_frame.profileFilePath(), m_frame.profileKeyText().constData(),
        checkedText(ui->checkBox_disableALT_TAB->isChecked()),
        checkedText(ui->checkBox_disableALT_F4->isChecked()),
        checkedText(ui->checkBox_disableSHIFT_TAB->isChecked()),
        checkedText(ui->checkBox_disableWindowsKey->isChecked()));
}

void DPerformancePage::on_checkBox_disableALT_TAB_clicked()
{
    qDebug() << "--------------- disableALT_TAB -----------------";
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
    for (const QStringList& command : known) {
        const QString program = QStandardPaths::findExecutable(command.first());
        if (!program.isEmpty())
            return QStringList(program) + command.mid(1);
    }
    return {};
}

void DPerformancePage::setKeyboardPropertiesCommand(const QStringList& command)
{
    commandOverride() = command;
}

void DPerformancePage::on_pushButton_keyboardProperties_clicked()
{
    // The wait runs a local event loop; a second click meanwhile is ignored.
    if (m_propertiesRunning)
        return;
    const QStringList command = keyboardPropertiesCommand();
    if (command.isEmpty()) {
        qDebug() << "DPerformancePage: no keyboard settings program found";
        return;
    }
    m_propertiesRunning = true;
    runKeyboardProperties(command);
    m_propertiesRunning = false;
}

void DPerformancePage::runKeyboardProperties(const QStringList& command)
{
    QProcess process;
    process.start(command.first(), command.mid(1), QIODevice::ReadWrite);
    waitFor(process, kPropertiesWaitMs, [&] { return process.state() != QProcess::Starting; });
    if (process.state() == QProcess::Running)
        waitFor(process, kPropertiesWaitMs,
                [&] { return process.state() == QProcess::NotRunning; });
    qDebug() << QString::fromLocal8Bit(process.readAllStandardError());
    // A program still open after the wait ends with the process object.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
    }
}
