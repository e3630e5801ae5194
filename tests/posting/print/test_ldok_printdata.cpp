// The print data of a stock document: head, rows, VAT lines, parties and
// bank accounts.
#include "tests/posting/print/ldok_print_fixture.h"

namespace zq::test {
namespace {

using zq::posting::print::TfmLDokPrinterData;

// Trimming drops the padding of fixed-width CHAR columns. A null field comes back as an empty
// string, so a comparison with "" cannot tell null from empty.
QString str(zq::db::DataSet& ds, const char* field) {
    return ds.value(QLatin1String(field)).toString().trimmed();
}

TEST_F(LDokPrintTest, PrintDataHoldTheDocumentWithItsPayerAndCarrier) {
    // Partner 3 pays and partner 2 carries. Both differ from the partner of the invoice, which is
    // what makes their data sets open.
    const int id = makeInvoice(QStringLiteral("A-1"), 3, 2);
    TfmLDokPrinterData data(*dm);
    ASSERT_TRUE(data.OpenData(id));
    EXPECT_EQ(str(data.DOKUMENDI_PAIS(), "DOK_TEG_NR"), QStringLiteral("A-1"));
    EXPECT_EQ(data.DOKUMENDI_PAIS().value(QStringLiteral("MAKSE_KUUP")).toDate(), QDate(2026, 1, 15));
    EXPECT_EQ(data.DOKUMENDI_READ().recordCount(), 2);
    // The row is chosen explicitly before fields are read, so the checks do not depend on where
    // opening or counting left the cursor.
    data.DOKUMENDI_READ().first();
    EXPECT_EQ(str(data.DOKUMENDI_READ(), "ART_NIMI_PART_KEEL"), QStringLiteral("Ruuduline vihik"));
    EXPECT_EQ(str(data.DOKUMENDI_READ(), "YHIK_PART_KEEL"), QStringLiteral("tk"));
    // An ASSERT, since the sum below is read from the current row and means nothing without one.
    ASSERT_EQ(data.KAIBEMAKSUD().recordCount(), 1);
    EXPECT_EQ(data.KAIBEMAKSUD().value(QStringLiteral("MAKSU_SUMMA")).value<zq::Decimal>().toString(),
              QStringLiteral("205.7500"));
    EXPECT_EQ(str(data.dataSet(QStringLiteral("PARTNER")), "NIMI"), QStringLiteral("Põhjala Puit"));
    EXPECT_EQ(str(data.dataSet(QStringLiteral("PARTNER")), "KMREGNR_DOK_KUUP"),
              QStringLiteral("EE100823459"));
    EXPECT_EQ(data.dataSet(QStringLiteral("PARTNER")).value(QStringLiteral("RIIK_ON_EU")).toInt(), 1);
    EXPECT_EQ(str(data.dataSet(QStringLiteral("MAKSJA")), "NIMI"), QStringLiteral("Saare Kala"));
    EXPECT_EQ(str(data.dataSet(QStringLiteral("TRANSPORTIJA")), "NIMI"), QStringLiteral("Lõuna Logistika"));
    EXPECT_EQ(str(data.dataSet(QStringLiteral("LAHTE_LADU")), "NIMI"), QStringLiteral("Põhiladu"));
    EXPECT_EQ(str(data.dataSet(QStringLiteral("VALUUTA")), "NIMI").isEmpty(), false);
    // The company's accounts marked for invoices, main account first.
    zq::db::QueryDataSet& bank = data.dataSet(QStringLiteral("PANGA_KONTOD"));
    // ASSERT ends the test on an empty set, before the IBAN of a row that is not there is read.
    ASSERT_GE(bank.recordCount(), 1);
    EXPECT_TRUE(str(bank, "IBAN").startsWith(QStringLiteral("EE")));
    EXPECT_EQ(str(data.DOKUMENDI_KOOSTAJA(), "EESNIMI").isEmpty(), false);
    EXPECT_EQ(str(data.OMA_FIRMA(), "FIR_KOOD"), QStringLiteral("DEMO"));
    // Closing has to end the head, the party sets and the company transaction alike. A transaction
    // left active would keep its old view of the data for the next document.
    data.CloseData();
    EXPECT_FALSE(data.DOKUMENDI_PAIS().isActive());
    EXPECT_FALSE(data.dataSet(QStringLiteral("MAKSJA")).isActive());
    EXPECT_FALSE(data.trFirma().isActive());
}

// Partner 1 is the invoice's own partner, so passing 1 as payer and carrier names the same party
// three times. Only the PARTNER set opens; code that reads the other two has to check isActive()
// first.
TEST_F(LDokPrintTest, APayerOrCarrierThatIsThePartnerItselfIsNotOpened) {
    const int id = makeInvoice(QStringLiteral("A-2"), 1, 1);
    TfmLDokPrinterData data(*dm);
    ASSERT_TRUE(data.OpenData(id));
    EXPECT_TRUE(data.dataSet(QStringLiteral("PARTNER")).isActive());
    EXPECT_FALSE(data.dataSet(QStringLiteral("MAKSJA")).isActive());
    EXPECT_FALSE(data.dataSet(QStringLiteral("TRANSPORTIJA")).isActive());
    data.CloseData();
}

// OpenData answers false for an unknown id instead of throwing, and leaves the head closed, so
// there is nothing for the caller to close.
TEST_F(LDokPrintTest, AHeadIdWithoutDocumentOpensNothing) {
    TfmLDokPrinterData data(*dm);
    EXPECT_FALSE(data.OpenData(987654));
    EXPECT_FALSE(data.DOKUMENDI_PAIS().isActive());
}

TEST_F(LDokPrintTest, PartnerBankAccountsAndTheActiveOnesOnly) {
    // Two accounts of the same partner and kind, 501 active and 502 not. The flag that decides is
    // PKONTO_AKTIIVNE.
    execAsOwner(sysFirma,
                {QStringLiteral(
                     "INSERT INTO PART_PANGAKONTOD (PKONTO_ID, PART_ID, PANK_ID, IBAN, PK_LIIK_KOOD, "
                     "POHIKONTO, PKONTO_AKTIIVNE) VALUES (501, 1, 1, 'EE112200221012345678', 'ARV', 1, 1)"),
                 QStringLiteral(
                     "INSERT INTO PART_PANGAKONTOD (PKONTO_ID, PART_ID, PANK_ID, IBAN, PK_LIIK_KOOD, "
                     "POHIKONTO, PKONTO_AKTIIVNE) VALUES (502, 1, 2, 'EE331010220012345678', 'ARV', 0, 0)")});
    const int id = makeInvoice(QStringLiteral("A-3"));
    TfmLDokPrinterData data(*dm);
    ASSERT_TRUE(data.OpenData(id));
    zq::db::QueryDataSet& accounts = data.dataSet(QStringLiteral("PARTN_PANGA_KONTOD"));
    // The expected count is read from the table and not written as 1, so other active accounts of
    // the partner do not break the test.
    const int active = selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM PART_PANGAKONTOD "
                                                              "WHERE PART_ID = 1 AND PKONTO_AKTIIVNE = 1"))
                           .toInt();
    EXPECT_EQ(accounts.recordCount(), active);
    // locate() also moves the cursor to the row it finds, and the bank name checked next is read
    // from that row.
    ASSERT_TRUE(accounts.locate(QStringLiteral("IBAN"), QStringLiteral("EE112200221012345678")));
    EXPECT_EQ(str(accounts, "PANGA_NIMI"), QStringLiteral("Swedbank"));
    EXPECT_FALSE(accounts.locate(QStringLiteral("IBAN"), QStringLiteral("EE331010220012345678")));
    data.CloseData();
}

TEST_F(LDokPrintTest, AReplacementVatSelectWithoutPrepaymentColumnsStillOpens) {
    const int id = makeInvoice(QStringLiteral("A-4"));
    TfmLDokPrinterData data(*dm);
    // The replacement text has to keep the :L_DOK_HEAD_ID parameter, through which the lines are
    // tied to the document being opened.
    data.SetKmSql(
        QStringLiteral("SELECT L.ALUNE_SUMMA, L.MAKSU_SUMMA, L.KM_ID, KM.KM_NIMI FROM L_DOK_KM L "
                       "JOIN KM_MAARAD KM ON KM.KM_ID = L.KM_ID WHERE L.L_DOK_HEAD_ID = :L_DOK_HEAD_ID"));
    ASSERT_TRUE(data.OpenData(id));
    EXPECT_EQ(data.KAIBEMAKSUD().recordCount(), 1);
    // The fields exist even though the select has no such columns; they are just null. A form that
    // names them therefore still works with a shortened select.
    EXPECT_TRUE(data.KAIBEMAKSUD().value(QStringLiteral("ETTEM_ALUNE_SUMMA")).isNull());
    EXPECT_TRUE(data.KAIBEMAKSUD().value(QStringLiteral("KM_MAAR")).isNull());
    // An empty text brings the module's own select back.
    data.SetKmSql(QString());
    // The rate is read below without another OpenData, so putting the own select back while the
    // data are open must also fetch the lines anew.
    EXPECT_EQ(data.KAIBEMAKSUD().sql(), data.OrigKmSql());
    EXPECT_FALSE(data.KAIBEMAKSUD().value(QStringLiteral("KM_MAAR")).isNull());
    data.CloseData();
}

// The partner's VAT number on a document with a place of business: the
// place's own when it has one (valid on the tax date, 2026-01-15), the
// partner's when the place has none; a place number not valid on the date
// leaves the field empty, and still speaks for the partner.
struct PlaceVatCase {
    const char* name;
    const char* number; // the place's KMREGNR, empty: none
    const char* from;   // its KMREG_KUUP, empty: null
    const char* expected;
};

class PartnerVatNumberByPlace : public LDokPrintTest, public ::testing::WithParamInterface<PlaceVatCase> {};

// Covers the three outcomes: the place's number, the partner's number, and none.
TEST_P(PartnerVatNumberByPlace, ComesFromThePlaceWhenItHasOne) {
    const PlaceVatCase& c = GetParam();
    // An empty text in the case is bound as a null QVariant, so the place really has no number or
    // date rather than an empty one.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO PARTNER_KOHT (PART_KOHT_ID, PART_ID, NIMI, RIIGI_KOOD, KMREGNR, "
                                "KMREG_KUUP) VALUES (61, 1, 'Tartu pood', 'EE', :NR, :FROM)")},
                {{QStringLiteral("NR"), *c.number ? QVariant(QLatin1String(c.number)) : QVariant()},
                 {QStringLiteral("FROM"),
                  *c.from ? QVariant(QDate::fromString(QLatin1String(c.from), Qt::ISODate)) : QVariant()}});
    const int id = makeInvoice(QStringLiteral("K-1"));
    // The place is attached after the invoice is made, since makeInvoice is not given one.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE L_DOK_HEAD SET PART_KOHT_ID = 61 WHERE L_DOK_HEAD_ID = :ID")},
                {{QStringLiteral("ID"), id}});
    // A document without a place before it, so that a place left from an
    // earlier document would show.
    const int plain = makeInvoice(QStringLiteral("K-2"));
    TfmLDokPrinterData data(*dm);
    // The document with the place is opened between two openings of the plain one, on the same
    // data object. The first gives the starting value, and the last fails if the place's number or
    // its absence is carried over.
    for (int doc : {plain, id, plain}) {
        ASSERT_TRUE(data.OpenData(doc));
        // The field is the number as it stands on the document's tax date, not the raw KMREGNR
        // column.
        EXPECT_EQ(str(data.dataSet(QStringLiteral("PARTNER")), "KMREGNR_DOK_KUUP").toStdString(),
                  doc == id ? c.expected : "EE100823459")
            << doc;
        data.CloseData();
    }
}

// In the last case the place's number starts on 2026-02-01, after the tax date 2026-01-15. The
// result is empty and not EE100823459: having a number at all is enough to shut out the partner's.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartnerVatNumberByPlace,
    ::testing::Values(PlaceVatCase{"PlaceHasItsOwn", "EE100900111", "2020-01-01", "EE100900111"},
                      PlaceVatCase{"PlaceHasNone", "", "", "EE100823459"},
                      PlaceVatCase{"PlaceNumberNotYetValid", "EE100900222", "2026-02-01", ""}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The VAT lines take the rate from the select's KM_MAAR column however the
// select names it, and leave it empty only when there is no such column.
TEST_F(LDokPrintTest, TheVatRateIsTakenUnderAnyAliasOfTheSelect) {
    const int id = makeInvoice(QStringLiteral("A-5"));
    TfmLDokPrinterData data(*dm);
    // The rate table is called K here, where the select of the test above calls it KM. The rate
    // must be found by its column name, not by the table alias in front of it.
    const QString aliased = QStringLiteral(
        "SELECT L.ALUNE_SUMMA, L.MAKSU_SUMMA, L.KM_ID, L.KM_KMS_ERI, K.MAAR AS KM_MAAR FROM L_DOK_KM L "
        "JOIN KM_MAARAD K ON K.KM_ID = L.KM_ID WHERE L.L_DOK_HEAD_ID = :L_DOK_HEAD_ID");
    // Switching from one select to the other and back on the same object shows that nothing
    // learned from the earlier text, such as which fields were missing, stays in force for the
    // next.
    for (const QString& sql : {aliased, data.OrigKmSql(), aliased}) {
        data.SetKmSql(sql);
        ASSERT_TRUE(data.OpenData(id));
        ASSERT_EQ(data.KAIBEMAKSUD().recordCount(), 1);
        EXPECT_EQ(data.KAIBEMAKSUD().value(QStringLiteral("KM_MAAR")).value<zq::Decimal>().toString(),
                  QStringLiteral("24.00"))
            << sql.toStdString();
        // A column that the select delivers must be a field of the query. If it were a calculated
        // one, its value would come from the module and hide what the database returned.
        EXPECT_FALSE(data.KAIBEMAKSUD().findField(QStringLiteral("KM_KMS_ERI"))->isCalculated());
        data.CloseData();
    }
}

// An empty date means the number has no limit on that side. The expected text and the flag are
// separate, because a number can exist and still not be valid on the day.
struct VatNumberCase {
    const char* name;
    const char* from;
    const char* until;
    const char* expected;
    bool has;
};

// Needs no database: the function under test is static and works on whatever data set it is given,
// here one built in memory.
class VatNumberOnTheTaxDate : public ::testing::TestWithParam<VatNumberCase> {};

TEST_P(VatNumberOnTheTaxDate, IsTakenOnlyWhenValid) {
    // The set has just the three columns used for the check: the number, the date it starts and
    // the date it is deleted.
    zq::db::MemDataSet ds;
    ds.addField(QStringLiteral("KMREGNR"), zq::db::FieldType::VarChar, 20);
    ds.addField(QStringLiteral("KMREG_KUUP"), zq::db::FieldType::Date);
    ds.addField(QStringLiteral("KMREG_KUSTUT_KUUP"), zq::db::FieldType::Date);
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("KMREGNR"), QStringLiteral("EE100"));
    // A date that is not set stays null in the new row, which is how an open limit looks in the
    // tables too.
    if (*GetParam().from)
        ds.setValue(QStringLiteral("KMREG_KUUP"),
                    QDate::fromString(QLatin1String(GetParam().from), Qt::ISODate));
    if (*GetParam().until)
        ds.setValue(QStringLiteral("KMREG_KUSTUT_KUUP"),
                    QDate::fromString(QLatin1String(GetParam().until), Qt::ISODate));
    ds.post();
    // Starts as false, so the true that every case expects has to be written by the call.
    bool has = false;
    EXPECT_EQ(TfmLDokPrinterData::SetKmregnrDokKuup(ds, QDate(2026, 1, 15), &has).toStdString(),
              GetParam().expected);
    EXPECT_EQ(has, GetParam().has);
}

// The last day still counts: a number deleted on 2026-01-15 is valid for a tax date of 2026-01-15,
// while one deleted on 2025-12-31 is not. The flag stays true in both.
INSTANTIATE_TEST_SUITE_P(Cases, VatNumberOnTheTaxDate,
                         ::testing::Values(VatNumberCase{"NoDates", "", "", "EE100", true},
                                           VatNumberCase{"ValidFrom", "2020-01-01", "", "EE100", true},
                                           VatNumberCase{"OnlyLater", "2026-02-01", "", "", true},
                                           VatNumberCase{"Ended", "2020-01-01", "2025-12-31", "", true},
                                           VatNumberCase{"EndsThatDay", "", "2026-01-15", "EE100", true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The print data ask the country table of the main data module: its EU
// flag, and Great Britain a member until the end of 2020.
TEST_F(LDokPrintTest, EuMembershipComesFromTheCountryTable) {
    TfmLDokPrinterData data(*dm);
    // The two GB rows lie on either side of the limit, 2020-12-31 and 2021-01-01. The lower-case
    // "ee" shows that the case of the code does not matter, and "XX" that an unknown country
    // counts as a non-member rather than an error.
    const struct {
        const char* code;
        QDate date;
        bool member;
    } cases[] = {{"GB", QDate(2020, 12, 31), true},
                 {"GB", QDate(2021, 1, 1), false},
                 {"ee", QDate(2026, 1, 1), true},
                 {"NO", QDate(2026, 1, 1), false},
                 {"XX", QDate(2026, 1, 1), false}};
    for (const auto& c : cases)
        EXPECT_EQ(data.IsRiikEu(QLatin1String(c.code), c.date), c.member) << c.code;
}

// A leasing company prints a contract's own bank account when the contract
// names one, otherwise every account marked for invoices, active or not.
class LeasingPrintTest : public LDokPrintTest {
protected:
    // Switches the fixture to a leasing company; the tests of the base class run without it.
    bool leasing() const override { return true; }
};

TEST_F(LeasingPrintTest, TheContractsBankAccountIsPrintedWhenItHasOne) {
    // Contract 71 names bank account 2 in its LEPING_ISE row and contract 72 names none. Account 1
    // is marked for invoices but made inactive, so that the second half can show that inactive
    // accounts are printed as well.
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI, PART_ID) VALUES (71, 'Liising 71', 1)"),
         QStringLiteral("INSERT INTO LEPING_ISE (LEPING_ISE_ID, LEPING_ID, VERSIOON, STATE, PART_ID, "
                        "VIITE_NR, ESIMENE, GRAAFIKU_PUNKTE, PKONTO_ID) "
                        "VALUES (1, 71, 1, 0, 1, '7001', '2026-01-01', 12, 2)"),
         QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI, PART_ID) VALUES (72, 'Liising 72', 1)"),
         QStringLiteral("INSERT INTO LEPING_ISE (LEPING_ISE_ID, LEPING_ID, VERSIOON, STATE, PART_ID, "
                        "ESIMENE, GRAAFIKU_PUNKTE) VALUES (2, 72, 1, 0, 1, '2026-01-01', 12)"),
         QStringLiteral("UPDATE PANGAKONTOD SET TRYKI_ARVEL = 1, PKONTO_AKTIIVNE = 0 WHERE PKONTO_ID = 1")});
    // Without the contract data in use the checks below would fail for an unrelated reason, so the
    // test stops here.
    ASSERT_TRUE(dm->HasLepingIse());
    const int withAccount = makeInvoice(QStringLiteral("L-1"));
    const int without = makeInvoice(QStringLiteral("L-2"));
    // Both statements share one parameter list; each uses only the name that appears in its own
    // text.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE L_DOK_HEAD SET LEPING_ID = 71 WHERE L_DOK_HEAD_ID = :A"),
                 QStringLiteral("UPDATE L_DOK_HEAD SET LEPING_ID = 72 WHERE L_DOK_HEAD_ID = :B")},
                {{QStringLiteral("A"), withAccount}, {QStringLiteral("B"), without}});
    const QString accountTwo =
        selectAsOwner(sysFirma, QStringLiteral("SELECT IBAN FROM PANGAKONTOD WHERE PKONTO_ID = 2"))
            .toString();
    {
        TfmLDokPrinterData data(*dm);
        ASSERT_TRUE(data.OpenData(withAccount));
        zq::db::QueryDataSet& bank = data.dataSet(QStringLiteral("PANGA_KONTOD"));
        // Exactly one row: the contract's account replaces the list of marked accounts and is not
        // added to it.
        ASSERT_EQ(bank.recordCount(), 1);
        EXPECT_EQ(str(bank, "IBAN"), accountTwo);
        EXPECT_EQ(str(data.dataSet(QStringLiteral("LEPING")), "VIITE_NR"), QStringLiteral("7001"));
        // The end date is that of the last schedule point. With the first on 2026-01-01 and 12
        // monthly points, the last falls 11 months later, on 2026-12-01.
        EXPECT_EQ(data.dataSet(QStringLiteral("LEPING")).value(QStringLiteral("LOPETATUD")).toDate(),
                  QDate(2026, 12, 1));
        data.CloseData();
    }
    {
        TfmLDokPrinterData data(*dm);
        ASSERT_TRUE(data.OpenData(without));
        zq::db::QueryDataSet& bank = data.dataSet(QStringLiteral("PANGA_KONTOD"));
        // The expected count leaves PKONTO_AKTIIVNE out on purpose; a filter on active accounts in
        // the print data would make the two numbers differ by at least account 1.
        const int marked = selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM PANGAKONTOD "
                                                                  "WHERE TRYKI_ARVEL = 1"))
                               .toInt();
        EXPECT_EQ(bank.recordCount(), marked);
        EXPECT_TRUE(bank.locate(QStringLiteral("PKONTO_ID"), 1)); // inactive, still printed
        data.CloseData();
    }
}

} // namespace
} // namespace zq::test
