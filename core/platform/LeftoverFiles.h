#pragma once

#include <QString>
#include <QStringList>

// Files a killed run leaves in the program's own folders, and that the
// program can prove are its own:
// - "<settings>.ini.lock" that no process holds, and that is empty or holds
//   what QLockFile writes into a lock: QSettings would wait for its stale
//   time (about 30 s) before every write to that settings file, and an empty
//   one (killed between creating and filling it) names no owner, so Qt
//   cannot tell that its owner is gone;
// - "<settings>.ini.lock.rmlock" that no process holds and that holds what
//   QLockFile writes into a lock: made while a stale settings lock is taken
//   away;
// - "velmarProFile.xml.new" in a keyboard's folder ("<model>/<serial>/"),
//   the file the keyboard's new profile file is built in.
// Nothing else goes, whatever its name: a backup the user put beside a file
// ("velmarProFile.xml.backup", "ProfileConfig.ini.201412"), a file of the
// user's that happens to bear one of these names but holds something else
// or lies elsewhere ("notes.ini.lock" with text, "MyBackups/
// velmarProFile.xml.new") are the user's, and the temporary files of Qt's
// saves ("ProfileConfig.ini.AbCdEf", left when a save is killed) hold the
// user's settings and cannot be told from a copy of the user's.
// Run once at start, only after the single-instance guard is taken (no other
// copy of the program writes there) and before any settings file is written.
class LeftoverFiles
{
public:
    // Removes such files from folder and every folder below it (symbolic
    // links are not followed). Returns the paths removed.
    static QStringList removeFrom(const QString& folder);

    // Whether path is a lock file that no process holds (checked with the
    // advisory lock QLockFile keeps on it while it is held).
    static bool isUnheldLock(const QString& path);

    // Whether the file holds what QLockFile writes: the process id, the
    // application name and the host name, and on newer Qt the machine and
    // boot ids, one per line.
    static bool holdsLockFileContent(const QString& path);

    // Whether path, below folder, names a file of ours that a killed run
    // left.
    static bool isLeftover(const QString& folder, const QString& path);

    // Whether the path, relative to the settings folder, names a file in a
    // keyboard's folder ("<model>/<serial>/<file>").
    static bool isKeyboardFolderFile(const QString& relativePath);
};
