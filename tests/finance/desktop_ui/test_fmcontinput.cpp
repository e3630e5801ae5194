// The variable dialog of typical entries and the modal entry window of a
// refused posting: real widgets offscreen over the demo company.

#include "finance/desktop_ui/fmcontinput.h"
#include "finance/desktop_ui/fmkannemodal.h"
#include "ledger/autopost/continpvar.h"
#include "tests/finance/desktop_ui/kanne_window_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/error_of.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace zq::test {
namespace {

using zq::autopost::ContInpVar;
using zq::finance::TfmContInput;
using zq::journal::ContInpVarList;
using zq::journal::TContInputResult;
using zq::util::DialogAnswer;
using zq::util::VarData;

// KUUP (date, required), MAKSE_KUUP (date counted from KUUP), TAGASI (date
// without a base), SUMMA (decimal, required), KOGUS (integer), the hidden KM.
std::unique_ptr<ContInpVarList> invoiceVars() {
    // The order of the add calls is the position the tests use: 0 KUUP, 1 MAKSE_KUUP, 2 TAGASI, 3
    // SUMMA, 4 KOGUS, 5 KM. A variable added in the middle shifts the EditOf and Get positions and
    // the numbered widget names below.
    auto list = std::make_unique<ContInpVarList>();
    auto add = [&](const char* name, const char* caption, int type, bool required) -> ContInpVar& {
        auto v = std::make_unique<ContInpVar>(QLatin1String(name), type);
        v->VarLabel = QString::fromUtf8(caption);
        v->DataType = type;
        v->Required = required;
        // Taken before the move: std::move empties v, while the object itself stays where it is,
        // so the caller can go on setting fields through the reference.
        ContInpVar& ref = *v;
        list->Add(std::move(v));
        return ref;
    };
    add("KUUP", "Kuupäev", VarData::Date, true);
    // The base is given by the variable's name; the error for an empty base shows its caption
    // instead, 'Kuupäev'.
    add("MAKSE_KUUP", "Maksetähtaeg", VarData::Date, false).BaseDate = QStringLiteral("KUUP");
    add("TAGASI", "Tagastus", VarData::Date, false);
    add("SUMMA", "Summa", VarData::Double, true);
    add("KOGUS", "Kogus", 1, false);
    ContInpVar& km = add("KM", "Käibemaks", VarData::Double, false);
    // Hidden keeps KM out of the dialog, so position 5 has no edit. Its formula refers to SUMMA by
    // name and is not worked out when the dialog saves.
    km.Hidden = true;
    km.DefaultValue = QStringLiteral("SUMMA*0.24");
    return list;
}

// The dialogs work on the fixture's own list, and the tests read the saved values back from vars.
// The list therefore has to outlive the dialog; each test holds its dialog in a local, which is
// gone before the fixture's members are.
class ContInputDialog : public KanneWindowTest {
protected:
    void SetUp() override {
        KanneWindowTest::SetUp();
        vars = invoiceVars();
    }
    // warningDays: a far date asks only beyond this many days from today.
    std::unique_ptr<TfmContInput> dialog(int warningDays = 100000) {
        // The default of 100000 days is over 270 years, so the fixed 2026 dates in the tests raise
        // no question whatever day they run on.
        return std::make_unique<TfmContInput>(
            nullptr, zq().trBaasAndmed(), *vars,
            zq::ui::TContInputPreferences{QStringLiteral(".,/"), warningDays}, nullptr);
    }
    std::unique_ptr<ContInpVarList> vars;
};

// Positions count in the variable list, not in the visible rows, and the widget names end in the
// same number: _lbLabel3 belongs to SUMMA.
TEST_F(ContInputDialog, RowsForTheAskedVariablesOnly) {
    auto d = dialog();
    EXPECT_EQ(d->EditPositions(), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(d->EditOf(5), nullptr);
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("_lbLabel3"))->text(), QStringLiteral("Summa"));
    // The dialog is not shown here, so isVisible() would be false for every child and the negative
    // checks would prove nothing. isVisibleTo() tells whether the child would show together with
    // the dialog.
    EXPECT_TRUE(d->findChild<QLabel*>(QStringLiteral("_lbRequired3"))->isVisibleTo(d.get()));
    EXPECT_FALSE(d->findChild<QLabel*>(QStringLiteral("_lbRequired4"))->isVisibleTo(d.get()));
    EXPECT_FALSE(d->findChild<QPushButton*>(QStringLiteral("btLookup0"))->isVisibleTo(d.get()));
}

// CheckValue gets the typed text as an argument and either returns it in its normal form or
// throws. The edit passed along identifies the variable, and through it the base date: the same
// "+5" works at position 1 and is refused at position 2.
TEST_F(ContInputDialog, TypedValuesAreCheckedByTheirType) {
    struct Case {
        const char* name;
        int position;
        QString base; // the text of KUUP's edit
        QString typed;
        QString kept; // empty: the error below
        QString error;
    };
    // Day offsets count from KUUP: 10.03.2026 with +5 gives 15.03.2026, with -3 it gives
    // 07.03.2026. Numbers may be typed with a point or a comma and come back with a comma, so
    // 1,5+2 becomes 3,5. The 2.5 that becomes 3 tells rounding away from zero from rounding to
    // even, which would give 2.
    const Case cases[] = {
        {"+5 counted from the base date",
         1,
         QStringLiteral("10.03.2026"),
         QStringLiteral("+5"),
         QStringLiteral("15.03.2026"),
         {}},
        {"-3 counted from the base date",
         1,
         QStringLiteral("10.03.2026"),
         QStringLiteral("-3"),
         QStringLiteral("07.03.2026"),
         {}},
        {"+5 without a base date variable",
         2,
         QStringLiteral("10.03.2026"),
         QStringLiteral("+5"),
         {},
         QStringLiteral("'+5' ei ole sobiv väärtus kuupäevale")},
        {"+5 while the base date is empty",
         1,
         {},
         QStringLiteral("+5"),
         {},
         QStringLiteral("Baaskuupäev 'Kuupäev' väärtustamata")},
        {"a date with another separator",
         2,
         {},
         QStringLiteral("1/4/2026"),
         QStringLiteral("01.04.2026"),
         {}},
        {"not a date",
         2,
         {},
         QStringLiteral("homme"),
         {},
         QStringLiteral("'homme' ei ole sobiv väärtus kuupäevale")},
        {"a decimal expression", 3, {}, QStringLiteral("1,5+2"), QStringLiteral("3,5"), {}},
        {"a decimal with a point", 3, {}, QStringLiteral("12.25"), QStringLiteral("12,25"), {}},
        {"an integer rounded half away from zero", 4, {}, QStringLiteral("2.5"), QStringLiteral("3"), {}},
        {"an integer expression", 4, {}, QStringLiteral("2*3"), QStringLiteral("6"), {}},
        {"not a number", 3, {}, QStringLiteral("palju"), {}, QStringLiteral("'palju' ei ole sobiv arv")},
        {"an empty text", 3, {}, QString(), QString(), {}},
    };
    // One dialog serves all cases, so KUUP is written anew in each. Otherwise the 10.03.2026 of an
    // earlier case would stay and "+5 while the base date is empty" would find a base.
    auto d = dialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d->EditOf(0)->setText(c.base);
        QLineEdit* edit = d->EditOf(c.position);
        const int type = vars->Get(c.position)->DataType;
        // The error field decides the branch, not kept: the empty text has both fields empty and
        // expects an empty string back, not an exception.
        if (c.error.isEmpty())
            EXPECT_EQ(d->CheckValue(edit, type, c.typed), c.kept);
        else
            EXPECT_EQ(QString::fromStdString(ErrorOf([&] { d->CheckValue(edit, type, c.typed); })), c.error);
    }
}

TEST_F(ContInputDialog, AnUnexpectedDateIsConfirmed) {
    // No warning days: any date but today asks.
    auto d = dialog(0);
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // Today is zero days away, which is not beyond the limit of zero, so it has to pass with no
    // answer prepared.
    EXPECT_EQ(d->CheckValue(d->EditOf(2), VarData::Date, today), today);
    // The answer has to be prepared before the call, because the question is asked inside
    // CheckValue.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kuupäev on ootamatult erinev tänasest"));
    EXPECT_EQ(d->CheckValue(d->EditOf(2), VarData::Date, QStringLiteral("01.01.2020")),
              QStringLiteral("01.01.2020"));
    // No: the value is refused without a message of its own.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("kas oled kindel"));
    EXPECT_EQ(ErrorOf([&] { d->CheckValue(d->EditOf(2), VarData::Date, QStringLiteral("01.01.2020")); }), "");
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Two saves on one dialog: the first mixes bad and good input, the second corrects it, so the
// second also shows that values left by a failed save are replaced.
TEST_F(ContInputDialog, SavingWritesTheValuesOrListsEveryFailure) {
    auto d = dialog();
    d->EditOf(0)->setText(QString());
    d->EditOf(3)->setText(QStringLiteral("x"));
    d->EditOf(4)->setText(QStringLiteral("4"));
    // Both failures come in one message, a line for each in the order of the variables, as
    // caption, " : " and reason. The optional dates at 1 and 2 are left alone and are not
    // reported.
    EXPECT_FALSE(d->SaveValues());
    // An assertion that stops the test, because first() on an empty list is not allowed.
    ASSERT_EQ(dialogs.Recorded().size(), 1);
    EXPECT_EQ(dialogs.Recorded().first().caption, QStringLiteral("Leiti vead"));
    EXPECT_EQ(dialogs.Recorded().first().text,
              QStringLiteral("Kuupäev : Muutuja väärtustamine on kohustuslik\nSumma : 'x' ei ole sobiv arv"));
    // The variables that took are written all the same.
    EXPECT_EQ(vars->Find(QStringLiteral("KOGUS"))->AsInt(), 4);

    d->EditOf(0)->setText(QStringLiteral("10.03.2026"));
    // Counted from the KUUP typed in the same round: 10.03.2026 and 14 days make 24.03.2026.
    d->EditOf(1)->setText(QStringLiteral("+14"));
    d->EditOf(3)->setText(QStringLiteral("1,5+2"));
    // KOGUS still holds the 4 of the failed save; clearing the edit has to take that value away
    // again.
    d->EditOf(4)->setText(QString());
    EXPECT_TRUE(d->SaveValues());
    EXPECT_EQ(vars->Find(QStringLiteral("MAKSE_KUUP"))->AsDateTime().date(), QDate(2026, 3, 24));
    EXPECT_DOUBLE_EQ(vars->Find(QStringLiteral("SUMMA"))->AsDouble(), 3.5);
    // Saving also writes the checked text back into the edit, so the expression is replaced by its
    // result.
    EXPECT_EQ(d->EditOf(3)->text(), QStringLiteral("3,5"));
    // Undefined and null both count as having no value; only a variable that is defined and not
    // null fails here.
    EXPECT_FALSE(vars->Find(QStringLiteral("KOGUS"))->IsDefined() &&
                 !vars->Find(QStringLiteral("KOGUS"))->IsNull());
    // The computed variable is the engine's to value.
    EXPECT_FALSE(vars->Find(QStringLiteral("KM"))->IsDefined() &&
                 !vars->Find(QStringLiteral("KM"))->IsNull());
}

TEST_F(ContInputDialog, TheButtonsOfTheFirstInputAndOfTheCorrection) {
    struct Case {
        int mode;
        const char* press;
        bool saveAndNewVisible;
        QString save, close;
        TContInputResult result;
    };
    // Mode 0 offers "save and new"; modes 1 and 3 hide it and rename the other two buttons. All
    // four cases run on one dialog, so Execute has to set the buttons anew each time.
    const Case cases[] = {
        {0, "btSalvJaUus", true, QStringLiteral("Salvesta ja &lõpeta"), QStringLiteral("Lõpeta"),
         TContInputResult::SaveAndNew},
        {0, "BitBtn1", true, QStringLiteral("Salvesta ja &lõpeta"), QStringLiteral("Lõpeta"),
         TContInputResult::Show},
        {3, "btSalvestaJaLopeta", false, QStringLiteral("Salvesta selline"), QStringLiteral("Loobu"),
         TContInputResult::SaveAndFinish},
        {1, "btLopeta", false, QStringLiteral("Salvesta selline"), QStringLiteral("Loobu"),
         TContInputResult::Finish},
    };
    auto d = dialog();
    // Both required variables get a value, or the saving buttons would be refused and Execute
    // would not return.
    d->EditOf(0)->setText(QStringLiteral("10.03.2026"));
    d->EditOf(3)->setText(QStringLiteral("10"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        bool visible = false;
        QString save, close;
        // Execute blocks until a button ends the dialog, so the timer is started first and fires
        // inside its event loop. The texts and the visibility are read before the click, while the
        // dialog is still open.
        QTimer::singleShot(0, d.get(), [&] {
            visible = zq::test::child<QPushButton>(d.get(), QStringLiteral("btSalvJaUus"))->isVisible();
            save = zq::test::child<QPushButton>(d.get(), QStringLiteral("btSalvestaJaLopeta"))->text();
            close = zq::test::child<QPushButton>(d.get(), QStringLiteral("btLopeta"))->text();
            d->findChild<QPushButton*>(QLatin1String(c.press))->click();
        });
        EXPECT_EQ(d->Execute(c.mode, 17), int(c.result));
        EXPECT_EQ(visible, c.saveAndNewVisible);
        EXPECT_EQ(save, c.save);
        EXPECT_EQ(close, c.close);
    }
    // The number given to the last Execute is still on the label after the dialog has closed.
    EXPECT_EQ(zq::test::child<QLabel>(d.get(), QStringLiteral("_lbKandeNr"))->text(),
              QStringLiteral("Kanne nr: 17"));
    // A failed save keeps the dialog open: "Lõpeta" ends it afterwards.
    d->EditOf(3)->setText(QString());
    // Both clicks happen in one run of the event loop. Had the first one closed the dialog, the
    // result would be SaveAndFinish and not the Finish expected below.
    QTimer::singleShot(0, d.get(), [&] {
        zq::test::child<QPushButton>(d.get(), QStringLiteral("btSalvestaJaLopeta"))->click();
        zq::test::child<QPushButton>(d.get(), QStringLiteral("btLopeta"))->click();
    });
    EXPECT_EQ(d->Execute(0, 0), int(TContInputResult::Finish));
    EXPECT_EQ(dialogs.Recorded().last().caption, QStringLiteral("Leiti vead"));
}

// --- the modal entry window ----------------------------------------------------

class KanneModalWindow : public KanneWindowTest {};

TEST_F(KanneModalWindow, ShowsTheReasonAndNeverFreesTheEngine) {
    // The test owns the engine; the window gets only a raw pointer to it.
    auto engine = MakeKanneModule();
    engine->DateWarningDays = -1;
    const int id = engine->NewKanne(0);
    ASSERT_GT(id, 0);
    zq::db::QueryDataSet& rows = engine->quKandeRead();
    // A single row of 12 EUR on one side, with nothing against it, leaves the entry out of
    // balance. That is what makes "&Sobib" refuse it further down.
    rows.append();
    rows.setValue(QStringLiteral("HEAD_ID"), id);
    rows.setValue(QStringLiteral("KONTO_NR"), QStringLiteral("5100"));
    rows.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
    rows.setValue(QStringLiteral("D_SUM_VAL"), QVariant::fromValue(zq::Decimal::fromString(u"12")));
    rows.post();
    {
        // The inner block ends the window's life before the engine's, so the checks after it see
        // the engine without its window.
        zq::finance::TfmKanneModal modal(set.services, *windows, nullptr, engine.get());
        modal.SetInfo(QStringLiteral("Kanne pole tasakaalus"));
        modal.UpdateButtons();
        for (const char* hidden :
             {"btTyhista", "btMuuda", "btKoopia", "btUus", "btAjalugu", "btEelmine", "btJargmine"})
            EXPECT_FALSE(modal.findChild<QPushButton*>(QLatin1String(hidden))->isVisibleTo(&modal)) << hidden;
        EXPECT_TRUE(modal.findChild<QPushButton*>(QStringLiteral("btKustutaRida"))->isVisibleTo(&modal));
        EXPECT_TRUE(modal.findChild<QPushButton*>(QStringLiteral("btSobib"))->isEnabled());
        // "&Sobib": the unbalanced entry is refused (Yes to giving up), then the
        // closing question: No cancels the new entry and the window hides.
        dialogs.Answer(DialogAnswer::Yes, QStringLiteral("tasakaalus"));
        dialogs.Answer(DialogAnswer::No, QStringLiteral("Andmeid on muudetud"));
        // Fires once ShowModal runs its event loop; without the click the call would not come
        // back.
        QTimer::singleShot(0, &modal,
                           [&] { modal.findChild<QPushButton*>(QStringLiteral("btSobib"))->click(); });
        modal.ShowModal();
        EXPECT_FALSE(modal.isVisible());
        EXPECT_EQ(modal.InfoText(), QStringLiteral("Kanne pole tasakaalus"));
        EXPECT_EQ(modal.Kanne(), engine.get());
        EXPECT_EQ(dialogs.Problems(), QStringList());
        // None of the base window's own texts for a refused posting.
        for (const QString& m : dialogs.Messages())
            EXPECT_FALSE(m.contains(QStringLiteral("Kandel puuduvad read"))) << m.toStdString();
    }
    // The engine outlived its window, detached from it.
    EXPECT_EQ(engine->AttachedForm(), nullptr);
    // The cancelled entry must leave no head row in state 0 or 5 under the id that NewKanne gave.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE HEAD_ID = :H AND STATE IN (0, 5)"),
                    {{QStringLiteral("H"), id}})
                  .toInt(),
              0);
}

} // namespace
} // namespace zq::test
