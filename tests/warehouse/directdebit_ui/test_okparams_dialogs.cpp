// The direct-debit dialogs as the user works them: the contract import's
// choices and checks, and the export parameters with their saved state.
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "tests/warehouse/directdebit/scripted_otsekorr_aknad.h"
#include "warehouse/directdebit_ui/fmokexpparams.h"
#include "warehouse/directdebit_ui/fmoklepimpparams.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace zq::test {
namespace {

using namespace zq::directdebit;
using zq::util::DialogAnswer;

// Runs the real import dialog over a real module and the demo company, while the user's answers to
// messages are scripted.
class OkLepImpParamsTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        openDemo();
        module = std::make_unique<TdmOtseKorraldused>(TdmOtseKorraldused::Services{*dm, aknad});
        module->SetDatabase(dm->GetFirmaBaas());
        sourceFolder = folder.path() + u'/';
        QFile f(folder.file(QStringLiteral("hansa.csv")));
        // Opening for writing creates an empty hansa.csv. That is enough here, as OK only checks
        // that the file exists and the tests never import it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        dialog = std::make_unique<TfmOkLepImpParams>(*module, sourceFolder);
    }
    void TearDown() override {
        // Torn down in reverse: the dialog holds the module, and the module uses the database that
        // the base fixture closes last.
        dialog.reset();
        module.reset();
        MainDataTest::TearDown();
    }
    // Finds a bank's radio button by its object name, for example rgActionSeb_3. Choice 0 reads a
    // file, 2 clears the list and 3 does nothing.
    QRadioButton* item(const char* bank, int i) {
        return child<QRadioButton>(*dialog, QStringLiteral("rgAction%1_%2").arg(QLatin1String(bank)).arg(i));
    }
    QTabWidget* pages() { return child<QTabWidget>(*dialog, QStringLiteral("PageControl1")); }
    void ok() { child<QPushButton>(*dialog, QStringLiteral("btOk"))->click(); }

    zq::util::ScriptedUserDialogs dialogs;
    // Declared after the scripted dialogs it refers to, so it is destroyed before them.
    zq::util::UserDialogsScope scope{dialogs};
    ScriptedOtseKorrAknad aknad;
    std::unique_ptr<TdmOtseKorraldused> module;
    std::unique_ptr<TfmOkLepImpParams> dialog;
    QString sourceFolder;
};

// Page numbers equal bank numbers from 1 to 6. Banks 1 to 3 start with their pages visible, the
// others without.
TEST_F(OkLepImpParamsTest, TheBanksStartAsTheUserChecksThemAndOnlyHandEntryShowsAPage) {
    for (int bank = 1; bank <= 6; ++bank)
        EXPECT_EQ(pages()->isTabVisible(bank), bank <= 3) << bank;
    EXPECT_TRUE(item("Nordea", 3)->isChecked());
    // Choosing the file hides the bank's page and enables its file name field, while SEB's field
    // stays disabled.
    item("Hansa", 0)->click();
    EXPECT_FALSE(pages()->isTabVisible(1));
    EXPECT_TRUE(child<QWidget>(*dialog, QStringLiteral("edFileNameHansa"))->isEnabled());
    EXPECT_FALSE(child<QWidget>(*dialog, QStringLiteral("edFileNameSeb"))->isEnabled());
}

TEST_F(OkLepImpParamsTest, OpeningABanksPageOnceMakesDoingNothingUnavailable) {
    EXPECT_TRUE(item("Seb", 3)->isEnabled());
    // Changing the page is what opens the bank's list in the module, just as a user's click on the
    // tab would.
    pages()->setCurrentIndex(2);
    EXPECT_EQ(module->currentBank(), 2);
    EXPECT_TRUE(module->quLepingudEdit()->isActive());
    // Once SEB's list has been opened, doing nothing can no longer be chosen for it; Swedbank's
    // button is unaffected.
    EXPECT_FALSE(item("Seb", 3)->isEnabled());
    EXPECT_TRUE(item("Hansa", 3)->isEnabled());
}

// The checks of OK, in their order; the dialog stays open on each.
TEST_F(OkLepImpParamsTest, OkChecksTheFilesThenTheHandListsThenAsksBeforeClearing) {
    // Swedbank's file is checked in three steps: no name, a name that is not in the source folder,
    // and the existing hansa.csv. Only then does OK get as far as SEB's hand list.
    item("Hansa", 0)->click();
    ok();
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Swedbank: Failinimi väärtustamata!"));
    child<QLineEdit>(*dialog, QStringLiteral("edFileNameHansa"))->setText(QStringLiteral("puudub.csv"));
    ok();
    EXPECT_EQ(dialogs.Messages().last(),
              QStringLiteral("Swedbank: Ei leia faili '%1puudub.csv'!").arg(sourceFolder));
    child<QLineEdit>(*dialog, QStringLiteral("edFileNameHansa"))->setText(QStringLiteral("hansa.csv"));
    ok();
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("SEB Pank: Lepingud kontrollimata / sisestamata!"));
    // The dialog also turns to the page that needs attention, here SEB's.
    EXPECT_EQ(pages()->currentIndex(), 2);
    child<QCheckBox>(*dialog, QStringLiteral("cbSebLepKontrollitud"))->setChecked(true);
    // Danske is switched from hand entry to clearing, so it needs no tick of its own and is asked
    // about instead.
    item("Sampo", 2)->click();
    item("Lhv", 2)->click();
    // One question covers all the banks to be cleared, one line for each in bank order. Cancel
    // leaves the dialog's result at 0.
    dialogs.Answer(DialogAnswer::Cancel,
                   QStringLiteral("Danske (Sampo) Pank: kustutame kõik olemasolevad lepingud ?\n"
                                  "LHV Pank: kustutame kõik olemasolevad lepingud ?\n"));
    ok();
    EXPECT_EQ(dialog->result(), 0);
    // A part of the question is enough to match the scripted answer, so the full text need not be
    // repeated.
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("kustutame kõik"));
    ok();
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    // The choice holds the file name as typed, with the source folder kept apart from it.
    const TOkLepImpValik v = dialog->Valik();
    EXPECT_EQ(v.tegevus[1], TOkLepTegevus::LoeFailist);
    EXPECT_EQ(v.failiNimi[1], QStringLiteral("hansa.csv"));
    EXPECT_EQ(v.tegevus[3], TOkLepTegevus::EiOleYhtegi);
    EXPECT_EQ(v.lahteKataloog, sourceFolder);
}

class OkExpParamsTest : public ::testing::Test {
protected:
    // Every dialog of one test gets the same ini file, so what one saves the next one reads. The
    // mode decides whether sending is offered.
    std::unique_ptr<TfmOkExpParams> make(int mode, const QString& caption) {
        return std::make_unique<TfmOkExpParams>(TfmOkExpParams::Setup{
            caption, mode, QStringLiteral("/x/Otsekorr/"), ini.file(QStringLiteral("v.ini")), {}});
    }
    TempFolder ini;
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
};

// The first dialog sends in mode 5 and saves its state; the second opens in mode 0, where sending
// is disabled. The dates must come back, the choice of sending must not.
TEST_F(OkExpParamsTest, SendingNeedsAModeAndASavedChoiceOfItIsDropped) {
    {
        auto d = make(5, QStringLiteral("Saada e-arve"));
        child<QLineEdit>(*d, QStringLiteral("edKuupA"))->setText(QStringLiteral("01.03.2021"));
        child<QLineEdit>(*d, QStringLiteral("edKuupL"))->setText(QStringLiteral("31.03.2021"));
        child<QPushButton>(*d, QStringLiteral("btOk"))->click();
        EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Vali tegevus!")});
        auto* saada = child<QRadioButton>(*d, QStringLiteral("rgrValjund2"));
        EXPECT_TRUE(saada->isEnabled());
        EXPECT_EQ(saada->text(), QStringLiteral("Saada e-arve"));
        saada->click();
        // isHidden is used because the dialog is never shown: isVisible would be false for every
        // label, whatever was chosen.
        EXPECT_TRUE(child<QLabel>(*d, QStringLiteral("lblSihtKataloog"))->isHidden());
        child<QPushButton>(*d, QStringLiteral("btOk"))->click();
        EXPECT_EQ(d->result(), int(QDialog::Accepted));
        EXPECT_EQ(d->Valik().tegevus, 2);
        EXPECT_EQ(d->Valik().alates, QDate(2021, 3, 1));
    }
    // The first dialog is destroyed at the end of its block, before this one reads the saved
    // state.
    auto d = make(0, QString());
    EXPECT_FALSE(child<QRadioButton>(*d, QStringLiteral("rgrValjund2"))->isEnabled());
    EXPECT_EQ(child<QLineEdit>(*d, QStringLiteral("edKuupA"))->text(), QStringLiteral("01.03.2021"));
    // Now both the end date and the action are missing. The message is about the period, so that
    // check comes first; with the date filled in, the missing action is reported.
    child<QLineEdit>(*d, QStringLiteral("edKuupL"))->clear();
    child<QPushButton>(*d, QStringLiteral("btOk"))->click();
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Määra arvete perioodi otspunktid!"));
    child<QLineEdit>(*d, QStringLiteral("edKuupL"))->setText(QStringLiteral("31.03.2021"));
    child<QPushButton>(*d, QStringLiteral("btOk"))->click();
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Vali tegevus!"));
    // Neither press of OK may have closed the dialog as accepted.
    EXPECT_NE(d->result(), int(QDialog::Accepted));
}

} // namespace
} // namespace zq::test
