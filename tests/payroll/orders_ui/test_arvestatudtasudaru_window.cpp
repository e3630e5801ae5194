// The accrued pay summary's window offscreen over the fixture's cards: the
// period row, the persons of it with the pay types as columns, the pay
// types of the current person, and the parameter lines.

#include "core/db/field.h"
#include "payroll/orders_ui/fmarvestatudtasudaru.h"
#include "tests/payroll/orders/tuletus_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"

#include <QListWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TfmArvestatudTasudAru;
using zq::payroll::TPalgaPerArvutParams;

class ArvestatudTasudAruWindowTest : public TuletusTest {
protected:
    // Each test's window is a local built on these services, so the fixture's set outlives it.
    WindowServicesSet set;
};

TEST_F(ArvestatudTasudAruWindowTest, ThePeriodsPersonsAndPayTypes) {
    // Three summary rows for two persons: person 1 has two pay types and person 2 has one, so the
    // row counts below tell the persons apart.
    kaart(1, 4461, {{"PALK", "1000"}, {"TKTASU", "50"}});
    kaart(2, 4461, {{"PALK", "500"}});
    TPalgaPerArvutParams p;
    p.PPerId = 4461;
    p.PerNimi = QStringLiteral("P4461");
    // Turns the pay types into columns of the persons grid, which is why the expected titles end
    // in PALK and TKTASU.
    p.TasuliigidRisttabelina = 1;
    TfmArvestatudTasudAru w(set.services, *palk, p, 0);
    w.RunReport();
    auto* ds = w.GetReportQuery();
    ASSERT_TRUE(ds->isActive());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ARVESTATUD_VAL")).displayLabel(),
              QStringLiteral("ArvestatudSumma"));
    auto* isikud = child<QTableWidget>(w, QStringLiteral("DBGrid2"));
    // One row per person, not per summary row: the two cards hold three summary rows between them.
    ASSERT_EQ(isikud->rowCount(), 2);
    QStringList pealkirjad;
    // Hidden columns are skipped, so the list holds what a user sees, in the grid's column order.
    for (int c = 0; c < isikud->columnCount(); ++c)
        if (!isikud->isColumnHidden(c))
            pealkirjad << isikud->horizontalHeaderItem(c)->text();
    EXPECT_EQ(pealkirjad, (QStringList{QStringLiteral("IsikID"), QStringLiteral("IsikuNimi"),
                                       QStringLiteral("NormTunnid"), QStringLiteral("TegelikudTunnid"),
                                       QStringLiteral("ArvestatudSumma"), QStringLiteral("Val"),
                                       QStringLiteral("PALK"), QStringLiteral("TKTASU")}));
    // Before any move the current person is the first, whose card has PALK and TKTASU; moving to
    // the second row must refill this grid with that person's single PALK row.
    auto* read = child<QTableWidget>(w, QStringLiteral("DBGrid3"));
    EXPECT_EQ(read->rowCount(), 2);
    isikud->setCurrentCell(1, 0);
    EXPECT_EQ(read->rowCount(), 1);
    EXPECT_EQ(child<QListWidget>(w, QStringLiteral("lbAruParams"))->item(0)->text(),
              QStringLiteral("Periood: P4461"));
}

// Cards apart with a cross table: each card's own dates (its period's when
// it has none), the work-unit group's column before the sum and the paying
// orders last.
TEST_F(ArvestatudTasudAruWindowTest, CardsApartShowTheirDatesWorkUnitsAndOrders) {
    // The unit's group name, not its code, becomes the column title expected below. The quantity 7
    // is booked to person 1 in period 4461, with ISIK_ID read from the person's own row so that
    // both ids belong together.
    exec({QStringLiteral("INSERT INTO TOO_YHIKUD (TOO_YHIK_KOOD, TOO_YHIK_NIMI, TOO_YHIK_ARU_GR_ID) VALUES "
                         "('TK_A', 'TK_A', 'Saeveski')"),
          QStringLiteral(
              "INSERT INTO TEHTUD_TOOYHIKUID (TTY_ID, P_PER_ID, ISIK_ID, I_K_ID, TOO_YHIK_KOOD, "
              "TTY_KOGUS) SELECT 44611, 4461, ISIK_ID, 1, 'TK_A', 7 FROM ISIKUTE_POHI WHERE I_K_ID = 1")});
    const int id = kaart(1, 4461, {{"PALK", "1000"}});
    // Only the end date is set on the card, so one row shows both cases: the start falls back to
    // the period's 01.02.2030, while the end is the card's 20.02.2030 instead of the period's
    // 28.02.2030.
    exec({QStringLiteral(
             "UPDATE PALGA_AK_HEAD SET P_PER_LOPP_ERI = '2030-02-20' WHERE PALGA_AK_HEAD_ID = :H")},
         {{QStringLiteral("H"), id}});
    TPalgaPerArvutParams p;
    p.PPerId = 4461;
    p.PerNimi = QStringLiteral("P4461");
    p.TasuliigidRisttabelina = 1;
    // Brings in the card's number, payment date and period dates, and the order number at the end.
    p.KaardidEraldi = true;
    TfmArvestatudTasudAru w(set.services, *palk, p, 0);
    w.RunReport();
    auto* isikud = child<QTableWidget>(w, QStringLiteral("DBGrid2"));
    ASSERT_EQ(isikud->rowCount(), 1);
    QStringList pealkirjad;
    QStringList lahtrid;
    for (int c = 0; c < isikud->columnCount(); ++c)
        if (!isikud->isColumnHidden(c)) {
            // Titles and cells are gathered under the same condition, so an index into one list
            // fits the other.
            pealkirjad << isikud->horizontalHeaderItem(c)->text();
            lahtrid << isikud->item(0, c)->text();
        }
    EXPECT_EQ(pealkirjad,
              (QStringList{QStringLiteral("IsikID"), QStringLiteral("IsikuNimi"), QStringLiteral("PalgaAkNr"),
                           QStringLiteral("MakstaKuup"), QStringLiteral("PerAlg"), QStringLiteral("PerLopp"),
                           QStringLiteral("NormTunnid"), QStringLiteral("TegelikudTunnid"),
                           QStringLiteral("Saeveski"), QStringLiteral("ArvestatudSumma"),
                           QStringLiteral("Val"), QStringLiteral("PALK"), QStringLiteral("PalgaOrdNr")}));
    // The checks by position below rely on this: positions 4 and 5 are PerAlg and PerLopp, and
    // position 8 is Saeveski.
    ASSERT_EQ(lahtrid.size(), pealkirjad.size());
    EXPECT_EQ(lahtrid.mid(4, 2), (QStringList{QStringLiteral("01.02.2030"), QStringLiteral("20.02.2030")}));
    // Just the leading digit is compared, which leaves the number of decimals shown open.
    EXPECT_TRUE(lahtrid.at(8).startsWith(u'7')) << lahtrid.at(8).toStdString();
}

} // namespace
} // namespace zq::test
