// The parsing stage of received e-documents without the database: the
// attached files keep only the bytes that arrived, up to their stated size.
#include "core/util/error.h"
#include "warehouse/edoc/edoksisend.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

// The tests here build small XML documents in memory, pass them to ParseEDokSisend and check the
// TEDokSisend it returns: manused for the attached files, read for the invoice lines. This helper
// puts File elements into an otherwise minimal invoice, so an attachment test spells out only the
// part that varies.
QByteArray withFile(const QString& file) {
    return QStringLiteral("<E-Document><Document><DocumentType>invoice</DocumentType><DocumentInfo>"
                          "<Attachments>%1</Attachments></DocumentInfo></Document></E-Document>")
        .arg(file)
        .toUtf8();
}

TEST(EDokSisend, anAttachmentKeepsOnlyTheBytesReceived) {
    const QString content = QString::fromLatin1(QByteArray("%PDF-1.4 abc").toBase64());
    // The content is 12 bytes long. A stated size of 12 matches it, 1000000 keeps the 12 bytes and
    // marks the file incomplete, and 4 cuts them to the first four without that mark. With no
    // FileSize at all everything is kept and nothing counts as missing.
    const struct {
        QString size;
        const char* bytes;
        bool incomplete;
    } cases[] = {
        {QStringLiteral("<FileSize>12</FileSize>"), "%PDF-1.4 abc", false},
        {QStringLiteral("<FileSize>1000000</FileSize>"), "%PDF-1.4 abc", true},
        {QStringLiteral("<FileSize>4</FileSize>"), "%PDF", false},
        {QString(), "%PDF-1.4 abc", false},
    };
    // The base64 text ends in CR LF inside its element, so every case also shows that line breaks
    // do not stop the decoding.
    for (const auto& c : cases) {
        const zq::edoc::TEDokSisend s = zq::edoc::ParseEDokSisend(withFile(
            QStringLiteral("<File><FileName>a.pdf</FileName><FileBase64>%1\r\n</FileBase64>%2</File>")
                .arg(content, c.size)));
        // Must be an ASSERT: the lines below index manused[0].
        ASSERT_EQ(s.manused.size(), 1u);
        EXPECT_EQ(s.manused[0].fileName, QStringLiteral("a.pdf"));
        EXPECT_EQ(s.manused[0].bytes, QByteArray(c.bytes)) << c.size.toStdString();
        EXPECT_EQ(s.manused[0].incomplete, c.incomplete) << c.size.toStdString();
    }
    // One bad attachment makes the whole parse throw; it is not dropped on its own. The last two
    // cases share the same content, so there the size alone, negative or not a number, is the
    // cause.
    for (const QString& bad :
         {QStringLiteral("<File><FileBase64>@@@</FileBase64></File>"),
          QStringLiteral("<File><FileBase64>QUJD</FileBase64><FileSize>-1</FileSize></File>"),
          QStringLiteral("<File><FileBase64>QUJD</FileBase64><FileSize>x</FileSize></File>")}) {
        EXPECT_THROW(zq::edoc::ParseEDokSisend(withFile(bad)), zq::util::EZQError) << bad.toStdString();
    }
}

TEST(EDokSisend, linesAreCountedAmongAllChildrenAndDatesBelongToOrders) {
    const zq::edoc::TEDokSisend s = zq::edoc::ParseEDokSisend(
        "<E-Document><Document><DocumentType>invoice</DocumentType><DocumentItem><Note/>"
        "<ItemEntry><BestBeforeMax>2026-06-30</BestBeforeMax><ItemBasePrice>0</ItemBasePrice>"
        "<ItemUnitRecord><ItemUnit>tk</ItemUnit><ItemPrice>4</ItemPrice></ItemUnitRecord><BaseUnit>tk</"
        "BaseUnit>"
        "</ItemEntry><ItemEntry><LineItemNum>X</LineItemNum><VAT vatID=\"NOTTAX\"><VATRate>0</VATRate></VAT>"
        "</ItemEntry></DocumentItem></Document></E-Document>");
    ASSERT_EQ(s.read.size(), 2u);
    // Neither Note nor the first ItemEntry has a LineItemNum. Note is child 1, so the entry takes
    // its place among all children, 2, as its label. The second entry states X and keeps it.
    EXPECT_EQ(s.read[0].label, QStringLiteral("2"));
    EXPECT_TRUE(s.read[0].parimEnneMax.isNull()) << "best-before dates only on orders";
    EXPECT_EQ(s.read[0].hind, zq::Decimal::fromInt(4)) << "a base price of 0 leaves the unit records";
    EXPECT_EQ(s.read[1].label, QStringLiteral("X"));
    // The code 2 comes from an entry whose VAT has the id NOTTAX and a rate of 0.
    EXPECT_EQ(s.read[1].kmLiik, 2);
    // An entry without a VAT element has to stay distinguishable from one with a zero rate.
    EXPECT_FALSE(s.read[0].hasVat);
}

} // namespace
} // namespace zq::test
