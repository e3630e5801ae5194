#pragma once

#include <QString>

namespace zq::assets {

// The kind of a fixed-asset act as the acts store it (PV_AKTI_LIIK).
enum class PvAktiLiik {
    Maaramata = 0,
    Arvele = 1,
    Umberhindlus = 2,
    ArveltMaha = 3,
    Amort = 4,
};

// The name of a stored kind, "(tundmatu)" for a value no act kind has.
QString aktiLiikNimi(int liik);
inline QString aktiLiikNimi(PvAktiLiik liik) {
    return aktiLiikNimi(int(liik));
}

} // namespace zq::assets
