#pragma once

#include <QObject>
#include <QString>

// Where a save that could not write its file is told, beside the log: the
// XML store and the keyboard's settings files report here, and the window
// that can name the file to the user listens. A report comes on the thread of
// the save; a listener on another thread gets it queued.
class FileWriteFailures : public QObject
{
    Q_OBJECT
public:
    static FileWriteFailures* instance();
    // A save of path failed: the file is as it was before.
    static void report(const QString& path);

signals:
    void fileNotWritten(const QString& path);

private:
    FileWriteFailures() = default;
};
