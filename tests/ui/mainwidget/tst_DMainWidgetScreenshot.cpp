// test-options: x11 timeout=60
#include "support/SimulatedKeyboards.h"
#include "support/TestMain.h"
#include "ui/mainwidget/DMainWidget.h"

#include <QDir>
#include <QScreen>
#include <QSet>

// Shows the main window on a real X server and keeps a screenshot of it in
// build/test-artifacts/ for people to look at.
class TestDMainWidgetScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void mainWindowIsDrawn_data()
    {
        QTest::addColumn<int>("keyboards");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
    }
    void mainWindowIsDrawn()
    {
        // The rows plug no keyboard or one simulated keyboard before the window is built, so both
        // the empty and the filled device view are drawn.
        QFETCH(int, keyboards);
        kbtest::SimulatedKeyboards sim;
        for (int i = 0; i < keyboards; ++i)
            sim.plug();
        DMainWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Waits 300 ms after exposure before grabbing.
        QTest::qWait(300);
        // Grabs the screen area under the window from the root window, so the image shows what the
        // X server displays.
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, window.x(), window.y(),
                                                                           window.width(), window.height());
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../test-artifacts");
        QDir().mkpath(folder);
        // The data tag names the file, as in main-window-one.png.
        QVERIFY(shot.save(folder + QStringLiteral("/main-window-%1.png").arg(QLatin1String(QTest::currentDataTag()))));

        const QImage image = shot.toImage();
        QSet<QRgb> colours;
        // Samples every fourth pixel in each direction, and more than 8 distinct colours must be
        // found.
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 8, "the window looks blank");
    }
};

KB_TEST_MAIN(TestDMainWidgetScreenshot)
#include "tst_DMainWidgetScreenshot.moc"
