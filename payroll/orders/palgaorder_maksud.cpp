// The taxes of a payroll order per declaration code and tax code, with the
// tax-free income applied between the taxes before it and those after it:
// in one pass using up the order's own tax-free income, or (the monthly
// scheme) in two passes with the month's tax-free income recomputed over
// the person's orders of the month and split to the pay rows.

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/rounding.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/orders/palgaorder_arvutus.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace zq::payroll {

using zq::util::RoundBank;

// One result row of the tax statements: the gross of a declaration code
// that a tax code applies to, and in the second pass the code's base for
// tax-free income and its share of it.
struct TdmPalgaOrder::TMaksuRida {
    QString tsd;
    QString ml;
    // In the first pass this is the plain sum of the pay rows. In the second it is the declaration
    // row's SUM_VAL, which tsdRida stored already scaled by r.
    double g = 0;
    // This and mvt stay 0 in the first pass, whose statement does not select them.
    double tmvMinAlus = 0;
    double mvt = 0;
};

namespace {

// A database value as a number, with null as 0, so that a SUM over empty amounts can be used
// directly. Values that Decimal cannot parse fall back to the variant's own conversion.
double arv(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return 0;
    const auto d = zq::Decimal::fromVariant(v);
    return d ? d->toDouble() : v.toDouble();
}

// The amounts are stored with 4 decimals, so two different ones are at least 0.0001 apart. Half of
// that step as the limit ignores binary noise but still sees a real change: 10.0001 differs from
// 10, 10.00001 does not.
bool erineb(double a, double b) {
    return std::abs(a - b) >= 0.00005;
}

// The result points into the list passed in, so it is valid only while that list lives unchanged.
// It is null for a code that is not among the order's tax kinds.
const TPalgaMaksuLiik* leiaLiik(const std::vector<TPalgaMaksuLiik>& liigid, const QString& ml) {
    for (const TPalgaMaksuLiik& l : liigid)
        if (l.mlKood == ml)
            return &l;
    return nullptr;
}

// The rows in the order of their declaration code and then of their tax
// kind's place in the list; kinds without a place come first (as the
// database sorts an empty value), by their code.
void jarjesta(std::vector<TdmPalgaOrder::TMaksuRida>&, const std::vector<TPalgaMaksuLiik>&);

// Bound names for a list of codes: " IN (:C0, :C1 ...)".
QString koodiLoend(const QStringList& koodid, QVariantMap& p) {
    // The codes are bound rather than written into the text. The same names go into p, so the
    // caller must bind all of p; its own parameters may not be called C0, C1 and so on. The list
    // may not be empty, as IN () is not valid SQL.
    QStringList nimed;
    for (int i = 0; i < koodid.size(); ++i) {
        const QString n = QStringLiteral("C%1").arg(i);
        nimed << u':' + n;
        p.insert(n, koodid[i]);
    }
    return QStringLiteral(" IN (") + nimed.join(QStringLiteral(", ")) + u')';
}

} // namespace

std::vector<TPalgaMaksuLiik> TdmPalgaOrder::LoeMaksuLiigid(const QString& riigiKood) {
    std::vector<TPalgaMaksuLiik> out;
    zq::db::Transaction& tr = MainData().trMaksustamine();
    // Kinds applied before the tax-free income come first in this order, then those after it.
    // jarjesta turns the position in this list into the sort place, so changing the ORDER BY
    // changes the order of the calculation.
    zq::db::Query q(
        tr, QStringLiteral("SELECT ML_KOOD, ML_NIMI, ARVUTUSE_JRK, PEETAKSE_KINNI, ENNE_MAKSUVABA_TULU, "
                           "YMARDA, MAKSU_VALEM, MAKSU_ALUS_SUM_VALEM, MAKSU_SOODUST_SUM_VALEM, "
                           "ML_MAKSU_MAAR_VALEM FROM MAKSU_LIIGID WHERE ON_PALGAORDERI_MAKS = 1 AND "
                           "RIIGI_KOOD = :R ORDER BY ENNE_MAKSUVABA_TULU DESC, ARVUTUSE_JRK"));
    q.setParam(QStringLiteral("R"), riigiKood);
    q.open();
    while (q.next()) {
        TPalgaMaksuLiik l;
        l.mlKood = q.value(0).toString().trimmed();
        l.mlNimi = q.value(1).toString().trimmed();
        // A null place leaves the member unset, which jarjesta reads as a kind without a place.
        if (!q.isNull(2))
            l.arvutuseJrk = q.value(2).toInt();
        l.peetakseKinni = q.value(3).toInt();
        l.enneMaksuvabaTulu = q.value(4).toInt();
        l.ymarda = q.value(5).toInt();
        l.maksuValem = q.value(6).toString();
        l.alusValem = q.value(7).toString();
        l.soodustValem = q.value(8).toString();
        l.maarValem = q.value(9).toString();
        out.push_back(std::move(l));
    }
    q.close();
    return out;
}

// The monthly scheme in two passes. The total of the taxes is returned, and the two arguments get
// its split into withheld and other taxes.
double TdmPalgaOrder::ArvutaMaksudTsd2018(double& kinnipeetud, double& tooandja) {
    return maksuSkeem(true, kinnipeetud, tooandja);
}

// The scheme in one pass, which uses up the order's own tax-free income as it goes and shares
// nothing to the pay rows.
double TdmPalgaOrder::ArvutaMaksudTsd(double& kinnipeetud, double& tooandja) {
    return maksuSkeem(false, kinnipeetud, tooandja);
}

void TdmPalgaOrder::lisaSumma(const QString& tabel, const QString& idVeerg, int id, const QString& veerg,
                              double summa) {
    // Table and column names are put into the statement text, so they must be constants of the
    // code; only the amount and the id are bound. A null amount counts as 0, and the amount is
    // added, not set: calling this twice adds it twice.
    zq::db::Query& q =
        lause(QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + CAST(:S AS NUMERIC(18,4)) WHERE %3 = :ID")
                  .arg(tabel, veerg, idVeerg));
    q.setParam(QStringLiteral("S"), zq::Decimal::fromDouble(summa, 4).toVariant());
    q.setParam(QStringLiteral("ID"), id);
    q.execute();
}

int TdmPalgaOrder::tsdRida(const QString& tsdKood, bool loo, double summa) {
    // Finds the order's row of the declaration code, or makes one when loo is true. The summa
    // argument only serves a new row: an existing one keeps its SUM_VAL. Without loo a row that
    // does not exist gives 0.
    zq::db::Query& q =
        lause(QStringLiteral("SELECT FIRST 1 PALGAORDERI_TASUD_TSD_ID FROM PALGAORDERI_TASUD_TSD "
                             "WHERE PALGAORDERI_HEAD_ID = :H AND TOOTASU_LIIGID_TSD_KOOD = :T"));
    q.setParam(QStringLiteral("H"), m_head.palgaorderiHeadId);
    q.setParam(QStringLiteral("T"), tsdKood);
    q.open();
    const int id = q.next() ? q.value(0).toInt() : 0;
    q.close();
    if (id > 0 || !loo)
        return id;
    zq::db::Query& ins =
        lause(QStringLiteral("INSERT INTO PALGAORDERI_TASUD_TSD (PALGAORDERI_TASUD_TSD_ID, "
                             "PALGAORDERI_HEAD_ID, TOOTASU_LIIGID_TSD_KOOD, "
                             "SUM_VAL, TMV_MIN_ALUS_SUMMA) VALUES (GEN_ID(GEN_PALGAORDERI_TASUD_TSD_ID, 1), "
                             ":H, :T, :S, 0) RETURNING "
                             "PALGAORDERI_TASUD_TSD_ID"));
    ins.setParam(QStringLiteral("H"), m_head.palgaorderiHeadId);
    ins.setParam(QStringLiteral("T"), tsdKood);
    ins.setParam(QStringLiteral("S"), zq::Decimal::fromDouble(summa, 4).toVariant());
    ins.execute();
    return ins.value(0).toInt();
}

double TdmPalgaOrder::maksuSkeem(bool kaheKaupa, double& kinnipeetud, double& tooandja) {
    // The calculation state in m_arv is shared by the methods below, which change it as they go.
    // Tax amounts are added to PALGAORDERI_MAKSUD and PALGAORDERI_MAKSUD_TSD, so the order must
    // have no amounts there from an earlier run, or the new ones are stacked on top of them.
    TArvutus& a = *m_arv;
    zq::maindata::TdmMainData& md = MainData();
    QString riik = md.GetFirmaRegulRiigiKood().trimmed();
    if (riik.isEmpty())
        riik = md.GetFirRiigiKood().trimmed();
    const std::vector<TPalgaMaksuLiik> liigid = LoeMaksuLiigid(riik);
    // maksuRead overwrites both values with those of each declaration code, so the order's own are
    // kept here and put back at the end.
    const double bruto = a.bruto;
    const double brutoEnne = a.brutoEnne;
    // The part of the gross that forms the tax base, used to scale each declaration code. With
    // bruto 1000 and brutoEnne 800 it is 0.8, and a code with a gross of 500 gets a base of 400. A
    // zero gross gives 1 instead of a division by zero.
    const double r = a.bruto == 0 ? 1 : a.brutoEnne / a.bruto;
    double rakendatud = 0;
    // Only the one-pass scheme draws on the order's own amount; the two-pass scheme takes its
    // figures from the declaration rows.
    double jaak = kaheKaupa ? 0 : a.maksuvabaTulu;

    std::vector<TMaksuRida> read;
    {
        zq::db::Query& q = lause(QStringLiteral(
            "SELECT T.TOOTASU_LIIGID_TSD_KOOD, M.ML_KOOD, SUM(R.SUM_VAL) FROM PALGAORDERI_READ R JOIN "
            "TOOTASU_LIIGID_SISE T ON T.TOOTASU_LIIGID_KOOD = R.TOOTASU_LIIGID_KOOD JOIN TTL_TSD_ML M ON "
            "M.TOOTASU_LIIGID_TSD_KOOD = T.TOOTASU_LIIGID_TSD_KOOD WHERE R.PALGAORDERI_HEAD_ID = :H GROUP BY "
            "T.TOOTASU_LIIGID_TSD_KOOD, M.ML_KOOD"));
        q.setParam(QStringLiteral("H"), m_head.palgaorderiHeadId);
        q.open();
        while (q.next()) {
            TMaksuRida m{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), arv(q.value(2))};
            // Codes that are not order taxes of this country are dropped here. maksuRead relies on
            // it, as it dereferences the result of leiaLiik without a check.
            if (leiaLiik(liigid, m.ml))
                read.push_back(std::move(m));
        }
        q.close();
    }
    // maksuRead starts a new group whenever the declaration code changes, so the rows of one code
    // must stand together.
    jarjesta(read, liigid);
    maksuRead(read, false, kaheKaupa, liigid, r, rakendatud, jaak);

    if (kaheKaupa) {
        QStringList parast;
        for (const TPalgaMaksuLiik& l : liigid)
            if (l.enneMaksuvabaTulu == 0)
                parast << l.mlKood;
        // Without taxes after the tax-free income there is nothing for the
        // second pass to compute.
        if (!parast.isEmpty()) {
            // This must come between the passes: it needs the bases the first pass stored, and it
            // writes the MAKSUVABA_TULU that the statement below reads. When nothing is applied
            // for, the stored tax-free income is left as it is.
            if (a.taotletud != 0)
                kuuMaksuvabaTulu(parast);
            QVariantMap p{{QStringLiteral("H"), m_head.palgaorderiHeadId}};
            const QString loend = koodiLoend(parast, p);
            zq::db::Query& q = lause(
                QStringLiteral(
                    "SELECT T.TOOTASU_LIIGID_TSD_KOOD, M.ML_KOOD, SUM(T.SUM_VAL), SUM(T.TMV_MIN_ALUS_SUMMA), "
                    "SUM(T.MAKSUVABA_TULU) FROM PALGAORDERI_TASUD_TSD T JOIN TTL_TSD_ML M ON "
                    "M.TOOTASU_LIIGID_TSD_KOOD = T.TOOTASU_LIIGID_TSD_KOOD WHERE T.PALGAORDERI_HEAD_ID = :H "
                    "AND M.ML_KOOD") +
                loend + QStringLiteral(" GROUP BY T.TOOTASU_LIIGID_TSD_KOOD, M.ML_KOOD"));
            for (auto it = p.begin(); it != p.end(); ++it)
                q.setParam(it.key(), it.value());
            q.open();
            std::vector<TMaksuRida> teised;
            while (q.next())
                teised.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                                  arv(q.value(2)), arv(q.value(3)), arv(q.value(4))});
            q.close();
            // The second pass has only kinds after the tax-free income, but they still need their
            // groups and their places.
            jarjesta(teised, liigid);
            maksuRead(teised, true, true, liigid, r, rakendatud, jaak);
        }
    }
    const double kokku = lopetaMaksud(kinnipeetud, tooandja, liigid);
    // Runs after lopetaMaksud so that the rounded declaration amounts are the ones shared out.
    if (kaheKaupa)
        jagaRidadele();
    a.bruto = bruto;
    a.brutoEnne = brutoEnne;
    // The caller gets back the tax-free income really applied, not the amount the calculation
    // began with.
    a.maksuvabaTulu = rakendatud;
    return kokku;
}

// The row loop of both schemes. rakendatud is the tax-free income applied
// so far; jaak (one-pass scheme) what is left of the order's own.
void TdmPalgaOrder::maksuRead(const std::vector<TMaksuRida>& read, bool teineKord, bool kaheKaupa,
                              const std::vector<TPalgaMaksuLiik>& liigid, double r, double& rakendatud,
                              double& jaak) {
    // Three figures run through a declaration code: g is its gross, b the base that taxes of the
    // same stage have in common, and alles what is left of that base after the withheld taxes so
    // far. A withheld tax lowers alles at once, but b only takes the new value when the tax-free
    // income is applied.
    TArvutus& a = *m_arv;
    QString tsd;
    bool esimene = true;
    bool grupiAlgus = false;
    int enneMeeles = -1;
    double g = 0;
    double b = 0;
    double alles = 0;
    double grupiMvt = 0;
    int tsdId = 0;
    for (const TMaksuRida& rida : read) {
        if (esimene || rida.tsd != tsd) {
            esimene = false;
            tsd = rida.tsd;
            g = rida.g;
            if (!teineKord) {
                b = g * r;
                alles = b;
            } else {
                // SUM_VAL already has the factor r in it from the first pass, so it is not applied
                // again.
                b = g;
                alles = rida.tmvMinAlus;
                grupiMvt = rida.mvt;
            }
            a.bruto = g;
            a.brutoEnne = b;
            // No kind in the list is expected to have -1 here, so the first row of a group counts
            // as a change of stage even when the code has no taxes before the tax-free income.
            enneMeeles = -1;
            grupiAlgus = true;
            // The second pass does not create rows, since its input was read from these very rows.
            tsdId = tsdRida(tsd, !teineKord, b);
        }
        // The comparison is with the row handled last, even across declaration codes. The code is
        // set before any formula of this row is evaluated.
        if (rida.ml != a.mlKood) {
            a.mlKood = rida.ml;
            tyhjendaMaksuKood();
        }
        const TPalgaMaksuLiik& liik = *leiaLiik(liigid, rida.ml);
        // On reaching the first kind after the tax-free income, the base for that income is fixed
        // from what the earlier taxes left. Say b is 1000 and a withheld tax took 16: alles is
        // 984. If the formula also gives 984 and jaak is 500, the one-pass scheme applies 500, and
        // the later taxes are computed on 484.
        if (!teineKord && liik.enneMaksuvabaTulu != enneMeeles) {
            enneMeeles = liik.enneMaksuvabaTulu;
            if (enneMeeles == 0) {
                a.tmvMinAlus = alles;
                const double x0 = ArvutaValem(m_palk.Maarad().GetTmvMinValem(tsd));
                // The two-pass scheme keeps the formula's base for the month,
                // the one-pass scheme the remainder, and applies its own
                // tax-free income at once.
                if (x0 != 0)
                    lisaSumma(QStringLiteral("PALGAORDERI_TASUD_TSD"),
                              QStringLiteral("PALGAORDERI_TASUD_TSD_ID"), tsdId,
                              QStringLiteral("TMV_MIN_ALUS_SUMMA"), kaheKaupa ? x0 : alles);
                // In the two-pass scheme b stays as it was, because the month's amount is not
                // known yet and these kinds are skipped further down.
                if (!kaheKaupa)
                    b = rakendaMaksuvabaTulu(x0, rida.ml, tsdId, alles, jaak, rakendatud);
            }
        }
        // Each row of the group repeats the same sum of tax-free income, once per tax code. It is
        // therefore taken off only at the start of the group; doing it per row would deduct it as
        // many times as there are taxes.
        if (teineKord && grupiAlgus) {
            a.maksuvabaTulu = grupiMvt;
            rakendatud += grupiMvt;
            alles -= grupiMvt;
            b = alles;
        }
        grupiAlgus = false;
        // The skip stands after the block above on purpose: a kind after the tax-free income must
        // still cause its base to be stored for the month's calculation, even though its tax waits
        // for the second pass.
        if (!teineKord && kaheKaupa && liik.enneMaksuvabaTulu <= 0)
            continue;
        a.baas = b;
        a.baasJaak = alles;
        double alus = 0;
        double soodustus = 0;
        const double maks = arvutaMaks(liik, alus, soodustus);
        // Negative taxes are written too, as corrections need them; only a row with nothing in it
        // is left out.
        if (maks != 0 || alus != 0 || soodustus != 0)
            kirjutaMaks(tsd, rida.ml, maks, alus, soodustus);
        // Taxes that are not withheld from the person do not reduce what is left for the following
        // ones.
        if (liik.peetakseKinni > 0)
            alles -= maks;
    }
}

// The one-pass application of the order's own tax-free income to a
// declaration code: at most what is left of the code's base and of the
// order's amount; a negative base gives back what this and the person's
// earlier orders used. The new base.
double TdmPalgaOrder::rakendaMaksuvabaTulu(double x0, const QString& ml, int tsdId, double& alles,
                                           double& jaak, double& rakendatud) {
    // For a negative base, take x0 -300, alles -200, a code gross of -500, a p of 2000,
    // teisteKasutatud 400 and nothing applied so far. x becomes -200, q is 0.25 and t is 100, so f
    // is -100: jaak grows by 100 and alles goes from -200 to -100.
    TArvutus& a = *m_arv;
    double x = x0;
    double f = 0;
    if (x >= 0) {
        x = std::min(x, alles);
        f = std::min(x, jaak);
    } else {
        x = std::max(x, alles);
        // The flag is set before the reading, so it is tried once per calculation, also when there
        // is no start date and p stays uncomputed. All later declaration codes use the same p.
        if (!a.pLoetud) {
            a.pLoetud = true;
            if (a.loendusAlgus.isValid()) {
                a.p = mlBruto(ml, a.loendusAlgus, false);
                a.pArvutatud = true;
            }
        }
        // The full amount counts unless p is known, positive and larger than this code's gross;
        // then only the proportion of the gross to p is given back, never more than 1.
        double q = 1;
        if (a.pArvutatud && a.p > 0 && a.p > a.bruto)
            q = std::min(1.0, std::abs(a.bruto / a.p));
        const double t = a.teisteKasutatud * q + rakendatud;
        // What is given back is limited by what was used: with nothing used, f is 0 and the
        // negative base is taxed whole.
        f = t > 0 ? -std::min(-x, t) : 0;
    }
    a.maksuvabaTulu = f;
    // f is negative when income is given back, so the same three lines then raise jaak and alles
    // and lower the applied total.
    jaak -= f;
    rakendatud += f;
    alles -= f;
    lisaSumma(QStringLiteral("PALGAORDERI_TASUD_TSD"), QStringLiteral("PALGAORDERI_TASUD_TSD_ID"), tsdId,
              QStringLiteral("MAKSUVABA_TULU"), f);
    return alles;
}

// The tax of the kind on the current base, with its base and relief when
// the kind has formulas for them.
double TdmPalgaOrder::arvutaMaks(const TPalgaMaksuLiik& liik, double& alus, double& soodustus) {
    // The results are left in m_arv in a fixed order: base, then relief, then the tax formula
    // last, so that each is in place before the next formula is evaluated. The final rounding goes
    // straight to the cent: 1.01496 gives 1.01, whereas 1.0150 after a step to 4 decimals would be
    // a half and could become 1.02.
    TArvutus& a = *m_arv;
    const QString maar = liik.maarValem.trimmed();
    // A rate kept from another formula must not be used for this kind, so it is dropped when the
    // formula text changes. The same text keeps it.
    if (maar != a.maarValem) {
        a.maarValem = maar;
        a.mlMaar.reset();
    }
    alus = 0;
    soodustus = 0;
    // A kind without the formula resets the stored value, so that the previous kind's base is not
    // mistaken for its own. The caller gets 0 then.
    if (const QString v = liik.alusValem.trimmed(); !v.isEmpty())
        alus = *(a.alusSum = ArvutaValem(v));
    else
        a.alusSum.reset();
    if (const QString v = liik.soodustValem.trimmed(); !v.isEmpty())
        soodustus = *(a.soodustSum = ArvutaValem(v));
    else
        a.soodustSum.reset();
    // The tax to the cent in one step, as the cards' rows: a step to 4
    // decimals first would make halves of amounts that are none.
    return zq::util::RoundCentHalfEven(ArvutaValem(liik.maksuValem.trimmed()));
}

// The tax added to the order's row of the tax code and to its row of the
// declaration code and tax code, each made when missing.
void TdmPalgaOrder::kirjutaMaks(const QString& tsd, const QString& ml, double maks, double alus,
                                double soodustus) {
    // Used for both tables, whose amount columns have the same names. Base and relief are touched
    // only when they are not 0.
    const auto kirjuta = [&](const QString& tabel, const QString& idVeerg, int id) {
        lisaSumma(tabel, idVeerg, id, QStringLiteral("SUM_VAL"), maks);
        if (alus != 0)
            lisaSumma(tabel, idVeerg, id, QStringLiteral("ALUS_SUM_VAL"), alus);
        if (soodustus != 0)
            lisaSumma(tabel, idVeerg, id, QStringLiteral("SOODUST_SUM_VAL"), soodustus);
    };
    // This statement adds no tax. It writes back the SUM_VAL already there, or 0 in a new row,
    // only to make sure the row exists and to return its id; the amounts are added afterwards by
    // lisaSumma.
    zq::db::Query& q = lause(QStringLiteral(
        "UPDATE OR INSERT INTO PALGAORDERI_MAKSUD (PALGAORDERI_MAKSUD_ID, PALGAORDERI_HEAD_ID, "
        "ML_KOOD, SUM_VAL) VALUES (COALESCE((SELECT FIRST 1 PALGAORDERI_MAKSUD_ID FROM "
        "PALGAORDERI_MAKSUD WHERE PALGAORDERI_HEAD_ID = :H AND ML_KOOD = :ML), "
        "GEN_ID(PALGAORDERI_MAKSUD_ID_GEN, 1)), :H, :ML, COALESCE((SELECT FIRST 1 SUM_VAL FROM "
        "PALGAORDERI_MAKSUD WHERE PALGAORDERI_HEAD_ID = :H AND ML_KOOD = :ML), 0)) MATCHING "
        "(PALGAORDERI_MAKSUD_ID) RETURNING PALGAORDERI_MAKSUD_ID"));
    q.setParam(QStringLiteral("H"), m_head.palgaorderiHeadId);
    q.setParam(QStringLiteral("ML"), ml);
    q.execute();
    kirjuta(QStringLiteral("PALGAORDERI_MAKSUD"), QStringLiteral("PALGAORDERI_MAKSUD_ID"),
            q.value(0).toInt());
    zq::db::Query& t = lause(QStringLiteral(
        "UPDATE OR INSERT INTO PALGAORDERI_MAKSUD_TSD (PALGAORDERI_MAKSUD_TSD_ID, "
        "PALGAORDERI_HEAD_ID, "
        "TOOTASU_LIIGID_TSD_KOOD, ML_KOOD, SUM_VAL) VALUES (COALESCE((SELECT FIRST 1 "
        "PALGAORDERI_MAKSUD_TSD_ID FROM PALGAORDERI_MAKSUD_TSD WHERE PALGAORDERI_HEAD_ID = :H AND "
        "TOOTASU_LIIGID_TSD_KOOD = :T AND ML_KOOD = :ML), GEN_ID(GEN_PALGAORDERI_MAKSUD_TSD_ID, 1)), "
        ":H, :T, "
        ":ML, COALESCE((SELECT FIRST 1 SUM_VAL FROM PALGAORDERI_MAKSUD_TSD WHERE PALGAORDERI_HEAD_ID "
        "= :H AND "
        "TOOTASU_LIIGID_TSD_KOOD = :T AND ML_KOOD = :ML), 0)) MATCHING (PALGAORDERI_MAKSUD_TSD_ID) "
        "RETURNING PALGAORDERI_MAKSUD_TSD_ID"));
    t.setParam(QStringLiteral("H"), m_head.palgaorderiHeadId);
    t.setParam(QStringLiteral("T"), tsd);
    t.setParam(QStringLiteral("ML"), ml);
    t.execute();
    kirjuta(QStringLiteral("PALGAORDERI_MAKSUD_TSD"), QStringLiteral("PALGAORDERI_MAKSUD_TSD_ID"),
            t.value(0).toInt());
}

// The month's tax-free income over all the person's orders of the month:
// the monthly amount lowered for high income, capped by the application
// and by the base it may be applied on, shared by declaration code; this
// order's rows carry the increase its own pay caused.
void TdmPalgaOrder::kuuMaksuvabaTulu(const QStringList& parastKoodid) {
    const TArvutus& a = *m_arv;
    // The payment date decides the month. Its last day closes the range, which begins at the
    // calculation's loendusAlgus.
    const QDate d = m_head.makseKuup;
    QVariantMap p{{QStringLiteral("I"), m_head.iKId},
                  {QStringLiteral("A"), a.loendusAlgus},
                  {QStringLiteral("L"), QDate(d.year(), d.month(), d.daysInMonth())},
                  {QStringLiteral("NR"), m_head.palgaorderiNr}};
    const QString loend = koodiLoend(parastKoodid, p);
    zq::db::Query& q = lause(
        QStringLiteral("SELECT T.TOOTASU_LIIGID_TSD_KOOD, SUM(T.SUM_VAL), SUM(T.TMV_MIN_ALUS_SUMMA), "
                       "SUM(T.MAKSUVABA_TULU) FROM "
                       "PALGAORDERI_HEAD H JOIN PALGAORDERI_TASUD_TSD T ON T.PALGAORDERI_HEAD_ID = "
                       "H.PALGAORDERI_HEAD_ID WHERE "
                       "H.I_K_ID = :I AND H.MAKSE_KUUP BETWEEN :A AND :L AND EXISTS (SELECT M.ML_KOOD FROM "
                       "TTL_TSD_ML M WHERE "
                       "M.TOOTASU_LIIGID_TSD_KOOD = T.TOOTASU_LIIGID_TSD_KOOD AND M.ML_KOOD") +
        loend +
        QStringLiteral(
            ") AND (H.PALGAORDERI_NR = :NR AND H.STATE IN (3, 5) OR H.PALGAORDERI_NR <> :NR AND H.STATE "
            "IN (0, 4)) GROUP BY T.TOOTASU_LIIGID_TSD_KOOD"));
    for (auto it = p.begin(); it != p.end(); ++it)
        q.setParam(it.key(), it.value());
    struct TKuuRida {
        QString tsd;
        double tmv;
        double vana;
    };
    // One entry per declaration code, with the base and the tax-free income already given in the
    // orders found. f gathers the gross of all the codes and s their base.
    std::vector<TKuuRida> read;
    double f = 0;
    double s = 0;
    q.open();
    while (q.next()) {
        read.push_back({q.value(0).toString().trimmed(), arv(q.value(2)), arv(q.value(3))});
        f += arv(q.value(1));
        s += arv(q.value(2));
    }
    q.close();
    double mark = 1;
    // A month with a negative gross is calculated as its mirror image: the limits below work on
    // positive figures, and mark puts the sign back at the end.
    if (f < 0) {
        f = -f;
        mark = -1;
    }
    const double m = a.kuuMax;
    // The monthly amount falls in a straight line from m at vahAlgus to 0 at nullPunkt. With m
    // 500, vahAlgus 1200, nullPunkt 2100 and f 1650, it is 500 - 500 / 900 * 450 = 250. Equal
    // limits mean no lowering, and the test also avoids dividing by zero.
    double kuu = a.nullPunkt == a.vahAlgus ? m : m - m / (a.nullPunkt - a.vahAlgus) * (f - a.vahAlgus);
    // Below vahAlgus the line rises above m, so the amount is cut to m, or to the gross when that
    // is smaller: with m 500, f 1000 gives 500 and f 300 gives 300. Beyond nullPunkt the line is
    // negative, which the next test turns into 0.
    if (kuu > m)
        kuu = f < m ? f : m;
    if (kuu < 0)
        kuu = 0;
    if (kuu > a.taotletud)
        kuu = a.taotletud;
    if (s * mark < kuu)
        kuu = s * mark;
    kuu = RoundBank(mark * kuu);
    for (const TKuuRida& r : read) {
        // Shared by the base of each code: bases of 600 and 300 with a monthly 450 get 300 and
        // 150. If 200 was already given for the first, this order's row is set to 100. A fall in
        // the month's amount gives a negative figure in the same way.
        const double uus = kuu == 0 || s == 0 ? 0 : RoundBank(r.tmv * kuu / s);
        if (!erineb(uus, r.vana))
            continue;
        // The code may occur only in the person's other orders of the month. This order then gets
        // a row with a zero sum to carry the change.
        const int id = tsdRida(r.tsd, true, 0);
        zq::db::Query& u = lause(QStringLiteral(
            "UPDATE PALGAORDERI_TASUD_TSD SET MAKSUVABA_TULU = :V WHERE PALGAORDERI_TASUD_TSD_ID = :ID"));
        u.setParam(QStringLiteral("V"), zq::Decimal::fromDouble(uus - r.vana, 4).toVariant());
        u.setParam(QStringLiteral("ID"), id);
        u.execute();
    }
}

double TdmPalgaOrder::lopetaMaksud(double& kinnipeetud, double& tooandja,
                                   const std::vector<TPalgaMaksuLiik>& liigid) {
    TArvutus& a = *m_arv;
    // The values of the last tax kind are cleared so that formulas evaluated later do not see
    // them.
    a.mlKood.clear();
    tyhjendaMaksuKood();
    a.alusSum.reset();
    a.soodustSum.reset();
    a.mlMaar.reset();
    a.maarValem.clear();
    if (m_head.makseKuup >= QDate(2015, 1, 1)) {
        // From 2015 the declaration's tax rows are whole cents.
        zq::db::Query& q = lause(QStringLiteral("UPDATE PALGAORDERI_MAKSUD_TSD SET SUM_VAL = :V WHERE "
                                                "PALGAORDERI_MAKSUD_TSD_ID = :ID"));
        for (const QVariantMap& r : TabeliRead(QStringLiteral("PALGAORDERI_MAKSUD_TSD"))) {
            const double s = arv(r.value(QStringLiteral("SUM_VAL")));
            const double uus = RoundBank(s);
            if (!erineb(s, uus))
                continue;
            q.setParam(QStringLiteral("V"), zq::Decimal::fromDouble(uus, 4).toVariant());
            q.setParam(QStringLiteral("ID"), r.value(QStringLiteral("PALGAORDERI_MAKSUD_TSD_ID")));
            q.execute();
        }
    }
    // An order without a document date is judged by its payment date.
    const QDate dokKuup = m_head.dokKuup.isValid() ? m_head.dokKuup : m_head.makseKuup;
    // From 2011 an order in any currency but the kroon is rounded to cents, whatever the tax kind
    // says. The kind's own way of rounding holds for earlier documents and for those in EEK.
    const bool sendid = dokKuup >= QDate(2011, 1, 1) && m_head.valKood.trimmed() != QLatin1String("EEK");
    double kokku = 0;
    kinnipeetud = 0;
    tooandja = 0;
    zq::db::Query& u =
        lause(QStringLiteral("UPDATE PALGAORDERI_MAKSUD SET SUM_VAL = :V WHERE PALGAORDERI_MAKSUD_ID = :ID"));
    for (const QVariantMap& r : TabeliRead(QStringLiteral("PALGAORDERI_MAKSUD"))) {
        const double vana = arv(r.value(QStringLiteral("SUM_VAL")));
        const TPalgaMaksuLiik* liik = leiaLiik(liigid, r.value(QStringLiteral("ML_KOOD")).toString());
        const int viis = sendid || !liik ? 0 : liik->ymarda;
        // Rounds halves away from zero, the same for both signs: 12.5 becomes 13 and -12.5 becomes
        // -13. Plain floor(x + 0.5) would give -12.
        const auto taisyhik = [](double x) { return (x < 0 ? -1 : 1) * std::floor(std::abs(x) + 0.5); };
        double s = vana;
        if (viis == 0) {
            s = RoundBank(s);
        } else if (viis == 1) {
            s = taisyhik(s);
        } else if (viis == 2) {
            // The amount is made whole in the base currency and then converted back. With a k of
            // 15.6466, 10 becomes 156.466, then 156, and returns as 9.97. Without a usable rate it
            // is only rounded to cents.
            const double k = m_palk.Maarad().GetValuutaSuhe(m_head.valKood, m_palk.GetBaasValuuta(dokKuup),
                                                            false, dokKuup);
            s = k > 0 ? RoundBank(taisyhik(s * k) / k) : RoundBank(s);
        }
        if (erineb(s, vana)) {
            u.setParam(QStringLiteral("V"), zq::Decimal::fromDouble(s, 4).toVariant());
            u.setParam(QStringLiteral("ID"), r.value(QStringLiteral("PALGAORDERI_MAKSUD_ID")));
            u.execute();
        }
        // A tax whose kind is not in the list is counted with those not withheld, so the two parts
        // always add up to the total returned.
        if (liik && liik->peetakseKinni > 0)
            kinnipeetud += s;
        else
            tooandja += s;
        kokku += s;
    }
    return kokku;
}

// The declaration code's tax-free income and taxes shared over its pay
// rows by their amounts; what rounding leaves goes to the largest row.
void TdmPalgaOrder::jagaRidadele() {
    const int h = m_head.palgaorderiHeadId;
    // The old shares go first, because the statements further down add to what a row holds; a
    // repeated calculation would otherwise double them.
    for (const char* sql :
         {"UPDATE PALGAORDERI_READ SET MAKSUVABA_TULU_R = NULL WHERE PALGAORDERI_HEAD_ID = :H AND "
          "MAKSUVABA_TULU_R IS NOT NULL",
          "DELETE FROM PALGAORDERI_MAKSUD_R WHERE PALGAORDERI_READ_ID IN (SELECT PALGAORDERI_READ_ID "
          "FROM PALGAORDERI_READ WHERE PALGAORDERI_HEAD_ID = :H)"}) {
        zq::db::Query& q = lause(QString::fromUtf8(sql));
        q.setParam(QStringLiteral("H"), h);
        q.execute();
    }
    struct TRida {
        int id;
        double summa;
        QString tsd;
    };
    std::vector<TRida> read;
    {
        zq::db::Query& q = lause(QStringLiteral(
            "SELECT R.PALGAORDERI_READ_ID, R.SUM_VAL, T.TOOTASU_LIIGID_TSD_KOOD FROM PALGAORDERI_READ R JOIN "
            "TOOTASU_LIIGID_SISE T ON T.TOOTASU_LIIGID_KOOD = R.TOOTASU_LIIGID_KOOD WHERE "
            "R.PALGAORDERI_HEAD_ID = :H "
            "ORDER BY R.PALGAORDERI_READ_ID"));
        q.setParam(QStringLiteral("H"), h);
        q.open();
        while (q.next())
            read.push_back({q.value(0).toInt(), arv(q.value(1)), q.value(2).toString().trimmed()});
        q.close();
    }
    // Read once, before any sharing; the loop below changes only the pay rows and their taxes, so
    // these lists stay current.
    const std::vector<QVariantMap> tsdRead = TabeliRead(QStringLiteral("PALGAORDERI_TASUD_TSD"));
    const std::vector<QVariantMap> tsdMaksud = TabeliRead(QStringLiteral("PALGAORDERI_MAKSUD_TSD"));
    // Adding instead of setting matters for the largest row, which may be written twice for one
    // amount: once with its share and once with the rounding difference.
    zq::db::Query& mvt =
        lause(QStringLiteral("UPDATE PALGAORDERI_READ SET MAKSUVABA_TULU_R = COALESCE(MAKSUVABA_TULU_R, 0) + "
                             "CAST(:V AS NUMERIC(18,4)) WHERE PALGAORDERI_READ_ID = "
                             ":ID"));
    zq::db::Query& maks = lause(QStringLiteral(
        "UPDATE OR INSERT INTO PALGAORDERI_MAKSUD_R (PALGAORDERI_MAKSUD_R_ID, PALGAORDERI_READ_ID, ML_KOOD, "
        "MAKSU_SUMMA_R) VALUES (COALESCE((SELECT FIRST 1 PALGAORDERI_MAKSUD_R_ID FROM PALGAORDERI_MAKSUD_R "
        "WHERE "
        "PALGAORDERI_READ_ID = :ID AND ML_KOOD = :ML), GEN_ID(PALGAORDERI_MAKSUD_R_ID_GEN, 1)), :ID, :ML, "
        "COALESCE((SELECT FIRST 1 MAKSU_SUMMA_R FROM PALGAORDERI_MAKSUD_R WHERE PALGAORDERI_READ_ID = :ID "
        "AND ML_KOOD "
        "= :ML), 0) + CAST(:V AS NUMERIC(18,4))) MATCHING (PALGAORDERI_MAKSUD_R_ID)"));
    for (const QVariantMap& t : tsdRead) {
        const QString kood = t.value(QStringLiteral("TOOTASU_LIIGID_TSD_KOOD")).toString().trimmed();
        // The pointers lead into read, which must not be changed from here on.
        std::vector<const TRida*> grupp;
        double s = 0;
        const TRida* pohi = nullptr;
        for (const TRida& r : read) {
            if (r.tsd != kood)
                continue;
            grupp.push_back(&r);
            s += r.summa;
            // The comparison is strict and the rows come by id, so among equal amounts the one
            // with the lowest id takes the difference.
            if (!pohi || r.summa > pohi->summa)
                pohi = &r;
        }
        // A declaration row can exist without pay rows, as when kuuMaksuvabaTulu made it for a
        // code of another order. Its amount then stays on the declaration level.
        if (!pohi)
            continue;
        // Sharing 100 over three rows of 50 gives 33.33 each, 99.99 in all, and the remaining 0.01
        // goes to the first row. When the amounts add up to 0 no proportion exists: each share is
        // 0 and the whole amount goes to the largest row.
        const auto jaga = [&](double kogu, const std::function<void(int, double)>& lisa) {
            double jagatud = 0;
            for (const TRida* r : grupp) {
                const double osa = kogu == 0 || s == 0 ? 0 : RoundBank(r->summa * kogu / s);
                lisa(r->id, osa);
                jagatud += osa;
            }
            // Rounded to the 4 decimals that are stored, so that binary noise from the additions
            // does not cause a needless extra write.
            const double vahe = std::round((kogu - jagatud) * 10000) / 10000;
            if (vahe != 0)
                lisa(pohi->id, vahe);
        };
        jaga(arv(t.value(QStringLiteral("MAKSUVABA_TULU"))), [&mvt](int id, double v) {
            mvt.setParam(QStringLiteral("V"), zq::Decimal::fromDouble(v, 4).toVariant());
            mvt.setParam(QStringLiteral("ID"), id);
            mvt.execute();
        });
        // Taxes are not shared when the pay rows cancel out, unlike the tax-free income just
        // above.
        if (s == 0)
            continue;
        for (const QVariantMap& m : tsdMaksud) {
            const double kogu = arv(m.value(QStringLiteral("SUM_VAL")));
            if (m.value(QStringLiteral("TOOTASU_LIIGID_TSD_KOOD")).toString().trimmed() != kood || kogu == 0)
                continue;
            const QString ml = m.value(QStringLiteral("ML_KOOD")).toString().trimmed();
            jaga(kogu, [&maks, &ml](int id, double v) {
                maks.setParam(QStringLiteral("ID"), id);
                maks.setParam(QStringLiteral("ML"), ml);
                maks.setParam(QStringLiteral("V"), zq::Decimal::fromDouble(v, 4).toVariant());
                maks.execute();
            });
        }
    }
}

namespace {

void jarjesta(std::vector<TdmPalgaOrder::TMaksuRida>& read, const std::vector<TPalgaMaksuLiik>& liigid) {
    // The place is the position in liigid, not arvutuseJrk itself, because the list already has
    // the kinds before the tax-free income in front. A kind before it with number 5 gets place 1,
    // and one after it with number 1 gets place 2.
    std::map<QString, int> koht;
    for (size_t i = 0; i < liigid.size(); ++i)
        if (liigid[i].arvutuseJrk)
            koht[liigid[i].mlKood] = int(i) + 1;
    // Real places begin at 1, so 0 puts the kinds without one in front of the others of their
    // declaration code.
    const auto kohtOf = [&koht](const QString& ml) {
        const auto it = koht.find(ml);
        return it == koht.end() ? 0 : it->second;
    };
    std::stable_sort(read.begin(), read.end(), [&](const auto& x, const auto& y) {
        if (x.tsd != y.tsd)
            return x.tsd < y.tsd;
        const int kx = kohtOf(x.ml);
        const int ky = kohtOf(y.ml);
        if (kx != ky)
            return kx < ky;
        return x.ml < y.ml;
    });
}

} // namespace

} // namespace zq::payroll
