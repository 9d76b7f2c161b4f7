#pragma once

#include <QString>
#include <cstddef>
#include <cstring>

// Helpers for the NUL-terminated text fields of the stored records. A value
// longer than its field is cut, never overflowed, and the cut never splits a
// UTF-8 character, so the field always holds valid text.
namespace FixedText {

// Length of the longest prefix of text (at most maxBytes long) that ends on a
// UTF-8 character boundary.
inline std::size_t boundedUtf8Length(const char* text, std::size_t maxBytes)
{
    std::size_t length = 0;
    while (length < maxBytes && text[length] != '\0')
        ++length;
    if (text[length] == '\0' || length == 0)
        return length;
    // Cut inside the text: step back over continuation bytes to the lead byte
    // of the character that starts at or before the cut, and drop it when it
    // does not fit whole.
    std::size_t lead = length;
    while (lead > 0 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80)
        --lead;
    return lead;
}

inline void copyBounded(char* field, std::size_t fieldSize, const char* text)
{
    if (fieldSize == 0)
        return;
    if (text == nullptr) {
        field[0] = '\0';
        return;
    }
    const std::size_t length = boundedUtf8Length(text, fieldSize - 1);
    std::memmove(field, text, length);
    field[length] = '\0';
}

template <std::size_t N>
inline void copy(char (&field)[N], const char* text)
{
    copyBounded(field, N, text);
}

template <std::size_t N>
inline void copy(char (&field)[N], const QString& text)
{
    copyBounded(field, N, text.toUtf8().constData());
}

template <std::size_t N>
inline QString toString(const char (&field)[N])
{
    return QString::fromUtf8(field, static_cast<int>(strnlen(field, N)));
}

} // namespace FixedText
