#include "ui/common/CbNotice.h"
#include "support/TestMain.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSignalSpy>

namespace {

// The page a toast belongs to; counts the presses that reach it.
class OwnerPage : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

} // namespace

class TestCbNotice : public QObject
{
    Q_OBJECT

    OwnerPage* m_page = nullptr;
    CbNotice* m_notice = nullptr;

    QPropertyAnimation* animation() const { return m_notice->findChild<QPropertyAnimation*>(); }
    qreal opacity() const
    {
        return static_cast<QGraphicsOpacityEffect*>(m_notice->graphicsEffect())->opacity();
    }
    static int expectedWidth(const QString& text, int pixelSize)
    {
        QFont font = QApplication::font();
        font.setPixelSize(pixelSize);
        return QFontMetrics(font).horizontalAdvance(text) + 36;
    }

private slots:
    void init()
    {
        m_page = new OwnerPage;
        m_page->resize(800, 600);
        m_notice = new CbNotice(m_page);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page));
    }
    void cleanup()
    {
        delete m_page;
        m_page = nullptr;
        m_notice = nullptr;
    }

    void startsHidden() { QVERIFY(m_notice->isHidden()); }

    void sizeFollowsTextWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("empty") << QString() << 20;
        QTest::newRow("short") << QStringLiteral("Operate successful") << 20;
        QTest::newRow("long one line")
            << QStringLiteral("Please open hid first! Please select one Key first! Set config success")
            << 20;
        QTest::newRow("14 px") << QStringLiteral("Operate successful") << 14;
        QTest::newRow("chinese") << QStringLiteral("操作成功") << 16;
    }
    void sizeFollowsTextWidth()
    {
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        m_notice->setFontPixelSize(pixelSize);
        m_notice->showNoticeAt(text, QPoint(400, 300));
        const QSize expected(expectedWidth(text, pixelSize), 40);
        QCOMPARE(m_notice->size(), expected);
        QCOMPARE(m_notice->minimumSize(), expected);
        QCOMPARE(m_notice->maximumSize(), expected);
        QVERIFY(m_notice->isVisible());
    }

    void newFontSizeAppliesFromNextToast()
    {
        const QString text = QStringLiteral("Set config success");
        m_notice->showNoticeAt(text, QPoint(400, 300));
        const QSize before = m_notice->size();
        m_notice->setFontPixelSize(14);
        QCOMPARE(m_notice->size(), before);
        m_notice->showNoticeAt(text, QPoint(400, 300));
        QCOMPARE(m_notice->width(), expectedWidth(text, 14));
        QVERIFY(m_notice->width() < before.width());
    }

    void centredOnGivenPoint_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("centre");
        QTest::newRow("even") << QStringLiteral("Operate successful") << QPoint(300, 200);
        QTest::newRow("odd") << QStringLiteral("Operate successfull") << QPoint(301, 151);
        QTest::newRow("near corner") << QStringLiteral("x") << QPoint(1, 1);
    }
    void centredOnGivenPoint()
    {
        QFETCH(QString, text);
        QFETCH(QPoint, centre);
        m_notice->showNoticeAt(text, centre);
        QCOMPARE(m_notice->pos(),
                 QPoint(centre.x() - m_notice->width() / 2, centre.y() - m_notice->height() / 2));
    }

    void nullPointUsesDefaultCentre()
    {
        const QPoint defaultCentre(800 / 2, 600 * 2 / 3);
        m_notice->showNoticeAt(QStringLiteral("Operate successful"), QPoint(0, 0));
        QCOMPARE(m_notice->pos(), defaultCentre - QPoint(m_notice->width() / 2, 20));

        m_notice->hide();
        m_notice->showNotice(QStringLiteral("Operate successful"));
        QCOMPARE(m_notice->pos(), defaultCentre - QPoint(m_notice->width() / 2, 20));

        m_notice->hide();
        m_notice->showNoticeAgain();
        QVERIFY(m_notice->isVisible());
        QCOMPARE(m_notice->pos(), defaultCentre - QPoint(m_notice->width() / 2, 20));
        QCOMPARE(m_notice->width(), expectedWidth(QStringLiteral("Operate successful"), 20));
    }

    void holdsThenFadesThenHides()
    {
        QSignalSpy finished(m_notice, &CbNotice::sigFinished);
        m_notice->showNoticeAt(QStringLiteral("Operate successful"), QPoint(400, 300));
        QPropertyAnimation* anim = animation();
        QVERIFY(anim);
        QCOMPARE(anim->state(), QAbstractAnimation::Running);
        QCOMPARE(anim->duration(), 2300);
        QCOMPARE(opacity(), 1.0);

        anim->setCurrentTime(1000);
        QCOMPARE(opacity(), 1.0);
        anim->setCurrentTime(1300);
        QVERIFY(qFuzzyCompare(opacity(), 1.0));
        anim->setCurrentTime(1800);
        QVERIFY(qAbs(opacity() - 0.5) < 1e-6);
        anim->setCurrentTime(2200);
        QVERIFY(qAbs(opacity() - 0.1) < 1e-6);
        QVERIFY(m_notice->isVisible());
        QCOMPARE(finished.count(), 0);

        anim->setCurrentTime(2300);
        QCOMPARE(finished.count(), 1);
        QVERIFY(m_notice->isHidden());
    }

    void runsOutOnItsOwn()
    {
        QSignalSpy finished(m_notice, &CbNotice::sigFinished);
        m_notice->showNoticeAt(QStringLiteral("Operate successful"), QPoint(400, 300));
        QTRY_VERIFY_WITH_TIMEOUT(m_notice->isHidden(), 10000);
        QCOMPARE(finished.count(), 1);
    }

    void secondMessageRestartsTheHold()
    {
        m_notice->showNoticeAt(QStringLiteral("first"), QPoint(400, 300));
        QPropertyAnimation* anim = animation();
        anim->setCurrentTime(500);

        const QString second = QStringLiteral("second message, longer");
        m_notice->showNoticeAt(second, QPoint(200, 100));
        QVERIFY(anim->currentTime() < 100);
        QCOMPARE(m_notice->width(), expectedWidth(second, 20));
        QCOMPARE(m_notice->pos(), QPoint(200 - m_notice->width() / 2, 80));
        // Opaque for a full hold from its own start: past the first toast's
        // fade start and still fully visible.
        anim->setCurrentTime(1300);
        QVERIFY(qFuzzyCompare(opacity(), 1.0));
        anim->setCurrentTime(1800);
        QVERIFY(qAbs(opacity() - 0.5) < 1e-6);
    }

    void showingWhileFadingIsOpaqueAtOnce()
    {
        m_notice->showNoticeAt(QStringLiteral("first"), QPoint(400, 300));
        animation()->setCurrentTime(2000);
        QVERIFY(opacity() < 0.5);
        m_notice->showNoticeAt(QStringLiteral("again"), QPoint(400, 300));
        QCOMPARE(opacity(), 1.0);
        QVERIFY(m_notice->isVisible());
    }

    void pressHidesAndPassesOnAwayFromLeftEdge_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("pressesReachingPage");
        QTest::newRow("inside") << 20 << 1;
        QTest::newRow("left edge") << 3 << 0;
    }
    void pressHidesAndPassesOnAwayFromLeftEdge()
    {
        QFETCH(int, x);
        QFETCH(int, pressesReachingPage);
        QSignalSpy finished(m_notice, &CbNotice::sigFinished);
        m_notice->showNoticeAt(QStringLiteral("Operate successful"), QPoint(400, 300));
        QTest::mousePress(m_notice, Qt::LeftButton, {}, QPoint(x, 20));
        QVERIFY(m_notice->isHidden());
        QCOMPARE(m_page->presses, pressesReachingPage);
        QTest::mouseRelease(m_notice, Qt::LeftButton, {}, QPoint(x, 20));

        // The animation still runs to its end.
        QCOMPARE(animation()->state(), QAbstractAnimation::Running);
        animation()->setCurrentTime(2300);
        QCOMPARE(finished.count(), 1);

        m_notice->showNoticeAt(QStringLiteral("later"), QPoint(400, 300));
        QVERIFY(m_notice->isVisible());
    }

    void paintsPillWithSemicircularEnds()
    {
        m_notice->showNoticeAt(QString(), QPoint(400, 300));
        QCOMPARE(m_notice->size(), QSize(36, 40));
        // Rendered alone, without the page's background below it.
        QImage rendered(m_notice->size(), QImage::Format_ARGB32_Premultiplied);
        rendered.fill(Qt::transparent);
        m_notice->render(&rendered, QPoint(), QRegion(), QWidget::RenderFlags());
        const QImage image = rendered.convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(35, 0)), 0);
        const QRgb middle = image.pixel(18, 20);
        QCOMPARE(qAlpha(middle), 200);
        QVERIFY(qAbs(qRed(middle) - 25) <= 1 && qAbs(qGreen(middle) - 25) <= 1
                && qAbs(qBlue(middle) - 25) <= 1);
    }

    void parentlessToastIsATranslucentToolWindow()
    {
        CbNotice notice(nullptr);
        QVERIFY(notice.windowFlags() & Qt::Tool);
        QVERIFY(notice.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(notice.testAttribute(Qt::WA_TranslucentBackground));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        notice.showNotice(QStringLiteral("x"));
        QCOMPARE(notice.pos() + QPoint(notice.width() / 2, 20),
                 QPoint(screen.width() / 2, screen.height() * 2 / 3)
                     + QGuiApplication::primaryScreen()->virtualGeometry().topLeft());
    }
};

KB_TEST_MAIN(TestCbNotice)
#include "tst_CbNotice.moc"
