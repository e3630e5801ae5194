// The person card's print options offscreen: the nine section boxes under
// the shared print options, their defaults, a choice typed with the keyboard
// and handed back after OK.
#include "registers/persons_ui/fmisikukaartprintsetup.h"
#include "tests/support/child_widget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using zq::persons::TfmIsikuKaartPrintSetup;
using zq::persons::TIsikuKaardiOsa;
using zq::persons::TIsikuKaardiTrykiValik;

TEST(IsikuKaartPrintSetup, TheSectionBoxesAndTheirDefaults) {
    TfmIsikuKaartPrintSetup dlg;
    dlg.show();
    // The checks of isVisible() below need the window shown, so the test stops if it does not
    // appear.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Isikukaardi väljatrükk"));
    EXPECT_EQ(zq::test::child<QGroupBox>(dlg, QStringLiteral("gbTrykiValik"))->title(),
              QStringLiteral("Trükitavate andmete valik"));
    // Six sections start ticked; contracts, assets and paid pay have to be asked for.
    struct Case {
        TIsikuKaardiOsa osa;
        const char* nimi;
        bool vaikimisi;
    } cases[] = {
        {TIsikuKaardiOsa::Pohiandmed, "Põhiandmed", true},
        {TIsikuKaardiOsa::MaksuvabaTulu, "Maksuvaba tulu arvestamine", true},
        {TIsikuKaardiOsa::Ametid, "Ametid", true},
        {TIsikuKaardiOsa::Ylalpeetavad, "Ülalpeetavad", true},
        {TIsikuKaardiOsa::Haridustee, "Haridustee", true},
        {TIsikuKaardiOsa::TLPeatamised, "Töölepingu peatamised", true},
        {TIsikuKaardiOsa::Lepingud, "Sõlmitud lepingud", false},
        {TIsikuKaardiOsa::Varad, "Mat.vastutusse antud varad", false},
        {TIsikuKaardiOsa::MakstudTasud, "Makstud tasud", false},
    };
    for (const Case& c : cases) {
        QCheckBox* box = dlg.box(c.osa);
        // Ends the test on a missing box, as the next lines use the pointer.
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.nimi));
        EXPECT_EQ(box->isChecked(), c.vaikimisi) << c.nimi;
        EXPECT_TRUE(box->isVisible());
    }
    // The shared options stay beside them.
    EXPECT_TRUE(zq::test::child<QCheckBox>(dlg, QStringLiteral("cbArhiiviRtykk"))->isVisible());
    // A choice made without arguments and an untouched window must agree; changing a default in
    // just one of them fails here.
    EXPECT_EQ(dlg.valik(), TIsikuKaardiTrykiValik{});
    // The paid pay prints before the contracts and the assets.
    const auto& jarjekord = TIsikuKaardiTrykiValik::trykiJarjekord();
    // Positions count from 0: paid pay is seventh and the assets ninth. This order differs from
    // that of the boxes, where paid pay comes last.
    EXPECT_EQ(jarjekord[6], TIsikuKaardiOsa::MakstudTasud);
    EXPECT_EQ(jarjekord[8], TIsikuKaardiOsa::Varad);
}

TEST(IsikuKaartPrintSetup, AChoiceTypedAndConfirmedIsHandedBack) {
    TIsikuKaardiTrykiValik tallel;
    // Ametid is on by default, so finding it off below shows that the stored choice was taken
    // over.
    tallel.sea(TIsikuKaardiOsa::Ametid, false);
    TfmIsikuKaartPrintSetup dlg;
    dlg.setValik(tallel);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_FALSE(dlg.box(TIsikuKaardiOsa::Ametid)->isChecked()) << "starts from the caller's choice";
    // Only the card's own data and the paid pay: the keyboard toggles.
    for (QCheckBox* box : dlg.cbOsad) {
        const bool jah =
            box == dlg.box(TIsikuKaardiOsa::Pohiandmed) || box == dlg.box(TIsikuKaardiOsa::MakstudTasud);
        // Space flips a box, so only those in the wrong state get the key. Pohiandmed is already
        // on and Ametid already off, and both are left alone; MakstudTasud is pressed on and
        // MaksuvabaTulu off.
        if (box->isChecked() != jah) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
        }
    }
    QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The choice is read after OK has closed the window, as a caller would do, so it must outlast
    // the closing.
    const TIsikuKaardiTrykiValik v = dlg.valik();
    // Goes through the print order rather than the boxes, so each section is checked by its own
    // value and not by its place in the window.
    for (const TIsikuKaardiOsa osa : TIsikuKaardiTrykiValik::trykiJarjekord())
        EXPECT_EQ(v.on(osa), osa == TIsikuKaardiOsa::Pohiandmed || osa == TIsikuKaardiOsa::MakstudTasud)
            << static_cast<int>(osa);
}

} // namespace
