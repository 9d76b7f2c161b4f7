#pragma once

#include "support/TestEnvironment.h"

#include <QApplication>

#include <memory>

namespace kbtest {

// What a benchmark program runs in: a temporary home, the offscreen platform
// unless another is chosen, and an application whose debug output is
// dropped, so that only the figures and real warnings reach the terminal.
//
//   int main(int argc, char** argv)
//   {
//       kbtest::BenchmarkApplication app(argc, argv);
//       ...
//   }
class BenchmarkApplication
{
public:
    BenchmarkApplication(int& argc, char** argv);
    ~BenchmarkApplication();

    // Share of one core used by the whole process while the event loop runs
    // for that many seconds.
    static double cpuPercentOver(int seconds);

private:
    TempHome m_home;
    std::unique_ptr<QApplication> m_app;
};

} // namespace kbtest
