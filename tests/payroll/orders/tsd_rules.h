#pragma once

// A month's income and social tax declaration line worked out from the
// Estonian rules of 2027 in whole cents, apart from the payroll engines, and
// the declaration's own line in the same text form for comparing.

#include "finance/tax/tsdaru.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <string>

namespace zq::test::tsd {

// Half to even, of num / den cents (den > 0, num >= 0).
inline std::int64_t poolPaarisseSentides(std::int64_t num, std::int64_t den) {
    std::int64_t q = num / den;
    const std::int64_t r2 = (num % den) * 2;
    if (r2 > den || (r2 == den && q % 2 == 1))
        ++q;
    return q;
}

inline QString sentidena(std::int64_t c) {
    return QString::number(c / 100) + u'.' + QString::number(c % 100).rightJustified(2, u'0');
}

// A person's line: the fields of annex 1 as "name=amount", the ones without
// an amount left out.
struct ReegliRida {
    std::int64_t summa = 0, sm = 0, kp = 0, tk = 0, ttk = 0, tm = 0, mvt = 0, kuumSuur = 0;
};

inline std::string tekst(const ReegliRida& r) {
    QStringList out;
    const auto lisa = [&](const char* nimi, std::int64_t v, bool alati) {
        if (alati || v != 0)
            out << QLatin1String(nimi) + u'=' + sentidena(v);
    };
    lisa("Summa", r.summa, true);
    lisa("Smvm", r.summa, true);
    lisa("Sm", r.sm, true);
    lisa("Kp", r.kp, false);
    lisa("Tkvm", r.summa, true);
    lisa("Tk", r.tk, true);
    lisa("Ttk", r.ttk, true);
    lisa("Tmvm", r.summa, true);
    lisa("Tm", r.tm, false);
    lisa("MvtSumma", r.mvt, false);
    lisa("KuumSuur", r.kuumSuur, false);
    return out.join(u' ').toStdString();
}

inline std::string tekst(const zq::tax::TsdLisa1Rida& r) {
    QStringList out;
    const auto lisa = [&](const char* nimi, const std::optional<zq::Decimal>& v) {
        if (v && !v->isZero())
            out << QLatin1String(nimi) + u'=' + v->rescaled(2).toString();
    };
    lisa("Summa", r.Summa);
    lisa("Smvm", r.Smvm);
    lisa("Sm", r.Sm);
    lisa("Kp", r.Kp);
    lisa("Tkvm", r.Tkvm);
    lisa("Tk", r.Tk);
    lisa("Ttk", r.Ttk);
    lisa("Tmvm", r.Tmvm);
    lisa("Tm", r.Tm);
    lisa("MvtSumma", r.MvtSumma);
    lisa("KuumSuur", r.KuumSuur);
    return out.join(u' ').toStdString();
}

// The rules' line of a wage of `palk` cents.
inline ReegliRida reeglitega(std::int64_t palk, bool kogumispension, std::int64_t maksuvaba, bool pensionar) {
    ReegliRida r;
    r.summa = palk;
    r.tk = poolPaarisseSentides(palk * 16, 1000);
    r.kp = kogumispension ? poolPaarisseSentides(palk * 2, 100) : 0;
    const std::int64_t alus = palk - r.tk - r.kp;
    r.mvt = std::min(maksuvaba, alus);
    r.tm = poolPaarisseSentides((alus - r.mvt) * 22, 100);
    const std::int64_t kuumaar = 88600;
    r.kuumSuur = pensionar ? 0 : std::max<std::int64_t>(0, kuumaar - palk);
    r.sm = poolPaarisseSentides((palk + r.kuumSuur) * 33, 100);
    r.ttk = poolPaarisseSentides(palk * 8, 1000);
    return r;
}

} // namespace zq::test::tsd
