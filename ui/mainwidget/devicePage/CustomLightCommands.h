#pragma once

#include "core/CustomLedKeyRecord.h"
#include "core/HidReportProtocol.h"
#include "core/colorInfoData.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

class DeviceFiles;
class KeyPathContext;
class LightCommands;

// The custom lighting of the current profile without its widgets: the sets
// ("customLed") of the profile file, the Using boxes with the keyboard's two
// custom-lighting slots, saving the drawn keyboard's colours into a set, and
// the transfer of the 6 x 22 key colours as eight reports 0x09 followed by the
// keyboard effect 0x07.
//
// The page keeps the rows (DCustomLightListItem) and the drawn keyboard; it
// hands their values in and applies what comes back (the rows' new Using
// state, the colours to paint). GUI thread only.
class CustomLightCommands
{
public:
    using Grid = HidReportProtocol::KeyColourGrid;
    using CellMask = std::array<std::array<bool, HidReportProtocol::kGridColumns>, HidReportProtocol::kGridRows>;
    static constexpr int kUnusedSetSlot = 2;

    // One row of the custom-light list, as the page's row holds it.
    struct Row
    {
        QString index;
        QString name;
        QString usingText; // "Using" or "UnUsing"
        int usingFlagIndex = -1;
    };
    // One key of the drawn keyboard with its light colour; the caption as the
    // key shows it.
    struct DrawnKey
    {
        int row = 0;
        int column = 0;
        int keyCode = 0;
        QString caption;
        HidReportProtocol::KeyColour colour;
    };

    CustomLightCommands(KeyPathContext* context, DeviceFiles* files, LightCommands* lights);

    // Cells of the 6 x 22 grid that have a key on the drawn keyboard (all by
    // default); a cell without a key is always sent dark.
    void setKeyCells(const CellMask& cells) { m_cells = cells; }

    // ---- reading the current profile's sets ----
    QList<Row> customLightRows() const;
    // The set shown when the list is built: the first one in use, else 0.
    int usingCustomLightIndex() const;
    QList<CustomLedKeyRecord> customLightKeys(const QString& customIndex) const;
    // A set's colours in the grid; keys outside the grid are left out.
    Grid customLightGrid(const QString& customIndex) const;

    // ---- sending ----
    // One report 0x09 (failures are logged).
    bool writeCustomLed(int slot, int packetIndex, const QByteArray& bytes);
    // Eight reports 0x09 with the grid, then the keyboard effect `config` as
    // 0x07, which becomes the profile's last keyboard effect. The page then
    // saves the panel's configuration (ColorWheelTool::saveLightConfig).
    // True when all nine reports were queued.
    bool sendCustomLightColors(int slot, const Grid& grid, const colorInfoData& config);
    // A set (or, blank, all keys dark) sent to a slot; returns the colours
    // sent, for the page to paint on the drawn keyboard.
    Grid sendCustomLight(const QString& customIndex, int slot, bool blank, const colorInfoData& config);

    // ---- the Using boxes ----
    struct UsingChange
    {
        bool send = false;
        QString customIndex;
        int slot = -1;
        bool blank = false;
        // The colours shown on the drawn keyboard were sent, not the stored set.
        bool sentShown = false;
        bool sent = false; // every report was queued
    };
    // The box of rows[row] was toggled: the file and the rows are brought to
    // the new slot assignment (the page applies the rows' Using state to its
    // widgets), and the set (or a blank for a freed slot) is sent. `shown`:
    // the colours the drawn keyboard shows for that row, when it is the row
    // being edited; a set put in use then gets what the user sees, painted
    // or not yet saved, never the stored colours it is about to replace.
    UsingChange onCustomLightUsingStatus(QList<Row>& rows, int row, bool isUsing, const colorInfoData& config,
                                         const Grid* shown = nullptr);

    // ---- OK with the Custom effect ----
    // With the capabilities known: the current set's keys become the drawn
    // keyboard's lit keys (black keys are left out), then the colours go to
    // the set's slot (2 for a set not in use). Without them: the set in use
    // is sent from the file to the current row's slot. Nothing without a
    // current row. True when the keys were saved (with the capabilities
    // known) and every report was queued.
    bool applyCustomEffect(const Row* currentRow, const QList<DrawnKey>& drawnKeys, const colorInfoData& config,
                           bool lightInfoLoaded);
    // A profile switch to a Custom profile: the profile's set in use goes to
    // its slot from the file; nothing on the drawn keyboard is saved.
    void sendUsingCustomLight(const colorInfoData& config);

private:
    QByteArray profileKey() const;
    QByteArray profilePath() const;
    bool saveDrawnKeys(const QString& customIndex, const QList<DrawnKey>& drawnKeys);
    void setRowUsing(Row& row, bool isUsing, int slot);

    KeyPathContext* m_context;
    DeviceFiles* m_files;
    LightCommands* m_lights;
    CellMask m_cells;
};
