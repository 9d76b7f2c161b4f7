// Opens and closes several links, then ends; prints how often hidapi was set
// up and released, as seen after every other exit handler has run.
#include "core/MainHidInterFace.h"
#include "support/SimulatedKeyboards.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace {
void printCounts()
{
    std::printf("init=%d exit=%d\n", kbtest::SimulatedKeyboards::initCount(),
                kbtest::SimulatedKeyboards::exitCount());
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    kbtest::SimulatedKeyboards::initCount(); // the simulated bus outlives the exit handlers
    std::atexit(printCounts);                 // registered first, so it runs last
    QCoreApplication app(argc, argv);
    kbtest::SimulatedKeyboards sim;
    const kbtest::SimKeyboard kb = sim.plug();
    for (int i = 0; i < 3; ++i) {
        auto* link = new MainHidInterFace(i + 1, QStringLiteral("Board15RGB"));
        link->hidOpenPath(0, 0, kb.path());
        link->start();
        link->hidApi_Close();
        link->wait();
        delete link;
    }
    return 0;
}
