#include "core/QtLinguist.h"
#include "support/TestMain.h"
#include "ui/common/FileProblemNotice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QExposeEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

Q_DECLARE_METATYPE(FileOwner)

namespace {
// Keeps every expose of one widget's window from reaching anyone but Qt
// itself, as when the window manager's word that the window is mapped is
// never seen: the window is exposed, but no expose event says so.
class ExposeSwallower : public QObject
{
public:
    explicit ExposeSwallower(QWidget* window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~ExposeSwallower() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->type() == QEvent::Expose && watched == m_window->windowHandle();
    }

private:
    QWidget* m_window;
};

QMessageBox* shownNotice(QWidget& window)
{
    for (QMessageBox* box : window.findChildren<QMessageBox*>(QStringLiteral("fileProblemNotice")))
        if (box->isVisible())
            return box;
    return nullptr;
}
} // namespace

class TestFileProblemNotice : public QObject
{
    Q_OBJECT
private slots:
    void namesTheFileInEachLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("profileWords");
        QTest::newRow("English") << int(QtLinguist::English) << "File error" << "cannot be read";
        QTest::newRow("simplified") << int(QtLinguist::Zh_SM) << QString::fromUtf8("文件错误")
                                    << QString::fromUtf8("无法读取键盘配置文件");
        QTest::newRow("traditional") << int(QtLinguist::Zh_TR) << QString::fromUtf8("檔案錯誤")
                                     << QString::fromUtf8("無法讀取鍵盤設定檔");
    }
    void namesTheFileInEachLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, profileWords);
        QtLinguist linguist;
        QVERIFY(linguist.setLanguage(language));
        const QString path = QStringLiteral("/home/u/.local/share/VelmarConfig/UserConfig/velmarMacro.xml");
        QCOMPARE(FileProblemNotice::title(), title);
        for (auto problem : {FileProblemNotice::Problem::MacroFileUnreadable,
                             FileProblemNotice::Problem::MacroFileNotCreated,
                             FileProblemNotice::Problem::ProfileFileUnreadable}) {
            const QString text = FileProblemNotice::text(problem, path);
            QVERIFY2(text.contains(path), qPrintable(text));
            if (language != QtLinguist::English)
                QVERIFY2(!text.contains(QLatin1String("cannot")), qPrintable(text));
        }
        QVERIFY(FileProblemNotice::text(FileProblemNotice::Problem::ProfileFileUnreadable, path).contains(profileWords));
    }

    // A keyboard's file that a save could not write: the file, and the
    // other user who owns it or its folder, in each language. The path and
    // the name are taken as they stand, a "%2" in them too.
    void namesTheFileNotWrittenAndItsOwner_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("path");
        QTest::addColumn<FileOwner>("owner");
        QTest::addColumn<QString>("expected");
        const QString path = QStringLiteral("/home/u/.local/share/VelmarConfig/UserConfig/Board15RGB/1/")
            + QStringLiteral("ProfileConfig.ini");
        const QString odd = QStringLiteral("/home/u/%2 %3/velmarProFile.xml");
        const FileOwner root(QStringLiteral("root"), 0);
        const QString english =
            QStringLiteral("The keyboard's file \"%1\" cannot be written, so the change was not saved.");
        const QString englishOwned = QStringLiteral("The keyboard's file \"%1\" cannot be written: it or its "
                                                    "folder belongs to the user \"%2\" (uid %3), so the change was "
                                                    "not saved.");
        const QString simplified = QString::fromUtf8("无法写入键盘文件“%1”，因此更改未保存。");
        const QString simplifiedOwned =
            QString::fromUtf8("无法写入键盘文件“%1”：该文件或其所在文件夹属于用户“%2”（uid %3），因此更改未保存。");
        const QString traditional = QString::fromUtf8("無法寫入鍵盤檔案「%1」，因此變更未儲存。");
        const QString traditionalOwned =
            QString::fromUtf8("無法寫入鍵盤檔案「%1」：該檔案或其所在資料夾屬於使用者「%2」（uid %3），因此變更未儲存。");
        QTest::newRow("English, own") << int(QtLinguist::English) << path << FileOwner() << english.arg(path);
        QTest::newRow("English, another user's")
            << int(QtLinguist::English) << path << root << englishOwned.arg(path, "root", "0");
        QTest::newRow("English, %2 in the path and the name")
            << int(QtLinguist::English) << odd << FileOwner(QStringLiteral("%1 %3"), 65534)
            << "The keyboard's file \"/home/u/%2 %3/velmarProFile.xml\" cannot be written: it or its folder belongs "
               "to the user \"%1 %3\" (uid 65534), so the change was not saved.";
        QTest::newRow("simplified, own") << int(QtLinguist::Zh_SM) << path << FileOwner() << simplified.arg(path);
        QTest::newRow("simplified, another user's")
            << int(QtLinguist::Zh_SM) << path << root << simplifiedOwned.arg(path, "root", "0");
        QTest::newRow("traditional, own") << int(QtLinguist::Zh_TR) << path << FileOwner() << traditional.arg(path);
        QTest::newRow("traditional, another user's")
            << int(QtLinguist::Zh_TR) << path << root << traditionalOwned.arg(path, "root", "0");
    }
    void namesTheFileNotWrittenAndItsOwner()
    {
        QFETCH(int, language);
        QFETCH(QString, path);
        QFETCH(FileOwner, owner);
        QFETCH(QString, expected);
        QtLinguist linguist;
        QVERIFY(linguist.setLanguage(language));
        QCOMPARE(FileProblemNotice::text(FileProblemNotice::Problem::KeyboardFileNotWritten, path, owner), expected);
    }

    void showsOnceAsPlainTextWithoutBlocking()
    {
        QWidget window;
        window.show();
        const QString path = QStringLiteral("/tmp/<b>bold</b>/velmarProFile.xml");
        QMessageBox* box = FileProblemNotice::show(&window, FileProblemNotice::Problem::ProfileFileUnreadable, path);
        QVERIFY(box);
        // Shown once the event loop runs; the caller goes on meanwhile.
        QVERIFY(!box->isVisible());
        QTRY_VERIFY(box->isVisible());
        QVERIFY(!box->isModal());
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QVERIFY(box->text().contains(path));
        // The same file again while the message stands: no second message.
        QCOMPARE(FileProblemNotice::show(&window, FileProblemNotice::Problem::ProfileFileUnreadable, path), box);
        QCOMPARE(window.findChildren<QMessageBox*>().size(), 1);
        QPointer<QMessageBox> closed(box);
        box->button(QMessageBox::Ok)->click();
        QTRY_VERIFY(closed.isNull());
        // Once it is closed, the file is told of again.
        QMessageBox* again = FileProblemNotice::show(&window, FileProblemNotice::Problem::ProfileFileUnreadable, path);
        QVERIFY(again);
        QTRY_VERIFY(again->isVisible());
    }

    // A message told while its window is not up (still being built at start,
    // or hidden to the tray) waits for it: shown before, it would be mapped
    // first and stacked under the window, or stand alone on the screen.
    void waitsForItsWindowThenStandsOverIt_data()
    {
        QTest::addColumn<bool>("shownBefore");
        QTest::newRow("window not shown yet") << false;
        QTest::newRow("window hidden again") << true;
    }
    void waitsForItsWindowThenStandsOverIt()
    {
        QFETCH(bool, shownBefore);
        QWidget window;
        window.resize(900, 700);
        if (shownBefore) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.hide();
        }
        const QString path = QStringLiteral("/home/u/.local/share/VelmarConfig/UserConfig/velmarMacro.xml");
        QMessageBox* box = FileProblemNotice::show(&window, FileProblemNotice::Problem::MacroFileUnreadable, path);
        bool eventsRan = false;
        QTimer::singleShot(0, [&eventsRan] { eventsRan = true; });
        QTRY_VERIFY(eventsRan);
        QVERIFY(!box->isVisible());

        window.show();
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->parentWidget(), &window);
        QTRY_COMPARE(QApplication::activeWindow(), box);
        const QPoint offCentre = box->frameGeometry().center() - window.frameGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    }

    // A window that is shown but whose expose is never seen (a message
    // told while the window was still being built, or shown but not mapped
    // yet) gets its message within a bounded time all the same, with every
    // file told meanwhile.
    void comesUpEvenWhenTheExposeIsNotSeen_data()
    {
        QTest::addColumn<bool>("toldBeforeShown");
        QTest::newRow("told before the window exists") << true;
        QTest::newRow("told while the window is not exposed") << false;
    }
    void comesUpEvenWhenTheExposeIsNotSeen()
    {
        QFETCH(bool, toldBeforeShown);
        QWidget window;
        auto* page = new QWidget(&window);
        ExposeSwallower swallower(&window);
        const QString macro = QStringLiteral("/home/u/.local/share/VelmarConfig/UserConfig/velmarMacro.xml");
        const QString settings = QStringLiteral("/home/u/.local/share/VelmarConfig/UserConfig/Board15RGB/1/")
            + QStringLiteral("ProfileConfig.ini");
        if (toldBeforeShown)
            FileProblemNotice::show(&window, FileProblemNotice::Problem::MacroFileUnreadable, macro);
        window.show();
        if (!toldBeforeShown)
            FileProblemNotice::show(&window, FileProblemNotice::Problem::MacroFileUnreadable, macro);
        // A second failure before the message is up.
        FileProblemNotice::show(page, FileProblemNotice::Problem::KeyboardFileNotWritten, settings);

        QTRY_VERIFY_WITH_TIMEOUT(shownNotice(window) != nullptr, 10000);
        const QString both = FileProblemNotice::text(FileProblemNotice::Problem::MacroFileUnreadable, macro)
            + QStringLiteral("\n\n")
            + FileProblemNotice::text(FileProblemNotice::Problem::KeyboardFileNotWritten, settings);
        QCOMPARE(shownNotice(window)->text(), both);
    }

    // A message told while its window is minimised waits until the window
    // is restored: beside it, a window that is shown but never seen exposed
    // gets its own message once the wait for its expose has passed, and the
    // minimised window's message still waits. The restore brings it also
    // where the window manager maps the window before it says that the
    // window is restored.
    void waitsWhileItsWindowIsMinimised()
    {
        QWidget minimised;
        minimised.show();
        QVERIFY(QTest::qWaitForWindowExposed(&minimised));
        minimised.showMinimized();
        const QString path = QStringLiteral("/home/u/.local/share/VelmarConfig/UserConfig/velmarMacro.xml");
        QMessageBox* waiting = FileProblemNotice::show(&minimised, FileProblemNotice::Problem::MacroFileUnreadable, path);
        QExposeEvent mapped(QRegion(minimised.rect()));
        QCoreApplication::sendEvent(minimised.windowHandle(), &mapped);
        ExposeSwallower restoredSilently(&minimised);
        QWidget unseen;
        ExposeSwallower swallower(&unseen);
        unseen.show();
        QMessageBox* clock = FileProblemNotice::show(&unseen, FileProblemNotice::Problem::MacroFileUnreadable, path);

        QTRY_VERIFY_WITH_TIMEOUT(clock->isVisible(), 10000);
        QVERIFY(!waiting->isVisible());
        minimised.showNormal();
        QTRY_VERIFY(waiting->isVisible());
    }

    // Files that fail while a message stands (at start: the macro file, then
    // a keyboard's profile file, each told by another part of the window) are
    // added to that one message, not shown in boxes stacked on top of it.
    void furtherFilesJoinTheStandingMessage()
    {
        QWidget window;
        auto* page = new QWidget(&window);
        window.show();
        const QString macro = QStringLiteral("/home/u/.local/share/VelmarConfig/UserConfig/velmarMacro.xml");
        const QString profile = QStringLiteral("/home/u/.local/share/VelmarConfig/UserConfig/Board15RGB/1/velmarProFile.xml");
        const QString other = QStringLiteral("/home/u/.local/share/VelmarConfig/UserConfig/Board15RGB/2/velmarProFile.xml");
        QMessageBox* box = FileProblemNotice::show(&window, FileProblemNotice::Problem::MacroFileUnreadable, macro);
        QCOMPARE(FileProblemNotice::show(page, FileProblemNotice::Problem::ProfileFileUnreadable, profile), box);
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(FileProblemNotice::show(page, FileProblemNotice::Problem::ProfileFileUnreadable, other), box);
        QCOMPARE(FileProblemNotice::show(page, FileProblemNotice::Problem::ProfileFileUnreadable, profile), box);

        QCOMPARE(window.findChildren<QMessageBox*>().size(), 1);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->text(), FileProblemNotice::text(FileProblemNotice::Problem::MacroFileUnreadable, macro)
                                  + QStringLiteral("\n\n")
                                  + FileProblemNotice::text(FileProblemNotice::Problem::ProfileFileUnreadable, profile)
                                  + QStringLiteral("\n\n")
                                  + FileProblemNotice::text(FileProblemNotice::Problem::ProfileFileUnreadable, other));
    }
};

KB_TEST_MAIN(TestFileProblemNotice)
#include "tst_FileProblemNotice.moc"
