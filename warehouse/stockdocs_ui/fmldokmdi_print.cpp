// The stock-document window's print, preview and PDF: the saved version
// through the print form of its transaction type in the partner's language,
// or through one of the type's extra forms from the alternative submenus.
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/journal/kanne_caches.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/print/fmldokprinterdata.h"
#include "posting/print/ldokprint.h"
#include "ui/framework/print_or_preview.h"
#include "ui/framework/reportprinterdialog.h"
#include "ui/framework/slot_guard.h"
#include "ui/report/pdffilter.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QScopeGuard>

namespace zq::stockdocs {

using zq::posting::print::TfmLDokPrinterData;
using zq::util::_;
using zq::util::EZQError;

namespace {

// The wait cursor while an output reads its data.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copied guard would call restoreOverrideCursor twice for one setOverrideCursor and so take
    // away the cursor of an enclosing guard; hence no copies.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

bool isValid(int state) {
    return state == int(zq::stockdocs::LDokState::Kehtiv);
}

} // namespace

// --- the print form and its data ---------------------------------------------------------

bool TfmLDokMDI::CanPrint() {
    // Only a document in state Kehtiv that already has a head id can be printed. A new one, whose
    // id is still 0, has no stored rows to read.
    if (!isValid(GetState()) || GetHeadId() <= 0)
        return false;
    // While AltPrintFormId is set, the answer is yes even for a type whose first ordinary form is
    // missing. The id itself is not looked up here; PrintDok and ExportPDF find out whether the
    // form exists.
    return AltPrintFormId > 0 || m_formDesc.printForms[0].hasForm();
}

// The language stays 0 when there is no open head, no partner, or a partner the cache does not
// know. The result may be null, so callers must test it before they dereference it.
const QByteArray* TfmLDokMDI::GetPrintForm() {
    int language = 0;
    if (m_desktop && headOpen()) {
        const int partId = headValue(QStringLiteral("PART_ID")).toInt();
        if (const zq::journal::PartnerData* p =
                partId > 0 ? m_desktop->Caches().GetPartnerData(partId) : nullptr)
            language = p->KASUTA_TEIST_KEELT;
    }
    return m_formDesc.GetPrintForm(language, AltPrintFormId);
}

std::unique_ptr<TfmLDokPrinterData> TfmLDokMDI::CreatePrintData() {
    if (!isValid(GetState()) || GetHeadId() <= 0)
        return nullptr;
    // The guard restores the cursor on the early return and on an exception too. ExportPDF holds
    // one of its own around this call; Qt stacks override cursors, so the inner one ending leaves
    // the outer one in force.
    WaitCursor wait;
    auto printData = std::make_unique<TfmLDokPrinterData>(m_services.dmZQMainData);
    // A type whose VAT lines are computed prints them by its own select.
    printData->SetKmSql(zq::posting::print::ldokKmSql(m_formDesc.screenForm()));
    // Null here means the same to callers as an unprintable state: PrintDok ends without a message
    // and ExportPDF returns false.
    if (!printData->Open(GetHeadId()))
        return nullptr;
    return printData;
}

QString TfmLDokMDI::GetAltPrintFormName() {
    const posting::TTrykiVormData* form = m_formDesc.FindExtraPrintForm(AltPrintFormId);
    return form ? form->name : QString();
}

// --- print and preview ---------------------------------------------------------------------

void TfmLDokMDI::Trki1Click() {
    // A left-over alternative form would otherwise be printed by the ordinary command.
    // OnAltPrintOpClick calls PrintDok directly because this reset would wipe out its choice.
    AltPrintFormId = 0;
    PrintDok(1, 0);
}

void TfmLDokMDI::Vaata1Click() {
    AltPrintFormId = 0;
    PrintDok(2, 1);
}

// Unlike the menu commands, Print and Preview leave AltPrintFormId as it stands, so a caller that
// has set it gets that form.
void TfmLDokMDI::Print(int count) {
    PrintDok(1, count);
}

void TfmLDokMDI::Preview() {
    PrintDok(2, 1);
}

// printOpt 1 prints and 2 previews; another value throws, but only after the data and the form
// have been found. copies matters to printing alone, where AskCopiesDesigner turns it into the
// final count.
void TfmLDokMDI::PrintDok(int printOpt, int copies) {
    if (!CanOutput())
        return;
    // The data go when the command ends; the form bound to them goes first.
    std::unique_ptr<TfmLDokPrinterData> printData = CreatePrintData();
    if (!printData)
        return;
    const QByteArray* stream = GetPrintForm();
    // Missing data ends the command quietly, but a missing form is a set-up error that the user
    // must see, so it is thrown.
    if (!stream)
        throw EZQError(_("Ei leidnud trükivormi"));
    if (printOpt == 1) {
        // The copy question may choose the printer too.
        zq::ui::TReportPrinterDialog printer;
        const int count = AskCopiesDesigner(copies, &printer);
        // A count of 0 stops here, before the form is loaded and before AfterOutput is told of an
        // output. A count of -2 goes on and gives 2 copies.
        if (count == 0)
            return;
        std::unique_ptr<zq::report::Report> report = zq::posting::print::loadLDokForm(*stream, *printData);
        // A request below 0 that the question did not ask comes back as it
        // was: that many copies.
        report->setCopies(count < 0 ? -count : count);
        // An empty name means no printer was chosen, and the report then keeps the printer it has.
        if (!printer.PrinterName.isEmpty())
            report->setPrinterName(printer.PrinterName);
        // The preview callback below keeps a reference to this local report, so it may run only
        // while this method has not returned.
        zq::report::Report& form = *report;
        if (m_services.printGate && !m_services.printGate->ReadyToPrint(form, [this, &form] {
                zq::report::ReportPreview::preview(form, this);
            }))
            return;
        if (m_services.printGate)
            m_services.printGate->Print(form);
        else
            zq::report::PrintReport(form);
        // Reached only when the report was handed to the gate or the printer; a refusal by
        // ReadyToPrint returns earlier and records nothing.
        AfterOutput(3, QString());
        return;
    }
    if (printOpt == 2) {
        std::unique_ptr<zq::report::Report> report = zq::posting::print::loadLDokForm(*stream, *printData);
        zq::report::ReportPreview::preview(*report, this);
        AfterOutput(4, QString());
        return;
    }
    throw EZQError(QStringLiteral("Ootamatu iPrintOpt"));
}

bool TfmLDokMDI::ExportPDF(const QString& fileName, bool /*forMail*/) {
    WaitCursor wait;
    std::unique_ptr<TfmLDokPrinterData> printData = CreatePrintData();
    if (!printData)
        return false;
    const QByteArray* stream = GetPrintForm();
    if (!stream)
        throw EZQError(_("Ei leidnud trükivormi"));
    // The inner block makes the report die before printData.reset(), since the form is bound to
    // those data.
    bool written = false;
    {
        std::unique_ptr<zq::report::Report> report = zq::posting::print::loadLDokForm(*stream, *printData);
        written = zq::report::TMyQrPdfExportFilter(fileName).Export(*report);
    }
    printData.reset();
    // The filter's own success is not enough: the file must also be on disk, so a caller that goes
    // on to use it can rely on true.
    return written && QFileInfo::exists(fileName);
}

// --- the alternative forms -------------------------------------------------------------------

void TfmLDokMDI::BuildAltPrintMenus() {
    for (QMenu* menu : {mnuAltPrint, mnuAltPrintPreview, mnuAltSalvestaPDF, mnuAltSaadaemailiga,
                        mnuAltSalvestajasaadaemailiga}) {
        // The actions are children of their menu, so clear() deletes the earlier ones and the
        // method can be run again without piling up items or connections.
        menu->clear();
        for (const std::unique_ptr<posting::TTrykiVormData>& extra : m_formDesc.extraPrintForms) {
            QString caption = extra->name;
            // Qt reads a single & as a shortcut mark and hides it. A form named "A & B" becomes "A
            // && B" here and is shown as "A & B".
            caption.replace(u'&', QStringLiteral("&&"));
            auto* item = new QAction(caption, menu);
            item->setData(extra->extraFormId);
            menu->addAction(item);
            zq::ui::connectGuarded(item, &QAction::triggered, this,
                                   [this, item] { OnAltPrintOpClick(item); });
        }
        // A type without extra forms shows no empty submenus.
        menu->menuAction()->setVisible(!menu->actions().isEmpty());
    }
}

void TfmLDokMDI::OnAltPrintOpClick(QAction* sender) {
    if (!sender)
        return;
    // The choice travels through this member because the PDF and mail commands take no form
    // argument. It must be set before any of them is called.
    AltPrintFormId = sender->data().toInt();
    // The ordinary forms are in force again however the command ends.
    const auto reset = qScopeGuard([this] { AltPrintFormId = 0; });
    // The same form appears in all five menus with the same data, so only the action's parent
    // tells which output was asked for. BuildAltPrintMenus must therefore keep creating each
    // action with its menu as parent.
    const QObject* menu = sender->parent();
    if (menu == mnuAltPrintPreview)
        PrintDok(2, 1);
    else if (menu == mnuAltPrint)
        PrintDok(1, 0);
    else if (menu == mnuAltSalvestaPDF)
        SalvestaPDF1Click();
    else if (menu == mnuAltSaadaemailiga)
        Saadaemailiga1Click();
    else if (menu == mnuAltSalvestajasaadaemailiga)
        Salvestajasaadaemailiga1Click();
}

} // namespace zq::stockdocs
