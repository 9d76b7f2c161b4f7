// test-options: timeout=120 asan
// A keyboard whose profile file cannot be read: the user is told which file,
// the file stays as it is and no profile is taken from it.
#include "core/DDataManager.h"
#include "support/DevicePageRig.h"
#include "support/SimulatedKeyboards.h"
#include "support/TestMain.h"
#include "support/XmlStoreFiles.h"
#include "ui/common/CbNotice.h"
#include "ui/common/FileProblemNotice.h"
#include "ui/mainwidget/devicePage/DDevicePage.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {
const QByteArray kSerial = "0123456789abcdef0123456789abcdef";

QString deviceFolder()
{
    return DDataManager::getInstance()->getUserConfigPath() + "/Board15RGB/" + QString::fromLatin1(kSerial);
}

QList<QMessageBox*> notices(QWidget* page)
{
    return page->findChildren<QMessageBox*>(QStringLiteral("fileProblemNotice"));
}
} // namespace

class TestDDevicePageFileProblems : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(kbtest::loadBuiltInDeviceList()); }

    void cleanup() { QDir(deviceFolder()).removeRecursively(); }

    void unreadableProfileFileAtStartIsReported_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("garbage\n");
        QTest::newRow("cut") << QByteArray("<?xml version=\"1.0\" ?>\n<Parameters>\n    <config index=\"1\" name=\"P");
        QTest::newRow("NUL byte") << QByteArray("<Parameters><config index=\"1\" name=\"P\0\"/></Parameters>", 54);
    }
    void unreadableProfileFileAtStartIsReported()
    {
        QFETCH(QByteArray, content);
        const QString file = deviceFolder() + "/velmarProFile.xml";
        QVERIFY(QDir().mkpath(deviceFolder()));
        QVERIFY(kbtest::writeBytes(file, content));
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerial);
        kbtest::DevicePageRig rig;
        // The message stands over the page's window, once that is up.
        rig.page->show();

        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());

        QTRY_COMPARE(notices(rig.page.get()).size(), 1);
        QMessageBox* notice = notices(rig.page.get()).first();
        QCOMPARE(notice->text(), FileProblemNotice::text(FileProblemNotice::Problem::ProfileFileUnreadable, file));
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(kbtest::readBytes(file), content);
        QCOMPARE(QDir(deviceFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"velmarProFile.xml"});

        // No profile is taken from the file: a key comes back as it is.
        const int before = kb.writeCount(0x04);
        QByteArray state(8, '\0');
        state[2] = 0x04;
        kb.injectReport(0x04, state);
        QVERIFY(kb.waitForWrites(before + 1, 0x04));
        QCOMPARE(kb.reports(0x04).last().mid(6, 8), state);
    }

    // Adding a profile to a keyboard whose profile file could not be loaded
    // says why nothing is added.
    void addOnAnUnloadedProfileFileSaysWhy()
    {
        const QString file = deviceFolder() + "/velmarProFile.xml";
        const QByteArray content = "garbage\n";
        QVERIFY(QDir().mkpath(deviceFolder()));
        QVERIFY(kbtest::writeBytes(file, content));
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerial);
        kbtest::DevicePageRig rig;
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
        QTRY_COMPARE(notices(rig.page.get()).size(), 1);

        QTest::mouseClick(rig.page->findChild<QLabel*>("label_currentProfileName"), Qt::LeftButton);
        rig.page->findChild<QPushButton*>("pushButton_Add")->click();
        auto* toast = rig.page->findChild<CbNotice*>();
        QCOMPARE(toast->text(), QStringLiteral("The keyboard's files could not be loaded: %1").arg(file));
        QCOMPARE(kbtest::readBytes(file), content);
        QCOMPARE(QDir(deviceFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"velmarProFile.xml"});
    }
};

KB_TEST_MAIN(TestDDevicePageFileProblems)
#include "tst_DDevicePageFileProblems.moc"
