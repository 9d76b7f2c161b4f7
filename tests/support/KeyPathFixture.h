#pragma once

#include "core/HidReportProtocol.h"
#include "core/MainHidInterFace.h"
#include "core/xmlInterface.h"
#include "support/FakeApplicationLauncher.h"
#include "support/FakeKeyLightReaction.h"
#include "support/FakeProfileSwitchRequest.h"
#include "support/FakeTextClipboard.h"
#include "support/SimulatedKeyboards.h"
#include "support/XmlStoreFiles.h"
#include "ui/mainwidget/devicePage/InputReportDispatcher.h"
#include "ui/mainwidget/devicePage/KeyFunctionExecutor.h"
#include "ui/mainwidget/devicePage/KeyPathContext.h"
#include "ui/mainwidget/devicePage/MacroPlaybackControl.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>

#include <initializer_list>
#include <memory>

namespace kbtest {

// The key path wired as the device page wires it, on a simulated keyboard
// whose link forwards its reports, with a profile file of two profiles:
//
//   KeyPathFixture f;
//   f.assign(1, 0x05, 0, "225");            // B remapped to Left Shift
//   f.useProfile(1);
//   f.pressKeys(0, {0x05});
//   QVERIFY(f.kb.waitForWrites(1, 0x04));
//   QCOMPARE(keyStateOf(f.kb.reports(0x04).last()), keyState(0x02, {}));
class KeyPathFixture
{
public:
    KeyPathFixture()
        : kb(sim.plug())
        , profileFile(QStringLiteral("velmarProFile.xml"))
        , executor(&context, &clipboard, &launcher)
        , macros(&context, &executor)
        , dispatcher(&context, &executor)
    {
        store.CreateXmlFile(profileFile.c());
        store.AddProfileNode(profileFile.c(), "1", "Profile1", "", "");
        store.AddProfileNode(profileFile.c(), "2", "Profile2", "", "");
        context.setStore(&store);
        executor.setMacroControl(&macros);
        executor.setProfileSwitch(&profileSwitch);
        profileSwitch.onChange = [this](int index) { useProfile(index); };
        link = openLink(kb, 1);
        context.setCurrentHid(link.get());
        useProfile(1);
    }

    ~KeyPathFixture()
    {
        // No report may be queued on a link that is going away.
        context.setCurrentHid(nullptr);
        for (auto* l : {link.get(), secondLink.get()}) {
            if (l) {
                l->hidApi_Close();
                l->wait();
            }
        }
        // Reports still on their way belong to the dispatcher, which frees them.
        QCoreApplication::sendPostedEvents(&dispatcher);
    }

    // A link on the keyboard that forwards to the dispatcher, thread started.
    std::unique_ptr<MainHidInterFace> openLink(SimKeyboard& keyboard, int threadIndex)
    {
        auto l = std::make_unique<MainHidInterFace>(threadIndex, keyboard.model());
        l->hidOpenPath(keyboard.vendorId(), keyboard.productId(), keyboard.path());
        dispatcher.connectLink(l.get());
        l->start();
        return l;
    }

    // Makes the profile current as the device page's profile switch does.
    void useProfile(int index)
    {
        context.setProfile(profileFile.path(), index);
        executor.loadKeyTable(&store, profileFile.path(), index);
    }

    void assign(int profile, int keyCode, int operateType, const QByteArray& value, int mode = -1,
                int repeatNum = -1)
    {
        store.AddKeyItem(profileFile.c(), QByteArray::number(profile).constData(),
                         QByteArray::number(keyCode).constData(), "key",
                         QByteArray::number(operateType).constData(), QByteArray::number(repeatNum).constData(),
                         QByteArray::number(mode).constData(), value.constData());
    }

    void bindMacro(int profile, int macroIndex, const QList<MacroEventRecord>& events)
    {
        const QByteArray index = QByteArray::number(macroIndex);
        store.AddBindMacro(profileFile.c(), QByteArray::number(profile).constData(), index.constData(),
                           ("Macro" + index).constData(), events);
    }

    void setFeatures(int profile, const char* f1, const char* f2, const char* f3, const char* f4)
    {
        store.ModifyFunctionSetting(profileFile.c(), QByteArray::number(profile).constData(), f1, f2, f3, f4);
    }

    // The keyboard sends its key state: modifier bits and up to six usages.
    void pressKeys(unsigned char modifiers, std::initializer_list<unsigned char> usages)
    {
        kb.injectReport(0x04, keyState(modifiers, usages));
    }

    // Sends the key state and waits for its answer 0x04; false on time-out.
    bool sendKeys(unsigned char modifiers, std::initializer_list<unsigned char> usages)
    {
        const int before = kb.writeCount(0x04);
        pressKeys(modifiers, usages);
        return kb.waitForWrites(before + 1, 0x04);
    }

    // Waits until every report queued on the link so far has reached the
    // keyboard: the link writes its queue in order, so a marker queued now
    // (an all-zero multimedia state) is written after all of them. False on
    // time-out or when nothing could be queued.
    bool waitForQueuedReports()
    {
        const int before = kb.writeCount(0x06);
        if (context.queueReport(HidReportProtocol::writeMultimedia(0, 0, 0)) != KeyPathContext::QueueResult::Queued)
            return false;
        return kb.waitForWrites(before + 1, 0x06);
    }

    // The composed state of the last report 0x04 written.
    QByteArray lastKeyState() const
    {
        const QList<QByteArray> reports = kb.reports(0x04);
        return reports.isEmpty() ? QByteArray() : keyStateOf(reports.last());
    }

    static QByteArray keyState(unsigned char modifiers, std::initializer_list<unsigned char> usages)
    {
        QByteArray state(8, '\0');
        state[0] = char(modifiers);
        int slot = 2;
        for (unsigned char usage : usages)
            if (slot < 8)
                state[slot++] = char(usage);
        return state;
    }

    static QByteArray keyStateOf(const QByteArray& report) { return report.mid(6, 8); }

    SimulatedKeyboards sim;
    SimKeyboard kb;
    StoreFile profileFile;
    xmlInterface store;
    FakeTextClipboard clipboard;
    FakeApplicationLauncher launcher;
    FakeProfileSwitchRequest profileSwitch;
    FakeKeyLightReaction light;
    KeyPathContext context;
    KeyFunctionExecutor executor;
    MacroPlaybackControl macros;
    InputReportDispatcher dispatcher;
    std::unique_ptr<MainHidInterFace> link;
    std::unique_ptr<MainHidInterFace> secondLink;
};

} // namespace kbtest
