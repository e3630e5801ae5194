#pragma once

#include "core/db/dataset.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

namespace zq::db {
class DataSource;
class Query;
class QueryDataSet;
class Transaction;
} // namespace zq::db
namespace zq::ledger {
class TdmZQMainData;
}
namespace zq::lookup {
class TdmOtsija;
}
namespace zq::stockdocs {
class TdmLDokDesktop;
}
namespace zq::posting {
class TDokDescSets;
} // namespace zq::posting
namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::deals {

// The criteria of the deal list (see SearchTehingud).
struct TTehingCriteria {
    QString name;
    int tehingId = 0;
    // 0 all, 1 "viimane dokument tegemata": a step without a document left.
    int filterOpt = 0;
    // 0 all, 1 purchase terms, 2 sales terms, 3 with a production document.
    int direction = 0;
    int partKohtId = 0;
    QString stateName;
    QDate deliveryFrom, deliveryTo;
    QString containsType, containsState;
    // -1 (or 0): any.
    int dokNr = -1;
    QString dokTegNr, logRingKood;
    bool showFinished = false;
};

// The deals (TEHING) with their stock documents and a document's rows, and
// the making of a deal's next document. A deal follows its terms
// (TEHING_T), whose steps name the transaction types of its documents; a
// step with VASTU_DOK 1 is done with another party than the deal's partner.
// All lists run on the module's own transaction; a new document is handed
// back unsaved in its engine, which the caller owns.
class TdmMyygiTehingud {
public:
    TdmMyygiTehingud(zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& otsija,
                     zq::posting::TDokDescSets& sets);
    ~TdmMyygiTehingud();
    void SetLaduMainData(zq::ledger::TdmLaduMainData* ladu) { m_ladu = ladu; }

    zq::db::Transaction& transaction() { return *m_tr; }
    zq::db::QueryDataSet& qTehingud() { return *m_qTehingud; }
    zq::db::QueryDataSet& qDokHead() { return *m_qDokHead; }
    zq::db::QueryDataSet& qDokRead() { return *m_qDokRead; }
    zq::db::QueryDataSet& qGetHankeDokLiik() { return *m_qGetHankeDokLiik; }
    zq::db::QueryDataSet& qGetPooleliTarned() { return *m_qGetPooleliTarned; }

    void SearchTehingud(const TTehingCriteria& criteria);
    const TTehingCriteria& Criteria() const { return m_criteria; }
    void SetDokFilter(bool withPurchaseInvoices, bool withConfirmed);
    void RefreshTehingud(bool keepPosition);
    void SortTehingud(const QString& fieldName);
    void SortDokumendid(const QString& fieldName);
    // Appends a deal and leaves it current; committed (retaining).
    void AddTehing(int partId, int tehingTId, int partKohtId);
    void StoreAlusTellNr();
    // The deal had no document when the last MakeNextDok began.
    bool FirstDocument() const { return m_firstDoc; }

    // --- the next document of a deal ---------------------------------------------------
    // Ids: an id, 0 for none, -1 for the deal's or the current document's.
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> MakeNextDok(const QString& typeCode,
                                                               const std::vector<zq::db::Bookmark>& rows,
                                                               const QString& telSeisNimi, int tehingId,
                                                               int partId, int partKohtId, int makseTId,
                                                               bool procure, bool noCopy);
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop>
    CreateLDok(const QString& typeCode, const QString& valKood, const QDateTime& dokKuup, int partId,
               int partKohtId, int makseTId, const QString& logRingKood, const QString& viitenumber,
               int isikId, int tehingId, bool procure, const QString& telSeisNimi, bool noCopy);
    void CopyRowsToDok(zq::stockdocs::TdmLDokDesktop& engine, const std::vector<zq::db::Bookmark>& rows,
                       bool procure, bool appendOnly);
    bool CanUseSelectedRows(const QString& typeCode, int sourceHeadId);
    // The procurement types and the suppliers of the chosen rows' items.
    void FindHankijad(const std::vector<zq::db::Bookmark>& rows);

private:
    QString tehingudSql() const;
    QString BuildDokumendidSql() const;
    void openTehingud();
    int vastuDok(const QString& typeCode);
    // The same-side documents' ids and partners, newest DOK_NR first.
    struct SideDoc {
        int headId = 0, partId = 0, partKohtId = 0;
    };
    std::vector<SideDoc> sameSide(int vastuDok);
    int tellOptOf(const QString& dokTyyp, const QString& tehLiik) const;
    void copyExtraCosts(zq::stockdocs::TdmLDokDesktop& engine);

    zq::ledger::TdmZQMainData& m_dm;
    zq::lookup::TdmOtsija& m_otsija;
    zq::posting::TDokDescSets& m_sets;
    zq::ledger::TdmLaduMainData* m_ladu = nullptr;
    std::unique_ptr<zq::db::Transaction> m_tr;
    std::unique_ptr<zq::db::QueryDataSet> m_qTehingud, m_qDokHead, m_qDokRead, m_qGetHankeDokLiik,
        m_qGetPooleliTarned;
    std::unique_ptr<zq::db::DataSource> m_dsTehingud, m_dsDokHead, m_dsHankeDokLiik;

    TTehingCriteria m_criteria;
    QString m_tehSort = QStringLiteral("TEHING_ID");
    bool m_tehAsc = true;
    QString m_tehDir = QStringLiteral(" DESC");
    QString m_dokSort;
    bool m_dokAsc = false;
    QString m_dokDir;
    bool m_ostuarvetega = true, m_pooleli = true;
    bool m_firstDoc = false;
};

} // namespace zq::deals
