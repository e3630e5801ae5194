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
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral("  "));
}

void setProjektLepingCaptions(QLabel& projekt, QLabel& leping, zq::db::QueryDataSet& query) {
    using zq::util::_;
    if (query.param(QStringLiteral("P_PROJ_NULL")).toInt() != 0)
        projekt.setText(_("Ainult määramata projektiga"));
    else
        zq::ledger::SetLabelParamRangeAll(projekt, query, _("Projekt"), QStringLiteral("P_PROJ_ALG"),
                                          QStringLiteral("P_PROJ_LOPP"));
    if (query.param(QStringLiteral("P_LEP_NULL")).toInt() != 0)
        leping.setText(_("Ainult määramata lepinguga"));
    else
        zq::ledger::SetLabelParamRangeAll(leping, query, _("Leping"), QStringLiteral("P_LEP_ALG"),
                                          QStringLiteral("P_LEP_LOPP"));
}

} // namespace zq::statements
