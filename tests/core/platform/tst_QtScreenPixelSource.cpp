/*
 * Shows a window of one known colour, puts the cursor over it, and expects QtScreenPixelSource to
 * read that colour. Away from every window, the colour passed in must come back as it was.
 */
#include "core/platform/QtScreenPixelSource.h"
#include "support/TestMain.h"

#include <QCursor>
#include <QWidget>

class TestQtScreenPixelSource : public QObject
{
    Q_OBJECT
private slots:
    void readsThePixelUnderTheCursor()
    {
        QWidget window;
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, QColor(12, 200, 99));
        window.setPalette(palette);
        window.setGeometry(100, 100, 50, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCursor::setPos(window.mapToGlobal(QPoint(25, 25)));
        // Starts red, so a call that reports success without writing fails the compare.
        QColor colour(Qt::red);
        QVERIFY(QtScreenPixelSource::instance()->pixelUnderCursor(&colour));
        QCOMPARE(colour, QColor(12, 200, 99));
    }

    void unreadablePixelLeavesColourAlone()
    {
        // Away from every window the offscreen screen has nothing to grab.
        QCursor::setPos(QPoint(700, 500));
        QColor colour(1, 2, 3);
        // Where the bare screen can be read there is no unreadable pixel to test.
        if (QtScreenPixelSource::instance()->pixelUnderCursor(&colour))
            QSKIP("this platform can read the bare screen");
        QCOMPARE(colour, QColor(1, 2, 3));
    }
};

KB_TEST_MAIN(TestQtScreenPixelSource)
#include "tst_QtScreenPixelSource.moc"
