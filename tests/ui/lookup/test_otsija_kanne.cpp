// The newest version of an entry by its number or by the head id of any of
// its versions, the valid entry of an outside document, the learnt payer
// names of bank statements and the choice of an import definition.

#include "ui/lookup/otsija.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/transaction.h"
#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"

#include <gtest/gtest.h>

using namespace zq::test;
using namespace zq::lookup;

namespace {

class OtsijaKanneTest : public ZQFinanceTest {
protected:
    void addHead(int headId, int kandeNr, int versioon, int state, const QVariant& sessId = {},
                 const QVariant& extDok = {}) {
        exec({QStringLiteral(
                 "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, "
                 "DOK_TYYP, DOK_NR, IMP_SESS_ID, EXT_DOK_ID) VALUES (:H, :N, :V, :S, '2026-06-01', "
                 "'2026-05-31', 'PV ', 77, :I, :E)")},
             {{QStringLiteral("H"), headId},
              {QStringLiteral("N"), kandeNr},
              {QStringLiteral("V"), versioon},
              {QStringLiteral("S"), state},
              {QStringLiteral("I"), sessId},
              {QStringLiteral("E"), extDok}});
    }
};

// Entry 500: v1 corrected, v2 valid, v3 being edited. Entry 510: only
// versions being edited. Entry 520: one valid version.
TEST_F(OtsijaKanneTest, FindersGiveTheNewestVersionInTheStateRange) {
    addHead(501, 500, 1, 1);
    addHead(502, 500, 2, 0);
    addHead(503, 500, 3, 3);
    addHead(511, 510, 1, 3);
    addHead(521, 520, 1, 0);
    TdmOtsija broker(open());
    const struct {
        const char* what;
        int value;
        bool byNumber, onlyValid;
        int headId, versioon, state;
    } cases[] = {
        {"an old version's head id", 501, false, false, 503, 3, 3},
        {"an old version, valid only", 501, false, true, 502, 2, 0},
        {"by number", 500, true, false, 503, 3, 3},
        {"by number, valid only", 500, true, true, 502, 2, 0},
        {"newest being edited, no valid one", 510, true, true, 0, -1, -1},
        {"being edited, all states", 511, false, false, 511, 1, 3},
        {"one valid version", 521, false, true, 521, 1, 0},
        {"no such number", 999, true, false, 0, -1, -1},
        {"zero", 0, true, false, 0, -1, -1},
        {"negative", -5, false, false, 0, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int versioon = -1, state = -1;
        EXPECT_EQ(
            broker.FindKandeHead(c.value, c.byNumber, c.onlyValid, {.versioon = &versioon, .state = &state}),
            c.headId);
        EXPECT_EQ(versioon, c.versioon);
        EXPECT_EQ(state, c.state);
    }
    // The finders leave the base-data transaction to its owner.
    EXPECT_TRUE(zq().trBaasAndmed().isActive());
}

TEST_F(OtsijaKanneTest, WiderOutputsComeFromTheFullStatement) {
    addHead(601, 600, 1, 1);
    addHead(602, 600, 2, 0, 7);
    exec({QStringLiteral("INSERT INTO IMP_SESS (IMP_SESS_ID, NIMI) VALUES (7, 'Pank')")});
    TdmOtsija broker(open());
    QDate kandeKuup;
    EXPECT_EQ(broker.FindKandeHeadByID(601, {.kandeKuup = &kandeKuup}), 602);
    EXPECT_EQ(kandeKuup, QDate(2026, 6, 1));

    QString dokTyyp;
    int dokNr = 0, kandeNr = -1, sess = 0;
    QDate dokKuup;
    EXPECT_EQ(broker.FindKandeHeadByID(601, {.dokTyyp = &dokTyyp,
                                             .dokNr = &dokNr,
                                             .kandeNr = &kandeNr,
                                             .dokKuup = &dokKuup,
                                             .impSessId = &sess}),
              602);
    EXPECT_EQ(dokTyyp, QStringLiteral("PV"));
    EXPECT_EQ(dokNr, 77);
    EXPECT_EQ(kandeNr, 600);
    EXPECT_EQ(dokKuup, QDate(2026, 5, 31));
    EXPECT_EQ(sess, 7);
    // By number the number is the input: the output is not touched.
    kandeNr = -1;
    EXPECT_EQ(broker.FindKandeHeadByNr(600, {.kandeNr = &kandeNr}, true), 602);
    EXPECT_EQ(kandeNr, -1);
    // The common routine by number gives the number back.
    kandeNr = -1;
    EXPECT_EQ(broker.FindKandeHead(600, true, false, {.kandeNr = &kandeNr}), 602);
    EXPECT_EQ(kandeNr, 600);
}

// An outside document id counts only for a valid entry of a session of the
// same import definition.
TEST_F(OtsijaKanneTest, OutsideDocumentOfTheDefinitionsValidEntry) {
    exec({QStringLiteral("INSERT INTO IMP_DEFS (IMP_DEF_ID, IMP_DEF_NIMI) VALUES (1, 'Pank')"),
          QStringLiteral("INSERT INTO IMP_DEFS (IMP_DEF_ID, IMP_DEF_NIMI) VALUES (2, 'Arved')"),
          QStringLiteral("INSERT INTO IMP_SESS (IMP_SESS_ID, NIMI, IMP_DEF_ID) VALUES (7, 'Pank', 1)"),
          QStringLiteral("INSERT INTO IMP_SESS (IMP_SESS_ID, NIMI, IMP_DEF_ID) VALUES (8, 'Arved', 2)")});
    addHead(701, 700, 1, 1, 7, QStringLiteral("X-1"));
    addHead(702, 700, 2, 0, 7, QStringLiteral("X-1"));
    addHead(711, 710, 1, 0, 8, QStringLiteral("X-2"));
    addHead(721, 720, 1, 3, 7, QStringLiteral("X-3"));
    TdmOtsija broker(open());
    const struct {
        const char* ext;
        int def, headId;
    } cases[] = {{"X-1", 1, 702}, {"X-2", 1, 0}, {"X-2", 2, 711}, {"X-3", 1, 0}, {"", 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(broker.FindKandeHeadByExtDok(QString::fromLatin1(c.ext), c.def), c.headId) << c.ext;
}

// Learnt payer names: the exact name stops the walk, a mapping whose
// sub-account left the group is stale (sub-account 0), an apostrophe is a
// character of the name.
TEST_F(OtsijaKanneTest, PayerNamesFindTheirLearntSubAccount) {
    exec({QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 41, "
                         "'Mets ja Meri OÜ')"),
          QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 42, "
                         "'Metsjameri')"),
          QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 43, "
                         "'Tom''s Pood')"),
          QStringLiteral(
              "INSERT INTO PVV_PART_VAST (PVV_PART_V_ID, PVV_PARTNER, AKG_ID, ALLKONTO_NR, KASUTATUD) "
              "VALUES (1, 'METS JA MERI OU', 1, 41, 3)"),
          QStringLiteral(
              "INSERT INTO PVV_PART_VAST (PVV_PART_V_ID, PVV_PARTNER, AKG_ID, ALLKONTO_NR, KASUTATUD) "
              "VALUES (2, 'Metsjameri', 1, 42, 5)"),
          QStringLiteral(
              "INSERT INTO PVV_PART_VAST (PVV_PART_V_ID, PVV_PARTNER, AKG_ID, ALLKONTO_NR, KASUTATUD) "
              "VALUES (3, 'Vana Firma AS', 1, 999, 2)"),
          QStringLiteral(
              "INSERT INTO PVV_PART_VAST (PVV_PART_V_ID, PVV_PARTNER, AKG_ID, ALLKONTO_NR, KASUTATUD) "
              "VALUES (4, 'TOM''S POOD', 1, 43, 1)")});
    TdmOtsija broker(open());
    zq::db::Transaction& tr = zq().trBaasAndmed();
    const struct {
        const char* payer;
        int id, allkontoNr;
        const char* nimi;
        int kasutatud;
    } cases[] = {
        // Both mappings hold the name equal; the first whose sub-account
        // name is the payer name wins, the second then is not read.
        {"Mets ja Meri OÜ", 1, 41, "Mets ja Meri OÜ", 3},
        // Written without blanks: the second mapping's sub-account has
        // that very name.
        {"  metsjameri ", 2, 42, "Metsjameri", 5},
        // Without an exact name the last row read decides.
        {"METS JA MERI", 2, 42, "Metsjameri", 5},
        {"Vana Firma AS", 3, 0, "", 0},
        {"Tom's Pood", 4, 43, "Tom's Pood", 1},
        {"Tom' OR '1'='1", 0, -1, "-", -1},
        {"Keegi Muu", 0, -1, "-", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payer);
        int allkontoNr = -1, kasutatud = c.id == 3 ? 0 : -1;
        QString nimi = c.id == 3 ? QString() : QStringLiteral("-");
        EXPECT_EQ(broker.FindPvvPartner(QString::fromUtf8(c.payer), tr, allkontoNr, nimi, kasutatud, 1),
                  c.id);
        EXPECT_EQ(allkontoNr, c.allkontoNr);
        EXPECT_EQ(nimi, QString::fromUtf8(c.nimi));
        EXPECT_EQ(kasutatud, c.kasutatud);
    }
    // Another group has no mappings.
    int nr = -1, used = -1;
    QString nimi;
    EXPECT_EQ(broker.FindPvvPartner(QStringLiteral("Metsjameri"), tr, nr, nimi, used, 2), 0);
}

TEST_F(OtsijaKanneTest, ImportDefinitionIsPickedAmongItsKind) {
    exec({QStringLiteral(
              "INSERT INTO IMP_DEFS (IMP_DEF_ID, IMP_DEF_NIMI, PVV_VAHETABEL) VALUES (1, 'SEB', 1)"),
          QStringLiteral(
              "INSERT INTO IMP_DEFS (IMP_DEF_ID, IMP_DEF_NIMI, PVV_VAHETABEL) VALUES (2, 'Arved', 0)"),
          QStringLiteral("INSERT INTO IMP_DEFS (IMP_DEF_ID, IMP_DEF_NIMI) VALUES (3, 'Palk')"),
          QStringLiteral(
              "INSERT INTO IMP_DEFS (IMP_DEF_ID, IMP_DEF_NIMI, PVV_VAHETABEL) VALUES (4, 'Swedbank', 1)")});
    TdmOtsija broker(open());
    TSimplePickRequest seen;
    QStringList listed;
    QString answer;
    broker.SimplePickList = [&](const TSimplePickRequest& r, QString& pickedKey, QString& pickedName) {
        seen = r;
        listed.clear();
        for (r.dataSet->first(); !r.dataSet->eof(); r.dataSet->next())
            listed << r.dataSet->fieldByName(QStringLiteral("IMP_DEF_NIMI")).asString();
        EXPECT_FALSE(r.dataSet->fieldByName(QStringLiteral("DLL_NAME")).isVisible());
        EXPECT_EQ(r.dataSet->fieldByName(QStringLiteral("IMP_DEF_NIMI")).displayLabel(),
                  QStringLiteral("Impordikirjelduse nimi"));
        pickedKey = answer;
        pickedName.clear();
        return !answer.isEmpty();
    };
    answer = QStringLiteral("4");
    EXPECT_EQ(broker.PickImportDef(true, QString()), 4);
    // The demo's own statement import definition is of the kind as well.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Pangaväljavõte (camt.053)"), QStringLiteral("SEB"),
                                   QStringLiteral("Swedbank")}));
    EXPECT_EQ(seen.caption, QStringLiteral("Pangaväljavõtte impordi valik"));
    EXPECT_EQ(seen.keyField, QStringLiteral("IMP_DEF_ID"));
    EXPECT_FALSE(seen.doLocate) << "an empty current id opens on the first row";
    EXPECT_TRUE(seen.saveSection.isEmpty());

    answer.clear();
    EXPECT_EQ(broker.PickImportDef(false, QStringLiteral("3")), 0) << "cancelled";
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Arved"), QStringLiteral("Palk")}));
    EXPECT_EQ(seen.caption, QStringLiteral("Impordikirjelduse valik"));
    EXPECT_TRUE(seen.doLocate);
    EXPECT_EQ(seen.locateValue, QStringLiteral("3"));
    EXPECT_FALSE(broker.quValiImport().isActive());
}

} // namespace
