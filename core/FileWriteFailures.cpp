/*
 * Emits each failed save's path through one shared object, built on first use.
 */
#include "core/FileWriteFailures.h"

FileWriteFailures* FileWriteFailures::instance()
{
    static FileWriteFailures failures;
    return &failures;
}

void FileWriteFailures::report(const QString& path)
{
    emit instance()->fileNotWritten(path);
}
