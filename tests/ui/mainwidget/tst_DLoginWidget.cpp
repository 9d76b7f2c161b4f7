/*
 * Tests the login widget and the linkage page on their own. login() must report its result through
 * sigLoginFinished before it returns, once for each call. The widget starts hidden, fully
 * transparent and 300 by 400, and fadeOut() must hide a shown window within two seconds. The
 * linkage page's caption label is found by its object name.
 */
#include "support/TestMain.h"
#include "ui/mainwidget/DLinkagePage.h"
#include "ui/mainwidget/DLoginWidget.h"

#include <QLabel>
#include <QSignalSpy>

class TestDLoginWidget : public QObject
{
    Q_OBJECT
private slots:
    void loginFinishesOnceBeforeReturning()
    {
        DLoginWidget login;
        int emitted = 0;
        bool result = false;
        connect(&login, &DLoginWidget::sigLoginFinished, [&](bool ok) {
            ++emitted;
            result = ok;
        });
        // The signal is counted before login() returns, and a second call emits again, so repeated
        // logins are not suppressed.
        login.login();
        QCOMPARE(emitted, 1);
        QVERIFY(result);
        login.login();
        QCOMPARE(emitted, 2);
    }

    void startsInvisible()
    {
        DLoginWidget login;
        QCOMPARE(login.windowOpacity(), 0.0);
        QCOMPARE(login.size(), QSize(300, 400));
        QVERIFY(!login.isVisible());
    }

    void fadeOutHidesTheWindow()
    {
        DLoginWidget login;
        login.show();
        login.fadeOut();
        QTRY_VERIFY_WITH_TIMEOUT(!login.isVisible(), 2000);
    }

    void linkagePageShowsItsCaption()
    {
        DLinkagePage page;
        auto* label = page.findChild<QLabel*>(QStringLiteral("label_4"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Linkage"));
        QCOMPARE(label->alignment(), Qt::AlignCenter);
    }
};

KB_TEST_MAIN(TestDLoginWidget)
#include "tst_DLoginWidget.moc"
