#pragma once

#include <QString>
#include <QVariant>

namespace zq::stocktaking {

// KINNITATUD of an act head; empty counts as open.
enum class InvAktSeis : int {
    Pooleli = 0,
    Kinnitatud = 1,
    Tyhistatud = 2,
};

// INV_TYYP: the first kind is confirmed as a whole, the second row by row.
enum class InvAktTyyp : int {
    Esimene = 1,
    Teine = 2,
};

// INV_STATE: 1 primary count, 2 and up recounts, 0 counting finished.
enum class InvLugemisSeis : int {
    Lopetatud = 0,
    Esmane = 1,
    Kordus = 2,
};

// ARTIKKEL_COND: which items a new act takes.
enum class InvArtikliTingimus : int {
    Koik = 0,
    Aktiivsed = 1,
    Laojaagiga = 2,
    KoikLaosLiikunud = 3,
    AktiivsedLaosLiikunud = 4,
};

// The status condition of the row filter.
enum class InvReaStaatus : int {
    Koik = 0,
    Kinnitamata = 1,
    KinnitatudAkteerimata = 2,
    Akteeritud = 3,
};

// The texts the act's coded columns are shown with (empty value: nothing;
// a value without a name: its number).
QString invAktSeisText(const QVariant& value);
QString invAktTyypText(const QVariant& value);
QString invLugemisSeisText(const QVariant& value);
QString invArtikliTingimusText(const QVariant& value);
// "!" in the grid and "Duplikaat!" as plain text for a set mark.
QString invDuplikaatText(const QVariant& value, bool displayText);

} // namespace zq::stocktaking
