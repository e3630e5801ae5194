/*
 * Checks the XML that the payment file writer produces, what it refuses, and how it behaves when
 * saved, finished early or given up. Most tests use IdGaKirjutaja, which supplies a fixed
 * identifier so that the output does not depend on folders or the date. Payments made by makse()
 * go in through LisaMakse, sisu() gives the bytes, and these are validated against the schema and
 * then read back by XPath. The refusal table spoils one valid input at a time and looks for the
 * reason in the error text.
 */
#include "core/util/error.h"
#include "posting/payments/maksekorrexp.h"
#include "tests/posting/payments/pain_check.h"
#include "tests/support/db_fixture.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace zq::test {
namespace {

using zq::Decimal;
using zq::payments::TMakseFailiPais;
using zq::payments::TMakseKirje;
using zq::payments::TMakseKorrExpBase;
using zq::util::EZQError;

// A writer whose caller fixes the identifier itself, as a writer without the
// documents folder does.
class IdGaKirjutaja : public TMakseKorrExpBase {
public:
    // The AlustaHiljem tag makes the base constructor put off its start. A virtual call made from
    // there would not reach MaaraFailiNimi of this class, and m_id would not be set yet.
    IdGaKirjutaja(const TMakseFailiPais& pais, QString id)
        : TMakseKorrExpBase(pais, AlustaHiljem{})
        , m_id(std::move(id)) {
        // This runs once m_id holds its value; the start then obtains the identifier through the
        // override below.
        Alusta();
    }

protected:
    // Sets the identifier and no file name, so these tests pass a path or a stream when they save.
    void MaaraFailiNimi() override { setMakseFailiId(m_id); }

private:
    QString m_id;
};

// A complete, valid payer in format 8, ISO_XML. The account is written with spaces on purpose: the
// expected IBAN in the file has none.
TMakseFailiPais demoPais() {
    TMakseFailiPais p;
    p.formaat = 8;
    p.firKood = QStringLiteral("DEMO");
    p.pangaRiigiKood = QStringLiteral("EE");
    p.firKoguNimi = QStringLiteral("Demo OÜ");
    p.firRegNr = QStringLiteral("12345678");
    p.omaBic = QStringLiteral("HABAEE2X");
    p.omaKonto = QStringLiteral("EE38 2200 2210 2014 5685");
    p.omaPangaKood = 767;
    return p;
}

// A valid domestic payment; tests change single fields of it. The document number 17 comes back as
// InstrId, while amount and value date are parameters because sums and blocks depend on them.
TMakseKirje makse(const char* summa, QDate paev, const QString& saaja = QStringLiteral("Tarnija AS")) {
    TMakseKirje m;
    m.saajaKonto = QStringLiteral("EE052200022123456784");
    m.saajaNimi = saaja;
    m.summa = Decimal::fromString(QString::fromLatin1(summa));
    m.valKood = QStringLiteral("EUR");
    m.vaartusPaev = paev;
    m.vmDokNr = 17;
    m.selgitus = QStringLiteral("Arve 1024");
    m.endToEndId = QStringLiteral("E2E1");
    return m;
}

const QDate kMarts5(2027, 3, 5);
const QDate kMarts6(2027, 3, 6);

// Finds the payments of all blocks in document order. An index appended to it, as in "[1]", counts
// within each block, not over the whole file.
const QString kTx = QStringLiteral("//p:CdtTrfTxInf");

struct KirjutajaJuhtum {
    const char* nimi;
    // The payments come from a function, so a case can build and adjust them in code and they are
    // made when the test runs.
    std::function<std::vector<TMakseKirje>()> maksed;
    // Each XPath is paired with the texts of all its matches, in document order. An empty list
    // demands that nothing matches, whereas a list with one empty text demands an element without
    // content.
    std::vector<std::pair<QString, QStringList>> oodatud; // XPath -> texts
};

void PrintTo(const KirjutajaJuhtum& c, std::ostream* os) {
    *os << c.nimi;
}

class KirjutajaTabel : public ::testing::TestWithParam<KirjutajaJuhtum> {};

// The schema check comes first and shows the XML on failure. If the document cannot be read the
// test stops, as XPath results would then mean nothing.
TEST_P(KirjutajaTabel, WritesWhatTheSchemaTakes) {
    const KirjutajaJuhtum& c = GetParam();
    IdGaKirjutaja w(demoPais(), QStringLiteral("EE382200221020145685-20270305-1"));
    for (const TMakseKirje& m : c.maksed())
        w.LisaMakse(m);
    // All payments are added before the content is taken, since the totals in the header cover
    // every one of them.
    const QByteArray xml = w.sisu();
    EXPECT_EQ(painSchemaErrors(xml), QStringList()) << xml.constData();
    PainDoc doc(xml);
    ASSERT_TRUE(doc.ok());
    for (const auto& [xpath, texts] : c.oodatud)
        EXPECT_EQ(doc.texts(xpath), texts) << xpath.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Maksed, KirjutajaTabel,
    ::testing::Values(
        KirjutajaJuhtum{
            "TwoValueDatesGiveTwoBlocks",
            [] {
                // The payment for the 6th is added between two for the 5th, so blocks must be
                // formed by date and not by neighbouring payments. The first block holds 100 +
                // 0.10 = 100.10, the second 12.50, and the header the total 112.60. Amounts are
                // written with two decimals whatever the input had.
                return std::vector{makse("100", kMarts5), makse("12.5", kMarts6), makse("0.10", kMarts5)};
            },
            {{QStringLiteral("//p:GrpHdr/p:MsgId"), {QStringLiteral("EE382200221020145685-20270305-1")}},
             {QStringLiteral("//p:GrpHdr/p:NbOfTxs"), {QStringLiteral("3")}},
             {QStringLiteral("//p:GrpHdr/p:CtrlSum"), {QStringLiteral("112.60")}},
             {QStringLiteral("//p:GrpHdr/p:InitgPty/p:Nm"), {QStringLiteral("Demo OÜ")}},
             {QStringLiteral("//p:PmtInf/p:PmtInfId"), {QStringLiteral("1"), QStringLiteral("2")}},
             {QStringLiteral("//p:PmtInf/p:NbOfTxs"), {QStringLiteral("2"), QStringLiteral("1")}},
             {QStringLiteral("//p:PmtInf/p:CtrlSum"), {QStringLiteral("100.10"), QStringLiteral("12.50")}},
             {QStringLiteral("//p:PmtInf/p:ReqdExctnDt"),
              {QStringLiteral("2027-03-05"), QStringLiteral("2027-03-06")}},
             {QStringLiteral("//p:PmtInf[1]/p:CdtTrfTxInf/p:Amt/p:InstdAmt"),
              {QStringLiteral("100.00"), QStringLiteral("0.10")}},
             {QStringLiteral("//p:InstdAmt/@Ccy"), {"EUR", "EUR", "EUR"}},
             {QStringLiteral("//p:Dbtr/p:Nm"), {QStringLiteral("Demo OÜ"), QStringLiteral("Demo OÜ")}},
             {QStringLiteral("//p:Dbtr/p:Id/p:OrgId/p:Othr/p:SchmeNm/p:Cd"), {"COID", "COID"}},
             {QStringLiteral("//p:DbtrAcct/p:Id/p:IBAN"), {"EE382200221020145685", "EE382200221020145685"}},
             {QStringLiteral("//p:DbtrAgt/p:FinInstnId/p:BIC"), {"HABAEE2X", "HABAEE2X"}},
             {kTx + QStringLiteral("/p:PmtId/p:InstrId"), {"17", "17", "17"}},
             {kTx + QStringLiteral("/p:ChrgBr"), {"DEBT", "DEBT", "DEBT"}}}},
        KirjutajaJuhtum{"EmptyEndToEndIdAndEmptyRemittance",
                        [] {
                            // An empty end-to-end identifier is replaced by NOTPROVIDED, while an
                            // empty explanation still leaves an RmtInf element, present but with
                            // nothing inside.
                            TMakseKirje m = makse("5", kMarts5);
                            m.endToEndId.clear();
                            m.selgitus.clear();
                            return std::vector{m};
                        },
                        {{kTx + QStringLiteral("/p:PmtId/p:EndToEndId"), {"NOTPROVIDED"}},
                         {kTx + QStringLiteral("/p:RmtInf"), {""}},
                         {kTx + QStringLiteral("/p:RmtInf/*"), {}}}},
        KirjutajaJuhtum{
            "LongExplanationIsCutAndReferenceIsStructured",
            [] {
                TMakseKirje m = makse("5", kMarts5);
                // 200 characters are cut to the 140 that are expected in Ustrd. The reference does
                // not use up that space: it goes into its own Strd element beside the text.
                m.selgitus = QString(200, QLatin1Char('x'));
                m.viitenumber = QStringLiteral("1234561");
                return std::vector{m};
            },
            {{kTx + QStringLiteral("/p:RmtInf/p:Ustrd"), {QString(140, QLatin1Char('x'))}},
             {kTx + QStringLiteral("/p:RmtInf/p:Strd/p:CdtrRefInf/p:Tp/p:CdOrPrtry/p:Cd"), {"SCOR"}},
             {kTx + QStringLiteral("/p:RmtInf/p:Strd/p:CdtrRefInf/p:Ref"), {"1234561"}}}},
        KirjutajaJuhtum{
            "SeparateAccountOwnerIsTheCreditor",
            [] {
                // When the account belongs to someone else, the owner becomes the creditor and the
                // payee's name moves to the front of the explanation, so that it is not lost.
                TMakseKirje a = makse("5", kMarts5);
                a.kontoOmanikEri = QStringLiteral("Mari Maasikas");
                TMakseKirje b = makse("6", kMarts5);
                // The owner equals the payee here, and the explanation stays without a repeated
                // name.
                b.kontoOmanikEri = QStringLiteral("Tarnija AS");
                TMakseKirje c = makse("7", kMarts5);
                c.kontoOmanikEri = QStringLiteral("Mari Maasikas");
                // With no explanation to follow, the payee's name stands alone, without the ". "
                // separator.
                c.selgitus.clear();
                return std::vector{a, b, c};
            },
            {{kTx + QStringLiteral("/p:Cdtr/p:Nm"), {"Mari Maasikas", "Tarnija AS", "Mari Maasikas"}},
             {kTx + QStringLiteral("/p:RmtInf/p:Ustrd"),
              {"Tarnija AS. Arve 1024", "Arve 1024", "Tarnija AS"}}}},
        KirjutajaJuhtum{"PersonAndOrganisationIdentifiers",
                        [] {
                            // A person's code goes under PrvtId with no scheme name; a company's
                            // goes under OrgId with the scheme COID. Both payments share a date,
                            // so [1] and [2] address them within one block.
                            TMakseKirje isik = makse("5", kMarts5, QStringLiteral("Jaan Tamm"));
                            isik.saajaRegNrIKood = QStringLiteral("38001010000");
                            isik.saajaOnIsik = true;
                            TMakseKirje firma = makse("6", kMarts5);
                            firma.saajaRegNrIKood = QStringLiteral("10000001");
                            return std::vector{isik, firma};
                        },
                        {{kTx + QStringLiteral("[1]/p:Cdtr/p:Id/p:PrvtId/p:Othr/p:Id"), {"38001010000"}},
                         {kTx + QStringLiteral("[1]/p:Cdtr/p:Id//p:SchmeNm"), {}},
                         {kTx + QStringLiteral("[2]/p:Cdtr/p:Id/p:OrgId/p:Othr/p:Id"), {"10000001"}},
                         {kTx + QStringLiteral("[2]/p:Cdtr/p:Id/p:OrgId/p:Othr/p:SchmeNm/p:Cd"), {"COID"}}}},
        KirjutajaJuhtum{"AccountsIbanUpperCaseAndBbanUnderOther",
                        [] {
                            TMakseKirje a = makse("5", kMarts5);
                            // Small letters and spaces are accepted in an IBAN and normalised in
                            // the file.
                            a.saajaKonto = QStringLiteral("ee05 2200 0221 2345 6784");
                            TMakseKirje b = makse("6", kMarts5);
                            b.saajaKonto = QStringLiteral("22 1234 5678 4");
                            // The flag, not the look of the number, sends the account to Othr with
                            // the scheme BBAN. Spaces are removed there as well.
                            b.saajaKontoOnIban = false;
                            return std::vector{a, b};
                        },
                        {{kTx + QStringLiteral("/p:CdtrAcct/p:Id/p:IBAN"), {"EE052200022123456784"}},
                         {kTx + QStringLiteral("/p:CdtrAcct/p:Id/p:Othr/p:Id"), {"22123456784"}},
                         {kTx + QStringLiteral("/p:CdtrAcct/p:Id/p:Othr/p:SchmeNm/p:Cd"), {"BBAN"}}}},
        KirjutajaJuhtum{"PriorityAndChargeBearer",
                        [] {
                            // The ordinary payment writes no priority, so three payments give two
                            // LclInstrm texts: HIGH for type 2 and EXPR for type 3. ChrgBr also
                            // appears twice, as DEBT and CRED, so one of the three payments goes
                            // without it.
                            TMakseKirje tava = makse("1", kMarts5);
                            TMakseKirje kiir = makse("2", kMarts5);
                            kiir.makseTyyp = 2;
                            kiir.kuludeKandja = 2;
                            TMakseKirje ekspress = makse("3", kMarts5);
                            ekspress.makseTyyp = 3;
                            ekspress.kuludeKandja = 3;
                            return std::vector{tava, kiir, ekspress};
                        },
                        {{kTx + QStringLiteral("/p:PmtTpInf/p:LclInstrm/p:Prtry"), {"HIGH", "EXPR"}},
                         {kTx + QStringLiteral("/p:ChrgBr"), {"DEBT", "CRED"}}}},
        KirjutajaJuhtum{
            "ForeignPaymentWithBankAddressAndReporting",
            [] {
                // The ampersand must be escaped in the XML; the reader undoes this, so the
                // expected name contains it plainly.
                TMakseKirje m = makse("250.5", kMarts5, QStringLiteral("Lieferant & Söhne GmbH"));
                m.saajaKonto = QStringLiteral("DE89370400440532013000");
                // Currency, BIC and bank country are given in small letters and expected in
                // capitals.
                m.valKood = QStringLiteral("usd");
                m.saajaPangaBic = QStringLiteral("cobadeffxxx");
                m.saajaPangaNimi = QStringLiteral("Commerzbank");
                // A bank address of 90 characters is cut to 70, the longest address line the
                // schema takes.
                m.saajaPangaAadress = QString(90, QLatin1Char('a'));
                m.saajaPangaRiik = QStringLiteral("de");
                m.saajaAadress = QStringLiteral("Hauptstraße 1, Köln");
                m.saajaRiik = QStringLiteral("DE");
                // This code brings in the RgltryRptg element, which the domestic case below must
                // not have. Its authority country is EE and its detail country DE.
                m.maksebilansiKood = QStringLiteral("212");
                return std::vector{m};
            },
            {{kTx + QStringLiteral("/p:Amt/p:InstdAmt/@Ccy"), {"USD"}},
             {kTx + QStringLiteral("/p:CdtrAgt/p:FinInstnId/p:BIC"), {"COBADEFFXXX"}},
             {kTx + QStringLiteral("/p:CdtrAgt/p:FinInstnId/p:Nm"), {"Commerzbank"}},
             {kTx + QStringLiteral("/p:CdtrAgt/p:FinInstnId/p:PstlAdr/p:Ctry"), {"DE"}},
             {kTx + QStringLiteral("/p:CdtrAgt/p:FinInstnId/p:PstlAdr/p:AdrLine"),
              {QString(70, QLatin1Char('a'))}},
             {kTx + QStringLiteral("/p:Cdtr/p:Nm"), {QStringLiteral("Lieferant & Söhne GmbH")}},
             {kTx + QStringLiteral("/p:Cdtr/p:PstlAdr/p:AdrLine"), {QStringLiteral("Hauptstraße 1, Köln")}},
             {kTx + QStringLiteral("/p:RgltryRptg/p:Authrty/p:Ctry"), {"EE"}},
             {kTx + QStringLiteral("/p:RgltryRptg/p:Dtls/p:Ctry"), {"DE"}},
             {kTx + QStringLiteral("/p:RgltryRptg/p:Dtls/p:Cd"), {"212"}}}},
        KirjutajaJuhtum{"DomesticPaymentWithoutBankDataHasNoCreditorAgent",
                        [] { return std::vector{makse("1", kMarts5)}; },
                        {{kTx + QStringLiteral("/p:CdtrAgt"), {}},
                         {kTx + QStringLiteral("/p:RgltryRptg"), {}},
                         {kTx + QStringLiteral("/p:PmtTpInf"), {}}}}),
    [](const ::testing::TestParamInfo<KirjutajaJuhtum>& p) { return std::string(p.param.nimi); });

TEST(MakseKorrExp, ThousandsOfCentsSumExactly) {
    IdGaKirjutaja w(demoPais(), QStringLiteral("ID-1"));
    // 0.10 has no exact binary form, so a floating-point total could drift over a thousand
    // additions. Decimal keeps 1000 × 0.10 + 0.01 at exactly 100.01.
    for (int i = 0; i < 1000; ++i)
        w.LisaMakse(makse("0.10", kMarts5));
    // The other date puts the single cent into a second block, so block totals and the header
    // total are checked separately.
    w.LisaMakse(makse("0.01", kMarts6));
    EXPECT_EQ(w.summa(), Decimal::fromString(u"100.01"));
    PainDoc doc(w.sisu());
    EXPECT_EQ(doc.text(QStringLiteral("//p:GrpHdr/p:CtrlSum")), QStringLiteral("100.01"));
    EXPECT_EQ(doc.text(QStringLiteral("//p:GrpHdr/p:NbOfTxs")), QStringLiteral("1001"));
    EXPECT_EQ(doc.texts(QStringLiteral("//p:PmtInf/p:CtrlSum")), QStringList({"100.00", "0.01"}));
}

// What the schema cannot carry is refused with the reason, before a file exists.
struct KeeldJuhtum {
    const char* nimi;
    // Gets the valid payer and the valid payment and spoils one of them, so the refusal can be
    // traced to that change.
    std::function<void(TMakseFailiPais&, TMakseKirje&)> muuda;
    // A part of the expected message, enough to tell one cause from another.
    const char* teade;
};

class KeeldTabel : public ::testing::TestWithParam<KeeldJuhtum> {};

TEST_P(KeeldTabel, RefusesWithTheCause) {
    const KeeldJuhtum& c = GetParam();
    TMakseFailiPais pais = demoPais();
    TMakseKirje m = makse("10", kMarts5);
    c.muuda(pais, m);
    // Faults of the payer and faults of the payment share this block, so a refusal may come from
    // the constructor or from LisaMakse. An exception of another type is not caught here and fails
    // the test.
    try {
        IdGaKirjutaja w(pais, QStringLiteral("ID-1"));
        w.LisaMakse(m);
        // Reached only when both steps accepted the input.
        ADD_FAILURE() << "no refusal";
    } catch (const EZQError& e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.teade))) << e.message().toStdString();
    }
}

// Each row passes if its text occurs in the message. The first row clears both name and registry
// code, and its message speaks of both as missing.
INSTANTIATE_TEST_SUITE_P(
    Keelud, KeeldTabel,
    ::testing::Values(
        KeeldJuhtum{"NoCompanyNameNorRegistryCode",
                    [](TMakseFailiPais& p, TMakseKirje&) {
                        p.firKoguNimi.clear();
                        p.firRegNr.clear();
                    },
                    "firma nimi ja registrikood puuduvad"},
        KeeldJuhtum{"NoOwnBic", [](TMakseFailiPais& p, TMakseKirje&) { p.omaBic.clear(); },
                    "oma panga BIC puudub"},
        KeeldJuhtum{"OwnAccountNotIban",
                    [](TMakseFailiPais& p, TMakseKirje&) { p.omaKonto = QStringLiteral("221020145685"); },
                    "oma konto IBAN"},
        KeeldJuhtum{"PayeeIbanMalformed",
                    [](TMakseFailiPais&, TMakseKirje& m) { m.saajaKonto = QStringLiteral("22-1234"); },
                    "saaja konto IBAN"},
        KeeldJuhtum{"PayeeBicMalformed",
                    [](TMakseFailiPais&, TMakseKirje& m) { m.saajaPangaBic = QStringLiteral("XX"); },
                    "saaja panga BIC"},
        KeeldJuhtum{"NegativeAmount",
                    [](TMakseFailiPais&, TMakseKirje& m) { m.summa = Decimal::fromString(u"-1"); },
                    "suurem kui null"}),
    [](const ::testing::TestParamInfo<KeeldJuhtum>& p) { return std::string(p.param.nimi); });

TEST(MakseKorrExp, ARefusedPaymentLeavesTheFileAsItWas) {
    IdGaKirjutaja w(demoPais(), QStringLiteral("ID-1"));
    w.LisaMakse(makse("10", kMarts5));
    // The bad payment has a date of its own, so accepting it would need a new block. That makes a
    // block opened too early visible below.
    TMakseKirje vigane = makse("20", kMarts6);
    vigane.saajaKonto = QStringLiteral("EE");
    EXPECT_THROW(w.LisaMakse(vigane), EZQError);
    // Neither the count nor the content may change: the file still validates and has the one block
    // of the first payment.
    EXPECT_EQ(w.maksedeArv(), 1);
    const QByteArray xml = w.sisu();
    EXPECT_EQ(painSchemaErrors(xml), QStringList());
    EXPECT_EQ(PainDoc(xml).count(QStringLiteral("//p:PmtInf")), 1);
}

TEST(MakseKorrExp, WithoutIdentifierTheXmlWriterIsNotMade) {
    try {
        // The base class alone supplies no identifier, and the XML format cannot do without one,
        // so the constructor itself must throw.
        TMakseKorrExpBase w(demoPais());
        ADD_FAILURE();
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("VIGA: Maksefaili ID puudub"));
    }
}

TEST(MakseKorrExp, AnUnknownFormatGivesAnEmptyTextFile) {
    TMakseFailiPais pais = demoPais();
    // 16 is no known format. The plain base class can be built here without an identifier, unlike
    // in the XML case above.
    pais.formaat = 16;
    TMakseKorrExpBase w(pais);
    w.LisaMakse(makse("10", kMarts5));
    // The payment is accepted and counted although nothing is written for it.
    EXPECT_EQ(w.maksedeArv(), 1);
    TempFolder folder;
    // Saving reports success and creates the file, with a length of zero.
    EXPECT_TRUE(w.SalvestaFaili(folder.file(QStringLiteral("tyhi.txt"))));
    EXPECT_EQ(QFileInfo(folder.file(QStringLiteral("tyhi.txt"))).size(), 0);
}

TEST(MakseKorrExp, SavingTwiceWritesTheSameTotalsAndGivingUpWritesNothing) {
    TempFolder folder;
    IdGaKirjutaja w(demoPais(), QStringLiteral("ID-1"));
    w.LisaMakse(makse("10", kMarts5));
    // Finishing early does not close the writer: the payment added next must still be accepted and
    // counted.
    w.Lopeta();
    w.LisaMakse(makse("5", kMarts5));
    EXPECT_TRUE(w.SalvestaFaili(folder.file(QStringLiteral("a.xml"))));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The second save goes to a stream and must give the same bytes as the file, so saving neither
    // uses up the content nor adds to it.
    EXPECT_TRUE(w.SalvestaVoogu(buffer));
    QFile a(folder.file(QStringLiteral("a.xml")));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    const QByteArray bytes = a.readAll();
    EXPECT_EQ(bytes, buffer.data());
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The totals follow what was added, also after an early Lopeta.
    PainDoc doc(bytes);
    // Two payments, 10 + 5 = 15.00, including the one added after Lopeta.
    EXPECT_EQ(doc.text(QStringLiteral("//p:GrpHdr/p:NbOfTxs")), QStringLiteral("2"));
    EXPECT_EQ(doc.text(QStringLiteral("//p:GrpHdr/p:CtrlSum")), QStringLiteral("15.00"));

    IdGaKirjutaja loobutud(demoPais(), QStringLiteral("ID-2"));
    loobutud.LisaMakse(makse("10", kMarts5));
    // After giving up, further payments are ignored without an error, so the count stays at 1.
    loobutud.Tyhista();
    EXPECT_TRUE(loobutud.onTyhistatud());
    loobutud.LisaMakse(makse("10", kMarts5));
    EXPECT_EQ(loobutud.maksedeArv(), 1);
    // The answer is true although no file is made, so a caller that needs to know whether a file
    // exists must ask onTyhistatud().
    EXPECT_TRUE(loobutud.SalvestaFaili(folder.file(QStringLiteral("b.xml"))));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("b.xml"))));
    EXPECT_TRUE(loobutud.sisu().isEmpty());
}

} // namespace
} // namespace zq::test
