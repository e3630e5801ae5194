/*
 * Sets up two datasets over PAK_MAT, an editable query and an in-memory copy. Opening the copy
 * while the query is closed opens the query and loads its rows, and closing the query closes the
 * copy.
 */
#include "ledger/pakmat/pakendimaterjalid.h"

#include "core/db/dataset.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"

using zq::db::DataSet;
using zq::db::QueryDataSet;

namespace zq::ledger::pakmat {

TdmPakendiMaterjalid::TdmPakendiMaterjalid(zq::ledger::TdmZQMainData& dmZQMainData,
                                           zq::partners::TdmPartnerData& dmPartnerData,
                                           zq::ledger::TdmLaduMainData& dmLaduMainData, QObject* owner)
    : TLaduCompanyModule(dmZQMainData, dmPartnerData, dmLaduMainData, QStringLiteral("dmPakendiMaterjalid"),
                         owner) {
    createPakendiMaterjalidDatasets();
}

TdmPakendiMaterjalid::~TdmPakendiMaterjalid() {
    // Called while this class's members still exist, because the afterClose handler set below
    // reads m_tamPakendiMaterjalid.
    leaveCompany();
}

void TdmPakendiMaterjalid::createPakendiMaterjalidDatasets() {
    QueryDataSet& materjalid =
        newDataSet(m_quPakendiMaterjalid,
                   QStringLiteral("SELECT PAK_MAT_ID, PAK_MAT_NIMI FROM PAK_MAT ORDER BY PAK_MAT_NIMI"));
    materjalid.setObjectName(QStringLiteral("quPakendiMaterjalid"));
    materjalid.setUpdateSql(zq::db::tableUpdateSql(
        QStringLiteral("PAK_MAT"), QStringLiteral("PAK_MAT_ID;PAK_MAT_NIMI"), QStringLiteral("PAK_MAT_ID")));
    // The key is drawn on post, so a row still being entered has no PAK_MAT_ID yet.
    materjalid.setGeneratorField(
        {QStringLiteral("PAK_MAT_ID"), QStringLiteral("GEN_PAK_MAT_ID"), 1, zq::db::GeneratorApply::OnPost});
    auto mem = std::make_unique<zq::db::MemDataSet>();
    mem->setObjectName(QStringLiteral("tamPakendiMaterjalid"));
    mem->addField(QStringLiteral("PAK_MAT_ID"), zq::db::FieldType::Integer);
    mem->addField(QStringLiteral("PAK_MAT_NIMI"), zq::db::FieldType::VarChar, 80);
    // Both handlers share this flag: whether the query was closed is noted before the copy opens
    // and used after. It is cleared before loading, so the load is done once per noted opening.
    auto reload = std::make_shared<bool>(false);
    mem->beforeOpen = [this, reload](DataSet&) { *reload = !quPakendiMaterjalid().isActive(); };
    mem->afterOpen = [this, reload](DataSet& d) {
        if (!*reload)
            return;
        *reload = false;
        quPakendiMaterjalid().open();
        static_cast<zq::db::MemDataSet&>(d).loadFromDataSet(quPakendiMaterjalid());
    };
    m_tamPakendiMaterjalid = &ownDataSet(std::move(mem));
    // Works one way only: closing the copy leaves the query open.
    materjalid.afterClose = [this](DataSet&) {
        if (m_tamPakendiMaterjalid->isActive())
            m_tamPakendiMaterjalid->close();
    };
}

} // namespace zq::ledger::pakmat
