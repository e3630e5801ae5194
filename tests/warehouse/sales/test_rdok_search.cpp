// The cash-document search statement: the criteria, the cash box on either
// side, the state filter, the needs-posting condition and the order, run
// against the company database.

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "tests/warehouse/sales/rdok_fixture.h"
#include "warehouse/sales/rdoksearch.h"

#include <functional>

namespace zq::test {
namespace {

using zq::sales::buildRDokSelect;
using zq::sales::RDokStateFilter;
using zq::sales::TRDokSearch;

// Adds the two halves of each comparison to the engine fixture: found runs a built statement
// against the database, and nrOf gives the label a document should appear under. Both write the
// type code, a space and the number, so their results compare directly as text.
class RDokSearch : public RDokEngine {
protected:
    // The numbers the statement finds, in its order.
    QStringList found(const TRDokSearch& search) {
        const zq::sales::TRDokSelect select = buildRDokSelect(search);
        zq::db::Transaction tr(engine->trKanne().database());
        tr.start();
        zq::db::Query q(tr, select.lines.join(u'\n'));
        // The criteria values travel separately from the statement text and are bound by name, so
        // a value containing an apostrophe needs no quoting.
        for (auto it = select.params.begin(); it != select.params.end(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        QStringList numbers;
        while (q.next())
            numbers << q.value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed() + u' ' +
                           q.value(QStringLiteral("DOK_NR")).toString();
        // The statement only reads, so there is nothing to commit.
        tr.rollback();
        return numbers;
    }
    QString nrOf(int id) {
        return value(QStringLiteral(
                         "SELECT TRIM(DOK_TYYP_KOOD) || ' ' || DOK_NR FROM R_DOK WHERE R_DOK_HEAD_ID = :ID"),
                     {{QStringLiteral("ID"), id}})
            .toString();
    }
};

// Receipt a is 10 into box 1, receipt b is 20 into box 7 with a reference number, and payment c is
// 30 out of box 1. Each criterion separates them by one of these differences.
TEST_F(RDokSearch, CriteriaFindTheirDocuments) {
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO OMA_KASSAD (KASSA_ID, KASSA_NIMI) VALUES (7, 'Seitse')")});
    selectType("KSO");
    const int a = newDok("10");
    engine->quRDok().edit();
    engine->quRDok().setValue(QStringLiteral("SELGITUS"), QStringLiteral("O'Brien maksis"));
    engine->quRDok().post();
    ASSERT_EQ(engine->PostDok(), 0);
    const int b = newDok("20");
    engine->quRDok().edit();
    // Moving b out of box 1 leaves that box with a as its target and c as its source, so a search
    // for 1 proves that both sides are looked at.
    engine->quRDok().setValue(QStringLiteral("SIHT_KASSA"), 7);
    engine->quRDok().setValue(QStringLiteral("VIITENUMBER"), QStringLiteral("123"));
    engine->quRDok().post();
    ASSERT_EQ(engine->PostDok(), 0);
    selectType("KVO");
    const int c = newDok("30", "LAHTE_KASSA");
    // The payment is closed without being confirmed, which makes it the one pending document.
    engine->CloseDok();

    // A semicolon separates alternatives, so 3;7 finds b through box 7 although nothing uses box
    // 3. Two dots give a range, and 15..25 holds only the amount 20.
    const struct {
        const char* what;
        std::function<void(TRDokSearch&)> set;
        QStringList expected;
    } cases[] = {
        {"the cash box on either side", [](TRDokSearch& x) { x.kassa = QStringLiteral("3;7"); }, {nrOf(b)}},
        {"source cash box", [](TRDokSearch& x) { x.kassa = QStringLiteral("1"); }, {nrOf(c), nrOf(a)}},
        {"amount range", [](TRDokSearch& x) { x.summa = QStringLiteral("15..25"); }, {nrOf(b)}},
        {"type in lower case", [](TRDokSearch& x) { x.dokTyyp = QStringLiteral("kvo"); }, {nrOf(c)}},
        {"explanation with an apostrophe",
         [](TRDokSearch& x) { x.selgitus = QStringLiteral("o'brien"); },
         {nrOf(a)}},
        {"reference number", [](TRDokSearch& x) { x.viitenumber = QStringLiteral("123"); }, {nrOf(b)}},
        {"only pending", [](TRDokSearch& x) { x.state = RDokStateFilter::Pending; }, {nrOf(c)}},
        {"only valid", [](TRDokSearch& x) { x.state = RDokStateFilter::Valid; }, {nrOf(b), nrOf(a)}},
    };
    // Numbers of two types may coincide, so the rows compare as sets.
    for (const auto& k : cases) {
        TRDokSearch x;
        // The filter starts at All so that the pending payment can be found, and it is set before
        // the case runs so that the two state cases can override it.
        x.state = RDokStateFilter::All;
        k.set(x);
        QStringList got = found(x);
        got.sort();
        QStringList want = k.expected;
        want.sort();
        EXPECT_EQ(got, want) << k.what;
    }
}

TEST_F(RDokSearch, TheNeedsPostingConditionOnlyWithAStateFilter) {
    selectType("KSO");
    const int failing = newDok("5");
    engine->quRDok().edit();
    engine->quRDok().fieldByName(QStringLiteral("DOK_KUUP")).clear();
    engine->quRDok().post();
    ASSERT_EQ(engine->PostDok(), 0);
    // This receipt keeps its date and gets its entry, so the needs-posting condition has to leave
    // it out.
    newDok("6");
    ASSERT_EQ(engine->PostDok(), 0);
    engine->CloseDok();

    TRDokSearch s;
    s.vajaKonteerida = true;
    s.state = RDokStateFilter::All;
    EXPECT_FALSE(buildRDokSelect(s).needsPosting) << "no condition while all states are shown";
    // With all states shown the ticked box has no effect, and both receipts are listed.
    EXPECT_EQ(found(s).size(), 2);
    s.state = RDokStateFilter::Valid;
    EXPECT_TRUE(buildRDokSelect(s).needsPosting);
    EXPECT_EQ(found(s), QStringList{nrOf(failing)});
    s.state = RDokStateFilter::ValidAndPending;
    EXPECT_TRUE(buildRDokSelect(s).needsPosting) << "the ticked box still counts";
}

TEST_F(RDokSearch, UnreadableCriteriaAreRefusedAndTheOrderFollowsTheSort) {
    TRDokSearch s;
    // A range without an upper end is refused while the statement is being built, before any
    // database work.
    s.dokNr = QStringLiteral("1..");
    EXPECT_THROW(buildRDokSelect(s), zq::util::EZQError);
    // Cleared so that the next exception can come only from the date, a day that February does not
    // have.
    s.dokNr.clear();
    s.kuupaev = QStringLiteral("31.02.2026");
    EXPECT_THROW(buildRDokSelect(s), zq::util::EZQError);
    s.kuupaev.clear();
    s.sort = zq::sales::RDokSort::ByDate;
    s.state = RDokStateFilter::All;
    // Sorting by date puts the newest first, and within one document number the latest version
    // comes first.
    EXPECT_EQ(buildRDokSelect(s).lines.last(),
              QStringLiteral("ORDER BY R_DOK.DOK_KUUP DESC, R_DOK.DOK_NR DESC, R_DOK.DOK_TYYP_KOOD, "
                             "R_DOK.VERSIOON DESC"));
    s.sort = zq::sales::RDokSort::ByColumn;
    s.orderBy = QStringLiteral("DOK_KUUP");
    // A named column sorts in ascending order, with the document number deciding between equal
    // values.
    EXPECT_EQ(buildRDokSelect(s).lines.last(), QStringLiteral("ORDER BY R_DOK.DOK_KUUP, R_DOK.DOK_NR"));
    s.orderBy = QStringLiteral("1; DROP TABLE R_DOK");
    // An unrecognised column does not throw; the statement is built without an ORDER BY line at
    // its end.
    EXPECT_FALSE(buildRDokSelect(s).lines.last().startsWith(QStringLiteral("ORDER BY")))
        << "an unknown column is never spliced";
}

} // namespace
} // namespace zq::test
