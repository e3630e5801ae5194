// The calculation-cards list of the payroll main window driven through its
// menus: where the commands sit, one list made and brought forward again,
// the confirming command's hint, and a card opened from the list in its
// window, and a card's versions in the program's simple pick list.

#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/fmpalgaarvestkaardid.h"
#include "payroll/calc_ui/fmpalgaarvestkaart.h"
#include "shell/common/main_client_area.h"
#include "tests/payroll/shell_ui/payroll_shell_fixture.h"
#include "tests/support/child_widget.h"
#include "ui/framework/fmlihtvalikulist.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace zq::payroll;

namespace {

class MainPalkKaardidTest : public zq::test::MainPalkTest {
protected:
    template <class T> QList<T*> windows(TfmMainPalk& w) {
        QList<T*> out;
        for (QMdiSubWindow* s : w.ClientArea()->subWindowList())
            if (auto* t = qobject_cast<T*>(s->widget()))
                out << t;
        return out;
    }
    static QString menuPath(QAction* a) {
        QStringList path;
        for (QObject* p = a->parent(); p; p = p->parent())
            if (auto* m = qobject_cast<QMenu*>(p))
                path.prepend(m->title());
        return path.join(QStringLiteral(" > "));
    }
};

TEST_F(MainPalkKaardidTest, TheListOpensOnceAndOpensTheCardOfItsRow) {
    TfmMainPalk& w = withDemoCompany();
    QAction* ava = w.findChild<QAction*>(QStringLiteral("mnuPalgaArvestusKaardid"));
    QAction* kinnita = w.findMenuAction(QStringLiteral("Kinnita palga arvestuskaardid"));
    ASSERT_NE(ava, nullptr);
    ASSERT_NE(kinnita, nullptr);
    EXPECT_EQ(menuPath(ava), QStringLiteral("Tööprotsess > Palga arvestuskaardid"));
    EXPECT_EQ(menuPath(kinnita), QStringLiteral("Tööprotsess > Palgaperioodid"));

    ava->trigger();
    ASSERT_EQ(windows<TfmPalgaArvestKaardid>(w).size(), 1);
    kinnita->trigger();
    EXPECT_EQ(windows<TfmPalgaArvestKaardid>(w).size(), 1) << "the one list brought forward";
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Valige filtriga sobivad kaardid"));

    TfmPalgaArvestKaardid* list = windows<TfmPalgaArvestKaardid>(w).first();
    zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edPalgaPerFilt"))->setText(QStringLiteral("1"));
    zq::test::child<QPushButton>(*list, QStringLiteral("btOtsi"))->click();
    ASSERT_EQ(w.services().tooPalkFirma->quPalgaArvestKaardid().recordCount(), 1);
    zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda"))->click();
    const QList<TfmPalgaArvestKaart*> cards = windows<TfmPalgaArvestKaart>(w);
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards.first()->PalgaAkHeadId(), 1);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The start-up lends the payroll module the program's simple pick list for
// as long as the module lives, and again to the module of the next company.
TEST_F(MainPalkKaardidTest, ACardsVersionsShowInTheProgramsSimplePickList) {
    TfmMainPalk& w = withDemoCompany();
    for (int kord = 0; kord < 2; ++kord) {
        TdmTooPalkFirma* palk = w.services().tooPalkFirma;
        ASSERT_NE(palk, nullptr);
        const std::vector<QVariantList> nr =
            palk->loeRead(QStringLiteral("SELECT PALGA_AK_NR FROM PALGA_AK_HEAD WHERE PALGA_AK_HEAD_ID = 1"));
        ASSERT_EQ(nr.size(), 1u);
        QString pealkiri;
        int read = -1;
        zq::test::whenModal([&](QWidget* d) {
            if (auto* list = qobject_cast<zq::ui::TfmLihtValikuList*>(d)) {
                pealkiri = list->windowTitle();
                read = list->GetDataSet()->recordCount();
            }
            static_cast<QDialog*>(d)->reject();
        });
        EXPECT_EQ(palk->Ajalugu().ValiKaardiVersioon(nr.front().value(0).toInt()), 0) << kord;
        EXPECT_EQ(pealkiri,
                  QStringLiteral("Palgaarvestuskaardi nr.%1 ajalugu").arg(nr.front().value(0).toInt()))
            << kord;
        EXPECT_GE(read, 1) << kord;
        modules->makeFirmaModules();
    }
}

} // namespace
