// The gross pay that yields a wanted net under the Estonian rules, and the
// person's tax-free income application that the orders read too.

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/rounding.h"
#include "payroll/calc/maksuvabatuluavaldus.h"
#include "payroll/calc/toopalkfirma.h"

namespace zq::payroll {

using zq::util::RoundBank;

namespace {

// The tax-free income a net monthly income carries where it falls linearly
// from the minimum at gross vah to nothing at gross nullp, bounded by 0 and
// the cap. With no fall (the two limits equal, as from 2026) every income
// carries the cap: the closed form below is made for a fall and would give
// nothing for low pay there.
double tuluMvt(double x, double c, double t, double mMin, double mVah, double mNull, double lagi) {
    if (mNull == mVah)
        return lagi;
    double m =
        RoundBank(((1 - c) * mNull - x / (1 - t)) / (((mNull - mVah) / mMin) * (1 - c) - 1 / (1 - t) + 1));
    if (m < 0)
        m = 0;
    if (m > lagi)
        m = lagi;
    return m;
}

} // namespace

bool TdmTooPalkFirma::LeiaMaksuvabaTuluAvaldus(int iKId, double* maksimum, const QDate& date) {
    if (!m_sqlArvutaja2)
        m_sqlArvutaja2 = std::make_unique<zq::db::Query>(*m_trTooPalkFirma, maksuvabaTuluAvaldusSql());
    return loeMaksuvabaTuluAvaldus(*m_sqlArvutaja2, iKId, date, maksimum);
}

double TdmTooPalkFirma::ArvutaNetostBruto(int iKId, const QDate& makseKuup, double varasemNeto,
                                          double& maksuvabaTulu, const QString& tasuLiik, double neto) {
    if (JurKood() != 0 || makseKuup.year() < 2014)
        throw zq::util::EZQError(QStringLiteral("Not supported"));
    const bool reeglid2018 = makseKuup.year() >= 2018;
    double maksimum = -1;
    bool avaldus = LeiaMaksuvabaTuluAvaldus(iKId, &maksimum, makseKuup);
    if (reeglid2018 && avaldus && maksimum == 0)
        avaldus = false;
    if (!quPalgaMaksuLiigidLU().isActive())
        quPalgaMaksuLiigidLU().open();

    auto maar = [&](const char* kood) {
        bool leitud = false;
        return Maarad().GetMaksumaar(QString::fromLatin1(kood), leitud, QString(), makseKuup);
    };
    double c = 0;
    double t = 0;
    bool tulumaks = false;
    TIsikuKaardiData isik;
    if (!m_sqlTasuLiigiMaksud) {
        m_sqlTasuLiigiMaksud = std::make_unique<zq::db::Query>(
            *m_trTooPalkFirma,
            QStringLiteral("SELECT TOOTASU_LIIGID_TSD.TOOTASU_LIIGID_TSD_KOOD, TTL_TSD_ML.ML_KOOD FROM "
                           "TOOTASU_LIIGID_SISE "
                           "JOIN TOOTASU_LIIGID_TSD ON TOOTASU_LIIGID_TSD.TOOTASU_LIIGID_TSD_KOOD = "
                           "TOOTASU_LIIGID_SISE.TOOTASU_LIIGID_TSD_KOOD JOIN TTL_TSD_ML ON "
                           "TTL_TSD_ML.TOOTASU_LIIGID_TSD_KOOD = "
                           "TOOTASU_LIIGID_TSD.TOOTASU_LIIGID_TSD_KOOD WHERE "
                           "TOOTASU_LIIGID_SISE.TOOTASU_LIIGID_KOOD = :K"));
    }
    QStringList koodid;
    {
        zq::db::Query& q = *m_sqlTasuLiigiMaksud;
        q.setParam(QStringLiteral("K"), tasuLiik);
        q.open();
        while (q.next())
            koodid << q.value(1).toString().trimmed();
        q.close();
    }
    for (const QString& ml : koodid) {
        if (ml == QLatin1String("0001")) {
            tulumaks = true;
            t = maar("TULUMAKSU_MAAR");
        } else if (ml == QLatin1String("0003")) {
            if (IsikuAndmed().IsikOnPensionar(iKId, isik, makseKuup) == 0)
                c += maar("TOOTUS_K_M_ISIK");
        } else if (ml == QLatin1String("0004")) {
            if (IsikuAndmed().IsikulKogumPension(iKId, isik, makseKuup) != 0) {
                double r = IsikuAndmed().IsikulKogumPensAvald2014_2017(iKId, isik, makseKuup) != 0
                               ? maar("KOGUM_P_M_ERI_2")
                               : 0;
                if (r == 0)
                    r = maar("KOGUM_PENS_MAAR");
                c += r;
            }
        }
    }
    if (!tulumaks)
        avaldus = false;

    double m = 0;
    const double kokku = neto + varasemNeto;
    if (avaldus) {
        const double mMin = maar("AASTA_TMV_MIN") / 12;
        if (reeglid2018) {
            double lagi = maksimum;
            if (lagi <= -1 || lagi > mMin)
                lagi = mMin;
            const double mVah = maar("AASTA_TMV_VAH") / 12;
            const double mNull = maar("AASTA_TMV_NULL") / 12;
            double mKokku = 0;
            double mVarasem = 0;
            m = tuluMvt(neto, c, t, mMin, mVah, mNull, lagi);
            if (varasemNeto != 0) {
                mKokku = tuluMvt(kokku, c, t, mMin, mVah, mNull, lagi);
                mVarasem = tuluMvt(varasemNeto, c, t, mMin, mVah, mNull, lagi);
            }
            if (neto < m)
                m = neto;
            if (varasemNeto != 0) {
                if (mKokku > kokku)
                    mKokku = kokku;
                if (mVarasem > varasemNeto)
                    mVarasem = varasemNeto;
                m = mKokku - mVarasem;
            }
        } else {
            m = mMin;
            if (neto < m)
                m = neto;
            // Before 2018 the year's tax-free income is not split by
            // payments of the month: an earlier payment took it.
            if (varasemNeto != 0)
                m = 0;
        }
    }
    const double g1 = RoundBank((neto - m) / (1 - t));
    maksuvabaTulu = m;
    return RoundBank((g1 + m) / (1 - c));
}

} // namespace zq::payroll
