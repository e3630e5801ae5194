#include "finance/shell/main_menu_tops.h"

#include "finance/shell/fmmain.h"
#include "finance/shell/main_menu_accounting.h"
#include "finance/shell/main_menu_debtjobs.h"
#include "finance/shell/main_menu_imports.h"
#include "finance/shell/main_menu_paycomp.h"
#include "finance/shell/main_menu_pvv.h"
#include "finance/shell/main_menu_typical_entries.h"
#include "finance/shell/main_menu_unpaid.h"
#include "finance/shell/main_menu_valkorr.h"

namespace zq::finance {

namespace {

using S = TMainMenuSet;

} // namespace

// "Kanded" of the company menu.
const QList<TMainMenuItem> kKandedMenuItems = {
    // --- entries ---
    {{S::FirManu},
     QStringLiteral("miKanded"),
     {},
     QStringLiteral("Uus"),
     QKeySequence(Qt::CTRL | Qt::Key_U),
     [](TfmMain& m) { m.Uus1Click(); }},
    {{S::FirManu},
     QStringLiteral("miKanded"),
     {},
     QStringLiteral("Ava (otsi)"),
     QKeySequence(Qt::CTRL | Qt::Key_O),
     [](TfmMain& m) { m.Ava1Click(); }},
    // --- the jobs over overdue debts ---
    {{S::FirManu},
     QStringLiteral("miKanded"),
     {},
     QStringLiteral("Võlgade probleemseks kandmine"),
     {},
     &RunVolgadeProbleemseksKandmine},
    {{S::FirManu},
     QStringLiteral("miKanded"),
     {},
     QStringLiteral("Viiviste arvutus"),
     {},
     &RunViivisteArvutus},
    {{S::FirManu},
     QStringLiteral("miKanded"),
     {},
     QStringLiteral("Uus valuuta korrektsioonkanne"),
     {},
     &Uusvaluutakorrektsioonkanne1Click},
    {{S::FirManu},
     QStringLiteral("miKanded"),
     {},
     QStringLiteral("Intressi vahepunkti kannete koostamine"),
     {},
     &RunIntrVahepKandedCommand},
    {{S::FirManu},
     QStringLiteral("miKanded"),
     {},
     QStringLiteral("Tarnijatega arveldamine"),
     {},
     &RunTarnijategaArveldamineCommand},
    // --- consistency finders ---
    {{S::FirManu},
     QStringLiteral("miKanded"),
     QStringLiteral("Probleemid"),
     QStringLiteral("Otsi pooleliolevad"),
     {},
     [](TfmMain& m) { RunHaigeKanneCommand(m, 1); }},
    {{S::FirManu},
     QStringLiteral("miKanded"),
     QStringLiteral("Probleemid"),
     QStringLiteral("Otsi tasakaalust väljas"),
     {},
     [](TfmMain& m) { RunHaigeKanneCommand(m, 2); }},
    {{S::FirManu},
     QStringLiteral("miKanded"),
     QStringLiteral("Probleemid"),
     QStringLiteral("Otsi sama dok.kanded"),
     {},
     [](TfmMain& m) { RunHaigeKanneCommand(m, 3); }},
    {{S::FirManu},
     QStringLiteral("miKanded"),
     QStringLiteral("Probleemid"),
     QStringLiteral("Otsi laodokumendi topeltkanded"),
     {},
     [](TfmMain& m) { RunHaigeKanneCommand(m, 4); }},
    {{S::FirManu},
     QStringLiteral("miKanded"),
     QStringLiteral("Probleemid"),
     QStringLiteral("Rahavood ja allikad tasakaalust väljas"),
     {},
     [](TfmMain& m) { RunHaigeKanneCommand(m, 5); }},
    {{S::FirManu},
     QStringLiteral("miKanded"),
     QStringLiteral("Probleemid"),
     QStringLiteral("Rahavoo klassifikaatori vale kasutus"),
     {},
     [](TfmMain& m) { RunHaigeKanneCommand(m, 6); }},
    {{S::FirManu},
     QStringLiteral("miKanded"),
     QStringLiteral("Dokumendihaldus"),
     QStringLiteral("Ava (otsi)"),
     {},
     [](TfmMain& m) { m.mnuManusDokAvaClick(); }},
    {{S::FirManu},
     QStringLiteral("miKanded"),
     QStringLiteral("Dokumendihaldus"),
     QStringLiteral("Maksefaili koostamine "),
     {},
     &mnuMakseFailidClick},
    // --- posting problems of the documents ---
    {{S::FirManu},
     QStringLiteral("miKanded"),
     QStringLiteral("Probleemid"),
     QStringLiteral("Konteerimise probleemid"),
     {},
     &Konteerimiseprobleemid1Click},
    // --- imports through import plug-ins ---
    {{S::FirManu},
     QStringLiteral("miKanded"),
     QStringLiteral("Impordid"),
     QStringLiteral("ZQ1 stiilis import"),
     {},
     &mnuZq1StiilisImportClick},
    {{S::FirManu},
     QStringLiteral("miKanded"),
     {},
     QStringLiteral("Impordi sessioonid"),
     {},
     &Impordisessioonid1Click},
    {{S::FirManu},
     QStringLiteral("miKanded"),
     QStringLiteral("Impordid"),
     QStringLiteral("Pangaväljavõtete import vahetabeli kaudu"),
     {},
     [](TfmMain& m) { mnuPvvImpVaheTabelClick(m); }},
    {{S::FirManu},
     QStringLiteral("miKanded"),
     QStringLiteral("Impordid"),
     QStringLiteral("E-arvete vastuvõtmine"),
     {},
     [](TfmMain& m) { m.mnuEArveteImportClick(); }},
};

} // namespace zq::finance
