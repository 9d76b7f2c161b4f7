#pragma once

#include "KeyAssignTypes.h"
#include "core/KeyAssignRecord.h"
#include "core/xmlInterface.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class MainHidInterFace;

// What every key assignment page keeps and does alike: the keyboard, store,
// key, files and profile that the device control hands it, and the one way a
// key's item is read from and written to the current profile. Each page owns
// one as a member and forwards its setters to it; the pages themselves share
// no base class.
//
// Reading: a page shows an item only when it is of the page's own kind; an
// item of another kind is never shown and never changed by loading.
// Writing: the key's present item, whatever its kind, is deleted and the new
// one appended at the end of the profile's key section, so a key has at most
// one item per profile. Both happen in one save of the file, and the result
// tells whether anything was written: a missing file or profile, or no key
// given, writes nothing and reports false.
class KeyAssignPageFrame
{
public:
    static constexpr int PathBufferSize = 256;

    void setContext(MainHidInterFace* link, xmlInterface* store);
    void setKey(int keyDec, const QString& keyCharacter);
    // Copies both paths into the page's own buffers. A path that does not
    // fit (more than 255 bytes) is not kept in part: the buffer is emptied,
    // so nothing is read or written under a cut path.
    void setFilePaths(const char* macroFilePath, const char* profileFilePath);
    void setProfileIndex(int profileIndex);

    int keyDec() const { return m_keyDec; }
    QString keyCharacter() const { return m_keyCharacter; }
    MainHidInterFace* link() const { return m_link; }
    xmlInterface* store() const { return m_store; }
    int profileIndex() const { return m_profileIndex; }
    const char* macroFilePath() const { return m_macroFilePath; }
    const char* profileFilePath() const { return m_profileFilePath; }

    // Reads the key's item of the current profile into record (keyCode preset
    // to "-1" first). True when the key has an item, of whatever kind.
    bool readItem(KeyAssignRecord* record) const;
    // As readItem; true only when the item is of the given kind.
    bool readOwnItem(OperateType type, KeyAssignRecord* record) const;
    // Further changes a page makes in the same save as the key's item, run
    // before the item is replaced or removed.
    using SameSaveChanges = std::function<void(xmlInterface::KeyAssignmentEdit&)>;

    // Replaces the key's item by a new one of the given kind and value.
    // False when nothing was written.
    bool writeItem(OperateType type, const QByteArray& value, const QByteArray& repeatNum = "1",
                   const QByteArray& mode = "1", const SameSaveChanges& before = {}) const;
    // Removes the key's item, whatever its kind. False when the profile
    // could not be changed; a key without an item is no failure.
    bool deleteItem(const SameSaveChanges& before = {}) const;

    QByteArray keyCodeText() const;
    QByteArray profileKeyText() const;

    // The label as the item's keyChar: characters outside Latin-1 become
    // "?". The result is UTF-8, as the store writes every text.
    static QByteArray keyCharText(const QString& label);
    // A number as C's atoi reads it: leading blanks and one sign, then the
    // digits up to the first other character; no digits read 0. Values out
    // of int's range are clamped instead of overflowing.
    static int readNumber(const char* text);

    // What a page offers: the macros of the macro file or the profiles of the
    // profile file, in ascending order of index.
    enum class Listing { Macros, Profiles };
    QList<IndexNamePair> readListing(Listing listing) const;
    // The entry the file lists under the index as it is read now; none when
    // the file lists nothing there. An index alone does not tell an entry:
    // one deleted since the page was loaded leaves its index free for the
    // next one made.
    std::optional<IndexNamePair> listedNow(Listing listing, int index) const;

private:
    static void copyPath(char (&buffer)[PathBufferSize], const char* path);

    int m_keyDec = -1;
    QString m_keyCharacter;
    MainHidInterFace* m_link = nullptr;
    xmlInterface* m_store = nullptr;
    int m_profileIndex = 1;
    char m_macroFilePath[PathBufferSize] = {};
    char m_profileFilePath[PathBufferSize] = {};
};
