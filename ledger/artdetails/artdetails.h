#pragma once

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

namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::maindata {
class TCompanyDataSets;
}
namespace zq::partners {
class TdmPartnerData;
}
namespace zq::warehouse {
class TdmLaduMainData;
}

namespace zq::warehouse::artdetails {

// The rows of the item card's detail pages for the open company: sales
// packaging, storage places, suppliers, linked and replacement items, codes
// in outside systems and recipe rows. Each is a detail of the warehouse main
// data module's item register (quArtiklid) by ART_ID, so the start-up makes
// this module after that one and hands it to the card's pages and the
// windows that read recipes. Its datasets run on the base-data transaction:
// they are put on it when a company opens and closed before the company
// closes; they open and close with the items while a card holds the
// item's details (the warehouse module's RetainArtDetails).
class TdmArtDetails : public QObject {
    Q_OBJECT
public:
    TdmArtDetails(zq::ledger::TdmZQMainData& dmZQMainData, zq::partners::TdmPartnerData& dmPartnerData,
                  zq::warehouse::TdmLaduMainData& dmLaduMainData, QObject* owner = nullptr);
    ~TdmArtDetails() override;
    TdmArtDetails(const TdmArtDetails&) = delete;
    TdmArtDetails& operator=(const TdmArtDetails&) = delete;

    zq::ledger::TdmZQMainData& MainData() const { return m_dm; }
    zq::partners::TdmPartnerData& Partners() const { return m_partners; }
    // The transaction of the datasets: the main data module's base-data
    // transaction of the open company.
    zq::db::Transaction& trBaasAndmed();

    // Sales packaging of the item; its material is named from the warehouse
    // module's packaging materials.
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
    using TDataSetPtr = std::unique_ptr<zq::db::QueryDataSet>;
    zq::db::QueryDataSet& newDataSet(TDataSetPtr& member, const QString& sql);
    void firmaOpened();
    void firmaClosing();
    // Runs more after what the warehouse module's dataset already does;
    // once this module is gone only the earlier handler runs.
    void chainOnLadu(std::function<void(zq::db::DataSet&)>& handler,
                     std::function<void(zq::db::DataSet&)> more);
    void detailBeforeChange(zq::db::DataSet& ds);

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

    zq::ledger::TdmZQMainData& m_dm;
    zq::partners::TdmPartnerData& m_partners;
    zq::warehouse::TdmLaduMainData& m_ladu;
    std::unique_ptr<zq::maindata::TCompanyDataSets> m_companyDataSets;
    // Shared with the handlers put on the warehouse module's datasets.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    TDataSetPtr m_quArtMyygiPakend, m_quArtLaoKohad, m_quArtHankijad, m_quArtSeotus, m_quArtAsendus,
        m_quArtExtVast, m_quArtRetsept;
    // True while the supplier or place list re-reads itself after a save.
    bool m_artDetailRereading = false;
    // True from the items' post of a copy until its end.
    bool m_copyPosting = false;
};

} // namespace zq::warehouse::artdetails
