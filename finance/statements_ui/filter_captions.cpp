#include "finance/statements_ui/filter_captions.h"

#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "ledger/maindata/dates.h"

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

} // namespace zq::statements
