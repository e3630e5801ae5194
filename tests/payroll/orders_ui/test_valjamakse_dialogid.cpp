// The pay-out's two dialogs offscreen: what they show of the caller's
// settings, the enabling of their parts, the format list of the own bank,
// and OK writing the controls back in order, a refused OK keeping what it
// had written.

#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "payroll/orders_ui/dlgmaksekorrexpsetup.h"
#include "payroll/orders_ui/dlgvmdokattr.h"
#include "tests/payroll/orders/palgaorder_fixture.h"
#include "tests/support/child_widget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TdlgMakseKorrExpSetup;
using zq::payroll::TdlgVmDokAttr;
using zq::payroll::TVmDokSeaded;
using zq::util::ScriptedUserDialogs;
using zq::util::UserDialogsScope;

// The fixture's scripted dialogs record the dialogs' messages.
class ValjamakseDialogTest : public PalgaOrderTest {};

// The dialog works on the caller's settings: the first half compares the controls with the values
// in s, and the second half reads s after OK to see what came back.
TEST_F(ValjamakseDialogTest, TheDocumentDialogShowsTheSettingsAndWritesThemBackOnOk) {
    TVmDokSeaded s;
    s.vmDokNimi = QStringLiteral("Mk");
    // 2 stands for the entered date, rbVmDokKpMan; 1, expected after OK, stands for rbVmDokKpNow.
    s.vmDokKpViis = 2;
    s.vmDokKp = QDate(2027, 3, 5);
    s.vmDokNrAlates = 0;
    {
        // The settings must outlive the dialog, which writes into them on OK; the block ends the
        // dialog before they are read.
        TdlgVmDokAttr dlg(nullptr, QStringLiteral("Märgi aktiivne rida \"Makstud\""), s, zq());
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Märgi aktiivne rida \"Makstud\""));
        // The test sets neither setVmDokAttr nor vmDokNrGen, so this and the next check pin their
        // defaults: attributes on, numbers taken from the orders.
        EXPECT_TRUE(child<QCheckBox>(dlg, QStringLiteral("cbSetVmDokAttr"))->isChecked());
        EXPECT_TRUE(child<QRadioButton>(dlg, QStringLiteral("rbVmDokNrPalgaOrd"))->isChecked());
        // A start number of 0 is shown as an empty field, not as "0".
        EXPECT_TRUE(child<QLineEdit>(dlg, QStringLiteral("edVmDokNrGen"))->text().isEmpty());
        EXPECT_FALSE(child<QLineEdit>(dlg, QStringLiteral("edVmDokNrGen"))->isEnabled());
        EXPECT_TRUE(child<QRadioButton>(dlg, QStringLiteral("rbVmDokKpMan"))->isChecked());
        EXPECT_TRUE(child<QLineEdit>(dlg, QStringLiteral("edVmDokKpMan"))->isEnabled());
        EXPECT_FALSE(child<QLineEdit>(dlg, QStringLiteral("edVmDokKpMan"))->text().isEmpty());
        EXPECT_EQ(child<QLineEdit>(dlg, QStringLiteral("edVM_DOK_NIMI"))->text(), QStringLiteral("Mk"));
        // Without attributes the document parts are off.
        child<QCheckBox>(dlg, QStringLiteral("cbSetVmDokAttr"))->setChecked(false);
        // isEnabled() is also false when a parent is disabled, so these checks hold whether a
        // field is switched off itself or through its group.
        EXPECT_FALSE(child<QGroupBox>(dlg, QStringLiteral("grVmDokNr"))->isEnabled());
        EXPECT_FALSE(child<QLineEdit>(dlg, QStringLiteral("edVM_DOK_NIMI"))->isEnabled());
        EXPECT_FALSE(child<QLineEdit>(dlg, QStringLiteral("edVmDokKpMan"))->isEnabled());
        // Ticked again, because the box is written back on OK and setVmDokAttr is expected to be
        // true at the end.
        child<QCheckBox>(dlg, QStringLiteral("cbSetVmDokAttr"))->setChecked(true);
        // A start number of 0 is fine with the order numbers.
        child<QRadioButton>(dlg, QStringLiteral("rbVmDokKpNow"))->setChecked(true);
        EXPECT_FALSE(child<QLineEdit>(dlg, QStringLiteral("edVmDokKpMan"))->isEnabled());
        child<QLineEdit>(dlg, QStringLiteral("edVM_DOK_NIMI"))->setText(QStringLiteral("Mk2"));
        QTest::mouseClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(s.setVmDokAttr);
    EXPECT_FALSE(s.vmDokNrGen);
    // The empty number field is written back as 0 without a refusal, as no numbering was asked
    // for.
    EXPECT_EQ(s.vmDokNrAlates, 0);
    EXPECT_EQ(s.vmDokKpViis, 1);
    // The choice went from 2 to 1, but the date entered earlier is neither cleared nor replaced by
    // today's.
    EXPECT_EQ(s.vmDokKp, QDate(2027, 3, 5));
    EXPECT_EQ(s.vmDokNimi, QStringLiteral("Mk2"));
    EXPECT_EQ(dialogs.Messages(), QStringList());
    // An empty caption gives the dialog its own default title.
    TdlgVmDokAttr tyhi(nullptr, QString(), s, zq());
    EXPECT_EQ(tyhi.windowTitle(), QStringLiteral("Väljamaksedokument"));
}

// OK writes the numbering first, then the date, then the name, and stops at the first refusal.
// Each case checks how far the writing got.
TEST_F(ValjamakseDialogTest, ARefusedOkStaysOpenAndKeepsWhatItHadWritten) {
    // algus is the typed start number and alates the number expected in the settings afterwards.
    // "sada" cannot be read as a number and counts as 0, so it is refused like an empty field; "7"
    // gets past the numbering, which lets the last two cases reach the date. An empty teade means
    // that only a part of the message is compared.
    const struct {
        const char* name;
        const char* algus;
        bool siseta;
        const char* kuup;
        const char* teade;
        int alates;
    } juhud[] = {
        {"numbering from nothing", "", false, "", "Vm.dok numeratsiooni algus on vajalik", 0},
        {"numbering from a word", "sada", false, "", "Vm.dok numeratsiooni algus on vajalik", 0},
        {"an entered date left empty", "7", true, "  ", "Vm.dok kuupäev on vajalik", 7},
        {"an entered text that is no date", "7", true, "31.02.2027x", "", 7},
    };
    for (const auto& juht : juhud) {
        SCOPED_TRACE(juht.name);
        // Each case records into its own dialogs, so its message count starts at zero. They are
        // declared before the scope that refers to them and so outlive it.
        ScriptedUserDialogs juhuDialogid;
        UserDialogsScope scope(juhuDialogid);
        TVmDokSeaded s;
        s.vmDokNimi = QStringLiteral("Mk");
        TdlgVmDokAttr dlg(nullptr, QString(), s, zq());
        // Shown, because staying open after the refusal is checked with isVisible(), which is
        // false for a dialog that was never shown.
        dlg.show();
        child<QRadioButton>(dlg, QStringLiteral("rbVmDokNrGen"))->setChecked(true);
        EXPECT_TRUE(child<QLineEdit>(dlg, QStringLiteral("edVmDokNrGen"))->isEnabled());
        child<QLineEdit>(dlg, QStringLiteral("edVmDokNrGen"))->setText(QString::fromUtf8(juht.algus));
        if (juht.siseta)
            child<QRadioButton>(dlg, QStringLiteral("rbVmDokKpMan"))->setChecked(true);
        // setText works on a disabled field too, so the text is set whether or not the entered
        // date was chosen.
        child<QLineEdit>(dlg, QStringLiteral("edVmDokKpMan"))->setText(QString::fromUtf8(juht.kuup));
        // Differs from the "Mk" in the settings, so that a name written too early would be
        // noticed.
        child<QLineEdit>(dlg, QStringLiteral("edVM_DOK_NIMI"))->setText(QStringLiteral("Uus"));
        QTest::mouseClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible());
        // Asserted, because first() must not be called on an empty list.
        ASSERT_EQ(juhuDialogid.Messages().size(), 1);
        if (*juht.teade)
            EXPECT_EQ(juhuDialogid.Messages().first(), QString::fromUtf8(juht.teade));
        else
            EXPECT_TRUE(juhuDialogid.Messages().first().contains(QStringLiteral("ei ole sobiv kuupäev")))
                << juhuDialogid.Messages().first().toStdString();
        // Written before the refusal; the name after it is not.
        EXPECT_TRUE(s.vmDokNrGen);
        // The number is written even when it is the reason for the refusal: 0 in the first two
        // cases, 7 in the others.
        EXPECT_EQ(s.vmDokNrAlates, juht.alates);
        // The choice of an entered date is written before the date itself is checked, so it stays
        // 2 after a refused date.
        EXPECT_EQ(s.vmDokKpViis, juht.siseta ? 2 : 1);
        EXPECT_EQ(s.vmDokNimi, QStringLiteral("Mk"));
        // Cancel writes nothing more.
        QTest::mouseClick(child<QPushButton>(dlg, QStringLiteral("btCancel")), Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(s.vmDokNimi, QStringLiteral("Mk"));
    }
}

// The buttons are built from the bank's number, so their texts, their order and the preselected
// first one are checked before another is chosen.
TEST_F(ValjamakseDialogTest, TheExportDialogListsTheBanksFormatsWithTheDefaultChosen) {
    // valik is the index of the button to choose and formaat the number OK must return for it. The
    // number belongs to the format and not to its place: index 2 gives 2 for bank 767, index 1
    // gives 4 for bank 401, and ISO_XML gives 8 for both banks that choose it.
    const struct {
        int pank;
        QStringList nimed;
        int valik;
        int formaat;
    } juhud[] = {
        {767, {"ISO_XML", "TH5", "TH6_IBAN"}, 0, 8},
        {767, {"ISO_XML", "TH5", "TH6_IBAN"}, 2, 2},
        {401, {"ISO_XML", "SEB"}, 1, 4},
        {22, {"ISO_XML"}, 0, 8},
    };
    for (const auto& juht : juhud) {
        SCOPED_TRACE(juht.pank);
        TVmDokSeaded s;
        bool makseToos = true;
        // 0 is not among the expected numbers, so a format that was not written back would show.
        int formaat = 0;
        // makseToos and formaat are written by the dialog on OK, so like s they are declared
        // before it.
        TdlgMakseKorrExpSetup dlg(nullptr, s, makseToos, formaat, juht.pank, zq());
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Maksekorralduste eksport"));
        QStringList nimed;
        for (QRadioButton* b : dlg.formaadiNupud)
            nimed << b->text();
        EXPECT_EQ(nimed, juht.nimed);
        EXPECT_TRUE(dlg.formaadiNupud.first()->isChecked());
        // Checking one radio button unchecks the others of its group; with index 0 the default
        // simply stays.
        dlg.formaadiNupud[juht.valik]->setChecked(true);
        QTest::mouseClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(formaat, juht.formaat);
    }
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

// The document parts depend on two boxes, cbSetMakseToos and, below it, cbSetVmDokAttr. The test
// switches them in turn and then presses OK with both off.
TEST_F(ValjamakseDialogTest, WithoutMarkingInWorkTheDocumentPartsAreOffButTheFormatIsReturned) {
    TVmDokSeaded s;
    s.vmDokNrGen = true;
    s.vmDokNrAlates = 100;
    bool makseToos = true;
    int formaat = 0;
    TdlgMakseKorrExpSetup dlg(nullptr, s, makseToos, formaat, 767, zq());
    dlg.show();
    // With marking in work on and the attributes on by default, the numbering from 100 can be
    // edited.
    EXPECT_TRUE(child<QCheckBox>(dlg, QStringLiteral("cbSetVmDokAttr"))->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(dlg, QStringLiteral("edVmDokNrGen"))->isEnabled());
    EXPECT_EQ(child<QLineEdit>(dlg, QStringLiteral("edVmDokNrGen"))->text(), QStringLiteral("100"));
    // Switching off the marking disables the attributes box itself as well as everything that
    // hangs on it.
    child<QCheckBox>(dlg, QStringLiteral("cbSetMakseToos"))->setChecked(false);
    EXPECT_FALSE(child<QCheckBox>(dlg, QStringLiteral("cbSetVmDokAttr"))->isEnabled());
    EXPECT_FALSE(child<QGroupBox>(dlg, QStringLiteral("grVmDokNr"))->isEnabled());
    EXPECT_FALSE(child<QGroupBox>(dlg, QStringLiteral("grVmDokKuup"))->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(dlg, QStringLiteral("edVmDokNrGen"))->isEnabled());
    EXPECT_FALSE(child<QLabel>(dlg, QStringLiteral("lblVmDokNrGen"))->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(dlg, QStringLiteral("edVM_DOK_NIMI"))->isEnabled());
    child<QCheckBox>(dlg, QStringLiteral("cbSetMakseToos"))->setChecked(true);
    child<QCheckBox>(dlg, QStringLiteral("cbSetVmDokAttr"))->setChecked(false);
    // Marking makes the attributes box available again, but the parts under it stay off while that
    // box is unticked.
    EXPECT_TRUE(child<QCheckBox>(dlg, QStringLiteral("cbSetVmDokAttr"))->isEnabled());
    EXPECT_FALSE(child<QGroupBox>(dlg, QStringLiteral("grVmDokNr"))->isEnabled());
    child<QCheckBox>(dlg, QStringLiteral("cbSetMakseToos"))->setChecked(false);
    QTest::mouseClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The preselected first format of bank 767 is returned although the document parts are
    // disabled.
    EXPECT_EQ(formaat, 8);
    EXPECT_FALSE(makseToos);
    // A disabled box is still written back with its state, here unticked.
    EXPECT_FALSE(s.setVmDokAttr);
    // The start number survives with the parts switched off; OK does not reset it to 0.
    EXPECT_EQ(s.vmDokNrAlates, 100);
}

// Two refusals in one dialog show the order of the checks: first the format, then the start
// number.
TEST_F(ValjamakseDialogTest, TheExportDialogRefusesNoFormatAndAMissingStartNumber) {
    TVmDokSeaded s;
    bool makseToos = true;
    int formaat = 0;
    TdlgMakseKorrExpSetup dlg(nullptr, s, makseToos, formaat, 767, zq());
    dlg.show();
    // Qt does not let the checked button of an exclusive group be unchecked, so the exclusiveness
    // has to go before setChecked(false) can leave no format chosen.
    dlg.formaadiNupud.first()->setAutoExclusive(false);
    dlg.formaadiNupud.first()->setChecked(false);
    QTest::mouseClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Maksefaili formaat valimata")});
    EXPECT_TRUE(dlg.isVisible());
    dlg.formaadiNupud.first()->setChecked(true);
    child<QRadioButton>(dlg, QStringLiteral("rbVmDokNrGen"))->setChecked(true);
    // A typed 0 is refused in the same way as a missing number.
    child<QLineEdit>(dlg, QStringLiteral("edVmDokNrGen"))->setText(QStringLiteral("0"));
    QTest::mouseClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    // The fixture's dialogs collect messages over the whole test, so the first refusal is still at
    // the head of the list.
    EXPECT_EQ(dialogs.Messages(), (QStringList{QStringLiteral("Maksefaili formaat valimata"),
                                               QStringLiteral("Vm.dok numeratsiooni algus on vajalik")}));
    EXPECT_TRUE(dlg.isVisible());
    // The format was written before the refusal.
    EXPECT_EQ(formaat, 8);
}

} // namespace
} // namespace zq::test
