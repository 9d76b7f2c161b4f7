// The macro file as the main window finds it at start.
#include "core/DDataManager.h"
#include "core/xmlInterface.h"
#include "support/FakeDeviceChangeSource.h"
#include "support/FileSizeLimit.h"
#include "support/SimulatedKeyboards.h"
#include "support/TestMain.h"
#include "support/XmlStoreFiles.h"
#include "ui/common/FileProblemNotice.h"
#include "ui/mainwidget/DMainWidget.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace {
QString macroFile()
{
    return DDataManager::getInstance()->getUserConfigPath() + QStringLiteral("/velmarMacro.xml");
}

QList<QMessageBox*> notices(QWidget& window)
{
    // The main window's problem message boxes carry the object name fileProblemNotice.
    return window.findChildren<QMessageBox*>(QStringLiteral("fileProblemNotice"));
}

QByteArray validMacroFile()
{
    // Builds a valid macro file through xmlInterface: one macro, index 1, named Macro1, holding
    // one key press of A.
    kbtest::StoreFile file;
    xmlInterface store;
    store.CreateXmlFile(file.c());
    store.AddMacroNode(file.c(), "1", "Macro1");
    store.AddMacroItems(file.c(), "1", kbtest::keyPress("00000000000000a1", "4", "A"));
    return file.bytes();
}
} // namespace

class TestDMainWidgetStartFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        DMainWidget::setDeviceChangeSourceFactory(
            [](QObject* parent) { return new kbtest::FakeDeviceChangeSource(parent); });
    }

    void cleanup()
    {
        // Removes whatever the test left at the macro path, a file or a folder, so the next test
        // starts with none.
        QFile::remove(macroFile());
        QDir(macroFile()).removeRecursively();
    }

    void unreadableMacroFileIsReportedAndLeft_data()
    {
        QTest::addColumn<QByteArray>("content");
        const QByteArray valid = validMacroFile();
        QTest::newRow("garbage") << QByteArray("\x7f garbage");
        QTest::newRow("cut in half") << valid.left(valid.size() / 2);
        // The explicit length of 9 keeps the embedded NUL, so the name becomes M followed by a NUL
        // byte.
        QTest::newRow("NUL byte") << QByteArray(valid).replace("name=\"Macro1\"", QByteArray("name=\"M\0\"", 9));
        QByteArray deep;
        // 100000 opening tags with no closing ones.
        for (int i = 0; i < 100000; ++i)
            deep += "<a>";
        QTest::newRow("nested 100000 deep") << deep;
    }
    void unreadableMacroFileIsReportedAndLeft()
    {
        QFETCH(QByteArray, content);
        QVERIFY(kbtest::writeBytes(macroFile(), content));
        DMainWidget window;
        window.show();
        // Exactly one notice is made, it becomes visible once the window is shown, and its text
        // names the file.
        QCOMPARE(notices(window).size(), 1);
        QMessageBox* notice = notices(window).first();
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->text(), FileProblemNotice::text(FileProblemNotice::Problem::MacroFileUnreadable, macroFile()));
        // The unreadable file is left byte for byte as written.
        QCOMPARE(kbtest::readBytes(macroFile()), content);
    }

    void aFolderInPlaceOfTheMacroFileIsReported()
    {
        // mkpath makes a folder at the path where the macro file belongs.
        QVERIFY(QDir().mkpath(macroFile()));
        DMainWidget window;
        QCOMPARE(notices(window).size(), 1);
        QVERIFY(notices(window).first()->text().contains(macroFile()));
        // The folder stays in place after the notice.
        QVERIFY(QFileInfo(macroFile()).isDir());
    }

    void emptyMacroFileIsMadeAnew()
    {
        // An empty file is not reported; it is rebuilt into a readable macro file with its
        // Parameters root element.
        QVERIFY(kbtest::writeBytes(macroFile(), QByteArray()));
        DMainWidget window;
        QVERIFY(notices(window).isEmpty());
        xmlInterface store;
        QVERIFY(store.IsReadableFile(macroFile().toUtf8().constData()));
        QVERIFY(kbtest::readBytes(macroFile()).contains("<Parameters"));
    }

    void readableMacroFileIsNotTouched_data()
    {
        QTest::addColumn<QByteArray>("valid");
        QTest::newRow("UTF-8") << validMacroFile();
        // Older files hold names as single Latin-1 bytes.
        QTest::newRow("Latin-1 name") << validMacroFile().replace("name=\"Macro1\"", "name=\"Caf\xE9\"");
    }
    // A readable file is neither reported nor rewritten, whatever encoding its name bytes use.
    void readableMacroFileIsNotTouched()
    {
        QFETCH(QByteArray, valid);
        QVERIFY(kbtest::writeBytes(macroFile(), valid));
        DMainWidget window;
        QVERIFY(notices(window).isEmpty());
        QCOMPARE(kbtest::readBytes(macroFile()), valid);
    }

    // The macro file and the profile file of the keyboard plugged in both
    // fail to read: one message names both files.
    void twoUnreadableFilesAtStartGiveOneMessage()
    {
        // The simulated keyboard reports this serial, so the garbage file in its folder under
        // Board15RGB is the keyboard's profile file.
        const QByteArray serial = "0123456789abcdef0123456789abcdef";
        const QString folder = DDataManager::getInstance()->getUserConfigPath() + "/Board15RGB/" + serial;
        const QString profileFile = folder + "/velmarProFile.xml";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(kbtest::writeBytes(profileFile, "garbage\n"));
        QVERIFY(kbtest::writeBytes(macroFile(), "\x7f garbage"));
        kbtest::SimulatedKeyboards sim;
        sim.plug().setSerialNumber(serial);

        DMainWidget window;
        // The first load ran events while the window was built; the message
        // waits for the window all the same.
        QCOMPARE(notices(window).size(), 1);
        // The notice already exists but stays hidden until the window is shown.
        QVERIFY(!notices(window).first()->isVisible());
        window.show();

        // The two texts are joined by a blank line, macro file first.
        const QString both = FileProblemNotice::text(FileProblemNotice::Problem::MacroFileUnreadable, macroFile())
            + "\n\n" + FileProblemNotice::text(FileProblemNotice::Problem::ProfileFileUnreadable, profileFile);
        // Up to 20 seconds for the text naming both files, and still only one message box.
        QTRY_VERIFY_WITH_TIMEOUT(!notices(window).isEmpty() && notices(window).first()->text() == both, 20000);
        QCOMPARE(notices(window).size(), 1);
        QTRY_VERIFY(notices(window).first()->isVisible());
        // The unreadable profile file is left unchanged, and the Board15RGB folder is removed so
        // later tests find no profile.
        QCOMPARE(kbtest::readBytes(profileFile), QByteArray("garbage\n"));
        QDir(DDataManager::getInstance()->getUserConfigPath() + "/Board15RGB").removeRecursively();
    }

    // A first start on a full disk: the macro file cannot be made. The user is
    // told, and no empty file stays behind to be taken for the macro file.
    void firstStartOnAFullDiskLeavesNoEmptyMacroFile()
    {
        {
            // The limit holds only inside this block; the second window below is built after it
            // ends.
            kbtest::FileSizeLimit full(0);
            QVERIFY(full.isActive());
            DMainWidget window;
            QCOMPARE(notices(window).size(), 1);
            QCOMPARE(notices(window).first()->text(),
                     FileProblemNotice::text(FileProblemNotice::Problem::MacroFileNotCreated, macroFile()));
        }
        // No empty file is left behind once the first window is gone.
        QVERIFY(!QFileInfo::exists(macroFile()));
        // A second start with room creates a readable macro file without a notice.
        DMainWidget window;
        QVERIFY(notices(window).isEmpty());
        xmlInterface store;
        QVERIFY(store.IsReadableFile(macroFile().toUtf8().constData()));
    }
};

KB_TEST_MAIN(TestDMainWidgetStartFiles)
#include "tst_DMainWidgetStartFiles.moc"
