#pragma once

#include <QDir>
#include <QLabel>
#include <QString>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

// Text from a file, the keyboard or the user that looks like markup. Drawn as
// rich text, its image would be read from a named pipe that nobody writes,
// which blocks the drawing thread for good; drawn as plain text it is just
// characters.
//
// The image is named by a descriptor of ours held open on the pipe, not by the
// pipe's path, so that the text is the same short one in any temporary folder:
// it fits whole into the fixed-size text fields of the records it is read into
// (a path in a long folder would be cut there). Our descriptor only reads, so
// opening the pipe by that name still waits for a writer.
namespace kbtest {

class HostileText
{
public:
    HostileText()
    {
        const QByteArray pipe = QFile::encodeName(m_dir.path() + QStringLiteral("/pipe.png"));
        if (::mkfifo(pipe.constData(), 0600) != 0)
            return;
        m_pipe = ::open(pipe.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_valid = m_pipe >= 0;
        m_text = QStringLiteral("<img src=\"/proc/self/fd/%1\"><b>x</b>").arg(m_pipe);
    }
    ~HostileText()
    {
        if (m_pipe >= 0)
            ::close(m_pipe);
    }
    HostileText(const HostileText&) = delete;
    HostileText& operator=(const HostileText&) = delete;

    bool isValid() const { return m_valid; }
    QString text() const { return m_text; }

private:
    QTemporaryDir m_dir;
    int m_pipe = -1;
    QString m_text;
    bool m_valid = false;
};

// The label shows the text as its characters, and drawing it reads nothing.
inline bool showsPlainly(QLabel* label, const QString& text)
{
    if (label == nullptr || label->textFormat() != Qt::PlainText || label->text() != text)
        return false;
    label->adjustSize();
    label->grab();
    return true;
}

// A tool tip (drawn as rich text when it looks like markup) that shows
// exactly the text.
inline bool toolTipShowsPlainly(const QString& toolTip, const QString& text)
{
    if (!Qt::mightBeRichText(toolTip))
        return toolTip == text && !Qt::mightBeRichText(text);
    if (toolTip.contains(QLatin1String("<img")))
        return false;
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText() == text;
}

} // namespace kbtest
