// The stock-document window's e-mail texts, file names and action log: the
// subject and body come from the e-mail form of the document's type in the
// partner's language, and every output is written to the document's log,
// naming the extra print form it went through.
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "ledger/doklog/dokkirjad.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/print/ldokfailinimi.h"
#include "posting/print/ldokprint.h"
#include "ui/lookup/otsija.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

namespace zq::stockdocs {

namespace {

// The log's document class of stock documents.
constexpr int kLDokKlass = 2;

// The saved version as the file names read it (one row, read committed).
class SavedDocument {
public:
    SavedDocument(zq::maindata::TdmMainData& main, int headId)
        : m_tr(main.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedReadOnly())
        , m_row(m_tr, zq::posting::print::ldokPrintSelect(QStringLiteral("WHERE H.L_DOK_HEAD_ID = :ID"))) {
        m_row.setParam(QStringLiteral("ID"), headId);
        m_row.open();
    }
    zq::db::QueryDataSet& row() { return m_row; }

private:
    zq::db::Transaction m_tr;
    zq::db::QueryDataSet m_row;
};

} // namespace

QString TfmLDokMDI::GetDokPealkiri() {
    QString title = TfmMDIBaas::GetDokPealkiri();
    if (EmailSubjectTemplate.isEmpty() && AltPrintFormId > 0)
        title += QStringLiteral(": ") + GetAltPrintFormName();
    return title;
}

QString TfmLDokMDI::GetEmailAadress(int /*index*/) {
    if (!m_desktop || !headOpen())
        return {};
    zq::db::TransactionScope scope(m_desktop->trKanne());
    return m_services.dmOtsija.GetArveEpost(headValue(QStringLiteral("PART_ID")).toInt(),
                                            m_desktop->trKanne());
}

QString TfmLDokMDI::GetDefaultFileName(const QString& extension) {
    if (GetHeadId() <= 0)
        return {};
    SavedDocument doc(m_services.dmZQMainData, GetHeadId());
    if (doc.row().isEmpty())
        return {};
    zq::posting::print::TLDokFailiNimeSeaded fileNames(m_services.dmZQMainData);
    return fileNames.GetLDokFailiNimi(doc.row(), extension, GetAltPrintFormName());
}

// A single mail with the head's own type: the form bound to the type, the
// only one offered or the one the user picks; a cancelled choice stops the
// mail.
bool TfmLDokMDI::PrepareEmail() {
    TfmMDIBaas::PrepareEmail();
    zq::ledger::doklog::TdmDokKirjad* dokKirjad = m_services.dmDokKirjad;
    if (!dokKirjad || !m_desktop || !headOpen())
        return true;
    return dokKirjad->BuildEKiriTekst(m_desktop->quLDokHead(), EmailSubjectTemplate, false, QString(), 0,
                                      EmailRecipients, EmailBodyTemplate);
}

// The recipient's name is the document's partner's.
QString TfmLDokMDI::ExpandTemplate(const QString& text, const QString& fileName) {
    zq::ledger::doklog::TdmDokKirjad* dokKirjad = m_services.dmDokKirjad;
    if (!dokKirjad || !m_desktop || !headOpen())
        return TfmMDIBaas::ExpandTemplate(text, fileName);
    return dokKirjad->ExpandDokTags(text, m_desktop->quLDokHead(), QString(), GetAltPrintFormName(),
                                    fileName);
}

// Committed at once: an output stays logged when the window is closed
// without saving. A saved file's row names the file only.
void TfmLDokMDI::AfterOutput(int kind, const QString& text) {
    if (GetHeadId() <= 0)
        return;
    QString selgitus = text;
    if (kind >= 1 && kind <= 4 && AltPrintFormId > 0) {
        if (!selgitus.isEmpty())
            selgitus += u' ';
        selgitus += u'[' + GetAltPrintFormName() + u']';
    }
    if (zq::ledger::doklog::TdmDokKirjad* dokKirjad = m_services.dmDokKirjad) {
        dokKirjad->AddDokLog(kLDokKlass, GetHeadId(), true, 0, 0, selgitus, kind);
        return;
    }
    zq::posting::print::TLDokFailiNimeSeaded fileNames(m_services.dmZQMainData);
    zq::posting::print::TLDokPrint(
        zq::posting::print::LDokPrintServices{m_services.dmZQMainData, m_services.dokDescSets, fileNames})
        .AddDokLog(GetHeadId(), kind, selgitus);
}

} // namespace zq::stockdocs
