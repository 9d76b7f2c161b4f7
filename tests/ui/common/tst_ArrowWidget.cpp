/*
 * Tests ArrowWidget, a frameless, translucent tool pop-up made of a filled body with an optional
 * triangular arrow on its top or bottom edge. The direction passed to the constructor chooses the
 * arrow side: 0 is top, 1 is bottom, and any other value gives no arrow. setArrowX places the
 * arrow, setPopupSize fixes the size, and setCenterWidget puts the content into a horizontal
 * layout whose margins depend on the direction. The painting tests grab the pop-up alone and
 * classify pixels by the body's fill colour. The remaining tests show the pop-up and check that it
 * hides on window deactivation, on application deactivation, or on a press elsewhere in the
 * program.
 */
#include "ui/common/ArrowWidget.h"
#include "support/TestMain.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

bool isPopupFill(QRgb pixel)
{
    // The fill is opaque and close to (20, 20, 20); a tolerance of 2 per channel absorbs
    // antialiasing and rounding.
    return qAlpha(pixel) == 255 && qAbs(qRed(pixel) - 20) <= 2 && qAbs(qGreen(pixel) - 20) <= 2
        && qAbs(qBlue(pixel) - 20) <= 2;
}

// The pop-up has a translucent background, so a grab holds only its painting
// (and its shadow).
QImage renderAlone(QWidget* widget)
{
    // Converting to non-premultiplied ARGB32 lets qAlpha and the colour channels be read straight
    // from pixel().
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestArrowWidget : public QObject
{
    Q_OBJECT
private slots:
    void windowSetup()
    {
        ArrowWidget popup(0, nullptr);
        const Qt::WindowFlags flags = popup.windowFlags();
        QVERIFY(flags & Qt::FramelessWindowHint);
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        // Qt::Tool is a window type rather than a single flag, so it is compared under the type
        // mask instead of tested bitwise.
        QVERIFY((flags & Qt::WindowType_Mask) == Qt::Tool);
        QVERIFY(popup.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(qAbs(popup.windowOpacity() - 0.9) < 0.01);
        QVERIFY(popup.isHidden());
        QVERIFY(!popup.isModal());

        popup.setPopupSize(200, 150);
        // setPopupSize fixes the size by setting the minimum and maximum alike.
        QCOMPARE(popup.minimumSize(), QSize(200, 150));
        QCOMPARE(popup.maximumSize(), QSize(200, 150));
    }

    void contentMarginsByDirection_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("top");
        // A top arrow adds 10 pixels to the top margin (25 instead of 15); a bottom arrow leaves
        // every margin at 15.
        QTest::newRow("arrow on top") << 0 << 25;
        QTest::newRow("arrow at bottom") << 1 << 15;
        QTest::newRow("no arrow") << 2 << 15;
        QTest::newRow("negative") << -1 << 15;
    }
    void contentMarginsByDirection()
    {
        QFETCH(int, direction);
        QFETCH(int, top);
        ArrowWidget popup(direction, nullptr);
        popup.setPopupSize(200, 120);
        popup.setArrowX(93);
        auto* content = new QLabel(QStringLiteral("content"));
        popup.setCenterWidget(content);

        auto* layout = qobject_cast<QHBoxLayout*>(popup.layout());
        QVERIFY(layout);
        QCOMPARE(layout->count(), 1);
        QCOMPARE(layout->itemAt(0)->widget(), content);
        QCOMPARE(layout->spacing(), 0);
        QCOMPARE(layout->contentsMargins(), QMargins(15, top, 15, 15));

        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        // For the top arrow this is QRect(15, 25, 170, 80): the content fills the popup inside the
        // margins.
        QCOMPARE(content->geometry(), QRect(15, top, 200 - 30, 120 - top - 15));
    }

    void paintsArrowAtGivenX_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("arrowX");
        QTest::newRow("profile menu") << 0 << QSize(200, 120) << 93;
        QTest::newRow("top, left") << 0 << QSize(200, 150) << 30;
        QTest::newRow("QR picture") << 1 << QSize(200, 200) << 93;
        QTest::newRow("swatch delete") << 1 << QSize(60, 60) << 23;
        QTest::newRow("key hint") << 1 << QSize(200, 90) << 90;
        // arrowX 2 puts the arrow at the body's very left, where the body may not reach.
        QTest::newRow("outside the body") << 0 << QSize(200, 120) << 2;
    }
    void paintsArrowAtGivenX()
    {
        QFETCH(int, direction);
        QFETCH(QSize, size);
        QFETCH(int, arrowX);
        ArrowWidget popup(direction, nullptr);
        popup.setPopupSize(size.width(), size.height());
        popup.setArrowX(arrowX);
        const QImage image = renderAlone(&popup);
        const int h = size.height();

        // A point well inside the triangle, one beside it at the same height,
        // and the body.
        const int arrowY = direction == 0 ? 20 : h - 8;
        QVERIFY(isPopupFill(image.pixel(arrowX + 7, arrowY)));
        // Looks 23 pixels to the right of the probe, or to the left when the arrow sits near the
        // right edge; e.g. size 60 with arrowX 23 gives 53 < 60, so it probes x 53.
        const int besideX = arrowX + 7 + (arrowX + 30 < size.width() ? 23 : -23);
        // A left probe can fall off the image when the arrow sits at the left edge.
        if (besideX >= 0)
            QVERIFY(!isPopupFill(image.pixel(besideX, arrowY)));
        // The body's middle column, taken below a top arrow or near the top when the arrow is at
        // the bottom.
        QVERIFY(isPopupFill(image.pixel(size.width() / 2, direction == 0 ? 30 : 20)));
        // Nothing beyond the tip.
        const int beyondY = direction == 0 ? 12 : -1;
        if (beyondY >= 0)
            QVERIFY(!isPopupFill(image.pixel(arrowX + 7, beyondY)));
    }

    void bodyOnlyWithoutArrowDirection()
    {
        // Direction 7 is none of the arrow directions, so only the body is painted.
        ArrowWidget popup(7, nullptr);
        popup.setPopupSize(200, 120);
        popup.setArrowX(93);
        const QImage image = renderAlone(&popup);
        QVERIFY(isPopupFill(image.pixel(100, 60)));
        // The body is inset a few pixels from each edge: x 16 is filled and x 13 is not.
        // Vertically, y 13 and y 107 fall outside it.
        QVERIFY(isPopupFill(image.pixel(16, 60)));
        QVERIFY(!isPopupFill(image.pixel(13, 60)));
        QVERIFY(!isPopupFill(image.pixel(100, 13)));
        QVERIFY(!isPopupFill(image.pixel(100, 107)));
        QVERIFY(!isPopupFill(image.pixel(100, 119)));
    }

    void hidesWhenAnotherWindowIsActivated()
    {
        QWidget other;
        other.resize(300, 300);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));

        ArrowWidget popup(0, nullptr);
        popup.setPopupSize(200, 120);
        popup.setCenterWidget(new QLabel(QStringLiteral("menu")));
        popup.show();
        popup.activateWindow();
        // Activation is asynchronous, so QTRY polls until the window manager has activated the
        // pop-up.
        QTRY_VERIFY(popup.isActiveWindow());

        other.activateWindow();
        // Activating another window deactivates the pop-up, which then hides itself.
        QTRY_VERIFY(popup.isHidden());
    }

    void hidesOnDeactivateEvent()
    {
        ArrowWidget popup(1, nullptr);
        popup.setPopupSize(200, 200);
        popup.show();
        QEvent deactivate(QEvent::WindowDeactivate);
        // A synthetic WindowDeactivate sent directly has the same effect as a real loss of
        // activation.
        QApplication::sendEvent(&popup, &deactivate);
        QVERIFY(popup.isHidden());
    }

    // A window manager may refuse to activate the pop-up; a press anywhere
    // else in the program must close it all the same.
    void hidesOnPressElsewhereWithoutActivation()
    {
        QWidget owner;
        auto* button = new QPushButton(QStringLiteral("open"), &owner);
        owner.resize(300, 300);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));

        ArrowWidget popup(0, &owner);
        popup.setPopupSize(200, 120);
        auto* content = new QPushButton(QStringLiteral("inside"));
        popup.setCenterWidget(content);
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        // A click gives no window manager a chance to move the activation, so
        // only the press itself can close the pop-up here.

        QTest::mouseClick(content, Qt::LeftButton);
        // A press on the pop-up's own content keeps it open.
        QVERIFY(popup.isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(popup.isHidden());

        // Once hidden, the pop-up no longer reacts to presses elsewhere.
        popup.show();
        popup.hide();
        QTest::mouseClick(button, Qt::LeftButton);
        // The press on the button still happens, but the hidden pop-up stays hidden.
        QVERIFY(popup.isHidden());
    }

    void hidesWhenProgramLosesActivation()
    {
        ArrowWidget popup(0, nullptr);
        popup.setPopupSize(200, 120);
        popup.show();
        QEvent appDeactivate(QEvent::ApplicationDeactivate);
        // The event is sent to the application object, not the pop-up, so the pop-up must observe
        // application-level deactivation itself.
        QApplication::sendEvent(qApp, &appDeactivate);
        QVERIFY(popup.isHidden());
    }
};

KB_TEST_MAIN(TestArrowWidget)
#include "tst_ArrowWidget.moc"
