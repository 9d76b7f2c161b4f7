#include "support/TestMain.h"

#include "mainwidget/devicePage/keyboardButCustom.h"
#include "mainwidget/devicePage/keyboardPage.h"

// Cost on the GUI thread of one lighting frame on the drawn keyboard: every
// key cell gets a new colour and the page is painted; the same while all keys
// fade together, as Breath fades them (a new alpha every frame, the same
// alphas again on every breath); and a frame that changes nothing.
class bench_keyboardPagePaint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void frameWithEveryKeyChanged();
    void frameWithEveryKeyFading();
    void frameWithNothingChanged();

private:
    void setFrame(int step, int alpha = 180);

    keyboardPage m_page{104};
};

void bench_keyboardPagePaint::initTestCase()
{
    m_page.setModel(QStringLiteral("Board15RGB"), 108);
    m_page.setKeysSelectable(false, false);
    m_page.setLightMode(true);
    m_page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_page));
}

void bench_keyboardPagePaint::setFrame(int step, int alpha)
{
    for (int row = 0; row < keyboardPage::GridRows; ++row)
        for (int column = 0; column < keyboardPage::GridColumns; ++column)
            if (keyboardButCustom* cell = m_page.m_keyButtons[row][column])
                cell->setLightColor(QColor::fromHsv((column * 16 + step) % 360, 255, 255, alpha));
}

void bench_keyboardPagePaint::frameWithEveryKeyChanged()
{
    int step = 0;
    QBENCHMARK {
        setFrame(++step);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
}

void bench_keyboardPagePaint::frameWithEveryKeyFading()
{
    int step = 0;
    QBENCHMARK {
        ++step;
        setFrame(step, 200 - 2 * (step % 100)); // down from 200 in steps of 2, then again
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
}

void bench_keyboardPagePaint::frameWithNothingChanged()
{
    setFrame(7);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QBENCHMARK {
        setFrame(7);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
}

KB_TEST_MAIN(bench_keyboardPagePaint)
#include "bench_keyboardPagePaint.moc"
