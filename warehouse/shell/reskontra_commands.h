#pragma once

#include "posting/print/vormitrykk.h"
#include "registers/fmlresmkliigid.h"
#include "warehouse/maindata/date_normalizer.h"
#include "warehouse/subledger_letters/dmlresmeeldetuletused.h"
#include "warehouse/subledger_letters_ui/meenutuskirja_aknad.h"
#include "warehouse/subledger_ui/fmreskontrakanne.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QMenu;
class QMenuBar;

namespace zq::subledger {
class TdmReskontraKanne;
}

namespace zq::warehouse::shell {

class TMainLaduWindow;

// The sub-ledger's commands: "Dokumendid" › "Reskontrad" with the sales and
// purchase sub-ledgers of many partners, the in-order dates and the reminder
// letters, the bank statement import into the sub-ledger, the eight unpaid-invoices reports under "Aruanded"
// › "Reskontra aruanded", and the reminder kinds and debt states under "Süsteem". The generation's parameters
// and the one letter list last the program's run. The letters' windows and
// the generation ask it for theirs.
class TReskontraCommands : public zq::subledger::TReskontraMitmeleHost,
                           public TMeenutuskirjaAknad,
                           public TMkGenPreview,
                           public zq::registers::TLResMkLiikHooks,
                           public TDateNormalizer,
                           public zq::posting::print::TVormiTrykk,
                           public zq::subledger::TReskontraKanneAken {
public:
    explicit TReskontraCommands(TMainLaduWindow& main)
        : m_main(main) {}

    // "Reskontrad" under "Dokumendid" (the letters add theirs to it later)
    // and "Pangaväljavõtte import" after it.
    QMenu* addReskontradCommands(QMenu* dokumendid);
    // The reports, the letters and the registers, into the menus of the bar
    // that are there; shown only for a company that keeps its sub-ledger.
    void addReskontraCommands(QMenuBar* bar);

    void mnuMyygireskontraClick();
    void mnuOstureskontraClick();
    void mnuReskontraKorrasClick();
    // "Pangaväljavõtte import": the staged statement lines filed into the
    // sub-ledger; one window, shown again when open.
    void mnuPvvImpVaheTabelClick();
    // The sub-ledger of many partners of side 1 (purchases) or 2 (sales).
    void OpenReskontraKanneMitmele(int side);
    // A document's sub-ledger write asked to show its result: the module's
    // one-partner window.
    void ShowReskontraKanneYhele(zq::subledger::TdmReskontraKanne& dm) override;

    // Reminder letters for every debtor (0) or one partner; true when some were made.
    bool KoostaMeenutuskirjad(int partId, const QString& partNimi);
    // "Meenutuskirjad": the one letter list, made when none is open.
    void mnuLResMkOtsiClick();
    // A letter's window, or its open one brought forward.
    void OpenLResProblMemo(int letterId);
    // After a generation: one letter opens, more show in the list of today.
    void ShowGeneratedLetters(int count, int letterId);
    // "Võla meenutuskirjade liigid" and "Võla seisundid".
    void mnuLResMkLiigidClick();
    void mnuVolaSeisundidClick();
    // One of the unpaid-invoices reports, by its caption.
    void runResAruanne(const char* caption);

private:
    // The letters' side: the program's fee-invoice engine, a letter's and
    // a document's window, the generation's preview and the letter types'
    // print-form designer.
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop> MakeLDokEngine() override;
    void OpenLetter(int letterId) override { OpenLResProblMemo(letterId); }
    void OpenDokByClass(int id, int dokKlass) override;
    void OpenLDok(int headId, int versioon) override;
    TMkGenValik ShowPreview(TdmLResMeeldetuletused& gen, const QStringList& kinds) override;
    // The many-partner sub-ledger's reminder run for one partner.
    void KoostaMeenutuskiri(int partId, const QString& nimi) override { KoostaMeenutuskirjad(partId, nimi); }
    void editForm(int place, int formId) override;
    // The unpaid-invoices dialogs' date completion through the ladu main
    // data (the text as typed while there is none).
    QString NormalizeDate(const QString& text) const override;
    // The letters' printer over the main window: the step before every
    // print (without a printer the preview is offered, from which the
    // letter is saved as a PDF file), then the form's own printer; the
    // preview is modal over the main window.
    void PrintReport(zq::report::Report& report) override;
    void PreviewReport(zq::report::Report& report) override;

    TMainLaduWindow& m_main;
    // The generation's parameters: one set across company changes.
    TMkGenParams m_mkGenParams;
    // The reminder letter list (at most one).
    QPointer<QWidget> m_lResMkList;
    // The statement import's window (at most one).
    QPointer<QWidget> m_pvvImportResk;
};

} // namespace zq::warehouse::shell
