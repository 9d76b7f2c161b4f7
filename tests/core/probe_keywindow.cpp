// A plain X client with a focused window of its own. It prints "ready" once
// it has the focus, then one line per key event it receives:
// "press <keysym>" or "release <keysym>" (the key's unshifted symbol).
// "--grab-with-ctrl <keysym>" first grabs Ctrl plus that key on the root
// window, as a desktop shortcut would.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    if (argc == 3 && std::strcmp(argv[1], "--grab-with-ctrl") == 0) {
        const KeyCode keycode = XKeysymToKeycode(display, XStringToKeysym(argv[2]));
        XGrabKey(display, keycode, ControlMask, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync);
    }
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0);
    XSelectInput(display, window, KeyPressMask | KeyReleaseMask | StructureNotifyMask);
    XMapWindow(display, window);
    XEvent event;
    do {
        XNextEvent(display, &event);
    } while (event.type != MapNotify);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);

    for (;;) {
        XNextEvent(display, &event);
        if (event.type != KeyPress && event.type != KeyRelease)
            continue;
        const KeySym keysym = XkbKeycodeToKeysym(display, static_cast<KeyCode>(event.xkey.keycode), 0, 0);
        const char* name = XKeysymToString(keysym);
        std::printf("%s %s\n", event.type == KeyPress ? "press" : "release", name ? name : "?");
        std::fflush(stdout);
    }
}
