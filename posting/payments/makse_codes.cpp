/*
 * Turns the numeric codes of payment orders into translated names, and typed payee kinds back into
 * codes.
 */
#include "posting/payments/makse_codes.h"

#include "core/util/translation.h"

namespace zq::payments {

using zq::util::_;

QString GetMakseSeisundNimi(int seisund) {
    // A number outside the enum matches no case and leaves the switch, so -3 comes back as "-3".
    switch (TMakseSeisund(seisund)) {
    case TMakseSeisund::Maksmata:
        return _("Maksmata");
    case TMakseSeisund::MakseToos:
        return _("Makse töös");
    case TMakseSeisund::MakseTeostatud:
        return _("Makse teostatud");
    case TMakseSeisund::OtsusTegemata:
        return _("OTSUS TEGEMATA");
    case TMakseSeisund::EiKuuluMaksmisele:
        return _("Ei kuulu maksmisele");
    }
    return QString::number(seisund);
}

QString saajaTyybiNimi(int tyyp) {
    switch (TSaajaTyyp(tyyp)) {
    case TSaajaTyyp::Partner:
        return _("Partner");
    case TSaajaTyyp::Tootaja:
        return _("Töötaja");
    case TSaajaTyyp::Muu:
        return _("Muu");
    default:
        return _("(määramata)");
    }
}

std::optional<int> saajaTyypTekstist(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t == _("(määramata)"))
        return int(TSaajaTyyp::Maaramata);
    // Compares with the translated names, so the typed text must match the translation in use,
    // letter case included.
    for (int tyyp : {1, 2, 3})
        if (t == saajaTyybiNimi(tyyp))
            return tyyp;
    return std::nullopt;
}

} // namespace zq::payments
