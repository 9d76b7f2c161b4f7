#include "core/WindowsHookInterface.h"

#include "core/PressedKeyTable.h"
#include "core/platform/X11InputHooks.h"

#include <QDebug>
#include <QMap>
#include <QMetaType>

namespace {

typedef QMap<QString, WindowsHookInterface*> HookRegistry;
Q_GLOBAL_STATIC(HookRegistry, hookRegistry)

const QString kRegistryKey = QStringLiteral("HOOK");

PressedKeyTable& pressedKeys()
{
    static PressedKeyTable table;
    return table;
}

// Caps Lock, Num Lock, Scroll Lock, left Ctrl and right Ctrl keep reaching
// the other windows while the hooks are installed.
const QList<int> kPassThroughKeys = {20, 144, 145, 162, 163};

// Between holdOffForStop and resumeAfterStop.
bool g_heldOff = false;
// Installed when the stop came, or asked for since and not removed.
bool g_wantedAfterStop = false;

WindowsHookInterface* registeredInstance()
{
    return hookRegistry.exists() ? hookRegistry->value(kRegistryKey, nullptr) : nullptr;
}

} // namespace

WindowsHookInterface::WindowsHookInterface(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<WPARAM>("WPARAM");
    qRegisterMetaType<LPARAM>("LPARAM");
    hookRegistry->insert(kRegistryKey, this);
}

WindowsHookInterface::~WindowsHookInterface()
{
    // An event that comes later must find no receiver rather than this one.
    if (hookRegistry.exists() && hookRegistry->value(kRegistryKey, nullptr) == this)
        hookRegistry->remove(kRegistryKey);
}

int WindowsHookInterface::startHook()
{
    pressedKeys().clear();
    return installHook();
}

int WindowsHookInterface::stopHook()
{
    uninstallHook();
    return 1;
}

int WindowsHookInterface::installHook()
{
    if (g_heldOff) {
        g_wantedAfterStop = true;
        return 1;
    }
    return installHooks();
}

int WindowsHookInterface::installHooks()
{
    X11InputHooks& hooks = X11InputHooks::instance();
    if (hooks.hasConnection() || hooks.keyboardInstalled() || hooks.mouseInstalled())
        return 1;
    if (!hooks.openConnection() || !hooks.installKeyboard(&keyboardHookProc, kPassThroughKeys)) {
        qDebug() << "Set keyboard Hook error, error code=%ld";
        // Nothing stays half installed, so a later start tries again.
        hooks.closeConnection();
        return 0;
    }
    if (!hooks.installMouse(&mouseHookProc)) {
        qDebug() << "Set mouse Hook error, error code=%ld";
        return 0;
    }
    return 1;
}

int WindowsHookInterface::uninstallHook()
{
    g_wantedAfterStop = false;
    X11InputHooks::instance().closeConnection();
    return 1;
}

void WindowsHookInterface::holdOffForStop()
{
    if (g_heldOff)
        return;
    X11InputHooks& hooks = X11InputHooks::instance();
    g_wantedAfterStop = hooks.hasConnection();
    hooks.closeConnection();
    g_heldOff = true;
}

void WindowsHookInterface::resumeAfterStop()
{
    if (!g_heldOff)
        return;
    g_heldOff = false;
    // What was held when the program stopped is not known to be held now.
    if (g_wantedAfterStop) {
        pressedKeys().clear();
        installHooks();
    }
}

bool WindowsHookInterface::isOverOwnWindow(LPARAM lParam)
{
    const auto* data = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
    return data != nullptr && X11InputHooks::instance().isOwnWindowAt(data->pt.x, data->pt.y);
}

void WindowsHookInterface::keyboardHookProc(int virtualKey, bool pressed)
{
    PressedKeyTable& table = pressedKeys();
    if (pressed) {
        if (table.contains(virtualKey))
            return; // auto-repeat
        qDebug() << "------------------------------- 1 keyIS press:" << virtualKey;
        table.append(virtualKey);
    } else {
        qDebug() << "------------------------------- 2 keyIS release:" << virtualKey;
        table.remove(virtualKey);
    }
    if (WindowsHookInterface* receiver = registeredInstance())
        emit receiver->sigKeyboardRecviveStreamEX(virtualKey, pressed ? 1 : 0);
}

void WindowsHookInterface::mouseHookProc(WPARAM message, MSLLHOOKSTRUCT& data)
{
    if (WindowsHookInterface* receiver = registeredInstance())
        emit receiver->sigMouseRecviveStream(0, message, reinterpret_cast<LPARAM>(&data));
}
