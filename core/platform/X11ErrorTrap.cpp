#include "core/platform/X11ErrorTrap.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <X11/Xlib.h>

struct X11ErrorTrapRegistry
{
    QMutex mutex;
    QSet<Display*> ownConnections;
    QList<X11ErrorTrap*> traps; // innermost last
    XErrorHandler previous = nullptr;
    bool installed = false;

    static X11ErrorTrapRegistry& get()
    {
        static X11ErrorTrapRegistry registry;
        return registry;
    }

    static int onError(Display* display, XErrorEvent* error)
    {
        X11ErrorTrapRegistry& r = get();
        XErrorHandler previous = nullptr;
        {
            QMutexLocker lock(&r.mutex);
            if (r.ownConnections.contains(display)) {
                for (int i = r.traps.size() - 1; i >= 0; --i) {
                    if (r.traps.at(i)->m_display == display) {
                        r.traps.at(i)->m_failed.append(error->serial);
                        return 0;
                    }
                }
                qDebug() << "X error on the input connection, code" << int(error->error_code)
                         << "request" << int(error->request_code);
                return 0;
            }
            previous = r.previous;
        }
        return previous ? previous(display, error) : 0;
    }

    // Installed once and never removed: another library may have chained
    // its own handler after ours.
    void install()
    {
        if (installed)
            return;
        installed = true;
        previous = XSetErrorHandler(&X11ErrorTrapRegistry::onError);
    }
};

X11ErrorTrap::X11ErrorTrap(Display* display)
    : m_display(display)
{
    X11ErrorTrapRegistry& r = X11ErrorTrapRegistry::get();
    QMutexLocker lock(&r.mutex);
    r.install();
    r.traps.append(this);
}

X11ErrorTrap::~X11ErrorTrap()
{
    X11ErrorTrapRegistry& r = X11ErrorTrapRegistry::get();
    QMutexLocker lock(&r.mutex);
    r.traps.removeOne(this);
}

bool X11ErrorTrap::sync()
{
    XSync(m_display, False);
    X11ErrorTrapRegistry& r = X11ErrorTrapRegistry::get();
    QMutexLocker lock(&r.mutex);
    return m_failed.isEmpty();
}

QList<unsigned long> X11ErrorTrap::failedRequests() const
{
    X11ErrorTrapRegistry& r = X11ErrorTrapRegistry::get();
    QMutexLocker lock(&r.mutex);
    return m_failed;
}

void X11ErrorTrap::adoptConnection(Display* display)
{
    X11ErrorTrapRegistry& r = X11ErrorTrapRegistry::get();
    QMutexLocker lock(&r.mutex);
    r.install();
    r.ownConnections.insert(display);
}

void X11ErrorTrap::releaseConnection(Display* display)
{
    X11ErrorTrapRegistry& r = X11ErrorTrapRegistry::get();
    QMutexLocker lock(&r.mutex);
    r.ownConnections.remove(display);
}
