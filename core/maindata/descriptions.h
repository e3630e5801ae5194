#pragma once

#include "core/maindata/dataset_slots.h"

#include <memory>

namespace zq::db {
class DataSource;
class QueryDataSet;
} // namespace zq::db

namespace zq::maindata {

// The descriptions the programs are built from, in both databases: screen
// forms, print forms, the warehouse and cash report descriptions and the
// posting descriptions, the general ones (central database) beside the
// company's own, and the central import libraries. The main data module
// owns it (TdmMainData::descriptions).
class TDescriptions {
public:
    explicit TDescriptions(const TNewDataSet& newDataSet);
    ~TDescriptions();
    TDescriptions(const TDescriptions&) = delete;
    TDescriptions& operator=(const TDescriptions&) = delete;

    // --- the general ones (bound while the central database is connected)
    zq::db::QueryDataSet& quYldEkrVorm() { return *m_quYldEkrVorm; }
    // The general print forms (TRYKIVORMID of the central database).
    zq::db::QueryDataSet& quYldTrykiVorm() { return *m_quYldTrykiVorm; }
    // The general warehouse and cash report descriptions (L_ARU of the
    // central database), writable for the description editors.
    zq::db::QueryDataSet& quYldLAru() { return *m_quYldLAru; }
    zq::db::QueryDataSet& quYldKonteering() { return *m_quYldKonteering; }
    zq::db::QueryDataSet& quImpDll() { return *m_quImpDll; }
    zq::db::DataSource& dsYldEkrVorm() { return *m_dsYldEkrVorm; }
    zq::db::DataSource& dsYldTrykiVorm() { return *m_dsYldTrykiVorm; }
    zq::db::DataSource& dsYldLAru() { return *m_dsYldLAru; }
    zq::db::DataSource& dsYldKonteering() { return *m_dsYldKonteering; }

    // --- the company's own (bound while a company is open) --------------
    zq::db::QueryDataSet& quFirEkrVorm() { return *m_quFirEkrVorm; }
    // The company's own print forms (TRYKIVORMID of the company database).
    zq::db::QueryDataSet& quFirTrykiVorm() { return *m_quFirTrykiVorm; }
    // The company's own report descriptions (L_ARU of the company database).
    zq::db::QueryDataSet& quFirLAru() { return *m_quFirLAru; }
    zq::db::QueryDataSet& quFirmaKonteering() { return *m_quFirmaKonteering; }
    zq::db::DataSource& dsFirEkrVorm() { return *m_dsFirEkrVorm; }
    zq::db::DataSource& dsFirTrykiVorm() { return *m_dsFirTrykiVorm; }
    zq::db::DataSource& dsFirLAru() { return *m_dsFirLAru; }
    zq::db::DataSource& dsFirmaKonteering() { return *m_dsFirmaKonteering; }

private:
    void createCentralDatasets(const TNewDataSet& newDataSet);
    void createCompanyDatasets(const TNewDataSet& newDataSet);

    std::unique_ptr<zq::db::QueryDataSet> m_quYldEkrVorm;
    std::unique_ptr<zq::db::QueryDataSet> m_quYldTrykiVorm;
    std::unique_ptr<zq::db::QueryDataSet> m_quYldLAru;
    std::unique_ptr<zq::db::QueryDataSet> m_quYldKonteering;
    std::unique_ptr<zq::db::QueryDataSet> m_quImpDll;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirEkrVorm;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirTrykiVorm;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirLAru;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirmaKonteering;
    // The sources after their datasets, so that they go first.
    std::unique_ptr<zq::db::DataSource> m_dsYldEkrVorm;
    std::unique_ptr<zq::db::DataSource> m_dsYldTrykiVorm;
    std::unique_ptr<zq::db::DataSource> m_dsYldLAru;
    std::unique_ptr<zq::db::DataSource> m_dsYldKonteering;
    std::unique_ptr<zq::db::DataSource> m_dsFirEkrVorm;
    std::unique_ptr<zq::db::DataSource> m_dsFirTrykiVorm;
    std::unique_ptr<zq::db::DataSource> m_dsFirLAru;
    std::unique_ptr<zq::db::DataSource> m_dsFirmaKonteering;
};

} // namespace zq::maindata
