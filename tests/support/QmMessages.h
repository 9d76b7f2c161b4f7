/*
 * The loader reads the whole file, checks a fixed 16-byte signature, then walks blocks that each
 * start with a tag byte and a big-endian 32-bit length. Only the messages block is parsed;
 * readMessages walks its fields the same way and appends one QmMessage each time an End tag closes
 * a message. The list is cleared at the start of each load, and messages appended before a later
 * failure stay in it.
 */
#pragma once

// Reads every message of a compiled translation file (.qm), so that a test
// can look at all the translations a language ships, not only the ones it
// knows to ask for. The file keeps each message's context and source text
// beside its translation (lrelease's default).

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QString>
#include <QtEndian>
#include <cstring>

namespace kbtest {

// Context and source keep their raw bytes with one trailing zero removed; only the translation is
// decoded to text.
struct QmMessage
{
    QByteArray context;
    QByteArray source;
    QString translation; // numerus forms joined by "\n"
};

class QmMessages
{
public:
    // False when the file cannot be read or is not laid out as expected.
    bool load(const QString& path)
    {
        m_messages.clear();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray data = file.readAll();
        static const unsigned char magic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                                0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
        // A file shorter than the signature, or with any byte of it different, is rejected before
        // any block is read.
        if (data.size() < 16 || memcmp(data.constData(), magic, 16) != 0)
            return false;
        int at = 16;
        bool messagesFound = false;
        // The loop stops when fewer than 5 bytes remain, and the final check then rejects such
        // leftover bytes.
        while (at + 5 <= data.size()) {
            const quint8 tag = quint8(data.at(at));
            const quint32 length = read32(data, at + 1);
            at += 5;
            // The comparison is unsigned and made against what remains, so a huge length cannot
            // wrap the offset: with 100 bytes and at 21, a length of 200 exceeds 79 and fails.
            if (length > quint32(data.size() - at))
                return false;
            if (tag == kMessagesBlock) {
                if (!readMessages(data.mid(at, int(length))))
                    return false;
                messagesFound = true;
            }
            at += int(length);
        }
        // At least one messages block is needed, and the blocks must end exactly at the end of the
        // file.
        return messagesFound && at == data.size();
    }
    const QList<QmMessage>& messages() const { return m_messages; }

private:
    enum : quint8 { kMessagesBlock = 0x69 };
    enum : quint8 { End = 1, Translation = 3, Obsolete1 = 5, SourceText = 6, Context = 7, Comment = 8 };

    static quint32 read32(const QByteArray& data, int at)
    {
        return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(data.constData() + at));
    }

    static QByteArray withoutTrailingZero(QByteArray text)
    {
        if (text.endsWith('\0'))
            text.chop(1);
        return text;
    }

    bool readMessages(const QByteArray& block)
    {
        QmMessage message;
        QStringList forms;
        int at = 0;
        while (at < block.size()) {
            const quint8 tag = quint8(block.at(at++));
            if (tag == End) {
                message.translation = forms.join(QLatin1Char('\n'));
                m_messages.append(message);
                message = QmMessage();
                forms.clear();
                continue;
            }
            // This tag carries a fixed 4-byte value with no length field, so it is skipped whole.
            if (tag == Obsolete1) {
                at += 4;
                continue;
            }
            if (at + 4 > block.size())
                return false;
            const quint32 length = read32(block, at);
            at += 4;
            // A length of all ones marks a form with no translation, and no bytes follow it, so
            // nothing is skipped.
            if (tag == Translation && length == 0xffffffffu)
                continue; // no translation
            if (length > quint32(block.size() - at))
                return false;
            const QByteArray field = block.mid(at, int(length));
            at += int(length);
            switch (tag) {
            case Translation: {
                QString text;
                // Each pair of bytes is one big-endian UTF-16 unit: 0x00 0x41 gives 'A'. An odd
                // last byte is ignored.
                for (int i = 0; i + 1 < field.size(); i += 2)
                    text.append(QChar(ushort((uchar(field.at(i)) << 8) | uchar(field.at(i + 1)))));
                forms.append(text);
                break;
            }
            case SourceText:
                message.source = withoutTrailingZero(field);
                break;
            case Context:
                message.context = withoutTrailingZero(field);
                break;
            case Comment:
                break;
            // Any unknown tag rejects the whole block, since its length layout is not known.
            default:
                return false;
            }
        }
        return true;
    }

    QList<QmMessage> m_messages;
};

} // namespace kbtest
