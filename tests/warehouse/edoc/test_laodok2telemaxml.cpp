// Stock documents of the demo company written as e-documents: each type's
// tree against its golden file, the refusals, credit documents, the basis
// chain, row additions, lot data and the delivery-order extras.
#include "tests/warehouse/edoc/edok_fixture.h"

#include "core/db/memdataset.h"
#include "core/util/error.h"

namespace zq::test {
namespace {

// Each test sets the order option of a transaction type, inserts documents through the EDokTest
// fixture, converts one by its id and looks up nodes in the result by path. The option decides
// which type is written and is read when the document is converted, so a test may change it and
// write the same id again. In a path a bare element name means the first such element and [1] the
// second. Three document types are also compared as a whole with golden files, whose directory
// comes from the build as ZQ_EDOC_DATA_DIR.
QString goldenPath(const char* name) {
    return QStringLiteral(ZQ_EDOC_DATA_DIR "/") + QLatin1String(name);
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class EDokWriterTest : public EDokTest {};

TEST_F(EDokWriterTest, salesInvoiceBecomesItsEDocument) {
    setTellOpt(QStringLiteral("MYA"), 2);
    // The parts are head fields, rows and VAT rows. An empty head map keeps the fixture's
    // defaults, and a VAT row holds its kind, the taxable sum and the tax.
    const int id =
        insertEDokDoc(sysFirma, {{}, {vihikuRida()}, {{920, QStringLiteral("100"), QStringLiteral("20")}}});
    const WrittenEDok doc = write(id);
    // The golden file covers the whole tree. The checks after it name the nodes that follow a
    // rule, so they still fail if the file is renewed from a wrong tree.
    expectGolden(goldenPath("invoice.xml"), doc.stableText());

    EXPECT_TRUE(doc.xml().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // Comparing lists also fixes the order of the elements, not just their presence.
    EXPECT_EQ(doc.children(QStringLiteral("Document")),
              QStringList({QStringLiteral("DocumentType"), QStringLiteral("DocumentParties"),
                           QStringLiteral("DocumentInfo"), QStringLiteral("DocumentSumGroup"),
                           QStringLiteral("DocumentItem"), QStringLiteral("PaymentInfo")}));
    // Neither GLN nor operator code: the company code on an invoice.
    EXPECT_EQ(doc.at(QStringLiteral("Header/SenderID")), QStringLiteral("DEMO"));
    EXPECT_FALSE(doc.has(QStringLiteral("Header/SenderRegNum")));
    // The partner's own id, and on every invoice its registry code.
    EXPECT_EQ(doc.at(QStringLiteral("Header/ReceiverID")), QStringLiteral("1"));
    EXPECT_EQ(doc.at(QStringLiteral("Header/ReceiverRegNum")), QStringLiteral("10345125"));
    EXPECT_EQ(doc.at(QStringLiteral("Document/DocumentParties/SellerParty/@context")),
              QStringLiteral("self"));
    // AccountInfo is repeated for each of the company's bank accounts, of which the demo data
    // yields two.
    EXPECT_EQ(
        doc.count(QStringLiteral("Document/DocumentParties/SellerParty"), QStringLiteral("AccountInfo")), 2);
    // This is the delivery date of an invoice with no despatch advice in its basis chain. In the
    // basis chain test below the advice's own date takes its place.
    EXPECT_EQ(doc.at(QStringLiteral("Document/DocumentInfo/DateInfo/DeliveryDateActual")),
              QStringLiteral("2026-03-05"));
    EXPECT_EQ(doc.at(QStringLiteral("Document/PaymentInfo/PayToAccount")),
              QStringLiteral("EE382200221020145685"));
    // The sum to pay includes VAT: 100 and the tax of 20.
    EXPECT_EQ(doc.at(QStringLiteral("Document/PaymentInfo/PaymentTotalSum")), QStringLiteral("120"));
}

TEST_F(EDokWriterTest, purchaseOrderBecomesItsEDocument) {
    setTellOpt(QStringLiteral("OSA"), 3);
    // Only VIHIK gets a supplier's code and EAN. The second row's article, RAAMAT, has none, so
    // one document shows both outcomes.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE PARTNER SET PART_GLN = '4740000000093' WHERE PART_ID = 1"),
                 QStringLiteral("INSERT INTO ART_HANKIJAD (ART_ID, PART_ID, PART_ART_ID, PART_ART_EAN) "
                                "VALUES ('VIHIK', 1, 'PP-77', '4740000000086')")});
    // An order has no source warehouse here, so the default one is cleared. TARNETAHTAEG is the
    // date expected back as DeliveryDateRequested.
    const int id = insertEDokDoc(
        sysFirma, {{{QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("OSA")},
                    {QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("OSA")},
                    {QStringLiteral("DOK_TEG_NIMI"), QStringLiteral("Tellimus")},
                    {QStringLiteral("LAHTE_LADU"), QVariant()},
                    {QStringLiteral("TARNETAHTAEG"), QDate(2026, 3, 12)}},
                   {vihikuRida(), vihikuRida({{QStringLiteral("ART_ID"), QStringLiteral("RAAMAT")},
                                              {QStringLiteral("LISASTR"), QVariant()}})},
                   {}});
    const WrittenEDok doc = write(id);
    expectGolden(goldenPath("order.xml"), doc.stableText());

    // A GLN alone identifies the receiver of an order; the company has only
    // its registry code.
    EXPECT_EQ(doc.children(QStringLiteral("Header")),
              QStringList({QStringLiteral("DateIssued"), QStringLiteral("SenderRegNum"),
                           QStringLiteral("SenderCountryCode"), QStringLiteral("ReceiverGLN")}));
    // Without a target warehouse the company receives, with its accounts.
    EXPECT_EQ(doc.at(QStringLiteral("Document/DocumentParties/DeliveryParty/@context")),
              QStringLiteral("self"));
    EXPECT_EQ(
        doc.count(QStringLiteral("Document/DocumentParties/DeliveryParty"), QStringLiteral("AccountInfo")),
        2);
    EXPECT_FALSE(doc.has(QStringLiteral("Document/DocumentParties/SellerParty/PartyCode")));
    EXPECT_EQ(doc.at(QStringLiteral("Document/DocumentItem/ItemEntry/SellerItemCode")),
              QStringLiteral("PP-77"));
    EXPECT_EQ(doc.at(QStringLiteral("Document/DocumentItem/ItemEntry/GTIN")),
              QStringLiteral("4740000000086"));
    // Without a supplier entry for the article both elements are left out; they are not written
    // empty.
    EXPECT_FALSE(doc.has(QStringLiteral("Document/DocumentItem/ItemEntry[1]/SellerItemCode")));
    EXPECT_FALSE(doc.has(QStringLiteral("Document/DocumentItem/ItemEntry[1]/GTIN")));
    EXPECT_EQ(doc.at(QStringLiteral("Document/DocumentItem/ItemEntry/AmountOrdered")), QStringLiteral("10"));
    // The row of an order gives its quantity as AmountOrdered and carries no price.
    EXPECT_FALSE(doc.has(QStringLiteral("Document/DocumentItem/ItemEntry/ItemPrice")));
    EXPECT_EQ(doc.at(QStringLiteral("Document/DocumentInfo/DateInfo/OrderDate")),
              QStringLiteral("2026-03-05"));
    EXPECT_EQ(doc.at(QStringLiteral("Document/DocumentInfo/DateInfo/DeliveryDateRequested")),
              QStringLiteral("2026-03-12"));
    EXPECT_FALSE(doc.has(QStringLiteral("Document/PaymentInfo")));
}

TEST_F(EDokWriterTest, typesWithoutAnOutgoingEDocumentAreRefused) {
    // None of these options has an outgoing type. Options 1 and 4 do have one when any direction
    // is allowed, so their refusal shows that the writer asks for the outgoing type.
    for (const int tellOpt : {0, 1, 4, 21, 25}) {
        setTellOpt(QStringLiteral("MYA"), tellOpt);
        const int id = insertEDokDoc(sysFirma, {{}, {vihikuRida()}, {}});
        // The list already holds "varasem" before the call. Finding it still first shows that a
        // refusal appends its message and leaves earlier ones alone.
        EXPECT_EQ(refusal(id), QStringList({QStringLiteral("varasem"),
                                            QStringLiteral("Dokumenditüüp unknown ei ole toetatud")}))
            << tellOpt;
        // Without a message list the refusal is only the false result.
        ASSERT_TRUE(data->Open(id));
        std::unique_ptr<zq::edoc::TEDokDocument> doc;
        EXPECT_FALSE(zq::edoc::TLaoDok2TelemaXML::Convert(doc, nullptr, data->andmed()));
        // The same data object opens the next document in the following round, so it is closed
        // here.
        data->CloseData();
    }
}

TEST_F(EDokWriterTest, aFailureInsideTheTreeBecomesOneMessageAndNoDocument) {
    setTellOpt(QStringLiteral("MYA"), 2);
    const int id = insertEDokDoc(sysFirma, {{}, {vihikuRida()}, {}});
    ASSERT_TRUE(data->Open(id));
    // VAT rows without their kind column.
    zq::db::MemDataSet vat;
    // KM_LIIK is deliberately not defined. The type of the document is accepted, and the failure
    // comes only when the writer reads the VAT rows while building the tree.
    vat.addField(QStringLiteral("ALUNE_SUMMA"), zq::db::FieldType::Double);
    vat.open();
    vat.append();
    vat.setValue(QStringLiteral("ALUNE_SUMMA"), 100.0);
    vat.post();
    zq::edoc::TLaoDokAndmed d = data->andmed();
    // Everything but the VAT rows is taken over from the opened document. The values are matched
    // by position, so a change in the member order of TLaoDokAndmed has to be followed here.
    zq::edoc::TLaoDokAndmed broken{
        d.pais,         d.read,         vat,        d.partner,      d.omaFirma,       d.pangaKontod,
        d.koostaja,     d.lahteLadu,    d.sihtLadu, d.partneriKoht, d.pangaKontodVal, d.koondatudDok,
        d.tellDokument, d.alusdokument, d.maksja,   d.transportija};
    std::unique_ptr<zq::edoc::TEDokDocument> doc;
    QStringList messages{QStringLiteral("varasem")};
    // The exception is caught inside Convert when there is a list to report to: the result is
    // false, no half-built document is handed over, and the new message follows the earlier one.
    EXPECT_FALSE(zq::edoc::TLaoDok2TelemaXML::Convert(doc, &messages, broken));
    EXPECT_FALSE(doc);
    // Must be an ASSERT, since the next line reads the second message.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages.at(1).contains(QStringLiteral("KM_LIIK"))) << messages.at(1).toStdString();
    // Without a list the error goes on to the caller.
    EXPECT_THROW(zq::edoc::TLaoDok2TelemaXML::Convert(doc, nullptr, broken), zq::util::EZQError);
    // The caller's pointer stays empty on the throwing path too.
    EXPECT_FALSE(doc);
    data->CloseData();
}

TEST_F(EDokWriterTest, creditInvoicesAreWrittenNegativeAndNotPayable) {
    // Goods coming back into stock, and a sales credit option.
    struct Case {
        int tellOpt;
        QVariant lahteLadu;
        QVariant sihtLadu;
    };
    // Either condition is enough alone. Option 2 is no credit option, but a target warehouse
    // without a source makes its invoice one; option 15 is a credit even though the goods leave
    // warehouse 1.
    for (const Case& c : {Case{2, QVariant(), 1}, Case{15, 1, QVariant()}}) {
        setTellOpt(QStringLiteral("MYA"), c.tellOpt);
        // The stored row is positive, 3 pieces at 10 making 30, and so is its VAT. The minus signs
        // expected below are put on by the writer.
        const int id = insertEDokDoc(
            sysFirma,
            {{{QStringLiteral("LAHTE_LADU"), c.lahteLadu}, {QStringLiteral("SIHT_LADU"), c.sihtLadu}},
             {vihikuRida({{QStringLiteral("KOGUS"), QStringLiteral("3")},
                          {QStringLiteral("KOKKU_VAL"), QStringLiteral("30")},
                          {QStringLiteral("KOKKU_SOOD"), QStringLiteral("30")},
                          {QStringLiteral("KOKKU_SOOD_VAL"), QStringLiteral("30")},
                          {QStringLiteral("KM_MAKSUST_VAL"), QStringLiteral("30")},
                          {QStringLiteral("SN_NUM"), QStringLiteral("L-5")}})},
             {{920, QStringLiteral("30"), QStringLiteral("6")}}});
        const WrittenEDok doc = write(id);
        const QString item = QStringLiteral("Document/DocumentItem/ItemEntry/");
        const QString sums = QStringLiteral("Document/DocumentSumGroup/");
        EXPECT_EQ(doc.at(QStringLiteral("Document/DocumentInfo/DocumentSubType")), QStringLiteral("CRE"));
        // An ordinary invoice has this date; a credit invoice leaves it out.
        EXPECT_FALSE(doc.has(QStringLiteral("Document/DocumentInfo/DateInfo/DeliveryDateActual")));
        // The document totals come from the head, which keeps its defaults of 100 and 120. They
        // are not added up from the row and VAT sums of 30 and 6, so the two sets of numbers
        // differ here.
        EXPECT_EQ(doc.at(sums + QStringLiteral("DocumentSum")), QStringLiteral("-100"));
        EXPECT_EQ(doc.at(sums + QStringLiteral("VAT/SumBeforeVAT")), QStringLiteral("-30"));
        // Quantities and sums change sign, rates and unit prices do not. The row stays consistent
        // that way: -3 * 10 = -30, and with the VAT of -6 the total is -36.
        EXPECT_EQ(doc.at(sums + QStringLiteral("VAT/VATRate")), QStringLiteral("20"));
        EXPECT_EQ(doc.at(sums + QStringLiteral("VAT/VATSum")), QStringLiteral("-6"));
        EXPECT_EQ(doc.at(sums + QStringLiteral("TotalSum")), QStringLiteral("-120"));
        EXPECT_EQ(doc.at(item + QStringLiteral("AmountInvoiced")), QStringLiteral("-3"));
        EXPECT_EQ(doc.at(item + QStringLiteral("ItemPrice")), QStringLiteral("10"));
        EXPECT_EQ(doc.at(item + QStringLiteral("ItemBasePrice")), QStringLiteral("10"));
        EXPECT_EQ(doc.at(item + QStringLiteral("ItemSum")), QStringLiteral("-30"));
        EXPECT_EQ(doc.at(item + QStringLiteral("VAT/VATSum")), QStringLiteral("-6"));
        EXPECT_EQ(doc.at(item + QStringLiteral("ItemTotal")), QStringLiteral("-36"));
        // The lot data repeats the row's quantity and must carry the same sign.
        EXPECT_EQ(doc.at(item + QStringLiteral("ItemReserve/ReserveAmount")), QStringLiteral("-3"));
        EXPECT_EQ(doc.at(item + QStringLiteral("ItemReserve/LotNum")), QStringLiteral("L-5"));
        // The total is -120, yet nothing is to be paid, so the payment sum is 0 and not a negative
        // amount.
        EXPECT_EQ(doc.at(QStringLiteral("Document/PaymentInfo/Payable")), QStringLiteral("NO"));
        EXPECT_EQ(doc.at(QStringLiteral("Document/PaymentInfo/PaymentTotalSum")), QStringLiteral("0"));
    }
}

// The first three fields are stored in the row: its sum before and after the discount or charge,
// and the unit price. The others are the texts expected in the written row.
struct AdditionCase {
    const char* before;
    const char* after;
    const char* price;
    const char* itemPrice;
    const char* itemSum;
    const char* code; // empty: no Addition
    const char* content;
    const char* rate; // empty: no AddRate
    const char* sum;
};

TEST_F(EDokWriterTest, rowDiscountsAndChargesBecomeAdditions) {
    setTellOpt(QStringLiteral("MYA"), 2);
    // A row of 100 reduced to 90 lowers the price of 10 to 9 and gives a DSC addition of -10 at
    // -10 percent; 110 mirrors it as a CHR. When the sum before is 0 there is nothing to take a
    // percentage of, so AddRate is left out and the price stays 10, while AddSum still shows the
    // 5. Equal sums give no Addition.
    const AdditionCase cases[] = {
        {"100", "90", "10", "9", "90", "DSC", "Soodustus", "-10", "-10"},
        {"100", "110", "10", "11", "110", "CHR", "Juurdehindlus", "10", "10"},
        {"0", "5", "10", "10", "5", "CHR", "Juurdehindlus", "", "5"},
        {"100", "100", "10", "10", "100", "", "", "", ""},
    };
    for (const AdditionCase& c : cases) {
        const int id =
            insertEDokDoc(sysFirma, {{},
                                     {vihikuRida({{QStringLiteral("KOKKU_VAL"), QLatin1String(c.before)},
                                                  {QStringLiteral("KOKKU_SOOD_VAL"), QLatin1String(c.after)},
                                                  {QStringLiteral("HIND_VAL"), QLatin1String(c.price)}})},
                                     {}});
        const WrittenEDok doc = write(id);
        const QString item = QStringLiteral("Document/DocumentItem/ItemEntry/");
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        EXPECT_EQ(doc.at(item + QStringLiteral("ItemPrice")), QLatin1String(c.itemPrice));
        // The base price remains the stored unit price whatever the addition does to ItemPrice.
        EXPECT_EQ(doc.at(item + QStringLiteral("ItemBasePrice")), QLatin1String(c.price));
        EXPECT_EQ(doc.at(item + QStringLiteral("ItemSum")), QLatin1String(c.itemSum));
        EXPECT_EQ(doc.has(item + QStringLiteral("Addition")), *c.code != 0);
        if (*c.code == 0)
            continue;
        EXPECT_EQ(doc.at(item + QStringLiteral("Addition/@addCode")), QLatin1String(c.code));
        EXPECT_EQ(doc.at(item + QStringLiteral("Addition/AddContent")), QString::fromUtf8(c.content));
        // AddBase is the sum before the change and is written even when it is 0, the case that has
        // no AddRate.
        EXPECT_EQ(doc.at(item + QStringLiteral("Addition/AddBase")), QLatin1String(c.before));
        EXPECT_EQ(doc.has(item + QStringLiteral("Addition/AddRate")), *c.rate != 0);
        if (*c.rate) {
            EXPECT_EQ(doc.at(item + QStringLiteral("Addition/AddRate")), QLatin1String(c.rate));
        }
        EXPECT_EQ(doc.at(item + QStringLiteral("Addition/AddSum")), QLatin1String(c.sum));
    }
}

TEST_F(EDokWriterTest, theBasisChainGivesSourceDocumentsAndTheirDates) {
    // Option 1 has no outgoing type, so an order of this kind could not be sent itself. As a
    // source document it still counts as an order, because a reference may run in any direction.
    setTellOpt(QStringLiteral("OSA"), 1); // a sales order, received
    setTellOpt(QStringLiteral("SL"), 5);  // its despatch advice
    setTellOpt(QStringLiteral("MYA"), 2);
    // Gives the head fields that point a document at the one it is based on.
    auto basis = [](int id) {
        return QVariantMap{{QStringLiteral("ALUSDOK_ID"), id}, {QStringLiteral("ALUSDOK_KLASS"), 2}};
    };
    QVariantMap order = {{QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("OSA")},
                         {QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("OSA")},
                         {QStringLiteral("DOK_TEG_NR"), QStringLiteral("T-1")},
                         {QStringLiteral("DOK_KUUP"), QDate(2026, 2, 20)}};
    // The chain runs from the invoice to the despatch advice to the order. Each link needs the id
    // of the document it is based on, so they are inserted starting from the far end.
    const int orderId = insertEDokDoc(sysFirma, {order, {vihikuRida()}, {}});
    QVariantMap desadv = basis(orderId);
    desadv.insert(QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("SL"));
    desadv.insert(QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("SL"));
    desadv.insert(QStringLiteral("DOK_TEG_NR"), QVariant());
    desadv.insert(QStringLiteral("DOK_KUUP"), QDate(2026, 3, 1));
    const int desadvId = insertEDokDoc(sysFirma, {desadv, {vihikuRida()}, {}});
    const int id = insertEDokDoc(sysFirma, {basis(desadvId), {vihikuRida()}, {}});

    const WrittenEDok doc = write(id);
    const QString refs = QStringLiteral("Document/DocumentInfo/RefInfo/");
    // Both links appear, the nearest first: the despatch advice, then the order behind it.
    EXPECT_EQ(doc.count(QStringLiteral("Document/DocumentInfo/RefInfo"), QStringLiteral("SourceDocument")),
              2);
    EXPECT_EQ(doc.at(refs + QStringLiteral("SourceDocument/@type")), QStringLiteral("desadv"));
    // Without a printed number the internal one.
    EXPECT_EQ(doc.at(refs + QStringLiteral("SourceDocument/SourceDocumentNum")), QString::number(desadvId));
    EXPECT_EQ(doc.at(refs + QStringLiteral("SourceDocument[1]/@type")), QStringLiteral("order"));
    EXPECT_EQ(doc.at(refs + QStringLiteral("SourceDocument[1]/SourceDocumentNum")), QStringLiteral("T-1"));
    // OrderDate is the date of the order found in the chain, and DeliveryDateActual that of the
    // despatch advice, in place of the 2026-03-05 an invoice gets without one.
    EXPECT_EQ(doc.at(QStringLiteral("Document/DocumentInfo/DateInfo/OrderDate")),
              QStringLiteral("2026-02-20"));
    EXPECT_EQ(doc.at(QStringLiteral("Document/DocumentInfo/DateInfo/DeliveryDateActual")),
              QStringLiteral("2026-03-01"));

    // A corrected basis is read in its current version.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 1 WHERE L_DOK_HEAD_ID = :ID")},
                {{QStringLiteral("ID"), orderId}});
    // The despatch advice still points at the id of the first version. The new row shares its
    // DOK_NR with a higher VERSIOON, so T-1b can be reached only by going on from that id to the
    // current version.
    QVariantMap corrected = order;
    corrected.insert(QStringLiteral("DOK_NR"), orderId);
    corrected.insert(QStringLiteral("VERSIOON"), 2);
    corrected.insert(QStringLiteral("DOK_TEG_NR"), QStringLiteral("T-1b"));
    insertEDokDoc(sysFirma, {corrected, {vihikuRida()}, {}});
    EXPECT_EQ(write(id).at(refs + QStringLiteral("SourceDocument[1]/SourceDocumentNum")),
              QStringLiteral("T-1b"));

    // A production document in the middle writes nothing but the chain goes on.
    setTellOpt(QStringLiteral("SL"), 21);
    // Nothing was inserted again; only the option of the middle document's type changed. The order
    // moves up to first place, and with no despatch advice left the delivery date falls back to
    // 2026-03-05.
    const WrittenEDok skipped = write(id);
    EXPECT_EQ(
        skipped.count(QStringLiteral("Document/DocumentInfo/RefInfo"), QStringLiteral("SourceDocument")), 1);
    EXPECT_EQ(skipped.at(refs + QStringLiteral("SourceDocument/@type")), QStringLiteral("order"));
    EXPECT_EQ(skipped.at(QStringLiteral("Document/DocumentInfo/DateInfo/DeliveryDateActual")),
              QStringLiteral("2026-03-05"));
}

TEST_F(EDokWriterTest, rowsReferToTheirOrderAndConsolidatedDocument) {
    setTellOpt(QStringLiteral("OSA"), 1);
    setTellOpt(QStringLiteral("MYA"), 2);
    // The invoice row below refers to this order by its row number, 7701, and not by the id of the
    // order, so the id is not kept.
    insertEDokDoc(sysFirma, {{{QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("OSA")},
                              {QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("OSA")},
                              {QStringLiteral("DOK_TEG_NR"), QStringLiteral("T-9")}},
                             {vihikuRida({{QStringLiteral("L_DOK_REA_NUM"), 7701}})},
                             {}});
    // This document has the default transaction type, which option 2 makes an invoice. The
    // reference to it is nevertheless expected as desadv: a consolidated document gets that type
    // whatever its option.
    const int desadvId =
        insertEDokDoc(sysFirma, {{{QStringLiteral("DOK_TEG_NR"), QStringLiteral("S-3")}}, {}, {}});
    // The second row has neither link. It shows that RefInfo is left out when a row has nothing to
    // refer to.
    const int id = insertEDokDoc(
        sysFirma,
        {{},
         {vihikuRida({{QStringLiteral("TELL_REA_NUM"), 7701}, {QStringLiteral("KOONDATAV_DOK"), desadvId}}),
          vihikuRida()},
         {}});
    const WrittenEDok doc = write(id);
    const QString first = QStringLiteral("Document/DocumentItem/ItemEntry/RefInfo/");
    // When a row has both links, the order comes before the consolidated document.
    EXPECT_EQ(doc.at(first + QStringLiteral("SourceDocument/@type")), QStringLiteral("order"));
    EXPECT_EQ(doc.at(first + QStringLiteral("SourceDocument/SourceDocumentNum")), QStringLiteral("T-9"));
    EXPECT_EQ(doc.at(first + QStringLiteral("SourceDocument[1]/@type")), QStringLiteral("desadv"));
    EXPECT_EQ(doc.at(first + QStringLiteral("SourceDocument[1]/SourceDocumentNum")), QStringLiteral("S-3"));
    EXPECT_FALSE(doc.has(QStringLiteral("Document/DocumentItem/ItemEntry[1]/RefInfo")));
}

TEST_F(EDokWriterTest, deliveryOrderCarriesWeightsPalletsTemperaturesAndCarrier) {
    setTellOpt(QStringLiteral("MYA"), 22);
    // Pallets are given as 2 and boxes as 0, and the carrier is partner 2. The two rows differ on
    // purpose: the first has a storage temperature, the second a discounted sum.
    const int id =
        insertEDokDoc(sysFirma, {{{QStringLiteral("KAUBA_ALUSED"), 2},
                                  {QStringLiteral("KAUBA_KASTID"), 0},
                                  {QStringLiteral("TRANSPORT_PART_ID"), 2},
                                  {QStringLiteral("TARNETAHTAEG"), QDate(2026, 3, 7)}},
                                 {vihikuRida({{QStringLiteral("NETOKAAL"), 1.5},
                                              {QStringLiteral("BRUTOKAAL"), 2.25},
                                              {QStringLiteral("SAILITUS_TEMP_MIN"), QStringLiteral("+2")}}),
                                  vihikuRida({{QStringLiteral("NETOKAAL"), 1.0},
                                              {QStringLiteral("BRUTOKAAL"), 1.0},
                                              {QStringLiteral("KOKKU_SOOD_VAL"), QStringLiteral("95")}})},
                                 {}});
    const WrittenEDok doc = write(id);
    expectGolden(goldenPath("desorder.xml"), doc.stableText());
    EXPECT_EQ(doc.children(QStringLiteral("Document/DocumentParties")),
              QStringList({QStringLiteral("BuyerParty"), QStringLiteral("SellerParty"),
                           QStringLiteral("DeliveryParty"), QStringLiteral("TransportParty")}));
    // BuyerParty is written without content, so its presence has to be checked apart from its
    // children.
    EXPECT_TRUE(doc.children(QStringLiteral("Document/DocumentParties/BuyerParty")).isEmpty());
    // Row weights are added as they stand and not multiplied by the quantity: 2.25 + 1.0 = 3.25
    // gross and 1.5 + 1.0 = 2.5 net.
    EXPECT_EQ(doc.at(QStringLiteral("Document/DocumentSumGroup/GrossWeight")), QStringLiteral("3.25"));
    EXPECT_EQ(doc.at(QStringLiteral("Document/DocumentSumGroup/NetWeight")), QStringLiteral("2.5"));
    // A count of 0 is not written: the boxes leave no Extension, and the single one is for the
    // pallets.
    EXPECT_EQ(doc.count(QStringLiteral("Document/AdditionalInfo"), QStringLiteral("Extension")), 1);
    EXPECT_EQ(doc.at(QStringLiteral("Document/AdditionalInfo/Extension/InfoName")),
              QStringLiteral("Pallets"));
    EXPECT_EQ(doc.at(QStringLiteral("Document/AdditionalInfo/Extension/InfoContent")), QStringLiteral("2"));
    const QString reserve = QStringLiteral("Document/DocumentItem/ItemEntry/ItemReserve/");
    // The storage temperature alone brings about an ItemReserve, with no lot number to show. The
    // second row has neither and gets none.
    EXPECT_EQ(doc.at(reserve + QStringLiteral("LotNum")), QString());
    EXPECT_EQ(doc.at(reserve + QStringLiteral("AdditionalInfo/Extension/InfoName")),
              QStringLiteral("TempMin"));
    // The temperature is passed on as text, so the plus sign of +2 survives.
    EXPECT_EQ(doc.at(reserve + QStringLiteral("AdditionalInfo/Extension/InfoContent")), QStringLiteral("+2"));
    // A discounted row of a delivery order still carries its addition.
    EXPECT_EQ(doc.at(QStringLiteral("Document/DocumentItem/ItemEntry[1]/Addition/AddSum")),
              QStringLiteral("-5"));
    EXPECT_FALSE(doc.has(QStringLiteral("Document/DocumentItem/ItemEntry[1]/ItemReserve")));
}

TEST_F(EDokWriterTest, anAttachedPdfIsWrittenInLinesOfSeventySix) {
    setTellOpt(QStringLiteral("MYA"), 2);
    const int id = insertEDokDoc(sysFirma, {{}, {vihikuRida()}, {}});
    // 58 bytes are just too many for one line of base64: 76 characters, then a break and 4 more.
    const QByteArray pdf(58, 'p');
    const WrittenEDok doc = write(id, &pdf, QStringLiteral("arve.pdf"));
    const QString file = QStringLiteral("Document/DocumentInfo/Attachments/File/");
    EXPECT_EQ(doc.at(file + QStringLiteral("FileName")), QStringLiteral("arve.pdf"));
    EXPECT_EQ(doc.at(file + QStringLiteral("FileType")), QStringLiteral("application/pdf"));
    EXPECT_EQ(doc.at(file + QStringLiteral("FileBase64")),
              QString::fromLatin1(pdf.toBase64().left(76) + "\r\n" + pdf.toBase64().mid(76)));
    EXPECT_EQ(doc.at(file + QStringLiteral("FileEncryption")), QStringLiteral("NO"));
    // The size counts the bytes of the PDF itself, not the longer base64 text.
    EXPECT_EQ(doc.at(file + QStringLiteral("FileSize")), QStringLiteral("58"));

    // An empty PDF is not the same as no PDF: the File element is still written, with a size of 0
    // and empty content. FileName is missing because this call passes no name.
    const QByteArray empty;
    const WrittenEDok none = write(id, &empty);
    EXPECT_FALSE(none.has(file + QStringLiteral("FileName")));
    EXPECT_EQ(none.at(file + QStringLiteral("FileBase64")), QString());
    EXPECT_EQ(none.at(file + QStringLiteral("FileSize")), QStringLiteral("0"));
}

TEST_F(EDokWriterTest, theDemoSalesOrderIsRefusedAndTheInvoiceDeliveringItRefersToIt) {
    // The demo's first sales order (option 1) is the customer's document:
    // the company receives it and sends nothing back of that type.
    EXPECT_EQ(refusal(2), QStringList({QStringLiteral("varasem"),
                                       QStringLiteral("Dokumenditüüp unknown ei ole toetatud")}));
    // The demo's sales invoice type (option 2) delivers it row by row.
    const int orderRow =
        selectAsOwner(sysFirma,
                      QStringLiteral("SELECT L_DOK_REA_NUM FROM L_DOK_READ WHERE L_DOK_READ_ID = 3"))
            .toInt();
    // A query without a result would turn into 0 here. Stopping at once is clearer than a missing
    // reference further down.
    ASSERT_GT(orderRow, 0);
    // The row is tied to the order by the row number just read, while the head has no basis
    // document. The reference therefore has to come from the row.
    const int id =
        insertEDokDoc(sysFirma, {{}, {vihikuRida({{QStringLiteral("TELL_REA_NUM"), orderRow}})}, {}});
    const WrittenEDok doc = write(id);
    EXPECT_EQ(doc.at(QStringLiteral("Document/DocumentType")), QStringLiteral("invoice"));
    // The order was converted above by its id 2 but is expected here under 1, so the fallback for
    // a missing printed number is the document's number and not its row id.
    const QString ref = QStringLiteral("Document/DocumentItem/ItemEntry/RefInfo/SourceDocument/");
    EXPECT_EQ(doc.at(ref + QStringLiteral("@type")), QStringLiteral("order"));
    // The order has no printed number: its own.
    EXPECT_EQ(doc.at(ref + QStringLiteral("SourceDocumentNum")), QStringLiteral("1"));

    // Based on the order as a whole, DocumentInfo names it and the rows do not.
    const int based =
        insertEDokDoc(sysFirma, {{{QStringLiteral("ALUSDOK_ID"), 2}, {QStringLiteral("ALUSDOK_KLASS"), 2}},
                                 {vihikuRida({{QStringLiteral("TELL_REA_NUM"), orderRow}})},
                                 {}});
    // The row keeps the same TELL_REA_NUM as before, but the order it leads to is now the basis of
    // the whole document. It is named once, in the head, and its date becomes OrderDate.
    const WrittenEDok whole = write(based);
    EXPECT_EQ(whole.at(QStringLiteral("Document/DocumentInfo/RefInfo/SourceDocument/@type")),
              QStringLiteral("order"));
    EXPECT_EQ(whole.at(QStringLiteral("Document/DocumentInfo/DateInfo/OrderDate")),
              QStringLiteral("2026-01-10"));
    EXPECT_FALSE(whole.has(QStringLiteral("Document/DocumentItem/ItemEntry/RefInfo")));
}

} // namespace
} // namespace zq::test
