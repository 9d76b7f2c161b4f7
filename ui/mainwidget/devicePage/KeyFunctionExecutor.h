#pragma once

#include "core/HidReportProtocol.h"
#include "core/KeyAssignRecord.h"

#include <QHash>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <mutex>
#include <vector>

class ApplicationLauncher;
class KeyLightReaction;
class KeyPathContext;
class MacroPlaybackControl;
class ProfileSwitchRequest;
class TextClipboard;
class xmlInterface;

// Carries out, in software, the function that the current profile gives a
// key: most functions add or remove HID usages in one composed key state that
// goes back to the keyboard as report 0x04; multimedia and mouse functions
// send their own reports (0x06, 0x13); text, launching an application and
// switching profiles act on the computer.
//
// Key events and the function operations run on the GUI thread. Key events
// whose functions only change the composed key state may also run on a link's
// reader thread, under the context's key-event lock; the setters of what they
// read (key table, light reaction) take that lock. composeKey, the writers
// and the mouse-state change of macro playback may also run on the macro
// thread: the composed state, its fill index and the mouse state change and
// are copied only under m_keyMutex, which is never held while another lock is
// taken.
class KeyFunctionExecutor
{
public:
    static constexpr int kKeyCount = 256;
    using KeyState = std::array<unsigned char, 8>;

    KeyFunctionExecutor(KeyPathContext* context, TextClipboard* clipboard, ApplicationLauncher* launcher);
    ~KeyFunctionExecutor();
    KeyFunctionExecutor(const KeyFunctionExecutor&) = delete;
    KeyFunctionExecutor& operator=(const KeyFunctionExecutor&) = delete;

    void setMacroControl(MacroPlaybackControl* macros);
    void setProfileSwitch(ProfileSwitchRequest* profileSwitch);

    // Light reaction of the reactive effects: the engine (null while there is
    // none), whether the keyboard's light capabilities have arrived, the
    // keyboard effect selected on the device page, and each drawn key's place
    // in the light grid by key code, as QPoint(column, row).
    void setLightReaction(KeyLightReaction* reaction);
    void setLightInfoLoaded(bool loaded);
    void setKeyboardLightType(int ledType);
    void setKeyPositions(const QHash<int, QPoint>& positions);

    // ---- key table ----
    static KeyAssignRecord defaultRecord(int keyCode);
    void resetKeyTable();
    void setKeyAssignRecord(int keyCode, const KeyAssignRecord& record);
    KeyAssignRecord keyAssignRecord(int keyCode) const;
    // Resets the table and fills it from the profile's key items; returns the
    // key codes loaded, in file order (codes outside 0..255 are skipped).
    QStringList loadKeyTable(xmlInterface* store, const QString& profileFilePath, int profileIndex);
    // Reads one key's item again (its default when the profile has none).
    void loadKeyAssignRecord(xmlInterface* store, const QString& profileFilePath, int profileIndex, int keyCode);

    // ---- key events ----
    // True when the events of these keys, pressed or released now, would only
    // change the composed key state: no light reaction, and every function
    // involved (assigned, or what a held key was pressed with) is the key's
    // own, a remap, a combination or disabled. Under the key-event lock.
    bool answersWithKeyStateAlone(const std::vector<int>& keyCodes) const;
    // command 0x04 or 0x06, category an EventCategory, isDown 1 or 0. bit is
    // the bit of report 0x06 that changed (-1: found from the key code).
    void dealWithCustomEvent(int command, int category, int keyCode, int isDown, int bit = -1);

    // Nothing held any more: no pressed key, no composed usage, mouse
    // button or media bit. Under the key-event lock; nothing is written.
    void forgetHeldKeys();
    // Forgets what is held, as above, and lets the selected keyboard go of
    // it: the empty key state where a usage was composed, the mouse release
    // where a button or the wheel was held, the media release where a media
    // bit was set. Under the key-event lock; macro playback has ended.
    void letGoOfHeldKeys();

    // ---- composed state ----
    void composeKey(int usage, int isDown);
    KeyState sixKeyState() const;
    // Usage slots of the composed state not yet taken.
    int freeSlots() const;

    // ---- writers (to the selected keyboard) ----
    void writeSixKey();
    void sendMultimediaWebToolData(const unsigned char* bytes);
    void writeMouseKey();

    // ---- report 0x06 bookkeeping ----
    // Sum of the bit values of one category's bits whose keys run a function.
    int temporaryNum(int category) const;
    // The bytes last sent (or about to be sent) as report 0x06.
    void setMultimediaState(unsigned char media, unsigned char browser, unsigned char tools);
    const unsigned char* multimediaState() const { return m_multimediaState; }

    // ---- function operations ----
    void playCombinationKey(const QString& text, int isDown);
    void playMultimedia(int action, int isDown);
    void playMouseKey(int action, int isDown);
    void playText(const QString& text, int isDown);
    void switchProfileByKey(int index, int isDown);
    void launchApplication(const QString& path, int isDown);
    void playShortcut(int action, int isDown);

    // Mouse buttons (bit values) pressed or released by macro playback; the
    // mouse state is written. The wheel stays as the wheel keys held make it.
    void changeMouseButtons(int buttonBits, bool press);

    // Text of a record field read as an integer the way the stored files are
    // meant: leading digits, 0 for none.
    static int fieldToInt(const char* text);

private:
    static std::vector<KeyAssignRecord> defaultTable();
    void replaceKeyTable(std::vector<KeyAssignRecord>& table);
    static bool keyStateAlone(const KeyAssignRecord& record);
    bool reactsWithLight() const;
    void reactWithLight(int keyCode, bool isDown);
    void perform(const KeyAssignRecord& record, int command, int category, int keyCode, bool isDown, int bit);
    void countMediaBit(int category, int keyCode, bool isDown, int bit);
    static int eventSlot(int category, int keyCode, int bit);
    void changeButtonCounts(int buttonBits, bool press);
    void changeWheelHolds(int wheelStep, bool press);
    unsigned char buttonByte() const;
    unsigned char wheelByte() const;
    // Queues on the selected keyboard; logs a failure, and success when given.
    void queueReport(const HidOutputReport& report, const char* failureLine, const char* successLine = nullptr) const;

    KeyPathContext* m_context;
    TextClipboard* m_clipboard;
    ApplicationLauncher* m_launcher;
    MacroPlaybackControl* m_macros = nullptr;
    ProfileSwitchRequest* m_profileSwitch = nullptr;
    KeyLightReaction* m_lightReaction = nullptr;
    bool m_isLightInfoLoading = false;
    int m_keyboardLightType = -1;
    QHash<int, QPoint> m_keyPositions;

    std::vector<KeyAssignRecord> m_keyTable;
    // What each key now held was pressed with, so that its release undoes
    // exactly that, whatever the key's assignment has become meanwhile.
    QHash<int, KeyAssignRecord> m_pressedRecords;

    // Not recursive; a plain std::mutex so that thread checkers see it.
    mutable std::mutex m_keyMutex;
    // Held by a writer from its copy of the state until the report is queued,
    // so that reports reach the keyboard in the order of their copies: the
    // last one written is always the latest state, whichever thread wrote it.
    mutable std::mutex m_writeOrderMutex;
    KeyState m_sixKeyState{};
    int m_sixKeyIndex = 2;
    // How many presses hold each mouse button; the button byte has the bits
    // of the buttons held at least once.
    std::array<int, 8> m_buttonHolds{};
    // How many presses hold the wheel up and down; the wheel byte is their
    // difference, so a release never turns the wheel the other way.
    int m_wheelUpHolds = 0;
    int m_wheelDownHolds = 0;

    unsigned char m_multimediaState[3] = {0, 0, 0};
    int m_mediaTemporaryNum = 0;
    int m_browserTemporaryNum = 0;
    int m_toolsTemporaryNum = 0;
};
