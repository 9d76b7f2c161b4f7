/*
 * Tests the macro and profile operate menus shown inside arrow pop-ups. Clicking a label with any
 * mouse button first asks to close, which the fixture handles by hiding the pop-up, and then sends
 * that label's action, so the pop-up is already hidden when the action arrives. Each fixture
 * builds its menu the way the list entries do and records the signals in a MenuLog. Further tests
 * check that presses alone and clicks outside the labels do nothing, and that the profile menu
 * hides its modify-name entry. They also cover the fixed form layout and the label texts in each
 * language.
 */
#include "core/QtLinguist.h"
#include "ui/common/ArrowWidget.h"
#include "ui/common/macroMenuToolWidget.h"
#include "ui/common/proFileOperateMenuToolWidget.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QLayout>

// This lets Qt::MouseButton be used as a QTest data column.
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// What the owner of a menu sees, in order. "act" entries also note whether
// the pop-up holding the menu was still visible when the entry arrived.
struct MenuLog
{
    QStringList events;
    // Each "act" entry overwrites this, so it holds the visibility seen by the most recent action.
    bool popupVisibleAtAct = false;
};

template <typename Menu>
QLabel* label(Menu* menu, const char* name)
{
    // The template keyword is needed because Menu is a dependent type. The search is by object
    // name, and the result is null when no label matches.
    return menu->template findChild<QLabel*>(QLatin1String(name));
}

// Builds a menu inside an arrow pop-up the way the list entries do, with the
// close request hiding the pop-up.
struct MacroMenuFixture
{
    QWidget owner;
    ArrowWidget* popup;
    macroMenuToolWidget* menu;
    MenuLog log;

    MacroMenuFixture()
    {
        owner.resize(400, 300);
        popup = new ArrowWidget(0, &owner);
        popup->setPopupSize(200, 150);
        popup->setArrowX(93);
        // The menu is parented to the owner and then placed in the pop-up.
        menu = new macroMenuToolWidget(&owner);
        popup->setCenterWidget(menu);
        // The pop-up is the context object, so this connection goes away with it. The close entry
        // is logged before the pop-up is hidden.
        QObject::connect(menu, &macroMenuToolWidget::sigCloseMenuWidow, popup, [this] {
            log.events << QStringLiteral("close");
            popup->hide();
        });
        // This builds one recording slot per action name, noting whether the pop-up was still
        // visible at the moment the signal came.
        auto act = [this](const QString& what) {
            return [this, what] {
                log.events << what;
                log.popupVisibleAtAct = popup->isVisible();
            };
        };
        QObject::connect(menu, &macroMenuToolWidget::sigMacroExport, act(QStringLiteral("export")));
        QObject::connect(menu, &macroMenuToolWidget::sigMacroDelete, act(QStringLiteral("delete")));
        QObject::connect(menu, &macroMenuToolWidget::sigMacroModifyNanme, act(QStringLiteral("modify")));
    }
};

// This mirrors MacroMenuFixture with the profile menu's signals and a shorter pop-up. It still
// connects modify, so a stray modify signal would show in the log.
struct ProfileMenuFixture
{
    QWidget owner;
    ArrowWidget* popup;
    proFileOperateMenuToolWidget* menu;
    MenuLog log;

    ProfileMenuFixture()
    {
        owner.resize(400, 300);
        popup = new ArrowWidget(0, &owner);
        popup->setPopupSize(200, 120);
        popup->setArrowX(93);
        menu = new proFileOperateMenuToolWidget(&owner);
        popup->setCenterWidget(menu);
        QObject::connect(menu, &proFileOperateMenuToolWidget::sigCloseMenuWidow, popup, [this] {
            log.events << QStringLiteral("close");
            popup->hide();
        });
        auto act = [this](const QString& what) {
            return [this, what] {
                log.events << what;
                log.popupVisibleAtAct = popup->isVisible();
            };
        };
        QObject::connect(menu, &proFileOperateMenuToolWidget::sigProfileExport, act(QStringLiteral("export")));
        QObject::connect(menu, &proFileOperateMenuToolWidget::sigProfileDelete, act(QStringLiteral("delete")));
        QObject::connect(menu, &proFileOperateMenuToolWidget::sigProfileModifyNanme,
                         act(QStringLiteral("modify")));
    }
};

template <typename Fixture>
bool showPopup(Fixture& f)
{
    // The owner is shown first so the pop-up shown over it can be exposed. The clicks need an
    // exposed window.
    f.owner.show();
    f.popup->show();
    return QTest::qWaitForWindowExposed(f.popup);
}

} // namespace

class TestOperateMenus : public QObject
{
    Q_OBJECT

    static void addButtonRows(const char* menuLabel, const QString& expected,
                              const QString& menuKind)
    {
        // Each label gets one row per mouse button, all expecting the same entry; rows are named
        // by menu kind, label and button.
        const struct { const char* name; Qt::MouseButton button; } buttons[] = {
            {"left", Qt::LeftButton}, {"right", Qt::RightButton}, {"middle", Qt::MiddleButton}};
        for (const auto& b : buttons) {
            QTest::addRow("%s %s %s", qPrintable(menuKind), menuLabel, b.name)
                << menuKind << QByteArray(menuLabel) << b.button << expected;
        }
    }

private slots:
    void closeThenAct_data()
    {
        QTest::addColumn<QString>("menuKind");
        QTest::addColumn<QByteArray>("labelName");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("entry");
        const QString macro = QStringLiteral("macro");
        const QString profile = QStringLiteral("profile");
        addButtonRows("label_Export", QStringLiteral("export"), macro);
        addButtonRows("label_Delete", QStringLiteral("delete"), macro);
        addButtonRows("label_ModifyNanme", QStringLiteral("modify"), macro);
        // The profile rows leave out label_ModifyNanme, which that menu hides.
        addButtonRows("label_Export", QStringLiteral("export"), profile);
        addButtonRows("label_Delete", QStringLiteral("delete"), profile);
    }
    void closeThenAct()
    {
        QFETCH(QString, menuKind);
        QFETCH(QByteArray, labelName);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, entry);

        MenuLog log;
        if (menuKind == QLatin1String("macro")) {
            MacroMenuFixture f;
            QVERIFY(showPopup(f));
            QTest::mouseClick(label(f.menu, labelName.constData()), button);
            // The log is copied out because the fixture is destroyed at the end of this branch.
            log = f.log;
        } else {
            ProfileMenuFixture f;
            QVERIFY(showPopup(f));
            QTest::mouseClick(label(f.menu, labelName.constData()), button);
            log = f.log;
        }
        // The close must come first and the action second, with nothing else logged. Because the
        // close handler has already hidden the pop-up, the action sees it hidden.
        QCOMPARE(log.events, QStringList({QStringLiteral("close"), entry}));
        QVERIFY(!log.popupVisibleAtAct);
    }

    void releaseOutsideLabelsEmitsNothing()
    {
        MacroMenuFixture f;
        QVERIFY(showPopup(f));
        // The layout's 3-pixel margin belongs to the menu itself.
        QTest::mouseClick(f.menu, Qt::LeftButton, {}, QPoint(1, 1));
        // A click on the margin sends neither close nor an action, and the pop-up stays up.
        QVERIFY(f.log.events.isEmpty());
        QVERIFY(f.popup->isVisible());
    }

    void pressAloneDoesNotAct()
    {
        MacroMenuFixture f;
        QVERIFY(showPopup(f));
        // The menu acts on release: the press alone logs nothing, and the release below then logs
        // close and delete.
        QTest::mousePress(label(f.menu, "label_Delete"), Qt::LeftButton);
        QVERIFY(f.log.events.isEmpty());
        QTest::mouseRelease(label(f.menu, "label_Delete"), Qt::LeftButton);
        QCOMPARE(f.log.events, QStringList({QStringLiteral("close"), QStringLiteral("delete")}));
    }

    void profileMenuHidesModifyName()
    {
        ProfileMenuFixture f;
        QVERIFY(showPopup(f));
        QVERIFY(label(f.menu, "label_ModifyNanme")->isHidden());

        // Every place of the menu the user can reach: its visible labels and
        // its own margin. None of them asks to modify the name.
        for (QLabel* l : f.menu->findChildren<QLabel*>()) {
            // Labels hidden inside the menu, such as the modify-name one, are skipped. The pop-up
            // is shown again before each click because every label click hides it through close.
            if (!l->isVisibleTo(f.menu))
                continue;
            f.popup->show();
            QTest::mouseClick(l, Qt::LeftButton);
        }
        f.popup->show();
        // This point at the bottom-left lies in the layout's margin, not on a label.
        QTest::mouseClick(f.menu, Qt::LeftButton, {}, QPoint(1, f.menu->height() - 2));
        QVERIFY(!f.log.events.contains(QStringLiteral("modify")));
        // Two closes means only the export and delete labels were visible and clickable, and the
        // margin click added none.
        QCOMPARE(f.log.events.count(QStringLiteral("close")), 2);

        // The macro menu, by contrast, keeps the modify-name label visible.
        MacroMenuFixture macro;
        QVERIFY(label(macro.menu, "label_ModifyNanme")->isVisibleTo(macro.menu));
    }

    void formLayout()
    {
        macroMenuToolWidget macro(nullptr);
        proFileOperateMenuToolWidget profile(nullptr);
        // These are the sizes each menu has when built with no parent.
        QCOMPARE(macro.size(), QSize(257, 141));
        QCOMPARE(profile.size(), QSize(244, 140));
        for (QWidget* menu : {static_cast<QWidget*>(&macro), static_cast<QWidget*>(&profile)}) {
            const QStringList names = {QStringLiteral("label_Export"), QStringLiteral("label_Delete"),
                                       QStringLiteral("label_ModifyNanme")};
            auto* layout = menu->layout();
            // Both menus share the same layout object name, spacing and margins, with the three
            // labels centred in this order. The profile menu keeps its hidden modify label in the
            // layout too.
            QCOMPARE(layout->objectName(), QStringLiteral("verticalLayout"));
            QCOMPARE(layout->spacing(), 3);
            QCOMPARE(layout->contentsMargins(), QMargins(3, 3, 3, 3));
            for (int i = 0; i < names.size(); ++i) {
                auto* l = qobject_cast<QLabel*>(layout->itemAt(i)->widget());
                QVERIFY(l);
                QCOMPARE(l->objectName(), names.at(i));
                QCOMPARE(l->alignment(), Qt::AlignCenter);
            }
        }
    }

    void translatedTexts_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("simplified") << int(QtLinguist::Zh_SM)
                                    << QStringList({QStringLiteral("导出"), QStringLiteral("删除"),
                                                    QStringLiteral("修改名称")});
        QTest::newRow("traditional") << int(QtLinguist::Zh_TR)
                                     << QStringList({QStringLiteral("匯出"), QStringLiteral("刪除"),
                                                     QStringLiteral("修改名稱")});
        QTest::newRow("english") << int(QtLinguist::English)
                                 << QStringList({QStringLiteral("Export"), QStringLiteral("Delete"),
                                                 QStringLiteral("Modify Name")});
    }
    void translatedTexts()
    {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        QtLinguist linguist;
        // The language is chosen before the menus are built, and their label texts are read
        // straight after construction.
        QVERIFY(linguist.setLanguage(language));
        macroMenuToolWidget macro(nullptr);
        proFileOperateMenuToolWidget profile(nullptr);
        const char* names[] = {"label_Export", "label_Delete", "label_ModifyNanme"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(label(&macro, names[i])->text(), texts.at(i));
            QCOMPARE(label(&profile, names[i])->text(), texts.at(i));
        }
    }
};

KB_TEST_MAIN(TestOperateMenus)
#include "tst_OperateMenus.moc"
