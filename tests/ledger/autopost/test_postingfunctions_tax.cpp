// The VAT, sales-tax and delivery-term functions of the posting language
// evaluated by the journal-entry module's host on the demo company, with
// partners, locations, warehouses, items and rates that put each rule of
// a sale's VAT rate to work.

#include "ledger/journal/kanne_konteeri.h"
#include "ledger/journal/kanne_lookups.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "tests/ledger/journal/kanne_fixture.h"
#include "tests/support/error_of.h"

#include <QMap>

#include <gtest/gtest.h>

using zq::autopost::EvalFunction;
using zq::util::VarData;

namespace zq::test {
namespace {

// The module's host with the dates a document would give as formula nodes.
class DatedHost : public zq::journal::TKanneFunctionHost {
public:
    using TKanneFunctionHost::TKanneFunctionHost;
    // Called with the bare names in a formula, such as D1 in $OMA_OSS(D1). The match is exact and
    // case-sensitive; for an unknown name the method returns false and leaves value untouched, so
    // a call that uses a new date name needs a node inserted in SetUp first.
    bool FindFormulaNode(const QString& name, VarData& value) override {
        if (!nodes.contains(name))
            return false;
        // The node is copied out, so the evaluator can change its value without altering what the
        // next call in the same test sees.
        value = nodes.value(name);
        return true;
    }
    // Filled in SetUp and read on each look-up; a node added or replaced later takes effect from
    // the next evaluation.
    QMap<QString, VarData> nodes;
};

// Builds a date-time at midnight, the start of the day. Whole-day boundaries depend on it: 1
// January 2025 at 00:00 must already count as the first day of a rate that starts on that date.
VarData dateNode(const QDate& date) {
    VarData v(VarData::DateTime);
    v.SetAsDateTime(QDateTime(date, QTime(0, 0)));
    return v;
}

// Demo rates used below: EE 1 (24 %, taxable), 5 (the lowest zero rate), 6
// (exempt), 4 (9 %); FI 40 (14 %). The fixture adds EE 42 (not taxable) and
// LV 41 (21 %, no zero rate in Latvia). Each case runs on an engine with the
// warehouse main data (its caches answer) and on one without (the engine
// reads the rows itself): both give the same answers.
class TaxFunctions : public KanneTest, public ::testing::WithParamInterface<bool> {
protected:
    // Runs before each test of the suite. The order matters: company settings first, then a fresh
    // opening of the company, then its rows, then the optional caches, and last the host that
    // evaluates against all of these.
    void SetUp() override {
        // Logs in, opens the demo company and builds a first journal module. The calls below need
        // that session, although the module itself is replaced after the company's settings
        // change.
        KanneTest::SetUp();
        // OSS from March 2026: D1 (15 January) is before it, D2 (15 June) in it.
        execAsOwner(sysCentral, {QStringLiteral("UPDATE FIRMAD SET OSS_ERIKORD_ALATES = '2026-03-01' "
                                                "WHERE FIR_KOOD = 'DEMO'")});
        // The journal module holds a reference to the main data and was built on the company as
        // first opened, so it goes before that company is closed.
        kanne.reset();
        // The OSS start date was written to the central database while the company was already
        // open. Closing and opening it again lets the main data pick up the new value; without
        // this the OSS cases on D2 could still see the old settings.
        dm->CloseFirma();
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        // A new module on the reopened company. Everything below, the look-ups as well as the
        // host, must be attached to this instance and not to the one the base class made.
        kanne = std::make_unique<TestKanne>(zq());
        // These rows go to the company database, unlike the update above, which goes to the
        // central one. Rows come before those that refer to them: rate LV21 before the items'
        // rates, partners before their locations, sales tax LINN before warehouse 8. Items may
        // carry one rate per country: AKTSIIS has 24 for Estonia and LV21 for Latvia, so the
        // country a rule picks decides between ids 1 and 41.
        exec({
            // rates
            QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR) "
                           "VALUES (41, 'LV21', 'PVN 21%', 'LV', 0, 21)"),
            QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR) "
                           "VALUES (42, 'EIOLE', 'Ei ole käive', 'EE', 2, 0)"),
            // items: excise goods, special VAT treatments 1 and 2, an exempt
            // service, a non-stocked service
            QStringLiteral(
                "INSERT INTO ARTIKKEL (ART_ID, NIMI, ON_AKTSIISIKAUP) VALUES ('AKTSIIS', 'Vein', 1)"),
            QStringLiteral(
                "INSERT INTO ARTIKKEL (ART_ID, NIMI, ART_KMS_ERI) VALUES ('ERI1', 'Erikord 1', 1)"),
            QStringLiteral(
                "INSERT INTO ARTIKKEL (ART_ID, NIMI, ART_KMS_ERI) VALUES ('ERI2', 'Erikord 2', 2)"),
            QStringLiteral(
                "INSERT INTO ARTIKKEL (ART_ID, NIMI, LADUSTATUD) VALUES ('MVTEEN', 'Koolitus', 0)"),
            QStringLiteral(
                "INSERT INTO ARTIKKEL (ART_ID, NIMI, LADUSTATUD) VALUES ('TEENUS', 'Paigaldus', 0)"),
            QStringLiteral("INSERT INTO ART_KM_MAARAD (ART_KM_MAARAD_ID, ART_ID, KM_KOOD) "
                           "SELECT NEXT VALUE FOR GEN_ART_KM_MAARAD_ID, A.ART_ID, '24' FROM ARTIKKEL A "
                           "WHERE A.ART_ID IN ('AKTSIIS', 'ERI1', 'ERI2', 'TEENUS')"),
            QStringLiteral("INSERT INTO ART_KM_MAARAD (ART_KM_MAARAD_ID, ART_ID, KM_KOOD) "
                           "VALUES (NEXT VALUE FOR GEN_ART_KM_MAARAD_ID, 'MVTEEN', 'MV')"),
            QStringLiteral("INSERT INTO ART_KM_MAARAD (ART_KM_MAARAD_ID, ART_ID, KM_KOOD) "
                           "SELECT NEXT VALUE FOR GEN_ART_KM_MAARAD_ID, A.ART_ID, 'LV21' FROM ARTIKKEL A "
                           "WHERE A.ART_ID IN ('AKTSIIS', 'RAAMAT')"),
            // partners: a Finnish company and consumer, a Latvian consumer,
            // an American company and consumer, an Estonian company with a
            // VAT exemption certificate, an Estonian retail consumer and a
            // sole trader; a Latvian company
            QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD, KMREGNR, KMREG_KUUP, ISIKU_TYYP) "
                           "VALUES (911, 'Suomi Oy', 'FI', 'FI12345678', '2020-01-01', 0)"),
            QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD, ISIKU_TYYP) "
                           "VALUES (912, 'Matti Virtanen', 'FI', 1)"),
            QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD, ISIKU_TYYP) "
                           "VALUES (913, 'Jānis Bērziņš', 'LV', 1)"),
            QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD, KMREGNR, KMREG_KUUP, ISIKU_TYYP) "
                           "VALUES (914, 'Acme Inc', 'US', 'US-77', '2020-01-01', 0)"),
            QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD, ISIKU_TYYP) "
                           "VALUES (915, 'John Smith', 'US', 1)"),
            QStringLiteral(
                "INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD, KMREGNR, KMREG_KUUP, "
                "KM_VABASTUS_TOEND) VALUES (916, 'Saatkond', 'EE', 'EE100000001', '2020-01-01', 1)"),
            QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD, ISIKU_TYYP, JAEKLIENT) "
                           "VALUES (917, 'Mari Poeklient', 'EE', 1, 1)"),
            QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD, ISIKU_TYYP) "
                           "VALUES (918, 'Jaan FIE', 'EE', 2)"),
            QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, RIIGI_KOOD, KMREGNR, KMREG_KUUP, ISIKU_TYYP) "
                           "VALUES (919, 'Rīgas SIA', 'LV', 'LV40000000001', '2020-01-01', 0)"),
            // locations of the Estonian demo partner 1: a customs zone, an
            // excise warehouse; one of the Latvian company, an excise warehouse
            QStringLiteral("INSERT INTO PARTNER_KOHT (PART_KOHT_ID, PART_ID, NIMI, TOLLITSOONIS) "
                           "VALUES (921, 1, 'Tollilaoala', 1)"),
            QStringLiteral("INSERT INTO PARTNER_KOHT (PART_KOHT_ID, PART_ID, NIMI, ON_AKTSIISILADU) "
                           "VALUES (922, 1, 'Aktsiisiladu', 1)"),
            QStringLiteral(
                "INSERT INTO PARTNER_KOHT (PART_KOHT_ID, PART_ID, NIMI, ON_AKTSIISILADU, RIIGI_KOOD) "
                "VALUES (923, 919, 'Akcīzes noliktava', 1, 'LV')"),
            // warehouses: in a customs zone, two excise warehouses, one whose
            // own VAT number has ended, a Latvian one, a Latvian excise one
            // and one with a town's sales tax
            QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, RIIGI_KOOD, TOLLITSOONIS) "
                           "VALUES (2, 'Tolliladu', 'EE', 1)"),
            QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, RIIGI_KOOD, ON_AKTSIISILADU) "
                           "VALUES (3, 'Aktsiisiladu A', 'EE', 1)"),
            QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, RIIGI_KOOD, ON_AKTSIISILADU, "
                           "ON_NOUDMISENI_LADU) VALUES (4, 'Aktsiisiladu B', 'EE', 1, 1)"),
            QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, RIIGI_KOOD, KMREGNR, KMREG_KUUP, "
                           "KMREG_KUSTUT_KUUP) VALUES (5, 'Vana filiaal', 'EE', 'EE100000002', '2010-01-01', "
                           "'2020-01-01')"),
            QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, RIIGI_KOOD) VALUES (6, 'Rīga', 'LV')"),
            QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, RIIGI_KOOD, ON_AKTSIISILADU) "
                           "VALUES (7, 'Rīga akcīze', 'LV', 1)"),
            QStringLiteral("INSERT INTO MYYGIMAKSUD (MM_KOOD, MM_NIMI, MAAR, MM_ALATES_KUUP, MM_KUNI_KUUP, "
                           "MM_ISIKUTYYP_JUR, MM_ISIKUTYYP_FIE, MM_ISIKUTYYP_TARBIJA) "
                           "VALUES ('LINN', 'Linna müügimaks', 2.5, '2026-01-01', '2026-12-31', 1, 0, 1)"),
            QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, RIIGI_KOOD, MM_KOOD) "
                           "VALUES (8, 'Linnapood', 'EE', 'LINN')"),
            QStringLiteral("INSERT INTO ART_MM_VABAST (ART_MM_VABAST_ID, ART_ID, MM_KOOD) "
                           "VALUES (1, 'MVTEEN', 'LINN')"),
            // delivery terms: assembled goods (KPKKMS), one with a transport kind
            QStringLiteral("INSERT INTO TARNE_T (TARNE_T_ID, NIMI, KPKKMS, TRANSP_LIIK_ID, INCOTERM_KOHT) "
                           "VALUES (5, 'Paigaldusega', 1, 3, '  Tallinn  ')"),
        });
        // The parameter chooses the engine. With true the look-ups are given the warehouse main
        // data; with false partners and ladu stay null and the module is left without it. The
        // expected values below do not depend on the parameter, so a difference between the two
        // paths shows up as a failure in one variant only.
        if (GetParam()) {
            // Must exist before the warehouse main data, which takes it by reference in its
            // constructor.
            partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
            ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
            // Only a raw pointer is handed over; ownership stays with the fixture. The object
            // therefore has to outlive the journal module, which TearDown sees to.
            kanne->Lookups().SetLaduMainData(ladu.get());
        }
        // Built on the final journal module, after the look-ups are set up, so that the first
        // evaluation already runs on the chosen engine.
        host = std::make_unique<DatedHost>(*kanne);
        host->nodes.insert(QStringLiteral("D1"), dateNode(QDate(2026, 1, 15)));
        host->nodes.insert(QStringLiteral("D2"), dateNode(QDate(2026, 6, 15)));
        // D0 and D9 lie one day outside the validity of sales tax LINN, 2026-01-01 to 2026-12-31,
        // and so test both ends of the period.
        host->nodes.insert(QStringLiteral("D0"), dateNode(QDate(2025, 12, 31)));
        host->nodes.insert(QStringLiteral("D9"), dateNode(QDate(2027, 1, 1)));
        // The last day on which GB counts as an EU member for VAT and the day after it:
        // $RIIK_ON_EU('GB'; ...) gives 1 for GB20 and 0 for GB21.
        host->nodes.insert(QStringLiteral("GB20"), dateNode(QDate(2020, 12, 31)));
        host->nodes.insert(QStringLiteral("GB21"), dateNode(QDate(2021, 1, 1)));
        // Two neighbouring days around a change of the TULUMAKSU_MAAR constant: T24 still gives
        // 0.2 and T25, the first day of the new value, gives 0.22.
        host->nodes.insert(QStringLiteral("T24"), dateNode(QDate(2024, 12, 31)));
        host->nodes.insert(QStringLiteral("T25"), dateNode(QDate(2025, 1, 1)));
    }
    // The result as text: "<null>" for NULL, "<none>" without a value.
    std::string eval(const QString& call, int type = VarData::String) {
        // The result is requested as a string by default, so ids, flags and decimal rates can all
        // be compared with the text in the case tables, for example rate id 5 as "5" and a rate as
        // "2.5".
        const VarData v = EvalFunction(*host, call, type);
        // Tested before IsNull, because a call that yields no value at all is a different outcome
        // from one that yields NULL.
        if (!v.IsDefined())
            return "<none>";
        // Keeps NULL apart from an empty text. The tables rely on this: $KM_KOOD((999)) must give
        // "", while $KM_ID_NULL('FI') must give "<null>".
        if (v.IsNull())
            return "<null>";
        return v.GetAsString().toStdString();
    }

    // Releases users before what they use: the host stands on the journal module, the module's
    // look-ups point to ladu, and ladu refers to partners. The explicit resets are needed because
    // kanne belongs to the base class and would otherwise outlive the members of this class. In
    // the variant without main data, resetting the null pointers does nothing.
    void TearDown() override {
        host.reset();
        kanne.reset();
        ladu.reset();
        partners.reset();
        // Comes last, since it closes the main data module that the objects released above were
        // built on.
        KanneTest::TearDown();
    }

    // Declared before ladu, which refers to it, so the implicit destruction order also suits the
    // pair. Both stay null when the parameter is false.
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    std::unique_ptr<DatedHost> host;
};

// One row of a table: a label printed when the row fails, the call in the posting language, and
// the text eval must return for it. The strings are plain literals read as UTF-8, which makes a
// new case a one-line addition.
struct Case {
    const char* what;
    const char* call;
    const char* expected;
};

// $ART_KM_ID_TEHING(item; partner; location; delivery term; warehouse; date;
// second warehouse)
TEST_P(TaxFunctions, SaleRateFollowsTheFirstRuleThatApplies) {
    // Several rows pass the conditions of more than one rule and so fix their order. ERI2 sold to
    // partner 911 on term 3 gives 42, where VIHIK on the same arguments gives 5, so special
    // treatment 2 wins over the EU VAT number. Warehouse 5 turns that same sale of VIHIK into 1,
    // since its own number ended in 2020. For distance sales of RAAMAT, Finland gives 40 already
    // on D1 because the company has a number there; Latvia, without one, gives 4 on D1 and 41 on
    // D2 under OSS.
    const Case cases[] = {
        {"empty item", "$ART_KM_ID_TEHING(''; (911); (0); (3); (1); D1)", "<null>"},
        {"certificate", "$ART_KM_ID_TEHING('VIHIK'; (916); (0); (0); (1); D1)", "5"},
        {"own customs zone", "$ART_KM_ID_TEHING('VIHIK'; (1); (0); (0); (2); D1)", "42"},
        {"location in customs zone", "$ART_KM_ID_TEHING('VIHIK'; (1); (921); (0); (1); D1)", "5"},
        {"no own VAT number, MTAMVV not used", "$ART_KM_ID_TEHING('VIHIK'; (911); (0); (3); (5); D1)", "1"},
        {"special treatment 2", "$ART_KM_ID_TEHING('ERI2'; (911); (0); (3); (1); D1)", "42"},
        {"home country", "$ART_KM_ID_TEHING('VIHIK'; (1); (0); (0); (1); D1)", "1"},
        {"home country, excise", "$ART_KM_ID_TEHING('AKTSIIS'; (1); (922); (0); (3); D1)", "5"},
        {"home country, excise, own not excise", "$ART_KM_ID_TEHING('AKTSIIS'; (1); (922); (0); (1); D1)",
         "1"},
        {"home country, excise, location not", "$ART_KM_ID_TEHING('AKTSIIS'; (1); (0); (0); (3); D1)", "1"},
        {"EU VAT number, MTAMVV: taxable to zero", "$ART_KM_ID_TEHING('VIHIK'; (911); (0); (3); (1); D1)",
         "5"},
        {"EU VAT number, MTAMVV: exempt stays exempt",
         "$ART_KM_ID_TEHING('MVTEEN'; (911); (0); (3); (1); D1)", "6"},
        {"EU VAT number, no MTAMVV", "$ART_KM_ID_TEHING('VIHIK'; (911); (0); (4); (1); D1)", "1"},
        {"EU VAT number, no term", "$ART_KM_ID_TEHING('RAAMAT'; (911); (0); (0); (1); D1)", "4"},
        {"non-EU with KSEOM", "$ART_KM_ID_TEHING('VIHIK'; (915); (0); (3); (1); D1)", "5"},
        {"non-EU consumer without KSEOM", "$ART_KM_ID_TEHING('VIHIK'; (915); (0); (0); (1); D1)", "1"},
        {"non-EU VAT number without KSEOM", "$ART_KM_ID_TEHING('VIHIK'; (914); (0); (4); (1); D1)", "1"},
        {"EU consumer, KPKKMS", "$ART_KM_ID_TEHING('RAAMAT'; (912); (0); (5); (1); D1)", "40"},
        {"EU consumer, special treatment 1", "$ART_KM_ID_TEHING('ERI1'; (912); (0); (0); (1); D1)", "5"},
        {"EU consumer, distance sale, number there", "$ART_KM_ID_TEHING('RAAMAT'; (912); (0); (4); (1); D1)",
         "40"},
        {"EU consumer, distance sale, neither", "$ART_KM_ID_TEHING('RAAMAT'; (913); (0); (4); (1); D1)", "4"},
        {"EU consumer, distance sale, OSS", "$ART_KM_ID_TEHING('RAAMAT'; (913); (0); (4); (1); D2)", "41"},
        {"EU consumer, no distance sale", "$ART_KM_ID_TEHING('RAAMAT'; (912); (0); (0); (1); D2)", "4"},
        {"no partner", "$ART_KM_ID_TEHING('RAAMAT'; (0); (921); (0); (1); D1)", "4"},
        {"no partner, excise to excise", "$ART_KM_ID_TEHING('AKTSIIS'; (0); (0); (0); (3); D1; (4))", "5"},
        {"no partner, excise to ordinary", "$ART_KM_ID_TEHING('AKTSIIS'; (0); (0); (0); (3); D1; (1))", "1"},
        {"unknown item", "$ART_KM_ID_TEHING('POLE'; (1); (0); (0); (1); D1)", "<null>"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the label tells
    // which rule broke.
    for (const Case& c : cases)
        EXPECT_EQ(eval(QString::fromUtf8(c.call)), c.expected) << c.what;
    // No row may have told the user anything. This also covers the two NULL results: an empty and
    // an unknown item give no rate silently, unlike a missing zero rate, which is reported.
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

// A rule that gives a fixed kind the country lacks takes the item's rate
// after all: in the own country for the home-country excise rule, in the
// company's country for the others; the user is told of the missing rate.
TEST_P(TaxFunctions, MissingFixedKindFallsBackToTheItemRate) {
    // AKTSIIS has both an Estonian and a Latvian rate, so the result shows which country the
    // fallback used. With the certificate and Latvian warehouse 6 the zero rate is sought in LV,
    // but the fallback is the Estonian id 1; for the home-country excise sale from warehouse 7 it
    // is the Latvian id 41. The last row calls the look-up directly, where there is no item to
    // fall back to, and gets NULL.
    const Case cases[] = {
        {"certificate, Latvian warehouse", "$ART_KM_ID_TEHING('AKTSIIS'; (916); (0); (0); (6); D1)", "1"},
        {"excise at home in Latvia", "$ART_KM_ID_TEHING('AKTSIIS'; (919); (923); (0); (7); D1)", "41"},
        {"no zero rate", "$KM_ID_NULL('LV')", "<null>"},
    };
    for (const Case& c : cases) {
        // Messages pile up over the whole test, so each row is measured against the count before
        // its own call.
        const qsizetype before = dialogs.Messages().size();
        EXPECT_EQ(eval(QString::fromUtf8(c.call)), c.expected) << c.what;
        // ASSERT, since the next check reads the last message and must not do so on an empty list.
        // Exactly one new message is required: a rule that reported the missing rate twice would
        // fail here.
        ASSERT_EQ(dialogs.Messages().size(), before + 1) << c.what;
        // The same text fits all three rows, because each of them ends up looking for a 0% rate in
        // Latvia.
        EXPECT_EQ(dialogs.Messages().last(),
                  QString::fromUtf8("VIGA: Ei leia käibemaksumäära 0% (riik 'LV')!"))
            << c.what;
    }
    // The other two fixed kinds are asked for directly. The expected text names a different kind
    // each time, so a message left over from the call before cannot satisfy the check.
    EXPECT_EQ(eval(QStringLiteral("$KM_ID_VABA('LV')")), "<null>");
    EXPECT_EQ(dialogs.Messages().last(),
              QString::fromUtf8("VIGA: Ei leia käibemaksumäära 'maksuvaba' (riik 'LV')!"));
    // Finland has no rate of this kind; the one the fixture adds, id 42, belongs to EE. The
    // look-up stays within the given country and does not borrow it.
    EXPECT_EQ(eval(QStringLiteral("$KM_ID_EIOLE('FI')")), "<null>");
    EXPECT_EQ(dialogs.Messages().last(),
              QString::fromUtf8("VIGA: Ei leia käibemaksumäära 'ei ole käive' (riik 'FI')!"));
}

// Covers the small functions that posting rules are built from, with their answers for missing
// rows: an unknown rate id gives 0 or an empty text, an unknown warehouse or location gives 0, and
// only a missing fixed kind gives NULL.
TEST_P(TaxFunctions, RatesKindsAndTheCompanysVatFacts) {
    // An empty country code means the company's own country for the zero and not-taxable rates,
    // hence 5 and 42, but counts as no country for $RIIK_ON_EU, which gives 0. Blanks around ' FI
    // ' and ' MYA ' do not matter. $KARVL2020AP_BY_ARGS accepts fewer arguments, and those left
    // out act as not set: (1) alone gives 2, (1); (1) gives 3.
    const Case cases[] = {
        {"rate", "$KM_MAAR((1))", "24"},
        {"rate of id 0", "$KM_MAAR((0))", "0"},
        {"rate not found", "$KM_MAAR((999))", "0"},
        {"code", "$KM_KOOD((40))", "FI14"},
        {"code not found", "$KM_KOOD((999))", ""},
        {"kind", "$KM_LIIK((6))", "1"},
        {"kind not found", "$KM_LIIK((999))", "0"},
        {"country", "$KM_RIIGI_KOOD((40))", "FI"},
        {"zero rate of the company", "$KM_ID_NULL('')", "5"},
        {"exempt", "$KM_ID_VABA('EE')", "6"},
        {"not taxable", "$KM_ID_EIOLE('')", "42"},
        {"Finnish zero rate", "$KM_ID_NULL('FI')", "<null>"},
        {"EU member", "$RIIK_ON_EU(' FI '; D1)", "1"},
        {"not EU", "$RIIK_ON_EU('US'; D1)", "0"},
        {"GB in 2020", "$RIIK_ON_EU('GB'; GB20)", "1"},
        {"GB in 2021", "$RIIK_ON_EU('GB'; GB21)", "0"},
        {"no country", "$RIIK_ON_EU(''; GB20)", "0"},
        {"country name", "$RIIGI_NIMI('FI')", "Soome"},
        {"no country name", "$RIIGI_NIMI('')", ""},
        {"own VAT number", "$OMA_KMREGNR((1); D1)", "EE101234568"},
        {"warehouse's ended VAT number", "$OMA_KMREGNR((5); D1)", ""},
        {"own VAT number flag", "$OMA_KMKR((0); D1)", "1"},
        {"ended own VAT number flag", "$OMA_KMKR((5); D1)", "0"},
        {"OSS before", "$OMA_OSS(D1)", "0"},
        {"OSS", "$OMA_OSS(D2)", "1"},
        {"IOSS", "$OMA_IOSS(D2)", "0"},
        {"customs zone", "$OMA_TOLLITSOONIS((2))", "1"},
        {"customs zone, unknown warehouse", "$OMA_TOLLITSOONIS((99))", "0"},
        {"excise warehouse", "$OMA_ON_AKTSIISILADU((3))", "1"},
        {"call-off stock", "$OMA_ON_NOUDMISENI_LADU((4))", "1"},
        {"call-off stock not", "$OMA_ON_NOUDMISENI_LADU((3))", "0"},
        {"partner's country", "$PART_KOHT_RIIK((911); (0))", "FI"},
        {"location's country", "$PART_KOHT_RIIK((919); (923))", "LV"},
        {"partner's VAT number", "$PART_KOHT_KMREGNR((911); (0); D1)", "FI12345678"},
        {"partner's VAT number flag", "$PART_KOHT_KMKR((911); (0); D1)", "1"},
        {"consumer's VAT number flag", "$PART_KOHT_KMKR((912); (0); D1)", "0"},
        {"location in customs zone", "$PART_KOHT_TOLLITSOONIS((921))", "1"},
        {"location excise", "$PART_KOHT_ON_AKTSIISILADU((922))", "1"},
        {"location not found", "$PART_KOHT_ON_AKTSIISILADU((999))", "0"},
        {"distance-selling number", "$KAUGMYYK_KMREGNR('FI'; D1)", "FI12345671"},
        {"no distance-selling number", "$KAUGMYYK_KMREGNR('LV'; D1)", ""},
        {"annex type by document", "$KARVL2020AP_BY_DOKTYYP(' MYA ')", "3"},
        {"annex type other document", "$KARVL2020AP_BY_DOKTYYP('ARV')", ""},
        {"annex type a2 and a3", "$KARVL2020AP_BY_ARGS(''; (1); (1))", "3"},
        {"annex type a2 only", "$KARVL2020AP_BY_ARGS(''; (1))", "2"},
        {"annex type a4 only", "$KARVL2020AP_BY_ARGS(''; (0); (0); (1))", "1"},
        {"annex type none", "$KARVL2020AP_BY_ARGS('')", ""},
        {"tax constant", "$MAKSU_MAAR('TULUMAKSU_MAAR'; T24)", "0.2"},
        {"tax constant from its start", "$MAKSU_MAAR('TULUMAKSU_MAAR'; T25)", "0.22"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval(QString::fromUtf8(c.call)), c.expected) << c.what;
    // Also shows that the other misses in the table, such as rate id 999 or warehouse 99, are
    // answered without a word to the user.
    EXPECT_EQ(dialogs.Messages().size(), 1); // the Finnish zero rate
}

// A missing constant is an error and not a zero, so a posting cannot go on with a tax of 0 by
// accident.
TEST_P(TaxFunctions, MissingTaxConstantEndsTheCall) {
    // The text carries the date in day.month.year form and the constant's name as written in the
    // call.
    EXPECT_EQ(ErrorOf([&] { eval(QStringLiteral("$MAKSU_MAAR('POLE_SELLIST'; D1)")); }),
              "Ei leia '15.01.2026' maksumäära 'POLE_SELLIST'");
    // The counterpart with the same date: a constant that exists raises nothing, so the error
    // above comes from the name and not from D1.
    EXPECT_EQ(ErrorOf([&] { eval(QStringLiteral("$MAKSU_MAAR('TULUMAKSU_MAAR'; D1)")); }), "<no error>");
}

// $MYYGIMAKS(item; partner; warehouse; date): the town's tax applies to
// legal persons and consumers in 2026; a stocked item only to retail
// customers.
TEST_P(TaxFunctions, SalesTaxAppliesOnlyWhenEveryConditionHolds) {
    // The first row meets every condition, and each row expecting no tax differs from it in a
    // single argument, so a failure points to one condition. TEENUS is not stocked, so partner 1
    // is taxed without being a retail customer; VIHIK is stocked and needs JAEKLIENT, which
    // partner 917 has. Partner 918 is of person type 2, for which LINN is switched off. No tax is
    // an empty text, not NULL, and $MM_MAAR turns that text into 0.
    const Case cases[] = {
        {"service to a company", "$MYYGIMAKS('TEENUS'; (1); (8); D1)", "LINN"},
        {"stocked item to a non-retail company", "$MYYGIMAKS('VIHIK'; (1); (8); D1)", ""},
        {"stocked item to a retail customer", "$MYYGIMAKS('VIHIK'; (917); (8); D1)", "LINN"},
        {"sole trader not taxed", "$MYYGIMAKS('TEENUS'; (918); (8); D1)", ""},
        {"before the tax", "$MYYGIMAKS('TEENUS'; (1); (8); D0)", ""},
        {"after the tax", "$MYYGIMAKS('TEENUS'; (1); (8); D9)", ""},
        {"exempt item", "$MYYGIMAKS('MVTEEN'; (1); (8); D1)", ""},
        {"warehouse without a tax", "$MYYGIMAKS('TEENUS'; (1); (1); D1)", ""},
        {"no item", "$MYYGIMAKS(''; (1); (8); D1)", ""},
        {"no partner", "$MYYGIMAKS('TEENUS'; (0); (8); D1)", ""},
        {"unknown partner", "$MYYGIMAKS('TEENUS'; (99999); (8); D1)", ""},
        {"unknown item", "$MYYGIMAKS('POLE'; (1); (8); D1)", ""},
        {"rate", "$MM_MAAR('LINN')", "2.5"},
        {"rate of no tax", "$MM_MAAR('')", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval(QString::fromUtf8(c.call)), c.expected) << c.what;
}

// Separates two kinds of missing answer: the flags of a term give 0 when the term is not found,
// whereas its incoterm, place and transport kind give NULL when they are empty.
TEST_P(TaxFunctions, DeliveryTermFacts) {
    // Terms 3 and 4 come with the demo company and also drive the sale-rate cases, so their flags
    // here explain results there: MTAMVV is on for 3 and off for 4, distance sale the other way
    // round. Term 5 is the fixture's own; its place is stored as '  Tallinn  ' to show that blanks
    // are cut off.
    const Case cases[] = {
        {"incoterm", "$DEF_INCOTERM((3))", "DAP"},
        {"incoterm of no term", "$DEF_INCOTERM((0))", "<null>"},
        {"incoterm empty", "$DEF_INCOTERM((5))", "<null>"},
        {"place", "$DEF_INCOTERM_KOHT((3))", "Helsinki"},
        {"place trimmed", "$DEF_INCOTERM_KOHT((5))", "Tallinn"},
        {"place empty", "$DEF_INCOTERM_KOHT((4))", "<null>"},
        {"transport kind", "$DEF_TRANSP_LIIK((5))", "3"},
        {"transport kind empty", "$DEF_TRANSP_LIIK((3))", "<null>"},
        {"MTAMVV", "$TARNE_T_MTAMVV((3))", "1"},
        {"MTAMVV off", "$TARNE_T_MTAMVV((4))", "0"},
        {"MTAMVV not found", "$TARNE_T_MTAMVV((99))", "0"},
        {"KSEOM", "$TARNE_T_KSEOM((3))", "1"},
        {"KPKKMS", "$TARNE_T_KPKKMS((5))", "1"},
        {"KPKKMS off", "$TARNE_T_KPKKMS((3))", "0"},
        {"distance sale", "$TARNE_T_KAUGMYYK((4))", "1"},
        {"distance sale off", "$TARNE_T_KAUGMYYK((3))", "0"},
        {"distance sale not found", "$TARNE_T_KAUGMYYK((0))", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval(QString::fromUtf8(c.call)), c.expected) << c.what;
}

// Bool() supplies false and true, so each TEST_P above runs twice, each time with a fresh SetUp.
INSTANTIATE_TEST_SUITE_P(Engines, TaxFunctions, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& engine) {
                             // The suffix becomes part of the test's name and can be used in a
                             // filter. GoogleTest wants such names unique and made of letters,
                             // digits and underscores only.
                             return engine.param ? "WithWarehouseMainData" : "OnItsOwn";
                         });

} // namespace
} // namespace zq::test
