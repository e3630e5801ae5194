// The calculation card and the payroll order withhold the same for the
// same wage: the card of the demo's monthly package, computed by the
// payroll run, and the order paying that wage, computed by the order
// computation, against the Estonian rules of 2026/2027 worked out here in
// whole cents (unemployment insurance 1.6 %, the funded pension at the
// rate the person chose, income tax 22 % of the gross less both and the
// 700 tax-free income, each rounded as ROUNDBANK rounds: to 4 decimals
// half away from zero, then to the cent half to even).

#include "payroll/orders/palgaorder.h"
#include "tests/payroll/orders/palgaorder_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

namespace zq::test {
namespace {

using zq::payroll::TPalgaPerArvutParams;
using zq::util::DialogAnswer;

// num / den euros (den > 0, num >= 0) rounded as ROUNDBANK does, in cents.
std::int64_t roundBankCents(std::int64_t num, std::int64_t den) {
    // Step 1: to 1/10000, half away from zero.
    std::int64_t units = (num * 10000) / den;
    if (((num * 10000) % den) * 2 >= den)
        ++units;
    // Step 2: to the cent, half to even.
    std::int64_t cents = units / 100;
    const std::int64_t rest = units % 100;
    if (rest > 50 || (rest == 50 && cents % 2 == 1))
        ++cents;
    return cents;
}

struct Kinni {
    std::int64_t tk = 0, kp = 0, tm = 0;
};

// The withholdings of a gross of `bruto` cents at the funded-pension rate
// (per cent; 0 for a person who has not joined).
Kinni reeglid(std::int64_t bruto, int kogumispension) {
    Kinni k;
    k.tk = roundBankCents(bruto * 16, 100000);
    k.kp = kogumispension > 0 ? roundBankCents(bruto * kogumispension, 10000) : 0;
    const std::int64_t alus = bruto - k.tk - k.kp - 70000;
    k.tm = alus > 0 ? roundBankCents(alus * 22, 10000) : 0;
    return k;
}

QString sendid(std::int64_t c) {
    return QString::number(c / 100) + u'.' + QString::number(c % 100).rightJustified(2, u'0');
}

std::string tekst(const Kinni& k) {
    return QString(sendid(k.tk) + u'/' + sendid(k.kp) + u'/' + sendid(k.tm)).toStdString();
}

zq::Decimal dec(const QVariant& v) {
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

struct Palk {
    const char* bruto;
    int kogumispension;
};

class CardOrderIncomeTax : public PalgaOrderBaseTest {
protected:
    void SetUp() override {
        PalgaOrderBaseTest::SetUp();
        openPalk();
        // November is closed in the demo; it is opened again, as a user
        // recomputing a card would.
        kinnita(1, false);
        exec({QStringLiteral(
            "UPDATE PALGA_AK_HEAD SET KINNITATUD = NULL, KINNITAJA = NULL WHERE P_PER_ID = 1")});
    }

    // Mari Maasikas's November card recomputed with the monthly wage and
    // her funded-pension rate: "TK/KP/TM" withheld.
    std::string kaart(const char* bruto, int kogumispension) {
        exec({QStringLiteral("UPDATE PALGA_KONST SET VAARTUS = %1 WHERE KONST_SYSNIMI = 'KUUPALK'")
                  .arg(QLatin1String(bruto)),
              QStringLiteral("UPDATE ISIKU_KAARDID SET KOG_PENS_MAAR = %1 WHERE I_K_ID = 1")
                  .arg(kogumispension)});
        dialogs.Answer(DialogAnswer::No, QStringLiteral("Katkestame arvutuse ?"));
        TPalgaPerArvutParams p;
        p.PPerId = 1;
        p.PerAlgus = QDate(2026, 11, 1);
        p.PerLopp = QDate(2026, 11, 30);
        p.IsikuValik = 1;
        p.IsikId = 1;
        EXPECT_TRUE(palk->ArvutaPerioodiKaardid(p));
        EXPECT_EQ(dialogs.Problems(), QStringList());
        EXPECT_EQ(dec(value(QStringLiteral(
                      "SELECT K.BRUTO FROM PALGA_AK_KOKKU K JOIN PALGA_AK_HEAD H ON H.PALGA_AK_HEAD_ID = "
                      "K.PALGA_AK_HEAD_ID WHERE H.I_K_ID = 1 AND H.P_PER_ID = 1 AND H.STATE = 0 AND "
                      "K.VAL_KOOD = 'EUR'"))),
                  d(bruto));
        const auto rida = [&](const char* liik) {
            return (-dec(value(
                        QStringLiteral(
                            "SELECT COALESCE(SUM(R.SUMMA), 0) FROM PALGA_AK_READ R JOIN PALGA_AK_HEAD H ON "
                            "H.PALGA_AK_HEAD_ID = R.PALGA_AK_HEAD_ID WHERE H.I_K_ID = 1 AND H.P_PER_ID = 1 "
                            "AND "
                            "H.STATE = 0 AND R.TOOTASU_LIIGID_KOOD = '%1'")
                            .arg(QLatin1String(liik)))))
                .rescaled(2)
                .toString();
        };
        return QString(rida("TK") + u'/' + rida("KP") + u'/' + rida("TM")).toStdString();
    }

    // An order of the person paying the wage on 10 December 2026: "TK/KP/TM"
    // of its taxes.
    std::string orderilt(int iKId, const char* bruto) {
        std::map<QString, zq::Decimal> maksud =
            arvutatudOrderiMaksud(*palk, iKId, 1, d(bruto), QDate(2026, 12, 10));
        const auto maks = [&](const char* kood) {
            return maksud[QLatin1String(kood)].rescaled(2).toString();
        };
        return QString(maks("TK") + u'/' + maks("KP") + u'/' + maks("TM")).toStdString();
    }
};

std::int64_t sentides(const char* bruto) {
    const QString s = QString::fromLatin1(bruto);
    return s.section(u'.', 0, 0).toLongLong() * 100 +
           s.section(u'.', 1, 1).leftJustified(2, u'0').toLongLong();
}

// Wages where the unrounded withholdings gave the card a cent more or less
// than the order (1190.09 at 2 %, 801.11 at 4 %, 2542.18 and 802.96 at
// 6 %), a base whose tax is exactly half a cent (750.25), round wages, and
// one below the tax-free income.
TEST_F(CardOrderIncomeTax, TheCardWithholdsWhatTheOrderWithholds) {
    const Palk palgad[] = {{"1190.09", 2}, {"807.03", 2}, {"750.25", 2},  {"1850.00", 2},
                           {"650.00", 2},  {"801.11", 4}, {"1500.00", 4}, {"2542.18", 4},
                           {"2542.18", 6}, {"802.96", 6}, {"3000.00", 6}};
    for (const Palk& p : palgad) {
        SCOPED_TRACE(std::string(p.bruto) + " at " + std::to_string(p.kogumispension) + " %");
        const std::string oodatud = tekst(reeglid(sentides(p.bruto), p.kogumispension));
        EXPECT_EQ(kaart(p.bruto, p.kogumispension), oodatud);
        EXPECT_EQ(orderilt(1, p.bruto), oodatud);
    }
}

// The order withholds the funded pension only from a person who has joined
// it: Šarlotte Kask never did, Jüri Õunapuu left in 2020; their income tax
// is taken on the gross less the unemployment insurance alone.
TEST_F(CardOrderIncomeTax, TheOrderWithholdsNoFundedPensionFromThoseWhoHaveNotJoined) {
    EXPECT_TRUE(
        value(QStringLiteral("SELECT KOG_PENS_ALATES FROM ISIKU_KAARDID WHERE I_K_ID = 3 AND STATE = 0"))
            .isNull());
    const std::int64_t bruto = sentides("1850.00");
    for (int iKId : {2, 3}) {
        SCOPED_TRACE(iKId);
        const std::string taksid = orderilt(iKId, "1850.00");
        EXPECT_EQ(QString::fromStdString(taksid).section(u'/', 0, 1).toStdString(),
                  QString(sendid(reeglid(bruto, 0).tk) + QStringLiteral("/0.00")).toStdString());
    }
    // A member pays at the rate of the person card.
    exec({QStringLiteral("UPDATE ISIKU_KAARDID SET KOG_PENS_MAAR = 4 WHERE I_K_ID = 1")});
    EXPECT_EQ(orderilt(1, "1850.00"), tekst(reeglid(bruto, 4)));
}

} // namespace
} // namespace zq::test
