// Typical entries of the demo company posted through the engine's interactive
// run: the variable dialog and the run's windows are scripted stand-ins that
// type the values a user would and answer as the user would; the entries go
// through the company's real procedures.

#include "ledger/autopost/continpvar.h"
#include "ledger/autopost/demo/demo_blob.h"
#include "ledger/autopost/demo/demo_typical_entries.h"
#include "tests/posting/desktop/desktop_fixture.h"
#include "tests/support/error_of.h"
#include "tests/support/konteeri_vars.h"

#include <QMap>

namespace zq::test {
namespace {

using zq::journal::ContInpVarList;
using zq::journal::TContInputResult;
using zq::journal::TdmKanne;
using zq::util::DialogAnswer;

// One showing of the dialog: what the user types (variable name → text, as
// the dialog would store it) and the button pressed.
struct InputStep {
    QMap<QString, QString> values;
    TContInputResult result;
};

// Plays one scripted step per showing and reports what it was given through references into the
// ScriptedRun, so that object must outlive the dialog.
class ScriptedInput : public zq::journal::TContInputDialog {
public:
    // The steps are taken by value and used up in this copy. A second dialog created within the
    // same run would therefore start again from the first step, so the tests with several steps
    // rely on one dialog serving all showings.
    ScriptedInput(ContInpVarList& vars, QList<InputStep> steps, QList<int>& modes, QStringList& defaults)
        : m_vars(vars)
        , m_steps(std::move(steps))
        , m_modes(modes)
        , m_defaults(defaults) {}
    void SetCaption(const QString& caption) override { m_defaults << QStringLiteral("caption:") + caption; }
    // Gives indexes into the full variable list, not a running count of the visible ones;
    // SetEditText() uses the same indexes with Get().
    QList<int> EditPositions() const override {
        QList<int> out;
        for (int i = 0; i < m_vars.Count(); ++i)
            if (!m_vars.Get(i)->Hidden)
                out << i;
        return out;
    }
    void SetEditText(int position, const QString& text) override {
        m_defaults << m_vars.Get(position)->name() + u'=' + text;
    }
    // The mode is noted before the check for missing steps, so a showing too many is still visible
    // in the list of modes.
    int Execute(int mode, int) override {
        m_modes << mode;
        // Without this a run that keeps asking would either never end or fail on an empty list
        // with no hint of the reason.
        if (m_steps.isEmpty())
            throw std::logic_error("the dialog was shown more often than scripted");
        const InputStep step = m_steps.takeFirst();
        for (auto it = step.values.cbegin(); it != step.values.cend(); ++it) {
            // Each name in a step must be a variable of the entry, since the result of Find() is
            // used directly.
            zq::autopost::ContInpVar* v = m_vars.Find(it.key());
            // Clearing comes first so that an empty text leaves the variable without a value, as
            // opposed to holding an empty string or keeping its earlier value.
            v->Clear();
            if (!it.value().isEmpty())
                v->SetAsString(it.value());
        }
        return int(step.result);
    }

private:
    ContInpVarList& m_vars;
    QList<InputStep> m_steps;
    QList<int>& m_modes;
    QStringList& m_defaults;
};

// The run's windows: what they were shown, and a modal entry window whose
// user answers the closing question with No (the entry's edit is cancelled).
class ScriptedRun : public zq::journal::TKanneInteractiveUi {
public:
    std::unique_ptr<zq::journal::TContInputDialog> CreateInputDialog(ContInpVarList& vars,
                                                                     zq::db::Transaction&) override {
        return std::make_unique<ScriptedInput>(vars, steps, modes, defaults);
    }
    void ShowCheckMessages(const QStringList& lines) override { checkLines << lines; }
    void HideCheckMessages() override {}
    // The values are copied at the moment of the call, so a test can compare them with the
    // engine's state after the run.
    void ShowInKanneWindow(TdmKanne& engine) override {
        shownHeadId = engine.HeadId();
        shownState = engine.GetState();
    }
    void ShowModalKanne(TdmKanne& engine, const QString& reason) override {
        reasons << reason;
        // The state has to be read before CancelKanne(), which ends the entry.
        modalState = engine.GetState();
        engine.CancelKanne(true);
    }
    void EndInteractiveRun() override { ++ended; }

    QList<InputStep> steps;
    QList<int> modes;
    QStringList defaults, checkLines, reasons;
    // The states start at -1 because 0 is a real state, that of a posted entry; -1 means the
    // window was never shown.
    int shownHeadId = 0, shownState = -1, modalState = -1, ended = 0;
};

const QString kPalk = QStringLiteral("PALK");

class KanneInteractive : public DesktopTest {
protected:
    // The base class goes first, since the engine it provides is configured on the lines after it.
    void SetUp() override {
        DesktopTest::SetUp();
        // No question about dates far from today.
        kanne->DateWarningDays = -1;
        kanne->InteractiveUi = &run;
    }
    // Entries of the transaction type by state.
    int entries(int state, const QString& tehLiik = kPalk) {
        return value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE TEH_LIIK = :T AND STATE = :S"),
                     {{QStringLiteral("T"), tehLiik}, {QStringLiteral("S"), state}})
            .toInt();
    }
    // Counts across all transaction types, so it also finds a leftover that never got its type.
    int newEntries() {
        return value(QStringLiteral(
                         "SELECT COUNT(*) FROM KANDE_HEAD WHERE STATE = 5 AND KANDE_SELGITUS IS NULL"))
            .toInt();
    }
    // KONTO_NR D_SUM K_SUM of the last posted entry of the type.
    QStringList lastRows() {
        // Reads in a transaction of its own, so only what the posting has committed can appear
        // here.
        QStringList out;
        zq::db::Transaction tr(sysFirma);
        tr.start();
        zq::db::Query q(tr,
                        QStringLiteral("SELECT R.KONTO_NR, R.D_SUM, R.K_SUM FROM KANDE_READ R WHERE "
                                       "R.HEAD_ID = (SELECT MAX(HEAD_ID) FROM KANDE_HEAD WHERE TEH_LIIK = "
                                       "'PALK' AND STATE = 0) ORDER BY R.REA_ID"));
        q.open();
        // Going through a double drops trailing zeros, so 250.00 is written as "250". A null
        // amount becomes 0, which keeps three parts in every line.
        auto number = [](const QVariant& v) {
            return QString::number(zq::Decimal::fromVariant(v).value_or(zq::Decimal()).toDouble());
        };
        while (q.next())
            out << q.value(0).toString().trimmed() + u' ' + number(q.value(1)) + u' ' + number(q.value(2));
        return out;
    }
    // A typical entry of its own: the demo payroll accrual with one change.
    void storeVariant(const QString& code, const std::function<void(zq::autopost::ContDesc&)>& change,
                      int kontId = 3399) {
        // The change is made to a fresh description in memory before it is turned into bytes, so
        // the demo company's own payroll entry stays as it was.
        auto desc = zq::autopost::demo::palgakuluDescription();
        change(*desc);
        // The description is stored first because the transaction type refers to it through
        // KONT_ID. Code and kontId must both be unused: a test that stores several variants has to
        // pass different ids or delete the earlier one.
        execAsOwner(
            sysFirma,
            {QStringLiteral(
                 "INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES (%1, 'Variant', :B)")
                 .arg(kontId),
             QStringLiteral(
                 "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, KONT_ID, KONT_OMA, "
                 "RES_OPT, AKTIIVNE, MAN_TYYPLAUSEND) VALUES ('MO', '%1', 'Variant', %2, 2, 0, 1, 1)")
                 .arg(code)
                 .arg(kontId)},
            {{QStringLiteral("B"), zq::autopost::demo::contDescBytes(*desc)}});
    }
    // The values are texts in the form the dialog stores, so the date is written day first. The
    // date matters in the lock test, where it falls inside the locked period.
    static InputStep palk(const QString& summa, TContInputResult result) {
        return {{{QStringLiteral("KUUP"), QStringLiteral("15.03.2026")},
                 {QStringLiteral("SUMMA"), summa},
                 {QStringLiteral("PERIOOD"), QStringLiteral("märts")}},
                result};
    }

    ScriptedRun run;
};

TEST_F(KanneInteractive, ChecksAndWarningsDecideWhatIsPosted) {
    struct Case {
        const char* name;
        QList<InputStep> steps;
        QList<DialogAnswer> answers; // the warning question
        // The number tells why the dialog is shown: 0 for a first showing, 1 after a warning was
        // answered No, 3 after a check failed or could not be evaluated.
        QList<int> modes;            // the dialog's showings
        int posted;                  // valid entries made
        QStringList lines;           // what the check window showed
    };
    // An amount of 6000 sets off the warning and -5 fails the check, while 1000 and 250 pass both.
    // Only a declined warning or a failed check reaches the check window; a warning answered Yes
    // leaves it empty.
    const Case cases[] = {
        {"no check holds: posted after save and finish",
         {palk(QStringLiteral("1000"), TContInputResult::SaveAndFinish)},
         {},
         {0},
         1,
         {}},
        {"a warning answered Yes: posted",
         {palk(QStringLiteral("6000"), TContInputResult::SaveAndFinish)},
         {DialogAnswer::Yes},
         {0},
         1,
         {}},
        {"a warning answered No: asked again, \"Loobu\" makes nothing",
         {palk(QStringLiteral("6000"), TContInputResult::SaveAndFinish),
          palk(QStringLiteral("6000"), TContInputResult::Finish)},
         {DialogAnswer::No},
         {0, 1},
         0,
         {QStringLiteral("Suur palgasumma: 6000")}},
        {"a failed check: asked again in correction, the mended value posted",
         {palk(QStringLiteral("-5"), TContInputResult::SaveAndFinish),
          palk(QStringLiteral("250"), TContInputResult::SaveAndFinish)},
         {},
         {0, 3},
         1,
         {QStringLiteral("Palgasumma peab olema positiivne")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Entries posted by one case stay in the database for the next, so each case is judged by
        // the difference.
        const int before = entries(0);
        run = ScriptedRun();
        run.steps = c.steps;
        for (DialogAnswer a : c.answers)
            dialogs.Answer(a, QStringLiteral("Suur palgasumma"));
        bool freeModule = true;
        kanne->MakeKanneInteractive(kPalk, freeModule);
        // The flag is passed by reference and stays true when the run has finished with the
        // engine; choosing Show is what turns it to false.
        EXPECT_TRUE(freeModule);
        EXPECT_EQ(run.modes, c.modes);
        EXPECT_EQ(run.checkLines, c.lines);
        EXPECT_EQ(entries(0) - before, c.posted);
        EXPECT_EQ(newEntries(), 0) << "an empty new entry stayed behind";
        EXPECT_EQ(run.ended, 1);
        EXPECT_EQ(dialogs.Problems(), QStringList());
    }
    // After the loop the last posted entry is that of the fourth case. Its rows must carry the
    // mended 250, with nothing left of the -5 typed first.
    EXPECT_EQ(lastRows(), (QStringList{QStringLiteral("5200 250 0"), QStringLiteral("2100 0 250")}));
    EXPECT_EQ(
        value(QStringLiteral("SELECT FIRST 1 PARITOLU FROM KANDE_HEAD WHERE TEH_LIIK = 'PALK' AND STATE = 0 "
                             "ORDER BY HEAD_ID DESC"))
            .toInt(),
        31);
    EXPECT_TRUE(run.defaults.contains(QStringLiteral("caption:Palgakulu arvestus")))
        << run.defaults.join(u'|').toStdString();
}

// Three showings give two entries: 100 and 200 are posted, and the 300 typed before Finish is
// dropped. Each round opens in mode 0, so a new round is not treated as a correction of the one
// before.
TEST_F(KanneInteractive, SaveAndNewMakesOneEntryPerRoundUntilFinish) {
    const int before = entries(0);
    run.steps = {palk(QStringLiteral("100"), TContInputResult::SaveAndNew),
                 palk(QStringLiteral("200"), TContInputResult::SaveAndNew),
                 palk(QStringLiteral("300"), TContInputResult::Finish)};
    bool freeModule = true;
    kanne->MakeKanneInteractive(kPalk, freeModule);
    EXPECT_EQ(run.modes, (QList<int>{0, 0, 0}));
    EXPECT_EQ(entries(0) - before, 2);
    // "Lõpeta" cancelled the third, still empty entry.
    EXPECT_EQ(newEntries(), 0);
    EXPECT_TRUE(freeModule);
}

TEST_F(KanneInteractive, ShowGeneratesWithoutPostingAndHandsTheEngineOver) {
    const int before = entries(0);
    run.steps = {palk(QStringLiteral("700"), TContInputResult::Show)};
    bool freeModule = true;
    kanne->MakeKanneInteractive(kPalk, freeModule);
    // False tells the caller that the engine is still in use by the entry window and must not be
    // released.
    EXPECT_FALSE(freeModule);
    EXPECT_EQ(run.shownHeadId, kanne->HeadId());
    EXPECT_EQ(run.shownState, 5);
    EXPECT_EQ(entries(0), before);
    // Two rows prove that the entry was generated, although the count of posted entries has not
    // moved.
    EXPECT_EQ(inEntry(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ WHERE HEAD_ID = :H"),
                      {{QStringLiteral("H"), kanne->HeadId()}})
                  .toInt(),
              2);
    EXPECT_FALSE(kanne->IsPosting);
    // The run leaves the entry open for the window, so the test has to cancel it; otherwise a new
    // entry would stay behind.
    kanne->CancelKanne(true);
}

TEST_F(KanneInteractive, ARefusedPostingGoesToTheModalWindowWithItsReason) {
    struct Case {
        const char* code;
        std::function<void(zq::autopost::ContDesc&)> change;
        QList<DialogAnswer> answers; // "Kanne ei ole tasakaalus, kas loobume salvestamisest?"
        QString reason;
    };
    // Gives access to the rows of the description being changed. The changes below capture this by
    // reference, which holds because they are called within this test.
    auto rows = [](zq::autopost::ContDesc& d) {
        return &d.FindContVarGroup(QStringLiteral("HEADER_GROUP"))->Rows;
    };
    // With SUMMA at 100 the first variant gives debit 100 against credit 50. In the second the
    // condition SUMMA<0 is false for both rows, so none is made. In the third the rows are made
    // but have no amounts, and the reason names the first of them.
    const Case cases[] = {
        {"PALKX",
         [&](zq::autopost::ContDesc& d) { rows(d)->Get(1)->KSumma = QStringLiteral("SUMMA/2"); },
         {DialogAnswer::Yes},
         QStringLiteral("Kanne pole tasakaalus")},
        {"PALKY",
         [&](zq::autopost::ContDesc& d) {
             rows(d)->Get(0)->UseCond = QStringLiteral("SUMMA<0");
             rows(d)->Get(1)->UseCond = QStringLiteral("SUMMA<0");
         },
         {},
         QStringLiteral("Kandel puuduvad read")},
        {"PALKZ",
         [&](zq::autopost::ContDesc& d) {
             rows(d)->Get(0)->DSumma.clear();
             rows(d)->Get(1)->KSumma.clear();
         },
         {},
         // The salary cost's row, the first of the description.
         QStringLiteral("Kandereal 1 (konto 5200) puudub summa")},
    };
    int kontId = 3390;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The ids run from 3390 upwards, one for each case, because the variants stay stored side
        // by side.
        storeVariant(QLatin1String(c.code), c.change, kontId++);
        run = ScriptedRun();
        run.steps = {palk(QStringLiteral("100"), TContInputResult::SaveAndFinish)};
        for (DialogAnswer a : c.answers)
            dialogs.Answer(a, QStringLiteral("tasakaalus"));
        bool freeModule = true;
        kanne->MakeKanneInteractive(QLatin1String(c.code), freeModule);
        EXPECT_EQ(run.reasons, QStringList{c.reason});
        // State 5 was noted before the window cancelled the entry: the refusal leaves the entry
        // open and unposted for the user to mend.
        EXPECT_EQ(run.modalState, 5);
        // The user left the modal window with No: nothing of the entry stays.
        EXPECT_EQ(entries(0, QLatin1String(c.code)) + entries(5, QLatin1String(c.code)), 0);
        // Unlike Show, the modal window is done with the engine when it returns, so the engine is
        // free again.
        EXPECT_TRUE(freeModule);
        EXPECT_EQ(dialogs.Problems(), QStringList());
    }
}

// Two kinds of broken expression end differently. One in a check is shown as an error line and the
// dialog comes back, while one in a row amount is thrown out of the run.
TEST_F(KanneInteractive, ABadExpressionIsOneErrorAndARowThatFailsCancelsTheEntry) {
    storeVariant(QStringLiteral("PALKV"), [](zq::autopost::ContDesc& d) {
        auto* group = d.FindContVarGroup(QStringLiteral("HEADER_GROUP"));
        // The comparison lacks its right side. The row amount is broken as well, but the check is
        // evaluated first and stops the round, so a single line is reported.
        group->Variables.Get(1)->WarnExpression = QStringLiteral("SUMMA>");
        // A row amount that does not evaluate.
        group->Rows.Get(0)->DSumma = QStringLiteral("SUMMA*(");
    });
    run.steps = {palk(QStringLiteral("100"), TContInputResult::SaveAndFinish),
                 palk(QStringLiteral("100"), TContInputResult::Finish)};
    bool freeModule = true;
    kanne->MakeKanneInteractive(QStringLiteral("PALKV"), freeModule);
    // Fatal, because first() on the next line needs a line to be there.
    ASSERT_EQ(run.checkLines.size(), 1);
    EXPECT_TRUE(run.checkLines.first().startsWith(QStringLiteral("VIGA: ")))
        << run.checkLines.first().toStdString();
    // The second showing is in mode 3, so a check that can't be evaluated counts as failed and is
    // not passed over.
    EXPECT_EQ(run.modes, (QList<int>{0, 3}));
    EXPECT_EQ(newEntries(), 0);

    // Without the broken check the generation itself fails: the error
    // leaves the run and the entry it made is cancelled.
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM TEH_LIIK WHERE TEH_LIIK_KOOD = 'PALKV'"),
                           QStringLiteral("DELETE FROM KONTEERINGUD WHERE KONT_ID = 3399")});
    storeVariant(QStringLiteral("PALKV"), [](zq::autopost::ContDesc& d) {
        d.FindContVarGroup(QStringLiteral("HEADER_GROUP"))->Rows.Get(0)->DSumma = QStringLiteral("SUMMA*(");
    });
    run = ScriptedRun();
    run.steps = {palk(QStringLiteral("100"), TContInputResult::SaveAndFinish)};
    const std::string error =
        ErrorOf([&] { kanne->MakeKanneInteractive(QStringLiteral("PALKV"), freeModule); });
    EXPECT_FALSE(error.empty());
    // The closing call must come even when an exception leaves the run, and exactly once.
    EXPECT_EQ(run.ended, 1);
    EXPECT_EQ(entries(0, QStringLiteral("PALKV")) + entries(5, QStringLiteral("PALKV")), 0);
    // Looks for the entry by its credit row on account 2100, whatever its type, so an open entry
    // that was left without the type PALKV is found too.
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD H WHERE H.STATE = 5 AND EXISTS (SELECT 1 FROM "
                             "KANDE_READ R WHERE R.HEAD_ID = H.HEAD_ID AND R.KONTO_NR = '2100')"))
            .toInt(),
        0);
}

// With no windows to show anything, the run returns without an error and before an entry is made:
// the head id stays 0 and the engine is reported free.
TEST_F(KanneInteractive, WithoutTheProgramsWindowsTheRunDoesNothing) {
    kanne->InteractiveUi = nullptr;
    const int before = entries(0);
    bool freeModule = true;
    kanne->MakeKanneInteractive(kPalk, freeModule);
    EXPECT_TRUE(freeModule);
    EXPECT_EQ(entries(0), before);
    EXPECT_EQ(kanne->HeadId(), 0);
}

TEST_F(KanneInteractive, TheHeaderVariablesOfAMassPostedDocumentAreValuedOnceAndTheirPeriodTested) {
    ASSERT_TRUE(kanne->LoadTehLiik(kPalk));
    int asked = 0;
    QDate date(2026, 3, 15);
    auto vars = std::make_unique<KonteeriVars>(*kanne);
    // Stands in for the source of a document's values and counts how often it is asked. The third
    // variable gets no value, but it still counts as asked.
    vars->get = [&](zq::autopost::ContInpVar& v) {
        ++asked;
        if (v.name() == QLatin1String("KUUP"))
            v.SetAsDateTime(QDateTime(date, QTime()));
        else if (v.name() == QLatin1String("SUMMA"))
            v.SetAsDouble(10);
    };
    kanne->PrepareHeaderVars();
    EXPECT_EQ(asked, 3);
    // Must be fatal, since the next line uses the pointer.
    ASSERT_NE(kanne->HeaderInputVars(), nullptr);
    EXPECT_EQ(kanne->HeaderInputVars()->Find(QStringLiteral("SUMMA"))->AsDouble(), 10);
    // The posting run takes them as they are.
    ASSERT_GT(kanne->NewKanne(0), 0);
    // The counter is compared again after this call: had the run valued the header variables anew,
    // it would be above 3.
    kanne->Konteeri(false);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(kanne->CancelKanne(true), -11);

    // A locked period refuses the next document and leaves nothing prepared.
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIR_LUKK SET LUKUS_KUNI = '2026-03-31' "
                                            "WHERE FIR_KOOD = 'DEMO' AND MOODULI_ID = 0")});
    // The table was changed directly, so the locks are loaded again before the next document is
    // tested against them.
    ASSERT_TRUE(dm->periodLocks().LoadModuleLocks());
    // The callback still gives 15 March 2026, which lies before the lock's last day, 31 March. The
    // refusal comes while the variables are prepared, before any entry exists.
    EXPECT_EQ(ErrorOf([&] { kanne->PrepareHeaderVars(); }), "Periood kuni 31.03.2026 on lukustatud!");
    // The variables prepared for the earlier document must be gone as well, or the next posting
    // could take over values that don't belong to it.
    EXPECT_EQ(kanne->HeaderInputVars(), nullptr);

    // In the interactive run the lock is one more error line.
    run.steps = {palk(QStringLiteral("100"), TContInputResult::SaveAndFinish),
                 palk(QStringLiteral("100"), TContInputResult::Finish)};
    bool freeModule = true;
    // The callback is removed before the interactive run, where the values are to come from the
    // scripted dialog.
    vars.reset();
    kanne->MakeKanneInteractive(kPalk, freeModule);
    // The text is the one thrown above with "VIGA: " in front: the interactive run catches the
    // refusal and shows the dialog again instead of ending with an exception.
    EXPECT_EQ(run.checkLines, (QStringList{QStringLiteral("VIGA: Periood kuni 31.03.2026 on lukustatud!")}));
    EXPECT_EQ(newEntries(), 0);
}

} // namespace
} // namespace zq::test
