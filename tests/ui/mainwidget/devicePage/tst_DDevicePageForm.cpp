// test-options: timeout=60 asan
#include "support/TestMain.h"
#include "ui/mainwidget/devicePage/DDevicePage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTranslator>

namespace {

// Checks the device page's form on its own, with no keyboard and no device files. It covers the
// widgets and layouts the page holds by name, the panels and pages it starts with, the pictures
// its style sheets point at, its close buttons, and its texts in each language. child finds a
// widget or layout by object name and gives null when there is none; picturesIn and
// currentPageName support the checks. Each test builds its own DDevicePage, so no state passes
// from one test to the next.
template <typename T>
T* child(const QWidget& page, const char* name)
{
    return page.findChild<T*>(QLatin1String(name));
}

// Collects every resource path written as url(:/...) in a style sheet. For example,
// "border-image:url(:/images/a.png);" gives ":/images/a.png"; paths that do not start with :/ are
// not matched.
QStringList picturesIn(const QString& styleSheet)
{
    QStringList paths;
    const QRegularExpression url(QStringLiteral("url\\((:/[^)]+)\\)"));
    auto it = url.globalMatch(styleSheet);
    while (it.hasNext())
        paths << it.next().captured(1);
    return paths;
}

// Object name of the page that a named stack shows. Both the stack and its current widget must
// exist.
QString currentPageName(const DDevicePage& page, const char* stack)
{
    return child<QStackedWidget>(page, stack)->currentWidget()->objectName();
}

} // namespace

class TestDDevicePageForm : public QObject
{
    Q_OBJECT
private slots:
    void formHoldsItsHostsAndLists()
    {
        DDevicePage page;
        QCOMPARE(page.objectName(), QStringLiteral("DDevicePage"));
        QCOMPARE(page.windowTitle(), QStringLiteral("Form"));
        // Every host that the page fills, and the layouts entries go into.
        for (const char* name :
             {"page_Default", "page_Macro", "page_RemapKey", "page_Mouse", "page_Text", "page_Disable",
              "page_Multimedia", "page_CombinationKey", "page_Shortcuts", "page_SwitchProfile", "page_OpenApp",
              "page", "page_Performance", "page_CustomList", "page_SoftKeyboard", "KeyboardFrame"})
            QVERIFY2(child<QWidget>(page, name) && child<QWidget>(page, name)->layout(), name);
        QCOMPARE(child<QLayout>(page, "horizontalLayout_24")->parentWidget()->objectName(),
                 QStringLiteral("scrollAreaWidgetContents"));
        QCOMPARE(child<QLayout>(page, "verticalLayout_30")->parentWidget()->objectName(),
                 QStringLiteral("scrollAreaWidgetContents_2"));
        QCOMPARE(child<QLayout>(page, "verticalLayout_39")->parentWidget()->objectName(),
                 QStringLiteral("scrollAreaWidgetContents_3"));
        // Each list layout ends with its spacer and holds nothing else yet.
        for (const char* name : {"horizontalLayout_24", "verticalLayout_30", "verticalLayout_39"}) {
            QLayout* list = child<QLayout>(page, name);
            // A count of 1 means the spacer is the only item, so nothing has been listed on a page
            // that has no keyboard.
            QCOMPARE(list->count(), 1);
            QVERIFY(list->itemAt(0)->spacerItem());
        }
        // Page counts of the two stacks. Adding a page to either stack, or removing one, changes
        // them.
        QCOMPARE(child<QStackedWidget>(page, "stackedWidget_Customize")->count(), 11);
        QCOMPARE(child<QStackedWidget>(page, "stackedWidget_Tool")->count(), 4);
    }

    void pageStartsWithItsPanelsClosed()
    {
        DDevicePage page;
        // A fixed size makes the notice centre the same on every run. At 1150 pixels wide,
        // QRect::center gives x = (0 + 1149) / 2 = 574. With the 45-pixel rail the expected centre
        // is (574 + 22, 125) = (596, 125).
        page.resize(1150, 785);
        page.show();
        for (const char* name : {"frame_Custom", "pushButton_Test", "pushButton_MoreOperate",
                                 "pushButton_PerformanceChang", "frame_24"})
            QVERIFY2(child<QWidget>(page, name)->isHidden(), name);
        QVERIFY(child<QPushButton>(page, "pushButton_Custom")->isChecked());
        QCOMPARE(currentPageName(page, "stackedWidget_Customize"), QStringLiteral("page_Default"));
        QCOMPARE(currentPageName(page, "stackedWidget_CustomAll"), QStringLiteral("page_ProfileOperate"));
        QCOMPARE(currentPageName(page, "stackedWidget_KeyboardArea"), QStringLiteral("page_KeyboardShow"));
        QCOMPARE(currentPageName(page, "stackedWidget_Tool"), QStringLiteral("page_SoftKeyboard"));
        // No keyboard: the toast sits half the rail's width right of the centre.
        QCOMPARE(page.noticeCenter(),
                 QPoint(page.rect().center().x() + child<QFrame>(page, "frame")->width() / 2, 125));
        // Fixed sizes the layout must keep.
        QCOMPARE(child<QFrame>(page, "frame")->width(), 45);
        QCOMPARE(child<QFrame>(page, "frame_10")->height(), 35);
        QCOMPARE(child<QFrame>(page, "frame_ConfigSelect")->width(), 242);
        QCOMPARE(child<QPushButton>(page, "pushButton_Custom")->size(), QSize(28, 28));
    }

    void everyPictureOfTheFormIsBuiltIn()
    {
        DDevicePage page;
        QStringList pictures;
        // Pictures are collected from every child widget's own style sheet. findChildren does not
        // include the page itself, so the page's own style sheet is not read.
        for (QWidget* widget : page.findChildren<QWidget*>())
            pictures << picturesIn(widget->styleSheet());
        // More than 15 matches shows that the pattern finds the form's pictures at all, so the
        // existence check below cannot pass on an empty list.
        QVERIFY(pictures.size() > 15);
        // QFile::exists resolves :/ paths in the compiled-in resources, so each picture must be
        // built into the program.
        for (const QString& picture : qAsConst(pictures))
            QVERIFY2(QFile::exists(picture), qPrintable(picture));
        // The key-function and effect lists' pictures and their selected twins.
        for (const char* stem : {"device/default", "device/SwitchProfile", "deviceLed/Fireworks",
                                 "deviceLed/Collision", "customMade", "led", "macro/add", "macro/download"})
            for (const char* state : {"Def", "Sel"})
                QVERIFY2(QFile::exists(QStringLiteral(":/images/%1%2.png").arg(stem, state)), stem);
    }

    void closeButtonsReachThePageByName()
    {
        DDevicePage page;
        page.show();
        QWidget* panel = child<QWidget>(page, "frame_Custom");
        // The panel is shown again before each click, so each close button is tested on its own.
        for (const char* name : {"pushButton_CloseKeyCustom", "pushButton_CloseLedCustom", "pushButton_CloseProfile"}) {
            panel->show();
            child<QPushButton>(page, name)->click();
            QVERIFY2(panel->isHidden(), name);
        }
    }

    void textsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("importTip");
        QTest::addColumn<QString>("placeholder");
        QTest::newRow("English") << "English" << "Device not connected" << "Import" << "Profile Name";
        QTest::newRow("Zh_SM") << "Zh_SM" << QString::fromUtf8("设备未连接") << QString::fromUtf8("导入")
                               << QString::fromUtf8("配置名称");
        QTest::newRow("Zh_TR") << "Zh_TR" << QString::fromUtf8("裝置未連接") << QString::fromUtf8("匯入")
                               << QString::fromUtf8("設定檔名稱");
    }
    void textsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, tip);
        QFETCH(QString, importTip);
        QFETCH(QString, placeholder);
        DDevicePage page;
        QTranslator translator;
        // The translation file is looked for in a translation folder beside the test executable;
        // if it is missing, the row fails.
        QVERIFY(translator.load(QCoreApplication::applicationDirPath() + "/translation/" + language + ".qm"));
        QCoreApplication::installTranslator(&translator);
        // retranslate runs twice, so the texts must still be right after a repeated call.
        page.retranslate();
        page.retranslate();
        // The translator is removed before the checks, so the texts compared are the ones set
        // while it was installed.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(child<QLabel>(page, "label_Tip")->text(), tip);
        QCOMPARE(child<QPushButton>(page, "pushButton_Import")->toolTip(), importTip);
        QCOMPARE(child<QTextEdit>(page, "textEdit_profileName")->placeholderText(), placeholder);
        // For the title, only being non-empty is required in every language.
        QCOMPARE(page.windowTitle().isEmpty(), false);
    }
};

KB_TEST_MAIN(TestDDevicePageForm)
#include "tst_DDevicePageForm.moc"
