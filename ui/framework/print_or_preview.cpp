/*
 * Looks up the report's printer among those the system knows and, when there is none, offers the
 * preview in place of the print.
 */
#include "ui/framework/print_or_preview.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"

#include <QPrinterInfo>

namespace zq::ui {

using zq::util::_;

bool PrinterAvailable(const zq::report::Report& report) {
    const QString name = report.printerName();
    // A named printer that is missing gives false even when a default printer exists; there is no
    // falling back.
    if (!name.isEmpty())
        return !QPrinterInfo::printerInfo(name).isNull();
    return !QPrinterInfo::defaultPrinter().isNull();
}

bool ReadyToPrint(const zq::report::Report& report, const std::function<void()>& preview) {
    if (PrinterAvailable(report))
        return true;
    zq::util::DialogQuestion q;
    q.buttons = zq::util::DialogButtons::YesNo;
    q.caption = _("Trüki");
    q.text = _("Printerit ei leitud. Kas avada eelvaade, kust saab dokumendi salvestada PDF-failina?");
    if (zq::util::getUserDialogs().Ask(q) == zq::util::DialogAnswer::Yes && preview)
        preview();
    // Also false after the preview has run, so the caller must not go on to print.
    return false;
}

void TPrintGate::Print(zq::report::Report& report) {
    zq::report::PrintReport(report);
}

} // namespace zq::ui
