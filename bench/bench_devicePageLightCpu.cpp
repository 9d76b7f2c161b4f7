// CPU of the device page with one simulated keyboard while Breath is chosen
// (Light Synchronize off: the keyboard runs the effect itself), over 10 s in
// each state: the lighting tab shown (just after choosing Breath, and later),
// the key tab, the window hidden, the window minimised, and hidden with Light
// Synchronize on (where the frames are still streamed to the keyboard, whose
// 0x0F batches are counted).
#include "support/BenchmarkApplication.h"
#include "support/DevicePageRig.h"
#include "support/SimulatedKeyboards.h"

#include "ui/mainwidget/devicePage/DDevicePage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QStackedWidget>
#include <QTest>

#include <cstdio>

namespace {

constexpr int kSeconds = 10;

using kbtest::BenchmarkApplication;

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

template <class W>
W* child(DDevicePage* page, const char* name)
{
    W* widget = page->findChild<W*>(QLatin1String(name));
    if (!widget)
        std::fprintf(stderr, "no widget %s\n", name);
    return widget;
}

bool showAgain(DDevicePage* page)
{
    page->showNormal();
    return QTest::qWaitForWindowExposed(page);
}

bool openLightingTab(DDevicePage* page)
{
    child<QAbstractButton>(page, "pushButton_Led")->click();
    auto* panel = child<QStackedWidget>(page, "stackedWidget_CustomAll");
    return QTest::qWaitFor([panel] { return panel->currentWidget()->objectName() == QLatin1String("page_CustomLed"); },
                           10000);
}

void printRow(const char* state, double percent, const char* goal)
{
    std::printf("%-44s %7.2f %% of a core   goal %s\n", state, percent, goal);
}

} // namespace

int main(int argc, char** argv)
{
    kbtest::BenchmarkApplication app(argc, argv);

    kbtest::loadBuiltInDeviceList();
    kbtest::SimulatedKeyboards sim;
    kbtest::SimKeyboard kb = sim.plug();
    kb.setSerialNumber("0123456789abcdef0123456789abcdef");
    kb.setLightCapabilitiesBytes(QByteArray("\x00\x01\x02\x07\x0A\xA5\x05\x04", 8));
    kb.setSideLightCapabilitiesBytes(QByteArray("\x00\x01\x02\xA5\x04\x03", 6));
    kbtest::DevicePageRig rig;
    DDevicePage* page = rig.page.get();
    page->show();
    if (!QTest::qWaitForWindowExposed(page) || !rig.loadKeyboards() || !openLightingTab(page)) {
        std::fprintf(stderr, "the lighting tab did not open\n");
        return 1;
    }
    child<QAbstractButton>(page, "toolButton_Breath")->click();
    // While the breaths go on, each key shape of the drawn keyboard meets the
    // alphas of the effect for the first time: that is done once.
    const double lightingTabFirst = BenchmarkApplication::cpuPercentOver(kSeconds);
    BenchmarkApplication::cpuPercentOver(kSeconds);
    const double lightingTab = BenchmarkApplication::cpuPercentOver(kSeconds);

    child<QAbstractButton>(page, "pushButton_Custom")->click();
    const double keyTab = BenchmarkApplication::cpuPercentOver(kSeconds);

    // Back on the lighting tab the panel shows the effect last applied:
    // Breath is chosen again.
    if (!openLightingTab(page))
        return 1;
    child<QAbstractButton>(page, "toolButton_Breath")->click();
    page->hide();
    const double hidden = BenchmarkApplication::cpuPercentOver(kSeconds);

    if (!showAgain(page))
        return 1;
    page->showMinimized();
    const double minimised = BenchmarkApplication::cpuPercentOver(kSeconds);

    if (!showAgain(page))
        return 1;
    page->hide();
    child<QCheckBox>(page, "checkBox_LightSynchronize")->click();
    BenchmarkApplication::cpuPercentOver(1);
    const int batchesBefore = kb.writeCount(0x0F) / 10;
    const double hiddenStreaming = BenchmarkApplication::cpuPercentOver(kSeconds);
    const int batches = kb.writeCount(0x0F) / 10 - batchesBefore;

    std::printf("\ndevice page with one keyboard, Breath chosen: CPU of the process over %d s per state "
                "(load average %s)\n",
                kSeconds, qPrintable(loadAverage()));
    printRow("lighting tab shown, first 10 s", lightingTabFirst, "-");
    printRow("lighting tab shown, from 20 s on", lightingTab, "< 3 %");
    printRow("key tab", keyTab, "< 0.5 %");
    printRow("window hidden", hidden, "< 0.5 %");
    printRow("window minimised", minimised, "< 0.5 %");
    printRow("hidden, Light Synchronize on", hiddenStreaming, "-");
    std::printf("0x0F batches written while hidden and synchronised: %d in %d s (%.1f per second)\n", batches,
                kSeconds, double(batches) / kSeconds);
    page->shutDown();
    return 0;
}
