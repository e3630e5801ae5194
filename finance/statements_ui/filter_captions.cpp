/*
 * Turns the parameters of a report's query into the caption texts of its heading.
 * dimensionCaptions() reads the query once and fills one text per line, which
 * showDimensionCaptions() in the header then hands to the labels a report has. The
 * state-accounting line is built apart, because it depends on the company's settings as well as on
 * the query.
 */
#include "finance/statements_ui/filter_captions.h"

#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "ledger/maindata/dates.h"

#include <QLabel>
#include <QStringList>

#include <utility>

namespace zq::statements {

QString stateAccountingFilterCaption(zq::maindata::TdmMainData* dm, zq::db::QueryDataSet& query) {
    if (!dm || !dm->StateAccounting())
        return {};
    QStringList parts;
    for (const auto& [title, param] :
         {std::pair{"TP", "P_R_TEH_PART_KOOD"}, std::pair{"TT", "P_R_TEGEVUSALA_KOOD"},
          std::pair{"A", "P_R_ALLIKAS_KOOD"}, std::pair{"R", "P_R_RAHAVOO_KOOD"}}) {
        const QString part =
            zq::ledger::ParamValueCaption(query, QString::fromLatin1(title), QString::fromLatin1(param));
        // Empty parts are left out before the join, so two codes out of four stand side by side
        // with one pair of spaces between them and no gap for the missing ones.
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral("  "));
}

DimensionCaptions dimensionCaptions(zq::db::QueryDataSet& query) {
    using zq::util::_;
    // The parameter here holds the text NULL, a marker for rows without a code; it is compared as
    // trimmed text, not tested as a null variant.
    const auto isNull = [&](const char* param) {
        return query.param(QString::fromLatin1(param)).toString().trimmed() == QLatin1String("NULL");
    };
    const auto range = [&](const char* title, const char* from, const char* to, bool all) {
        return zq::ledger::paramRangeCaptionEx(query, _(title), QString::fromLatin1(from),
                                               QString::fromLatin1(to), all);
    };
    DimensionCaptions c;
    c.esitusVal =
        zq::ledger::ParamValueCaptionEx(query, _("Esitusvaluuta"), QStringLiteral("P_ESITUS_VAL"), true);
    c.kuupaev = range("Kuupäev", "P_KUUP_ALG", "P_KUUP_LOPP", true);
    c.konto = range("Konto", "P_KONTO_ALG", "P_KONTO_LOPP", true);
    c.allkonto = range("Allkonto", "P_AK_ALG", "P_AK_LOPP", true);
    c.valuuta = zq::ledger::ParamValueCaptionEx(query, _("Valuuta"), QStringLiteral("P_VAL_KOOD"), true);
    // A nonzero P_PROJ_NULL wins over the range: the project limits are then not read for the
    // caption at all. The contract below follows the same rule.
    c.projekt = query.param(QStringLiteral("P_PROJ_NULL")).toInt() != 0
                    ? _("Ainult määramata projektiga")
                    : range("Projekt", "P_PROJ_ALG", "P_PROJ_LOPP", true);
    c.leping = query.param(QStringLiteral("P_LEP_NULL")).toInt() != 0
                   ? _("Ainult määramata lepinguga")
                   : range("Leping", "P_LEP_ALG", "P_LEP_LOPP", true);
    c.kmKood = isNull("P_KM_KOOD")
                   ? _("KM kood määramata")
                   : zq::ledger::ParamValueCaptionEx(query, _("KM kood"), QStringLiteral("P_KM_KOOD"), false);
    c.riik = isNull("P_RIIGI_KOOD")
                 ? _("Riik määramata")
                 : zq::ledger::ParamValueCaptionEx(query, _("Riik"), QStringLiteral("P_RIIGI_KOOD"), false);
    // Each entry points into c, so the loop below writes the captions straight into the result.
    const struct {
        QString* caption;
        const char* unset;
        const char* title;
        const char* from;
        const char* to;
    } classes[] = {
        {&c.pvKlass, "Põhivara kl määramata", "Põhivara kl", "P_PVK_ALG", "P_PVK_LOPP"},
        {&c.objkl, "Obkl määramata", "Obkl", "P_OBJKL_ALG", "P_OBJKL_LOPP"},
        {&c.omakapit, "Okkl määramata", "Okkl", "P_OMAKAPIT_ALG", "P_OMAKAPIT_LOPP"},
        {&c.tegevusala, "Takl määramata", "Takl", "P_TEGEVUSALA_ALG", "P_TEGEVUSALA_LOPP"},
        {&c.emtak, "EMTAK määramata", "EMTAK kl", "P_EMTAK_ALG", "P_EMTAK_LOPP"},
    };
    // Only the lower limit is tested for the NULL marker; the upper one is read just for a real
    // range.
    for (const auto& k : classes)
        *k.caption = isNull(k.from) ? _(k.unset) : range(k.title, k.from, k.to, false);
    return c;
}

// The labels not named stay null and are skipped, but dimensionCaptions() still reads the
// parameters of every line, so the query needs them all.
void setProjektLepingCaptions(QLabel& projekt, QLabel& leping, zq::db::QueryDataSet& query) {
    showDimensionCaptions(DimensionLabels<QLabel>{.projekt = &projekt, .leping = &leping}, query,
                          [](QLabel& l, const QString& text) { l.setText(text); });
}

} // namespace zq::statements
