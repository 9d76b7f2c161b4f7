/*
 * Checks the application-wide dark theme. DarkTheme::apply runs once in initTestCase, and every
 * test then inspects palettes, style-sheet results or rendered pixels. DarkThemeStyle::fitText is
 * checked directly as a function returning the text, font and flags fitted into a rectangle.
 * ElidedTextToolTip::hiddenText is checked as the full text of a widget that is drawn shortened.
 * Rendering checks grab widgets off-screen and compare sampled colours with grey levels within a
 * tolerance.
 */
#include "support/TestMain.h"
#include "ui/common/DarkTheme.h"
#include "ui/common/DarkThemeStyle.h"
#include "ui/common/ElidedTextToolTip.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

QImage grabbed(QWidget* widget)
{
    return widget->grab().toImage();
}

// True when every channel is within tolerance of the same level; for example (45, 47, 40) counts
// as grey 35 at the default 12.
bool isGrey(const QColor& colour, int level, int tolerance = 12)
{
    return qAbs(colour.red() - level) <= tolerance && qAbs(colour.green() - level) <= tolerance
        && qAbs(colour.blue() - level) <= tolerance;
}

} // namespace

class TestDarkTheme : public QObject
{
    Q_OBJECT
private slots:
    // Applied once to qApp, so the widgets made in every test pick up the theme.
    void initTestCase() { DarkTheme::apply(qApp); }

    // A raised styled panel is a container and draws no outline on its
    // ground; a sunken one keeps a thin dark grey outline, never a bright one.
    void framesDrawNoBrightOutline_data()
    {
        QTest::addColumn<int>("shadow");
        QTest::addColumn<bool>("outlined");
        QTest::newRow("raised") << int(QFrame::Raised) << false;
        QTest::newRow("sunken") << int(QFrame::Sunken) << true;
        QTest::newRow("plain") << int(QFrame::Plain) << true;
    }
    void framesDrawNoBrightOutline()
    {
        QFETCH(int, shadow);
        QFETCH(bool, outlined);
        QWidget host;
        // The sheet paints the panel's ground grey 35, which the middle pixel is checked against.
        host.setStyleSheet(QStringLiteral("QFrame#panel{background-color: rgb(35, 35, 35);}"));
        auto* frame = new QFrame(&host);
        frame->setObjectName(QStringLiteral("panel"));
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setFrameShadow(QFrame::Shadow(shadow));
        frame->setGeometry(0, 0, 100, 60);
        host.resize(100, 60);
        const QImage image = grabbed(&host);
        // Column 0 is the frame's outer edge, and (50, 30) is its middle.
        const QColor edge = image.pixelColor(0, 30);
        const QColor inside = image.pixelColor(50, 30);
        QVERIFY(isGrey(inside, 35, 2));
        if (outlined)
            QVERIFY2(isGrey(edge, 55, 3), qPrintable(edge.name()));
        else
            QCOMPARE(edge, inside);
    }

    void fitText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<QString>("how");
        QTest::newRow("fits") << "Play once" << QSize(200, 20) << 13 << "unchanged";
        QTest::newRow("key cap on two lines") << "Page Down" << QSize(40, 34) << 13 << "two lines";
        QTest::newRow("small key cap") << "Num Lock" << QSize(28, 21) << 11 << "smaller";
        QTest::newRow("radio caption") << "Continuous playback on/off" << QSize(175, 20) << 13 << "smaller";
        QTest::newRow("far too long") << "Play while assigned key is pressed" << QSize(120, 20) << 13 << "elided";
        QTest::newRow("chinese") << QString::fromUtf8("按住指定按键时循环播放宏") << QSize(90, 20) << 13 << "elided";
        QTest::newRow("one word") << "Calculator" << QSize(30, 40) << 13 << "elided";
    }
    void fitText()
    {
        QFETCH(QString, text);
        QFETCH(QSize, box);
        QFETCH(int, pixelSize);
        QFETCH(QString, how);
        // Bold at a fixed pixel size, so the "smaller" rows can compare pixel sizes directly.
        QFont font(QStringLiteral("Microsoft YaHei"));
        font.setBold(true);
        font.setPixelSize(pixelSize);
        const QRect rect(QPoint(0, 0), box);
        const DarkThemeStyle::FittedText fitted = DarkThemeStyle::fitText(font, rect, Qt::AlignCenter, text);

        const QFontMetrics metrics(fitted.font);
        // Whichever way the text was fitted, its bounds measured with the returned font and flags
        // must fit the box.
        const QRect needed = metrics.boundingRect(rect, fitted.flags, fitted.text);
        QVERIFY2(needed.width() <= rect.width() && needed.height() <= rect.height(),
                 qPrintable(QStringLiteral("%1 needs %2x%3").arg(fitted.text).arg(needed.width()).arg(needed.height())));
        if (how == QLatin1String("unchanged")) {
            QCOMPARE(fitted.text, text);
            QCOMPARE(fitted.font, font);
        } else if (how == QLatin1String("two lines")) {
            QCOMPARE(fitted.text, text);
            QVERIFY(fitted.flags & Qt::TextWordWrap);
        } else if (how == QLatin1String("smaller")) {
            QCOMPARE(fitted.text, text);
            // Shrinking is bounded at 70% by integer division: for 13 pixels the size must be 9 to
            // 12, and for 11 pixels 7 to 10.
            QVERIFY(fitted.font.pixelSize() < pixelSize && fitted.font.pixelSize() >= pixelSize * 7 / 10);
        } else {
            // Elided text ends with U+2026, the ellipsis, and keeps the original font.
            QVERIFY(fitted.text.endsWith(QChar(0x2026)));
            QCOMPARE(fitted.font, font);
        }
    }

    // What the style draws shortened is offered whole as the tool tip; a
    // widget with its own tool tip or a text that fits offers nothing.
    void hiddenTextOfShortenedWidgets()
    {
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        auto* label = new QLabel(QStringLiteral("A profile name far longer than its box"));
        // 80 pixels is too narrow for this text, so the style draws it shortened.
        label->setFixedWidth(80);
        auto* shortLabel = new QLabel(QStringLiteral("Ok"));
        auto* radio = new QRadioButton(QStringLiteral("Mouse left side key-Backward"));
        radio->setFixedWidth(90);
        layout->addWidget(label);
        layout->addWidget(shortLabel);
        layout->addWidget(radio);
        page.show();
        // Widths are only final once the page is laid out and shown.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(ElidedTextToolTip::hiddenText(label), label->text());
        QCOMPARE(ElidedTextToolTip::hiddenText(radio), radio->text());
        // Text that fits yields an empty string.
        QCOMPARE(ElidedTextToolTip::hiddenText(shortLabel), QString());
    }

    // System dialogs, message boxes and menus inherit the dark palette.
    void dialogsAndMenusAreDark()
    {
        QMenu menu;
        QMessageBox box(QMessageBox::Question, QStringLiteral("Tip"), QStringLiteral("Whether to reset?"));
        QFileDialog files;
        // The non-native dialog is a Qt widget, so its palette can be read.
        files.setOption(QFileDialog::DontUseNativeDialog);
        for (QWidget* widget : {static_cast<QWidget*>(&menu), static_cast<QWidget*>(&box),
                                static_cast<QWidget*>(&files)}) {
            QCOMPARE(widget->palette().color(QPalette::Window), QColor(35, 35, 35));
            QCOMPARE(widget->palette().color(QPalette::WindowText), QColor(195, 195, 195));
            QCOMPARE(widget->palette().color(QPalette::Base), QColor(35, 35, 35));
        }
        // Tool tips have their own palette, with a ground of grey 25.
        QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), QColor(25, 25, 25));
    }

    // The sheets' "QAbstractItemView::item" rules reach a drop-down list's rows.
    void dropDownRowsFollowTheSheet()
    {
        QWidget page;
        page.setStyleSheet(QStringLiteral("QComboBox QAbstractItemView::item{height: 40px; padding-left: 10px;}"));
        auto* combo = new QComboBox(&page);
        combo->addItems({QString::fromUtf8("简体中文"), QStringLiteral("English"), QString::fromUtf8("繁體中文")});
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The view's row height is read while the popup is open.
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        // The 40 comes from the sheet's height rule on the item.
        QCOMPARE(combo->view()->sizeHintForRow(0), 40);
        QCOMPARE(combo->view()->palette().color(QPalette::Base), QColor(35, 35, 35));
        combo->hidePopup();
    }

    // An unchecked indicator is ringed in the texts' grey on the dark ground.
    void uncheckedIndicatorShows()
    {
        QWidget page;
        page.setStyleSheet(QStringLiteral("QRadioButton{color: rgb(175, 175, 175);}"));
        auto* radio = new QRadioButton(QStringLiteral("No delay"), &page);
        radio->setGeometry(0, 0, 120, 24);
        page.resize(120, 24);
        const QImage image = grabbed(&page);
        int light = 0;
        // Counts bright pixels (gray over 120) in the first 20 columns, where the indicator is
        // drawn; more than 10 means its ring shows.
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 24; ++y)
                if (qGray(image.pixel(x, y)) > 120)
                    ++light;
        QVERIFY2(light > 10, "the indicator's ring does not show");
    }
};

KB_TEST_MAIN(TestDarkTheme)
#include "tst_DarkTheme.moc"
