// What the received e-invoices window does with one register row: the
// stored invoice, its attached file, and the e-invoice centre's booking and
// send-back of an invoice of source 3.
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/file_names.h"
#include "posting/echannels_operators/dmeakerp.h"
#include "posting/einvoice_imp/dmearveimp.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libxml/tree.h>

namespace zq::einvoice_imp {

using zq::util::EZQError;

namespace {

// The row as the list shows it, with the numbers of the valid versions of
// its entry and stock document.
struct RegisterRow {
    // The initial values stand for SQL NULL. The states start at -1 because 0 is a real document
    // state, which RegistreeriErpDokNr tests for.
    int srcType = 0;
    QString invoiceId;
    QByteArray xml;
    bool hasAttachment = false;
    QByteArray attachment;
    QString fileName;
    QString saveName;
    int teeDokKanne = 1;
    int kandeNr = 0, kandeState = -1, lDokNr = 0, lDokState = -1;
};

// Throws when the id is unknown, so callers never get a half-filled row. The whole row is read,
// with the XML and the attachment bytes, even when a caller needs just one flag.
RegisterRow readRow(zq::db::Transaction& tr, int id) {
    // The row stores the head id of one version of a document. KH1 and LH1 turn that id into a
    // document number, and KH2 and LH2 find the version of that number in state 0, 2 or 5. Stock
    // documents are matched on type as well as number. The outer joins keep the register row when
    // there is no document or no such version.
    zq::db::Query q(
        tr,
        QStringLiteral(
            "SELECT A.SRC_TYPE_ID, A.INVOICE_ID, A.E_ARVE_XML, A.E_ARVE_ATTACH_BIN, "
            "A.E_ARVE_ATTACH_FILENAME, "
            "A.E_ARVE_ATTACH_SAVENAME, A.TEE_DOK_KANNE, KH2.KANDE_NR, KH2.STATE, LH2.DOK_NR, LH2.STATE "
            "FROM E_ARVE_IMP A "
            "LEFT JOIN KANDE_HEAD KH1 ON KH1.HEAD_ID = A.KANDE_HEAD_ID "
            "LEFT JOIN KANDE_HEAD KH2 ON KH2.KANDE_NR = KH1.KANDE_NR AND KH2.STATE IN (0, 2, 5) "
            "LEFT JOIN L_DOK_HEAD LH1 ON LH1.L_DOK_HEAD_ID = A.L_DOK_HEAD_ID "
            "LEFT JOIN L_DOK_HEAD LH2 ON LH2.DOK_NR = LH1.DOK_NR AND LH2.DOK_TYYP_KOOD = LH1.DOK_TYYP_KOOD "
            "AND LH2.STATE IN (0, 2, 5) WHERE A.E_ARVE_IMP_ID = :ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    if (!q.next())
        throw EZQError(QStringLiteral("Vastuvõetud e-arvet ei leitud (id %1)").arg(id));
    RegisterRow r;
    r.srcType = q.isNull(0) ? 0 : q.value(0).toInt();
    r.invoiceId = q.value(1).toString();
    r.xml = q.value(2).toString().toUtf8();
    // Kept apart from the bytes: this tells a NULL column from a stored value, and SaveAttachment
    // uses it to decide whether to ask the centre.
    r.hasAttachment = !q.isNull(3);
    r.attachment = q.value(3).toByteArray();
    r.fileName = q.value(4).toString();
    r.saveName = q.value(5).toString();
    r.teeDokKanne = q.isNull(6) ? 1 : q.value(6).toInt();
    r.kandeNr = q.isNull(7) ? 0 : q.value(7).toInt();
    r.kandeState = q.isNull(8) ? -1 : q.value(8).toInt();
    r.lDokNr = q.isNull(9) ? 0 : q.value(9).toInt();
    r.lDokState = q.isNull(10) ? -1 : q.value(10).toInt();
    return r;
}

// The assignments text goes into the statement as it is, so its parameter names must match the
// keys of values; ID is reserved for the row. The commit is left to the caller.
void updateRow(zq::db::Transaction& tr, int id, const QString& assignments, const QVariantMap& values) {
    zq::db::Query q(tr, QStringLiteral("UPDATE E_ARVE_IMP SET ") + assignments +
                            QStringLiteral(" WHERE E_ARVE_IMP_ID = :ID"));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.setParam(QStringLiteral("ID"), id);
    q.execute();
}

} // namespace

// Gives nullptr when the stored XML has a root other than Invoice, or no root, so callers must
// test the result. An unknown id throws in readRow instead.
zq::einvoice::IXMLInvoice TdmEArveImp::GetStoredInvoice(int eArveImpId) {
    const RegisterRow row = readRow(trImport(), eArveImpId);
    const zq::einvoice::IXMLDocument doc = zq::einvoice::TXMLDocument::LoadFromXml(row.xml);
    doc->SetReadView(true);
    xmlNode* root = doc->rootElement();
    if (!root || xmlStrcmp(root->name, reinterpret_cast<const xmlChar*>("Invoice")) != 0)
        return nullptr;
    return doc->handle(doc->objectFor<zq::einvoice::TXMLInvoice>(root));
}

// An invoice of source 3 counts as openable before its file is stored, because SaveAttachment can
// still fetch it.
bool TdmEArveImp::CanOpenAttachment(int eArveImpId) {
    const RegisterRow row = readRow(trImport(), eArveImpId);
    return row.hasAttachment || row.srcType == 3;
}

void TdmEArveImp::FetchErpAttachment(int eArveImpId) {
    zq::db::Transaction& tr = trImport();
    const RegisterRow row = readRow(tr, eArveImpId);
    if (row.srcType != 3)
        return;
    // Noted before GetEakErpClient is called, so that a client already in use stays open for its
    // user, and one that came with this call is freed on both the normal and the failing way out.
    const bool hadClient = m_eakErp != nullptr;
    try {
        QBuffer target;
        target.open(QIODevice::ReadWrite);
        QString name;
        // The download comes before the update, so a failed call leaves the stored attachment as
        // it was. The name is cut to its last part: "C:\ost\arve.pdf" becomes "C:/ost/arve.pdf"
        // and then "arve.pdf". An empty name or empty content is stored as NULL.
        GetEakErpClient().InvoiceAttachment(row.invoiceId, target, &name);
        // The centre's name is only a suggestion: a plain base name, never a
        // path.
        name = QFileInfo(QString(name).replace(u'\\', u'/')).fileName();
        zq::util::MakeValidFileName(name, zq::util::FileNameChars::AlsoPunctuation);
        updateRow(tr, eArveImpId, QStringLiteral("E_ARVE_ATTACH_FILENAME = :NAME, E_ARVE_ATTACH_BIN = :BIN"),
                  {{QStringLiteral("NAME"), name.isEmpty() ? QVariant() : QVariant(name)},
                   {QStringLiteral("BIN"), target.data().isEmpty() ? QVariant() : QVariant(target.data())}});
        commitImport();
    } catch (...) {
        // The error may come before or after the update. The rollback drops what is uncommitted on
        // the import transaction and keeps its context, and the error then goes on to the caller.
        if (tr.isActive())
            tr.rollbackRetaining();
        if (!hadClient)
            FreeEakErpClient();
        throw;
    }
    if (!hadClient)
        FreeEakErpClient();
}

QString TdmEArveImp::SaveAttachment(int eArveImpId) {
    zq::db::Transaction& tr = trImport();
    RegisterRow row = readRow(tr, eArveImpId);
    // Decided from the row as first read; the row is read again after the fetch, since the name
    // and the bytes have changed in the database by then.
    const bool fetch = !row.hasAttachment && row.srcType == 3;
    QString path = row.saveName;
    const QString folder = GetDocumentsFolder();
    bool exists = false;
    if (!path.isEmpty()) {
        if (zq::util::IsRelativePath(path))
            path = zq::util::JoinPath(folder, path);
        exists = QFileInfo::exists(path);
        if (exists && !fetch)
            return path;
    }
    if (fetch) {
        FetchErpAttachment(eArveImpId);
        row = readRow(tr, eArveImpId);
    }
    if (row.fileName.isEmpty())
        return path;
    // A remembered path is still offered when its file is there or at least its folder exists.
    // Otherwise the dialog starts from the documents folder and the stored file name.
    if (!exists && (path.isEmpty() || !QFileInfo(path).absoluteDir().exists()))
        path = zq::util::JoinPath(folder, row.fileName);
    QString chosen;
    // An empty result means that nothing was saved: there is no window to ask in, or the user
    // cancelled.
    if (!m_aken || !m_aken->ChooseSaveFile(path, chosen) || chosen.isEmpty())
        return {};
    QFile file(chosen);
    // The size check catches a partial write, and the flush brings out a disk error while it can
    // still be reported. The remembered name is updated after this, so a failed write leaves it
    // alone.
    if (!file.open(QIODevice::WriteOnly) || file.write(row.attachment) != row.attachment.size() ||
        !file.flush())
        throw EZQError(QStringLiteral("Faili '%1' ei saa kirjutada: %2").arg(chosen, file.errorString()));
    file.close();
    QString remembered = chosen;
    if (!folder.isEmpty()) {
        // A file inside the documents folder is remembered relative to it: with folder /dok,
        // /dok/ost/a.pdf becomes "ost/a.pdf". /tmp/a.pdf would give "../tmp/a.pdf", so its full
        // path is kept. The last test covers another Windows drive, where Qt returns an absolute
        // path.
        const QString relative = QDir(folder).relativeFilePath(chosen);
        if (!relative.isEmpty() && !relative.startsWith(QLatin1String("..")) &&
            QDir::isRelativePath(relative))
            remembered = relative;
    }
    if (row.saveName != remembered) {
        updateRow(tr, eArveImpId, QStringLiteral("E_ARVE_ATTACH_SAVENAME = :NAME"),
                  {{QStringLiteral("NAME"), remembered}});
        commitImport();
    }
    return chosen;
}

void TdmEArveImp::RegistreeriErpDokNr(int eArveImpId) {
    const RegisterRow row = readRow(trImport(), eArveImpId);
    if (row.srcType != 3)
        return;
    // A number is sent only for a document in state 0, the entry before the stock document;
    // otherwise a single space goes out. With entry 120 in state 2 and stock document 45 in state
    // 0, "45" is sent.
    QString number = QStringLiteral(" ");
    if (row.kandeNr > 0 && row.kandeState == 0)
        number = QString::number(row.kandeNr);
    else if (row.lDokNr > 0 && row.lDokState == 0)
        number = QString::number(row.lDokNr);
    const bool hadClient = m_eakErp != nullptr;
    try {
        GetEakErpClient().BuyInvoiceRegistered(row.invoiceId, number);
    } catch (...) {
        if (!hadClient)
            FreeEakErpClient();
        throw;
    }
    if (!hadClient)
        FreeEakErpClient();
}

void TdmEArveImp::ErpDocRejectConfirmation(int eArveImpId, QString& reason) {
    zq::db::Transaction& tr = trImport();
    const RegisterRow row = readRow(tr, eArveImpId);
    if (row.srcType != 3)
        return;
    // The flag is cleared only after SendRejectConfirmation returns true, and a row that already
    // has 0 is not written again.
    if (SendRejectConfirmation(row.invoiceId, reason) && row.teeDokKanne != 0) {
        updateRow(tr, eArveImpId, QStringLiteral("TEE_DOK_KANNE = 0"), {});
        commitImport();
    }
}

} // namespace zq::einvoice_imp
