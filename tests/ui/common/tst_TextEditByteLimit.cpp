#include "ui/common/TextEditByteLimit.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QClipboard>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// A field that keeps 10 bytes, holding `before` with the cursor at `at`.
struct LimitedField
{
    QTextEdit edit;

    LimitedField(const QString& before, int at)
    {
        new TextEditByteLimit(&edit, 10);
        edit.setPlainText(before);
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(at);
        edit.setTextCursor(cursor);
    }
    void paste(const QString& text)
    {
        QApplication::clipboard()->setText(text);
        edit.paste();
    }
};

} // namespace

class tst_TextEditByteLimit : public QObject
{
    Q_OBJECT
private slots:
    // What a paste puts in beyond the limit is cut at a whole character;
    // the text around it stays.
    void pasteIsCutToFit_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("cursor");
        QTest::newRow("fits") << "abc" << 3 << "defghij" << "abcdefghij" << 10;
        QTest::newRow("at the end") << "abc" << 3 << "defghijkl" << "abcdefghij" << 10;
        QTest::newRow("in the middle") << "abcdef" << 2 << QString::fromUtf8("中文")
                                       << QString::fromUtf8("ab中cdef") << 3;
        QTest::newRow("at the start, full") << "abcdefghij" << 0 << "x" << "abcdefghij" << 0;
        QTest::newRow("surrogate pair across the limit") << "abcdefgh" << 8 << QString::fromUtf8("😀")
                                                         << "abcdefgh" << 8;
        QTest::newRow("surrogate pair at the limit") << "abcdef" << 6 << QString::fromUtf8("😀😀")
                                                     << QString::fromUtf8("abcdef😀") << 8;
        // The pasted pair begins as the pair after it does: the part put in
        // is still taken as a whole character.
        QTest::newRow("before a pair of the same high half")
            << QString::fromUtf8("abcd😀") << 4 << QString::fromUtf8("😃") << QString::fromUtf8("abcd😀") << 4;
    }
    void pasteIsCutToFit()
    {
        QFETCH(QString, before);
        QFETCH(int, at);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(int, cursor);
        LimitedField field(before, at);
        field.paste(pasted);
        QCOMPARE(field.edit.toPlainText(), shown);
        QCOMPARE(field.edit.textCursor().position(), cursor);
    }

    void setTextIsCutAtTheEnd()
    {
        LimitedField field(QString(), 0);
        field.edit.setPlainText(QString::fromUtf8("中文中文"));
        QCOMPARE(field.edit.toPlainText(), QString::fromUtf8("中文中"));
    }

    void typingStopsAtTheLimit()
    {
        LimitedField field(QStringLiteral("abcdefgh"), 8);
        QTest::keyClicks(&field.edit, QStringLiteral("ijkl"));
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("abcdefghij"));
    }

    // An undo takes back the paste and its cut together, not the cut alone.
    void undoTakesBackTheEditWithItsCut()
    {
        LimitedField field(QStringLiteral("abc"), 3);
        field.paste(QStringLiteral("defghijklmn"));
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("abcdefghij"));
        field.edit.undo();
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("abc"));
        field.edit.redo();
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("abcdefghij"));
    }
};

KB_TEST_MAIN(tst_TextEditByteLimit)
#include "tst_TextEditByteLimit.moc"
