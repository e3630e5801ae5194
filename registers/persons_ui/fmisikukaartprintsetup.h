#pragma once

#include "ui/framework/fmbaasprintsetup.h"

#include <array>

class QCheckBox;
class QGroupBox;

namespace zq::persons {

// The sections of a person card's print, by their number.
enum class TIsikuKaardiOsa : int {
    Pohiandmed = 1,
    MaksuvabaTulu = 2,
    Ametid = 3,
    Ylalpeetavad = 4,
    Haridustee = 5,
    TLPeatamised = 6,
    Lepingud = 7,
    Varad = 8,
    MakstudTasud = 9,
};

// Which sections of a person card print. The title band always prints; the
// card's own data and its lists of the first six sections are on by default,
// the contracts, the assets in the person's keeping and the paid pay off.
struct TIsikuKaardiTrykiValik {
    std::array<bool, 9> osad{true, true, true, true, true, true, false, false, false};
    bool on(TIsikuKaardiOsa osa) const { return osad[static_cast<std::size_t>(osa) - 1]; }
    void sea(TIsikuKaardiOsa osa, bool tryki) { osad[static_cast<std::size_t>(osa) - 1] = tryki; }
    // The sections in the order they print: the paid pay before the
    // contracts and the assets.
    static const std::array<TIsikuKaardiOsa, 9>& trykiJarjekord();
    bool operator==(const TIsikuKaardiTrykiValik&) const = default;
};

// "Isikukaardi väljatrükk": the shared print options with the choice of the
// card's sections under "Trükitavate andmete valik". The dialog starts from
// the choice it is given and hands the boxes' choice back after OK.
class TfmIsikuKaartPrintSetup : public zq::ui::TfmBaasPrintSetup {
    Q_OBJECT
public:
    explicit TfmIsikuKaartPrintSetup(QWidget* owner = nullptr, zq::ui::TWindowServices* services = nullptr);

    // One box per section, in the order of the sections' numbers.
    std::array<QCheckBox*, 9> cbOsad{};

    void setValik(const TIsikuKaardiTrykiValik& valik);
    TIsikuKaardiTrykiValik valik() const;
    QCheckBox* box(TIsikuKaardiOsa osa) const { return cbOsad[static_cast<std::size_t>(osa) - 1]; }

private:
    QGroupBox* gbTrykiValik = nullptr;
};

} // namespace zq::persons
