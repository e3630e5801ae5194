#pragma once

#include <QString>

namespace zq::ledger {

// The kinds of an item property (ART_VAR_TYPE). The item register's web-shop
// documents name a property's kind too, so the kinds live apart from the
// property module that keeps the register.
enum TArtVarKind { ArtVarTekst = 0, ArtVarArv = 1, ArtVarJahEi = 2, ArtVarValik = 3, ArtVarPikkTekst = 4 };

// "Tekst", "Arv", "JahEi", "Valik", "PikkTekst"; another kind its number.
inline QString ArtVarKindName(int kind) {
    switch (kind) {
    case ArtVarTekst:
        return QStringLiteral("Tekst");
    case ArtVarArv:
        return QStringLiteral("Arv");
    case ArtVarJahEi:
        return QStringLiteral("JahEi");
    case ArtVarValik:
        return QStringLiteral("Valik");
    case ArtVarPikkTekst:
        return QStringLiteral("PikkTekst");
    default:
        return QString::number(kind);
    }
}

} // namespace zq::ledger
