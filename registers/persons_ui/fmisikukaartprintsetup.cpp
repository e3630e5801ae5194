/*
 * Builds the print options dialog for a person card, with one check box per section added to the
 * options of the base print setup. A section's number less one indexes osad, cbOsad and the
 * captions alike, so these arrays must keep the same order. setValik copies a choice into the
 * boxes and valik reads a new one back; the order of printing is a separate list.
 */
#include "registers/persons_ui/fmisikukaartprintsetup.h"

#include "core/util/translation.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::persons {

const std::array<TIsikuKaardiOsa, 9>& TIsikuKaardiTrykiValik::trykiJarjekord() {
    using O = TIsikuKaardiOsa;
    // Runs 1 to 6, then 9, 7, 8, so MakstudTasud comes before Lepingud although its box is the
    // last one.
    static const std::array<TIsikuKaardiOsa, 9> jarjekord{O::Pohiandmed,   O::MaksuvabaTulu, O::Ametid,
                                                          O::Ylalpeetavad, O::Haridustee,    O::TLPeatamised,
                                                          O::MakstudTasud, O::Lepingud,      O::Varad};
    return jarjekord;
}

TfmIsikuKaartPrintSetup::TfmIsikuKaartPrintSetup(QWidget* owner, zq::ui::TWindowServices* services)
    : TfmBaasPrintSetup(owner, services) {
    setObjectName(QStringLiteral("fmIsikuKaartPrintSetup"));
    setWindowTitle(_("Isikukaardi väljatrükk"));
    gbTrykiValik = new QGroupBox(_("Trükitavate andmete valik"), this);
    gbTrykiValik->setObjectName(QStringLiteral("gbTrykiValik"));
    auto* column = new QVBoxLayout(gbTrykiValik);
    const char* const nimed[] = {"Põhiandmed",
                                 "Maksuvaba tulu arvestamine",
                                 "Ametid",
                                 "Ülalpeetavad",
                                 "Haridustee",
                                 "Töölepingu peatamised",
                                 "Sõlmitud lepingud",
                                 "Mat.vastutusse antud varad",
                                 "Makstud tasud"};
    for (std::size_t i = 0; i < cbOsad.size(); ++i) {
        cbOsad[i] = new QCheckBox(_(QString::fromUtf8(nimed[i])), gbTrykiValik);
        // Object names count from 1 like the enum: index 8 gives cbOsa9, the box for MakstudTasud.
        cbOsad[i]->setObjectName(QStringLiteral("cbOsa%1").arg(i + 1));
        column->addWidget(cbOsad[i]);
    }
    topOptions()->addWidget(gbTrykiValik);
    // The empty braces take the struct's defaults, so boxes 1 to 6 start checked and 7 to 9
    // unchecked.
    setValik({});
}

void TfmIsikuKaartPrintSetup::setValik(const TIsikuKaardiTrykiValik& valik) {
    for (std::size_t i = 0; i < cbOsad.size(); ++i)
        cbOsad[i]->setChecked(valik.osad[i]);
}

TIsikuKaardiTrykiValik TfmIsikuKaartPrintSetup::valik() const {
    TIsikuKaardiTrykiValik v;
    for (std::size_t i = 0; i < cbOsad.size(); ++i)
        v.osad[i] = cbOsad[i]->isChecked();
    return v;
}

} // namespace zq::persons
