#pragma once

#include "support/SimKeyboard.h"

#include <QList>

namespace kbtest {

// The simulated keyboards of one test: constructing it starts from an empty
// bus, destroying it unplugs whatever is left.
//
//   kbtest::SimulatedKeyboards sim;
//   kbtest::SimKeyboard kb = sim.plug();             // a Board15RGB on interface 2
//   link.hidOpenPath(0, 0, kb.path());
//   QVERIFY(kb.waitForWrites(1, 0x15));
//   kb.injectReport(0x04, QByteArray("\x02\x00\x04", 3));
class SimulatedKeyboards
{
public:
    SimulatedKeyboards();
    ~SimulatedKeyboards();
    SimulatedKeyboards(const SimulatedKeyboards&) = delete;
    SimulatedKeyboards& operator=(const SimulatedKeyboards&) = delete;

    SimKeyboard plug(const SimKeyboardSetup& setup = SimKeyboardSetup());
    SimKeyboard plugModel(const QString& model);
    QList<SimKeyboard> keyboards() const; // plugged ones, in plug order
    void unplugAll();

    // Process-wide counters of the hidapi library calls.
    static int initCount();
    static int exitCount();
    // Calls made on a handle that was already closed (never expected).
    static int misuseCount();
    static void resetMisuseCount();

    // A 64-byte input report: report id, command, length byte, fields from byte 6.
    static QByteArray inputReport(unsigned char command, const QByteArray& fieldsFromByte6,
                                  unsigned char lengthByte = 0);
};

} // namespace kbtest
