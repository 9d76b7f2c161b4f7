#pragma once

#include "core/FileOwner.h"

#include <QCoreApplication>
#include <QString>

class QMessageBox;
class QWidget;

// The message shown when one of the program's own files cannot be read or
// made: at start for the macro file, when a keyboard's profile file is
// loaded, and when a save cannot write one of the keyboard's files. It names
// the file, and another user who owns it; it does not block: the start, the
// load and the work go on without the file.
class FileProblemNotice
{
    Q_DECLARE_TR_FUNCTIONS(FileProblemNotice)
public:
    enum class Problem {
        MacroFileUnreadable,
        MacroFileNotCreated,
        ProfileFileUnreadable,
        KeyboardFileNotWritten,
    };

    static QString title();
    // owner: another user who owns the file (or its folder), named in the
    // text of a file not written.
    static QString text(Problem problem, const QString& path, const FileOwner& owner = FileOwner());

    // Shows the message over the parent's window once that window is up
    // (never before the event loop runs), so that it stands above it. While
    // a message stands in the parent's window, or waits for it, a further
    // file is added to it (one paragraph per file) rather than shown in a box
    // of its own; a file it names already is not added twice. Returns the
    // message box.
    static QMessageBox* show(QWidget* parent, Problem problem, const QString& path,
                             const FileOwner& owner = FileOwner());
};
