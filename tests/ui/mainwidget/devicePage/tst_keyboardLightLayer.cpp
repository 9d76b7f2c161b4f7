#include "support/TestMain.h"

#include "mainwidget/devicePage/keyboardButCustom.h"
#include "mainwidget/devicePage/keyboardLightLayer.h"
#include "mainwidget/devicePage/keyboardPage.h"
#include "mainwidget/devicePage/sideLightButtonCustom.h"

#include <QPainter>

// The drawn keyboard's light colours painted in one pass: the layer must show
// exactly what the cells would paint themselves, follow every change, and
// give the painting back to the cells outside the pure light display.
class tst_keyboardLightLayer : public QObject
{
    Q_OBJECT

private slots:
    void paintsWhatTheCellsWouldPaint_data();
    void paintsWhatTheCellsWouldPaint();
    void activeOnlyWhileCellsOnlyShowColours_data();
    void activeOnlyWhileCellsOnlyShowColours();
    void hiddenSideCellsLeaveNoColour();
};

namespace {

struct LoadedPage
{
    explicit LoadedPage(const QString& model)
    {
        page.setModel(model, 104);
        page.setLightMode(true);
        page.setSideLightVisible(true);
        page.setKeysSelectable(false, false);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
    keyboardLightLayer* layer() const { return page.findChild<keyboardLightLayer*>(); }
    keyboardPage page{104};
};

// Colours as the light engine sets them: keys mostly at alpha 180, side
// cells at 128; the step makes every frame different, some keys' alpha too,
// down to nothing and back, as a fading effect does.
void setFrame(keyboardPage& page, int step)
{
    const int alphas[] = {180, 180, 180, 255, 40, 0, 97};
    int n = 0;
    for (keyboardButCustom* cell : page.getKeyButtonMap()) {
        const int alpha = alphas[(n + step) % 7];
        cell->setLightColor(QColor::fromHsv((n * 23 + step * 41) % 360, 255, 255 - (n % 5) * 40, alpha));
        ++n;
    }
    for (sideLightButtonCustom* cell : page.getSideLightButtons())
        cell->setLightColor(QColor::fromHsv((n++ * 31 + step * 7) % 360, 200, 255, 128));
}

// Where a cell's own painting lands: its rectangle, or its mask where it has one.
void clipToCell(QPainter& painter, const QWidget* cell)
{
    painter.translate(cell->pos());
    painter.setClipRegion(cell->mask().isEmpty() ? QRegion(cell->rect()) : cell->mask());
}

// What the cells paint of their colours, each at its place on a clear ground.
QImage paintedByTheCells(const keyboardPage& page)
{
    QImage image(page.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (keyboardButCustom* cell : page.getKeyButtonMap()) {
        painter.save();
        clipToCell(painter, cell);
        cell->paintLightShape(painter, cell->getLightColor());
        painter.restore();
    }
    for (sideLightButtonCustom* cell : page.getSideLightButtons()) {
        if (cell->isHidden())
            continue;
        painter.save();
        clipToCell(painter, cell);
        cell->paintLightShape(painter, cell->getLightColor());
        painter.restore();
    }
    return image;
}

QImage paintedByTheLayer(keyboardLightLayer* layer)
{
    QImage image(layer->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    layer->render(&image, QPoint(), QRegion(), QWidget::RenderFlags()); // the layer alone, on a clear ground
    return image;
}

// The first pixel (premultiplied, as painted) that differs by more than
// rounding, or an empty text. Gradients round their all but transparent ends
// more coarsely.
QString firstDifference(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size() || actual.format() != expected.format())
        return QStringLiteral("sizes or formats differ");
    for (int y = 0; y < actual.height(); ++y) {
        const auto* actualLine = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const auto* expectedLine = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actualLine[x];
            const QRgb e = expectedLine[x];
            const int tolerance = qMax(qAlpha(a), qAlpha(e)) <= 8 ? 8 : 2;
            if (qAbs(qRed(a) - qRed(e)) > tolerance || qAbs(qGreen(a) - qGreen(e)) > tolerance
                || qAbs(qBlue(a) - qBlue(e)) > tolerance || qAbs(qAlpha(a) - qAlpha(e)) > tolerance)
                return QStringLiteral("(%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(a, 8, 16, QLatin1Char('0'))
                    .arg(e, 8, 16, QLatin1Char('0'));
        }
    }
    return QString();
}

} // namespace

void tst_keyboardLightLayer::paintsWhatTheCellsWouldPaint_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("full size") << QStringLiteral("Board15RGB");
    QTest::newRow("side lights") << QStringLiteral("Board14RGB");
    QTest::newRow("ISO Enter") << QStringLiteral("Board03RGB");
}

void tst_keyboardLightLayer::paintsWhatTheCellsWouldPaint()
{
    QFETCH(QString, model);
    LoadedPage loaded(model);
    keyboardLightLayer* layer = loaded.layer();
    QVERIFY(layer && layer->isActive());
    // Later frames redraw only what changed, and meet alphas met before.
    for (int step = 0; step < 10; ++step) {
        setFrame(loaded.page, step);
        const QString difference = firstDifference(paintedByTheLayer(layer), paintedByTheCells(loaded.page));
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("frame %1: %2").arg(step).arg(difference)));
    }
}

void tst_keyboardLightLayer::activeOnlyWhileCellsOnlyShowColours_data()
{
    QTest::addColumn<bool>("selectable");
    QTest::addColumn<bool>("customLight");
    QTest::addColumn<bool>("active");
    QTest::newRow("lighting page") << false << false << true;
    QTest::newRow("key assignment") << true << false << false;
    QTest::newRow("custom lighting") << false << true << false;
}

void tst_keyboardLightLayer::activeOnlyWhileCellsOnlyShowColours()
{
    QFETCH(bool, selectable);
    QFETCH(bool, customLight);
    QFETCH(bool, active);
    LoadedPage loaded(QStringLiteral("Board14RGB"));
    loaded.page.setKeysSelectable(selectable, selectable);
    loaded.page.setCustomLightMode(customLight);
    keyboardLightLayer* layer = loaded.layer();
    QCOMPARE(layer->isActive(), active);
    QCOMPARE(layer->isVisible(), active);
    // The cells paint themselves exactly when the layer does not.
    for (keyboardButCustom* cell : loaded.page.getKeyButtonMap())
        QCOMPARE(cell->updatesEnabled(), !active);
    for (sideLightButtonCustom* cell : loaded.page.getSideLightButtons())
        QCOMPARE(cell->updatesEnabled(), !active);

    // Back on the lighting page, the layer takes over again.
    loaded.page.setCustomLightMode(false);
    loaded.page.setKeysSelectable(false, false);
    QVERIFY(layer->isActive());
    QVERIFY(!loaded.page.getKeyButtonMap().first()->updatesEnabled());
}

void tst_keyboardLightLayer::hiddenSideCellsLeaveNoColour()
{
    LoadedPage loaded(QStringLiteral("Board14RGB"));
    keyboardLightLayer* layer = loaded.layer();
    setFrame(loaded.page, 1);
    sideLightButtonCustom* side = nullptr;
    for (sideLightButtonCustom* cell : loaded.page.getSideLightButtons())
        if (!cell->isHidden())
            side = cell;
    QVERIFY(side);
    const QPoint middle = side->geometry().center();
    QVERIFY(qAlpha(paintedByTheLayer(layer).pixel(middle)) > 0);

    loaded.page.setSideLightVisible(false);
    QCOMPARE(paintedByTheLayer(layer).pixel(middle), QRgb(0));
    QCOMPARE(firstDifference(paintedByTheLayer(layer), paintedByTheCells(loaded.page)), QString());
}

KB_TEST_MAIN(tst_keyboardLightLayer)
#include "tst_keyboardLightLayer.moc"
