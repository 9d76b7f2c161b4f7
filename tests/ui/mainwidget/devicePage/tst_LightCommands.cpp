// test-options: timeout=90
#include "support/DeviceLogicFixture.h"
#include "support/LightEngineProbe.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QSignalSpy>

using kbtest::DeviceLogicFixture;

namespace {
// Returns up to count bytes of a written report starting at index from, or fewer if the report
// ends sooner; the tests use it to read the six colour bytes at indexes 9 to 14.
QByteArray bytes(const QByteArray& report, int from, int count)
{
    return report.mid(from, count);
}

// Keeps the event loop running for the given time, in slices of at most 20 ms, so the fixture's
// timers and queued writes can run; tests use it to show that nothing is written during a window.
void waitFor(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Starts from the default entry for the list and effect number, then sets distinct values 1 to 6
// for the six colours and 7 for the direction, so each value can be found at its own byte of the
// sent report: byte 15 must read 7, and bytes 9 to 14 read 01 to 06 whenever the colours are kept.
colorInfoData effect(int list, int ledType, int modeType)
{
    colorInfoData c = defaultColorInfoData(list, ledType);
    c.ledModeType = modeType;
    c.ledModeR = 1;
    c.ledModeG = 2;
    c.ledModeB = 3;
    c.ledBgR = 4;
    c.ledBgG = 5;
    c.ledBgB = 6;
    c.ledDirection = 7;
    return c;
}
} // namespace

// Drives LightCommands against the simulated keyboard in DeviceLogicFixture and checks the reports
// it writes, by command byte, and the values it stores in profile 1's light settings.
class tst_LightCommands : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy can only record, and value() can only return, QList<int> arguments once the type
    // is registered with the meta-type system.
    void initTestCase() { qRegisterMetaType<QList<int>>(); }

    // Each row pairs a button position in an effect list with the effect number it stands for; -1
    // marks a position with no effect, such as the gap at 13 or any position past the end.
    void effectListPositions_data()
    {
        QTest::addColumn<bool>("side");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("ledType");
        QTest::newRow("keys Static") << false << 0 << 0;
        QTest::newRow("keys Neon") << false << 1 << 3;
        QTest::newRow("keys Twinkle") << false << 4 << 9;
        QTest::newRow("keys Speed Respond") << false << 9 << 12;
        QTest::newRow("keys Custom") << false << 11 << 10;
        QTest::newRow("keys no button 13") << false << 13 << -1;
        QTest::newRow("keys Musical Rhythm") << false << 14 << 20;
        QTest::newRow("keys Fireworks") << false << 17 << 16;
        QTest::newRow("keys outside") << false << 18 << -1;
        QTest::newRow("side Neon") << true << 1 << 4;
        QTest::newRow("side Collision") << true << 4 << 3;
        QTest::newRow("side outside") << true << 5 << -1;
    }
    void effectListPositions()
    {
        QFETCH(bool, side);
        QFETCH(int, position);
        QFETCH(int, ledType);
        if (side) {
            QCOMPARE(LightCommands::sideEffectOfPosition(position), ledType);
            // The reverse lookup runs only for real effects, because several positions give -1 and
            // it cannot map back to all of them.
            if (ledType >= 0)
                QCOMPARE(LightCommands::sidePositionOfEffect(ledType), position);
        } else {
            QCOMPARE(LightCommands::keyboardEffectOfPosition(position), ledType);
            if (ledType >= 0)
                QCOMPARE(LightCommands::keyboardPositionOfEffect(ledType), position);
        }
    }

    // These effect numbers exist but have no button in the keyboard list, so looking up their
    // position gives -1.
    void effectNumbersWithoutButtonHaveNoPosition()
    {
        for (int ledType : {13, 17, 18, 19})
            QCOMPARE(LightCommands::keyboardPositionOfEffect(ledType), -1);
    }

    // modeByte is the expected byte 16. Full colour replaces the colours with FF 00 00 00 00 00
    // for Breath, but Ripple and Speed Respond keep them; Static is sent with mode 0 even though
    // mode 1 was asked for.
    void appliedKeyboardEffectIsSentAndRecorded_data()
    {
        QTest::addColumn<int>("ledType");
        QTest::addColumn<int>("modeType");
        QTest::addColumn<QByteArray>("colours");
        QTest::addColumn<int>("modeByte");
        const QByteArray two("\x01\x02\x03\x04\x05\x06", 6);
        const QByteArray full("\xFF\x00\x00\x00\x00\x00", 6);
        QTest::newRow("Breath full colour") << 1 << 1 << full << 1;
        QTest::newRow("Ripple full colour keeps colours") << 8 << 1 << two << 1;
        QTest::newRow("Speed Respond full colour keeps colours") << 12 << 1 << two << 1;
        QTest::newRow("Static mode type becomes 0") << 0 << 1 << two << 0;
        QTest::newRow("Wave single colour") << 2 << 0 << two << 0;
    }
    void appliedKeyboardEffectIsSentAndRecorded()
    {
        QFETCH(int, ledType);
        QFETCH(int, modeType);
        QFETCH(QByteArray, colours);
        QFETCH(int, modeByte);
        DeviceLogicFixture f;
        // Sent means the report went out; waitForWrites then waits for one write with command
        // 0x07.
        QCOMPARE(f.lights.onSendSetKeyboardColorData(effect(0, ledType, modeType)), LightCommands::KeyboardApply::Sent);
        QVERIFY(f.kb.waitForWrites(1, 0x07));
        const QByteArray r = f.sent(0x07).first();
        // Expected layout: byte 6 holds the effect number, bytes 9 to 14 the colours, byte 15 the
        // direction and byte 16 the mode.
        QCOMPARE(int(uchar(r[6])), ledType);
        QCOMPARE(bytes(r, 9, 6), colours);
        QCOMPARE(int(uchar(r[15])), 7);
        QCOMPARE(int(uchar(r[16])), modeByte);
        QCOMPARE(f.iniValue(f.lightIni(1), QStringLiteral("Profile/lastKeyboardLightType")), ledType);
    }

    // Side effects are written with command 0x08. Collision (3) keeps the colours in full colour
    // mode, while effect 2 gets the full-colour pattern. After the second call the test expects 2
    // under both the side key and the keyboard key.
    void appliedSideEffectKeepsColoursOnlyForCollision()
    {
        DeviceLogicFixture f;
        QVERIFY(f.lights.onSendSetSideColorData(effect(1, 3, 1)));
        QVERIFY(f.lights.onSendSetSideColorData(effect(1, 2, 1)));
        QVERIFY(f.kb.waitForWrites(2, 0x08));
        QCOMPARE(bytes(f.sent(0x08).at(0), 9, 6), QByteArray("\x01\x02\x03\x04\x05\x06", 6));
        QCOMPARE(bytes(f.sent(0x08).at(1), 9, 6), QByteArray("\xFF\x00\x00\x00\x00\x00", 6));
        QCOMPARE(f.iniValue(f.lightIni(1), QStringLiteral("Profile/lastSideLightType")), 2);
        QCOMPARE(f.iniValue(f.lightIni(1), QStringLiteral("Profile/lastKeyboardLightType")), 2);
    }

    // Custom is stored as the last keyboard effect but returns Custom and writes no 0x07 report
    // within 200 ms.
    void customEffectIsRecordedButLeftToTheCustomLights()
    {
        DeviceLogicFixture f;
        QCOMPARE(f.lights.onSendSetKeyboardColorData(effect(0, 10, 1)), LightCommands::KeyboardApply::Custom);
        QCOMPARE(f.iniValue(f.lightIni(1), QStringLiteral("Profile/lastKeyboardLightType")), 10);
        waitFor(200);
        QCOMPARE(f.kb.writeCount(0x07), 0);
    }

    // With no current HID device the effect is still stored, but the call reports Failed and
    // nothing is written.
    void effectWithoutLinkIsRecordedAndFails()
    {
        DeviceLogicFixture f;
        f.context.setCurrentHid(nullptr);
        QCOMPARE(f.lights.onSendSetKeyboardColorData(effect(0, 1, 1)), LightCommands::KeyboardApply::Failed);
        QCOMPARE(f.iniValue(f.lightIni(1), QStringLiteral("Profile/lastKeyboardLightType")), 1);
        QCOMPARE(f.kb.writeCount(0x07), 0);
    }

    // The simulated answers list effect numbers up to an 0xA5 byte and then two maxima: 00 02 0A
    // gives {0, 2, 10}, followed by speedMax 5 and brightnessMax 4. The signals carry button
    // positions rather than effect numbers: 0, 2 and 10 become 0, 3 and 11, and side effects 1 and
    // 3 become 2 and 4.
    void capabilityAnswersAreStoredAndOpenTheLightingPanel()
    {
        DeviceLogicFixture f;
        f.kb.setLightCapabilitiesBytes(QByteArray("\x00\x02\x0A\xA5\x05\x04", 6));
        f.kb.setSideLightCapabilitiesBytes(QByteArray("\x01\x03\xA5\x04\x03", 5));
        QSignalSpy keys(&f.lights, &LightCommands::sigKeyboardCapabilities);
        QSignalSpy side(&f.lights, &LightCommands::sigSideCapabilities);
        QSignalSpy ready(&f.lights, &LightCommands::sigLightInfoReady);
        QCOMPARE(f.lights.openLightingTab(), LightCommands::LightingTab::Inquiring);
        // The tab returns at once: the answers are handled later, by events.
        QCOMPARE(ready.count(), 0);
        // The ready signal comes only after both answers have been processed through the event
        // loop, so this polls for up to 5 s.
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 5000);
        QVERIFY(f.lights.isLightInfoLoading());
        // One round of inquiry writes exactly one 0x0A report and one 0x02 report.
        QCOMPARE(f.kb.writeCount(0x0A), 1);
        QCOMPARE(f.kb.writeCount(0x02), 1);
        QCOMPARE(f.lights.keyboardCapabilities().effects, (QList<int>{0, 2, 10}));
        QCOMPARE(f.lights.keyboardCapabilities().speedMax, 5);
        QCOMPARE(f.lights.keyboardCapabilities().brightnessMax, 4);
        QCOMPARE(f.lights.sideCapabilities().effects, (QList<int>{1, 3}));
        // Musical Rhythm shows whatever the keyboard lists.
        QCOMPARE(keys.first().at(0).value<QList<int>>(), (QList<int>{14, 0, 3, 11}));
        QCOMPARE(side.first().at(0).value<QList<int>>(), (QList<int>{2, 4}));
        QCOMPARE(side.first().at(1).toInt(), 4);

        // Known capabilities: the tab opens the panel without asking again.
        QCOMPARE(f.lights.openLightingTab(), LightCommands::LightingTab::Open);
        // This waits longer than a retry would take, to show that a tab opened with known
        // capabilities sends no new 0x0A inquiry.
        waitFor(1500);
        QCOMPARE(f.kb.writeCount(0x0A), 1);
    }

    void emptySideListStillOpensThePanel()
    {
        DeviceLogicFixture f;
        f.kb.setLightCapabilitiesBytes(QByteArray("\x00\xA5\x03\x03", 4));
        // The side answer ends its list at once, so the side signal carries an empty list, yet the
        // ready signal still fires.
        f.kb.setSideLightCapabilitiesBytes(QByteArray("\xA5\x00\x00", 3));
        QSignalSpy side(&f.lights, &LightCommands::sigSideCapabilities);
        QSignalSpy ready(&f.lights, &LightCommands::sigLightInfoReady);
        f.lights.openLightingTab();
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 5000);
        QVERIFY(side.first().at(0).value<QList<int>>().isEmpty());
    }

    // With the keyboard silent, the inquiry is written again on a timer, at least three times
    // within 10 s, and no ready signal comes. Once the keyboard answers, the retries stop: the
    // 0x0A count stays fixed over the next 1.5 s.
    void unansweredInquiryIsRepeatedWithoutBlocking()
    {
        DeviceLogicFixture f;
        f.kb.setSilent(true);
        QSignalSpy ready(&f.lights, &LightCommands::sigLightInfoReady);
        QCOMPARE(f.lights.openLightingTab(), LightCommands::LightingTab::Inquiring);
        QVERIFY(f.lights.isInquiring());
        QVERIFY(f.kb.waitForWrites(3, 0x0A, 10000));
        QCOMPARE(ready.count(), 0);
        f.kb.setSilent(false);
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 8000);
        QVERIFY(!f.lights.isInquiring());
        const int asked = f.kb.writeCount(0x0A);
        waitFor(1500);
        QCOMPARE(f.kb.writeCount(0x0A), asked);
    }

    // The keyboard removed or the panel closed while asking: no more
    // inquiries, and an answer that comes after that changes nothing.
    void answersAfterACancelChangeNothing()
    {
        // After one 0x0A write, the inquiry is cancelled and its answers are then fed in directly.
        DeviceLogicFixture f;
        f.kb.setSilent(true);
        QSignalSpy ready(&f.lights, &LightCommands::sigLightInfoReady);
        QSignalSpy keys(&f.lights, &LightCommands::sigKeyboardCapabilities);
        f.lights.openLightingTab();
        QVERIFY(f.kb.waitForWrites(1, 0x0A));
        f.lights.cancelCapabilityInquiry();
        QVERIFY(!f.lights.isInquiring());

        // Answers that arrive after the cancel emit no signal and do not mark the light info as
        // loading.
        f.lights.dealKeyboardLightInfo({0, 2}, 4, 4);
        f.lights.dealSideLightInfo({1}, 4, 4);
        QCOMPARE(keys.count(), 0);
        QCOMPARE(ready.count(), 0);
        QVERIFY(!f.lights.isLightInfoLoading());
        // Waiting one full retry interval plus a margin shows no timer is left: still a single
        // 0x0A write, and never the 0x02 write that a completed inquiry adds.
        waitFor(LightCommands::kCapabilityRetryMs + 600);
        QCOMPARE(f.kb.writeCount(0x0A), 1);
        QCOMPARE(f.kb.writeCount(0x02), 0);
    }

    // On a closed link the switch call reports Failed and keeps the light on, as 1 in the result
    // and in the settings file.
    void lightSwitchOnAClosedLinkChangesNothing()
    {
        DeviceLogicFixture f;
        f.context.setCurrentHid(nullptr);
        const LightCommands::LightOnOff result = f.lights.on_pushButton_LightOnOff_clicked();
        QCOMPARE(result.outcome, LightCommands::LightOnOff::Failed);
        // Still on, in the file and for the button.
        QCOMPARE(result.lightOpenOrClose, 1);
        QCOMPARE(f.iniValue(f.lightIni(1), QStringLiteral("Profile/lightOpenOrClose")), 1);
        colorInfoData stored;
        f.store.SelectLightItem(f.path().constData(), "1", 0, 2, &stored);
        // The stored light item holds the inverse of the settings value: on (1 in the file) pairs
        // with 0 here, and the same holds in lightSwitchAlternatesAndIsStored.
        QCOMPARE(stored.ledOpenOrClose, 0);
    }

    // resetLightInfo drops the known capabilities, so the next tab opening inquires again, making
    // a second 0x0A write.
    void newSelectionForgetsCapabilities()
    {
        DeviceLogicFixture f;
        QSignalSpy ready(&f.lights, &LightCommands::sigLightInfoReady);
        f.lights.openLightingTab();
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 5000);
        f.lights.resetLightInfo();
        QVERIFY(!f.lights.isLightInfoLoading());
        QCOMPARE(f.lights.openLightingTab(), LightCommands::LightingTab::Inquiring);
        QVERIFY(f.kb.waitForWrites(2, 0x0A));
    }

    // Turning sync on writes a 0x17 report with bytes 5 and 6 set to 01 01. While sync is on,
    // keep-alive reports follow with byte 6 still 1, and the first two are at least 2000 ms apart
    // (timeNs is in nanoseconds, hence the division by 1000000).
    void lightSynchronisationKeepsAliveAndStreams()
    {
        DeviceLogicFixture f;
        QVERIFY(f.lights.on_checkBox_LightSynchronize_clicked(true));
        QVERIFY(f.kb.waitForWrites(1, 0x17));
        QCOMPARE(f.sent(0x17).first().mid(5, 2), QByteArray("\x01\x01", 2));
        // Keep-alive about every 3000 ms, always with payload 1.
        QVERIFY(f.kb.waitForWrites(3, 0x17, 12000));
        for (const QByteArray& r : f.sent(0x17))
            QCOMPARE(int(uchar(r[6])), 1);
        const QList<kbtest::SimWrite> writes = f.kb.writes();
        QList<qint64> times;
        for (const kbtest::SimWrite& w : writes) {
            if (uchar(w.report[1]) == 0x17)
                times << w.timeNs;
        }
        QVERIFY((times.at(1) - times.at(0)) / 1000000 >= 2000);

        // The link takes light frames while streaming is on.
        for (int i = 0; i < 10; ++i) {
            // Each frame carries 54 bytes filled with its index. A return of 0 means the link
            // accepted it, and ten 0x0F writes must follow.
            const HidOutputReport frame = HidReportProtocol::lightFrame(0, i, QByteArray(54, char(i)));
            QCOMPARE(f.link->queueLightReport(frame.data(), kHidReportSize), 0);
        }
        QVERIFY(f.kb.waitForWrites(10, 0x0F));

        // Turning sync off writes a final 0x17 report with byte 6 set to 0 and stops the timer.
        // Over the next 3.5 s, longer than the keep-alive gap, no 0x17 report is written, and
        // frames queued now are not written, so the 0x0F count stays at 10.
        QVERIFY(f.lights.on_checkBox_LightSynchronize_clicked(false));
        QTRY_VERIFY_WITH_TIMEOUT(!f.sent(0x17).isEmpty() && uchar(f.sent(0x17).last()[6]) == 0, 5000);
        QVERIFY(!f.lights.isLightSyncTimerActive());
        const int after = f.kb.writeCount(0x17);
        for (int i = 0; i < 10; ++i) {
            const HidOutputReport frame = HidReportProtocol::lightFrame(0, i, QByteArray(54, char(i)));
            f.link->queueLightReport(frame.data(), kHidReportSize);
        }
        waitFor(3500);
        QCOMPARE(f.kb.writeCount(0x17), after);
        QCOMPARE(f.kb.writeCount(0x0F), 10);
    }

    // With the link closed, enabling sync returns false and starts no keep-alive timer.
    void lightSynchronisationOnAClosedLinkStartsNothing()
    {
        DeviceLogicFixture f;
        f.link->hidApi_Close();
        QVERIFY(!f.lights.on_checkBox_LightSynchronize_clicked(true));
        QVERIFY(!f.lights.isLightSyncTimerActive());
    }

    void keyboardChangeEndsSynchronisation()
    {
        DeviceLogicFixture f;
        QVERIFY(f.lights.on_checkBox_LightSynchronize_clicked(true));
        // The timer is stopped first, so the only new 0x17 write comes from
        // stopLightSynchronous(true), with byte 6 set to 0. A second stop finds sync already off,
        // returns false and writes nothing, leaving two writes in total.
        f.lights.stopLightSyncTimer();
        QVERIFY(f.lights.stopLightSynchronous(true));
        QVERIFY(f.kb.waitForWrites(2, 0x17));
        QCOMPARE(int(uchar(f.sent(0x17).last()[6])), 0);
        QVERIFY(!f.lights.isLightSyncTimerActive());
        QVERIFY(!f.lights.stopLightSynchronous(false));
        waitFor(200);
        QCOMPARE(f.kb.writeCount(0x17), 2);
    }

    void lightSwitchAlternatesAndIsStored()
    {
        DeviceLogicFixture f;
        auto lightItem = [&f] {
            colorInfoData c;
            f.store.SelectLightItem(f.path().constData(), "1", 0, 2, &c);
            return c.ledOpenOrClose;
        };
        // Starting from on, the first click turns the light off: result 0, byte 17 of the 0x07
        // report is 1, the file holds 0 and the item holds 1. The second click reverses all three.
        LightCommands::LightOnOff off = f.lights.on_pushButton_LightOnOff_clicked();
        QCOMPARE(off.outcome, LightCommands::LightOnOff::Sent);
        QCOMPARE(off.lightOpenOrClose, 0);
        QVERIFY(f.kb.waitForWrites(1, 0x07));
        QCOMPARE(int(uchar(f.sent(0x07).last()[17])), 1);
        QCOMPARE(f.iniValue(f.lightIni(1), QStringLiteral("Profile/lightOpenOrClose")), 0);
        QCOMPARE(lightItem(), 1);

        LightCommands::LightOnOff on = f.lights.on_pushButton_LightOnOff_clicked();
        QCOMPARE(on.lightOpenOrClose, 1);
        QVERIFY(f.kb.waitForWrites(2, 0x07));
        QCOMPARE(int(uchar(f.sent(0x07).last()[17])), 0);
        QCOMPARE(f.iniValue(f.lightIni(1), QStringLiteral("Profile/lightOpenOrClose")), 1);
        QCOMPARE(lightItem(), 0);
    }

    void engineFollowsOnlyOnceCapabilitiesAreKnown()
    {
        DeviceLogicFixture f;
        // Declared after f, so the engine is destroyed before f; the call at the end detaches it
        // first, so LightCommands holds no pointer to a destroyed engine.
        lightDealMain engine;
        kbtest::LightEngineProbe probe(engine);
        engine.setSpeedAndBrightnessMaxNum(4, 4, 4, 4);
        f.lights.setLightEngine(&engine);

        // Before the answers: sent to the keyboard, the engine keeps its effect.
        f.lights.onSendSetKeyboardColorData(effect(0, 1, 1));
        // Before the capabilities are known, applying an effect still writes to the keyboard, but
        // the engine keeps its effect (ledType 0) and live changes return None.
        QCOMPARE(probe.keyEffect().ledType, 0);
        colorInfoData faster = effect(0, 1, 1);
        faster.ledSpeed = 4;
        QCOMPARE(f.lights.onLightConfigHaveChanged(3, 0, faster, 2, 1), LightCommands::LiveChange::None);
        QCOMPARE(probe.keyEffect().ledSpeed, 0);

        QSignalSpy ready(&f.lights, &LightCommands::sigLightInfoReady);
        f.lights.openLightingTab();
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 5000);
        QVERIFY(f.lights.isLightInfoLoading());
        f.lights.onSendSetKeyboardColorData(effect(0, 3, 1));
        QCOMPARE(probe.keyEffect().ledType, 3);
        faster = effect(0, 3, 1);
        faster.ledSpeed = 4;
        // Live changes reach the engine only while the lighting panel shows.
        QCOMPARE(f.lights.onLightConfigHaveChanged(3, 0, faster, 1, 0), LightCommands::LiveChange::None);
        QCOMPARE(probe.keyEffect().ledSpeed, 3);
        // Speed 4 reaches the engine only when the final argument is 1; the same change with 0
        // leaves its speed at 3.
        QCOMPARE(f.lights.onLightConfigHaveChanged(3, 0, faster, 1, 1), LightCommands::LiveChange::EngineUpdated);
        QCOMPARE(probe.keyEffect().ledSpeed, 4);
        // With Custom shown a colour change colours the selected keys instead.
        QCOMPARE(f.lights.onLightConfigHaveChanged(0, 0, faster, 11, 1),
                 LightCommands::LiveChange::ColourSelectedKeys);

        // OK for the side lights does not restart the side effect; selecting does.
        f.lights.onSendSetSideColorData(effect(1, 4, 1));
        QCOMPARE(probe.sideEffect().ledType, 0);
        // Only selectSideEffect moves the engine's side effect to 4; the apply call just before it
        // leaves it at 0.
        f.lights.selectSideEffect(effect(1, 4, 1));
        QCOMPARE(probe.sideEffect().ledType, 4);
        f.lights.setLightEngine(nullptr);
    }

    void lightSwitchWithoutLightItemDoesNothing()
    {
        DeviceLogicFixture f;
        // With 9 stored as the last keyboard effect, the switch finds no light item: it returns
        // NoLightItem, leaves the file at 1 and writes no 0x07 report within 200 ms.
        f.files.storeLastKeyboardLightType(9);
        QCOMPARE(f.lights.on_pushButton_LightOnOff_clicked().outcome, LightCommands::LightOnOff::NoLightItem);
        QCOMPARE(f.iniValue(f.lightIni(1), QStringLiteral("Profile/lightOpenOrClose")), 1);
        waitFor(200);
        QCOMPARE(f.kb.writeCount(0x07), 0);
    }
};

KB_TEST_MAIN(tst_LightCommands)
#include "tst_LightCommands.moc"
