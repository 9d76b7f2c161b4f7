// test-options: x11 timeout=60
#include "ui/common/ArrowWidget.h"
#include "support/TestMain.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>

namespace {

// A real pointer click through the X server, as a user would make it.
bool clickAt(const QPoint& globalPos)
{
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QString::number(globalPos.x()),
                              QString::number(globalPos.y()), QStringLiteral("click"),
                              QStringLiteral("1")})
        == 0;
}

QPoint centreOf(const QWidget* widget)
{
    return widget->mapToGlobal(widget->rect().center());
}

} // namespace

class TestArrowWidgetX11 : public QObject
{
    Q_OBJECT

    QWidget* m_owner = nullptr;
    QPushButton* m_ownerButton = nullptr;

private slots:
    void init()
    {
        m_owner = new QWidget;
        m_owner->setGeometry(50, 50, 500, 400);
        m_ownerButton = new QPushButton(QStringLiteral("open"), m_owner);
        m_ownerButton->setGeometry(350, 300, 100, 40);
        m_owner->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_owner));
        m_owner->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), m_owner);
    }
    void cleanup()
    {
        delete m_owner;
        m_owner = nullptr;
    }

    // A window manager with focus-stealing prevention leaves the pop-up
    // inactive; a click elsewhere in the program must still close it. The
    // pop-up here never takes the focus, so it never sees a deactivation.
    void clickElsewhereClosesInactivePopup()
    {
        ArrowWidget popup(0, m_owner);
        popup.setAttribute(Qt::WA_ShowWithoutActivating);
        popup.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        popup.setPopupSize(200, 150);
        popup.setArrowX(93);
        auto* inside = new QPushButton(QStringLiteral("inside"));
        popup.setCenterWidget(inside);
        popup.move(m_owner->mapToGlobal(QPoint(20, 20)));
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QCOMPARE(QApplication::activeWindow(), m_owner);

        QVERIFY(clickAt(centreOf(inside)));
        QTest::qWait(200);
        QVERIFY(popup.isVisible());
        QCOMPARE(QApplication::activeWindow(), m_owner);

        QVERIFY(clickAt(centreOf(m_ownerButton)));
        QTRY_VERIFY_WITH_TIMEOUT(popup.isHidden(), 5000);
    }

    void clickElsewhereClosesActivePopup()
    {
        ArrowWidget popup(1, m_owner);
        popup.setPopupSize(200, 200);
        popup.setArrowX(93);
        popup.setCenterWidget(new QLabel(QStringLiteral("code")));
        popup.move(m_owner->mapToGlobal(QPoint(20, 20)));
        popup.show();
        popup.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QTRY_VERIFY_WITH_TIMEOUT(popup.isActiveWindow(), 5000);

        QVERIFY(clickAt(centreOf(m_ownerButton)));
        QTRY_VERIFY_WITH_TIMEOUT(popup.isHidden(), 5000);
    }

    // The test's X server runs no compositing manager: the pop-up must not
    // show black where it is transparent, but the window behind it.
    void withoutCompositorThePopupIsCutToItsShape()
    {
        m_owner->setAutoFillBackground(true);
        QPalette ground = m_owner->palette();
        ground.setColor(QPalette::Window, QColor(0, 160, 0));
        m_owner->setPalette(ground);
        m_owner->update();

        ArrowWidget popup(0, m_owner);
        QVERIFY(!popup.isTranslucent());
        popup.setPopupSize(200, 120);
        popup.setArrowX(93);
        popup.setCenterWidget(new QLabel(QStringLiteral("Export")));
        popup.move(m_owner->mapToGlobal(QPoint(100, 100)));
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QTest::qWait(200);

        const QPoint origin = popup.mapToGlobal(QPoint(0, 0));
        const QPixmap grabbed = QGuiApplication::primaryScreen()->grabWindow(0, origin.x(), origin.y(), 200, 120);
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../test-artifacts");
        QDir().mkpath(folder);
        QVERIFY(grabbed.save(folder + QStringLiteral("/look-popup-without-compositor.png")));
        const QImage shot = grabbed.toImage();
        QTRY_COMPARE(shot.pixelColor(3, 3), QColor(0, 160, 0));           // outside the panel
        QCOMPARE(shot.pixelColor(100, 5), QColor(0, 160, 0));              // beside the arrow's tip
        QCOMPARE(shot.pixelColor(100, 20), QColor(20, 20, 20));            // inside the arrow
        QCOMPARE(shot.pixelColor(30, 100), QColor(20, 20, 20));            // inside the panel
        QCOMPARE(shot.pixelColor(30, 112), QColor(0, 160, 0));             // under the panel
    }
};

KB_TEST_MAIN(TestArrowWidgetX11)
#include "tst_ArrowWidgetX11.moc"
