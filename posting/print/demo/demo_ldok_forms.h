#pragma once

#include "ui/printforms/printform.h"

#include <QString>

// The general print forms of the demo's stock documents, built in code:
// the generator writes them into the central demo script, the tests and
// the benchmark read them back from there or build them here.
namespace zq::posting::print::demo {

// CoverSheet: "Saateleht", the extra form Demo OÜ's sales invoices print
// from the alternative-output menus.
enum class DemoLDokForm { SalesInvoice = 1, PurchaseInvoice = 2, Receipt = 3, CoverSheet = 3300 };

// VORM_ID of the form in the central store.
inline int demoFormId(DemoLDokForm form) {
    return int(form);
}
zq::printforms::PrintForm demoLDokForm(DemoLDokForm form);

// The central script that stores the three forms as built here over the
// rows demo_0865_print_forms.sql inserted.
QString demoCentralSql();
// The central script that stores the cover sheet as built here.
QString demoCoverSheetSql();

} // namespace zq::posting::print::demo
