/*
 * Prepares, without opening it, a read-only query of one country's public holidays, the country
 * coming from the company's data.
 */
#include "payroll/persons/riigipyhad.h"

#include "core/db/dataset_hooks.h"
#include "core/db/datasetmodel.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::payroll {

std::unique_ptr<zq::db::QueryDataSet> LooRiigiPyhad(zq::ledger::TdmZQMainData& dm, zq::db::Transaction& tr) {
    auto ds = std::make_unique<zq::db::QueryDataSet>(
        tr,
        QStringLiteral("SELECT KUUPAEV, NIMI, EELN_TOOP_LYHEM_H FROM PYHAD WHERE RIIGI_KOOD = :RIIGI_KOOD "
                       "ORDER BY KUUPAEV"));
    ds->setObjectName(QStringLiteral("quRiigiPyhad"));
    ds->setReadOnly(true);
    const QString riik = dm.GetFirmaRegulRiigiKood().trimmed();
    // A blank country code falls back to EE, so the parameter is bound to some country.
    ds->setParam(QStringLiteral("RIIGI_KOOD"), riik.isEmpty() ? QStringLiteral("EE") : riik);
    // The labels hang on the open, because the query is returned unopened and has no result
    // columns yet.
    zq::db::chainAfterOpen(*ds, [](zq::db::DataSet& d) {
        zq::db::showGridColumns(d, {{"KUUPAEV", "Kuupäev"},
                                    {"NIMI", "Nimi"},
                                    {"EELN_TOOP_LYHEM_H", "Eelmise tööpäeva lühendus (h)"}});
    });
    return ds;
}

} // namespace zq::payroll
