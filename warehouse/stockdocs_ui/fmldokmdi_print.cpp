// The stock-document window's print, preview and PDF: the document as
// saved, through the print form of its transaction type in the partner's
// language, each output in the document's action log.
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/print_or_preview.h"
#include "ui/framework/slot_guard.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"
#include "warehouse/print/fmldokprinterdata.h"
#include "warehouse/print/ldokprint.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QApplication>

namespace zq::stockdocs {

namespace {

// The saved document as the output reads it (one row, read committed).
class SavedDocument {
public:
    SavedDocument(zq::maindata::TdmMainData& main, int headId)
        : m_tr(main.GetFirmaBaas(), zq::db::TransactionOptions::readCommittedReadOnly())
        , m_row(m_tr, zq::printdata::ldokPrintSelect(QStringLiteral("WHERE H.L_DOK_HEAD_ID = :ID"))) {
        m_row.setParam(QStringLiteral("ID"), headId);
        m_row.open();
    }
    zq::db::QueryDataSet& row() { return m_row; }
    bool valid() {
        return !m_row.isEmpty() &&
               m_row.value(QStringLiteral("STATE")).toInt() == int(zq::stockdocs::LDokState::Kehtiv);
    }

private:
    zq::db::Transaction m_tr;
    zq::db::QueryDataSet m_row;
};

// The output of one command: the file-name settings are read afresh, so a
// change in the preferences applies at once.
struct WindowOutput {
    WindowOutput(TLDokWindowServices& s, QWidget* window)
        : fileNames(s.dmZQMainData)
        , print(services(s, window)) {}

    zq::printdata::LDokPrintServices services(TLDokWindowServices& s, QWidget* window) {
        zq::printdata::LDokPrintServices out{s.dmZQMainData, s.dokDescSets, fileNames};
        out.printCopy = &zq::report::PrintReport;
        if (zq::ui::TPrintGate* gate = s.printGate)
            out.readyToPrint = [gate](const zq::report::Report& report,
                                      const std::function<void()>& preview) {
                return gate->ReadyToPrint(report, preview);
            };
        out.showPreview = [window](std::shared_ptr<zq::report::Report> report,
                                   std::shared_ptr<zq::printdata::TfmLDokPrinterData>) {
            zq::report::ReportPreview::preview(*report, window);
        };
        return out;
    }

    zq::printdata::TLDokFailiNimeSeaded fileNames;
    zq::printdata::TLDokPrint print;
};

} // namespace

bool TfmLDokMDI::CanPrint() {
    if (GetState() != int(zq::stockdocs::LDokState::Kehtiv) || GetHeadId() <= 0)
        return false;
    const zq::stockdocs::TTrykiVormData& main = m_formDesc.printForms[0];
    return main.hasForm();
}

void TfmLDokMDI::Print(int count) {
    if (!CanPrint())
        return;
    SavedDocument doc(m_services.dmZQMainData, GetHeadId());
    if (!doc.valid())
        return;
    const int copies = AskCopiesDesigner(count, nullptr);
    if (copies <= 0)
        return;
    WindowOutput out(m_services, this);
    out.print.PrintLDokud(doc.row(), false, zq::printdata::LDokActions::Print, false, false, false, QString(),
                          copies);
}

void TfmLDokMDI::Preview() {
    if (!CanPrint())
        return;
    SavedDocument doc(m_services.dmZQMainData, GetHeadId());
    if (!doc.valid())
        return;
    WindowOutput out(m_services, this);
    if (out.print.EelvaadeLDok(doc.row()))
        AfterOutput(4, QString());
}

bool TfmLDokMDI::ExportPDF(const QString& fileName, bool /*forMail*/) {
    if (!CanPrint())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    SavedDocument doc(m_services.dmZQMainData, GetHeadId());
    if (!doc.valid())
        return false;
    WindowOutput out(m_services, this);
    return out.print.SalvestaLDokPdf(doc.row(), fileName) > 0;
}

QString TfmLDokMDI::GetDefaultFileName(const QString& extension) {
    if (GetHeadId() <= 0)
        return {};
    SavedDocument doc(m_services.dmZQMainData, GetHeadId());
    if (doc.row().isEmpty())
        return {};
    zq::printdata::TLDokFailiNimeSeaded fileNames(m_services.dmZQMainData);
    return fileNames.GetLDokFailiNimi(doc.row(), extension, QString());
}

void TfmLDokMDI::AfterOutput(int kind, const QString& text) {
    if (GetHeadId() <= 0)
        return;
    WindowOutput out(m_services, this);
    out.print.AddDokLog(GetHeadId(), kind, text);
}

} // namespace zq::stockdocs
