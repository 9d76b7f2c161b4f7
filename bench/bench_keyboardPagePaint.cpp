#include "support/TestMain.h"

#include "mainwidget/devicePage/keyboardButCustom.h"
#include "mainwidget/devicePage/keyboardPage.h"

// Cost on the GUI thread of one lighting frame on the drawn keyboard: every
// key cell gets a new colour and the page is painted; and of a frame that
// changes nothing.
class bench_keyboardPagePaint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void frameWithEveryKeyChanged();
    void frameWithNothingChanged();

private:
    void setFrame(int step);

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

void bench_keyboardPagePaint::setFrame(int step)
{
    for (int row = 0; row < keyboardPage::GridRows; ++row)
        for (int column = 0; column < keyboardPage::GridColumns; ++column)
            if (keyboardButCustom* cell = m_page.m_keyButtons[row][column])
                cell->setLightColor(QColor::fromHsv((column * 16 + step) % 360, 255, 255, 180));
}

void bench_keyboardPagePaint::frameWithEveryKeyChanged()
{
    int step = 0;
    QBENCHMARK {
        setFrame(++step);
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
