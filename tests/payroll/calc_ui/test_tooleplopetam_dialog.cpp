// The termination dialog offscreen on the demo company: the person picked
// through the payroll broker brings the recorded employment end and basis,
// OK checks its fields in order and keeps the dialog open on a refusal.

#include "core/db/ui/editbtn.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/calc_ui/dlgtooleplopetam.h"
#include "registers/persons/isikukaardid.h"
#include "registers/persons_ui/fmisikukaardidlist.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::test;
using zq::payroll::TdlgTooLepLopetam;
using zq::payroll::TTooLepLopetamParams;
using zq::persons::TfmIsikuKaardidList;

namespace {

// Drives the termination dialog in two ways: with the broker and its person list, where a pick
// must overwrite what the dialog showed, and without a broker, where the fields are filled one by
// one to walk through the checks behind OK. Params carries the starting values in and the results
// out, and must stay untouched until OK succeeds. Codes and ids sit in a field's tooltip and the
// readable name in its text, so the tests look at both. The list is modal, so its handler is
// registered before the key that opens it.
class TooLepLopetamDialogTest : public TooPalkFirmaTest {
protected:
    void SetUp() override {
        TooPalkFirmaTest::SetUp();
        openPalk();
        kaardid = std::make_unique<zq::persons::TdmIsikuKaardid>(zq());
        set.services.dmMainData = &zq();
    }
    // The card module was built on zq(), so it is released before the base tears down.
    void TearDown() override {
        kaardid.reset();
        TooPalkFirmaTest::TearDown();
    }
    // Clears the field before typing, which matters for fields that already hold a date: the new
    // text would otherwise be mixed with the old.
    static void typeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // Picks the person by name in the broker's person list (Alt+Down opens it).
    void pickPerson(TdlgTooLepLopetam& dlg, const QString& nimi) {
        // The captures by reference stay valid because the key click at the end of this method
        // does not return until the list has closed.
        whenModal([&](QWidget* modal) {
            auto* l = qobject_cast<TfmIsikuKaardidList*>(modal);
            // A failed ASSERT leaves this callback and not the test body, so the checks after the
            // pick still run.
            ASSERT_NE(l, nullptr);
            l->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(l));
            typeInto(child<QLineEdit>(l, QStringLiteral("edNimi")), nimi);
            QTest::keyClick(child<QLineEdit>(l, QStringLiteral("edNimi")), Qt::Key_Return);
            QTest::keyClick(child<QLineEdit>(l, QStringLiteral("edNimi")), Qt::Key_Return);
            // Rejecting the list ends its modal loop, so a lost key shows up as a failed check and
            // not as a hang.
            if (l->isVisible()) // the keys went astray: the test fails below
                l->reject();
        });
        child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsik"))->setFocus();
        QTest::keyClick(child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsik")), Qt::Key_Down,
                        Qt::AltModifier);
    }

    std::unique_ptr<zq::persons::TdmIsikuKaardid> kaardid;
    WindowServicesSet set;
};

TEST_F(TooLepLopetamDialogTest, APickedPersonBringsTheRecordedEndAndBasis) {
    // Written before the dialog is built, so the pick finds an end and a basis on card 2. The
    // basis is stored as a code alone.
    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET TOOSUHTE_LOPP = '2026-12-18', TL_LOPET_LIIK_KOOD = "
                         "'KOONDAMINE' WHERE I_K_ID = 2")});
    zq::payroll::TdmOtsijaPalk otsija(zq(), *palk);
    zq::persons::installIsikuKaartPicker(otsija, set.services, *kaardid, [] { return 0; });
    TTooLepLopetamParams params;
    // Deliberately different from the card's 18.12.2026, so the pick is seen to replace a date
    // that was already there.
    params.LopetamKuup = QDate(2026, 11, 30);
    TdlgTooLepLopetam dlg(nullptr, params, *palk, &otsija);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Töölepingu lõpetamine"));
    EXPECT_EQ(child<zq::db::TEditBtn>(dlg, QStringLiteral("edLepLopetamKuup"))->text(),
              QStringLiteral("30.11.2026"));

    pickPerson(dlg, QStringLiteral("Õunapuu"));
    EXPECT_EQ(child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsik"))->text(), QStringLiteral("Jüri Õunapuu"));
    EXPECT_EQ(child<zq::db::TEditBtn>(dlg, QStringLiteral("edLepLopetamKuup"))->text(),
              QStringLiteral("18.12.2026"));
    EXPECT_EQ(child<zq::db::TEditBtn>(dlg, QStringLiteral("edLepLopetamAlus"))->toolTip(),
              QStringLiteral("KOONDAMINE"));
    // The update above wrote just the code, so this name had to be found from it.
    EXPECT_EQ(child<zq::db::TEditBtn>(dlg, QStringLiteral("edLepLopetamAlus"))->text(),
              QStringLiteral("Koondamine"));

    // The card brings no payment date; it is the one field still to be typed before OK can pass.
    typeInto(child<zq::db::TEditBtn>(dlg, QStringLiteral("edTasuMakseKuup")), QStringLiteral("20.12.2026"));
    QTest::keyClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::Key_Space);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(params.IsikId, 2);
    EXPECT_EQ(params.IsikuNimi, QStringLiteral("Jüri Õunapuu"));
    EXPECT_EQ(params.LopetamKuup, QDate(2026, 12, 18));
    EXPECT_EQ(params.MakseKuup, QDate(2026, 12, 20));
    EXPECT_EQ(params.AlusKood, QStringLiteral("KOONDAMINE"));
    EXPECT_EQ(params.AlusNimi, QStringLiteral("Koondamine"));
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();

    // A person whose card has no end clears the date and the basis.
    pickPerson(dlg, QStringLiteral("Maasikas"));
    EXPECT_EQ(child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsik"))->text(),
              QStringLiteral("Mari Maasikas"));
    // The previous person's 18.12.2026 and KOONDAMINE must not stay behind, or they would be taken
    // for this person's.
    EXPECT_TRUE(child<zq::db::TEditBtn>(dlg, QStringLiteral("edLepLopetamKuup"))->text().isEmpty());
    EXPECT_TRUE(child<zq::db::TEditBtn>(dlg, QStringLiteral("edLepLopetamAlus"))->toolTip().isEmpty());
}

// Each missing or unreadable field refuses OK with its message, in the
// order the dialog checks them; the typed values stay and nothing is
// written until all pass. "Jäta" writes nothing.
TEST_F(TooLepLopetamDialogTest, OkChecksEachFieldInOrder) {
    // The two flags turn off the person and basis fields, as the isEnabled() checks show. No list
    // is opened here, so the broker argument is null.
    TTooLepLopetamParams params;
    params.IsikValitav = false;
    params.AlusValitav = false;
    TdlgTooLepLopetam dlg(nullptr, params, *palk, nullptr);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_FALSE(child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsik"))->isEnabled());
    EXPECT_FALSE(child<zq::db::TEditBtn>(dlg, QStringLiteral("edLepLopetamAlus"))->isEnabled());
    const auto ok = [&] { QTest::keyClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::Key_Space); };
    ok();
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Isik on kohustuslik!"));
    // The field is disabled and takes no keys, so its id and name are set directly.
    child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsik"))->setToolTip(QStringLiteral("6"));
    child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsik"))->setText(QStringLiteral("Peeter Pärn"));
    ok();
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Lepingu lõpetamise kuupäev on kohustuslik!"));
    // A filled field moves the refusal on to the next one: person, end date, payment date, basis.
    typeInto(child<zq::db::TEditBtn>(dlg, QStringLiteral("edLepLopetamKuup")), QStringLiteral("15.12.2026"));
    ok();
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Maksekuupäev on kohustuslik!"));
    // February 2027 has 28 days, so this is filled in but is no date, and it gets its own message
    // instead of the one for an empty field.
    typeInto(child<zq::db::TEditBtn>(dlg, QStringLiteral("edTasuMakseKuup")), QStringLiteral("31.02.2027"));
    ok();
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("31.02.2027 ei ole sobiv kuupäev"));
    EXPECT_EQ(dialogs.Recorded().last().caption, QStringLiteral("Viga"));
    EXPECT_TRUE(dlg.isVisible());
    // The refused text is left in place for the user to correct.
    EXPECT_EQ(child<zq::db::TEditBtn>(dlg, QStringLiteral("edTasuMakseKuup"))->text(),
              QStringLiteral("31.02.2027"));
    typeInto(child<zq::db::TEditBtn>(dlg, QStringLiteral("edTasuMakseKuup")), QStringLiteral("20.12.2026"));
    ok();
    // The basis is required even though its field is disabled.
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Lepingu lõpetamise alus on kohustuslik!"));
    EXPECT_TRUE(dlg.isVisible());
    // A valid person and end date are in the fields by now, so the 0 and the invalid date show
    // that OK does not write field by field.
    EXPECT_EQ(params.IsikId, 0);
    EXPECT_FALSE(params.LopetamKuup.isValid());
    QTest::keyClick(child<QPushButton>(dlg, QStringLiteral("btCancel")), Qt::Key_Space);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(params.IsikId, 0);
}

} // namespace
