// The sections of the e-document writer on demo documents: parties with
// their fall-backs, bank accounts, addresses, the sender and receiver
// identification and the row VAT.
#include "tests/warehouse/edoc/edok_fixture.h"

#include "core/db/memdataset.h"

namespace zq::test {
namespace {

class EDokSectionTest : public EDokTest {
protected:
    // The path ends in a slash, so a party name can be joined to it directly. A path step without
    // an index means the first such element, and indexes count from 0: AccountInfo[1] is the
    // second account.
    const QString parties = QStringLiteral("Document/DocumentParties/");
};

// Each field of the delivery party is taken from the location if it has one and otherwise from
// partner 1. The buyer party of the same document shows what the partner looks like by itself.
TEST_F(EDokSectionTest, aPartnerLocationFillsTheDeliveryPartyWithThePartnerBehindIt) {
    setTellOpt(QStringLiteral("MYA"), 2);
    // The location gets just a name and an address, so the GLN, registry code and phone expected
    // below can only be the partner's. AADR_PARSED_OK = 1 goes with a partner address kept in
    // parts, while the location has its address in one line.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE PARTNER SET EXT_PART_ID = 'EXT-1', PART_GLN = '4740000000093', "
                                "AADR_PARSED_OK = 1, AADR_1 = 'Tööstuse 48', AADR_COUNTRY_CODE = 'EE' "
                                "WHERE PART_ID = 1"),
                 QStringLiteral("INSERT INTO PARTNER_KOHT (PART_KOHT_ID, PART_ID, NIMI, AADR) "
                                "VALUES (9101, 1, 'Tartu ladu', 'Ladu tee 1, Tartu')")});
    const int id = insertEDokDoc(sysFirma, {{{QStringLiteral("PART_KOHT_ID"), 9101}}, {vihikuRida()}, {}});
    const WrittenEDok doc = write(id);
    // The location has no GLN of its own: the partner's.
    EXPECT_EQ(doc.at(QStringLiteral("Header/ReceiverGLN")), QStringLiteral("4740000000093"));
    // The partner also has the external code EXT-1, but with a GLN at hand no ReceiverID is
    // written. The registry code still is.
    EXPECT_FALSE(doc.has(QStringLiteral("Header/ReceiverID")));
    EXPECT_EQ(doc.at(QStringLiteral("Header/ReceiverRegNum")), QStringLiteral("10345125"));

    const QString delivery = parties + QStringLiteral("DeliveryParty/");
    // On an invoice the location's own id comes before the partner's code.
    EXPECT_EQ(doc.at(delivery + QStringLiteral("PartyCode")), QStringLiteral("9101"));
    EXPECT_EQ(doc.at(delivery + QStringLiteral("Name")), QStringLiteral("Tartu ladu"));
    EXPECT_EQ(doc.at(delivery + QStringLiteral("RegNum")), QStringLiteral("10345125"));
    EXPECT_EQ(doc.at(delivery + QStringLiteral("GLN")), QStringLiteral("4740000000093"));
    EXPECT_EQ(doc.at(delivery + QStringLiteral("ContactData/PhoneNum")), QStringLiteral("+372 600 1234"));
    // Comparing the list of children, and not just single values, also catches extra elements and
    // a changed order. The one-line address goes whole into Address1, with its town not split off,
    // and the country follows although the location was inserted without one.
    EXPECT_EQ(doc.children(delivery + QStringLiteral("ContactData/ActualAddress")),
              QStringList({QStringLiteral("Address1"), QStringLiteral("CountryCode")}));
    EXPECT_EQ(doc.at(delivery + QStringLiteral("ContactData/ActualAddress/Address1")),
              QStringLiteral("Ladu tee 1, Tartu"));
    EXPECT_EQ(doc.at(delivery + QStringLiteral("ContactData/ActualAddress/CountryCode")),
              QStringLiteral("EE"));
    // The accounts are not repeated on the delivery party.
    EXPECT_EQ(doc.count(parties + QStringLiteral("DeliveryParty"), QStringLiteral("AccountInfo")), 0);

    // The buyer: its external code, and the address in its parts.
    const QString buyer = parties + QStringLiteral("BuyerParty/");
    // The same document gives the buyer EXT-1 and the delivery party 9101, so the two codes must
    // not be filled from one shared value.
    EXPECT_EQ(doc.at(buyer + QStringLiteral("PartyCode")), QStringLiteral("EXT-1"));
    EXPECT_EQ(doc.children(buyer + QStringLiteral("ContactData/ActualAddress")),
              QStringList({QStringLiteral("Address1"), QStringLiteral("CountryCode")}));
    EXPECT_EQ(doc.at(buyer + QStringLiteral("ContactData/ActualAddress/Address1")),
              QStringLiteral("Tööstuse 48"));
}

// Here the goods come to an own warehouse, so the fall-back is the company and no longer the
// partner: name, GLN and phone are the warehouse's, the rest the company's.
TEST_F(EDokSectionTest, theTargetWarehouseReceivesAnOrderWithTheCompanyBehindIt) {
    setTellOpt(QStringLiteral("OSA"), 3);
    // The e-mail is two blanks and not NULL, to show that a value of blanks counts as missing. The
    // phone is set and must win over the company's.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE OMA_LADU SET OMA_LADU_GLN = '4740000000109', TEL = '+372 700 1', "
                                "E_POST = '  ' WHERE LADU_ID = 1")});
    // The document is turned round from the default sale: the source warehouse is set to NULL and
    // warehouse 1 becomes the target, which makes it the delivery party.
    const int id = insertEDokDoc(sysFirma, {{{QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("OSA")},
                                             {QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("OSA")},
                                             {QStringLiteral("LAHTE_LADU"), QVariant()},
                                             {QStringLiteral("SIHT_LADU"), 1}},
                                            {vihikuRida()},
                                            {}});
    const WrittenEDok doc = write(id);
    const QString delivery = parties + QStringLiteral("DeliveryParty/");
    // "self" marks a party on the company's own side; a party on the other side is marked
    // "partner", as the payer further down is.
    EXPECT_EQ(doc.at(delivery + QStringLiteral("@context")), QStringLiteral("self"));
    // No code at the operator anywhere, and an order gives no own ids.
    EXPECT_FALSE(doc.has(delivery + QStringLiteral("PartyCode")));
    EXPECT_EQ(doc.at(delivery + QStringLiteral("Name")), QStringLiteral("Põhiladu"));
    // The UPDATE above gives the warehouse no registry code, so this one is the company's.
    EXPECT_EQ(doc.at(delivery + QStringLiteral("RegNum")), QStringLiteral("12345678"));
    EXPECT_EQ(doc.at(delivery + QStringLiteral("GLN")), QStringLiteral("4740000000109"));
    EXPECT_EQ(doc.at(delivery + QStringLiteral("ContactData/PhoneNum")), QStringLiteral("+372 700 1"));
    // A blank warehouse address gives way to the company's.
    EXPECT_EQ(doc.at(delivery + QStringLiteral("ContactData/EmailAddress")),
              QStringLiteral("info@demo.example"));
    EXPECT_EQ(doc.at(delivery + QStringLiteral("ContactData/ActualAddress/Address1")),
              QStringLiteral("Tartu mnt 1, Tallinn"));
    EXPECT_EQ(doc.at(delivery + QStringLiteral("ContactData/ActualAddress/CountryCode")),
              QStringLiteral("EE"));
    EXPECT_EQ(doc.count(parties + QStringLiteral("DeliveryParty"), QStringLiteral("AccountInfo")), 0);
    // On an order the company is the buyer, so both of its bank accounts stand there and not on
    // the delivery party.
    EXPECT_EQ(doc.count(parties + QStringLiteral("BuyerParty"), QStringLiteral("AccountInfo")), 2);
}

// The flag POHIKONTO has two separate effects: it sorts the accounts, higher first, and the value
// 1 marks the default one. Giving account 2 the flag 2 pulls the two apart.
TEST_F(EDokSectionTest, accountsAreWrittenWithoutBlanksAndOnlyTheMainOneIsDefault) {
    setTellOpt(QStringLiteral("MYA"), 2);
    // The IBAN holds a plain blank, a non-breaking one and a tab, so that stripping ordinary
    // blanks alone would fail: it must come out as EE382200221020145685. The account number has
    // blanks at both ends and in the middle. The IBAN is bound as a parameter.
    execAsOwner(sysFirma,
                {QStringLiteral(
                     "UPDATE PANGAKONTOD SET IBAN = :I, PKONTO_NR = ' 2210 20145685 ' WHERE PKONTO_ID = 1"),
                 QStringLiteral("UPDATE PANGAKONTOD SET POHIKONTO = 2 WHERE PKONTO_ID = 2")},
                {{QStringLiteral("I"), QStringLiteral("EE38 2200\u00a0221020\t145685")}});
    const int id = insertEDokDoc(sysFirma, {{}, {vihikuRida()}, {}});
    const WrittenEDok doc = write(id);
    const QString seller = parties + QStringLiteral("SellerParty/");
    // The accounts come main flag first: 2 before 1.
    EXPECT_EQ(doc.at(seller + QStringLiteral("AccountInfo/IBAN")), QStringLiteral("EE887700770000123453"));
    // Being first in the list does not make an account the default: flag 2 is not the main flag.
    EXPECT_FALSE(doc.has(seller + QStringLiteral("AccountInfo/Default")));
    EXPECT_EQ(doc.at(seller + QStringLiteral("AccountInfo[1]/IBAN")), QStringLiteral("EE382200221020145685"));
    EXPECT_EQ(doc.at(seller + QStringLiteral("AccountInfo[1]/AccountNum")), QStringLiteral("221020145685"));
    EXPECT_EQ(doc.at(seller + QStringLiteral("AccountInfo[1]/Default")), QStringLiteral("YES"));
    // The payment goes to the main account, not the current first one.
    EXPECT_EQ(doc.at(QStringLiteral("Document/PaymentInfo/PayToAccount")),
              QStringLiteral("EE382200221020145685"));
}

TEST_F(EDokSectionTest, aReceivingAdviceNamesTheCompanyByItsRegistryCode) {
    setTellOpt(QStringLiteral("SL"), 11); // a receiving advice of a purchase
    // The type and the transaction are both changed to SL; the remaining head fields keep the
    // defaults of the fixture.
    const int id = insertEDokDoc(sysFirma, {{{QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("SL")},
                                             {QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("SL")}},
                                            {vihikuRida()},
                                            {}});
    const WrittenEDok doc = write(id);
    // With neither a GLN nor an operator code for the company, its registry code names the sender.
    EXPECT_EQ(doc.at(QStringLiteral("Header/SenderRegNum")), QStringLiteral("12345678"));
    EXPECT_EQ(doc.at(QStringLiteral("Document/DocumentType")), QStringLiteral("recadv"));
    // For this kind of document the document date is written as the processing date, and the
    // quantity of the row as the accepted amount.
    EXPECT_EQ(doc.at(QStringLiteral("Document/DocumentInfo/DateInfo/ProcessingDate")),
              QStringLiteral("2026-03-05"));
    EXPECT_EQ(doc.at(QStringLiteral("Document/DocumentItem/ItemEntry/AmountAccepted")), QStringLiteral("10"));
    // No accounts on a receiving advice.
    EXPECT_EQ(doc.count(parties + QStringLiteral("BuyerParty"), QStringLiteral("AccountInfo")), 0);
    // The partner has neither GLN nor external code: its registry code.
    EXPECT_EQ(doc.at(QStringLiteral("Header/ReceiverRegNum")), QStringLiteral("10345125"));
    EXPECT_FALSE(doc.has(QStringLiteral("Header/ReceiverID")));
}

// Works one level below write(): it opens the data, replaces the company row and calls the
// converter itself, so the GLN and operator code need not be stored in a database.
TEST_F(EDokSectionTest, aCompanyWithAGlnIsNamedByItAlone) {
    setTellOpt(QStringLiteral("MYA"), 2);
    const int id = insertEDokDoc(sysFirma, {{}, {vihikuRida()}, {}});
    ASSERT_TRUE(data->Open(id));
    // The company's row as the central database gives it, with a GLN and an
    // operator code.
    zq::db::MemDataSet firma;
    // The company row is copied into memory and changed there, which leaves the data module's own
    // set as it was. A value can be set between edit() and post() only.
    firma.loadFromDataSet(data->OMA_FIRMA());
    firma.first();
    firma.edit();
    firma.setValue(QStringLiteral("FIR_GLN"), QStringLiteral("4740000000116"));
    firma.setValue(QStringLiteral("FIR_TELEMA_ID"), QStringLiteral("TLM-9"));
    firma.post();
    const zq::edoc::TLaoDokAndmed d = data->andmed();
    // The members are filled by position, so the list must follow their order in the struct. firma
    // stands in the fifth place instead of the company set of d, and the others are passed on as
    // they are.
    const zq::edoc::TLaoDokAndmed withGln{d.pais,         d.read,         d.kaibemaksud,    d.partner,
                                          firma,          d.pangaKontod,  d.koostaja,       d.lahteLadu,
                                          d.sihtLadu,     d.partneriKoht, d.pangaKontodVal, d.koondatudDok,
                                          d.tellDokument, d.alusdokument, d.maksja,         d.transportija};
    std::unique_ptr<zq::edoc::TEDokDocument> doc;
    QStringList messages;
    // Stops the test on failure, since doc is used right after. The messages tell why the
    // conversion failed.
    ASSERT_TRUE(zq::edoc::TLaoDok2TelemaXML::Convert(doc, &messages, withGln))
        << messages.join(u'\n').toStdString();
    // Closed after the conversion and not before, because apart from the company the converter
    // reads the sets that Open() filled.
    data->CloseData();
    const WrittenEDok written(doc->toXml());
    EXPECT_EQ(written.at(QStringLiteral("Header/SenderGLN")), QStringLiteral("4740000000116"));
    // With a GLN the sender gets neither its operator code nor its registry code in the header. A
    // receiver differs: there the registry code is written beside the GLN.
    EXPECT_FALSE(written.has(QStringLiteral("Header/SenderID")));
    EXPECT_FALSE(written.has(QStringLiteral("Header/SenderRegNum")));
    // The operator code is not lost: it moves to the party code of the seller.
    EXPECT_EQ(written.at(parties + QStringLiteral("SellerParty/PartyCode")), QStringLiteral("TLM-9"));
    EXPECT_EQ(written.at(parties + QStringLiteral("SellerParty/GLN")), QStringLiteral("4740000000116"));
}

// Five rows of 100 each take another path through the row VAT, and the indexes below follow the
// order in which the rows are inserted.
TEST_F(EDokSectionTest, rowVatFollowsItsKindRateAndTheSpecialArrangement) {
    setTellOpt(QStringLiteral("MYA"), 2);
    // Rate 931 is of kind 1 with 0%, and 935 has the kind 5, which has no name in the e-document.
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR, "
                        "KASUTUSEL_ALATES) VALUES (931, 'E0', 'Maksuvaba', 'EE', 1, 0, '2009-01-01')"),
         QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR, "
                        "KASUTUSEL_ALATES) VALUES (935, 'X9', 'Muu', 'EE', 5, 9, '2009-01-01')")});
    // The VAT lines match the rows: two rows with the default rate 920 make 200 and 20% of it 40,
    // and the row with 935 makes 100 and 9. The row without a rate and the exempt one have no
    // line.
    const int id =
        insertEDokDoc(sysFirma, {{{QStringLiteral("DOK_KMS_ERI"), 3}},
                                 // Rows of the special arrangement come last in the print data.
                                 {vihikuRida(), vihikuRida({{QStringLiteral("KM_ID"), 931}}),
                                  vihikuRida({{QStringLiteral("KM_ID"), QVariant()},
                                              {QStringLiteral("KM_MAKSUST_VAL"), QStringLiteral("0")}}),
                                  vihikuRida({{QStringLiteral("KM_ID"), 935}}),
                                  vihikuRida({{QStringLiteral("RIDA_KMS_ERI"), 3}})},
                                 {{920, QStringLiteral("200"), QStringLiteral("40")},
                                  {935, QStringLiteral("100"), QStringLiteral("9")}}});
    const WrittenEDok doc = write(id);
    // Builds the path of one row: row(4, "ItemTotal") gives
    // Document/DocumentItem/ItemEntry[4]/ItemTotal.
    auto row = [](int i, const char* rest) -> QString {
        return QStringLiteral("Document/DocumentItem/ItemEntry[%1]/").arg(i) + QLatin1String(rest);
    };
    // The special arrangement shows its VAT but does not add it.
    EXPECT_EQ(doc.at(row(4, "VAT/VATSum")), QStringLiteral("20"));
    // Compare the two totals: the ordinary row has 100 + 20 = 120, while the special one stays at
    // 100 although its VAT of 20 is shown.
    EXPECT_EQ(doc.at(row(4, "ItemTotal")), QStringLiteral("100"));
    EXPECT_EQ(doc.at(row(0, "ItemTotal")), QStringLiteral("120"));
    // An exempt rate of 0: no VAT sum, the total is the taxable amount.
    EXPECT_EQ(doc.at(row(1, "VAT/@vatID")), QStringLiteral("TAXEX"));
    EXPECT_FALSE(doc.has(row(1, "VAT/VATSum")));
    EXPECT_EQ(doc.at(row(1, "ItemTotal")), QStringLiteral("100"));
    // No rate: a VAT element without kind or rate, and nothing taxable.
    EXPECT_TRUE(doc.has(row(2, "VAT")));
    // The element itself must still be there, so its presence is tested apart from its contents.
    EXPECT_FALSE(doc.has(row(2, "VAT/@vatID")));
    EXPECT_FALSE(doc.has(row(2, "VAT/VATRate")));
    EXPECT_FALSE(doc.has(row(2, "ItemTotal")));
    // A kind outside the three: an empty attribute, on rows and VAT lines.
    EXPECT_TRUE(doc.has(row(3, "VAT/@vatID")));
    // The value is empty, so has() is asked as well: comparing the text alone would not prove that
    // the attribute was written.
    EXPECT_EQ(doc.at(row(3, "VAT/@vatID")), QString());
    EXPECT_EQ(doc.at(QStringLiteral("Document/DocumentSumGroup/VAT[1]/@vatID")), QString());
    EXPECT_TRUE(doc.has(QStringLiteral("Document/DocumentSumGroup/VAT[1]/@vatID")));
    // The first VAT line, that of rate 920, has a known kind, so the empty attribute belongs to
    // the second line alone.
    EXPECT_EQ(doc.at(QStringLiteral("Document/DocumentSumGroup/VAT/@vatID")), QStringLiteral("TAX"));
}

TEST_F(EDokSectionTest, aPayerOtherThanThePartnerGetsItsOwnParty) {
    setTellOpt(QStringLiteral("MYA"), 2);
    // The variable holds the id of the document; the payer itself is partner 2.
    const int payer = insertEDokDoc(sysFirma, {{{QStringLiteral("MAKSJA_PART_ID"), 2}}, {vihikuRida()}, {}});
    const WrittenEDok doc = write(payer);
    // last() also fixes the place of the payer: it comes after the other parties.
    EXPECT_EQ(doc.children(QStringLiteral("Document/DocumentParties")).last(), QStringLiteral("PayerParty"));
    EXPECT_EQ(doc.at(parties + QStringLiteral("PayerParty/@context")), QStringLiteral("partner"));
    // Partner 2 is named by its own id, as the invoice allows when no external code is set.
    EXPECT_EQ(doc.at(parties + QStringLiteral("PayerParty/PartyCode")), QStringLiteral("2"));
    EXPECT_EQ(doc.at(parties + QStringLiteral("PayerParty/Name")), QStringLiteral("Lõuna Logistika AS"));
    // The partner itself as payer is no second party.
    const int self = insertEDokDoc(sysFirma, {{{QStringLiteral("MAKSJA_PART_ID"), 1}}, {vihikuRida()}, {}});
    // MAKSJA_PART_ID is filled here too, but equals the document's partner. The writer must
    // compare the two and not just look for a value.
    EXPECT_FALSE(write(self).has(parties + QStringLiteral("PayerParty")));
}

TEST_F(EDokSectionTest, roundingIsWrittenOnlyWhenNotZero) {
    setTellOpt(QStringLiteral("MYA"), 2);
    const int none = insertEDokDoc(sysFirma, {{}, {vihikuRida()}, {}});
    EXPECT_FALSE(write(none).has(QStringLiteral("Document/DocumentSumGroup/Rounding")));
    // A negative rounding shows that the test is for not zero, not for greater than zero, and that
    // the sign is kept.
    const int some = insertEDokDoc(
        sysFirma, {{{QStringLiteral("YMARDUS_VAL"), QStringLiteral("-0.02")}}, {vihikuRida()}, {}});
    EXPECT_EQ(write(some).at(QStringLiteral("Document/DocumentSumGroup/Rounding")), QStringLiteral("-0.02"));
}

} // namespace
} // namespace zq::test
