#pragma once

#include "ledger/companymodule/companymodule.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zq::db {
class DataSet;
class Field;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger::pakmat {
class TdmPakendiMaterjalid;
}

namespace zq::ledger::artdetails {

// The rows of the item card's detail pages for the open company: sales
// packaging, storage places, suppliers, linked and replacement items, codes
// in outside systems and recipe rows. Each is a detail of the warehouse main
// data module's item register (quArtiklid) by ART_ID, so the start-up makes
// this module after that one and hands it to the card's pages and the
// windows that read recipes. Its datasets run on the base-data transaction:
// they are put on it when a company opens and closed before the company
// closes; they open and close with the items while a card holds the
// item's details (the warehouse module's RetainArtDetails).
class TdmArtDetails : public zq::ledger::companymodule::TLaduCompanyModule {
    Q_OBJECT
public:
    TdmArtDetails(zq::ledger::TdmZQMainData& dmZQMainData, zq::partners::TdmPartnerData& dmPartnerData,
                  zq::ledger::TdmLaduMainData& dmLaduMainData,
                  zq::ledger::pakmat::TdmPakendiMaterjalid& dmPakendiMaterjalid, QObject* owner = nullptr);
    ~TdmArtDetails() override;
    TdmArtDetails(const TdmArtDetails&) = delete;
    TdmArtDetails& operator=(const TdmArtDetails&) = delete;

    zq::partners::TdmPartnerData& Partners() const { return m_partners; }

    // Sales packaging of the item; its material is named from the packaging
    // module's materials.
    zq::db::QueryDataSet& quArtMyygiPakend() { return *m_quArtMyygiPakend; }
    // Storage places: one main place per own warehouse, which cannot be
    // deleted before the extra places of that warehouse.
    zq::db::QueryDataSet& quArtLaoKohad() { return *m_quArtLaoKohad; }
    // Suppliers, the default one first; the first supplier is the default.
    zq::db::QueryDataSet& quArtHankijad() { return *m_quArtHankijad; }
    // Linked (kind 1) and replacement (kind 2) items, inserted and deleted
    // only, through LISA_ART_SEOTUS and KUSTUTA_ART_SEOTUS.
    zq::db::QueryDataSet& quArtSeotus() { return *m_quArtSeotus; }
    zq::db::QueryDataSet& quArtAsendus() { return *m_quArtAsendus; }
    // The item's codes in outside systems.
    zq::db::QueryDataSet& quArtExtVast() { return *m_quArtExtVast; }
    // Recipe rows: components and additional outputs.
    zq::db::QueryDataSet& quArtRetsept() { return *m_quArtRetsept; }

    // Opens the item's closed detail rows now, the warehouse module's (VAT,
    // exemptions, documents) and these; nothing while the items are closed.
    void OpenArtDetails();

private:
    void createArtDetailDatasets();
    // What the detail table of createArtDetailDatasets cannot say.
    void itemDetailOf(zq::db::QueryDataSet& ds);
    void artLaoKohadRowRules();
    void artHankijadRowRules();
    void artExtVastRowRules();
    void artRetseptRowRules();
    void createArtSeotusDataset(TDataSetPtr& member, int liik, const char* name);
    void chainArtDetails();
    // The item's own code, the one new detail rows take.
    QString currentArtId();
    std::vector<zq::db::QueryDataSet*> artDetailDatasets() const;

    zq::ledger::pakmat::TdmPakendiMaterjalid& m_pakendiMaterjalid;
    TDataSetPtr m_quArtMyygiPakend, m_quArtLaoKohad, m_quArtHankijad, m_quArtSeotus, m_quArtAsendus,
        m_quArtExtVast, m_quArtRetsept;
    // True while the supplier or place list re-reads itself after a save.
    bool m_artDetailRereading = false;
    // True from the items' post of a copy until its end.
    bool m_copyPosting = false;
};

} // namespace zq::ledger::artdetails
