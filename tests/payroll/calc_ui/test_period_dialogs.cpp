/*
 * Works two dialogs of the pay periods with real keys and checks both what they show and what they
 * hand back. The dialog for a new period starts from two proposed dates, refuses a missing or
 * reversed start with a message while staying open, and leaves the accepted dates in its own
 * fields. The dialog for a calculation run takes a parameter record by reference, lets the user
 * choose a person or a class, and writes the choice back on OK. A calendar and a lookup made for
 * the tests give answers set beforehand, so they must be prepared before the key that calls them.
 */
#include "core/db/ui/editbtn.h"
#include "payroll/calc/palgaperarvutparams.h"
#include "payroll/calc_ui/dlgparvutparams.h"
#include "payroll/calc_ui/dlguuspalgaperiood.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "ui/framework/lookup_request.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::test;
using zq::payroll::TdlgPArvutParams;
using zq::payroll::TdlgUusPalgaPeriood;
using zq::payroll::TPalgaPerArvutParams;

namespace {

// Replaces the text but sends no Return, so the test decides which key follows. Blanks are typed
// like any other text.
void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

class NewPeriodDialogTest : public TooPalkFirmaTest {};

TEST_F(NewPeriodDialogTest, EnterTakesTheCheckedDatesAndARefusalKeepsItOpen) {
    openPalk();
    // The calendar picks the 15th.
    struct Kalender : zq::payroll::TKuupaevaValija {
        int picks = 0;
        // Writes the date straight into the edit it is given and returns true, which tells the
        // dialog that a date was chosen.
        bool valiKuupaev(QLineEdit& edit) override {
            ++picks;
            edit.setText(QStringLiteral("15.01.2027"));
            return true;
        }
    } kalender;
    const int& calendarPicks = kalender.picks;
    // The dialog gets a pointer to the calendar. As the calendar is declared first, it is
    // destroyed last and the pointer stays good for the dialog's whole life.
    TdlgUusPalgaPeriood dlg(*palk, nullptr, QDate(2027, 1, 1), QDate(2027, 1, 31), &kalender);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Uus palgaperiood"));
    EXPECT_EQ(child<zq::db::TEditBtn>(dlg, QStringLiteral("edPPerAlgus"))->text(),
              QStringLiteral("01.01.2027"));
    EXPECT_EQ(child<zq::db::TEditBtn>(dlg, QStringLiteral("edPPerLopp"))->text(),
              QStringLiteral("31.01.2027"));

    // Two blanks have to count as no date, not as a wrong one.
    typeInto(child<zq::db::TEditBtn>(dlg, QStringLiteral("edPPerAlgus")), QStringLiteral("  "));
    QTest::keyClick(child<zq::db::TEditBtn>(dlg, QStringLiteral("edPPerAlgus")), Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Perioodi alguskuupäev on kohustuslik!")});

    // One day after the proposed end, 31.01.2027, so the dates are in the wrong order. The end
    // itself is not touched in this test.
    typeInto(child<zq::db::TEditBtn>(dlg, QStringLiteral("edPPerAlgus")), QStringLiteral("01.02.2027"));
    QTest::keyClick(child<zq::db::TEditBtn>(dlg, QStringLiteral("edPPerAlgus")), Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dialogs.Messages().last(),
              QStringLiteral("Perioodi alguskuupäev ei saa olla lõpukuupäevast suurem!"));

    // Alt+Down opens the calendar of the edit.
    QTest::keyClick(child<zq::db::TEditBtn>(dlg, QStringLiteral("edPPerAlgus")), Qt::Key_Down,
                    Qt::AltModifier);
    EXPECT_EQ(calendarPicks, 1);
    EXPECT_EQ(child<zq::db::TEditBtn>(dlg, QStringLiteral("edPPerAlgus"))->text(),
              QStringLiteral("15.01.2027"));
    // After two refusals the same dialog must still accept a good date: the 15th lies before the
    // 31st.
    QTest::keyClick(child<zq::db::TEditBtn>(dlg, QStringLiteral("edPPerAlgus")), Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The start is the date the calendar wrote, the end is the proposal as it was given.
    EXPECT_EQ(dlg.PerAlgus, QDate(2027, 1, 15));
    EXPECT_EQ(dlg.PerLopp, QDate(2027, 1, 31));
}

TEST_F(NewPeriodDialogTest, EscapeCancelsAndEmptyProposalsShowEmptyEdits) {
    openPalk();
    // The calendar is left out here; it is an optional argument.
    TdlgUusPalgaPeriood dlg(*palk, nullptr, QDate(), QDate());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // An invalid date is shown as an empty edit.
    EXPECT_TRUE(child<zq::db::TEditBtn>(dlg, QStringLiteral("edPPerAlgus"))->text().isEmpty());
    EXPECT_EQ(child<QPushButton>(dlg, QStringLiteral("btCancel"))->text(), QStringLiteral("&Jäta"));
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // There was no proposed start, and Escape must leave it that way.
    EXPECT_FALSE(dlg.PerAlgus.isValid());
}

// The person or class pick of the broker, as the register windows answer
// it: the request is kept, the answer given.
class PickAnswer : public zq::ui::KindLookup {
public:
    QString LookupByKind(zq::ui::LookupRequest& request) override {
        // Kept as it arrived, before the name is added, so the tests can check the kind, the
        // transaction and the current choice sent with it.
        requests.push_back(request);
        request.name = name;
        // An empty key means that nothing was chosen, whatever stands in name.
        return key;
    }
    QString key, name;
    std::vector<zq::ui::LookupRequest> requests;
};

// The dialog hands the company payroll module's transaction on to the pick.
class RunParamsDialogTest : public TooPalkFirmaTest {
protected:
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        openPalk();
    }
    // Usable only after SetUp() has opened payroll, since it dereferences palk. A reference is
    // returned so that tests can compare the address with the one in the request.
    zq::db::Transaction& tr() { return palk->GetTransaction(); }
    PickAnswer pick;
};

TEST_F(RunParamsDialogTest, AFreeChoiceIsPickedByKeysAndWrittenIntoTheRecord) {
    TPalgaPerArvutParams params;
    params.Pealkiri = QStringLiteral("Perioodi arvutus");
    TdlgPArvutParams dlg(nullptr, params, pick, tr());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Perioodi arvutus"));
    // Without a chosen mode there is nothing to look up, so the edit is off and its tag is 0.
    EXPECT_FALSE(child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsikKlassifFilt"))->isEnabled());
    EXPECT_EQ(dlg.editTag(), 0);

    child<QComboBox>(dlg, QStringLiteral("cbIsikKlassTyypFilt"))->setFocus();
    QTest::keyClick(child<QComboBox>(dlg, QStringLiteral("cbIsikKlassTyypFilt")), Qt::Key_Down);
    EXPECT_EQ(child<QComboBox>(dlg, QStringLiteral("cbIsikKlassTyypFilt"))->currentText(),
              QStringLiteral("Isik:"));
    EXPECT_TRUE(child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsikKlassifFilt"))->isEnabled());
    EXPECT_EQ(dlg.editTag(), TdlgPArvutParams::kIsikudOtsing);

    // Set before the key press, because the lookup is answered while the key is being handled.
    pick.key = QStringLiteral("2");
    pick.name = QStringLiteral("Jüri Õunapuu");
    QTest::keyClick(child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsikKlassifFilt")), Qt::Key_Down,
                    Qt::AltModifier);
    ASSERT_EQ(pick.requests.size(), 1u);
    EXPECT_EQ(pick.requests[0].kind, 48);
    EXPECT_EQ(pick.requests[0].transaction, &tr());
    EXPECT_EQ(child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsikKlassifFilt"))->text(),
              QStringLiteral("Jüri Õunapuu"));
    // The edit shows the name, and its tooltip carries the id of the chosen person.
    EXPECT_EQ(child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsikKlassifFilt"))->toolTip(),
              QStringLiteral("2"));
    // A pick that chooses nothing keeps the choice.
    pick.key.clear();
    QTest::keyClick(child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsikKlassifFilt")), Qt::Key_Down,
                    Qt::AltModifier);
    // The second request carries 2, the id of the person already chosen, so the lookup can start
    // from the present choice.
    EXPECT_EQ(pick.requests[1].contextId, 2);
    EXPECT_EQ(child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsikKlassifFilt"))->text(),
              QStringLiteral("Jüri Õunapuu"));

    child<QComboBox>(dlg, QStringLiteral("cbIsikuLiikFilt"))->setFocus();
    QTest::keyClick(child<QComboBox>(dlg, QStringLiteral("cbIsikuLiikFilt")), Qt::Key_Down);
    child<QComboBox>(dlg, QStringLiteral("cbJuhatNoukLiigeFilt"))->setFocus();
    // End goes to the last entry, index 5, and Up one back to index 4. That is the number
    // JuhatNoukLiige must hold after OK.
    QTest::keyClick(child<QComboBox>(dlg, QStringLiteral("cbJuhatNoukLiigeFilt")), Qt::Key_End);
    QTest::keyClick(child<QComboBox>(dlg, QStringLiteral("cbJuhatNoukLiigeFilt")), Qt::Key_Up);
    EXPECT_EQ(child<QComboBox>(dlg, QStringLiteral("cbJuhatNoukLiigeFilt"))->currentText(),
              QStringLiteral("Ei ole kumbki"));
    QTest::keyClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::Key_Space);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The record the dialog was given has been changed in place. The combos are stored as their
    // index: the first step down in each of the two upper combos gives 1.
    EXPECT_EQ(params.IsikuValik, 1);
    EXPECT_EQ(params.IsikId, 2);
    EXPECT_EQ(params.IsikuNimi, QStringLiteral("Jüri Õunapuu"));
    EXPECT_EQ(params.IsikuTyyp, 1);
    EXPECT_EQ(params.JuhatNoukLiige, 4);
    EXPECT_TRUE(dialogs.Messages().isEmpty());

    // Opened again, the dialog offers the last choice with its id.
    TdlgPArvutParams again(nullptr, params, pick, tr());
    EXPECT_EQ(child<QComboBox>(again, QStringLiteral("cbIsikKlassTyypFilt"))->currentIndex(), 1);
    EXPECT_EQ(child<zq::db::TEditBtn>(again, QStringLiteral("edIsikKlassifFilt"))->text(),
              QStringLiteral("Jüri Õunapuu"));
    EXPECT_EQ(child<zq::db::TEditBtn>(again, QStringLiteral("edIsikKlassifFilt"))->toolTip(),
              QStringLiteral("2"));
    EXPECT_EQ(child<QComboBox>(again, QStringLiteral("cbIsikuLiikFilt"))->currentIndex(), 1);
    EXPECT_EQ(child<QComboBox>(again, QStringLiteral("cbJuhatNoukLiigeFilt"))->currentIndex(), 4);
}

TEST_F(RunParamsDialogTest, OneFixedPersonMustBePickedAndKeepsTheOtherChoices) {
    TPalgaPerArvutParams params;
    // The value 1 fixes the mode to a single person: the combo stands at index 1 and cannot be
    // changed.
    params.FikseeritudValik = 1;
    // Neither this value nor the next is zero, so it would show if the disabled combos wrote their
    // empty state back on OK.
    params.IsikuTyyp = 2;
    params.JuhatNoukLiige = 3;
    TdlgPArvutParams dlg(nullptr, params, pick, tr());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_FALSE(child<QComboBox>(dlg, QStringLiteral("cbIsikKlassTyypFilt"))->isEnabled());
    EXPECT_EQ(child<QComboBox>(dlg, QStringLiteral("cbIsikKlassTyypFilt"))->currentIndex(), 1);
    for (QWidget* w :
         std::initializer_list<QWidget*>{child<QComboBox>(dlg, QStringLiteral("cbIsikuLiikFilt")),
                                         child<QComboBox>(dlg, QStringLiteral("cbJuhatNoukLiigeFilt")),
                                         child<QLabel>(dlg, QStringLiteral("lblIsikuTyypCapt")),
                                         child<QLabel>(dlg, QStringLiteral("lblJNLCapt"))})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // No person has been picked yet, so OK is refused and the dialog stays for another try.
    QTest::keyClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::Key_Space);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Valige isik!")});

    pick.key = QStringLiteral("1");
    pick.name = QStringLiteral("Mari Maasikas");
    // Ctrl+Return starts the same lookup as Alt+Down in the test above.
    QTest::keyClick(child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsikKlassifFilt")), Qt::Key_Return,
                    Qt::ControlModifier);
    QTest::keyClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::Key_Space);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(params.IsikId, 1);
    EXPECT_EQ(params.IsikuTyyp, 2);
    EXPECT_EQ(params.JuhatNoukLiige, 3);
}

TEST_F(RunParamsDialogTest, AFixedClassKeepsTypeAndMembershipOpen) {
    TPalgaPerArvutParams params;
    // The value 2 fixes the mode to a class. The id and the name are given in advance, so it can
    // be saved without a lookup.
    params.FikseeritudValik = 2;
    params.KlassId = 4;
    params.KlassiNimi = QStringLiteral("Kontor");
    TdlgPArvutParams dlg(nullptr, params, pick, tr());
    EXPECT_EQ(child<QComboBox>(dlg, QStringLiteral("cbIsikKlassTyypFilt"))->currentIndex(), 2);
    EXPECT_EQ(dlg.editTag(), TdlgPArvutParams::kKlassidOtsing);
    EXPECT_EQ(child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsikKlassifFilt"))->text(),
              QStringLiteral("Kontor"));
    EXPECT_TRUE(child<QComboBox>(dlg, QStringLiteral("cbIsikuLiikFilt"))->isEnabled());
    EXPECT_TRUE(child<QComboBox>(dlg, QStringLiteral("cbJuhatNoukLiigeFilt"))->isEnabled());
    // Called directly, as the dialog is not shown in this test. It is fatal on failure because the
    // record is meaningful only after a successful save.
    ASSERT_TRUE(dlg.SalvestaValikud());
    // The fixed mode also has to arrive as the choice made, though the user never touched the
    // combo.
    EXPECT_EQ(params.IsikuValik, 2);
    EXPECT_EQ(params.KlassId, 4);
}

} // namespace
