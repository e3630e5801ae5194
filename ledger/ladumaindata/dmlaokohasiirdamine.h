#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace zq::db {
class Database;
class Query;
class QueryDataSet;
class Transaction;
} // namespace zq::db

namespace zq::ledger {

// Moves items' location rows (ART_LAOKOHAD) from one location code of an own
// warehouse to another, one row or all, in either direction. Only the row's
// warehouse and code change: its main-location flag, its item and its link
// to the location register stay, so an item keeps one main location per
// warehouse, and no quantity or stock document is touched. A row whose item
// already lies at the target code stays where it is. Each moved row is
// committed (retaining) on its own, so rows moved before a failure stay
// moved.
class TdmLaokohaSiirdamine : public QObject {
    Q_OBJECT
public:
    explicit TdmLaokohaSiirdamine(zq::db::Database& firma, QObject* owner = nullptr);
    ~TdmLaokohaSiirdamine() override;

    zq::db::Transaction& trLKohtSiire() { return *m_tr; }
    // The rows of one code in one warehouse (source and target side), with
    // the item's name ART_NIMI and the warehouse's name LAO_NIMI.
    zq::db::QueryDataSet& dsLahteLKoht() { return *m_lahte; }
    zq::db::QueryDataSet& dsSihtLKoht() { return *m_siht; }
    // The codes items use in the warehouse of SetLocationWarehouse,
    // descending.
    zq::db::QueryDataSet& dsLaokohtByLadu() { return *m_koodid; }

    void OpenSourceLocation(const QString& kood, int omaLaduId);
    void OpenTargetLocation(const QString& kood, int omaLaduId);
    // Moves the row to the target code of the warehouse unless the item
    // already has a row there or the code is empty; true when it moved.
    bool MoveRow(const QString& artId, int artLaoKohadId, const QString& targetKood, int omaLaduId);
    // The current row of the source list (fromTarget false) or of the target
    // list (true) to targetKood; both lists then reopen, the target first.
    void MoveCurrent(const QString& targetKood, int omaLaduId, bool fromTarget);
    // Every row of the moving side once, in list order; then both lists
    // reopen. Nothing happens when the two lists' current rows show the same
    // code.
    void MoveAll(const QString& targetKood, int omaLaduId, bool fromTarget);
    void SetLocationWarehouse(int omaLaduId);

private:
    void reopen(zq::db::QueryDataSet& ds);
    bool canMove(const QString& targetKood, int omaLaduId, bool fromTarget);

    std::unique_ptr<zq::db::Transaction> m_tr;
    std::unique_ptr<zq::db::QueryDataSet> m_lahte, m_siht, m_koodid;
    std::unique_ptr<zq::db::Query> m_exists, m_update;
};

} // namespace zq::ledger
