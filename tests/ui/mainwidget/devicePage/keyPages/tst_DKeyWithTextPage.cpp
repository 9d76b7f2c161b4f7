/*
 * Drives DKeyWithTextPage, which binds a key to a text, against real profile files. TextPageRig
 * builds profile 1, logs the page's signals and loads key 4 "A"; type() fills the text edit
 * directly. The tests expect OK to store the text unchanged as the Value of an operateType 6 item,
 * and to reload it exactly. Empty or over-long text must be refused without any signal.
 */
#include "support/KeyItemFileFixture.h"
#include "support/KeyPageSignalLog.h"
#include "support/TestMain.h"
#include "ui/mainwidget/devicePage/keyPages/DKeyWithTextPage.h"

#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QTextEdit>
#include <memory>

namespace {

struct TextPageRig
{
    kbtest::KeyItemFiles files;
    std::unique_ptr<DKeyWithTextPage> page;
    QStringList* log = nullptr;

    TextPageRig()
    {
        files.addProfile(1, QStringLiteral("Profile1"));
        page = std::make_unique<DKeyWithTextPage>();
        log = kbtest::logKeyPageSignals(page.get());
        page->setContext(nullptr, &files.xml);
        page->setFilePaths(files.macroPath(), files.profilePath());
        selectKey(4, QStringLiteral("A"));
    }
    void selectKey(int code, const QString& label)
    {
        page->setKey(code, label);
        page->loadKeySetting();
    }
    QTextEdit* field() const { return page->findChild<QTextEdit*>("textEdit_keyText"); }
    // setPlainText sets the whole content at once, without key events.
    void type(const QString& text) { field()->setPlainText(text); }
    void ok() { page->findChild<QPushButton*>("pushButton_OK")->click(); }
};

} // namespace

class tst_DKeyWithTextPage : public QObject
{
    Q_OBJECT
private slots:
    void emptyTextIsRefusedSilently()
    {
        TextPageRig rig;
        const QByteArray before = rig.files.profileBytes();
        // With empty text there is no write and no signal; only the placeholder hints at what to
        // do.
        rig.ok();
        QCOMPARE(rig.files.profileBytes(), before);
        QVERIFY(rig.log->isEmpty());
        QCOMPARE(rig.field()->placeholderText(), QStringLiteral("Enter text ..."));
    }

    void textRoundTripsExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("lines") << QStringLiteral("first line\nsecond line\n\nlast");
        QTest::newRow("non-Latin") << QString::fromUtf8("你好, Привет 😀");
        // Blanks alone count as text and are not trimmed.
        QTest::newRow("blanks only") << QStringLiteral("  \n ");
        // Markup-like text stays literal: it is neither rendered nor escaped.
        QTest::newRow("looks like HTML") << QStringLiteral("<b>bold</b> & <i>x</i>");
        QTest::newRow("quotes") << QStringLiteral("say \"hi\" 'there' <>");
    }
    void textRoundTripsExactly()
    {
        QFETCH(QString, text);
        TextPageRig rig;
        rig.type(text);
        rig.ok();
        QCOMPARE(*rig.log, (QStringList{"update 4", "saved"}));
        const QStringList items = rig.files.keyItems(1);
        QCOMPARE(items.size(), 1);
        // The text follows "Value=" as typed, newlines included.
        QCOMPARE(items.first(),
                 "keyCode=4 keyChar=A operateType=6 repeatNum=1 mode=1 Value=" + text);

        // Loaded again and saved again unchanged.
        rig.selectKey(5, QStringLiteral("B"));
        QVERIFY(rig.field()->toPlainText().isEmpty());
        rig.selectKey(4, QStringLiteral("A"));
        QCOMPARE(rig.field()->toPlainText(), text);
        rig.ok();
        // The item is removed and appended again, so the last one is compared; it equals the first
        // save.
        QCOMPARE(rig.files.keyItems(1).last(), items.first());
    }

    void richTextIsStoredAsPlainText()
    {
        TextPageRig rig;
        auto* pasted = new QMimeData;
        pasted->setHtml(QStringLiteral("<b>bold</b> text"));
        // The clipboard takes ownership of the mime data.
        QApplication::clipboard()->setMimeData(pasted);
        rig.field()->paste();
        rig.ok();
        // Only the plain text of the pasted HTML is stored.
        QCOMPARE(rig.files.keyItems(1),
                 QStringList{"keyCode=4 keyChar=A operateType=6 repeatNum=1 mode=1 Value=bold text"});
    }

    void otherKindIsNotShownButReplacedOnOk()
    {
        TextPageRig rig;
        rig.files.addKeyItem(1, 4, "A", 5, "1", "1", "-1");
        rig.selectKey(4, QStringLiteral("A"));
        // An operateType 5 item is not shown as text, and OK replaces it.
        QVERIFY(rig.field()->toPlainText().isEmpty());
        rig.type(QStringLiteral("abc"));
        rig.ok();
        QCOMPARE(rig.files.keyItems(1),
                 QStringList{"keyCode=4 keyChar=A operateType=6 repeatNum=1 mode=1 Value=abc"});
    }

    void textBeyondTheValueLimitIsRefused()
    {
        TextPageRig rig;
        const QByteArray before = rig.files.profileBytes();
        // 2560 two-byte characters: one byte over the limit.
        rig.type(QString(2559, QChar(0x00E9)) + QStringLiteral("ab"));
        rig.ok();
        // This text is 2559×2 + 2 = 5120 UTF-8 bytes and is refused silently: the bytes are
        // unchanged and there is no signal.
        QCOMPARE(rig.files.profileBytes(), before);
        QVERIFY(rig.log->isEmpty());

        // One character fewer gives 2559×2 + 1 = 5119 UTF-8 bytes, which is stored whole; its
        // length in QString characters is 2560.
        rig.type(QString(2559, QChar(0x00E9)) + QStringLiteral("a"));
        rig.ok();
        QCOMPARE(rig.files.keyItems(1).size(), 1);
        QCOMPARE(rig.files.keyItems(1).first().size(),
                 QStringLiteral("keyCode=4 keyChar=A operateType=6 repeatNum=1 mode=1 Value=")
                         .size()
                     + 2560);
    }

    void cancelKeepsTypedTextAndWritesNothing()
    {
        TextPageRig rig;
        rig.type(QStringLiteral("typed"));
        const QByteArray before = rig.files.profileBytes();
        rig.page->findChild<QPushButton*>("pushButton_Cancel")->click();
        QCOMPARE(rig.files.profileBytes(), before);
        QCOMPARE(*rig.log, QStringList{"cancel"});
        // Cancel leaves the typed text in the field.
        QCOMPARE(rig.field()->toPlainText(), QStringLiteral("typed"));
    }

    void missingProfileFileReportsFailureAndWritesNothing()
    {
        TextPageRig rig;
        // missing stays alive to the end of the test, as its constData is what the page is given.
        const QByteArray missing = (rig.files.folder() + "/none.xml").toUtf8();
        rig.page->setFilePaths(rig.files.macroPath(), missing.constData());
        rig.page->loadKeySetting();
        rig.type(QStringLiteral("abc"));
        rig.ok();
        // OK must not create the absent profile file.
        QVERIFY(!QFile::exists(QString::fromUtf8(missing)));
        QCOMPARE(*rig.log, QStringList{"failed"});
    }
};

KB_TEST_MAIN(tst_DKeyWithTextPage)
#include "tst_DKeyWithTextPage.moc"
