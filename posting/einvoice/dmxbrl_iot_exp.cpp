// Reading the entries to export and keeping the send queue. The document
// itself is written in dmxbrl_iot_exp_xml.cpp.
#include "posting/einvoice/dmxbrl_iot_exp.h"

#include "core/db/database.h"
#include "core/db/query.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"

#include <memory>

namespace zq::einvoice {

namespace {

using zq::db::Query;
using zq::db::Transaction;
using zq::db::TransactionOptions;

// The text ends before any WHERE, because queueSelect appends the conditions and the order to it.
const QString kQueueColumns = QStringLiteral(
    "select MCDS_QUEUE_ID, FIR_KOOD, MADE, MADE_BY, MCDS_STATUS, MCDS_SESSION_ID, LAST_STATUS_CHANGE, "
    "DOCUMENT_XML, MCDS_STATUS_TEXT, KANDE_HEAD_ID, KANDE_VERSIOON, MCDS_ENTRY_ID, SAADA_E_ARVENA, "
    "E_INVOICE_STATUS from MCDS_QUEUE");

// A column that was NULL reads as an empty string here, and as 0 through integer below, so callers
// need no null test but cannot tell NULL from those values.
QString text(const McdsRow& r, const char* name) {
    return r.value(QString::fromLatin1(name)).toString();
}

int integer(const McdsRow& r, const char* name) {
    return r.value(QString::fromLatin1(name)).toInt();
}

} // namespace

TdmXBRL_IoT_Exp::TdmXBRL_IoT_Exp(QObject* owner, zq::db::Database& firma, zq::db::Database& kesk)
    : QObject(owner) {
    // The two databases are passed in the opposite order to this constructor's own parameters.
    // Both have the same type, so the compiler would not notice a swap.
    SetDatabases(kesk, firma);
}

TdmXBRL_IoT_Exp::~TdmXBRL_IoT_Exp() {
    // Nothing half-done survives the module: an uncommitted queue write is
    // rolled back by the transaction.
    CloseData();
}

// Binds both databases, each with a new transaction of its own, and puts the search criteria back
// to their defaults. Criteria must therefore be set after this call and before OpenData. A queue
// SELECT that is already set is kept.
void TdmXBRL_IoT_Exp::SetDatabases(zq::db::Database& kesk, zq::db::Database& firma) {
    m_kesk = &kesk;
    m_firma = &firma;
    trKesk = std::make_unique<Transaction>(kesk, TransactionOptions::readCommittedNoWait());
    trFirma = std::make_unique<Transaction>(firma, TransactionOptions::readCommittedNoWait());
    if (McdsSelectSql.isEmpty())
        McdsSelectSql = kQueueColumns;
    AlatesKuupMin = QDate(2020, 1, 1);
    HeadId = 0;
    AlatesKuup = AlatesKuupMin;
    KuniKuup = QDate::currentDate();
    DokTyypFilter = QStringLiteral("MYA;PAL");
    TehLiikFilter = QStringLiteral("M.1ARVESL;P.VM.1");
}

// The filters are the user's search criteria: the converter quotes every
// value, so a criterion can never change the statement around it.
QString TdmXBRL_IoT_Exp::BuildEntryQuery() {
    // The corrected date is written back to the member, so the caller sees the range really used:
    // 1 May 2019 becomes 1 January 2020.
    if (!AlatesKuup.isValid() || AlatesKuup < AlatesKuupMin)
        AlatesKuup = AlatesKuupMin;
    QString sql = QStringLiteral("select * from KANDE_HEAD KH1 where KH1.STATE=0");
    sql += QStringLiteral("\nand ") +
           zq::util::DateRangeToSql(QStringLiteral("KH1.KANDE_KUUP"), AlatesKuup, KuniKuup);
    // An empty filter adds no condition at all. The brackets keep a list of alternatives, such as
    // the default "MYA;PAL", together as one term among the other conditions.
    if (!DokTyypFilter.isEmpty())
        sql += QStringLiteral("\nand (") +
               zq::util::FilterExprToSql(DokTyypFilter, QStringLiteral("KH1.DOK_TYYP"), true,
                                         zq::util::fvkText) +
               u')';
    if (!TehLiikFilter.isEmpty())
        sql += QStringLiteral("\nand (") +
               zq::util::FilterExprToSql(TehLiikFilter, QStringLiteral("KH1.TEH_LIIK"), true,
                                         zq::util::fvkText) +
               u')';
    // The entry's id narrows the search but does not replace the other conditions: the entry must
    // still have state 0 and a date within the range.
    if (HeadId >= 1)
        sql += QStringLiteral("\nand KH1.HEAD_ID = ") + QString::number(HeadId);
    return sql;
}

// Runs one SELECT and copies its result, so the rows stay usable after the query object is gone.
// Both the entry, company and queue reads go through it, and the caller picks the transaction and
// so the database.
std::vector<McdsRow> TdmXBRL_IoT_Exp::select(Transaction& tr, const QString& sql, const QVariantMap& params) {
    Query q(tr, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    std::vector<McdsRow> rows;
    while (q.next()) {
        McdsRow r;
        // Column names are stored in upper case, so lookups must use upper case too. A NULL
        // becomes an invalid QVariant whatever the column's type.
        for (int i = 0; i < q.fieldCount(); ++i)
            r.insert(q.fieldInfo(i).alias.toUpper(), q.isNull(i) ? QVariant() : q.value(i));
        rows.push_back(std::move(r));
    }
    return rows;
}

void TdmXBRL_IoT_Exp::OpenData(bool closeFirst) {
    if (closeFirst)
        CloseData();
    // Without closeFirst a second call keeps the rows already read, even if the filters have
    // changed since. Pass true to read again.
    if (m_open)
        return;
    m_heads = select(*trFirma, BuildEntryQuery(), {});
    m_current = 0;
    m_omaFirma.clear();
    m_hasOmaFirma = false;
    // The company's row is optional at this point: without a company code, or when the code
    // matches no row, m_hasOmaFirma stays false.
    if (!FirKood.trimmed().isEmpty())
        loadCompany();
    // The active user is known by KasKood; the document takes nothing from
    // the user's row, so it is not read.
    m_open = true;
}

void TdmXBRL_IoT_Exp::loadCompany() {
    const auto rows =
        select(*trKesk,
               QStringLiteral(
                   "select AADR, EPOST, FAX, JUHT_NIMI, JUHT_PERE, NIMI, OMVORM, POSTAADR, REGNR, TELEFON, "
                   "KONTORIAADR, PREFIKS, FIR_KOGUNIMI, WWW, FIR_KOOD, KMREGNR, KMREG_KUUP, RIIGI_KOOD "
                   "from FIRMAD where FIR_KOOD = :FIR_KOOD"),
               {{QStringLiteral("FIR_KOOD"), FirKood.trimmed()}});
    m_hasOmaFirma = !rows.empty();
    if (m_hasOmaFirma)
        m_omaFirma = rows.front();
    // "nulls last" puts the row of this KplaanId before the general one, whose KPLAAN_ID is null,
    // and "first 1" takes the winner. With both present the specific row is used; with only the
    // general row, that one is.
    const auto scheme = select(*trKesk,
                               QStringLiteral("select first 1 PARAM_STR_VALUE from YLD_PARAMS "
                                              "where PARAM_NAME = 'MCDS_ENTITY_SCHEME' "
                                              "and (KPLAAN_ID = :KPLAAN_ID or KPLAAN_ID is null) "
                                              "order by KPLAAN_ID nulls last"),
                               {{QStringLiteral("KPLAAN_ID"), KplaanId.trimmed()}});
    // An absent or blank parameter leaves EntitySchemeUri as it was.
    if (!scheme.empty() && !text(scheme.front(), "PARAM_STR_VALUE").trimmed().isEmpty())
        EntitySchemeUri = text(scheme.front(), "PARAM_STR_VALUE").trimmed();
}

// Drops the rows read and ends the company transaction, but keeps the criteria, so OpenData(true)
// can reread with the same ones. The pointer test comes first, and repeated calls do no harm.
void TdmXBRL_IoT_Exp::CloseData() {
    m_heads.clear();
    m_omaFirma.clear();
    m_hasOmaFirma = false;
    m_open = false;
    if (trFirma && trFirma->isActive())
        trFirma->rollback();
}

// Builds the queue SELECT and fills params to match it. Ids that are not positive add no
// condition: (7, 0) looks up entry 7, (0, 9) looks up queue row 9, and (0, 0) selects every row of
// the company. The company condition is always there, so rows of other companies are not found by
// id. The order makes the first row the one with the lowest queue id.
QString TdmXBRL_IoT_Exp::queueSelect(int headId, int queueId, QVariantMap& params) const {
    QString sql = McdsSelectSql + QStringLiteral(" where FIR_KOOD = :FIR_KOOD");
    params.insert(QStringLiteral("FIR_KOOD"), FirKood.trimmed());
    if (headId > 0) {
        sql += QStringLiteral(" and KANDE_HEAD_ID = :KANDE_HEAD_ID");
        params.insert(QStringLiteral("KANDE_HEAD_ID"), headId);
    }
    if (queueId > 0) {
        sql += QStringLiteral(" and MCDS_QUEUE_ID = :MCDS_QUEUE_ID");
        params.insert(QStringLiteral("MCDS_QUEUE_ID"), queueId);
    }
    return sql + QStringLiteral(" order by MCDS_QUEUE_ID");
}

int TdmXBRL_IoT_Exp::GetQueueState(int headId, int queueId, const McdsQueueStateOut& out) {
    QVariantMap params;
    const QString sql = queueSelect(headId, queueId, params);
    const auto rows = select(*trKesk, sql, params);
    if (rows.empty()) {
        // Only the status text is set when no row matches; the other outputs keep what the caller
        // had in them, so they should be initialised before the call.
        if (out.statusText)
            *out.statusText = QStringLiteral("Not found");
        return 0;
    }
    const McdsRow& r = rows.front();
    if (out.statusText)
        *out.statusText = text(r, "MCDS_STATUS_TEXT");
    if (out.eInvoiceStatus)
        *out.eInvoiceStatus = integer(r, "E_INVOICE_STATUS");
    if (out.sessionId)
        *out.sessionId = text(r, "MCDS_SESSION_ID");
    if (out.entryId)
        *out.entryId = text(r, "MCDS_ENTRY_ID");
    // The result is the first row's status. As 0 also stands for a missing row, callers treat 0 as
    // "not queued".
    return integer(r, "MCDS_STATUS");
}

int TdmXBRL_IoT_Exp::NewQueueId() {
    // A generator's step is not undone by a rollback, so an id that is drawn and then not used
    // leaves a gap.
    return int(zq::db::generatorValue(*trKesk, QStringLiteral("GEN_MCDS_QUEUE_ID")));
}

// The row is inserted or rewritten in one statement and committed only after
// it went in whole; a failure rolls the central transaction back.
int TdmXBRL_IoT_Exp::PutToQueue(int queueId, int headId, QString& message, const QByteArray& document,
                                bool eInvoice, int version) {
    // An entry whose state is not 0 is left untouched, be it waiting, sent or in error, and that
    // state is returned with its status text in message. A return of 1 thus means that the row
    // waits in the queue, whether it was put there now or earlier.
    if (headId >= 1) {
        const int state = GetQueueStateOfEntry(headId, {.statusText = &message});
        if (state != 0)
            return state;
    }
    if (queueId < 1)
        return 0;
    // The lookup above may have left its status text in message, which must not pass for an error
    // once the row is written.
    message.clear();
    QVariantMap params;
    // The entry's id takes precedence over the queue id, so an entry that already has a row gets
    // that row rewritten instead of a second one.
    const QString sql = headId > 0 ? queueSelect(headId, 0, params) : queueSelect(0, queueId, params);
    try {
        const auto rows = select(*trKesk, sql, params);
        // These values are common to both statements; each branch below adds just the further
        // parameters its own statement names. A version of 0 or less becomes NULL.
        QVariantMap values{{QStringLiteral("KANDE_VERSIOON"), version > 0 ? QVariant(version) : QVariant()},
                           {QStringLiteral("SAADA_E_ARVENA"), eInvoice ? 1 : 0},
                           {QStringLiteral("E_INVOICE_STATUS"), eInvoice ? 1 : 0},
                           {QStringLiteral("DOCUMENT_XML"), QString::fromUtf8(document)}};
        Query q(*trKesk);
        if (rows.empty()) {
            q.setSql(QStringLiteral(
                "insert into MCDS_QUEUE (MCDS_QUEUE_ID, FIR_KOOD, MCDS_STATUS, KANDE_HEAD_ID, "
                "KANDE_VERSIOON, "
                "DOCUMENT_XML, SAADA_E_ARVENA, E_INVOICE_STATUS) values (:MCDS_QUEUE_ID, :FIR_KOOD, 1, "
                ":KANDE_HEAD_ID, :KANDE_VERSIOON, :DOCUMENT_XML, :SAADA_E_ARVENA, :E_INVOICE_STATUS)"));
            values.insert(QStringLiteral("MCDS_QUEUE_ID"), queueId);
            values.insert(QStringLiteral("FIR_KOOD"), FirKood.trimmed());
            values.insert(QStringLiteral("KANDE_HEAD_ID"), headId > 0 ? QVariant(headId) : QVariant());
        } else {
            // A version not given keeps the row's own.
            q.setSql(
                QStringLiteral("update MCDS_QUEUE set MCDS_STATUS = 1, KANDE_VERSIOON = "
                               "coalesce(:KANDE_VERSIOON, KANDE_VERSIOON), "
                               "DOCUMENT_XML = :DOCUMENT_XML, SAADA_E_ARVENA = :SAADA_E_ARVENA, "
                               "E_INVOICE_STATUS = :E_INVOICE_STATUS where MCDS_QUEUE_ID = :MCDS_QUEUE_ID"));
            // The id comes from the row found, which may differ from queueId when the row was
            // looked up by entry.
            values.insert(QStringLiteral("MCDS_QUEUE_ID"), integer(rows.front(), "MCDS_QUEUE_ID"));
        }
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.execute();
        trKesk->commitRetaining();
    } catch (...) {
        if (trKesk->isActive())
            trKesk->rollback();
        // Thrown on after the rollback, so the caller learns of the failure and the transaction is
        // free of the broken write.
        throw;
    }
    return 1;
}

// Gives the first reason why a document cannot be sent, or an empty string when none applies. The
// order decides what the user sees: a document with state 1 and no partner is reported as
// unconfirmed, and the partner is mentioned only once the state is 0.
QString McdsDocumentReason(const McdsDocumentFacts& f) {
    if (f.state != 0)
        return QStringLiteral("Dokument peab olema kinnitatud");
    if (!f.hasPartner)
        return QStringLiteral("Partner määramata");
    if (f.dokTyypKood.trimmed() != QLatin1String("MYA"))
        return QStringLiteral("Sobimatu dokumendiliik (e-arvena saab saata ainult müügiarveid)");
    if (f.makseViis > 0)
        return QStringLiteral("Sobimatu maksetingimus (dokument ei tekita võlga)");
    if (f.tahabLaekumist == 0)
        return QStringLiteral("Sobimatu dokumendiliik (dokument ei tekita võlga)");
    if (!f.entryRowsOpen)
        return QStringLiteral("Ei leia konteeringukannet, konteeri laodokumendid.");
    return {};
}

// Turns a queue row's codes into the text for the user, up to three lines. For status 3, e-invoice
// status -1, entry id "E5" and status text "bad", it gives "Entry already in MCDS. E-invoice
// ERROR", then "entryIdentifier: E5", then "bad". Status 0 has no wording of its own.
QString McdsStatusMessage(int status, int eInvoiceStatus, const QString& entryId, const QString& sessionId,
                          const QString& statusText) {
    QString msg;
    bool error = false;
    if (status == 1) {
        msg = QStringLiteral("Entry already in MCDS Queue, waiting for processing...");
    } else if (status == 2) {
        msg = QStringLiteral("Entry uploaded to MCDS, waiting for processing...");
    } else if (status > 2) {
        msg = QStringLiteral("Entry already in MCDS.");
        // The e-invoice has its own progress, told only after the entry itself has got past status
        // 2. Its failure counts as an error although the entry's status is positive.
        if (eInvoiceStatus != 0) {
            msg += u' ';
            if (eInvoiceStatus == 1)
                msg += QStringLiteral("E-invoice waiting for processing...");
            else if (eInvoiceStatus == 5)
                msg += QStringLiteral("E-invoice TRANSMITTED.");
            else if (eInvoiceStatus < 0) {
                msg += QStringLiteral("E-invoice ERROR");
                error = true;
            }
        }
    } else if (status == -4 || status == -3) {
        msg = QStringLiteral("MCDS ERROR: Entry not valid");
        error = true;
    } else if (status == -2) {
        msg = QStringLiteral("MCDS ERROR: Duplicates not allowed");
        error = true;
    } else if (status == -1) {
        msg = QStringLiteral("XBRL generating ERROR");
        error = true;
    } else if (status < -4) {
        msg = QStringLiteral("ERROR ") + QString::number(status);
        error = true;
    }
    // The session id is shown only while there is no entry id.
    if (!entryId.isEmpty())
        msg += QStringLiteral("\r\nentryIdentifier: ") + entryId;
    else if (!sessionId.isEmpty())
        msg += QStringLiteral("\r\nsessionId: ") + sessionId;
    // The stored status text is added for errors only, so a leftover text does not appear beside a
    // normal state.
    if (error && !statusText.isEmpty())
        msg += QStringLiteral("\r\n") + statusText;
    return msg;
}

// Queues one entry by its id: reads it, looks at its queue state, and only if it is not queued
// builds the document and stores it. Returns true only when this call got the entry into the
// queue; an entry found there already gives false and a message describing its state.
bool SendEntryToMcds(int headId, bool eInvoice, QString* message, const QString& kasKood,
                     const QString& kplaanId, const QString& firKood, zq::db::Database& firma,
                     zq::db::Database& kesk) {
    QString msg;
    bool result = false;
    if (firKood.trimmed().isEmpty() || kplaanId.trimmed().isEmpty() || headId <= 0) {
        msg = QStringLiteral("required params missing");
    } else {
        // Freed on every path, also when an error passes through.
        auto dm = std::make_unique<TdmXBRL_IoT_Exp>(nullptr, firma, kesk);
        dm->FirKood = firKood;
        dm->KplaanId = kplaanId;
        dm->KasKood = kasKood;
        // The constructor has set default filters, which would hide an entry of another document
        // type or transaction. They must be cleared before OpenData builds its query.
        dm->DokTyypFilter.clear();
        dm->TehLiikFilter.clear();
        dm->HeadId = headId;
        dm->OpenData(true);
        if (dm->Entries().empty() || integer(dm->Entries().front(), "HEAD_ID") <= 0) {
            msg = QStringLiteral("Entry not found");
        } else {
            const int version = integer(dm->Entries().front(), "VERSIOON");
            QString entryId, sessionId, statusText;
            // Starts at 0 because the lookup does not set it when there is no queue row.
            int eInvoiceStatus = 0;
            const int status =
                dm->GetQueueStateOfEntry(headId, {&entryId, &sessionId, &statusText, &eInvoiceStatus});
            msg = statusText;
            if (status == 0) {
                // The id is drawn before the document is made, since MakeJournalXml takes it, and
                // the same id then goes to PutToQueue for the new row.
                const int queueId = dm->NewQueueId();
                QByteArray document;
                if (dm->MakeJournalXml(queueId, false, document, nullptr, 0, eInvoice)) {
                    msg.clear();
                    // PutToQueue looks at the entry's state once more, so a row that appeared
                    // since the check above is respected: its state comes back, and any other than
                    // 1 makes the result false.
                    result = dm->PutToQueue(queueId, headId, msg, document, eInvoice, version) == 1;
                }
            } else {
                msg = McdsStatusMessage(status, eInvoiceStatus, entryId, sessionId, statusText);
            }
        }
    }
    // Without a message pointer every text becomes an exception, including the plain notice that
    // the entry is already waiting. With a pointer, the text is handed back and only errors thrown
    // by the steps themselves pass through.
    if (!message) {
        // Success leaves no message, so there is nothing to raise.
        if (!msg.isEmpty())
            throw zq::util::EZQError(msg);
        return result;
    }
    *message = msg;
    return result;
}

} // namespace zq::einvoice
