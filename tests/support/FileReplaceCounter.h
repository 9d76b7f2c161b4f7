#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

// Counts how often a file is replaced as a whole: every save of the store
// writes a temporary file beside it and renames it over the file, which the
// kernel reports as one move into the folder under the file's name.
namespace kbtest {

class FileReplaceCounter
{
public:
    explicit FileReplaceCounter(const QString& path)
        : m_name(QFile::encodeName(QFileInfo(path).fileName()))
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0
            && inotify_add_watch(m_fd, QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                                 IN_MOVED_TO | IN_CLOSE_WRITE)
                < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FileReplaceCounter()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileReplaceCounter(const FileReplaceCounter&) = delete;
    FileReplaceCounter& operator=(const FileReplaceCounter&) = delete;

    bool isValid() const { return m_fd >= 0; }

    // Replacements of the file since the last call (or since construction).
    int takeCount()
    {
        int count = 0;
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
            if (length <= 0)
                break;
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && std::strcmp(event->name, m_name.constData()) == 0)
                    ++count;
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
        return count;
    }

private:
    QByteArray m_name;
    int m_fd = -1;
};

} // namespace kbtest
