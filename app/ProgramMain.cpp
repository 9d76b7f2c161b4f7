#include "app/ProgramMain.h"

#include "core/QtLinguist.h"
#include "core/QuitRequest.h"
#include "app/DAppllication.h"
#include "core/platform/CrashHandler.h"
#include "core/platform/SystemInfo.h"

#include <QDebug>
#include <QMessageBox>
#include <QSettings>
#include <QSharedMemory>

#include <cstring>

const char kCrashNoticeArgument[] = "--crash-notice";

namespace {
const char kInstanceKey[] = "Kuv1.0";
const char kApplicationId[] = "Kuv1.0.0.0";

bool isCrashNoticeRequest(int argc, char** argv)
{
    return argc > 1 && std::strcmp(argv[1], kCrashNoticeArgument) == 0;
}

// Runs in a process of its own after a crash, so the message box is built on
// a healthy GUI thread.
int showCrashNotice(int argc, char** argv)
{
    QApplication app(argc, argv);
    QtLinguist linguist;
    const QSettings stored(DAppllication::userConfigFilePath(), QSettings::IniFormat);
    linguist.setLanguage(stored.value(QStringLiteral("Language/selectLanguageIndex"),
                                      linguist.systemLanguage()).toInt());
    const QString text = QStringLiteral("<FONT size=3><div><b>%1</b></div>")
                             .arg(QCoreApplication::translate("DAppllication", "I'm very sorroy for this crash !"));
    QMessageBox::critical(nullptr, QCoreApplication::translate("DAppllication", "Exe Crash"), text, QMessageBox::Ok);
    return 0;
}

// A segment outlives a process that ended without detaching (exit(), a kill,
// a crash). Attaching and detaching removes it when nobody else holds it; a
// running copy keeps it attached, so it still refuses the new one.
void releaseAbandonedSegment()
{
    QSharedMemory abandoned(QString::fromLatin1(kInstanceKey));
    if (abandoned.attach())
        abandoned.detach();
}

bool takeInstanceGuard(QSharedMemory& guard)
{
    if (guard.create(1, QSharedMemory::ReadWrite))
        return true;
    if (guard.error() != QSharedMemory::AlreadyExists)
        return false;
    releaseAbandonedSegment();
    return guard.create(1, QSharedMemory::ReadWrite);
}

} // namespace

int programMain(int argc, char** argv, const std::function<void()>& beforeEventLoop)
{
    installCrashHandler();
    if (isCrashNoticeRequest(argc, argv))
        return showCrashNotice(argc, argv);

    QSharedMemory guard(QString::fromLatin1(kInstanceKey));
    if (!takeInstanceGuard(guard)) {
        qDebug() << "--------------- EXE already runing -----------------";
        return -1;
    }

    if (osVersionClass() != 1)
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);

    DAppllication app(QString::fromLatin1(kApplicationId), argc, argv);
    // A quit asked for during the start-up (a SIGTERM while the keyboards are
    // first enumerated) came before the event loop, which would forget it.
    if (QuitRequest::isRequested())
        return QuitRequest::returnCode();
    if (beforeEventLoop)
        beforeEventLoop();
    return app.exec();
}
