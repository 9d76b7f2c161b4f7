/*
 * Exercises XmlTextCheck's UTF-8 check, its Latin-1 fallback decoding and its element-depth count
 * as Qt data-driven tests, where each *_data slot builds a table of rows and the slot of the same
 * name fetches one row and compares. The depth rows build deep markup with repeated and nested.
 * parsedDepth is a reference: it parses the text with TinyXML directly and walks the result with
 * depthOf, and elementDepth must never report less than it. Texts that must be refused give -1
 * from elementDepth and false from isParseable. Nesting past kMaxDepth stops the count at
 * kMaxDepth + 1.
 */
#include "core/XmlTextCheck.h"
#include "support/TestMain.h"

#include <algorithm>
#include <tinyxml.h>

namespace {

// Concatenates `times` copies of part. The single reserve sizes the buffer once, so the
// 100000-copy texts below do not grow it on every append. A times of zero gives an empty array.
QByteArray repeated(const QByteArray& part, int times)
{
    QByteArray text;
    text.reserve(part.size() * times);
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

// `times` levels of opening markup, then as many closing tags.
QByteArray nested(const QByteArray& open, int times, const QByteArray& close = "</a>")
{
    // Example: nested("<a>", 2) gives "<a><a></a></a>". Every caller in this file keeps the
    // default close, so any comment or declaration inside open is repeated once per level.
    return repeated(open, times) + repeated(close, times);
}

// Counts this element as one level and adds the deepest chain among its child elements, recursing
// once per level. A leaf gives 1, and a parent whose only child is a leaf gives 2. Text, comments
// and declarations never count, because only FirstChildElement and NextSiblingElement are
// followed.
int depthOf(const TiXmlElement* element)
{
    int deepest = 0;
    for (const TiXmlElement* e = element->FirstChildElement(); e; e = e->NextSiblingElement())
        deepest = std::max(deepest, depthOf(e));
    return deepest + 1;
}

// How deep TinyXML itself nests the elements of a (shallow) text; -1 when it
// does not parse.
int parsedDepth(const QByteArray& text)
{
    TiXmlDocument doc;
    // Passing TIXML_ENCODING_UTF8 parses the bytes as UTF-8 instead of letting TinyXML choose an
    // encoding.
    doc.Parse(text.constData(), nullptr, TIXML_ENCODING_UTF8);
    if (doc.Error() || doc.RootElement() == nullptr)
        return -1;
    int deepest = 0;
    // Walks the root and any sibling elements TinyXML kept after it and takes the deepest. A text
    // that parses into several top-level elements therefore still reports its full nesting.
    for (const TiXmlElement* e = doc.RootElement(); e; e = e->NextSiblingElement())
        deepest = std::max(deepest, depthOf(e));
    return deepest;
}

} // namespace

class TestXmlTextCheck : public QObject
{
    Q_OBJECT
private slots:
    // Rows with valid true are well-formed UTF-8. The other rows are byte patterns the check must
    // reject, and each row name states the pattern it covers.
    void utf8_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ascii") << QByteArray("<a x=\"1\"/>") << true;
        QTest::newRow("two bytes") << QByteArray("\xc3\xa9") << true;
        QTest::newRow("three bytes") << QByteArray("\xe6\xbc\xa2") << true;
        QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x98\x80") << true;
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf<a/>") << true;
        QTest::newRow("highest") << QByteArray("\xf4\x8f\xbf\xbf") << true;
        QTest::newRow("lone continuation") << QByteArray("a\x80") << false;
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << false;
        QTest::newRow("overlong three") << QByteArray("\xe0\x80\xaf") << false;
        QTest::newRow("overlong four") << QByteArray("\xf0\x80\x80\xaf") << false;
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << false;
        QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
        QTest::newRow("lead F5") << QByteArray("\xf5\x80\x80\x80") << false;
        QTest::newRow("cut at the end") << QByteArray("a\xe6\xbc") << false;
        // The 7 is written as an escape because a plain 7 right after the preceding hex escape
        // would be read as part of that escape.
        QTest::newRow("quote inside a sequence") << QByteArray("name='\xf2\"\xf2\x37'") << false;
        // The explicit length 9 keeps the embedded NUL and the <b/> after it. The const char*
        // constructor alone would stop at the NUL.
        QTest::newRow("NUL") << QByteArray("<a/>\0<b/>", 9) << false;
        QTest::newRow("Latin-1") << QByteArray("M\xfcller") << false;
    }
    void utf8()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QCOMPARE(XmlTextCheck::isValidUtf8(text), valid);
    }

    // Well-formed UTF-8 stays; every byte outside it becomes its Latin-1
    // character, so the result is always UTF-8 again (NUL aside).
    void latin1Fallback_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("decoded");
        QTest::newRow("ascii") << QByteArray("<a x=\"1\"/>") << QByteArray("<a x=\"1\"/>");
        QTest::newRow("valid UTF-8") << QByteArray("\xc2\xa3 \xe6\xbc\xa2 \xf0\x9f\x98\x80")
                                     << QByteArray("\xc2\xa3 \xe6\xbc\xa2 \xf0\x9f\x98\x80");
        // Each stray byte becomes the two-byte UTF-8 form of the Latin-1 character with the same
        // value. For example, the lone 0xE9 in "Caf" plus 0xE9 becomes 0xC3 0xA9, while the plain
        // ASCII around it is copied as it is.
        QTest::newRow("Latin-1 only") << QByteArray("Caf\xe9 \xa3") << QByteArray("Caf\xc3\xa9 \xc2\xa3");
        QTest::newRow("mixed") << QByteArray("\xc3\xa9\xe9\xe6\xbc\xa2\xfc")
                               << QByteArray("\xc3\xa9\xc3\xa9\xe6\xbc\xa2\xc3\xbc");
        QTest::newRow("lone continuations") << QByteArray("\x80\xbf") << QByteArray("\xc2\x80\xc2\xbf");
        // A cut-short sequence is not kept as a unit. Its lead and continuation bytes are each
        // mapped on their own, and the next row shows the same when ASCII follows them.
        QTest::newRow("cut at the end") << QByteArray("a\xe6\xbc") << QByteArray("a\xc3\xa6\xc2\xbc");
        QTest::newRow("cut before ASCII") << QByteArray("\xe6\xbc<") << QByteArray("\xc3\xa6\xc2\xbc<");
        QTest::newRow("overlong") << QByteArray("\xc0\xaf") << QByteArray("\xc3\x80\xc2\xaf");
        QTest::newRow("overlong three") << QByteArray("\xe0\x80\xaf")
                                        << QByteArray("\xc3\xa0\xc2\x80\xc2\xaf");
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QByteArray("\xc3\xad\xc2\xa0\xc2\x80");
        QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80")
                                       << QByteArray("\xc3\xb4\xc2\x90\xc2\x80\xc2\x80");
        QTest::newRow("lead FF") << QByteArray("\xff") << QByteArray("\xc3\xbf");
        QTest::newRow("quote inside a sequence") << QByteArray("name='\xf2\"\xf2\x37'")
                                                 << QByteArray("name='\xc3\xb2\"\xc3\xb2\x37'");
        // The explicit lengths keep the NUL in both columns; the fallback passes it through
        // unchanged.
        QTest::newRow("NUL stays") << QByteArray("\xe9\0", 2) << QByteArray("\xc3\xa9\0", 3);
    }
    void latin1Fallback()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, decoded);
        const QByteArray result = XmlTextCheck::utf8WithLatin1Fallback(text);
        QCOMPARE(result, decoded);
        // The result must be valid UTF-8 unless a NUL survived, because isValidUtf8 rejects NUL,
        // as the NUL row of utf8_data requires.
        QCOMPARE(XmlTextCheck::isValidUtf8(result), !decoded.contains('\0'));
    }

    // Each construct below can hide markup from a simple scanner; the depth
    // must be TinyXML's own reading, never less.
    void depthFollowsTinyXml_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("depth");
        // With n = 30 every nested text stays well below the limit of 1000 used in
        // depthFollowsTinyXml, so these rows test counting and not the cut-off.
        const int n = 30;
        // Parameters, config, customLight, customLed and item make five levels. The macro element
        // sits at level three and adds no depth.
        QTest::newRow("program's own file")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Parameters>\n    <config index=\"1\" "
                          "name=\"P&amp;1\">\n        <customLight>\n            <customLed index=\"0\">\n"
                          "                <item keyCode=\"4\" />\n            </customLed>\n        "
                          "</customLight>\n        <macro />\n    </config>\n</Parameters>\n")
            << 5;
        QTest::newRow("empty root") << QByteArray("<Parameters />") << 1;
        QTest::newRow("plain") << nested("<a>", n) << n;
        // These rows hide '>', '/>', end tags or quotes inside quoted values, comments, CDATA
        // sections or declarations. A scanner that matched raw brackets would miscount them, yet
        // the expected depth stays n.
        QTest::newRow("'>' in a value") << nested("<a x=\">\">", n) << n;
        QTest::newRow("'/>' in a value") << nested("<a x=\"/>\">", n) << n;
        QTest::newRow("end tag in a value") << nested("<a x='</a>'>", n) << n;
        QTest::newRow("quote in the other quotes") << nested("<a x='\"' y=\"'\">", n) << n;
        QTest::newRow("end tag in a comment") << nested("<a><!-- </a> -->", n) << n;
        QTest::newRow("end tag in CDATA") << nested("<a><![CDATA[</a>]]>", n) << n;
        QTest::newRow("quoted '>' in a declaration") << nested("<a><?xml version=\"></a>\"?>", n) << n;
        QTest::newRow("unknown markup") << nested("<a><!DOCTYPE x>", n) << n;
        // The string is split into two literals so the a after the last hex escape is not taken
        // into that escape.
        QTest::newRow("byte order mark before the name") << nested("<\xef\xbb\xbf" "a>", n) << n;
        QTest::newRow("white space before '>'") << nested("<a\n\t>", n) << n;
        QTest::newRow("text between") << nested("<a>text &amp; more", n) << n;
        // Example with n = 30: thirty nested a elements, and the innermost one holds b and c,
        // which sit at level 31.
        QTest::newRow("self-closing children") << nested("<a><b/><c x=\"1\" />", n) << n + 1;
    }
    void depthFollowsTinyXml()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, depth);
        // The explicit limit of 1000 lies above every expected depth in this table. refusedTexts
        // and deepNestingStopsAtTheLimit rely on the default limit instead.
        QCOMPARE(XmlTextCheck::elementDepth(text, 1000), depth);
        // elementDepth may report as much nesting as TinyXML builds but never less, so it cannot
        // understate how deep TinyXML's recursive parser goes. A parse failure gives -1 from
        // parsedDepth, which also satisfies this check.
        QVERIFY(parsedDepth(text) <= depth);
        QVERIFY(XmlTextCheck::isParseable(text));
    }

    void refusedTexts_data()
    {
        QTest::addColumn<QByteArray>("text");
        // Each text is empty or white space, has no element, is cut inside a tag, value, comment,
        // CDATA section or declaration, or breaks a rule such as quoted values, unique attribute
        // names, nothing after the root, or a named end tag.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("white space") << QByteArray(" \n");
        QTest::newRow("no element") << QByteArray("<?xml version=\"1.0\"?><!-- c -->");
        QTest::newRow("not closed") << QByteArray("<Parameters><config index=\"1\">");
        QTest::newRow("tag cut") << QByteArray("<Parameters><config index=\"1\"");
        QTest::newRow("value cut") << QByteArray("<a x=\"1/>");
        QTest::newRow("comment cut") << QByteArray("<a><!-- </a>");
        QTest::newRow("CDATA cut") << QByteArray("<a><![CDATA[ </a>");
        QTest::newRow("declaration cut") << QByteArray("<?xml version=\"1.0");
        QTest::newRow("unquoted value") << QByteArray("<a x=1/>");
        QTest::newRow("repeated attribute") << QByteArray("<a x=\"1\" x=\"2\"><b/></a>");
        QTest::newRow("text after the root") << QByteArray("<a/>trailing");
        QTest::newRow("no name") << QByteArray("<a></></a>");
    }
    void refusedTexts()
    {
        QFETCH(QByteArray, text);
        // Called without a limit, so the default applies. The -1 marks a refused text and is never
        // a depth.
        QCOMPARE(XmlTextCheck::elementDepth(text), -1);
        QVERIFY(!XmlTextCheck::isParseable(text));
    }

    void deepNestingStopsAtTheLimit_data()
    {
        QTest::addColumn<QByteArray>("open");
        QTest::newRow("plain") << QByteArray("<a>");
        QTest::newRow("value with markup") << QByteArray("<a x=\"</a>\">");
        QTest::newRow("comment") << QByteArray("<a><!-- </a> -->");
        QTest::newRow("declaration") << QByteArray("<a><?xml version=\"></a>\"?>");
    }
    void deepNestingStopsAtTheLimit()
    {
        QFETCH(QByteArray, open);
        // Deep enough to overflow TinyXML's recursive parser.
        const QByteArray deep = nested(open, 100000);
        // Counting stops one level past kMaxDepth, so 100000 levels give kMaxDepth + 1 and
        // isParseable refuses the text, whatever markup each level carries.
        QCOMPARE(XmlTextCheck::elementDepth(deep), XmlTextCheck::kMaxDepth + 1);
        QVERIFY(!XmlTextCheck::isParseable(deep));
        // Exactly kMaxDepth levels is still counted in full and accepted, so the limit is
        // inclusive.
        const QByteArray atTheLimit = nested(open, XmlTextCheck::kMaxDepth);
        QCOMPARE(XmlTextCheck::elementDepth(atTheLimit), XmlTextCheck::kMaxDepth);
        QVERIFY(XmlTextCheck::isParseable(atTheLimit));
    }
};

KB_TEST_MAIN(TestXmlTextCheck)
#include "tst_XmlTextCheck.moc"
