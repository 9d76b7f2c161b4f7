#include "support/preload/PreloadControl.h"

#include "support/preload/FakeUdevMonitor.h"

#include <QStringList>

#include <chrono>
#include <csignal>
#include <pthread.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kbtest {

namespace {
using Lock = std::lock_guard<std::mutex>;
constexpr auto kKeyTapLength = std::chrono::milliseconds(40);
constexpr auto kForgetPeriod = std::chrono::milliseconds(50);

QByteArray fromHexField(const QByteArray& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 16);
    return QByteArray(1, char(ok ? value & 0xFF : 0));
}

// Usage ids from byte 8 of the 0x04 state: modifiers, a reserved byte, then the keys.
QByteArray keyState(const QList<QByteArray>& hexFields)
{
    QByteArray state = fromHexField(hexFields.value(0, "0")) + QByteArray(1, '\0');
    for (int i = 1; i < hexFields.size() && i <= 6; ++i)
        state += fromHexField(hexFields.at(i));
    return state.leftJustified(8, '\0');
}
} // namespace

PreloadControl::PreloadControl()
{
    plugFromEnvironment();
    const QByteArray logPath = qgetenv("KB_SIM_LOG");
    if (!logPath.isEmpty())
        m_log = std::fopen(logPath.constData(), "ae");
    if (m_log) {
        Lock lock(SimulatedHidBackend::instance().mutex);
        SimulatedHidBackend::instance().writeObserver = [this](const SimKeyboardState& kb, const SimWrite& write) {
            logWrite(kb, write);
        };
    }
    // Started before the program's main, the keyboards' threads take none of
    // the signals meant for the program's own.
    sigset_t all;
    sigfillset(&all);
    sigset_t before;
    pthread_sigmask(SIG_SETMASK, &all, &before);
    m_forgetThread = std::thread([this] { forgetWrites(); });
    const QByteArray fifoPath = qgetenv("KB_SIM_CONTROL");
    if (!fifoPath.isEmpty())
        m_controlThread = std::thread([this, fifoPath] { readControlFifo(fifoPath); });
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

PreloadControl::~PreloadControl()
{
    m_stopping = true;
    // The control thread may sit in a blocking read of the FIFO: it is left
    // to end with the process.
    if (m_controlThread.joinable())
        m_controlThread.detach();
    if (m_forgetThread.joinable())
        m_forgetThread.join();
    if (m_log) {
        {
            Lock lock(SimulatedHidBackend::instance().mutex);
            SimulatedHidBackend::instance().writeObserver = nullptr;
        }
        std::fclose(m_log);
    }
}

void PreloadControl::plugFromEnvironment()
{
    const QString models = QString::fromLocal8Bit(qgetenv("KB_SIM_KEYBOARDS"));
    for (const QString& model : models.split(QLatin1Char(','), Qt::SkipEmptyParts))
        m_keyboards.plugModel(model.trimmed());
}

SimKeyboard PreloadControl::keyboardAt(int number) const
{
    Lock lock(SimulatedHidBackend::instance().mutex);
    for (const auto& kb : SimulatedHidBackend::instance().keyboards)
        if (kb->number == number && kb->plugged)
            return SimKeyboard(kb);
    return SimKeyboard();
}

void PreloadControl::injectKeyState(SimKeyboard kb, const QList<QByteArray>& hexFields)
{
    kb.injectReport(0x04, keyState(hexFields));
}

int PreloadControl::numberOf(const SimKeyboard& kb) const
{
    const QString path = kb.path();
    Lock lock(SimulatedHidBackend::instance().mutex);
    for (const auto& state : SimulatedHidBackend::instance().keyboards)
        if (state->setup.path == path)
            return state->number;
    return 0;
}

bool PreloadControl::execute(const QString& text)
{
    QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int number = 1;
    if (!words.isEmpty() && words.first().startsWith(QLatin1Char('@'))) {
        number = words.takeFirst().mid(1).toInt();
    }
    if (words.isEmpty())
        return false;
    const QString command = words.takeFirst();
    QList<QByteArray> args;
    for (const QString& word : words)
        args.append(word.toLatin1());

    if (command == QLatin1String("plug")) {
        const SimKeyboard kb = m_keyboards.plugModel(words.value(0, QStringLiteral("Board15RGB")));
        FakeUdevMonitor::instance().post(true, kb.productId(), numberOf(kb));
        return true;
    }
    SimKeyboard kb = keyboardAt(number);
    if (!kb.isValid())
        return false;
    if (command == QLatin1String("unplug")) {
        const int productId = kb.productId();
        kb.unplug();
        FakeUdevMonitor::instance().post(false, productId, number);
        return true;
    }
    if (command == QLatin1String("key")) { // key <usage> [modifiers]
        injectKeyState(kb, {args.value(1, "0"), args.value(0, "0")});
        std::this_thread::sleep_for(kKeyTapLength);
        injectKeyState(kb, {});
        return true;
    }
    if (command == QLatin1String("down")) { // down <modifiers> <usage>...
        injectKeyState(kb, args);
        return true;
    }
    if (command == QLatin1String("up")) {
        injectKeyState(kb, {});
        return true;
    }
    if (command == QLatin1String("game")) {
        kb.setGameModeByte(args.value(0, "0").toInt() == 1 ? 1 : 0);
        return true;
    }
    if (command == QLatin1String("stall")) { // stall <ms>: every write takes that long
        kb.setWriteDelay(args.value(0, "0").toInt() * 1000);
        return true;
    }
    if (command == QLatin1String("raw")) { // raw <hex bytes of the whole report>
        kb.inject(QByteArray::fromHex(args.join()).leftJustified(64, '\0'));
        return true;
    }
    return false;
}

void PreloadControl::readControlFifo(const QByteArray& fifoPath)
{
    ::mkfifo(fifoPath.constData(), 0600);
    while (!m_stopping) {
        // Opening blocks until a writer comes; each writer may send many lines.
        std::FILE* fifo = std::fopen(fifoPath.constData(), "re");
        if (!fifo)
            return;
        char line[512];
        while (std::fgets(line, sizeof line, fifo))
            if (!execute(QString::fromLatin1(line)))
                std::fprintf(stderr, "kbsimhid: ignored control line: %s", line);
        std::fclose(fifo);
    }
}

// Logged as the keyboard takes it, before the write returns: a program that
// stops (or dies) right after a write has it in the log.
void PreloadControl::logWrite(const SimKeyboardState& kb, const SimWrite& write)
{
    std::fprintf(m_log, "%lld kb%d %s\n", static_cast<long long>(write.timeNs / 1000000), kb.number,
                 write.report.toHex(' ').constData());
    std::fflush(m_log);
}

// Moves what the program wrote out of the simulated keyboards, so that a long
// run does not grow without end.
void PreloadControl::forgetWrites()
{
    while (!m_stopping) {
        std::this_thread::sleep_for(kForgetPeriod);
        auto& bus = SimulatedHidBackend::instance();
        Lock lock(bus.mutex);
        for (const auto& kb : bus.keyboards)
            kb->writes.clear();
    }
}

// Set up when the library is loaded, before the program's main.
PreloadControl& control()
{
    static PreloadControl instance;
    return instance;
}

namespace {
[[maybe_unused]] const bool kStarted = (control(), true);
}

} // namespace kbtest
