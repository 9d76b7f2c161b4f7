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
#include <memory>

class TiXmlElement;

// The store through which every XML file of the program is created, read and
// changed: the macro file, the per-keyboard profile files, the built-in device
// list and default custom lights, and exported profiles and macros.
//
// It keeps nothing between calls: every operation is given the file's path
// (UTF-8), loads the whole file, works on its own copy of the document and,
// when it changes something, saves the whole document back. Texts are UTF-8,
// numbers decimal text. Nothing is reported: a missing file, record or item
// leaves the file and the caller's data as they were, and a file that is
// missing or does not parse is never created or rewritten by a changing
// operation. Output arguments are pointers; a null one is ignored.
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

    xmlInterface();
    ~xmlInterface() override;

    // Files and records (macro file, and profiles where noted).
    void CreateXmlFile(const char* path);
    NodeHandle FindNode(const char* path, const char* key);
    void DeleteNode(const char* path, const char* key);
    void ModifyNodeName(const char* path, const char* key, const char* name);
    void SelectAllNodes(const char* path, QList<IndexNamePair>* pairs);

    // Macros and their events. An event is found by its press's mark.
    void AddMacroNode(const char* path, const char* index, const char* name);
    void AddMacroItems(const char* path, const char* key, const QList<MacroEventRecord>& events);
    // Inserts the events, in list order, before the event at position (0 is
    // the first); a position past the last event appends them.
    void InsertToSpecifyPositionItem(const char* path, const char* key, int position,
                                     const QList<MacroEventRecord>& events);
    void DeleteItem(const char* path, const char* key, const char* condition);
    void UpDateItem(const char* path, const char* key, const char* condition, int skipFirst,
                    const MacroEventRecord& event);
    void MoveItem(const char* path, const char* key, const char* condition, int direction,
                  int second);
    void SelectAll(const char* path, const char* key, QList<MacroEventRecord>* events);

    // Profiles.
    void AddProfileNode(const char* path, const char* index, const char* name,
                        const char* proFileAppName, const char* proFileAppIco);
    void SelectAllProfileNodes(const char* path, QList<IndexNamePair>* pairs);
    void SelectProfileNode(const char* path, const char* profileKey, ProfileRecord* record);
    void ModifyProfileNode(const char* path, const char* profileKey, const char* name,
                           const char* proFileAppName, const char* proFileAppIco);
    void ExportNode(const char* path, const char* profileKey, const char* targetPath);
    void ImportNode(const char* path, const char* importPath, const char* key);

    // Key assignments of a profile.
    void AddKeyItem(const char* path, const char* profileKey, const char* keyCode,
                    const char* keyChar, const char* operateType, const char* repeatNum,
                    const char* mode, const char* Value);
    void DeleteKeyItem(const char* path, const char* profileKey, const char* keyCode);
    void SelectKeyItem(const char* path, const char* profileKey, const char* keyCode,
                       KeyAssignRecord* record);
    void SelectAllKeyCodes(const char* path, const char* profileKey, QStringList* keyCodes);
    int CountKeyItemsByValue(const char* path, const char* profileKey, const char* operateType,
                             const char* value);

    // Copies of the macros bound to keys.
    void AddBindMacro(const char* path, const char* profileKey, const char* index,
                      const char* name, const QList<MacroEventRecord>& events);
    void DeleteBindMacro(const char* path, const char* profileKey, const char* index,
                         const char* name);
    void SelectBindMacroItems(const char* path, const char* profileKey, const char* macroKey,
                              QList<MacroEventRecord>* events);

    // Game-mode switches.
    void ModifyFunctionSetting(const char* path, const char* profileKey, const char* feature1,
                               const char* feature2, const char* feature3, const char* feature4);
    void SelectFunctionSetting(const char* path, const char* profileKey,
                               FunctionSettingRecord* record);

    // Light configurations; the selector 0, 1 or 2 picks light0, light1 or light2.
    void AddLightItem(const char* path, const char* profileKey, const colorInfoData& data);
    bool SelectLightItem(const char* path, const char* profileKey, int selector, int ledType,
                         colorInfoData* data);
    void ModifyLightItem(const char* path, const char* profileKey, int selector, int ledType,
                         const colorInfoData& data);
    bool IsHaveLightItem(const char* path, const char* profileKey, int selector, int ledType);

    // Colour swatches.
    void AddCustomColorItem(const char* path, const char* profileKey, int index, int actionStatus,
                            int colorR, int colorG, int colorB, int transparentNum);
    void SelectCustomColorItems(const char* path, const char* profileKey,
                                QList<CustomColorRecord>* records);
    void DeleteCustomColorItem(const char* path, const char* profileKey, const char* index);

    // Custom lights: the profile and the light are found by their index only.
    void AddCustomLedNode(const char* path, const char* profileIndex, const char* index,
                          const char* name, const char* isUsing, int usingFlagIndex);
    void AddCustomLedItem(const char* path, const char* profileIndex, const char* customLedIndex,
                          const CustomLedKeyRecord& record);
    void SelectAllCustomLedNodes(const char* path, const char* profileIndex,
                                 QList<CustomLedRecord>* records);
    void SelectCustomLedItems(const char* path, const char* profileIndex,
                              const char* customLedIndex, QList<CustomLedKeyRecord>* records);
    void ModifyCustomLedName(const char* path, const char* profileIndex,
                             const char* customLedIndex, const char* name);
    void ModifyCustomLedUsing(const char* path, const char* profileIndex,
                              const char* customLedIndex, const char* isUsing,
                              int usingFlagIndex);
    int SelectUsingCustomLedIndex(const char* path, const char* profileIndex);
    void ClearCustomLedItems(const char* path, const char* profileIndex,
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
