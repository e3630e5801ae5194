/*
 * Builds the parts that keep the settings, banks and company lists, and hands them callbacks
 * instead of the module's own members. Datasets they create through NewDataSet land in the
 * module's shared register, so they are bound and unbound together with the company's
 * transactions.
 */
#include "core/maindata/maindata.h"

#include "core/maindata/banks.h"
#include "core/maindata/company_lists.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/optional_value.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction_scope.h"
#include "core/db/update_sql.h"
#include "core/util/iban.h"
#include "core/util/translation.h"

using namespace zq::util;

namespace zq::maindata {

// The parts that keep the company database's datasets.

void TdmMainData::createFirmaDatasets() {
    // The transaction is looked up by slot at each call, not passed once, because company
    // transactions are made anew for each opened company and a kept pointer would go stale.
    m_settings =
        std::make_unique<TSettings>([this](std::unique_ptr<zq::db::QueryDataSet>& member, int slot,
                                           const QString& sql) { return NewDataSet(member, slot, sql); },
                                    [this](int slot) { return slotTransaction(slot); });
    m_banks = std::make_unique<TBanks>(
        *this,
        [this](std::unique_ptr<zq::db::QueryDataSet>& member, int slot, const QString& sql) {
            return NewDataSet(member, slot, sql);
        },
        [this](int slot) { return slotTransaction(slot); });
    m_companyLists = std::make_unique<TCompanyLists>(
        *this, [this](std::unique_ptr<zq::db::QueryDataSet>& member, int slot, const QString& sql) {
            return NewDataSet(member, slot, sql);
        });
}

} // namespace zq::maindata
