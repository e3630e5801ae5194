// "Arvuta amortisatsioon": its parameters dialog typed into offscreen, and
// the menu command running over the demo company.

#include "assets/data/dmpohivarad.h"
#include "assets/data/pvamordiarvutus.h"
#include "assets/shell_ui/dlgamordiarvutparams.h"
#include "core/db/ui/editbtn.h"
#include "tests/assets/shell_ui/kestra_shell_fixture.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace zq::assets;
using zq::test::MainPVTest;

namespace {

// Adds a dialog builder to the main-window fixture. A test calls withDemoCompany() first, because
// the builder dereferences the data module of the open company, which is null while no company is
// open.
class AmordiArvutParamsTest : public MainPVTest {
protected:
    // The dialog over the open demo company, shown offscreen.
    std::unique_ptr<TdlgAmordiArvutParams> dialog(TAmordiArvutParams& params) {
        // The dialog works on the caller's params object: OK writes into it and the tests read it
        // afterwards, so params has to outlive the returned dialog.
        auto d = std::make_unique<TdlgAmordiArvutParams>(nullptr, params, *modules->dmZQMainData, nullptr,
                                                         modules->dmPohiVarad->trPvKompArvut(), nullptr);
        // Shown with show() and not exec(), so control comes back to the test, which can click OK
        // several times and still read result() after the dialog has closed.
        d->show();
        // An ASSERT macro cannot stand here, since it returns without a value and this method
        // returns the dialog.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        return d;
    }
};

// Presses OK four times on one dialog: with no date, with an impossible date, with a kind of
// choice but no asset, and at last with valid input. The refusals collect in dialogs.Messages(),
// so the nth refusal is read at index n - 1.
TEST_F(AmordiArvutParamsTest, OkChecksTheDateAndTheChoiceBeforeItStoresThem) {
    withDemoCompany();
    ASSERT_NE(modules->dmPohiVarad, nullptr);
    TAmordiArvutParams params;
    auto d = dialog(params);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Arvuta amortisatsioon"));
    // The first entry of the combo box needs no asset, so the asset edit starts disabled; index 1
    // enables it further down.
    EXPECT_FALSE(zq::test::child<zq::db::TEditBtn>(*d, QStringLiteral("edPvFilt"))->isEnabled());

    QTest::mouseClick(zq::test::child<QPushButton>(*d, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    // value() gives an empty string when the index is out of range, so a refusal that showed no
    // message fails the comparison instead of stopping the program.
    EXPECT_EQ(dialogs.Messages().value(0), QStringLiteral("Kuupäev on kohustuslik!"));

    // Day 32 of month 13 can be typed but is no date. The refusal has to quote the text as it was
    // typed.
    QTest::keyClicks(zq::test::child<zq::db::TEditBtn>(*d, QStringLiteral("edKUNI_KUUP")),
                     QStringLiteral("32.13.2026"));
    QTest::mouseClick(zq::test::child<QPushButton>(*d, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(dialogs.Messages().value(1), QStringLiteral("32.13.2026 ei ole sobiv kuupäev"));

    // keyClicks adds to whatever the edit holds, so the refused text is cleared before the valid
    // date is typed.
    zq::test::child<zq::db::TEditBtn>(*d, QStringLiteral("edKUNI_KUUP"))->clear();
    QTest::keyClicks(zq::test::child<zq::db::TEditBtn>(*d, QStringLiteral("edKUNI_KUUP")),
                     QStringLiteral("15.03.2026"));
    // Index 1 asks for one asset. With the date now valid and no asset picked, the missing choice
    // is the sole reason left to refuse.
    zq::test::child<QComboBox>(*d, QStringLiteral("cbPvFiltTyyp"))->setCurrentIndex(1);
    EXPECT_TRUE(zq::test::child<zq::db::TEditBtn>(*d, QStringLiteral("edPvFilt"))->isEnabled());
    QTest::mouseClick(zq::test::child<QPushButton>(*d, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(dialogs.Messages().value(2), QStringLiteral("Põhivara: valik on tegemata!"));

    // Going back to index 0 lifts the need for an asset; the date typed above is still in its
    // edit.
    zq::test::child<QComboBox>(*d, QStringLiteral("cbPvFiltTyyp"))->setCurrentIndex(0);
    QTest::mouseClick(zq::test::child<QCheckBox>(*d, QStringLiteral("cbArvutaKoikYle")), Qt::LeftButton);
    QTest::mouseClick(zq::test::child<QPushButton>(*d, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // The dialog stores the day as typed, 15 March. Moving it to the end of the month belongs to
    // the menu command, which the last test covers.
    EXPECT_EQ(params.kuniKuup, QDate(2026, 3, 15));
    EXPECT_TRUE(params.arvutaKoikYle);
    EXPECT_EQ(params.valik, TAmordiValik::Koik);
    // The detour through index 1 must leave no key behind.
    EXPECT_TRUE(params.voti.isEmpty());
}

// Opens the dialog on parameters that are already filled in, accepts them untouched, and then
// changes the kind of choice on the same dialog object.
TEST_F(AmordiArvutParamsTest, TheKeptChoiceIsShownAgain) {
    withDemoCompany();
    TAmordiArvutParams params;
    params.kuniKuup = QDate(2026, 2, 28);
    params.valik = TAmordiValik::Pohivara;
    // Key and name travel separately: the edit shows the name from nimi, while the key from voti
    // appears as its tooltip.
    params.voti = QStringLiteral("1");
    params.nimi = QStringLiteral("Sülearvuti");
    auto d = dialog(params);
    EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(*d, QStringLiteral("edKUNI_KUUP"))->text(),
              QStringLiteral("28.02.2026"));
    EXPECT_EQ(zq::test::child<QComboBox>(*d, QStringLiteral("cbPvFiltTyyp"))->currentIndex(), 1);
    EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(*d, QStringLiteral("edPvFilt"))->text(),
              QStringLiteral("Sülearvuti"));
    EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(*d, QStringLiteral("edPvFilt"))->toolTip(),
              QStringLiteral("1"));
    // Nothing was edited, so this OK shows that a restored choice counts as made and that its key
    // comes back unchanged.
    QTest::mouseClick(zq::test::child<QPushButton>(*d, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(params.valik, TAmordiValik::Pohivara);
    EXPECT_EQ(params.voti, QStringLiteral("1"));
    // Another kind of choice starts empty.
    zq::test::child<QComboBox>(*d, QStringLiteral("cbPvFiltTyyp"))->setCurrentIndex(2);
    // The name of one asset would mean nothing under another kind of choice, so switching from
    // index 1 to 2 empties the edit.
    EXPECT_TRUE(zq::test::child<zq::db::TEditBtn>(*d, QStringLiteral("edPvFilt"))->text().isEmpty());
}

TEST_F(AmordiArvutParamsTest, TheMenuCommandRunsToTheMonthEndAndShowsTheWarningsPerAsset) {
    // The demo as it ships: 2025 is closed and 2025 and 2026 are
    // depreciated, so the run goes on from January 2027.
    TfmMainPV& w = withDemoCompany();
    QAction* run = w.findMenuAction(QStringLiteral("Arvuta amortisatsioon"));
    ASSERT_NE(run, nullptr);
    // The driver is set up before the trigger, because the command opens a modal dialog and does
    // not return until something has answered it.
    zq::test::ModalDriver driver([](QWidget* modal) {
        auto* d = qobject_cast<TdlgAmordiArvutParams*>(modal);
        ASSERT_NE(d, nullptr);
        // A day in the middle of the month, so that the move to the month end shows: 15.01.2027
        // becomes 31.01.2027 below.
        QTest::keyClicks(zq::test::child<zq::db::TEditBtn>(d, QStringLiteral("edKUNI_KUUP")),
                         QStringLiteral("15.01.2027"));
        QTest::mouseClick(zq::test::child<QPushButton>(d, QStringLiteral("btOk")), Qt::LeftButton);
    });
    run->trigger();
    EXPECT_EQ(driver.Count(), 1);
    EXPECT_EQ(w.AmordiArvutParams.kuniKuup, QDate(2027, 1, 31));
    // The demo van is depreciated by its kilometres, read only in the
    // autumn of 2025: January 2027 has none yet.
    const QString shown = dialogs.Messages().value(0);
    // After the heading and a blank line the text goes asset by asset, each block opening with the
    // asset's number and name, here 2 and Pakiauto.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Hoiatused ja vead:\r\n\r\n2: Pakiauto:")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\r\n * Ressursiühikud sisestamata 01.01.2027-31.01.2027")));
    // A date in 2026 here would mean that the run had gone over months that are already
    // depreciated.
    EXPECT_FALSE(shown.contains(QStringLiteral(".2026"))) << shown.toStdString();
    // The heading itself says "vead", not "Viga", so it does not trip this check; an error line
    // would.
    EXPECT_FALSE(shown.contains(QStringLiteral("Viga"))) << shown.toStdString();
    // The laptop's act of January is the run's one act, posted into 2027.
    EXPECT_EQ(zq::test::selectAsOwner(sysFirma,
                                      QStringLiteral("SELECT COUNT(*) FROM PV_AKT_HEAD H JOIN KANDE_HEAD K "
                                                     "ON K.HEAD_ID = H.KANDE_HEAD_ID AND K.STATE = 0 WHERE "
                                                     "H.PV_AKTI_LIIK = 4 AND H.DOK_KUUP > DATE '2026-12-31'"))
                  .toInt(),
              1);
    // Every component of the demo on the books is computed up to the month
    // end (the laptop, the van and the forklift's frame; its battery was
    // written off).
    EXPECT_EQ(
        zq::test::selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM POHIVARA_KOMPONENT WHERE "
                                                         "ARVUTATUD_KUNI = DATE '2027-01-31'"))
            .toInt(),
        3);
}

} // namespace
