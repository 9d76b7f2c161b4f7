/*
 * Checks the settings dialog against its stored state: each check box reads and writes a key of an
 * INI file under the user config path, and the auto-start box also creates or removes a desktop
 * autostart entry. A failed write shows an error toast and leaves boxes, file and entry as they
 * were. The language combo saves an index and calls an injected setter, and a retranslation is
 * signalled only when that setter succeeds. Further tests cover the About page, each way of
 * closing, the firmware dialog on a logo double-click and style sheet pictures. init clears the
 * config file and autostart folder before every test.
 */
#include "core/DDataManager.h"
#include "app/DAppllication.h"
#include "core/QtLinguist.h"
#include "core/platform/AutostartEntry.h"
#include "support/FileSizeLimit.h"
#include "support/TestMain.h"
#include "ui/common/CbNotice.h"
#include "ui/mainwidget/DFirwareInfoItem.h"
#include "ui/mainwidget/DFirwareInfoShow.h"
#include "ui/mainwidget/DSettingsDia.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

QString configPath()
{
    return DDataManager::getInstance()->getUserConfigPath() + QStringLiteral("/VelmarConfig.ini");
}

// Reads a key from what is on disk. QSettings objects on one path share an
// in-process cache, so the file is read through a copy at another path.
QVariant valueOnDisk(const QString& key)
{
    // Both statics live for the whole run; the counter gives each read a new file name, since
    // QFile::copy does not overwrite and QSettings could serve an earlier copy from its cache.
    // With no config file the copy fails and an invalid QVariant comes back, whose toString is
    // empty.
    static QTemporaryDir scratch;
    static int copies = 0;
    const QString copy = scratch.filePath(QStringLiteral("copy%1.ini").arg(++copies));
    if (!QFile::copy(configPath(), copy))
        return QVariant();
    return QSettings(copy, QSettings::IniFormat).value(key);
}

void writeConfig(const QString& text)
{
    // Truncates and replaces the whole file; a failed open ends only this helper, and the calling
    // test runs on to fail its later checks.
    QFile file(configPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

template <typename T>
T* child(QObject& parent, const char* name)
{
    return parent.findChild<T*>(QLatin1String(name));
}

// The toast's width follows its text, which is how the text shown is told apart.
bool toastShows(DSettingsDia& dialog, const QString& text)
{
    // Uses the first CbNotice under the dialog and compares its width with the text's advance in
    // the toast's font plus 36; e.g. a text 120 pixels wide matches a toast 156 wide.
    auto* toast = dialog.findChild<CbNotice*>();
    return toast && toast->isVisible()
        && toast->width() == toast->fontMetrics().horizontalAdvance(text) + 36;
}

// Serves as the dialog's language setter: it records each requested index in order and answers
// with result, which a test sets false to act as a missing translation. The lambda holds this, so
// each test declares calls before the dialog and the dialog is destroyed first.
struct LanguageCalls
{
    QList<int> requested;
    bool result = true;
    DSettingsDia::LanguageSetter setter()
    {
        return [this](int language) {
            requested.append(language);
            return result;
        };
    }
};

} // namespace

class TestDSettingsDia : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The config path is removed as a file and as a folder, and the autostart folder as a
        // folder and as a file, because some tests put a folder or a file where the other belongs.
        QFile::remove(configPath());
        QDir(configPath()).removeRecursively();
        QDir(QFileInfo(AutostartEntry::path()).path()).removeRecursively();
        QFile::remove(QFileInfo(AutostartEntry::path()).path());
    }

    void checkBoxesStartFromTheStoredKeys_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<bool>("autoStart");
        QTest::addColumn<bool>("closeToTray");
        // With no file both boxes start unticked; "mixed" has no MinimizeToTray key at all, and
        // that box is only checked for being hidden.
        QTest::newRow("no file") << QString() << false << false;
        QTest::newRow("all true")
            << "[AutoStart]\nisAutoStart=true\n[MinimizeToTray]\nisMinimizeToTray=true\n[CloseToTray]\nisCloseToTray=true\n"
            << true << true;
        QTest::newRow("mixed") << "[AutoStart]\nisAutoStart=false\n[CloseToTray]\nisCloseToTray=true\n" << false << true;
    }
    void checkBoxesStartFromTheStoredKeys()
    {
        QFETCH(QString, config);
        QFETCH(bool, autoStart);
        QFETCH(bool, closeToTray);
        if (!config.isEmpty())
            writeConfig(config);
        DSettingsDia dialog;
        QCOMPARE(child<QCheckBox>(dialog, "checkBox_AutoStart")->isChecked(), autoStart);
        QCOMPARE(child<QCheckBox>(dialog, "checkBox_Close")->isChecked(), closeToTray);
        QVERIFY(child<QCheckBox>(dialog, "checkBox_Minimize")->isHidden());
        QCOMPARE(child<QStackedWidget>(dialog, "stackedWidget")->currentWidget()->objectName(),
                 QStringLiteral("page_Settings"));
    }

    void eachCheckBoxWritesItsKey_data()
    {
        QTest::addColumn<QString>("checkBox");
        QTest::addColumn<QString>("key");
        QTest::newRow("auto start") << "checkBox_AutoStart" << "AutoStart/isAutoStart";
        QTest::newRow("minimize") << "checkBox_Minimize" << "MinimizeToTray/isMinimizeToTray";
        QTest::newRow("close") << "checkBox_Close" << "CloseToTray/isCloseToTray";
    }
    void eachCheckBoxWritesItsKey()
    {
        QFETCH(QString, checkBox);
        QFETCH(QString, key);
        DSettingsDia dialog;
        dialog.show();
        auto* box = dialog.findChild<QCheckBox*>(checkBox);
        QVERIFY(box);
        QVERIFY(!box->isChecked());

        // Each box starts unticked after init, so the first click stores "true" and the second
        // "false", each read back from disk and confirmed by the success toast.
        box->click();
        QCOMPARE(valueOnDisk(key).toString(), QStringLiteral("true"));
        QVERIFY(toastShows(dialog, QStringLiteral("Set config success")));

        box->click();
        QCOMPARE(valueOnDisk(key).toString(), QStringLiteral("false"));
        QVERIFY(toastShows(dialog, QStringLiteral("Set config success")));
    }

    void autoStartCreatesAndRemovesOnlyOurEntry()
    {
        const QString folder = QFileInfo(AutostartEntry::path()).path();
        QVERIFY(QDir().mkpath(folder));
        // An entry of another program in the same folder must survive both ticking and unticking.
        const QString other = folder + QStringLiteral("/other-program.desktop");
        {
            QFile file(other);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Desktop Entry]\nType=Application\nExec=/usr/bin/other\n");
        }

        DSettingsDia dialog;
        dialog.show();
        auto* box = child<QCheckBox>(dialog, "checkBox_AutoStart");
        // A mouse click inside the box near its left edge goes through the widget's event
        // handling, unlike click().
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QVERIFY(box->isChecked());
        QFile entry(AutostartEntry::path());
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QByteArray text = entry.readAll();
        entry.close();
        // The Exec line must match execLine for this test binary exactly and sit on a line of its
        // own, and the entry must carry the --AutoUp argument.
        QVERIFY(text.contains("\nExec=" + AutostartEntry::execLine(QCoreApplication::applicationFilePath()).toUtf8() + "\n"));
        QVERIFY(text.contains("--AutoUp"));

        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QVERIFY(!box->isChecked());
        QVERIFY(!AutostartEntry::exists());
        QVERIFY(QFile::exists(other));
        QCOMPARE(valueOnDisk(QStringLiteral("AutoStart/isAutoStart")).toString(), QStringLiteral("false"));
        QVERIFY(toastShows(dialog, QStringLiteral("Set config success")));
    }

    void autoStartEntryThatCannotBeWrittenIsReported()
    {
        // A file where the autostart folder belongs.
        const QString folder = QFileInfo(AutostartEntry::path()).path();
        // Only the parent is created; a plain file then takes the autostart folder's path, so
        // writing the entry inside it fails.
        QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        DSettingsDia dialog;
        dialog.show();
        auto* box = child<QCheckBox>(dialog, "checkBox_AutoStart");
        box->click();
        QVERIFY(!AutostartEntry::exists());
        QVERIFY(toastShows(dialog, QStringLiteral("The setting could not be saved")));
        QVERIFY(!toastShows(dialog, QStringLiteral("Set config success")));
        // The key is not left saying the program starts with the session.
        QVERIFY(!box->isChecked());
        QVERIFY(valueOnDisk(QStringLiteral("AutoStart/isAutoStart")).toString() != QStringLiteral("true"));
        // A freshly built dialog also reads the box as unticked, so nothing stored says otherwise.
        QVERIFY(!DSettingsDia().findChild<QCheckBox*>("checkBox_AutoStart")->isChecked());
        // The blocking file is removed here; init would also remove it before the next test.
        QFile::remove(folder);
    }

    // On a full disk a change is not saved: neither the autostart entry nor
    // any box changes, and the boxes show what is stored.
    void changeOnAFullDiskLeavesEverythingAsStored_data()
    {
        // Unticking rows start from all keys true with an entry written, ticking rows from all
        // false; minimise has only a ticking row.
        QTest::addColumn<QString>("checkBox");
        QTest::addColumn<bool>("stored");
        QTest::newRow("unticking auto start") << "checkBox_AutoStart" << true;
        QTest::newRow("ticking auto start") << "checkBox_AutoStart" << false;
        QTest::newRow("unticking close") << "checkBox_Close" << true;
        QTest::newRow("ticking close") << "checkBox_Close" << false;
        QTest::newRow("ticking minimise") << "checkBox_Minimize" << false;
    }
    void changeOnAFullDiskLeavesEverythingAsStored()
    {
        QFETCH(QString, checkBox);
        QFETCH(bool, stored);
        // All three keys get the same value, so after the failed change every box must still equal
        // stored; e.g. with stored false, ticking Close leaves all three unticked.
        const QString value = stored ? QStringLiteral("true") : QStringLiteral("false");
        const QString config = QStringLiteral("[AutoStart]\nisAutoStart=%1\n[MinimizeToTray]\nisMinimizeToTray=%1\n"
                                              "[CloseToTray]\nisCloseToTray=%1\n")
                                   .arg(value);
        writeConfig(config);
        // With stored true the entry is written first and its bytes kept, to show the failed
        // change leaves it byte for byte.
        if (stored)
            QVERIFY(AutostartEntry::write(QCoreApplication::applicationFilePath()));
        QByteArray entryBefore;
        if (stored) {
            QFile entry(AutostartEntry::path());
            QVERIFY(entry.open(QIODevice::ReadOnly));
            entryBefore = entry.readAll();
        }

        DSettingsDia dialog;
        dialog.show();
        {
            // The limit holds only inside this block and isActive must be true; the checks after
            // the block read files and build a dialog without it.
            kbtest::FileSizeLimit fullDisk(8);
            QVERIFY(fullDisk.isActive());
            dialog.findChild<QCheckBox*>(checkBox)->click();
            QVERIFY(toastShows(dialog, QStringLiteral("The setting could not be saved")));
        }

        QCOMPARE(AutostartEntry::exists(), stored);
        if (stored) {
            QFile entry(AutostartEntry::path());
            QVERIFY(entry.open(QIODevice::ReadOnly));
            QCOMPARE(entry.readAll(), entryBefore);
        }
        for (const char* name : {"checkBox_AutoStart", "checkBox_Minimize", "checkBox_Close"})
            QCOMPARE(child<QCheckBox>(dialog, name)->isChecked(), stored);
        QFile file(configPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The config file must hold exactly the text written before the change.
        QCOMPARE(QString::fromUtf8(file.readAll()), config);
        // What this process reads now is what the file holds.
        DSettingsDia reopened;
        for (const char* name : {"checkBox_AutoStart", "checkBox_Minimize", "checkBox_Close"})
            QCOMPARE(child<QCheckBox>(reopened, name)->isChecked(), stored);
    }

    void settingsFileThatCannotBeWrittenIsReported()
    {
        QVERIFY(QDir().mkpath(configPath())); // a folder where the file belongs
        DSettingsDia dialog;
        dialog.show();
        auto* box = child<QCheckBox>(dialog, "checkBox_Close");
        box->click();
        QVERIFY(toastShows(dialog, QStringLiteral("The setting could not be saved")));

        // The failed change is undone on the box too.
        QVERIFY(!box->isChecked());

        // Once the file can be written again, the next change is saved and said so.
        QVERIFY(QDir().rmdir(configPath()));
        box->click();
        QVERIFY(toastShows(dialog, QStringLiteral("Set config success")));
        QCOMPARE(valueOnDisk(QStringLiteral("CloseToTray/isCloseToTray")).toString(), QStringLiteral("true"));
    }

    void languageComboShowsTheStoredLanguage_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        const QString simplified = QString::fromUtf8("简体中文");
        // -1 means no file is written. Of the values tried, only 1, 2 and 3 pick a language of
        // their own; 0, 42 and 4 to 8 show Simplified Chinese, as a missing key does.
        QTest::newRow("missing") << -1 << simplified;
        QTest::newRow("1") << 1 << simplified;
        QTest::newRow("2") << 2 << QString::fromUtf8("繁體中文");
        QTest::newRow("3") << 3 << QStringLiteral("English");
        for (int language : {4, 5, 6, 7, 8, 0, 42})
            QTest::newRow(qPrintable(QString::number(language))) << language << simplified;
    }
    void languageComboShowsTheStoredLanguage()
    {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        if (stored != -1)
            writeConfig(QStringLiteral("[Language]\nselectLanguageIndex=%1\n").arg(stored));
        LanguageCalls calls;
        DSettingsDia dialog;
        dialog.setLanguageSetter(calls.setter());
        auto* combo = child<QComboBox>(dialog, "comboBox_Language");
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->currentText(), shown);
        // Showing the stored choice is not a change of language.
        QVERIFY(calls.requested.isEmpty());
    }

    void choosingALanguageSavesItAndRetranslates()
    {
        LanguageCalls calls;
        DSettingsDia dialog;
        dialog.setLanguageSetter(calls.setter());
        QSignalSpy retranslate(&dialog, &DSettingsDia::sigUpdataAllUI);
        auto* combo = child<QComboBox>(dialog, "comboBox_Language");

        // Each choice saves its index, passes the same index to the setter and signals one
        // retranslation: English 3, Traditional 2, Simplified 1.
        combo->setCurrentText(QStringLiteral("English"));
        QCOMPARE(valueOnDisk(QStringLiteral("Language/selectLanguageIndex")).toInt(), 3);
        QCOMPARE(calls.requested, QList<int>{3});
        QCOMPARE(retranslate.count(), 1);

        combo->setCurrentText(QString::fromUtf8("繁體中文"));
        QCOMPARE(valueOnDisk(QStringLiteral("Language/selectLanguageIndex")).toInt(), 2);
        combo->setCurrentText(QString::fromUtf8("简体中文"));
        QCOMPARE(valueOnDisk(QStringLiteral("Language/selectLanguageIndex")).toInt(), 1);
        QCOMPARE(calls.requested, (QList<int>{3, 2, 1}));
        QCOMPARE(retranslate.count(), 3);
    }

    void languageWithoutTranslationIsSavedButNotApplied()
    {
        LanguageCalls calls;
        // A setter reporting failure still leaves the index saved, but no retranslation is
        // signalled.
        calls.result = false;
        DSettingsDia dialog;
        dialog.setLanguageSetter(calls.setter());
        QSignalSpy retranslate(&dialog, &DSettingsDia::sigUpdataAllUI);
        child<QComboBox>(dialog, "comboBox_Language")->setCurrentText(QStringLiteral("English"));
        QCOMPARE(valueOnDisk(QStringLiteral("Language/selectLanguageIndex")).toInt(), 3);
        QCOMPARE(calls.requested, QList<int>{3});
        QCOMPARE(retranslate.count(), 0);
    }

    // The dialog reaches the application object's language switch by name.
    void applicationLanguageSwitchIsReachableByName()
    {
        // indexOfMethod finds only slots, signals and invokable methods, by normalised signature;
        // -1 means a call by this name would reach nothing.
        QVERIFY(DAppllication::staticMetaObject.indexOfMethod("setLanguage(int)") >= 0);
    }

    // With no application object that can switch languages, a choice is still saved.
    void withoutTheApplicationObjectTheChoiceIsOnlySaved()
    {
        // No setter is injected, so only the index is saved and no retranslation is signalled.
        DSettingsDia dialog;
        QSignalSpy retranslate(&dialog, &DSettingsDia::sigUpdataAllUI);
        child<QComboBox>(dialog, "comboBox_Language")->setCurrentText(QStringLiteral("English"));
        QCOMPARE(valueOnDisk(QStringLiteral("Language/selectLanguageIndex")).toInt(), 3);
        QCOMPARE(retranslate.count(), 0);
    }

    void shippedTranslationsRetranslateTheDialog_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("general");
        QTest::addColumn<QString>("toast");
        QTest::newRow("simplified") << QString::fromUtf8("简体中文") << QString::fromUtf8("常规")
                                    << QString::fromUtf8("设置保存成功");
        QTest::newRow("traditional") << QString::fromUtf8("繁體中文") << QString::fromUtf8("一般")
                                     << QString::fromUtf8("設定儲存成功");
    }
    void shippedTranslationsRetranslateTheDialog()
    {
        QFETCH(QString, choice);
        QFETCH(QString, general);
        QFETCH(QString, toast);
        // With index 3 stored, the General button reads English before the choice.
        writeConfig(QStringLiteral("[Language]\nselectLanguageIndex=3\n"));
        QtLinguist linguist;
        DSettingsDia dialog;
        dialog.show();
        dialog.setLanguageSetter([&linguist](int language) { return linguist.setLanguage(language); });
        QSignalSpy retranslate(&dialog, &DSettingsDia::sigUpdataAllUI);
        QCOMPARE(child<QPushButton>(dialog, "pushButton_General")->text(), QStringLiteral("General"));

        child<QComboBox>(dialog, "comboBox_Language")->setCurrentText(choice);
        QCOMPARE(retranslate.count(), 1);
        QCOMPARE(child<QPushButton>(dialog, "pushButton_General")->text(), general);
        // After retranslating, the theme combo still holds exactly one entry.
        QCOMPARE(child<QComboBox>(dialog, "comboBox_Theme")->count(), 1);
        // A settings change after the switch must show its success toast in the chosen language.
        child<QCheckBox>(dialog, "checkBox_Close")->click();
        QVERIFY(toastShows(dialog, toast));
    }

    void aboutPageShowsTheBuiltInTexts()
    {
        DSettingsDia dialog;
        dialog.show();
        QTest::mouseClick(child<QPushButton>(dialog, "pushButton_About"), Qt::LeftButton);
        QCOMPARE(child<QStackedWidget>(dialog, "stackedWidget")->currentWidget()->objectName(),
                 QStringLiteral("page_TipInfo"));
        QCOMPARE(child<QLabel>(dialog, "label_AppName")->text(), QStringLiteral("Kuv x Pranel Driver"));
        QCOMPARE(child<QLabel>(dialog, "label_AppVersion")->text(), QStringLiteral("V_1.02.01"));
        QVERIFY(child<QLabel>(dialog, "label_Copyright")->text().startsWith(QStringLiteral("Copyright")));
        QVERIFY(child<QLabel>(dialog, "label_Link")->isHidden());
        QVERIFY(child<QLabel>(dialog, "label_Link")->text().contains(QStringLiteral("Company|Kuv x Pranel Driver|")));

        // The General button brings the stack back to the settings page.
        QTest::mouseClick(child<QPushButton>(dialog, "pushButton_General"), Qt::LeftButton);
        QCOMPARE(child<QStackedWidget>(dialog, "stackedWidget")->currentWidget()->objectName(),
                 QStringLiteral("page_Settings"));
    }

    // The About page speaks the language chosen: beside the product's name
    // and its version, no text on show stays English.
    void aboutPageIsInTheLanguageChosen_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("notice");
        QTest::newRow("simplified") << int(QtLinguist::Zh_SM)
                                    << QString::fromUtf8("版权所有 (C) 键盘配置程序作者。保留所有权利。");
        QTest::newRow("traditional") << int(QtLinguist::Zh_TR)
                                     << QString::fromUtf8("版權所有 (C) 鍵盤設定程式作者。保留所有權利。");
        QTest::newRow("english") << int(QtLinguist::English)
                                 << QStringLiteral("Copyright (C) the keyboard configuration program authors. "
                                                   "All rights reserved.");
    }
    void aboutPageIsInTheLanguageChosen()
    {
        QFETCH(int, language);
        QFETCH(QString, notice);
        QtLinguist linguist;
        QVERIFY(linguist.setLanguage(language));
        DSettingsDia dialog;
        dialog.show();
        QTest::mouseClick(child<QPushButton>(dialog, "pushButton_About"), Qt::LeftButton);
        QCOMPARE(child<QLabel>(dialog, "label_Copyright")->text(), notice);
        if (language == QtLinguist::English)
            return;
        // Any run of two or more Latin letters counts as an English word; the name and version
        // labels are skipped, as they read the same in every language.
        const QRegularExpression englishWord(QStringLiteral("[A-Za-z]{2,}"));
        const QStringList names{QStringLiteral("label_AppName"), QStringLiteral("label_AppVersion")};
        int texts = 0;
        for (QWidget* widget : dialog.findChildren<QWidget*>()) {
            if (!widget->isVisible() || names.contains(widget->objectName()))
                continue;
            QString text;
            if (auto* label = qobject_cast<QLabel*>(widget))
                text = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(widget))
                text = button->text();
            // Only labels and buttons with text are counted, and at least four must be checked so
            // the loop cannot pass on an empty page.
            if (text.isEmpty())
                continue;
            ++texts;
            QVERIFY2(!englishWord.match(text).hasMatch(), qPrintable(widget->objectName() + ": " + text));
        }
        QVERIFY(texts >= 4);
    }

    void everyWayOfClosingAnnouncesIt_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close button") << "button";
        QTest::newRow("escape") << "escape";
        QTest::newRow("window close") << "close";
    }
    void everyWayOfClosingAnnouncesIt()
    {
        QFETCH(QString, how);
        QWidget owner;
        // A shown owner gives the window-modal dialog a parent window; the dialog is its child and
        // is deleted with it.
        owner.resize(1000, 700);
        owner.show();
        auto* dialog = new DSettingsDia(&owner);
        QSignalSpy closed(dialog, &DSettingsDia::sigSettingsWindowClose);
        // The zero-delay call runs once exec has started its event loop and then closes the dialog
        // one of three ways; Escape goes to the focused widget, or to the dialog when nothing has
        // focus.
        QTimer::singleShot(0, dialog, [dialog, how] {
            if (how == QLatin1String("button")) {
                QTest::mouseClick(child<QPushButton>(*dialog, "pushButton_Close"), Qt::LeftButton);
            } else if (how == QLatin1String("escape")) {
                QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
                QTest::keyClick(target, Qt::Key_Escape);
            } else {
                dialog->close();
            }
        });
        // The nested loop ends only when the dialog has closed.
        dialog->setWindowModality(Qt::WindowModal);
        dialog->exec();
        QVERIFY(!dialog->isVisible());
        // Each way emits sigSettingsWindowClose exactly once.
        QCOMPARE(closed.count(), 1);
    }

    void doubleClickOnTheLogoOpensTheFirmwareDialog()
    {
        QMap<QString, QString> info;
        // Two firmware entries whose texts the opened dialog must list in its label_DataTimeInfo
        // labels.
        info.insert(QStringLiteral("2-NUC01KBVM,Board15RGB"), QStringLiteral("V1.0.2---2021/3/10 12:34:56"));
        info.insert(QStringLiteral("1-NUC01KBVM,Board15RGB"), QStringLiteral("V1.0.0---2021/3/9 08:00:00"));
        DSettingsDia dialog;
        dialog.setFirmwareInfo(info);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QPointer<QWidget> opened;
        QStringList shownFirmware;
        // The queued call runs the next time events are processed while the double-click's dialog
        // is modal; it records the dialog and its texts, then closes it. If nothing modal opened,
        // opened stays null and the test fails.
        QTimer::singleShot(0, &dialog, [&] {
            opened = QApplication::activeModalWidget();
            if (opened) {
                for (auto* label : opened->findChildren<QLabel*>(QStringLiteral("label_DataTimeInfo")))
                    shownFirmware.append(label->text());
                opened->close();
            }
        });
        QTest::mouseDClick(child<QFrame>(dialog, "frame_Logo"), Qt::LeftButton);
        QVERIFY(opened);
        QVERIFY(qobject_cast<DFirwareInfoShow*>(opened.data()));
        QCOMPARE(opened->parent(), &dialog);
        // Sorted so the check does not depend on the order the labels were created in.
        shownFirmware.sort();
        QCOMPARE(shownFirmware,
                 (QStringList{QStringLiteral("V1.0.0---2021/3/9 08:00:00"), QStringLiteral("V1.0.2---2021/3/10 12:34:56")}));
    }

    void singleClickOrOtherButtonOpensNothing()
    {
        DSettingsDia dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* logo = child<QFrame>(dialog, "frame_Logo");
        // A single left click, a right double-click and a double-click on the other logo must each
        // open nothing; processEvents lets any queued opening happen before the check.
        QTest::mouseClick(logo, Qt::LeftButton);
        QTest::mouseDClick(logo, Qt::RightButton);
        QTest::mouseDClick(child<QFrame>(dialog, "frame_CompanyLogo"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(dialog.findChildren<DFirwareInfoShow*>().isEmpty());
    }

    void hiddenRowsStayHidden()
    {
        DSettingsDia dialog;
        dialog.show();
        // Two rows stay hidden, the dialog has no window frame and keeps a fixed 700 by 450 size.
        QVERIFY(child<QWidget>(dialog, "frame_6")->isHidden());
        QVERIFY(child<QWidget>(dialog, "frame_15")->isHidden());
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(dialog.size(), QSize(700, 450));
    }

    void everyPictureOfTheStyleSheetsLoads()
    {
        DSettingsDia dialog;
        // Captures each resource path, starting with a colon, inside url(...) of every child's
        // style sheet.
        const QRegularExpression url(QStringLiteral("url\\((:[^)]+)\\)"));
        QStringList pictures;
        for (QWidget* widget : dialog.findChildren<QWidget*>()) {
            auto matches = url.globalMatch(widget->styleSheet());
            while (matches.hasNext())
                pictures.append(matches.next().captured(1));
        }
        pictures.removeDuplicates();
        // At least seven distinct pictures must be found, so a changed pattern cannot leave
        // nothing to load; each must load as an image.
        QVERIFY(pictures.size() >= 7);
        for (const QString& picture : pictures)
            QVERIFY2(!QImage(picture).isNull(), qPrintable(picture));
    }

    void checkUpdateAsksForAnUpdate()
    {
        DSettingsDia dialog;
        QSignalSpy update(&dialog, &DSettingsDia::sigUpdateApp);
        // One click emits sigUpdateApp exactly once.
        child<QPushButton>(dialog, "pushButton_CheckUpdate")->click();
        QCOMPARE(update.count(), 1);
    }
};

KB_TEST_MAIN(TestDSettingsDia)
#include "tst_DSettingsDia.moc"
