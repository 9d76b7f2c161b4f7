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
    // The loaded keyboard's current profile, as its files keep it.
    int profileIndex() const;
    QString currentProfileIndexText() const { return QString::number(profileIndex()); }
    // Key codes (decimal text) of the current profile's key items: loaded
    // with the profile, then followed as key pages write or remove items.
    // Each code is listed once.
    QStringList customKeyCodes() const { return m_customKeyCodes; }
    void keyAssigned(int keyCode);
    void keyUnassigned(int keyCode);
    // No profile is in effect any more (a keyboard is being loaded, or its
    // files could not be): empty key table, no key marks.
    void forgetProfile();

    // ---- switching ----
    // Makes profile n current: "Profile/lastProfileIndex", the profile's own
    // light settings, key table, marks, name, pages and the profile's
    // keyboard and side lights.
    void changeProfile(int profileIndex);
    // The switch-profile key function: a profile that the file does not hold
    // changes nothing (logged); false then.
    bool switchProfileByKey(int profileIndex);
    // The complete switch of a profile-list click: changeProfile runs and the
    // profile's lights are sent once more. False (nothing done) for an index
    // that is not a profile number.
    struct Switched
    {
        bool switched = false;
        QString name;
        QString appName;
    };
    Switched switchToProfile(const QString& indexText);
    // A new or reset profile's default light items and light settings file;
    // false when any of them could not be written.
    bool initProfileLightConfig(int profileIndex);

    // ---- the list ----
    QList<IndexNamePair> profiles() const;
    ProfileRecord profileHeader(const QString& indexText) const;

    // NoDevice: no keyboard is loaded, nothing changes. Failed: the profile
    // file took no new profile (it cannot be read or written); nothing else
    // was created for it. Incomplete: the profile is in the file (newIndex
    // set) but some of its default lights, custom lights or its light
    // settings file could not be written; it is used like an imported one,
    // which has none of them either.
    enum class AddResult { NoDevice, FileCreated, Added, Incomplete, Failed };
    AddResult addProfile(int* newIndex = nullptr);

    // DeletedCurrent: the current profile went; `next` is the profile the
    // page switches to (the first remaining, with a complete switch).
    // Failed: the profile file still holds the profile; nothing was removed.
    enum class DeleteResult { KeepOne, Deleted, DeletedCurrent, Failed };
    DeleteResult deleteProfile(const QString& indexText, IndexNamePair* next = nullptr);

    enum class ExportResult { NoFolder, Exported, Failed };
    ExportResult exportProfile(const QString& indexText, const QString& name, QString* exportPath = nullptr);
    // The file name an export into a folder gets: the profile's name made a
    // plain file name (no separators or control characters, at most 240
    // bytes), "Profile<index>" when nothing of it remains.
    static QString exportFileName(const QString& name, const QString& indexText);

    enum class ImportResult { NoFile, Imported, NothingImported };
    ImportResult importProfile(QString* importedIndex = nullptr);

    // Failed: the profile file does not hold the new name and program.
    enum class ModifyResult { EmptyName, Modified, Failed };
    ModifyResult modifyProfile(const QString& name, const QString& linkedProgram);

    // Failed: the profile could not be rewritten (nothing else changed), its
    // default lights, custom lights or light settings could not all be
    // written, or the keyboard could not be told.
    enum class ResetResult { Cancelled, Reset, Failed };
    // After Reset (or Failed once the file was rewritten) the page selects
    // key function 0, gives the panel's configuration to the engine's side
    // lights (capabilities known) and shows its toast.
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
    bool rewriteProfile(int profileIndex);
    void tellProfileListChanged() const;

    KeyPathContext* m_context;
    DeviceFiles* m_files;
    KeyFunctionExecutor* m_executor;
    LightCommands* m_lights;
    ProfileView* m_view;
    ProfileDialogs* m_dialogs;
    QString m_desktopPath;
    QStringList m_customKeyCodes;
};
