// The item label commands of Varuna's main window on the demo company:
// "Baasandmed" / "Artiklite markeerimislabelid" opens new and existing
// label jobs (one window per job), and "Süsteem" / "Lisaseaded" / "Artikli
// EAN-koodi generaator" is there for the administrator role of a company
// that keeps barcodes unique.
#include "tests/warehouse/shell/warehouse_shell_fixture.h"

#include "core/db/querydataset.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "posting/print/dmartprnjob.h"
#include "shell/common/fmeelistused.h"
#include "shell/common/main_client_area.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/print_ui/fmartprnjobedit.h"
#include "warehouse/shell/labels_commands.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>

using namespace zq::warehouse;
using namespace zq::ledger;

namespace zq::test {
namespace {

// The fixture owns the warehouse modules while the window and the services set hold raw pointers
// to them. The modules therefore have to outlive the window's use of them, which decides the order
// in TearDown and at the end of each generator case.
class LabelMenuTest : public MainLaduTest {
protected:
    // Builds the modules in dependency order: ladu takes partners, and otsija takes ladu. All are
    // handed to the window before OpenFirma runs. Calling it again replaces the modules, so a test
    // that does so must first let go of the old window and modules.
    TfmMainLadu& companyOpen() {
        TfmMainLadu& w = loggedIn();
        partners = std::make_unique<zq::partners::TdmPartnerData>(*zq);
        ladu = std::make_unique<TdmLaduMainData>(*zq, *partners);
        otsija = std::make_unique<TdmOtsijaLadu>(*zq, *ladu);
        w.setWarehouseModules(ladu.get(), otsija.get());
        set.services.dmMainData = zq.get();
        set.services.dmOtsija = otsija.get();
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        w.setWindowServices(&set.services);
        EXPECT_TRUE(w.OpenFirma(QString(), true));
        return w;
    }
    // The window gives up the company and its module pointers before the modules are destroyed,
    // and these go in reverse order of construction. A test that has already reset the window
    // skips the first step, and resetting the empty pointers again does nothing.
    void TearDown() override {
        if (window) {
            window->ReleaseCompany();
            window->setWarehouseModules(nullptr, nullptr);
        }
        otsija.reset();
        ladu.reset();
        partners.reset();
        MainLaduTest::TearDown();
    }
    // Gives null when the window has no action of that name, so tests check the result before
    // using one that may be missing.
    QAction* action(const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    QList<zq::warehouse::print::TfmArtPrnJobEdit*> jobWindows() {
        QList<zq::warehouse::print::TfmArtPrnJobEdit*> out;
        for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
            if (auto* w = qobject_cast<zq::warehouse::print::TfmArtPrnJobEdit*>(sub->widget()))
                out << w;
        return out;
    }

    WindowServicesSet set;
    // The declaration order follows the dependencies, so even plain member destruction takes
    // otsija first and partners last.
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<TdmLaduMainData> ladu;
    std::unique_ptr<TdmOtsijaLadu> otsija;
};

TEST_F(LabelMenuTest, NewAndExistingJobsOpenInTheirWindows) {
    companyOpen();
    auto* labels = window->findChild<QMenu*>(QStringLiteral("mnuArtPrnJobs"));
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->title(), QStringLiteral("Artiklite markeerimislabelid"));
    ASSERT_NE(action("mnuNewArtPrnJob"), nullptr);
    EXPECT_EQ(action("mnuNewArtPrnJob")->text(), QStringLiteral("Uus trükitöö"));

    // "Uus trükitöö" always opens a new window; a saved job is found by its id.
    action("mnuNewArtPrnJob")->trigger();
    // Two triggers must give two windows, since an unsaved job has no id by which an open window
    // could be matched.
    action("mnuNewArtPrnJob")->trigger();
    ASSERT_EQ(jobWindows().size(), 2);
    zq::warehouse::print::TfmArtPrnJobEdit* job = jobWindows().front();
    EXPECT_EQ(job->windowTitle(), QStringLiteral("Artiklite trükitöö"));
    // The job needs to be saved to get an id above zero; from then on its window can be found by
    // that id.
    job->job().AddItem(QStringLiteral("MARKER"), QString(), 2);
    job->SaveData();
    const int id = job->GetJobId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(window->LabelCommands().FindArtPrnJobWindow(id, true), job);

    // "Ava trükitöö" of the demo's job opens it once; of the open job it
    // brings that window forward.
    int picks = 0;
    // The driver captures this by reference, so changing it between the triggers changes which job
    // the list returns: first the demo's job 1, then the job saved above.
    int choose = 1;
    ModalDriver driver([&](QWidget* d) {
        auto* list = qobject_cast<zq::ui::TfmLihtValikuList*>(d);
        ASSERT_NE(list, nullptr);
        // Counts the lists shown. The final value of 2 proves that the second command also went
        // through the list, although it added no window.
        ++picks;
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Artiklite trükitööd"));
        list->ResultKey = QString::number(choose);
        list->done(QDialog::Accepted);
    });
    action("mnuOpenArtPrnJob")->trigger();
    // Two new windows plus job 1 make three. The second pick names a job that is already open, so
    // the number stays at three.
    EXPECT_EQ(jobWindows().size(), 3);
    ASSERT_NE(window->LabelCommands().FindArtPrnJobWindow(1, false), nullptr);
    choose = id;
    action("mnuOpenArtPrnJob")->trigger();
    EXPECT_EQ(jobWindows().size(), 3);
    EXPECT_EQ(picks, 2);
}

TEST_F(LabelMenuTest, TheGeneratorIsForTheAdministratorOfACompanyWithUniqueBarcodes) {
    // The demo company keeps its barcodes unique; the last case drops the
    // index, and the administrator then has no generator.
    const struct {
        // The generator needs both conditions: {1, true} shows it, while {0, true} and {1, false}
        // each lack one and hide it. The case without the index has to stay last, because the
        // dropped index is not created again.
        int isAdmin;
        bool unique;
    } cases[] = {{1, true}, {0, true}, {1, false}};
    for (const auto& c : cases) {
        const int isAdmin = c.isAdmin;
        SCOPED_TRACE(isAdmin);
        SCOPED_TRACE(c.unique);
        if (!c.unique)
            execAsOwner(sysFirma, {QStringLiteral("DROP INDEX UNQ_ARTIKKEL_JOON_KOOD")});
        // The role is written before companyOpen logs in, so the session starts with the role
        // under test.
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE KASUTAJAD SET IS_ADMIN = :A WHERE KASUTAJA = 'DEMO'")},
                    {{QStringLiteral("A"), isAdmin}});
        companyOpen();
        auto* systeem = window->findChild<QMenu*>(QStringLiteral("miSysteem"));
        ASSERT_NE(systeem, nullptr);
        // The menu is never popped up here, so the signal that opening it would send is emitted by
        // hand before the visibility is read.
        Q_EMIT systeem->aboutToShow();
        auto* ean = window->findChild<QMenu*>(QStringLiteral("mnuEANGeneraator"));
        ASSERT_NE(ean, nullptr);
        EXPECT_EQ(ean->title(), QStringLiteral("Artikli EAN-koodi generaator"));
        EXPECT_EQ(zq->HasUniqueJoonKoodIndex(), c.unique);
        // A submenu's entry in its parent is its menuAction, so that is where hiding shows. The
        // submenu and its actions exist in every case, which the lookups around this line rely on.
        EXPECT_EQ(ean->menuAction()->isVisible(), isAdmin == 1 && c.unique);
        ASSERT_NE(action("MuudaartikliEANkoodigeneraatorilrtust1"), nullptr);
        EXPECT_EQ(action("GenereeriilmaEANkooditaartikliteleEANkoodid1")->text(),
                  QStringLiteral("Genereeri artiklitele EAN-koodid"));
        // Each case needs a fresh login, so everything is taken down here: the company is
        // released, the module pointers are cleared, then the modules, the window and finally zq
        // go. The modules were built on *zq and must not outlive it. TearDown then finds no window
        // and skips its own release.
        window->ReleaseCompany();
        window->setWarehouseModules(nullptr, nullptr);
        otsija.reset();
        ladu.reset();
        partners.reset();
        window.reset();
        zq.reset();
    }
}

} // namespace
} // namespace zq::test
