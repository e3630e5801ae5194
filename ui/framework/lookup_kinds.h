#pragma once

// The look-up broker's record kinds that windows ask for by number. One table,
// so a window never guesses a kind's number on its own.
namespace zq::ui::lookup_kind {

inline constexpr int Konto = 1;
inline constexpr int Allkonto = 2;
inline constexpr int Valuuta = 4;
inline constexpr int Leping = 6;
inline constexpr int Projekt = 7;
inline constexpr int OmaLadu = 8;
inline constexpr int Artikkel = 9;
inline constexpr int ArtGrupp = 10;
inline constexpr int ArtAlamGrupp = 11;
inline constexpr int Partner = 14;
inline constexpr int Pank = 53;
inline constexpr int TehLiik = 56;
inline constexpr int Riik = 58;
inline constexpr int ObjKl = 82;
inline constexpr int MyygiMaks = 85;
inline constexpr int LaoKoht = 118;

} // namespace zq::ui::lookup_kind
