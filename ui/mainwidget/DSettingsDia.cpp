#include "ui/mainwidget/DSettingsDia.h"

#include "core/DDataManager.h"
#include "core/platform/AutostartEntry.h"
#include "ui/common/CbNotice.h"
#include "ui/mainwidget/DFirwareInfoShow.h"
#include "ui_DSettingsDia.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QSettings>
#include <QUrl>

namespace {

const char kLogoPicture[] = ":/images/velmarLogo.png";
const char kBuiltInConfig[] = ":/images/configDir/VelmarDefaultConfig.ini";
const char kDefaultCompanyLink[] = "https://www.example.com/";
// The rights notice of the built-in configuration is the program's own and
// is shown in the language chosen; another notice put there is shown as it
// stands.
const char kBuiltInRightsNotice[] = QT_TRANSLATE_NOOP(
    "DSettingsDia", "Copyright (C) the keyboard configuration program authors. All rights reserved.");

const char kSimplifiedChinese[] = "简体中文";
const char kTraditionalChinese[] = "繁體中文";
const char kEnglish[] = "English";
const char kJapanese[] = "日本語";

// The application object is above this library, so its language switch is
// reached through the meta-object system rather than by a direct call.
bool applicationSetLanguage(int language)
{
    bool installed = false;
    QObject* application = QCoreApplication::instance();
    if (!application || application->metaObject()->indexOfMethod("setLanguage(int)") < 0)
        return false;
    QMetaObject::invokeMethod(application, "setLanguage", Qt::DirectConnection,
                              Q_RETURN_ARG(bool, installed), Q_ARG(int, language));
    return installed;
}

} // namespace

DSettingsDia::DSettingsDia(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::DSettingsDia)
    , m_languageSetter(applicationSetLanguage)
{
    ui->setupUi(this);

    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    setFixedSize(700, 450);
    ui->frame_6->hide();

    const QString logoStyle = QStringLiteral("QFrame{border-image: url(%1);}").arg(QLatin1String(kLogoPicture));
    ui->frame_Logo->setStyleSheet(logoStyle);
    ui->frame_CompanyLogo->setStyleSheet(logoStyle);

    if (parent)
        move((parent->width() - width()) / 2, (parent->height() - height()) / 2);

    m_notice = new CbNotice(this);
    m_notice->setFontPixelSize(16);

    m_configPath = DDataManager::getInstance()->getUserConfigPath() + QStringLiteral("/VelmarConfig.ini");
    m_settings = new QSettings(m_configPath, QSettings::IniFormat);

    ui->frame_15->hide();
    ui->checkBox_Minimize->hide();

    loadCheckBoxes();
    ui->stackedWidget->setCurrentWidget(ui->page_Settings);
    ui->pushButton_General->setChecked(true);

    auto* pageButtons = new QButtonGroup(this);
    pageButtons->setExclusive(true);
    pageButtons->addButton(ui->pushButton_General, 0);
    pageButtons->addButton(ui->pushButton_About, 1);
    connect(pageButtons, &QButtonGroup::idClicked, this, &DSettingsDia::onCurIndexChanged);

    ui->frame_CompanyLogo->installEventFilter(this);
    ui->frame_Logo->installEventFilter(this);

    ui->comboBox_Language->blockSignals(true);
    ui->comboBox_Theme->blockSignals(true);
    m_strKorean = QString::fromUtf8("한국어");
    m_strRussian = QString::fromUtf8("Русский");
    m_strSpanish = QString::fromUtf8("Español");
    fillCombos();
    selectStoredLanguage();
    ui->comboBox_Language->blockSignals(false);
    ui->comboBox_Theme->blockSignals(false);

    loadAboutInfo();
    connect(ui->label_Link, &QLabel::linkActivated, this, &DSettingsDia::onLickActivited);
}

DSettingsDia::~DSettingsDia()
{
    delete m_settings;
    delete ui;
}

void DSettingsDia::setFirmwareInfo(QMap<QString, QString> info)
{
    m_firmwareInfo = info;
}

void DSettingsDia::setLanguageSetter(LanguageSetter setter)
{
    m_languageSetter = std::move(setter);
}

void DSettingsDia::loadCheckBoxes()
{
    const QSettings stored(m_configPath, QSettings::IniFormat);
    ui->checkBox_AutoStart->setChecked(stored.value(QStringLiteral("AutoStart/isAutoStart"), false).toBool());
    ui->checkBox_Minimize->setChecked(stored.value(QStringLiteral("MinimizeToTray/isMinimizeToTray"), false).toBool());
    ui->checkBox_Close->setChecked(stored.value(QStringLiteral("CloseToTray/isCloseToTray"), false).toBool());
}

void DSettingsDia::fillCombos()
{
    ui->comboBox_Language->addItem(QString::fromUtf8(kSimplifiedChinese), QString());
    ui->comboBox_Language->addItem(QLatin1String(kEnglish), QString());
    ui->comboBox_Language->addItem(QString::fromUtf8(kTraditionalChinese), QString());
    ui->comboBox_Theme->addItem(tr("Dark"));
}

void DSettingsDia::selectStoredLanguage()
{
    const QSettings stored(m_configPath, QSettings::IniFormat);
    const int language = stored.value(QStringLiteral("Language/selectLanguageIndex"), -1).toInt();
    QComboBox* combo = ui->comboBox_Language;
    auto selectByText = [combo](const QString& text) {
        const int row = combo->findText(text);
        if (row >= 0)
            combo->setCurrentIndex(row);
    };
    switch (language) {
    case 1:
        selectByText(QString::fromUtf8(kSimplifiedChinese));
        break;
    case 2:
        selectByText(QString::fromUtf8(kTraditionalChinese));
        break;
    case 3:
        selectByText(QLatin1String(kEnglish));
        break;
    // The combo does not offer these languages, so the selection stays.
    case 4:
        selectByText(QString::fromUtf8(kJapanese));
        break;
    case 5:
        selectByText(m_strKorean);
        break;
    case 6:
        selectByText(m_strRussian);
        break;
    case 8:
        selectByText(m_strSpanish);
        break;
    case 7:
        break;
    default:
        selectByText(QString::fromUtf8(kSimplifiedChinese));
        break;
    }
}

void DSettingsDia::loadAboutInfo()
{
    QString version = QStringLiteral("V_1.00.00");
    QString companyName = QStringLiteral("CompanyName");
    QString copyright = QStringLiteral("Copyright");
    bool showLink = false;
    m_companyLink = QLatin1String(kDefaultCompanyLink);

    QSettings builtIn(QLatin1String(kBuiltInConfig), QSettings::IniFormat);
    builtIn.setIniCodec("UTF_8");
    auto read = [&builtIn](const char* key, QString& target) {
        if (builtIn.contains(QLatin1String(key)))
            target = builtIn.value(QLatin1String(key)).toString();
    };
    read("AppVersion/Version", version);
    read("CompanyName/ComName", companyName);
    read("Copyright/CopyrightStr", copyright);
    read("CompanyLink/ComLink", m_companyLink);
    if (builtIn.contains(QStringLiteral("CompanyLinkFrame/showStatus")))
        showLink = builtIn.value(QStringLiteral("CompanyLinkFrame/showStatus")).toBool();

    ui->label_AppVersion->setText(version);
    ui->label_AppName->setText(companyName);
    ui->label_Copyright->setText(copyright == QLatin1String(kBuiltInRightsNotice) ? tr(kBuiltInRightsNotice)
                                                                                : copyright);
    ui->label_Link->setVisible(showLink);

    ui->label_Link->setAlignment(Qt::AlignCenter);
    ui->label_Link->setText(
        tr("<html><head/><body><p><span style=\" font-family:'arial'; font-size:11pt; color:#666666;\"></span>"
           "<a href=\"Company|%1|\"><span style=\" font-size:11pt; text-decoration: underline; color:#48A5FA;\">%1"
           "</span></a></p></body></html>")
            .arg(companyName));
}

void DSettingsDia::onCurIndexChanged(int selIndex)
{
    if (selIndex == 0) {
        ui->stackedWidget->setCurrentWidget(ui->page_Settings);
        return;
    }
    loadAboutInfo();
    ui->stackedWidget->setCurrentWidget(ui->page_TipInfo);
}

void DSettingsDia::onLickActivited(QString)
{
    QDesktopServices::openUrl(QUrl(m_companyLink, QUrl::TolerantMode));
}

void DSettingsDia::on_pushButton_Close_clicked()
{
    // The close announcement is made by done(), which every way of closing passes.
    close();
}

void DSettingsDia::done(int result)
{
    // Escape, the close button and a window-manager close all end here; the main
    // window removes its overlay on this signal.
    if (isVisible())
        emit sigSettingsWindowClose();
    QDialog::done(result);
}

DSettingsDia::StoredKey DSettingsDia::storedKey(const QString& key) const
{
    return {key, m_settings->contains(key), m_settings->value(key)};
}

void DSettingsDia::restore(const StoredKey& stored)
{
    if (stored.present)
        m_settings->setValue(stored.key, stored.value);
    else
        m_settings->remove(stored.key);
    // On a full disk this stays unwritten too, but what is pending again
    // matches the file, and every reader in this process sees the old value.
    m_settings->sync();
}

// A change that cannot be saved is taken back: the file keeps the old value
// and nothing in this process goes on with the new one.
bool DSettingsDia::writeFlag(const QString& group, const QString& key, bool flag)
{
    const StoredKey before = storedKey(group + QLatin1Char('/') + key);
    m_settings->setValue(before.key, flag);
    // Written now: the quit path ends the process without running the delayed write.
    m_settings->sync();
    if (settingsFileIsWritten())
        return true;
    restore(before);
    return false;
}

bool DSettingsDia::settingsFileIsWritten() const
{
    // A QSettings object keeps its first error for good, so m_settings cannot
    // tell whether this write reached the file. Objects on one path share the
    // pending changes: a fresh one's sync fails exactly when some are still unwritten.
    QSettings check(m_configPath, QSettings::IniFormat);
    check.sync();
    return check.status() == QSettings::NoError;
}

bool DSettingsDia::writeAutostartEntry(bool autoStart)
{
    if (autoStart)
        return AutostartEntry::write(QCoreApplication::applicationFilePath());
    return AutostartEntry::remove();
}

void DSettingsDia::reportSaved(bool saved)
{
    // The boxes show what is stored, never a change that was not saved.
    if (!saved)
        loadCheckBoxes();
    const QString text = saved ? tr("Set config success") : tr("The setting could not be saved");
    m_notice->showNoticeAt(text, rect().center());
}

// The key and the autostart entry change together or not at all: the entry
// is touched only once the key is saved, and the key is put back when the
// entry cannot follow it.
void DSettingsDia::on_checkBox_AutoStart_clicked()
{
    const bool flag = ui->checkBox_AutoStart->isChecked();
    const StoredKey before = storedKey(QStringLiteral("AutoStart/isAutoStart"));
    bool saved = writeFlag(QStringLiteral("AutoStart"), QStringLiteral("isAutoStart"), flag);
    if (saved && !writeAutostartEntry(flag)) {
        restore(before);
        saved = false;
    }
    reportSaved(saved);
}

void DSettingsDia::on_checkBox_Minimize_clicked()
{
    const bool flag = ui->checkBox_Minimize->isChecked();
    reportSaved(writeFlag(QStringLiteral("MinimizeToTray"), QStringLiteral("isMinimizeToTray"), flag));
}

void DSettingsDia::on_checkBox_Close_clicked()
{
    const bool flag = ui->checkBox_Close->isChecked();
    reportSaved(writeFlag(QStringLiteral("CloseToTray"), QStringLiteral("isCloseToTray"), flag));
}

void DSettingsDia::on_pushButton_CheckUpdate_clicked()
{
    emit sigUpdateApp();
}

int DSettingsDia::languageIndexFor(const QString& text) const
{
    if (text.contains(QLatin1String(kEnglish)))
        return 3;
    if (text.contains(QString::fromUtf8(kSimplifiedChinese)))
        return 1;
    if (text.contains(QString::fromUtf8(kTraditionalChinese)))
        return 2;
    if (text.contains(m_strKorean))
        return 5;
    if (text.contains(m_strRussian))
        return 6;
    if (text.contains(QString::fromUtf8(kJapanese)))
        return 4;
    if (text.contains(m_strSpanish))
        return 8;
    return 1;
}

void DSettingsDia::on_comboBox_Language_currentIndexChanged(QString text)
{
    qDebug() << "----------------------------------------Language:" << text;
    const int language = languageIndexFor(text);

    m_settings->beginGroup(QStringLiteral("Language"));
    m_settings->setValue(QStringLiteral("selectLanguageIndex"), language);
    m_settings->endGroup();
    m_settings->sync();

    if (!m_languageSetter || !m_languageSetter(language))
        return;
    ui->retranslateUi(this);
    ui->comboBox_Theme->clear();
    ui->comboBox_Theme->addItem(tr("Dark"));
    emit sigUpdataAllUI();
}

bool DSettingsDia::eventFilter(QObject* obj, QEvent* event)
{
    const auto isLeftButton = [event] { return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton; };
    if (obj == ui->frame_CompanyLogo && event->type() == QEvent::MouseButtonPress && isLeftButton())
        return true;
    if (obj == ui->frame_Logo && event->type() == QEvent::MouseButtonDblClick && isLeftButton()) {
        showFirmwareInfo();
        return true;
    }
    return QDialog::eventFilter(obj, event);
}

void DSettingsDia::showFirmwareInfo()
{
    auto* firmware = new DFirwareInfoShow(this);
    firmware->setFirmwareInfo(m_firmwareInfo);
    firmware->exec();
}
