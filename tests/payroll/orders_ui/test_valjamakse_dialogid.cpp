// The pay-out's two dialogs offscreen: what they show of the caller's
// settings, the enabling of their parts, the format list of the own bank,
// and OK writing the controls back in order, a refused OK keeping what it
// had written.

#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "payroll/orders_ui/dlgmaksekorrexpsetup.h"
#include "payroll/orders_ui/dlgvmdokattr.h"
#include "tests/payroll/orders/palgaorder_fixture.h"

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

TEST_F(ValjamakseDialogTest, TheDocumentDialogShowsTheSettingsAndWritesThemBackOnOk) {
    TVmDokSeaded s;
    s.vmDokNimi = QStringLiteral("Mk");
    s.vmDokKpViis = 2;
    s.vmDokKp = QDate(2027, 3, 5);
    s.vmDokNrAlates = 0;
    {
        TdlgVmDokAttr dlg(nullptr, QStringLiteral("Märgi aktiivne rida \"Makstud\""), s, zq());
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Märgi aktiivne rida \"Makstud\""));
        EXPECT_TRUE(dlg.cbSetVmDokAttr->isChecked());
        EXPECT_TRUE(dlg.rbVmDokNrPalgaOrd->isChecked());
        EXPECT_TRUE(dlg.edVmDokNrGen->text().isEmpty());
        EXPECT_FALSE(dlg.edVmDokNrGen->isEnabled());
        EXPECT_TRUE(dlg.rbVmDokKpMan->isChecked());
        EXPECT_TRUE(dlg.edVmDokKpMan->isEnabled());
        EXPECT_FALSE(dlg.edVmDokKpMan->text().isEmpty());
        EXPECT_EQ(dlg.edVM_DOK_NIMI->text(), QStringLiteral("Mk"));
        // Without attributes the document parts are off.
        dlg.cbSetVmDokAttr->setChecked(false);
        EXPECT_FALSE(dlg.grVmDokNr->isEnabled());
        EXPECT_FALSE(dlg.edVM_DOK_NIMI->isEnabled());
        EXPECT_FALSE(dlg.edVmDokKpMan->isEnabled());
        dlg.cbSetVmDokAttr->setChecked(true);
        // A start number of 0 is fine with the order numbers.
        dlg.rbVmDokKpNow->setChecked(true);
        EXPECT_FALSE(dlg.edVmDokKpMan->isEnabled());
        dlg.edVM_DOK_NIMI->setText(QStringLiteral("Mk2"));
        QTest::mouseClick(dlg.btOk, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(s.setVmDokAttr);
    EXPECT_FALSE(s.vmDokNrGen);
    EXPECT_EQ(s.vmDokNrAlates, 0);
    EXPECT_EQ(s.vmDokKpViis, 1);
    EXPECT_EQ(s.vmDokKp, QDate(2027, 3, 5));
    EXPECT_EQ(s.vmDokNimi, QStringLiteral("Mk2"));
    EXPECT_EQ(dialogs.Messages(), QStringList());
    TdlgVmDokAttr tyhi(nullptr, QString(), s, zq());
    EXPECT_EQ(tyhi.windowTitle(), QStringLiteral("Väljamaksedokument"));
}

TEST_F(ValjamakseDialogTest, ARefusedOkStaysOpenAndKeepsWhatItHadWritten) {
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
        ScriptedUserDialogs juhuDialogid;
        UserDialogsScope scope(juhuDialogid);
        TVmDokSeaded s;
        s.vmDokNimi = QStringLiteral("Mk");
        TdlgVmDokAttr dlg(nullptr, QString(), s, zq());
        dlg.show();
        dlg.rbVmDokNrGen->setChecked(true);
        EXPECT_TRUE(dlg.edVmDokNrGen->isEnabled());
        dlg.edVmDokNrGen->setText(QString::fromUtf8(juht.algus));
        if (juht.siseta)
            dlg.rbVmDokKpMan->setChecked(true);
        dlg.edVmDokKpMan->setText(QString::fromUtf8(juht.kuup));
        dlg.edVM_DOK_NIMI->setText(QStringLiteral("Uus"));
        QTest::mouseClick(dlg.btOk, Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible());
        ASSERT_EQ(juhuDialogid.Messages().size(), 1);
        if (*juht.teade)
            EXPECT_EQ(juhuDialogid.Messages().first(), QString::fromUtf8(juht.teade));
        else
            EXPECT_TRUE(juhuDialogid.Messages().first().contains(QStringLiteral("ei ole sobiv kuupäev")))
                << juhuDialogid.Messages().first().toStdString();
        // Written before the refusal; the name after it is not.
        EXPECT_TRUE(s.vmDokNrGen);
        EXPECT_EQ(s.vmDokNrAlates, juht.alates);
        EXPECT_EQ(s.vmDokKpViis, juht.siseta ? 2 : 1);
        EXPECT_EQ(s.vmDokNimi, QStringLiteral("Mk"));
        // Cancel writes nothing more.
        QTest::mouseClick(dlg.btCancel, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(s.vmDokNimi, QStringLiteral("Mk"));
    }
}

TEST_F(ValjamakseDialogTest, TheExportDialogListsTheBanksFormatsWithTheDefaultChosen) {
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
        int formaat = 0;
        TdlgMakseKorrExpSetup dlg(nullptr, s, makseToos, formaat, juht.pank, zq());
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Maksekorralduste eksport"));
        QStringList nimed;
        for (QRadioButton* b : dlg.formaadiNupud)
            nimed << b->text();
        EXPECT_EQ(nimed, juht.nimed);
        EXPECT_TRUE(dlg.formaadiNupud.first()->isChecked());
        dlg.formaadiNupud[juht.valik]->setChecked(true);
        QTest::mouseClick(dlg.btOk, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(formaat, juht.formaat);
    }
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

TEST_F(ValjamakseDialogTest, WithoutMarkingInWorkTheDocumentPartsAreOffButTheFormatIsReturned) {
    TVmDokSeaded s;
    s.vmDokNrGen = true;
    s.vmDokNrAlates = 100;
    bool makseToos = true;
    int formaat = 0;
    TdlgMakseKorrExpSetup dlg(nullptr, s, makseToos, formaat, 767, zq());
    dlg.show();
    EXPECT_TRUE(dlg.cbSetVmDokAttr->isEnabled());
    EXPECT_TRUE(dlg.edVmDokNrGen->isEnabled());
    EXPECT_EQ(dlg.edVmDokNrGen->text(), QStringLiteral("100"));
    dlg.cbSetMakseToos->setChecked(false);
    EXPECT_FALSE(dlg.cbSetVmDokAttr->isEnabled());
    EXPECT_FALSE(dlg.grVmDokNr->isEnabled());
    EXPECT_FALSE(dlg.grVmDokKuup->isEnabled());
    EXPECT_FALSE(dlg.edVmDokNrGen->isEnabled());
    EXPECT_FALSE(dlg.lblVmDokNrGen->isEnabled());
    EXPECT_FALSE(dlg.edVM_DOK_NIMI->isEnabled());
    dlg.cbSetMakseToos->setChecked(true);
    dlg.cbSetVmDokAttr->setChecked(false);
    EXPECT_TRUE(dlg.cbSetVmDokAttr->isEnabled());
    EXPECT_FALSE(dlg.grVmDokNr->isEnabled());
    dlg.cbSetMakseToos->setChecked(false);
    QTest::mouseClick(dlg.btOk, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(formaat, 8);
    EXPECT_FALSE(makseToos);
    EXPECT_FALSE(s.setVmDokAttr);
    EXPECT_EQ(s.vmDokNrAlates, 100);
}

TEST_F(ValjamakseDialogTest, TheExportDialogRefusesNoFormatAndAMissingStartNumber) {
    TVmDokSeaded s;
    bool makseToos = true;
    int formaat = 0;
    TdlgMakseKorrExpSetup dlg(nullptr, s, makseToos, formaat, 767, zq());
    dlg.show();
    dlg.formaadiNupud.first()->setAutoExclusive(false);
    dlg.formaadiNupud.first()->setChecked(false);
    QTest::mouseClick(dlg.btOk, Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Maksefaili formaat valimata")});
    EXPECT_TRUE(dlg.isVisible());
    dlg.formaadiNupud.first()->setChecked(true);
    dlg.rbVmDokNrGen->setChecked(true);
    dlg.edVmDokNrGen->setText(QStringLiteral("0"));
    QTest::mouseClick(dlg.btOk, Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(), (QStringList{QStringLiteral("Maksefaili formaat valimata"),
                                               QStringLiteral("Vm.dok numeratsiooni algus on vajalik")}));
    EXPECT_TRUE(dlg.isVisible());
    // The format was written before the refusal.
    EXPECT_EQ(formaat, 8);
}

} // namespace
} // namespace zq::test
