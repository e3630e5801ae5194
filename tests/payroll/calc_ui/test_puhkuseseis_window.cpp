// The vacation status window over the demo company's year of cards, and
// the vacation dialog typed into offscreen.

#include "core/db/datasetmodel.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "payroll/calc_ui/dlgisikpuhkusele.h"
#include "payroll/calc_ui/fmpuhkuseseis.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::test;
using zq::payroll::TdlgIsikPuhkusele;
using zq::payroll::TfmPuhkuseSeis;
using zq::payroll::TIsikPuhkuseleParams;

namespace {

// Takes two paths through the payroll UI on the fixture's database. The first gets a person's
// vacation figures from palk, checks them, hands the same struct to the window and reads back its
// text list and grid, so a wrong sum and a wrong display fail at different checks. The second
// drives the dialog with key and mouse events, and after OK reads the params struct the dialog was
// given by reference. Both call openPalk() first, because palk is dereferenced soon after.
class PuhkuseSeisWindowTest : public TooPalkFirmaTest {
protected:
    // Copies the texts in row order, so first() on the result is the list's heading line and a
    // prefix search meets the upper lines first.
    QStringList lines(const TfmPuhkuseSeis& w) {
        QStringList out;
        for (int i = 0; i < zq::test::child<QListWidget>(w, QStringLiteral("lbAruParams"))->count(); ++i)
            out << zq::test::child<QListWidget>(w, QStringLiteral("lbAruParams"))->item(i)->text();
        return out;
    }
    WindowServicesSet set;
};

// Kalle Kivi at 02.07.2026: six monthly cards of 2 480.00 over 181 days less
// eight public holidays, his summer vacation taken and paid, one planned.
TEST_F(PuhkuseSeisWindowTest, TheDemoPersonsStatusShowsItsFiguresAndCards) {
    openPalk();
    const zq::payroll::TPuhkuseSeis seis =
        palk->LeiaPuhkuseSeis(4, palk->GetTransaction(), false, false, false, true, QDate(2026, 7, 20));
    ASSERT_TRUE(seis.ok) << seis.vead.toStdString();
    // The day count is 181 - 8 = 173, and the base checked below is 6 x 2480 = 14880.
    EXPECT_EQ(seis.keskmine.j, 173);
    // 14880 / 173 is 86.0116, and this comparison tolerates no more than a few units in the last
    // place, so PT must arrive already rounded to cents.
    EXPECT_DOUBLE_EQ(seis.keskmine.PT.toDouble(), 86.01);
    EXPECT_DOUBLE_EQ(seis.keskmine.puhkuseAlus.toDouble(), 14880.0);
    EXPECT_EQ(seis.paevad.TTKP, 14);
    EXPECT_EQ(seis.paevad.KMKP, 14);
    // Both ends count: 15.02 to 28.02 is 14 days, and taking out 24.02 leaves 13.
    EXPECT_EQ(seis.paevad.PPK, 13); // 15.02-28.02.2027 less 24.02

    TfmPuhkuseSeis w(set.services, *palk);
    w.NaitaSeis(seis);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Isiku puhkuse seis: Kalle Kivi"));
    const QStringList shown = lines(w);
    // first() must not be called on an empty list, so an empty window ends the test here.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QStringLiteral("Isik ID=4 Kalle Kivi, kuupäeval '20.07.2026':"));
    EXPECT_TRUE(shown.contains(QStringLiteral("Tegelikult toimunud korralised puhkused: TTKP=14")))
        << shown.join(u'\n').toStdString();
    // Gives the first line with the prefix, or an empty string if there is none. An absent line
    // then fails each check below, because an empty string has no matching end and differs from
    // the expected text.
    const auto starts = [&shown](const QString& prefix) {
        for (const QString& l : shown)
            if (l.startsWith(prefix))
                return l;
        return QString();
    };
    // The prefix stops at the whole part, so the display of the cents is left open; their value
    // was checked on the struct above.
    EXPECT_FALSE(starts(QStringLiteral("Puhkuse keskmine kalendripäevatasu: PT=86")).isEmpty())
        << shown.join(u'\n').toStdString();
    EXPECT_TRUE(
        starts(QStringLiteral("Puhkuse keskmine kalendripäevatasu:")).endsWith(QStringLiteral("päevi=173)")));
    // The total stays at the full 181 days (31+28+31+30+31+30), with the eight holidays listed
    // beside it and not yet subtracted.
    EXPECT_EQ(
        starts(QStringLiteral("Puhkusetasu arvut.alusperiood")),
        QStringLiteral("Puhkusetasu arvut.alusperiood 01.01.2026-30.06.2026 (päevi kokku=181): pühad=8, "
                       "töölep.peatum=0"));
    // The grid: the six monthly cards of the window, January first.
    EXPECT_EQ(zq::test::child<zq::db::QueryDataSet>(w, QStringLiteral("quAruanne"))->recordCount(), 6);
    // value() reads the current record, so the cursor is put on the first row before the two reads
    // below.
    zq::test::child<zq::db::QueryDataSet>(w, QStringLiteral("quAruanne"))->first();
    EXPECT_EQ(zq::test::child<zq::db::QueryDataSet>(w, QStringLiteral("quAruanne"))
                  ->value(QStringLiteral("P_PER_ALGUS_USE"))
                  .toDate(),
              QDate(2026, 1, 1));
    // Trimmed so that blanks padding the code column do not matter to the comparison.
    EXPECT_EQ(zq::test::child<zq::db::QueryDataSet>(w, QStringLiteral("quAruanne"))
                  ->value(QStringLiteral("TOOTASU_LIIGID_KOOD"))
                  .toString()
                  .trimmed(),
              QStringLiteral("PALK"));
    // The dataset's count was checked above; this one shows that the grid's model passes on the
    // same six rows.
    EXPECT_EQ(zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))->model()->rowCount(), 6);
}

// Leaving the first day with a Monday fills both empty dates with the
// Thursday before; OK is refused until a person and a kind are chosen.
TEST_F(PuhkuseSeisWindowTest, TheVacationDialogDefaultsItsDatesAndChecksItsFields) {
    openPalk();
    // Declared before the dialog, which writes its results here, so that it outlives it.
    TIsikPuhkuseleParams params;
    TdlgIsikPuhkusele dlg(nullptr, params, *palk, nullptr);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // Tab moves on from the focused field, so the field needs focus before the typing for the
    // leave handling to run.
    child<zq::db::TEditBtn>(dlg, QStringLiteral("edPerAlgus"))->setFocus();
    QTest::keyClicks(child<zq::db::TEditBtn>(dlg, QStringLiteral("edPerAlgus")),
                     QStringLiteral("14.12.2026"));
    // 14.12.2026 is a Monday; the Thursday before it is four days back, 10.12.2026.
    QTest::keyClick(child<zq::db::TEditBtn>(dlg, QStringLiteral("edPerAlgus")), Qt::Key_Tab);
    EXPECT_EQ(child<zq::db::TEditBtn>(dlg, QStringLiteral("edTasuMakseKuup"))->text(),
              QStringLiteral("10.12.2026"));
    EXPECT_EQ(child<zq::db::TEditBtn>(dlg, QStringLiteral("edPuhkTasuArvutKuup"))->text(),
              QStringLiteral("10.12.2026"));
    // Cleared, the calculation date comes back at once.
    child<zq::db::TEditBtn>(dlg, QStringLiteral("edPuhkTasuArvutKuup"))->setFocus();
    // With the whole text selected, one Backspace empties the field. No focus change follows, so
    // the date has to return on the edit itself.
    child<zq::db::TEditBtn>(dlg, QStringLiteral("edPuhkTasuArvutKuup"))->selectAll();
    QTest::keyClick(child<zq::db::TEditBtn>(dlg, QStringLiteral("edPuhkTasuArvutKuup")), Qt::Key_Backspace);
    EXPECT_EQ(child<zq::db::TEditBtn>(dlg, QStringLiteral("edPuhkTasuArvutKuup"))->text(),
              QStringLiteral("10.12.2026"));
    // The kind is missing too, but one message is expected: the check stops at the first failure.
    QTest::mouseClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Isik on kohustuslik!")});
    EXPECT_TRUE(dlg.isVisible());
    // The tooltip holds the id and the text holds the name. The 4 expected in params.iKId at the
    // end comes from here.
    child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsik"))->setToolTip(QStringLiteral("4"));
    child<zq::db::TEditBtn>(dlg, QStringLiteral("edIsik"))->setText(QStringLiteral("Kalle Kivi"));
    // An end of 10.12 lies before the start of 14.12, so the order of the dates is refused before
    // the missing kind is mentioned.
    child<zq::db::TEditBtn>(dlg, QStringLiteral("edPerLopp"))->setFocus();
    QTest::keyClicks(child<zq::db::TEditBtn>(dlg, QStringLiteral("edPerLopp")), QStringLiteral("10.12.2026"));
    QTest::mouseClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages().last(),
              QStringLiteral("Perioodi alguskuupäev ei saa olla lõpukuupäevast suurem!"));
    // Selected first so that the typing replaces the refused date and is not added to it.
    child<zq::db::TEditBtn>(dlg, QStringLiteral("edPerLopp"))->selectAll();
    QTest::keyClicks(child<zq::db::TEditBtn>(dlg, QStringLiteral("edPerLopp")), QStringLiteral("23.12.2026"));
    QTest::mouseClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Puhkuseliik on kohustuslik!"));
    child<zq::db::TEditBtn>(dlg, QStringLiteral("edPuhkuseLiik"))->setToolTip(QStringLiteral("POHI"));
    child<zq::db::TEditBtn>(dlg, QStringLiteral("edPuhkuseLiik"))->setText(QStringLiteral("Põhipuhkus"));
    QTest::keyClicks(child<QLineEdit>(dlg, QStringLiteral("edAlus")), QStringLiteral("Avaldus 9"));
    QTest::mouseClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(params.iKId, 4);
    EXPECT_EQ(params.algus, QDate(2026, 12, 14));
    EXPECT_EQ(params.lopp, QDate(2026, 12, 23));
    // Never typed: this is the default that came back after the field was cleared.
    EXPECT_EQ(params.arvutusKuup, QDate(2026, 12, 10));
    EXPECT_EQ(params.puhkuseLiikKood, QStringLiteral("POHI"));
    EXPECT_EQ(params.alus, QStringLiteral("Avaldus 9"));
}

} // namespace
