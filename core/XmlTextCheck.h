#pragma once

#include <QByteArray>

// Checks the text of an XML file before TinyXML parses it.
//
// TinyXML in UTF-8 mode trusts the byte sequences it is given: a broken one
// can swallow the quote that ends a value, so a value that parsed once no
// longer parses after the store rewrites it, and an unterminated value,
// comment or CDATA section makes the parser read past the end of the text.
// Its parser also recurses once per nesting level, so a deeply nested file
// overflows the stack. Text that passes both checks below is parsed by
// TinyXML without any of that.
class XmlTextCheck
{
public:
    // Deeper nesting than any file of the program (five levels) is refused.
    static constexpr int kMaxDepth = 100;

    // Strict UTF-8: no overlong forms, surrogates or values past U+10FFFF,
    // and no NUL byte (TinyXML would end the document there).
    static bool isValidUtf8(const QByteArray& text);

    // The bytes of a file as UTF-8 text: well-formed UTF-8 stays as it is,
    // and every other byte is read as the Latin-1 character of that value
    // (older files hold key labels and names as single Latin-1 bytes). NUL
    // bytes stay, so isValidUtf8 still refuses the result.
    static QByteArray utf8WithLatin1Fallback(const QByteArray& text);

    // The deepest element nesting of the text (a lone root is 1), found
    // without recursion by following TinyXML's own reading of it. -1 when the text holds no
    // element, leaves an element, value, comment or section unterminated,
    // has text outside the root, repeats an attribute of an element or uses
    // an unquoted attribute value; limit + 1 as soon as it nests deeper than
    // limit.
    static int elementDepth(const QByteArray& text, int limit = kMaxDepth);

    // Both checks: the text can be handed to TinyXML.
    static bool isParseable(const QByteArray& text);
};
