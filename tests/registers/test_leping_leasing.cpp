// A company that leases keeps its contracts' partner, reference number,
// dates and schedule in versions (LEPING_ISE): the contracts list reads
// them, and the journal's look-ups find the contracts by them.

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "ledger/journal/kanne_caches.h"
#include "ledger/journal/kanne_lookups.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/contract_search.h"
#include "registers/fmlepinguandmedladu.h"
#include "registers/fmlepingudlist.h"
#include "tests/registers/finance_registers_fixture.h"
#include "tests/support/child_widget.h"

#include <QFile>

using namespace zq::test;
using namespace zq::registers;

namespace {

// Checks the built SQL text and its parameters alone, so it needs neither the fixture nor a
// database.
TEST(LeasingContractSearch, TheVersionsTableHoldsThePartnerAndTheReferenceNumber) {
    // The missing contract id and the empty contract name leave their conditions out. What remains
    // is the partner's name, the reference number and the partner filter 3.
    const zq::db::SearchSelect select =
        lepingudSelect(std::nullopt, {}, QStringLiteral("kala"), QStringLiteral("10'5"), 3,
                       QStringLiteral("COLLATE ET"), ContractTable::LepingIse);
    const QStringList& lines = select.lines;
    // Joined into one string so that the checks for the joins do not depend on where the lines are
    // broken.
    const QString sql = lines.join(u' ');
    // The states are tested in the ON part and not in WHERE, so a contract with no version in
    // these states still gives a row, with empty version columns.
    EXPECT_TRUE(
        sql.contains(QStringLiteral("LEFT JOIN LEPING_ISE ON LEPING_ISE.LEPING_ID = LEPING.LEPING_ID AND "
                                    "LEPING_ISE.STATE IN (0, 4, 2)")));
    EXPECT_TRUE(sql.contains(QStringLiteral("LEFT JOIN PARTNER ON PARTNER.PART_ID = LEPING_ISE.PART_ID")));
    // Parameters are numbered by the conditions present: the name takes S1 and the number S2. The
    // VARCHAR length is the length of the typed text, 4 for "kala" and 4 for "10'5". The number's
    // column is VIITE_NR here, while LEPING itself calls it VIITENUMBER.
    EXPECT_EQ(
        lines.mid(lines.size() - 4),
        (QStringList{QStringLiteral("WHERE PARTNER.FULL_NAME COLLATE ET CONTAINING CAST(:S1 AS VARCHAR(4))"),
                     QStringLiteral("AND LEPING_ISE.VIITE_NR = CAST(:S2 AS VARCHAR(4))"),
                     QStringLiteral("AND (LEPING_ISE.PART_ID = :PART_FILTER OR LEPING_ISE.PART_ID IS NULL)"),
                     QStringLiteral("ORDER BY LEPING_ISE.PART_ID DESC, LEPING.LEPING_ID")}));
    // The apostrophe in "10'5" stays as typed, because the value is bound and not written into the
    // SQL.
    EXPECT_EQ(select.params, (QVariantMap{{QStringLiteral("S1"), QStringLiteral("kala")},
                                          {QStringLiteral("S2"), QStringLiteral("10'5")},
                                          {QStringLiteral("PART_FILTER"), 3}}));
    // The last line of the refresh statement picks one contract by its key, so a single row can be
    // read again with the version's columns.
    EXPECT_EQ(lepingudRefresh(ContractTable::LepingIse).section(u'\n', -1),
              QStringLiteral("WHERE LEPING.LEPING_ID = :LEPING_ID"));
}

// Fixture whose demo company is turned into a leasing one before a test opens it, so that the
// contracts' data comes from LEPING_ISE.
class LeasingContracts : public RegistersTest {
protected:
    void SetUp() override {
        RegistersTest::SetUp();
        // Comes after the base SetUp and before the openAs() of the tests, so that the company is
        // already a leasing one when it is opened.
        remakeDemoAsLeasingCompany();
    }

    // The row of the contract in the list's grid.
    static int rowOf(const QTableView* grid, const QString& id) {
        // Gives -1 when the contract is not in the grid; a caller has to check this before using
        // the row.
        return int(column(grid, QStringLiteral("ID")).indexOf(id));
    }
};

TEST_F(LeasingContracts, TheListShowsTheCurrentVersionAndStrikesADeletedContract) {
    zq::ledger::TdmZQMainData& m = openAs();
    // The rest of the test means something only when the versions are in use, so it stops here
    // otherwise.
    ASSERT_TRUE(m.HasLepingIse());
    auto list = showList<TfmLepingudList>(&m.trBaasAndmed(), true);
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("liising"));
    QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), Qt::Key_Return);
    ASSERT_EQ(column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("ID")),
              QStringList{QStringLiteral("5")});
    EXPECT_TRUE(list->IsStruckRow(0)); // its only version is deleted
    // The name is emptied before the search by number, because the filled conditions are joined
    // with AND and "liising" would narrow the second search too.
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QString());
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edViiteNumber")), QStringLiteral("1000054"));
    QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edViiteNumber")), Qt::Key_Return);
    // The current version only, not the replaced first one.
    ASSERT_EQ(column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("ID")),
              QStringList{QStringLiteral("4")});
    EXPECT_FALSE(list->IsStruckRow(0));
    // value(0) gives an empty string for an empty column, so a missing row fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("PARTNER"))
                  .value(0),
              QStringLiteral("Saare Kala OÜ"));
    // The grid's current row is also the current row of m.quLeping(), so the version's dates can
    // be read from there.
    EXPECT_EQ(m.quLeping().value(QStringLiteral("SOLMITUD")).toDate(), QDate(2026, 3, 1));
    EXPECT_TRUE(m.quLeping().value(QStringLiteral("LOPETATUD")).isNull());

    // Partner 3's contracts first, then those without a partner; the
    // deleted lease of partner 1 is not among them.
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edViiteNumber")), QString());
    // Setting the filter does not search by itself; the click on btOtsi reads the rows again.
    list->PartnerFilter = 3;
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsi")));
    // The order is by partner descending, then by contract: 4 has partner 3, while 1, 2 and 3 have
    // no partner in a version and follow by their own numbers.
    EXPECT_EQ(
        column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("ID")),
        (QStringList{QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // Zero means no partner filter, so the deleted contract 5 is back in the list. Its row is
    // looked up by its id, as the position is not fixed.
    list->PartnerFilter = 0;
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsi")));
    const int deleted =
        rowOf(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("5"));
    ASSERT_GE(deleted, 0);
    EXPECT_TRUE(list->IsStruckRow(deleted));
    // The deleted contract shows an end date, unlike contract 4, whose LOPETATUD is null.
    EXPECT_EQ(
        column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("LOPETATUD"))
            .value(deleted)
            .isEmpty(),
        false);

    // The contract's own form edits the name only: no warehouse form here.
    ASSERT_TRUE(m.quLeping().locate(QStringLiteral("LEPING_ID"), 4));
    bool plainForm = false;
    whenModal([&](QWidget* w) {
        // qobject_cast also accepts derived classes, so the second cast is needed to tell the
        // plain form from the warehouse one.
        plainForm = qobject_cast<TfmLepinguAndmed*>(w) && !qobject_cast<TfmLepinguAndmedLadu*>(w);
        auto* form = static_cast<zq::ui::TfmDataEditForm*>(w);
        typeInto(zq::test::child<QLineEdit>(*qobject_cast<TfmLepinguAndmed*>(w), QStringLiteral("edNimi")),
                 QStringLiteral("Sõiduauto rent"));
        click(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")));
    });
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda")));
    EXPECT_TRUE(plainForm);
    EXPECT_EQ(value(QStringLiteral("SELECT NIMI FROM LEPING WHERE LEPING_ID = 4")).toString(),
              QStringLiteral("Sõiduauto rent"));
    // Read again with the list's columns: the version's partner stays.
    EXPECT_EQ(m.quLeping().value(QStringLiteral("PART_ID")).toInt(), 3);
    EXPECT_EQ(m.quLeping().value(QStringLiteral("VIITE_NR")).toString(), QStringLiteral("1000054"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(LeasingContracts, ASavedContractIsFoundByTheJournalsLookUps) {
    zq::ledger::TdmZQMainData& m = openAs();
    // A new lease saved through the contracts list, its version beside it.
    auto list = showList<TfmLepingudList>(&m.trBaasAndmed(), true);
    // The name typed into the search box is carried over into the new contract's form, which is
    // checked when that form opens.
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("Kaubiku liising"));
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmLepinguAndmed*>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(zq::test::child<QLineEdit>(*form, QStringLiteral("edNimi"))->text(),
                  QStringLiteral("Kaubiku liising"));
        click(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")));
    });
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")));
    const int id =
        value(QStringLiteral("SELECT LEPING_ID FROM LEPING WHERE NIMI = 'Kaubiku liising'")).toInt();
    // The demo contracts end at 5. A missing row would give 0 from toInt(), so this also proves
    // that the contract was saved.
    ASSERT_GT(id, 5);
    // The version is written directly, since the form edits the name only. The two currencies
    // differ on purpose for the checks below: USD for the schedule and EUR for the invoice.
    exec({QStringLiteral("INSERT INTO LEPING_ISE (LEPING_ID, STATE, PART_ID, VIITE_NR, JOUST_KUUP, ESIMENE, "
                         "GRAAFIKU_PUNKTE, GRAAF_VAL, ARV_VAL, ON_KREDIIDILIIN) VALUES (:L, 0, 1, '1000070', "
                         "'2025-01-15', '2025-02-01', 12, 'USD', 'EUR', 1)")},
         {{QStringLiteral("L"), id}});

    // Started after the version is written, so that the look-ups can find it. Caches and look-ups
    // are built on the transaction in turn and are destroyed before it.
    zq::db::Transaction tr(m.dbFirma);
    zq::journal::TKanneCaches caches(tr, {});
    // The function given here turns an invalid date into today's; the dates used below are all
    // valid.
    zq::journal::TKanneLookups lookups(
        caches, m, [](const QDate& d) { return d.isValid() ? d : QDate::currentDate(); }, nullptr);
    // Blanks around the number are ignored, and the result is the contract's id. The date falls
    // after the version's start on 2025-01-15.
    EXPECT_EQ(lookups.FindLepingByViide(QStringLiteral(" 1000070 "), QDate(2025, 6, 1)), id);
    EXPECT_EQ(lookups.FindLepingByViide(QStringLiteral("1000054"), QDate(2026, 6, 1)), 4);
    EXPECT_EQ(lookups.FindLepingByViide(QStringLiteral("1000067"), QDate(2026, 2, 1)), 0); // deleted
    EXPECT_EQ(lookups.GetLepViiteNr(id), QStringLiteral("1000070"));
    EXPECT_EQ(lookups.GetLepGraafVal(id), QStringLiteral("USD"));
    EXPECT_EQ(lookups.GetLepArveVal(id), QStringLiteral("EUR"));
    EXPECT_EQ(lookups.GetLepOnKrediidiliin(id), 1);
    // ON_TARBIJAKREDIIT was not part of the INSERT above, and the look-up then gives 0.
    EXPECT_EQ(lookups.GetLepOnTarbijakrediit(id), 0);
    EXPECT_EQ(lookups.GetLepGraafVal(4), QStringLiteral("EUR"));
    // The two kinds of look-up differ for the deleted contract: the search by number gives 0,
    // while asking for a currency by the id throws.
    EXPECT_THROW(lookups.GetLepGraafVal(5), zq::util::EZQError); // no current version
    // The schedule's end: the first point moved by the points less one.
    EXPECT_EQ(value(QStringLiteral("SELECT DATE_OUT FROM INC_YEARMONTH('2025-02-01', 0, 11)")).toDate(),
              QDate(2026, 1, 1));
    // The arguments after the date are years and months. One year and one month from 2024-01-31
    // would be 31 February 2025, so the day is cut back to the 28th.
    EXPECT_EQ(value(QStringLiteral("SELECT DATE_OUT FROM INC_YEARMONTH('2024-01-31', 1, 1)")).toDate(),
              QDate(2025, 2, 28));
}

} // namespace
