// The intake of received e-invoices: files, the e-invoice centre's reply and
// the operator channels' fetch, each one batch stored whole.
#include "posting/einvoice_imp/dmearveimp.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/edisecret.h"
#include "core/util/error.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "posting/echannels/dmearveldajabase.h"
#include "posting/echannels_operators/dmeakerp.h"
#include "posting/echannels_operators/operatorsecrets.h"

#include <QFileInfo>

namespace zq::einvoice_imp {

using zq::util::EZQError;
using zq::util::getUserDialogs;
using zq::util::MessageKind;

namespace {

// Takes received e-invoices from files, the e-invoice centre or the operator channels and stores
// them in the company database, one transaction per batch. ImportEInvoices finds the last bookmark
// of the source, gets the document and hands it to ImportEInvoiceDocument; channel kinds go to
// ImportFromChannels. Both pass each invoice through storeOne and end in finishBatch or
// abandonBatch. m_inBatch holds back the inherited commits between these points, so the invoices,
// the session and its bookmark stand or fall together. The client of the e-invoice centre is made
// on first use and shared until it is freed.
const QString kImportCaption = QStringLiteral("E-arvete import");

void showInfo(const QString& text) {
    getUserDialogs().ShowMessage(MessageKind::Information, text, kImportCaption);
}

// EZQError carries its text as a QString, so that is taken unconverted; what() of other exceptions
// is read as UTF-8.
QString errorText(const std::exception& e) {
    if (const auto* z = dynamic_cast<const EZQError*>(&e))
        return z->message();
    return QString::fromUtf8(e.what());
}

} // namespace

TdmEArveImp::TdmEArveImp(zq::maindata::TdmMainData& mainData, TEArveImpServices services)
    : TdmEDocImpBase(mainData.GetFirmaBaas(), mainData.Kasutaja().UserName)
    , m_mainData(mainData)
    , m_services(std::move(services)) {}

// Base class steps that commit on their own reach this override, so a batch that fails at its
// third invoice can still undo the first two. Outside a batch the base commit runs as usual.
void TdmEArveImp::commitImport() {
    if (!m_inBatch)
        TdmEDocImpBase::commitImport();
}

// A null or invalid value gives an empty text. A kind without a name here is shown as its number,
// so 6 gives "6".
QString TdmEArveImp::SourceTypeText(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.toInt()) {
    case 1:
        return QStringLiteral("failist");
    case 3:
        return QStringLiteral("eak erp");
    case 4:
        return QStringLiteral("e-arveldaja");
    case 5:
        return QStringLiteral("billberry");
    default:
        return QString::number(value.toInt());
    }
}

bool TdmEArveImp::GetLastImportBookmark(int sessionType, QString& bookmark) {
    // Sessions without a bookmark are passed over, and so are deleted ones: deleting the newest
    // session takes the next fetch back to the bookmark before it. With sessions 10 (bookmark A),
    // 11 (none) and 12 (B, deleted) the result is A. The type comes from ImportSessionType, so
    // kinds 4, 5 and 6 share one bookmark.
    zq::db::Query q(trImport(), QStringLiteral("SELECT FIRST 1 IMP_BOOKMARK FROM IMP_SESS WHERE IMP_TYYP = "
                                               ":TYYP AND DELETED IS NULL AND IMP_BOOKMARK IS NOT NULL AND "
                                               "IMP_BOOKMARK <> '' ORDER BY IMP_SESS_ID DESC"));
    q.setParam(QStringLiteral("TYYP"), sessionType);
    q.open();
    if (!q.next())
        return false;
    bookmark = q.value(0).toString();
    return !bookmark.isEmpty();
}

QString TdmEArveImp::GetDocumentsFolder() {
    QString path;
    m_mainData.GetFirmaDokPath(QString(), 0, path, QString(), false, false);
    return path;
}

bool TdmEArveImp::ChooseEInvoiceFiles(QStringList& names) {
    if (m_filesFolder.isEmpty())
        m_filesFolder = GetDocumentsFolder();
    // False covers three cases alike: no window lent, the choice cancelled, and an empty choice.
    if (!m_aken || !m_aken->ChooseFiles(m_filesFolder, names) || names.isEmpty())
        return false;
    // The folder of the first picked file is where the next choice starts; the documents folder
    // serves only until then.
    m_filesFolder = QFileInfo(names.front()).absolutePath();
    return true;
}

zq::echannels::TdmEAK_ERP& TdmEArveImp::GetEakErpClient() {
    // When no client can be made the member stays null, so a later call tries again, for instance
    // after the settings were filled in. The options below are set once, on creation; a changed
    // setting takes effect after FreeEakErpClient.
    if (!m_eakErp) {
        m_eakErp = zq::echannels::CreateEakErpClient(
            m_mainData, zq::util::TEdiSecretProtector::forIniFile(m_mainData.GetMainIniFileName()), nullptr);
        if (!m_eakErp)
            throw EZQError(QStringLiteral("e-Arvekeskuse ERP liidese seaded (võti ja aadress) puuduvad"));
        // The intake reads the company's own invoices: never as an operator.
        m_eakErp->IsOperator = false;
        m_eakErp->BuyInvoiceStateTypes =
            m_mainData.settings().GetSetupParamStr(zq::echannels::EAK_ERP_BUY_INVOICE_STATE_TYPES);
        m_eakErp->CaFile = m_services.eakErpCaFile;
    }
    return *m_eakErp;
}

void TdmEArveImp::FreeEakErpClient() {
    m_eakErp.reset();
}

bool TdmEArveImp::SendRejectConfirmation(const QString& invoiceId, QString& reason) {
    // A reason given by the caller skips the question. A typed text of blanks trims to empty and
    // is asked for again; only cancelling leaves the loop without a reason, before any client is
    // touched.
    while (reason.isEmpty()) {
        zq::util::InputRequest r;
        r.caption = QStringLiteral("Saadame e-arve tagasi kinnitusringile?");
        r.prompt = QStringLiteral("Sisestage tagasisaatmise põhjendus / selgitus");
        QString typed;
        if (!getUserDialogs().inputQuery(r, typed))
            return false;
        reason = typed.trimmed();
    }
    // Only a client made by this call is freed again, on success and on failure. One that was
    // there before may be in use by an intake that holds a reference to it, and freeing it would
    // leave that reference dangling.
    const bool hadClient = m_eakErp != nullptr;
    try {
        const auto& user = m_mainData.Kasutaja();
        // The service names who sent the invoice back; no registry code.
        GetEakErpClient().RejectConfirmation(
            invoiceId, reason, QString(user.EESNIMI + u' ' + user.PERENIMI).trimmed(), QString());
    } catch (...) {
        if (!hadClient)
            FreeEakErpClient();
        throw;
    }
    if (!hadClient)
        FreeEakErpClient();
    return true;
}

// --- the intake -------------------------------------------------------

void TdmEArveImp::ImportEInvoices(int kind, QString& fileName) {
    // The contract kinds turn into an import kind from 4 to 6 here; 0 means there is nothing to
    // import through yet.
    if (kind >= 7 && kind <= 9) {
        kind = StartReceivingContract(kind, false);
        if (kind < 1)
            return;
    }
    QStringList files;
    // A file name given by the caller leaves the list empty, and the loop below then runs exactly
    // once with that name.
    if (kind == 1 && fileName.isEmpty() && !ChooseEInvoiceFiles(files))
        return;
    zq::util::TCursorScope cursor(zq::util::CursorShape::SqlWait);
    // One picked file counts as a single run: its result is shown by ImportEInvoiceDocument itself
    // and summary stays empty.
    const bool several = kind == 1 && files.size() > 1;
    QString summary;
    // The summary so far and the client go whatever way the run ends.
    auto finish = [&] {
        FreeEakErpClient();
        if (!summary.isEmpty())
            showInfo(summary);
    };
    try {
        for (qsizetype i = 0;; ++i) {
            QString bookmark;
            // Read anew on each pass, since the batch before may have committed a session of its
            // own.
            GetLastImportBookmark(ImportSessionType(kind), bookmark);
            zq::einvoice::IXMLE_Invoice document;
            QString sourceName;
            bool skipForeign = false;
            if (kind == 1) {
                if (!files.isEmpty())
                    fileName = files[i];
                document = zq::einvoice::LoadE_Invoice(fileName);
                sourceName = fileName;
            } else if (kind == 3) {
                zq::echannels::TdmEAK_ERP& client = GetEakErpClient();
                const zq::einvoice::IXMLDocument reply = client.BuyInvoiceExport(bookmark);
                if (!reply) {
                    showInfo(QStringLiteral("Uusi e-arveid pole"));
                    break;
                }
                document = zq::einvoice::GetE_Invoice(reply);
                sourceName = client.Url;
                skipForeign = client.IsOperator;
            } else if (kind >= 4 && kind <= 6) {
                // The channel import shows its own result or error, so its return value is not
                // needed here.
                ImportFromChannels(bookmark);
                break;
            } else {
                break;
            }
            QString result;
            const bool ok = ImportEInvoiceDocument(document, kind, sourceName, bookmark,
                                                   several ? &result : nullptr, skipForeign);
            if (several) {
                // On failure result holds the error text, which gets its mark before it joins the
                // summary.
                if (!ok)
                    result = QStringLiteral("VIGA: ") + result;
                summary = zq::util::AppendWithSeparator(
                    summary, QStringLiteral("* ") + sourceName + QStringLiteral(": ") + result,
                    QStringLiteral("\r\n"));
                // The question comes only when another file follows; a failure of the last file is
                // told by the summary alone.
                if (!ok && i + 1 < files.size()) {
                    const bool next = getUserDialogs().askOkCancel(
                        sourceName + QStringLiteral(":\r\n") + result +
                            QStringLiteral("\r\n\r\nJätame vahele ja proovime järgmist?"),
                        kImportCaption, zq::util::DialogAnswer::Ok, MessageKind::Error);
                    if (!next) {
                        // The first file's error is the only line so far and was just shown in the
                        // question, so it is not shown twice. When the second of three files fails
                        // and the user stops, the summary still lists the first two.
                        if (i == 0)
                            summary.clear();
                        break;
                    }
                }
            }
            if (!several || i + 1 >= files.size())
                break;
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

int TdmEArveImp::CheckEInvoiceDocument(const zq::einvoice::IXMLE_Invoice& document) {
    if (!document)
        throw EZQError(zq::util::_("Ei ole sobilik fail"));
    const int count = document->Invoice()->Count();
    // The footer's total must match the invoices actually present: three Invoice elements with a
    // total of 2 refuse the whole document. Zero with a total of 0 passes, and the batch then
    // stores nothing.
    if (document->HasChildNode(QStringLiteral("Footer"))) {
        if (quint32(count) == document->Footer()->TotalNumberInvoices())
            return count;
        throw EZQError(zq::util::_("Ei ole sobilik fail"));
    }
    // Reached only without a Footer, where the document is refused in any case; the version merely
    // chooses the clearer message.
    if (document->Header()->Version() == QLatin1String("1.0"))
        throw EZQError(zq::util::_("E-arve versioon 1.0 ei ole toetatud"));
    throw EZQError(zq::util::_("Ei ole sobilik fail"));
}

QString TdmEArveImp::summaryOf(const Counts& c) {
    QString s = QString::number(c.added) + QStringLiteral(" arve(t) lisatud, ") +
                QString::number(c.overwritten) + QStringLiteral(" arve(t) kirjutatud üle");
    if (c.sentBack > 0)
        s += QStringLiteral(", ") + QString::number(c.sentBack) +
             QStringLiteral(" arve(t) saadetud tagasi kinnitusringile");
    return s;
}

// answer and sessionId are references that travel from invoice to invoice, so a remembered answer
// and the opened session hold for the following ones. An invoice that is skipped, or that
// StoreReceivedInvoice reports as not stored, raises neither added nor overwritten.
void TdmEArveImp::storeOne(const zq::einvoice::IXMLInvoice& invoice, int kind, const QString& attachmentName,
                           const QByteArray& attachment, TOverwriteAnswer& answer, int& sessionId,
                           const QString& sourceName, bool skipForeign, Counts& counts) {
    bool sentBack = false;
    if (!CheckBuyerAndSeller(invoice, kind, skipForeign, sentBack)) {
        if (sentBack)
            ++counts.sentBack;
        return;
    }
    bool overwritten = false;
    if (StoreReceivedInvoice(invoice, kind, attachmentName, attachment, answer, overwritten, sessionId,
                             sourceName))
        ++(overwritten ? counts.overwritten : counts.added);
}

void TdmEArveImp::finishBatch(bool started, int sessionId, const QString& bookmark) {
    dropStatements();
    zq::db::Transaction& tr = trImport();
    if (!tr.isActive()) {
        m_inBatch = false;
        return;
    }
    // The session is closed while m_inBatch is still set, so a commitImport on the way does
    // nothing and the bookmark goes out with the invoices in the commit below. Without a session
    // id no bookmark is written.
    if (sessionId > 0)
        LopetaImpSessioon(true, bookmark, QString());
    m_inBatch = false;
    // A transaction the batch began is ended here; one that was already active belongs to the
    // caller and stays open after the commit.
    if (started)
        tr.commit();
    else
        tr.commitRetaining();
}

void TdmEArveImp::abandonBatch(bool started) {
    dropStatements();
    m_inBatch = false;
    zq::db::Transaction& tr = trImport();
    if (!tr.isActive())
        return;
    // The same ownership rule as in finishBatch: the caller's transaction is rolled back but stays
    // usable.
    if (started)
        tr.rollback();
    else
        tr.rollbackRetaining();
}

bool TdmEArveImp::ImportEInvoiceDocument(const zq::einvoice::IXMLE_Invoice& document, int kind,
                                         const QString& sourceName, QString& bookmark, QString* resultText,
                                         bool skipForeign) {
    // Must be read before the first statement of the batch, which may start the transaction and
    // hide who owns it.
    const bool started = !trImport().isActive();
    int sessionId = 0;
    Counts counts;
    try {
        // A null document passes this line and is refused by CheckEInvoiceDocument, so it ends in
        // the same error path as an unsuitable file.
        if (document)
            document->OwnerDocument()->SetReadView(true);
        const int count = CheckEInvoiceDocument(document);
        m_inBatch = true;
        // Begins anew for each document, so a "yes to all" given for one file does not carry over
        // to the next.
        TOverwriteAnswer answer = TOverwriteAnswer::Yes;
        for (int i = 0; i < count; ++i)
            storeOne(document->Invoice()->Items(i), kind, QString(), QByteArray(), answer, sessionId,
                     sourceName, skipForeign, counts);
        finishBatch(started, sessionId, bookmark);
    } catch (const std::exception& e) {
        abandonBatch(started);
        // The error stops here: the caller learns of it by false, and through resultText when it
        // collects several results.
        if (!resultText)
            getUserDialogs().Error(errorText(e), kImportCaption);
        else
            *resultText = errorText(e);
        return false;
    }
    const QString summary = summaryOf(counts);
    if (resultText)
        *resultText = summary;
    else
        showInfo(sourceName + QStringLiteral(":\r\n") + summary);
    return true;
}

bool TdmEArveImp::ImportFromChannels(QString& bookmark) {
    zq::echannels::TdmEArveldajaBase* channels = m_services.channels();
    if (!channels)
        throw EZQError(QStringLiteral("E-arvete kanalid puuduvad"));
    zq::echannels::TMyInvoiceList items;
    // The bookmark moves with the fetch; the batch keeps it only when it is
    // committed.
    QString next = bookmark;
    if (!channels->FetchReceivedInvoices(m_mainData.GetFirRegNr(), next, items)) {
        showInfo(QStringLiteral("Uusi e-arveid pole"));
        return false;
    }
    const bool started = !trImport().isActive();
    int sessionId = 0;
    Counts counts;
    try {
        m_inBatch = true;
        // All items share one session and one transaction; a single item without an invoice
        // document undoes the whole fetch.
        for (const zq::echannels::TMyInvoiceListItem& item : items) {
            if (!item.Invoice)
                throw EZQError(zq::util::_("Ei ole sobilik fail"));
            item.Invoice->OwnerDocument()->SetReadView(true);
            const int count = CheckEInvoiceDocument(item.Invoice);
            TOverwriteAnswer answer = TOverwriteAnswer::Yes;
            for (int i = 0; i < count; ++i)
                storeOne(item.Invoice->Invoice()->Items(i), item.SourceType > 0 ? item.SourceType : 4,
                         item.AttachmentFileName, item.Attachment, answer, sessionId, ChannelFetchSourceName,
                         true, counts);
        }
        finishBatch(started, sessionId, next);
    } catch (const std::exception& e) {
        abandonBatch(started);
        getUserDialogs().Error(errorText(e), kImportCaption);
        return false;
    }
    bookmark = next;
    showInfo(ChannelFetchSourceName + QStringLiteral(":\r\n") + summaryOf(counts));
    return true;
}

} // namespace zq::einvoice_imp
