#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// One entry of a key row: a drawn key, a gap, the Fn key, or (row 7) a key
// that exists only as a name.
struct KeyLayoutEntry
{
    int posX = 0;
    int posY = 0;
    int width = 0;
    int height = 0;
    int dec = 0;   // HID usage; 0 gap, -10 Fn
    int qtDec = 0; // Windows virtual-key code
    // "Character" written back as JSON text, double quotes and escapes
    // included; empty when the member is missing.
    QString jsonCharacter;
    // What the user sees: the JSON text without its double quotes, with the
    // apostrophe key's lone quote shown as an apostrophe and a quote.
    QString caption;
    int row = -1;    // grid row 0..5; -1 for the name-only row
    int column = -1; // grid column 0..21; -1 for the name-only row

    bool isGap() const { return dec == 0; }
    bool isFn() const { return dec == FnCode; }

    static constexpr int FnCode = -10;
};

// One side LED of the keyboard's rim.
struct SideLedLayoutEntry
{
    int posX = 0;
    int posY = 0;
    int width = 0;
    int height = 0;
    int index = 0;       // LED number
    int validStatus = 0; // 1: the LED exists
    int sidePosition = 0;
    QString mark;
};

// The layout description of one keyboard model: a JSON text that places the
// keys of the model's picture on the 6 x 22 lighting grid, names the keys that
// exist only on national keyboards and places the side LEDs. Read with cJSON,
// which (unlike Qt's JSON reader) accepts the leading zeros ("00") the files use.
// Shared by every reader of a layout: drawn keyboard, macro editor, on-screen
// keyboard.
class KeyboardLayout
{
public:
    static constexpr int GridRows = 6;
    static constexpr int GridColumns = 22;
    static constexpr int NameOnlyRow = 7;
    static constexpr int ApostropheCode = 52;

    // Parses a layout text. False (and an empty layout) when it is not JSON.
    bool parse(const QByteArray& text);

    // Reads a built-in layout file (":/images/configDir/" + fileName) through
    // a copy in a temporary folder. False when the model has no such file.
    static bool readBuiltInFile(const QString& fileName, QByteArray* text);
    static QString builtInPath(const QString& fileName);
    static QString modelFileName(const QString& model);

    // The caption rule: the JSON text of "Character" without double quotes,
    // so an embedded quote shows as a backslash; the apostrophe key excepted.
    static QString captionFromJsonText(const QString& jsonText, int dec);

    QString introduction() const { return m_introduction; }
    bool hasSideLights() const { return m_hasSideLights; }
    bool hasIsoEnter() const { return m_isoEnter; }

    // Rows 1..6 are the drawn rows (row number - 1 is the grid row); row 7
    // holds the name-only keys.
    const QVector<KeyLayoutEntry>& row(int rowNumber) const;
    // Every entry of the drawn rows, row by row.
    QVector<KeyLayoutEntry> drawnEntries() const;
    const QVector<SideLedLayoutEntry>& sideLeds() const { return m_sideLeds; }

private:
    void clear();

    QString m_introduction;
    bool m_hasSideLights = false;
    bool m_isoEnter = false;
    QVector<KeyLayoutEntry> m_rows[NameOnlyRow + 1];
    QVector<SideLedLayoutEntry> m_sideLeds;
};
