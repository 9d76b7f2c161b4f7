/*
 * Drives DKeyWithAppPage, which binds a key to a program path, against real profile files.
 * AppPageRig builds profile 1 and a page with its signals logged, then loads key 4 "A". choose()
 * answers the page's real file dialog from a timer, and makeFile creates the program files the
 * dialog picks. OK is expected to write an item of the form appItem builds, replacing the key's
 * earlier item. The path checks and the dialog's start folder are tested through the page's static
 * isUsableChoice, startFolder and kMaxPathBytes.
 */
#include "support/KeyItemFileFixture.h"
#include "support/KeyPageSignalLog.h"
#include "support/TestMain.h"
#include "ui/mainwidget/devicePage/keyPages/DKeyWithAppPage.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QMessageBox>
#include <QTimer>
#include <memory>

namespace {

struct AppPageRig
{
    kbtest::KeyItemFiles files;
    std::unique_ptr<DKeyWithAppPage> page;
    QStringList* log = nullptr;

    AppPageRig()
    {
        files.addProfile(1, QStringLiteral("Profile1"));
        page = std::make_unique<DKeyWithAppPage>();
        log = kbtest::logKeyPageSignals(page.get());
        page->setContext(nullptr, &files.xml);
        page->setFilePaths(files.macroPath(), files.profilePath());
        selectKey(4, QStringLiteral("A"));
    }
    void selectKey(int code, const QString& label)
    {
        page->setKey(code, label);
        page->loadKeySetting();
    }
    QTextEdit* pathBox() const { return page->findChild<QTextEdit*>("textEdit_appPath"); }
    void ok() { page->findChild<QPushButton*>("pushButton_OK")->click(); }

    // Opens the dialog and answers it: with the file (accepted) or, for a
    // null path, by cancelling. Returns the folder the dialog opened in.
    QString choose(const QString& path)
    {
        // The click opens the dialog and returns after it closes, so the dialog is answered from a
        // timer that fires inside its event loop. openedIn and answered are written by that timer.
        QString openedIn;
        bool answered = false;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // A message box means the page refused something. It is logged and rejected so the
            // click can return, and answered is reset so that a file dialog shown again is
            // answered too.
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                qWarning() << "unexpected message:" << box->text();
                box->reject();
                answered = false;
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            // answered keeps the timer from answering one dialog twice while its queued accept is
            // still pending.
            if (dialog == nullptr || answered)
                return;
            answered = true;
            // The folder is read before the answer, for dialogStartsOnTheDesktopOrAtHome.
            openedIn = dialog->directory().absolutePath();
            // Only a null QString cancels; an empty but non-null path would be typed in.
            if (path.isNull()) {
                dialog->reject();
                return;
            }
            // Typed as a user would type it: the whole path in the name field.
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
            // Queued, so accept runs from the dialog's own loop after this slot returns.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        timer.start();
        page->findChild<QPushButton*>("pushButton_selectAppPath")->click();
        // Empty if no file dialog opened.
        return openedIn;
    }

    // Programs live in one folder for the whole run, so the folder the file
    // dialog remembers from its last opening still exists.
    static QString makeFile(const QString& name)
    {
        // Static, so it lives until the program ends and every call shares it, including calls
        // from data functions.
        static QTemporaryDir programs;
        const QString path = programs.path() + QLatin1Char('/') + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // QFile closes when it goes out of scope at the return, so the content is on disk for the
        // checks.
        file.write("#!/bin/sh\n");
        return path;
    }
};

QString appItem(int code, const char* label, const QString& path)
{
    // operateType 8 with repeatNum 1 and mode 1 is the form the app page writes. The path is
    // appended rather than passed to arg, so any '%' sequence in it is left as it is.
    return QStringLiteral("keyCode=%1 keyChar=%2 operateType=8 repeatNum=1 mode=1 Value=")
               .arg(code)
               .arg(QLatin1String(label))
        + path;
}

} // namespace

class tst_DKeyWithAppPage : public QObject
{
    Q_OBJECT
private slots:
    void okWithAnEmptyBoxDoesNothing()
    {
        AppPageRig rig;
        // With no stored item the box starts empty; OK then neither writes nor logs, not even
        // "failed".
        QVERIFY(rig.pathBox()->toPlainText().isEmpty());
        const QByteArray before = rig.files.profileBytes();
        rig.ok();
        QCOMPARE(rig.files.profileBytes(), before);
        QVERIFY(rig.log->isEmpty());
    }

    void okSavesThePathTheBoxShows()
    {
        AppPageRig rig;
        // A non-Latin name with a space is stored and shown verbatim.
        const QString app = rig.makeFile(QString::fromUtf8("工具 one.sh"));
        rig.choose(app);
        QCOMPARE(rig.pathBox()->toPlainText(), app);
        rig.ok();
        QCOMPARE(rig.files.keyItems(1), QStringList{appItem(4, "A", app)});
        QCOMPARE(*rig.log, (QStringList{"update 4", "saved"}));

        // A choice made for one key is never saved for the next one: that
        // key's box is empty, and so is what OK saves.
        rig.files.addKeyItem(1, 6, "C", 8, "1", "1", "/usr/bin/stored");
        rig.selectKey(5, QStringLiteral("B"));
        QVERIFY(rig.pathBox()->toPlainText().isEmpty());
        rig.ok();
        // Still two items, key 4's and key 6's; key 5 got none.
        QCOMPARE(rig.files.keyItems(1).size(), 2);

        // A key with a stored path shows it, and OK keeps that path.
        rig.selectKey(6, QStringLiteral("C"));
        QCOMPARE(rig.pathBox()->toPlainText(), QStringLiteral("/usr/bin/stored"));
        rig.ok();
        QCOMPARE(rig.files.keyItems(1),
                 (QStringList{appItem(4, "A", app), appItem(6, "C", QStringLiteral("/usr/bin/stored"))}));

        // Loading shows the stored path unchanged.
        rig.selectKey(4, QStringLiteral("A"));
        QCOMPARE(rig.pathBox()->toPlainText(), app);
    }

    void unusableChoicesAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("usable");
        const QString app = AppPageRig::makeFile(QStringLiteral("usable"));
        QString longPath = QFileInfo(app).absolutePath() + QLatin1Char('/');
        // Grows by one byte at a time until it is one byte past the limit, when the folder path is
        // shorter than the limit.
        while (longPath.toUtf8().size() <= DKeyWithAppPage::kMaxPathBytes)
            longPath += QLatin1Char('x');
        QTest::newRow("existing file") << app << true;
        // A null QString, as a cancelled dialog gives.
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("relative path") << QStringLiteral("usable") << false;
        QTest::newRow("relative with dots") << QStringLiteral("../usable") << false;
        // The temporary folder itself, which exists but is not a file.
        QTest::newRow("directory") << QFileInfo(app).absolutePath() << false;
        QTest::newRow("missing file") << app + QStringLiteral(".gone") << false;
        QTest::newRow("over-long path") << longPath << false;
    }
    void unusableChoicesAreRefused()
    {
        QFETCH(QString, path);
        QFETCH(bool, usable);
        QCOMPARE(DKeyWithAppPage::isUsableChoice(path), usable);
    }

    void missingProfileReportsFailure()
    {
        AppPageRig rig;
        // Profile 9 was never added. The choice succeeds, but OK logs "failed" and leaves the file
        // alone.
        rig.page->setProfileIndex(9);
        rig.selectKey(4, QStringLiteral("A"));
        rig.choose(rig.makeFile(QStringLiteral("app3")));
        const QByteArray before = rig.files.profileBytes();
        rig.ok();
        QCOMPARE(rig.files.profileBytes(), before);
        QCOMPARE(*rig.log, QStringList{"failed"});
    }

    void cancelledDialogKeepsThePreviousChoice()
    {
        AppPageRig rig;
        const QString app = rig.makeFile(QStringLiteral("first"));
        rig.choose(app);
        // The cancelled dialog leaves the box on the first file.
        rig.choose(QString());
        QCOMPARE(rig.pathBox()->toPlainText(), app);
        rig.ok();
        QCOMPARE(rig.files.keyItems(1), QStringList{appItem(4, "A", app)});
    }

    void okReplacesTheKeysItem()
    {
        AppPageRig rig;
        rig.files.addKeyItem(1, 4, "A", 8, "1", "1", "/old/app");
        rig.files.addKeyItem(1, 5, "B", 1, "1", "1", "1");
        const QString app = rig.makeFile(QStringLiteral("new"));
        rig.choose(app);
        // Key 4's old item goes, and the new one follows key 5's.
        rig.ok();
        QCOMPARE(rig.files.keyItems(1),
                 (QStringList{"keyCode=5 keyChar=B operateType=1 repeatNum=1 mode=1 Value=1",
                              appItem(4, "A", app)}));
    }

    void dialogStartsOnTheDesktopOrAtHome()
    {
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        // The test needs no Desktop folder at the start. startFolder gives home until the folder
        // exists, then the Desktop, and the dialog then opens there.
        QVERIFY(!QFileInfo::exists(desktop));
        QCOMPARE(DKeyWithAppPage::startFolder(), QDir::homePath());
        QVERIFY(QDir().mkpath(desktop));
        QCOMPARE(DKeyWithAppPage::startFolder(), desktop);
        AppPageRig rig;
        // absoluteFilePath normalises the expected path the same way the dialog's directory is
        // read.
        QCOMPARE(rig.choose(QString()), QFileInfo(desktop).absoluteFilePath());
        // Removed again so that later runs start without it.
        QVERIFY(QDir(desktop).removeRecursively());
    }

    void cancelWritesNothing()
    {
        AppPageRig rig;
        rig.choose(rig.makeFile(QStringLiteral("app2")));
        const QByteArray before = rig.files.profileBytes();
        // A choice was made, yet Cancel writes nothing and only signals.
        rig.page->findChild<QPushButton*>("pushButton_Cancel")->click();
        QCOMPARE(rig.files.profileBytes(), before);
        QCOMPARE(*rig.log, QStringList{"cancel"});
    }
};

KB_TEST_MAIN(tst_DKeyWithAppPage)
#include "tst_DKeyWithAppPage.moc"
