#pragma once

class QWidget;

namespace zq::ledger {
class TdmZQMainData;
}

namespace zq::tax {

// "Lisad" → "Aruandlus Saksa": each command makes the group-export module
// for itself and frees it when it ends, also when it fails.
// "Genereeri väljundfailid": the period dialog, then the run.
void RunGroupExport(zq::ledger::TdmZQMainData& mainData, QWidget* owner);
// "Seadista": the settings window, modally.
void OpenGroupExportSetup(zq::ledger::TdmZQMainData& mainData, QWidget* owner);

} // namespace zq::tax
