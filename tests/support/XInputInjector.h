#pragma once

typedef struct _XDisplay Display;

namespace kbtest {

// Types keys and moves the pointer on the test's X display through XTest, as
// a person at the keyboard would. Every call returns once the server has
// processed the event.
class XInputInjector
{
public:
    XInputInjector();
    ~XInputInjector();
    XInputInjector(const XInputInjector&) = delete;
    XInputInjector& operator=(const XInputInjector&) = delete;

    bool isValid() const { return m_display != nullptr; }
    // False when the keymap has no key for the symbol.
    bool key(unsigned long keysym, bool press);
    bool tap(unsigned long keysym);
    void button(int button, bool press);
    void click(int button);
    void moveTo(int x, int y);

    void setNumLock(bool on);
    // Server-wide auto-repeat: delay and interval in milliseconds; the key
    // repeats even when the keymap says it does not (modifiers, for instance).
    void setAutoRepeat(unsigned long keysym, unsigned delayMs, unsigned intervalMs);

private:
    Display* m_display = nullptr;
};

} // namespace kbtest
