#pragma once

#include <QString>

namespace zq::db {
class DataSet;
class Transaction;
} // namespace zq::db

namespace zq::maindata {

class TdmMainData;

// Copies of the central database's classifiers into the open company: cash
// flow classes and the classes allowed on an account, VAT subregions and
// VAT classes (rates). Each works in the caller's company transaction,
// which it leaves uncommitted. The main data module owns it
// (TdmMainData::firmaCopies).
class TFirmaCopies {
public:
    explicit TFirmaCopies(TdmMainData& dm)
        : m_dm(dm) {}

    bool CopyRahavooKlassidToFirma(const QString& rvkId, zq::db::Transaction& tr, const QString& kontoNr,
                                   const QString& question);
    void CopyLubatudRvkToFirma(const QString& kontoNr, zq::db::Transaction& tr, bool flag,
                               const QString& kplaanId, zq::db::Transaction* centralTr, bool deleteFirst);
    // The dataset's current row, or all its rows.
    void CopyVatSubregionsToFirma(zq::db::Transaction& tr, zq::db::DataSet& ds, bool allRows);
    void CopyVatClassesToFirma(zq::db::Transaction& tr, zq::db::DataSet& ds, bool allRows);
    void CopyKmMaaradToFirma(zq::db::Transaction& tr, zq::db::DataSet& ds, bool allRows) {
        CopyVatClassesToFirma(tr, ds, allRows);
    }

private:
    TdmMainData& m_dm;
};

} // namespace zq::maindata
