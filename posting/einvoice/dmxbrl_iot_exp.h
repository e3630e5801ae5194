#pragma once

// The XBRL GL journal export: a valid journal entry of the open company
// becomes an XBRL GL instance document (palette case-c-b-m-u-t of the
// 2015-03-25 taxonomy) and is put into the central send queue MCDS_QUEUE.
// A sending service outside the system takes the queued rows, delivers them
// and writes the outcome back into the same row.

#include "core/db/transaction.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <vector>

namespace zq::db {
class Database;
}

namespace zq::einvoice {

// The source-application constant of the documents.
inline constexpr const char* SourceAppId = "SQP_DRCG_3";

// The queue's status values that this system gives meaning to.
enum class McdsStatus : int {
    NotQueued = 0,
    Queued = 1,
    Uploaded = 2,
    NotGenerated = -1,
    Duplicate = -2,
};

// One fetched row of a statement: column name (upper case) to value; a
// NULL is an invalid QVariant.
using McdsRow = QVariantMap;

// The holders GetQueueState fills; each pointer may be null.
struct McdsQueueStateOut {
    QString* entryId = nullptr;
    QString* sessionId = nullptr;
    QString* statusText = nullptr;
    int* eInvoiceStatus = nullptr;
};

class TdmXBRL_IoT_Exp : public QObject {
public:
    TdmXBRL_IoT_Exp(QObject* owner, zq::db::Database& firma, zq::db::Database& kesk);
    ~TdmXBRL_IoT_Exp() override;

    virtual void SetDatabases(zq::db::Database& kesk, zq::db::Database& firma);

    QString FirKood, KplaanId, KasKood;
    QDate AlatesKuupMin, AlatesKuup, KuniKuup;
    QString DokTyypFilter, TehLiikFilter;
    int HeadId = 0;
    QString McdsSelectSql;
    // The entity identifier scheme (the Commercial Register's address); the
    // central setting MCDS_ENTITY_SCHEME overrides it at opening.
    QString EntitySchemeUri = QStringLiteral("https://ariregister.rik.ee");

    // The select text of the entries to export, from the values above.
    QString BuildEntryQuery();
    void OpenData(bool closeFirst);
    void CloseData();
    bool IsOpen() const { return m_open; }
    // The exported entries (quKandeHead); empty when none matched.
    const std::vector<McdsRow>& Entries() const { return m_heads; }

    // Builds the document from the open data; false when nothing was open.
    bool MakeJournalXml(int queueId, bool allEntries, QByteArray& document, QString* reference = nullptr,
                        int revisedQueueId = 0, bool eInvoice = false);

    int GetQueueState(int headId, int queueId, const McdsQueueStateOut& out = {});
    int GetQueueStateOfEntry(int headId, const McdsQueueStateOut& out = {}) {
        return GetQueueState(headId, 0, out);
    }
    int NewQueueId();
    int PutToQueue(int queueId, int headId, QString& message, const QByteArray& document, bool eInvoice,
                   int version);

    // The rows of one entry with each row's partner, person and account
    // classification, and the entry's stock documents.
    struct EntryRows;

private:
    void loadEntry(const McdsRow& head, EntryRows& rows);
    void loadCompany();
    std::vector<McdsRow> select(zq::db::Transaction& tr, const QString& sql, const QVariantMap& params);
    QString queueSelect(int headId, int queueId, QVariantMap& params) const;

    zq::db::Database* m_kesk = nullptr;
    zq::db::Database* m_firma = nullptr;
    std::unique_ptr<zq::db::Transaction> trKesk, trFirma;
    bool m_open = false;
    int m_current = 0; // the current entry of m_heads
    std::vector<McdsRow> m_heads;
    McdsRow m_omaFirma;
    bool m_hasOmaFirma = false;
};

// Exports the entry version headId of the company and queues it; true only
// when a new document was queued. message receives the text to show (empty
// after a successful send); without a holder every message is raised.
bool SendEntryToMcds(int headId, bool eInvoice, QString* message, const QString& kasKood,
                     const QString& kplaanId, const QString& firKood, zq::db::Database& firma,
                     zq::db::Database& kesk);

// What the stock-document window knows of a document before it queues the
// document's journal entry for MCDS.
struct McdsDocumentFacts {
    int state = -1;             // STATE
    bool hasPartner = false;    // PART_ID set
    QString dokTyypKood;        // DOK_TYYP_KOOD
    int makseViis = 0;          // the payment method of MAKSE_T_ID
    int tahabLaekumist = 0;     // TAHAB_LAEKUMIST
    bool entryRowsOpen = false; // the linked entry's rows are open and not empty
};

// The first reason the document cannot go through MCDS; empty when it can.
QString McdsDocumentReason(const McdsDocumentFacts& facts);

// The text shown for a queue state other than "not queued" (status, e-invoice
// status, the service's entry id, session id and status text).
QString McdsStatusMessage(int status, int eInvoiceStatus, const QString& entryId, const QString& sessionId,
                          const QString& statusText);

} // namespace zq::einvoice
