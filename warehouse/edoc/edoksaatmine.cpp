/*
 * Sends stock documents through the operator's client or writes them as XML files, one dataset row
 * at a time. SaadaEDokumendid checks the mode, settles the folder and walks the rows; a Run
 * object, living for the whole call, decides whether a row qualifies, opens its print data,
 * converts it to XML and hands it to send or save. Run also keeps the count and the failure flag
 * that make up the result. A document is counted and logged only after it has been sent or saved,
 * while a refused send is logged with its error.
 */
#include "warehouse/edoc/edoksaatmine.h"

#include "core/db/dataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/file_names.h"
#include "core/util/file_writer.h"
#include "core/util/user_dialogs.h"
#include "ledger/doklog/ldoklog.h"
#include "posting/docdesc/docdescset.h"
#include "posting/einvoice/earveseaded.h"
#include "posting/print/ldokprint.h"
#include "warehouse/edoc/dmtelemaclient.h"
#include "warehouse/edoc/edokprinterdata.h"
#include "warehouse/edoc/edokument.h"
#include "warehouse/edoc/laodok2telemaxml.h"

#include <QCoreApplication>
#include <QDir>

namespace zq::edoc {

using zq::util::EZQError;
using zq::util::getUserDialogs;
using zq::util::MessageKind;

namespace {

const QString kTelema = QStringLiteral("Telema");
constexpr int kLogSaadetud = 8;    // sent through the EDI operator
constexpr int kLogSalvestatud = 9; // saved as an e-document file

// One log row, committed at once so that the documents handled before a
// later failure stay logged.
void logRow(zq::maindata::TdmMainData& md, int headId, int toiming, const QString& selgitus,
            const QString& errText = {}, const int* status = nullptr) {
    // The transaction is separate from whatever the caller has open and is finished before logRow
    // returns. A null status leaves staatusGiven untouched, which is how saved files are logged
    // without a status.
    zq::db::Transaction tr(md.GetFirmaBaas());
    zq::db::inTransaction(tr, [&] {
        zq::ledger::doklog::TLDokLogRow row;
        row.dokId = headId;
        row.toiming = toiming;
        row.selgitus = selgitus;
        row.errText = errText;
        if (status) {
            row.staatus = *status;
            row.staatusGiven = true;
        }
        zq::ledger::doklog::insertLDokLog(tr, row);
    });
}

// The folder exists or the user has it made; false when the user declined.
bool ensureFolder(const QString& folder) {
    if (QDir(folder).exists())
        return true;
    zq::util::DialogQuestion q;
    q.text =
        QStringLiteral("Ei leia sihtkataloogi '") + folder + QStringLiteral("'. Kas soovite selle luua?");
    q.caption = QStringLiteral("Kinnita");
    q.buttons = zq::util::DialogButtons::OkCancel;
    q.icon = MessageKind::Question;
    q.defaultAnswer = zq::util::DialogAnswer::Ok;
    if (getUserDialogs().Ask(q) != zq::util::DialogAnswer::Ok)
        return false;
    // mkpath also creates missing parent folders. Failure raises instead of returning false,
    // because false means that the user declined and becomes -1 in the caller.
    if (!QDir().mkpath(folder))
        throw EZQError(QStringLiteral("Ei saanud kataloogi '") + folder + QStringLiteral("' luua"));
    return true;
}

// The whole file or none: an existing file of the name is replaced only
// once the new one is whole on disk.
void saveFile(const QString& fileName, const QByteArray& bytes) {
    zq::util::writeFileAtomically(fileName, bytes);
}

class Run {
public:
    // The print data object is built once, with its rewritten queries, and reused for each
    // document. The services and the dataset are held by reference and must outlive the run.
    Run(const TEDokSaatmiseTeenused& s, zq::db::DataSet& ds, EDokSaatmisViis mode, bool allRows)
        : m_s(s)
        , m_ds(ds)
        , m_mode(mode)
        , m_allRows(allRows)
        , m_data(s.mainData) {}

    void setFolder(const QString& folder) {
        // The folder "C:/arved" becomes "C:/arved/", while one that already ends in either slash
        // is kept. An empty folder, as when sending, stays empty and does not turn into the root.
        m_folder = folder;
        if (!m_folder.isEmpty() && !m_folder.endsWith(u'/') && !m_folder.endsWith(u'\\'))
            m_folder += u'/';
        m_prefix = m_s.mainData.GetFirKood().trimmed() + u'_';
    }
    // False when the run is to stop after this row.
    bool document();
    int count() const { return m_count; }
    bool failed() const { return m_failed; }

private:
    bool accepted();
    bool send(int headId, const QByteArray& xml);
    void save(int headId, const QByteArray& xml);

    const TEDokSaatmiseTeenused& m_s;
    zq::db::DataSet& m_ds;
    EDokSaatmisViis m_mode;
    bool m_allRows;
    EDokPrinterData m_data;
    QStringList m_messages; // the writer's, for the whole run
    QString m_lastTehLiik;
    bool m_haveLast = false;
    QString m_folder, m_prefix;
    int m_count = 0;
    bool m_failed = false;
};

bool Run::accepted() {
    if (m_ds.value(QStringLiteral("STATE")).toInt() != 0 ||
        m_ds.value(QStringLiteral("PART_ID")).toInt() <= 0)
        return false;
    const QString tehLiik = m_ds.value(QStringLiteral("TEH_LIIK_KOOD")).toString();
    // The description is looked up only when the transaction type differs from the last accepted
    // one: for types A, A, B it is searched on the first and third rows. A refused type is not
    // remembered, so it can never pass through this shortcut. m_haveLast makes the first row go
    // through the lookup even if its code is empty.
    if (!m_haveLast || tehLiik != m_lastTehLiik) {
        const auto* desc = m_s.print.LeiaLDokKirjeldus(m_ds, nullptr);
        if (!desc || TellOptToEDokTyyp(desc->tellOpt, false) == EDokTyyp::Unknown)
            return false;
    }
    m_lastTehLiik = tehLiik;
    m_haveLast = true;
    return true;
}

bool Run::document() {
    if (!accepted())
        return true;
    const int headId = m_ds.value(QStringLiteral("L_DOK_HEAD_ID")).toInt();
    // Declared before OpenData so that the datasets are closed on every way out, including a
    // failed open and an exception.
    struct Close {
        EDokPrinterData& data;
        ~Close() { data.CloseData(); }
    } close{m_data};
    if (!m_data.OpenData(headId) || m_data.DOKUMENDI_PAIS().isEmpty()) {
        getUserDialogs().ShowMessage(MessageKind::Error,
                                     QStringLiteral("Ei saanud dokumenti nr ") +
                                         m_ds.value(QStringLiteral("DOK_NR")).toString() +
                                         QStringLiteral(" avada"),
                                     QStringLiteral("Viga"));
        return true;
    }
    // The missing account is noticed only once a qualifying document is open, so a run without
    // such documents returns 0 instead of raising.
    if (m_mode == EDokSaatmisViis::TelemaKaudu) {
        if (!m_s.telema)
            throw EZQError(QStringLiteral("No Telema account"));
        m_s.telema->PrepareTelemaClient();
    }
    std::unique_ptr<TEDokDocument> doc;
    if (!TLaoDok2TelemaXML::Convert(doc, &m_messages, m_data.andmed())) {
        getUserDialogs().ShowMessage(MessageKind::Error, m_messages.join(u'\n'), QStringLiteral("Viga"));
        // With allRows the run goes on to the next row after a document the writer refuses. For a
        // single row the flag turns the result into -1.
        if (!m_allRows)
            m_failed = true;
        return true;
    }
    const QByteArray xml = doc->toXml();
    if (m_mode == EDokSaatmisViis::TelemaKaudu)
        return send(headId, xml);
    save(headId, xml);
    return true;
}

bool Run::send(int headId, const QByteArray& xml) {
    TdmTelemaClient& client = *m_s.telema->dmTelemaClient();
    if (client.SendDocument(QString::fromUtf8(xml), QString())) {
        ++m_count;
        const int sent = 1;
        logRow(m_s.mainData, headId, kLogSaadetud, kTelema + QStringLiteral(" ok"), QString(), &sent);
        return true;
    }
    const int status = client.GetResultStatus();
    const QString failure = EDokSaatmiseViga(status, client.GetErrorCode(), client.IsDocumentRejected(),
                                             client.GetErrorMessage());
    // The log row is committed before the dialog opens, so the failure is on record however long
    // the message stays on screen.
    logRow(m_s.mainData, headId, kLogSaadetud, kTelema + QStringLiteral(" ERROR: ") + failure.left(500),
           failure.left(100), &status);
    getUserDialogs().ShowMessage(MessageKind::Error, failure, QStringLiteral("Viga"));
    // False ends the run in both modes, but with allRows the flag stays clear and the caller gets
    // the count of documents sent before the refusal.
    if (!m_allRows)
        m_failed = true;
    return false;
}

void Run::save(int headId, const QByteArray& xml) {
    zq::db::DataSet& head = m_data.DOKUMENDI_PAIS();
    // The number is the user's text: it must not lead out of the folder.
    const QString name =
        zq::util::validFileName(m_prefix + EDokTyypToText(TLaoDok2TelemaXML::GetEDokTyyp(head)) + u'_' +
                                head.value(QStringLiteral("DOK_TEG_NR")).toString() + QStringLiteral(".xml"));
    const QString fileName = m_folder + name;
    // If writing raises, the document is neither counted nor logged.
    saveFile(fileName, xml);
    ++m_count;
    logRow(m_s.mainData, headId, kLogSalvestatud, fileName);
}

} // namespace

QString EDokSaatmiseViga(int status, int errorCode, bool rejected, const QString& message) {
    // Status 3, error 42, rejected and the message "Bad GLN" give "Status 3, Error 42,
    // DocumentRejected=true:" with "Bad GLN" on the next line. The codes stand first so that the
    // shortened copies in the log lose only the end of the message.
    return QStringLiteral("Status ") + QString::number(status) + QStringLiteral(", Error ") +
           QString::number(errorCode) + QStringLiteral(", DocumentRejected=") +
           (rejected ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(":\n") + message;
}

int GetEDokSaatmisViis(int tellOpt, QString& caption, TTelemaClientBinding* telema) {
    const EDokTyyp t = TellOptToEDokTyyp(tellOpt, false);
    if (t == EDokTyyp::Unknown)
        return 0;
    // This case is decided before the client is touched, so InitTelemaClient runs only for types
    // that are really sent. The number returned is the mode SaadaEDokumendid expects.
    if (t == EDokTyyp::Desorder) {
        caption = QStringLiteral("Salvesta EDoc xml failina");
        return int(EDokSaatmisViis::XmlFailina);
    }
    if (!telema || !telema->InitTelemaClient())
        return 0;
    caption = QStringLiteral("Saada Telema kaudu");
    return int(EDokSaatmisViis::TelemaKaudu);
}

int SaadaEDokumendid(const TEDokSaatmiseTeenused& s, zq::db::DataSet& ds, int mode, bool allRows,
                     bool progress) {
    if (!ds.isActive() || ds.isEmpty())
        return 0;
    const auto viis = EDokSaatmisViis(mode);
    if (viis != EDokSaatmisViis::TelemaKaudu && viis != EDokSaatmisViis::XmlFailina)
        return 0;
    QString folder;
    // The folder is settled before the Run exists, so declining it returns -1 with no document
    // opened or logged.
    if (viis == EDokSaatmisViis::XmlFailina) {
        folder =
            s.eArveteKataloog.isEmpty() ? zq::einvoice::GetEArveteKataloog(s.mainData) : s.eArveteKataloog;
        if (folder.trimmed().isEmpty())
            throw EZQError(QStringLiteral("E-arvete kataloog määramata"));
        if (!ensureFolder(folder))
            return -1;
    }
    Run run(s, ds, viis, allRows);
    run.setFolder(folder);
    zq::util::UserDialogs& ui = getUserDialogs();
    const bool bar = allRows && progress;
    // The client's objects and the progress display go whatever ends the run.
    struct End {
        // The guard is declared after run and therefore destroyed before it, which its use of
        // run.count() needs. The channel is released only if something was handled and a client
        // object exists.
        const TEDokSaatmiseTeenused& s;
        const Run& run;
        bool bar;
        ~End() {
            if (run.count() > 0 && s.telema && s.telema->dmTelemaClient())
                s.telema->dmTelemaClient()->ReleaseChannel();
            if (bar)
                getUserDialogs().ProgressFinish();
        }
    } end{s, run, bar};
    if (allRows) {
        ds.first();
        if (bar)
            ui.ProgressStart(QString(), ds.recordCount());
    }
    while (!ds.eof()) {
        const int recNo = ds.recNo();
        const bool goOn = run.document();
        // Without allRows the loop ends after one document and leaves the dataset on its row.
        if (!allRows || !goOn)
            break;
        if (bar)
            ui.progressStep(1);
        // Handling events keeps the window alive during a long run, but a handler may move this
        // same dataset. The record number taken before the document is restored, as next() would
        // otherwise skip or repeat documents.
        QCoreApplication::processEvents();
        if (ds.recNo() != recNo) {
            ds.setRecNo(recNo);
            ui.ShowMessage(MessageKind::Warning, QStringLiteral("Ootamatu reanumbri muutus"), QString());
        }
        ds.next();
    }
    return run.failed() ? -1 : run.count();
}

} // namespace zq::edoc
