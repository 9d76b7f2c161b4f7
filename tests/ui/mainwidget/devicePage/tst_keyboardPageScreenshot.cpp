// test-options: x11
#include "support/TestMain.h"

#include "mainwidget/devicePage/keyboardButCustom.h"
#include "mainwidget/devicePage/keyboardPage.h"

#include <QDir>
#include <QImage>
#include <QScreen>

// The drawn Board15RGB keyboard on a real X server: the picture beside the
// program shows through the resting key cells, exactly under them, and the
// selected key gets its marker. The screenshots are kept in
// test-artifacts/ of the build tree.
class tst_keyboardPageScreenshot : public QObject
{
    Q_OBJECT

private slots:
    void drawnKeyboard();
};

namespace {

QString artifactPath(const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../test-artifacts");
    QDir().mkpath(folder);
    return QDir(folder).absoluteFilePath(name);
}

QImage screenshot(QWidget* widget)
{
    return widget->screen()->grabWindow(widget->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

bool sameColour(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3
           && qAbs(a.blue() - b.blue()) <= 3;
}

// The picture's pixel under a page point, where the picture is opaque.
QColor pictureAt(const QImage& picture, const QPoint& pagePoint)
{
    return picture.pixelColor(pagePoint - QPoint(10, 10));
}

QPoint centreOf(const keyboardButCustom* cell)
{
    return cell->geometry().center();
}

} // namespace

void tst_keyboardPageScreenshot::drawnKeyboard()
{
    const QImage picture(QCoreApplication::applicationDirPath()
                         + QStringLiteral("/images/hidImages/Keyboard_Board15RGB.png"));
    QVERIFY2(!picture.isNull(), "keyboard picture missing beside the program");
    QCOMPARE(picture.size(), QSize(700, 210));

    keyboardPage page(104);
    page.setModel(QStringLiteral("Board15RGB"), 108);
    page.move(40, 40);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    const QMap<int, keyboardButCustom*> keys = page.getKeyButtonMap();
    keyboardButCustom* selected = keys.value(4); // A
    QTest::mouseClick(selected, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(selected->isSelected());
    QCursor::setPos(page.mapToGlobal(QPoint(page.width() - 2, 2))); // off the keys: no hover

    const QList<int> resting = {41, 44, 98, 153, 215, 229};
    const QPoint markerPoint = selected->pos() + QPoint(selected->width() / 2, 0);
    QImage shot;
    auto shows = [&]() {
        shot = screenshot(&page);
        if (shot.size() != page.size())
            return false;
        for (int code : resting) {
            const QPoint p = centreOf(keys.value(code));
            if (!sameColour(shot.pixelColor(p), pictureAt(picture, p)))
                return false;
        }
        return sameColour(shot.pixelColor(markerPoint), QColor(255, 128, 0));
    };
    QTRY_VERIFY_WITH_TIMEOUT(shows(), 10000);
    QVERIFY(shot.save(artifactPath(QStringLiteral("keyboardPage_Board15RGB.png"))));

    // The light pages: every key shows its light colour over the picture.
    page.setKeysSelectable(false, false);
    page.setLightMode(true);
    for (int row = 0; row < keyboardPage::GridRows; ++row)
        for (int column = 0; column < keyboardPage::GridColumns; ++column)
            if (keyboardButCustom* cell = page.m_keyButtons[row][column])
                cell->setLightColor(QColor::fromHsv(column * 16, 255, 255, 180));
    const QPoint escCentre = centreOf(keys.value(41));
    QTRY_VERIFY_WITH_TIMEOUT(!sameColour(screenshot(&page).pixelColor(escCentre),
                                         pictureAt(picture, escCentre)),
                             10000);
    QVERIFY(screenshot(&page).save(artifactPath(QStringLiteral("keyboardPage_Board15RGB_light.png"))));
}

KB_TEST_MAIN(tst_keyboardPageScreenshot)
#include "tst_keyboardPageScreenshot.moc"
