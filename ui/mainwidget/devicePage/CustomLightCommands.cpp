/*
 * Reads a profile's custom light sets and their key colours through the key path's xmlInterface
 * store, and sends a grid of key colours to a keyboard slot as customLedPackets reports, followed
 * by the keyboard effect through LightCommands. When a row's Using box is toggled, it keeps the
 * rows and the store in step and picks the slot the set goes to. With a null context, reads return
 * empty results and sends report failure. Before each colour send, m_cells (set by setKeyCells)
 * blanks the cells that have no drawn key. applyCustomEffect saves the drawn keys into the current
 * set in a single replace, then sends them.
 */
#include "ui/mainwidget/devicePage/CustomLightCommands.h"

#include "core/CustomLedRecord.h"
#include "core/FixedText.h"
#include "core/xmlInterface.h"
#include "ui/mainwidget/devicePage/DeviceFiles.h"
#include "ui/mainwidget/devicePage/KeyPathContext.h"
#include "ui/mainwidget/devicePage/LightCommands.h"

#include <QDebug>
#include <QThread>

#include <algorithm>

namespace {
// The text a row's usingText holds and the file stores; rows count as in use only when their text
// equals kUsing exactly.
const QString kUsing = QStringLiteral("Using");
const QString kUnUsing = QStringLiteral("UnUsing");
// The only key code below 0 that a saved set keeps.
constexpr int kKeptNegativeKeyCode = -10;
// Lets the keyboard take in the colours before the effect that shows them.
constexpr int kPauseBeforeEffectMs = 5;

// Both the stored key indexes and the drawn keys pass through this check, so a record outside the
// grid is skipped instead of writing past the arrays.
bool isInGrid(int row, int column)
{
    return row >= 0 && row < HidReportProtocol::kGridRows && column >= 0 && column < HidReportProtocol::kGridColumns;
}

bool isBlack(const HidReportProtocol::KeyColour& c)
{
    return c.r == 0 && c.g == 0 && c.b == 0;
}

// Stored colours are ints; clamping first means a bad value saturates instead of wrapping, e.g.
// 300 becomes 255 and -4 becomes 0.
unsigned char colourByte(int value)
{
    return static_cast<unsigned char>(qBound(0, value, 255));
}

// Slots 0 and 1 are the two keyboard slots a set can hold; kUnusedSetSlot (2) is where a set not
// in use is sent.
bool isKeyboardSlot(int slot)
{
    return slot == 0 || slot == 1;
}
} // namespace

CustomLightCommands::CustomLightCommands(KeyPathContext* context, DeviceFiles* files, LightCommands* lights)
    : m_context(context)
    , m_files(files)
    , m_lights(lights)
{
    // Every cell starts as having a key, so nothing is blanked until the page calls setKeyCells.
    for (auto& row : m_cells)
        row.fill(true);
}

QByteArray CustomLightCommands::profileKey() const
{
    // The profile index as decimal text, e.g. index 3 gives "3"; empty without a context, like
    // profilePath.
    return m_context ? QByteArray::number(m_context->profile().index) : QByteArray();
}

QByteArray CustomLightCommands::profilePath() const
{
    return m_context ? m_context->profile().path : QByteArray();
}

// ---------------------------------------------------------------- reading

QList<CustomLightCommands::Row> CustomLightCommands::customLightRows() const
{
    QList<Row> rows;
    xmlInterface* store = m_context ? m_context->store() : nullptr;
    if (store == nullptr)
        return rows;
    QList<CustomLedRecord> records;
    store->SelectAllCustomLedNodes(profilePath().constData(), profileKey().constData(), &records);
    for (const CustomLedRecord& r : records)
        rows << Row{FixedText::toString(r.index), FixedText::toString(r.name), FixedText::toString(r.isUsing),
                    r.usingFlagIndex};
    return rows;
}

int CustomLightCommands::usingCustomLightIndex() const
{
    xmlInterface* store = m_context ? m_context->store() : nullptr;
    if (store == nullptr)
        return 0;
    const int index = store->SelectUsingCustomLedIndex(profilePath().constData(), profileKey().constData());
    // A negative answer from the store is shown as set 0.
    return index < 0 ? 0 : index;
}

QList<CustomLedKeyRecord> CustomLightCommands::customLightKeys(const QString& customIndex) const
{
    QList<CustomLedKeyRecord> keys;
    if (xmlInterface* store = m_context ? m_context->store() : nullptr)
        store->SelectCustomLedItems(profilePath().constData(), profileKey().constData(),
                                    customIndex.toUtf8().constData(), &keys);
    return keys;
}

CustomLightCommands::Grid CustomLightCommands::customLightGrid(const QString& customIndex) const
{
    // Zero-initialised, so cells with no stored key stay black.
    Grid grid{};
    for (const CustomLedKeyRecord& key : customLightKeys(customIndex)) {
        if (!isInGrid(key.indexX, key.indexY))
            continue;
        // indexX is taken as the row and indexY as the column, the same order saveDrawnKeys writes
        // them in.
        grid[key.indexX][key.indexY] = {colourByte(key.colorR), colourByte(key.colorG), colourByte(key.colorB)};
    }
    return grid;
}

// ---------------------------------------------------------------- sending

bool CustomLightCommands::writeCustomLed(int slot, int packetIndex, const QByteArray& bytes)
{
    // Both slot and packetIndex are narrowed to a byte, so values above 255 wrap.
    const HidOutputReport report = HidReportProtocol::customLedPacket(static_cast<unsigned char>(slot),
                                                                      static_cast<unsigned char>(packetIndex), bytes);
    if (m_context == nullptr || m_context->queueReport(report) != KeyPathContext::QueueResult::Queued) {
        qDebug().noquote() << "USB serial port [Write custom-Led] Failed ...";
        return false;
    }
    return true;
}

bool CustomLightCommands::sendCustomLightColors(int slot, const Grid& grid, const colorInfoData& config)
{
    // A copy: the caller's grid stays as it was while cells without a key are zeroed for the send.
    Grid sent = grid;
    for (int row = 0; row < HidReportProtocol::kGridRows; ++row) {
        for (int column = 0; column < HidReportProtocol::kGridColumns; ++column) {
            if (!m_cells[row][column])
                sent[row][column] = {};
        }
    }
    const auto packets = HidReportProtocol::customLedPackets(static_cast<unsigned char>(slot), sent);
    bool queued = true;
    // A failed packet does not stop the loop; the remaining packets are still queued and only the
    // result turns false.
    for (const HidOutputReport& packet : packets) {
        if (m_context == nullptr || m_context->queueReport(packet) != KeyPathContext::QueueResult::Queued) {
            qDebug().noquote() << "USB serial port [Write custom-Led] Failed ...";
            queued = false;
        }
    }
    // QThread::msleep blocks the calling thread, here the GUI thread, for the whole pause.
    QThread::msleep(kPauseBeforeEffectMs);
    qDebug().noquote() << "--------------------------------------- ************ colorData info [colorData.ledType]:"
                       << config.ledType;
    // send0x07Cmd is called first, so the effect goes out even after a colour packet failed; the
    // result is true only when both succeeded, and false without LightCommands.
    queued = m_lights != nullptr && m_lights->send0x07Cmd(config) && queued;
    // The effect type is recorded as the last keyboard effect whether or not the sends were
    // queued.
    if (m_files)
        m_files->storeLastKeyboardLightType(config.ledType);
    return queued;
}

CustomLightCommands::Grid CustomLightCommands::sendCustomLight(const QString& customIndex, int slot, bool blank,
                                                               const colorInfoData& config)
{
    const Grid grid = blank ? Grid{} : customLightGrid(customIndex);
    // The send result is dropped: the caller gets the grid that was meant to be shown, not whether
    // it arrived.
    sendCustomLightColors(slot, grid, config);
    return grid;
}

// ---------------------------------------------------------------- Using boxes

void CustomLightCommands::setRowUsing(Row& row, bool isUsing, int slot)
{
    // The row copy is changed first and then written to the store; a failed store write is not
    // reported, so the row and the file can differ.
    row.usingText = isUsing ? kUsing : kUnUsing;
    row.usingFlagIndex = slot;
    if (xmlInterface* store = m_context ? m_context->store() : nullptr)
        store->ModifyCustomLedUsing(profilePath().constData(), profileKey().constData(),
                                    row.index.toUtf8().constData(), row.usingText.toUtf8().constData(), slot);
}

CustomLightCommands::UsingChange CustomLightCommands::onCustomLightUsingStatus(QList<Row>& rows, int row,
                                                                               bool isUsing,
                                                                               const colorInfoData& config,
                                                                               const Grid* shown)
{
    UsingChange change;
    // An out-of-range row gives the default change (send false), so the page changes nothing.
    if (row < 0 || row >= rows.size())
        return change;
    Row& toggled = rows[row];
    if (!isUsing) {
        qDebug().noquote() << "------------------------ *** isUsing == false *** ------------------------";
        // Read before setRowUsing overwrites usingFlagIndex with -1.
        const int freedSlot = toggled.usingFlagIndex;
        setRowUsing(toggled, false, -1);
        // Only a slot of the keyboard can be blanked; a set that held none
        // has nothing to clear there.
        if (!isKeyboardSlot(freedSlot))
            return change;
        // Fields in order: send, customIndex, slot, blank. The freed slot gets an all-dark grid.
        change = {true, toggled.index, freedSlot, true};
        change.sent = sendCustomLightColors(change.slot, Grid{}, config);
        return change;
    }
    qDebug().noquote() << "------------------------ *** isUsing == true *** ------------------------";
    QList<int> inUse;
    for (int i = 0; i < rows.size(); ++i) {
        if (i != row && rows[i].usingText == kUsing)
            inUse << i;
    }
    // Returns the first other in-use row holding that slot, or -1 when none does.
    const auto rowWithSlot = [&](int slot) {
        for (int i : inUse) {
            if (rows[i].usingFlagIndex == slot)
                return i;
        }
        return -1;
    };
    // With no other set in use, the new one takes slot 0.
    int slot = 0;
    // Two others in use: the holder of slot 1 is released and the new set takes slot 1, so the
    // holder of slot 0 keeps it. E.g. A on 0 and B on 1, toggling C: B becomes UnUsing and C gets
    // 1.
    if (inUse.size() == 2) {
        const int holder = rowWithSlot(1);
        if (holder >= 0)
            setRowUsing(rows[holder], false, -1);
        slot = 1;
    } else if (inUse.size() == 1) {
        // One other in use: the first free keyboard slot. E.g. the other holds 0, so the new one
        // gets 1; the other holds 2, so it gets 0.
        slot = rowWithSlot(0) < 0 ? 0 : (rowWithSlot(1) < 0 ? 1 : -1);
    } else if (inUse.size() > 2) {
        // More than two others in use: no row, file or slot changes and nothing is sent.
        return change;
    }
    setRowUsing(rows[row], true, slot);
    change = {true, rows[row].index, slot, false};
    change.sentShown = shown != nullptr;
    // The released holder of slot 1 needs no blank: the new set overwrites that slot in this send.
    change.sent = sendCustomLightColors(change.slot, shown ? *shown : customLightGrid(change.customIndex), config);
    return change;
}

// ---------------------------------------------------------------- applying

// One load and one save for the whole set, so that an interrupted save never
// leaves it half written.
bool CustomLightCommands::saveDrawnKeys(const QString& customIndex, const QList<DrawnKey>& drawnKeys)
{
    xmlInterface* store = m_context ? m_context->store() : nullptr;
    if (store == nullptr)
        return false;
    QList<CustomLedKeyRecord> records;
    QList<DrawnKey> ordered = drawnKeys;
    // Sorted by row, then column, so the stored items follow grid order whatever order the page
    // lists its keys in.
    std::sort(ordered.begin(), ordered.end(), [](const DrawnKey& a, const DrawnKey& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    for (const DrawnKey& key : ordered) {
        if (!isInGrid(key.row, key.column) || isBlack(key.colour))
            continue;
        // Negative key codes are dropped, apart from the one code kept by the constant above.
        if (key.keyCode < 0 && key.keyCode != kKeptNegativeKeyCode)
            continue;
        CustomLedKeyRecord record;
        FixedText::copy(record.keyCode, QByteArray::number(key.keyCode).constData());
        FixedText::copy(record.codeName, key.caption);
        record.indexX = key.row;
        record.indexY = key.column;
        record.colorR = key.colour.r;
        record.colorG = key.colour.g;
        record.colorB = key.colour.b;
        // Every saved record gets the same transparentNum.
        record.transparentNum = 128;
        records << record;
    }
    // An empty record list still reaches the store, so painting every key black empties the set.
    return store->ReplaceCustomLedItems(profilePath().constData(), profileKey().constData(),
                                        customIndex.toUtf8().constData(), records);
}

bool CustomLightCommands::applyCustomEffect(const Row* currentRow, const QList<DrawnKey>& drawnKeys,
                                            const colorInfoData& config, bool lightInfoLoaded)
{
    if (currentRow == nullptr)
        return false;
    // A set marked Using but holding no keyboard slot is treated as not in use and sent to slot 2.
    const bool inUse = currentRow->usingText == kUsing && isKeyboardSlot(currentRow->usingFlagIndex);
    const int slot = inUse ? currentRow->usingFlagIndex : kUnusedSetSlot;
    if (lightInfoLoaded) {
        const bool saved = saveDrawnKeys(currentRow->index, drawnKeys);
        if (!saved)
            qDebug().noquote() << "---------- *** Save custom light Failed *** ----------";
        // Built from every drawn key, black ones included, so the send matches the drawn keyboard
        // even where the save left keys out or failed.
        Grid grid{};
        for (const DrawnKey& key : drawnKeys) {
            if (isInGrid(key.row, key.column))
                grid[key.row][key.column] = key.colour;
        }
        return sendCustomLightColors(slot, grid, config) && saved;
    }
    // Without known capabilities nothing is saved; the set is sent as stored in the file.
    return sendCustomLightColors(slot, customLightGrid(currentRow->index), config);
}

void CustomLightCommands::sendUsingCustomLight(const colorInfoData& config)
{
    const QString index = QString::number(usingCustomLightIndex());
    int slot = kUnusedSetSlot;
    // No break: when several rows match, the last one decides the slot; with none the set goes to
    // slot 2.
    for (const Row& row : customLightRows()) {
        if (row.index == index && row.usingText == kUsing && isKeyboardSlot(row.usingFlagIndex))
            slot = row.usingFlagIndex;
    }
    sendCustomLight(index, slot, false, config);
}
