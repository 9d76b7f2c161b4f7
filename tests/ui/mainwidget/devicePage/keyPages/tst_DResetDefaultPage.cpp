#include "support/KeyItemFileFixture.h"
#include "support/KeyPageSignalLog.h"
#include "support/TestMain.h"
#include "support/XmlStoreFiles.h"
#include "ui/mainwidget/devicePage/keyPages/DResetDefaultPage.h"

#include <QLabel>
#include <QPushButton>
#include <memory>

namespace {

struct ResetPageRig
{
    kbtest::KeyItemFiles files;
    std::unique_ptr<DResetDefaultPage> page;
    QStringList* log = nullptr;

    ResetPageRig()
    {
        files.addProfile(1, QStringLiteral("Profile1"));
        files.xml.AddBindMacro(files.profilePath(), "1", "4", "Macro4", kbtest::keyPress("m", "4", "A"));
        page = std::make_unique<DResetDefaultPage>();
        log = kbtest::logKeyPageSignals(page.get());
        page->setContext(nullptr, &files.xml);
        page->setFilePaths(files.macroPath(), files.profilePath());
    }
    void reset(int code, const QString& label)
    {
        page->setKey(code, label);
        page->findChild<QPushButton*>("pushButton_OK")->click();
    }
};

} // namespace

class tst_DResetDefaultPage : public QObject
{
    Q_OBJECT
private slots:
    void boundCopyGoesWithTheLastKeyPlayingIt()
    {
        ResetPageRig rig;
        rig.files.addKeyItem(1, 4, "A", 1, "1", "1", "4");
        rig.files.addKeyItem(1, 5, "B", 1, "1", "2", "4");
        rig.reset(4, QStringLiteral("A"));
        QCOMPARE(rig.files.keyItems(1),
                 QStringList{"keyCode=5 keyChar=B operateType=1 repeatNum=1 mode=2 Value=4"});
        QCOMPARE(rig.files.boundMacros(1), QStringList{"index=4 name=Macro4 [A,A]"});
        QCOMPARE(*rig.log, (QStringList{"update 4", "saved"}));

        rig.reset(5, QStringLiteral("B"));
        QVERIFY(rig.files.keyItems(1).isEmpty());
        QVERIFY(rig.files.boundMacros(1).isEmpty());
    }

    void otherKindsLeaveBoundMacrosAlone_data()
    {
        QTest::addColumn<int>("operateType");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("remap") << 0 << QByteArray("4");
        QTest::newRow("text") << 6 << QByteArray("4");
        QTest::newRow("switch profile") << 7 << QByteArray("4");
        QTest::newRow("disable") << 5 << QByteArray("-1");
    }
    void otherKindsLeaveBoundMacrosAlone()
    {
        QFETCH(int, operateType);
        QFETCH(QByteArray, value);
        ResetPageRig rig;
        rig.files.addKeyItem(1, 4, "A", operateType, "1", "1", value);
        rig.reset(4, QStringLiteral("A"));
        QVERIFY(rig.files.keyItems(1).isEmpty());
        QCOMPARE(rig.files.boundMacros(1), QStringList{"index=4 name=Macro4 [A,A]"});
    }

    void keyWithoutItemStillReportsSuccess()
    {
        ResetPageRig rig;
        rig.files.addKeyItem(1, 5, "B", 5, "1", "1", "-1");
        const QStringList before = rig.files.keyItems(1);
        rig.reset(4, QStringLiteral("A"));
        rig.reset(4, QStringLiteral("A"));
        QCOMPARE(rig.files.keyItems(1), before);
        QCOMPARE(*rig.log, (QStringList{"update 4", "saved", "update 4", "saved"}));
    }

    void labelShowsTheKeyUntilRetranslated()
    {
        ResetPageRig rig;
        rig.page->setKey(4, QStringLiteral("Esc"));
        auto* label = rig.page->findChild<QLabel*>("label_KeyChar");
        QCOMPARE(label->text(), QStringLiteral("Esc"));
        rig.page->retranslate();
        QCOMPARE(label->text(), QStringLiteral("A"));
    }

    void cancelWritesNothing()
    {
        ResetPageRig rig;
        rig.files.addKeyItem(1, 4, "A", 1, "1", "1", "4");
        const QByteArray before = rig.files.profileBytes();
        rig.page->setKey(4, QStringLiteral("A"));
        rig.page->findChild<QPushButton*>("pushButton_Cancel")->click();
        QCOMPARE(rig.files.profileBytes(), before);
        QCOMPARE(*rig.log, QStringList{"cancel"});
    }
};

KB_TEST_MAIN(tst_DResetDefaultPage)
#include "tst_DResetDefaultPage.moc"
