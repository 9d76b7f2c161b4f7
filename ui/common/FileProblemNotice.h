#pragma once

#include <QCoreApplication>
#include <QString>

class QMessageBox;
class QWidget;

// The message shown when one of the program's own files cannot be read or
// made: at start for the macro file, and when a keyboard's profile file is
// loaded. It names the file and says that the file was left as it is. It does
// not block: the start and the load go on without the file.
class FileProblemNotice
{
    Q_DECLARE_TR_FUNCTIONS(FileProblemNotice)
public:
    enum class Problem {
        MacroFileUnreadable,
        MacroFileNotCreated,
        ProfileFileUnreadable,
    };

    static QString title();
    static QString text(Problem problem, const QString& path);

    // Shows the message over the parent's window once that window is up
    // (never before the event loop runs), so that it stands above it. While
    // a message stands in the parent's window, or waits for it, a further
    // file is added to it (one paragraph per file) rather than shown in a box
    // of its own; a file it names already is not added twice. Returns the
    // message box.
    static QMessageBox* show(QWidget* parent, Problem problem, const QString& path);
};
