// The checks of the tax notice's parameter dialog.
#include "finance/tax/maksuteatised.h"

#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"

namespace zq::tax {

using zq::util::_;

// Parameters are put into the result only at the very end, so a result with an error carries none
// of the values read so far.
TMaksuTeatAruParResult
MaksuTeatisParamsFromDialog(const TMaksuTeatAruParValues& v,
                            const std::function<QString(const QString&)>& normalizeDate) {
    TMaksuTeatAruParResult r;
    const auto refuse = [&r](const QString& message) {
        r.error = message;
        return r;
    };
    TMaksuTeatisParams p;
    p.KoikLiigid = v.koikLiigid;
    if (!p.KoikLiigid && v.mkTeateGrKood.trimmed().isEmpty())
        return refuse(_("Maksuteatise liik väärtustamata"));
    bool ok = false;
    // An empty year becomes 0 and is reported below as a missing period, not as a bad number.
    const int aasta = v.aasta.trimmed().isEmpty() ? 0 : v.aasta.trimmed().toInt(&ok);
    if (!v.aasta.trimmed().isEmpty() && !ok)
        return refuse(_("'%1' ei ole korrektne täisarv").arg(v.aasta.trimmed()));
    if (v.kuu == 0 || aasta == 0)
        return refuse(_("Periood väärtustamata"));
    p.Kuu = v.kuu;
    p.Aasta = aasta;
    if (!p.PerAlgus().isValid())
        return refuse(_("Periood väärtustamata"));
    const QDate lopp = p.PerLopp();
    // An empty text is no date; a date before the period's end is refused.
    const auto date = [&](const QString& text, const QString& early, QDate& out) -> std::optional<QString> {
        try {
            // The normalizer is optional; without one the trimmed text is parsed as it is.
            out = zq::util::ParseDateText(normalizeDate ? normalizeDate(text.trimmed()) : text.trimmed());
        } catch (const zq::util::EZQError& e) {
            return e.message();
        }
        // The period's last day itself is allowed: with an end of 31 March, 31 March passes and 30
        // March is refused.
        if (out.isValid() && out < lopp)
            return early;
        return std::nullopt;
    };
    // Must be read before the interest date, which falls back on it.
    if (!v.maksuSaldoKuup.trimmed().isEmpty())
        if (auto e = date(v.maksuSaldoKuup, _("Maksusaldo kuupäev ei saa olla väiksem perioodi lõpust"),
                          p.MaksuSaldoKuup))
            return refuse(*e);
    // Clamping keeps the cast within the three known choices: -1 becomes 0 and 5 becomes 2.
    p.IntressiValik = static_cast<MtIntressiValik>(std::clamp(v.intressiValik, 0, 2));
    if (p.IntressiValik == MtIntressiValik::IntressiKuup) {
        if (v.intressiKuup.trimmed().isEmpty()) {
            if (!p.MaksuSaldoKuup.isValid())
                return refuse(_("Intressikuupäev väärtustamata"));
            // Needs no check of its own, as the balance date was already compared with the
            // period's end.
            p.IntressiKuup = p.MaksuSaldoKuup;
        } else if (auto e = date(v.intressiKuup, _("Intressikuupäev ei saa olla väiksem perioodi lõpust"),
                                 p.IntressiKuup)) {
            return refuse(*e);
        }
    }
    p.RiigiKood = v.riigiKood.trimmed().toUpper();
    p.EttemKontoJaak = v.ettemKontoJaak;
    if (p.EttemKontoJaak) {
        if (v.ettemKontoJaagiKuup.trimmed().isEmpty())
            return refuse(_("Määrake ettemaksukonto seisu kuupäev"));
        if (auto e = date(v.ettemKontoJaagiKuup,
                          _("Ettemaksukonto seisu kuupäev ei saa olla väiksem perioodi lõpust"),
                          p.EttemKontoJaagiKuup))
            return refuse(*e);
    }
    // A group code left in the dialog is dropped when all kinds are chosen.
    p.MkTeateGrKood = p.KoikLiigid ? QString() : v.mkTeateGrKood.trimmed();
    p.EsitusValuuta = v.esitusValuuta.trimmed();
    r.params = p;
    return r;
}

} // namespace zq::tax
