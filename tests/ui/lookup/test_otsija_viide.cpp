// The reference pick of entry rows: the broker's loop over the references
// list ("Viited", the registers' window, offscreen with real key events) and
// the open-items list, and the engine's typed-reference handler over it.

#include "core/db/querydataset.h"
#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_reaviide.h"
#include "registers/fmarvedlist.h"
#include "registers/register_pickers_finance.h"
#include "tests/ledger/journal/kanne_test_broker.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "ui/lookup/otsija.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::journal::TViideOtsing;
using zq::lookup::TAutoRefChoice;
using zq::lookup::TAutoRefListArgs;
using zq::registers::TfmArvedList;

// The open-items list as the user works it: each showing takes the next
// close result of the script (with kViideListOk the item below).
class ScriptedAutoRefList : public zq::lookup::TAutoRefListWindow {
public:
    // Lives in the test and not in the window, because the broker receives the window as a
    // unique_ptr and its life ends out of the test's hands. The argument sets are stored as
    // copies, so they can be examined after the pick.
    struct Log {
        std::vector<TAutoRefListArgs> shown;
        std::vector<int> results;
        // Counts constructions, which tells one window shown several times from a new window for
        // each showing.
        int made = 0;
        bool koguVolaSaldo = false; // the user's box state when OK is pressed
    };
    explicit ScriptedAutoRefList(Log& log)
        : m_log(log) {
        ++m_log.made;
    }
    int Show(const TAutoRefListArgs& args, TAutoRefChoice& choice) override {
        m_log.shown.push_back(args);
        // The arguments are recorded first, so the size less one is the index of this showing: the
        // first takes results[0]. A showing beyond the script makes at() throw instead of going on
        // with a made-up answer.
        const int result = m_log.results.at(m_log.shown.size() - 1);
        // With any other result the choice is left as it came, as when the user leaves the list
        // without taking an item.
        if (result == zq::lookup::kViideListOk) {
            choice.arveId = QStringLiteral("3");
            choice.kontoNr = QStringLiteral("2000");
            choice.valKood = QStringLiteral("EUR");
            choice.volg = zq::Decimal::fromString(u"150");
            choice.dims.projektId = QStringLiteral("2");
            choice.koguVolaSaldo = m_log.koguVolaSaldo;
        }
        return result;
    }

private:
    Log& m_log;
};

class OtsijaViideTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        broker = std::make_unique<zq::lookup::TdmOtsija>(zq());
        zq::registers::installFinanceRegisterPickers(*broker, set.services);
    }
    void TearDown() override {
        // The entry engine works through kanneBroker, whose callback reaches the lookup broker, so
        // it goes first. The broker goes before the base's data.
        kanne.reset();
        broker.reset();
        RegisterTest::TearDown();
    }
    // The broker calls this factory for its window. The window refers to autoLog itself, so a test
    // may assign a fresh Log between picks without installing the factory again.
    void installAutoRefList() {
        broker->AutoRefList =
            [this](zq::db::Transaction&) -> std::unique_ptr<zq::lookup::TAutoRefListWindow> {
            return std::make_unique<ScriptedAutoRefList>(autoLog);
        };
    }
    // Builds the request of an entry row on account 1200 for 100 EUR. The pool selects the list
    // the pick starts with: 0 for the references list, 1 or 2 for a side of the open items. An
    // allkontoNr of 0 makes a row without a sub-account.
    TViideOtsing request(int pool, int allkontoNr = 2) {
        TViideOtsing r;
        r.transaction = &zq().trBaasAndmed();
        r.pool = pool;
        r.kontoNr = QStringLiteral("1200");
        r.allkontoNr = allkontoNr;
        r.reaVal = QStringLiteral("EUR");
        r.kandeVal = QStringLiteral("EUR");
        r.summa = zq::Decimal::fromString(u"100");
        r.valikLubatud = true;
        return r;
    }
    // Runs the step on the references list once it is shown modally.
    void onViited(std::function<void(TfmArvedList&)> step) {
        // The step is captured by value because it runs later, inside the modal window, when the
        // parameter of onViited is gone.
        whenModal([step](QWidget* w) {
            auto* list = qobject_cast<TfmArvedList*>(w);
            ASSERT_NE(list, nullptr);
            step(*list);
        });
    }

    std::unique_ptr<zq::lookup::TdmOtsija> broker;
    ScriptedKanneBroker kanneBroker;
    std::unique_ptr<zq::journal::TdmKanne> kanne;
    ScriptedAutoRefList::Log autoLog;
};

// Drives the pick through the open-items list alone. The request is both input and output: its
// pool says where to start and afterwards tells the list the row came from, or -1 after a cancel.
TEST_F(OtsijaViideTest, TheUserMovesBetweenTheListsUntilARowIsTakenOrThePickIsCancelled) {
    installAutoRefList();
    struct Case {
        const char* name;
        int pool;
        int allkontoNr;
        std::vector<int> autoResults;
        QString expected;
        int poolAfter;
        std::vector<int> modesShown;
    };
    using namespace zq::lookup;
    // In the second case the pick starts in mode 1, the button leads to 2, pressed again it leads
    // back to 1, and OK takes item 3 there. The modes shown are therefore 1, 2, 1 and the final
    // pool is 1.
    const std::vector<Case> cases = {
        {"mode 1 opens the credit debts at once", 1, 2, {kViideListOk}, QStringLiteral("3"), 1, {1}},
        {"the other-side button switches the sides and back",
         1,
         2,
         {kViideListTeineVool, kViideListTeineVool, kViideListOk},
         QStringLiteral("3"),
         1,
         {1, 2, 1}},
        {"a cancel in the open items", 2, 2, {0}, QString(), -1, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the shown arguments and the window count of the case before, without which the
        // index into the results would run on.
        autoLog = {};
        autoLog.results = c.autoResults;
        TViideOtsing r = request(c.pool, c.allkontoNr);
        EXPECT_EQ(broker->PickViideForEntry(r), c.expected);
        EXPECT_EQ(r.pool, c.poolAfter);
        std::vector<int> modes;
        for (const TAutoRefListArgs& a : autoLog.shown)
            modes.push_back(a.mode);
        EXPECT_EQ(modes, c.modesShown);
        EXPECT_EQ(autoLog.made, 1); // one window for the whole pick
        // The credit debts see the amount negated.
        EXPECT_EQ(autoLog.shown[0].summa.toString(),
                  c.pool == 1 ? QStringLiteral("-100") : QStringLiteral("100"));
        // The amount and the project come from the scripted choice, so they show that the whole
        // choice is copied into the request and not just the returned id.
        if (!c.expected.isEmpty()) {
            EXPECT_TRUE(r.valitudMidagi);
            EXPECT_EQ(r.volg, zq::Decimal::fromString(u"150"));
            EXPECT_EQ(r.dims.projektId, QStringLiteral("2"));
        }
    }
}

// Runs two picks: one without a sub-account that is cancelled, and one with a sub-account that
// goes to the open items and returns.
TEST_F(OtsijaViideTest, TheReferencesListOffersTheDebtSearchOnlyForARowWithASubAccount) {
    installAutoRefList();
    // Without a sub-account a mode of 1 becomes 0: the references list,
    // without the debt buttons, searched by the proposed name.
    autoLog = {};
    bool shown = false;
    onViited([&](TfmArvedList& list) {
        shown = true;
        EXPECT_FALSE(zq::test::child<QPushButton>(list, QStringLiteral("btOtsiKrVolg"))->isVisible());
        EXPECT_EQ(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi"))->text(),
                  QStringLiteral("LL-8812"));
        EXPECT_EQ(column(list, QStringLiteral("ARVE_ID")), QStringList{QStringLiteral("3")});
        QTest::keyClick(&list, Qt::Key_Escape);
    });
    // Asks for mode 1 but has no sub-account, so the pick is expected to start in the references
    // list.
    TViideOtsing r = request(1, 0);
    r.searchText = QStringLiteral("LL-8812");
    EXPECT_TRUE(broker->PickViideForEntry(r).isEmpty());
    // The checks inside the step count only if the step ran, which this flag proves.
    EXPECT_TRUE(shown);
    EXPECT_EQ(r.pool, -1);
    EXPECT_TRUE(autoLog.shown.empty());

    // With one: "Otsi K&r. võlg" opens the credit debts, "&Loetelu" brings
    // the same references list back, and Enter takes its row.
    autoLog = {};
    autoLog.results = {zq::lookup::kViideListLoetelu};
    int shownTimes = 0;
    // A named std::function, captured by reference, so that it can arm itself again for the second
    // showing. It has to live until PickViideForEntry has returned.
    std::function<void(TfmArvedList&)> step = [&](TfmArvedList& list) {
        ++shownTimes;
        if (shownTimes == 1) {
            EXPECT_TRUE(zq::test::child<QPushButton>(list, QStringLiteral("btOtsiKrVolg"))->isVisible());
            EXPECT_EQ(zq::test::child<QLineEdit>(list, QStringLiteral("edID"))->text(), QStringLiteral("3"));
            // Armed before the click: from there the list closes, the open items answer and the
            // list opens again, all within the one PickViideForEntry call, with no later place for
            // the test to step in.
            onViited(step);
            QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btOtsiKrVolg")),
                              Qt::LeftButton);
            return;
        }
        // The start text is still in the id field, so the detour through the open items has not
        // lost the search.
        EXPECT_EQ(zq::test::child<QLineEdit>(list, QStringLiteral("edID"))->text(), QStringLiteral("3"));
        QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Return);
    };
    onViited(step);
    TViideOtsing again = request(0);
    again.startText = QStringLiteral("3");
    EXPECT_EQ(broker->PickViideForEntry(again), QStringLiteral("3"));
    EXPECT_EQ(shownTimes, 2);
    // The row was taken in the references list, so the pool is 0 although the open items were
    // visited in between.
    EXPECT_EQ(again.pool, 0);
    ASSERT_EQ(autoLog.shown.size(), 1u);
    EXPECT_EQ(autoLog.shown[0].mode, 1);
}

// The state of the box passes from the user's choice to the request and to the broker, and from
// the broker into the next showing.
TEST_F(OtsijaViideTest, TheWholeBalanceStateIsKeptForThePrograms) {
    installAutoRefList();
    EXPECT_FALSE(broker->KoguVolaSaldo);
    autoLog = {};
    autoLog.results = {zq::lookup::kViideListOk, zq::lookup::kViideListOk};
    autoLog.koguVolaSaldo = true;
    TViideOtsing r = request(2);
    broker->PickViideForEntry(r);
    EXPECT_TRUE(r.koguVolaSaldo);
    EXPECT_TRUE(broker->KoguVolaSaldo);
    // A new request that carries nothing over from r, so a ticked box in the second showing can
    // only come from what the broker kept.
    TViideOtsing next = request(2);
    broker->PickViideForEntry(next);
    EXPECT_TRUE(autoLog.shown[1].koguVolaSaldo);
    EXPECT_TRUE(autoLog.shown[1].showKoguVolaSaldo);
}

// Joins the entry engine to the real lookup broker: PickRowViide builds the request, the callback
// passes it on, and the picked reference is written into the engine's row.
TEST_F(OtsijaViideTest, ATypedReferenceIsFoundInTheListAndWrittenToTheRow) {
    kanne = std::make_unique<zq::journal::TdmKanne>(zq(), nullptr, nullptr, &kanneBroker);
    kanneBroker.pickViideForEntry = [this](TViideOtsing& r) { return broker->PickViideForEntry(r); };
    ASSERT_GT(kanne->NewKanne(0), 0);
    zq::db::QueryDataSet& rows = kanne->quKandeRead();
    // The row needs its account and currency before the pick and is left unposted, since the
    // reference is written into it while it is being edited.
    rows.append();
    rows.setValue(QStringLiteral("KONTO_NR"), QStringLiteral("1200"));
    rows.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));

    // The user typed "ma-2026" into the row's reference: the list shows the
    // matching references; Down and Enter take the second.
    QString second;
    onViited([&](TfmArvedList& list) {
        EXPECT_EQ(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi"))->text(),
                  QStringLiteral("ma-2026"));
        const QStringList ids = column(list, QStringLiteral("ARVE_ID"));
        ASSERT_GE(ids.size(), 2);
        // Puts the cursor on the first row, so that one Down lands on the second.
        list.GetDataSet()->first();
        QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Down);
        // Read before Enter is sent, because Enter takes the row and closes the list.
        second = list.GetDataSet()->value(QStringLiteral("ARVE_ID")).toString().trimmed();
        QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_Return);
    });
    kanne->Viide().PickRowViide(QStringLiteral("ma-2026"));
    // Stays empty if the list never opened or the step stopped early; the comparison below would
    // then prove nothing.
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(rows.value(QStringLiteral("ARVE_ID")).toString(), second);
    EXPECT_TRUE(rows.isEditing()); // the entry window saves the row

    // Escape leaves the row as it was.
    onViited([](TfmArvedList& list) { QTest::keyClick(&list, Qt::Key_Escape); });
    kanne->Viide().PickRowViide(QStringLiteral("1"));
    // Still the reference of the first pick: a cancelled list must neither clear the field nor
    // write the typed "1" into it.
    EXPECT_EQ(rows.value(QStringLiteral("ARVE_ID")).toString(), second);
    // The unsaved row is dropped before the entry it belongs to is cancelled.
    rows.cancel();
    kanne->CancelKanne(true);
}

} // namespace
} // namespace zq::test
