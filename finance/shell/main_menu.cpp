#include "finance/shell/main_menu.h"
#include "finance/shell/main_menu_accounting.h"
#include "finance/shell/main_menu_annexes.h"
#include "finance/shell/main_menu_annexes_related.h"
#include "finance/shell/main_menu_breakdown.h"
#include "finance/shell/main_menu_debtjobs.h"
#include "finance/shell/main_menu_debts.h"
#include "finance/shell/main_menu_fi.h"
#include "finance/shell/main_menu_firma.h"
#include "finance/shell/main_menu_imports.h"
#include "finance/shell/main_menu_ledger.h"
#include "finance/shell/main_menu_memos.h"
#include "finance/shell/main_menu_paycomp.h"
#include "finance/shell/main_menu_problems.h"
#include "finance/shell/main_menu_pvv.h"
#include "finance/shell/main_menu_reports.h"
#include "finance/shell/main_menu_reskbal.h"
#include "finance/shell/main_menu_reskontra.h"
#include "finance/shell/main_menu_saldo.h"
#include "finance/shell/main_menu_stt.h"
#include "finance/shell/main_menu_taxnotices.h"
#include "finance/shell/main_menu_typical_entries.h"
#include "finance/shell/main_menu_unpaid.h"
#include "finance/shell/main_menu_valkorr.h"
#include "finance/shell/main_menu_vkz.h"
#include "finance/shell/partnerimport_command.h"
#include "finance/tax_ui/kmd_command.h"
#include "finance/tax_ui/tsd_command.h"

#include "finance/shell/fmmain.h"
#include "registers/chart_menu.h"
#include "registers/fmarvedlist.h"
#include "registers/fmdoktypeslist.h"
#include "registers/fmkmmaaradlist.h"
#include "registers/fmobjkllist.h"
#include "registers/fmomakapitklasslist.h"
#include "registers/fmpartneridlist.h"
#include "registers/fmpvklasslist.h"
#include "registers/fmrrmtplists.h"
#include "registers/fmsoiduautodlist.h"
#include "registers/partner_details_menu.h"
#include "registers/register_menu.h"
#include "registers/register_pickers_activity.h"

namespace zq::finance {

namespace {

using S = TMainMenuSet;

// A register of "Baasandmed" in both company menus; each register decides
// its own mode from the user's rights.
TMainMenuItem baseDataItem(S set, const QString& caption,
                           void (*show)(zq::ui::TWindowServices&, zq::ledger::TdmZQMainData&)) {
    const QString top =
        set == S::LugejaMenyy ? QStringLiteral("miLBaasAndmed") : QStringLiteral("miBaasAndmed");
    return {{set}, top, {}, caption, {}, [show](TfmMain& m) {
                if (m.mainData() && m.windowServices())
                    show(*m.windowServices(), *m.mainData());
            }};
}

// A state-accounting list under "Riigi raamatupidamine" of "Baasandmed".
TMainMenuItem stateAccountingItem(S set, const QString& caption,
                                  void (*show)(zq::ui::TWindowServices&, zq::ledger::TdmZQMainData&)) {
    TMainMenuItem item = baseDataItem(set, caption, show);
    item.subMenu = QStringLiteral("Riigi raamatupidamine");
    return item;
}

// Under the limited access of a customer manager the register is editable.
void showPartnerid(TfmMain& m) {
    if (m.mainData() && m.windowServices())
        zq::registers::showPartnerid(*m.windowServices(), *m.mainData(), m.Kliendihaldur > 0);
}

QList<TMainMenuItem>& items() {
    static QList<TMainMenuItem> list = {
        // --- day book and trial balance ---
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("Päevaraamat"),
         {},
         [](TfmMain& m) { RunPaevaraamatCommand(m); }},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         {},
         QStringLiteral("Päevaraamat"),
         {},
         [](TfmMain& m) { RunPaevaraamatCommand(m); }},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("Käibeandmik"),
         {},
         [](TfmMain& m) { RunKaibeandmikCommand(m); }},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         {},
         QStringLiteral("Käibeandmik"),
         {},
         [](TfmMain& m) { RunKaibeandmikCommand(m); }},
        // --- state-accounting account turnover ---
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("Riigi raamatupidamise kontokäibmik"),
         {},
         [](TfmMain& m) { ShowRRmtpKontoKaibmik(m); }},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         {},
         QStringLiteral("Riigi raamatupidamise kontokäibmik"),
         {},
         [](TfmMain& m) { ShowRRmtpKontoKaibmik(m); }},
        // --- general ledger, entry statistics, countries by sub-account ---
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("Pearaamat"),
         {},
         [](TfmMain& m) { ShowPearaamat(m); }},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         {},
         QStringLiteral("Pearaamat"),
         {},
         [](TfmMain& m) { ShowPearaamat(m); }},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         QStringLiteral("Muud aruanded/Riikide aruanded"),
         QStringLiteral("Riikide aruanne allkontoti"),
         {},
         [](TfmMain& m) { ShowRiikideAruAllk(m); }},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         QStringLiteral("Muud aruanded/Riikide aruanded"),
         QStringLiteral("Riikide aruanne allkontoti"),
         {},
         [](TfmMain& m) { ShowRiikideAruAllk(m); }},
        {{S::FirManu}, QStringLiteral("miSysteem"), {}, QStringLiteral("Statistika"), {}, &Statistika1Click},
        {{S::FirManu},
         QStringLiteral("miSysteem"),
         {},
         QStringLiteral("Loenda perioodi kanded / read"),
         {},
         &ShowTehtudKandeidRidu},
        // --- sub-ledger balances ---
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("Reskontro"),
         {},
         [](TfmMain& m) { RunReskontraCommand(m); }},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         {},
         QStringLiteral("Reskontro"),
         {},
         [](TfmMain& m) { RunReskontraCommand(m); }},
        // --- designed statements ---
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("Bilansid, kasumiaruanded, XBRL"),
         QKeySequence(Qt::CTRL | Qt::Key_A),
         [](TfmMain& m) { RunKujuAruCommand(m); }},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         {},
         QStringLiteral("Bilansid, kasumiaruanded, XBRL"),
         QKeySequence(Qt::CTRL | Qt::Key_A),
         [](TfmMain& m) { RunKujuAruCommand(m); }},
        // --- annexes of the annual report (not in the reader's menu) ---
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         QStringLiteral("XBRL lisad"),
         QStringLiteral("Tütarettevõtjate aktsiad ja osad (lisa 8)"),
         {},
         [](TfmMain& m) { ShowTytarSidusAru(m, QStringLiteral("XBRL_LISA_8")); }},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         QStringLiteral("XBRL lisad"),
         QStringLiteral("Sidusettevõtjate aktsiad ja osad (lisa 9)"),
         {},
         [](TfmMain& m) { ShowTytarSidusAru(m, QStringLiteral("XBRL_LISA_9")); }},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         QStringLiteral("XBRL lisad"),
         QStringLiteral("Seotud osapooled (lisa 43)"),
         {},
         [](TfmMain& m) { ShowSeotudOsapooled(m); }},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         QStringLiteral("XBRL lisad"),
         QStringLiteral("Müügitulu (lisa 32)"),
         {},
         [](TfmMain& m) { ShowMyygiTulu(m); }},
        // --- breakdown reports by one dimension of the entry rows ---
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("Rahavoog"),
         {},
         [](TfmMain& m) { RunKMAruanneCommand(m, QStringLiteral("RAHAVOOG")); }},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("Lepingute aruanne"),
         {},
         [](TfmMain& m) { RunKMAruanneCommand(m, QStringLiteral("LEPINGU_ARUANNE")); }},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("Projektide aruanne"),
         {},
         [](TfmMain& m) { RunKMAruanneCommand(m, QStringLiteral("PROJEKTI_ARUANNE")); }},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("Objektide aruanne"),
         {},
         [](TfmMain& m) { RunKMAruanneCommand(m, QStringLiteral("OBJ_KL_ARUANNE")); }},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         QStringLiteral("Muud aruanded"),
         QStringLiteral("KM aruanne"),
         {},
         [](TfmMain& m) { RunKMAruanneCommand(m, QStringLiteral("KM_ARUANNE")); }},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         QStringLiteral("Muud aruanded/Riikide aruanded"),
         QStringLiteral("Riikide aruanne"),
         {},
         [](TfmMain& m) { RunKMAruanneCommand(m, QStringLiteral("RIIKIDE_ARUANNE")); }},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         QStringLiteral("Muud aruanded"),
         QStringLiteral("Põhivara kasutuse aruanne"),
         {},
         [](TfmMain& m) { RunKMAruanneCommand(m, QStringLiteral("PV_KLASS_ARUANNE")); }},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         QStringLiteral("Muud aruanded"),
         QStringLiteral("Omakapitali aruanne"),
         {},
         [](TfmMain& m) { RunKMAruanneCommand(m, QStringLiteral("OMAKAPIT_KL_ARUANNE")); }},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         QStringLiteral("Muud aruanded"),
         QStringLiteral("Tegevusalade aruanne"),
         {},
         [](TfmMain& m) { RunKMAruanneCommand(m, QStringLiteral("TEG_ALA_KL_ARUANNE")); }},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         QStringLiteral("Muud aruanded"),
         QStringLiteral("EMTAK aruanne"),
         {},
         [](TfmMain& m) { RunKMAruanneCommand(m, QStringLiteral("EMTAK_KL_ARUANNE")); }},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         QStringLiteral("Muud aruanded"),
         QStringLiteral("Mmkl aruanne"),
         {},
         [](TfmMain& m) { RunKMAruanneCommand(m, QStringLiteral("MMKL_ARUANNE")); }},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         {},
         QStringLiteral("Rahavoog"),
         {},
         [](TfmMain& m) { RunKMAruanneCommand(m, QStringLiteral("RAHAVOOG")); }},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         {},
         QStringLiteral("Lepingute aruanne"),
         {},
         [](TfmMain& m) { RunKMAruanneCommand(m, QStringLiteral("LEPINGU_ARUANNE")); }},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         {},
         QStringLiteral("Projektide aruanne"),
         {},
         [](TfmMain& m) { RunKMAruanneCommand(m, QStringLiteral("PROJEKTI_ARUANNE")); }},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         {},
         QStringLiteral("Objektide aruanne"),
         {},
         [](TfmMain& m) { RunKMAruanneCommand(m, QStringLiteral("OBJ_KL_ARUANNE")); }},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         QStringLiteral("Muud aruanded"),
         QStringLiteral("KM aruanne"),
         {},
         [](TfmMain& m) { RunKMAruanneCommand(m, QStringLiteral("KM_ARUANNE")); }},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         QStringLiteral("Muud aruanded/Riikide aruanded"),
         QStringLiteral("Riikide aruanne"),
         {},
         [](TfmMain& m) { RunKMAruanneCommand(m, QStringLiteral("RIIKIDE_ARUANNE")); }},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         QStringLiteral("Muud aruanded"),
         QStringLiteral("Põhivara kasutuse aruanne"),
         {},
         [](TfmMain& m) { RunKMAruanneCommand(m, QStringLiteral("PV_KLASS_ARUANNE")); }},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         QStringLiteral("Muud aruanded"),
         QStringLiteral("Omakapitali aruanne"),
         {},
         [](TfmMain& m) { RunKMAruanneCommand(m, QStringLiteral("OMAKAPIT_KL_ARUANNE")); }},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         QStringLiteral("Muud aruanded"),
         QStringLiteral("Tegevusalade aruanne"),
         {},
         [](TfmMain& m) { RunKMAruanneCommand(m, QStringLiteral("TEG_ALA_KL_ARUANNE")); }},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         QStringLiteral("Muud aruanded"),
         QStringLiteral("EMTAK aruanne"),
         {},
         [](TfmMain& m) { RunKMAruanneCommand(m, QStringLiteral("EMTAK_KL_ARUANNE")); }},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         QStringLiteral("Muud aruanded"),
         QStringLiteral("Mmkl aruanne"),
         {},
         [](TfmMain& m) { RunKMAruanneCommand(m, QStringLiteral("MMKL_ARUANNE")); }},
        // --- tax declarations ---
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("TSD (elektrooniline)"),
         QKeySequence(Qt::CTRL | Qt::Key_T),
         [](TfmMain& m) {
             if (m.mainData() && m.windowServices())
                 zq::tax::RunTsdCommand(*m.windowServices(), *m.mainData(), &m);
         }},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("KMD"),
         {},
         [](TfmMain& m) {
             if (m.mainData() && m.windowServices())
                 zq::tax::RunKmdCommand(*m.windowServices(), *m.mainData(), &m, m.ClientArea(),
                                        [&m](int headId) { m.ShowKanne(headId, 0); });
         }},
        // --- prepayments ---
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("Ettemaksud"),
         {},
         [](TfmMain& m) { ShowEttemaksud(m); }},
        // --- purchase and sales ledgers, the EU sales list ---
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         QStringLiteral("Teised reskontrod"),
         QStringLiteral("Ostureskontro"),
         {},
         &RunOstureskontraCommand},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         QStringLiteral("Teised reskontrod"),
         QStringLiteral("Müügireskontro"),
         {},
         &RunMyygireskontraCommand},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         QStringLiteral("Teised reskontrod"),
         QStringLiteral("Ostureskontro mitme võlakontoga"),
         {},
         &RunOstureskontroMitmeVolakontogaCommand},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         QStringLiteral("Teised reskontrod"),
         QStringLiteral("Müügireskontro mitme võlakontoga"),
         {},
         &RunMyygireskontroMitmeVolakontogaCommand},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         QStringLiteral("Teised reskontrod"),
         QStringLiteral("Ostureskontro"),
         {},
         &RunOstureskontraCommand},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         QStringLiteral("Teised reskontrod"),
         QStringLiteral("Müügireskontro"),
         {},
         &RunMyygireskontraCommand},
        // --- balance confirmations ---
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("Saldoteatised"),
         {},
         [](TfmMain& m) { RunSaldoteatisedCommand(m); }},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         {},
         QStringLiteral("Saldoteatised"),
         {},
         [](TfmMain& m) { RunSaldoteatisedCommand(m); }},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("Probleemsed võlglased"),
         {},
         &RunProbleemsedVolglasedCommand},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         {},
         QStringLiteral("Probleemsed võlglased"),
         {},
         &RunProbleemsedVolglasedCommand},
        {{S::FirManu}, QStringLiteral("miAruanded"), {}, QStringLiteral("VD"), {}, &RunVdCommand},
        // --- supervisory statistics of a consumer-credit provider ---
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("FI aruanded"),
         {},
         &mnuFI_Aru_LiisClick},
        // --- the one-stop-shop return and the tax notices ---
        {{S::FirManu}, QStringLiteral("miAruanded"), {}, QStringLiteral("OSS"), {}, &mnuOSSAruanneClick},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("Maksuteatised"),
         {},
         [](TfmMain& m) { ShowMaksuteatised(m); }},
        // --- local sales tax ---
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("Müügimaksud"),
         {},
         [](TfmMain& m) { ShowMyygiMaksud(m); }},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         {},
         QStringLiteral("Müügimaksud"),
         {},
         [](TfmMain& m) { ShowMyygiMaksud(m); }},
        // --- problem-credit memos of a leasing company ---
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("Probleemkrediidi memod"),
         {},
         &RunProblMemodCommand},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         {},
         QStringLiteral("Probleemkrediidi memod"),
         {},
         &RunProblMemodCommand},
        // --- debts and prepayments ---
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("Klientide võlad ja ettemaksud "),
         {},
         [](TfmMain& m) {
             ShowDebKredVolgEtteAru(m, DebKredMode::Receivables,
                                    QStringLiteral("Klientide võlad ja ettemaksud "));
         }},
        {{S::LugejaMenyy},
         QStringLiteral("miLAruanded"),
         {},
         QStringLiteral("Klientide võlad ja ettemaksud "),
         {},
         [](TfmMain& m) {
             ShowDebKredVolgEtteAru(m, DebKredMode::Receivables,
                                    QStringLiteral("Klientide võlad ja ettemaksud "));
         }},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("Tarnijatele võlad ja ettemaksud"),
         {},
         [](TfmMain& m) {
             ShowDebKredVolgEtteAru(m, DebKredMode::Payables,
                                    QStringLiteral("Tarnijatele võlad ja ettemaksud"));
         }},
        {{S::FirManu},
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("Hankijatele võlad ja ettemaksud"),
         {},
         [](TfmMain& m) {
             ShowDebKredVolgEtteAru(m, DebKredMode::Payables,
                                    QStringLiteral("Hankijatele võlad ja ettemaksud"));
         }},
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
         QStringLiteral("miBaasAndmed"),
         {},
         QStringLiteral("Probleemsed allkontod"),
         {},
         &RunHaigedAllkontodCommand},
        {{S::FirManu},
         QStringLiteral("miBaasAndmed"),
         {},
         QStringLiteral("Partnerite seostamine"),
         {},
         &RunPartneriteSeostamineCommand},
        {{S::FirManu},
         QStringLiteral("miBaasAndmed"),
         {},
         QStringLiteral("Pangaväljavõtte partnerid"),
         {},
         &Pangavljavttepartnerid1Click},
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
        {{S::FirManu},
         QStringLiteral("miSysteem"),
         QStringLiteral("Eritoimingud/EEK->EUR üleminek"),
         QStringLiteral("Saldode konversioon"),
         {},
         &mnuTeeEekEurYleminekuKandedClick},
        {{S::FirManu},
         QStringLiteral("miSysteem"),
         QStringLiteral("Eritoimingud/EEK->EUR üleminek"),
         QStringLiteral("Tulevikukannete konversioon"),
         {},
         &mnuTulevikuKandedEekToEurClick},
        {{S::FirManu},
         QStringLiteral("miSysteem"),
         QStringLiteral("Eritoimingud/EEK->EUR üleminek"),
         QStringLiteral("Täielik konversioon"),
         {},
         &RunEekEurTaielikKonversioon},
        {{S::FirManu},
         QStringLiteral("miSysteem"),
         QStringLiteral("Eritoimingud"),
         QStringLiteral("Partnerite import"),
         {},
         &RunPartneriteImport},
        {{S::FirManu},
         QStringLiteral("miSysteem"),
         {},
         QStringLiteral("Loenda dokumendiread"),
         {},
         &RunLoendaDokumendiread},
        // --- the company card, its parameters and the program's information ---
        {{S::FirManu, S::LugejaMenyy},
         QStringLiteral("miSysteem"),
         {},
         QStringLiteral("Oma firma andmed"),
         {},
         &RunOmaFirmaAndmed},
        {{S::FirManu, S::LugejaMenyy},
         QStringLiteral("miSysteem"),
         {},
         QStringLiteral("Seaded"),
         {},
         &RunSeaded},
        {{S::AlgMenu}, QStringLiteral("miAlgSysteem"), {}, QStringLiteral("Info"), {}, &RunInfo, true},
        {{S::FirManu, S::LugejaMenyy},
         QStringLiteral("miSysteem"),
         {},
         QStringLiteral("Info"),
         {},
         &RunInfo,
         true},
        {{S::AlgMenu},
         QStringLiteral("miAlgSysteem"),
         {},
         QStringLiteral("Vali firma"),
         {},
         [](TfmMain& m) { m.Valifirma1Click(); }},
        {{S::FirManu, S::LugejaMenyy},
         QStringLiteral("miSysteem"),
         {},
         QStringLiteral("Vali &firma"),
         {},
         [](TfmMain& m) { m.Valifirma1Click(); }},
        {{S::FirManu, S::LugejaMenyy},
         QStringLiteral("miSysteem"),
         {},
         QStringLiteral("Eelistused"),
         {},
         [](TfmMain& m) { m.Eelistused1Click(); }},
        {{S::FirManu, S::LugejaMenyy},
         QStringLiteral("miAknad"),
         {},
         QStringLiteral("Kõrvuti"),
         {},
         [](TfmMain& m) { m.Krvuti1Click(); }},
        {{S::FirManu, S::LugejaMenyy},
         QStringLiteral("miAknad"),
         {},
         QStringLiteral("Kohakuti"),
         {},
         [](TfmMain& m) { m.mnuAknadKohakutiClick(); }},
        {{S::FirManu, S::LugejaMenyy},
         QStringLiteral("miAknad"),
         {},
         QStringLiteral("Hunnikusse"),
         {},
         [](TfmMain& m) { m.Hunnikusse1Click(); }},
        {{S::FirManu, S::LugejaMenyy},
         QStringLiteral("miAknad"),
         {},
         QStringLiteral("Sulge kõik"),
         {},
         [](TfmMain& m) { m.Sulgekik1Click(); }},
        // --- the group export of a company reporting to a group abroad ---
        {{S::FirManu},
         QStringLiteral("miLisad"),
         QStringLiteral("Aruandlus Saksa"),
         QStringLiteral("Genereeri väljundfailid"),
         {},
         &RunVUDAruSaksa},
        {{S::FirManu},
         QStringLiteral("miLisad"),
         QStringLiteral("Aruandlus Saksa"),
         QStringLiteral("Seadista"),
         {},
         &ShowVUDAruSaksaSetup},
        // --- base-data registers: banks, own accounts, countries, cash-flow classes ---
        baseDataItem(S::FirManu, QStringLiteral("Pangad"), &zq::registers::showPangad),
        baseDataItem(S::FirManu, QStringLiteral("Oma pangakontod"), &zq::registers::showOmaPangakontod),
        baseDataItem(S::FirManu, QStringLiteral("Riigid"), &zq::registers::showRiigid),
        baseDataItem(S::FirManu, QStringLiteral("Rahavoogude klassifikaatorid"),
                     &zq::registers::showRahavooKlassid),
        baseDataItem(S::LugejaMenyy, QStringLiteral("Pangad"), &zq::registers::showPangad),
        baseDataItem(S::LugejaMenyy, QStringLiteral("Oma pangakontod"), &zq::registers::showOmaPangakontod),
        baseDataItem(S::LugejaMenyy, QStringLiteral("Riigid"), &zq::registers::showRiigid),
        baseDataItem(S::LugejaMenyy, QStringLiteral("Rahavoogude klassifikaatorid"),
                     &zq::registers::showRahavooKlassid),
        // --- VAT rates, document types, object classifiers ---
        baseDataItem(S::FirManu, QStringLiteral("Dokumenditüübid"), &zq::registers::showDokTypes),
        baseDataItem(S::FirManu, QStringLiteral("Objekti klassifikaatorid"), &zq::registers::showObjKlassid),
        baseDataItem(S::LugejaMenyy, QStringLiteral("Dokumenditüübid"), &zq::registers::showDokTypes),
        baseDataItem(S::LugejaMenyy, QStringLiteral("Objekti klassifikaatorid"),
                     &zq::registers::showObjKlassid),
        {{S::FirManu},
         QStringLiteral("miSysteem"),
         {},
         QStringLiteral("Tehinguliigid ja konteeringud"),
         {},
         [](TfmMain& m) { m.Tehinguliigidjakonteeringud1Click(); }},
        {{S::FirManu, S::LugejaMenyy},
         QStringLiteral("miSysteem"),
         {},
         QStringLiteral("Käibemaksu määrad"),
         {},
         [](TfmMain& m) {
             if (m.mainData() && m.windowServices())
                 zq::registers::showKMMaarad(*m.windowServices(), *m.mainData());
         }},
        // --- statement descriptions ---
        {{S::FirManu},
         QStringLiteral("miSysteem"),
         QStringLiteral("Aruandekirjeldused"),
         QStringLiteral("Ava keskbaasist"),
         {},
         [](TfmMain& m) { m.Avakeskbaasist1Click(); }},
        {{S::FirManu},
         QStringLiteral("miSysteem"),
         QStringLiteral("Aruandekirjeldused"),
         QStringLiteral("Ava firmabaasist"),
         {},
         [](TfmMain& m) { m.Avafirmabaasist1Click(); }},
        {{S::FirManu},
         QStringLiteral("miSysteem"),
         QStringLiteral("Aruandekirjeldused"),
         QStringLiteral("Ava failist"),
         {},
         [](TfmMain& m) { m.Avafailist1Click(); }},
        {{S::FirManu},
         QStringLiteral("miSysteem"),
         QStringLiteral("Aruandekirjeldused"),
         QStringLiteral("Uus"),
         {},
         [](TfmMain& m) { m.mnuUusAruandeKirjeldusClick(); }},
        {{S::FirManu},
         QStringLiteral("miSysteem"),
         {},
         QStringLiteral("FI aruandesummade mappingud"),
         {},
         &mnuFI_AruFirEditClick},
        {{S::FirManu},
         QStringLiteral("miSysteem"),
         {},
         QStringLiteral("Kontode võlagrupid"),
         {},
         &RunVolaGrupidCommand},
        {{S::FirManu},
         QStringLiteral("miSysteem"),
         {},
         QStringLiteral("Võla seisundid"),
         {},
         &RunVolaSeisundidCommand},
        {{S::FirManu},
         QStringLiteral("miSysteem"),
         {},
         QStringLiteral("Perioodide lukustamine"),
         {},
         [](TfmMain& m) { m.mnuPerioodideLukustamineClick(); }},
        {{S::FirManu, S::LugejaMenyy},
         QStringLiteral("miSysteem"),
         {},
         QStringLiteral("Kasutajajuhendid"),
         {},
         [](TfmMain& m) { m.mnuKasutajaJuhendidClick(); },
         true},
        // --- base-data registers: activity areas and EMTAK codes ---
        baseDataItem(S::FirManu, QStringLiteral("Tegevusala klassifikaatorid"),
                     &zq::registers::showFirTegevusalad),
        baseDataItem(S::FirManu, QStringLiteral("EMTAK klassifikaatorid"), &zq::registers::showFirEMTAKID),
        baseDataItem(S::LugejaMenyy, QStringLiteral("Tegevusala klassifikaatorid"),
                     &zq::registers::showFirTegevusalad),
        baseDataItem(S::LugejaMenyy, QStringLiteral("EMTAK klassifikaatorid"),
                     &zq::registers::showFirEMTAKID),
        // --- base-data registers: the partner register ---
        {{S::FirManu}, QStringLiteral("miBaasAndmed"), {}, QStringLiteral("Partnerid"), {}, &showPartnerid},
        {{S::LugejaMenyy},
         QStringLiteral("miLBaasAndmed"),
         {},
         QStringLiteral("Partnerid"),
         {},
         &showPartnerid},
        // --- base-data registers: partners related to the own company ---
        baseDataItem(S::FirManu, QStringLiteral("Oma firmaga seotud partnerid"),
                     &zq::registers::showSeotudPartnerid),
        // --- base-data registers: chart of accounts, contracts, projects ---
        baseDataItem(S::FirManu, QStringLiteral("Kontoplaan"), &zq::registers::showKontoplaan),
        baseDataItem(S::FirManu, QStringLiteral("Lepingud"), &zq::registers::showLepingud),
        baseDataItem(S::FirManu, QStringLiteral("Projektid"), &zq::registers::showProjektid),
        baseDataItem(S::LugejaMenyy, QStringLiteral("Kontoplaan"), &zq::registers::showKontoplaan),
        baseDataItem(S::LugejaMenyy, QStringLiteral("Lepingud"), &zq::registers::showLepingud),
        baseDataItem(S::LugejaMenyy, QStringLiteral("Projektid"), &zq::registers::showProjektid),
        // --- base-data registers: company cars, fixed-asset and equity classes ---
        baseDataItem(S::FirManu, QStringLiteral("Sõiduautod"), &zq::registers::showSoiduAutod),
        baseDataItem(S::FirManu, QStringLiteral("Põhivara klassifikaatorid"), &zq::registers::showPVKlassid),
        baseDataItem(S::FirManu, QStringLiteral("Omakapitali klassifikaatorid"),
                     &zq::registers::showOmaKapitKlassid),
        baseDataItem(S::LugejaMenyy, QStringLiteral("Sõiduautod"), &zq::registers::showSoiduAutod),
        baseDataItem(S::LugejaMenyy, QStringLiteral("Põhivara klassifikaatorid"),
                     &zq::registers::showPVKlassid),
        baseDataItem(S::LugejaMenyy, QStringLiteral("Omakapitali klassifikaatorid"),
                     &zq::registers::showOmaKapitKlassid),
        // --- base-data registers: the state-accounting code lists ---
        stateAccountingItem(S::FirManu, QStringLiteral("Allikad"), &zq::registers::showRRmtpAllikad),
        stateAccountingItem(S::FirManu, QStringLiteral("Tegevusalad"), &zq::registers::showRRmtpTegAlad),
        stateAccountingItem(S::FirManu, QStringLiteral("Rahavoo koodid"), &zq::registers::showRRmtpRvKoodid),
        stateAccountingItem(S::FirManu, QStringLiteral("Tehingupartnerid"),
                            &zq::registers::showRRmtpTehPartnerid),
        stateAccountingItem(S::LugejaMenyy, QStringLiteral("Allikad"), &zq::registers::showRRmtpAllikad),
        stateAccountingItem(S::LugejaMenyy, QStringLiteral("Tegevusalad"), &zq::registers::showRRmtpTegAlad),
        stateAccountingItem(S::LugejaMenyy, QStringLiteral("Rahavoo koodid"),
                            &zq::registers::showRRmtpRvKoodid),
        stateAccountingItem(S::LugejaMenyy, QStringLiteral("Tehingupartnerid"),
                            &zq::registers::showRRmtpTehPartnerid),
        {{S::FirManu},
         QStringLiteral("miBaasAndmed"),
         {},
         QStringLiteral("Tüüp menetlusringid"),
         {},
         [](TfmMain& m) { m.mnuTyypMenetlusringidClick(); }},
        {{S::FirManu},
         QStringLiteral("miBaasAndmed"),
         QStringLiteral("Töötajate isikukaardid"),
         QStringLiteral("Ava (otsi)"),
         {},
         [](TfmMain& m) { m.mnuAvaOtsiIsikuKaartClick(); }},
        {{S::FirManu},
         QStringLiteral("miBaasAndmed"),
         QStringLiteral("Töötajate isikukaardid"),
         QStringLiteral("Uus"),
         {},
         [](TfmMain& m) { m.mnuUusIsikuKaartClick(); }},
        // --- sub-accounts of every account ---
        baseDataItem(S::FirManu, QStringLiteral("Allkontode koondotsing"),
                     &zq::registers::showAllkontodeKoondotsing),
        // --- sub-ledger references ---
        baseDataItem(S::FirManu, QStringLiteral("Viited"), &zq::registers::showArved),
        baseDataItem(S::LugejaMenyy, QStringLiteral("Viited"), &zq::registers::showArved),
    };
    return list;
}

bool lugejaRule(const QString& topKey, const QString& caption, const TMainMenuState& s) {
    if (topKey == QStringLiteral("miLBaasAndmed"))
        return s.Kliendihaldur == 0 || caption == QStringLiteral("Partnerid");
    if (topKey == QStringLiteral("miLAruanded")) {
        if (caption == QStringLiteral("Probleemsed võlglased"))
            return s.Kliendihaldur > 0;
        if (caption == QStringLiteral("Probleemkrediidi memod"))
            return s.Kliendihaldur > 0 && s.HasLepingIse;
        return s.Kliendihaldur == 0;
    }
    return true;
}

bool firmaRule(const QString& caption, const TMainMenuState& s, bool* named) {
    *named = true;
    if (caption == QStringLiteral("Allkontode koondotsing") ||
        caption == QStringLiteral("Tehinguliigid ja konteeringud"))
        return s.Roll2;
    // Hidden when the main window is built and never shown again.
    if (caption == QStringLiteral("Võlgade probleemseks kandmine") ||
        caption == QStringLiteral("EEK->EUR üleminek"))
        return false;
    if (caption == QStringLiteral("Loenda dokumendiread"))
        return s.KanHeadIdGen <= 999999;
    if (caption == QStringLiteral("Loenda perioodi kanded / read"))
        return s.OmaTootaja || s.KasutaZivozev == 3;
    if (caption == QStringLiteral("Aruandekirjeldused"))
        return s.Roll2 || s.OmaTootaja;
    if (caption == QStringLiteral("Kontode võlagrupid") || caption == QStringLiteral("FI aruanded") ||
        caption == QStringLiteral("Intressi vahepunkti kannete koostamine"))
        return s.HasLepingIse;
    if (caption == QStringLiteral("FI aruandesummade mappingud"))
        return s.HasLepingIse && s.Roll2;
    *named = false;
    return true;
}

// The rules common to both company menus.
bool commonRule(const QString& topKey, const QString& caption, const TMainMenuState& s) {
    if (caption == QStringLiteral("Otsi laodokumendi topeltkanded"))
        return s.KasutaLadu || s.HasLdrTeenus || s.HasLepingIse;
    if (caption == QStringLiteral("Partnerite seostamine"))
        return s.FirLinkFindsAndLinks;
    if (caption == QStringLiteral("Riigi raamatupidamine") ||
        caption == QStringLiteral("Riigi raamatupidamise kontokäibmik"))
        return s.StateAccounting;
    if (topKey == QStringLiteral("miTeabesysteem"))
        return s.TsInUse;
    if (caption == QStringLiteral("Probleemkrediidi memod") && topKey != QStringLiteral("miLAruanded"))
        return s.HasLepingIse;
    if (topKey == QStringLiteral("miLisad") || caption == QStringLiteral("Aruandlus Saksa"))
        return s.HasVudSaKontoMap;
    if (caption == QStringLiteral("Kasutajajuhendid"))
        return s.HasUserGuides;
    return true;
}

} // namespace

const QList<TMainMenuTop>& mainMenuTops() {
    static const QList<TMainMenuTop> tops = {
        {S::AlgMenu, QStringLiteral("miAlgSysteem"), QStringLiteral("Süsteem"), 0},
        {S::AlgMenu, QStringLiteral("miAlgValju"), QStringLiteral("Välju"), 5},
        {S::FirManu, QStringLiteral("miSysteem"), QStringLiteral("&Süsteem"), 0},
        {S::FirManu, QStringLiteral("miDokument"), QStringLiteral("&Dokument"), 1, true},
        {S::FirManu, QStringLiteral("miBaasAndmed"), QStringLiteral("Baasa&ndmed"), 2},
        {S::FirManu, QStringLiteral("miKanded"), QStringLiteral("Kanded"), 3},
        {S::FirManu, QStringLiteral("miAruanded"), QStringLiteral("A&ruanded"), 4},
        {S::FirManu, QStringLiteral("miLisad"), QStringLiteral("Lisad"), 4},
        {S::FirManu, QStringLiteral("miTeabesysteem"), QStringLiteral("Teabesüsteem"), 4},
        {S::FirManu, QStringLiteral("miAknad"), QStringLiteral("Aknad"), 4},
        {S::FirManu, QStringLiteral("miValju"), QStringLiteral("&Välju"), 5},
        {S::LugejaMenyy, QStringLiteral("miSysteem"), QStringLiteral("&Süsteem"), 0},
        {S::LugejaMenyy, QStringLiteral("miDokument"), QStringLiteral("&Dokument"), 1, true},
        {S::LugejaMenyy, QStringLiteral("miLBaasAndmed"), QStringLiteral("Baasa&ndmed"), 2},
        {S::LugejaMenyy, QStringLiteral("miLAruanded"), QStringLiteral("A&ruanded"), 4},
        {S::LugejaMenyy, QStringLiteral("miAknad"), QStringLiteral("Aknad"), 4},
        {S::LugejaMenyy, QStringLiteral("miValju"), QStringLiteral("&Välju"), 5},
    };
    return tops;
}

const QList<TMainMenuItem>& mainMenuItems() {
    return items();
}

void registerMainMenuItem(TMainMenuItem item) {
    items().append(std::move(item));
}

bool mainMenuItemVisible(TMainMenuSet set, const QString& topKey, const QString& caption,
                         const TMainMenuState& state) {
    if (set == S::AlgMenu)
        return true;
    if (set == S::LugejaMenyy && !lugejaRule(topKey, caption, state))
        return false;
    if (set == S::FirManu) {
        bool named = false;
        const bool visible = firmaRule(caption, state, &named);
        if (named && !visible)
            return false;
    }
    return commonRule(topKey, caption, state);
}

} // namespace zq::finance
