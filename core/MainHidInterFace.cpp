#include "core/MainHidInterFace.h"

#include "core/DDataManager.h"
#include "core/HidApiLibrary.h"
#include "core/HidReportProtocol.h"
#include "core/StoppingState.h"
#include "core/platform/CrashHandler.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaMethod>
#include <QTimer>

#include <hidapi/hidapi.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include <pthread.h>

namespace {
constexpr int kShakeHandsIntervalMs = 700;
// How long a close lets reports already queued go out; the states the
// keyboard must end in (see isEndState) have longer, so that a slow
// keyboard still gets its releases and a dead one cannot hold a quit.
constexpr int kCloseDrainMs = 200;
constexpr int kReadErrorPauseMs = 100;
constexpr int kReaderWakeRepeatMs = 2;
constexpr std::size_t kLightBatch = 10;
constexpr std::size_t kLightQueueLimit = 30;
constexpr unsigned short kVendorId = 0x0416;
constexpr unsigned short kProductIds[] = {0xB23C, 0xC345};
constexpr int kKeyboardInterface = 2;
constexpr int kQueryAttempts = 3;
constexpr int kQueryPauseMs = 250;
constexpr int kQueryReadMs = 500;
constexpr int kQueryPollMs = 5;
const char kKeyboardName[] = "Keyboard Name";
const char kNotSupported[] = "NotSupportHid";
const char kQueryLog[] = "Get hid device info start: ";
const char kCloseLine[] = "------------------------------------ hidApi_Close ------------------------------------ ";

// What each command's reports are to the link (passed back, superseded by a
// newer one, left so at a close) is the protocol's one table.
bool isPassedBack(unsigned char command)
{
    const HidReportProtocol::StateCommand* row = HidReportProtocol::stateCommand(command);
    return row && row->passedBack;
}

// The handshake and light synchronisation are repeated by timers, so a
// stalled keyboard would otherwise collect them without end.
bool isSupersededByNewer(unsigned char command)
{
    const HidReportProtocol::StateCommand* row = HidReportProtocol::stateCommand(command);
    return row && row->supersededByNewer;
}

bool isEndState(unsigned char command)
{
    const HidReportProtocol::StateCommand* row = HidReportProtocol::stateCommand(command);
    return row && row->endState;
}

// A key, full-key, media or mouse state: one the keyboard holds until it is
// released.
bool isHeldState(unsigned char command)
{
    const HidReportProtocol::StateCommand* row = HidReportProtocol::stateCommand(command);
    return row && row->releaseLength != 0;
}

QString errorText(hid_device* device)
{
    const wchar_t* text = hid_error(device);
    return text ? QString::fromWCharArray(text) : QString();
}

void writeLog(const QString& text)
{
    DDataManager::getInstance()->writeLog(text);
}

void queryLog(const char* text)
{
    writeLog(QLatin1String(kQueryLog) + QLatin1String(text));
}

void queryLog(const char* format, const QString& arg)
{
    writeLog(QLatin1String(kQueryLog) + QString::fromLatin1(format).arg(arg));
}

bool isKeyboardInterface(const hid_device_info& info)
{
    if (info.vendor_id != kVendorId || info.interface_number != kKeyboardInterface)
        return false;
    return std::find(std::begin(kProductIds), std::end(kProductIds), info.product_id) != std::end(kProductIds);
}

QByteArray latin1Of(const wchar_t* text)
{
    return text ? QString::fromWCharArray(text).toLatin1() : QByteArray();
}

// Turns the event loop until done() holds, asking it every few milliseconds.
// False when the loop was ended from outside: the application is quitting.
bool pollProcessingEvents(const std::function<bool()>& done)
{
    bool ended = false;
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) {
            ended = true;
            loop.quit();
        }
    });
    poll.start(kQueryPollMs);
    loop.exec();
    return ended;
}

// Writes one report of the query and logs it with the system's error code.
// The write is made on a thread of its own while the caller's event loop
// turns and looks for its end: a keyboard whose transfers stall must not
// freeze the window. False when the program quit meanwhile; the write is
// waited for all the same, as the handle is closed after it.
bool queryWrite(hid_device* device, const HidOutputReport& report, const char* before, const char* after)
{
    queryLog(before);
    std::atomic<bool> written{false};
    int error = 0;
    std::thread writer([&] {
        errno = 0;
        hid_write(device, report.data(), report.size());
        error = errno;
        written.store(true);
    });
    const bool ended = pollProcessingEvents([&] { return written.load(); });
    writer.join();
    queryLog(after, QString::number(error));
    return ended;
}

template<typename Queue>
void emptyQueue(Queue& queue)
{
    Queue().swap(queue);
}

// Sent to the reader to end its blocked read at close.
int wakeSignal()
{
    return SIGRTMIN + 4;
}

void onWakeSignal(int)
{
}

// Without SA_RESTART, so that a read the signal interrupts returns.
void installWakeHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action{};
        action.sa_handler = onWakeSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        sigaction(wakeSignal(), &action, nullptr);
    });
}
} // namespace

MainHidInterFace::MainHidInterFace(int threadIndex, QString strHidName, QObject* parent)
    : QThread(parent)
{
    qRegisterMetaType<unsigned char*>("unsigned char*");
    qRegisterMetaType<hidStructInfo>("hidStructInfo");
    qRegisterMetaType<QList<hidStructInfo>>("QList<hidStructInfo>");

    if (!HidApiLibrary::initialise())
        return;
    installWakeHandler();
    m_threadIndex = threadIndex;
    m_strHidName = strHidName;
    m_shakeHandsTimer = new QTimer(this);
    connect(m_shakeHandsTimer, &QTimer::timeout, this, &MainHidInterFace::onShakeHandsRuning);
}

MainHidInterFace::~MainHidInterFace()
{
    qDebug().noquote() << "________________________ MainHidInterFace::~MainHidInterFace() ........";
    // A link destroyed while open would leave its threads running on freed memory.
    hidApi_Close();
    wait();
    std::lock_guard<std::mutex> finished(m_queueMutex);
}

int MainHidInterFace::hidOpenPath(int vendorId, int productId, QString path)
{
    Q_UNUSED(vendorId)
    Q_UNUSED(productId)
    m_strHidPath = path;
    qDebug().noquote() << "________________________ MainHidInterFace hidOpenPath:" << path;

    // Opening again replaces the previous handle rather than leaking it; the
    // threads that used it end first.
    hidApi_Close();
    hid_device* device = hid_open_path(path.toLatin1().constData());
    if (!device) {
        qDebug("Unable to open device\n");
        m_isOpen.store(false);
        return -1;
    }
    qDebug("Open device success\n");
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_hidDevice = device;
        m_closing = false;
        m_letGoPending = false;
        m_lastStateQueued.clear();
        m_isOpen.store(true);
    }

    const HidOutputReport inquiry = HidReportProtocol::inquireSerialNumber();
    if (queueReport(inquiry.data(), kHidReportSize) == 0)
        qDebug().noquote() << "--------------------------------------------------------------------------------------- "
                              "*** Inquire [Device SN  0x15] Successful *** ---------- ";
    else
        qDebug().noquote() << "---------- *** Inquire [Device SN] Failed *** ----------";
    m_ShakeHandsRunNum = 0;
    if (m_shakeHandsTimer)
        m_shakeHandsTimer->start(kShakeHandsIntervalMs);
    hid_set_nonblocking(device, 1);
    emit sigOpenHidSuccessful();
    return 0;
}

void MainHidInterFace::beginClose()
{
    {
        // From here nothing more is queued; the writer lets out what is
        // already there, the end states first, until their deadlines.
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (!m_isOpen.load())
            return;
        qDebug().noquote() << kCloseLine << "000";
        m_isOpen.store(false);
        m_closing = true;
        const auto now = std::chrono::steady_clock::now();
        m_drainDeadline = now + std::chrono::milliseconds(kCloseDrainMs);
        m_endStatesDeadline = now + std::chrono::milliseconds(kLetGoBoundMs);
        putEndStatesFirst(true);
    }
    m_queueChanged.notify_all();
}

bool MainHidInterFace::letGoForStop()
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (!m_isOpen.load())
            return false;
        putEndStatesFirst(false);
        m_letGoPending = endStateFirst();
        if (!m_letGoPending)
            return false;
    }
    m_queueChanged.notify_all();
    return true;
}

void MainHidInterFace::resumeAfterStop()
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_letGoPending = false;
}

int MainHidInterFace::hidApi_Close()
{
    beginClose();
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (!m_hidDevice)
            return 0;
    }
    // Both threads have let go of the handle once the link thread ended
    // (at once when it was never started).
    wait();
    hid_device* device = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        device = m_hidDevice;
        m_hidDevice = nullptr;
    }
    qDebug().noquote() << kCloseLine << "001";
    if (device)
        hid_close(device);
    qDebug().noquote() << kCloseLine << "00A m_strHidName:" << m_strHidName;
    if (m_shakeHandsTimer && m_shakeHandsTimer->isActive()) {
        qDebug().noquote() << kCloseLine << "003";
        m_shakeHandsTimer->stop();
        m_ShakeHandsRunNum = 0;
    }
    return 0;
}

int MainHidInterFace::queueReport(const unsigned char* data, int length)
{
    Q_UNUSED(length)
    if (!data)
        return -1;
    return enqueueCommand(data);
}

// The writer wakes for it; before the link runs, reports wait for it.
int MainHidInterFace::enqueueCommand(const unsigned char* data)
{
    QueuedCommand queued;
    std::memcpy(queued.block.data(), data, queued.block.size());
    queued.queuedAt = std::chrono::steady_clock::now();
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (!m_isOpen.load())
            return -1;
        const unsigned char command = data[HidReportProtocol::kCommandByte];
        // Stopping: the keyboard was let go, and holds nothing until we run again.
        if (StoppingState::isSet() && isHeldState(command))
            return -1;
        m_cmdQueue.push_back(queued);
        if (isHeldState(command))
            m_lastStateQueued[command] = queued.block;
        if (writerBehind())
            keepNewestStates();
    }
    m_queueChanged.notify_one();
    return 0;
}

int MainHidInterFace::queuedCommandCount()
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return int(m_cmdQueue.size());
}

int MainHidInterFace::queueLightReport(const unsigned char* data, int length)
{
    Q_UNUSED(length)
    if (!data)
        return -1;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (!m_isOpen.load())
            return -1;
        if (m_lightQueue.empty())
            m_batchOpen.store(true);
        if (!m_lightDataEnabled.load() || !m_batchOpen.load())
            return 0;
        if (m_lightQueue.size() == kLightBatch - 1)
            m_batchOpen.store(false);
        Block block;
        std::memcpy(block.data(), data, block.size());
        m_lightQueue.push_back(block);
        if (m_batchOpen.load())
            return 0; // the batch is still being collected: nothing to write yet
    }
    m_queueChanged.notify_one();
    return 0;
}

void MainHidInterFace::setLightDataEnabled(bool enabled)
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_lightDataEnabled.store(enabled);
    }
    // A batch that waited while streaming was off may go now.
    m_queueChanged.notify_one();
}

void MainHidInterFace::clearLightQueue()
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    emptyQueue(m_lightQueue);
}

void MainHidInterFace::onShakeHandsRuning()
{
    const HidOutputReport report = HidReportProtocol::shakeHands();
    if (queueReport(report.data(), kHidReportSize) != 0) {
        qDebug().noquote() << "---------- *** ShakeHands Failed [MainHidInterFace] *** ---------- m_strHidName:"
                           << m_strHidName << "  Stop_m_ShakeHandsRunNum:" << m_ShakeHandsRunNum;
        return;
    }
    ++m_ShakeHandsRunNum;
}

// The link thread: starts the reader, writes until the link closes, then ends
// the reader. Both are done with the handle when this returns.
void MainHidInterFace::run()
{
    installThreadCrashStack();
    hid_device* device = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (!m_isOpen.load() || m_closing)
            return;
        device = m_hidDevice;
    }
    if (!device) {
        qDebug().noquote() << "----------------- MainHidInterFace::run -------->>>>>>>>> Error-------------------";
        return;
    }
    m_stopReading.store(false);
    {
        std::lock_guard<std::mutex> lock(m_readerMutex);
        m_readerEnded = false;
    }
    std::thread reader(&MainHidInterFace::readLoop, this, device);
    writeLoop(device);
    stopReader(reader);
    // Pairs with close and the destructor: the threads' last use of the link
    // is ordered before the handle is closed and the link freed by a lock of
    // our own, not only by Qt's.
    std::lock_guard<std::mutex> finished(m_queueMutex);
}

void MainHidInterFace::readLoop(hid_device_* device)
{
    installThreadCrashStack();
    sigset_t wake;
    sigemptyset(&wake);
    sigaddset(&wake, wakeSignal());
    pthread_sigmask(SIG_UNBLOCK, &wake, nullptr);

    unsigned char buffer[kHidReportSize];
    while (!m_stopReading.load()) {
        std::memset(buffer, 0, sizeof buffer);
        errno = 0;
        const int count = hid_read_timeout(device, buffer, kHidReportSize, -1);
        const int error = errno;
        if (count > 0)
            handOn(buffer, count);
        else if (count < 0 && error != EINTR && !m_stopReading.load())
            pauseAfterReadError(); // e.g. unplugged: every read fails at once
    }
    std::lock_guard<std::mutex> lock(m_readerMutex);
    m_readerEnded = true;
    m_readerChanged.notify_all();
}

void MainHidInterFace::handOn(const unsigned char* buffer, int count)
{
    const unsigned char command = buffer[HidReportProtocol::kCommandByte];
    if (command == HidReportProtocol::InquireSerialNumber) {
        qDebug().noquote() << "------------------------------------ *** [hid_read  Read  0x15] *** "
                              "------------------------------------";
        if (isSignalConnected(QMetaMethod::fromSignal(&MainHidInterFace::sigHidSnGetOver)))
            emit sigHidSnGetOver(this, heapCopy(buffer), m_strHidName);
    }
    if (m_forwardReads.load()) {
        if (isSignalConnected(QMetaMethod::fromSignal(&MainHidInterFace::sigHidDataArrived)))
            emit sigHidDataArrived(heapCopy(buffer), count, m_threadIndex);
    } else if (isPassedBack(command)) {
        enqueueCommand(buffer);
    }
}

void MainHidInterFace::pauseAfterReadError()
{
    std::unique_lock<std::mutex> lock(m_readerMutex);
    m_readerChanged.wait_for(lock, std::chrono::milliseconds(kReadErrorPauseMs),
                             [this] { return m_stopReading.load(); });
}

// The reader sleeps in a read that only a report or a signal ends. The signal
// is sent again until the reader is out: one that comes just before the read
// begins is lost.
void MainHidInterFace::stopReader(std::thread& reader)
{
    {
        std::lock_guard<std::mutex> lock(m_readerMutex);
        m_stopReading.store(true);
    }
    m_readerChanged.notify_all();
    std::unique_lock<std::mutex> lock(m_readerMutex);
    while (!m_readerEnded) {
        pthread_kill(reader.native_handle(), wakeSignal());
        m_readerChanged.wait_for(lock, std::chrono::milliseconds(kReaderWakeRepeatMs));
    }
    lock.unlock();
    reader.join();
}

void MainHidInterFace::writeLoop(hid_device_* device)
{
    Block block;
    for (;;) {
        if (!waitForReport())
            return;
        bool lastOfLetGo = false;
        const Taken taken = takeNextReport(block, lastOfLetGo);
        if (taken == Taken::Nothing)
            return;
        if (taken == Taken::Again)
            continue;
        const int result = hid_write(device, block.data(), block.size());
        if (taken == Taken::Command) {
            if (result < 0)
                reportWriteError("hid_write cmdData ERROR:[%1] %2", device, result);
            if (lastOfLetGo)
                emit sigLetGoWritten();
            continue;
        }
        afterLightWrite();
        if (result < 0)
            reportWriteError("hid_write lightData ERROR:[%1] %2", device, result);
    }
}

// Sleeps until a report can be written or the link closes. False once the
// link has closed and the time to let out what was queued is up.
bool MainHidInterFace::waitForReport()
{
    std::unique_lock<std::mutex> lock(m_queueMutex);
    m_queueChanged.wait(lock, [this] { return m_closing || !m_cmdQueue.empty() || lightReportWritable(); });
    return !closeTimeUp();
}

// Under m_queueMutex. The end states, and a light batch that is complete
// (a frame being written), have their own time: the keyboard is never left
// with half a frame for want of a few milliseconds. The other commands have
// only the drain's time, counted from the close too.
bool MainHidInterFace::closeTimeUp() const
{
    if (!m_closing)
        return false;
    const auto deadline = endStateFirst() || lightReportWritable() ? m_endStatesDeadline : m_drainDeadline;
    return std::chrono::steady_clock::now() >= deadline;
}

// Under m_queueMutex. After a close, the commands that are no end state
// have had their time.
bool MainHidInterFace::drainOver() const
{
    return m_closing && !endStateFirst() && std::chrono::steady_clock::now() >= m_drainDeadline;
}

// Under m_queueMutex, at a close or a stop. What the keyboard must be left
// in moves to the front: first every held state released (key, full-key,
// media and mouse states, whoever queued them: composed, passed back or
// written while a profile loads), in queue order, then light synchronisation
// as last asked for. A newest state that holds nothing is that release; one that holds
// something, queued or already written, is replaced by it. The older ones of
// those commands go, as the newest supersedes them. At a stop, light
// synchronisation stays where it was: the program goes on streaming after it.
void MainHidInterFace::putEndStatesFirst(bool lightSyncToo)
{
    std::array<bool, 256> kept{};
    std::deque<QueuedCommand> releases;
    std::deque<QueuedCommand> lightSync;
    std::deque<QueuedCommand> others;
    for (auto it = m_cmdQueue.rbegin(); it != m_cmdQueue.rend(); ++it) {
        const unsigned char command = it->block[HidReportProtocol::kCommandByte];
        const bool isLightSync = command == HidReportProtocol::LightSynchronous;
        if (!isEndState(command) || (isLightSync && !lightSyncToo))
            others.push_front(*it);
        else if (!kept[command]) {
            kept[command] = true;
            (isLightSync ? lightSync : releases).push_front(*it);
        }
    }
    for (QueuedCommand& newest : releases)
        newest.block = releaseOf(newest.block);
    for (const auto& written : m_lastStateQueued)
        if (!kept[written.first] && !HidReportProtocol::holdsNothing(written.second.data()))
            releases.push_back({releaseOf(written.second), std::chrono::steady_clock::now()});
    releases.insert(releases.end(), lightSync.begin(), lightSync.end());
    for (QueuedCommand& endState : releases)
        endState.endState = true;
    releases.insert(releases.end(), others.begin(), others.end());
    m_cmdQueue.swap(releases);
}

// Under m_queueMutex.
bool MainHidInterFace::endStateFirst() const
{
    return !m_cmdQueue.empty() && m_cmdQueue.front().endState;
}

MainHidInterFace::Block MainHidInterFace::releaseOf(const Block& state)
{
    if (HidReportProtocol::holdsNothing(state.data()))
        return state;
    const std::optional<HidOutputReport> released
        = HidReportProtocol::releasedState(state[HidReportProtocol::kCommandByte]);
    return released ? *released : state;
}

// The next report to write: commands first, then light reports of a complete
// batch while streaming is on. Nothing once the link has closed and what was
// queued before is out (or the time for it is up); again when the light queue
// was cleared meanwhile.
MainHidInterFace::Taken MainHidInterFace::takeNextReport(Block& block, bool& lastOfLetGo)
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    if (closeTimeUp())
        return Taken::Nothing;
    if (!m_cmdQueue.empty() && !drainOver()) {
        // Key states that waited while the keyboard stalled, and nothing
        // newer came: only the newest of each goes out. A close has kept
        // only those already.
        if (!m_closing && writerBehind())
            keepNewestStates();
        block = m_cmdQueue.front().block;
        const bool endState = m_cmdQueue.front().endState;
        m_cmdQueue.pop_front();
        if (endState && m_letGoPending && !endStateFirst()) {
            m_letGoPending = false;
            lastOfLetGo = true;
        }
        // The last command waiting is on its way: what is queued from now on
        // waits for this write only, not for a backlog.
        if (m_cmdQueue.empty())
            m_writerBehind = false;
        return Taken::Command;
    }
    if (lightReportWritable()) {
        block = m_lightQueue.front();
        m_lightQueue.pop_front();
        return Taken::Light;
    }
    return m_closing ? Taken::Nothing : Taken::Again;
}

// Under m_queueMutex. Behind: the oldest command has waited too long or too
// many wait, whether one write stalls or every write is slow. It stays so
// until the writer takes the last command waiting.
bool MainHidInterFace::writerBehind()
{
    if (!m_writerBehind && !m_cmdQueue.empty()) {
        const auto waited = std::chrono::steady_clock::now() - m_cmdQueue.front().queuedAt;
        m_writerBehind =
            m_cmdQueue.size() > kBehindAfterQueued || waited > std::chrono::milliseconds(kBehindAfterMs);
    }
    return m_writerBehind;
}

// Under m_queueMutex. Of each command that a newer report supersedes, only the
// newest report waiting is kept: the keyboard ends in the state it would have
// ended in. Moving it forward over other states only, into the place of the
// oldest of its command it reaches, keeps a key state that keeps changing from
// being pushed back behind each newer handshake, and never lets a state pass
// a command of another kind. One pass from the oldest: a report of a command
// already kept with only states after it takes that one's place; with another
// command after it, the one kept is dropped and the newer keeps its own place.
void MainHidInterFace::keepNewestStates()
{
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    std::array<std::size_t, 256> keptAt;
    keptAt.fill(kNone);
    std::size_t lastOtherAt = kNone;
    std::vector<bool> dropped(m_cmdQueue.size(), false);
    for (std::size_t i = 0; i < m_cmdQueue.size(); ++i) {
        const unsigned char command = m_cmdQueue[i].block[HidReportProtocol::kCommandByte];
        if (!isSupersededByNewer(command)) {
            lastOtherAt = i;
            continue;
        }
        std::size_t& kept = keptAt[command];
        if (kept != kNone && (lastOtherAt == kNone || lastOtherAt < kept)) {
            m_cmdQueue[kept].block = m_cmdQueue[i].block;
            dropped[i] = true;
            continue;
        }
        if (kept != kNone)
            dropped[kept] = true;
        kept = i;
    }
    std::size_t keptCount = 0;
    for (std::size_t i = 0; i < m_cmdQueue.size(); ++i) {
        if (dropped[i])
            continue;
        if (keptCount != i)
            m_cmdQueue[keptCount] = m_cmdQueue[i];
        ++keptCount;
    }
    m_cmdQueue.erase(m_cmdQueue.begin() + std::ptrdiff_t(keptCount), m_cmdQueue.end());
}

bool MainHidInterFace::lightReportWritable() const
{
    return !m_lightQueue.empty() && m_lightDataEnabled.load() && !m_batchOpen.load();
}

void MainHidInterFace::afterLightWrite()
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    if (m_lightQueue.size() > kLightQueueLimit)
        emptyQueue(m_lightQueue);
    if (m_clearLightRequest.exchange(false))
        emptyQueue(m_lightQueue);
}

void MainHidInterFace::reportWriteError(const char* format, hid_device_* device, int result)
{
    emit sigHidWriteErrorInfo(QString::fromLatin1(format).arg(result).arg(errorText(device)));
}

unsigned char* MainHidInterFace::heapCopy(const unsigned char* data) const
{
    auto* copy = new unsigned char[kHidReportSize];
    std::memcpy(copy, data, kHidReportSize);
    return copy;
}

void MainHidInterFace::getuUsbHidDeviceList()
{
    writeLog(QStringLiteral("********************--------------------INTO getuUsbHidDeviceList: 000-1"));
    const int generation = ++m_enumerationGeneration;
    const QList<hidStructInfo> previousList = m_hidStructInfoList;
    const FirmwareOfPath previousFirmware = m_firmwareOfPath;
    m_hidCount = 0;
    m_hidStructInfoList.clear();
    m_firmwareInfo.clear();
    m_firmwareOfPath.clear();
    hid_device_info* all = hid_enumerate(0, 0);
    writeLog(QStringLiteral("********************--------------------INTO getuUsbHidDeviceList: 000-2"));

    for (hid_device_info* info = all; info; info = info->next) {
        if (!isKeyboardInterface(*info))
            continue;
        m_strHidPath = QString::fromLatin1(info->path);
        qDebug().noquote() << "--------------------------------------- ****** getuUsbHidDeviceList ****** "
                              "------------------------------------- m_strHidPath:"
                           << m_strHidPath;
        ++m_hidCount;
        const QString hidName = getHidInfo(info->vendor_id, info->product_id, m_strHidPath);
        if (generation != m_enumerationGeneration || m_queryEndedByQuit) {
            // A newer enumeration ran meanwhile and reported, or the program
            // is quitting: nothing is to be built on a list cut short.
            hid_free_enumeration(all);
            return;
        }
        qDebug().noquote() << "--------------------------------------- ****** getuUsbHidDeviceList [getHidName] over "
                              "****** -------------------------------------strHidName:"
                           << hidName;
        if (m_hidNameList.contains(hidName)) {
            m_hidStructInfoList.append(makeStructInfo(*info, hidName));
            rememberFirmware(m_strHidPath);
        } else if (hidName == QLatin1String(kKeyboardName)) {
            keepPreviousRecord(*info, previousList, previousFirmware);
        }
    }
    hid_free_enumeration(all);
    emit sigGetHidListSuccessful();
}

hidStructInfo MainHidInterFace::makeStructInfo(const hid_device_info& info, const QString& hidName) const
{
    hidStructInfo s;
    s.vendorId = info.vendor_id;
    s.productId = info.product_id;
    qstrncpy(s.path, info.path ? info.path : "", sizeof s.path);
    qstrncpy(s.manufacturer, latin1Of(info.manufacturer_string).constData(), sizeof s.manufacturer);
    qstrncpy(s.product, latin1Of(info.product_string).constData(), sizeof s.product);
    qstrncpy(s.hidName, hidName.toLatin1().constData(), sizeof s.hidName);
    return s;
}

// The firmware entry of the interface just counted, without the counter, so a
// later enumeration can give it its own.
void MainHidInterFace::rememberFirmware(const QString& path)
{
    const QString counter = QString::number(m_hidCount) + QLatin1Char('-');
    for (auto it = m_firmwareInfo.cbegin(); it != m_firmwareInfo.cend(); ++it) {
        if (it.key().startsWith(counter)) {
            m_firmwareOfPath.insert(path, qMakePair(it.key().mid(counter.size()), it.value()));
            return;
        }
    }
}

// A keyboard listed last time whose interface is still there but gave no
// answer now (its answers lost among other reports, the keyboard busy) keeps
// its place, so that its open link is never taken away for that. A keyboard
// that answered with a name we do not support, or whose interface has gone,
// is not kept.
bool MainHidInterFace::keepPreviousRecord(const hid_device_info& info, const QList<hidStructInfo>& previousList,
                                          const FirmwareOfPath& previousFirmware)
{
    const QByteArray path(info.path ? info.path : "");
    for (const hidStructInfo& previous : previousList) {
        if (path != previous.path)
            continue;
        const QString hidName = QString::fromLatin1(previous.hidName);
        m_hidStructInfoList.append(makeStructInfo(info, hidName));
        const QString pathText = QString::fromLatin1(path);
        if (previousFirmware.contains(pathText)) {
            const QPair<QString, QString> firmware = previousFirmware.value(pathText);
            m_firmwareInfo.insert(QString::number(m_hidCount) + QLatin1Char('-') + firmware.first, firmware.second);
            m_firmwareOfPath.insert(pathText, firmware);
        }
        queryLog("[No answer - kept as listed before: %1]", hidName);
        return true;
    }
    return false;
}

QString MainHidInterFace::getHidInfo(int vendorId, int productId, QString path)
{
    Q_UNUSED(vendorId)
    Q_UNUSED(productId)
    QString result = QString::fromLatin1(kKeyboardName);
    m_queryEndedByQuit = false;
    queryLog("Get hide info Start");
    hid_device* device = hid_open_path(path.toLatin1().constData());
    if (!device) {
        queryLog("[CreateFile - Failed]");
    } else {
        queryLog("[CreateFile - Successful]");
        const int generation = m_enumerationGeneration;
        for (int attempt = 1;; ++attempt) {
            const QueryStep step = queryAttempt(device, generation, result);
            if (step == QueryStep::Done)
                break;
            if (step == QueryStep::Quit) {
                queryLog("[Quit requested - query ended]");
                m_queryEndedByQuit = true;
                result = QString::fromLatin1(kKeyboardName);
                break;
            }
            if (attempt == kQueryAttempts) {
                queryLog("[No answer after %1 attempts - given up]", QString::number(kQueryAttempts));
                result = QString::fromLatin1(kKeyboardName);
                break;
            }
        }
        hid_close(device);
    }
    queryLog("Get hide info End ------------------------------- getHidInfo_End");
    return result;
}

// One read of the query: the report awaited and the log lines around it.
struct MainHidInterFace::QueryRead
{
    unsigned char command;
    const char* before;
    const char* end;
    const char* timeout;
};

MainHidInterFace::QueryStep MainHidInterFace::queryAttempt(hid_device_* device, int generation, QString& result)
{
    static const QueryRead kHandshakeAnswer{HidReportProtocol::ShakeHands, "[ReadFile 0x01 - Before]",
                                            "[ReadFile 0x01 - End]",
                                            "[ReadFile 0x01 - End Timeout  errorCode: %1"};
    static const QueryRead kIdentity{HidReportProtocol::DeviceInfo, "[ReadFile 0x0d - hexInfo Before]",
                                     "[ReadFile 0x0d - hexInfo End]",
                                     "[ReadFile 0x0d - hexInfo End Timeout  errorCode: %1]"};
    static const QueryRead kBuildDate{HidReportProtocol::DeviceInfo, "[ReadFile 0x0d - dataTime Before]",
                                      "[ReadFile 0x0d - dataTime End]",
                                      "[ReadFile 0x0d - dataTime End Timeout  errorCode: %1]"};

    drainInput(device); // answers that came too late for an earlier attempt
    if (!queryWrite(device, HidReportProtocol::shakeHandsForInfoQuery(), "[WriteFile 0x01 - Before]",
                    "[WriteFile 0x01 - end  errorCode: %1]")
        || !waitProcessingEvents(kQueryPauseMs))
        return QueryStep::Quit;
    if (!queryWrite(device, HidReportProtocol::deviceInfoRequest(), "[WriteFile 0x0d - Before]",
                    "[WriteFile 0x0d - end  errorCode: %1]")
        || !waitProcessingEvents(kQueryPauseMs))
        return QueryStep::Quit;

    unsigned char report[kHidReportSize] = {};
    int count = 0;
    QueryStep step = queryRead(device, report, count, kHandshakeAnswer);
    if (step != QueryStep::Done)
        return step;

    std::memset(report, 0, sizeof report);
    step = queryRead(device, report, count, kIdentity);
    if (step != QueryStep::Done)
        return step;
    const QString identity = QString::number(m_hidCount) + QLatin1Char('-')
        + QString::fromLatin1(HidReportProtocol::payloadText(report, count));
    if (identity.contains(QLatin1Char(':'))) {
        queryLog("[ReadFile 0x0d - Read_InfoError gotto Loop]");
        return QueryStep::Retry;
    }
    const HidReportProtocol::DeviceIdentity id = HidReportProtocol::parseDeviceIdentity(identity);
    if (!m_hidNameList.contains(id.modelName)) {
        result = QString::fromLatin1(kNotSupported);
        return QueryStep::Done;
    }

    std::memset(report, 0, sizeof report);
    step = queryRead(device, report, count, kBuildDate);
    if (step != QueryStep::Done)
        return step;
    const QString buildDate = QString::fromLatin1(HidReportProtocol::payloadText(report, count));
    if (generation == m_enumerationGeneration) {
        m_firmwareInfo.insert(id.leadingFields + QLatin1Char(',') + id.modelName,
                              id.firmwareVersion + QStringLiteral("---")
                                  + HidReportProtocol::parseBuildDate(buildDate));
    }
    result = id.modelName;
    return QueryStep::Done;
}

MainHidInterFace::QueryStep MainHidInterFace::queryRead(hid_device_* device, unsigned char* report, int& count,
                                                        const QueryRead& read)
{
    queryLog(read.before);
    switch (readWithin(device, report, read.command, kQueryReadMs, count)) {
    case ReadResult::Answer:
        queryLog(read.end);
        return QueryStep::Done;
    case ReadResult::TimedOut:
        queryLog(read.timeout, QString::number(errno));
        return QueryStep::Retry;
    case ReadResult::Quit:
        break;
    }
    return QueryStep::Quit;
}

// Waits for the next report with the given command within the time limit.
// Every open handle of the interface receives every input report, so key
// states of a keyboard being typed on and answers meant for its link arrive
// here too; they are passed over (their content is not logged: it is what
// the user types). One local event loop and one timer serve the whole read.
MainHidInterFace::ReadResult MainHidInterFace::readWithin(hid_device_* device, unsigned char* buffer,
                                                          unsigned char command, int timeoutMs, int& count)
{
    QElapsedTimer clock;
    clock.start();
    int passedOver = 0;
    int lastError = 0;
    auto answered = [&] {
        for (;;) {
            errno = 0;
            count = hid_read_timeout(device, buffer, kHidReportSize, 0);
            lastError = errno;
            if (count <= 0)
                return false;
            if (buffer[HidReportProtocol::kCommandByte] == command)
                return true;
            ++passedOver;
        }
    };

    bool found = answered();
    bool ended = found || count < 0 || clock.elapsed() >= timeoutMs;
    if (!ended) {
        ended = pollProcessingEvents([&] {
            found = answered();
            return found || count < 0 || clock.elapsed() >= timeoutMs;
        });
    }
    if (passedOver > 0) {
        queryLog("[ReadFile - passed over %1 other reports]", QString::number(passedOver));
    }
    if (!ended)
        return ReadResult::Quit; // the loop was ended from outside: the application is quitting
    errno = lastError;
    return found ? ReadResult::Answer : ReadResult::TimedOut;
}

void MainHidInterFace::drainInput(hid_device_* device)
{
    unsigned char buffer[kHidReportSize];
    while (hid_read_timeout(device, buffer, kHidReportSize, 0) > 0) {
    }
}

// Waits while processing events. False when the wait was cut short because
// the application is quitting: after QCoreApplication::exit() every local
// event loop returns at once.
bool MainHidInterFace::waitProcessingEvents(int milliseconds)
{
    QEventLoop loop;
    bool elapsed = false;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, [&] {
        elapsed = true;
        loop.quit();
    });
    loop.exec();
    return elapsed;
}
