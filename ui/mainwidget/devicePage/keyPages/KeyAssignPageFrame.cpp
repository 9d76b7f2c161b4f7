/*
 * Holds one page's link, store, key, file paths and profile index, and moves the key's item
 * between the profile file and a fixed-size KeyAssignRecord through the xmlInterface store. Reads
 * look the item up by the profile index and key usage as decimal text, then judge the result with
 * readNumber. Writes build the whole record first, then give the store one edit callback: the
 * page's extra changes run first, then the key's item is deleted and added again. Listings return
 * the index and name pairs of the macro or profile file.
 */
#include "KeyAssignPageFrame.h"

#include "core/FixedText.h"
#include "core/xmlInterface.h"

#include <QChar>
#include <climits>
#include <cstring>

void KeyAssignPageFrame::setContext(MainHidInterFace* link, xmlInterface* store)
{
    m_link = link;
    m_store = store;
}

void KeyAssignPageFrame::setKey(int keyDec, const QString& keyCharacter)
{
    m_keyDec = keyDec;
    m_keyCharacter = keyCharacter;
}

void KeyAssignPageFrame::copyPath(char (&buffer)[PathBufferSize], const char* path)
{
    // Emptying the buffer first means a null or too long path leaves an empty string, never the
    // previous path.
    buffer[0] = '\0';
    if (path == nullptr)
        return;
    // strnlen scans at most 256 bytes. A 255-byte path gives 255 and is copied with its
    // terminator; a 256-byte path gives 256 and is refused.
    const std::size_t length = strnlen(path, PathBufferSize);
    if (length >= PathBufferSize)
        return;
    std::memcpy(buffer, path, length + 1);
}

void KeyAssignPageFrame::setFilePaths(const char* macroFilePath, const char* profileFilePath)
{
    copyPath(m_macroFilePath, macroFilePath);
    copyPath(m_profileFilePath, profileFilePath);
}

void KeyAssignPageFrame::setProfileIndex(int profileIndex)
{
    m_profileIndex = profileIndex;
}

QByteArray KeyAssignPageFrame::keyCodeText() const
{
    return QByteArray::number(m_keyDec);
}

QByteArray KeyAssignPageFrame::profileKeyText() const
{
    return QByteArray::number(m_profileIndex);
}

bool KeyAssignPageFrame::readItem(KeyAssignRecord* record) const
{
    // Because of this preset, a record whose key code the store does not fill reads as -1, and the
    // method returns false.
    FixedText::copy(record->keyCode, "-1");
    if (m_store == nullptr)
        return false;
    // For profile 1 and key 4 the lookup texts are "1" and "4". The temporary arrays live until
    // the call ends, so their constData pointers stay valid.
    m_store->SelectKeyItem(m_profileFilePath, profileKeyText().constData(),
                           keyCodeText().constData(), record);
    return readNumber(record->keyCode) != -1;
}

bool KeyAssignPageFrame::readOwnItem(OperateType type, KeyAssignRecord* record) const
{
    // The kind is compared only after an item was found. A stored operateType of "1" passes for
    // Macro and fails for every other kind.
    return readItem(record) && readNumber(record->operateType) == static_cast<int>(type);
}

bool KeyAssignPageFrame::writeItem(OperateType type, const QByteArray& value,
                                   const QByteArray& repeatNum, const QByteArray& mode,
                                   const SameSaveChanges& before) const
{
    // The value must be shorter than the Value field so the terminator fits. A key of -1, the
    // default, means setKey never supplied one.
    KeyAssignRecord item;
    // A value is stored whole or not at all: a cut text or path would be
    // another assignment than the one shown.
    if (m_store == nullptr || m_keyDec < 0 || value.size() >= int(sizeof(item.Value)))
        return false;
    FixedText::copy(item.keyCode, keyCodeText().constData());
    FixedText::copy(item.keyChar, keyCharText(m_keyCharacter).constData());
    FixedText::copy(item.operateType, QByteArray::number(static_cast<int>(type)).constData());
    FixedText::copy(item.repeatNum, repeatNum.constData());
    FixedText::copy(item.mode, mode.constData());
    FixedText::copy(item.Value, value.constData());
    // One save: a crash or a full disk never leaves the key without its item.
    return m_store->EditKeyAssignments(
        m_profileFilePath, profileKeyText().constData(),
        [&](xmlInterface::KeyAssignmentEdit& edit) {
            // The page's own changes run first inside the same edit, so they are saved or lost
            // together with the item.
            if (before)
                before(edit);
            edit.deleteKeyItem(item.keyCode);
            edit.addKeyItem(item);
        });
}

bool KeyAssignPageFrame::deleteItem(const SameSaveChanges& before) const
{
    if (m_store == nullptr || m_keyDec < 0)
        return false;
    // The key code is held in a local because the callback captures it by reference and passes its
    // data pointer on.
    const QByteArray keyCode = keyCodeText();
    return m_store->EditKeyAssignments(m_profileFilePath, profileKeyText().constData(),
                                       [&](xmlInterface::KeyAssignmentEdit& edit) {
                                           if (before)
                                               before(edit);
                                           edit.deleteKeyItem(keyCode.constData());
                                       });
}

QByteArray KeyAssignPageFrame::keyCharText(const QString& label)
{
    QString latin1;
    latin1.reserve(label.size());
    for (int i = 0; i < label.size(); ++i) {
        const QChar c = label.at(i);
        // A surrogate pair is one character and becomes one "?".
        if (c.isHighSurrogate() && i + 1 < label.size() && label.at(i + 1).isLowSurrogate())
            ++i;
        // Each UTF-16 unit up to 0xFF is kept, so "é" stays and later becomes two UTF-8 bytes,
        // while "€" becomes "?". For a surrogate pair, the high half is above 0xFF and gives the
        // "?".
        latin1.append(c.unicode() <= 0xFF ? c : QLatin1Char('?'));
    }
    return latin1.toUtf8();
}

QList<IndexNamePair> KeyAssignPageFrame::readListing(Listing listing) const
{
    QList<IndexNamePair> entries;
    if (m_store == nullptr)
        return entries;
    if (listing == Listing::Macros)
        m_store->SelectAllNodes(m_macroFilePath, &entries);
    else
        m_store->SelectAllProfileNodes(m_profileFilePath, &entries);
    return entries;
}

std::optional<IndexNamePair> KeyAssignPageFrame::listedNow(Listing listing, int index) const
{
    // Indices are stored as text: "3", " 3" and "+3" all match index 3, and text without digits
    // matches 0.
    for (const IndexNamePair& entry : readListing(listing))
        if (readNumber(entry.index.toUtf8().constData()) == index)
            return entry;
    return std::nullopt;
}

int KeyAssignPageFrame::readNumber(const char* text)
{
    if (text == nullptr)
        return 0;
    const char* p = text;
    // The blanks skipped are space and tab through carriage return, which is the C locale's
    // whitespace.
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Capping at INT_MAX + 1 keeps long digit strings from overflowing and still lets
        // "-2147483648" negate to exactly INT_MIN. "99999999999" is capped and returns INT_MAX,
        // and "12ab" gives 12.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}
