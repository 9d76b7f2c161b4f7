#include "core/MainHidInterFace.h"

#include "core/HidApiLibrary.h"
#include "core/HidReportProtocol.h"
#include "core/Timer.h"

#include <QDebug>
#include <QMetaMethod>
#include <QTimer>

#include <hidapi/hidapi.h>

#include <cstring>
#include <ctime>

namespace {
constexpr int kShakeHandsIntervalMs = 700;
constexpr int kMultimediaTimerMs = 1;
constexpr long kPauseNs = 100 * 1000;
constexpr std::size_t kLightBatch = 10;
constexpr std::size_t kLightQueueLimit = 30;
const char kCloseLine[] = "------------------------------------ hidApi_Close ------------------------------------ ";

// Key-state reports that a keyboard needs back in order to type when its link
// does not forward. Answers to inquiries are not passed back: echoed, they
// would be new inquiries and the keyboard would answer them again, endlessly.
bool isKeyState(unsigned char command)
{
    return command == HidReportProtocol::SixKey || command == HidReportProtocol::FullKey
        || command == HidReportProtocol::Multimedia;
}

QString errorText(hid_device* device)
{
    const wchar_t* text = hid_error(device);
    return text ? QString::fromWCharArray(text) : QString();
}

template<typename Queue>
void emptyQueue(Queue& queue)
{
    Queue().swap(queue);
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
    m_threadIndex = threadIndex;
    m_strHidName = strHidName;
    m_shakeHandsTimer = new QTimer(this);
    connect(m_shakeHandsTimer, &QTimer::timeout, this, &MainHidInterFace::onShakeHandsRuning);
    m_timer = new Timer(this);
    connect(m_timer, &Timer::sigTimeout, this, &MainHidInterFace::onTimeout);
    m_timer->start(kMultimediaTimerMs);
}

MainHidInterFace::~MainHidInterFace()
{
    qDebug().noquote() << "________________________ MainHidInterFace::~MainHidInterFace() ........";
    // A link destroyed while open would leave its thread running on freed memory.
    if (m_isOpen.load())
        hidApi_Close();
    wait();
    std::lock_guard<std::mutex> finished(m_deviceMutex);
}

int MainHidInterFace::hidOpenPath(int vendorId, int productId, QString path)
{
    Q_UNUSED(vendorId)
    Q_UNUSED(productId)
    m_strHidPath = path;
    qDebug().noquote() << "________________________ MainHidInterFace hidOpenPath:" << path;

    hid_device* device = hid_open_path(path.toLatin1().constData());
    if (!device) {
        qDebug("Unable to open device\n");
        m_isOpen.store(false);
        return -1;
    }
    qDebug("Open device success\n");
    {
        // Opening again replaces the previous handle rather than leaking it.
        std::lock_guard<std::mutex> lock(m_deviceMutex);
        if (m_hidDevice)
            hid_close(m_hidDevice);
        m_hidDevice = device;
    }
    m_isOpen.store(true);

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

int MainHidInterFace::hidApi_Close()
{
    if (m_isOpen.load()) {
        qDebug().noquote() << kCloseLine << "000";
        m_isOpen.store(false);
        hid_device* device = nullptr;
        {
            // Waits for the link thread to leave its turn; it checks the open
            // flag before it touches the handle again.
            std::lock_guard<std::mutex> lock(m_deviceMutex);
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
    }
    if (m_timer) {
        qDebug().noquote() << kCloseLine << "004";
        m_timer->stop();
    }
    return 0;
}

int MainHidInterFace::queueReport(const unsigned char* data, int length)
{
    Q_UNUSED(length)
    if (!m_isOpen.load() || !data)
        return -1;
    Block block;
    std::memcpy(block.data(), data, block.size());
    std::lock_guard<std::mutex> lock(m_cmdMutex);
    m_cmdQueue.push_back(block);
    return 0;
}

int MainHidInterFace::queueLightReport(const unsigned char* data, int length)
{
    Q_UNUSED(length)
    if (!m_isOpen.load() || !data)
        return -1;
    std::lock_guard<std::mutex> lock(m_lightMutex);
    if (m_lightQueue.empty())
        m_batchOpen.store(true);
    if (!m_lightDataEnabled.load() || !m_batchOpen.load())
        return 0;
    if (m_lightQueue.size() == kLightBatch - 1)
        m_batchOpen.store(false);
    Block block;
    std::memcpy(block.data(), data, block.size());
    m_lightQueue.push_back(block);
    return 0;
}

void MainHidInterFace::clearLightQueue()
{
    std::lock_guard<std::mutex> lock(m_lightMutex);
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

void MainHidInterFace::onTimeout()
{
}

void MainHidInterFace::run()
{
    while (m_isOpen.load()) {
        runTurn();
        pause();
    }
    // Pairs with the destructor: the thread's last use of the link is ordered
    // before the link is freed by a lock of our own, not only by Qt's.
    std::lock_guard<std::mutex> finished(m_deviceMutex);
}

void MainHidInterFace::runTurn()
{
    std::lock_guard<std::mutex> lock(m_deviceMutex);
    if (!m_isOpen.load())
        return;
    if (!m_hidDevice) {
        qDebug().noquote() << "----------------- MainHidInterFace::run -------->>>>>>>>> Error-------------------";
        return;
    }
    if (m_isReadTurn) {
        readTurn(m_hidDevice);
        m_isReadTurn = false;
    } else {
        writeTurn(m_hidDevice);
        m_isReadTurn = true;
    }
}

void MainHidInterFace::readTurn(hid_device_* device)
{
    unsigned char buffer[kHidReportSize] = {};
    const int count = hid_read(device, buffer, kHidReportSize);
    if (count <= 0)
        return;
    if (buffer[HidReportProtocol::kCommandByte] == HidReportProtocol::InquireSerialNumber) {
        qDebug().noquote() << "------------------------------------ *** [hid_read  Read  0x15] *** "
                              "------------------------------------";
        if (isSignalConnected(QMetaMethod::fromSignal(&MainHidInterFace::sigHidSnGetOver)))
            emit sigHidSnGetOver(this, heapCopy(buffer), m_strHidName);
    }
    if (m_forwardReads.load()) {
        if (isSignalConnected(QMetaMethod::fromSignal(&MainHidInterFace::sigHidDataArrived)))
            emit sigHidDataArrived(heapCopy(buffer), count, m_threadIndex);
    } else if (isKeyState(buffer[HidReportProtocol::kCommandByte])) {
        queueReport(buffer, kHidReportSize);
    }
}

void MainHidInterFace::writeTurn(hid_device_* device)
{
    Block block;
    if (takeCommand(block)) {
        const int result = hid_write(device, block.data(), block.size());
        if (result < 0)
            reportWriteError("hid_write cmdData ERROR:[%1] %2", device, result);
        return;
    }
    if (!takeLightReport(block))
        return;
    const int result = hid_write(device, block.data(), block.size());
    afterLightWrite();
    if (result < 0)
        reportWriteError("hid_write lightData ERROR:[%1] %2", device, result);
}

bool MainHidInterFace::takeCommand(Block& block)
{
    std::lock_guard<std::mutex> lock(m_cmdMutex);
    if (m_cmdQueue.empty())
        return false;
    block = m_cmdQueue.front();
    m_cmdQueue.pop_front();
    return true;
}

bool MainHidInterFace::takeLightReport(Block& block)
{
    std::lock_guard<std::mutex> lock(m_lightMutex);
    if (m_lightQueue.empty() || !m_lightDataEnabled.load() || m_batchOpen.load())
        return false;
    block = m_lightQueue.front();
    m_lightQueue.pop_front();
    return true;
}

void MainHidInterFace::afterLightWrite()
{
    std::lock_guard<std::mutex> lock(m_lightMutex);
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

void MainHidInterFace::pause()
{
    timespec wait{0, kPauseNs};
    nanosleep(&wait, nullptr);
}
