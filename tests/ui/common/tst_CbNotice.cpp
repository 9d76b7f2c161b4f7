/*
 * Tests CbNotice, a fixed-size, 40-pixel-high, pill-shaped toast that shows a message centred on a
 * point of its parent and then fades away. Each test uses an 800x600 OwnerPage as the parent,
 * created in init() and deleted in cleanup(), which also deletes the toast. The geometry tests
 * compare the toast's rectangle with the text width plus padding, the parent's bounds and the
 * visible controls it must not cover. The timing tests drive the single QPropertyAnimation child
 * by hand to check the hold, the linear fade, the hide and sigFinished. Other tests cover what a
 * press on the toast does and when a cramped pane lends the toast to its window.
 */
#include "ui/common/CbNotice.h"
#include "support/TestMain.h"
#include "support/ToastProbe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSignalSpy>

namespace {

// The page a toast belongs to; counts the presses that reach it.
class OwnerPage : public QWidget
{
public:
    // Incremented for every press the page receives; it shows whether a press on the toast was
    // passed on to the page beneath.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

} // namespace

class TestCbNotice : public QObject
{
    Q_OBJECT

    OwnerPage* m_page = nullptr;
    // Owned by m_page, so deleting the page in cleanup also deletes the toast.
    CbNotice* m_notice = nullptr;

    // Assumes the toast owns exactly one QPropertyAnimation, the one that drives its fade.
    QPropertyAnimation* animation() const { return m_notice->findChild<QPropertyAnimation*>(); }
    qreal opacity() const
    {
        // Presumes the toast's graphics effect is a QGraphicsOpacityEffect; any other effect would
        // make this cast invalid.
        return static_cast<QGraphicsOpacityEffect*>(m_notice->graphicsEffect())->opacity();
    }
    static int expectedWidth(const QString& text, int pixelSize)
    {
        QFont font = QApplication::font();
        font.setPixelSize(pixelSize);
        // The toast's width is the text advance plus 36 pixels of padding, so empty text gives a
        // width of 36.
        return QFontMetrics(font).horizontalAdvance(text) + 36;
    }

private slots:
    void init()
    {
        m_page = new OwnerPage;
        m_page->resize(800, 600);
        m_notice = new CbNotice(m_page);
        m_page->show();
        // The page must be exposed, because the placement rules look at visible controls and
        // window geometry.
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
        // An empty string still yields a 36x40 pill.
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
        // The height is 40 for every text and font size; only the width follows the text.
        const QSize expected(expectedWidth(text, pixelSize), 40);
        QCOMPARE(m_notice->size(), expected);
        // Equal minimum and maximum sizes mean a layout cannot stretch the toast.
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
        // Changing the font size does not resize a toast already on screen; the new size applies
        // from the next showNoticeAt.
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
        // An odd width or centre checks the rounding: the position is the centre minus half the
        // size, using integer division.
        QTest::newRow("odd") << QStringLiteral("Operate successfull") << QPoint(301, 151);
    }
    void centredOnGivenPoint()
    {
        QFETCH(QString, text);
        QFETCH(QPoint, centre);
        m_notice->showNoticeAt(text, centre);
        QCOMPARE(m_notice->pos(),
                 QPoint(centre.x() - m_notice->width() / 2, centre.y() - m_notice->height() / 2));
    }

    // A centre near the owner's edge would cut the toast off: it is moved
    // inside the owner by the least amount.
    void keptInsideTheOwner_data()
    {
        QTest::addColumn<QPoint>("centre");
        QTest::newRow("top left corner") << QPoint(1, 1);
        QTest::newRow("right edge") << QPoint(799, 300);
        QTest::newRow("bottom edge") << QPoint(400, 598);
        // A centre outside the owner still yields a toast clamped fully inside the 800x600 page.
        QTest::newRow("beyond the owner") << QPoint(900, 700);
    }
    void keptInsideTheOwner()
    {
        QFETCH(QPoint, centre);
        const QString text = QStringLiteral("Set light effect successfully");
        m_notice->showNoticeAt(text, centre);
        QVERIFY(m_page->rect().contains(m_notice->geometry()));
        // The unclamped position is the centre minus half the width, and 20 (half the height)
        // above the centre.
        const QPoint wanted(centre.x() - m_notice->width() / 2, centre.y() - 20);
        // Each axis is compared only when no clamping was needed on it; clamped axes are covered
        // by the containment check above.
        if (wanted.x() >= 0 && wanted.x() + m_notice->width() <= 800)
            QCOMPARE(m_notice->x(), wanted.x());
        if (wanted.y() >= 0 && wanted.y() + 40 <= 600)
            QCOMPARE(m_notice->y(), wanted.y());
    }

    // A toast never hides a control of its page (the check box it reports
    // on, a label): it goes to the nearest free place above or below.
    void coversNoControl_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("control");
        // Every control overlaps the default toast band from y 280 to 320 around the centre (400,
        // 300).
        QTest::newRow("check box at the centre") << "check box" << QRect(300, 290, 200, 20);
        QTest::newRow("label just below the centre") << "label" << QRect(250, 305, 300, 30);
        QTest::newRow("button just above the centre") << "button" << QRect(350, 270, 100, 25);
    }
    void coversNoControl()
    {
        QFETCH(QString, kind);
        QFETCH(QRect, control);
        QWidget* widget = nullptr;
        if (kind == QLatin1String("check box"))
            widget = new QCheckBox(QStringLiteral("Close startup to tray"), m_page);
        else if (kind == QLatin1String("label"))
            widget = new QLabel(QStringLiteral("Record is empty"), m_page);
        else
            widget = new QPushButton(QStringLiteral("Insert"), m_page);
        widget->setGeometry(control);
        widget->show();
        // Grounds may be covered.
        auto* ground = new QFrame(m_page);
        ground->setGeometry(0, 0, 800, 600);
        ground->lower();
        ground->show();

        m_notice->showNoticeAt(QStringLiteral("Set config success"), QPoint(400, 300));
        // The toast must clear the control and still stay inside the page.
        QVERIFY(!m_notice->geometry().intersects(control));
        QVERIFY(m_page->rect().contains(m_notice->geometry()));
        // The nearest free place: right above or right below the control.
        const int distance = qAbs(m_notice->y() - (300 - 20));
        // Above puts the toast's bottom on the control's top; below starts just past
        // QRect::bottom(), which is top + height - 1. For the check box (300, 290, 200, 20) this
        // gives 250 and 310, both 30 from 280; 12 pixels of slack are allowed.
        const int above = qAbs(control.top() - 40 - (300 - 20));
        const int below = qAbs(control.bottom() + 1 - (300 - 20));
        QVERIFY2(distance <= qMin(above, below) + 12, qPrintable(QString::number(distance)));
        // The control and the ground are deleted so that later placements in this test object do
        // not see them.
        delete widget;
        delete ground;
    }

    // A pane too small to hold the toast whole beside its own controls lends
    // it to its window: there it shows whole, on none of the pane's controls
    // and, where the window has room, on no other control either.
    void narrowPaneLendsTheToastToItsWindow_data()
    {
        QTest::addColumn<QRect>("pane");
        QTest::addColumn<int>("controlRows");
        QTest::addColumn<QString>("text");
        // A column like the macro binding page's: OK and Cancel across the
        // middle, the toast wider than the column.
        QTest::newRow("wider than the pane") << QRect(250, 60, 200, 500) << 1
                                             << QStringLiteral("Please add a macro first, please");
        // A strip like Keyboard Properties: wide enough, but controls in
        // every band the toast could take.
        QTest::newRow("no free band in the pane") << QRect(60, 380, 680, 150) << 5
                                                  << QStringLiteral("No keyboard settings program found");
    }
    void narrowPaneLendsTheToastToItsWindow()
    {
        QFETCH(QRect, pane);
        QFETCH(int, controlRows);
        QFETCH(QString, text);
        QWidget window;
        window.resize(800, 600);
        // Other controls of the window: a list beside the pane's place.
        QVector<QWidget*> others;
        // Eight buttons in a column at x 20 to 220, y 60 to 370: controls of the window outside
        // the pane.
        for (int row = 0; row < 8; ++row) {
            others << new QPushButton(QStringLiteral("Function %1").arg(row), &window);
            others.last()->setGeometry(20, 60 + row * 40, 200, 30);
        }
        auto* paneWidget = new QWidget(&window);
        paneWidget->setGeometry(pane);
        QVector<QWidget*> paneControls;
        // Divides the pane into controlRows + 1 bands; with 150 high and 5 rows each band is 25,
        // giving tops 10, 35, 60, 85 and 110.
        const int rowHeight = pane.height() / (controlRows + 1);
        for (int row = 0; row < controlRows; ++row) {
            // A single row sits across the pane's vertical middle, 15 above centre, so the 30-high
            // button straddles it.
            const int top = controlRows == 1 ? pane.height() / 2 - 15 : 10 + row * rowHeight;
            paneControls << new QPushButton(QStringLiteral("OK"), paneWidget)
                         << new QCheckBox(QStringLiteral("Disable Windows key"), paneWidget);
            // Each row has an OK button at the pane's left and a check box across its right half.
            paneControls.at(paneControls.size() - 2)->setGeometry(10, top, 70, 30);
            paneControls.last()->setGeometry(pane.width() / 2, top, pane.width() / 2 - 10, 20);
        }
        // The toast is created as a child of the pane, not of the window.
        auto* notice = new CbNotice(paneWidget);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        notice->showNoticeAt(text, paneWidget->rect().center());
        QVERIFY(notice->isVisible());
        QVERIFY(kbtest::holdsText(notice, text));
        QVERIFY2(kbtest::showsWhole(notice), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                            .arg(kbtest::rectInWindow(notice).x())
                                                            .arg(kbtest::rectInWindow(notice).y())
                                                            .arg(notice->width())
                                                            .arg(notice->height())));
        const QRect toast = kbtest::rectInWindow(notice);
        for (QWidget* control : paneControls + others)
            QVERIFY2(!toast.intersects(kbtest::rectInWindow(control)), qPrintable(control->objectName()));
        // Near the pane, not anywhere in the window.
        const QPoint wanted = paneWidget->mapTo(&window, paneWidget->rect().center());
        // Being lent to the window must still keep the toast within a Manhattan distance of 300
        // from the pane's centre.
        QVERIFY((toast.center() - wanted).manhattanLength() < 300);

        // Once the pane has room, the toast shows in the pane again.
        for (QWidget* control : qAsConst(paneControls))
            control->hide();
        // With the pane's controls hidden and a short text, the toast fits in the pane and is
        // parented there again.
        notice->showNoticeAt(QStringLiteral("OK"), paneWidget->rect().center());
        QCOMPARE(notice->parentWidget(), paneWidget);
        QVERIFY(kbtest::showsWhole(notice));

        // A toast lent to the window goes with its page: hidden with it,
        // deleted with it.
        for (QWidget* control : qAsConst(paneControls))
            control->show();
        notice->showNoticeAt(text, paneWidget->rect().center());
        // The long text with controls shown makes the toast leave the pane for the window again.
        QVERIFY(notice->parentWidget() != paneWidget);
        paneWidget->hide();
        // Hiding the pane also hides a toast that was lent to the window.
        QVERIFY(!notice->isVisible());
        paneWidget->show();
        notice->showNoticeAt(text, paneWidget->rect().center());
        QVERIFY(notice->isVisible());
        delete paneWidget;
        // QTRY allows the lent toast to be deleted later in the event loop rather than at the
        // moment the pane is destroyed.
        QTRY_VERIFY(window.findChildren<CbNotice*>().isEmpty());
    }

    void aHiddenControlMayBeCovered()
    {
        auto* box = new QCheckBox(QStringLiteral("hidden"), m_page);
        box->setGeometry(300, 290, 200, 20);
        box->hide();
        m_notice->showNoticeAt(QStringLiteral("Set config success"), QPoint(400, 300));
        // A hidden control is ignored: the toast stays at 300 - 20 = 280 over the check box.
        QCOMPARE(m_notice->y(), 280);
    }

    void nullPointUsesDefaultCentre()
    {
        // The default centre is the page's horizontal middle, two thirds of the way down: (400,
        // 400).
        const QPoint defaultCentre(800 / 2, 600 * 2 / 3);
        // QPoint(0, 0) counts as no point, so the default centre is used instead.
        m_notice->showNoticeAt(QStringLiteral("Operate successful"), QPoint(0, 0));
        QCOMPARE(m_notice->pos(), defaultCentre - QPoint(m_notice->width() / 2, 20));

        m_notice->hide();
        m_notice->showNotice(QStringLiteral("Operate successful"));
        QCOMPARE(m_notice->pos(), defaultCentre - QPoint(m_notice->width() / 2, 20));

        m_notice->hide();
        // Repeats the last message at the default centre; the width shows the earlier text is
        // reused.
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
        // A 2300 ms animation drives the whole life of the toast, both hold and fade.
        QCOMPARE(anim->duration(), 2300);
        QCOMPARE(opacity(), 1.0);

        anim->setCurrentTime(1000);
        QCOMPARE(opacity(), 1.0);
        // Opacity is 1 until 1300 ms, then falls linearly by 1 per 1000 ms: 1 - (t - 1300) / 1000
        // gives 0.5 at 1800 and 0.1 at 2200.
        anim->setCurrentTime(1300);
        QVERIFY(qFuzzyCompare(opacity(), 1.0));
        anim->setCurrentTime(1800);
        QVERIFY(qAbs(opacity() - 0.5) < 1e-6);
        anim->setCurrentTime(2200);
        QVERIFY(qAbs(opacity() - 0.1) < 1e-6);
        QVERIFY(m_notice->isVisible());
        QCOMPARE(finished.count(), 0);

        // At the end of the animation the toast hides and sigFinished is emitted exactly once.
        anim->setCurrentTime(2300);
        QCOMPARE(finished.count(), 1);
        QVERIFY(m_notice->isHidden());
    }

    void runsOutOnItsOwn()
    {
        QSignalSpy finished(m_notice, &CbNotice::sigFinished);
        m_notice->showNoticeAt(QStringLiteral("Operate successful"), QPoint(400, 300));
        // Without manual stepping, the real 2300 ms animation must finish and hide the toast on
        // its own.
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
        // A new message restarts the same animation from near zero instead of letting the old run
        // go on.
        QVERIFY(anim->currentTime() < 100);
        QCOMPARE(m_notice->width(), expectedWidth(second, 20));
        // Position and width follow the second message: x is 200 minus half the new width, and y
        // is 100 - 20 = 80.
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
        // At 2000 ms the fade formula gives 0.3.
        animation()->setCurrentTime(2000);
        QVERIFY(opacity() < 0.5);
        m_notice->showNoticeAt(QStringLiteral("again"), QPoint(400, 300));
        // Showing again during the fade makes the toast opaque at once, without waiting for the
        // next animation frame.
        QCOMPARE(opacity(), 1.0);
        QVERIFY(m_notice->isVisible());
    }

    void pressHidesAndPassesOnAwayFromLeftEdge_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("pressesReachingPage");
        // A press at x 20 hides the toast and reaches the page; a press at x 3, near the left
        // edge, hides it but is not passed on.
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

        // The toast can be shown again after being hidden by a press.
        m_notice->showNoticeAt(QStringLiteral("later"), QPoint(400, 300));
        QVERIFY(m_notice->isVisible());
    }

    void paintsPillWithSemicircularEnds()
    {
        m_notice->showNoticeAt(QString(), QPoint(400, 300));
        // Empty text yields the bare padding, 36x40, so the semicircular ends of radius 20 meet in
        // the middle.
        QCOMPARE(m_notice->size(), QSize(36, 40));
        // Rendered alone, without the page's background below it.
        QImage rendered(m_notice->size(), QImage::Format_ARGB32_Premultiplied);
        rendered.fill(Qt::transparent);
        // Rendering into a transparent image keeps the page's background out, so alpha reflects
        // only the toast's own painting.
        m_notice->render(&rendered, QPoint(), QRegion(), QWidget::RenderFlags());
        const QImage image = rendered.convertToFormat(QImage::Format_ARGB32);
        // The corners fall outside the rounded ends and stay fully transparent.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(35, 0)), 0);
        const QRgb middle = image.pixel(18, 20);
        // The fill is a dark grey near (25, 25, 25) with alpha 200.
        QCOMPARE(qAlpha(middle), 200);
        QVERIFY(qAbs(qRed(middle) - 25) <= 1 && qAbs(qGreen(middle) - 25) <= 1
                && qAbs(qBlue(middle) - 25) <= 1);
    }

    void parentlessToastIsATranslucentToolWindow()
    {
        // Without a parent, the toast becomes a frameless, translucent top-level tool window.
        CbNotice notice(nullptr);
        QVERIFY(notice.windowFlags() & Qt::Tool);
        QVERIFY(notice.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(notice.testAttribute(Qt::WA_TranslucentBackground));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        notice.showNotice(QStringLiteral("x"));
        // Here the default centre is taken on the primary screen: half its width, two thirds of
        // its height, shifted by the virtual desktop's origin.
        QCOMPARE(notice.pos() + QPoint(notice.width() / 2, 20),
                 QPoint(screen.width() / 2, screen.height() * 2 / 3)
                     + QGuiApplication::primaryScreen()->virtualGeometry().topLeft());
    }
};

KB_TEST_MAIN(TestCbNotice)
#include "tst_CbNotice.moc"
