/*
 * Checks the datasets around imported entries: the history of an entry, the deletion of an import
 * session, the mappings of a definition, typical entries and open debts by reference. Each test
 * writes its rows before open(), then sets any parameters, opens the dataset and compares its
 * rows. Session deletion works differently: opening its dataset performs the deletion in a
 * transaction of its own, which has to be committed before the other datasets can show the result.
 */
#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"

#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"

using namespace zq::test;
using namespace zq::ledger;

namespace {

class ImportDatasetsTest : public ZQFinanceTest {
protected:
    // One entry head of the given version and state, made by a session or not.
    void addHead(int headId, int kandeNr, int versioon, int state, const QVariant& sessId = {}) {
        // The head's id also serves as REA_ID, so each head gets one row and ids must not repeat
        // within a test. The state goes into both tables. Without sessId the variant is invalid
        // and IMP_SESS_ID becomes null, which makes an entry that no import produced.
        exec({QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, "
                             "IMP_SESS_ID) VALUES (:H, :N, :V, :S, '2026-06-01', :I)"),
              QStringLiteral("INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, D_SUM, STATE) "
                             "VALUES (:H, :H, '1000', 10, :S)")},
             {{QStringLiteral("H"), headId},
              {QStringLiteral("N"), kandeNr},
              {QStringLiteral("V"), versioon},
              {QStringLiteral("S"), state},
              {QStringLiteral("I"), sessId}});
    }
};

TEST_F(ImportDatasetsTest, EntryHistoryListsEveryVersionWithItsStateName) {
    // 501 and 502 are two versions of entry 500. 503 belongs to entry 510 and must stay out of the
    // list.
    addHead(501, 500, 1, 1);
    addHead(502, 500, 2, 0);
    addHead(503, 510, 1, 0);
    TdmZQMainData& m = open();
    zq::db::QueryDataSet& history = m.quKandeAjalugu();
    history.setParam(QStringLiteral("KANDE_NR"), 500);
    history.open();
    ASSERT_EQ(history.recordCount(), 2);
    history.first();
    // The oldest version comes first; its state 1 is shown as PARANDATUD.
    EXPECT_EQ(history.value(QStringLiteral("VERSIOON")).toInt(), 1);
    EXPECT_EQ(history.value(QStringLiteral("STATE_STR")).toString().trimmed(), QStringLiteral("PARANDATUD"));
    history.next();
    EXPECT_EQ(history.value(QStringLiteral("HEAD_ID")).toInt(), 502);
    // The state name exists for display alone: displayText gives KEHTIV, while text still gives
    // the stored 0.
    EXPECT_EQ(history.fieldByName(QStringLiteral("STATE")).displayText(), QStringLiteral("KEHTIV"));
    EXPECT_EQ(history.fieldByName(QStringLiteral("STATE")).text(), QStringLiteral("0"));
}

// An entry corrected after the import stays until the caller asks for the
// corrected ones too; the session keeps counting its entry numbers.
TEST_F(ImportDatasetsTest, SessionDeletionKeepsCorrectedEntriesUnlessAsked) {
    // Sessions 7 and 8 each made a valid entry and one that was corrected
    // after the import (its later version is no import's).
    exec({QStringLiteral("INSERT INTO IMP_SESS (IMP_SESS_ID, NIMI) VALUES (7, 'Pank')"),
          QStringLiteral("INSERT INTO IMP_SESS (IMP_SESS_ID, NIMI) VALUES (8, 'Pank')")});
    // Session 7 gets entry 600, still valid, and entry 610, whose imported version 611 was
    // replaced by 612. Session 8 has the same shape with 630 and 640. Entry 620 has no session and
    // must survive both runs.
    addHead(601, 600, 1, 0, 7);
    addHead(611, 610, 1, 1, 7);
    addHead(612, 610, 2, 0);
    addHead(631, 630, 1, 0, 8);
    addHead(641, 640, 1, 1, 8);
    addHead(642, 640, 2, 0);
    addHead(621, 620, 1, 0);
    TdmZQMainData& m = open();
    zq::db::QueryDataSet& sp = m.spKustutaSessiooniKanded();
    const struct {
        int session;
        int kustutaParandatud;
        int kustutatud;
    } runs[] = {{7, 0, 1}, {8, 1, 2}};
    // Session 7 runs without the flag and deletes 600 alone, so it reports 1. Session 8 runs with
    // it and deletes 630 and 640, so it reports 2.
    for (const auto& r : runs) {
        // An open dataset has to be closed first, so that the next open runs the deletion again
        // with the new parameters.
        sp.close();
        sp.setParam(QStringLiteral("IMP_SESS_ID"), r.session);
        sp.setParam(QStringLiteral("KUSTUTA_PARANDATUD"), r.kustutaParandatud);
        sp.open();
        EXPECT_EQ(sp.value(QStringLiteral("KUSTUTATUD")).toInt(), r.kustutatud) << r.kustutaParandatud;
    }
    // A session is deleted once: it is marked, and a second run is refused.
    sp.close();
    sp.setParam(QStringLiteral("IMP_SESS_ID"), 7);
    sp.setParam(QStringLiteral("KUSTUTA_PARANDATUD"), 1);
    // Entry 610 is still there and the flag now includes corrected entries, so the refusal cannot
    // come from a lack of entries to delete.
    EXPECT_THROW(sp.open(), std::exception);
    // The deletions run in their own transaction: the session list sees them
    // once it commits, as the deletion of the session window commits.
    sp.close();
    m.trSessiooniKustutamine().commit();
    m.quImpSess().open();
    ASSERT_TRUE(m.quImpSess().locate(QStringLiteral("IMP_SESS_ID"), 8));
    // 630 and 640 are both deleted by now, yet the session still counts 2.
    EXPECT_EQ(m.quImpSess().value(QStringLiteral("KANDEID")).toInt(), 2);
    EXPECT_FALSE(m.quImpSess().value(QStringLiteral("DELETED")).isNull());
    sp.close();
    // 610 stays valid because session 7 ran without the flag, and 620 was never imported. 640 ends
    // in state 2 although its later version carried no session. The history lists versions in
    // ascending order, so last() reaches the newest.
    for (const auto& [kandeNr, state] : {std::pair{610, 0}, {620, 0}, {640, 2}}) {
        m.quKandeAjalugu().close();
        m.quKandeAjalugu().setParam(QStringLiteral("KANDE_NR"), kandeNr);
        m.quKandeAjalugu().open();
        m.quKandeAjalugu().last();
        EXPECT_EQ(m.quKandeAjalugu().value(QStringLiteral("STATE")).toInt(), state) << kandeNr;
    }
}

TEST_F(ImportDatasetsTest, MappingsAreThoseOfTheCurrentDefinition) {
    exec({QStringLiteral(
              "INSERT INTO IMP_DEFS (IMP_DEF_ID, IMP_DEF_NIMI, PVV_VAHETABEL) VALUES (1, 'Pank', 1)"),
          QStringLiteral("INSERT INTO IMP_DEFS (IMP_DEF_ID, IMP_DEF_NIMI) VALUES (2, 'Arved')"),
          QStringLiteral("INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT) "
                         "VALUES ('PV', 'LAEK', 'Laekumine', 4)"),
          QStringLiteral("INSERT INTO IMP_TEHINGUD (IMP_DEF_ID, IMP_TEH_ID, SYS_NIMI, TEH_LIIK_KOOD) "
                         "VALUES (1, 1, 'MK', 'LAEK')"),
          QStringLiteral("INSERT INTO IMP_TEHINGUD (IMP_DEF_ID, IMP_TEH_ID, SYS_NIMI) VALUES (1, 2, 'TT')"),
          QStringLiteral("INSERT INTO IMP_TEHINGUD (IMP_DEF_ID, IMP_TEH_ID, SYS_NIMI) VALUES (2, 1, 'AR')")});
    TdmZQMainData& m = open();
    m.quFirmaImpDefs().open();
    // Definition 2 stands before definition 1: the list goes by name, not by id.
    EXPECT_EQ(m.quFirmaImpDefs().value(QStringLiteral("IMP_DEF_NIMI")).toString(), QStringLiteral("Arved"));
    // The mappings are given no parameter of their own. They follow the definition that
    // quFirmaImpDef stands on, so this dataset has to be opened before them.
    m.quFirmaImpDef().setParam(QStringLiteral("IMP_DEF_ID"), 1);
    m.quFirmaImpDef().open();
    zq::db::QueryDataSet& mappings = m.quFirmaImpTehingud();
    mappings.open();
    // The mapping of definition 2 has IMP_TEH_ID 1 as well, so the count would be 3 if the
    // definition were ignored.
    ASSERT_EQ(mappings.recordCount(), 2);
    mappings.first();
    EXPECT_EQ(mappings.value(QStringLiteral("RES_OPT")).toInt(), 4);
    mappings.next();
    // The second mapping names no transaction type. It must still be listed, with an empty
    // RES_OPT, which an inner join to TEH_LIIK would lose.
    EXPECT_TRUE(mappings.value(QStringLiteral("RES_OPT")).isNull());
}

TEST_F(ImportDatasetsTest, TypicalEntriesAreTheMarkedTransactionTypes) {
    // The demo marks PALK (a memorial order) and MYYK24 (a sales invoice).
    exec({QStringLiteral("INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI) "
                         "VALUES ('MO', 'MUU', 'Muu')"),
          QStringLiteral("UPDATE TEH_LIIK SET MAN_TYYPLAUSEND = 0 WHERE TEH_LIIK_KOOD = 'MYYK24'")});
    TdmZQMainData& m = open();
    zq::db::QueryDataSet& typical = m.quTyypLausendidMan();
    typical.open();
    // MUU was added without the mark and MYYK24 has just lost it, so PALK alone is left.
    ASSERT_EQ(typical.recordCount(), 1);
    EXPECT_EQ(typical.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed(), QStringLiteral("PALK"));
    EXPECT_EQ(typical.value(QStringLiteral("DOK_TYYP_NIMI")).toString(), QStringLiteral("Memoriaalorder"));
}

} // namespace

namespace {

// A reference paid in part stays with what is left; one paid in full and a
// row of another account do not show.
TEST_F(ImportDatasetsTest, OpenDebtsByReferenceLeaveOutPaidOnes) {
    exec({QStringLiteral("INSERT INTO ARVE (ARVE_ID, NIMI) VALUES (901, 'A-1')"),
          QStringLiteral("INSERT INTO ARVE (ARVE_ID, NIMI) VALUES (902, 'A-2')")});
    const struct {
        int id;
        int arve;
        const char* konto;
        int deebet;
        int kreedit;
    } rows[] = {{701, 901, "1000", 0, 100},
                {702, 901, "1000", 40, 0},
                {703, 902, "1000", 0, 30},
                {704, 902, "1000", 30, 0},
                {705, 902, "1020", 0, 50}};
    // Each row becomes an entry of its own, with one number used as head, entry and row id. A
    // reference's payments are therefore spread over several entries and have to be added up by
    // ARVE_ID.
    for (const auto& r : rows)
        exec({QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, STATE) VALUES (:H, :H, 0)"),
              QStringLiteral(
                  "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ARVE_ID, D_SUM, K_SUM, STATE) "
                  "VALUES (:H, :H, :K, :A, :D, :C, 0)")},
             {{QStringLiteral("H"), r.id},
              {QStringLiteral("A"), r.arve},
              {QStringLiteral("K"), QString::fromLatin1(r.konto)},
              {QStringLiteral("D"), r.deebet},
              {QStringLiteral("C"), r.kreedit}});
    TdmZQMainData& m = open();
    zq::db::QueryDataSet& debts = m.quAutoRef();
    debts.setParam(QStringLiteral("KONTO_NR"), QStringLiteral("1000"));
    debts.open();
    ASSERT_EQ(debts.recordCount(), 1);
    EXPECT_EQ(debts.value(QStringLiteral("ARVE_NIMI")).toString(), QStringLiteral("A-1"));
    // A-1 has 100 in credit less 40 in debit, which leaves 60. A-2 has 30 less 30 on account 1000
    // and drops out; if its 50 on account 1020 were counted, it would show too.
    EXPECT_EQ(zq::Decimal::fromVariant(debts.value(QStringLiteral("DOK_VOLG"))), zq::Decimal::fromInt(60));
    // The debt arose in 701, but the row carries the later head 702, the part payment.
    EXPECT_EQ(debts.value(QStringLiteral("HEAD_ID")).toInt(), 702);
    EXPECT_EQ(debts.fieldByName(QStringLiteral("DOK_VOLG")).displayLabel(), QStringLiteral("Dok.saldo"));
}

} // namespace
