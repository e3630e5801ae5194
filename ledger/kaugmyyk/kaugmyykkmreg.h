#pragma once

#include "ledger/companymodule/companymodule.h"

#include <QObject>

namespace zq::db {
class DataSet;
class DataSource;
class QueryDataSet;
} // namespace zq::db

namespace zq::ledger::kaugmyyk {

// The company's VAT registrations in other countries for distance sales
// (KAUGMYYK_KMREG) as their register window edits them. The start-up makes
// it after the warehouse main data module and hands it to the window through
// the window services; the number valid for a country on a day is read by
// the warehouse module (GetKaugMyykKmRegNr), on any transaction.
class TdmKaugMyykKmReg : public zq::ledger::companymodule::TLaduCompanyModule {
    Q_OBJECT
public:
    TdmKaugMyykKmReg(zq::ledger::TdmZQMainData& dmZQMainData, zq::partners::TdmPartnerData& dmPartnerData,
                     zq::ledger::TdmLaduMainData& dmLaduMainData, QObject* owner = nullptr);
    ~TdmKaugMyykKmReg() override;

    // The registrations in country order; RIIGI_NIMI is the country's name
    // (calculated). On post a country must be two capital letters and the
    // number is required.
    zq::db::QueryDataSet& quKaugMyykKmReg() { return *m_quKaugMyykKmReg; }
    zq::db::DataSource& dsKaugMyykKmReg() { return *m_dsKaugMyykKmReg; }
    void quKaugMyykKmRegBeforePost(zq::db::DataSet& ds);

private:
    void createKaugMyykDatasets();

    TDataSetPtr m_quKaugMyykKmReg = nullptr;
    TSourcePtr m_dsKaugMyykKmReg = nullptr;
};

} // namespace zq::ledger::kaugmyyk
