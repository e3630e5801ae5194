// "Ava isikukaart" of a calculation card in Tasuro as started: the person
// card window opens on the version of the person card the calculation card
// was computed from, not on the person's newest; a card that names no
// version opens the newest.

#include "payroll/calc_ui/fmpalgaarvestkaart.h"
#include "registers/persons_ui/fmisikukaartedit.h"
#include "shell/common/main_client_area.h"
#include "tests/payroll/shell_ui/payroll_shell_fixture.h"
#include "tests/support/child_widget.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace zq::payroll;
using zq::util::DialogAnswer;

namespace {

class CalcCardPersonCardTest : public zq::test::PayrollShellTest {};

TEST_F(CalcCardPersonCardTest, ThePersonCardOpensInTheVersionTheCalculationCardNames) {
    // Mari Maasikas's card of November was computed from her first card
    // version; her card changed since.
    const int headId = 1;
    const int iKId = 1;
    const QString perenimi = QStringLiteral("Maasikas");
    zq::test::execAsOwner(
        sysFirma,
        {QStringLiteral(
             "INSERT INTO ISIKU_KAARDID (I_K_ID, VERSIOON, STATE, EESNIMI, PERENIMI, ISIKUKOOD, "
             "RIIGI_KOOD, TOOSUHE_ALATES) SELECT I_K_ID, 2, 0, EESNIMI, PERENIMI || '-Uus', ISIKUKOOD, "
             "RIIGI_KOOD, TOOSUHE_ALATES FROM ISIKU_KAARDID WHERE I_K_ID = :I AND VERSIOON = 1"),
         QStringLiteral("UPDATE ISIKU_KAARDID SET STATE = 1 WHERE I_K_ID = :I AND VERSIOON = 1")},
        {{"I", iKId}});
    ASSERT_EQ(zq::test::selectAsOwner(sysFirma,
                                      QStringLiteral("SELECT PERENIMI FROM ISIKU_KAARDID WHERE I_K_ID = 1 "
                                                     "AND VERSIOON = 1"))
                  .toString()
                  .trimmed(),
              perenimi);
    // The card's own version is set while its confirmed period is opened
    // for the moment.
    const auto setVersion = [this, headId](const char* versioon) {
        zq::test::execAsOwner(
            sysFirma,
            {QStringLiteral(
                 "UPDATE PALGA_PERIOODID SET P_PER_LOPETATUD = 0 WHERE P_PER_ID = (SELECT P_PER_ID "
                 "FROM PALGA_AK_HEAD WHERE PALGA_AK_HEAD_ID = :H)"),
             QStringLiteral("UPDATE PALGA_AK_HEAD SET I_K_VERSIOON = %1 WHERE PALGA_AK_HEAD_ID = :H")
                 .arg(QLatin1String(versioon)),
             QStringLiteral(
                 "UPDATE PALGA_PERIOODID SET P_PER_LOPETATUD = 1 WHERE P_PER_ID = (SELECT P_PER_ID "
                 "FROM PALGA_AK_HEAD WHERE PALGA_AK_HEAD_ID = :H)")},
            {{"H", headId}});
    };
    // Per case: the versions of the person card windows the button opened.
    QList<QList<std::pair<int, int>>> opened;
    const int result = zq::test::runTasuroWhenCompanyOpen(programFile, [&](TfmMainPalk& w) {
        for (const char* versioon : {"1", "NULL"}) {
            setVersion(versioon);
            w.AvaPalgaArvestKaart(headId);
            TfmPalgaArvestKaart* card = nullptr;
            for (QMdiSubWindow* sub : w.ClientArea()->subWindowList())
                if (auto* c = qobject_cast<TfmPalgaArvestKaart*>(sub->widget()))
                    card = c;
            ASSERT_NE(card, nullptr);
            auto* button = zq::test::child<QPushButton>(card, QStringLiteral("btAvaIsikuKaart"));
            EXPECT_EQ(button->text(), QStringLiteral("Ava isikukaart"));
            QTest::mouseClick(button, Qt::LeftButton);
            QList<std::pair<int, int>> cards;
            for (QMdiSubWindow* sub : w.ClientArea()->subWindowList())
                if (auto* p = qobject_cast<zq::persons::TfmIsikuKaartEdit*>(sub->widget())) {
                    for (int v : {1, 2})
                        if (p->KasSamaKaart(iKId, v))
                            cards.append({v, 0});
                    if (!cards.isEmpty())
                        cards.last().second =
                            zq::test::child<QLineEdit>(p, QStringLiteral("edPERENIMI"))->text() == perenimi;
                    sub->close();
                }
            opened << cards;
            for (QMdiSubWindow* sub : w.ClientArea()->subWindowList())
                sub->close();
        }
        dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas soovid töö lõpetada?"));
        w.close();
    });
    EXPECT_EQ(result, 0);
    // The first version with its own name; without a version the newest.
    EXPECT_EQ(opened, (QList<QList<std::pair<int, int>>>{{{1, 1}}, {{2, 0}}}));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
