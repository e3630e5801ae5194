#pragma once

#include "core/maindata/dataset_slots.h"

#include <memory>

namespace zq::db {
class QueryDataSet;
}

namespace zq::maindata {

class TdmMainData;

// The open company's small registers: the kinds of bank accounts, the
// equity classes, the sales taxes and their administrators, the fixed-asset
// groups and the amortisation principles. The main data module owns it
// (TdmMainData::companyLists); its datasets run on the module's company
// transactions.
class TCompanyLists {
public:
    TCompanyLists(TdmMainData& dm, const TNewDataSet& newDataSet);
    ~TCompanyLists();
    TCompanyLists(const TCompanyLists&) = delete;
    TCompanyLists& operator=(const TCompanyLists&) = delete;

    zq::db::QueryDataSet& quPKontoLiigidFirma() { return *m_quPKontoLiigidFirma; }
    zq::db::QueryDataSet& dsOmaKapitKl() { return *m_dsOmaKapitKl; }
    zq::db::QueryDataSet& quMyygiMaksud() { return *m_quMyygiMaksud; }
    zq::db::QueryDataSet& quMMHaldurid() { return *m_quMMHaldurid; }
    zq::db::QueryDataSet& quPohivaraGr() { return *m_quPohivaraGr; }
    zq::db::QueryDataSet& quAmordiPohim() { return *m_quAmordiPohim; }

private:
    TdmMainData& m_dm;
    std::unique_ptr<zq::db::QueryDataSet> m_quPKontoLiigidFirma;
    std::unique_ptr<zq::db::QueryDataSet> m_dsOmaKapitKl;
    std::unique_ptr<zq::db::QueryDataSet> m_quMyygiMaksud;
    std::unique_ptr<zq::db::QueryDataSet> m_quMMHaldurid;
    std::unique_ptr<zq::db::QueryDataSet> m_quPohivaraGr;
    std::unique_ptr<zq::db::QueryDataSet> m_quAmordiPohim;
};

} // namespace zq::maindata
