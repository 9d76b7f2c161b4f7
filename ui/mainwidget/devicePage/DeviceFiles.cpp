/*
 * Keeps one keyboard's configuration files in a folder named after its model and serial number
 * under the user configuration path. The folder holds an XML profile file, ProfileConfig.ini with
 * the last used profile index, and one ProfileConfig_N.ini per profile with its light settings.
 * loadDevice runs the opening steps in a fixed chain; each step reports trouble through fail,
 * which records the error and path that loadDevice keeps after closing again. The folder, the
 * profile file path and its UTF-8 copy are shared by every later XML and settings call, and all
 * but load return early or fail while they are empty. The current profile path and index are
 * pushed to a KeyPathContext whenever they change.
 */
#include "ui/mainwidget/devicePage/DeviceFiles.h"

#include "core/CustomLedKeyRecord.h"
#include "core/DDataManager.h"
#include "core/FileWriteFailures.h"
#include "core/IndexNamePair.h"
#include "core/colorInfoData.h"
#include "core/xmlInterface.h"
#include "ui/mainwidget/devicePage/DeviceSerialNumber.h"
#include "ui/mainwidget/devicePage/KeyPathContext.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>

namespace {
const char kProfileConfigName[] = "ProfileConfig.ini";
const char kProfileFileName[] = "velmarProFile.xml";
// Keys of the Profile group: this one lives in ProfileConfig.ini, the three below in each
// profile's ProfileConfig_N.ini.
const char kLastProfileIndex[] = "Profile/lastProfileIndex";
const char kLastKeyboardLightType[] = "Profile/lastKeyboardLightType";
const char kLastSideLightType[] = "Profile/lastSideLightType";
const char kLightOpenOrClose[] = "Profile/lightOpenOrClose";
// A Qt resource folder, which the XML store cannot read directly, so files from it are copied to
// disk first.
const char kDefaultCustomLightFolder[] = ":/images/configDir/";
// Text form of profile 1, because the XML store takes its indices as C strings; buildProfileFile
// creates this profile as number 1.
const char kFirstProfileIndex[] = "1";
const char kFirstProfileName[] = "Profile1";
// Light items are added per list, with ledKeyboardOrSide running from 0 to 2.
constexpr int kLightLists = 3;
// holdsNewProfile expects exactly this many custom lights in a freshly built file.
constexpr int kDefaultCustomLights = 5;

// Sets *value from the key when the file holds it; false when it does not.
bool readStoredSetting(const QSettings* settings, const char* key, const char* debugLabel, int* value)
{
    // On a missing key *value is left untouched, so the caller's current or default value stays in
    // effect.
    if (!settings->contains(QLatin1String(key)))
        return false;
    *value = settings->value(QLatin1String(key)).toInt();
    qDebug().noquote() << debugLabel << *value;
    return true;
}

// One path component that stays where it is put: no separator, not "." or "..".
bool isPlainFolderName(const QString& name)
{
    // Examples: "K87" passes, while "", "..", "a/b" and "a\\b" are refused.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0));
}

// A name from the keyboard as it goes into the log: control characters are
// shown as escapes so that it can never make up log lines of its own.
QString shownName(const QString& name)
{
    QString shown;
    for (const QChar c : name) {
        // A newline becomes \x0a and a tab \x09: two hex digits, padded with '0'.
        if (c.category() == QChar::Other_Control)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    // The quotes make an empty name or surrounding spaces visible in the log.
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// Whether the settings' last sync wrote them to the file.
bool reachedDisk(const QSettings* settings)
{
    if (settings->status() == QSettings::NoError)
        return true;
    // The file could not be written, for example when it is read-only.
    if (settings->status() == QSettings::AccessError)
        return false;
    // A malformed line in the file leaves FormatError on the object for good
    // and hides whether this write went through. Objects on one file share
    // their unwritten changes, so a fresh object's sync tells: it fails while
    // any are still unwritten, and a file Qt has rewritten reads cleanly.
    QSettings check(settings->fileName(), settings->format());
    check.sync();
    return check.status() == QSettings::NoError;
}

// Requires folder to lie strictly below root; the appended '/' keeps root itself or a sibling such
// as "/cfgX" from matching "/cfg", and cleanPath folds any ".." first.
bool liesInside(const QString& folder, const QString& root)
{
    return QDir::cleanPath(folder).startsWith(QDir::cleanPath(root) + QLatin1Char('/'));
}

// The XML store takes numbers as text, e.g. 3 becomes "3".
QByteArray numberText(int value)
{
    return QByteArray::number(value);
}

// The light item every new profile gets in each list: Wave, brightness and
// speed 3, red on black, full colour.
colorInfoData defaultLightItem(int list)
{
    colorInfoData item;
    // The list number, 0 to kLightLists - 1, tells the three items of a profile apart.
    item.ledKeyboardOrSide = list;
    item.ledType = DeviceFiles::kDefaultLightType;
    item.ledBrightness = 3;
    item.ledSpeed = 3;
    item.ledModeR = 255;
    item.ledDirection = 0;
    item.ledModeType = 1;
    item.ledOpenOrClose = 0;
    item.ledUpdate = 0;
    return item;
}

// A null name means a generated "Custom N" name; isUsing and usingFlagIndex go unchanged to
// AddCustomLedNode; hasDefaultKeys asks for keys copied from the built-in file.
struct DefaultCustomLight
{
    const char* name;
    const char* isUsing;
    int usingFlagIndex;
    bool hasDefaultKeys;
};

DefaultCustomLight defaultCustomLight(int index)
{
    // Entries 0 and 1 are in use with flags 0 and 1 and get built-in keys; 2 to 4 are unused, flag
    // -1, with no keys.
    switch (index) {
    case 0:
        return {"Alphabets", "Using", 0, true};
    case 1:
        return {"WASD+Arrows", "Using", 1, true};
    default:
        return {nullptr, "UnUsing", -1, false};
    }
}

// Writing "call && added" makes every list still be tried after one fails, while added stays false
// from then on.
bool addDefaultLightItemsTo(xmlInterface* xml, const QByteArray& path, int profileIndex)
{
    bool added = true;
    for (int list = 0; list < kLightLists; ++list)
        added = xml->AddLightItem(path.constData(), numberText(profileIndex).constData(), defaultLightItem(list))
            && added;
    return added;
}

// The built file counts as complete only with exactly one profile, an item of the default light
// type in each of profile 1's three lists, and all five custom lights.
bool holdsNewProfile(xmlInterface* xml, const QByteArray& path)
{
    QList<IndexNamePair> profiles;
    xml->SelectAllProfileNodes(path.constData(), &profiles);
    if (profiles.size() != 1)
        return false;
    for (int list = 0; list < kLightLists; ++list) {
        if (!xml->IsHaveLightItem(path.constData(), kFirstProfileIndex, list, DeviceFiles::kDefaultLightType))
            return false;
    }
    QList<CustomLedRecord> customLights;
    xml->SelectAllCustomLedNodes(path.constData(), kFirstProfileIndex, &customLights);
    return customLights.size() == kDefaultCustomLights;
}
} // namespace

// A null store is accepted; the methods that reach it check for null first or run only after such
// a check.
DeviceFiles::DeviceFiles(xmlInterface* xml)
    : m_xml(xml)
{
}

DeviceFiles::~DeviceFiles() = default;

// Publishing at once lets a newly set context see the current state, an empty path when no
// keyboard is loaded.
void DeviceFiles::setKeyPathContext(KeyPathContext* context)
{
    m_context = context;
    publishProfile();
}

// The key path works on a profile only while a keyboard is loaded.
void DeviceFiles::publishProfile()
{
    if (m_context)
        m_context->setProfile(m_loaded ? m_profileFilePath : QString(), m_profileIndex);
}

// Always returns false so callers can write "return fail(...)"; an empty path leaves the earlier
// m_failedPath in place.
bool DeviceFiles::fail(const QString& error, const QString& path)
{
    m_lastError = error;
    if (!path.isEmpty())
        m_failedPath = path;
    qDebug().noquote() << "---------- *** Device files:" << error << "*** ----------";
    DDataManager::getInstance()->writeLog(QStringLiteral("Device files: ") + error);
    return false;
}

// ---------------------------------------------------------------- loading

bool DeviceFiles::loadDevice(const QString& modelName, const QString& serialNumber)
{
    // Closing first means a failed load leaves nothing of the previously loaded keyboard open.
    close();
    m_lastError.clear();
    m_failedPath.clear();
    m_unreadableFile.clear();
    // The order matters: the folder fixes every path, the profile file must exist before its
    // profiles are listed, and the last index chooses which ProfileConfig_N.ini is opened; &&
    // stops at the first failing step.
    const bool loaded = openDeviceFolder(modelName, serialNumber) && openProfileConfig() && ensureProfileFile()
        && loadLastProfileIndex() && openProfileLightConfig(m_profileIndex) && loadProfileLightSettings();
    if (!loaded) {
        const QString error = m_lastError;
        // Falls back to the device folder, which close clears, so the value is taken before close
        // and all three are restored after it.
        const QString failedPath = m_failedPath.isEmpty() ? m_deviceFolder : m_failedPath;
        const QString unreadable = m_unreadableFile;
        close();
        m_lastError = error;
        m_failedPath = failedPath;
        m_unreadableFile = unreadable;
        return false;
    }
    // Only a load whose every step succeeded marks the keyboard as loaded and hands its path to
    // the context.
    m_loaded = true;
    publishProfile();
    return true;
}

bool DeviceFiles::openDeviceFolder(const QString& modelName, const QString& serialNumber)
{
    // Stored before checking, so a refused name is still held until the next close.
    m_modelName = modelName;
    m_serialNumber = serialNumber;
    // Both names come from the keyboard: a name that could lead out of the
    // user configuration folder is refused before anything is created.
    if (!isPlainFolderName(modelName))
        return fail(QStringLiteral("model name %1 is not a folder name").arg(shownName(modelName)));
    if (!DeviceSerialNumber::isValid(serialNumber))
        return fail(QStringLiteral("serial number %1 is not a folder name").arg(shownName(serialNumber)));
    const QString root = QDir::cleanPath(DDataManager::getInstance()->getUserConfigPath());
    const QString folder = root + QLatin1Char('/') + modelName + QLatin1Char('/') + serialNumber;
    // A second guard on the joined path after cleanPath, in case the root itself resolves
    // unexpectedly.
    if (!liesInside(folder, root))
        return fail(QStringLiteral("device folder %1 lies outside %2").arg(folder, root));
    // mkpath also succeeds when the folder exists; isDir confirms that a folder, not a file,
    // stands there.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return fail(QStringLiteral("cannot create the device folder %1").arg(folder), folder);
    m_deviceFolder = folder;
    m_profileFilePath = folder + QLatin1Char('/') + QLatin1String(kProfileFileName);
    // The XML store takes const char*, so the UTF-8 form is kept alongside and cleared with the
    // path.
    m_profileFilePathText = m_profileFilePath.toUtf8();
    return true;
}

bool DeviceFiles::openProfileConfig()
{
    if (m_deviceFolder.isEmpty())
        return fail(QStringLiteral("no device folder is open"));
    // Constructing QSettings does not write anything, so this step cannot fail once a folder is
    // open.
    m_profileConfig = std::make_unique<QSettings>(profileConfigPath(), QSettings::IniFormat);
    return true;
}

bool DeviceFiles::ensureProfileFile()
{
    if (m_deviceFolder.isEmpty())
        return fail(QStringLiteral("no device folder is open"));
    if (m_xml == nullptr)
        return fail(QStringLiteral("no XML store for %1").arg(m_profileFilePath));
    const QFileInfo info(m_profileFilePath);
    if (info.exists()) {
        // An existing readable file is taken as it is; whether it holds any profile is settled
        // later by loadLastProfileIndex.
        if (info.isFile() && m_xml->IsReadableFile(m_profileFilePathText.constData()))
            return true;
        // Empty, damaged, too deeply nested or a folder in its place: the
        // file is the user's and stays as it is, and nothing is loaded from
        // it or written on top of it.
        m_unreadableFile = m_profileFilePath;
        return fail(QStringLiteral("the profile file %1 cannot be read").arg(m_profileFilePath), m_profileFilePath);
    }
    // Built whole beside its final name and then renamed, so an interrupted
    // creation never leaves a profile file that looks complete.
    const QString building = m_profileFilePath + QStringLiteral(".new");
    // Removes a leftover .new from an earlier interrupted build; QFile::rename does not replace an
    // existing target.
    QFile::remove(building);
    if (!buildProfileFile(building) || !QFile::rename(building, m_profileFilePath)) {
        QFile::remove(building);
        return fail(QStringLiteral("cannot create the profile file %1").arg(m_profileFilePath), m_profileFilePath);
    }
    return true;
}

bool DeviceFiles::buildProfileFile(const QString& path)
{
    const QByteArray file = path.toUtf8();
    // The return value is not used; whether creation worked is judged by the file now existing.
    m_xml->CreateXmlFile(file.constData());
    if (!QFileInfo(path).isFile())
        return false;
    m_xml->AddProfileNode(file.constData(), kFirstProfileIndex, kFirstProfileName, "", "");
    // The add calls' results are not checked here because holdsNewProfile checks the finished file
    // as a whole.
    addDefaultLightItemsTo(m_xml, file, 1);
    addDefaultCustomLights(file, 1);
    return holdsNewProfile(m_xml, file);
}

// Examples: stored 2 with profiles {1,2} is used and nothing is written; stored 3 with {1,2} is
// logged and 1 is used and written; with no stored key the first profile's index is written, or
// the current index when the file holds no profile.
bool DeviceFiles::loadLastProfileIndex()
{
    if (!m_profileConfig || m_xml == nullptr)
        return fail(QStringLiteral("the device's files are not open"));
    QList<IndexNamePair> profiles;
    m_xml->SelectAllProfileNodes(m_profileFilePathText.constData(), &profiles);
    if (m_profileConfig->contains(QLatin1String(kLastProfileIndex))) {
        // A value that is not a number reads as 0.
        const int stored = m_profileConfig->value(QLatin1String(kLastProfileIndex)).toInt();
        qDebug().noquote() << "-------------------------lastProfileIndex:" << stored;
        // Profile indices are text in the store, so the stored number is compared in
        // QString::number form.
        const QString storedText = QString::number(stored);
        const bool namesProfile = std::any_of(profiles.cbegin(), profiles.cend(),
                                              [&](const IndexNamePair& p) { return p.index == storedText; });
        // With no profile at all there is nothing better to fall back to.
        if (namesProfile || profiles.isEmpty()) {
            m_profileIndex = stored;
            return true;
        }
        // A stale index would send every later save to a profile that does
        // not exist: fall back to the first profile.
        DDataManager::getInstance()->writeLog(
            QStringLiteral("Device files: lastProfileIndex %1 names no profile of %2, the first profile is used")
                .arg(stored)
                .arg(m_profileFilePath));
    }
    if (!profiles.isEmpty())
        m_profileIndex = profiles.first().index.toInt();
    if (!writeSetting(m_profileConfig.get(), kLastProfileIndex, m_profileIndex))
        return fail(QStringLiteral("cannot write %1").arg(profileConfigPath()), profileConfigPath());
    return true;
}

bool DeviceFiles::openProfileLightConfig(int profileIndex)
{
    if (m_deviceFolder.isEmpty())
        return fail(QStringLiteral("no device folder is open"));
    // Replacing the pointer drops the previous profile's settings object; only the newly named
    // file is written from now on.
    m_profileLightConfig = std::make_unique<QSettings>(profileLightConfigPath(profileIndex), QSettings::IniFormat);
    return true;
}

bool DeviceFiles::loadProfileLightSettings()
{
    QSettings* settings = m_profileLightConfig.get();
    if (settings == nullptr)
        return fail(QStringLiteral("no profile settings file is open"));
    // ok is shared by all three calls: every missing key gets its default written and read, and
    // one failed write fails the step.
    bool ok = true;
    m_lastKeyboardLightType = readOrWriteDefault(settings, kLastKeyboardLightType, kDefaultLightType,
                                                 "-------------------------lastKeyboardLightType:", &ok);
    m_lastSideLightType = readOrWriteDefault(settings, kLastSideLightType, kDefaultLightType,
                                             "-------------------------lastSideLightType:", &ok);
    m_lightOpenOrClose = readOrWriteDefault(settings, kLightOpenOrClose, kDefaultLightOnOff,
                                            "-------------------------m_lightOpenOrClose:", &ok);
    if (!ok)
        return fail(QStringLiteral("cannot write %1").arg(settings->fileName()), settings->fileName());
    return true;
}

// Example: a file without lightOpenOrClose gets kDefaultLightOnOff written and returned; ok turns
// false only when that write does not reach disk.
int DeviceFiles::readOrWriteDefault(QSettings* settings, const char* key, int defaultValue, const char* debugLabel,
                                    bool* ok)
{
    int value = defaultValue;
    if (readStoredSetting(settings, key, debugLabel, &value))
        return value;
    if (!writeSetting(settings, key, defaultValue))
        *ok = false;
    return defaultValue;
}

// A switch reads what the new profile's file holds and writes nothing: a key
// the file lacks keeps the value in effect, so a profile without its own
// settings (an imported one) inherits them.
void DeviceFiles::readStoredLightSettings()
{
    // Null only before the first load or after close.
    QSettings* settings = m_profileLightConfig.get();
    if (settings == nullptr)
        return;
    readStoredSetting(settings, kLastKeyboardLightType, "-------------------------lastKeyboardLightType:",
                      &m_lastKeyboardLightType);
    readStoredSetting(settings, kLastSideLightType, "-------------------------lastSideLightType:",
                      &m_lastSideLightType);
    readStoredSetting(settings, kLightOpenOrClose, "-------------------------m_lightOpenOrClose:",
                      &m_lightOpenOrClose);
}

bool DeviceFiles::writeSetting(QSettings* settings, const char* key, int value)
{
    return writeSettings(settings, {{key, value}});
}

// All values are set before one sync, so they reach the file together; a failed write is also
// reported to FileWriteFailures with the file name.
bool DeviceFiles::writeSettings(QSettings* settings, std::initializer_list<Setting> values)
{
    // A missing settings object yields false without any report.
    if (settings == nullptr)
        return false;
    for (const Setting& setting : values)
        settings->setValue(QLatin1String(setting.key), setting.value);
    settings->sync();
    if (reachedDisk(settings))
        return true;
    FileWriteFailures::report(settings->fileName());
    return false;
}

void DeviceFiles::close()
{
    // Cleared and published before the files are dropped, so the context loses the path first.
    // m_profileIndex, the light values and the error fields are kept.
    m_loaded = false;
    publishProfile();
    m_profileConfig.reset();
    m_profileLightConfig.reset();
    m_modelName.clear();
    m_serialNumber.clear();
    m_deviceFolder.clear();
    m_profileFilePath.clear();
    m_profileFilePathText.clear();
}

QString DeviceFiles::profileConfigPath() const
{
    return m_deviceFolder + QLatin1Char('/') + QLatin1String(kProfileConfigName);
}

// Example: index 2 gives "<device folder>/ProfileConfig_2.ini".
QString DeviceFiles::profileLightConfigPath(int profileIndex) const
{
    return m_deviceFolder + QStringLiteral("/ProfileConfig_%1.ini").arg(profileIndex);
}

bool DeviceFiles::isDeviceFile(const QString& path) const
{
    const QFileInfo info(path);
    // The folder must match exactly, and nothing matches while no device is open.
    if (m_deviceFolder.isEmpty() || info.absolutePath() != m_deviceFolder)
        return false;
    const QString name = info.fileName();
    if (name == QLatin1String(kProfileConfigName) || name == QLatin1String(kProfileFileName))
        return true;
    const QString prefix = QStringLiteral("ProfileConfig_");
    const QString suffix = QStringLiteral(".ini");
    if (!name.startsWith(prefix) || !name.endsWith(suffix))
        return false;
    bool isNumber = false;
    // Examples: "ProfileConfig_2.ini" is accepted; "ProfileConfig_02.ini" rebuilds as
    // "ProfileConfig_2.ini" and is refused; "ProfileConfig_.ini" is no number and is refused.
    const int index = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size()).toInt(&isNumber);
    return isNumber && name == QFileInfo(profileLightConfigPath(index)).fileName();
}

// ---------------------------------------------------------------- profile switching

bool DeviceFiles::holdsProfile(int profileIndex) const
{
    // Before a load or after close no profile is held.
    if (m_xml == nullptr || m_profileFilePathText.isEmpty())
        return false;
    QList<IndexNamePair> profiles;
    m_xml->SelectAllProfileNodes(m_profileFilePathText.constData(), &profiles);
    const QString indexText = QString::number(profileIndex);
    return std::any_of(profiles.cbegin(), profiles.cend(),
                       [&](const IndexNamePair& p) { return p.index == indexText; });
}

bool DeviceFiles::switchProfile(int profileIndex)
{
    // The index changes even when it cannot be stored, so the switch goes ahead in memory.
    m_profileIndex = profileIndex;
    bool written = true;
    if (m_profileConfig && !writeSetting(m_profileConfig.get(), kLastProfileIndex, profileIndex))
        written = fail(QStringLiteral("cannot write %1").arg(profileConfigPath()));
    // The new profile's own settings file: an effect applied next is
    // recorded there, never in the previous profile's.
    if (!m_deviceFolder.isEmpty()) {
        openProfileLightConfig(profileIndex);
        readStoredLightSettings();
    }
    // Published last, so the context sees the new index only after the new profile's settings are
    // open.
    publishProfile();
    return written;
}

bool DeviceFiles::initProfileLightConfig(int profileIndex)
{
    if (m_deviceFolder.isEmpty() || m_xml == nullptr)
        return fail(QStringLiteral("the device's files are not open"));
    // Attempted before the settings are written; its failure is still returned, but a settings
    // failure takes precedence.
    const bool itemsAdded = addDefaultLightItems(profileIndex);
    // A separate object on the new profile's file, so the open settings of the current profile are
    // not replaced.
    QSettings settings(profileLightConfigPath(profileIndex), QSettings::IniFormat);
    const bool written = writeSettings(&settings, {{kLastKeyboardLightType, kDefaultLightType},
                                                   {kLastSideLightType, kDefaultLightType},
                                                   {kLightOpenOrClose, kDefaultLightOnOff}});
    if (!written)
        return fail(QStringLiteral("cannot write %1").arg(settings.fileName()));
    return itemsAdded;
}

bool DeviceFiles::addDefaultLightItems(int profileIndex)
{
    if (m_xml == nullptr || m_profileFilePathText.isEmpty())
        return fail(QStringLiteral("the device's files are not open"));
    if (!addDefaultLightItemsTo(m_xml, m_profileFilePathText, profileIndex))
        return fail(QStringLiteral("cannot add the default light items of profile %1 to %2")
                        .arg(profileIndex)
                        .arg(m_profileFilePath));
    return true;
}

// ---------------------------------------------------------------- custom lights

bool DeviceFiles::initDefaultCustomLights(int profileIndex)
{
    if (m_xml == nullptr || m_profileFilePathText.isEmpty())
        return fail(QStringLiteral("the device's files are not open"));
    if (!addDefaultCustomLights(m_profileFilePathText, profileIndex))
        return fail(QStringLiteral("cannot add the default custom lights of profile %1 to %2")
                        .arg(profileIndex)
                        .arg(m_profileFilePath));
    return true;
}

// The result is not returned; a failure is still logged and recorded through fail.
void DeviceFiles::loadDefaultCustomLightKeys(int profileIndex, int customIndex)
{
    if (m_xml == nullptr || m_profileFilePathText.isEmpty())
        return;
    copyDefaultCustomLightKeys(m_profileFilePathText, profileIndex, customIndex);
}

bool DeviceFiles::addDefaultCustomLights(const QByteArray& path, int profileIndex)
{
    const QByteArray profile = numberText(profileIndex);
    bool added = true;
    for (int i = 0; i < kDefaultCustomLights; ++i) {
        const DefaultCustomLight light = defaultCustomLight(i);
        // Unnamed entries are numbered from 1, e.g. entry 2 becomes "Custom 3"; custom indices
        // themselves start at 0.
        const QByteArray name = light.name ? QByteArray(light.name) : QStringLiteral("Custom %1").arg(i + 1).toUtf8();
        added = m_xml->AddCustomLedNode(path.constData(), profile.constData(), numberText(i).constData(),
                                        name.constData(), light.isUsing, light.usingFlagIndex)
            && added;
        if (light.hasDefaultKeys)
            added = copyDefaultCustomLightKeys(path, profileIndex, i) && added;
    }
    return added;
}

bool DeviceFiles::copyDefaultCustomLightKeys(const QByteArray& path, int profileIndex, int customIndex)
{
    // The store reads files only: the built-in file is copied out first.
    const QString fileName = defaultCustomLightFileName();
    // The temporary folder and the copy are removed when this method returns, after the keys have
    // been read.
    QTemporaryDir folder;
    const QString copy = folder.path() + QLatin1Char('/') + fileName;
    if (!folder.isValid() || !QFile::copy(QLatin1String(kDefaultCustomLightFolder) + fileName, copy))
        return fail(QStringLiteral("cannot copy the built-in %1").arg(fileName));
    QList<CustomLedKeyRecord> keys;
    // customIndex selects which entry's keys are read from the built-in file.
    m_xml->SelectDefaultCustomLedItems(copy.toUtf8().constData(), numberText(customIndex).constData(), &keys);
    const QByteArray profile = numberText(profileIndex);
    const QByteArray custom = numberText(customIndex);
    bool added = true;
    for (const CustomLedKeyRecord& key : keys)
        added = m_xml->AddCustomLedItem(path.constData(), profile.constData(), custom.constData(), key) && added;
    return added;
}

QString DeviceFiles::defaultCustomLightFileName() const
{
    // A model missing from the map reads as 0 and takes the general file, as does any value other
    // than 84 or 61.
    switch (DDataManager::getInstance()->getHidKeyNumMap().value(m_modelName, 0)) {
    case 84:
        return QStringLiteral("customLightDefaultConfig_84.xml");
    case 61:
        return QStringLiteral("customLightDefaultConfig_61.xml");
    default:
        return QStringLiteral("customLightDefaultConfig.xml");
    }
}

// ---------------------------------------------------------------- light state

bool DeviceFiles::storeLastKeyboardLightType(int ledType)
{
    // The value is kept in memory even when writing fails; each store writes all three light
    // values together.
    m_lastKeyboardLightType = ledType;
    return storeLightSettings();
}

bool DeviceFiles::storeLastSideLightType(int ledType)
{
    m_lastSideLightType = ledType;
    return storeLightSettings();
}

bool DeviceFiles::storeLightOpenOrClose(int openOrClose)
{
    m_lightOpenOrClose = openOrClose;
    return storeLightSettings();
}

bool DeviceFiles::storeLightSettings()
{
    QSettings* settings = m_profileLightConfig.get();
    // With no profile settings open the value stays only in memory and counts as stored.
    if (settings == nullptr)
        return true;
    if (writeSettings(settings, {{kLastKeyboardLightType, m_lastKeyboardLightType},
                                 {kLastSideLightType, m_lastSideLightType},
                                 {kLightOpenOrClose, m_lightOpenOrClose}}))
        return true;
    fail(QStringLiteral("cannot write %1").arg(settings->fileName()));
    return false;
}
