#pragma once

class QWidget;

namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::finance {

class TfmMain;

// "Eritoimingud" → "Partnerite import": the partner file chosen in the open
// dialog and laid out in the reader's setup dialog is imported whole or not
// at all, and the counts are shown. A cancelled dialog does nothing; a
// refusal names the file's line and stores nothing.
void ImportPartnerid(zq::ledger::TdmLaduMainData& ladu, QWidget* owner);
void RunPartneriteImport(TfmMain& main);

} // namespace zq::finance
