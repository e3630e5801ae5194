// The item, price and default functions of the posting language evaluated
// by the journal-entry module's host on the demo company: its items, price
// lists, partners, terms and the workstation preferences in the company's
// ini file.

#include "core/util/inifile.h"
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

// The module's own host with the document a stock form would give it: a
// few formula nodes, the document's price list and a price hook that the
// test may switch on; it records what the sales-price procedure was asked.
class DocumentHost : public zq::journal::TKanneFunctionHost {
public:
    using TKanneFunctionHost::TKanneFunctionHost;
    // Answers only from the nodes map, with no fall back to the base class: a name that the test
    // has not inserted returns false and leaves value untouched. So a test must insert DOK_KUUP
    // and its like before it evaluates a call that uses them.
    bool FindFormulaNode(const QString& name, VarData& value) override {
        if (!nodes.contains(name))
            return false;
        value = nodes.value(name);
        return true;
    }
    // Catches the exact text HK_ID only, which stands for the document's own price list, and gives
    // docHkId in a value of the type asked for. Any other expression goes to the module's own
    // host, so the rest of the language behaves as in the journal entry.
    VarData EvalExpression(const QString& text, int type) override {
        if (text == QLatin1String("HK_ID")) {
            VarData v(type);
            v.SetAsString(docHkId);
            return v;
        }
        return TKanneFunctionHost::EvalExpression(text, type);
    }
    // Logs the question before it answers, so a test can tell "asked, but no price" from "not
    // asked". An empty result sends the sales-price function on to ArtMyygiHind. The date is left
    // out of the log.
    std::optional<double> GetPartnerArtHind(const QString& artId, int partId, const QString& valKood,
                                            const QDate&) override {
        hookAsked << QStringLiteral("%1/%2/%3").arg(artId).arg(partId).arg(valKood);
        return hookPrice;
    }
    // Logs all the arguments and then runs the real procedure, so one call shows both what was
    // passed and the price that the demo data gives for it.
    std::optional<double> ArtMyygiHind(const MyygiHindArgs& a) override {
        procedureAsked << QStringLiteral("%1/%2/%3/%4/%5/%6")
                              .arg(a.artId)
                              .arg(a.partId)
                              .arg(a.valKood)
                              .arg(a.date.toString(Qt::ISODate))
                              .arg(a.kogus)
                              .arg(a.hkId);
        return TKanneFunctionHost::ArtMyygiHind(a);
    }

    // Formula nodes by name; FindFormulaNode looks nowhere else.
    QMap<QString, VarData> nodes;
    QString docHkId;
    // Empty by default, which means that the hook is asked but has no price to give.
    std::optional<double> hookPrice;
    // The tests take entries off with takeLast, so a later isEmpty means that nothing was asked
    // since the last check.
    QStringList hookAsked, procedureAsked;
};

// A date as the language's date-time value, at midnight, so that it carries no time of day into
// comparisons with plain dates.
VarData dateNode(const QDate& date) {
    VarData v(VarData::DateTime);
    v.SetAsDateTime(QDateTime(date, QTime(0, 0)));
    return v;
}

class ItemFunctions : public KanneTest {
protected:
    void SetUp() override {
        KanneTest::SetUp();
        // Partner 901 has a value of its own for each default under test but the purchase delivery
        // term, while 902 has only a name and so shows the fallbacks. The contract's payment term
        // 2 differs from the partner's 3, which lets a case tell the source. The delivery terms
        // are both 2, so the contract's is tested with partner 0 instead.
        exec({QStringLiteral(
                  "INSERT INTO PARTNER (PART_ID, NIMI, DEF_MAKSE_T_ID, DEF_TARNE_T_ID, "
                  "DEF_O_MAKSE_T_ID, MAKSJA_PART_ID, DEF_HK_ID) VALUES (901, 'Ostja', 3, 2, 4, 902, 2)"),
              QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI) VALUES (902, 'Maksja')"),
              QStringLiteral("UPDATE LEPING SET MAKSE_T_ID = 2, TARNE_T_ID = 2 WHERE LEPING_ID = "
                             "(SELECT MIN(LEPING_ID) FROM LEPING)"),
              QStringLiteral(
                  "UPDATE ARTIKKEL SET LISAKULU_OPT = 1, LISAKULU_POOL = 1 WHERE ART_ID = 'RAAMAT'"),
              QStringLiteral("UPDATE ARTIKKEL SET LISAKULU_OPT = 2 WHERE ART_ID = 'TRANSPORT'")});
        // The demo's lowest contract number is read back rather than written as a constant, since
        // the calls and the expected texts are built from it. It is the same row that the update
        // above gave its terms.
        lepingId = value(QStringLiteral("SELECT MIN(LEPING_ID) FROM LEPING")).toInt();
        // The host takes a reference to kanne, so it can only be made after the base SetUp has
        // created that.
        host = std::make_unique<DocumentHost>(*kanne);
    }
    // The result as text: "<null>" for NULL, "<none>" without a value.
    std::string eval(const QString& call, int type = VarData::String) {
        // The type is the one that the caller of the function wants back; with Undefined the value
        // keeps the kind that the function stored.
        const VarData v = EvalFunction(*host, call, type);
        // Undefined is tested before NULL, and both before the text, so that no value, NULL and an
        // empty string stay three different results in the tables of cases.
        if (!v.IsDefined())
            return "<none>";
        if (v.IsNull())
            return "<null>";
        return v.GetAsString().toStdString();
    }
    // Writes one key of the PREFERENCES section in the company's ini file. The key stays for the
    // rest of the test, so later steps build on earlier ones.
    void preference(const QString& key, const QString& text) {
        zq::util::TUTF8IniFile ini(dm->GetFirmaIniFileName());
        ini.WriteString(QStringLiteral("PREFERENCES"), key, text);
    }

    std::unique_ptr<DocumentHost> host;
    int lepingId = 0;
};

TEST_F(ItemFunctions, ItemNamesRatesAndExtraCostOptions) {
    struct Case {
        const char* call;
        const char* expected;
    };
    // A blank code and an unknown item (POLE) are separate cases throughout: the name is empty
    // text for both, the VAT code is NULL for both. Blanks around a code are cut off, and a second
    // argument of ART_NIMI does not change the name. The extra-cost cases rest on SetUp: RAAMAT
    // has option 1, TRANSPORT option 2, and VIHIK is left as the demo has it. An unknown item
    // answers 0 even to B_POLE_LISAKULU, so that 0 does not prove an extra cost.
    const Case cases[] = {
        {"$ART_NIMI('VIHIK')", "Ruuduline vihik"},
        {"$ART_NIMI(' VIHIK '; (901))", "Ruuduline vihik"},
        {"$ART_NIMI('  ')", ""},
        {"$ART_NIMI('POLE')", ""},
        {"$ART_KM_ID('VIHIK')", "1"},
        {"$ART_KM_ID('RAAMAT'; 'EE')", "4"},
        {"$ART_KM_ID('VIHIK'; $OMA_RIIK())", "1"},
        {"$ART_KM_ID('VIHIK'; 'FI')", "<null>"},
        {"$ART_KM_ID('')", "<null>"},
        {"$ART_KM_ID('POLE')", "<null>"},
        {"$OMA_RIIK()", "EE"},
        {"$B_POLE_LISAKULU('VIHIK')", "1"},
        {"$B_POLE_LISAKULU('RAAMAT')", "0"},
        {"$B_POLE_LISAKULU('')", "0"},
        {"$B_POLE_LISAKULU('POLE')", "0"},
        {"$B_LISAKULU_SOETUSELE('RAAMAT')", "1"},
        {"$B_LISAKULU_EI_LISANDU('TRANSPORT')", "1"},
        {"$B_LISAKULU_EI_LISANDU('RAAMAT')", "0"},
        {"$B_LISAKULU_D('VIHIK')", "1"},
        {"$B_LISAKULU_D('RAAMAT')", "0"},
        {"$B_LISAKULU_K('RAAMAT')", "1"},
        {"$B_LISAKULU_K('POLE')", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval(QString::fromUtf8(c.call)), c.expected) << c.call;
}

TEST_F(ItemFunctions, SharedAcquisitionCostDistributesTheExtraCosts) {
    struct Case {
        const char* call;
        double expected;
        int type;
    };
    // The arguments after the item are quantity, its amount, the extra costs and the total they
    // are spread over. Without extra costs the second case is plain division, 10 / 4 = 2.5. A zero
    // quantity, amount or total gives 0 before any division, while zero extra costs are ordinary
    // input. RAAMAT gives 0 because SetUp made it an extra cost itself.
    const Case cases[] = {
        // (10 + 5 x 10 / 50) / 2
        {"$JAGATUD_SOETUS('VIHIK'; (2); (10); (5); (50))", 5.5, VarData::Double},
        {"$JAGATUD_SOETUS('VIHIK'; (4); (10); (0); (50))", 2.5, VarData::Double},
        {"$JAGATUD_SOETUS(''; (2); (10); (5); (50))", 0, VarData::Int},
        {"$JAGATUD_SOETUS('VIHIK'; (0); (10); (5); (50))", 0, VarData::Int},
        {"$JAGATUD_SOETUS('VIHIK'; (2); (0); (5); (50))", 0, VarData::Int},
        {"$JAGATUD_SOETUS('VIHIK'; (2); (10); (5); (0))", 0, VarData::Int},
        {"$JAGATUD_SOETUS('RAAMAT'; (2); (10); (5); (50))", 0, VarData::Int},
        {"$JAGATUD_SOETUS('POLE'; (2); (10); (5); (50))", 0, VarData::Int},
    };
    for (const Case& c : cases) {
        // An undefined result shows the kind the function stored.
        const VarData v = EvalFunction(*host, QString::fromUtf8(c.call), VarData::Undefined);
        // The kind tells the two ways out apart: a computed cost is a Double, the early 0 is an
        // Int. The amount alone would not show which of them was taken.
        EXPECT_EQ(v.GetType(), c.type) << c.call;
        EXPECT_DOUBLE_EQ(v.GetAsDouble(), c.expected) << c.call;
    }
}

TEST_F(ItemFunctions, SalesPriceAsksTheHookForAPartnerThenTheProcedure) {
    // Two document dates, one on each side of the change of base currency in 2011; the second
    // serves the call without a currency.
    host->nodes.insert(QStringLiteral("DOK_KUUP"), dateNode(QDate(2026, 1, 15)));
    host->nodes.insert(QStringLiteral("VANA_KUUP"), dateNode(QDate(2010, 6, 1)));
    // The price list that the document offers when the call names none.
    host->docHkId = QStringLiteral("2");

    // An empty item code ends the function at once with 0, before the procedure is reached, even
    // though a partner is given.
    EXPECT_EQ(eval(QStringLiteral("$ART_MYYGI_HIND(''; (901))"), VarData::Undefined), "0");
    EXPECT_TRUE(host->procedureAsked.isEmpty());

    // Partner 0: no hook; the document's price list goes to the procedure
    // (the demo's "Hulgihinnad" gives 1.05, "Jaehinnad" 1.19).
    EXPECT_EQ(EvalFunction(*host, QStringLiteral("$ART_MYYGI_HIND('VIHIK'; (0); 'EUR'; DOK_KUUP; (3))"), 2)
                  .GetAsDouble(),
              1.05);
    EXPECT_TRUE(host->hookAsked.isEmpty());
    // The log reads item, partner, currency, date, quantity and price list: quantity 3 comes from
    // the fifth argument, list 2 from docHkId. Taking the entry off leaves the log empty for the
    // checks below.
    EXPECT_EQ(host->procedureAsked.takeLast(), "VIHIK/0/EUR/2026-01-15/3/2");

    // A partner with no hooked price: the procedure, an explicit price list.
    EXPECT_EQ(EvalFunction(*host,
                           QStringLiteral("$ART_MYYGI_HIND('VIHIK'; (901); 'EUR'; DOK_KUUP; (1); (0); (0); "
                                          "(0); (1))"),
                           2)
                  .GetAsDouble(),
              1.19);
    // The hook was asked for partner 901 although the call names a price list; it had no price, so
    // the procedure followed.
    EXPECT_EQ(host->hookAsked.takeLast(), "VIHIK/901/EUR");
    // The last 1 is the call's ninth argument, which wins over the document's list 2. That is why
    // the price is 1.19 here and 1.05 above.
    EXPECT_EQ(host->procedureAsked.takeLast(), "VIHIK/901/EUR/2026-01-15/1/1");

    // The hook's price replaces the procedure for a partner only.
    host->hookPrice = 7.25;
    EXPECT_EQ(EvalFunction(*host, QStringLiteral("$ART_MYYGI_HIND('VIHIK'; (901); 'EUR'; DOK_KUUP)"), 2)
                  .GetAsDouble(),
              7.25);
    // Both earlier entries were taken off, so an empty log proves that the hook's price kept the
    // procedure from running at all.
    EXPECT_TRUE(host->procedureAsked.isEmpty());
    // The hook would still give 7.25 here, but partner 0 does not reach it, so the procedure's
    // price for the document's list 2 comes back.
    EXPECT_EQ(EvalFunction(*host, QStringLiteral("$ART_MYYGI_HIND('VIHIK'; (0); 'EUR'; DOK_KUUP)"), 2)
                  .GetAsDouble(),
              1.05);
    host->hookPrice.reset();

    // No currency: the base currency of the date, here the kroon before 2011.
    host->docHkId.clear();
    const double kroons =
        EvalFunction(*host, QStringLiteral("$ART_MYYGI_HIND('VIHIK'; 'x'; ''; VANA_KUUP)"), 2).GetAsDouble();
    // The text 'x' is no partner number and becomes 0, and the omitted quantity becomes 0 as well.
    // The empty currency is filled in from the date before the procedure is asked, so the log
    // holds EEK and not an empty text.
    EXPECT_EQ(host->procedureAsked.takeLast(), "VIHIK/0/EEK/2010-06-01/0/0");
    // 1.2 x 15.6466 is 18.77592 kroons; the margin of 0.01 also accepts the amount rounded to
    // cents, 18.78.
    EXPECT_NEAR(kroons, 1.2 * 15.6466, 0.01);

    // An item the procedure does not know gives 0.
    EXPECT_EQ(
        EvalFunction(*host, QStringLiteral("$ART_MYYGI_HIND('POLE'; (0); 'EUR'; DOK_KUUP)"), 2).GetAsDouble(),
        0.0);
}

TEST_F(ItemFunctions, PriceListsAndTheirCurrency) {
    // One date serves the whole test: the steps below move the validity dates of the lists around
    // 15 January 2026 instead of moving the document.
    host->nodes.insert(QStringLiteral("DOK_KUUP"), dateNode(QDate(2026, 1, 15)));
    // The first arg() fills the partner and the second the next argument: arg(901).arg(0) makes
    // $DEF_HK((901); (0); DOK_KUUP).
    const QString args = QStringLiteral("$DEF_HK((%1); (%2); DOK_KUUP)");
    // The partner's own list, DEF_HK_ID 2 from SetUp.
    EXPECT_EQ(eval(args.arg(901).arg(0), VarData::Int), "2");
    // No partner, and no list is marked as default yet: the answer is NULL, not 0.
    EXPECT_EQ(eval(args.arg(0).arg(0), VarData::Int), "<null>");

    // The company's default list, its replacement and the list it replaced.
    exec({QStringLiteral("UPDATE HK_PAIS SET KASUTA_VAIKIMISI = 1 WHERE HK_ID = 1")});
    EXPECT_EQ(eval(args.arg(0).arg(0), VarData::Int), "1");
    // The replacement holds from 1 January, so on 15 January default list 1 already leads to list
    // 2.
    exec({QStringLiteral(
        "UPDATE HK_PAIS SET ASENDUS_HK_ID = 2, ASENDUS_HK_ALATES = '2026-01-01' WHERE HK_ID = 1")});
    EXPECT_EQ(eval(args.arg(0).arg(0), VarData::Int), "2");
    // The steps add up: list 1 keeps list 2 as its replacement, now from February, and the default
    // mark moves to list 2. The function therefore has to look back from the default list to the
    // one it is going to replace.
    exec({QStringLiteral("UPDATE HK_PAIS SET ASENDUS_HK_ALATES = '2026-02-01' WHERE HK_ID = 1"),
          QStringLiteral("UPDATE HK_PAIS SET KASUTA_VAIKIMISI = 0 WHERE HK_ID = 1"),
          QStringLiteral("UPDATE HK_PAIS SET KASUTA_VAIKIMISI = 1 WHERE HK_ID = 2")});
    // List 2 replaces list 1 only from February: in January list 1 holds.
    EXPECT_EQ(eval(args.arg(0).arg(0), VarData::Int), "1");
    // A list out of use on the date comes after one in use.
    exec({QStringLiteral("UPDATE HK_PAIS SET ASENDUS_HK_ID = NULL, ASENDUS_HK_ALATES = NULL, "
                         "KASUTA_VAIKIMISI = 1, HK_KASUTUSEL_KUNI = '2025-12-31' WHERE HK_ID = 1"),
          QStringLiteral("UPDATE HK_PAIS SET HK_KASUTUSEL_KUNI = '2026-12-31' WHERE HK_ID = 2"),
          QStringLiteral("INSERT INTO HK_PAIS (HK_ID, NIMI, KASUTA_VAIKIMISI, HK_KASUTUSEL_ALATES) "
                         "VALUES (3, 'Tulevased', 1, '2027-01-01')")});
    // All three lists are marked as default here, list 2 still from the step before. On 15 January
    // 2026 list 1 has ended and list 3 has not begun, which leaves list 2. The replacement was
    // cleared so that it cannot decide the result.
    EXPECT_EQ(eval(args.arg(0).arg(0), VarData::Int), "2");

    EXPECT_EQ(eval(QStringLiteral("$HK_VAL((1))")), "EUR");
    // The result of one function serves as the argument of another: partner 901 gives list 2,
    // whose currency is EUR.
    EXPECT_EQ(eval(QStringLiteral("$HK_VAL($DEF_HK((901); (0); DOK_KUUP))")), "EUR");
    // List 0 and an empty argument mean no list and give an empty currency. A number that is given
    // but has no currency to be found, such as 99 below, is an error with a message instead.
    EXPECT_EQ(eval(QStringLiteral("$HK_VAL((0))")), "");
    EXPECT_EQ(eval(QStringLiteral("$HK_VAL('')")), "");
    EXPECT_EQ(ErrorOf([&] { eval(QStringLiteral("$HK_VAL((99))")); }), "Hinnakirjal valuuta määramata");
}

TEST_F(ItemFunctions, TermsAndPayerFollowContractPartnerAndCompany) {
    struct Case {
        QString call;
        const char* expected;
    };
    // The contract number goes into the calls as text, which is why the cases hold QString and not
    // plain literals.
    const QString leping = QString::number(lepingId);
    // A contract's term comes before the partner's: 901 alone gives 3, with the contract 2. The
    // purchase terms (the _OST functions) stop at the partner: 901 has no purchase delivery term
    // and gets NULL, not the company's 1. A partner without a payer pays for itself, so 902 gives
    // 902, while partner 0 has nobody to fall back on.
    const Case cases[] = {
        {QStringLiteral("$DEF_MAKSE_T((901))"), "3"},
        {QStringLiteral("$DEF_TARNE_T((901))"), "2"},
        {QStringLiteral("$DEF_MAKSE_T((901); (%1))").arg(leping), "2"},
        {QStringLiteral("$DEF_TARNE_T((0); (%1))").arg(leping), "2"},
        // A partner without terms, an unknown one or none: the company's.
        {QStringLiteral("$DEF_MAKSE_T((902))"), "1"},
        {QStringLiteral("$DEF_MAKSE_T((777))"), "1"},
        {QStringLiteral("$DEF_MAKSE_T()"), "1"},
        {QStringLiteral("$DEF_TARNE_T((902))"), "1"},
        {QStringLiteral("$DEF_MAKSE_T_OST((901))"), "4"},
        {QStringLiteral("$DEF_TARNE_T_OST((901))"), "<null>"},
        {QStringLiteral("$DEF_MAKSE_T_OST((777))"), "<null>"},
        {QStringLiteral("$DEF_MAKSJA((901))"), "902"},
        {QStringLiteral("$DEF_MAKSJA((902))"), "902"},
        {QStringLiteral("$DEF_MAKSJA((0))"), "<null>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval(c.call, VarData::Int), c.expected) << c.call.toStdString();

    // With the company's defaults gone the last step of the fallback finds nothing, and the result
    // is NULL rather than 0 or the first term in the table.
    exec({QStringLiteral("UPDATE MAKSE_T SET KASUTA_VAIKIMISI = 0"),
          QStringLiteral("UPDATE TARNE_T SET KASUTA_VAIKIMISI = 0")});
    EXPECT_EQ(eval(QStringLiteral("$DEF_MAKSE_T((902))"), VarData::Int), "<null>");
    EXPECT_EQ(eval(QStringLiteral("$DEF_TARNE_T()"), VarData::Int), "<null>");
}

TEST_F(ItemFunctions, DefaultWarehousesComeFromTheWorkstationPreferences) {
    // Without any preference both functions give 0, not NULL.
    EXPECT_EQ(eval(QStringLiteral("$DEF_LADU()"), VarData::Int), "0");
    EXPECT_EQ(eval(QStringLiteral("$DEF_HOIULADU()"), VarData::Int), "0");
    // The blanks around the number are part of the check: they must not keep it from being read as
    // 3.
    preference(QStringLiteral("edLadu"), QStringLiteral(" 3 "));
    EXPECT_EQ(eval(QStringLiteral("$DEF_LADU()"), VarData::Int), "3");
    // The second warehouse has no key of its own yet, so it follows edLadu.
    EXPECT_EQ(eval(QStringLiteral("$DEF_HOIULADU()"), VarData::Int), "3");
    // Its own key now wins, and the checks after it show that the key does not reach back into
    // DEF_LADU.
    preference(QStringLiteral("DEF_HOIULADU"), QStringLiteral("5"));
    EXPECT_EQ(eval(QStringLiteral("$DEF_HOIULADU()"), VarData::Int), "5");
    EXPECT_EQ(eval(QStringLiteral("$DEF_LADU()"), VarData::Int), "3");
    // A text that is no number counts as no warehouse and gives 0; it raises no error.
    preference(QStringLiteral("edLadu"), QStringLiteral("PL"));
    EXPECT_EQ(eval(QStringLiteral("$DEF_LADU()"), VarData::Int), "0");
}

// The item's attributes with the warehouse main data that a stock document
// gives the engine: its account classes in the company's chart.
class ItemAttributeFunctions : public ItemFunctions {
protected:
    // The base SetUp comes first, since the statements and objects below use its database, kanne,
    // host and lepingId.
    void SetUp() override {
        ItemFunctions::SetUp();
        // Each export, EU and no-VAT-number revenue account of its own.
        execAsOwner(sysCentral, {QStringLiteral("UPDATE ART_KONT_KLASSID SET ART_TULUKONTO_EKSP = '4010', "
                                                "ART_TULUKONTO_EL = '4020', ART_TULUKONTO_EIKMKR = '4030' "
                                                "WHERE ART_KONT_KLASS_ID = 1")});
        // Read at run time, like the contract number, and bound into the update of VIHIK below.
        projektId = value(QStringLiteral("SELECT MIN(PROJEKT_ID) FROM PROJEKT")).toInt();
        // VIHIK gets a value for nearly every attribute under test, so that a wrong column shows
        // up in the result. The third object code is left out on purpose of the case $ART_OBJKL_3,
        // which expects empty text.
        exec({QStringLiteral(
                 "UPDATE ARTIKKEL SET YHIKU_NETOKAAL = 0.25, YHIKU_BRUTOKAAL = 0.3, ARVESTUS_MEETOD = 2, "
                 "ON_AKTSIISIKAUP = 1, ART_KMS_ERI = 2, RIIGI_KOOD_P = 'FI', PARITOLU_PIIRKOND = 'Uusimaa', "
                 "OBJKL_KOOD = 'TALLINN', OBJKL_KOOD_2 = 'PARNU', TEGEVUSALA_KOOD = 'TEENUS', "
                 "EMTAK_KOOD = '47621', PROJEKT_ID = :P, LEPING_ID = :L, "
                 "ART_SAILIVUSAEG = 30, PARTII_KOHUSTUSLIK = 1 WHERE ART_ID = 'VIHIK'")},
             {{QStringLiteral("P"), projektId}, {QStringLiteral("L"), lepingId}});
        // A special arrangement that took effect in 2017.
        exec({QStringLiteral("UPDATE ARTIKKEL SET ART_KMS_ERI = 36 WHERE ART_ID = 'MARKER'")});
        exec({// A service without a class of its own takes the default
              // class of the items that are not stocked.
              QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, LADUSTATUD) "
                             "VALUES ('KONSULT', 'Konsultatsioon', 'h', 1, 0)")});
        // The partner data must exist before the warehouse main data, which is built on a
        // reference to it.
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        // The lookups get a bare pointer; the fixture stays the owner and has to take it back
        // before it deletes the object.
        kanne->Lookups().SetLaduMainData(ladu.get());
        host->nodes.insert(QStringLiteral("DOK_KUUP"), dateNode(QDate(2026, 1, 15)));
        // The last day before the special arrangement of MARKER and, below, its first day, to pin
        // down the boundary.
        host->nodes.insert(QStringLiteral("ENNE_2017"), dateNode(QDate(2016, 12, 31)));
        host->nodes.insert(QStringLiteral("ALATES_2017"), dateNode(QDate(2017, 1, 1)));
    }
    // Goes against the order of SetUp: first the lookups let go of the pointer, then the warehouse
    // data goes, then the partner data it refers to, and last the base with the database. Any
    // other order would leave a pointer or a reference to a deleted object.
    void TearDown() override {
        kanne->Lookups().SetLaduMainData(nullptr);
        ladu.reset();
        partners.reset();
        ItemFunctions::TearDown();
    }
    // The result with the kind the function stored: "i:", "r:", "t:" or
    // "<null>".
    std::string typed(const QString& call) {
        // Undefined asks for no conversion, so the kind seen is the one the function stored.
        const VarData v = EvalFunction(*host, call, VarData::Undefined);
        if (v.IsNull())
            return "<null>";
        // A kind outside the three gives "?:", which matches no expected text, so a case fails
        // visibly instead of passing on its text alone.
        const char* kind = v.GetType() == VarData::Int      ? "i:"
                           : v.GetType() == VarData::Double ? "r:"
                           : v.GetType() == VarData::String ? "t:"
                                                            : "?:";
        return kind + v.GetAsString().toStdString();
    }

    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    int projektId = 0;
};

TEST_F(ItemAttributeFunctions, AttributesOfAnItemAnEmptyCodeAndAMissingItem) {
    // The item's partner is its main supplier, not the first one entered.
    exec({QStringLiteral("INSERT INTO ART_HANKIJAD (ART_ID, PART_ID, POHIHANKIJA) VALUES ('VIHIK', 1, 0)"),
          QStringLiteral("INSERT INTO ART_HANKIJAD (ART_ID, PART_ID, POHIHANKIJA) VALUES ('VIHIK', 5, 1)")});
    struct Case {
        QString call;
        std::string expected;
    };
    // The two numbers come from the database, so their expected texts are put together here.
    const std::string projekt = "i:" + std::to_string(projektId);
    const std::string leping = "i:" + std::to_string(lepingId);
    // Both kind and text count. An empty code ends early and an unknown item runs through the
    // lookup, so ART_NETOKAAL gives the Int 0 for '' but the Double 0 for POLE;
    // ART_PARTII_KOHUSTUSLIK gives NULL for '' but 0 for POLE. Arrangement 36 is hidden before
    // 2017 and shown from its first day or when no date is given, while arrangement 2 does not
    // depend on the date. VIHIK's partner is 5, the row marked as main supplier, although partner
    // 1 was entered before it.
    const Case cases[] = {
        {QStringLiteral("$ART_NETOKAAL('VIHIK')"), "r:0.25"},
        {QStringLiteral("$ART_NETOKAAL('PLIIATS')"), "r:0.006"},
        {QStringLiteral("$ART_NETOKAAL('')"), "i:0"},
        {QStringLiteral("$ART_NETOKAAL('POLE')"), "r:0"},
        {QStringLiteral("$ART_BRUTOKAAL(' VIHIK ')"), "r:0.3"},
        {QStringLiteral("$ART_BRUTOKAAL('  ')"), "i:0"},
        {QStringLiteral("$ART_LADUSTATUD('VIHIK')"), "i:1"},
        {QStringLiteral("$ART_LADUSTATUD('TRANSPORT')"), "i:0"},
        {QStringLiteral("$ART_LADUSTATUD('POLE')"), "i:0"},
        {QStringLiteral("$ART_ARVESTUS_MEETOD('VIHIK')"), "i:2"},
        {QStringLiteral("$ART_ARVESTUS_MEETOD('PLIIATS')"), "i:0"},
        {QStringLiteral("$ART_ON_AKTSIISIKAUP('VIHIK')"), "i:1"},
        {QStringLiteral("$ART_ON_AKTSIISIKAUP('')"), "i:0"},
        {QStringLiteral("$ART_KMS_ERI('VIHIK'; DOK_KUUP)"), "i:2"},
        {QStringLiteral("$ART_KMS_ERI('PLIIATS')"), "i:0"},
        {QStringLiteral("$ART_KMS_ERI('POLE'; DOK_KUUP)"), "i:0"},
        {QStringLiteral("$ART_KMS_ERI('VIHIK'; ENNE_2017)"), "i:2"},
        {QStringLiteral("$ART_KMS_ERI('MARKER'; ENNE_2017)"), "i:0"},
        {QStringLiteral("$ART_KMS_ERI('MARKER'; ALATES_2017)"), "i:36"},
        {QStringLiteral("$ART_KMS_ERI('MARKER')"), "i:36"},
        {QStringLiteral("$ART_PARITOLURIIK('VIHIK')"), "t:FI"},
        {QStringLiteral("$ART_PARITOLU_PIIRKOND('VIHIK')"), "t:Uusimaa"},
        {QStringLiteral("$ART_PARITOLURIIK('POLE')"), "t:"},
        {QStringLiteral("$ART_OBJKL('VIHIK')"), "t:TALLINN"},
        {QStringLiteral("$ART_OBJKL_2('VIHIK')"), "t:PARNU"},
        {QStringLiteral("$ART_OBJKL_3('VIHIK')"), "t:"},
        {QStringLiteral("$ART_OBJKL('')"), "t:"},
        {QStringLiteral("$ART_PROJEKT('VIHIK')"), projekt},
        {QStringLiteral("$ART_LEPING('VIHIK')"), leping},
        {QStringLiteral("$ART_PROJEKT('PLIIATS')"), "<null>"},
        {QStringLiteral("$ART_PART_ID('POLE')"), "<null>"},
        {QStringLiteral("$ART_PART_ID('VIHIK')"), "i:5"},
        {QStringLiteral("$ART_PART_ID('PLIIATS')"), "i:4"}, // its e-invoice supplier, not the main one
        {QStringLiteral("$ART_PART_ID('RAAMAT')"), "<null>"},
        {QStringLiteral("$ART_LEPING('')"), "<null>"},
        {QStringLiteral("$ART_SAILIVUSAEG('VIHIK')"), "i:30"},
        {QStringLiteral("$ART_SAILIVUSAEG('PLIIATS')"), "i:0"},
        {QStringLiteral("$ART_SAILIVUSAEG('')"), "i:0"},
        {QStringLiteral("$ART_PARTII_KOHUSTUSLIK('VIHIK')"), "i:1"},
        {QStringLiteral("$ART_PARTII_KOHUSTUSLIK('PLIIATS')"), "i:0"},
        {QStringLiteral("$ART_PARTII_KOHUSTUSLIK('POLE')"), "i:0"},
        {QStringLiteral("$ART_PARTII_KOHUSTUSLIK('')"), "<null>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typed(c.call), c.expected) << c.call.toStdString();
}

// The item's own activity and EMTAK codes; an item without one takes the
// company's default only when the caller gives a second argument.
TEST_F(ItemAttributeFunctions, ActivityCodesFallBackToTheCompanyDefaultOnRequest) {
    struct Case {
        const char* call;
        const char* expected;
    };
    // It is the presence of the second argument that counts, not its value: 'x' works like (1).
    // The default replaces only an empty code, so VIHIK keeps TEENUS. An unknown item does get the
    // default, but an empty item code ends the function before the fallback.
    const Case cases[] = {
        {"$ART_TEGEVUSALA('VIHIK')", "TEENUS"},
        {"$ART_TEGEVUSALA('VIHIK'; (1))", "TEENUS"},
        {"$ART_TEGEVUSALA('PLIIATS')", ""},
        {"$ART_TEGEVUSALA('PLIIATS'; (1))", "HULGI"},
        {"$ART_TEGEVUSALA('PLIIATS'; 'x')", "HULGI"},
        {"$ART_TEGEVUSALA('POLE'; (1))", "HULGI"},
        {"$ART_TEGEVUSALA(''; (1))", ""},
        {"$ART_EMTAK('VIHIK')", "47621"},
        {"$ART_EMTAK('PLIIATS')", ""},
        {"$ART_EMTAK('PLIIATS'; (1))", "46731"},
        {"$ART_EMTAK(''; (1))", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval(QString::fromUtf8(c.call)), c.expected) << c.call;

    // Without a company default the item's empty code stays empty.
    exec({QStringLiteral("UPDATE TEGEVUSALAD SET KASUTA_VAIKIMISI = 0")});
    EXPECT_EQ(eval(QStringLiteral("$ART_TEGEVUSALA('PLIIATS'; (1))")), "");
    // The EMTAK default does not hang on the mark that was just cleared in TEGEVUSALAD, so 46731
    // stays.
    EXPECT_EQ(eval(QStringLiteral("$ART_EMTAK('PLIIATS'; (1))")), "46731");
}

// The class is the item's own, else the default of stocked or of other
// items; the accounts are that class's in the company's chart.
TEST_F(ItemAttributeFunctions, AccountClassAndItsAccounts) {
    struct Case {
        const char* call;
        const char* expected;
    };
    // VIHIK has class 1 of its own, RAAMAT reaches it as a stocked item, and KONSULT reaches class
    // 2 as an item that is not stocked. SetUp gave class 1 the accounts 4010, 4020 and 4030, so a
    // mixed-up revenue account would show; class 2 was not changed and gives 4000 for EU sales. An
    // unknown item and an empty code have class 0 and no account.
    const Case cases[] = {
        {"$ART_KLASS('VIHIK')", "i:1"},
        {"$ART_KLASS('TRANSPORT')", "i:2"},
        {"$ART_KLASS('RAAMAT')", "i:1"},
        {"$ART_KLASS('KONSULT')", "i:2"},
        {"$ART_KLASS('POLE')", "i:0"},
        {"$ART_KLASS('')", "i:0"},
        {"$ART_KULUKONTO('VIHIK')", "t:5000"},
        {"$ART_LAOKONTO('VIHIK')", "t:1400"},
        {"$ART_TULUKONTO('VIHIK')", "t:4000"},
        {"$ART_TULUKONTO_EKSP('VIHIK')", "t:4010"},
        {"$ART_TULUKONTO_EL('RAAMAT')", "t:4020"},
        {"$ART_TULUKONTO_EIKMKR('VIHIK')", "t:4030"},
        {"$ART_KULUKONTO('TRANSPORT')", "t:5100"},
        {"$ART_KULUKONTO('KONSULT')", "t:5100"},
        // The services' class has no stock account.
        {"$ART_LAOKONTO('TRANSPORT')", "t:"},
        {"$ART_TULUKONTO_EL('KONSULT')", "t:4000"},
        {"$ART_TULUKONTO('POLE')", "t:"},
        {"$ART_TULUKONTO('')", "t:"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typed(QString::fromUtf8(c.call)), c.expected) << c.call;

    // An engine without the warehouse main data knows the item's own class
    // only, and no accounts.
    kanne->Lookups().SetLaduMainData(nullptr);
    // VIHIK's class stands on the item and survives without the main data. RAAMAT had class 1
    // above only through the default, so it drops to 0.
    EXPECT_EQ(typed(QStringLiteral("$ART_KLASS('VIHIK')")), "i:1");
    EXPECT_EQ(typed(QStringLiteral("$ART_KLASS('RAAMAT')")), "i:0");
    // Knowing the class is not enough: the accounts are read through the main data, so the text is
    // empty even for an item of class 1.
    EXPECT_EQ(typed(QStringLiteral("$ART_TULUKONTO('VIHIK')")), "t:");
}

} // namespace
} // namespace zq::test
