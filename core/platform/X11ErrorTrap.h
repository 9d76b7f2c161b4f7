#pragma once

#include <QList>

typedef struct _XDisplay Display;

// X errors on the connections the program opens itself are collected here
// instead of reaching Xlib's default handler, which would end the process.
// A trap collects the errors of one connection while it lives.
class X11ErrorTrap
{
public:
    explicit X11ErrorTrap(Display* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits until the server has handled every request sent so far; true when
    // none of them failed.
    bool sync();
    // Serial numbers of the requests that failed so far.
    QList<unsigned long> failedRequests() const;

    // Errors on a connection of our own are never fatal, trapped or not.
    static void adoptConnection(Display* display);
    static void releaseConnection(Display* display);

private:
    friend struct X11ErrorTrapRegistry;
    Display* m_display;
    QList<unsigned long> m_failed;
};
