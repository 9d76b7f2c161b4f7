#pragma once

#include "core/IndexNamePair.h"
#include "core/ProfileRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

class DeviceFiles;
class KeyFunctionExecutor;
class KeyPathContext;
class LightCommands;
class ProfileDialogs;
class ProfileView;

// The profiles of the loaded keyboard without their widgets: switching the
// current profile (key table, records, pages through ProfileView, the
// profile's lights sent through LightCommands) and the operations of the
// profile panel: add, delete, rename and link a program, reset, export,
// import, and the refresh of the macro copies a profile keeps.
//
// The page keeps the profile list's rows, the toasts and the form; every
// operation returns what happened so the page can show it. Questions to the
// user go through ProfileDialogs. GUI thread only.
class ProfileOperations
{
public:
    ProfileOperations(KeyPathContext* context, DeviceFiles* files, KeyFunctionExecutor* executor,
                      LightCommands* lights, ProfileView* view, ProfileDialogs* dialogs);

    void setDesktopPath(const QString& path) { m_desktopPath = path; }
    QString desktopPath() const { return m_desktopPath; }

    // ---- the current profile ----
    int profileIndex() const;
    QString currentProfileIndexText() const { return m_currentProfileIndexText; }
    QString currentProfileName() const { return m_currentProfileName; }
    // Set by device loading with the profile it made current.
    void setCurrentProfile(const QString& indexText, const QString& name);
    // Key codes (decimal text) of the current profile's key items.
    QStringList customKeyCodes() const { return m_customKeyCodes; }

    // ---- switching ----
    // Makes profile n current: key table, "Profile/lastProfileIndex", marks,
    // name, pages and the profile's keyboard and side lights.
    void changeProfile(int profileIndex);
    // The complete switch of a profile-list click: the profile's light
    // settings file is read, changeProfile runs, the profile becomes the
    // recorded current one and its lights are sent once more. False (nothing
    // done) for an index that is not a profile number.
    struct Switched
    {
        bool switched = false;
        QString name;
        QString appName;
    };
    Switched switchToProfile(const QString& indexText);
    // A new or reset profile's default light items and light settings file.
    void initProfileLightConfig(int profileIndex);

    // ---- the list ----
    QList<IndexNamePair> profiles() const;
    ProfileRecord profileHeader(const QString& indexText) const;

    // NoDevice: no keyboard is loaded, nothing changes.
    enum class AddResult { NoDevice, FileCreated, Added };
    AddResult addProfile(int* newIndex = nullptr);

    // DeletedCurrent: the current profile went; `next` is the profile the
    // page switches to (the first remaining, with a complete switch).
    enum class DeleteResult { KeepOne, Deleted, DeletedCurrent };
    DeleteResult deleteProfile(const QString& indexText, IndexNamePair* next = nullptr);

    enum class ExportResult { NoFolder, Exported, Failed };
    ExportResult exportProfile(const QString& indexText, const QString& name, QString* exportPath = nullptr);
    // The file name an export into a folder gets: the profile's name made a
    // plain file name (no separators or control characters, at most 240
    // bytes), "Profile<index>" when nothing of it remains.
    static QString exportFileName(const QString& name, const QString& indexText);

    enum class ImportResult { NoFile, Imported, NothingImported };
    ImportResult importProfile(QString* importedIndex = nullptr);

    enum class ModifyResult { EmptyName, Modified };
    ModifyResult modifyProfile(const QString& name, const QString& linkedProgram);

    enum class ResetResult { Cancelled, Reset };
    // After Reset the page selects key function 0, gives the panel's
    // configuration to the engine's side lights (capabilities known) and
    // shows its toast.
    ResetResult resetCurrentProfile();

    // A macro changed in the macro editor: the current profile's copy of it
    // is bound again when one of its keys plays it. True when refreshed.
    bool refreshBoundMacro(const QString& macroIndex, const QString& macroName, const QString& macroFilePath);

    // A profile index as the files take it: plain decimal digits.
    static bool isProfileNumber(const QString& indexText, int* value = nullptr);

private:
    QByteArray profilePath() const;
    bool profileFileExists() const;
    void sendProfileLights(int profileIndex, bool inSwitchCore);

    KeyPathContext* m_context;
    DeviceFiles* m_files;
    KeyFunctionExecutor* m_executor;
    LightCommands* m_lights;
    ProfileView* m_view;
    ProfileDialogs* m_dialogs;
    QString m_desktopPath;
    QString m_currentProfileIndexText;
    QString m_currentProfileName;
    QStringList m_customKeyCodes;
};
