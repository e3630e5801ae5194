#pragma once

namespace zq::lookup {
class TdmOtsija;
}

namespace zq::finance {

class TfmMain;

// The open company's lookup broker of the main window; raises when there is
// none (no company open).
zq::lookup::TdmOtsija& MenuBroker(TfmMain& main);

// Rebuilds the company's items of "Kanded" → "Impordid": one per import
// definition that does not stage bank statements, captioned with its name.
// Called when a company opens for a user who is not a reader.
void BuildImportMenu(TfmMain& main);
// A definition's item: its import run through the definition's plug-in;
// nothing for a reader, refused while another import or posting runs.
void ImpordidMenuItemClick(TfmMain& main, int impDefId);
// "Kanded" → "Impordid" → "ZQ1 stiilis import": a tab-separated entry file
// chosen by the user imported as one import session, its progress in
// status-bar panel 2, whose text comes back afterwards (also after an
// error); nothing for a reader.
void mnuZq1StiilisImportClick(TfmMain& main);
// "Kanded" → "Impordi sessioonid": the company's import sessions, read-only
// for a reader, otherwise with the delete button.
void Impordisessioonid1Click(TfmMain& main);

// "Kanded" → "Probleemid": the faulty-entry finder of the kind (1-6); the
// chosen entry opens.
void RunHaigeKanneCommand(TfmMain& main, int kind);
// "Probleemsed allkontod": sub-account numbers with two names, corrected in
// the sub-account picker; readers only look.
void RunHaigedAllkontodCommand(TfmMain& main);
// "Partnerite seostamine": the customer sub-accounts with a balance that the
// plug-in has not linked.
void RunPartneriteSeostamineCommand(TfmMain& main);

} // namespace zq::finance
