#pragma once

#include "ui/printdata/fmbaasprinterdata.h"

namespace zq::posting::print {

// The print data of cash documents: the document (DOKUMENT), its partner
// (PARTNER), the names of its target and source cash box (SIHT_KASSA,
// LAHTE_KASSA) and of its currency (VALUUTA); the author follows the
// document's MADE_BY.
class TfmRDokPrinterData : public printdata::TfmBaasPrinterData {
    Q_OBJECT
public:
    explicit TfmRDokPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent = nullptr);
    ~TfmRDokPrinterData() override;

    // False when there is no cash document with the id.
    bool OpenData(int id) override;
    bool Open(int id) { return OpenData(id); }

    zq::db::QueryDataSet& DOKUMENT() { return *m_dokument; }
    zq::db::QueryDataSet& PARTNER() { return *m_partner; }
    zq::db::QueryDataSet& SIHT_KASSA() { return *m_sihtKassa; }
    zq::db::QueryDataSet& LAHTE_KASSA() { return *m_lahteKassa; }
    zq::db::QueryDataSet& VALUUTA() { return *m_valuuta; }

    QString masterSourceName() const override { return QStringLiteral("DOKUMENT"); }

private:
    zq::db::QueryDataSet* m_dokument = nullptr;
    zq::db::QueryDataSet* m_partner = nullptr;
    zq::db::QueryDataSet* m_sihtKassa = nullptr;
    zq::db::QueryDataSet* m_lahteKassa = nullptr;
    zq::db::QueryDataSet* m_valuuta = nullptr;
    zq::db::DataSource* m_dsDokument = nullptr;
};

} // namespace zq::posting::print
