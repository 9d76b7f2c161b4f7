/*
 * Reads a keyboard model's layout JSON with cJSON into numbered key rows and a side LED list. A
 * caller gets the text from readBuiltInFile, which reads it from a temporary copy of the resource,
 * and hands it to parse, which clears the old layout first. The arrays are named
 * "EveryKeyInfo_Row0" plus a row number: row 0 holds side LEDs, rows 1 to 6 the drawn keys, which
 * get grid positions, and row 7 the name-only keys. The member helpers turn a missing or wrongly
 * typed member into 0 or an empty string rather than failing.
 */
#include "core/KeyboardLayout.h"

#include <QDebug>
#include <QFile>
#include <QTemporaryDir>

#include <cjson/cJSON.h>

#include <memory>

namespace {

// Lets the parsed root be freed on every return path of parse.
struct JsonDeleter
{
    void operator()(cJSON* json) const { cJSON_Delete(json); }
};
using JsonPtr = std::unique_ptr<cJSON, JsonDeleter>;

// A missing member, or one that is not a number, counts as 0.
int numberMember(const cJSON* object, const char* name)
{
    const cJSON* item = cJSON_GetObjectItem(object, name);
    if (!cJSON_IsNumber(item))
        return 0;
    return item->valueint;
}

QString stringMember(const cJSON* object, const char* name)
{
    const cJSON* item = cJSON_GetObjectItem(object, name);
    // A member of another type, a number for instance, gives an empty string, not its text.
    if (!cJSON_IsString(item) || !item->valuestring)
        return QString();
    return QString::fromUtf8(item->valuestring);
}

// The member written back as JSON text (a string keeps its quotes and
// escapes); empty when missing.
QString jsonTextMember(const cJSON* object, const char* name)
{
    const cJSON* item = cJSON_GetObjectItem(object, name);
    if (!item)
        return QString();
    // The printed text is allocated by cJSON and must be released with cJSON_free, as below; for
    // "Character": "A" the result is "A" with its double quotes.
    char* printed = cJSON_PrintUnformatted(item);
    if (!printed)
        return QString();
    const QString text = QString::fromUtf8(printed);
    cJSON_free(printed);
    return text;
}

QByteArray rowArrayName(int rowNumber)
{
    // For example 3 gives "EveryKeyInfo_Row03"; parse only asks for rows 0 to 7.
    return QByteArray("EveryKeyInfo_Row0") + QByteArray::number(rowNumber);
}

KeyLayoutEntry readKeyEntry(const cJSON* item)
{
    KeyLayoutEntry entry;
    entry.posX = numberMember(item, "PosX");
    entry.posY = numberMember(item, "PosY");
    entry.width = numberMember(item, "Width");
    entry.height = numberMember(item, "Height");
    entry.dec = numberMember(item, "Dec");
    entry.qtDec = numberMember(item, "qtDec");
    entry.jsonCharacter = jsonTextMember(item, "Character");
    // The caption is derived from the JSON text, not from the decoded string, so escapes survive
    // into it.
    entry.caption = KeyboardLayout::captionFromJsonText(entry.jsonCharacter, entry.dec);
    return entry;
}

SideLedLayoutEntry readSideLedEntry(const cJSON* item)
{
    SideLedLayoutEntry entry;
    entry.posX = numberMember(item, "PosX");
    entry.posY = numberMember(item, "PosY");
    entry.width = numberMember(item, "Width");
    entry.height = numberMember(item, "Height");
    entry.index = numberMember(item, "Index");
    entry.validStatus = numberMember(item, "validStatus");
    entry.sidePosition = numberMember(item, "SidePosition");
    entry.mark = stringMember(item, "Mark");
    return entry;
}

} // namespace

QString KeyboardLayout::builtInPath(const QString& fileName)
{
    return QStringLiteral(":/images/configDir/") + fileName;
}

QString KeyboardLayout::modelFileName(const QString& model)
{
    return QStringLiteral("KeyInfo_") + model + QStringLiteral(".config");
}

bool KeyboardLayout::readBuiltInFile(const QString& fileName, QByteArray* text)
{
    // The name carries a model name that a keyboard reported: it may only
    // name a file, never a path.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName == QLatin1String("..")
        || fileName == QLatin1String("."))
        return false;
    // Built-in files are parsed from a private copy, never from the resource
    // itself; the copy goes away with the folder.
    QTemporaryDir folder;
    // No usable temporary folder means no layout, the same as a missing file.
    if (!folder.isValid())
        return false;
    const QString copyPath = folder.filePath(fileName);
    // This copy fails when the resource does not exist, which is how a model without a built-in
    // file is detected.
    if (!QFile::copy(builtInPath(fileName), copyPath))
        return false;
    QFile copy(copyPath);
    if (!copy.open(QIODevice::ReadOnly))
        return false;
    *text = copy.readAll();
    return true;
}

QString KeyboardLayout::captionFromJsonText(const QString& jsonText, int dec)
{
    // Any other key only loses its double quotes: JSON text "A" in quotes gives A.
    if (dec == ApostropheCode)
        return QStringLiteral("' \"");
    QString caption = jsonText;
    caption.remove(QLatin1Char('"'));
    return caption;
}

void KeyboardLayout::clear()
{
    m_introduction.clear();
    m_hasSideLights = false;
    m_isoEnter = false;
    for (QVector<KeyLayoutEntry>& row : m_rows)
        row.clear();
    m_sideLeds.clear();
}

bool KeyboardLayout::parse(const QByteArray& text)
{
    // Clearing first is what leaves an empty layout when the text is not JSON.
    clear();
    JsonPtr root(cJSON_ParseWithLength(text.constData(), static_cast<size_t>(text.size())));
    if (!root)
        return false;

    const cJSON* keyboard = cJSON_GetObjectItem(root.get(), "Keyboard");
    if (cJSON_IsObject(keyboard)) {
        m_introduction = stringMember(keyboard, "KeyboardIntroduction");
        // Only the value 1 counts; without a "Keyboard" object both flags stay false.
        m_hasSideLights = numberMember(keyboard, "sideLightHave") == 1;
        m_isoEnter = numberMember(keyboard, "specialEnterKey") == 1;
    }

    // The side LED array is ignored unless the keyboard claims side lights.
    if (m_hasSideLights) {
        const cJSON* sideRow = cJSON_GetObjectItem(root.get(), rowArrayName(0).constData());
        const cJSON* item = nullptr;
        if (cJSON_IsArray(sideRow)) {
            cJSON_ArrayForEach(item, sideRow)
                m_sideLeds.append(readSideLedEntry(item));
        }
    }

    for (int rowNumber = 1; rowNumber <= NameOnlyRow; ++rowNumber) {
        const QByteArray name = rowArrayName(rowNumber);
        const cJSON* array = cJSON_GetObjectItem(root.get(), name.constData());
        // A missing row, or one that is not an array, stays empty.
        if (!cJSON_IsArray(array))
            continue;
        // Row 7 is not drawn, so its entries keep row and column -1 and have no column limit.
        const bool drawn = rowNumber <= GridRows;
        QVector<KeyLayoutEntry>& row = m_rows[rowNumber];
        int position = 0;
        const cJSON* item = nullptr;
        cJSON_ArrayForEach(item, array) {
            // The lighting grid has 22 columns; an entry beyond them has no
            // cell and must not be placed anywhere.
            if (drawn && position >= GridColumns) {
                qDebug() << "------ layout row" << name << "has more than" << GridColumns
                         << "entries; the rest is ignored ------";
                break;
            }
            KeyLayoutEntry entry = readKeyEntry(item);
            if (drawn) {
                // Grid rows are 0-based: array row 1 becomes grid row 0.
                entry.row = rowNumber - 1;
                entry.column = position;
            }
            row.append(entry);
            ++position;
        }
    }
    return true;
}

const QVector<KeyLayoutEntry>& KeyboardLayout::row(int rowNumber) const
{
    // A function-local static lets an out-of-range number still get a valid reference; row 0
    // counts as out of range even though parse reads side LEDs from that array.
    static const QVector<KeyLayoutEntry> none;
    if (rowNumber < 1 || rowNumber > NameOnlyRow)
        return none;
    return m_rows[rowNumber];
}

QVector<KeyLayoutEntry> KeyboardLayout::drawnEntries() const
{
    QVector<KeyLayoutEntry> entries;
    // Row 7 is left out: its keys have no place in the picture.
    for (int rowNumber = 1; rowNumber <= GridRows; ++rowNumber)
        entries += m_rows[rowNumber];
    return entries;
}
