// One received invoice checked and stored in the register E_ARVE_IMP.
#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/file_names.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "posting/echannels_operators/dmeakerp.h"
#include "posting/einvoice/e_invoice_xml_binding_sums.h"
#include "posting/einvoice_imp/dmearveimp.h"

#include <QDate>
#include <QFileInfo>

namespace zq::einvoice_imp {

using zq::util::DialogAnswer;
using zq::util::EZQError;
using zq::util::getUserDialogs;

namespace {

// A year-month-day text of the format; empty gives no date.
QVariant xmlDate(const QString& text) {
    const QString t = text.trimmed();
    // Blank text gives a null QVariant, which the store binds as SQL NULL; text that is present
    // but is no date throws.
    if (t.isEmpty())
        return QVariant();
    // Only the first ten characters are read, so a time part after the date, as in
    // yyyy-MM-ddT10:00:00, does no harm.
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw EZQError(QStringLiteral("'%1' ei ole sobiv kuupäev").arg(t.left(40)));
    return d;
}

// A sum of the format, "." as the decimal separator; empty gives 0.
zq::Decimal xmlSum(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? zq::Decimal() : zq::Decimal::fromString(t);
}

// A name made only of spaces counts as missing. The fallback treats a type other than DEB as a
// credit invoice.
QString documentNameOf(const zq::einvoice::IXMLInvoice& invoice) {
    const QString name = invoice->InvoiceInformation()->DocumentName();
    if (!name.trimmed().isEmpty())
        return name;
    return invoice->InvoiceInformation()->Type()->type() == QLatin1String("DEB")
               ? QStringLiteral("arve")
               : QStringLiteral("kreeditarve");
}

// The register row of an invoice: its id and whether its session was
// deleted (or is gone).
struct StoredRow {
    int id = 0;
    // True only when the session row exists and its DELETED is NULL. StoreReceivedInvoice asks
    // before overwriting such a row and leaves it in its session.
    bool sessionLive = false;
};

// The invoice id, the seller's register number and the source together identify a row. The same
// invoice received through sources 3 and 4 is therefore stored twice, once for each.
const QString kFindSql = QStringLiteral("SELECT A.E_ARVE_IMP_ID, S.IMP_SESS_ID, S.DELETED FROM E_ARVE_IMP A "
                                        "LEFT JOIN IMP_SESS S ON S.IMP_SESS_ID = A.IMP_SESS_ID "
                                        "WHERE A.INVOICE_ID = :INVOICE_ID AND A.SELLER_REGNUMBER = "
                                        ":SELLER_REGNUMBER AND A.SRC_TYPE_ID = :SRC_TYPE_ID");

// Runs on the prepared query shared by the batch, so the query is closed on both ways out and can
// be opened again for the next invoice.
std::optional<StoredRow> findRow(zq::db::Query& q, const QString& sellerRegNr, const QString& invoiceId,
                                 int kind) {
    q.setParam(QStringLiteral("INVOICE_ID"), invoiceId);
    q.setParam(QStringLiteral("SELLER_REGNUMBER"), sellerRegNr);
    q.setParam(QStringLiteral("SRC_TYPE_ID"), kind);
    q.open();
    if (!q.next()) {
        q.close();
        return std::nullopt;
    }
    // The first test fails when the outer join found no session, the second when the session is
    // marked deleted. The values are copied out before the query is closed.
    const StoredRow row{q.value(0).toInt(), !q.isNull(1) && q.isNull(2)};
    q.close();
    return row;
}

// Whether to overwrite a stored invoice, asking while the remembered answer
// is a single one. Abort ends the whole batch.
bool mayOverwrite(TOverwriteAnswer& answer, const QString& sourceName, const QString& number) {
    // Only the two "all" answers are final. After a plain Yes or No the answer is recorded, but
    // the next stored invoice is asked about again.
    if (answer == TOverwriteAnswer::YesToAll)
        return true;
    if (answer == TOverwriteAnswer::NoToAll)
        return false;
    zq::util::DialogQuestion q;
    q.buttons = zq::util::DialogButtons::YesNoAbortAll;
    q.text = sourceName + QStringLiteral(":\r\narve nr '") + number +
             QStringLiteral("' on juba olemas, kirjutame üle?");
    q.icon = zq::util::MessageKind::Question;
    switch (getUserDialogs().Ask(q)) {
    case DialogAnswer::Yes:
        answer = TOverwriteAnswer::Yes;
        return true;
    case DialogAnswer::YesToAll:
        answer = TOverwriteAnswer::YesToAll;
        return true;
    case DialogAnswer::NoToAll:
        answer = TOverwriteAnswer::NoToAll;
        return false;
    case DialogAnswer::No:
        answer = TOverwriteAnswer::No;
        return false;
    // Abort, or another answer not listed above, leaves by exception, so the caller cannot take it
    // for a No and go on with the next invoice.
    default:
        throw EZQError(QStringLiteral("Toiming katkestatud"));
    }
}

} // namespace

// True means that the invoice may be stored: the buyer is our firm and the seller has a register
// number. StoreReceivedInvoice does not repeat these checks, and the seller's number is part of
// the key it searches by.
bool TdmEArveImp::CheckBuyerAndSeller(const zq::einvoice::IXMLInvoice& invoice, int kind, bool skipForeign,
                                      bool& sentBack) {
    sentBack = false;
    // An invoice for another firm is passed over quietly when skipForeign is set; otherwise it
    // throws.
    if (invoice->regNumber() != m_mainData.GetFirRegNr()) {
        if (skipForeign)
            return false;
        throw EZQError(zq::util::_("Arve pole mõeldud meile: arve saaja reg.number erineb"));
    }
    if (!invoice->InvoiceParties()->SellerParty()->RegNumber().trimmed().isEmpty())
        return true;
    QString reason = zq::util::_("Arvel puudub müüja registrikood");
    const QString number = invoice->InvoiceInformation()->InvoiceNumber();
    // The question needs something to recognise the invoice by, so the invoice id stands in when
    // there is no number.
    const QString reference = number.isEmpty() ? QString(QStringLiteral("invoiceId=") + invoice->invoiceId())
                                               : QString(zq::util::_("Arve nr") + u' ' + number);
    // The kind is tested first, so the question appears only for source 3, where the invoice can
    // be sent back. For other kinds, and when the user declines, the result is false with sentBack
    // still false.
    if (kind == 3 &&
        getUserDialogs().askOkCancel(zq::util::_("VIGA") + QStringLiteral(": ") + reason +
                                         QStringLiteral(": ") + reference + QStringLiteral("\r\n\r\n") +
                                         zq::util::_("Saadame arve tagasi kinnitusringile?"),
                                     QStringLiteral("E-arvete import"))) {
        SendRejectConfirmation(invoice->invoiceId(), reason);
        sentBack = true;
    }
    return false;
}

// Gathers the column values without touching the database. A bad date throws here, before the
// store has written anything.
TReceivedInvoiceValues ReadReceivedInvoice(const zq::einvoice::IXMLInvoice& invoice, int kind,
                                           const QString& attachmentName, const QByteArray& attachment) {
    TReceivedInvoiceValues v;
    const auto seller = invoice->InvoiceParties()->SellerParty();
    const auto info = invoice->InvoiceInformation();
    v.invoiceId = invoice->invoiceId();
    v.sellerRegNr = seller->RegNumber();
    v.invoiceType = info->Type()->type();
    v.documentName = documentNameOf(invoice);
    v.invoiceNumber = info->InvoiceNumber();
    v.contentText = info->InvoiceContentText();
    v.sellerName = seller->Name();
    v.invoiceDate = xmlDate(info->InvoiceDate());
    // Total and currency come from the first sum group. The payment part is asked for the currency
    // only when that group names none; if both are empty, the store writes NULL.
    const auto sums = invoice->InvoiceSumGroup()->Items(0);
    v.totalSum = QVariant::fromValue(xmlSum(sums->TotalSum()));
    v.currency = sums->Currency();
    if (v.currency.isEmpty())
        v.currency = invoice->PaymentInfo()->Currency();
    v.xml = invoice->XML();

    QString name;
    // For kinds 4 to 6 a file delivered beside the invoice wins over one embedded in its XML. For
    // other kinds the passed attachment is ignored and only the embedded one counts.
    if (kind >= 4 && kind <= 6 && !attachment.isEmpty()) {
        v.attachment = attachment;
        name = attachmentName;
    } else if (invoice->HasChildNode(zq::einvoice::AttachmentFileTag)) {
        const auto file = invoice->AttachmentFile();
        // Qt skips characters outside the Base64 alphabet by default, so line breaks in the
        // encoded text do no harm.
        v.attachment = QByteArray::fromBase64(file->FileBase64().toLatin1());
        if (!v.attachment.isEmpty())
            name = file->FileName();
    }
    // A name is kept only together with content. With no usable name, seller 100 and invoice 7
    // give "100_7.pdf"; "arve" becomes "arve.pdf", while "arve.xml" stays as it is.
    if (!v.attachment.isEmpty()) {
        zq::util::MakeValidFileName(name, zq::util::FileNameChars::AlsoPunctuation);
        if (name.isEmpty())
            name = zq::util::validFileName(v.sellerRegNr + u'_' + v.invoiceNumber + QStringLiteral(".pdf"),
                                           zq::util::FileNameChars::AlsoPunctuation);
        else if (QFileInfo(name).suffix().isEmpty())
            name += QStringLiteral(".pdf");
        v.attachmentName = name;
    }
    return v;
}

// Statements kept from one invoice to the next, so that a batch does not prepare them again for
// every row. They are bound to the transaction given at construction.
struct TdmEArveImp::BatchStatements {
    explicit BatchStatements(zq::db::Transaction& tr)
        : find(tr, kFindSql) {}
    // The insert or the update, each prepared once.
    zq::db::Query& write(zq::db::Transaction& tr, const QString& sql) {
        // Looked up by the full SQL text. StoreReceivedInvoice has two fixed texts, so the list
        // stays at two entries at most.
        for (auto& [text, q] : writes)
            if (text == sql)
                return *q;
        writes.emplace_back(sql, std::make_unique<zq::db::Query>(tr, sql));
        // The queries are held by pointer, so a reference handed out earlier stays valid when the
        // vector grows.
        return *writes.back().second;
    }
    zq::db::Query find;
    std::vector<std::pair<QString, std::unique_ptr<zq::db::Query>>> writes;
};

// Built at first use; after dropStatements the next call prepares a new set on the current import
// transaction.
TdmEArveImp::BatchStatements& TdmEArveImp::statements() {
    if (!m_statements)
        m_statements.reset(new BatchStatements(trImport()));
    return *m_statements;
}

void TdmEArveImp::dropStatements() {
    m_statements.reset();
}

TdmEArveImp::~TdmEArveImp() {
    // Done in the destructor body, so the queries go before the object's other members are
    // destroyed.
    dropStatements();
}

void TdmEArveImp::BatchStatementsFree::operator()(BatchStatements* statements) const {
    // The struct is defined only in this file, so the delete has to stand here, where the type is
    // complete.
    delete statements;
}

// False means that the user kept the stored row and nothing was written. The method does not
// commit at its end; that is left to the caller.
bool TdmEArveImp::StoreReceivedInvoice(const zq::einvoice::IXMLInvoice& invoice, int kind,
                                       const QString& attachmentName, const QByteArray& attachment,
                                       TOverwriteAnswer& answer, bool& overwritten, int& sessionId,
                                       const QString& sourceName) {
    zq::db::Transaction& tr = trImport();
    const QString sellerRegNr = invoice->InvoiceParties()->SellerParty()->RegNumber();
    const QString number = invoice->InvoiceInformation()->InvoiceNumber();
    BatchStatements& st = statements();
    const std::optional<StoredRow> row = findRow(st.find, sellerRegNr, invoice->invoiceId(), kind);
    // Set before the question, so it is true also when the user then refuses and the row stays
    // unchanged.
    overwritten = row.has_value();
    // The question is asked only for a row of a live session from a source other than 3. Source 3
    // and rows of a deleted session are overwritten without asking.
    if (row && kind != 3 && row->sessionLive && !mayOverwrite(answer, sourceName, number))
        return false;

    // Read before a session is started, so an invoice with a bad date does not leave an empty
    // session behind.
    const TReceivedInvoiceValues v = ReadReceivedInvoice(invoice, kind, attachmentName, attachment);
    // These are the parameters that both statements share. Each branch below adds its own, and the
    // names must match the SQL.
    QVariantMap values{
        {QStringLiteral("INVOICE_TYPE"), v.invoiceType},
        {QStringLiteral("DOCUMENT_NAME"), v.documentName},
        {QStringLiteral("INVOICE_DATE"), v.invoiceDate},
        {QStringLiteral("INVOICE_NUMBER"), v.invoiceNumber},
        {QStringLiteral("INVOICE_CONTENT_TEXT"), v.contentText},
        {QStringLiteral("SELLER_NAME"), v.sellerName},
        {QStringLiteral("TOTAL_SUM"), v.totalSum},
        {QStringLiteral("VAL_KOOD"), v.currency.isEmpty() ? QVariant() : QVariant(v.currency)},
        {QStringLiteral("E_ARVE_XML"), v.xml},
        {QStringLiteral("SRC_TYPE_ID"), kind},
        // An overwritten row loses an attachment the new intake has not.
        {QStringLiteral("NAME"), v.attachment.isEmpty() ? QVariant() : QVariant(v.attachmentName)},
        {QStringLiteral("BIN"), v.attachment.isEmpty() ? QVariant() : QVariant(v.attachment)},
    };
    // The first invoice to get this far starts the session and hands its id back through
    // sessionId; later calls given that id join the same session.
    if (sessionId == 0)
        sessionId = AlustaImpSessioon(sourceName, ImportSessionType(kind));
    QString sql;
    if (row) {
        // IMPORTED and TEE_DOK_KANNE go back to the values of a new row, which also undoes the 0
        // set by ErpDocRejectConfirmation. A NULL session parameter makes COALESCE keep the row's
        // own session; with 12 the row moves to session 12. The cast gives the bare parameter a
        // type.
        sql = QStringLiteral(
            "UPDATE E_ARVE_IMP SET INVOICE_TYPE = :INVOICE_TYPE, DOCUMENT_NAME = :DOCUMENT_NAME, "
            "INVOICE_DATE = :INVOICE_DATE, INVOICE_NUMBER = :INVOICE_NUMBER, "
            "INVOICE_CONTENT_TEXT = :INVOICE_CONTENT_TEXT, SELLER_NAME = :SELLER_NAME, "
            "TOTAL_SUM = :TOTAL_SUM, VAL_KOOD = :VAL_KOOD, E_ARVE_XML = :E_ARVE_XML, "
            "SRC_TYPE_ID = :SRC_TYPE_ID, IMPORTED = NULL, TEE_DOK_KANNE = 1, "
            "E_ARVE_ATTACH_FILENAME = :NAME, E_ARVE_ATTACH_BIN = :BIN, "
            "IMP_SESS_ID = COALESCE(CAST(:IMP_SESS_ID AS INTEGER), IMP_SESS_ID) "
            "WHERE E_ARVE_IMP_ID = :ID");
        // An overwritten row of a live session keeps its session.
        values.insert(QStringLiteral("IMP_SESS_ID"), row->sessionLive ? QVariant() : QVariant(sessionId));
        values.insert(QStringLiteral("ID"), row->id);
    } else {
        sql = QStringLiteral(
            "INSERT INTO E_ARVE_IMP (E_ARVE_IMP_ID, INVOICE_ID, SELLER_REGNUMBER, INVOICE_TYPE, "
            "DOCUMENT_NAME, INVOICE_DATE, INVOICE_NUMBER, INVOICE_CONTENT_TEXT, SELLER_NAME, "
            "TOTAL_SUM, VAL_KOOD, E_ARVE_XML, SRC_TYPE_ID, IMPORTED, TEE_DOK_KANNE, IMP_SESS_ID, "
            "E_ARVE_ATTACH_FILENAME, E_ARVE_ATTACH_BIN) "
            "VALUES (:ID, :INVOICE_ID, :SELLER_REGNUMBER, :INVOICE_TYPE, :DOCUMENT_NAME, "
            ":INVOICE_DATE, :INVOICE_NUMBER, :INVOICE_CONTENT_TEXT, :SELLER_NAME, :TOTAL_SUM, "
            ":VAL_KOOD, :E_ARVE_XML, :SRC_TYPE_ID, NULL, 1, :IMP_SESS_ID, :NAME, :BIN)");
        // The generator works outside the transaction, so a rolled back insert leaves a gap in the
        // ids.
        values.insert(QStringLiteral("ID"),
                      int(zq::db::generatorValue(tr, QStringLiteral("GEN_E_ARVE_IMP_ID"))));
        // The invoice id and the seller's number are bound only here: the update found its row by
        // them and does not change them.
        values.insert(QStringLiteral("INVOICE_ID"), v.invoiceId);
        values.insert(QStringLiteral("SELLER_REGNUMBER"), v.sellerRegNr);
        values.insert(QStringLiteral("IMP_SESS_ID"), sessionId);
    }
    // The query may still hold the values of the previous invoice. The map covers every parameter
    // of its statement, with nulls where a value is missing, so none of them carries over.
    zq::db::Query& q = st.write(tr, sql);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.execute();
    return true;
}

// The link of a row to the stock document the warehouse program made of
// it: kept pending until the document is confirmed, then stored.
void TdmEArveImp::StoreStockDocumentLink(int eArveImpId, int headId, bool now) {
    if (!now) {
        // Only one head id is held and the register row is not noted with it, so the confirming
        // call must pass both ids again.
        PendingStockDocumentHeadId = headId;
        return;
    }
    zq::db::Query q(
        trImport(),
        QStringLiteral("UPDATE E_ARVE_IMP SET L_DOK_HEAD_ID = :HEAD_ID WHERE E_ARVE_IMP_ID = :ID"));
    q.setParam(QStringLiteral("HEAD_ID"), headId);
    q.setParam(QStringLiteral("ID"), eArveImpId);
    q.execute();
    // Committed before the centre is told, so the link stays stored if that call fails. The
    // pending id is cleared before it for the same reason.
    commitImport();
    PendingStockDocumentHeadId = 0;
    // Must follow the update: it reads the row again and finds the stock document's number through
    // the new link.
    RegistreeriErpDokNr(eArveImpId);
}

} // namespace zq::einvoice_imp
