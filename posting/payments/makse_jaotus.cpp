/*
 * Works out the totals of a payment from its documents, and splits an amount over debts to the
 * cent. summeeriDokumendid walks the documents once, gathering sum, dates and numbers, and settles
 * description and reference number after the loop. jaotaOsad is independent of it and calculates
 * in whole cents, so its parts add up exactly to the amount.
 */
#include "posting/payments/makse_jaotus.h"

#include "core/util/translation.h"

#include <QStringList>

#include <algorithm>
#include <numeric>
#include <vector>

namespace zq::payments {

using zq::util::_;

namespace {

std::int64_t sendid(const zq::Decimal& d) {
    return d.rescaled(2).mantissa();
}

// A1 and A2 plus two documents without a number give "Arved A1, A2 ja veel 2 arvet" when
// untranslated.
QString selgitusNumbritest(const QStringList& numbrid, int numbrita) {
    QString text = numbrid.join(QStringLiteral(", "));
    if (!text.isEmpty()) {
        text = (numbrid.size() == 1 ? _("Arve ") : _("Arved ")) + text;
        if (numbrita > 0)
            text += _(" ja veel ");
    }
    if (numbrita > 0)
        text += QString::number(numbrita) + _(" arve") + (numbrita > 1 ? QStringLiteral("t") : QString());
    return text;
}

} // namespace

TSummeeriTulemus summeeriDokumendid(const QList<TMakseDokument>& dokumendid, const TSummeeriSisend& sisend) {
    TSummeeriTulemus r;
    const bool kandidaatOn = sisend.viiteAllikas == -1;
    bool kandidaatLeitud = false;
    bool yhineVoimalik = true;
    bool yhineAlustatud = false;
    QString yhine;
    QStringList numbrid;
    int numbrita = 0;
    for (const TMakseDokument& d : dokumendid) {
        ++r.arv;
        if (d.vahele)
            continue;
        r.summa += d.tasuda.rescaled(2);
        if (d.tasuda.isZero())
            continue;
        const bool positiivne = !d.tasuda.isNegative();
        if (positiivne && d.tahtaeg.isValid() && (!r.tahtaeg.isValid() || d.tahtaeg < r.tahtaeg))
            r.tahtaeg = d.tahtaeg;
        if (sisend.tuletaVaartusPaev && positiivne) {
            // A document already due, or without a due date, sets the value date to the payment
            // date, and later ones cannot move it because their dues lie after it. Paying on the
            // 10th with dues on the 15th and 20th gives the 15th; another due on the 5th gives the
            // 10th.
            if (d.tahtaeg.isValid() && sisend.makseKuupaev < d.tahtaeg) {
                if (!r.vaartusPaev.isValid() || d.tahtaeg < r.vaartusPaev)
                    r.vaartusPaev = d.tahtaeg;
            } else {
                r.vaartusPaev = sisend.makseKuupaev;
            }
        }
        const QString number = d.number.trimmed();
        if (number.isEmpty())
            ++numbrita;
        else if (!numbrid.contains(number))
            numbrid.append(number);
        const QString viide = d.viitenumber.trimmed();
        if (kandidaatOn && !viide.isEmpty() && viide == sisend.viitenumber.trimmed())
            kandidaatLeitud = true;
        if (yhineVoimalik) {
            if (!yhineAlustatud) {
                yhine = viide;
                yhineAlustatud = true;
            } else if (viide != yhine) {
                // A blank reference counts as a value, so one document with and one without have
                // none in common.
                yhineVoimalik = false;
                yhine.clear();
            }
        }
    }
    r.selgitus = selgitusNumbritest(numbrid, numbrita);
    if (kandidaatLeitud)
        yhine = sisend.viitenumber.trimmed();
    r.viitenumber = sisend.viitenumber;
    // A typed reference (1) stays. One handed in (-1) survives if a counted document carries it;
    // otherwise the common one, perhaps empty, replaces it.
    if (sisend.viiteAllikas < 1 && r.viitenumber != yhine)
        r.viitenumber = yhine;
    return r;
}

QList<zq::Decimal> jaotaOsad(const zq::Decimal& summa, const QList<zq::Decimal>& volad) {
    QList<zq::Decimal> osad;
    if (volad.isEmpty())
        return osad;
    const std::int64_t kokku = sendid(summa);
    std::vector<__int128> kaalud;
    for (const zq::Decimal& v : volad)
        kaalud.push_back(sendid(v));
    __int128 kaal = std::accumulate(kaalud.begin(), kaalud.end(), __int128(0));
    // Debts that cancel out give no proportions, so the shares become equal.
    if (kaal == 0) {
        std::fill(kaalud.begin(), kaalud.end(), __int128(1));
        kaal = __int128(kaalud.size());
    }
    // Flipping every sign keeps the proportions and gives the floor below a positive divisor.
    if (kaal < 0) {
        for (__int128& k : kaalud)
            k = -k;
        kaal = -kaal;
    }
    // Each part's exact share is kokku * kaal_i / kaal; its floor in cents
    // and the remainder decide who gets the cents left over.
    std::vector<std::int64_t> alus(kaalud.size());
    std::vector<__int128> jaak(kaalud.size());
    std::int64_t jaotatud = 0;
    for (size_t i = 0; i < kaalud.size(); ++i) {
        const __int128 lugeja = __int128(kokku) * kaalud[i];
        __int128 q = lugeja / kaal;
        // Division truncates towards zero, so an inexact negative quotient is lowered by one; this
        // keeps jaak between 0 and kaal - 1.
        if (lugeja % kaal != 0 && lugeja < 0)
            --q;
        alus[i] = std::int64_t(q);
        jaak[i] = lugeja - q * kaal;
        jaotatud += alus[i];
    }
    std::vector<size_t> jarjekord(kaalud.size());
    std::iota(jarjekord.begin(), jarjekord.end(), size_t(0));
    std::stable_sort(jarjekord.begin(), jarjekord.end(),
                     [&](size_t a, size_t b) { return jaak[a] > jaak[b]; });
    // Fewer cents are left than there are parts, and ties favour the earlier part. 10.00 over
    // three equal debts has floors of 333 and one cent left: 3.34, 3.33, 3.33. For -10.00 the
    // floors are -334 and two cents are left: -3.33, -3.33, -3.34.
    for (std::int64_t j = 0; j < kokku - jaotatud; ++j)
        ++alus[jarjekord[size_t(j) % jarjekord.size()]];
    for (std::int64_t a : alus)
        osad.append(zq::Decimal(a, 2));
    return osad;
}

} // namespace zq::payments
