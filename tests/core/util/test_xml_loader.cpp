/*
 * Checks what loadXmlDocument accepts, how the loaded tree is walked and what is refused.
 * Well-formed input gives a document whose elements are found by local name and read as decoded
 * text. A document type declaration and broken input both end in EXmlLoadError, and the tests use
 * the message to keep the two apart.
 */
#include "core/util/xml_loader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq::util;

namespace {

TEST(XmlLoader, ReadsElementsByLocalNameInDocumentOrder) {
    // The prefix r stands on some elements only, so a lookup by the bare name koht shows that
    // prefixes are ignored.
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<r:vastus xmlns:r=\"urn:test\"><r:koht id=\"1\"><tänav>Jõe</tänav><nr>5</nr></r:koht>"
        "<r:koht id=\"2\"/><muu>x &amp; y</muu></r:vastus>";
    const XmlDocument doc = loadXmlDocument(xml);
    const XmlElement root = doc.root();
    EXPECT_EQ(root.localName(), QStringLiteral("vastus"));
    EXPECT_EQ(root.namespaceUri(), QStringLiteral("urn:test"));
    const XmlElement first = root.firstChildElement(QStringLiteral("koht"));
    EXPECT_EQ(first.attribute(QStringLiteral("id")), QStringLiteral("1"));
    const QList<XmlElement> parts = first.childElements();
    // Stops here on a wrong count, as the next lines index the list.
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].localName(), QStringLiteral("tänav"));
    EXPECT_EQ(parts[0].text(), QStringLiteral("Jõe"));
    EXPECT_EQ(first.nextSiblingElement(QStringLiteral("koht")).attribute(QStringLiteral("id")),
              QStringLiteral("2"));
    EXPECT_EQ(root.firstChildElement(QStringLiteral("muu")).text(), QStringLiteral("x & y"));
    // A missing child is a null element and not an error, so callers can test for it.
    EXPECT_TRUE(root.firstChildElement(QStringLiteral("puudub")).isNull());
    EXPECT_FALSE(root.childElements(QStringLiteral("koht"))[1].hasChildElements());
}

TEST(XmlLoader, HonoursTheDeclaredEncoding) {
    // These four bytes are one character each in ISO-8859-1 but not valid UTF-8, so the expected
    // text can only come from following the declaration.
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xf5\xe4\xf6\xfc</a>";
    EXPECT_EQ(loadXmlDocument(xml).root().text(), QStringLiteral("õäöü"));
}

// A document type declaration is refused whatever it declares: an external
// entity is never read, an internal one never expanded.
TEST(XmlLoader, RefusesEveryDocumentTypeDeclaration) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A real file with a known word, so an entity that was read after all would show up in the
    // text or the message.
    QFile secret(dir.filePath(QStringLiteral("saladus.txt")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("SALAJANE");
    // Closing writes the buffered word to disk before a parser could look for it.
    secret.close();
    const QByteArray url = "file://" + secret.fileName().toUtf8();
    // From an external entity in use to a bare declaration that declares nothing. In the fourth, b
    // stands for eight times ten letters, so using it twice would expand to 160.
    const QList<QByteArray> cases{
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"" + url + "\">]><r>&x;</r>",
        "<!DOCTYPE r SYSTEM \"" + url + "\"><r/>",
        "<!DOCTYPE r PUBLIC \"-//X//Y\" \"http://127.0.0.1:9/x.dtd\"><r/>",
        "<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><l>&b;&b;</l>",
        "<!DOCTYPE r><r/>",
    };
    for (const QByteArray& xml : cases) {
        try {
            const XmlDocument doc = loadXmlDocument(xml);
            // Prints the loaded text as well, so a failure shows whether an entity was filled in.
            FAIL() << "loaded: " << xml.constData() << " as " << doc.root().text().toStdString();
        } catch (const EXmlLoadError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("DOCTYPE"))) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QStringLiteral("SALAJANE")));
        }
    }
}

TEST(XmlLoader, NamesTheParsersCauseForBrokenInput) {
    // Nothing, blanks only, crossed tags, JSON and an undeclared entity: five ways to be no XML
    // document.
    for (const QByteArray& xml : {QByteArray(), QByteArray("  "), QByteArray("<a><b></a>"),
                                  QByteArray("{\"a\": 1}"), QByteArray("<a>&undefined;</a>")}) {
        try {
            (void)loadXmlDocument(xml);
            FAIL() << "loaded: " << xml.constData();
        } catch (const EXmlLoadError& e) {
            EXPECT_FALSE(e.message().isEmpty());
            // The word is kept for refused declarations, so a plain parse error must not be
            // reported as one.
            EXPECT_FALSE(e.message().contains(QStringLiteral("DOCTYPE")));
        }
    }
}

} // namespace
