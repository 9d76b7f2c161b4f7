#include "support/BenchmarkApplication.h"

#include <QLoggingCategory>

#include <cstdio>

namespace kbtest {

BenchmarkApplication::BenchmarkApplication(int& argc, char** argv)
{
    m_home.applyToProcess();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    m_app = std::make_unique<QApplication>(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
}

BenchmarkApplication::~BenchmarkApplication() = default;

} // namespace kbtest
