#include "ui/mainwidget/devicePage/LetGoBeforeStop.h"

#include "core/MainHidInterFace.h"

LetGoBeforeStop::LetGoBeforeStop(QObject* parent)
    : QObject(parent)
{
    m_bound.setSingleShot(true);
    connect(&m_bound, &QTimer::timeout, this, &LetGoBeforeStop::finish);
}

void LetGoBeforeStop::start(const QList<MainHidInterFace*>& links)
{
    if (isWaiting())
        return;
    // A link's word that was on its way when an earlier wait was called off
    // is not taken for this one.
    const unsigned wait = ++m_wait;
    for (MainHidInterFace* link : links) {
        // Connected first: the writer may be done before letGoForStop returns.
        m_connections.append(connect(
            link, &MainHidInterFace::sigLetGoWritten, this,
            [this, link, wait] {
                if (wait == m_wait)
                    onLinkLetGo(link);
            },
            Qt::QueuedConnection));
        if (link->letGoForStop())
            m_waitingFor.insert(link);
    }
    m_bound.start(MainHidInterFace::kLetGoBoundMs);
    if (m_waitingFor.isEmpty())
        QTimer::singleShot(0, this, [this, wait] {
            if (wait == m_wait)
                finish();
        });
}

void LetGoBeforeStop::onLinkLetGo(MainHidInterFace* link)
{
    m_waitingFor.remove(link);
    if (m_waitingFor.isEmpty() && isWaiting())
        finish();
}

void LetGoBeforeStop::finish()
{
    if (!isWaiting() && m_connections.isEmpty())
        return;
    endWait();
    emit sigLetGo();
}

void LetGoBeforeStop::cancel()
{
    endWait();
}

void LetGoBeforeStop::endWait()
{
    m_bound.stop();
    for (const QMetaObject::Connection& connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_waitingFor.clear();
}
