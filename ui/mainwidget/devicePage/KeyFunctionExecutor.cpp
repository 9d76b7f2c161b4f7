/*
 * Carries out the functions of the loaded key table for key events handed in by the dispatcher.
 * Each press looks up its key's record, keeps a copy by event slot and performs it; the matching
 * release performs that same copy with isDown 0. Most functions change one composed key state,
 * guarded by m_keyMutex and written back as the six-key report. Mouse functions count holds per
 * button and wheel direction, and multimedia functions keep three media bytes; both write their
 * own reports. Table and light settings are swapped under the context's key-event lock, and
 * writers hold m_writeOrderMutex from copying the state until the report is queued.
 */
#include "ui/mainwidget/devicePage/KeyFunctionExecutor.h"

#include "core/FixedText.h"
#include "core/platform/ApplicationLauncher.h"
#include "core/platform/TextClipboard.h"
#include "core/xmlInterface.h"
#include "ui/mainwidget/devicePage/KeyLightReaction.h"
#include "ui/mainwidget/devicePage/KeyPathContext.h"
#include "ui/mainwidget/devicePage/KeyReportTables.h"
#include "ui/mainwidget/devicePage/MacroPlaybackControl.h"
#include "ui/mainwidget/devicePage/ProfileSwitchRequest.h"

#include <QDebug>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

namespace {
// Values of a record's operateType field after fieldToInt; -1 is what defaultRecord stores, so an
// unassigned key keeps its own function.
enum OperateType {
    KeepOwnFunction = -1,
    Remap = 0,
    Macro = 1,
    Combination = 2,
    Multimedia = 3,
    Mouse = 4,
    Disabled = 5,
    Text = 6,
    SwitchProfile = 7,
    LaunchApplication = 8,
    Shortcut = 9,
};

// Usages 0xE0..0xE7 are modifiers and become bits 0..7 of byte 0 of the key state, not slot
// entries.
constexpr int kFirstModifier = 0xE0;
constexpr int kLastModifier = 0xE7;
// Usage slots are bytes 2..7 of the key state, six in all; m_sixKeyIndex runs from kFirstSlot up
// to kSlotEnd.
constexpr int kFirstSlot = 2;
constexpr int kSlotEnd = 8;
constexpr int kLeftCtrl = 0xE0;
constexpr int kUsageV = 0x19;
// This effect is given the reaction (0, 0) on press and on release, instead of the key's place in
// the grid.
constexpr int kSpeedRespond = 12;

// Keyboard effects that react to key presses.
constexpr int kReactiveEffects[] = {6, 7, 8, 11, 12, 16};

struct HotKey
{
    int modifier;
    int key;
};
// Indexed by the Shortcut record's Value, so the order of entries decides which stored value plays
// which pair.
constexpr HotKey kHotKeys[] = {
    {0xE2, 0x3D}, // Alt+F4
    {0xE2, 0x2B}, // Alt+Tab
    {0xE3, 0x07}, // GUI+D
    {0xE3, 0x08}, // GUI+E
    {0xE3, 0x0F}, // GUI+L
    {0xE0, 0x06}, // Ctrl+C
    {0xE0, 0x1B}, // Ctrl+X
    {0xE0, 0x19}, // Ctrl+V
    {0xE0, 0x09}, // Ctrl+F
    {0xE0, 0x11}, // Ctrl+N
    {0xE0, 0x13}, // Ctrl+P
    {0xE0, 0x16}, // Ctrl+S
};

// A mouse action: button bits held by a press, or a wheel step.
struct MouseStep
{
    int buttons;
    int wheel;
};
// Button values are bits of the mouse report's button byte. Any unknown action gives {0, 0}, which
// changes no count but still makes playMouseKey write the mouse report.
MouseStep mouseStep(int action)
{
    switch (action) {
    case 0:
        return {1, 0}; // left
    case 1:
        return {4, 0}; // middle
    case 2:
        return {2, 0}; // right
    case 3:
        return {0, 1}; // wheel up
    case 4:
        return {0, -1}; // wheel down
    case 5:
        return {8, 0}; // forward
    case 6:
        return {16, 0}; // back
    default:
        return {0, 0};
    }
}

bool isModifier(int usage)
{
    return usage >= kFirstModifier && usage <= kLastModifier;
}

// A whole decimal number (blanks around it allowed), else no value.
bool strictDecimal(const QString& text, int* value)
{
    // Signs are rejected, so no negative value passes. A number too large for int fails toInt and
    // returns false, with *value set to 0 by toInt.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    for (const QChar c : trimmed)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    bool ok = false;
    *value = trimmed.toInt(&ok);
    return ok;
}

// Position of a key code in a code table of report 0x06, or the given bit.
int mediaBitPosition(int category, int keyCode, int bit)
{
    // A bit given in 0..7 wins over the lookup. Otherwise the key code is searched in the
    // category's eight codes, e.g. a code at entry 3 gives 3; no table or no match gives -1.
    if (bit >= 0 && bit < 8)
        return bit;
    const int* table = KeyReportTables::codeTable(category);
    if (!table)
        return -1;
    const int* found = std::find(table, table + 8, keyCode);
    return found == table + 8 ? -1 : int(found - table);
}
} // namespace

KeyFunctionExecutor::KeyFunctionExecutor(KeyPathContext* context, TextClipboard* clipboard,
                                         ApplicationLauncher* launcher)
    : m_context(context)
    , m_clipboard(clipboard)
    , m_launcher(launcher)
    , m_keyTable(defaultTable())
{
}

KeyFunctionExecutor::~KeyFunctionExecutor() = default;

void KeyFunctionExecutor::setMacroControl(MacroPlaybackControl* macros)
{
    m_macros = macros;
}

void KeyFunctionExecutor::setProfileSwitch(ProfileSwitchRequest* profileSwitch)
{
    m_profileSwitch = profileSwitch;
}

void KeyFunctionExecutor::setLightReaction(KeyLightReaction* reaction)
{
    // The lock is taken because reactsWithLight reads these settings while key states are answered
    // on a reader thread.
    const auto keyEvents = m_context->lockKeyEvents();
    m_lightReaction = reaction;
}

void KeyFunctionExecutor::setLightInfoLoaded(bool loaded)
{
    const auto keyEvents = m_context->lockKeyEvents();
    m_isLightInfoLoading = loaded;
}

void KeyFunctionExecutor::setKeyboardLightType(int ledType)
{
    const auto keyEvents = m_context->lockKeyEvents();
    m_keyboardLightType = ledType;
}

void KeyFunctionExecutor::setKeyPositions(const QHash<int, QPoint>& positions)
{
    const auto keyEvents = m_context->lockKeyEvents();
    m_keyPositions = positions;
}

// ---- key table ----

KeyAssignRecord KeyFunctionExecutor::defaultRecord(int keyCode)
{
    // Every field but keyCode is "-1". For out-of-range codes the record is still built from the
    // number given.
    KeyAssignRecord record;
    FixedText::copy(record.keyCode, QByteArray::number(keyCode).constData());
    FixedText::copy(record.keyChar, "-1");
    FixedText::copy(record.operateType, "-1");
    FixedText::copy(record.repeatNum, "-1");
    FixedText::copy(record.mode, "-1");
    FixedText::copy(record.Value, "-1");
    return record;
}

std::vector<KeyAssignRecord> KeyFunctionExecutor::defaultTable()
{
    // One record per key code 0..255, indexed by that code.
    std::vector<KeyAssignRecord> table(kKeyCount);
    for (int keyCode = 0; keyCode < kKeyCount; ++keyCode)
        table[size_t(keyCode)] = defaultRecord(keyCode);
    return table;
}

// The table is built first and only swapped in under the lock: a key state
// answered meanwhile on a reader thread waits for a swap, not for the file.
void KeyFunctionExecutor::replaceKeyTable(std::vector<KeyAssignRecord>& table)
{
    const auto keyEvents = m_context->lockKeyEvents();
    // The old table moves into the caller's vector and is freed when that vector is destroyed,
    // after the lock has been released.
    m_keyTable.swap(table);
}

void KeyFunctionExecutor::resetKeyTable()
{
    std::vector<KeyAssignRecord> table = defaultTable();
    replaceKeyTable(table);
}

void KeyFunctionExecutor::setKeyAssignRecord(int keyCode, const KeyAssignRecord& record)
{
    const auto keyEvents = m_context->lockKeyEvents();
    // Codes outside 0..255 are ignored.
    if (keyCode >= 0 && keyCode < kKeyCount)
        m_keyTable[size_t(keyCode)] = record;
}

KeyAssignRecord KeyFunctionExecutor::keyAssignRecord(int keyCode) const
{
    // Read without the key-event lock. Codes outside the table get a fresh default record instead
    // of an entry.
    if (keyCode < 0 || keyCode >= kKeyCount)
        return defaultRecord(keyCode);
    return m_keyTable[size_t(keyCode)];
}

QStringList KeyFunctionExecutor::loadKeyTable(xmlInterface* store, const QString& profileFilePath,
                                             int profileIndex)
{
    // Each record starts as its default, so fields missing from the file keep "-1". A null store
    // installs the default table and reports nothing loaded.
    std::vector<KeyAssignRecord> table = defaultTable();
    QStringList loaded;
    if (!store) {
        replaceKeyTable(table);
        return loaded;
    }
    const QByteArray path = profileFilePath.toUtf8();
    const QByteArray profileKey = QByteArray::number(profileIndex);
    QStringList codes;
    store->SelectAllKeyCodes(path.constData(), profileKey.constData(), &codes);
    for (const QString& code : codes) {
        int keyCode = -1;
        // Non-numeric, signed or out-of-range codes are skipped. A code listed twice is loaded
        // twice: the later item wins and the code appears twice in the result.
        if (!strictDecimal(code, &keyCode) || keyCode >= kKeyCount)
            continue;
        KeyAssignRecord record = defaultRecord(keyCode);
        store->SelectKeyItem(path.constData(), profileKey.constData(), code.toUtf8().constData(), &record);
        table[size_t(keyCode)] = record;
        loaded << code;
    }
    replaceKeyTable(table);
    return loaded;
}

void KeyFunctionExecutor::loadKeyAssignRecord(xmlInterface* store, const QString& profileFilePath,
                                              int profileIndex, int keyCode)
{
    if (keyCode < 0 || keyCode >= kKeyCount)
        return;
    KeyAssignRecord record = defaultRecord(keyCode);
    // With no store, the key reverts to its default record.
    if (store)
        store->SelectKeyItem(profileFilePath.toUtf8().constData(), QByteArray::number(profileIndex).constData(),
                             QByteArray::number(keyCode).constData(), &record);
    setKeyAssignRecord(keyCode, record);
}

// ---- key events ----

void KeyFunctionExecutor::dealWithCustomEvent(int command, int category, int keyCode, int isDown, int bit)
{
    if (keyCode < 0 || keyCode >= kKeyCount)
        return;
    const bool down = isDown != 0;
    // The light reacts before the function, on presses and releases alike.
    reactWithLight(keyCode, down);

    const int slot = eventSlot(category, keyCode, bit);
    auto held = m_pressedRecords.find(slot);
    if (!down) {
        // A release undoes what its press did; without a press there is nothing to undo.
        if (held == m_pressedRecords.end())
            return;
        const KeyAssignRecord pressedWith = held.value();
        m_pressedRecords.erase(held);
        perform(pressedWith, command, category, keyCode, false, bit);
        return;
    }
    // A second press of a slot already held first releases what the earlier press did, so the
    // function is never started twice without an end.
    if (held != m_pressedRecords.end()) {
        const KeyAssignRecord pressedWith = held.value();
        m_pressedRecords.erase(held);
        perform(pressedWith, command, category, keyCode, false, bit);
    }
    // Copied at press time; the release later performs this copy even if the table has since been
    // replaced.
    const KeyAssignRecord record = m_keyTable[size_t(keyCode)];
    m_pressedRecords.insert(slot, record);
    perform(record, command, category, keyCode, true, bit);
}

int KeyFunctionExecutor::eventSlot(int category, int keyCode, int bit)
{
    // Keys of the key state by their usage, bits of report 0x06 by category
    // and bit, so that two bits sharing a key code stay apart.
    if (category == KeyReportTables::KeyState)
        return keyCode;
    // Example: key code 4 of the key state gives slot 4; category 2, bit 3 gives 256 + 16 + 3 =
    // 275. A position of -1 is clamped to the category's position 0.
    return kKeyCount + category * 8 + std::max(mediaBitPosition(category, keyCode, bit), 0);
}

bool KeyFunctionExecutor::keyStateAlone(const KeyAssignRecord& record)
{
    // These four types only compose usages or do nothing; KeepOwnFunction composes only for the
    // six-key command.
    switch (fieldToInt(record.operateType)) {
    case KeepOwnFunction:
    case Remap:
    case Combination:
    case Disabled:
        return true;
    default:
        return false;
    }
}

bool KeyFunctionExecutor::answersWithKeyStateAlone(const std::vector<int>& keyCodes) const
{
    // Both the current assignment and the record a held key was pressed with are checked, because
    // a release performs the latter. m_pressedRecords is read without m_keyMutex.
    if (reactsWithLight())
        return false;
    for (int keyCode : keyCodes) {
        if (keyCode < 0 || keyCode >= kKeyCount)
            continue;
        if (!keyStateAlone(m_keyTable[size_t(keyCode)]))
            return false;
        const auto held = m_pressedRecords.constFind(eventSlot(KeyReportTables::KeyState, keyCode, -1));
        if (held != m_pressedRecords.constEnd() && !keyStateAlone(held.value()))
            return false;
    }
    return true;
}

bool KeyFunctionExecutor::reactsWithLight() const
{
    // True only with an engine set, light info loaded and a selected effect listed in
    // kReactiveEffects.
    return m_lightReaction && m_isLightInfoLoading
        && std::find(std::begin(kReactiveEffects), std::end(kReactiveEffects), m_keyboardLightType)
        != std::end(kReactiveEffects);
}

void KeyFunctionExecutor::reactWithLight(int keyCode, bool isDown)
{
    if (!reactsWithLight())
        return;
    // For other effects a release does nothing and a press reacts at (row, column), i.e. (y, x).
    // Keys without a grid position get no reaction.
    const bool speedRespond = m_keyboardLightType == kSpeedRespond;
    if (!isDown) {
        if (speedRespond)
            m_lightReaction->reactToKeyPress(0, 0);
        return;
    }
    const auto position = m_keyPositions.constFind(keyCode);
    if (position == m_keyPositions.constEnd())
        return;
    if (speedRespond)
        m_lightReaction->reactToKeyPress(0, 0);
    else
        m_lightReaction->reactToKeyPress(position->y(), position->x());
}

// After the function runs, a bit of report 0x06 whose key runs a function is counted, and the key
// state is written. A key keeping its own function on report 0x06 composes nothing here.
void KeyFunctionExecutor::perform(const KeyAssignRecord& record, int command, int category, int keyCode,
                                  bool isDown, int bit)
{
    const int operateType = fieldToInt(record.operateType);
    const int down = isDown ? 1 : 0;
    switch (operateType) {
    case KeepOwnFunction:
        if (command == HidReportProtocol::SixKey)
            composeKey(keyCode, down);
        break;
    case Remap:
        composeKey(fieldToInt(record.Value), down);
        break;
    case Macro:
        if (m_macros)
            m_macros->startOrStopMacro(fieldToInt(record.mode), fieldToInt(record.repeatNum),
                                       fieldToInt(record.Value), down);
        break;
    case Combination:
        playCombinationKey(FixedText::toString(record.Value), down);
        break;
    case Multimedia:
        playMultimedia(fieldToInt(record.Value), down);
        break;
    case Mouse:
        playMouseKey(fieldToInt(record.Value), down);
        break;
    case Disabled:
        break;
    case Text:
        playText(FixedText::toString(record.Value), down);
        break;
    case SwitchProfile:
        switchProfileByKey(fieldToInt(record.Value), down);
        break;
    case LaunchApplication:
        launchApplication(FixedText::toString(record.Value), down);
        break;
    case Shortcut:
        playShortcut(fieldToInt(record.Value), down);
        break;
    default:
        break;
    }
    if (command == HidReportProtocol::Multimedia && operateType != KeepOwnFunction) {
        countMediaBit(category, keyCode, isDown, bit);
        writeSixKey();
    }
}

void KeyFunctionExecutor::countMediaBit(int category, int keyCode, bool isDown, int bit)
{
    // The bit's value is added on press and subtracted on release, so a press and its release
    // leave the sum as it was. An unknown position or category changes nothing.
    const int position = mediaBitPosition(category, keyCode, bit);
    if (position < 0)
        return;
    const int value = KeyReportTables::kBitValues[position];
    int* sum = nullptr;
    switch (category) {
    case KeyReportTables::MediaByte:
        sum = &m_mediaTemporaryNum;
        break;
    case KeyReportTables::BrowserByte:
        sum = &m_browserTemporaryNum;
        break;
    case KeyReportTables::ToolsByte:
        sum = &m_toolsTemporaryNum;
        break;
    default:
        return;
    }
    *sum += isDown ? value : -value;
}

int KeyFunctionExecutor::temporaryNum(int category) const
{
    switch (category) {
    case KeyReportTables::MediaByte:
        return m_mediaTemporaryNum;
    case KeyReportTables::BrowserByte:
        return m_browserTemporaryNum;
    case KeyReportTables::ToolsByte:
        return m_toolsTemporaryNum;
    default:
        return 0;
    }
}

void KeyFunctionExecutor::setMultimediaState(unsigned char media, unsigned char browser, unsigned char tools)
{
    m_multimediaState[0] = media;
    m_multimediaState[1] = browser;
    m_multimediaState[2] = tools;
}

// ---- composed state ----

void KeyFunctionExecutor::forgetHeldKeys()
{
    // Only the key-event thread touches these fields, so they are cleared without m_keyMutex. The
    // composed and mouse state are shared with the macro thread and are cleared under it.
    m_pressedRecords.clear();
    m_mediaTemporaryNum = 0;
    m_browserTemporaryNum = 0;
    m_toolsTemporaryNum = 0;
    std::fill(std::begin(m_multimediaState), std::end(m_multimediaState), 0);
    std::lock_guard<std::mutex> lock(m_keyMutex);
    m_sixKeyState = {};
    // The fill index goes back to the first slot, so the next usage lands in byte 2.
    m_sixKeyIndex = kFirstSlot;
    m_buttonHolds.fill(0);
    m_wheelUpHolds = 0;
    m_wheelDownHolds = 0;
}

void KeyFunctionExecutor::letGoOfHeldKeys()
{
    // What was held is read before forgetHeldKeys clears it; only those reports are written, so
    // nothing is written when nothing was held.
    const bool mediaHeld = std::any_of(std::begin(m_multimediaState), std::end(m_multimediaState),
                                       [](unsigned char bits) { return bits != 0; });
    bool keysHeld = false;
    bool mouseHeld = false;
    {
        std::lock_guard<std::mutex> lock(m_keyMutex);
        keysHeld = m_sixKeyState != KeyState{};
        mouseHeld = buttonByte() != 0 || wheelByte() != 0;
    }
    forgetHeldKeys();
    // Written from the state just cleared: the keyboard ends where it would
    // have ended had every key been let go.
    if (keysHeld)
        writeSixKey();
    if (mouseHeld)
        writeMouseKey();
    // The media bytes have already been zeroed by forgetHeldKeys, so this sends all three bytes as
    // 0.
    if (mediaHeld)
        sendMultimediaWebToolData(m_multimediaState);
}

void KeyFunctionExecutor::composeKey(int usage, int isDown)
{
    // Only a usage that fits an 8-bit slot ever reaches the report; 0 means none.
    if (usage < 1 || usage > 0xFF)
        return;
    std::lock_guard<std::mutex> lock(m_keyMutex);
    if (isModifier(usage)) {
        // Example: 0xE2 sets bit 1 << 2 = 4 of byte 0.
        const unsigned char bit = static_cast<unsigned char>(1u << (usage - kFirstModifier));
        if (isDown)
            m_sixKeyState[0] |= bit;
        else
            m_sixKeyState[0] &= static_cast<unsigned char>(~bit);
        return;
    }
    if (isDown) {
        // With six slots full the usage is dropped for as long as it is held.
        if (m_sixKeyIndex < kSlotEnd)
            m_sixKeyState[size_t(m_sixKeyIndex++)] = static_cast<unsigned char>(usage);
        return;
    }
    // A release shifts the later slots left over the removed usage and clears the last one. A
    // usage not present changes nothing.
    for (int i = kFirstSlot; i < m_sixKeyIndex; ++i) {
        if (m_sixKeyState[size_t(i)] != usage)
            continue;
        std::copy(m_sixKeyState.begin() + i + 1, m_sixKeyState.end(), m_sixKeyState.begin() + i);
        m_sixKeyState[kSlotEnd - 1] = 0;
        --m_sixKeyIndex;
    }
}

KeyFunctionExecutor::KeyState KeyFunctionExecutor::sixKeyState() const
{
    std::lock_guard<std::mutex> lock(m_keyMutex);
    // Copied under the lock so the caller gets all eight bytes from one moment.
    return m_sixKeyState;
}

int KeyFunctionExecutor::freeSlots() const
{
    std::lock_guard<std::mutex> lock(m_keyMutex);
    // Example: an index of 2 leaves 6 free slots, and an index of 8 leaves none.
    return kSlotEnd - m_sixKeyIndex;
}

// ---- writers ----

void KeyFunctionExecutor::queueReport(const HidOutputReport& report, const char* failureLine,
                                      const char* successLine) const
{
    // With no selected link the report is dropped silently.
    switch (m_context->queueReport(report)) {
    case KeyPathContext::QueueResult::NoLink:
        break;
    case KeyPathContext::QueueResult::Failed:
        qDebug().noquote() << failureLine;
        break;
    case KeyPathContext::QueueResult::Queued:
        if (successLine)
            qDebug().noquote() << successLine;
        break;
    }
}

void KeyFunctionExecutor::writeSixKey()
{
    // The order lock is taken before m_keyMutex, which sixKeyState holds only while copying.
    // composeKey never writes byte 1, so it goes out as it was cleared.
    std::lock_guard<std::mutex> inOrder(m_writeOrderMutex);
    const KeyState state = sixKeyState();
    queueReport(HidReportProtocol::writeSixKey(state[0], state[1], state.data() + kFirstSlot),
                "USB serial port [Write Key] Failed ...");
}

void KeyFunctionExecutor::sendMultimediaWebToolData(const unsigned char* bytes)
{
    // Takes no order lock and reads exactly three bytes from the pointer given.
    queueReport(HidReportProtocol::writeMultimedia(bytes[0], bytes[1], bytes[2]),
                "USB serial port [Write Multimedia] Failed ...");
}

void KeyFunctionExecutor::writeMouseKey()
{
    std::lock_guard<std::mutex> inOrder(m_writeOrderMutex);
    unsigned char buttons = 0;
    unsigned char wheel = 0;
    {
        // Both bytes are copied inside the order lock, so a later copy is never queued before an
        // earlier one.
        std::lock_guard<std::mutex> lock(m_keyMutex);
        buttons = buttonByte();
        wheel = wheelByte();
    }
    queueReport(HidReportProtocol::writeMouseKey(buttons, wheel), "USB serial port [Write MouseKey] Failed ...",
                "USB serial port [Write MouseKey CMD] Successful ...");
}

void KeyFunctionExecutor::changeButtonCounts(int buttonBits, bool press)
{
    // Each set bit counts one hold. Example: two keys both set to left click give 2 holds, and
    // releasing one leaves the bit set. A release never goes below 0.
    for (int n = 0; n < 8; ++n) {
        if (!(buttonBits & (1 << n)))
            continue;
        int& holds = m_buttonHolds[size_t(n)];
        holds = press ? holds + 1 : std::max(0, holds - 1);
    }
}

void KeyFunctionExecutor::changeWheelHolds(int wheelStep, bool press)
{
    // A step of 0 leaves both counts alone.
    if (wheelStep == 0)
        return;
    int& holds = wheelStep > 0 ? m_wheelUpHolds : m_wheelDownHolds;
    holds = press ? holds + 1 : std::max(0, holds - 1);
}

unsigned char KeyFunctionExecutor::wheelByte() const
{
    // Example: up 1 and down 0 gives 1; up 0 and down 1 gives 0xFF (-1 as a byte); both held gives
    // 0.
    return static_cast<unsigned char>(m_wheelUpHolds - m_wheelDownHolds);
}

unsigned char KeyFunctionExecutor::buttonByte() const
{
    unsigned char bits = 0;
    // A button bit is set while at least one press holds it.
    for (int n = 0; n < 8; ++n)
        if (m_buttonHolds[size_t(n)] > 0)
            bits |= static_cast<unsigned char>(1u << n);
    return bits;
}

void KeyFunctionExecutor::changeMouseButtons(int buttonBits, bool press)
{
    {
        // m_keyMutex is released before writeMouseKey, which takes it again and is not recursive.
        std::lock_guard<std::mutex> lock(m_keyMutex);
        changeButtonCounts(buttonBits, press);
    }
    writeMouseKey();
}

// ---- function operations ----

void KeyFunctionExecutor::playCombinationKey(const QString& text, int isDown)
{
    // Example: "2,4" composes kModifierUsages[1] and then usage 4. A usage of 0 passes the check,
    // but composeKey drops it.
    const QStringList parts = text.split(QLatin1Char(','));
    int modifierBits = 0;
    int usage = 0;
    // Anything but "bits,usage" with both in range does nothing at all.
    if (parts.size() != 2 || !strictDecimal(parts[0], &modifierBits) || !strictDecimal(parts[1], &usage)
        || modifierBits > 0xFF || usage > 0xFF)
        return;
    for (int n = 0; n < 8; ++n)
        if (modifierBits & (1 << n))
            composeKey(KeyReportTables::kModifierUsages[n], isDown);
    composeKey(usage, isDown);
}

void KeyFunctionExecutor::playMultimedia(int action, int isDown)
{
    // Only byte 0 changes; the browser and tools bytes go out as they were. A release, or an
    // action outside 0..7, sends 0 in byte 0.
    m_multimediaState[0] = (isDown && action >= 0 && action < 8) ? static_cast<unsigned char>(1u << action) : 0;
    sendMultimediaWebToolData(m_multimediaState);
}

void KeyFunctionExecutor::playMouseKey(int action, int isDown)
{
    // The button and wheel counts change together under one hold of m_keyMutex before the report
    // is written.
    const MouseStep step = mouseStep(action);
    {
        std::lock_guard<std::mutex> lock(m_keyMutex);
        changeButtonCounts(step.buttons, isDown != 0);
        changeWheelHolds(step.wheel, isDown != 0);
    }
    writeMouseKey();
}

void KeyFunctionExecutor::playText(const QString& text, int isDown)
{
    // The clipboard is set on press only. Ctrl and V are then composed on press and taken out on
    // release.
    if (isDown && m_clipboard)
        m_clipboard->setText(text);
    composeKey(kLeftCtrl, isDown);
    composeKey(kUsageV, isDown);
}

void KeyFunctionExecutor::switchProfileByKey(int index, int isDown)
{
    // Acts on press only; the release does nothing.
    if (isDown && m_profileSwitch)
        m_profileSwitch->changeProfile(index);
}

void KeyFunctionExecutor::launchApplication(const QString& path, int isDown)
{
    // Acts on press only; the release does nothing.
    if (isDown && m_launcher)
        m_launcher->launch(path);
}

void KeyFunctionExecutor::playShortcut(int action, int isDown)
{
    // An index outside kHotKeys is ignored; a valid one composes its modifier, then its key.
    if (action < 0 || action >= int(std::size(kHotKeys)))
        return;
    composeKey(kHotKeys[action].modifier, isDown);
    composeKey(kHotKeys[action].key, isDown);
}

// Examples: " -12abc" gives -12, "abc" gives 0, a null pointer gives 0, and a huge number is
// clamped to INT_MAX, or to -INT_MAX when negative.
int KeyFunctionExecutor::fieldToInt(const char* text)
{
    if (!text)
        return 0;
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    bool negative = false;
    if (*text == '-' || *text == '+')
        negative = *text++ == '-';
    long long value = 0;
    // Digits stop being read once the value exceeds INT_MAX, so the long long cannot overflow
    // before the clamp.
    while (std::isdigit(static_cast<unsigned char>(*text)) && value <= INT_MAX)
        value = value * 10 + (*text++ - '0');
    value = std::min<long long>(value, INT_MAX);
    return int(negative ? -value : value);
}
