#pragma once

#include <QString>
#include <QStringList>

// Files a killed run leaves in the program's own folders:
// - "<settings>.ini.lock" that no process holds: QSettings would wait for its
//   stale time (about 30 s) before every write to that settings file, and an
//   empty one (killed between creating and filling it) names no owner, so Qt
//   cannot tell that its owner is gone;
// - temporary files of saves that never finished: "<file>.xml.XXXXXX" and
//   "<file>.ini.XXXXXX" (six letters or digits) of QSaveFile, and the
//   "<file>.xml.new" a new profile file is built in.
// Run once at start, after the single-instance guard is taken (no other copy
// of the program writes there) and before any settings file is written.
class LeftoverFiles
{
public:
    // Removes such files from folder and every folder below it (symbolic
    // links are not followed). Returns the paths removed.
    static QStringList removeFrom(const QString& folder);

    // Whether path is a lock file that no process holds (checked with the
    // advisory lock QLockFile keeps on it while it is held).
    static bool isUnheldLock(const QString& path);

    // Whether a file of this name is left over from an unfinished save.
    static bool isUnfinishedSave(const QString& fileName);
};
