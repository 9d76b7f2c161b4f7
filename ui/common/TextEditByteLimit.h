#pragma once

#include <QObject>
#include <QString>

class QTextEdit;

// Keeps the plain text of a text edit within a number of UTF-8 bytes, for a
// field whose text goes into a record of fixed size: what an edit puts in
// beyond the limit is not taken, cut at a whole character, so the field
// shows what will be stored. Typed, pasted and set texts alike; an undo
// takes back the edit and its cut together. Owned by the text edit.
class TextEditByteLimit : public QObject
{
    Q_OBJECT
public:
    TextEditByteLimit(QTextEdit* edit, int maxBytes);

private:
    void onTextChanged();
    // Where the last change put its text in: [*begin, *end) of text.
    void insertedRange(const QString& text, int* begin, int* end) const;

    QTextEdit* m_edit;
    int m_maxBytes;
    // The text as it was after the last change, within the limit.
    QString m_accepted;
};
