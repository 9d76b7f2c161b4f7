/*
 * Each call locks the bus's single mutex before touching the shared SimKeyboardState, so the link
 * thread's hidapi calls and the test never see a half-made change. Copies of a SimKeyboard share
 * one state through the shared pointer. Setters that a blocked read or write waits on also notify
 * the bus's `changed` condition, so the waiting call looks again at once. Queries hand back copies
 * taken under the lock.
 */
#include "support/SimKeyboard.h"

#include <QtTest>

namespace kbtest {

namespace {
using Lock = std::lock_guard<std::mutex>;
// Every keyboard shares the bus singleton's mutex and condition, so one lock guards all keyboards
// and handles together.
SimulatedHidBackend& bus()
{
    return SimulatedHidBackend::instance();
}
} // namespace

SimKeyboard::SimKeyboard(std::shared_ptr<SimKeyboardState> state)
    : m_state(std::move(state))
{
}

QString SimKeyboard::path() const
{
    Lock lock(bus().mutex);
    return m_state->setup.path;
}

QString SimKeyboard::model() const
{
    Lock lock(bus().mutex);
    return m_state->setup.model;
}

int SimKeyboard::vendorId() const
{
    Lock lock(bus().mutex);
    return m_state->setup.vendorId;
}

int SimKeyboard::productId() const
{
    Lock lock(bus().mutex);
    return m_state->setup.productId;
}

int SimKeyboard::interfaceNumber() const
{
    Lock lock(bus().mutex);
    return m_state->setup.interfaceNumber;
}

void SimKeyboard::setGameModeByte(unsigned char value)
{
    Lock lock(bus().mutex);
    // Setting a byte also marks the field present again, undoing setGameModeFieldAbsent.
    m_state->gameModeField = true;
    m_state->gameModeByte = value;
}

void SimKeyboard::setGameModeFieldAbsent()
{
    Lock lock(bus().mutex);
    m_state->gameModeField = false;
}

void SimKeyboard::setSerialNumber(const QByteArray& serialNumber)
{
    Lock lock(bus().mutex);
    m_state->setup.serialNumber = serialNumber;
}

QByteArray SimKeyboard::serialNumber() const
{
    Lock lock(bus().mutex);
    return m_state->setup.serialNumber;
}

void SimKeyboard::setLightCapabilitiesBytes(const QByteArray& bytes)
{
    Lock lock(bus().mutex);
    m_state->lightCapabilities = bytes;
}

void SimKeyboard::setSideLightCapabilitiesBytes(const QByteArray& bytes)
{
    Lock lock(bus().mutex);
    m_state->sideLightCapabilities = bytes;
}

void SimKeyboard::setIdentity(const QByteArray& identity)
{
    Lock lock(bus().mutex);
    m_state->setup.identity = identity;
}

void SimKeyboard::setBuildDate(const QByteArray& buildDate)
{
    Lock lock(bus().mutex);
    m_state->setup.buildDate = buildDate;
}

void SimKeyboard::scriptNextAnswer(unsigned char command, const QList<QByteArray>& reports)
{
    Lock lock(bus().mutex);
    // Scripted answers are kept in call order at the back of the list.
    m_state->overrides.push_back({command, reports});
}

void SimKeyboard::setAnswerDelay(int milliseconds)
{
    Lock lock(bus().mutex);
    m_state->answerDelayMs = milliseconds;
}

void SimKeyboard::dropAnswers(int count)
{
    Lock lock(bus().mutex);
    m_state->dropAnswers = count;
}

void SimKeyboard::setSilent(bool silent)
{
    Lock lock(bus().mutex);
    m_state->silent = silent;
}

void SimKeyboard::inject(const QByteArray& report)
{
    Lock lock(bus().mutex);
    QByteArray full = report;
    // Short reports are zero-padded to 64 bytes (10 bytes get 54 zeros); longer ones are kept
    // whole.
    if (full.size() < 64)
        full.append(QByteArray(64 - full.size(), '\0'));
    // All handles get the same ready time, now, so the report is readable at once; a keyboard with
    // no open handle drops it.
    const auto now = SimClock::now();
    for (hid_device_* handle : m_state->handles)
        handle->input.push_back({full, now});
    // Wakes reads blocked in readUntil so they take the new report without waiting out their
    // deadline.
    bus().changed.notify_all();
}

void SimKeyboard::injectReport(unsigned char command, const QByteArray& fieldsFromByte6, unsigned char lengthByte)
{
    // The report is built before any lock is taken; inject then locks once.
    inject(SimulatedHidBackend::inputReport(command, fieldsFromByte6, lengthByte));
}

int SimKeyboard::pendingInput() const
{
    Lock lock(bus().mutex);
    int n = 0;
    for (hid_device_* handle : m_state->handles)
        n += int(handle->input.size());
    return n;
}

void SimKeyboard::setWritesFail(bool fail)
{
    Lock lock(bus().mutex);
    m_state->failWrites = fail;
}

void SimKeyboard::setWriteDelay(int microseconds)
{
    Lock lock(bus().mutex);
    m_state->writeDelayUs = microseconds;
    bus().changed.notify_all(); // a write waiting on the old delay looks again
}

void SimKeyboard::setWriteReturnDelay(int microseconds)
{
    Lock lock(bus().mutex);
    m_state->writeReturnDelayUs = microseconds;
    // A write waiting out its return delay recomputes its due time from the new value.
    bus().changed.notify_all();
}

void SimKeyboard::setOpenFails(bool fail)
{
    Lock lock(bus().mutex);
    m_state->openFails = fail;
}

void SimKeyboard::unplug()
{
    Lock lock(bus().mutex);
    m_state->plugged = false;
    // Blocked reads and writes wake, find the keyboard unplugged when they check it, and fail with
    // -1.
    bus().changed.notify_all();
}

QList<SimWrite> SimKeyboard::writes() const
{
    Lock lock(bus().mutex);
    return QList<SimWrite>(m_state->writes.begin(), m_state->writes.end());
}

QList<QByteArray> SimKeyboard::reports(int command) const
{
    Lock lock(bus().mutex);
    QList<QByteArray> result;
    for (const SimWrite& w : m_state->writes)
        if (command < 0 || (w.report.size() > 1 && static_cast<unsigned char>(w.report.at(1)) == command))
            result.append(w.report);
    return result;
}

int SimKeyboard::writeCount(int command) const
{
    // The count comes from a fresh copy taken under the lock in reports.
    return reports(command).size();
}

int SimKeyboard::failedWriteCount() const
{
    Lock lock(bus().mutex);
    return m_state->failedWrites;
}

void SimKeyboard::clearWrites()
{
    Lock lock(bus().mutex);
    m_state->writes.clear();
}

QList<SimWrite> SimKeyboard::takeWrites()
{
    Lock lock(bus().mutex);
    QList<SimWrite> taken;
    taken.reserve(int(m_state->writes.size()));
    // Copying and clearing under one lock means no write recorded in between is lost.
    for (const SimWrite& w : m_state->writes)
        taken.append(w);
    m_state->writes.clear();
    return taken;
}

bool SimKeyboard::waitForWrites(int count, int command, int timeoutMs) const
{
    // qWaitFor processes events between polls, each poll locking briefly; it returns false on
    // timeout.
    return QTest::qWaitFor([&] { return writeCount(command) >= count; }, timeoutMs);
}

int SimKeyboard::openCount() const
{
    Lock lock(bus().mutex);
    return m_state->openCount;
}

int SimKeyboard::openHandles() const
{
    Lock lock(bus().mutex);
    // Only open handles are in this list, since hid_close removes each one it closes.
    return int(m_state->handles.size());
}

} // namespace kbtest
