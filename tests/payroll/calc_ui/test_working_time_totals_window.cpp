// The working-time totals window over the totals the module computed for
// the demo's December from its schedules.

#include "core/db/datasetmodel.h"
#include "payroll/calc/palgaperarvutparams.h"
#include "payroll/calc_ui/fmtooajadkokku.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::test;

namespace {

// Lets the payroll module build December's working times, adds a total in another period by SQL,
// and compares the window's grid with both. The module calls depend on each other: schedules are
// generated, committed, copied to working times and then checked, which leaves the totals to show.
// The grid is read through its model and header, so the test sees the columns as a user does.
class TotalsWindowTest : public TooPalkFirmaTest {
protected:
    // The rows the window's grid shows.
    static QAbstractItemModel* model(const zq::payroll::TfmTooAjadKokku& w) {
        return child<QTableView>(w, QStringLiteral("DBGrid1"))->model();
    }
};

TEST_F(TotalsWindowTest, ThePeriodsPersonsShowTheirHours) {
    openPalk();
    zq::payroll::TPalgaPerArvutParams p;
    p.PPerId = 2;
    p.PerAlgus = QDate(2026, 12, 1);
    p.PerLopp = QDate(2026, 12, 31);
    ASSERT_TRUE(palk->GenereeriTooGraafikud(p, palk->GetTransaction()));
    // Commits the generated schedules but keeps the transaction open for the copy that follows.
    palk->GetTransaction().commitRetaining();
    palk->KopeeriGraafikTooajaks(p, palk->GetTransaction());
    QString listed;
    palk->KontrolliTooajad(p, listed, false, true, false);
    // A total of another period is not shown.
    exec({QStringLiteral("INSERT INTO PALGA_PERIOODID (P_PER_ID, P_PER_ALGUS, P_PER_LOPP, P_PER_NIMI, "
                         "P_PER_LOPETATUD) VALUES (9, '2026-10-01', '2026-10-31', 'Oktoober 2026', 0)"),
          QStringLiteral(
              "INSERT INTO TOOAEG_KOKKU (TOOAEG_KOKKU_ID, P_PER_ID, ISIK_ID, I_K_ID, TA_KOKKU_TUNDE) "
              "SELECT 9001, 9, ISIK_ID, 1, 10 FROM ISIKUTE_POHI WHERE I_K_ID = 1")});
    // Closed so that the window has to read the totals again, with the October row now among them.
    palk->quTooAegKokku().close();

    zq::payroll::TfmTooAjadKokku w(*palk);
    w.NaitaPerioodi(2, QStringLiteral("Detsember 2026"));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tööajad kokku"));
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lblPeriood"))->text(),
              QStringLiteral("Periood: Detsember 2026"));
    // The expected count comes from the data: cards in state 0 or 4 whose employment overlaps
    // December. An end on 30.11 drops out, one on 01.12 still counts.
    const int persons =
        count(QStringLiteral("SELECT COUNT(*) FROM ISIKU_KAARDID WHERE STATE IN (0, 4) AND TOOSUHE_ALATES <= "
                             "'2026-12-31' AND (TOOSUHTE_LOPP IS NULL OR TOOSUHTE_LOPP >= '2026-12-01')"));
    EXPECT_EQ(model(w)->rowCount(), persons);
    QStringList shown;
    // Column 0 is a valid index, so -1 marks a column not found.
    int planned = -1, name = -1;
    // Goes from left to right as displayed; logicalIndex() turns each position into the model
    // column, which may be ordered differently.
    for (int visual = 0; visual < model(w)->columnCount(); ++visual) {
        const int c =
            child<QTableView>(w, QStringLiteral("DBGrid1"))->horizontalHeader()->logicalIndex(visual);
        if (child<QTableView>(w, QStringLiteral("DBGrid1"))->isColumnHidden(c))
            continue;
        const QString title = model(w)->headerData(c, Qt::Horizontal).toString();
        shown << title;
        if (title == QStringLiteral("Planeeritud"))
            planned = c;
        if (title == QStringLiteral("Isik"))
            name = c;
    }
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(shown, (QStringList{"ID", "Isik", "Normtunde", "Planeeritud", "Tegelik", "Õhtune", "Öine",
                                  "Riigipühad", "Puhkepäevad", "Ületunnid", "Kontrollitud"}));
    ASSERT_GE(planned, 0);
    ASSERT_GE(name, 0);
    int row = -1;
    for (int r = 0; r < model(w)->rowCount(); ++r)
        if (model(w)->index(r, name).data().toString() == QStringLiteral("Mari Maasikas"))
            row = r;
    ASSERT_GE(row, 0);
    // Compared by prefix, so decimals after 162 do not matter.
    EXPECT_TRUE(model(w)->index(row, planned).data().toString().startsWith(QStringLiteral("162")))
        << model(w)->index(row, planned).data().toString().toStdString();

    // Every period: the October row as well.
    w.NaitaPerioodi(0, {});
    // Period 0 lifts the filter, and the one October total inserted above makes the difference.
    EXPECT_EQ(model(w)->rowCount(), persons + 1);
    EXPECT_TRUE(child<QLabel>(w, QStringLiteral("lblPeriood"))->text().isEmpty());
}

} // namespace
