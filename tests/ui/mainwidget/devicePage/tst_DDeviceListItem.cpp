/*
 * Tests DDeviceListItem, one keyboard's entry in the device strip. It checks the entry's default
 * size and policies, and how setDeviceInfo picks a display name from DDataManager's HID-name map.
 * It also checks eliding to 130 pixels with a tooltip, plain-text display, press reporting,
 * selection and hover painting, and numbering of entries that share a model through numberAlike.
 * init installs the same aliases before every test, so a test that replaces the map does not
 * affect the next one. Strip puts an entry on a red host so painted pixels can be compared with
 * known colours.
 */
#include "core/DDataManager.h"
#include "support/TestMain.h"
#include "ui/mainwidget/devicePage/DDeviceListItem.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

// Lets the button column of pressWithAnyButton hold Qt::MouseButton values.
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// A double click as the window system delivers it: press, release, then the
// second press arrives as a double-click event, then its release.
void doubleClick(QWidget* widget)
{
    QTest::mousePress(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
    // The release comes before the double-click event, as a real double click delivers them.
    QTest::mouseDClick(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
}

template <typename T>
T* child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

// The device strip: an entry on the page's red ground.
struct Strip
{
    QWidget host;
    DDeviceListItem* item;

    Strip()
    {
        host.setAutoFillBackground(true);
        QPalette palette = host.palette();
        // The unselected entry lets this red show through, which is the reference colour in the
        // pixel tests.
        palette.setColor(QPalette::Window, QColor(255, 49, 53));
        host.setPalette(palette);
        auto* layout = new QHBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        item = new DDeviceListItem(&host);
        layout->addWidget(item);
        host.show();
    }

    QColor pixel(int x, int y)
    {
        // grab() renders the whole host, so the point is mapped from entry coordinates into host
        // coordinates.
        return host.grab().toImage().pixelColor(item->mapTo(&host, QPoint(x, y)));
    }
};

void showModel(DDeviceListItem& item, const QString& model)
{
    // The last argument is the model, which getHidName returns and which is looked up in the alias
    // map.
    item.setDeviceInfo(0x0416, 0xB23C, QStringLiteral("/dev/hidraw3"), QStringLiteral("maker"),
                       QStringLiteral("product"), model);
}

QLabel* nameLabel(QWidget* item)
{
    return child<QLabel>(item, "label_DeviceName");
}

// A text that measures exactly `width` pixels in the label's font, if the
// font's advances allow one.
QString textOfWidth(const QFontMetrics& metrics, int width)
{
    // Tries n copies of one glyph followed by m copies of another, for n below 60 and m below 20.
    // That is up to 14 × 14 × 60 × 20 = 235,200 measurements. Text made only of blanks is
    // rejected, and an empty result makes the caller skip.
    const QString glyphs = QStringLiteral("iltfjrIaenWM0 ");
    for (const QChar a : glyphs) {
        for (const QChar b : glyphs) {
            for (int n = 0; n < 60; ++n) {
                for (int m = 0; m < 20; ++m) {
                    const QString text = QString(n, a) + QString(m, b);
                    if (metrics.horizontalAdvance(text) == width && !text.trimmed().isEmpty())
                        return text;
                }
            }
        }
    }
    return QString();
}

} // namespace

class TestDDeviceListItem : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Board15RGB has an alias, Board05RGB has an empty alias and falls back to its model,
        // BoardLong's alias is too wide for the strip, and BoardMarkup's alias is markup.
        DDataManager::getInstance()->setHidLikeNameMap({
            {QStringLiteral("Board15RGB"), QStringLiteral("Board31")},
            {QStringLiteral("Board05RGB"), QString()},
            {QStringLiteral("BoardLong"), QStringLiteral("An alias far too long for the device strip")},
            {QStringLiteral("BoardMarkup"), QStringLiteral("<b>K</b>")},
        });
    }

    void constructedEntry()
    {
        DDeviceListItem item;
        // A fresh entry is 160 by 30, takes focus on click, asks for a custom context menu and
        // shows the placeholder "Board32".
        QCOMPARE(item.size(), QSize(160, 30));
        QCOMPARE(item.focusPolicy(), Qt::ClickFocus);
        QCOMPARE(item.contextMenuPolicy(), Qt::CustomContextMenu);
        QCOMPARE(nameLabel(&item)->text(), QStringLiteral("Board32"));
        QVERIFY(item.getHidPath().isEmpty());
        QVERIFY(item.getShowName().isEmpty());
    }

    void displayName_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("shown");
        QTest::newRow("alias") << "Board15RGB" << "Board31";
        QTest::newRow("empty alias") << "Board05RGB" << "Board05RGB";
        QTest::newRow("not listed") << "Board07RGB" << "Board07RGB";
    }
    void displayName()
    {
        QFETCH(QString, model);
        QFETCH(QString, shown);
        DDeviceListItem item;
        showModel(item, model);
        QCOMPARE(item.getShowName(), shown);
        QCOMPARE(nameLabel(&item)->text(), shown);
        // Names that fit get no tooltip, and the label font is 12 points.
        QVERIFY(nameLabel(&item)->toolTip().isEmpty());
        QCOMPARE(item.getHidName(), model);
        QCOMPARE(item.getHidPath(), QStringLiteral("/dev/hidraw3"));
        QCOMPARE(nameLabel(&item)->font().pointSize(), 12);
    }

    void longNameIsShortenedWithTooltip()
    {
        DDeviceListItem item;
        showModel(item, QStringLiteral("BoardLong"));
        const QString full = QStringLiteral("An alias far too long for the device strip");
        QLabel* label = nameLabel(&item);
        QVERIFY(label->text() != full);
        // The shown text is cut to at most 130 pixels and ends in U+2026. The tooltip and
        // getShowName keep the full alias.
        QVERIFY(label->text().endsWith(QChar(0x2026)));
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= 130);
        QCOMPARE(label->toolTip(), full);
        QCOMPARE(item.getShowName(), full);
    }

    void nameOfExactlyTheLimitGetsTooltip()
    {
        DDeviceListItem item;
        showModel(item, QStringLiteral("Board07RGB"));
        const QString text = textOfWidth(QFontMetrics(nameLabel(&item)->font()), 130);
        if (text.isEmpty())
            QSKIP("the font has no text of exactly 130 pixels");
        // Replaces the whole map; init restores it for the next test.
        DDataManager::getInstance()->setHidLikeNameMap({{QStringLiteral("BoardExact"), text}});
        showModel(item, QStringLiteral("BoardExact"));
        // A name exactly 130 pixels wide still gets a tooltip, so the limit itself counts as too
        // long.
        QCOMPARE(nameLabel(&item)->toolTip(), text);
        QCOMPARE(item.getShowName(), text);
    }

    // A name is shown as the characters it has, never interpreted as markup.
    void nameIsPlainText()
    {
        DDeviceListItem item;
        showModel(item, QStringLiteral("BoardMarkup"));
        QLabel* label = nameLabel(&item);
        QCOMPARE(label->text(), QStringLiteral("<b>K</b>"));
        // Rich text would render only "K", which is narrower than the literal characters, so this
        // width bound proves plain text.
        QVERIFY(label->sizeHint().width()
                >= QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("<b>K</b>")));
    }

    void pressWithAnyButton_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("target");
        QTest::newRow("left on entry") << Qt::LeftButton << "";
        QTest::newRow("right on entry") << Qt::RightButton << "";
        QTest::newRow("middle on entry") << Qt::MiddleButton << "";
        QTest::newRow("left on name") << Qt::LeftButton << "label_DeviceName";
        QTest::newRow("right on name") << Qt::RightButton << "label_DeviceName";
        QTest::newRow("left on bar") << Qt::LeftButton << "frame";
    }
    void pressWithAnyButton()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, target);
        Strip strip;
        // Selecting makes the bar "frame" visible, so the "left on bar" row can press it.
        strip.item->setSelected(true);
        QWidget* widget = target.isEmpty() ? strip.item : child<QWidget>(strip.item, qPrintable(target));
        QVERIFY(widget);
        QSignalSpy pressed(strip.item, &DDeviceListItem::sigDeviceItemPressed);
        QTest::mousePress(widget, button, {}, QPoint(2, 1));
        QCOMPARE(pressed.count(), 1);
        // The release must not emit a second signal.
        QTest::mouseRelease(widget, button, {}, QPoint(2, 1));
        QCOMPARE(pressed.count(), 1);
    }

    void doubleClickReportsOnePress()
    {
        Strip strip;
        showModel(*strip.item, QStringLiteral("Board15RGB"));
        QSignalSpy pressed(strip.item, &DDeviceListItem::sigDeviceItemPressed);
        doubleClick(nameLabel(strip.item));
        // The double-click event that follows the first press adds no second signal.
        QCOMPARE(pressed.count(), 1);
    }

    void logoClickReportsOnce()
    {
        Strip strip;
        QSignalSpy pressed(strip.item, &DDeviceListItem::sigDeviceItemPressed);
        // The logo button's click reports the entry once and not once per child.
        QTest::mouseClick(child<QPushButton>(strip.item, "pushButton_DeviceLogo"), Qt::LeftButton);
        QCOMPARE(pressed.count(), 1);
    }

    void selectionBar()
    {
        Strip strip;
        // The bar lies along the bottom edge, so this row of pixels shows it only when the entry
        // is selected.
        const int barY = strip.item->height() - 2;
        const QColor red(255, 49, 53);
        QCOMPARE(strip.pixel(5, barY), red);

        strip.item->setSelected(true);
        // Waits until the bar frame is visible before sampling.
        QTRY_VERIFY(child<QFrame>(strip.item, "frame")->isVisible());
        QCOMPARE(strip.pixel(5, barY), QColor(180, 180, 180));

        strip.item->setSelected(false);
        QCOMPARE(strip.pixel(5, barY), red);
        // A second deselect changes nothing.
        strip.item->setSelected(false);
        QCOMPARE(strip.pixel(5, barY), red);
        QVERIFY(!child<QFrame>(strip.item, "frame")->isVisible());
    }

    // The current keyboard is plainly marked: besides its bar, its entry has
    // the strip's darker red ground.
    void selectedEntryHasTheDarkerGround()
    {
        Strip strip;
        QCOMPARE(strip.pixel(3, 5), QColor(255, 49, 53));
        strip.item->setSelected(true);
        // The selected ground is rgb(199, 38, 43), the same colour that hover gives in
        // hoverDarkensTheDevice.
        QCOMPARE(strip.pixel(3, 5), QColor(199, 38, 43));
        strip.item->setSelected(false);
        QCOMPARE(strip.pixel(3, 5), QColor(255, 49, 53));
    }

    // Two keyboards of one model are told apart by a number after the name;
    // the name the page reads back stays the model's display name.
    void keyboardsOfOneModelAreNumbered()
    {
        QWidget strip;
        auto* first = new DDeviceListItem(&strip);
        auto* second = new DDeviceListItem(&strip);
        auto* other = new DDeviceListItem(&strip);
        second->setDeviceInfo(0x0416, 0xB23C, QStringLiteral("/dev/hidraw7"), {}, {}, QStringLiteral("Board15RGB"));
        first->setDeviceInfo(0x0416, 0xB23C, QStringLiteral("/dev/hidraw2"), {}, {}, QStringLiteral("Board15RGB"));
        other->setDeviceInfo(0x0416, 0xC345, QStringLiteral("/dev/hidraw4"), {}, {}, QStringLiteral("Board05RGB"));
        // The list order is second, first, other, yet first gets (1), so the numbers do not follow
        // list order. The other model gets no number, and getShowName stays the bare alias.
        DDeviceListItem::numberAlike({second, first, other});
        QCOMPARE(nameLabel(first)->text(), QStringLiteral("Board31 (1)"));
        QCOMPARE(nameLabel(second)->text(), QStringLiteral("Board31 (2)"));
        QCOMPARE(nameLabel(other)->text(), QStringLiteral("Board05RGB"));
        QCOMPARE(first->getShowName(), QStringLiteral("Board31"));
        QCOMPARE(second->getShowName(), QStringLiteral("Board31"));

        // One of the two is unplugged: the other loses its number.
        DDeviceListItem::numberAlike({second, other});
        QCOMPARE(nameLabel(second)->text(), QStringLiteral("Board31"));
    }

    void numberStaysVisibleBesideALongName()
    {
        QWidget strip;
        auto* first = new DDeviceListItem(&strip);
        auto* second = new DDeviceListItem(&strip);
        first->setDeviceInfo(0x0416, 0xB23C, QStringLiteral("/dev/hidraw1"), {}, {}, QStringLiteral("BoardLong"));
        second->setDeviceInfo(0x0416, 0xB23C, QStringLiteral("/dev/hidraw2"), {}, {}, QStringLiteral("BoardLong"));
        // Both entries elide the same long alias, and the number is appended after the ellipsis.
        DDeviceListItem::numberAlike({first, second});
        const QString text = nameLabel(second)->text();
        QVERIFY2(text.endsWith(QStringLiteral(" (2)")) && text.contains(QChar(0x2026)), qPrintable(text));
        QVERIFY(nameLabel(second)->fontMetrics().horizontalAdvance(text) <= 130);
        // The tooltip shows the full alias with its number, while getShowName drops the number.
        QCOMPARE(nameLabel(second)->toolTip(), QStringLiteral("An alias far too long for the device strip (2)"));
        QCOMPARE(second->getShowName(), QStringLiteral("An alias far too long for the device strip"));
    }

    void hoverDarkensTheDevice()
    {
        Strip strip;
        auto* device = child<QFrame>(strip.item, "frame_Device");
        QCOMPARE(strip.pixel(3, 5), QColor(255, 49, 53));
        // Hovering the device frame alone darkens the ground to the selected colour, without
        // selecting the entry.
        device->setAttribute(Qt::WA_UnderMouse, true);
        QCOMPARE(strip.pixel(3, 5), QColor(199, 38, 43));
    }
};

KB_TEST_MAIN(TestDDeviceListItem)
#include "tst_DDeviceListItem.moc"
