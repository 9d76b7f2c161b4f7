/*
 * The application object's constructor runs the whole start-up in order: crash dumps, random seed,
 * font and theme, then the language, chosen before any widget exists so the login widget already
 * shows translated text. The login widget opens first and is the window brought forward. Only a
 * successful login creates the main window, which then takes over as the activation window. An
 * auto-start can keep that window hidden in the tray or minimised.
 */
#include "app/DAppllication.h"

#include "core/DDataManager.h"
#include "core/QtLinguist.h"
#include "app/ProgramMain.h"
#include "core/platform/CrashHandler.h"
#include "core/platform/FontSubstitutes.h"
#include "ui/common/DarkTheme.h"
#include "ui/mainwidget/DLoginWidget.h"
#include "ui/mainwidget/DMainWidget.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {
// Group and key of what writeLanguageBack writes as group "Language", key "selectLanguageIndex";
// both places must change together.
const char kLanguageKey[] = "Language/selectLanguageIndex";
const char kAutoStartKey[] = "AutoStart/isAutoStart";
}

DAppllication::DAppllication(const QString& id, int& argc, char** argv)
    : QtSingleApplication(id, argc, argv)
{
    // The data root is known only now that the application has its name.
    prepareCrashDumps(DDataManager::dataRootLocation() + QStringLiteral("/dump"),
                      QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
                      {QString::fromLatin1(kCrashNoticeArgument)});
    // qrand() callers expect a seeded generator.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    qsrand(uint(QDateTime::currentMSecsSinceEpoch()));
#pragma GCC diagnostic pop

    installFontSubstitutes();
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    DarkTheme::apply(this);

    setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    setApplicationVersion(QStringLiteral("1.0.0.0"));
    // The program ends only through the main window's orderly quit; a dialog
    // closing while the main window is hidden must not end it.
    setQuitOnLastWindowClosed(false);

    const int language = chooseLanguage();
    linguist()->setLanguage(language);
    // Writes the chosen language back even when it came from the system default, so the config
    // file holds it from then on.
    writeLanguageBack(language);
    // Affects only settings objects made later without a format; every one here names IniFormat
    // itself.
    QSettings::setDefaultFormat(QSettings::IniFormat);

    m_loginWidget = new DLoginWidget;
    setActivationWindow(m_loginWidget, true);
    // A direct connection runs onLoginFinished at once, in the thread that emits the signal.
    connect(m_loginWidget, &DLoginWidget::sigLoginFinished, this, &DAppllication::onLoginFinished,
            Qt::DirectConnection);
    m_loginWidget->login();
}

DAppllication::~DAppllication() = default;

DAppllication* DAppllication::instance()
{
    return static_cast<DAppllication*>(QCoreApplication::instance());
}

QString DAppllication::userConfigFilePath()
{
    return DDataManager::dataRootLocation() + QStringLiteral("/UserConfig/VelmarConfig.ini");
}

QtLinguist* DAppllication::linguist()
{
    // Created on first use, so chooseLanguage and setLanguage share one instance.
    if (!m_linguist)
        m_linguist = new QtLinguist;
    return m_linguist;
}

bool DAppllication::setLanguage(int language)
{
    return linguist()->setLanguage(language);
}

int DAppllication::chooseLanguage()
{
    const int systemDefault = linguist()->systemLanguage();
    const QString path = userConfigFilePath();
    // With no config folder yet, as on a first run, nothing is read and the system language is
    // used.
    if (!QDir(QFileInfo(path).path()).exists())
        return systemDefault;
    const QSettings stored(path, QSettings::IniFormat);
    const QVariant value = stored.value(QLatin1String(kLanguageKey));
    // A stored value that is not a number gives 0 from toInt.
    return value.isValid() ? value.toInt() : systemDefault;
}

void DAppllication::writeLanguageBack(int language)
{
    m_languageSettings = new QSettings(userConfigFilePath(), QSettings::IniFormat);
    m_languageSettings->beginGroup(QStringLiteral("Language"));
    m_languageSettings->setValue(QStringLiteral("selectLanguageIndex"), language);
    m_languageSettings->endGroup();
    // The quit path ends the process with exit(), which never runs the delayed write.
    m_languageSettings->sync();
}

bool DAppllication::startsHiddenInTray() const
{
    const QSettings config(userConfigFilePath(), QSettings::IniFormat);
    const bool autoStart = config.value(QLatin1String(kAutoStartKey), false).toBool();
    // Both must hold: the stored auto-start flag is true and the joined arguments contain "AutoUp"
    // anywhere, so "--AutoUp" also counts.
    return autoStart && arguments().join(QLatin1Char(' ')).contains(QLatin1String("AutoUp"));
}

void DAppllication::onLoginFinished(bool bok)
{
    // After a failed login the login widget stays and no main window is made.
    if (!bok)
        return;
    m_loginWidget->fadeOut();
    m_mainWidget = new DMainWidget;
    m_mainWidget->activateWindow();
    m_mainWidget->show();
    setActivationWindow(m_mainWidget, true);
    // Hidden only where the tray icon can bring it back; else minimised.
    if (startsHiddenInTray()) {
        if (m_mainWidget->trayIconShown())
            m_mainWidget->hide();
        else
            m_mainWidget->showMinimized();
    }
}
