/*
 * Sets text through QtTextClipboard and reads it back from Qt's clipboard. The second call checks
 * that new text replaces the old.
 */
#include "core/platform/QtTextClipboard.h"
#include "support/TestMain.h"

#include <QClipboard>
#include <QGuiApplication>

class TestQtTextClipboard : public QObject
{
    Q_OBJECT
private slots:
    void textGoesToTheClipboard()
    {
        // Accented and Chinese characters and a line break must all pass unchanged.
        const QString text = QStringLiteral("abc déjà 中文\nnext line");
        QtTextClipboard::instance()->setText(text);
        QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Clipboard), text);
        QtTextClipboard::instance()->setText(QStringLiteral("second"));
        QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral("second"));
    }
};

KB_TEST_MAIN(TestQtTextClipboard)
#include "tst_QtTextClipboard.moc"
