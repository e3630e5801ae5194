// The period run's failures, each forced on the demo company: every one
// reaches the caller once, as the run's answer or as an exception, never
// both; a card's own failure is shown once and given up alone; and what the
// run saved before a failure stays saved when the failure leaves the run.

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/payroll/calc/toopalkfirma_laenud.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

namespace zq::test {
namespace {

using zq::payroll::TdmTooPalkFirma;
using zq::payroll::TPalgaPerArvutParams;
using zq::util::DialogAnswer;

enum class Vastus { Tosi, Vale, Erind };

class PayrollRunFailureTest;

struct RunFailure {
    const char* name;
    // Prepares the failure: statements on the company and the module's hooks.
    std::function<void(PayrollRunFailureTest& t, TdmTooPalkFirma& palk)> prepare;
    // The answer to "Katkestame arvutuse ?".
    DialogAnswer katkesta;
    Vastus vastus;
    // The one message the run shows (none when empty).
    const char* teade;
    // Persons left with a valid card of the period: exactly, or at least
    // this many when vahemalt.
    int kaarte;
    bool vahemalt;
    // A person who must be left without a card (0: none).
    int ilmaKaardita;
};

class PayrollRunFailureTest : public TooPalkFirmaTest, public ::testing::WithParamInterface<RunFailure> {
public:
    using TooPalkFirmaTest::exec;
    using TooPalkFirmaTest::ilmaDemoDetsembriDetailideta;
    // The card windows a failure lends the module for the run.
    std::optional<TTestKaardiAknad> kaardiAknad;

    void TearDown() override {
        kaardiAknad.reset();
        TooPalkFirmaTest::TearDown();
    }

protected:
    int kaarte() {
        return value(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE P_PER_ID = 2 AND STATE = 0 AND "
                                    "LISAKAART = 0"))
            .toInt();
    }
    bool onKaart(int iKId) {
        return value(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_HEAD WHERE P_PER_ID = 2 AND STATE = 0 AND "
                                    "LISAKAART = 0 AND I_K_ID = :I"),
                     {{QStringLiteral("I"), iKId}})
                   .toInt() > 0;
    }
};

// A card whose reload in the window fails with something that is no
// program error: it escapes the card's guard after the card was saved.
void reloadFailsOnThirdCard(PayrollRunFailureTest& t, TdmTooPalkFirma& palk) {
    auto calls = std::make_shared<int>(0);
    t.kaardiAknad.emplace(palk, nullptr, [calls](int) {
        if (++*calls == 3)
            throw std::runtime_error("the window is gone");
    });
}

const RunFailure kFailures[] = {
    {"ACardTheDatabaseRefusesIsGivenUpAloneAndShownOnce",
     [](PayrollRunFailureTest& t, TdmTooPalkFirma&) {
         // Person 3's piecework row has no currency: its insert is refused.
         // She alone of the piece workers has parts in December.
         t.ilmaDemoDetsembriDetailideta({8, 14, 19});
         t.exec({QStringLiteral("UPDATE PALGA_VALEMID SET VAL_KOOD = NULL WHERE PALGA_VALEMID_ID = 3"),
                 QStringLiteral(
                     "INSERT INTO TEHTUD_TOOTEID (TT_ID, P_PER_ID, ISIK_ID, TOOTE_YHIK_KOOD, TT_KOGUS) "
                     "SELECT 1, 2, ISIK_ID, 'KAPP', 10 FROM ISIKUTE_POHI WHERE I_K_ID = 3")});
     },
     DialogAnswer::No, Vastus::Tosi, "", 10, true, 3},
    {"AFailureOutsideTheCardsGuardLeavesTheRunOnceAndKeepsTheSavedCards", reloadFailsOnThirdCard,
     DialogAnswer::No, Vastus::Erind, nullptr, 3, false, 0},
    {"NoPayDayStopsTheRunWithItsMessageAndATrueAnswer",
     [](PayrollRunFailureTest& t, TdmTooPalkFirma&) {
         t.exec({QStringLiteral("DELETE FROM SETUP_PARAMS WHERE PARAM_NAME = 'PALGA_MAKSEAEG_PAEVI'"),
                 QStringLiteral("UPDATE ISIKU_KAARDID SET MAKSE_PAEV_ERI = NULL")});
     },
     DialogAnswer::No, Vastus::Tosi, "Maksepäev väärtustamata, arvutus katkestatakse!", 0, false, 0},
    {"StoppedAtTheWorkingTimeQuestionAnswersFalse", [](PayrollRunFailureTest&, TdmTooPalkFirma&) {},
     DialogAnswer::Yes, Vastus::Vale, nullptr, 0, false, 0},
};

TEST_P(PayrollRunFailureTest, ReachesTheCallerOnce) {
    const RunFailure& c = GetParam();
    TdmTooPalkFirma& firma = openPalk();
    c.prepare(*this, firma);
    dialogs.Answer(c.katkesta, QStringLiteral("Katkestame arvutuse ?"));
    TPalgaPerArvutParams p;
    p.PPerId = 2;
    p.PerAlgus = QDate(2026, 12, 1);
    p.PerLopp = QDate(2026, 12, 31);
    switch (c.vastus) {
    case Vastus::Tosi:
        EXPECT_TRUE(firma.ArvutaPerioodiKaardid(p));
        break;
    case Vastus::Vale:
        EXPECT_FALSE(firma.ArvutaPerioodiKaardid(p));
        break;
    case Vastus::Erind:
        EXPECT_THROW(firma.ArvutaPerioodiKaardid(p), std::runtime_error);
        break;
    }
    // Shown once, or not at all where the caller gets the failure.
    const QStringList teated = dialogs.Messages();
    if (c.teade == nullptr) {
        EXPECT_TRUE(teated.isEmpty()) << teated.join(u'|').toStdString();
    } else {
        ASSERT_EQ(teated.size(), 1) << teated.join(u'|').toStdString();
        EXPECT_TRUE(teated.first().contains(QString::fromUtf8(c.teade))) << teated.first().toStdString();
    }
    EXPECT_FALSE(dialogs.progressActive());
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // What the run saved is committed: another attachment sees it.
    if (c.vahemalt)
        EXPECT_GE(kaarte(), c.kaarte);
    else
        EXPECT_EQ(kaarte(), c.kaarte);
    if (c.ilmaKaardita != 0) {
        EXPECT_FALSE(onKaart(c.ilmaKaardita));
        EXPECT_TRUE(onKaart(c.ilmaKaardita - 1));
        EXPECT_TRUE(onKaart(c.ilmaKaardita + 1));
    }
    // The module works on after the failure: the run again, undisturbed,
    // gives every person with pay a card.
    kaardiAknad.reset();
    if (c.vastus == Vastus::Erind) {
        dialogs.Answer(DialogAnswer::No, QStringLiteral("Katkestame arvutuse ?"));
        EXPECT_TRUE(firma.ArvutaPerioodiKaardid(p));
        EXPECT_GT(kaarte(), c.kaarte);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PayrollRunFailureTest, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<RunFailure>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
} // namespace zq::test
