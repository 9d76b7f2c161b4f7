#pragma once

#include "core/CustomColorRecord.h"
#include "core/CustomLedKeyRecord.h"
#include "core/CustomLedRecord.h"
#include "core/FunctionSettingRecord.h"
#include "core/HidListRecord.h"
#include "core/IndexNamePair.h"
#include "core/KeyAssignRecord.h"
#include "core/MacroEventRecord.h"
#include "core/ProfileRecord.h"
#include "core/colorInfoData.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class TiXmlElement;

// The store through which every XML file of the program is created, read and
// changed: the macro file, the per-keyboard profile files, the built-in device
// list and default custom lights, and exported profiles and macros.
//
// It keeps nothing between calls: every operation is given the file's path
// (UTF-8), loads the whole file, works on its own copy of the document and,
// when it changes something, saves the whole document back. Texts are UTF-8,
// numbers decimal text; bytes of a file that do not form UTF-8 are read as
// Latin-1 characters, so a changed file is saved back as UTF-8. A missing
// file, record or item leaves the file and the caller's data as they were,
// and a file that is missing, empty, holds a NUL byte, is too deeply nested
// or does not parse is never created or rewritten by a changing operation.
// Every changing operation returns true when its change is on disk, and false
// when it changed nothing: the file could not be read, what it works on was
// not found, or the save failed (the file is then the one that was there
// before). Output arguments are pointers; a null one is ignored.
//
// A key finds a record of the root: first the record whose index equals the
// key, else the first record with any attribute equal to it (so a name finds
// its record too). An empty key finds nothing.
//
// Safe to use from several threads: one lock serialises all file access and
// saves replace the file atomically.
class xmlInterface : public QObject
{
    Q_OBJECT
public:
    // The record element of a key. It keeps its document alive for as long
    // as the caller holds it.
    using NodeHandle = std::shared_ptr<const TiXmlElement>;

    // One user action on the key assignments of a profile, made on the loaded
    // file and saved at once by EditKeyAssignments, so the file never holds
    // half of it. Valid only inside that call.
    class KeyAssignmentEdit
    {
    public:
        // Copies the key's item into record; false (record untouched) when the
        // key has none.
        bool readKeyItem(const char* keyCode, KeyAssignRecord* record) const;
        // Items of the profile with this operateType and Value.
        int countKeyItemsByValue(const char* operateType, const char* value) const;
        // Removes the key's item, whatever its kind; nothing when it has none.
        void deleteKeyItem(const char* keyCode);
        // Appends the item at the end of the profile's key section.
        void addKeyItem(const KeyAssignRecord& item);
        // The profile's copies of bound macros, found by their index only.
        void deleteBindMacro(const char* index);
        void addBindMacro(const char* index, const char* name,
                          const QList<MacroEventRecord>& events);

    private:
        friend class xmlInterface;
        explicit KeyAssignmentEdit(TiXmlElement* profile);

        TiXmlElement* m_profile;
        bool m_changed = false;
        bool m_failed = false;
    };

    xmlInterface();
    ~xmlInterface() override;

    // Files and records (macro file, and profiles where noted).
    bool CreateXmlFile(const char* path);
    // Whether the file exists and every operation can read it.
    bool IsReadableFile(const char* path);
    NodeHandle FindNode(const char* path, const char* key);
    bool DeleteNode(const char* path, const char* key);
    bool ModifyNodeName(const char* path, const char* key, const char* name);
    void SelectAllNodes(const char* path, QList<IndexNamePair>* pairs);

    // Macros and their events. An event is found by its press's mark.
    bool AddMacroNode(const char* path, const char* index, const char* name);
    bool AddMacroItems(const char* path, const char* key, const QList<MacroEventRecord>& events);
    // Inserts the events, in list order, before the event at position (0 is
    // the first); a position past the last event appends them.
    bool InsertToSpecifyPositionItem(const char* path, const char* key, int position,
                                     const QList<MacroEventRecord>& events);
    bool DeleteItem(const char* path, const char* key, const char* condition);
    // Removes every event of the macro, which keeps its place, index and name.
    bool ClearMacroItems(const char* path, const char* key);
    bool UpDateItem(const char* path, const char* key, const char* condition, int skipFirst,
                    const MacroEventRecord& event);
    bool MoveItem(const char* path, const char* key, const char* condition, int direction,
                  int second);
    void SelectAll(const char* path, const char* key, QList<MacroEventRecord>* events);

    // Profiles.
    bool AddProfileNode(const char* path, const char* index, const char* name,
                        const char* proFileAppName, const char* proFileAppIco);
    void SelectAllProfileNodes(const char* path, QList<IndexNamePair>* pairs);
    void SelectProfileNode(const char* path, const char* profileKey, ProfileRecord* record);
    bool ModifyProfileNode(const char* path, const char* profileKey, const char* name,
                           const char* proFileAppName, const char* proFileAppIco);
    bool ExportNode(const char* path, const char* profileKey, const char* targetPath);
    bool ImportNode(const char* path, const char* importPath, const char* key);

    // Key assignments of a profile.
    bool AddKeyItem(const char* path, const char* profileKey, const char* keyCode,
                    const char* keyChar, const char* operateType, const char* repeatNum,
                    const char* mode, const char* Value);
    bool DeleteKeyItem(const char* path, const char* profileKey, const char* keyCode);
    void SelectKeyItem(const char* path, const char* profileKey, const char* keyCode,
                       KeyAssignRecord* record);
    // Runs edit on the profile and saves the file once, when it changed
    // something. False when the file or the profile cannot be read, a change
    // found no place for itself (a missing section) or the save failed; the
    // file is then left as it was.
    bool EditKeyAssignments(const char* path, const char* profileKey,
                            const std::function<void(KeyAssignmentEdit&)>& edit);
    void SelectAllKeyCodes(const char* path, const char* profileKey, QStringList* keyCodes);
    int CountKeyItemsByValue(const char* path, const char* profileKey, const char* operateType,
                             const char* value);

    // Copies of the macros bound to keys, found by their index only: copies
    // are named after macros, and a name may equal another copy's index.
    bool AddBindMacro(const char* path, const char* profileKey, const char* index,
                      const char* name, const QList<MacroEventRecord>& events);
    bool DeleteBindMacro(const char* path, const char* profileKey, const char* index,
                         const char* name);
    void SelectBindMacroItems(const char* path, const char* profileKey, const char* macroKey,
                              QList<MacroEventRecord>* events);

    // Game-mode switches.
    bool ModifyFunctionSetting(const char* path, const char* profileKey, const char* feature1,
                               const char* feature2, const char* feature3, const char* feature4);
    void SelectFunctionSetting(const char* path, const char* profileKey,
                               FunctionSettingRecord* record);

    // Light configurations; the selector 0, 1 or 2 picks light0, light1 or light2.
    bool AddLightItem(const char* path, const char* profileKey, const colorInfoData& data);
    bool SelectLightItem(const char* path, const char* profileKey, int selector, int ledType,
                         colorInfoData* data);
    bool ModifyLightItem(const char* path, const char* profileKey, int selector, int ledType,
                         const colorInfoData& data);
    bool IsHaveLightItem(const char* path, const char* profileKey, int selector, int ledType);

    // Colour swatches.
    bool AddCustomColorItem(const char* path, const char* profileKey, int index, int actionStatus,
                            int colorR, int colorG, int colorB, int transparentNum);
    void SelectCustomColorItems(const char* path, const char* profileKey,
                                QList<CustomColorRecord>* records);
    bool DeleteCustomColorItem(const char* path, const char* profileKey, const char* index);

    // Custom lights: the profile and the light are found by their index only.
    bool AddCustomLedNode(const char* path, const char* profileIndex, const char* index,
                          const char* name, const char* isUsing, int usingFlagIndex);
    bool AddCustomLedItem(const char* path, const char* profileIndex, const char* customLedIndex,
                          const CustomLedKeyRecord& record);
    void SelectAllCustomLedNodes(const char* path, const char* profileIndex,
                                 QList<CustomLedRecord>* records);
    void SelectCustomLedItems(const char* path, const char* profileIndex,
                              const char* customLedIndex, QList<CustomLedKeyRecord>* records);
    bool ModifyCustomLedName(const char* path, const char* profileIndex,
                             const char* customLedIndex, const char* name);
    bool ModifyCustomLedUsing(const char* path, const char* profileIndex,
                              const char* customLedIndex, const char* isUsing,
                              int usingFlagIndex);
    int SelectUsingCustomLedIndex(const char* path, const char* profileIndex);
    bool ClearCustomLedItems(const char* path, const char* profileIndex,
                             const char* customLedIndex);
    // The custom light's key items become `records`, in one load and one
    // save. False when the file, the profile or the custom light is missing,
    // or the file could not be saved; the file is then unchanged.
    bool ReplaceCustomLedItems(const char* path, const char* profileIndex, const char* customLedIndex,
                               const QList<CustomLedKeyRecord>& records);
    void SelectDefaultCustomLedItems(const char* path, const char* customLedIndex,
                                     QList<CustomLedKeyRecord>* records);

    // The built-in device list.
    void SelectHidList(const char* path, QList<HidListRecord>* records);
};
