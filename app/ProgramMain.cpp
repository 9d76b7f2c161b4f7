#include "app/ProgramMain.h"

#include "core/QtLinguist.h"
#include "app/DAppllication.h"
#include "core/platform/CrashHandler.h"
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

// Only a copy that holds the lock, or one that cannot know (no usable lock
// file), runs: refusing then would lock the user out for good.
bool takeInstanceGuard(SingleInstanceGuard& guard)
{
    const SingleInstanceGuard::Result result = guard.tryAcquire();
    if (result == SingleInstanceGuard::Result::Unavailable)
        qDebug() << "--------------- instance lock unavailable:" << guard.filePath();
    return result != SingleInstanceGuard::Result::HeldByAnother;
}

} // namespace

int programMain(int argc, char** argv, const std::function<void()>& beforeEventLoop)
{
    installCrashHandler();
    if (isCrashNoticeRequest(argc, argv))
        return showCrashNotice(argc, argv);

    SingleInstanceGuard guard(QString::fromLatin1(kInstanceKey));
    if (!takeInstanceGuard(guard)) {
        qDebug() << "--------------- EXE already runing -----------------";
        return -1;
    }

    if (osVersionClass() != 1)
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);

    DAppllication app(QString::fromLatin1(kApplicationId), argc, argv);
    if (beforeEventLoop)
        beforeEventLoop();
    return app.exec();
}
