/*
 * Joins the command tables of the separate tops into one list, lays out the tops of the three
 * menus and decides which commands a given state shows. Visibility is worked out from captions and
 * top keys alone: a rule for the menu in question comes first, then the rules both company menus
 * share, and a command must pass both. Renaming a caption in a table therefore also means renaming
 * it in the rules here, or its rule no longer applies.
 */
#include "finance/shell/main_menu.h"
#include "finance/shell/main_menu_tops.h"

namespace zq::finance {

namespace {

using S = TMainMenuSet;

const QList<TMainMenuItem>& items() {
    // The tables of the tops in the order of the tops, joined once.
    static const QList<TMainMenuItem> list = [] {
        // The tables are copied at the first call and not read again, so they must be filled by
        // then.
        QList<TMainMenuItem> all;
        for (const QList<TMainMenuItem>* top :
             {&kAlgSysteemMenuItems, &kSysteemMenuItems, &kBaasAndmedMenuItems, &kLBaasAndmedMenuItems,
              &kKandedMenuItems, &kAruandedMenuItems, &kLAruandedMenuItems, &kLisadMenuItems,
              &kTeabesysteemMenuItems, &kAknadMenuItems})
            all += *top;
        return all;
    }();
    return list;
}

// Judges two tops and lets the others pass. With Kliendihaldur 2 and HasLepingIse false,
// "Partnerid" is what remains under miLBaasAndmed and "Probleemsed võlglased" under miLAruanded;
// with Kliendihaldur 0 those tops show everything except the two captions about problem debts.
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

// named tells the caller whether a rule matched the caption. Each rule returns at once, so it
// stays true for them and turns false only at the end.
bool firmaRule(const QString& caption, const TMainMenuState& s, bool* named) {
    *named = true;
    if (caption == QStringLiteral("Allkontode koondotsing") ||
        caption == QStringLiteral("Tehinguliigid ja konteeringud"))
        return s.Roll2;
    // Hidden when the main window is built and never shown again.
    if (caption == QStringLiteral("Võlgade probleemseks kandmine") ||
        caption == QStringLiteral("EEK->EUR üleminek"))
        return false;
    // Still shown at 999999, hidden from 1000000 on.
    if (caption == QStringLiteral("Loenda dokumendiread"))
        return s.KanHeadIdGen <= 999999;
    if (caption == QStringLiteral("Loenda perioodi kanded / read"))
        return s.OmaTootaja || s.KasutaZivozev == 3;
    if (caption == QStringLiteral("Aruandekirjeldused"))
        return s.Roll2 || s.OmaTootaja;
    if (caption == QStringLiteral("Kontode võlagrupid") || caption == QStringLiteral("FI aruanded") ||
        caption == QStringLiteral("Intressi vahepunkti kannete koostamine"))
        return s.HasLepingIse;
    // Needs both conditions, so a state with HasLepingIse but without Roll2 shows "FI aruanded"
    // and hides this one.
    if (caption == QStringLiteral("FI aruandesummade mappingud"))
        return s.HasLepingIse && s.Roll2;
    *named = false;
    return true;
}

// The rules common to both company menus.
bool commonRule(const QString& topKey, const QString& caption, const TMainMenuState& s) {
    // The first match decides, so the order counts: a caption named above the miTeabesysteem or
    // miLisad test is judged by its own rule, even under those tops.
    if (caption == QStringLiteral("Otsi laodokumendi topeltkanded"))
        return s.KasutaLadu || s.HasLdrTeenus || s.HasLepingIse;
    if (caption == QStringLiteral("Partnerite seostamine"))
        return s.FirLinkFindsAndLinks;
    if (caption == QStringLiteral("Riigi raamatupidamine") ||
        caption == QStringLiteral("Riigi raamatupidamise kontokäibmik"))
        return s.StateAccounting;
    if (topKey == QStringLiteral("miTeabesysteem"))
        return s.TsInUse;
    // Under miLAruanded this caption was already decided by lugejaRule, which asks for
    // HasLepingIse as well.
    if (caption == QStringLiteral("Probleemkrediidi memod") && topKey != QStringLiteral("miLAruanded"))
        return s.HasLepingIse;
    if (topKey == QStringLiteral("miLisad") || caption == QStringLiteral("Aruandlus Saksa"))
        return s.HasVudSaKontoMap;
    if (caption == QStringLiteral("Kasutajajuhendid"))
        return s.HasUserGuides;
    return true;
}

} // namespace

// Keys such as miSysteem and miValju occur in more than one menu, so a top is identified by its
// set and key together. Within each menu the merge groups never decrease from one top to the next.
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

bool mainMenuItemVisible(TMainMenuSet set, const QString& topKey, const QString& caption,
                         const TMainMenuState& state) {
    // This menu has no rules; the state is not looked at.
    if (set == S::AlgMenu)
        return true;
    if (set == S::LugejaMenyy && !lugejaRule(topKey, caption, state))
        return false;
    if (set == S::FirManu) {
        bool named = false;
        // A yes from firmaRule is not final: the command still has to pass commonRule below.
        const bool visible = firmaRule(caption, state, &named);
        if (named && !visible)
            return false;
    }
    return commonRule(topKey, caption, state);
}

} // namespace zq::finance
