/*
 * Opens its own connection to the X display named by the environment and turns each keysym, mouse
 * button or pointer position into an XTest fake event, followed by XSync so that every call
 * returns only after the server has handled it. tap and click are a press followed by a release,
 * sent through key and button. setNumLock and setAutoRepeat send no events: they change the
 * server's keyboard state through XKB and core keyboard control.
 */
#include "support/XInputInjector.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace kbtest {

// A failed open leaves m_display null, which isValid reports; the other methods do not check it.
XInputInjector::XInputInjector()
    : m_display(XOpenDisplay(nullptr))
{
}

XInputInjector::~XInputInjector()
{
    // Nothing to close when the open failed.
    if (m_display)
        XCloseDisplay(m_display);
}

bool XInputInjector::key(unsigned long keysym, bool press)
{
    const KeyCode keycode = XKeysymToKeycode(m_display, keysym);
    // A keycode of 0 means the current keymap has no key for the symbol, so no event is sent.
    if (keycode == 0)
        return false;
    XTestFakeKeyEvent(m_display, keycode, press ? True : False, CurrentTime);
    XSync(m_display, False);
    return true;
}

bool XInputInjector::tap(unsigned long keysym)
{
    // The && means no release is sent when the press could not be sent.
    return key(keysym, true) && key(keysym, false);
}

void XInputInjector::button(int button, bool press)
{
    XTestFakeButtonEvent(m_display, static_cast<unsigned>(button), press ? True : False, CurrentTime);
    XSync(m_display, False);
}

void XInputInjector::click(int button)
{
    // this-> is needed because the parameter named button hides the member function.
    this->button(button, true);
    this->button(button, false);
}

void XInputInjector::moveTo(int x, int y)
{
    // Screen -1 lets XTest use the screen the pointer is on now.
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    XSync(m_display, False);
}

void XInputInjector::setNumLock(bool on)
{
    // The modifier bits the keymap binds to Num_Lock; when none are bound the mask is 0 and the
    // lock below changes nothing.
    const unsigned mask = XkbKeysymToModifiers(m_display, XK_Num_Lock);
    XkbLockModifiers(m_display, XkbUseCoreKbd, mask, on ? mask : 0);
    XSync(m_display, False);
}

void XInputInjector::setAutoRepeat(unsigned long keysym, unsigned delayMs, unsigned intervalMs)
{
    // The rate is server-wide, then global repeat is switched on, then repeat is set for this
    // key's keycode alone, which overrides a keymap that marks it as non-repeating.
    XkbSetAutoRepeatRate(m_display, XkbUseCoreKbd, delayMs, intervalMs);
    XAutoRepeatOn(m_display);
    XKeyboardControl control;
    control.key = XKeysymToKeycode(m_display, keysym);
    control.auto_repeat_mode = AutoRepeatModeOn;
    XChangeKeyboardControl(m_display, KBKey | KBAutoRepeatMode, &control);
    XSync(m_display, False);
}

} // namespace kbtest
