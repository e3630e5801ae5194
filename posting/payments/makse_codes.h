#pragma once

#include <QString>

#include <optional>

// The coded values of the payment orders, with the numbers the tables store.
namespace zq::payments {

// MAKSED_EXP.MAKSE_SEISUND. -3 is never stored: AvaUuesti takes it as
// "keep the current position".
enum class TMakseSeisund : int {
    EiKuuluMaksmisele = -2,
    OtsusTegemata = -1,
    Maksmata = 0,
    MakseToos = 1,
    MakseTeostatud = 2,
};
constexpr int kHoiaAsukohta = -3;

// MAKSED_EXP_SESS.MAKSE_SEISUND: a written file, paid, taken back.
enum class TSessSeisund : int {
    TagasiVoetud = 0,
    FailKoostatud = 1,
    Makstud = 2,
};

// MAKSED_EXP.SAAJA_ISIKU_TYYP.
enum class TSaajaTyyp : int {
    Maaramata = 0,
    Partner = 1,
    Tootaja = 2,
    Muu = 3,
};

// MAKSED_EXP.VIITENUMBER_KASITSI: where the reference number came from.
enum class TViiteAllikas : int {
    Antud = -1,    // handed in with the payment
    Tuletatud = 0, // derived from the documents
    Kasitsi = 1,   // typed by the user
};

// "Maksmata", "Makse töös", "Makse teostatud", "OTSUS TEGEMATA",
// "Ei kuulu maksmisele"; any other value as its number.
QString GetMakseSeisundNimi(int seisund);

// "Partner", "Töötaja", "Muu", and "(määramata)" for 0 and other values.
QString saajaTyybiNimi(int tyyp);
// The kind of a typed name (trimmed): 1-3, 0 for "" and "(määramata)",
// nullopt for any other text.
std::optional<int> saajaTyypTekstist(const QString& text);

} // namespace zq::payments
