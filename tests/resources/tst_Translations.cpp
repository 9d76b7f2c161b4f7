/*
 * Reads the shipped Traditional Chinese translation file through QmMessages and checks its
 * content. One test makes sure the reader sees a known message among more than 300. The other
 * requires consistent wording for profiles across all messages.
 */
#include "core/QtLinguist.h"
#include "support/QmMessages.h"
#include "support/TestMain.h"

#include <QRegularExpression>

namespace {

// Joins the translation folder with the file name that QtLinguist gives for a language.
QString shippedFile(int language)
{
    return QtLinguist::translationFolder() + QtLinguist().fileNameFor(language);
}

} // namespace

class tst_Translations : public QObject
{
    Q_OBJECT
private slots:
    void everyMessageOfTheShippedFileIsRead()
    {
        kbtest::QmMessages file;
        QVERIFY(file.load(shippedFile(QtLinguist::Zh_TR)));
        QVERIFY(file.messages().size() > 300);
        bool found = false;
        // Once a match is found, the || short-circuit skips the comparison for the remaining
        // messages.
        for (const kbtest::QmMessage& message : file.messages())
            found = found
                || (message.context == "DAppllication" && message.source == "Exe Crash"
                    && message.translation == QString::fromUtf8("程式當機"));
        QVERIFY(found);
    }

    // Traditional Chinese calls a profile by one word wherever it names one:
    // the toasts, the profile panel and the key pages must not read as two
    // different things.
    void traditionalChineseNamesAProfileByOneWord()
    {
        kbtest::QmMessages file;
        QVERIFY(file.load(shippedFile(QtLinguist::Zh_TR)));
        const QString word = QString::fromUtf8("設定檔");
        const QString otherWord = QString::fromUtf8("配置");
        const QRegularExpression namesAProfile(QStringLiteral("profile"),
                                               QRegularExpression::CaseInsensitiveOption);
        int profileTexts = 0;
        for (const kbtest::QmMessage& message : file.messages()) {
            const QString where = QString::fromUtf8(message.context + ": " + message.source) + " -> "
                + message.translation;
            // No translation may use the other word, whether or not its source mentions a profile.
            QVERIFY2(!message.translation.contains(otherWord), qPrintable(where));
            // Only sources containing "profile", in any letter case, must use the chosen word.
            if (!namesAProfile.match(QString::fromUtf8(message.source)).hasMatch())
                continue;
            ++profileTexts;
            QVERIFY2(message.translation.contains(word), qPrintable(where));
        }
        // At least 20 such messages must exist, so the check cannot pass on a nearly empty file.
        QVERIFY(profileTexts >= 20);
    }
};

KB_TEST_MAIN(tst_Translations)
#include "tst_Translations.moc"
