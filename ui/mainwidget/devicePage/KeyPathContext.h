#pragma once

#include "core/HidReportProtocol.h"

#include <QByteArray>
#include <QString>

#include <mutex>

class MainHidInterFace;
class xmlInterface;

// What the key path works on: the link of the selected keyboard, the store,
// and the profile file with its current profile. Set by the device page on the
// GUI thread; read by the key path on the GUI thread or a link's reader thread
// and by macro playback on its own thread, so every access is locked.
class KeyPathContext
{
public:
    enum class QueueResult { Queued, Failed, NoLink };

    // Held by a link's reader thread while it answers a key state itself, and
    // by the GUI thread while it changes what such an answer depends on (the
    // key table, the light reaction, the selected link). Taken before any
    // other lock of the key path; never held by macro playback.
    std::unique_lock<std::mutex> lockKeyEvents() const;

    void setStore(xmlInterface* store);
    xmlInterface* store() const;

    // The selected keyboard's link (null when none). Once this returns, no
    // report is being queued on the previous link any more.
    void setCurrentHid(MainHidInterFace* link);
    // The same, for a caller that holds the key-event lock already.
    void setCurrentHid(MainHidInterFace* link, const std::unique_lock<std::mutex>& keyEventsHeld);
    MainHidInterFace* currentHid() const;
    bool isCurrentHid(const MainHidInterFace* link) const;

    // Queues the report on the selected keyboard's link.
    QueueResult queueReport(const HidOutputReport& report) const;

    // The loaded keyboard's profile; an empty path while none is loaded.
    void setProfile(const QString& profileFilePath, int profileIndex);
    QString profileFilePath() const;
    int profileIndex() const;
    // Path (UTF-8, as the store takes it) and index read together.
    struct Profile
    {
        QByteArray path;
        int index = 1;
    };
    Profile profile() const;

private:
    mutable std::mutex m_keyEventMutex;
    mutable std::mutex m_mutex;
    // Held while a report is queued, so that the link is not swapped meanwhile.
    mutable std::mutex m_linkMutex;
    xmlInterface* m_store = nullptr;
    MainHidInterFace* m_currentHid = nullptr;
    QString m_profileFilePath;
    int m_profileIndex = 1;
};
