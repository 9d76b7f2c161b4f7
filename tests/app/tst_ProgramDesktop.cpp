// test-options: x11 serial timeout=240
#include "core/xmlInterface.h"
#include "support/ProgramRun.h"
#include "support/TestMain.h"
#include "support/X11Desktop.h"

#include <QDir>
#include <QFile>

using kbtest::ProgramRun;
using kbtest::TempHome;
using kbtest::TrayHost;
using kbtest::X11Desktop;

namespace {
// The log line the program writes at an orderly end; the close tests require it after quitting,
// and the tray tests require its absence to show that the program only hid.
const QByteArray kStopLine = "********************--------------------*** Stop collect log:";

QString macroFilePath(const TempHome& home)
{
    // Both the macro writer and the reader use this path, so they work on the same file under the
    // probe's data root for this temporary home.
    return kbtest::dataRootFor(home, ProgramRun::probeName()) + QStringLiteral("/UserConfig/velmarMacro.xml");
}

void writeOneEmptyMacro(const TempHome& home)
{
    // A fresh TempHome has no UserConfig folder, so the parent folders are made before the file is
    // opened for writing.
    QDir().mkpath(QFileInfo(macroFilePath(home)).path());
    QFile file(macroFilePath(home));
    // QVERIFY in a void helper returns only from the helper; the calling test goes on, and Qt's
    // test library still records the failure.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One macro with index 1 and no events, so recording has a macro to fill and the stored event
    // list starts empty.
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
               "<Parameters><macro index=\"1\" name=\"Macro1\"></macro></Parameters>\n");
}

// "codeName operateExplain" of every stored event of macro 1.
QStringList storedEvents(const TempHome& home)
{
    xmlInterface store;
    QList<MacroEventRecord> events;
    // Reads every event stored under macro index "1" of the macro file into records.
    store.SelectAll(macroFilePath(home).toUtf8().constData(), "1", &events);
    QStringList lines;
    for (const MacroEventRecord& e : events)
        lines << QString::fromUtf8(e.codeName) + QLatin1Char(' ') + QString::fromUtf8(e.operateExplain);
    return lines;
}

unsigned long windowOf(const ProgramRun& run)
{
    // The window id is parsed from the probe's "window" value; toULong gives 0 when the value is
    // missing or not a number.
    return run.value(QStringLiteral("window")).toULong();
}

// Passes when the process ended normally with code 0, the log has the stop line, and the output
// reports no running keyboard links and no open handles.
void verifyOrderlyEnd(ProgramRun& run, const TempHome& home)
{
    QVERIFY2(run.finish(), qPrintable(run.output()));
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process().exitCode(), 0);
    QVERIFY(kbtest::probeLog(home).contains(kStopLine));
    QVERIFY2(run.output().contains(QLatin1String("ended linksRunning=0 handles=0")), qPrintable(run.output()));
}

QProcessEnvironment oneKeyboard()
{
    // The probe environment with KB_PROBE_KEYBOARDS set to 1, for the tests that record keys or
    // check that keyboard links end.
    return kbtest::probeEnvironment({{"KB_PROBE_KEYBOARDS", "1"}});
}
} // namespace

// The program on an X server with and without a system tray, closed and
// minimised the ways a desktop does it.
class TestProgramDesktop : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The tests need a working X server; the tray must be absent at the start so that the
        // no-tray cases mean what they say, and the tray cases start their own TrayHost.
        QVERIFY(m_desktop.isValid());
        QVERIFY(!m_desktop.trayPresent());
    }

    // First start: closing to the tray is on, but there is no tray.
    void withoutTrayEveryCloseQuits_data()
    {
        QTest::addColumn<QByteArray>("action");
        // "close" has the program press its own close button; "run" only starts it, and the test
        // asks the window manager to close the window.
        QTest::newRow("close button") << QByteArray("close");
        QTest::newRow("window manager") << QByteArray("run");
    }
    void withoutTrayEveryCloseQuits()
    {
        QFETCH(QByteArray, action);
        TempHome home;
        ProgramRun run(home, action, {}, QStringLiteral("C.UTF-8"), oneKeyboard());
        // The ready line must report that no tray was found.
        QVERIFY2(run.waitReady().contains(QLatin1String("tray=0")), qPrintable(run.output()));
        // Only the "run" action needs an outside close request; "close" ends the program by
        // itself.
        if (action == "run")
            m_desktop.requestClose(windowOf(run));
        verifyOrderlyEnd(run, home);
    }

    void withoutTrayMinimiseKeepsTheWindowMapped()
    {
        TempHome home;
        ProgramRun run(home, "min");
        const QString said = run.waitFor("after-min");
        // Without a tray a minimised window must stay visible and mapped so it can be restored,
        // and the program keeps running.
        QVERIFY2(said.contains(QLatin1String("after-min visible=1 minimized=1 mapped=1")), qPrintable(said));
        QCOMPARE(run.process().state(), QProcess::Running);
    }

    void windowManagerCloseKeepsTheRecording()
    {
        TempHome home;
        writeOneEmptyMacro(home);
        // Recording needs a keyboard, hence one keyboard in the environment; the empty macro from
        // writeOneEmptyMacro gives the recording its target.
        ProgramRun run(home, "record", {}, QStringLiteral("C.UTF-8"), oneKeyboard());
        QVERIFY(run.waitReady().contains(QLatin1String("ready")));
        QVERIFY2(run.waitFor("recording").contains(QLatin1String("recording 1")), qPrintable(run.output()));
        // Nothing is stored while the recording runs.
        QVERIFY(storedEvents(home).isEmpty());

        // A window manager close ends the program, and only then are the two events, key A down
        // and up, found in macro 1.
        m_desktop.requestClose(windowOf(run));
        verifyOrderlyEnd(run, home);
        QCOMPARE(storedEvents(home), QStringList({"A down", "A up"}));
    }

    void closingADialogWhileHiddenKeepsRunning_data()
    {
        QTest::addColumn<QByteArray>("action");
        // Each action opens a dialog while the main window is hidden; closing that dialog must not
        // end the program.
        QTest::newRow("settings") << QByteArray("settings-hidden");
        QTest::newRow("firmware, then settings") << QByteArray("firmware-hidden");
    }
    void closingADialogWhileHiddenKeepsRunning()
    {
        QFETCH(QByteArray, action);
        TempHome home;
        ProgramRun run(home, action);
        QVERIFY(run.waitReady().contains(QLatin1String("ready")));
        // "alive" is printed after the dialog has closed; the later finish and exit code 0 show
        // that the program was still running until then.
        QVERIFY2(run.waitFor("alive").contains(QLatin1String("alive")), qPrintable(run.output()));
        QVERIFY(run.finish());
        QCOMPARE(run.process().exitCode(), 0);
    }

    // With a tray the window hides to it and the program goes on.
    void withTrayCloseHides_data()
    {
        QTest::addColumn<QByteArray>("action");
        QTest::newRow("close button") << QByteArray("close");
        QTest::newRow("window manager") << QByteArray("run");
        QTest::newRow("minimise button") << QByteArray("min");
    }
    void withTrayCloseHides()
    {
        QFETCH(QByteArray, action);
        // The tray lives for the whole test and goes away when the test function returns.
        TrayHost tray;
        QVERIFY(tray.isRunning());
        TempHome home;
        ProgramRun run(home, action);
        QVERIFY2(run.waitReady().contains(QLatin1String("tray=1")), qPrintable(run.output()));
        const unsigned long window = windowOf(run);
        if (action == "run")
            m_desktop.requestClose(window);
        // Waits up to 10 s for the window to be unmapped, then 300 ms more so that a quit
        // following the hide would show before the running and stop-line checks.
        QTRY_VERIFY_WITH_TIMEOUT(!m_desktop.isMapped(window), 10000);
        QTest::qWait(300);
        QCOMPARE(run.process().state(), QProcess::Running);
        QVERIFY(!kbtest::probeLog(home).contains(kStopLine));
    }

    void withTrayAutoStartHides()
    {
        TrayHost tray;
        TempHome home;
        // With a tray, --AutoUp must start with the main window hidden.
        ProgramRun run(home, "run", {QStringLiteral("--AutoUp")});
        const QString line = run.waitReady();
        QVERIFY2(line.contains(QLatin1String("mainVisible=0")) && line.contains(QLatin1String("tray=1")),
                 qPrintable(line));
    }

private:
    // One X11Desktop connection is shared by all tests of the class.
    X11Desktop m_desktop;
};

KB_TEST_MAIN(TestProgramDesktop)
#include "tst_ProgramDesktop.moc"
