#pragma once

#include "ledger/companymodule/companymodule.h"

#include <QObject>

namespace zq::db {
class DataSet;
class QueryDataSet;
} // namespace zq::db

namespace zq::ledger::pakmat {

// The packaging materials of the open company (PAK_MAT) by name, which the
// item-details module's sales packaging names and the items list filters
// by; also as an in-memory list for filtered pick lists, loaded from the
// query when it opens and closed with it. The start-up makes it after the
// warehouse main data module, before the item-details module that takes it,
// and hands it to the windows through the window services.
class TdmPakendiMaterjalid : public zq::ledger::companymodule::TLaduCompanyModule {
    Q_OBJECT
public:
    TdmPakendiMaterjalid(zq::ledger::TdmZQMainData& dmZQMainData, zq::partners::TdmPartnerData& dmPartnerData,
                         zq::ledger::TdmLaduMainData& dmLaduMainData, QObject* owner = nullptr);
    ~TdmPakendiMaterjalid() override;

    zq::db::QueryDataSet& quPakendiMaterjalid() { return *m_quPakendiMaterjalid; }
    zq::db::DataSet& tamPakendiMaterjalid() { return *m_tamPakendiMaterjalid; }

private:
    void createPakendiMaterjalidDatasets();

    TDataSetPtr m_quPakendiMaterjalid = nullptr;
    zq::db::DataSet* m_tamPakendiMaterjalid = nullptr;
};

} // namespace zq::ledger::pakmat
