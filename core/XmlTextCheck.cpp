#include "core/XmlTextCheck.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace {

// Walks the text the way TinyXML's parser does (the same white space, names,
// quoting and markup), but keeps only a depth counter. Where TinyXML would
// report an error, stop early or run off the end, the walk refuses the text.
class DepthWalk
{
public:
    DepthWalk(const QByteArray& text, int limit)
        : m_p(text.constData())
        , m_end(text.constData() + text.size())
        , m_limit(limit)
    {
    }

    int run()
    {
        bool sawElement = false;
        skipWhiteSpace();
        while (at() != 0) {
            if (!step(&sawElement))
                return -1;
            if (m_deepest > m_limit)
                return m_limit + 1;
            skipWhiteSpace();
        }
        return m_depth == 0 && sawElement ? m_deepest : -1;
    }

private:
    // The byte at offset from the current position; 0 past the end, where
    // TinyXML finds the string's terminating NUL.
    unsigned char at(std::ptrdiff_t offset = 0) const
    {
        return m_end - m_p > offset ? static_cast<unsigned char>(m_p[offset]) : 0;
    }

    static bool isWhite(unsigned char c) { return c != 0 && (std::isspace(c) || c == '\n' || c == '\r'); }
    static bool isNameStart(unsigned char c) { return c >= 127 || std::isalpha(c) || c == '_'; }
    static bool isNameChar(unsigned char c)
    {
        return c >= 127 || std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == ':';
    }

    bool startsWith(const char* markup, bool ignoreCase = false) const
    {
        for (std::ptrdiff_t i = 0; markup[i] != '\0'; ++i) {
            unsigned char c = at(i);
            if (ignoreCase && c < 128)
                c = static_cast<unsigned char>(std::tolower(c));
            if (c != static_cast<unsigned char>(markup[i]))
                return false;
        }
        return true;
    }

    // TinyXML counts the byte order mark and U+FFFE, U+FFFF as white space.
    void skipWhiteSpace()
    {
        for (;;) {
            if (at(0) == 0xef && ((at(1) == 0xbb && at(2) == 0xbf) || (at(1) == 0xbf && (at(2) == 0xbe || at(2) == 0xbf)))) {
                m_p += 3;
            } else if (isWhite(at())) {
                ++m_p;
            } else {
                return;
            }
        }
    }

    bool skipName()
    {
        if (!isNameStart(at()))
            return false;
        while (at() != 0 && isNameChar(at()))
            ++m_p;
        return true;
    }

    bool skipPast(const char* terminator)
    {
        const std::size_t length = std::strlen(terminator);
        for (const char* q = m_p; m_end - q >= static_cast<std::ptrdiff_t>(length); ++q) {
            if (std::memcmp(q, terminator, length) == 0) {
                m_p = q + length;
                return true;
            }
        }
        return false;
    }

    bool step(bool* sawElement)
    {
        if (at() != '<') {
            // Text: allowed inside an element only (TinyXML stops reading a
            // document at text outside the root and keeps what it has).
            if (m_depth == 0)
                return false;
            while (at() != 0 && at() != '<')
                ++m_p;
            return at() == '<';
        }
        if (m_depth > 0 && startsWith("</"))
            return endTag();
        if (startsWith("<?xml", true))
            return declaration();
        if (startsWith("<!--"))
            return skipPast("-->");
        if (startsWith("<![CDATA["))
            return skipPast("]]>");
        if (startsWith("<!") || !isNameStart(at(1)))
            return skipPast(">"); // markup TinyXML keeps as unknown
        *sawElement = true;
        return startTag();
    }

    bool startTag()
    {
        ++m_p;
        skipWhiteSpace();
        if (!skipName() || at() == 0)
            return false;
        std::vector<QByteArray> names;
        for (;;) {
            skipWhiteSpace();
            if (at() == '/') {
                ++m_p;
                if (at() != '>')
                    return false;
                ++m_p;
                m_deepest = std::max(m_deepest, m_depth + 1);
                return true;
            }
            if (at() == '>') {
                ++m_p;
                ++m_depth;
                m_deepest = std::max(m_deepest, m_depth);
                return true;
            }
            QByteArray name;
            if (!attribute(&name))
                return false;
            // A repeated attribute makes TinyXML drop the rest of the
            // document without reporting an error.
            if (std::find(names.cbegin(), names.cend(), name) != names.cend())
                return false;
            names.push_back(name);
        }
    }

    bool attribute(QByteArray* name = nullptr)
    {
        const char* nameStart = m_p;
        if (!skipName())
            return false;
        if (name)
            *name = QByteArray(nameStart, static_cast<int>(m_p - nameStart));
        skipWhiteSpace();
        if (at() != '=')
            return false;
        ++m_p;
        skipWhiteSpace();
        const unsigned char quote = at();
        if (quote != '"' && quote != '\'')
            return false;
        ++m_p;
        const void* close = std::memchr(m_p, quote, static_cast<std::size_t>(m_end - m_p));
        if (close == nullptr)
            return false;
        m_p = static_cast<const char*>(close) + 1;
        return at() != 0;
    }

    bool endTag()
    {
        m_p += 2;
        if (!skipName() || at() != '>')
            return false;
        ++m_p;
        --m_depth;
        return true;
    }

    // "<?xml": TinyXML reads the version, encoding and standalone values as
    // attributes (so a quoted '>' does not end it) and steps over anything else.
    bool declaration()
    {
        m_p += 5;
        for (;;) {
            if (at() == 0)
                return false;
            if (at() == '>') {
                ++m_p;
                return true;
            }
            skipWhiteSpace();
            if (startsWith("version", true) || startsWith("encoding", true) || startsWith("standalone", true)) {
                if (!attribute())
                    return false;
            } else {
                while (at() != 0 && at() != '>' && !isWhite(at()))
                    ++m_p;
            }
        }
    }

    const char* m_p;
    const char* const m_end;
    const int m_limit;
    int m_depth = 0;
    int m_deepest = 0;
};

// Length of the well-formed UTF-8 sequence that starts at p (1 for any
// ASCII byte, NUL included); 0 when the bytes there form none: a stray
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF or
// a sequence cut short.
int utf8SequenceLength(const unsigned char* p, const unsigned char* end)
{
    const unsigned char lead = *p;
    if (lead < 0x80)
        return 1;
    int continuation = 0;
    char32_t value = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        continuation = 1;
        value = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        continuation = 2;
        value = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        continuation = 3;
        value = lead & 0x07;
    } else {
        return 0;
    }
    if (end - p <= continuation)
        return 0;
    for (int i = 1; i <= continuation; ++i) {
        if ((p[i] & 0xc0) != 0x80)
            return 0;
        value = (value << 6) | (p[i] & 0x3f);
    }
    const bool overlong = (continuation == 2 && value < 0x800) || (continuation == 3 && value < 0x10000);
    if (overlong || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
        return 0;
    return continuation + 1;
}

} // namespace

bool XmlTextCheck::isValidUtf8(const QByteArray& text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.constData());
    const auto* const end = p + text.size();
    while (p < end) {
        const int length = utf8SequenceLength(p, end);
        if (*p == 0 || length == 0)
            return false;
        p += length;
    }
    return true;
}

QByteArray XmlTextCheck::utf8WithLatin1Fallback(const QByteArray& text)
{
    if (isValidUtf8(text))
        return text;
    const auto* p = reinterpret_cast<const unsigned char*>(text.constData());
    const auto* const end = p + text.size();
    QByteArray decoded;
    decoded.reserve(text.size() + text.size() / 4);
    while (p < end) {
        const int length = utf8SequenceLength(p, end);
        if (length > 0) {
            decoded.append(reinterpret_cast<const char*>(p), length);
            p += length;
        } else {
            // U+0080..U+00FF: the byte's Latin-1 character as two UTF-8 bytes.
            decoded.append(static_cast<char>(0xc0 | (*p >> 6)));
            decoded.append(static_cast<char>(0x80 | (*p & 0x3f)));
            ++p;
        }
    }
    return decoded;
}

int XmlTextCheck::elementDepth(const QByteArray& text, int limit)
{
    return DepthWalk(text, limit).run();
}

bool XmlTextCheck::isParseable(const QByteArray& text)
{
    if (!isValidUtf8(text))
        return false;
    const int depth = elementDepth(text);
    return depth >= 1 && depth <= kMaxDepth;
}
