#pragma once

#include <QDir>
#include <QLabel>
#include <QString>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <sys/stat.h>
#include <sys/types.h>

// Text from a file, the keyboard or the user that looks like markup. Drawn as
// rich text, its image would be read from a named pipe that nobody writes,
// which blocks the drawing thread for good; drawn as plain text it is just
// characters.
namespace kbtest {

class HostileText
{
public:
    HostileText()
    {
        const QString pipe = m_dir.path() + QStringLiteral("/pipe.png");
        m_valid = ::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0;
        m_text = QStringLiteral("<img src=\"%1\"><b>x</b>").arg(pipe);
    }

    bool isValid() const { return m_valid; }
    QString text() const { return m_text; }

private:
    QTemporaryDir m_dir;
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
