// The launch every report launcher of the finance program goes through: the
// dialog with its memory and values, the answer, the window made and run
// under the wait cursor, its link, where it shows, and what is freed when a
// step fails.

#include "finance/statements_ui/reportlaunch.h"
#include "finance/statements_ui/reportruns.h"

#include "core/db/database.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/fmmdibaas.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;
using zq::util::CursorShape;

// Names the step at which a launch is made to go wrong, so that one test body can follow
// LaunchReport through success and failure. Prepare throws on its first call only, and the launch
// is expected to answer it with a message and the dialog again. Window and Run throw from
// makeWindow() and run(), and those errors must reach the caller. CloseInRun throws nothing: the
// window closes itself during the run, and the caller gets a null window without an error.
enum class Fail { None, Prepare, Window, Run, CloseInRun };

// One row of the table at the end of the file. The rows are filled by position and hold several
// bools side by side, so a field added or moved here has to be matched in each row.
struct LaunchCase {
    const char* what;
    bool accept; // OK at the dialog, else Cancel
    Fail fail;
    TReportShow show;
    bool keptDialog;
    bool withList;      // a link's list instead of the stored values
    bool filterFamily;  // the report's preference boxes are named
    const char* thrown; // what reaches the caller; null: nothing
};

// GoogleTest finds this by the namespace of LaunchCase, so it has to stay beside the type; without
// it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const LaunchCase& c, std::ostream* os) {
    *os << c.what;
}

class ReportLaunch : public ::testing::TestWithParam<LaunchCase> {
protected:
    // A window the case closed goes now, while its services are there;
    // otherwise the next case's event loop would free it after them.
    ~ReportLaunch() override {
        area.closeAllSubWindows();
        // Deferred deletions normally wait for an event loop to regain control. Naming the event
        // type here delivers them at once, while the members are still alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    WindowServicesSet set;
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
    // Left as constructed: the context needs a database, but the steps of Launch below never query
    // it.
    zq::db::Database company;
    QMdiArea area;
    QDialog keptDialog;
};

TEST_P(ReportLaunch, TheStepsRunInOrderAndAFailureLeavesNothingBehind) {
    const LaunchCase& c = GetParam();
    TReportRunContext context{set.services, company};
    context.area = &area;
    // A widget counts as visible only when its parents are, so with the area hidden the
    // isVisible() checks on windows inside it would fail.
    area.show();

    // The launch under test: what each step saw, and the failure the case
    // asks for.
    class Launch final : public TReportLaunch, private TReportDialogValues {
    public:
        Launch(const LaunchCase& lc, QDialog& kept, zq::util::ScriptedUserDialogs& scripted,
               zq::ui::TWindowServices& windowServices)
            : c(lc)
            , keptDialog(kept)
            , dialogs(scripted)
            , services(windowServices) {}
        TReportDialog makeDialog(const TReportParamMemory* memory) override {
            gotMemory = memory != nullptr;
            if (c.keptDialog) {
                dialog = &keptDialog;
                // The kept dialog is a member of the fixture, so the launch may borrow it but must
                // not delete it. Passing *this hands over the load() and save() below, through the
                // private base.
                return TReportDialog::kept(keptDialog, *this);
            }
            auto own = std::make_unique<QDialog>();
            // Taken before the move, which leaves own empty. The QPointer turns null when the
            // dialog is deleted, which is how the test later tells whether it is gone.
            dialog = own.get();
            return TReportDialog::made(std::move(own), *this);
        }
        void prepare(QDialog&) override {
            // The counter moves only in the Prepare case, as the first condition cuts the rest
            // off. The first call finds 0 and throws; the second finds 1 and lets the value pass.
            if (c.fail == Fail::Prepare && prepared++ == 0)
                throw zq::util::EZQError(QStringLiteral("'x' ei ole sobiv kuupäev"));
        }
        zq::ui::TfmMDIBaas* makeWindow(QDialog&) override {
            // Noted inside the step because the cursor is back to the default by the time
            // LaunchReport returns.
            cursorWhileMaking = dialogs.screenCursor();
            if (c.fail == Fail::Window)
                throw zq::util::EZQError(QStringLiteral("aken jäi tegemata"));
            // Made with a plain new, so the launch has to see to its deletion when a later step
            // fails; made turns null once that has happened.
            made = new zq::ui::TfmMDIBaas(services);
            return made;
        }
        void run(zq::ui::TfmMDIBaas& window) override {
            // The state is recorded before the throw or the close below, so the failing cases can
            // be checked for it too. A window placed in the area has a QMdiSubWindow as its
            // parent.
            cursorWhileRunning = dialogs.screenCursor();
            visibleInRun = window.isVisible();
            inAreaInRun = qobject_cast<QMdiSubWindow*>(window.parentWidget()) != nullptr;
            if (c.fail == Fail::Run)
                throw zq::util::EZQError(QStringLiteral("arvutus katkes"));
            if (c.fail == Fail::CloseInRun)
                window.close();
        }

        QString loadedFrom;
        bool gotMemory = false;
        QPointer<QDialog> dialog;
        int prepared = 0;
        QPointer<zq::ui::TfmMDIBaas> made;
        CursorShape cursorWhileMaking = CursorShape::Default, cursorWhileRunning = CursorShape::Default;
        bool visibleInRun = false, inAreaInRun = false;

    private:
        // Leaves a trace of where the values came from: "store" for a null list, otherwise the
        // list's own lines joined by commas.
        void load(const QStringList* list) override {
            loadedFrom = list ? list->join(u',') : QStringLiteral("store");
        }
        // Two fixed lines, which the test expects to find unchanged in the TSParams of the
        // finished window.
        void save(QStringList& lines) override { lines = {QStringLiteral("A=1"), QStringLiteral("B=kaks")}; }

        const LaunchCase& c;
        QDialog& keptDialog;
        zq::util::ScriptedUserDialogs& dialogs;
        zq::ui::TWindowServices& services;
    } launch(c, keptDialog, dialogs, set.services);
    launch.entryName = QStringLiteral("PROOV");
    // The memory handed to makeDialog() depends on these names: with them it must be there,
    // without them it must be null.
    if (c.filterFamily) {
        launch.saveBoxName = QStringLiteral("cbProov");
        launch.apartBoxName = QStringLiteral("cbProovEraldi");
    }
    launch.show = c.show;
    const QString& loadedFrom = launch.loadedFrom;
    const bool& gotMemory = launch.gotMemory;
    const QPointer<QDialog>& dialog = launch.dialog;
    int shown = 0;
    const QPointer<zq::ui::TfmMDIBaas>& made = launch.made;
    const CursorShape &cursorWhileMaking = launch.cursorWhileMaking,
                      &cursorWhileRunning = launch.cursorWhileRunning;
    const bool &visibleInRun = launch.visibleInRun, &inAreaInRun = launch.inAreaInRun;

    // Each showing of the dialog is answered; a refused value brings it back.
    std::function<void()> answer = [&] {
        whenModal([&](QWidget* modal) {
            ++shown;
            auto* d = static_cast<QDialog*>(modal);
            if (!c.accept) {
                d->reject();
                return;
            }
            // Only the first showing of a refused value prepares another answer, and it does so
            // before accepting. The second showing finds shown at 2, accepts and ends the chain,
            // which gives the count of 2 expected below.
            if (c.fail == Fail::Prepare && shown == 1)
                answer();
            d->accept();
        });
    };
    answer();
    const QStringList list{QStringLiteral("KUUP_ALG=01.01.2026")};
    QString thrown;
    zq::ui::TfmMDIBaas* window = nullptr;
    // An error that reaches the caller leaves window null and its text in thrown; when nothing is
    // thrown the text stays empty, which is what a null in the case stands for.
    try {
        window = LaunchReport(context, launch, c.withList ? &list : nullptr);
    } catch (const zq::util::EZQError& e) {
        thrown = e.message();
    }

    EXPECT_EQ(thrown, QString::fromUtf8(c.thrown ? c.thrown : "")) << c.what;
    EXPECT_EQ(gotMemory, c.filterFamily) << c.what;
    EXPECT_EQ(loadedFrom, c.withList ? list.join(u',') : QStringLiteral("store")) << c.what;
    EXPECT_EQ(shown, c.fail == Fail::Prepare ? 2 : 1) << c.what;
    EXPECT_EQ(dialogs.Messages(), c.fail == Fail::Prepare
                                      ? QStringList{QStringLiteral("'x' ei ole sobiv kuupäev")}
                                      : QStringList())
        << c.what;
    // A kept dialog stays for the next launch; one made for it is gone.
    EXPECT_EQ(!dialog.isNull(), c.keptDialog) << c.what;
    EXPECT_EQ(dialogs.screenCursor(), CursorShape::Default) << c.what;

    // A refused value still ends with a window, since its second answer passes. A window closed
    // during its run does not count, although no error was thrown.
    const bool windowExpected = c.accept && (c.fail == Fail::None || c.fail == Fail::Prepare);
    EXPECT_EQ(window != nullptr, windowExpected) << c.what;
    // Left out where run() was never reached, after a cancel or a window that could not be made:
    // the recorded values would still be their initial ones.
    if (c.accept && c.fail != Fail::Window) {
        EXPECT_EQ(cursorWhileMaking, CursorShape::SqlWait) << c.what;
        EXPECT_EQ(cursorWhileRunning, CursorShape::SqlWait) << c.what;
        EXPECT_EQ(visibleInRun, c.show == TReportShow::AreaThenRun) << c.what;
        EXPECT_EQ(inAreaInRun, c.show == TReportShow::AreaThenRun) << c.what;
    }
    // A closed window is deleted only when this event is delivered, so made could still be set if
    // it were checked any earlier.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A failed or closed window does not stay behind, nor its frame.
    if (!windowExpected) {
        EXPECT_TRUE(made.isNull()) << c.what;
        EXPECT_TRUE(area.subWindowList().isEmpty()) << c.what;
        return;
    }
    ASSERT_FALSE(made.isNull()) << c.what;
    EXPECT_TRUE(window->isVisible()) << c.what;
    EXPECT_EQ(window->TSActionId, QStringLiteral("PROOV")) << c.what;
    ASSERT_TRUE(window->TSParams) << c.what;
    EXPECT_EQ(*window->TSParams, (QStringList{QStringLiteral("A=1"), QStringLiteral("B=kaks")})) << c.what;
    // Both area modes must end inside a subwindow and RunThenShow as a window of its own.
    // Visibility during the run differs: there only AreaThenRun is already showing.
    const bool inArea = qobject_cast<QMdiSubWindow*>(window->parentWidget()) != nullptr;
    EXPECT_EQ(inArea, c.show != TReportShow::RunThenShow) << c.what;
    EXPECT_EQ(window->isWindow(), c.show == TReportShow::RunThenShow) << c.what;
    window->close();
}

// The refused value has null as its thrown text because the launch deals with that error itself.
// The run fails once in the area and once before showing, as the first has a frame to remove as
// well as the window.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportLaunch,
    ::testing::Values(LaunchCase{"shown in the area, then run", true, Fail::None, TReportShow::AreaThenRun,
                                 false, false, true, nullptr},
                      LaunchCase{"run, then shown in the area, from a link's list", true, Fail::None,
                                 TReportShow::RunThenArea, false, true, true, nullptr},
                      LaunchCase{"run, then shown on its own, with a kept dialog", true, Fail::None,
                                 TReportShow::RunThenShow, true, false, false, nullptr},
                      LaunchCase{"cancelled: nothing made", false, Fail::None, TReportShow::AreaThenRun,
                                 false, false, true, nullptr},
                      LaunchCase{"cancelled with a kept dialog and a link's list", false, Fail::None,
                                 TReportShow::AreaThenRun, true, true, false, nullptr},
                      LaunchCase{"a refused value: the message and the dialog again", true, Fail::Prepare,
                                 TReportShow::AreaThenRun, false, false, true, nullptr},
                      LaunchCase{"the window cannot be made", true, Fail::Window, TReportShow::AreaThenRun,
                                 false, false, true, "aken jäi tegemata"},
                      LaunchCase{"the run fails in the area", true, Fail::Run, TReportShow::AreaThenRun,
                                 false, false, true, "arvutus katkes"},
                      LaunchCase{"the run fails before showing", true, Fail::Run, TReportShow::RunThenShow,
                                 true, false, true, "arvutus katkes"},
                      LaunchCase{"an empty result closes the window", true, Fail::CloseInRun,
                                 TReportShow::AreaThenRun, false, false, true, nullptr}));

} // namespace
} // namespace zq::test
