/*
 * Sets up a process for benchmark programs and measures its CPU use. The constructor prepares the
 * environment and then the QApplication. cpuPercentOver runs the event loop for a fixed time and
 * compares CPU time before and after.
 */
#include "support/BenchmarkApplication.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>

#include <cstdio>
#include <time.h>

namespace kbtest {

namespace {
double processCpuSeconds()
{
    timespec ts{};
    // Process CPU time counts every thread of the process, not wall time.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}
} // namespace

BenchmarkApplication::BenchmarkApplication(int& argc, char** argv)
{
    m_home.applyToProcess();
    // Must come before the QApplication is created, because the platform is chosen when it is
    // constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    m_app = std::make_unique<QApplication>(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        // Debug and info messages are dropped, and all others go to stderr, one per line.
        if (type != QtDebugMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
}

BenchmarkApplication::~BenchmarkApplication() = default;

double BenchmarkApplication::cpuPercentOver(int seconds)
{
    const double cpu0 = processCpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    // For example, 0.5 CPU seconds used over 2 seconds gives 25, and more than 100 means more than
    // one core was busy.
    return 100.0 * (processCpuSeconds() - cpu0) / seconds;
}

} // namespace kbtest
