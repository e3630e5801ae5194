/*
 * Chooses the count sheet that suits an act and sends a report to the printer, the preview or a
 * PDF file. teeLugemisleht returns a sheet already bound to the act's data, which the caller can
 * pass on to trykiInvLeht. trykiInvApiSeadistusleht makes its own sheet and sends it through the
 * same function.
 */
#include "warehouse/stocktaking_ui/invlehtprint.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "ui/framework/fmbaasqreport.h"
#include "ui/framework/print_or_preview.h"
#include "ui/report/pdffilter.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"
#include "warehouse/stocktaking/dminvaktdata.h"
#include "warehouse/stocktaking_ui/fminvapikeyqr.h"
#include "warehouse/stocktaking_ui/fminvlugemislehtqrep.h"

namespace zq::stocktaking {

using zq::util::_;

// A single row with a batch or serial number is enough for the landscape sheet. The caller owns
// the sheet and should keep the act alive as long as the sheet is used, since it is bound to the
// act's data and not to a copy made here.
std::unique_ptr<TfmInvLugemisLehtQRep> teeLugemisleht(zq::ui::TWindowServices& services, TdmInvAktData& akt) {
    std::unique_ptr<TfmInvLugemisLehtQRep> leht;
    if (akt.PartiiRidadeArv() > 0)
        leht = std::make_unique<TfmInvLugemisLehtQRepLands>(services);
    else
        leht = std::make_unique<TfmInvLugemisLehtQRep>(services);
    leht->BindDataSets(&akt);
    return leht;
}

void trykiInvLeht(zq::ui::TfmBaasQReport& report, InvTrykiSiht siht, QWidget* parent,
                  const QString& pdfFail) {
    // Only the Pdf case uses pdfFail, and it throws on an empty name before anything is exported.
    switch (siht) {
    case InvTrykiSiht::Printer:
        // Without a printer the sheet is offered in the preview instead.
        if (zq::ui::ReadyToPrint(report.QuickRep1,
                                 [&] { zq::report::ReportPreview::preview(report.QuickRep1, parent); }))
            zq::report::PrintReport(report.QuickRep1);
        break;
    case InvTrykiSiht::Eelvaade:
        zq::report::ReportPreview::preview(report.QuickRep1, parent);
        break;
    case InvTrykiSiht::Pdf:
        if (pdfFail.isEmpty())
            throw zq::util::EZQError(_("PDF-faili nimi on andmata"));
        zq::report::TMyQrPdfExportFilter(pdfFail).Export(report.QuickRep1);
        break;
    }
}

// The sheet is a local object, freed when trykiInvLeht returns or throws, so nothing may keep a
// reference to it afterwards.
void trykiInvApiSeadistusleht(zq::ui::TWindowServices& services, InvTrykiSiht siht, QWidget* parent,
                              const QString& pdfFail) {
    TfmInvApiKeyQR leht(services);
    trykiInvLeht(leht, siht, parent, pdfFail);
}

} // namespace zq::stocktaking
