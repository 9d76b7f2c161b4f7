#include "app/ProgramMain.h"

#include "core/DDataManager.h"
#include "core/QtLinguist.h"
#include "core/QuitRequest.h"
#include "app/DAppllication.h"
#include "app/RootFolderCheck.h"
#include "core/platform/CrashHandler.h"
#include "core/platform/LeftoverFiles.h"
#include "core/platform/SessionEndSignals.h"
#include "core/platform/SingleInstanceGuard.h"
#include "core/platform/SystemInfo.h"
#include "ui/common/DarkTheme.h"

#include <QDebug>
#include <QMessageBox>
#include <QSettings>

#include <cstring>

const char kCrashNoticeArgument[] = "--crash-notice";

namespace {
const char kInstanceKey[] = "Kuv1.0";
const char kApplicationId[] = "Kuv1.0.0.0";
// -1 is the exit code of a second copy.
const int kRefusedAsRootExitCode = 1;

bool isCrashNoticeRequest(int argc, char** argv)
{
    return argc > 1 && std::strcmp(argv[1], kCrashNoticeArgument) == 0;
}

// Runs in a process of its own after a crash, so the message box is built on
// a healthy GUI thread.
int showCrashNotice(int argc, char** argv)
{
    QApplication app(argc, argv);
    DarkTheme::apply(&app);
    QtLinguist linguist;
    const QSettings stored(DAppllication::userConfigFilePath(), QSettings::IniFormat);
    linguist.setLanguage(stored.value(QStringLiteral("Language/selectLanguageIndex"),
                                      linguist.systemLanguage()).toInt());
    const QString text = QStringLiteral("<FONT size=3><div><b>%1</b></div>")
                             .arg(QCoreApplication::translate("DAppllication", "I'm very sorroy for this crash !"));
    QMessageBox::critical(nullptr, QCoreApplication::translate("DAppllication", "Exe Crash"), text, QMessageBox::Ok);
    return 0;
}

// The application object names itself after the program file, and the data
// folder is named after the application. The guard has to lock that very
// folder before the application object exists, so the name is given now,
// as the application object would give it.
void nameApplicationAfterProgramFile(int argc, char** argv)
{
    if (argc < 1 || argv[0] == nullptr)
        return;
    const char* slash = std::strrchr(argv[0], '/');
    QCoreApplication::setApplicationName(QString::fromLocal8Bit(slash ? slash + 1 : argv[0]));
}

// Only a copy that holds the lock, or one that cannot know (no usable lock
// file), runs: refusing then would lock the user out for good.
SingleInstanceGuard::Result takeInstanceGuard(SingleInstanceGuard& guard)
{
    const SingleInstanceGuard::Result result = guard.tryAcquire();
    if (result == SingleInstanceGuard::Result::Unavailable)
        qDebug() << "--------------- instance lock unavailable:" << guard.filePath();
    return result;
}

// The daily log can be opened only once the application object stands, so
// what the guard met is written there afterwards.
void logInstanceGuard(const SingleInstanceGuard& guard, SingleInstanceGuard::Result result)
{
    QStringList lines = guard.events();
    if (result == SingleInstanceGuard::Result::AcquiredForSession)
        lines << QStringLiteral("the start-up clean-up was skipped: a copy of another session may use the same files");
    else if (result == SingleInstanceGuard::Result::Unavailable)
        lines << QStringLiteral("nothing keeps a second copy from running on the same files; "
                                "the start-up clean-up was skipped");
    for (const QString& line : qAsConst(lines))
        DDataManager::getInstance()->writeLog(QStringLiteral("Single instance: ") + line);
}

// The refused copy ends before the application object stands; its one line
// goes to the daily log all the same.
void logRefusedStart(const SingleInstanceGuard& guard)
{
    QString line = QStringLiteral("Single instance: not started, the data folder %1 is in use by another copy")
                       .arg(DDataManager::dataRootLocation());
    if (guard.holderPid() > 0)
        line += QStringLiteral(" (process %1)").arg(guard.holderPid());
    else
        line += QStringLiteral(" (its process was not seen)");
    DDataManager::writeLogBeforeStart(line);
}

} // namespace

int programMain(int argc, char** argv, const std::function<void()>& beforeEventLoop)
{
    // Before the first thread, which holds them too.
    SessionEndSignals::holdStopsAndContinue();
    installCrashHandler();
    nameApplicationAfterProgramFile(argc, argv);
    if (RootFolderCheck::refusesToStart(QString::fromLatin1(kInstanceKey)))
        return kRefusedAsRootExitCode;
    if (isCrashNoticeRequest(argc, argv))
        return showCrashNotice(argc, argv);

    SingleInstanceGuard guard(DDataManager::dataRootLocation(), QString::fromLatin1(kInstanceKey));
    const SingleInstanceGuard::Result guarded = takeInstanceGuard(guard);
    if (guarded == SingleInstanceGuard::Result::HeldByAnother) {
        qDebug() << "--------------- EXE already runing -----------------";
        logRefusedStart(guard);
        return -1;
    }
    // What a killed run left goes before the first settings file is written,
    // and only when this copy is known to run alone on the data folder: a
    // copy that could not take the guard may run beside another one.
    if (guarded == SingleInstanceGuard::Result::Acquired)
        LeftoverFiles::removeFrom(DDataManager::dataRootLocation() + QStringLiteral("/UserConfig"));

    if (osVersionClass() != 1)
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);

    DAppllication app(QString::fromLatin1(kApplicationId), argc, argv);
    logInstanceGuard(guard, guarded);
    // A quit asked for during the start-up (a SIGTERM while the keyboards are
    // first enumerated) came before the event loop, which would forget it.
    if (QuitRequest::isRequested())
        return QuitRequest::returnCode();
    if (beforeEventLoop)
        beforeEventLoop();
    return app.exec();
}
