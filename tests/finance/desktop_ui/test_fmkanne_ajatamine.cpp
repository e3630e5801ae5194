// Accrual from the entry window: the parameters dialog's checks and lines,
// and the posted entry a period that the command makes.

#include "finance/desktop_ui/fmajatamiseparameetrid.h"
#include "tests/finance/desktop_ui/kanne_window_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using zq::finance::TfmAjatamiseParameetrid;
using zq::finance::TfmKanne;
using zq::posting::clKandeSumma;
using zq::posting::vKandeSummad;

// One side is given and the other is 0. Amount takes the debit unless it is 0, so row("4010", 0,
// 900) gets Amount 900 from the credit. The sums are plain doubles, and the caller passes the new
// object on to a vKandeSummad list.
clKandeSumma* row(const char* konto, double d, double k) {
    auto* r = new clKandeSumma();
    r->KONTO_NR = QString::fromLatin1(konto);
    r->VAL_KOOD = QStringLiteral("EUR");
    r->D_SUM_VAL = d;
    r->K_SUM_VAL = k;
    r->Amount = d != 0 ? d : k;
    return r;
}

// One dialog as the user leaves it, with the messages it must give. marks runs parallel to rows,
// so it must not be longer: each mark is looked up in the frame with the same index.
struct DialogCase {
    const char* name;
    std::vector<std::pair<double, double>> rows;
    std::vector<bool> marks; // the "On allikasumma" boxes as the user leaves them
    QString start, end;
    int algorithm; // 0: none chosen
    // The exact texts in the order they are added. An empty list also means that CheckValues must
    // return true.
    QStringList errors;
};

class AccrualDialog : public zq::test::KanneWindowTest {};

// A single row can never pass: marked, it leaves no row without a mark, and unmarked, it leaves no
// source. The other cases mark the first of two rows, which satisfies that check and leaves only
// the dates and the rule to complain about.
TEST_F(AccrualDialog, ChecksAddOneLineEachInOrder) {
    const QString required = QStringLiteral("Muutuja 'alguskuupäev' väärtustamine on kohustuslik!");
    const QString requiredEnd = QStringLiteral("Muutuja 'lõpukuupäev' väärtustamine on kohustuslik!");
    // Empty text and an impossible date give different messages, and 31.02 adds no second message
    // about the order of the dates. Equal dates pass here, though the command makes no entries
    // from them.
    const DialogCase cases[] = {
        {"a single row marked",
         {{900, 0}},
         {true},
         QStringLiteral("15.01.2026"),
         QStringLiteral("15.04.2026"),
         1,
         {QStringLiteral("Kõik summad ei tohi olla märgitud allikasummadeks")}},
        {"a single row unmarked",
         {{900, 0}},
         {false},
         QStringLiteral("15.01.2026"),
         QStringLiteral("15.04.2026"),
         1,
         {QStringLiteral("Vähemalt üks summa peab olema märgitud allikasummaks")}},
        {"two empty dates and no rule",
         {{900, 0}, {0, 900}},
         {true, false},
         {},
         {},
         0,
         {required, requiredEnd, QStringLiteral("Ajatamise algoritm määramata")}},
        {"31.02 is no date",
         {{900, 0}, {0, 900}},
         {true, false},
         QStringLiteral("31.02.2026"),
         QStringLiteral("15.04.2026"),
         2,
         {QStringLiteral("Muutuja 'alguskuupäev' ei ole sobiv kuupäev!")}},
        {"end before start",
         {{900, 0}, {0, 900}},
         {true, false},
         QStringLiteral("15.04.2026"),
         QStringLiteral("15.01.2026"),
         3,
         {QStringLiteral("Lõpukuupäev peab olema alguskuupäevast hilisem")}},
        {"equal dates pass",
         {{900, 0}, {0, 900}},
         {true, false},
         QStringLiteral("15.01.2026"),
         QStringLiteral("15.01.2026"),
         1,
         {}},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<clKandeSumma*> rows;
        for (const auto& [d, k] : c.rows)
            rows.push_back(row("4010", d, k));
        // Declared before the dialog that is built on it, so the list is destroyed after the
        // dialog. Both are new for each case, and no mark or text carries over.
        vKandeSummad list(rows, true, QStringLiteral("EUR"));
        TfmAjatamiseParameetrid dlg(nullptr, list, true);
        // Each box is set outright, also to false, because the dialog opens with the largest
        // amount already marked. The frames are numbered from 0 like the rows.
        for (size_t i = 0; i < c.marks.size(); ++i)
            zq::test::child<QCheckBox>(
                zq::test::child<QWidget>(&dlg, QStringLiteral("frAjatamiseSumma%1").arg(i)),
                QStringLiteral("cbOnAllikas"))
                ->setChecked(c.marks[i]);
        // The dates go in as text because 31.02.2026 has no valid QDate, so SetAlgusKuupaev could
        // not bring it into the edit.
        zq::test::child<QLineEdit>(&dlg, QStringLiteral("edAlgusKuupaev"))->setText(c.start);
        zq::test::child<QLineEdit>(&dlg, QStringLiteral("edLopuKuupaev"))->setText(c.end);
        // The button's number is the rule's number: 3 checks RadioButton3. With 0 no button is
        // touched, and GetAlgorithm below must then return 0, so the dialog may not open with a
        // rule chosen.
        if (c.algorithm)
            zq::test::child<QRadioButton>(&dlg, QStringLiteral("RadioButton%1").arg(c.algorithm))
                ->setChecked(true);
        QStringList errors;
        EXPECT_EQ(dlg.CheckValues(errors), c.errors.isEmpty());
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(dlg.GetAlgorithm(), c.algorithm);
    }
}

TEST_F(AccrualDialog, LinesShowTheRowsAndTheEveryDayRuleFollowsThePreference) {
    for (bool everyDay : {false, true}) {
        // The first debit is not 0, but it vanishes when rounded to cents. Its label must
        // therefore stay empty rather than show a zero. The second row has the larger amount,
        // 1234.5 on the credit side.
        vKandeSummad list({row("4010", 0.0005, 0), row("1610", 0, 1234.5)}, true, QStringLiteral("EUR"));
        list.Get(1)->ALLKONTO_NR = 7;
        TfmAjatamiseParameetrid dlg(nullptr, list, everyDay);
        EXPECT_EQ(zq::test::child<QRadioButton>(&dlg, QStringLiteral("RadioButton4"))->isEnabled(), everyDay);
        auto* first = zq::test::child<QWidget>(&dlg, QStringLiteral("frAjatamiseSumma0"));
        auto* second = zq::test::child<QWidget>(&dlg, QStringLiteral("frAjatamiseSumma1"));
        EXPECT_EQ(zq::test::child<QLabel>(first, QStringLiteral("lbDSum"))->text(), QString());
        EXPECT_EQ(zq::test::child<QLabel>(first, QStringLiteral("lbAllkonto"))->text(), QString());
        EXPECT_EQ(zq::test::child<QLabel>(second, QStringLiteral("lbAllkonto"))->text(), QStringLiteral("7"));
        // Checked only for being filled, so the number format is left open.
        EXPECT_FALSE(zq::test::child<QLabel>(second, QStringLiteral("lbKSum"))->text().isEmpty());
        // The largest amount comes marked.
        EXPECT_TRUE(zq::test::child<QCheckBox>(second, QStringLiteral("cbOnAllikas"))->isChecked());
        // One marked row of two is a valid choice, and 0 is the result without a complaint. The
        // mark is the one the dialog opened with, as nothing was clicked here.
        EXPECT_EQ(list.CheckSourceMarks(), 0);
    }
}

class AccrualCommand : public zq::test::KanneWindowTest {
protected:
    // The sum of the account's base debits on the valid entries of the accrual
    // dated on the day.
    QString debitOn(const QDate& day, const char* konto) {
        // COALESCE turns a day without entries into 0.00 instead of null. The cast to two decimals
        // and then to text lets the tests compare exact strings such as "310.00", with no floating
        // point in between. The description is the original one with three spaces and the suffix
        // added, so it has to match what postedEntry was given.
        return value(QStringLiteral("SELECT CAST(CAST(COALESCE(SUM(R.D_SUM), 0) AS NUMERIC(18,2)) AS "
                                    "VARCHAR(20)) FROM KANDE_READ R "
                                    "JOIN KANDE_HEAD H ON H.HEAD_ID = R.HEAD_ID WHERE H.STATE = 0 "
                                    "AND H.KANDE_KUUP = :D AND R.KONTO_NR = :K "
                                    "AND H.KANDE_SELGITUS = 'Kindlustus ette   KULU AJATATUD'"),
                     {{QStringLiteral("D"), day}, {QStringLiteral("K"), QString::fromLatin1(konto)}})
            .toString();
    }
    // Posts an entry of 900.00, opens it and starts editing. State 3 is the state in which the
    // tests below trigger the command; a posted entry has state 0.
    TfmKanne* editedEntry() {
        const int id = postedEntry(QStringLiteral("900.00"), QStringLiteral("Kindlustus ette"));
        windows->ShowKanne(id, 0);
        TfmKanne* w = onlyWindow();
        w->MuudaClick();
        EXPECT_EQ(w->GetState(), 3);
        return w;
    }
};

TEST_F(AccrualCommand, MakesAPostedEntryAPeriod) {
    TfmKanne* w = editedEntry();
    ASSERT_NE(w, nullptr);
    auto* action = zq::test::child<QAction>(w, QStringLiteral("mnTeeAjatamiskanded"));
    EXPECT_EQ(action->text(), QStringLiteral("Tee  ajatamiskanded"));
    EXPECT_TRUE(action->isEnabled());
    // Filled inside the dialog's callback and checked after the command returns. It stays invalid
    // if the callback never gets that far.
    QDate proposed;
    // Has to exist before the action is triggered, because trigger does not return while the modal
    // dialog is open. An ASSERT in the lambda leaves only the lambda, not the test.
    zq::test::ModalDriver driver([&](QWidget* modal) {
        auto* shown = qobject_cast<TfmAjatamiseParameetrid*>(modal);
        ASSERT_NE(shown, nullptr) << modal->metaObject()->className();
        auto& dlg = *shown;
        // Read before the setter below overwrites the date that the dialog proposed.
        proposed = dlg.GetAlgusKuupaev();
        dlg.SetAlgusKuupaev(QDate(2026, 1, 15));
        dlg.SetLopuKuupaev(QDate(2026, 4, 15));
        zq::test::child<QRadioButton>(&dlg, QStringLiteral("RadioButton1"))->setChecked(true);
        dlg.BitBtn1Click();
        // A dialog that refuses its values stays open and would keep trigger from returning.
        // Rejecting it lets the test go on to the checks, which then fail.
        if (dlg.isVisible())
            dlg.reject();
    });
    action->trigger();
    EXPECT_EQ(dialogs.Messages(), QStringList());
    EXPECT_TRUE(proposed.isValid()) << "the start is the entry's date";
    // The command has also posted the entry that was being edited, so the window is back from
    // state 3 to state 0.
    EXPECT_EQ(w->GetState(), 0);
    // 15.01 to 15.04 is 31 + 28 + 31 = 90 days, so 900.00 comes to 10.00 a day: 310, 280 and 310.
    // Each period is booked on its first day, and the end date itself starts no period.
    struct {
        QDate day;
        const char* amount;
    } periods[] = {
        {QDate(2026, 1, 15), "310.00"}, {QDate(2026, 2, 15), "280.00"}, {QDate(2026, 3, 15), "310.00"}};
    for (const auto& p : periods) {
        SCOPED_TRACE(p.day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(debitOn(p.day, "1200"), QString::fromLatin1(p.amount));
    }
    // Three periods but only two copies: the first period stays in the entry that was edited,
    // which does not have PARITOLU 3.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE STATE = 0 "
                                   "AND KANDE_SELGITUS = 'Kindlustus ette   KULU AJATATUD' AND PARITOLU = 3"))
                  .toInt(),
              2)
        << "the two later periods are copies";
    // 310 + 280 + 310 = 900, so splitting the amount has neither lost nor added a cent on the
    // credit side.
    EXPECT_EQ(value(QStringLiteral("SELECT CAST(CAST(SUM(R.K_SUM) AS NUMERIC(18,2)) AS VARCHAR(20)) FROM "
                                   "KANDE_READ R JOIN KANDE_HEAD H "
                                   "ON H.HEAD_ID = R.HEAD_ID WHERE H.STATE = 0 AND R.KONTO_NR = '4000' "
                                   "AND H.KANDE_SELGITUS = 'Kindlustus ette   KULU AJATATUD'"))
                  .toString(),
              QStringLiteral("900.00"))
        << "the balancing row carries the whole other side";
}

// Both passes fill the dialog alike and differ only in how it is closed. Equal dates leave no days
// to spread the amount over.
TEST_F(AccrualCommand, CancelOrAnEndNotAfterTheStartMakesNothing) {
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancel" : "equal dates");
        TfmKanne* w = editedEntry();
        ASSERT_NE(w, nullptr);
        zq::test::ModalDriver driver([&](QWidget* modal) {
            auto* shown = qobject_cast<TfmAjatamiseParameetrid*>(modal);
            ASSERT_NE(shown, nullptr) << modal->metaObject()->className();
            auto& dlg = *shown;
            dlg.SetAlgusKuupaev(QDate(2026, 1, 15));
            dlg.SetLopuKuupaev(QDate(2026, 1, 15));
            zq::test::child<QRadioButton>(&dlg, QStringLiteral("RadioButton2"))->setChecked(true);
            // Taken as it stands (past the dialog's own check) unless cancelled.
            if (cancel)
                dlg.reject();
            else
                dlg.accept();
        });
        zq::test::child<QAction>(w, QStringLiteral("mnTeeAjatamiskanded"))->trigger();
        EXPECT_EQ(w->GetState(), 3) << "the entry stays as it was being edited";
        // There is no condition on STATE, so an entry left behind half made in some other state
        // would be counted too.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE KANDE_SELGITUS CONTAINING "
                                       "'KULU AJATATUD'"))
                      .toInt(),
                  0);
        // Ends the editing before the window goes. Deleting the parent frame deletes the window
        // with it, so that onlyWindow in the next pass finds just the new one.
        w->Kanne()->CancelKanne(true);
        delete w->parentWidget();
    }
}

} // namespace

namespace {

// The demo's prepaid insurance by the earliest day of each month: the
// first of April would take nothing and makes no entry.
TEST_F(AccrualCommand, TheDemoInsuranceIsSpreadOverTheQuarter) {
    const int id = value(QStringLiteral("SELECT HEAD_ID FROM KANDE_HEAD WHERE STATE = 0 "
                                        "AND KANDE_SELGITUS = 'Kindlustus I kvartal 2027'"))
                       .toInt();
    // A missing demo entry gives a null value, which toInt turns into 0. The test stops here
    // instead of opening an entry that does not exist.
    ASSERT_GT(id, 0);
    windows->ShowKanne(id, 0);
    TfmKanne* w = onlyWindow();
    ASSERT_NE(w, nullptr);
    w->MuudaClick();
    zq::test::ModalDriver driver([&](QWidget* modal) {
        auto* shown = qobject_cast<TfmAjatamiseParameetrid*>(modal);
        ASSERT_NE(shown, nullptr) << modal->metaObject()->className();
        auto& dlg = *shown;
        // The start is only checked, not set, so the spreading below runs on the date the dialog
        // proposed.
        EXPECT_EQ(dlg.GetAlgusKuupaev(), QDate(2027, 1, 1));
        dlg.SetLopuKuupaev(QDate(2027, 4, 1));
        zq::test::child<QRadioButton>(&dlg, QStringLiteral("RadioButton2"))->setChecked(true);
        zq::test::child<QCheckBox>(&dlg, QStringLiteral("cbKopeeriManused"))->setChecked(true);
        dlg.BitBtn1Click();
        if (dlg.isVisible())
            dlg.reject();
    });
    zq::test::child<QAction>(w, QStringLiteral("mnTeeAjatamiskanded"))->trigger();
    EXPECT_EQ(dialogs.Messages(), QStringList());
    // All periods are joined into one string in date order. An extra entry, such as one on
    // 2027-04-01 with 0.00, would change the string and be noticed, which a query for each day
    // would miss.
    const QString rows =
        value(QStringLiteral("SELECT LIST(D, ' ') FROM (SELECT H.KANDE_KUUP || '=' || "
                             "CAST(CAST(R.D_SUM AS NUMERIC(18,2)) AS VARCHAR(20)) AS D FROM KANDE_READ R "
                             "JOIN KANDE_HEAD H ON H.HEAD_ID = R.HEAD_ID WHERE H.STATE = 0 AND "
                             "R.KONTO_NR = '5100' AND H.KANDE_SELGITUS = "
                             "'Kindlustus I kvartal 2027   KULU AJATATUD' ORDER BY H.KANDE_KUUP)"))
            .toString();
    // January, February and March have 31, 28 and 31 days, together 90, which makes 10.00 a day of
    // 900.00.
    EXPECT_EQ(rows, QStringLiteral("2027-01-01=310.00 2027-02-01=280.00 2027-03-01=310.00"));
}

} // namespace
