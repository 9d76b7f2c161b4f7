/*
 * Builds the process-wide data manager on first use. The constructor makes the data root, the
 * user-config and log folders, loads the fonts, then opens the log and writes a start line through
 * it. writeLog writes through the log object that the constructor opens. writeLogBeforeStart opens
 * its own short-lived log instead, so it works before any instance exists. getFont returns the
 * bundled font or the default one, by the flag.
 */
#include "core/DDataManager.h"

#include "core/LogCollectClass.h"
#include "core/platform/FontSubstitutes.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFontDatabase>
#include <QLocale>
#include <QStandardPaths>

namespace {
const char kFamily[] = "Microsoft YaHei";
const char kLocalFontFile[] = ":/images/configDir/EUROPEEXT BOLD.TTF";

// mkpath: on a fresh account the parents of the data root may not exist yet.
QString ensureFolder(const QString& path)
{
    QDir().mkpath(path);
    return path;
}

QString logFolderOf(const QString& dataRoot)
{
    return QStringLiteral("%1/LogCollect").arg(dataRoot);
}
} // namespace

DDataManager* DDataManager::getInstance()
{
    // Built once on the first call and never deleted, so the pointer stays valid until the process
    // ends.
    static DDataManager* instance = new DDataManager;
    return instance;
}

QString DDataManager::dataRootLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString DDataManager::startStamp()
{
    return QLocale::system().toString(QDateTime::currentDateTime(),
                                      QStringLiteral("yyyy/MM/dd hh:mm:ss ddd"));
}

DDataManager::DDataManager()
{
    m_dataRoot = ensureFolder(dataRootLocation());
    m_userConfigPath = ensureFolder(QStringLiteral("%1/UserConfig").arg(m_dataRoot));
    loadFonts();
    const QString logFolder = ensureFolder(logFolderOf(m_dataRoot));

    m_logCollect = new LogCollectClass;
    m_logCollect->open(logFolder.toUtf8(), true);
    writeLog(QStringLiteral("********************--------------------Start collect log:") + startStamp());
}

void DDataManager::writeLogBeforeStart(const QString& text)
{
    // A local log object, closed when it goes out of scope, so this path needs neither the
    // singleton nor the fonts it loads.
    LogCollectClass log;
    log.open(ensureFolder(logFolderOf(dataRootLocation())).toUtf8(), true);
    log.writeLine(text.toUtf8());
}

void DDataManager::loadFonts()
{
    installFontSubstitutes();
    m_localFont.setFamily(QString::fromLatin1(kFamily));
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kLocalFontFile));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // When the bundled file yields no family, the local font keeps the family set just above.
    if (families.isEmpty())
        qDebug() << "Failed to load font.";
    else
        m_localFont.setFamily(families.first());
    m_defaultFont.setFamily(QString::fromLatin1(kFamily));
}

void DDataManager::writeLog(const QString& text)
{
    m_logCollect->writeLine(text.toUtf8());
}

QFont DDataManager::getFont() const
{
    return m_useLocalFont ? m_localFont : m_defaultFont;
}
