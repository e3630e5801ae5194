/*
 * Writes one e-invoice file from start to finish and keeps the document log in step with it. A run
 * takes a file id, starts the document with that id in its header, forms the file name in two
 * parts, and has the footer filled and the file saved once the count and total are known. The log
 * rows wait in their own transaction meanwhile, so the caller commits them only after the delivery
 * has returned true.
 */
#include "warehouse/einvoice/earvefail.h"

#include "core/db/query.h"
#include "core/util/error.h"
#include "ui/framework/xml_values.h"

#include <QDir>

namespace zq::einvoice {

using zq::util::EZQError;

IXMLE_Invoice UusEArveFail(const QString& fileId, const QDate& date, bool test) {
    const IXMLE_Invoice root = NewE_Invoice();
    root->OwnerDocument()->setIndented(true);
    root->SetAttributeNS(QStringLiteral("xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"),
                         QStringLiteral("noNamespaceSchemaLocation"), E_InvoiceSchemaLocation);
    const IXMLHeader header = root->Header();
    if (test)
        header->Set_Test(QStringLiteral("YES"));
    header->Set_Date(zq::ui::DateToXmlStr(date));
    header->Set_FileId(fileId);
    header->Set_Version(E_InvoiceVersion);
    return root;
}

// Either kind of trailing separator is accepted, so "D:/docs" and "D:/docs/" both give
// "D:/docs/e-arved/". A blank setting raises an error instead of yielding a path relative to the
// working directory.
QString EInvoiceFolder(const QString& documentsFolder) {
    QString folder = documentsFolder.trimmed();
    if (folder.isEmpty())
        throw EZQError(QStringLiteral("Firmadokumentide kataloog määramata!"));
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    return folder + QStringLiteral("e-arved/");
}

// The folder is joined as it stands, so it must already end in a separator, as EInvoiceFolder
// returns it. Code "123", 5 March 2024, id "17" and test mode give
// "123.INVOICES.20240305.17_TEST"; with documents 5 to 9 the tail then adds ".5-9.xml".
QString EInvoiceFileName(const QString& folder, const QString& companyCode, const QDate& date,
                         const QString& fileId, bool test) {
    return folder + companyCode.trimmed() + QStringLiteral(".INVOICES.") +
           date.toString(QStringLiteral("yyyyMMdd")) + u'.' + fileId +
           (test ? QStringLiteral("_TEST") : QString());
}

QString EInvoiceFileNameTail(qint64 lowestNumber, qint64 highestNumber) {
    return u'.' + QString::number(lowestNumber) + u'-' + QString::number(highestNumber) +
           QStringLiteral(".xml");
}

// RDB$DATABASE holds exactly one row, so the generator steps once per call. Generators work
// outside transaction control: an id taken for a run that later fails is not given back, and the
// numbering may have gaps.
qint64 NewEInvoiceFileId(zq::db::Database& company) {
    zq::db::Transaction tr(company);
    tr.start();
    zq::db::Query q(tr, QStringLiteral("SELECT GEN_ID(GEN_E_ARVE_XML_FILE_ID, 1) FROM RDB$DATABASE"));
    q.execute();
    const qint64 id = q.value(0).toLongLong();
    tr.commit();
    return id;
}

bool SaadaEArveFail(const IXMLE_Invoice& document, int invoiceCount, const zq::Decimal& totalAmount,
                    EInvoiceSendMode mode, const QString& fileName) {
    // The delivery keeps its own hold on the document for as long as it runs.
    const IXMLE_Invoice held = document;
    // The mode is checked before the footer is touched, so a refused mode leaves the document
    // unchanged. A mode added without a case here would go on to the file branch.
    switch (mode) {
    case EInvoiceSendMode::File:
        break;
    case EInvoiceSendMode::InvoiceCentre:
    case EInvoiceSendMode::StateService:
    case EInvoiceSendMode::Billberry:
    case EInvoiceSendMode::SecondBillberry:
        throw EZQError(
            QStringLiteral("E-arvete saatmine e-Arvekeskusesse ja e-arvete operaatorile pole selles "
                           "programmis veel võimalik; salvestage e-arved faili"));
    }
    const IXMLFooter footer = held->Footer();
    // The count is clamped before the unsigned conversion, which would turn -1 into 4294967295.
    footer->Set_TotalNumberInvoices(quint32(std::max(invoiceCount, 0)));
    footer->Set_TotalAmount(zq::ui::DecimalToXmlStr(totalAmount, 2, false));
    if (!fileName.isEmpty())
        held->OwnerDocument()->SaveToFile(fileName);
    return true;
}

EInvoiceRunLog::EInvoiceRunLog(zq::db::Database& company)
    : m_tr(company) {}

EInvoiceRunLog::~EInvoiceRunLog() {
    if (m_tr.isActive())
        m_tr.rollback();
}

// The transaction starts with the first row, so a run that logs nothing never opens one, and
// commit and rollback then do nothing.
void EInvoiceRunLog::add(int lDokHeadId, int action, const QString& explanation) {
    m_tr.ensureStarted();
    zq::db::Query q(m_tr, QStringLiteral("INSERT INTO L_DOK_LOG (L_DOK_HEAD_ID, TOIMING, SELGITUS) "
                                         "VALUES (:DOK_ID, :TOIMING, :SELGITUS)"));
    q.setParam(QStringLiteral("DOK_ID"), lDokHeadId);
    q.setParam(QStringLiteral("TOIMING"), action);
    q.setParam(QStringLiteral("SELGITUS"),
               explanation.isEmpty() ? QVariant() : QVariant(explanation.left(500)));
    q.execute();
}

void EInvoiceRunLog::commit() {
    if (m_tr.isActive())
        m_tr.commit();
}

void EInvoiceRunLog::rollback() {
    if (m_tr.isActive())
        m_tr.rollback();
}

} // namespace zq::einvoice
