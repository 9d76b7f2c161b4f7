#pragma once

#include "support/SimulatedHidBackend.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

namespace kbtest {

// A test's grip on one simulated keyboard interface (cheap to copy). Every
// call is thread-safe: the link thread may read and write meanwhile.
class SimKeyboard
{
public:
    SimKeyboard() = default;
    explicit SimKeyboard(std::shared_ptr<SimKeyboardState> state);

    bool isValid() const { return bool(m_state); }
    QString path() const;
    QString model() const;
    int vendorId() const;
    int productId() const;
    int interfaceNumber() const;

    // ---- answers ----
    // Handshake answer 0x01: byte 5 = 1 and byte 6 = value (1 game mode on).
    void setGameModeByte(unsigned char value);
    // Handshake answer without the game-mode field (byte 5 = 0).
    void setGameModeFieldAbsent();
    // Serial number answered to 0x15: valid (32 characters), short or empty.
    void setSerialNumber(const QByteArray& serialNumber);
    QByteArray serialNumber() const; // also the one stored by a 0x16 write
    // Capability answers: bytes from byte 6 as the keyboard sends them.
    void setLightCapabilitiesBytes(const QByteArray& bytes);
    void setSideLightCapabilitiesBytes(const QByteArray& bytes);
    void setIdentity(const QByteArray& identity);
    void setBuildDate(const QByteArray& buildDate);
    // The next answer to this command is these reports instead (once).
    void scriptNextAnswer(unsigned char command, const QList<QByteArray>& reports);
    // Answers become readable only after this delay.
    void setAnswerDelay(int milliseconds);
    // Leave the next `count` answers out.
    void dropAnswers(int count);
    // Answer nothing at all.
    void setSilent(bool silent);

    // ---- input ----
    // A report becomes readable on every open handle at once.
    void inject(const QByteArray& report);
    void injectReport(unsigned char command, const QByteArray& fieldsFromByte6, unsigned char lengthByte = 0);
    int pendingInput() const; // reports not yet read, over all open handles

    // ---- faults ----
    void setWritesFail(bool fail);
    // Every write blocks this long before the keyboard has it (0: at once).
    // A write already waiting follows a change: 0 ends a stall at once.
    void setWriteDelay(int microseconds);
    // Every write returns this long after the keyboard has it (0: at once),
    // as one whose completion comes late does. A change applies at once too.
    void setWriteReturnDelay(int microseconds);
    void setOpenFails(bool fail);
    void unplug(); // open handles then fail to read and write

    // ---- what the keyboard received ----
    QList<SimWrite> writes() const;
    // Reports written with this command byte (all reports for -1).
    QList<QByteArray> reports(int command = -1) const;
    int writeCount(int command = -1) const;
    int failedWriteCount() const;
    void clearWrites();
    // The reports received so far, which are then forgotten (nothing is lost
    // between the two).
    QList<SimWrite> takeWrites();
    // Waits (processing events) until at least `count` reports of the command arrived.
    bool waitForWrites(int count, int command = -1, int timeoutMs = 5000) const;
    int openCount() const;   // hid_open_path calls that succeeded
    int openHandles() const; // handles open now

private:
    std::shared_ptr<SimKeyboardState> m_state;
};

} // namespace kbtest
