#include "core/QtLinguist.h"
#include "support/TestMain.h"
#include "ui/common/FileProblemNotice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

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
