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
    WindowServicesSet set;
};

TEST_F(ArvestatudTasudAruWindowTest, ThePeriodsPersonsAndPayTypes) {
    kaart(1, 4461, {{"PALK", "1000"}, {"TKTASU", "50"}});
    kaart(2, 4461, {{"PALK", "500"}});
    TPalgaPerArvutParams p;
    p.PPerId = 4461;
    p.PerNimi = QStringLiteral("P4461");
    p.TasuliigidRisttabelina = 1;
    TfmArvestatudTasudAru w(set.services, *palk, p, 0);
    w.RunReport();
    auto* ds = w.GetReportQuery();
    ASSERT_TRUE(ds->isActive());
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ARVESTATUD_VAL")).displayLabel(),
              QStringLiteral("ArvestatudSumma"));
    auto* isikud = child<QTableWidget>(w, QStringLiteral("DBGrid2"));
    ASSERT_EQ(isikud->rowCount(), 2);
    QStringList pealkirjad;
    for (int c = 0; c < isikud->columnCount(); ++c)
        if (!isikud->isColumnHidden(c))
            pealkirjad << isikud->horizontalHeaderItem(c)->text();
    EXPECT_EQ(pealkirjad, (QStringList{QStringLiteral("IsikID"), QStringLiteral("IsikuNimi"),
                                       QStringLiteral("NormTunnid"), QStringLiteral("TegelikudTunnid"),
                                       QStringLiteral("ArvestatudSumma"), QStringLiteral("Val"),
                                       QStringLiteral("PALK"), QStringLiteral("TKTASU")}));
    auto* read = child<QTableWidget>(w, QStringLiteral("DBGrid3"));
    EXPECT_EQ(read->rowCount(), 2);
    isikud->setCurrentCell(1, 0);
    EXPECT_EQ(read->rowCount(), 1);
    EXPECT_EQ(child<QListWidget>(w, QStringLiteral("lbAruParams"))->item(0)->text(),
              QStringLiteral("Periood: P4461"));
}

} // namespace
} // namespace zq::test
