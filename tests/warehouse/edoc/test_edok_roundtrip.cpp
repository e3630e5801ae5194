// A stock document of the demo written as an e-document by the writer and
// read back by the reader as the document its partner receives: the head
// and the rows come back. The partner here is the company itself, known by
// its operator code, so one database plays both sides.
#include "tests/warehouse/edoc/edok_reader_fixture.h"

namespace zq::test {
namespace {

class EDokRoundTrip : public EDokReaderTest {};

// The path is insert, write, read, compare, confirm. The sale of type MYA must return as type OSA,
// with the seller as its partner.
TEST_F(EDokRoundTrip, aSalesInvoiceReadsBackAsThePurchaseInvoiceOfItsBuyer) {
    // Both ends of the trip need their option: 2 makes the writer treat MYA as an invoice, and 4
    // is the option under which the reader finds the type of the document it makes.
    setTellOpt(QStringLiteral("MYA"), 2);
    setTellOpt(QStringLiteral("OSA"), 4);
    // Partner 30 has the company's registry code and the external code DEMO, so the reader can
    // recognise the sender as a partner. The two ART_HANKIJAD rows are needed as well: with a
    // partner given, items are looked up by the supplier's codes and not by the item id.
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, REGNR, RIIGI_KOOD, "
                        "EXT_PART_ID, KLIENT, HANKIJA) VALUES (30, 1, 0, 'Demo OÜ', '12345678', 'EE', "
                        "'DEMO', 0, 1)"),
         QStringLiteral("INSERT INTO ART_HANKIJAD (ART_ID, PART_ID, PART_ART_ID, PART_ART_EAN) "
                        "VALUES ('VIHIK', 30, 'VIHIK', '4740000000024')"),
         QStringLiteral("INSERT INTO ART_HANKIJAD (ART_ID, PART_ID, PART_ART_ID) "
                        "VALUES ('RAAMAT', 30, 'RAAMAT')")});
    // The amounts agree with each other: the default row of 100 and the second of 2 x 25 = 50 make
    // the taxable 150, and 20% of that is the VAT of 30. Changing a row means changing the VAT
    // line too.
    const int id = insertEDokDoc(
        sysFirma, {{{QStringLiteral("DOK_TEG_NR"), QStringLiteral("A-200")}},
                   {vihikuRida(), vihikuRida({{QStringLiteral("ART_ID"), QStringLiteral("RAAMAT")},
                                              {QStringLiteral("LISASTR"), QStringLiteral("Käsiraamat")},
                                              {QStringLiteral("KOGUS"), QStringLiteral("2")},
                                              {QStringLiteral("HIND_VAL"), QStringLiteral("25")},
                                              {QStringLiteral("KOKKU_VAL"), QStringLiteral("50")},
                                              {QStringLiteral("KOKKU_SOOD_VAL"), QStringLiteral("50")}})},
                   {{920, QStringLiteral("150"), QStringLiteral("30")}}});
    const WrittenEDok written = write(id);

    const EDokLugemine r = read(written.xml());
    // An exception ends the test here, because the head and rows checked below would then say
    // nothing about the reader.
    ASSERT_TRUE(r.raised.isEmpty()) << r.raised.toStdString();
    EXPECT_TRUE(r.ok) << r.errors.join(u'\n').toStdString();
    EXPECT_TRUE(r.warnings.isEmpty()) << r.warnings.join(u'\n').toStdString();

    EXPECT_EQ(head("TEH_LIIK_KOOD").toString().trimmed(), QStringLiteral("OSA"));
    // On the sale the partner was the buyer; on the document read back it is the seller, partner
    // 30.
    EXPECT_EQ(head("PART_ID").toInt(), 30);
    EXPECT_EQ(head("DOK_TEG_NR").toString(), QStringLiteral("A-200"));
    EXPECT_EQ(head("DOK_TEG_NIMI").toString(), QStringLiteral("Arve"));
    EXPECT_EQ(head("DOK_KUUP").toDate(), QDate(2026, 3, 5));
    EXPECT_EQ(head("MAKSETAHTAEG").toDate(), QDate(2026, 3, 19));
    EXPECT_EQ(head("VIITENUMBER").toString(), QStringLiteral("1234561"));
    EXPECT_EQ(head("VAL_KOOD").toString().trimmed(), QStringLiteral("EUR"));
    EXPECT_EQ(head("DOK_KUUP_2").toDate(), QDate::currentDate()) << "the moment of writing";

    zq::db::QueryDataSet& rows = engine->quLDokRead();
    struct Row {
        QString art, kogus, hind, kokku;
    };
    std::vector<Row> back;
    for (rows.first(); !rows.eof(); rows.next()) {
        // The numbers are brought to two decimals before they become text, so a quantity of 2
        // reads "2.00" whatever scale it was stored with.
        back.push_back({rows.value(QStringLiteral("ART_ID")).toString(),
                        rows.fieldByName(QStringLiteral("KOGUS")).asDecimal().rescaled(2).toString(),
                        rows.fieldByName(QStringLiteral("HIND_VAL")).asDecimal().rescaled(2).toString(),
                        rows.fieldByName(QStringLiteral("KOKKU_VAL")).asDecimal().rescaled(2).toString()});
        EXPECT_EQ(rows.value(QStringLiteral("KM_ID")).toInt(), 920) << "the rate of the written VAT";
    }
    // An assertion that stops the test, since back[0] and back[1] are read next.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].art, QStringLiteral("VIHIK"));
    EXPECT_EQ(back[0].kogus, QStringLiteral("10.00"));
    EXPECT_EQ(back[0].hind, QStringLiteral("10.00"));
    EXPECT_EQ(back[0].kokku, QStringLiteral("100.00"));
    EXPECT_EQ(back[1].art, QStringLiteral("RAAMAT"));
    EXPECT_EQ(back[1].kogus, QStringLiteral("2.00"));
    EXPECT_EQ(back[1].hind, QStringLiteral("25.00"));
    EXPECT_EQ(back[1].kokku, QStringLiteral("50.00"));

    // The document the reader made is a stock document like any other: it
    // is confirmed by the engine.
    engine->quLDokHead().post();
    // 0 is the result for success; on any other value the engine's own error text is printed with
    // the failure. The head is posted first, so that the engine does not meet a record still being
    // edited.
    EXPECT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
}

// The print of a document sent with it comes back byte for byte.
TEST_F(EDokRoundTrip, theAttachedPrintReadsBack) {
    setTellOpt(QStringLiteral("MYA"), 2);
    setTellOpt(QStringLiteral("OSA"), 4);
    // After the PDF mark come the byte values 0 to 199. They include a zero byte and values above
    // 127, which would be lost or changed if the content passed anywhere as a C string or as text.
    QByteArray pdf("%PDF-1.4\n");
    for (int i = 0; i < 200; ++i)
        pdf.append(char(i));
    const int id = insertEDokDoc(sysFirma, {{}, {vihikuRida()}, {}});
    const WrittenEDok written = write(id, &pdf, QStringLiteral("Arve_A-100.pdf"));
    std::vector<zq::edoc::TEDokManus> manused;
    QStringList errors;
    QStringList warnings;
    // Convert is called directly because the attachments come back through its last argument.
    // Partner 30 is not inserted in this test, so the comparison stays with the attachment.
    reader->Convert(written.xml(), &errors, *engine, &warnings, &manused);
    // Exactly one attachment must be there before its fields can be read by index.
    ASSERT_EQ(manused.size(), 1u);
    EXPECT_EQ(manused[0].fileName, QStringLiteral("Arve_A-100.pdf"));
    EXPECT_EQ(manused[0].fileType, QStringLiteral("application/pdf"));
    EXPECT_EQ(manused[0].bytes, pdf);
    EXPECT_FALSE(manused[0].incomplete);
}

} // namespace
} // namespace zq::test
