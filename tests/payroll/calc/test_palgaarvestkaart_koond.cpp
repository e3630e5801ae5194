// A calculation card's totals by pay type change only while the card is
// new or edited, and the card lists the saved payroll orders that pay it
// with their payment states.

#include "core/util/error.h"
#include "payroll/calc/palgaarvestkaart.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <functional>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::payroll::TPalgaAkKoond;

// Runs f and returns the message of the EZQError it throws, or an empty string when f returns
// normally. Comparing the result with an expected message therefore also fails when nothing was
// thrown. An exception of another type is not caught here and fails the test.
std::string viga(const std::function<void()>& f) {
    try {
        f();
    } catch (const zq::util::EZQError& e) {
        return e.message().toStdString();
    }
    return {};
}

// The card member stays null until arvutatudKaart() has run, so each test calls that first and
// then works on the same opened card.
class PalgaAkKoondTest : public TooPalkFirmaTest {
protected:
    // Person 1's December card computed by the run, saved and opened.
    void arvutatudKaart() {
        openPalk();
        dialogs.Answer(zq::util::DialogAnswer::No, QStringLiteral("Katkestame arvutuse ?"));
        zq::payroll::TPalgaPerArvutParams p;
        p.PPerId = 2;
        p.PerAlgus = QDate(2026, 12, 1);
        p.PerLopp = QDate(2026, 12, 31);
        // Both fields are needed to narrow the run to one person: the choice itself and the id it
        // applies to.
        p.IsikuValik = 1;
        p.IsikId = 1;
        ASSERT_TRUE(palk->ArvutaPerioodiKaardid(p));
        // The run does not hand back the id of the card it made, so it is looked up: state 0 is
        // the saved version and LISAKAART 0 the main card, not an extra one.
        const int id = value(QStringLiteral("SELECT PALGA_AK_HEAD_ID FROM PALGA_AK_HEAD WHERE I_K_ID = 1 AND "
                                            "P_PER_ID = 2 AND STATE = 0 AND LISAKAART = 0"))
                           .toInt();
        kaart = palk->LooPalgaArvestKaart(1, 2, {}, {}, {}, {}, {}, id, 0);
        ASSERT_TRUE(kaart);
    }
    std::unique_ptr<zq::payroll::TdmPalgaArvestKaart> kaart;
};

TEST_F(PalgaAkKoondTest, TotalsChangeOnlyWhileTheCardIsNewOrEdited) {
    arvutatudKaart();
    // Kept as the baseline: its size and its first paid amount are compared again after the
    // refused changes and after the edit is given up.
    const std::vector<TPalgaAkKoond> koond = kaart->Koond();
    ASSERT_FALSE(koond.empty());
    const std::string keeld = "Dokument ei ole muutmise seisus!";
    TPalgaAkKoond muudetud = koond[0];
    muudetud.makstud = zq::Decimal::fromString(u"12.5");
    EXPECT_EQ(viga([&] { kaart->MuudaKoond(muudetud); }), keeld);
    EXPECT_EQ(viga([&] { kaart->LisaKoond(muudetud); }), keeld);
    EXPECT_EQ(viga([&] { kaart->KustutaKoond(koond[0].palgaAkKoondId); }), keeld);
    EXPECT_EQ(kaart->Koond().size(), koond.size());

    ASSERT_TRUE(kaart->StartEdit());
    // Read again after StartEdit, so that the change is made to a total of the edited version and
    // not to one read from the saved card.
    std::vector<TPalgaAkKoond> uus = kaart->Koond();
    ASSERT_EQ(uus.size(), koond.size());
    uus[0].makstud = zq::Decimal::fromString(u"12.5");
    kaart->MuudaKoond(uus[0]);
    // Only the pay type and the amount are given. LisaKoond has to supply the currency and the pay
    // type's name, which are checked on the last total below.
    TPalgaAkKoond lisa;
    lisa.tasuLiik = QStringLiteral("PALK");
    lisa.arvestatud = zq::Decimal::fromString(u"3");
    const int lisatud = kaart->LisaKoond(lisa);
    EXPECT_GT(lisatud, 0);
    std::vector<TPalgaAkKoond> parast = kaart->Koond();
    ASSERT_EQ(parast.size(), koond.size() + 1);
    EXPECT_EQ(parast[0].makstud, zq::Decimal::fromString(u"12.5"));
    EXPECT_EQ(parast.back().valKood, QStringLiteral("EUR"));
    EXPECT_EQ(parast.back().tasuLiigiNimi, QStringLiteral("Põhipalk"));
    kaart->KustutaKoond(lisatud);
    EXPECT_EQ(kaart->Koond().size(), koond.size());
    ASSERT_TRUE(kaart->Cancel());
    // Given up with the edited version: the saved card's totals as they were.
    EXPECT_EQ(kaart->Koond()[0].makstud, koond[0].makstud);
}

TEST_F(PalgaAkKoondTest, TheCardListsTheSavedOrdersThatPayIt) {
    arvutatudKaart();
    // Order rows point to the card by its number, not by its head id.
    const int nr = kaart->Head().palgaAkNr;
    ASSERT_GT(nr, 0);
    EXPECT_TRUE(kaart->SeotudPalgaOrderid().empty());
    // Saved, waiting for its edited copy, deleted, and one of another card.
    const struct {
        int id;
        int orderNr;
        int state;
        int seisund;
        const char* kuup;
        int kaardiNr;
        // Amounts of the order's rows as text; a null marks an unused place and is skipped when
        // the rows are inserted.
        const char* summad[2];
    } orderid[] = {
        {901, 901, 0, 1, "2026-12-10", nr, {"400", "100.25"}},
        {902, 902, 4, 7, "2026-12-20", nr, {"50", nullptr}},
        {903, 903, 2, 0, "2026-12-21", nr, {"70", nullptr}},
        {904, 904, 0, 0, "2026-12-22", nr + 1000, {"80", nullptr}},
    };
    int reaId = 9000;
    for (const auto& o : orderid) {
        // Person and period are the same for all four orders, so these two alone must not link an
        // order to the card: 904 differs in the card number.
        exec({QStringLiteral(
                 "INSERT INTO PALGAORDERI_HEAD (PALGAORDERI_HEAD_ID, PALGAORDERI_NR, P_PER_ID, I_K_ID, "
                 "MAKSE_KUUP, MAKSE_SEISUND, MAKSE_YLEK_SULAS, VAL_KOOD, STATE) VALUES (:H, :N, 2, 1, :K, "
                 ":S, 1, 'EUR', :ST)")},
             {{QStringLiteral("H"), o.id},
              {QStringLiteral("N"), o.orderNr},
              {QStringLiteral("K"), QDate::fromString(QLatin1String(o.kuup), Qt::ISODate)},
              {QStringLiteral("S"), o.seisund},
              {QStringLiteral("ST"), o.state}});
        for (const char* s : o.summad) {
            if (!s)
                continue;
            exec({QStringLiteral(
                     "INSERT INTO PALGAORDERI_READ (PALGAORDERI_READ_ID, PALGAORDERI_HEAD_ID, "
                     "TOOTASU_LIIGID_KOOD, SUM_VAL, PALGA_AK_NR) VALUES (:R, :H, 'PALK', :S, :NR)")},
                 {{QStringLiteral("R"), ++reaId},
                  {QStringLiteral("H"), o.id},
                  {QStringLiteral("S"), QString::fromLatin1(s)},
                  {QStringLiteral("NR"), o.kaardiNr}});
        }
    }
    const std::vector<zq::payroll::TSeotudPalgaOrder> seotud = kaart->SeotudPalgaOrderid();
    // 901 (state 0) and 902 (state 4) remain; 903 is in state 2 and 904 names another card number.
    ASSERT_EQ(seotud.size(), 2u);
    EXPECT_EQ(seotud[0].palgaorderiNr, 901);
    // An order with several rows is listed once with their sum: 400 + 100.25 = 500.25.
    EXPECT_EQ(seotud[0].summa, zq::Decimal::fromString(u"500.25"));
    EXPECT_EQ(seotud[0].makseKuup, QDate(2026, 12, 10));
    EXPECT_EQ(seotud[0].makseSeisundNimi, QStringLiteral("Makse töös"));
    EXPECT_EQ(seotud[0].valKood, QStringLiteral("EUR"));
    EXPECT_EQ(seotud[1].palgaorderiNr, 902);
    // Payment state 1 came back as a name, while 7 comes back as the number itself in text.
    EXPECT_EQ(seotud[1].makseSeisundNimi, QStringLiteral("7"));
}

} // namespace
} // namespace zq::test
