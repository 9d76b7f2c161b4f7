#include "TextEditByteLimit.h"

#include "core/FixedText.h"

#include <QTextCursor>
#include <QTextEdit>

namespace {

int utf8Size(const QString& text)
{
    return text.toUtf8().size();
}

// UTF-16 length of the longest start of text that fits into maxBytes of
// UTF-8 and ends on a whole character.
int fittingLength(const QString& text, int maxBytes)
{
    if (maxBytes <= 0)
        return 0;
    const QByteArray bytes = text.toUtf8();
    const std::size_t length = FixedText::boundedUtf8Length(bytes.constData(), std::size_t(maxBytes));
    return QString::fromUtf8(bytes.constData(), int(length)).size();
}

} // namespace

TextEditByteLimit::TextEditByteLimit(QTextEdit* edit, int maxBytes)
    : QObject(edit)
    , m_edit(edit)
    , m_maxBytes(maxBytes)
{
    connect(edit, &QTextEdit::textChanged, this, &TextEditByteLimit::onTextChanged);
    onTextChanged();
}

void TextEditByteLimit::insertedRange(const QString& text, int* begin, int* end) const
{
    // What the change left alone is the text's common start and end with the
    // text before it; a pair of surrogates is never split between the two.
    const int common = qMin(text.size(), m_accepted.size());
    int head = 0;
    while (head < common && text.at(head) == m_accepted.at(head))
        ++head;
    if (head > 0 && text.at(head - 1).isHighSurrogate())
        --head;
    int tail = 0;
    while (tail < common - head && text.at(text.size() - 1 - tail) == m_accepted.at(m_accepted.size() - 1 - tail))
        ++tail;
    if (tail > 0 && text.at(text.size() - tail).isLowSurrogate())
        --tail;
    *begin = head;
    *end = text.size() - tail;
}

void TextEditByteLimit::onTextChanged()
{
    const QString text = m_edit->toPlainText();
    if (utf8Size(text) <= m_maxBytes) {
        m_accepted = text;
        return;
    }
    int begin = 0;
    int end = 0;
    insertedRange(text, &begin, &end);
    int room = m_maxBytes - utf8Size(text.left(begin)) - utf8Size(text.mid(end));
    if (room < 0) {
        // The text before was already too long (it was there before the
        // limit): its end goes.
        begin = 0;
        end = text.size();
        room = m_maxBytes;
    }
    const int kept = fittingLength(text.mid(begin, end - begin), room);
    QTextCursor cursor(m_edit->document());
    cursor.joinPreviousEditBlock();
    cursor.setPosition(begin + kept);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
}
