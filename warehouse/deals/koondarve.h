#pragma once

#include "core/db/decimal.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zq::db {
class DataSource;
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
namespace zq::orders {
class TArveValjund;
class TDokRunAken;
} // namespace zq::orders

namespace zq::deals {

// The search of the consolidated-invoice window: an upper bound of the
// document date and the partner ids in search syntax.
struct TKoondArveFilter {
    QString partner;
    // The typed date bound; empty: none.
    QString kuupaev;
    bool tarnekohadEraldi = false;
};

// The two statements of a search. The date bound is the parameter
// :DOK_KUUP_KUNI of both when dateBound is valid; the partner ids enter the
// group statement only as checked whole numbers.
struct TKoondArveSql {
    QString groups;
    QString documents;
    QDate dateBound;
};
// Raises the conversion error for a date bound that is no date and the
// criteria error for a partner filter that is not whole numbers.
TKoondArveSql BuildKoondArveSql(const TKoondArveFilter& filter, zq::ledger::TdmZQMainData& dm);

// The run's choices from the generation dialog.
struct TKoondArveParams {
    QDateTime arveKuupaev;
    bool kinnitaKohe = false;
    // 0 nothing, 1 print, 2 PDF, 3 PDF and mail, 4 mail only.
    int lisaTegevus = 0;
    int eksemplare = 1;
    QString kataloog;
    // The company's e-invoice sending mode, 0 when none is sent.
    int eArveMode = 0;
};

// Invoices the delivery notes not yet invoiced: one document of the
// consolidating type per partner (and location when kept apart), currency
// and consolidating type, its rows copied from the chosen notes. A run goes
// over all groups or one group; each invoice is confirmed at once or handed
// to a document window and the run continues when it closes. An invoice
// that fails is abandoned whole before the user is asked whether to go on.
// The notes learn their invoice (KOONDAV_DOK) when it is confirmed, so an
// abandoned or unsaved invoice leaves them listed. No widgets: the window
// (TDokRunAken) gives the questions, the document windows and the sending
// of e-invoices. An invoice it shows waits for DocWindowClosed; one it does
// not take is abandoned. The run ends with its summary after the lists were
// refreshed.
class TKoondArveteKoostamine {
public:
    TKoondArveteKoostamine(zq::ledger::TdmZQMainData& dm, zq::lookup::TdmOtsija& otsija,
                           zq::posting::TDokDescSets& sets, zq::orders::TDokRunAken& aken);
    ~TKoondArveteKoostamine();

    void SetLaduMainData(zq::ledger::TdmLaduMainData* ladu) { m_ladu = ladu; }
    zq::db::Transaction& transaction() { return *m_tr; }

    // The groups (upper grid) and the current group's notes (lower grid).
    zq::db::QueryDataSet& quPartnerid() { return *m_quPartnerid; }
    zq::db::QueryDataSet& quDokumendid() { return *m_quDokumendid; }
    zq::db::DataSource& dsPartnerid() { return *m_dsPartnerid; }
    bool TarnekohadEraldi() const { return m_tarnekohadEraldi; }

    // Builds both statements from the filter and opens the groups; a bad
    // filter leaves them closed and raises.
    void BuildQueries(const TKoondArveFilter& filter);
    // Closes and opens the groups again (when open).
    void RefreshData();

    // The documents of "Tee arve" in selective mode: the chosen notes'
    // L_DOK_HEAD_IDs in the order chosen.
    using Selection = std::vector<int>;
    // Starts a run; false when one is going (the caller shows the message)
    // or there is nothing to invoice. selective: only the given notes.
    bool StartGeneration(bool allGroups, bool allDocuments, const TKoondArveParams& params,
                         bool selective = false, const Selection& selection = {});
    void MakeNextArve();
    // A new engine with a new invoice head of the type; abandoned on failure.
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> CreateKoondArve(const QString& tehLiik, const QDate& kuup,
                                                                   int partId, int partKohtId,
                                                                   const QString& valKood,
                                                                   const QString& pvalKood);
    // Re-reads the invoice's rows and recalculates its totals.
    void RecalcArveRows(zq::stockdocs::TdmLDokDesktop& engine);
    // The head id the closed document window reported (0: not saved).
    void DocWindowClosed(int headId);
    void FinishGeneration();

    bool Running() const { return m_running; }
    bool Finished() const { return m_finished; }
    bool Aborted() const { return m_aborted; }
    int Made() const { return m_made; }
    int Printed() const { return m_printed; }
    int SavedPdf() const { return m_savedPdf; }
    int Mailed() const { return m_mailed; }
    int SentEArve() const { return m_sentEArve; }
    QString Summary() const;

    // The output of confirmed invoices (print, PDF, mail); none: nothing.
    void setValjund(std::unique_ptr<zq::orders::TArveValjund> valjund);

private:
    struct Group {
        int partId = 0, partKohtId = 0;
        QString partNimi, valKood, pvalKood, koondabTehLiik;
    };
    struct SourceDoc {
        int headId = 0;
        int arveEpostiga = 0, arveEarvega = 0;
        QString arveEpost, partEpost;
    };
    Group currentGroup() const;
    SourceDoc currentDoc() const;
    // The current group's invoice; true when it went to a document window.
    bool makeOne();
    void output(int headId, const Group& g, const SourceDoc& src);

    zq::ledger::TdmZQMainData& m_dm;
    zq::lookup::TdmOtsija& m_otsija;
    zq::posting::TDokDescSets& m_sets;
    zq::orders::TDokRunAken& m_aken;
    zq::ledger::TdmLaduMainData* m_ladu = nullptr;
    std::unique_ptr<zq::db::Transaction> m_tr;
    std::unique_ptr<zq::db::QueryDataSet> m_quPartnerid, m_quDokumendid;
    std::unique_ptr<zq::db::DataSource> m_dsPartnerid;
    std::unique_ptr<zq::orders::TArveValjund> m_valjund;
    // The engine of the invoices confirmed at once, kept from one to the
    // next with its prepared statements; dropped after a failure.
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> m_engine;

    bool m_tarnekohadEraldi = false;
    bool m_running = false, m_finished = false, m_aborted = false;
    bool m_allGroups = false, m_allDocuments = false, m_selective = false;
    bool m_groupHadOne = false;
    Selection m_selection;
    TKoondArveParams m_params;
    int m_made = 0, m_printed = 0, m_savedPdf = 0, m_mailed = 0, m_sentEArve = 0;
    QString m_firstNr, m_lastNr;
};

} // namespace zq::deals
