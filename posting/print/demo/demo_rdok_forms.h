#pragma once

#include "ui/printforms/printform.h"

#include <QString>

// The print forms of the demo's cash documents, built in code: the
// generator writes them into the central demo script, the tests read them
// back from there.
namespace zq::posting::print::demo {

enum class DemoRDokForm { Receipt = 870, Disbursement = 871 };

// VORM_ID of the form in the central store.
inline int demoFormId(DemoRDokForm form) {
    return int(form);
}
zq::printforms::PrintForm demoRDokForm(DemoRDokForm form);

// The central script: the two forms in TRYKIVORMID.
QString demoRDokCentralSql();

} // namespace zq::posting::print::demo
