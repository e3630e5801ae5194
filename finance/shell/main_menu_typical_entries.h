#pragma once

namespace zq::finance {

class TfmMain;

// "Kanded" → "Tüüplausendid": one item per transaction type of the open
// company marked for manual typical entries (MAN_TYYPLAUSEND = 1), captioned
// "<document type> - <transaction type>", the codes kept in the main
// window's TyypLausendKoodid; the sub-menu is disabled without items. Called
// when a company opens for a user who is not a reader, and again when the
// transaction types change.
void BuildTyypLausendMenu(TfmMain& main);
// An item's typical entry (its position in TyypLausendKoodid) posted through
// the variable dialog; nothing for a reader.
void TyyplausendidMenuItemClick(TfmMain& main, int index);
// "Kanded" → "Probleemid" → "Konteerimise probleemid".
void Konteerimiseprobleemid1Click(TfmMain& main);

} // namespace zq::finance
