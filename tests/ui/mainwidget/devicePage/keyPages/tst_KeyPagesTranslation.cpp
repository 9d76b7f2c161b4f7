// The key pages take the chosen language on retranslate; the on-screen
// keyboard names its two Korean language keys in the language of the moment.
#include "core/FixedText.h"
#include "core/QtLinguist.h"
#include "support/TestMain.h"
#include "ui/mainwidget/devicePage/keyPages/DChangeKeyPage.h"
#include "ui/mainwidget/devicePage/keyPages/DCustomEventListItem.h"
#include "ui/mainwidget/devicePage/keyPages/DHotKeyPage.h"
#include "ui/mainwidget/devicePage/keyPages/DKeyCombinationPage.h"
#include "ui/mainwidget/devicePage/keyPages/DMouseKeyPage.h"
#include "ui/mainwidget/devicePage/keyPages/DMultimediaPage.h"
#include "ui/mainwidget/devicePage/keyPages/SoftKeyboardButCustom.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// One data-driven test that switches the language and checks the texts on five key pages and on a
// soft-keyboard button.
class tst_KeyPagesTranslation : public QObject
{
    Q_OBJECT
private slots:
    void retranslateAppliesTheLanguage_data();
    void retranslateAppliesTheLanguage();
};

void tst_KeyPagesTranslation::retranslateAppliesTheLanguage_data()
{
    // Each row gives a language and the texts it expects for the OK button, the paste choice, the
    // remap placeholder and the soft-keyboard label.
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("paste");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("hanja");
    QTest::newRow("simplified") << int(QtLinguist::Zh_SM) << QString::fromUtf8("确定")
                                << QString::fromUtf8("粘贴") << QString::fromUtf8("映射为按键？")
                                << QString::fromUtf8("汉字");
    QTest::newRow("traditional") << int(QtLinguist::Zh_TR) << QString::fromUtf8("確定")
                                 << QString::fromUtf8("貼上") << QString::fromUtf8("映射為按鍵？")
                                 << QString::fromUtf8("漢字");
    QTest::newRow("english") << int(QtLinguist::English) << "OK" << "Paste"
                             << QString::fromUtf8("Remap with key ？") << "Chinese";
}

void tst_KeyPagesTranslation::retranslateAppliesTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, ok);
    QFETCH(QString, paste);
    QFETCH(QString, placeholder);
    QFETCH(QString, hanja);
    // The pages are built before the language changes. The texts checked below can therefore only
    // come from retranslate, not from construction.
    DChangeKeyPage remap;
    DKeyCombinationPage combination;
    DMultimediaPage multimedia;
    DMouseKeyPage mouse;
    DHotKeyPage shortcuts;

    QtLinguist linguist;
    // setLanguage reports whether the switch worked, and the test requires it to have worked.
    QVERIFY(linguist.setLanguage(language));
    remap.retranslate();
    combination.retranslate();
    multimedia.retranslate();
    mouse.retranslate();
    shortcuts.retranslate();

    // The same OK text is expected on all five pages.
    for (QWidget* page : {static_cast<QWidget*>(&remap), static_cast<QWidget*>(&combination),
                          static_cast<QWidget*>(&multimedia), static_cast<QWidget*>(&mouse),
                          static_cast<QWidget*>(&shortcuts)})
        QCOMPARE(page->findChild<QPushButton*>(QStringLiteral("pushButton_OK"))->text(), ok);
    QCOMPARE(shortcuts.findChild<QRadioButton*>(QStringLiteral("radioButton_Paste"))->text(), paste);
    // The list of assigned keys names Ctrl+V as the Shortcuts page does.
    KeyAssignRecord pasteItem;
    // This record must be described with exactly the text of the Shortcuts page's paste radio
    // button in the chosen language.
    FixedText::copy(pasteItem.operateType, "9");
    FixedText::copy(pasteItem.Value, "7");
    QCOMPARE(DCustomEventListItem().describe(pasteItem), paste);
    QCOMPARE(remap.findChild<QLineEdit*>(QStringLiteral("lineEdit_changForKey"))->placeholderText(),
             placeholder);

    SoftKeyboardButCustom key;
    // The label follows the current language, while the character string passed to setKeyInfo
    // comes back unchanged.
    key.setKeyInfo(145, QStringLiteral("anything"));
    QCOMPARE(key.text(), hanja);
    QCOMPARE(key.getKeyCharacter(), QStringLiteral("anything"));
}

KB_TEST_MAIN(tst_KeyPagesTranslation)
#include "tst_KeyPagesTranslation.moc"
