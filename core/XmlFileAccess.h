#pragma once

#include <QMutex>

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

    // Parses the file (UTF-8) into doc. False when the file cannot be read,
    // does not parse or has no root element; the file is then off limits.
    static bool load(const char* path, TiXmlDocument& doc);

    // Writes doc to path atomically. False when nothing was written.
    static bool save(const char* path, const TiXmlDocument& doc);
};
