#pragma once

#include <QMutex>
#include <QString>

class QByteArray;
class TiXmlDocument;

// Loading and saving of whole XML documents for the store. One process-wide
// lock serialises every access, so a reader on another thread (macro playback)
// never meets a file in the middle of a change; saves go to a temporary file in
// the same folder that then replaces the file, so a crash or a full disk never
// leaves half a file behind.
class XmlFileAccess
{
public:
    // The lock every store operation holds for its whole load-change-save.
    static QMutex& mutex();

    // Parses the file into doc, its bytes read as UTF-8 where they form it
    // and as Latin-1 where they do not. False when the file cannot be read,
    // is empty, holds a NUL byte, nests too deeply, does not parse or has no
    // root element; the file is then off limits.
    static bool load(const char* path, TiXmlDocument& doc);

    // Writes doc to path atomically. False when nothing was written: the text
    // would not load again, or not every byte reached the disk. The file on
    // disk is then the one that was there before.
    static bool save(const char* path, const TiXmlDocument& doc);

    // Whether load() would accept the file; takes the lock.
    static bool isLoadable(const QString& path);

    // Parses text that must be strict UTF-8 (what load() makes of a file's
    // bytes, or what save() is about to write).
    static bool parse(const QByteArray& text, TiXmlDocument& doc);
};
