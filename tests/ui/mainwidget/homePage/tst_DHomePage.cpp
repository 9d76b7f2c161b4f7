/*
 * Feeds DHomePage lists of hidStructInfo records, all with one vendor and product id and chosen
 * paths and model names, and checks which stacked page shows, how many cards the FlowLayout holds
 * and what each card displays. initTestCase fills DDataManager's model-to-alias map once for the
 * whole run, and card names are taken from it. Clicks on cards are read through the page's
 * sigHomePage signal, while device lists arrive either by a direct updateDeviceList call or by
 * emitting sigHidDeviceListUpdateHome.
 */
#include "core/DDataManager.h"
#include "support/TestMain.h"
#include "ui/common/FlowLayout.h"
#include "ui/mainwidget/homePage/DHomeDeviceListItem.h"
#include "ui/mainwidget/homePage/DHomeDeviceListWidget.h"
#include "ui/mainwidget/homePage/DHomePage.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>

namespace {
hidStructInfo keyboard(const char* path, const char* model)
{
    hidStructInfo info;
    info.vendorId = 0x0416;
    info.productId = 0xB23C;
    // qstrncpy copies at most the array size and always ends with a null byte, so a longer path is
    // cut instead of running past the field.
    qstrncpy(info.path, path, sizeof info.path);
    qstrncpy(info.hidName, model, sizeof info.hidName);
    return info;
}

// Keyboards of the one model Board15RGB on paths /dev/hidraw0, /dev/hidraw1 and so on, in that
// order.
QList<hidStructInfo> keyboards(int count)
{
    QList<hidStructInfo> list;
    for (int i = 0; i < count; ++i)
        list << keyboard(QByteArray("/dev/hidraw").append(QByteArray::number(i)).constData(), "Board15RGB");
    return list;
}

// Finds a child of the page by object name; null when absent, and callers dereference it directly.
template <typename T>
T* child(QWidget& page, const char* name)
{
    return page.findChild<T*>(QLatin1String(name));
}
} // namespace

class TestDHomePage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Board15RGB maps to Board31, Board05RGB to an empty alias, and any other model has no
        // entry at all.
        DDataManager::getInstance()->setHidLikeNameMap(
            {{QStringLiteral("Board15RGB"), QStringLiteral("Board31")}, {QStringLiteral("Board05RGB"), QString()}});
    }

    void noKeyboardShowsTheNotice()
    {
        DHomePage page;
        // An empty list switches the stack to the tip page with its notice.
        page.updateDeviceList({});
        QCOMPARE(child<QStackedWidget>(page, "stackedWidget")->currentWidget()->objectName(),
                 QStringLiteral("page_TipShow"));
        QCOMPARE(child<QLabel>(page, "label_Tip")->text(), QStringLiteral("Device not connected"));
    }

    void cardLayoutByCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("topBottom");
        QTest::addColumn<bool>("leftRight");
        // One card shows all four frames, two cards only the top and bottom ones, five cards none
        // of them.
        QTest::newRow("one") << 1 << true << true;
        QTest::newRow("two") << 2 << true << false;
        QTest::newRow("five") << 5 << false << false;
    }
    void cardLayoutByCount()
    {
        QFETCH(int, count);
        QFETCH(bool, topBottom);
        QFETCH(bool, leftRight);
        DHomePage page;
        // Shown, since isVisible is false for every child while its window is hidden.
        page.show();
        page.updateDeviceList(keyboards(count));
        QCOMPARE(child<QStackedWidget>(page, "stackedWidget")->currentWidget()->objectName(),
                 QStringLiteral("page_DeviceListShow"));
        QCOMPARE(child<QWidget>(page, "frame_Top")->isVisible(), topBottom);
        QCOMPARE(child<QWidget>(page, "frame_Bottom")->isVisible(), topBottom);
        QCOMPARE(child<QWidget>(page, "frame_Left")->isVisible(), leftRight);
        QCOMPARE(child<QWidget>(page, "frame_Right")->isVisible(), leftRight);
        QCOMPARE(page.deviceListWidget()->flowLayout()->count(), count);
        // Each card is 460 by 210 whatever the number of cards.
        QCOMPARE(page.deviceListWidget()->flowLayout()->itemAt(0)->widget()->size(), QSize(460, 210));
    }

    void unplugThenReplugRebuilds()
    {
        DHomePage page;
        page.updateDeviceList(keyboards(2));
        // Unplugging everything switches to the tip page; a count of 1 after replugging shows the
        // two old cards were removed, not kept beside the new one.
        page.updateDeviceList({});
        QCOMPARE(child<QStackedWidget>(page, "stackedWidget")->currentWidget()->objectName(),
                 QStringLiteral("page_TipShow"));
        page.updateDeviceList(keyboards(1));
        QCOMPARE(page.deviceListWidget()->flowLayout()->count(), 1);
    }

    void displayNameIsTheAliasOrTheModel_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<QString>("shown");
        QTest::newRow("alias") << QByteArray("Board15RGB") << "Board31";
        // An empty alias falls back to the model name, exactly as a model missing from the map
        // does.
        QTest::newRow("empty alias") << QByteArray("Board05RGB") << "Board05RGB";
        QTest::newRow("no entry") << QByteArray("Board07RGB") << "Board07RGB";
    }
    void displayNameIsTheAliasOrTheModel()
    {
        QFETCH(QByteArray, model);
        QFETCH(QString, shown);
        DHomeDeviceListItem card;
        card.setDeviceInfo(0x0416, 0xB23C, QStringLiteral("/dev/hidraw1"), QString(), QString(),
                           QString::fromLatin1(model));
        QCOMPARE(child<QLabel>(card, "label_DeviceName")->text(), shown);
    }

    // Two keyboards of one model get a number after the name; a model plugged
    // in once does not.
    void keyboardsOfOneModelAreNumbered()
    {
        DHomePage page;
        // Two Board15RGB keyboards and one Board05RGB, given out of path order.
        page.updateDeviceList({keyboard("/dev/hidraw7", "Board15RGB"), keyboard("/dev/hidraw2", "Board15RGB"),
                               keyboard("/dev/hidraw4", "Board05RGB")});
        FlowLayout* cards = page.deviceListWidget()->flowLayout();
        QStringList names;
        for (int i = 0; i < cards->count(); ++i)
            names << cards->itemAt(i)->widget()->findChild<QLabel*>(QStringLiteral("label_DeviceName"))->text();
        // Cards keep the given order while the numbers follow the paths: /dev/hidraw2 gets (1) and
        // /dev/hidraw7 gets (2). Board05RGB is plugged in once, stays unnumbered and shows its
        // model because its alias is empty.
        QCOMPARE(names, (QStringList{"Board31 (2)", "Board31 (1)", "Board05RGB"}));
        auto* card = static_cast<DHomeDeviceListItem*>(cards->itemAt(0)->widget());
        // getDisplayName gives the alias alone, without the number shown on the label.
        QCOMPARE(card->getDisplayName(), QStringLiteral("Board31"));
    }

    void everyButtonPressOnACardEmitsItsPath()
    {
        DHomePage page;
        QSignalSpy clicks(&page, &DHomePage::sigHomePage);
        page.updateDeviceList(keyboards(2));
        FlowLayout* cards = page.deviceListWidget()->flowLayout();
        // Any mouse button on a card emits that card's path; a right press on the second card
        // gives /dev/hidraw1, and the order of emissions follows the presses.
        QTest::mousePress(cards->itemAt(1)->widget(), Qt::RightButton);
        QTest::mousePress(cards->itemAt(0)->widget(), Qt::LeftButton);
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(clicks.at(0).first().toString(), QStringLiteral("/dev/hidraw1"));
        QCOMPARE(clicks.at(1).first().toString(), QStringLiteral("/dev/hidraw0"));
    }

    void linkColumnHiddenByTheBuiltInSettings()
    {
        DHomePage page;
        page.show();
        // frame_Link stays hidden even once the page is shown.
        QVERIFY(!child<QWidget>(page, "frame_Link")->isVisible());
    }

    void listSignalReachesThePage()
    {
        DHomePage page;
        // Emitting the page's own signal fills the cards, so that signal is wired to the list
        // update inside the page.
        emit page.sigHidDeviceListUpdateHome(keyboards(3));
        QCOMPARE(page.deviceListWidget()->flowLayout()->count(), 3);
    }
};

KB_TEST_MAIN(TestDHomePage)
#include "tst_DHomePage.moc"
