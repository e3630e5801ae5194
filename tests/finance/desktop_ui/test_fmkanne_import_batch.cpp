// An entry window that a plug-in import opened on its module: cancelling
// the entry or stopping the batch asks "Kas katkestame impordi ?", and Yes
// ends the import as interrupted and lets go of the module, which stays
// with the import, without taking the next transaction.

#include "posting/desktop/kanneimport_run.h"
#include "tests/finance/desktop_ui/kanne_window_fixture.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using zq::util::DialogAnswer;

namespace {

int g_ended = 0;

class KanneImportBatch : public zq::test::KanneWindowTest, public TKanneContinuation {
protected:
    void ContinueAfter(TfmKanne&) override { ++continued; }
    void TearDown() override {
        if (window)
            delete window->parentWidget();
        module.reset();
        KanneWindowTest::TearDown();
    }
    // A window in batch mode over a module whose plug-in session is open.
    TfmKanne* importWindow() {
        module = std::make_unique<TdmKanneDesktop>(zq(), *broker);
        TKanneImportRun& run = module->importRun();
        run.handle = &session;
        run.dll.Lopeta = [](void*) { ++g_ended; };
        module->NewKanne(0);
        auto* w = new TfmKanne(set.services, *windows, nullptr, false, module.get(), this);
        w->BatchMode = true;
        w->UpdateButtons();
        area->addSubWindow(w)->show();
        window = w;
        return w;
    }
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qWait(10);
    }

    int session = 0;
    std::unique_ptr<TdmKanneDesktop> module;
    QPointer<TfmKanne> window;
    int continued = 0;
};

TEST_F(KanneImportBatch, CancellingOrStoppingAsksWhetherTheImportStops) {
    struct Case {
        const char* name;
        bool stop; // the batch's stop command, else the entry's cancel button
        DialogAnswer answer;
        bool ended, closed;
    };
    const Case cases[] = {
        {"cancel, yes", false, DialogAnswer::Yes, true, true},
        {"cancel, no", false, DialogAnswer::No, false, true},
        {"stop, yes", true, DialogAnswer::Yes, true, true},
        {"stop, no", true, DialogAnswer::No, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_ended = 0;
        continued = 0;
        TfmKanne* w = importWindow();
        dialogs.Answer(c.answer, QStringLiteral("Kas katkestame impordi ?"));
        // The window that keeps its entry asks about it when it closes.
        if (c.stop == (c.answer == DialogAnswer::Yes))
            dialogs.Answer(DialogAnswer::No, QStringLiteral("Andmeid on muudetud, kas salvestame"));
        if (c.stop) {
            zq::test::child<QAction>(w, QStringLiteral("mnuKatkestaBatch"))->trigger();
        } else {
            zq::test::child<QPushButton>(w, QStringLiteral("btTyhista"))->setFocus();
            QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btTyhista")), Qt::Key_Space);
        }
        settle();
        EXPECT_EQ(dialogs.Problems(), QStringList());
        EXPECT_EQ(g_ended, c.ended ? 1 : 0);
        EXPECT_EQ(module->IsImportSessionOpen(), !c.ended);
        EXPECT_EQ(window.isNull(), c.closed);
        // The module stays with the import: the window never frees it.
        ASSERT_NE(module.get(), nullptr);
        if (c.ended) {
            EXPECT_EQ(continued, 0);
        }
        if (window)
            delete window->parentWidget();
        module->importRun().handle = nullptr;
        module->CancelKanne(true);
    }
}

} // namespace
