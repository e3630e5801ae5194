// A new payroll month in Tasuro's main window, as its clerk starts it: "Uus
// palgaperiood", "Genereeri perioodi töögraafikud" and "Arvuta tööajad
// kokku" through the menus, January 2027 chosen in the period dialog; the
// totals window lists every person of the month once.

#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/dlgpperarvutparams.h"
#include "payroll/calc_ui/fmtooajadkokku.h"
#include "shell/common/main_client_area.h"
#include "tests/payroll/shell_ui/payroll_shell_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/schema_metadata.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace zq::payroll;
using zq::test::selectAsOwner;

namespace {

class MainPalkJanuaryTest : public zq::test::MainPalkTest {
protected:
    int januaryId() {
        return selectAsOwner(sysFirma,
                             QStringLiteral("SELECT P_PER_ID FROM PALGA_PERIOODID WHERE P_PER_ALGUS = "
                                            "'2027-01-01'"))
            .toInt();
    }
    // The command run with its dialogs answered: the period dialog takes
    // January, any other dialog its default button.
    void run(TfmMainPalk& w, const char* caption) {
        QAction* a = w.findMenuAction(QString::fromUtf8(caption));
        ASSERT_NE(a, nullptr) << caption;
        zq::test::ModalDriver driver([this](QWidget* modal) {
            if (auto* params = qobject_cast<TdlgPPerArvutParams*>(modal)) {
                params->ValiPeriood({januaryId(), QStringLiteral("01.01.2027-31.01.2027"), QDate(2027, 1, 1),
                                     QDate(2027, 1, 31), false});
                QTest::mouseClick(zq::test::child<QPushButton>(params, QStringLiteral("btOk")),
                                  Qt::LeftButton);
            } else {
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal,
                                Qt::Key_Return);
            }
        });
        a->trigger();
    }
    TfmTooAjadKokku* totalsWindow(TfmMainPalk& w) {
        for (QMdiSubWindow* s : w.ClientArea()->subWindowList())
            if (auto* t = qobject_cast<TfmTooAjadKokku*>(s->widget()))
                return t;
        return nullptr;
    }
};

// Each person employed in January, as the cards give it, is one row of the
// window, also after the commands are run again with the window open.
TEST_F(MainPalkJanuaryTest, TheTotalsWindowListsEachPersonOfTheMonthOnce) {
    TfmMainPalk& w = withDemoCompany();
    run(w, "Uus palgaperiood");
    ASSERT_GT(januaryId(), 0);
    const QStringList employed = zq::test::selectRows(
        sysFirma,
        QStringLiteral("SELECT TRIM(EESNIMI) || ' ' || TRIM(PERENIMI) FROM ISIKU_KAARDID WHERE STATE = 0 "
                       "AND TOOSUHE_ALATES <= '2027-01-31' AND (TOOSUHTE_LOPP IS NULL OR "
                       "TOOSUHTE_LOPP >= '2027-01-01') ORDER BY I_K_ID"));
    ASSERT_FALSE(employed.isEmpty());
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // The second time the schedules made the first time are replaced.
        if (round == 2)
            dialogs.Answer(zq::util::DialogAnswer::Ok, QStringLiteral("töögraafikud kustutatakse"));
        run(w, "Genereeri perioodi töögraafikud");
        run(w, "Arvuta tööajad kokku");
        EXPECT_EQ(dialogs.Problems(), QStringList());
        TfmTooAjadKokku* t = totalsWindow(w);
        ASSERT_NE(t, nullptr);
        QAbstractItemModel* m = zq::test::child<QTableView>(t, QStringLiteral("DBGrid1"))->model();
        int isik = -1;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Isik"))
                isik = c;
        ASSERT_GE(isik, 0);
        QStringList shown;
        for (int r = 0; r < m->rowCount(); ++r)
            shown << m->data(m->index(r, isik)).toString().trimmed();
        EXPECT_EQ(shown, employed);
    }
}

} // namespace
