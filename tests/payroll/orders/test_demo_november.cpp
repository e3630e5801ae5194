// The demo company's November 2026 payroll as its own rules give it: each
// November card computed again by the payroll run (and equal to the card
// the demo stores), its payroll order
// computed by the order computation (the only one that knows the employer's
// social tax and unemployment insurance), and the demo's journal entries of
// the month and the income and social tax declaration built from them,
// which must carry exactly those figures.

#include "finance/tax/tsdaru.h"
#include "tests/payroll/orders/palgaorder_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace zq::test {
namespace {

using zq::payroll::TPalgaPerArvutParams;
using zq::util::DialogAnswer;

// One person's month: the pay and each tax, as positive amounts.
struct Kuu {
    zq::Decimal bruto, tm, tk, kp, sm, tka;
    bool operator==(const Kuu& o) const {
        return bruto == o.bruto && tm == o.tm && tk == o.tk && kp == o.kp && sm == o.sm && tka == o.tka;
    }
};

void PrintTo(const Kuu& k, std::ostream* os);

std::string tekst(const Kuu& k) {
    return QStringList{k.bruto.toString(), k.tm.toString(), k.tk.toString(),
                       k.kp.toString(),    k.sm.toString(), k.tka.toString()}
        .join(u'/')
        .toStdString();
}

void PrintTo(const Kuu& k, std::ostream* os) {
    *os << tekst(k);
}

zq::Decimal dec(const QVariant& v) {
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

zq::Decimal dec(const std::optional<zq::Decimal>& v) {
    return v.value_or(zq::Decimal());
}

class DemoNovember : public PalgaOrderBaseTest {
protected:
    // The persons with a card of November (period 1), by card id.
    std::vector<int> novembriIsikud() {
        std::vector<int> out;
        zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        tr.start();
        zq::db::Query q(tr,
                        QStringLiteral("SELECT I_K_ID FROM PALGA_AK_HEAD WHERE P_PER_ID = 1 AND STATE = 0 "
                                       "ORDER BY I_K_ID"));
        q.open();
        while (q.next())
            out.push_back(q.value(0).toInt());
        return out;
    }

    // The rows of the person's November card, "code=amount" by code, and
    // its totals.
    QString kaardiRead(int iKId) {
        const QVariantMap i{{QStringLiteral("I"), iKId}};
        const QString read =
            value(QStringLiteral(
                      "SELECT LIST(X, ' ') FROM (SELECT TRIM(R.TOOTASU_LIIGID_KOOD) || '=' || "
                      "CAST(CAST(R.SUMMA AS NUMERIC(18,2)) AS VARCHAR(20)) AS X FROM PALGA_AK_READ R "
                      "JOIN PALGA_AK_HEAD H ON H.PALGA_AK_HEAD_ID = R.PALGA_AK_HEAD_ID WHERE H.I_K_ID = "
                      ":I AND H.P_PER_ID = 1 AND H.STATE = 0 AND R.SUMMA <> 0 ORDER BY "
                      "R.TOOTASU_LIIGID_KOOD)"),
                  i)
                .toString();
        const QString kokku =
            value(QStringLiteral(
                      "SELECT CAST(K.BRUTO AS NUMERIC(18,2)) || '/' || CAST(K.KINNI AS "
                      "NUMERIC(18,2)) || '/' || CAST(K.NETO AS NUMERIC(18,2)) FROM PALGA_AK_KOKKU K "
                      "JOIN PALGA_AK_HEAD H ON H.PALGA_AK_HEAD_ID = K.PALGA_AK_HEAD_ID WHERE H.I_K_ID "
                      "= :I AND H.P_PER_ID = 1 AND H.STATE = 0 AND K.VAL_KOOD = 'EUR'"),
                  i)
                .toString();
        return read + u' ' + kokku;
    }

    // The person's November card as the run computes it now: the period
    // and the card are opened again first, as a user recomputing it would.
    Kuu kaart(int iKId) {
        zq::payroll::TdmTooPalkFirma& firma = *palk;
        dialogs.Answer(DialogAnswer::No, QStringLiteral("Katkestame arvutuse ?"));
        TPalgaPerArvutParams p;
        p.PPerId = 1;
        p.PerAlgus = QDate(2026, 11, 1);
        p.PerLopp = QDate(2026, 11, 30);
        p.IsikuValik = 1;
        p.IsikId = iKId;
        EXPECT_TRUE(firma.ArvutaPerioodiKaardid(p));
        EXPECT_EQ(dialogs.Problems(), QStringList());
        const QVariantMap h{{QStringLiteral("I"), iKId}};
        Kuu k;
        k.bruto = dec(value(QStringLiteral("SELECT K.BRUTO FROM PALGA_AK_KOKKU K JOIN PALGA_AK_HEAD H ON "
                                           "H.PALGA_AK_HEAD_ID = K.PALGA_AK_HEAD_ID WHERE H.I_K_ID = :I AND "
                                           "H.P_PER_ID = 1 AND H.STATE = 0 AND K.VAL_KOOD = 'EUR'"),
                            h));
        const auto rida = [&](const char* liik) {
            return -dec(
                value(QStringLiteral("SELECT SUM(R.SUMMA) FROM PALGA_AK_READ R JOIN PALGA_AK_HEAD H ON "
                                     "H.PALGA_AK_HEAD_ID = R.PALGA_AK_HEAD_ID WHERE H.I_K_ID = :I AND "
                                     "H.P_PER_ID = 1 AND H.STATE = 0 AND R.TOOTASU_LIIGID_KOOD = '%1'")
                          .arg(QLatin1String(liik)),
                      h));
        };
        k.tm = rida("TM");
        k.tk = rida("TK");
        k.kp = rida("KP");
        return k;
    }

    // The payroll order paying the card's gross on the card's payment day,
    // computed: its taxes by code.
    std::map<QString, zq::Decimal> order(int iKId, const zq::Decimal& bruto, const QDate& makse) {
        return arvutatudOrderiMaksud(*palk, iKId, 1, bruto, makse);
    }

    // What the demo's November entries credit to the person's sub-account
    // of the persons' group on each liability account.
    Kuu kanded(int iKId) {
        const auto konto = [&](const char* nr) {
            return dec(
                value(QStringLiteral(
                          "SELECT SUM(R.K_SUM) - SUM(R.D_SUM) FROM KANDE_READ R JOIN KANDE_HEAD H ON "
                          "H.HEAD_ID = R.HEAD_ID WHERE H.STATE = 0 AND R.STATE = 0 AND H.KANDE_KUUP "
                          "BETWEEN '2026-11-01' AND '2026-11-30' AND H.DOK_TYYP = 'MO' AND R.KONTO_NR = "
                          ":K AND R.D_SUM = 0 AND R.ALLKONTO_NR = (SELECT ALLKONTO_NR FROM ISIKU_AK_SEOS "
                          "WHERE I_K_ID = :I AND AKG_ID = 7)"),
                      {{QStringLiteral("K"), QString::fromLatin1(nr)}, {QStringLiteral("I"), iKId}}));
        };
        return {konto("2291"), konto("2293"), konto("2294"), konto("2296"), konto("2292"), konto("2295")};
    }
};

TEST_F(DemoNovember, EntriesAndDeclarationCarryWhatTheRunGives) {
    const std::vector<int> isikud = novembriIsikud();
    ASSERT_FALSE(isikud.empty());
    // The month is closed in the demo: the declaration is read first, then
    // the cards are opened and computed again.
    openPalk();
    auto tsd = std::make_unique<zq::tax::TdmTsdAru>(zq());
    tsd->AruTyyp = 1;
    tsd->AruAasta = 2026;
    tsd->AruKuu = 11;
    tsd->EsitusValuuta = QStringLiteral("EUR");
    ASSERT_TRUE(tsd->Arvuta());
    std::map<QString, Kuu> deklareeritud;
    for (const zq::tax::TsdLisa1Rida& r : tsd->tamLisa1)
        deklareeritud[r.Kood] = {dec(r.Summa), dec(r.Tm), dec(r.Tk), dec(r.Kp), dec(r.Sm), dec(r.Ttk)};
    std::map<int, Kuu> kirjas;
    std::map<int, QString> kaardid;
    for (int ik : isikud) {
        kirjas[ik] = kanded(ik);
        kaardid[ik] = kaardiRead(ik);
    }

    kinnita(1, false);
    exec({QStringLiteral("UPDATE PALGA_AK_HEAD SET KINNITATUD = NULL, KINNITAJA = NULL WHERE P_PER_ID = 1")});
    EXPECT_EQ(deklareeritud.size(), isikud.size());
    for (int ik : isikud) {
        SCOPED_TRACE(ik);
        const QDate makse =
            value(QStringLiteral("SELECT MAKSTA_KUUP FROM PALGA_AK_HEAD WHERE P_PER_ID = 1 AND I_K_ID = :I"),
                  {{QStringLiteral("I"), ik}})
                .toDate();
        Kuu k = kaart(ik);
        // The demo's stored card is the one the run computes.
        EXPECT_EQ(kaardiRead(ik).toStdString(), kaardid[ik].toStdString());
        const std::map<QString, zq::Decimal> maksud = order(ik, k.bruto, makse);
        // The card and the order withhold the same: both take the tax-free
        // income the person applied for.
        EXPECT_EQ(maksud.count(QStringLiteral("TM")) ? maksud.at(QStringLiteral("TM")) : zq::Decimal(), k.tm);
        EXPECT_EQ(maksud.count(QStringLiteral("TK")) ? maksud.at(QStringLiteral("TK")) : zq::Decimal(), k.tk);
        EXPECT_EQ(maksud.count(QStringLiteral("KP")) ? maksud.at(QStringLiteral("KP")) : zq::Decimal(), k.kp);
        k.sm = maksud.count(QStringLiteral("SM")) ? maksud.at(QStringLiteral("SM")) : zq::Decimal();
        k.tka = maksud.count(QStringLiteral("TKA")) ? maksud.at(QStringLiteral("TKA")) : zq::Decimal();
        EXPECT_EQ(kirjas[ik], k) << "the entries";
        const QString kood = value(QStringLiteral("SELECT ISIKUKOOD FROM ISIKU_KAARDID WHERE I_K_ID = :I AND "
                                                  "STATE = 0"),
                                   {{QStringLiteral("I"), ik}})
                                 .toString();
        EXPECT_EQ(deklareeritud[kood], k) << "the declaration";
    }
}

} // namespace
} // namespace zq::test
