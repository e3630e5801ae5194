// The supervisory report definitions: the open company's own formulas as
// the editor keeps them, and the formulas dropped statement links give.
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "finance/statements/aruanne_link.h"
#include "tests/finance/tax/fi_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::statements::TAruSource;
using zq::statements::TeeSummaLink;

// Drives the definitions editor against the demo database and checks what it shows, what it stores
// and what it commits. Each test edits through the rows() cursor and the formula() field, then
// compares three views of a line: the field itself, the row another connection can read through
// stored(), and the formula Read() finally yields through effective(). Post leaves a change inside
// the editor's open transaction, and Salvesta() commits it, so the order of post, check and save
// matters. Position the cursor before using formula(), which works on the current row.
class FiDefinitionsTest : public FiTest {
protected:
    void SetUp() override {
        FiTest::SetUp();
        defs = std::make_unique<zq::tax::TdmFI_Aru_Yld>(*zqdm);
        defs->AvaFirmaValemid();
        ASSERT_EQ(defs->quFI_AruTyyp().value(QStringLiteral("FI_ARU_KOOD")).toString(),
                  QStringLiteral("6101"));
    }
    zq::db::QueryDataSet& rows() { return defs->quFI_AruMainFirMuut(); }
    // Looked up on each call, so after a first() or locate() it gives the value of the row now
    // current.
    zq::db::Field& formula() { return rows().fieldByName(QStringLiteral("FORMULA_STRING")); }
    // The company's stored row for a line as another connection sees it.
    QVariant stored(int mainId) {
        // Three outcomes are kept apart: a null variant when the company has no row, '<tühi>' when
        // the row exists with a null or blank formula, and otherwise the formula text.
        return selectAsOwner(
            sysCentral,
            QStringLiteral(
                "SELECT COALESCE(NULLIF(TRIM(FORMULA_STRING), ''), '<tühi>') FROM FI_ARU_MAIN_FIRMA "
                "WHERE FI_ARU_MAIN_ID = :ID AND FIR_KOOD = 'DEMO'"),
            {{QStringLiteral("ID"), mainId}});
    }
    QString effective(const QString& symbol) {
        // Takes the first line with the symbol. An unknown symbol gives '<puudub>', which matches
        // no expected formula, so the comparison fails visibly.
        for (const zq::tax::TFiAruRida& r : defs->Read(3880))
            if (r.ROW_SYMBOL == symbol)
                return r.FORMULA_STRING;
        return QStringLiteral("<puudub>");
    }
};

// Typing a formula inserts the company's row; clearing it keeps the row with
// an empty formula, so the general one applies again.
TEST_F(FiDefinitionsTest, ClearingAFormulaKeepsTheRowAndTheGeneralFormula) {
    rows().first();
    EXPECT_TRUE(formula().value().isNull());
    EXPECT_EQ(rows().fieldByName(QStringLiteral("SELGITUS")).displayLabel(), QStringLiteral("SELGITUS_YLD"));
    EXPECT_EQ(formula().displayLabel(), QStringLiteral("FORMULA_STRING_FIRMA"));
    rows().edit();
    formula().setValue(QStringLiteral("Oma5:R1:Sum1"));
    rows().post();
    EXPECT_TRUE(defs->Modified());
    EXPECT_TRUE(stored(3880).isNull()) << "not committed yet";
    defs->Salvesta();
    EXPECT_FALSE(defs->Modified());
    EXPECT_EQ(stored(3880).toString(), QStringLiteral("Oma5:R1:Sum1"));
    EXPECT_EQ(effective(QStringLiteral("1000")), QStringLiteral("Oma5:R1:Sum1"));

    // No repositioning here: the save is expected to leave the cursor on the line just edited.
    rows().edit();
    formula().setValue(QString());
    rows().post();
    defs->Salvesta();
    EXPECT_EQ(stored(3880).toString(), QStringLiteral("<tühi>"));
    EXPECT_EQ(effective(QStringLiteral("1000")), QStringLiteral("Yld290:R5:Sum1"));
}

// Deleting removes only the company formula: the line stays listed with its
// general values and stays current; a line without one deletes nothing.
TEST_F(FiDefinitionsTest, DeleteKeepsTheRow) {
    ASSERT_TRUE(rows().locate(QStringLiteral("FI_ARU_MAIN_ID"), 3882));
    rows().edit();
    formula().setValue(QStringLiteral("Yld1:R1:Sum1"));
    rows().post();
    // Committed first, so that the delete below has a stored company row to remove.
    defs->Salvesta();
    const int before = rows().recordCount();
    rows().deleteRecord();
    EXPECT_TRUE(defs->Modified());
    EXPECT_EQ(rows().recordCount(), before);
    EXPECT_EQ(rows().value(QStringLiteral("FI_ARU_MAIN_ID")).toInt(), 3882);
    EXPECT_TRUE(formula().value().isNull());
    EXPECT_EQ(rows().value(QStringLiteral("FORMULA_STRING_YLD")).toString(),
              QStringLiteral("Yld290:R7:Sum1"));
    defs->Salvesta();
    // Null, not '<tühi>': deleting removes the stored row, whereas clearing the formula leaves an
    // empty one.
    EXPECT_TRUE(stored(3882).isNull());

    ASSERT_TRUE(rows().locate(QStringLiteral("FI_ARU_MAIN_ID"), 3881));
    rows().deleteRecord();
    EXPECT_EQ(rows().recordCount(), before);
    EXPECT_EQ(rows().value(QStringLiteral("FI_ARU_MAIN_ID")).toInt(), 3881);
}

// A dropped link names its statement; another company's own statement is
// refused and anything else than a statement link is no formula.
TEST_F(FiDefinitionsTest, DroppedLinks) {
    // The company in TAruSource decides the prefix: source 12 with no company, row 5 and sum 1
    // gives Yld12:R5:Sum1, while source 7 of DEMO, row 2 and sum 3 gives Oma7:R2:Sum3.
    const struct {
        const char* name;
        QString text;
        QString formula; // empty: refused
        QString message;
    } cases[] = {
        {"general",
         TeeSummaLink(TAruSource{12, {}}, QStringLiteral("5"), 1, QStringLiteral("Bilanss"),
                      QStringLiteral("Raha")),
         QStringLiteral("Yld12:R5:Sum1"),
         {}},
        {"own company",
         TeeSummaLink(TAruSource{7, QStringLiteral("DEMO")}, QStringLiteral("2"), 3, QStringLiteral("Oma"),
                      QStringLiteral("Rida")),
         QStringLiteral("Oma7:R2:Sum3"),
         {}},
        {"another company",
         TeeSummaLink(TAruSource{7, QStringLiteral("MUU")}, QStringLiteral("2"), 3, QStringLiteral("Oma"),
                      QStringLiteral("Rida")),
         {},
         QStringLiteral("Teise firma aruandele ei saa linkida")},
        {"no scheme", QStringLiteral("Yld12:R5:Sum1"), {}, QStringLiteral("Ei ole sobiv lingi tekst")},
        {"other object",
         QStringLiteral("morlan:kontiva2/DEMO/KANNE?ARU_ID=12&!REA_SUM_KOOD=R5:Sum1&"),
         {},
         QStringLiteral("Ei ole sobiv link")},
        {"no statement",
         QStringLiteral("morlan:kontiva2/DEMO/KUJUARU?OMA_YLD=0&!REA_SUM_KOOD=R5:Sum1&"),
         {},
         QStringLiteral("Ei ole sobiv link")},
    };
    rows().first();
    const int mainId = rows().value(QStringLiteral("FI_ARU_MAIN_ID")).toInt();
    // Carries the last accepted formula from case to case. After the second case it stays
    // Oma7:R2:Sum3, so the four refusals that follow must leave the field untouched.
    QString current;
    for (const auto& c : cases) {
        ASSERT_TRUE(defs->CanDropOnField(&formula()));
        const bool ok = defs->HandleDropTxtLink(formula(), c.text);
        EXPECT_EQ(ok, !c.formula.isEmpty()) << c.name;
        if (ok)
            current = c.formula;
        else
            EXPECT_EQ(dialogs.Messages().last(), c.message) << c.name;
        // Accepted or refused, a drop must not leave the row in edit state.
        EXPECT_FALSE(rows().isEditing()) << c.name;
        EXPECT_EQ(formula().value().toString(), current) << c.name;
    }
    EXPECT_TRUE(stored(mainId).isNull()) << "saved in the transaction, not committed";
    defs->Salvesta();
    EXPECT_EQ(stored(mainId).toString(), QStringLiteral("Oma7:R2:Sum3"));

    EXPECT_FALSE(defs->CanDropOnField(&rows().fieldByName(QStringLiteral("FIR_KOMMENT"))));
    ASSERT_TRUE(defs->quFI_AruTyyp().locate(QStringLiteral("FI_ARU_KOOD"), QStringLiteral("6102")));
    EXPECT_TRUE(defs->CanDropOnField(&formula()));
}

// The editor's save and discard end only its own work: what the program has
// pending in its central transaction stays as it is.
TEST_F(FiDefinitionsTest, EditorCommitsInItsOwnTransaction) {
    zq::db::Transaction& shared = zqdm->trMaksustamine();
    zq::db::Query other(shared, QStringLiteral("UPDATE FI_ARU_TYYP SET FI_ARU_NIMI = 'Muudetud' "
                                               "WHERE FI_ARU_TYYP_ID = 3881"));
    // The shared transaction may already be running from the fixture, so it is started only when
    // idle.
    if (!shared.isActive())
        shared.start();
    other.execute();
    rows().first();
    rows().edit();
    formula().setValue(QStringLiteral("Yld3:R1:Sum1"));
    rows().post();
    defs->Loobu();
    EXPECT_TRUE(shared.isActive());
    // Read through the shared transaction itself, because its update is uncommitted and must still
    // be there after the editor's discard.
    EXPECT_EQ(zq::db::selectValue(shared, QStringLiteral("SELECT FI_ARU_NIMI FROM FI_ARU_TYYP WHERE "
                                                         "FI_ARU_TYYP_ID = 3881"))
                  .toString(),
              QStringLiteral("Muudetud"));
    EXPECT_TRUE(stored(3880).isNull());
    rows().first();
    EXPECT_TRUE(formula().value().isNull());
    // Undoes the changed name, which was never meant to be committed.
    shared.rollback();
}

} // namespace
} // namespace zq::test
