/*
 * Turns one payroll document into paper, a preview window or a PDF file. ValjastaPalgaDok first
 * needs a transaction type and a print form for it, and tells the user which is missing. The print
 * data then does the work, calling back into TPalgaDokAknaTrykk for the copies and the preview
 * window.
 */
#include "payroll/calc_ui/palgadok_valjund.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/palkbaasprinterdata.h"
#include "ui/framework/print_or_preview.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"

namespace zq::payroll {

void TPalgaDokAknaTrykk::printCopy(zq::report::Report& report) {
    zq::report::PrintReport(report, nullptr);
}

void TPalgaDokAknaTrykk::showPreview(std::shared_ptr<zq::report::Report> report) {
    zq::report::ReportPreview::preview(*report, m_owner);
}

int ValjastaPalgaDok(TfmPalkBaasPrinterData& data, QWidget* owner, const QString& tehLiik, int id,
                     TPalgaDokValjund kind, int copies, const QString& file) {
    using zq::util::_;
    zq::util::UserDialogs& dialogs = zq::util::getUserDialogs();
    if (tehLiik.isEmpty()) {
        dialogs.Error(_("VIGA:") + u' ' + _("Tehinguliik määramata!"));
        return 0;
    }
    // Has to succeed before the switch: the printing branch dereferences the form it loads.
    if (!data.LoeTrykiVorm(tehLiik)) {
        dialogs.Error(_("VIGA:") + u' ' + _("Trükivorm määramata!"));
        return 0;
    }
    TPalgaDokAknaTrykk trykk(owner);
    switch (kind) {
    case TPalgaDokValjund::Tryki: {
        // Without a printer the user is offered the preview, from which
        // the document is saved as a PDF file.
        bool previewed = false;
        // When printing can't go ahead, the answer is 1 only if the offered preview was really
        // shown; declining it leaves previewed false and gives 0.
        if (!zq::ui::ReadyToPrint(*data.Vorm(), [&] { previewed = data.Eelvaade(id, trykk); }))
            return previewed ? 1 : 0;
        return data.Tryki(id, copies, trykk);
    }
    case TPalgaDokValjund::Eelvaade:
        return data.Eelvaade(id, trykk) ? 1 : 0;
    case TPalgaDokValjund::Pdf:
        return data.SalvestaPdf(id, file) ? 1 : 0;
    }
    return 0;
}

} // namespace zq::payroll
