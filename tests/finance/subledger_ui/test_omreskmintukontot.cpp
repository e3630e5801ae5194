// The multi-account sub-ledger window and its filter offscreen over the demo
// company: the selection as text, the four levels a module computed, the
// entry behind a movement, and how long the module lives with its windows.
#include "tests/finance/subledger_ui/reskontra_fixture.h"

#include "core/db/datasetmodel.h"
#include "core/db/memdataset.h"
#include "finance/subledger_ui/fmomreskmintukontot.h"
#include "finance/subledger_ui/fmomresmitukontotfil.h"
#include "finance/subledger_ui/reskmitukontot_command.h"

#include "ui/framework/fmmdibaas.h"
#include "ui/framework/savecomplist.h"
#include <QListWidget>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::subledger::TdmOMReskMitukontot;
using zq::subledger::TfmOMReskMintuKontot;

// Another window holding the module, as the credit-control window does.
struct HoldingWindow : zq::subledger::ReskVorm {
    // The shared pointer makes this window an owner, so the module stays alive until it is bound
    // to another module or to null, or the window itself is destroyed.
    std::shared_ptr<TdmOMReskMitukontot> hold;
    void BindDataModule(TdmOMReskMitukontot* module) override {
        // shared_from_this() needs a module that a shared_ptr already owns, which module()
        // provides through make_shared. A null module drops the reference, and that may be the one
        // that frees the module.
        hold = module ? module->shared_from_this() : nullptr;
    }
};

// Builds modules whose windows are recorded by the fixture. A test calls module(), sets a
// selection, shows the window and then finds it as windows.back().
class MituKontot : public ReskontraTest {
protected:
    // Each call gives a separate module, and the caller holds the first reference to it. The
    // window maker is set before the module is handed out, because ShowReskontraVorm() gets its
    // window from it.
    std::shared_ptr<TdmOMReskMitukontot> module() {
        auto m = std::make_shared<TdmOMReskMitukontot>(zq().GetFirmaBaas(), &zq().GetKeskbaas(),
                                                       zq().KPLAAN_ID(), dm.get());
        m->SetVormiTegijad(std::make_shared<TestWindows>(*this));
        return m;
    }

    // The sub-ledger windows the modules make, kept by the test.
    struct TestWindows final : zq::subledger::ReskVormiTegijad {
        // Keeps a reference to the fixture, so the fixture has to outlive any module that still
        // shares this maker.
        explicit TestWindows(MituKontot& test)
            : t(test) {}
        zq::subledger::ReskVorm* reskontraVorm(TdmOMReskMitukontot&) override {
            auto* w = new TfmOMReskMintuKontot(t.set.services, nullptr, &t);
            // With this attribute close() only posts the deletion. A test that wants the window
            // really gone must deliver the DeferredDelete events afterwards.
            w->setAttribute(Qt::WA_DeleteOnClose);
            t.windows << w;
            return w;
        }
        MituKontot& t;
    };

    // Two customers of the test on 1200: 950 owes 300 under contract 1 and
    // 40 without one; 951 paid its invoice of 100 in full.
    void debts() {
        // The amounts are chosen so that each level has its own figure: 950 comes to 300 + 40 =
        // 340 with a split by contract, and 951 to 100 - 100 = 0.
        allkonto(QStringLiteral("1200"), 950, QStringLiteral("Üks OÜ"));
        allkonto(QStringLiteral("1200"), 951, QStringLiteral("Kaks OÜ"));
        const QString k = QStringLiteral("1200");
        entry({k,
               950,
               {},
               QStringLiteral("EUR"),
               QDate(2026, 3, 1),
               QDate(2026, 3, 15),
               QStringLiteral("300"),
               {},
               1});
        // This entry names no contract, and the contract level shows it as LEPING_ID 0.
        entry({k,
               950,
               {},
               QStringLiteral("EUR"),
               QDate(2026, 4, 1),
               QDate(2026, 4, 15),
               QStringLiteral("40"),
               {}});
        entry({k,
               951,
               {},
               QStringLiteral("EUR"),
               QDate(2026, 3, 1),
               QDate(2026, 3, 15),
               QStringLiteral("100"),
               {}});
        // The payment has its amount in the eighth place, where the invoices have theirs in the
        // seventh. The returned id is kept so that a test can find the payment's row and check
        // which entry was opened.
        m_paid = entry({k,
                        951,
                        {},
                        QStringLiteral("EUR"),
                        QDate(2026, 3, 10),
                        QDate(2026, 3, 10),
                        {},
                        QStringLiteral("100")});
    }

    // Reads the list box as it is shown, top to bottom, so comparing the result checks the order
    // of the lines as well as their text.
    static QStringList lines(TfmOMReskMintuKontot& w) {
        QStringList out;
        auto* box = child<QListWidget>(w, QStringLiteral("ListBox1"));
        for (int i = 0; i < box->count(); ++i)
            out << box->item(i)->text();
        return out;
    }

    // "field=value ..." of every row of a grid's table.
    static QStringList rows(zq::db::MemDataSet& t, const QStringList& fields) {
        QStringList out;
        // Rows are read by number and the cursor is not moved with first() or next(). That matters
        // here because the contracts, accounts and movements follow the current head.
        for (int r = 0; r < t.fetchedCount(); ++r) {
            QStringList cells;
            // Cells are the formatted text, such as "340,00" with a decimal comma, and are trimmed
            // so that padding does not count.
            for (const QString& f : fields)
                cells << t.rowDisplayText(r, t.fieldByName(f)).trimmed();
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }

    // QPointer entries turn null when their window is deleted but stay in the list, so its size
    // counts the windows made, not the ones still open.
    QList<QPointer<TfmOMReskMintuKontot>> windows;
    int m_paid = 0;
};

// One selection for the module with the list lines and the caption it should give. An empty
// condition is expected to leave no line at all.
struct SelectionCase {
    const char* name;
    QString lopp, konto, allkonto, valuuta, arve;
    // A rate of 0 counts as none and gives no line; 0.05 is shown as "0,05".
    double viivis;
    // In the cases saldoValik 1 reads "ainult võlaga" and 3 adds the prepayments, while 7 is
    // unknown and gives no line. Sorteeri 0, 1 and 2 are name, code and balance; suund 0 gives the
    // purchase caption and 1 the sales one.
    int saldoValik, sorteeri, suund;
    QStringList expected;
    QString caption;
};

TEST_F(MituKontot, SelectionLinesAndCaption) {
    const SelectionCase cases[] = {
        {"only the choices",
         {},
         {},
         {},
         {},
         {},
         0,
         1,
         2,
         0,
         {QStringLiteral("Näita: ainult võlaga"), QStringLiteral("Sorteeri: saldo")},
         QStringLiteral("Ostureskontro")},
        {"every condition",
         QStringLiteral("31.12.2026"),
         QStringLiteral("1200"),
         QStringLiteral("950..951"),
         QStringLiteral("EUR"),
         QStringLiteral("5"),
         0.05,
         3,
         0,
         1,
         {QStringLiteral("Lõpukuupäev: 31.12.2026"), QStringLiteral("Konto(d): 1200"),
          QStringLiteral("Allkonto(d): 950..951"), QStringLiteral("Valuuta(d): EUR"),
          QStringLiteral("Viited: 5"), QStringLiteral("Viivisemäär: 0,05"),
          QStringLiteral("Näita: ainult võlaga või ettemaksuga"), QStringLiteral("Sorteeri: nimi")},
         QStringLiteral("Müügireskontro")},
        {"no rate, an unknown filter code",
         QStringLiteral("31.12.2026"),
         {},
         {},
         {},
         {},
         0,
         7,
         1,
         1,
         {QStringLiteral("Lõpukuupäev: 31.12.2026"), QStringLiteral("Sorteeri: kood")},
         QStringLiteral("Müügireskontro")},
    };
    // Every case gets its own module and window, so no condition set for one case can show up in
    // the next.
    for (const SelectionCase& c : cases) {
        auto m = module();
        m->SetLoppKuupaev(c.lopp);
        m->SetKontoFilter(c.konto);
        m->SetAllkontoFilter(c.allkonto);
        m->SetValuutaFilter(c.valuuta);
        m->SetArveFilter(c.arve);
        m->SetViiviseMaar(c.viivis);
        m->SetSaldoValik(c.saldoValik);
        m->SetSorteeri(c.sorteeri);
        m->SetSuund(c.suund);
        // The selection has to be complete before this call, since the lines are read straight
        // after it. BuildPaisSql() is not called in this test, so the lines depend on the setters
        // alone.
        ASSERT_TRUE(m->ShowReskontraVorm());
        TfmOMReskMintuKontot& w = *windows.back();
        EXPECT_EQ(lines(w), c.expected) << c.name;
        EXPECT_EQ(w.windowTitle(), c.caption) << c.name;
        w.close();
    }
}

// The window's areas lie behind splitters named by what they part; their
// positions are kept under the splitters' earlier names, so that the
// positions users saved come back.
TEST_F(MituKontot, TheSplittersAreNamedByTheAreasTheyPart) {
    auto m = module();
    ASSERT_TRUE(m->ShowReskontraVorm());
    TfmOMReskMintuKontot& w = *windows.back();
    auto* areas = child<QSplitter>(w, QStringLiteral("splAlad"));
    EXPECT_EQ(areas->orientation(), Qt::Vertical);
    auto* heads = child<QSplitter>(w, QStringLiteral("splPais"));
    // A QSplitter becomes the parent of the widgets put into it, so comparing parentWidget() shows
    // that the inner splitters are panes of splAlad.
    EXPECT_EQ(heads->parentWidget(), areas);
    // indexOf() gives 0 for the first pane and -1 for a widget that is no pane of the splitter, so
    // this checks both that the heads grid is there and that it comes first.
    EXPECT_EQ(heads->indexOf(child<QWidget>(w, QStringLiteral("DBGrid1"))), 0);
    auto* middle = child<QSplitter>(w, QStringLiteral("splLepingudKontod"));
    EXPECT_EQ(middle->parentWidget(), areas);
    EXPECT_EQ(middle->orientation(), Qt::Horizontal);
    // The controls a window keeps are registered as it is made.
    if (!w.SaveList->FindCompInfo(areas))
        static_cast<zq::ui::TfmMDIBaas&>(w).RegisterSaveControls();
    // Ties each splitter to the key its position is stored under, for example splPais to
    // "Splitter2". The first pair spells out its type because the braced pairs after it cannot be
    // deduced by themselves.
    for (const auto& [splitter, key] : {std::pair<QSplitter*, const char*>{areas, "Splitter1"},
                                        {heads, "Splitter2"},
                                        {middle, "Splitter3"}}) {
        const zq::ui::TSaveCompInfo* saved = w.SaveList->FindCompInfo(splitter);
        // An assertion rather than an expectation, since the next check reads through the pointer.
        ASSERT_NE(saved, nullptr) << key;
        EXPECT_EQ(saved->Key, QString::fromLatin1(key));
    }
    w.close();
}

// Walks the levels from the top down: the current head decides the contracts, the current contract
// the accounts, and those the movements. Moving the head must refill everything below it.
TEST_F(MituKontot, ShowsHeadsContractsAccountsAndMovements) {
    debts();
    auto m = module();
    m->SetParams(QStringLiteral("1200"), QStringLiteral("950..951"), {}, {}, QStringLiteral("01.01.1900"),
                 QStringLiteral("31.12.2026"), 1, 1, 0, 0, QStringLiteral("30;60"), {}, false);
    // Runs after SetParams() and before the window is shown, so the window finds the heads of this
    // selection ready.
    m->BuildPaisSql();
    ASSERT_TRUE(m->ShowReskontraVorm());
    TfmOMReskMintuKontot& w = *windows.back();
    EXPECT_EQ(w.GetDataModule(), m.get());
    // 950 sums both its invoices, 300 + 40 = 340. The settled 951 stays in the list with 0,00
    // under these parameters.
    EXPECT_EQ(rows(w.dsPais(), {QStringLiteral("KOOD"), QStringLiteral("NIMI"), QStringLiteral("VAL_KOOD"),
                                QStringLiteral("SALDO_LOPUKS")}),
              (QStringList{QStringLiteral("950 Üks OÜ EUR 340,00"), QStringLiteral("951 Kaks OÜ EUR 0,00")}));
    // The first head is current without any click. Its balance splits into 40 without a contract
    // and 300 under contract 1, in the order of the contract number.
    EXPECT_EQ(rows(w.dsLepingud(), {QStringLiteral("LEPING_ID"), QStringLiteral("SALDO_LOPUKS")}),
              (QStringList{QStringLiteral("0 40,00"), QStringLiteral("1 300,00")}));
    // The account shows 40,00 and not 340,00, because the accounts belong to the current contract,
    // which is the first row, 0.
    EXPECT_EQ(rows(w.dsKontod(), {QStringLiteral("KONTO_NR"), QStringLiteral("SALDO_LOPUKS")}),
              QStringList{QStringLiteral("1200 40,00")});
    // The invoice, then the account's totals rows, which have no entry.
    const QStringList movements =
        rows(w.dsReskLiikumised(),
             {QStringLiteral("DOK_KUUP"), QStringLiteral("ARVE_SALDO"), QStringLiteral("HEAD_ID")});
    ASSERT_GE(movements.size(), 2);
    EXPECT_EQ(movements.front(), QStringLiteral("01.04.2026 40,00 90001"));
    // The double click acts on the current movement, so the cursor is first put on the last row,
    // which is one of the totals.
    w.dsReskLiikumised().last();
    w.DBGrid4DblClick();
    EXPECT_EQ(shownEntries, QList<int>()) << "a totals row opens nothing";
    EXPECT_FALSE(w.dsKoond().isEmpty());
    auto* grid = child<QTableView>(w, QStringLiteral("DBGrid1"));
    EXPECT_EQ(grid->model()->rowCount(), 2);

    // The second head: its paid invoice and the payment, and the payment's
    // entry opens from the movements.
    w.dsPais().setRecNo(2);
    // Record numbers of a data set start at 1 and the module's head index at 0, so record 2 is
    // index 1.
    EXPECT_EQ(m->PaisIndex(), 1);
    // Nothing but the head's cursor was moved, yet the contracts are now those of 951: one row
    // without a contract, 100 - 100 = 0.
    EXPECT_EQ(rows(w.dsLepingud(), {QStringLiteral("LEPING_ID"), QStringLiteral("SALDO_LOPUKS")}),
              QStringList{QStringLiteral("0 0,00")});
    // locate() also moves the cursor to the payment, which is what the double click below depends
    // on. It is asserted so that a miss does not open some other row.
    ASSERT_TRUE(w.dsReskLiikumised().locate(QStringLiteral("HEAD_ID"), m_paid));
    w.DBGrid4DblClick();
    // The list has the payment alone, which also confirms that the earlier double click on the
    // totals row added nothing.
    EXPECT_EQ(shownEntries, QList<int>{m_paid});
}

TEST_F(MituKontot, TheWindowsHoldTheModule) {
    // A weak pointer watches the module without owning it; a shared one here would keep the module
    // alive and spoil every check below.
    std::weak_ptr<TdmOMReskMitukontot> alive;
    {
        // This reference ends with the block, so after it only the window can keep the module
        // alive.
        auto m = module();
        alive = m;
        ASSERT_TRUE(m->ShowReskontraVorm());
    }
    ASSERT_FALSE(alive.expired()) << "the window holds it";
    windows.back()->close();
    // No event loop runs in the test, so the posted deletion of the window is delivered by hand.
    // Without this the window would still hold the module at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.expired()) << "closing the last window frees the module";

    HoldingWindow credit;
    {
        auto m = module();
        alive = m;
        // Binds the module to the second window, whose hold becomes another owner beside the
        // ledger window.
        m->SetProbleemiVorm(&credit);
        ASSERT_TRUE(m->ShowReskontraVorm());
    }
    windows.back()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(alive.expired()) << "the credit-control window still holds it";
    // The module outlives its window here, so it has to forget the pointer once the window is
    // deleted; a stale one would be used by the next ShowReskontraVorm().
    EXPECT_EQ(alive.lock()->GetReskontraVorm(), nullptr);
    // Asked again, the module makes a new window.
    ASSERT_TRUE(alive.lock()->ShowReskontraVorm());
    // One window of the first module and two of the second; the closed ones are still counted.
    EXPECT_EQ(windows.size(), 3);
    windows.back()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The temporary from lock() keeps the module alive while the call unbinds the last window. It
    // ends with this statement, so the module is freed after the call and not in the middle of it.
    alive.lock()->SetProbleemiVorm(nullptr);
    EXPECT_TRUE(alive.expired());
}

TEST_F(MituKontot, FilterHasOneDateTheNewEditsAndFourChoices) {
    {
        zq::subledger::TfmOMResMituKontotFil f(set.services, nullptr, QStringLiteral("MYYGIRESK_MITUKONTOT"),
                                               remembering());
        // The window must be shown first, because isVisible() is false for every child of a hidden
        // window. The checks for hidden fields would then prove nothing.
        f.show();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Reskontra"));
        EXPECT_FALSE(f.IsAlgusKuupRequired());
        for (const char* hidden :
             {"edP_KUUP_ALG", "edP_KONTO_LOPP", "btOtsiKontoAlg", "btOtsiKontoLopp", "ed_P_AK_LOPP",
              "btOtsiAKAlg", "btOtsiValuuta", "ed_P_VAL_KUNI", "ed_P_ARVE_LOPP", "btOtsiArveAlg",
              "cbArvedEraldi", "cbLepingudEraldi", "cbValEraldi"})
            EXPECT_FALSE(child<QWidget>(f, QString::fromLatin1(hidden))->isVisible()) << hidden;
        EXPECT_TRUE(child<QWidget>(f, QStringLiteral("ed_P_KUUP_LOPP"))->isVisible());
        QStringList choices;
        // Taking direct children only leaves out buttons nested deeper. The order found is the
        // order of the choices, which the click on index 2 below relies on.
        for (QRadioButton* b : child<QGroupBox>(f, QStringLiteral("rgValik"))
                                   ->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            choices << b->text();
        EXPECT_EQ(choices, (QStringList{QStringLiteral("Kõik"), QStringLiteral("Maksmata"),
                                        QStringLiteral("Ettemaksud"), QStringLiteral("Võlg v. ettemaks")}));
        // The end date is emptied on purpose: the window must still accept, and today's date is
        // filled in later.
        typeInto(child<QLineEdit>(f, QStringLiteral("ed_P_KUUP_LOPP")), {});
        typeInto(child<QLineEdit>(f, QStringLiteral("edP_KONTO_ALG")), QStringLiteral("1200"));
        typeInto(child<QLineEdit>(f, QStringLiteral("edViivis")), QStringLiteral("0,05"));
        typeInto(child<QLineEdit>(f, QStringLiteral("edMurdePaevad")), QStringLiteral("15,39"));
        click(child<QGroupBox>(f, QStringLiteral("rgValik"))
                  ->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)
                  .at(2));
        QTest::mouseClick(child<QPushButton>(f, QStringLiteral("btOk")), Qt::LeftButton);
        EXPECT_EQ(f.result(), QDialog::Accepted)
            << "an empty end date is no error: " << dialogs.Messages().join(QLatin1Char('|')).toStdString();
        // The values into the module: the whole history, today as the end,
        // the rate as a number and "Ettemaksud" as the prepayments' code.
        auto m = module();
        zq::subledger::FillReskMitukontotSelection(f, *m, 1, QStringLiteral(".:/-,"));
        EXPECT_EQ(m->AlgKuupaevDate(), QDate(1900, 1, 1));
        EXPECT_EQ(m->LoppKuupaevDate(), QDate::currentDate());
        EXPECT_EQ(m->KontoFilter(), QStringLiteral("1200"));
        EXPECT_DOUBLE_EQ(m->ViiviseMaar(), 0.05);
        EXPECT_EQ(m->SaldoValik(), 2);
        EXPECT_EQ(m->MurdePaevad(), QStringLiteral("15,39"));
        // Stores the values for the second window below. The first one is destroyed with this
        // block, so what the second shows can only have come through the stored parameters.
        f.SaveParams(nullptr);
    }
    zq::subledger::TfmOMResMituKontotFil again(set.services, nullptr, QStringLiteral("MYYGIRESK_MITUKONTOT"),
                                               remembering());
    again.LoadParams(nullptr);
    EXPECT_EQ(child<QLineEdit>(again, QStringLiteral("edViivis"))->text(), QStringLiteral("0,05"));
    EXPECT_EQ(child<QLineEdit>(again, QStringLiteral("edMurdePaevad"))->text(), QStringLiteral("15,39"));
    // Clearing must also empty the rate and the day limits, which were loaded just before, so
    // empty edits here are not simply their starting state.
    again.btPuhastaClick();
    EXPECT_EQ(child<QLineEdit>(again, QStringLiteral("edViivis"))->text(), QString());
    EXPECT_EQ(child<QLineEdit>(again, QStringLiteral("edMurdePaevad"))->text(), QString());
}

TEST_F(MituKontot, TheLauncherShowsTheWindowWithItsLink) {
    debts();
    zq::subledger::TReskMitukontotContext c{*m_context, {}, {}, nullptr};
    remembering();
    c.saveBox = &saveBox;
    c.apartBox = &apartBox;
    // The answer has to be registered before the launcher is called, because the launcher stays
    // inside the modal filter until it is closed.
    whenModal([this](QWidget* modal) {
        auto& f = *static_cast<QDialog*>(modal);
        filterCaption = f.windowTitle();
        typeInto(child<QLineEdit>(f, QStringLiteral("ed_P_KUUP_LOPP")), QStringLiteral("31.12.2026"));
        typeInto(child<QLineEdit>(f, QStringLiteral("edP_KONTO_ALG")), QStringLiteral("1200"));
        typeInto(child<QLineEdit>(f, QStringLiteral("ed_P_AK_ALG")), QStringLiteral("950..951"));
        typeInto(child<QLineEdit>(f, QStringLiteral("edViivis")), QStringLiteral("0,05"));
        QTest::mouseClick(child<QPushButton>(f, QStringLiteral("btOk")), Qt::LeftButton);
        // If the window refuses the input, OK leaves it open. Rejecting it ends the modal loop, so
        // the test fails at the null check with the messages instead of hanging.
        if (f.isVisible())
            f.reject();
    });
    QPointer<TfmOMReskMintuKontot> w = zq::subledger::ShowReskMitukontot(c, 1);
    ASSERT_FALSE(w.isNull()) << dialogs.Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(filterCaption, QStringLiteral("Reskontra"));
    EXPECT_EQ(w->TSActionId, QStringLiteral("MYYGIRESK_MITUKONTOT"));
    ASSERT_TRUE(w->TSParams);
    // The saved parameters carry the rate as it was typed, with the comma, not as a converted
    // number.
    EXPECT_TRUE(w->TSParams->join(QLatin1Char('|')).contains(QStringLiteral("VIIVIS=0,05")))
        << w->TSParams->join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->dsPais().fetchedCount(), 2);
    EXPECT_TRUE(lines(*w).contains(QStringLiteral("Viivisemäär: 0,05")));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Müügireskontro"));
    // Only a weak pointer is taken, so the test does not become an owner. That the module is gone
    // after the close shows that the launcher kept no reference either.
    std::weak_ptr<TdmOMReskMitukontot> alive = w->GetDataModule()->weak_from_this();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.expired());
}

TEST_F(MituKontot, ProblemDebtorsRate) {
    // Empty and blank text fall back to 0.5, while a given rate may use a comma or a point: "0,7"
    // and "0.7" both give 0.7.
    const std::pair<const char*, double> cases[] = {
        {"", 0.5}, {"  ", 0.5}, {"0,7", 0.7}, {"0.7", 0.7}, {"1", 1}};
    for (const auto& [text, rate] : cases)
        EXPECT_DOUBLE_EQ(zq::subledger::ProbleemseViiviseMaar(QString::fromLatin1(text)), rate) << text;
}

} // namespace
} // namespace zq::test
