/*
 * Holds the key path's shared state behind three mutexes: m_mutex guards the store and profile,
 * m_linkMutex guards the selected link, and m_keyEventMutex is lent to callers through
 * lockKeyEvents. The link lock is held for the whole of queueReport. Changing the link takes the
 * key-event lock first and the link lock second, so a link swap waits both for a key state being
 * answered and for a report being queued.
 */
#include "ui/mainwidget/devicePage/KeyPathContext.h"

#include "core/MainHidInterFace.h"

void KeyPathContext::setStore(xmlInterface* store)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_store = store;
}

xmlInterface* KeyPathContext::store() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_store;
}

std::unique_lock<std::mutex> KeyPathContext::lockKeyEvents() const
{
    return std::unique_lock<std::mutex>(m_keyEventMutex);
}

// A key state being answered off the GUI thread goes to the link it came from
// before the selection changes.
void KeyPathContext::setCurrentHid(MainHidInterFace* link)
{
    setCurrentHid(link, lockKeyEvents());
}

void KeyPathContext::setCurrentHid(MainHidInterFace* link, const std::unique_lock<std::mutex>& keyEventsHeld)
{
    // The held lock is checked only by Q_ASSERT; the link lock is taken after it, keeping the
    // key-event lock first in the order.
    Q_ASSERT(keyEventsHeld.owns_lock() && keyEventsHeld.mutex() == &m_keyEventMutex);
    Q_UNUSED(keyEventsHeld)
    std::lock_guard<std::mutex> lock(m_linkMutex);
    m_currentHid = link;
}

MainHidInterFace* KeyPathContext::currentHid() const
{
    std::lock_guard<std::mutex> lock(m_linkMutex);
    return m_currentHid;
}

bool KeyPathContext::isCurrentHid(const MainHidInterFace* link) const
{
    std::lock_guard<std::mutex> lock(m_linkMutex);
    // A null argument is never current, even while no link is selected and m_currentHid is null as
    // well.
    return link && link == m_currentHid;
}

KeyPathContext::QueueResult KeyPathContext::queueReport(const HidOutputReport& report) const
{
    std::lock_guard<std::mutex> lock(m_linkMutex);
    if (!m_currentHid)
        return QueueResult::NoLink;
    // The link lock stays held through the link's own queueReport, so setCurrentHid waits until it
    // returns; any negative return counts as Failed.
    return m_currentHid->queueReport(report.data(), kHidReportSize) < 0 ? QueueResult::Failed
                                                                         : QueueResult::Queued;
}

void KeyPathContext::setProfile(const QString& profileFilePath, int profileIndex)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_profileFilePath = profileFilePath;
    m_profileIndex = profileIndex;
}

QString KeyPathContext::profileFilePath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_profileFilePath;
}

int KeyPathContext::profileIndex() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_profileIndex;
}

KeyPathContext::Profile KeyPathContext::profile() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Path and index are read under one lock, so a setProfile in between cannot pair one profile's
    // path with another's index.
    return {m_profileFilePath.toUtf8(), m_profileIndex};
}
