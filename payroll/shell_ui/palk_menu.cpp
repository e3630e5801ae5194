#include "payroll/shell_ui/palk_menu.h"

#include "payroll/shell_ui/fmmainpalk.h"
#include "payroll/shell_ui/fmmainpalk_puhkused.h"

namespace zq::payroll {

namespace {
using M = TPalkMenu;
const QString kPalgaperioodid = QStringLiteral("Palgaperioodid");
// A sub-menu inside a sub-menu: the path's parts joined by "|".
const QString kSisestaPerioodiAndmed = QStringLiteral("Palgaperioodid|Sisesta perioodi andmed");
} // namespace

const QList<TPalkMenuTop>& palkMenuTops() {
    static const QList<TPalkMenuTop> tops = {
        {M::AlgMenu, QStringLiteral("miAlgSysteem"), QStringLiteral("Süsteem")},
        {M::FirManu, QStringLiteral("miSysteem"), QStringLiteral("&Süsteem")},
        {M::FirManu, QStringLiteral("miDokument"), QStringLiteral("&Dokument"), true},
        {M::FirManu, QStringLiteral("miBaasandmed"), QStringLiteral("Baasa&ndmed")},
        {M::FirManu, QStringLiteral("miIsikud"), QStringLiteral("&Isikud")},
        {M::FirManu, QStringLiteral("miTooprotsess"), QStringLiteral("Tööprotsess")},
        {M::FirManu, QStringLiteral("miAruanded"), QStringLiteral("Aruanded")},
        {M::FirManu, QStringLiteral("miTeabesysteem"), QStringLiteral("Teabesüsteem")},
        {M::FirManu, QStringLiteral("miAknad"), QStringLiteral("Aknad")},
    };
    return tops;
}

const QList<TPalkMenuItem>& palkMenuItems() {
    static const QList<TPalkMenuItem> items = {
        // --- company choice and preferences ---
        {M::AlgMenu,
         QStringLiteral("miAlgSysteem"),
         {},
         QStringLiteral("Vali firma"),
         QStringLiteral("Valifirma2"),
         [](TfmMainPalk& m) { m.Valifirma1Click(); }},
        {M::FirManu,
         QStringLiteral("miSysteem"),
         {},
         QStringLiteral("Vali &firma"),
         QStringLiteral("Valifirma1"),
         [](TfmMainPalk& m) { m.Valifirma1Click(); }},
        {M::FirManu,
         QStringLiteral("miSysteem"),
         {},
         QStringLiteral("Eelistused"),
         QStringLiteral("Eelistused1"),
         [](TfmMainPalk& m) { m.Eelistused1Click(); },
         true},
        // --- payroll registers: work units, product units, constants ---
        {M::FirManu,
         QStringLiteral("miBaasandmed"),
         {},
         QStringLiteral("Tööühikute liigid"),
         QStringLiteral("Thikud1"),
         [](TfmMainPalk& m) { m.Thikud1Click(); }},
        {M::FirManu,
         QStringLiteral("miBaasandmed"),
         {},
         QStringLiteral("Tooteühikud"),
         QStringLiteral("Tootehikud1"),
         [](TfmMainPalk& m) { m.Tootehikud1Click(); }},
        {M::FirManu,
         QStringLiteral("miBaasandmed"),
         {},
         QStringLiteral("Palgamäärad"),
         QStringLiteral("palgakonstandid1"),
         [](TfmMainPalk& m) { m.palgakonstandid1Click(); }},
        // --- payroll periods: schedules, working time and the runs ---
        {M::FirManu, QStringLiteral("miTooprotsess"), kPalgaperioodid, QStringLiteral("Uus palgaperiood"),
         QStringLiteral("Uuspalgaperiood1"), [](TfmMainPalk& m) { m.Uuspalgaperiood1Click(); }},
        {M::FirManu, QStringLiteral("miTooprotsess"), kPalgaperioodid,
         QStringLiteral("Genereeri perioodi töögraafikud"), QStringLiteral("Genereeriperiooditgraafikud1"),
         [](TfmMainPalk& m) { m.Genereeriperiooditgraafikud1Click(); }, true},
        {M::FirManu, QStringLiteral("miTooprotsess"), kSisestaPerioodiAndmed,
         QStringLiteral("Kopeeri tööajad töögraafikust"), QStringLiteral("mnuKopeeriTooAjadGraafikust"),
         [](TfmMainPalk& m) { m.mnuKopeeriTooAjadGraafikustClick(); }},
        {M::FirManu, QStringLiteral("miTooprotsess"), kPalgaperioodid, QStringLiteral("Arvuta tööajad kokku"),
         QStringLiteral("mnuArvutataTooAjadKokku"), [](TfmMainPalk& m) { m.mnuArvutataTooAjadKokkuClick(); },
         true},
        {M::FirManu, QStringLiteral("miTooprotsess"), kPalgaperioodid,
         QStringLiteral("Kontrolli / kinnita tööajad kokku"), QStringLiteral("mnuTooAjadKokku"),
         [](TfmMainPalk& m) { m.mnuTooAjadKokkuClick(); }},
        {M::FirManu, QStringLiteral("miTooprotsess"), kPalgaperioodid,
         QStringLiteral("Kanna perioodi tooted tööühikuteks"),
         QStringLiteral("Kannaperiooditootedthikuteks1"),
         [](TfmMainPalk& m) { m.Kannaperiooditootedthikuteks1Click(); }, true},
        {M::FirManu, QStringLiteral("miTooprotsess"), kPalgaperioodid,
         QStringLiteral("Arvuta perioodi arvestuskaardid"), QStringLiteral("Arvutaperioodiasjad1"),
         [](TfmMainPalk& m) { m.Arvutaperioodiarvestuskaardid1Click(); }},
        {M::FirManu, QStringLiteral("miTooprotsess"), kPalgaperioodid, QStringLiteral("Kinnita palgaperiood"),
         QStringLiteral("Kinnitapalgaperiood1"), [](TfmMainPalk& m) { m.Kinnitapalgaperiood1Click(); }, true},
        {M::FirManu, QStringLiteral("miTooprotsess"), kPalgaperioodid,
         QStringLiteral("Võta palgaperioodi kinnitus maha"), QStringLiteral("Vtapalgaperioodikinnitusmaha1"),
         [](TfmMainPalk& m) { m.Vtapalgaperioodikinnitusmaha1Click(); }},
        // --- working time ---
        {M::FirManu,
         QStringLiteral("miTooprotsess"),
         {},
         QStringLiteral("Tööajad"),
         QStringLiteral("mnuTooAjad1"),
         [](TfmMainPalk& m) { m.mnuTooAjad1Click(); },
         true},
        // --- the totals window and the cards of one person ---
        {M::FirManu,
         QStringLiteral("miTooprotsess"),
         {},
         QStringLiteral("Tööajad kokku"),
         QStringLiteral("mnuTooAjadKokku2"),
         [](TfmMainPalk& m) { m.mnuTooAjadKokkuClick(); },
         true},
        {M::FirManu, QStringLiteral("miTooprotsess"), QStringLiteral("Palga arvestuskaardid"),
         QStringLiteral("Arvuta isikule perioodi kaart"), QStringLiteral("Arvutaisikuleperioodikaart1"),
         [](TfmMainPalk& m) { m.Arvutaisikuleperioodikaart1Click(); }},
        // --- vacations: sending on vacation with its pay ---
        {M::FirManu,
         QStringLiteral("miTooprotsess"),
         {},
         QStringLiteral("Isiku puhkusele saatmine, puhkusetasu"),
         QStringLiteral("Isikupuhkuselesaatmine1"),
         [](TfmMainPalk& m) { IsikPuhkuseleSaatmine(m); },
         true},
        // --- reports ---
        {M::FirManu,
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("Isiku puhkuse seis"),
         QStringLiteral("Isikupuhkuseseistest1"),
         [](TfmMainPalk& m) { IsikuPuhkuseSeis(m, false); }},
        {M::FirManu,
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("Keskmise töötasu aruanne"),
         QStringLiteral("mnuKeskmiseTooTasuAru"),
         [](TfmMainPalk& m) { IsikuPuhkuseSeis(m, true); }},
        {M::FirManu,
         QStringLiteral("miAruanded"),
         {},
         QStringLiteral("Isiku tööaeg kokku"),
         QStringLiteral("Isikutaegkokku1"),
         [](TfmMainPalk& m) { m.Isikutaegkokku1Click(); }},
        // --- windows ---
        {M::FirManu,
         QStringLiteral("miAknad"),
         {},
         QStringLiteral("Kõrvuti"),
         QStringLiteral("Krvuti1"),
         [](TfmMainPalk& m) { m.Krvuti1Click(); }},
        {M::FirManu,
         QStringLiteral("miAknad"),
         {},
         QStringLiteral("Hunnikusse"),
         QStringLiteral("Hunnikusse1"),
         [](TfmMainPalk& m) { m.Hunnikusse1Click(); }},
        {M::FirManu,
         QStringLiteral("miAknad"),
         {},
         QStringLiteral("Sulge kõik"),
         QStringLiteral("Sulgekik1"),
         [](TfmMainPalk& m) { m.CloseAllChildren(); }},
    };
    return items;
}

} // namespace zq::payroll
