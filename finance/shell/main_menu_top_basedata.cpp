#include "finance/shell/main_menu_tops.h"

#include "finance/shell/fmmain.h"
#include "finance/shell/main_menu_annexes.h"
#include "finance/shell/main_menu_imports.h"
#include "finance/shell/main_menu_pvv.h"
#include "registers/chart_menu.h"
#include "registers/fmarvedlist.h"
#include "registers/fmdoktypeslist.h"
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

} // namespace

// "Baasandmed" of the company menu.
const QList<TMainMenuItem> kBaasAndmedMenuItems = {
    // --- consistency finders ---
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
    // --- base-data registers: banks, own accounts, countries, cash-flow classes ---
    baseDataItem(S::FirManu, QStringLiteral("Pangad"), &zq::registers::showPangad),
    baseDataItem(S::FirManu, QStringLiteral("Oma pangakontod"), &zq::registers::showOmaPangakontod),
    baseDataItem(S::FirManu, QStringLiteral("Riigid"), &zq::registers::showRiigid),
    baseDataItem(S::FirManu, QStringLiteral("Rahavoogude klassifikaatorid"),
                 &zq::registers::showRahavooKlassid),
    // --- VAT rates, document types, object classifiers ---
    baseDataItem(S::FirManu, QStringLiteral("Dokumenditüübid"), &zq::registers::showDokTypes),
    baseDataItem(S::FirManu, QStringLiteral("Objekti klassifikaatorid"), &zq::registers::showObjKlassid),
    // --- base-data registers: activity areas and EMTAK codes ---
    baseDataItem(S::FirManu, QStringLiteral("Tegevusala klassifikaatorid"),
                 &zq::registers::showFirTegevusalad),
    baseDataItem(S::FirManu, QStringLiteral("EMTAK klassifikaatorid"), &zq::registers::showFirEMTAKID),
    // --- base-data registers: the partner register ---
    {{S::FirManu}, QStringLiteral("miBaasAndmed"), {}, QStringLiteral("Partnerid"), {}, &showPartnerid},
    // --- base-data registers: partners related to the own company ---
    baseDataItem(S::FirManu, QStringLiteral("Oma firmaga seotud partnerid"),
                 &zq::registers::showSeotudPartnerid),
    // --- base-data registers: chart of accounts, contracts, projects ---
    baseDataItem(S::FirManu, QStringLiteral("Kontoplaan"), &zq::registers::showKontoplaan),
    baseDataItem(S::FirManu, QStringLiteral("Lepingud"), &zq::registers::showLepingud),
    baseDataItem(S::FirManu, QStringLiteral("Projektid"), &zq::registers::showProjektid),
    // --- base-data registers: company cars, fixed-asset and equity classes ---
    baseDataItem(S::FirManu, QStringLiteral("Sõiduautod"), &zq::registers::showSoiduAutod),
    baseDataItem(S::FirManu, QStringLiteral("Põhivara klassifikaatorid"), &zq::registers::showPVKlassid),
    baseDataItem(S::FirManu, QStringLiteral("Omakapitali klassifikaatorid"),
                 &zq::registers::showOmaKapitKlassid),
    // --- base-data registers: the state-accounting code lists ---
    stateAccountingItem(S::FirManu, QStringLiteral("Allikad"), &zq::registers::showRRmtpAllikad),
    stateAccountingItem(S::FirManu, QStringLiteral("Tegevusalad"), &zq::registers::showRRmtpTegAlad),
    stateAccountingItem(S::FirManu, QStringLiteral("Rahavoo koodid"), &zq::registers::showRRmtpRvKoodid),
    stateAccountingItem(S::FirManu, QStringLiteral("Tehingupartnerid"),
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
};

// "Baasandmed" of the reader's menu.
const QList<TMainMenuItem> kLBaasAndmedMenuItems = {
    // --- base-data registers: banks, own accounts, countries, cash-flow classes ---
    baseDataItem(S::LugejaMenyy, QStringLiteral("Pangad"), &zq::registers::showPangad),
    baseDataItem(S::LugejaMenyy, QStringLiteral("Oma pangakontod"), &zq::registers::showOmaPangakontod),
    baseDataItem(S::LugejaMenyy, QStringLiteral("Riigid"), &zq::registers::showRiigid),
    baseDataItem(S::LugejaMenyy, QStringLiteral("Rahavoogude klassifikaatorid"),
                 &zq::registers::showRahavooKlassid),
    // --- VAT rates, document types, object classifiers ---
    baseDataItem(S::LugejaMenyy, QStringLiteral("Dokumenditüübid"), &zq::registers::showDokTypes),
    baseDataItem(S::LugejaMenyy, QStringLiteral("Objekti klassifikaatorid"), &zq::registers::showObjKlassid),
    // --- base-data registers: activity areas and EMTAK codes ---
    baseDataItem(S::LugejaMenyy, QStringLiteral("Tegevusala klassifikaatorid"),
                 &zq::registers::showFirTegevusalad),
    baseDataItem(S::LugejaMenyy, QStringLiteral("EMTAK klassifikaatorid"), &zq::registers::showFirEMTAKID),
    // --- base-data registers: the partner register ---
    {{S::LugejaMenyy}, QStringLiteral("miLBaasAndmed"), {}, QStringLiteral("Partnerid"), {}, &showPartnerid},
    // --- base-data registers: chart of accounts, contracts, projects ---
    baseDataItem(S::LugejaMenyy, QStringLiteral("Kontoplaan"), &zq::registers::showKontoplaan),
    baseDataItem(S::LugejaMenyy, QStringLiteral("Lepingud"), &zq::registers::showLepingud),
    baseDataItem(S::LugejaMenyy, QStringLiteral("Projektid"), &zq::registers::showProjektid),
    // --- base-data registers: company cars, fixed-asset and equity classes ---
    baseDataItem(S::LugejaMenyy, QStringLiteral("Sõiduautod"), &zq::registers::showSoiduAutod),
    baseDataItem(S::LugejaMenyy, QStringLiteral("Põhivara klassifikaatorid"), &zq::registers::showPVKlassid),
    baseDataItem(S::LugejaMenyy, QStringLiteral("Omakapitali klassifikaatorid"),
                 &zq::registers::showOmaKapitKlassid),
    // --- base-data registers: the state-accounting code lists ---
    stateAccountingItem(S::LugejaMenyy, QStringLiteral("Allikad"), &zq::registers::showRRmtpAllikad),
    stateAccountingItem(S::LugejaMenyy, QStringLiteral("Tegevusalad"), &zq::registers::showRRmtpTegAlad),
    stateAccountingItem(S::LugejaMenyy, QStringLiteral("Rahavoo koodid"), &zq::registers::showRRmtpRvKoodid),
    stateAccountingItem(S::LugejaMenyy, QStringLiteral("Tehingupartnerid"),
                        &zq::registers::showRRmtpTehPartnerid),
    // --- sub-ledger references ---
    baseDataItem(S::LugejaMenyy, QStringLiteral("Viited"), &zq::registers::showArved),
};

} // namespace zq::finance
