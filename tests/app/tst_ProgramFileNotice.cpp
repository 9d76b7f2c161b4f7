// test-options: x11 serial timeout=120
// The program started on a desktop with a window manager while one of its own
// files cannot be read: the message stands over the main window.
#include "support/ProgramRun.h"
#include "support/TestMain.h"
#include "support/X11Desktop.h"

#include <QDir>
#include <QFile>

using kbtest::ProgramRun;
using kbtest::TempHome;
using kbtest::WindowManagerHost;
using kbtest::X11Desktop;

namespace {
void writeMacroFileWithANulByte(const TempHome& home)
{
    // The same macro file path that the program reads from this home's data root.
    const QString path = kbtest::dataRootFor(home, ProgramRun::probeName()) + QStringLiteral("/UserConfig/velmarMacro.xml");
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The name attribute holds an embedded NUL byte, so the file is not plain text that the
    // program can read.
    static const char kContent[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                                   "<Parameters><macro index=\"1\" name=\"M\0\"></macro></Parameters>\n";
    // The length comes from sizeof minus the final terminator, not from the first NUL; building
    // the QByteArray from the pointer alone would stop at the embedded NUL and drop the rest.
    const QByteArray content(kContent, int(sizeof kContent) - 1);
    // The whole content, the NUL and what follows it included, must reach the file.
    QCOMPARE(file.write(content), qint64(content.size()));
}
} // namespace

class TestProgramFileNotice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_desktop.isValid()); }

    void unreadableMacroFileMessageStandsOverTheMainWindow()
    {
        // A window manager is needed for stacking order, activation and transient windows to be
        // managed at all.
        WindowManagerHost windowManager;
        QVERIFY(windowManager.isRunning());
        TempHome home;
        writeMacroFileWithANulByte(home);
        ProgramRun run(home, "run", {}, QStringLiteral("C.UTF-8"),
                       kbtest::probeEnvironment({{"KB_PROBE_KEYBOARDS", "1"}}));
        QVERIFY2(run.waitReady().contains(QLatin1String("mainVisible=1")), qPrintable(run.output()));
        const unsigned long main = run.value(QStringLiteral("window")).toULong();

        unsigned long notice = 0;
        // Sets notice as a side effect; true only when a managed window titled "File error"
        // exists, the main window is stacked too, and the notice is topmost.
        auto noticeOnTop = [&] {
            notice = m_desktop.managedWindowNamed(QStringLiteral("File error"));
            const QList<unsigned long> stacking = m_desktop.stackingOrder();
            return notice != 0 && stacking.contains(main) && stacking.last() == notice;
        };
        QTRY_VERIFY_WITH_TIMEOUT(noticeOnTop(), 20000);
        // The notice must also get the focus within 10 s.
        QTRY_COMPARE_WITH_TIMEOUT(m_desktop.activeWindow(), notice, 10000);
        // Checked again after activation, so the notice is still on top once it is active.
        QVERIFY(noticeOnTop());
        QCOMPARE(m_desktop.transientFor(notice), main);
        const QRect mainArea = m_desktop.geometry(main);
        const QRect noticeArea = m_desktop.geometry(notice);
        // The notice lies inside the main window and its centre is at most 2 pixels away in x plus
        // y; an offset of (1,1) passes, (2,1) fails.
        QVERIFY(mainArea.contains(noticeArea));
        const QPoint offCentre = noticeArea.center() - mainArea.center();
        QVERIFY2(offCentre.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    }

private:
    X11Desktop m_desktop;
};

KB_TEST_MAIN(TestProgramFileNotice)
#include "tst_ProgramFileNotice.moc"
