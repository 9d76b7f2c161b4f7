// test-options: x11 timeout=90
#include "core/DDataManager.h"
#include "core/HidListRecord.h"
#include "core/MainHidInterFace.h"
#include "core/xmlInterface.h"
#include "support/DevicePageRig.h"
#include "support/SimulatedKeyboards.h"
#include "support/TestMain.h"
#include "ui/mainwidget/devicePage/DDeviceListItem.h"
#include "ui/mainwidget/devicePage/DDevicePage.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>

// Shows the device page with a simulated keyboard selected on a real X server
// and keeps a screenshot in build/test-artifacts/ for people to look at.
class TestDDevicePageScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Loaded once for the whole case; the name checks below expect the simulated keyboard to
        // be enumerated as the Board15RGB model.
        QVERIFY(kbtest::loadBuiltInDeviceList());
    }

    void devicePageWithSelectedKeyboardIsDrawn()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber("0123456789abcdef0123456789abcdef");
        xmlInterface store;
        // Declared before the page, so these bytes are destroyed after the page that was handed a
        // pointer to them.
        const QByteArray macroFile = DDataManager::getInstance()->getUserConfigPath().toUtf8() + "/velmarMacro.xml";
        DDevicePage page;
        page.setMacroFile(macroFile.constData(), &store);
        page.resize(1150, 785);
        page.show();
        // Waits for the window to be mapped and exposed, so the grab below captures drawn content
        // rather than an unmapped area.
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        // The page picks its current device from this list; the next checks require that a
        // keyboard was selected and that its name reached the device name label.
        page.setHidDeviceList(kbtest::enumerateKeyboards());
        QVERIFY(page.currentHid());
        QCOMPARE(page.currentDeviceItem()->getHidName(), QStringLiteral("Board15RGB"));
        QCOMPARE(page.findChild<QLabel*>("label_DeviceName")->text(), page.currentDeviceItem()->getShowName());
        // Gives the page time to repaint after the selection before the screen is grabbed.
        QTest::qWait(400);

        // Window id 0 grabs from the whole screen, cut to the rectangle at the page's position and
        // size.
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, page.x(), page.y(), page.width(),
                                                                           page.height());
        // The artifacts folder sits one level above the folder of the test binary; mkpath creates
        // it and any missing parents.
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../test-artifacts");
        QDir().mkpath(folder);
        QVERIFY(shot.save(folder + QStringLiteral("/device-page-Board15RGB.png")));

        const QImage image = shot.toImage();
        QSet<QRgb> colours;
        // Samples every fourth pixel in each direction: for 1150x785 that is 288 columns by 197
        // rows, 56736 samples.
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                colours.insert(image.pixel(x, y));
        // More than 8 distinct sampled colours counts as a drawn page; a blank or single-colour
        // window gives one or two.
        QVERIFY2(colours.size() > 8, "the page looks blank");
        page.shutDown();
    }
};

KB_TEST_MAIN(TestDDevicePageScreenshot)
#include "tst_DDevicePageScreenshot.moc"
