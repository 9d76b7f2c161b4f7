/*
 * Tests for the firmware info dialog. It turns a map into a vertical stack of DFirwareInfoItem
 * rows in key order. Each row shows the part of the key after its first dash, or the whole key if
 * there is none, together with the value. shownRows reads the two label texts of each row from the
 * layout. liveRowCount counts the row children once pending deletions have run, which shows
 * whether replaced rows are really gone.
 */
#include "support/TestMain.h"
#include "ui/mainwidget/DFirwareInfoItem.h"
#include "ui/mainwidget/DFirwareInfoShow.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// One row's two label texts, top label first.
struct Row
{
    QString identity;
    QString firmware;
};

// The rows as the dialog stacks them, top to bottom; the closing spacer is not a row.
QList<Row> shownRows(DFirwareInfoShow& dialog)
{
    auto* layout = dialog.findChild<QVBoxLayout*>(QStringLiteral("verticalLayout_17"));
    QList<Row> rows;
    // With no layout found, the list comes back empty, so the checks fail instead of crashing.
    if (!layout)
        return rows;
    for (int i = 0; i < layout->count(); ++i) {
        // qobject_cast returns null for the spacer, whose widget() is null, and for any widget
        // that is not a row; these are skipped.
        auto* row = qobject_cast<DFirwareInfoItem*>(layout->itemAt(i)->widget());
        if (!row)
            continue;
        rows.append({row->findChild<QLabel*>(QStringLiteral("label_HidInfo"))->text(),
                     row->findChild<QLabel*>(QStringLiteral("label_DataTimeInfo"))->text()});
    }
    return rows;
}

int liveRowCount(DFirwareInfoShow& dialog)
{
    // Runs pending deferred deletions first, so a row removed with deleteLater is no longer among
    // the children counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.findChildren<DFirwareInfoItem*>().size();
}

} // namespace

class TestDFirwareInfoShow : public QObject
{
    Q_OBJECT
private slots:
    void titleAndNoHelpButton()
    {
        DFirwareInfoShow dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Firmware Info"));
        // The title bar has no context-help button.
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    }

    void emptyMapShowsNoRows()
    {
        DFirwareInfoShow dialog;
        dialog.setFirmwareInfo({});
        QVERIFY(shownRows(dialog).isEmpty());
        // Nothing is created for an empty map, not even a hidden row.
        QCOMPARE(liveRowCount(dialog), 0);
    }

    void rowsFollowKeyOrderAndShowTheIdentity()
    {
        QMap<QString, QString> info;
        info.insert(QStringLiteral("2-NUC01KBVM,Board15RGB"), QStringLiteral("V1.0.2---2021/3/10 12:34:56"));
        info.insert(QStringLiteral("10-NUC01KBVM,Board15RGB"), QStringLiteral("V1.0.0---2021/3/9 08:00:00"));
        info.insert(QStringLiteral("3-NUC-01,Board15RGB"), QStringLiteral("V3"));
        // A leading dash leaves the rest of the key; "NoDash" has no dash and is shown whole.
        info.insert(QStringLiteral("-Lead"), QStringLiteral("V4"));
        info.insert(QStringLiteral("NoDash"), QStringLiteral("V5"));

        DFirwareInfoShow dialog;
        dialog.setFirmwareInfo(info);
        const QList<Row> rows = shownRows(dialog);
        QCOMPARE(rows.size(), 5);
        // String order of the keys: "-" < "1" < "2" < "3" < "N".
        const QList<Row> expected = {
            {QStringLiteral("Lead"), QStringLiteral("V4")},
            {QStringLiteral("NUC01KBVM,Board15RGB"), QStringLiteral("V1.0.0---2021/3/9 08:00:00")},
            {QStringLiteral("NUC01KBVM,Board15RGB"), QStringLiteral("V1.0.2---2021/3/10 12:34:56")},
            {QStringLiteral("NUC-01,Board15RGB"), QStringLiteral("V3")},
            {QStringLiteral("NoDash"), QStringLiteral("V5")},
        };
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(rows.at(i).identity, expected.at(i).identity);
            QCOMPARE(rows.at(i).firmware, expected.at(i).firmware);
        }
        // The spacer stays last, under the rows.
        auto* layout = dialog.findChild<QVBoxLayout*>(QStringLiteral("verticalLayout_17"));
        // The rows are placed above the spacer, not after it.
        QVERIFY(layout->itemAt(layout->count() - 1)->spacerItem());
    }

    void secondMapReplacesTheRows()
    {
        QMap<QString, QString> first;
        first.insert(QStringLiteral("1-A,Board15RGB"), QStringLiteral("V1"));
        first.insert(QStringLiteral("2-B,Board15RGB"), QStringLiteral("V2"));
        first.insert(QStringLiteral("3-C,Board15RGB"), QStringLiteral("V3"));
        QMap<QString, QString> second;
        second.insert(QStringLiteral("1-D,Board15RGB"), QStringLiteral("V9"));

        DFirwareInfoShow dialog;
        dialog.setFirmwareInfo(first);
        // The second map's single row replaces all three rows of the first.
        dialog.setFirmwareInfo(second);
        const QList<Row> rows = shownRows(dialog);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).identity, QStringLiteral("D,Board15RGB"));
        QCOMPARE(rows.at(0).firmware, QStringLiteral("V9"));
        // The earlier rows are deleted, not only taken out of the layout.
        QCOMPARE(liveRowCount(dialog), 1);
    }

    // Identity and firmware texts come from the keyboard: markup in them is shown
    // as it stands, never interpreted.
    void keyboardTextsAreShownAsPlainText()
    {
        QMap<QString, QString> info;
        info.insert(QStringLiteral("1-<b>NUC</b>,<img src=x>"), QStringLiteral("<a href=\"x\">V1</a>"));
        DFirwareInfoShow dialog;
        dialog.setFirmwareInfo(info);
        auto* row = dialog.findChild<DFirwareInfoItem*>();
        QVERIFY(row);
        for (const char* name : {"label_HidInfo", "label_DataTimeInfo"}) {
            auto* label = row->findChild<QLabel*>(QLatin1String(name));
            // Both labels are set to plain text, so the tags are not rendered.
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        QCOMPARE(shownRows(dialog).at(0).identity, QStringLiteral("<b>NUC</b>,<img src=x>"));
    }

    void manyRowsScrollVerticallyOnly()
    {
        QMap<QString, QString> info;
        // 30 rows, more than the dialog shows at once.
        for (int i = 1; i <= 30; ++i)
            info.insert(QStringLiteral("%1-NUC01KBVM,Board15RGB").arg(i), QStringLiteral("V1.0.0"));
        DFirwareInfoShow dialog;
        dialog.setFirmwareInfo(info);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* area = dialog.findChild<QScrollArea*>(QStringLiteral("scrollArea_2"));
        QTRY_VERIFY(area->verticalScrollBar()->isVisible());
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        // Long rows do not bring up a horizontal scroll bar.
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        // The vertical scroll bar is 4 pixels wide.
        QCOMPARE(area->verticalScrollBar()->width(), 4);
    }
};

KB_TEST_MAIN(TestDFirwareInfoShow)
#include "tst_DFirwareInfoShow.moc"
