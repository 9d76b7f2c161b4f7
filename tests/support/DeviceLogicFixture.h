/*
 * Builds the device page's logic around one simulated keyboard for tests. The fixture loads the
 * board's files through DeviceFiles over an xmlInterface store, and opens a MainHidInterFace link
 * whose input reports reach InputReportDispatcher. The executor, light commands, custom light
 * commands and ProfileOperations share one KeyPathContext. ProfileOperations reports to two fakes
 * that record what the page would show and answer dialogs with preset values. Members are built in
 * declaration order, and the initializer list relies on this because kb comes from sim and later
 * members receive pointers to earlier ones.
 */
#pragma once

#include "core/DDataManager.h"
#include "core/FixedText.h"
#include "core/MainHidInterFace.h"
#include "core/xmlInterface.h"
#include "support/FakeApplicationLauncher.h"
#include "support/FakeTextClipboard.h"
#include "support/SimulatedKeyboards.h"
#include "support/XmlStoreFiles.h"
#include "ui/mainwidget/devicePage/CustomLightCommands.h"
#include "ui/mainwidget/devicePage/DeviceFiles.h"
#include "ui/mainwidget/devicePage/InputReportDispatcher.h"
#include "ui/mainwidget/devicePage/KeyFunctionExecutor.h"
#include "ui/mainwidget/devicePage/KeyPathContext.h"
#include "ui/mainwidget/devicePage/LightCommands.h"
#include "ui/mainwidget/devicePage/ProfileDialogs.h"
#include "ui/mainwidget/devicePage/ProfileOperations.h"
#include "ui/mainwidget/devicePage/ProfileView.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStringList>

#include <memory>

namespace kbtest {

// The device page's side of a profile switch, recorded as text lines.
class FakeProfileView : public ProfileView
{
public:
    // Returns whatever page the test set, and records every other call as one text line in calls,
    // in call order.
    int mainPageIndex() const override { return page; }
    void setKeyMarks(const QStringList& keyCodes, bool marked) override
    {
        calls << QStringLiteral("marks %1 %2").arg(marked ? 1 : 0).arg(keyCodes.join(QLatin1Char(',')));
    }
    void showProfileName(const QString& name) override
    {
        shownName = name;
        calls << QStringLiteral("name ") + name;
    }
    void showProfilePages(int profileIndex) override { calls << QStringLiteral("pages %1").arg(profileIndex); }
    void setPanelLightConfig(const colorInfoData& config) override
    {
        calls << QStringLiteral("panel %1/%2").arg(config.ledKeyboardOrSide).arg(config.ledType);
    }
    void clearBasicColors() override { calls << QStringLiteral("clearBasicColors"); }
    void showMusicalRhythm(bool passThroughLightingTab) override
    {
        calls << QStringLiteral("musicalRhythm %1").arg(passThroughLightingTab ? 1 : 0);
    }
    void showChangedProfileList() override { calls << QStringLiteral("profileList"); }

    int page = 0;
    QString shownName;
    QStringList calls;
};

// Answers the profile questions as a user would have.
class FakeProfileDialogs : public ProfileDialogs
{
public:
    // Returns preset answers and counts how often a reset was asked for.
    QString chooseExportFolder(const QString&) override { return exportFolder; }
    QString chooseImportFile(const QString&) override { return importFile; }
    bool confirmReset() override
    {
        ++resetQuestions;
        return resetAnswer;
    }

    QString exportFolder;
    QString importFile;
    bool resetAnswer = true;
    int resetQuestions = 0;
};

// The device control's logic around one loaded simulated keyboard: its files
// loaded as the page loads them, its link open and forwarding to the input
// dispatch, whose capability answers reach the light commands.
class DeviceLogicFixture
{
public:
    static QString model() { return QStringLiteral("Board15RGB"); }
    static QString serial() { return QStringLiteral("00112233445566778899aabbccddeeff"); }

    // kb takes the board that sim plugs in, so sim must be declared first, and it is.
    DeviceLogicFixture()
        : kb(sim.plug())
        , files(&store)
        , executor(&context, &clipboard, &launcher)
        , lights(&context, &files)
        , custom(&context, &files, &lights)
        , profiles(&context, &files, &executor, &lights, &view, &dialogs)
        , dispatcher(&context, &executor)
    {
        // Custom light commands and the store are attached before the device files are loaded.
        lights.setCustomLightCommands(&custom);
        context.setStore(&store);
        // Every fixture starts with a keyboard seen for the first time.
        QDir(DDataManager::getInstance()->getUserConfigPath() + QLatin1Char('/') + model()).removeRecursively();
        files.setKeyPathContext(&context);
        // The result is kept in loaded for tests to check, and construction continues either way.
        loaded = files.loadDevice(model(), serial());
        link = std::make_unique<MainHidInterFace>(1, kb.model());
        link->hidOpenPath(kb.vendorId(), kb.productId(), kb.path());
        dispatcher.connectLink(link.get());
        // The capability signals are wired to the light commands before the link starts, so that
        // early answers are not lost.
        QObject::connect(&dispatcher, &InputReportDispatcher::sigKeyboardLightCapabilities, &lights,
                         &LightCommands::dealKeyboardLightInfo);
        QObject::connect(&dispatcher, &InputReportDispatcher::sigSideLightCapabilities, &lights,
                         &LightCommands::dealSideLightInfo);
        link->start();
        context.setCurrentHid(link.get());
        // Waits for one write of command 0x15, then clears the record so that sent() shows only
        // what the test itself causes.
        kb.waitForWrites(1, 0x15);
        kb.clearWrites();
    }

    // Detaches the link from the context, closes the link and waits on it. It then delivers events
    // still posted to the dispatcher before members are destroyed.
    ~DeviceLogicFixture()
    {
        context.setCurrentHid(nullptr);
        link->hidApi_Close();
        link->wait();
        QCoreApplication::sendPostedEvents(&dispatcher);
    }

    QByteArray path() const { return files.profileFilePathText(); }
    QString deviceFolder() const { return files.deviceFolder(); }
    QString lightIni(int profile) const { return files.profileLightConfigPath(profile); }
    int iniValue(const QString& iniPath, const QString& key) const
    {
        QSettings settings(iniPath, QSettings::IniFormat);
        // Returns -1 when the key is absent.
        return settings.value(key, -1).toInt();
    }

    QStringList profileList() const
    {
        QList<IndexNamePair> pairs;
        // The const_cast is needed because SelectAllProfileNodes is not const. Each line reads as
        // the index, a space and the name.
        const_cast<xmlInterface&>(store).SelectAllProfileNodes(path().constData(), &pairs);
        QStringList lines;
        for (const IndexNamePair& p : pairs)
            lines << p.index + QLatin1Char(' ') + p.name;
        return lines;
    }

    // Index attributes of the profile file's config nodes, in file order.
    QStringList fileOrder() const
    {
        const QByteArray bytes = readBytes(files.profileFilePath());
        QStringList order;
        int at = 0;
        while ((at = bytes.indexOf("<config index=\"", at)) >= 0) {
            // Skips the 15 characters of the search text. For example, <config index="2"> yields
            // "2".
            at += 15;
            order << QString::fromUtf8(bytes.mid(at, bytes.indexOf('"', at) - at));
        }
        return order;
    }

    void addLightItem(int profile, int list, int ledType, int modeType = 1)
    {
        // Fixed colour values 10/20/30 and 40/50/60 make the added item easy to recognise in files
        // and reports.
        colorInfoData c = defaultColorInfoData(list, ledType);
        c.ledModeType = modeType;
        c.ledModeR = 10;
        c.ledModeG = 20;
        c.ledModeB = 30;
        c.ledBgR = 40;
        c.ledBgG = 50;
        c.ledBgB = 60;
        store.AddLightItem(path().constData(), QByteArray::number(profile).constData(), c);
    }

    // Reports of a command written after the last clearWrites.
    QList<QByteArray> sent(int command) const { return kb.reports(command); }

    SimulatedKeyboards sim;
    SimKeyboard kb;
    xmlInterface store;
    KeyPathContext context;
    DeviceFiles files;
    FakeTextClipboard clipboard;
    FakeApplicationLauncher launcher;
    KeyFunctionExecutor executor;
    LightCommands lights;
    CustomLightCommands custom;
    FakeProfileView view;
    FakeProfileDialogs dialogs;
    ProfileOperations profiles;
    InputReportDispatcher dispatcher;
    std::unique_ptr<MainHidInterFace> link;
    bool loaded = false;
};

} // namespace kbtest
