#include "ui/mainwidget/devicePage/InputReportDispatcher.h"

#include "core/FunctionSettingRecord.h"
#include "core/HidReportProtocol.h"
#include "core/MainHidInterFace.h"
#include "core/StoppingState.h"
#include "core/xmlInterface.h"
#include "ui/mainwidget/devicePage/KeyFunctionExecutor.h"
#include "ui/mainwidget/devicePage/KeyPathContext.h"
#include "ui/mainwidget/devicePage/KeyReportCapture.h"
#include "ui/mainwidget/devicePage/KeyReportTables.h"

#include <QDebug>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
using namespace HidReportProtocol;

constexpr int kKeyStateOffset = 6;
constexpr int kFirstSlot = 2;
constexpr int kSlotEnd = 8;
constexpr int kUsageTab = 0x2B;
constexpr int kUsageF4 = 0x3D;
constexpr int kFirstModifier = 0xE0;
constexpr unsigned char kLeftGuiAlone = 0x08;
constexpr unsigned char kRightGuiAlone = 0x80;

bool contains(const unsigned char* state, unsigned char usage)
{
    return std::find(state + kFirstSlot, state + kSlotEnd, usage) != state + kSlotEnd;
}

bool isOn(const char* feature)
{
    return std::strcmp(feature, "1") == 0;
}

bool isAlt(int usage)
{
    return usage == 0xE2 || usage == 0xE6;
}

bool isShift(int usage)
{
    return usage == 0xE1 || usage == 0xE5;
}

// Key-state reports that a keyboard needs back in order to type.
bool isKeyStateCommand(unsigned char command)
{
    return command == SixKey || command == FullKey || command == Multimedia;
}

struct MediaByte
{
    int offset;
    int category;
    const int* codes;
};
constexpr MediaByte kMediaBytes[] = {
    {6, KeyReportTables::MediaByte, KeyReportTables::kMediaCodes},
    {7, KeyReportTables::BrowserByte, KeyReportTables::kBrowserCodes},
    {8, KeyReportTables::ToolsByte, KeyReportTables::kToolsCodes},
};
} // namespace

InputReportDispatcher::InputReportDispatcher(KeyPathContext* context, KeyFunctionExecutor* executor,
                                             QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_executor(executor)
{
    qRegisterMetaType<unsigned char*>("unsigned char*");
    qRegisterMetaType<QList<int>>("QList<int>");
}

InputReportDispatcher::~InputReportDispatcher()
{
    closeLinks();
}

void InputReportDispatcher::connectLink(MainHidInterFace* link)
{
    // Direct: the call runs on the link's reader thread. The gate, not the
    // dispatcher, decides whether the dispatcher may still be called.
    connect(
        link, &MainHidInterFace::sigHidDataArrived, link,
        [gate = m_gate, dispatcher = this, link, source = QPointer<MainHidInterFace>(link)](unsigned char* data,
                                                                                           int length, int) {
            std::lock_guard<std::mutex> lock(gate->mutex);
            if (gate->open)
                dispatcher->onReportFromLink(link, source, data, length);
            else
                delete[] data;
        },
        Qt::DirectConnection);
}

void InputReportDispatcher::closeLinks()
{
    std::lock_guard<std::mutex> lock(m_gate->mutex);
    m_gate->open = false;
}

void InputReportDispatcher::onReportFromLink(MainHidInterFace* link, const QPointer<MainHidInterFace>& source,
                                             unsigned char* data, int length)
{
    {
        const auto keyEvents = m_context->lockKeyEvents();
        if (answersOnReaderThread(link, data, length)) {
            onKeyState(data, length);
            delete[] data;
            return;
        }
    }
    m_reportsOnGui.fetch_add(1);
    // Only the call goes through Qt's event queue: the report crosses under a
    // lock of ours, and is freed with the dispatcher if that goes first. The
    // call is posted under that lock too, which the call takes first, so that
    // what Qt makes for it is ordered by a lock thread checkers can see.
    std::lock_guard<std::mutex> lock(m_reportsForGuiMutex);
    m_reportsForGui.push_back({source, std::unique_ptr<unsigned char[]>(data), length});
    QMetaObject::invokeMethod(this, "handleNextReportForGui", Qt::QueuedConnection);
}

void InputReportDispatcher::handleNextReportForGui()
{
    ReportForGui report;
    {
        std::lock_guard<std::mutex> lock(m_reportsForGuiMutex);
        if (m_reportsForGui.empty())
            return;
        report = std::move(m_reportsForGui.front());
        m_reportsForGui.pop_front();
    }
    handleReport(report.source.data(), report.data.get(), report.length);
    // Only now may the reader answer the reports behind this one itself.
    m_reportsOnGui.fetch_sub(1);
}

// Under the key-event lock. Capture pages, game mode, a keyboard whose
// profile is being loaded and one that runs no profile stay on the GUI
// thread, as does everything behind a report that is still on its way there:
// the reports are handled in the order read.
bool InputReportDispatcher::answersOnReaderThread(const MainHidInterFace* link, const unsigned char* data,
                                                  int length) const
{
    if (commandOf(data, length) != SixKey || m_reportsOnGui.load() != 0 || !m_context->isCurrentHid(link)
        || m_profileLoading.load() || m_passKeyStatesBack.load() || m_isGameMode.load())
        return false;
    const int page = m_curPageCode.load();
    if (page == RemapPage || page == CombinationPage)
        return false;
    KeyEvents events = keyEventsBetween(keyStateOf(data, length), m_lastKeyState);
    events.presses.insert(events.presses.end(), events.releases.begin(), events.releases.end());
    return m_executor->answersWithKeyStateAlone(events.presses);
}

void InputReportDispatcher::setCapturePage(int pageCode, KeyReportCapture* page)
{
    if (pageCode == RemapPage)
        m_remapPage = page;
    else if (pageCode == CombinationPage)
        m_combinationPage = page;
}

void InputReportDispatcher::setCurrentPageCode(int pageCode)
{
    m_curPageCode = pageCode;
}

// Under the key-event lock: a reader thread that is answering a key state
// finishes first, and no key state is answered from the old state after it.
void InputReportDispatcher::forgetHeldKeys()
{
    const auto keyEvents = m_context->lockKeyEvents();
    forgetHeldKeysLocked();
}

void InputReportDispatcher::resumeAfterStop(const QList<MainHidInterFace*>& links)
{
    const auto keyEvents = m_context->lockKeyEvents();
    forgetHeldKeysLocked();
    StoppingState::clear();
    for (MainHidInterFace* link : links)
        link->resumeAfterStop();
}

void InputReportDispatcher::changeSelectedKeyboard(MainHidInterFace* link, bool letGo)
{
    const auto keyEvents = m_context->lockKeyEvents();
    MainHidInterFace* left = m_context->currentHid();
    if (letGo && left && left != link && left->isOpen())
        m_executor->letGoOfHeldKeys();
    m_context->setCurrentHid(link, keyEvents);
    forgetHeldKeysLocked();
}

void InputReportDispatcher::forgetHeldKeysLocked()
{
    m_lastKeyState = {};
    m_lastMediaBits = 0;
    m_lastBrowserBits = 0;
    m_lastToolsBits = 0;
    m_executor->forgetHeldKeys();
}

void InputReportDispatcher::handleInputReport(MainHidInterFace* source, unsigned char* data, int length)
{
    handleReport(source, data, length);
    delete[] data;
}

void InputReportDispatcher::handleReport(MainHidInterFace* source, unsigned char* data, int length)
{
    if (!data)
        return;
    // A keyboard whose files could not be loaded runs no profile: its key
    // states go back as they came, the other reports are handled as usual.
    const bool current = m_context->isCurrentHid(source);
    if (current && !(m_passKeyStatesBack.load() && isKeyStateCommand(commandOf(data, length))))
        dispatch(data, length);
    else if (source)
        echoUnchanged(source, data, length);
}

void InputReportDispatcher::echoUnchanged(MainHidInterFace* source, const unsigned char* data, int length)
{
    if (isKeyStateCommand(commandOf(data, length)))
        source->queueReport(data, kHidReportSize);
}

void InputReportDispatcher::dispatch(unsigned char* data, int length)
{
    switch (commandOf(data, length)) {
    case ShakeHands:
        if (const std::optional<bool> gameMode = parseGameMode(data, length))
            m_isGameMode = *gameMode;
        break;
    case SixKey:
        offerToCapturePage(data, length);
        onKeyState(data, length);
        break;
    case InquireLightMode:
        onLightCapabilities(data, length, false);
        break;
    case InquireSideLightMode:
        onLightCapabilities(data, length, true);
        break;
    case FullKey:
        writeFullKey(data, length);
        break;
    case Multimedia:
        onMediaBits(data, length);
        break;
    case WriteSerialNumber:
        qDebug().noquote() << "-------------------------- *** 0x16 write Successful *** -----------------------";
        break;
    default:
        break;
    }
}

// GUI thread only: the pages are widgets.
void InputReportDispatcher::offerToCapturePage(unsigned char* data, int length)
{
    const int page = m_curPageCode.load();
    if (page == RemapPage && m_remapPage)
        m_remapPage->captureKeyReport(data, length);
    else if (page == CombinationPage && m_combinationPage)
        m_combinationPage->captureKeyReport(data, length);
}

void InputReportDispatcher::onKeyState(unsigned char* data, int length)
{
    const KeyState now = keyStateOf(data, length);
    const KeyState before = m_lastKeyState;
    sendKeyEvents(now, before);
    m_lastKeyState = now;
    if (m_isGameMode)
        applyGameModeBlocking();
    m_executor->writeSixKey();
}

InputReportDispatcher::KeyState InputReportDispatcher::keyStateOf(const unsigned char* data, int length)
{
    KeyState state{};
    for (int i = 0; i < int(state.size()); ++i)
        state[size_t(i)] = byteAt(data, length, kKeyStateOffset + i);
    return state;
}

// A usage that only moved to another slot is no event.
InputReportDispatcher::KeyEvents InputReportDispatcher::keyEventsBetween(const KeyState& now, const KeyState& before)
{
    KeyEvents events;
    std::vector<int>& presses = events.presses;
    std::vector<int>& releases = events.releases;
    for (int n = 0; n < 8; ++n)
        if ((now[0] & (1 << n)) && !(before[0] & (1 << n)))
            presses.push_back(kFirstModifier + n);
    for (int i = kFirstSlot; i < kSlotEnd; ++i)
        if (now[size_t(i)] && !contains(before.data(), now[size_t(i)]))
            presses.push_back(now[size_t(i)]);
    for (int n = 0; n < 8; ++n)
        if ((before[0] & (1 << n)) && !(now[0] & (1 << n)))
            releases.push_back(kFirstModifier + n);
    for (int i = kFirstSlot; i < kSlotEnd; ++i)
        if (before[size_t(i)] && !contains(now.data(), before[size_t(i)]))
            releases.push_back(before[size_t(i)]);
    return events;
}

// Presses before releases, modifiers before other keys. When the presses
// would not all find a free slot, the keys this report lets go of are told
// first: a 6-key-rollover keyboard swaps keys in one report during fast play,
// and a press that meets six full slots stays dropped for as long as it is
// held.
void InputReportDispatcher::sendKeyEvents(const KeyState& now, const KeyState& before)
{
    const KeyEvents events = keyEventsBetween(now, before);
    const std::vector<int>& presses = events.presses;
    const std::vector<int>& releases = events.releases;
    auto tell = [this](const std::vector<int>& usages, int isDown) {
        for (int usage : usages)
            m_executor->dealWithCustomEvent(SixKey, KeyReportTables::KeyState, usage, isDown);
    };
    if (releasesMakeRoomFirst(presses.size(), releases.size())) {
        tell(releases, 0);
        tell(presses, 1);
    } else {
        tell(presses, 1);
        tell(releases, 0);
    }
}

// Releases first changes nothing else: the report's state is the same once
// all of its events are told.
bool InputReportDispatcher::releasesMakeRoomFirst(size_t pressCount, size_t releaseCount) const
{
    return releaseCount > 0 && pressCount > size_t(m_executor->freeSlots());
}

void InputReportDispatcher::applyGameModeBlocking()
{
    const KeyPathContext::Profile profile = m_context->profile();
    const FunctionSettingRecord features = m_functionSettings.read(m_context->store(), profile.path, profile.index);
    const KeyFunctionExecutor::KeyState state = m_executor->sixKeyState();
    const unsigned char modifiers = state[0];
    if (modifiers == kLeftGuiAlone || modifiers == kRightGuiAlone) {
        if (isOn(features.feature4))
            m_executor->composeKey(modifierBitToUsage(modifiers), 0);
        return;
    }
    auto removeEvery = [&](int usage) {
        const int held = int(std::count(state.begin() + kFirstSlot, state.end(), usage));
        for (int i = 0; i < held; ++i)
            m_executor->composeKey(usage, 0);
    };
    for (int n = 0; n < 8; ++n) {
        if (!(modifiers & (1 << n)))
            continue;
        const int usage = KeyReportTables::kModifierUsages[n];
        if (isAlt(usage)) {
            if (isOn(features.feature1))
                removeEvery(kUsageTab);
            if (isOn(features.feature2))
                removeEvery(kUsageF4);
        } else if (isShift(usage) && isOn(features.feature3)) {
            removeEvery(kUsageTab);
        }
    }
}

int InputReportDispatcher::modifierBitToUsage(int modifierByte)
{
    for (int n = 0; n < 8; ++n)
        if (modifierByte == (1 << n))
            return kFirstModifier + n;
    return -1;
}

void InputReportDispatcher::writeFullKey(const unsigned char* report, int length)
{
    switch (m_context->queueReport(HidReportProtocol::writeFullKey(report, length))) {
    case KeyPathContext::QueueResult::NoLink:
        break;
    case KeyPathContext::QueueResult::Failed:
        qDebug().noquote() << "USB serial port [Write Key] Failed ...";
        break;
    case KeyPathContext::QueueResult::Queued:
        qDebug().noquote() << "USB serial port [Write Full Key] Successful ...";
        break;
    }
}

void InputReportDispatcher::onMediaBits(const unsigned char* data, int length)
{
    // Per byte its presses, then its releases; all releases first when the
    // presses would not find free slots (see sendKeyEvents).
    struct BitEvents
    {
        std::vector<int> pressedBits;
        std::vector<int> releasedBits;
    };
    unsigned char* last[] = {&m_lastMediaBits, &m_lastBrowserBits, &m_lastToolsBits};
    BitEvents events[3];
    size_t pressCount = 0;
    size_t releaseCount = 0;
    for (int b = 0; b < 3; ++b) {
        const MediaByte& byte = kMediaBytes[b];
        const unsigned char now = byteAt(data, length, byte.offset);
        const unsigned char before = *last[b];
        for (int n = 0; n < 8; ++n) {
            if ((now & (1 << n)) && !(before & (1 << n))) {
                events[b].pressedBits.push_back(n);
                ++pressCount;
            } else if (!(now & (1 << n)) && (before & (1 << n))) {
                events[b].releasedBits.push_back(n);
                ++releaseCount;
            }
        }
        *last[b] = now;
    }
    auto tell = [this, &events](int b, bool pressed) {
        const MediaByte& byte = kMediaBytes[b];
        for (int n : pressed ? events[b].pressedBits : events[b].releasedBits)
            m_executor->dealWithCustomEvent(Multimedia, byte.category, byte.codes[n], pressed ? 1 : 0, n);
    };
    if (releasesMakeRoomFirst(pressCount, releaseCount)) {
        for (int b = 0; b < 3; ++b)
            tell(b, false);
        for (int b = 0; b < 3; ++b)
            tell(b, true);
    } else {
        for (int b = 0; b < 3; ++b) {
            tell(b, true);
            tell(b, false);
        }
    }
    const int media = m_executor->temporaryNum(KeyReportTables::MediaByte);
    const int browser = m_executor->temporaryNum(KeyReportTables::BrowserByte);
    const int tools = m_executor->temporaryNum(KeyReportTables::ToolsByte);
    qDebug().noquote() << "------------------------- [Media] TemporaryNum:" << media
                       << " [Browser]TemporaryNum:" << browser << " [Tools] TemporaryNum:" << tools;
    // The bits whose keys run a function are taken out; every other bit
    // passes through as the keyboard sent it.
    auto without = [](unsigned char bits, int taken) { return static_cast<unsigned char>(bits & ~taken); };
    m_executor->setMultimediaState(without(byteAt(data, length, 6), media), without(byteAt(data, length, 7), browser),
                                   without(byteAt(data, length, 8), tools));
    m_executor->sendMultimediaWebToolData(m_executor->multimediaState());
}

void InputReportDispatcher::onLightCapabilities(const unsigned char* data, int length, bool sideLights)
{
    qDebug().noquote() << "---------- *** Recvive [Light Mode Info] Successful *** ---------- ";
    const LightCapabilities caps = parseLightCapabilities(data, length);
    QList<int> effects;
    for (int effect : caps.effects) {
        qDebug().noquote() << "---------- *** Recvive [Light Mode Info]  *** ---------->>>>>>>>>>>>>> lightModeType:"
                           << effect;
        effects.append(effect);
    }
    if (sideLights)
        emit sigSideLightCapabilities(effects, caps.maxSpeed, caps.maxBrightness);
    else
        emit sigKeyboardLightCapabilities(effects, caps.maxSpeed, caps.maxBrightness);
}
