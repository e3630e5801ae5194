#include "payroll/shell_ui/palk_menu.h"

#include "payroll/shell_ui/fmmainpalk.h"

namespace zq::payroll {

namespace {
using M = TPalkMenu;
const QString kPalgaperioodid = QStringLiteral("Palgaperioodid");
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
        // --- payroll periods ---
        {M::FirManu, QStringLiteral("miTooprotsess"), kPalgaperioodid, QStringLiteral("Uus palgaperiood"),
         QStringLiteral("Uuspalgaperiood1"), [](TfmMainPalk& m) { m.Uuspalgaperiood1Click(); }},
        {M::FirManu, QStringLiteral("miTooprotsess"), kPalgaperioodid, QStringLiteral("Kinnita palgaperiood"),
         QStringLiteral("Kinnitapalgaperiood1"), [](TfmMainPalk& m) { m.Kinnitapalgaperiood1Click(); }, true},
        {M::FirManu, QStringLiteral("miTooprotsess"), kPalgaperioodid,
         QStringLiteral("Võta palgaperioodi kinnitus maha"), QStringLiteral("Vtapalgaperioodikinnitusmaha1"),
         [](TfmMainPalk& m) { m.Vtapalgaperioodikinnitusmaha1Click(); }},
        // --- schedules and working time of a period ---
        {M::FirManu, QStringLiteral("miTooprotsess"), kPalgaperioodid,
         QStringLiteral("Genereeri perioodi töögraafikud"), QStringLiteral("Genereeriperiooditgraafikud1"),
         [](TfmMainPalk& m) { m.Genereeriperiooditgraafikud1Click(); }, true},
        {M::FirManu, QStringLiteral("miTooprotsess"), kPalgaperioodid,
         QStringLiteral("Kopeeri tööajad töögraafikust"), QStringLiteral("mnuKopeeriTooAjadGraafikust"),
         [](TfmMainPalk& m) { m.mnuKopeeriTooAjadGraafikustClick(); }},
        // --- working time ---
        {M::FirManu,
         QStringLiteral("miTooprotsess"),
         {},
         QStringLiteral("Tööajad"),
         QStringLiteral("mnuTooAjad1"),
         [](TfmMainPalk& m) { m.mnuTooAjad1Click(); },
         true},
        // --- calculation runs ---
        {M::FirManu,
         QStringLiteral("miTooprotsess"),
         {},
         QStringLiteral("Arvuta perioodi arvestuskaardid"),
         QStringLiteral("Arvutaperioodiarvestuskaardid1"),
         [](TfmMainPalk& m) { m.Arvutaperioodiarvestuskaardid1Click(); },
         true},
        {M::FirManu,
         QStringLiteral("miTooprotsess"),
         {},
         QStringLiteral("Arvuta isikule perioodi kaart"),
         QStringLiteral("Arvutaisikuleperioodikaart1"),
         [](TfmMainPalk& m) { m.Arvutaisikuleperioodikaart1Click(); }},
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
