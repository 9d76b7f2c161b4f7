#pragma once

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <memory>

class KeyPathContext;
class QSettings;
class xmlInterface;

// The files the program keeps for one keyboard, in its device folder
// <user configuration folder>/<model name>/<serial number>:
//   "ProfileConfig.ini"       Profile/lastProfileIndex, the current profile
//   "ProfileConfig_<n>.ini"   Profile/lastKeyboardLightType, lastSideLightType
//                             and lightOpenOrClose of profile n
//   "velmarProFile.xml"       all profiles (through the XML store)
//
// One keyboard's files are open at a time: loadDevice() runs the steps of a
// load in order, opens the files and creates what is missing; a missing
// settings key is written with its default when it is first read. Only a
// load that ran whole counts as loaded (isLoaded()). Both names in the folder
// path come from the keyboard, so the folder is refused unless it lies inside
// the user configuration folder. Whatever cannot be created is logged and
// leaves the device not loaded, and lastError() says what failed.
//
// Settings are written through at once (they are saved atomically by Qt), so
// the files on disk are always current.
//
// This is the one owner of the current profile: its index, its settings file
// and its light state. The key path's context gets the profile (file and
// index) from here whenever it changes, and no profile while no keyboard is
// loaded, so the page, the light commands and the key path always agree.
// GUI thread only.
class DeviceFiles
{
public:
    static constexpr int kDefaultLightType = 2;  // Wave
    static constexpr int kDefaultLightOnOff = 1; // lights on

    explicit DeviceFiles(xmlInterface* xml = nullptr);
    ~DeviceFiles();
    DeviceFiles(const DeviceFiles&) = delete;
    DeviceFiles& operator=(const DeviceFiles&) = delete;

    void setXml(xmlInterface* xml) { m_xml = xml; }
    // Where the current profile is published for the key path (may be null).
    void setKeyPathContext(KeyPathContext* context);

    // ---- loading a keyboard ----
    // The whole file side of a load: the steps below in order. False (logged,
    // lastError() set) when the device folder, the profile file or a settings
    // file could not be made; the device then counts as not loaded.
    bool loadDevice(const QString& modelName, const QString& serialNumber);

    // Creates <user configuration folder>/<model>/<serial> where missing.
    bool openDeviceFolder(const QString& modelName, const QString& serialNumber);
    // Settings object on the folder's "ProfileConfig.ini".
    bool openProfileConfig();
    // Creates "velmarProFile.xml" with the profile "Profile1" when missing.
    // An existing file that cannot be read is refused and left as it is
    // (unreadableFile()).
    bool ensureProfileFile();
    // The current profile from "Profile/lastProfileIndex"; a missing key, or
    // one that names no profile of the file, gives the first profile and the
    // key is rewritten. With no profile at all the index stays as it was.
    bool loadLastProfileIndex();
    // Settings object on "ProfileConfig_<index>.ini".
    bool openProfileLightConfig(int profileIndex);
    // The three light keys of the open profile settings, defaults written
    // where missing.
    bool loadProfileLightSettings();

    // Drops the open files; the device counts as not loaded.
    void close();

    // ---- profile switching ----
    // True when the profile file holds a profile with this index.
    bool holdsProfile(int profileIndex) const;
    // Makes profile n current: "Profile/lastProfileIndex" = n, its settings
    // file is opened and the light keys it holds are read (a missing key
    // keeps the value in effect and nothing is written for it), and the key
    // path gets the profile. False (logged) when "ProfileConfig.ini" could
    // not be written; n is current all the same.
    bool switchProfile(int profileIndex);
    // A new or reset profile's three Wave light items and its settings file
    // with the defaults 2, 2 and 1 (other keys of an existing file stay).
    // False (logged) when an item or the file could not be written; every
    // step is tried all the same.
    bool initProfileLightConfig(int profileIndex);
    // The three Wave light items (light0, light1, light2) alone; false when
    // one could not be written.
    bool addDefaultLightItems(int profileIndex);

    // ---- custom lights ----
    // The five custom lights of a new or reset profile; false (logged) when
    // a set or one of its keys could not be written.
    bool initDefaultCustomLights(int profileIndex);
    // Copies the key items of one built-in custom light into the profile's
    // custom light of the same index; the built-in file is chosen by the
    // loaded model's key count.
    void loadDefaultCustomLightKeys(int profileIndex, int customIndex);

    // ---- light state of the current profile, written through ----
    // Each writes all three values as they stand: a key the file lacked
    // would come back as its default at the next load, not as the value in
    // effect. False when the file could not be written (nothing loaded:
    // nothing to write, true).
    bool storeLastKeyboardLightType(int ledType);
    bool storeLastSideLightType(int ledType);
    bool storeLightOpenOrClose(int openOrClose);

    // ---- state ----
    bool isLoaded() const { return m_loaded; }
    QString lastError() const { return m_lastError; }
    // The existing profile file that made the last load fail because it
    // cannot be read; empty otherwise.
    QString unreadableFile() const { return m_unreadableFile; }
    QString modelName() const { return m_modelName; }
    QString serialNumber() const { return m_serialNumber; }
    QString deviceFolder() const { return m_deviceFolder; }
    QString profileFilePath() const { return m_profileFilePath; }
    // The profile file's path as the XML store takes it (UTF-8); empty until
    // a folder is open.
    const char* profileFilePathText() const { return m_profileFilePathText.constData(); }
    QString profileConfigPath() const;
    QString profileLightConfigPath(int profileIndex) const;
    // Whether path is one of the open device folder's files listed above
    // (not a file being built beside one).
    bool isDeviceFile(const QString& path) const;
    QSettings* profileConfig() const { return m_profileConfig.get(); }
    QSettings* profileLightConfig() const { return m_profileLightConfig.get(); }

    int profileIndex() const { return m_profileIndex; }
    int lastKeyboardLightType() const { return m_lastKeyboardLightType; }
    int lastSideLightType() const { return m_lastSideLightType; }
    int lightOpenOrClose() const { return m_lightOpenOrClose; }
    // The file or folder whose failure made the last load fail.
    QString failedPath() const { return m_failedPath; }

private:
    bool fail(const QString& error, const QString& path = QString());
    void publishProfile();
    bool buildProfileFile(const QString& path);
    int readOrWriteDefault(QSettings* settings, const char* key, int defaultValue, const char* debugLabel,
                           bool* ok);
    void readStoredLightSettings();
    struct Setting
    {
        const char* key;
        int value;
    };
    bool writeSetting(QSettings* settings, const char* key, int value);
    // All in one write of the file.
    bool writeSettings(QSettings* settings, std::initializer_list<Setting> values);
    bool storeLightSettings();
    bool addDefaultCustomLights(const QByteArray& path, int profileIndex);
    bool copyDefaultCustomLightKeys(const QByteArray& path, int profileIndex, int customIndex);
    QString defaultCustomLightFileName() const;

    xmlInterface* m_xml = nullptr;
    KeyPathContext* m_context = nullptr;
    bool m_loaded = false;
    QString m_lastError;
    QString m_failedPath;
    QString m_unreadableFile;
    QString m_modelName;
    QString m_serialNumber;
    QString m_deviceFolder;
    QString m_profileFilePath;
    QByteArray m_profileFilePathText;
    std::unique_ptr<QSettings> m_profileConfig;
    std::unique_ptr<QSettings> m_profileLightConfig;
    int m_profileIndex = 1;
    int m_lastKeyboardLightType = kDefaultLightType;
    int m_lastSideLightType = kDefaultLightType;
    int m_lightOpenOrClose = kDefaultLightOnOff;
};
