#pragma once

#include "assets/data/pv_akti_liik.h"

#include <QDate>
#include <QString>

#include <vector>

namespace zq::assets {

// A component offered to a new act with its time on the books.
struct TPvUusAktKomponent {
    int pvKompId = 0;
    QString nimi;
    QDate soetusKuup;
    QDate arvelKuni; // null while on the books
};

// The date a new act starts with: today, or the fixed-assets module's start
// when today is before it.
QDate UusAktiAlgKuupaev(const QDate& tana, const QDate& mooduliAlgus);

// Why the chosen components cannot go on an act of the date: the date is
// before the module start, or components are not on the books at it
// (acquired after it, or off the books before it). Empty when they can.
QString UusAktiKeeld(const std::vector<TPvUusAktKomponent>& valitud, const QDate& aktiKuup,
                     const QDate& mooduliAlgus);

// The date a component is computed to before the act: the act date for a
// write-off, the day before for a revaluation (whose new values start on
// the date); null for the other kinds, which compute nothing first.
QDate UusAktiAmordiKuni(PvAktiLiik liik, const QDate& aktiKuup);

} // namespace zq::assets
