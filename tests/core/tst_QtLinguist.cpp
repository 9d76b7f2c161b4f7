#include "core/QtLinguist.h"
#include "support/TestMain.h"

#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>

class TestQtLinguist : public QObject
{
    Q_OBJECT
private slots:
    void fileTableHasEightLanguages()
    {
        QtLinguist linguist;
        QCOMPARE(linguist.fileNameFor(1), QStringLiteral("Zh_SM.qm"));
        QCOMPARE(linguist.fileNameFor(3), QStringLiteral("English.qm"));
        QCOMPARE(linguist.fileNameFor(8), QStringLiteral("Spanish.qm"));
        QVERIFY(linguist.fileNameFor(0).isEmpty());
        QVERIFY(linguist.fileNameFor(9).isEmpty());
    }

    void defaultFromLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("language");
        QTest::newRow("zh_CN") << QLocale(QLocale::Chinese, QLocale::China) << 1;
        QTest::newRow("zh_TW") << QLocale(QLocale::Chinese, QLocale::Taiwan) << 2;
        QTest::newRow("zh_HK") << QLocale(QLocale::Chinese, QLocale::HongKong) << 2;
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << 3;
        QTest::newRow("ja") << QLocale(QLocale::Japanese, QLocale::Japan) << 4;
        QTest::newRow("ko") << QLocale(QLocale::Korean, QLocale::SouthKorea) << 5;
        QTest::newRow("ru") << QLocale(QLocale::Russian, QLocale::Russia) << 6;
        QTest::newRow("ar") << QLocale(QLocale::Arabic, QLocale::Egypt) << 7;
        QTest::newRow("es") << QLocale(QLocale::Spanish, QLocale::Spain) << 8;
        QTest::newRow("de") << QLocale(QLocale::German, QLocale::Germany) << 3;
    }
    void defaultFromLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(int, language);
        QCOMPARE(QtLinguist::languageForLocale(locale), language);
    }

    void systemLanguageUsesSystemLocale()
    {
        QtLinguist linguist;
        QCOMPARE(linguist.systemLanguage(), QtLinguist::languageForLocale(QLocale::system()));
    }

    void shippedLanguagesLoad_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("crashTitle");
        QTest::newRow("simplified") << 1 << QString::fromUtf8("程序崩溃");
        QTest::newRow("traditional") << 2 << QString::fromUtf8("程式當機");
        QTest::newRow("english") << 3 << QStringLiteral("Exe Crash");
    }
    void shippedLanguagesLoad()
    {
        QFETCH(int, language);
        QFETCH(QString, crashTitle);
        QtLinguist linguist;
        QVERIFY(QFile::exists(QtLinguist::translationFolder() + linguist.fileNameFor(language)));
        QVERIFY(linguist.setLanguage(language));
        QCOMPARE(QCoreApplication::translate("DAppllication", "Exe Crash"), crashTitle);
    }

    void everyAreaOfTheProgramIsInTheLanguageFile()
    {
        QtLinguist linguist;
        QVERIFY(linguist.setLanguage(1));
        QCOMPARE(QCoreApplication::translate("DLoginWidget", "Login"), QString::fromUtf8("登录"));
        QCOMPARE(QCoreApplication::translate("DAppllication", "Exe Crash"), QString::fromUtf8("程序崩溃"));
    }

    void languageWithoutFileLeavesSourceTexts()
    {
        QtLinguist linguist;
        QVERIFY(linguist.setLanguage(1));
        QVERIFY(!QFile::exists(QtLinguist::translationFolder() + QStringLiteral("Japanese.qm")));
        QVERIFY(!linguist.setLanguage(4));
        QCOMPARE(QCoreApplication::translate("DAppllication", "Exe Crash"), QStringLiteral("Exe Crash"));
    }

    // Qt's own texts (the standard buttons of a message box, the file
    // dialogs) follow the chosen language, and go back to English with it.
    void qtOwnTextsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("ok");
        QTest::newRow("simplified") << 1 << QString::fromUtf8("确定");
        QTest::newRow("traditional") << 2 << QString::fromUtf8("確定");
        QTest::newRow("english") << 3 << QStringLiteral("OK");
    }
    void qtOwnTextsFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, ok);
        QVERIFY2(QFile::exists(QLibraryInfo::location(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm"),
                 "Qt's translations are not installed (qttranslations5-l10n)");
        QtLinguist linguist;
        QVERIFY(linguist.setLanguage(language == 1 ? 2 : 1));
        QVERIFY(linguist.setLanguage(language));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), ok);
        QCOMPARE(QCoreApplication::translate("DAppllication", "Exe Crash") == QLatin1String("Exe Crash"), language == 3);
    }

    // Without Qt's translations the program's own texts are still translated
    // and Qt's stay English, not in the language chosen before.
    void missingQtTranslationsLeaveQtTextsEnglish()
    {
        QtLinguist linguist;
        QVERIFY(linguist.setLanguage(1));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QString::fromUtf8("确定"));
        QTemporaryDir empty;
        linguist.setQtTranslationFolder(empty.path());
        QVERIFY(linguist.setLanguage(2));
        QCOMPARE(QCoreApplication::translate("DAppllication", "Exe Crash"), QString::fromUtf8("程式當機"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("OK"));
    }

    void unknownIndexChangesNothing()
    {
        QtLinguist linguist;
        QVERIFY(linguist.setLanguage(1));
        QVERIFY(!linguist.setLanguage(9));
        QVERIFY(!linguist.setLanguage(0));
        QCOMPARE(QCoreApplication::translate("DAppllication", "Exe Crash"), QString::fromUtf8("程序崩溃"));
    }
};

KB_TEST_MAIN(TestQtLinguist)
#include "tst_QtLinguist.moc"
