// The partner, reference, sub-account, bank and balance functions of the
// posting language evaluated by the journal-entry module on the demo company,
// with the look-up broker and the warehouse main data wired to the engine as
// the programs wire them.

#include "core/db/querydataset.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/journal/kanne_konteeri.h"
#include "ledger/journal/kanne_lookups.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "tests/ledger/journal/kanne_fixture.h"
#include "tests/support/error_of.h"
#include "ui/lookup/otsija.h"

#include <gtest/gtest.h>

#include <map>

using zq::autopost::EvalFunction;
using zq::util::VarData;

namespace zq::test {
namespace {

// Fixture for the tests below. A call passed to eval() runs through EvalFunction and the host into
// the engine in kanne, which reaches the partner, bank and sub-account look-ups through the hooks
// set by wire(). Rows the functions make stay in the engine's open transaction, so tests check
// them with inEntry().
class PartnerFunctions : public KanneTest {
protected:
    void SetUp() override {
        // The base set-up comes first: the inserts, zq() and the engine in kanne used below all
        // depend on it.
        KanneTest::SetUp();
        // 2410 and 2411 share group 1 and both carry sub-account 1, so one reference can have rows
        // on either of them. 1843 and 18433 are created without a group and serve the cash-flow
        // test.
        exec({QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD, AKG_ID) "
                             "VALUES ('2410', 'Ettemaksed 1', 'PAS', 'LK', 1)"),
              QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD, AKG_ID) "
                             "VALUES ('2411', 'Ettemaksed 2', 'PAS', 'LK', 1)"),
              QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD) "
                             "VALUES ('1843', 'Sihtfinantseerimine', 'AKT', 'KV')"),
              QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD) "
                             "VALUES ('18433', 'Muu sihtfinantseerimine', 'AKT', 'KV')"),
              QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) "
                             "VALUES ('2410', 1, 'Põhjala Puit OÜ')"),
              QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) "
                             "VALUES ('2411', 1, 'Põhjala Puit OÜ')")});
        otsija = std::make_unique<zq::lookup::TdmOtsija>(zq());
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        // The warehouse data is built on *partners, so partners has to exist before it and is
        // released after it.
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        wire(*kanne);
        host = std::make_unique<zq::journal::TKanneFunctionHost>(*kanne);
    }
    void TearDown() override {
        // The order matters. The host was built on *kanne, and the hooks inside kanne use otsija
        // and the raw ladu pointer, so the host goes first, then the engine, then the objects it
        // calls. Left to the destructors, these members would be destroyed before the base class's
        // kanne. The base tear-down runs last.
        host.reset();
        kanne.reset();
        ladu.reset();
        partners.reset();
        otsija.reset();
        KanneTest::TearDown();
    }
    // The engine's hooks to the broker and the warehouse main data.
    void wire(TestKanne& k) {
        // The hooks capture the fixture rather than the broker object, so otsija is read at the
        // time of each call. They are valid only while the fixture and its otsija live.
        k.broker.findPartnerByKood = [this](const QString& text, zq::db::Transaction& tr, bool byExtId) {
            return otsija->FindPartnerByKood(text, tr, byExtId);
        };
        zq::journal::TKanneLookups& lookups = k.Lookups();
        // Only a raw pointer is handed over; the fixture stays the owner and must keep ladu alive
        // as long as the engine may use it.
        lookups.SetLaduMainData(ladu.get());
        k.broker.lisaAllkonto = [this](int partId, const QString& konto, zq::db::Transaction& tr) {
            return otsija->LisaAllkonto(partId, konto, tr);
        };
        k.broker.getPangaAndmed = [this](const QString& id, zq::db::Transaction& tr, QString* nimi, int* ak,
                                         QString* riik) {
            return otsija->GetPangaAndmed(id, tr, nimi, ak, riik);
        };
        k.broker.findPankByBIC = [this](const QString& bic, zq::db::Transaction& tr) {
            return otsija->FindPankByBIC(bic, tr);
        };
        // The sub-account picker is a window: the test answers for the user.
        k.broker.pickAllkonto = [this](const QString& text, zq::db::Transaction&, const QString& konto) {
            // Records the request as "account/text", for example "1200/Tundmatu AS", so a test can
            // check both that the picker opened and what it was given.
            pickAsked << konto + QLatin1Char('/') + text;
            return pickAnswer;
        };
    }
    // The result as text: "<null>" for NULL, "<none>" without a value.
    std::string eval(const QString& call, int type = VarData::String) {
        // The type is the one requested from the evaluator, text unless the caller says otherwise.
        // A result without a value is tested before NULL because the tests tell the two apart:
        // some functions give no value at all where others give NULL.
        const VarData v = EvalFunction(*host, call, type);
        if (!v.IsDefined())
            return "<none>";
        if (v.IsNull())
            return "<null>";
        return v.GetAsString().toStdString();
    }
    // What the engine's open transaction sees.
    QVariant inEntry(const QString& sql, const QVariantMap& params = {}) {
        // The query runs in the engine's own transaction, started if needed, because what the
        // functions insert is not committed yet at that point.
        kanne->trKanne().ensureStarted();
        return zq::db::selectValue(kanne->trKanne(), sql, params);
    }

    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    std::unique_ptr<zq::journal::TKanneFunctionHost> host;
    QStringList pickAsked;
    QString pickAnswer;
};

// A reference number is valid when its last digit is the 7-3-1 check digit
// of the digits before it.
bool validViitenumber(const std::string& nr) {
    // At least one digit and the check digit are required. The digits-only test also guards the
    // arithmetic below, which subtracts '0' from each character.
    if (nr.size() < 2 || nr.find_first_not_of("0123456789") != std::string::npos)
        return false;
    static const int weights[] = {7, 3, 1};
    int sum = 0;
    for (size_t i = 0; i + 1 < nr.size(); ++i)
        sum += (nr[nr.size() - 2 - i] - '0') * weights[i % 3];
    // The check digit fills the sum up to the next ten: 29 needs 1, which is the last digit of
    // 1000041. The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    return (10 - sum % 10) % 10 == nr.back() - '0';
}

TEST_F(PartnerFunctions, TheReferenceBalanceIsTheFirstPositiveOneLimitedByTheMaximum) {
    // Reference 50 belongs to sub-account 1 of group 1 and carries the number 7000013 that all the
    // calls below ask for.
    exec({QStringLiteral("INSERT INTO ARVE (ARVE_ID, NIMI, ALLKONTO_NR, AKG_ID, PART_ID, KLIENDI_VIIDE) "
                         "VALUES (50, '1-ETTE-1', 1, 1, 1, '7000013')")});
    // A confirmed entry after the entry's date does not count.
    const int later = kanne->NewKanne(0);
    setKandeKuup(QDate(2026, 6, 30));
    // The dimensions that tie a row to reference 50; rows with any other ARVE_ID must stay out of
    // the balance.
    const QVariantMap ref{{QStringLiteral("ALLKONTO_NR"), 1}, {QStringLiteral("ARVE_ID"), 50}};
    addRow(QStringLiteral("2411"), {}, QStringLiteral("40"), ref);
    addRow(QStringLiteral("1200"), QStringLiteral("40"), {});
    // The entry has to be really posted, otherwise its absence from the balance would prove
    // nothing. Were its 40 counted, 2411 would show 210 instead of 250.
    ASSERT_EQ(kanne->PostKanne(true), 0);
    ASSERT_EQ(state(later), 0);
    // The entry being built: -5 on 2410 and 250 on 2411 for the reference,
    // and another reference's row on 2411 that does not count.
    kanne->NewKanne(0);
    setKandeKuup(QDate(2026, 6, 1));
    addRow(QStringLiteral("2410"), {}, QStringLiteral("5"), ref);
    addRow(QStringLiteral("2411"), QStringLiteral("250"), {}, ref);
    // Same account and sub-account but reference 1: if the function filtered by sub-account alone,
    // 2411 would come to 1250.
    addRow(QStringLiteral("2411"), QStringLiteral("1000"), {},
           {{QStringLiteral("ALLKONTO_NR"), 1}, {QStringLiteral("ARVE_ID"), 1}});

    struct Case {
        const char* call;
        const char* result;
        double sum;
        const char* konto; // the look-up account afterwards
    };
    // With '2' the first account gives -5 and is passed over, and the second gives 250, cut to 100
    // by the maximum; a maximum of 0 means no limit, and 300 leaves 250 as it is. With '1' the
    // sign is turned, so 2410 gives 5 and the search stops there. The order of the cases counts:
    // the USD call finds nothing and must leave the 2410 set by the calls before it.
    const Case cases[] = {
        {"$KONTOLOETELU_VIITE_SALDO('2410+2411'; '7000013'; '2'; 'EUR'; '100')", "100", 100, "2411"},
        {"$KONTOLOETELU_VIITE_SALDO('2410+2411'; '7000013'; '2'; 'EUR'; '0')", "250", 250, "2411"},
        {"$KONTOLOETELU_VIITE_SALDO('2410+2411'; '7000013'; '2'; 'EUR'; '300')", "250", 250, "2411"},
        {"$KONTOLOETELU_VIITE_SALDO('2410+2411'; '7000013'; '1'; 'EUR'; '100')", "5", 5, "2410"},
        // No positive balance: the sum is 0, the texts keep the last ones.
        {"$KONTOLOETELU_VIITE_SALDO('2410'; '7000013'; '2'; 'EUR'; '100')", "0", 0, "2410"},
        {"$KONTOLOETELU_VIITE_SALDO('2411'; '7000013'; '2'; 'USD'; '100')", "0", 0, "2410"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eval(QString::fromUtf8(c.call), VarData::Double), c.result) << c.call;
        // Besides its result the call leaves the sum, account, sub-account and reference on the
        // engine, and these have to agree with what it returned.
        EXPECT_DOUBLE_EQ(kanne->RefLookupSum, c.sum) << c.call;
        EXPECT_EQ(kanne->RefLookupKontoNr, QLatin1String(c.konto)) << c.call;
        EXPECT_EQ(kanne->RefLookupAllkontoNr, QStringLiteral("1")) << c.call;
        EXPECT_EQ(kanne->RefLookupArveId, QStringLiteral("50")) << c.call;
    }
}

TEST_F(PartnerFunctions, CashFlowCodesOfTheRowsAccount) {
    kanne->NewKanne(0);
    // No row has been added yet, so there is no account to work from and the call throws. The
    // expected message has two spaces in a row.
    const QString none = QString::fromStdString(ErrorOf([&] { eval(QStringLiteral("$RLL_KONTO_RV()")); }));
    EXPECT_EQ(none, QStringLiteral("Konto  määramata"));
    struct Case {
        const char* konto;
        const char *rll, *rvD, *rvK;
    };
    // 18433 begins with 1843 yet gets the same 109 as the cash account 1000, so the special code
    // 215 must not be given on the first four digits alone.
    const Case cases[] = {
        {"1843", "215", "", ""},
        {"18433", "109", "", ""},
        {"1000", "109", "1", "1"},
    };
    for (const Case& c : cases) {
        // Each pass adds one more row to the same entry, and the functions called without an
        // argument work on the row just added. $KONTO_RV_K is given the account explicitly
        // instead.
        addRow(QLatin1String(c.konto), QStringLiteral("1"), {});
        EXPECT_EQ(eval(QStringLiteral("$RLL_KONTO_RV()")), c.rll) << c.konto;
        EXPECT_EQ(eval(QStringLiteral("$KONTO_RV_D()")), c.rvD) << c.konto;
        EXPECT_EQ(eval(QStringLiteral("$KONTO_RV_K('%1')").arg(QLatin1String(c.konto))), c.rvK) << c.konto;
    }
}

TEST_F(PartnerFunctions, SubAccountsByName) {
    // 'Mets OÜ' is given three numbers on purpose: 8 on 1200 and 9 on 1210, which are both in
    // group 1, and 5 on 4000. 'Kask OÜ' is on 4000 only, so it can be found only through the row's
    // account.
    exec({QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD, AKG_ID) "
                         "VALUES ('1210', 'Muud nõuded', 'AKT', 'KV', 1)"),
          QStringLiteral(
              "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 8, 'Mets OÜ')"),
          QStringLiteral(
              "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1210', 9, 'Mets OÜ')"),
          QStringLiteral(
              "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('4000', 5, 'Mets OÜ')"),
          QStringLiteral(
              "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('4000', 6, 'Kask OÜ')")});
    kanne->NewKanne(0);
    // The row's account 4000 is what the calls with an empty or omitted account fall back on.
    addRow(QStringLiteral("4000"), {}, QStringLiteral("1"));
    // No case expects 3 from a search, so a result of 3 comes from the picker.
    pickAnswer = QStringLiteral("3");
    struct Case {
        const char* call;
        const char* result;
        const char* picked; // what the picker was asked, empty when it was not
    };
    // In group 1 'Mets OÜ' matches both 8 and 9: mode 1 answers NULL without opening the picker,
    // while mode 0 takes 8. Surrounding blanks are dropped and inner runs of blanks and tabs count
    // as one space, which is how ' Saare \t  Kala OÜ ' finds 2. Unknown names open the picker in
    // modes 1 and 2. A blank name gives NULL even in mode 0, so nothing nameless is made.
    const Case cases[] = {
        // Group 1: every account of the group is searched.
        {"$LEIA_LISA_ALLKONTO('Mets OÜ'; '1200'; '1')", "<null>", ""},
        {"$LEIA_LISA_ALLKONTO('Mets OÜ'; '1200'; '0')", "8", ""},
        {"$LEIA_LISA_ALLKONTO(' Saare \t  Kala OÜ '; '1200'; '1')", "2", ""},
        // Without a group only the account itself, the row's when none is given.
        {"$LEIA_LISA_ALLKONTO('Mets OÜ'; ''; '1')", "5", ""},
        {"$LEIA_LISA_ALLKONTO('Kask OÜ')", "6", ""},
        {"$LEIA_LISA_ALLKONTO('Tundmatu AS'; '1200'; '1')", "3", "1200/Tundmatu AS"},
        {"$LEIA_LISA_ALLKONTO('Tundmatu AS'; '1200'; '2')", "3", "1200/Tundmatu AS"},
        {"$LEIA_LISA_ALLKONTO('  '; '1200'; '0')", "<null>", ""},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the comparison below shows only this call's requests; an
        // empty list joins to the empty text of the cases that must not ask.
        pickAsked.clear();
        EXPECT_EQ(eval(QString::fromUtf8(c.call)), c.result) << c.call;
        EXPECT_EQ(pickAsked.join(u','), QString::fromUtf8(c.picked)) << c.call;
    }
    // Mode 0 makes the missing one in the engine's transaction, and finds it
    // the next time.
    const std::string made = eval(QStringLiteral("$LEIA_LISA_ALLKONTO('Uus   Klient OÜ'; '1200')"));
    // Stops here on NULL, since the number is converted and used as a key below. The call leaves
    // the mode out, which works as mode 0, and the name is stored with its inner blanks reduced to
    // one.
    ASSERT_NE(made, "<null>");
    EXPECT_EQ(inEntry(QStringLiteral("SELECT ALLKONTO_NIMI FROM ALLKONTOD WHERE KONTO_NR = '1200' AND "
                                     "ALLKONTO_NR = :N"),
                      {{QStringLiteral("N"), QString::fromStdString(made).toInt()}})
                  .toString(),
              QStringLiteral("Uus Klient OÜ"));
    // Mode 1 would not make a sub-account itself, so getting the same number shows that the search
    // sees the uncommitted row.
    EXPECT_EQ(eval(QStringLiteral("$LEIA_LISA_ALLKONTO('Uus Klient OÜ'; '1200'; '1')")), made);
}

TEST_F(PartnerFunctions, ReferencesFoundAddedOrNotFound) {
    kanne->NewKanne(0);
    addRow(QStringLiteral("1200"), QStringLiteral("1"), {});
    struct Case {
        const char* call;
        // "#tag": the reference the tag's first call made (its id above the
        // demo's), found again by the later calls of the tag.
        const char* result;
        const char* name; // the reference's name afterwards
    };
    // The cases share one transaction and build on each other: 7777777 must be unknown until the
    // $LEIA_LISA call adds it. New names are the sub-account, a dash and the given name, so '1'
    // and 'MA-9' make "1-MA-9". Purchase number 88120047 is found for sub-account 2 but not for 1.
    // The second 'EXT-1' call returns the existing reference, which keeps the name "1-E-5"
    // although 'E-6' was given.
    const Case cases[] = {
        {"$LEIA_VIITE_ARVE('1000012')", "1", "1-MA-2026-001"},
        {"$LEIA_VIITE_ARVE('7777777'; '1'; 'MA-9')", "<null>", ""},
        {"$LEIA_LISA_VIITE_ARVE('7777777'; '1'; 'MA-9')", "#a", "1-MA-9"},
        {"$LEIA_VIITE_ARVE('7777777')", "#a", "1-MA-9"},
        {"$LEIA_OSTU_VIITE_ARVE('88120047'; '2')", "3", "2-LL-8812"},
        {"$LEIA_OSTU_VIITE_ARVE('88120047'; '1')", "<null>", ""},
        {"$LEIA_LISA_OSTU_VIITE_ARVE('55500011'; '2'; 'LL-1')", "#b", "2-LL-1"},
        {"$LEIA_OM_VIITE_ARVE('88120047'; ''; '2')", "3", "2-LL-8812"},
        {"$LEIA_OM_VIITE_ARVE(''; '1000025'; '2')", "2", "2-MA-2026-002"},
        {"$LEIA_OM_VIITE_ARVE('99999'; '99999'; '2')", "<null>", ""},
        {"$LEIA_LISA_EXT_ARVE('EXT-1'; '1'; 'E-5'; ' 123 ')", "#c", "1-E-5"},
        {"$LEIA_LISA_EXT_ARVE('EXT-1'; '1'; 'E-6')", "#c", "1-E-5"},
        {"$LEIA_LISA_EXT_ARVE(''; '1'; 'E-6')", "<null>", ""},
        {"$ALLK_PART_ID('2')", "3", ""},
        {"$ALLK_PART_ID('0')", "<null>", ""},
    };
    std::map<std::string, std::string> made;
    for (const Case& c : cases) {
        const std::string got = eval(QString::fromUtf8(c.call));
        std::string expected = c.result;
        // A tag stands for an id that is not known beforehand. front() needs a text that is not
        // empty, which holds for every result in the table.
        if (expected.front() == '#') {
            if (!made.count(expected)) {
                // A NULL result fails here too: atoi turns "<null>" into 0. For the first call of
                // a tag this is the real check, because the comparison further down then sets the
                // id against itself.
                EXPECT_GT(std::atoi(got.c_str()), 3) << c.call;
                made[expected] = got;
            }
            expected = made[expected];
        }
        EXPECT_EQ(got, expected) << c.call;
        // Cases without a name skip the look-up: they return NULL or, for $ALLK_PART_ID, a partner
        // id that must not be read as a reference id.
        if (*c.name) {
            EXPECT_EQ(inEntry(QStringLiteral("SELECT NIMI FROM ARVE WHERE ARVE_ID = :A"),
                              {{QStringLiteral("A"), QString::fromStdString(got).toInt()}})
                          .toString(),
                      QString::fromUtf8(c.name))
                << c.call;
        }
    }
    // ' 123 ' was stored trimmed. Joining with || gives NULL as soon as one part is NULL, so a
    // single comparison covers all three columns.
    EXPECT_EQ(
        inEntry(QStringLiteral("SELECT KLIENDI_VIIDE || '/' || EXT_ARVE_ID || '/' || ALLKONTO_NR FROM ARVE "
                               "WHERE EXT_ARVE_ID = 'EXT-1'"))
            .toString(),
        QStringLiteral("123/EXT-1/1"));
    // Exactly one row, although two calls passed 'EXT-1'.
    EXPECT_EQ(inEntry(QStringLiteral("SELECT COUNT(*) FROM ARVE WHERE EXT_ARVE_ID = 'EXT-1'")).toInt(), 1);
    // A row account that keeps no partners: the partner without a
    // sub-account gets none, and no reference.
    addRow(QStringLiteral("4000"), {}, QStringLiteral("1"));
    EXPECT_EQ(eval(QStringLiteral("$LEIA_LISA_EXT_ARVE('EXT-2'; '6'; 'E-7')")), "<null>");
    EXPECT_TRUE(inEntry(QStringLiteral("SELECT ARVE_ID FROM ARVE WHERE EXT_ARVE_ID = 'EXT-2'")).isNull());
}

TEST_F(PartnerFunctions, ReferenceNumbersPassTheCheckDigitRule) {
    // Neither the partner nor the contract has a reference number, so every fallback can be walked
    // through below.
    exec({QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI) VALUES (910, 1, 'Viiteta OÜ')"),
          QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI) VALUES (911, 'Numbrita leping')")});
    kanne->NewKanne(0);
    const std::string uus = eval(QStringLiteral("$VIITENUMBER_AUTO()"));
    EXPECT_TRUE(validViitenumber(uus)) << uus;
    // Two calls in a row must not hand out the same number.
    EXPECT_NE(eval(QStringLiteral("$VIITENUMBER_AUTO()")), uus);
    // A contract's own number, else the partner's (made and kept when the
    // partner has none).
    EXPECT_EQ(eval(QStringLiteral("$VIITENUMBER_LEPING('3')")), "1000041");
    // A contract without a number gives no value at all rather than NULL, and so does contract 0.
    EXPECT_EQ(eval(QStringLiteral("$VIITENUMBER_LEPING('911')")), "<none>");
    EXPECT_EQ(eval(QStringLiteral("$VIITENUMBER_LEPING('0')")), "<none>");
    // The contract's own number wins, and partner 910 does not need one for this call.
    EXPECT_EQ(eval(QStringLiteral("$VIITENUMBER_LEPING_PARTNER('910'; '3')")), "1000041");
    // Contract 911 has no number, so the partner's is wanted; the partner has none either, and one
    // is generated and written to the partner row, where the next check reads it.
    const std::string partneri = eval(QStringLiteral("$VIITENUMBER_LEPING_PARTNER('910'; '911')"));
    EXPECT_TRUE(validViitenumber(partneri)) << partneri;
    EXPECT_EQ(inEntry(QStringLiteral("SELECT VIITENUMBER FROM PARTNER WHERE PART_ID = 910"))
                  .toString()
                  .toStdString(),
              partneri);
    // Must return the stored number; generating again would give the partner a second one.
    EXPECT_EQ(eval(QStringLiteral("$VIITENUMBER_PARTNER('910')")), partneri);
    EXPECT_EQ(eval(QStringLiteral("$VIITENUMBER_PARTNER('0')")), "<none>");
}

TEST_F(PartnerFunctions, PartnersAgentsAndBanks) {
    // The card gets its first and third codes but not the second, so an unset field can be told
    // from a filled one. Partner 920 is linked to the same card through I_K_ID, which is how the
    // agent functions arrive at its codes.
    exec(
        {QStringLiteral("UPDATE PARTNER SET EXT_PART_ID = 'X-3' WHERE PART_ID = 3"),
         QStringLiteral("UPDATE PANGAD SET PARTNERTYYPI_AK_NR = 5 WHERE PANK_ID = 1"),
         QStringLiteral("UPDATE ISIKU_KAARDID SET OBJKL_KOOD = 'OK1', OBJKL_KOOD_3 = 'OK3' WHERE I_K_ID = 1"),
         QStringLiteral(
             "INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI, KOOD, I_K_ID) VALUES (920, 2, 'Agent', "
             "'AG', 1)")});
    kanne->NewKanne(0);
    struct Case {
        const char* call;
        const char* result;
    };
    // "Not found" differs by function: a blank partner code gives 0, a missing card or an unset
    // code gives empty text, and a missing bank gives NULL. A BIC has 8 characters, or 11 with a
    // branch code where XXX means the head office, so HABAEE2X and HABAEE2XXXX are the same bank
    // while the nine characters of HABAEE2XX match none. In the problem accounts 1290, the result
    // for 1200, serves as the key itself when the key field is 1.
    const Case cases[] = {
        {"$PART_ID('PPUIT')", "1"},
        {"$PART_ID(' ')", "0"},
        {"$PART_EXT_ID('X-3')", "3"},
        {"$ISIKU_K_OBJKL('1')", "OK1"},
        {"$ISIKU_K_OBJKL_2('1')", ""},
        {"$ISIKU_K_OBJKL_3('1')", "OK3"},
        {"$ISIKU_K_OBJKL('99')", ""},
        {"$AGENDI_OBJKL('920')", "OK1"},
        {"$AGENDI_OBJKL_3('920')", "OK3"},
        {"$AGENDI_ALLKONTO('920')", "1"},
        {"$AGENDI_ALLKONTO('1')", "<null>"},
        {"$BIC_PANGA_ID('HABAEE2X')", "1"},
        {"$BIC_PANGA_ID('HABAEE2XXXX')", "1"},
        {"$BIC_PANGA_ID('LHVBEE22')", "3"},
        {"$BIC_PANGA_ID('HABAEE2XX')", "<null>"},
        {"$BIC_PANGA_ID('')", "<null>"},
        {"$PANGA_PARTNERITYYPI_ALLKONTO('1')", "5"},
        {"$PANGA_PARTNERITYYPI_ALLKONTO('2')", "<null>"},
        {"$PANGA_PARTNERITYYPI_ALLKONTO('99')", "<null>"},
        // Discounts: the contract's, else the general one; none is NULL.
        {"$PART_SOODUSTUS('1'; '1'; '2026-03-01')", "7.5"},
        {"$PART_SOODUSTUS('1'; '2'; '2026-03-01')", "5"},
        {"$PART_SOODUSTUS('1'; '1'; '2025-03-01')", "<null>"},
        {"$PART_SOODUSTUS('0'; '1'; '2026-03-01')", "<null>"},
        {"$PART_SEOTUS('4'; '2026-03-01')", "3"},
        {"$PART_SEOTUS('4'; '2018-03-01')", "0"},
        // The problem-account entry of the account (key field 0, the
        // original account), its fields by kind; direction 1 when none.
        {"$PROBLEEMI_KONTO('1200'; '0'; '1')", "1290"},
        {"$PROBLEEMI_KONTO('1200'; '0'; '2'; '1')", "4100"},
        {"$PROBLEEMI_KONTO('1200'; '0'; '1'; '2')", ""},
        {"$PROBLEEMI_KONTO('1290'; '1'; '9')", "Ebatõenäoliselt laekuv"},
        {"$PROBLEEMI_KONTO('1200'; '0')", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eval(QString::fromUtf8(c.call)), c.result) << c.call;
    // A blank code gave 0 in the table above, but a code that matches nobody is an error that
    // names it.
    EXPECT_EQ(ErrorOf([&] { eval(QStringLiteral("$PART_ID('POLE')")); }),
              "Ei suuda leida partnerit koodiga: 'POLE'");
    // Both functions are reserved for postings of the leasing module and must refuse here with a
    // message instead of returning an empty result.
    EXPECT_EQ(ErrorOf([&] { eval(QStringLiteral("$LEP_VAL('3')")); }),
              "Funktsiooni $LEP_VAL tohib kasutada ainult liisingumooduli konteeringutes");
    EXPECT_EQ(ErrorOf([&] { eval(QStringLiteral("$LEIA_VIITE_LEP_PROJ('1000041')")); }),
              "Funktsiooni $LEP_PROJEKT tohib kasutada ainult liisingumooduli konteeringutes");
}

TEST_F(PartnerFunctions, PartnersOfImportedDataAreFoundOrCreated) {
    kanne->NewKanne(0);
    struct Case {
        const char* call;
        const char* result; // "new": a partner made by the call
    };
    // The order counts: the first call finds partner 1 by its code and stores 'E-1' on it, and
    // only then can the second find the same partner by 'E-1' with a different name and no code.
    // The third is found by 'EE101765435' although its name is 'Muu'; the fourth has just a name,
    // compared with its blanks tidied. An empty name makes no partner and gives 0.
    const Case cases[] = {
        // By registry code: the partner gets the external id, then is found by it.
        {"$LEIA_LISA_PARTNER('Teine nimi'; '10345125'; 'EE'; '0'; ''; 'E-1')", "1"},
        {"$LEIA_LISA_PARTNER('Kolmas nimi'; ''; ''; '0'; ''; 'E-1')", "1"},
        {"$LEIA_LISA_PARTNER('Muu'; ''; 'EE'; '0'; 'EE101765435')", "2"},
        {"$LEIA_LISA_PARTNER(' Saare   Kala OÜ ')", "3"},
        {"$LEIA_LISA_PARTNER('Mari  Mets'; '48001010000'; 'EE'; '1'; ''; ''; 'Tee 1'; 'mari@x.example'; '1'; "
         "'0')",
         "new"},
        {"$LEIA_LISA_PARTNER('')", "0"},
    };
    for (const Case& c : cases) {
        const std::string got = eval(QString::fromUtf8(c.call));
        if (std::string(c.result) == "new")
            EXPECT_GT(std::atoi(got.c_str()), 5) << c.call;
        else
            EXPECT_EQ(got, c.result) << c.call;
    }
    EXPECT_EQ(inEntry(QStringLiteral("SELECT EXT_PART_ID FROM PARTNER WHERE PART_ID = 1")).toString(),
              QStringLiteral("E-1"));
    // Looked up by personal code, which also shows that the second argument went to ISIKUKOOD when
    // the fourth is '1'.
    const int made =
        inEntry(QStringLiteral("SELECT PART_ID FROM PARTNER WHERE ISIKUKOOD = '48001010000'")).toInt();
    // The tidied name is kept whole and also split into first and last name, and the final '1' and
    // '0' of the call become KLIENT and HANKIJA. A NULL in any column would make the joined text
    // NULL and fail the comparison.
    EXPECT_EQ(
        inEntry(QStringLiteral("SELECT NIMI || '/' || EESNIMI || '/' || PERENIMI || '/' || KLIENT || '/' || "
                               "HANKIJA || '/' || E_POST FROM PARTNER WHERE PART_ID = :P"),
                {{QStringLiteral("P"), made}})
            .toString(),
        QStringLiteral("Mari Mets/Mari/Mets/1/0/mari@x.example"));
    EXPECT_FALSE(inEntry(QStringLiteral("SELECT ALLKONTO_NR FROM PART_AK_VAST WHERE PART_ID = :P"),
                         {{QStringLiteral("P"), made}})
                     .isNull())
        << "a new partner gets its sub-account";
    // An unknown country code stops the call with an error.
    EXPECT_EQ(ErrorOf([&] { eval(QStringLiteral("$LEIA_LISA_PARTNER('Keegi'; ''; 'QQ')")); }),
              "Tundmatu riigikood 'QQ'");
}

// A description whose first row takes a sub-account and a reference that the
// functions make, and whose second row fails unless it is repaired.
void fillMakingDescription(zq::autopost::ContDesc& desc, bool failing) {
    // The same loaded description is filled twice in the test, so the rows of the first filling
    // have to go before new ones are added.
    desc.Clear();
    desc.Name = QStringLiteral("Laekumine");
    desc.Name2 = QStringLiteral("LA");
    desc.Name3 = QStringLiteral("MYYK24");
    auto* head = new zq::autopost::ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc.Groups.Add(head);
    // With the mode left out the call finds the sub-account or makes it.
    const QString allkonto = QStringLiteral("$LEIA_LISA_ALLKONTO('Maksja Uus OÜ'; '1200')");
    zq::autopost::TRowDesc& noue = *head->Rows.Get(head->NewRow(-1));
    noue.ReaNimi = QStringLiteral("NOUE");
    noue.Konto = QStringLiteral("1200");
    noue.KSumma = QStringLiteral("100");
    noue.Allkonto = allkonto;
    // The reference can be made only under an existing sub-account, so the same call is nested as
    // its second argument. It is therefore written twice in this row, yet must make one
    // sub-account: whichever runs later has to find what the earlier one made.
    noue.ViideVar = QStringLiteral("$LEIA_LISA_VIITE_ARVE('9990005'; %1; 'L-1')").arg(allkonto);
    zq::autopost::TRowDesc& pank = *head->Rows.Get(head->NewRow(-1));
    pank.ReaNimi = QStringLiteral("TULU");
    pank.Konto = QStringLiteral("4000");
    // "100*" lacks its second operand and cannot be evaluated. It stands in the second row, behind
    // the first row whose functions make data.
    pank.DSumma = failing ? QStringLiteral("100*") : QStringLiteral("100");
    desc.Header.KandeKuupVar = QString();
    desc.Header.DefVal = QStringLiteral("EUR");
    desc.Header.KandeSelgitus = QStringLiteral("Laekumine");
}

TEST_F(PartnerFunctions, AFailingPostingLeavesNothingTheFunctionsMade) {
    ASSERT_TRUE(kanne->LoadTehLiik(QStringLiteral("MYYK24")));
    // The counts look for values that only the description uses, and are read with value() rather
    // than inEntry(), so as not to look through the engine's own transaction.
    const QString madeAllkonto =
        QStringLiteral("SELECT COUNT(*) FROM ALLKONTOD WHERE ALLKONTO_NIMI = 'Maksja Uus OÜ'");
    const QString madeArve = QStringLiteral("SELECT COUNT(*) FROM ARVE WHERE KLIENDI_VIIDE = '9990005'");
    fillMakingDescription(*kanne->LoadedContDesc(), true);
    const int failed = kanne->NewKanne(0);
    EXPECT_FALSE(ErrorOf([&] { kanne->Konteeri(true); }).empty());
    // The failed posting takes the entry's head with it, not only what the functions made.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                    {{QStringLiteral("H"), failed}})
                  .toInt(),
              0);
    EXPECT_EQ(value(madeAllkonto).toInt(), 0);
    EXPECT_EQ(value(madeArve).toInt(), 0);

    // The repaired description differs only in the amount, so the rows found afterwards come from
    // the same calls that were undone before.
    fillMakingDescription(*kanne->LoadedContDesc(), false);
    const int posted = kanne->NewKanne(0);
    ASSERT_EQ(kanne->KonteeriJaKinnita(), 0) << kanne->errors.join(u'\n').toStdString();
    ASSERT_EQ(state(posted), 0);
    EXPECT_EQ(value(madeAllkonto).toInt(), 1);
    // The join on both the reference and the sub-account proves that the saved row's two values
    // belong together; a row with the right reference under another sub-account would not be
    // counted.
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ R JOIN ARVE A ON A.ARVE_ID = R.ARVE_ID AND "
                             "A.ALLKONTO_NR = R.ALLKONTO_NR WHERE R.STATE = 0 AND R.KONTO_NR = '1200' AND "
                             "A.KLIENDI_VIIDE = '9990005'"))
            .toInt(),
        1)
        << "the saved row carries what the functions made";
}

} // namespace
} // namespace zq::test
