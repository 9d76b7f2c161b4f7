#pragma once

#include "core/hidStructInfo.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QThread>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

class QTimer;
struct hid_device_;

Q_DECLARE_METATYPE(unsigned char*)

// The link to one keyboard interface: opens it through hidapi, keeps a command
// queue and a light-frame queue, and runs two threads that sleep until there is
// something to do: a reader blocked in hid_read_timeout until an input report
// arrives, and a writer (run()) waiting until a report is queued. Reports read
// are handed on as heap copies (new unsigned char[64]) that the receiving slot
// owns and frees with delete[]. Only the writer writes: a write that blocks
// (a stalled device can hold one for seconds) never holds up reading nor the
// thread that queued the report.
//
// A keyboard that stops taking writes gets no backlog of old typing: once the
// writer is behind (the oldest queued command has waited kBehindAfterMs, or
// more than kBehindAfterQueued wait), a state - a report that carries a whole
// state (six-key or full key state, media or mouse state, light
// synchronisation) or asks the keyboard for its state (handshake) - replaces
// the older ones of its command still queued, until the writer has caught up
// (has taken the last command waiting). The newest moves forward over other
// states only: it takes the place of the oldest of its command that it
// reaches without passing a command of another kind. One that stands in the
// way keeps its place before the newest state, and the older ones of that
// state's command before it are dropped. So a key state that keeps changing
// goes out in turn with the handshakes, not behind each new one, and every
// other command keeps its order with the states queued around it. Other
// commands are never dropped.
//
// The object lives on the GUI thread; queueReport may be called from any
// thread. A close lets what is already queued go out for a bounded time:
// first what the keyboard must be left in, for up to 2 s: every key,
// full-key, media and mouse state it was sent released (whoever sent it),
// then the newest light synchronisation; then the rest for 200 ms. A light
// batch that is complete is finished within the 2 s. Then both threads end
// before the handle is closed.
class MainHidInterFace : public QThread
{
    Q_OBJECT
public:
    static constexpr int kBehindAfterMs = 1000;
    // How long the states a keyboard must be left in may take to be written,
    // at a close as before a stop: a keyboard that takes no writes holds
    // neither the quit nor the stop longer.
    static constexpr int kLetGoBoundMs = 2000;
    static constexpr std::size_t kBehindAfterQueued = 512;

    MainHidInterFace(int threadIndex, QString strHidName, QObject* parent = nullptr);
    ~MainHidInterFace() override;

    int hidOpenPath(int vendorId, int productId, QString path);
    // Stops queueing and lets the writer drain, without waiting: links closed
    // together drain at the same time. hidApi_Close then waits for it.
    void beginClose();
    int hidApi_Close();
    // The program is about to stop (StoppingState is set): every key,
    // full-key, media and mouse state the keyboard was sent is released ahead
    // of what is queued; while the program is stopping no held state is
    // taken, so nothing is held while it cannot answer. True when releases
    // were queued: sigLetGoWritten follows once they are written, unless
    // resumeAfterStop comes first.
    bool letGoForStop();
    void resumeAfterStop();

    int queueReport(const unsigned char* data, int length);
    int queueLightReport(const unsigned char* data, int length);

    // Command reports waiting to be written: what a stalled keyboard holds back.
    int queuedCommandCount();
    int getThreadIndex() const { return m_threadIndex; }
    bool isOpen() const { return m_isOpen.load(); }
    void setForwardReads(bool forward) { m_forwardReads.store(forward); }
    bool forwardsReads() const { return m_forwardReads.load(); }
    void setLightDataEnabled(bool enabled);
    void requestClearLightData() { m_clearLightRequest.store(true); }
    void clearLightQueue();
    void setSerialNumber(const QString& serialNumber) { m_serialNumber = serialNumber; }
    QString getSerialNumber() const { return m_serialNumber; }

    // Enumeration and device information query (GUI thread). They return when
    // done, turning the event loop while they wait for the keyboard: its
    // writes are made on a thread of their own.
    void getuUsbHidDeviceList();
    QString getHidInfo(int vendorId, int productId, QString path);
    void setHidNameList(const QList<QString>& names) { m_hidNameList = names; }
    QList<hidStructInfo> getHidStructInfoList() const { return m_hidStructInfoList; }
    QMap<QString, QString> getFirmwareInfo() const { return m_firmwareInfo; }

signals:
    void sigOpenHidSuccessful();
    void sigHidDataArrived(unsigned char* data, int length, int threadIndex);
    void sigHidWriteErrorInfo(QString errorInfo);
    void sigGetHidListSuccessful();
    void sigHidSnGetOver(void* handle, unsigned char* data, QString strHidName);
    void sigClickButton();
    // From the writer thread: the releases of letGoForStop are written.
    void sigLetGoWritten();

public slots:
    void onShakeHandsRuning();

protected:
    void run() override;

private:
    using Block = std::array<unsigned char, 64>;
    struct QueuedCommand
    {
        Block block;
        std::chrono::steady_clock::time_point queuedAt;
        // What the keyboard must be left in: queued first at a close or a
        // stop, with the end states' time.
        bool endState = false;
    };

    enum class Taken { Nothing, Again, Command, Light };

    void readLoop(hid_device_* device);
    void handOn(const unsigned char* buffer, int count);
    int enqueueCommand(const unsigned char* data);
    void pauseAfterReadError();
    void stopReader(std::thread& reader);
    void writeLoop(hid_device_* device);
    bool waitForReport();
    bool closeTimeUp() const;
    bool drainOver() const;
    void putEndStatesFirst(bool lightSyncToo);
    bool endStateFirst() const;
    static Block releaseOf(const Block& state);
    Taken takeNextReport(Block& block, bool& lastOfLetGo);
    bool writerBehind();
    void keepNewestStates();
    bool lightReportWritable() const;
    void afterLightWrite();
    void reportWriteError(const char* format, hid_device_* device, int result);
    unsigned char* heapCopy(const unsigned char* data) const;

    // Quit: the application is quitting, so the query ends at once.
    enum class QueryStep { Done, Retry, Quit };
    enum class ReadResult { Answer, TimedOut, Quit };
    struct QueryRead;
    QueryStep queryAttempt(hid_device_* device, int generation, QString& result);
    static QueryStep queryRead(hid_device_* device, unsigned char* report, int& count, const QueryRead& read);
    static ReadResult readWithin(hid_device_* device, unsigned char* buffer, unsigned char command, int timeoutMs,
                                 int& count);
    static void drainInput(hid_device_* device);
    static bool waitProcessingEvents(int milliseconds);
    hidStructInfo makeStructInfo(const struct hid_device_info& info, const QString& hidName) const;
    using FirmwareOfPath = QMap<QString, QPair<QString, QString>>;
    bool keepPreviousRecord(const struct hid_device_info& info, const QList<hidStructInfo>& previousList,
                            const FirmwareOfPath& previousFirmware);
    void rememberFirmware(const QString& path);

    hid_device_* m_hidDevice = nullptr;
    std::atomic<bool> m_isOpen{false};
    QString m_strHidPath;
    QList<hidStructInfo> m_hidStructInfoList;
    int m_hidCount = 0;
    QMap<QString, QString> m_firmwareInfo;
    int m_threadIndex = 0;
    QString m_strHidName;
    std::atomic<bool> m_forwardReads{true};
    QString m_serialNumber;
    QList<QString> m_hidNameList;
    std::atomic<bool> m_lightDataEnabled{false};
    QTimer* m_shakeHandsTimer = nullptr;
    int m_ShakeHandsRunNum = 0;
    std::atomic<bool> m_clearLightRequest{false};
    std::deque<QueuedCommand> m_cmdQueue;
    std::deque<Block> m_lightQueue;
    std::atomic<bool> m_batchOpen{false};
    // Guards both queues and the closing state; the writer sleeps on
    // m_queueChanged until a report can be written or the link closes.
    std::mutex m_queueMutex;
    std::condition_variable m_queueChanged;
    bool m_closing = false;
    // Set once the command queue lags (see writerBehind), cleared when the
    // writer takes the last command waiting.
    bool m_writerBehind = false;
    std::chrono::steady_clock::time_point m_drainDeadline;
    std::chrono::steady_clock::time_point m_endStatesDeadline;
    // The releases of letGoForStop are still queued.
    bool m_letGoPending = false;
    // The newest key, full-key, media and mouse state queued since the link
    // opened, by command: at a close, what the keyboard holds from us.
    std::map<unsigned char, Block> m_lastStateQueued;
    // The reader's end: asked for by m_stopReading, announced by m_readerEnded.
    std::atomic<bool> m_stopReading{false};
    std::mutex m_readerMutex;
    std::condition_variable m_readerChanged;
    bool m_readerEnded = false;
    // The enumeration waits with a local event loop; an enumeration started
    // from inside it supersedes the outer one.
    int m_enumerationGeneration = 0;
    // The last query ended because the application is quitting.
    bool m_queryEndedByQuit = false;
    // Firmware entry of each listed keyboard without the counter in front,
    // kept for an enumeration in which the keyboard does not answer.
    FirmwareOfPath m_firmwareOfPath;
};
