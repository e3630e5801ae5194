// The credit-control modules over real central and company databases: the
// client-manager choice in the list's SQL and in memory, the collection
// partners and the empty collection partner a problem stores, the partner
// details, and which module a company gets.
#include "finance/creditcontrol/omreskkred.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "tests/finance/subledger/resk_entries.h"
#include "tests/support/db_fixture.h"

#include <gtest/gtest.h>

using namespace zq::creditcontrol;

namespace {

// The filter lists of a credit-control window, as the user has set them.
struct Valikud : TKredProbVormiLiides {
    // In the three choices below 0 means no filter, -1 asks for partners that have none, and a
    // positive number is the PART_ID of the one chosen. The module reads them through the getters,
    // so a test changes a field and then applies the filter.
    KredVormiLiik liik = KredVormiLiik::Ladu;
    int agent = 0, koostoo = 0, menetleja = 0;
    // The memo ids the module asked about, in order, and the answer it gets. They let a test check
    // both that the question was put and what follows from a refusal.
    QList<int> memoKysitud;
    bool memoVaba = true;
    KredVormiLiik VormiLiik() const override { return liik; }
    int GetKliendiHaldurFiltId() const override { return agent; }
    int GetKoostooPartnerFiltId() const override { return koostoo; }
    int GetVolaMenetlejaFiltId() const override { return menetleja; }
    bool ConfirmMemoNotOpen(int memoId) override {
        memoKysitud << memoId;
        return memoVaba;
    }
    // There are no controls here to connect to the module's datasets.
    void BindDataModule(zq::subledger::TdmOMReskMitukontot*) override {}
};

// Builds a central and a company database with two debtors that differ in each choice: Delta has a
// client manager and a collection partner, Gamma has neither. A filter that works therefore shows
// exactly one of them.
class KredModulid : public ::testing::Test {
protected:
    // Called from SetUp() and not from a constructor, so a derived fixture's override takes effect
    // and its tables exist before the rows are written.
    virtual QStringList schema() const { return {QStringLiteral("company"), QStringLiteral("demo/company")}; }

    void SetUp() override {
        firma = zq::test::databaseFromSchema(folder, schema(), QStringLiteral("firma.fdb"));
        keskbaas =
            zq::test::databaseFromSchema(folder, {QStringLiteral("central"), QStringLiteral("demo/central")},
                                         QStringLiteral("central.fdb"));
        // The demo problem accounts are replaced by a single one, so only account 1200 can bring
        // partners into the list.
        zq::test::execAll(
            keskbaas, {QStringLiteral("DELETE FROM PROBLEEMI_KONTOD"),
                       QStringLiteral(
                           "INSERT INTO PROBLEEMI_KONTOD (PROBLEEMI_KONTO_ID, KPLAAN_ID, KONTO_NR, PROBLEEM, "
                           "ALGNE_KONTO, PROBLEEMI_KONTO, SUUND, NIMI) VALUES (901, 'EE', '1200', 'Ostjad', "
                           "'1200', '1290', 1, 'Ostjad')")});
        const QDate t = QDate::currentDate();
        // Partner 96 is the client manager and 98 the collection partner, the only one put into
        // group INK here. Sub-account numbers equal the partner ids 95 and 97 and are tied to them
        // in PART_AK_VAST. Problem 901 is Delta's and 902 Gamma's. The blanks around Delta's
        // JUHT_NIMI and JUHT_PERE are needed by the test of the joined name.
        zq::test::execAll(
            firma,
            {QStringLiteral("DELETE FROM LAEKUMISE_PROBLEEMID"),
             QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI, KLIENT) VALUES (96, 2, 'Mari "
                            "Kliendihaldur', 0)"),
             QStringLiteral("INSERT INTO PART_GRUPP (PART_G_KOOD, PART_G_NIMI) VALUES ('INK', 'Inkasso')"),
             QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, OMVORM, KLIENT, PART_G_KOOD) VALUES (98, "
                            "'Nõudekeskus', 'AS', 0, 'INK')"),
             QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, OMVORM, KLIENT, AGENT_ID, JUHT_NIMI, "
                            "JUHT_PERE) VALUES (95, 'Delta', 'OÜ', 1, 96, ' Jaan ', 'Tamm ')"),
             QStringLiteral(
                 "INSERT INTO PARTNER (PART_ID, NIMI, OMVORM, KLIENT) VALUES (97, 'Gamma', 'OÜ', 1)"),
             QStringLiteral(
                 "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 95, "
                 "'Delta')"),
             QStringLiteral(
                 "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 97, "
                 "'Gamma')"),
             QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (95, 1, 95)"),
             QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (97, 1, 97)"),
             QStringLiteral("INSERT INTO LAEKUMISE_PROBLEEMID (LAEK_PROB_ID, KONTO_NR, ALLKONTO_NR, SUUND, "
                            "KOOSTOO_PART_ID) VALUES (901, '1200', 95, 1, 98)"),
             QStringLiteral("INSERT INTO LAEKUMISE_PROBLEEMID (LAEK_PROB_ID, KONTO_NR, ALLKONTO_NR, SUUND) "
                            "VALUES (902, '1200', 97, 1)")});
        // Delta's 120 fell due 45 days ago and Gamma's 80 fell due 20 days ago, so both are
        // overdue debtors.
        zq::test::addReceivable(firma, 9101, 95, QStringLiteral("EUR"), t.addDays(-60), t.addDays(-45), 120,
                                0);
        zq::test::addReceivable(firma, 9102, 97, QStringLiteral("EUR"), t.addDays(-30), t.addDays(-20), 80,
                                0);
    }

    // Only inserts, so a name can be set once per test, and before the module reads it. The value
    // is pasted between quotes and must not contain one itself.
    void setParam(const QString& name, const QString& value) {
        zq::test::execAll(firma, {QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) "
                                                 "VALUES ('%1', '%2')")
                                      .arg(name, value)});
    }

    // The names the partner grid shows, in order.
    static QStringList shown(TdmOMReskKredFin& m) {
        QStringList out;
        zq::db::MemDataSet& t = m.tamProbleemsedPartnerid();
        for (t.first(); !t.eof(); t.next())
            out << t.value(QStringLiteral("NIMI")).toString();
        // Other datasets follow this cursor, so it is put back on the first partner; tests read
        // that partner's details right after calling shown().
        t.first();
        return out;
    }

    // Declared before the databases, so it is destroyed after them, when their files are no longer
    // in use.
    zq::test::TempFolder folder;
    zq::db::Database firma;
    zq::db::Database keskbaas;
};

TEST_F(KredModulid, ClientManagerInTheSqlAndInMemory) {
    Valikud vorm;
    // The window is declared before the module, which keeps using it through a pointer, and so
    // outlives it. The direction, the window and the options are all set before the list is first
    // opened.
    TdmOMReskKredLadu m(firma, &keskbaas, QStringLiteral("EE"));
    m.SetSuund(1);
    m.SetProbleemiVorm(&vorm);
    m.SetProbleemiValikud(zq::subledger::ProbleemiValikud{});
    const QString delta = QStringLiteral("Delta OÜ"), gamma = QStringLiteral("Gamma OÜ");

    // Built with -1: the SQL asks for partners without a client manager.
    vorm.agent = -1;
    // The choice in force when the list is opened goes into the query, so Delta is not even read.
    m.OpenProbleemid(0);
    EXPECT_TRUE(m.ProbleemsedPartneridSql().contains(QStringLiteral("and PARTNER.AGENT_ID IS NULL")));
    EXPECT_EQ(shown(m), QStringList{gamma});
    EXPECT_EQ(m.KliendiHaldurSqlValik(), -1);

    // Built with none, then the choices filter the rows read: no new read.
    vorm.agent = 0;
    m.OpenProbleemid(0);
    EXPECT_FALSE(m.ProbleemsedPartneridSql().contains(QStringLiteral("AGENT_ID IS NULL")));
    EXPECT_EQ(shown(m), QStringList({delta, gamma}));
    // Taken after the opening, so that any further read of the partner list shows as a higher
    // number.
    const int reads = m.ProbleemsedPartneridReads();
    struct Case {
        int agent;
        QStringList expected;
    };
    // Delta has to come back after being hidden by -1, and Gamma after 96. That works without a
    // read only because the rows filtered out are still held in memory.
    for (const Case& c : {Case{-1, {gamma}}, Case{96, {delta}}, Case{0, {delta, gamma}}}) {
        vorm.agent = c.agent;
        m.ApplyPartnerFilter();
        EXPECT_EQ(shown(m), c.expected) << c.agent;
        EXPECT_EQ(m.KliendiHaldurValik(), c.agent);
    }
    EXPECT_EQ(m.ProbleemsedPartneridReads(), reads) << "filtered in memory";

    // Built with a client manager: another choice goes into the SQL.
    vorm.agent = 96;
    m.OpenProbleemid(1);
    EXPECT_EQ(shown(m), QStringList{delta});
    vorm.agent = -1;
    m.ApplyPartnerFilter();
    // One read is the opening with manager 96 and the other the change to -1. Gamma was not among
    // the rows read for 96, so filtering in memory could not have found it.
    EXPECT_EQ(m.ProbleemsedPartneridReads(), reads + 2);
    EXPECT_TRUE(m.ProbleemsedPartneridSql().contains(QStringLiteral("AGENT_ID IS NULL")));
    EXPECT_EQ(shown(m), QStringList{gamma});

    // Without a window there is no filter.
    m.SetProbleemiVorm(nullptr);
    // The window's choice is still -1 at this point, so an empty filter shows that the module no
    // longer asks it.
    EXPECT_FALSE(m.HasPartnerFilter());
    EXPECT_TRUE(m.BuildAgentFilter(QStringLiteral(" and")).isEmpty());
}

TEST_F(KredModulid, CollectionPartnerChoiceReadsTheListAtOnce) {
    // The blanks around the group code have to be trimmed, since the partner is stored under plain
    // INK.
    setParam(QStringLiteral("INKASSO_PARTNERI_GRUPP"), QStringLiteral(" INK "));
    Valikud vorm;
    TdmOMReskKredLadu m(firma, &keskbaas, QStringLiteral("EE"));
    m.SetSuund(1);
    m.SetProbleemiVorm(&vorm);
    m.SetProbleemiValikud(zq::subledger::ProbleemiValikud{});
    m.OpenProbleemid(0);
    QStringList names;
    zq::db::QueryDataSet& kp = m.quKoostooPartnerid();
    ASSERT_TRUE(kp.isActive());
    // Two fixed rows stand before the partners of the group, for all and for none. They are
    // choices rather than partners, and a later test checks that picking such a value stores no
    // partner.
    for (kp.first(); !kp.eof(); kp.next())
        names << kp.value(QStringLiteral("PART_NIMI")).toString().trimmed();
    EXPECT_EQ(names, QStringList({QStringLiteral("(kõik)"), QStringLiteral("(puudub)"),
                                  QStringLiteral("Nõudekeskus AS")}));

    const int reads = m.ProbleemsedPartneridReads();
    struct Case {
        int koostoo;
        const char* sql;
        QStringList expected;
    };
    // Unlike the client manager, this choice goes into the SQL each time, although the list was
    // opened without one. Two choices therefore cost two reads, which the count after the loop
    // checks.
    for (const Case& c : {Case{98, "KOOSTOO_PART_ID=98", {QStringLiteral("Delta OÜ")}},
                          Case{-1, "KOOSTOO_PART_ID IS NULL", {QStringLiteral("Gamma OÜ")}}}) {
        vorm.koostoo = c.koostoo;
        m.ApplyPartnerFilter();
        EXPECT_TRUE(m.ProbleemsedPartneridSql().contains(QString::fromLatin1(c.sql))) << c.koostoo;
        EXPECT_EQ(shown(m), c.expected) << c.koostoo;
    }
    EXPECT_EQ(m.ProbleemsedPartneridReads(), reads + 2);
}

TEST_F(KredModulid, NoCollectionGroupLeavesTheListClosed) {
    Valikud vorm;
    TdmOMReskKredLadu m(firma, &keskbaas, QStringLiteral("EE"));
    m.SetSuund(1);
    m.SetProbleemiVorm(&vorm);
    m.SetProbleemiValikud(zq::subledger::ProbleemiValikud{});
    m.OpenProbleemid(0);
    // The group parameter is not set in this test. The dataset then stays closed instead of being
    // open and empty, so callers must check isActive() before reading it.
    EXPECT_FALSE(m.quKoostooPartnerid().isActive());
    // The details of the first partner, with the manager's name joined.
    zq::db::QueryDataSet& pa = m.quPartneriAndmed();
    ASSERT_TRUE(pa.isActive());
    EXPECT_EQ(pa.value(QStringLiteral("PART_ID")).toInt(), 95);
    // Stored as ' Jaan ' and 'Tamm ', the two parts are trimmed and joined with a single space.
    EXPECT_EQ(pa.value(QStringLiteral("JUHT_FULLNAME")).toString(), QStringLiteral("Jaan Tamm"));
    // The details follow the cursor.
    m.tamProbleemsedPartnerid().next();
    // Read through the same reference without another open: moving the partner list is enough to
    // bring in the new partner's details.
    EXPECT_EQ(pa.value(QStringLiteral("PART_ID")).toInt(), 97);
    // The index counts from 0, so Gamma as the second partner gives 1.
    EXPECT_EQ(m.PartnerIndex(), 1);
}

TEST_F(KredModulid, AllOrNoCollectionPartnerStoresAnEmptyOne) {
    setParam(QStringLiteral("INKASSO_PARTNERI_GRUPP"), QStringLiteral("INK"));
    Valikud vorm;
    TdmOMReskKredLadu m(firma, &keskbaas, QStringLiteral("EE"));
    m.SetSuund(1);
    m.SetProbleemiVorm(&vorm);
    m.SetProbleemiValikud(zq::subledger::ProbleemiValikud{});
    m.OpenProbleemid(0);
    zq::db::QueryDataSet& problems = m.quProbleemid();
    // Delta is the first partner, so its problem is the current one. The fixture gave it
    // collection partner 98, so the first case below really has something to clear.
    ASSERT_EQ(problems.value(QStringLiteral("LAEK_PROB_ID")).toInt(), 901);
    EXPECT_EQ(problems.value(QStringLiteral("KOOSTOO_PART_NIMI")).toString().trimmed(),
              QStringLiteral("Nõudekeskus AS"));
    struct Case {
        QVariant picked;
        QVariant stored;
        const char* shown;
    };
    // The values -1 and 0 come from the list's fixed rows and must not reach the column as partner
    // ids, so both are stored as null. 98 comes last to show that a real partner can be stored
    // again after an empty one.
    for (const Case& c :
         {Case{-1, QVariant(), ""}, Case{0, QVariant(), ""}, Case{98, 98, "Nõudekeskus AS"}}) {
        problems.edit();
        problems.setValue(QStringLiteral("KOOSTOO_PART_ID"), c.picked);
        problems.post();
        // The name has to change with the id as soon as the row is posted, without the problems
        // being opened again.
        EXPECT_EQ(problems.value(QStringLiteral("KOOSTOO_PART_NIMI")).toString().trimmed(),
                  QString::fromUtf8(c.shown));
        // Stored at once, seen by another transaction.
        zq::db::Transaction check(firma);
        // Started anew for each case, because a transaction kept open might go on showing the data
        // as it was when it began.
        check.start();
        EXPECT_EQ(
            zq::db::selectValue(check, QStringLiteral("SELECT KOOSTOO_PART_ID FROM LAEKUMISE_PROBLEEMID "
                                                      "WHERE LAEK_PROB_ID = 901")),
            c.stored)
            << c.picked.toInt();
    }
}

TEST_F(KredModulid, ChoiceOfModule) {
    struct Case {
        bool lepingIse;
        int kasutaLadu;
        KredVormiLiik expected;
    };
    // Contracts decide first: with them the leasing module is chosen whatever the stock setting.
    // Without them 1 gives the stock module and 0 the plain finance one.
    for (const Case& c : {Case{true, 1, KredVormiLiik::Liis}, Case{true, 0, KredVormiLiik::Liis},
                          Case{false, 1, KredVormiLiik::Ladu}, Case{false, 0, KredVormiLiik::Fin}})
        EXPECT_EQ(ValiKredModuliLiik(c.lepingIse, c.kasutaLadu), c.expected) << c.lepingIse << c.kasutaLadu;
    // TeeKredModul() is not told whether the company has contracts, so it must find that out from
    // the database. The same call with 0 on a leasing database further down has to give the
    // leasing module.
    EXPECT_EQ(TeeKredModul(firma, &keskbaas, QStringLiteral("EE"), 1)->ProbleemiVormiLiik(),
              KredVormiLiik::Ladu);
    // The second company gets a folder of its own, declared before its database so that it is
    // removed after it.
    zq::test::TempFolder other;
    zq::db::Database leasing = zq::test::databaseFromSchema(
        other, {QStringLiteral("company"), QStringLiteral("company_leasing")}, QStringLiteral("leasing.fdb"));
    EXPECT_EQ(TeeKredModul(leasing, &keskbaas, QStringLiteral("EE"), 0)->ProbleemiVormiLiik(),
              KredVormiLiik::Liis);
}

// A leasing company: Delta's debt is on a contract whose kind has a debt
// handler; Gamma's contract kind has none.
class KredLiising : public KredModulid {
protected:
    // The leasing tables are added between the company tables and the demo rows.
    QStringList schema() const override {
        return {QStringLiteral("company"), QStringLiteral("company_leasing"), QStringLiteral("demo/company")};
    }
    void SetUp() override {
        // Has to run first, since the contracts below refer to its partners 95 and 97 and the memo
        // head to its problem 901.
        KredModulid::SetUp();
        const QDate t = QDate::currentDate();
        const QString iso = QStringLiteral("yyyy-MM-dd");
        // Every started contract began a year ago. L-502 was also ended a month ago, which makes
        // it the closed one, while L-501 and L-503 are still running.
        const QString joust = t.addYears(-1).toString(iso), tyhist = t.addMonths(-1).toString(iso);
        // The customer rows 9101 and 9102 written by the base fixture are deleted because they
        // name no contract. Left in place, they would add debts without a debt handler beside the
        // ones posted below.
        zq::test::execAll(
            firma,
            {QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI, KLIENT) VALUES (99, 2, 'Vello "
                            "Menetleja', 0)"),
             QStringLiteral("INSERT INTO LEPINGU_LIIK (LEPINGU_LIIK_ID, NIMI, LEPINGU_KLASS, VOLA_MENETLEJA, "
                            "PAEVI_MENETLEJA_VAHETUSENI) VALUES (1, 'Kasutusrent', 1, 99, 10)"),
             QStringLiteral(
                 "INSERT INTO LEPINGU_LIIK (LEPINGU_LIIK_ID, NIMI, LEPINGU_KLASS) VALUES (2, 'Laen', 3)"),
             QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI, PART_ID) VALUES (501, 'L-501', 95)"),
             QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI, PART_ID) VALUES (502, 'L-502', 95)"),
             QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI, PART_ID) VALUES (503, 'L-503', 97)"),
             QStringLiteral(
                 "INSERT INTO LEPING_ISE (LEPING_ISE_ID, LEPING_ID, PART_ID, STATE, JOUST_KUUP, "
                 "TYHIST_KUUP, LEPINGU_LIIK_ID, LEPINGU_KLASS, LEPINGU_KUUP, LEPING_KOMMENT) VALUES "
                 "(602, 502, 95, 0, '%1', '%2', 1, 1, '%1', 'Lõpetatud leping')")
                 .arg(joust, tyhist),
             QStringLiteral(
                 "INSERT INTO LEPING_ISE (LEPING_ISE_ID, LEPING_ID, PART_ID, STATE, JOUST_KUUP, "
                 "LEPINGU_LIIK_ID, LEPINGU_KLASS, LEPINGU_KUUP) VALUES (601, 501, 95, 0, '%1', 1, 1, "
                 "'%1')")
                 .arg(joust),
             QStringLiteral(
                 "INSERT INTO LEPING_ISE (LEPING_ISE_ID, LEPING_ID, PART_ID, STATE, JOUST_KUUP, "
                 "LEPINGU_LIIK_ID, LEPINGU_KLASS, LEPINGU_KUUP) VALUES (603, 503, 97, 0, '%1', 2, 3, "
                 "'%1')")
                 .arg(joust),
             // A contract not yet in force is not listed.
             QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI, PART_ID) VALUES (504, 'L-504', 95)"),
             QStringLiteral(
                 "INSERT INTO LEPING_ISE (LEPING_ISE_ID, LEPING_ID, PART_ID, STATE, LEPINGU_LIIK_ID, "
                 "LEPINGU_KLASS) VALUES (604, 504, 95, 0, 1, 1)"),
             QStringLiteral("DELETE FROM KANDE_READ WHERE REA_ID IN (9101, 9102)"),
             QStringLiteral(
                 "INSERT INTO LAEK_PROB_MEMO_HEAD (LAEK_PROB_MEM_HEAD_ID, KUUPAEV, PART_ID, KONTO_NR, "
                 "ALLKONTO_NR, AGENT_ID, TEGEVUSKAVA, LAEK_PROB_ID) VALUES (701, '%1', 95, '1200', 95, "
                 "96, 'Helista', 901)")
                 .arg(t.toString(iso))});
        // The same sums and dates as before, now on contracts. L-501 is of kind 1 with handler 99,
        // and L-503 is of kind 2, which has no handler, so the handler choice tells Delta and
        // Gamma apart.
        zq::test::addReceivable(firma, 9201, 95, QStringLiteral("EUR"), t.addDays(-60), t.addDays(-45), 120,
                                0, 501);
        zq::test::addReceivable(firma, 9202, 97, QStringLiteral("EUR"), t.addDays(-30), t.addDays(-20), 80, 0,
                                503);
    }
};

TEST_F(KredLiising, DebtHandlerFiltersWithoutAQuery) {
    Valikud vorm;
    TdmOMReskKredLiis m(firma, &keskbaas, QStringLiteral("EE"));
    m.SetSuund(1);
    vorm.liik = KredVormiLiik::Liis;
    m.SetProbleemiVorm(&vorm);
    m.SetProbleemiValikud(zq::subledger::ProbleemiValikud{});
    m.OpenProbleemid(0);
    const QString delta = QStringLiteral("Delta OÜ"), gamma = QStringLiteral("Gamma OÜ");
    ASSERT_EQ(shown(m), QStringList({delta, gamma}));
    // shown() left the cursor on the first partner, so this is the handler of Delta's contract.
    EXPECT_EQ(m.tamProbleemsedPartnerid().value(QStringLiteral("VOLA_MENETLEJA_NIMI")).toString().trimmed(),
              QStringLiteral("Vello Menetleja"));
    const int reads = m.ProbleemsedPartneridReads();
    struct Case {
        int agent, menetleja;
        QStringList expected;
    };
    // Both choices must hold at once. Delta has manager 96 and handler 99, Gamma has neither, so
    // 96 together with -1 matches nobody. The last case clears both choices and brings back the
    // two partners.
    for (const Case& c : {Case{0, 99, {delta}}, Case{0, -1, {gamma}}, Case{96, -1, {}}, Case{96, 99, {delta}},
                          Case{0, 0, {delta, gamma}}}) {
        vorm.agent = c.agent;
        vorm.menetleja = c.menetleja;
        m.ApplyPartnerFilter();
        EXPECT_EQ(shown(m), c.expected) << c.agent << " " << c.menetleja;
    }
    EXPECT_EQ(m.ProbleemsedPartneridReads(), reads);
    // The handler is compared in the rows already read, so its choice must not appear in the query
    // either.
    EXPECT_FALSE(m.ProbleemsedPartneridSql().contains(QStringLiteral("VOLA_MENETLEJA=")));
}

TEST_F(KredLiising, ContractsOfThePartnerOpenOnesFirst) {
    Valikud vorm;
    TdmOMReskKredLiis m(firma, &keskbaas, QStringLiteral("EE"));
    m.SetSuund(1);
    vorm.liik = KredVormiLiik::Liis;
    m.SetProbleemiVorm(&vorm);
    m.SetProbleemiValikud(zq::subledger::ProbleemiValikud{});
    m.OpenProbleemid(0);
    zq::db::QueryDataSet& l = m.quPartneriLepinguteAndmed();
    ASSERT_TRUE(l.isActive());
    QStringList rows;
    // The third field is added without a space, so a running contract ends with its kind and an
    // ended one carries the mark right behind it. L-504 has no start date and is missing from the
    // list.
    for (l.first(); !l.eof(); l.next())
        rows << l.value(QStringLiteral("NIMI")).toString() + QLatin1Char(' ') +
                    l.value(QStringLiteral("LEPINGU_LIIK_NIMI")).toString() +
                    l.value(QStringLiteral("LEP_LOPETATUD")).toString();
    EXPECT_EQ(rows, QStringList({QStringLiteral("L-501 Kasutusrent"),
                                 QStringLiteral("L-502 Kasutusrent(lõpetatud)")}));

    QList<int> opened;
    m.SetLepinguAvaja([&opened](int id) { opened << id; });
    // The loop has left the cursor past the last row, and OpenLepingOfRow() takes the contract
    // from the current one.
    l.first();
    m.OpenLepingOfRow(l);
    EXPECT_EQ(opened, QList<int>{501});
    // Gamma's contract follows the cursor.
    m.tamProbleemsedPartnerid().next();
    EXPECT_EQ(l.value(QStringLiteral("LEPING_ID")).toInt(), 503);
}

TEST_F(KredLiising, MemoHeadsOnlyTheirPlanChanges) {
    Valikud vorm;
    TdmOMReskKredLiis m(firma, &keskbaas, QStringLiteral("EE"));
    m.SetSuund(1);
    vorm.liik = KredVormiLiik::Liis;
    m.SetProbleemiVorm(&vorm);
    m.SetProbleemiValikud(zq::subledger::ProbleemiValikud{});
    m.OpenProbleemid(0);
    // The current problem decides which memo heads are listed; head 701 was stored with problem
    // 901.
    EXPECT_EQ(m.ValitudProbleem(), 901);
    zq::db::QueryDataSet& h = m.quProblMemoHead();
    ASSERT_TRUE(h.isActive());
    EXPECT_EQ(h.recordCount(), 1);
    EXPECT_EQ(h.value(QStringLiteral("AGENT_NIMI")).toString().trimmed(),
              QStringLiteral("Mari Kliendihaldur"));
    // Appending by hand has to be refused with this message, and the refused append must not leave
    // a half-made row in the dataset.
    try {
        h.append();
        FAIL() << "a memo head inserted by hand";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Probleemimemo tuleb enne koostada"));
    }
    EXPECT_FALSE(h.isEditing());

    // Open in a memo window: the edit stops after the question.
    vorm.memoVaba = false;
    // How the edit is stopped is left open here, with or without an exception. What counts is that
    // the dataset is not being edited afterwards and that the window was asked exactly once, about
    // memo 701.
    try {
        h.edit();
    } catch (...) {
    }
    EXPECT_FALSE(h.isEditing());
    EXPECT_EQ(vorm.memoKysitud, QList<int>{701});

    // The answer is read anew at each edit, so the same row can be changed as soon as the window
    // agrees.
    vorm.memoVaba = true;
    h.edit();
    h.setValue(QStringLiteral("TEGEVUSKAVA"), QStringLiteral("Saada nõue"));
    h.post();
    zq::db::Transaction check(firma);
    // A separate transaction does not see uncommitted changes, so finding the new text shows that
    // post() also committed it.
    check.start();
    EXPECT_EQ(zq::db::selectValue(check, QStringLiteral("SELECT TEGEVUSKAVA FROM LAEK_PROB_MEMO_HEAD WHERE "
                                                        "LAEK_PROB_MEM_HEAD_ID = 701"))
                  .toString(),
              QStringLiteral("Saada nõue"));
    // Gamma's problem has no memo; without a window the heads stay closed.
    m.tamProbleemsedPartnerid().next();
    EXPECT_EQ(m.ValitudProbleem(), 902);
    // Being open with no rows is different from being closed: the first means a problem without a
    // memo, the second, checked at the end, that there is no window to show memos in.
    EXPECT_TRUE(h.isEmpty());
    m.SetProbleemiVorm(nullptr);
    m.OpenProblMemoHead();
    EXPECT_FALSE(h.isActive());
}

} // namespace
