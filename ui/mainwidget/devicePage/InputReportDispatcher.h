#pragma once

#include "ui/mainwidget/devicePage/FunctionSettingCache.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <array>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class KeyFunctionExecutor;
class KeyPathContext;
class KeyReportCapture;
class MainHidInterFace;

// The entry point of the key loop: every input report that a link delivers is
// dispatched by its command byte. Key states (0x04) are compared with the
// previous one and every change becomes a key event for the key executor; the
// composed state, cleared of the combinations that game mode blocks, goes back
// to the keyboard once per report. Full key states (0x05) are echoed, media
// bits (0x06) run their keys' functions and go back without the bits taken
// over, handshake answers set game mode and the light capability answers are
// handed on.
//
// Only the selected keyboard's reports are carried out, and every answer goes
// to that keyboard. Another keyboard whose link still forwards, and the
// selected one when its files could not be loaded, get their key states back
// unchanged, as a link that does not forward gives them back itself.
//
// A key state whose keys only change the composed key state (see
// KeyFunctionExecutor::answersWithKeyStateAlone) is answered on the link's
// reader thread, under the key-event lock, so that typing never waits for the
// GUI thread. Every other report, and every report while one is still on its
// way to the GUI thread, is handled on the GUI thread, in the order read.
class InputReportDispatcher : public QObject
{
    Q_OBJECT
public:
    // KeyPageCode of the pages that capture keys from key reports.
    enum CapturePage { RemapPage = 1, CombinationPage = 2 };

    InputReportDispatcher(KeyPathContext* context, KeyFunctionExecutor* executor, QObject* parent = nullptr);
    ~InputReportDispatcher() override;

    // Takes the link's reports from its reader thread.
    void connectLink(MainHidInterFace* link);
    // Once this returns, no link calls the dispatcher any more; reports that
    // still arrive are dropped.
    void closeLinks();

    void setCapturePage(int pageCode, KeyReportCapture* page);
    // KeyPageCode of the open key assignment page (-1 none).
    void setCurrentPageCode(int pageCode);

    bool isGameMode() const { return m_isGameMode.load(); }
    // The selected keyboard runs no profile (its files could not be loaded):
    // its key states go back as it sent them.
    void setPassKeyStatesBack(bool passBack) { m_passKeyStatesBack = passBack; }
    // The selected keyboard's profile is being loaded: its key states wait
    // for the GUI thread, which handles them once the profile is in, so that
    // none is answered with another keyboard's table or with none.
    void setProfileLoading(bool loading) { m_profileLoading = loading; }

    // Nothing is held any more, whatever was: the next key state is told
    // against an empty one and nothing composed before goes back with it.
    // Nothing is written.
    void forgetHeldKeys();
    // After a stop: nothing is held any more, and the links take key states
    // again, under one hold of the key-event lock, so that no key state is
    // answered against what was held before the stop.
    void resumeAfterStop(const QList<MainHidInterFace*>& links);
    // The selection moves to another keyboard (null: none). Under one hold of
    // the key-event lock, so that no key state is answered in between: when
    // letGo and the keyboard left is still open, what the program holds on it
    // is let go there (see KeyFunctionExecutor::letGoOfHeldKeys); then the
    // key path takes the new link and holds nothing. Macro playback has been
    // ended before.
    void changeSelectedKeyboard(MainHidInterFace* link, bool letGo);

    // On the GUI thread. Takes ownership of data (a 64-byte heap copy from the
    // link) and frees it.
    void handleInputReport(MainHidInterFace* source, unsigned char* data, int length);

    static int modifierBitToUsage(int modifierByte);
    // Echo of a full key state: output report 0x05 with bytes 6..18 of it.
    void writeFullKey(const unsigned char* report, int length);

signals:
    // Light capability answers: effect numbers, speed and brightness maxima.
    void sigKeyboardLightCapabilities(QList<int> effects, int speedMax, int brightnessMax);
    void sigSideLightCapabilities(QList<int> effects, int speedMax, int brightnessMax);

private slots:
    // One report read before, in the order read.
    void handleNextReportForGui();

private:
    using KeyState = std::array<unsigned char, 8>;
    struct KeyEvents
    {
        std::vector<int> presses;
        std::vector<int> releases;
    };
    struct ReportForGui
    {
        QPointer<MainHidInterFace> source;
        std::unique_ptr<unsigned char[]> data;
        int length = 0;
    };
    struct LinkGate
    {
        std::mutex mutex;
        bool open = true;
    };

    void forgetHeldKeysLocked();
    void onReportFromLink(MainHidInterFace* link, const QPointer<MainHidInterFace>& source, unsigned char* data,
                          int length);
    bool answersOnReaderThread(const MainHidInterFace* link, const unsigned char* data, int length) const;
    void handleReport(MainHidInterFace* source, unsigned char* data, int length);
    static KeyState keyStateOf(const unsigned char* data, int length);
    static KeyEvents keyEventsBetween(const KeyState& now, const KeyState& before);
    void dispatch(unsigned char* data, int length);
    void offerToCapturePage(unsigned char* data, int length);
    void onKeyState(unsigned char* data, int length);
    void sendKeyEvents(const KeyState& now, const KeyState& before);
    bool releasesMakeRoomFirst(size_t pressCount, size_t releaseCount) const;
    void applyGameModeBlocking();
    void onMediaBits(const unsigned char* data, int length);
    void onLightCapabilities(const unsigned char* data, int length, bool sideLights);
    static void echoUnchanged(MainHidInterFace* source, const unsigned char* data, int length);

    KeyPathContext* m_context;
    KeyFunctionExecutor* m_executor;
    KeyReportCapture* m_remapPage = nullptr;
    KeyReportCapture* m_combinationPage = nullptr;
    std::atomic<int> m_curPageCode{-1};

    // Written by the thread that handles key states: the GUI thread, or a
    // reader thread while no report is on its way to the GUI thread.
    KeyState m_lastKeyState{};
    std::atomic<bool> m_isGameMode{false};
    std::atomic<bool> m_passKeyStatesBack{false};
    std::atomic<bool> m_profileLoading{false};
    // Reports handed to the GUI thread and not yet handled there.
    std::atomic<int> m_reportsOnGui{0};
    std::mutex m_reportsForGuiMutex;
    std::deque<ReportForGui> m_reportsForGui;
    std::shared_ptr<LinkGate> m_gate = std::make_shared<LinkGate>();
    FunctionSettingCache m_functionSettings;
    unsigned char m_lastMediaBits = 0;
    unsigned char m_lastBrowserBits = 0;
    unsigned char m_lastToolsBits = 0;
};
