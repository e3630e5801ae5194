#pragma once

#include "core/maindata/dataset_slots.h"

#include <memory>

namespace zq::db {
class DataSource;
class QueryDataSet;
} // namespace zq::db

namespace zq::maindata {

// The central database's list of companies with its companions (contact
// persons, financial years, tax kinds, the fixed assets' lower limits, the
// heads, auditors and authorisations): one transaction for all, and a mark
// of whether anything was saved in it. The main data module owns it
// (TdmMainData::firmad).
class TFirmad {
public:
    TFirmad(const TNewDataSet& newDataSet, const TSlotTransaction& slotTransaction);
    ~TFirmad();
    TFirmad(const TFirmad&) = delete;
    TFirmad& operator=(const TFirmad&) = delete;

    zq::db::QueryDataSet& quFirmad() { return *m_quFirmad; }
    zq::db::QueryDataSet& quAktiivneFirma() { return *m_quAktiivneFirma; }
    zq::db::QueryDataSet& quKPlaanTyyp() { return *m_quKPlaanTyyp; }
    zq::db::QueryDataSet& quFirKontIsik() { return *m_quFirKontIsik; }
    zq::db::QueryDataSet& quFirMaksuLiigid() { return *m_quFirMaksuLiigid; }
    zq::db::QueryDataSet& quFirMajAastad() { return *m_quFirMajAastad; }
    zq::db::QueryDataSet& quFirPvArveleAlamp() { return *m_quFirPvArveleAlamp; }
    zq::db::QueryDataSet& quFirJuhtAjalugu() { return *m_quFirJuhtAjalugu; }
    zq::db::QueryDataSet& quFirKontrolorAjalugu() { return *m_quFirKontrolorAjalugu; }
    zq::db::QueryDataSet& quFirVolitused() { return *m_quFirVolitused; }
    zq::db::DataSource& dsFirmad() { return *m_dsFirmad; }

    // Opens the list, the chart kinds and the companions the company card
    // shows.
    void open();
    // Commits (rolls back) the list's transaction; without retaining also
    // closes the list and its companions and clears the mark.
    void CommitFirmad(bool retaining);
    void RollbackFirmad(bool retaining);
    bool firmadPosted() const { return m_firmadPosted; }
    // The central database went: nothing saved is pending any more.
    void forgetPosted() { m_firmadPosted = false; }

private:
    void createDatasets(const TNewDataSet& newDataSet);

    TSlotTransaction m_slotTransaction;
    bool m_firmadPosted = false;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirmad;
    std::unique_ptr<zq::db::QueryDataSet> m_quAktiivneFirma;
    std::unique_ptr<zq::db::QueryDataSet> m_quKPlaanTyyp;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirKontIsik;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirMaksuLiigid;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirMajAastad;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirPvArveleAlamp;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirJuhtAjalugu;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirKontrolorAjalugu;
    std::unique_ptr<zq::db::QueryDataSet> m_quFirVolitused;
    // The source after the datasets, so that it goes first.
    std::unique_ptr<zq::db::DataSource> m_dsFirmad;
};

} // namespace zq::maindata
