/*
 * Simulates the keyboard side of a HID link for tests: a written request goes to answer, which
 * picks a scripted reply or builds the standard one and hands the result to deliver. deliver
 * queues each report on every open handle of that keyboard, with a ready time, and wakes any
 * blocked reader. All keyboard state is shared through the backend, and its helpers expect the
 * caller to hold the backend mutex. inputReport lays out every answer as a 64-byte report.
 */
#include "support/SimulatedHidBackend.h"

#include <algorithm>

namespace kbtest {

namespace {
// Answers are laid out from the keyboard's side of the protocol tables:
// byte 0 report id, byte 1 the command answered, fields from byte 6.
constexpr int kSize = 64;
constexpr int kFields = 6;
constexpr int kSerialLength = 32;

// Cuts the text to 57 bytes (64 - 6 - 1), so in the zero-filled report at least the last byte
// stays zero after the field.
QByteArray textField(const QByteArray& text)
{
    // NUL-terminated and never longer than the report.
    return text.left(kSize - kFields - 1);
}

// Only commands 0x02 and 0x0A reach here, so any command other than 0x0A gets the side-light list.
QByteArray capabilityPayload(const SimKeyboardState& kb, unsigned char command)
{
    return command == 0x0A ? kb.lightCapabilities : kb.sideLightCapabilities;
}

// A set identity wins; otherwise model "X" gives "NUC,01,KB,VM,X,V1.0.0".
QByteArray identityOf(const SimKeyboardState& kb)
{
    if (!kb.setup.identity.isEmpty())
        return kb.setup.identity;
    return "NUC,01,KB,VM," + kb.setup.model.toLatin1() + ",V1.0.0";
}

// Builds the built-in reply. It may also change state, because 0x16 stores a new serial. An
// unknown command gives an empty list, which answer treats as no reply.
QList<QByteArray> standardAnswer(SimKeyboardState& kb, const QByteArray& request)
{
    const unsigned char command = static_cast<unsigned char>(request.at(1));
    switch (command) {
    case 0x01: {
        QByteArray payload(1, char(kb.gameModeByte));
        // When gameModeField is off, the reply carries no payload and a length byte of 0 instead
        // of 1.
        return {SimulatedHidBackend::inputReport(0x01, kb.gameModeField ? payload : QByteArray(),
                                                 kb.gameModeField ? 1 : 0)};
    }
    case 0x02:
    case 0x0A:
        return {SimulatedHidBackend::inputReport(command, capabilityPayload(kb, command))};
    case 0x0D:
        // This one request gets two reports, in this order: the identity, then the build date.
        return {SimulatedHidBackend::inputReport(0x0D, textField(identityOf(kb))),
                SimulatedHidBackend::inputReport(0x0D, textField(kb.setup.buildDate))};
    case 0x15:
        return {SimulatedHidBackend::inputReport(0x15, kb.setup.serialNumber.left(kSerialLength))};
    case 0x16: {
        // The serial comes from at most 32 bytes starting at byte 6, cut at the first zero byte. A
        // request shorter than 7 bytes stores an empty serial.
        QByteArray serial = request.mid(kFields, kSerialLength);
        const int nul = serial.indexOf('\0');
        if (nul >= 0)
            serial.truncate(nul);
        kb.setup.serialNumber = serial;
        return {SimulatedHidBackend::inputReport(0x16, QByteArray())};
    }
    default:
        return {};
    }
}
} // namespace

// The bus is a function-local static, built on the first call and shared by every test and thread
// of the process.
SimulatedHidBackend& SimulatedHidBackend::instance()
{
    static SimulatedHidBackend backend;
    return backend;
}

// Keyboards that were unplugged but still share a path are skipped. With several matches, the
// first one plugged wins.
std::shared_ptr<SimKeyboardState> SimulatedHidBackend::findPlugged(const QString& path) const
{
    for (const auto& kb : keyboards)
        if (kb->plugged && kb->setup.path == path)
            return kb;
    return nullptr;
}

// A null handle is never live. The other handles are found by a linear search of the open list.
bool SimulatedHidBackend::isLive(hid_device_* device) const
{
    return device && std::find(liveHandles.begin(), liveHandles.end(), device) != liveHandles.end();
}

void SimulatedHidBackend::deliver(SimKeyboardState& kb, hid_device_* asker, const QList<QByteArray>& reports)
{
    // Every report of one request gets the same ready time, now plus answerDelayMs, so a reader
    // sees none of them before the delay.
    Q_UNUSED(asker)
    const auto readyAt = SimClock::now() + std::chrono::milliseconds(kb.answerDelayMs);
    // hidraw gives every open handle of the interface every input report:
    // the answers to one handle's request reach all the others as well.
    for (const QByteArray& report : reports)
        for (hid_device_* handle : kb.handles)
            handle->input.push_back({report, readyAt});
    // Wakes blocking reads so they can look at their queues again.
    changed.notify_all();
}

void SimulatedHidBackend::answer(SimKeyboardState& kb, hid_device_* asker, const QByteArray& request)
{
    // Requests without a command byte get no answer.
    if (request.size() < 2)
        return;
    const unsigned char command = static_cast<unsigned char>(request.at(1));
    QList<QByteArray> reports;
    // Only the first scripted entry for this command is used, and it is removed, so each entry
    // answers one request. For example, two entries for 0x15 answer the next two 0x15 requests,
    // and the standard answer returns after that.
    auto scripted = std::find_if(kb.overrides.begin(), kb.overrides.end(),
                                 [command](const auto& o) { return o.first == command; });
    if (scripted != kb.overrides.end()) {
        reports = scripted->second;
        kb.overrides.erase(scripted);
        if (command == 0x16)
            standardAnswer(kb, request); // the new number is stored even when the answer is scripted
    } else {
        reports = standardAnswer(kb, request);
    }
    // A silent keyboard or an empty reply uses up no dropAnswers count; only a reply that would
    // really go out is dropped.
    if (reports.isEmpty() || kb.silent)
        return;
    if (kb.dropAnswers > 0) {
        --kb.dropAnswers;
        return;
    }
    deliver(kb, asker, reports);
}

// Byte 0 is the report id 1, byte 1 the command and byte 5 the length byte. The payload starts at
// byte 6 and is cut to 58 bytes; the rest stays zero.
QByteArray SimulatedHidBackend::inputReport(unsigned char command, const QByteArray& payload, unsigned char lengthByte)
{
    QByteArray report(kSize, '\0');
    report[0] = char(0x01);
    report[1] = char(command);
    report[5] = char(lengthByte);
    const QByteArray fields = payload.left(kSize - kFields);
    std::copy(fields.begin(), fields.end(), report.begin() + kFields);
    return report;
}

} // namespace kbtest
