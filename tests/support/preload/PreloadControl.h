#pragma once

#include "support/SimulatedKeyboards.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

namespace kbtest {

// Drives the simulated keyboards of a hand run of the real program (the
// library is preloaded in front of the real hidapi). It plugs the models named
// in KB_SIM_KEYBOARDS, follows the command lines written to the FIFO named in
// KB_SIM_CONTROL and, when KB_SIM_LOG names a file, appends every report the
// program writes to it. See README.md beside this file.
class PreloadControl
{
public:
    PreloadControl();
    ~PreloadControl();
    PreloadControl(const PreloadControl&) = delete;
    PreloadControl& operator=(const PreloadControl&) = delete;

    // One command line; returns false for a line it does not understand.
    bool execute(const QString& line);

private:
    void plugFromEnvironment();
    void readControlFifo(const QByteArray& fifoPath);
    void logWrite(const SimKeyboardState& kb, const SimWrite& write);
    void forgetWrites();
    SimKeyboard keyboardAt(int number) const;
    int numberOf(const SimKeyboard& kb) const;
    static void injectKeyState(SimKeyboard kb, const QList<QByteArray>& hexFields);

    SimulatedKeyboards m_keyboards;
    std::atomic<bool> m_stopping{false};
    std::FILE* m_log = nullptr;
    std::thread m_controlThread;
    std::thread m_forgetThread;
};

} // namespace kbtest
