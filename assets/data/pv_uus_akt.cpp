/*
 * Holds the date rules for a new fixed-asset act as plain functions of their arguments: the
 * starting date, the reason for refusal and the date to compute depreciation to.
 */
#include "assets/data/pv_uus_akt.h"

#include "core/util/translation.h"

using zq::util::_;

namespace zq::assets {

QDate UusAktiAlgKuupaev(const QDate& tana, const QDate& mooduliAlgus) {
    return mooduliAlgus.isValid() && tana < mooduliAlgus ? mooduliAlgus : tana;
}

QString UusAktiKeeld(const std::vector<TPvUusAktKomponent>& valitud, const QDate& aktiKuup,
                     const QDate& mooduliAlgus) {
    if (mooduliAlgus.isValid() && aktiKuup < mooduliAlgus)
        return _("VIGA: akti kuupäeva ei saa panna varasemaks mooduli kasutuselevõtu kuupäevast!");
    QString names;
    // Both ends count as on the books: a component acquired or taken off on the act date itself
    // passes, and a missing date sets no limit.
    for (const TPvUusAktKomponent& k : valitud)
        if ((k.soetusKuup.isValid() && k.soetusKuup > aktiKuup) ||
            (k.arvelKuni.isValid() && k.arvelKuni < aktiKuup))
            names += QStringLiteral("\r\n* ") + k.nimi;
    if (names.isEmpty())
        return {};
    return _("VIGA: Osad valitud komponendid ei ole sellel kuupäeval arvel:") + names;
}

QDate UusAktiAmordiKuni(PvAktiLiik liik, const QDate& aktiKuup) {
    switch (liik) {
    case PvAktiLiik::ArveltMaha:
        return aktiKuup;
    case PvAktiLiik::Umberhindlus:
        // An act dated 1 January computes to 31 December.
        return aktiKuup.addDays(-1);
    default:
        return {};
    }
}

} // namespace zq::assets
