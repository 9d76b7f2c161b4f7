#pragma once

#include "ui/mainwidget/devicePage/FunctionSettingCache.h"

#include <QList>
#include <QObject>

#include <array>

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
// GUI thread only.
class InputReportDispatcher : public QObject
{
    Q_OBJECT
public:
    // KeyPageCode of the pages that capture keys from key reports.
    enum CapturePage { RemapPage = 1, CombinationPage = 2 };

    InputReportDispatcher(KeyPathContext* context, KeyFunctionExecutor* executor, QObject* parent = nullptr);

    void setCapturePage(int pageCode, KeyReportCapture* page);
    // KeyPageCode of the open key assignment page (-1 none).
    void setCurrentPageCode(int pageCode);

    bool isGameMode() const { return m_isGameMode; }
    // The selected keyboard runs no profile (its files could not be loaded):
    // its key states go back as it sent them.
    void setPassKeyStatesBack(bool passBack) { m_passKeyStatesBack = passBack; }

    // Takes ownership of data (a 64-byte heap copy from the link) and frees it.
    void handleInputReport(MainHidInterFace* source, unsigned char* data, int length);

    static int modifierBitToUsage(int modifierByte);
    // Echo of a full key state: output report 0x05 with bytes 6..18 of it.
    void writeFullKey(const unsigned char* report, int length);

public slots:
    // For the links' sigHidDataArrived: the link that sent the report is the
    // signal's sender (or, called directly, the selected link when its thread
    // index matches).
    void onHidDataArrived(unsigned char* data, int length, int threadIndex);

signals:
    // Light capability answers: effect numbers, speed and brightness maxima.
    void sigKeyboardLightCapabilities(QList<int> effects, int speedMax, int brightnessMax);
    void sigSideLightCapabilities(QList<int> effects, int speedMax, int brightnessMax);

private:
    using KeyState = std::array<unsigned char, 8>;

    void dispatch(unsigned char* data, int length);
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
    int m_curPageCode = -1;

    KeyState m_lastKeyState{};
    bool m_isGameMode = false;
    bool m_passKeyStatesBack = false;
    FunctionSettingCache m_functionSettings;
    unsigned char m_lastMediaBits = 0;
    unsigned char m_lastBrowserBits = 0;
    unsigned char m_lastToolsBits = 0;
};
