/*
 * Keeps the user's preferences as texts in one map, driven by a list of descriptions that give
 * each setting its key, kind, storage place, default and caption. The constructor fills the map
 * with defaults and reads the program's settings; LoadFirma adds those of the open company.
 * Readers such as Checked and Index interpret the map's text, and SetValue changes only the map
 * until one of the Save methods writes it out. The storage place decides the ini file, the
 * section, the written form and whether the setting is used outside the warehouse program.
 */
#include "shell/common/eelistused_seaded.h"

#include "core/maindata/maindata.h"
#include "core/maindata/maindata_ini.h"
#include "core/util/inifile.h"
#include "core/util/translation.h"
#include "shell/common/role_settings.h"

using namespace zq::util;
using namespace zq::maindata;

namespace zq::shell {

// Accepts both written forms of a check box, "true" in any letter case and a non-zero number. So "
// TRUE ", "1" and "-1" are checked, while "0", "false", "yes" and an empty text are not.
bool storedChecked(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool number = false;
    const int v = t.toInt(&number);
    return number && v != 0;
}

namespace {

// These are set up during static initialisation, so the lists below must not be built from a
// static initialiser in another source file, where kT and kF might still be empty.
const QString kT = QStringLiteral("true");
const QString kF = QStringLiteral("false");

// The control name stays empty, so such a setting is found by its key alone. An empty default
// means unchecked, the same as kF, because storedChecked takes both as false.
TSeadeKirjeldus check(const char* key, const QString& def, const QString& caption, const QString& tab,
                      TSeadeKoht koht = TSeadeKoht::Program) {
    return {QString::fromLatin1(key), TSeadeLiik::Check, koht, def, caption, tab, {}, {}};
}

// Pass control when the widget's name differs from the ini key; Kirjeldus then finds the setting
// under either name. Both names go through fromLatin1, so they must stay within Latin-1.
TSeadeKirjeldus text(const char* key, const QString& def, const QString& caption, const QString& tab,
                     TSeadeKoht koht = TSeadeKoht::Program, const char* control = "") {
    return {QString::fromLatin1(key),
            TSeadeLiik::Text,
            koht,
            def,
            caption,
            tab,
            QString::fromLatin1(control),
            {}};
}

// The default is the position in items, counted from zero and written as text. The key is a
// QString here because some keys are put together at run time with the program name.
TSeadeKirjeldus index(const QString& key, const QString& def, const QString& caption, const QString& tab,
                      const QStringList& items, TSeadeKoht koht = TSeadeKoht::Program,
                      const char* control = "") {
    return {key, TSeadeLiik::Index, koht, def, caption, tab, QString::fromLatin1(control), items};
}

// What the searches keep.
QList<TSeadeKirjeldus> searchKirjeldused() {
    // The tab caption is translated when the list is built, so a list made earlier keeps the texts
    // it was built with.
    const QString otsing = _("Otsingute salvestamine");
    return {
        check("cbOtsingFirmadEraldi", kT, _("Salvesta otsingute parameetrid igale firmale eraldi"), otsing),
        check("cbAllkonto", {}, _("Salvesta allkonto otsing"), otsing),
        check("cbViide", {}, _("Salvesta viite otsing"), otsing),
        check("cbSalvestaKonto", {}, _("Salvesta konto otsing"), otsing),
        check("cbSalvestaProjekt", {}, _("Salvesta projekti otsing"), otsing),
        check("cbSalvestaIsik", {}, _("Salvesta isiku otsing"), otsing),
        check("cbSalvestaLeping", {}, _("Salvesta lepingu otsing"), otsing),
        check("cbSalvestaValuuta", {}, _("Salvesta valuuta otsing"), otsing),
        check("cbSalvestaKanne", kT, _("Salvesta kande otsing"), otsing),
        check("cbSaveImpSess", {}, _("Salvesta impordisessiooni otsing"), otsing),
        check("cbSalvestaDokType", {}, _("Salvesta dokumenditüübi otsing"), otsing),
        check("cbSalvRDokOtsing", kT, _("Salvesta kassadokumendi otsing"), otsing),
        check("cbSalvLDokOtsing", kT, _("Salvesta laodokumendi otsing"), otsing),
        check("cbYldRahaVoog", {}, _("Salvesta üldise rahavoo klassifikaatori otsing"), otsing),
        check("cbFirmaRahaVoog", {}, _("Salvesta firma rahavoo klassifikaatori otsing"), otsing),
        check("cbSalvestaInvAktiOtsing", kT, _("Salvesta inv.akti otsing"), otsing),
        check("cbSalvInvAktiTrykiSeaded", kT, _("Salvesta inv.akti trükiseaded"), otsing),
        check("cbKandeTasakaal", {}, _("Salvesta tasakaalust väljas kannete otsing"), otsing),
        check("cbRVTasakaal", {}, _("Salvesta tasakaalust väljas rahavoogude otsing"), otsing),
        check("cbRVKassifikaatoriteKasutus", {},
              _("Salvesta rahavoogude klassifikaatori vale kasutuse otsing"), otsing),
    };
}

// What the reports keep.
QList<TSeadeKirjeldus> reportKirjeldused() {
    // A key in this list is also the name under which the value is stored, so renaming one makes
    // the program read its default instead of what the user saved.
    const QString aru = _("Aruandetingimuste salvestamine");
    return {
        check("cbAruFirmaEraldi", kT, _("Salvesta aruannete parameetrid igale firmale eraldi"), aru),
        check("cbPaevaraamat", kT, _("Salvesta päevaraamatu parameetrid"), aru),
        check("cbPaevaraamatEraldi", kT, _("Salvesta päevaraamat eraldi"), aru),
        check("cbPearaamat", kT, _("Salvesta pearaamatu parameetrid"), aru),
        check("cbPearaamatEraldi", kT, _("Salvesta pearaamat eraldi"), aru),
        check("cbKaibeandmik", kT, _("Salvesta käibeandmiku parameetrid"), aru),
        check("cbKaibeandmikEraldi", kT, _("Salvesta käibeandmik eraldi"), aru),
        check("cbReskontra", kT, _("Salvesta reskontra parameetrid"), aru),
        check("cbReskontraEraldi", kT, _("Salvesta reskontra eraldi"), aru),
        check("cbOstureskontra", kT, _("Salvesta ostureskontra parameetrid"), aru),
        check("cbOstureskontraEraldi", kT, _("Salvesta ostureskontra eraldi"), aru),
        check("cbMyygireskontra", kT, _("Salvesta müügireskontra parameetrid"), aru),
        check("cbMyygireskontraEraldi", kT, _("Salvesta müügireskontra eraldi"), aru),
        check("cbSalvKujAru", kT, _("Salvesta kujundatud aruannete tingimused"), aru),
        check("cbSalvestaEttemaksuOtsing", kT, _("Salvesta ettemaksude otsing"), aru),
        check("cbEttemaksudEraldi", kT, _("Ettemaksude otsing eraldi"), aru),
        check("cbSaldoTeatisteOtsing", {}, _("Salvesta saldoteatiste otsing"), aru),
        check("cbKandeStatistika", kT, _("Salvesta kandestatistika parameetrid"), aru),
        check("cbLaoAruanded", kT, _("Salvesta lao aruannete parameetrid"), aru),
        check("cbLaoAruandedEraldi", {}, _("Lao aruande(tüübi)d eraldi"), aru),
        check("cbSalvestaRVParam", kT, _("Salvesta rahavoogude aruande parameetrid"), aru),
        check("cbRVEraldi", kT, _("Salvesta rahavoogude aruanne eraldi"), aru),
        check("cbSalvestaMKResk", kT, _("Salvesta mitme kontoga reskontra parameetrid"), aru),
        check("cbSalvestaMKReskEraldi", kT, _("Salvesta mitme kontoga reskontra parameetrid eraldi"), aru),
        check("cbSalvestaKMAruParam", kT, _("Salvesta KM aruande parameetrid"), aru),
        check("cbKMAruEraldi", kT, _("Salvesta KM aruanne eraldi"), aru),
        check("cbSalvestaLepAruParam", kT, _("Salvesta lepingute aruande parameetrid"), aru),
        check("cbLepAruEraldi", kT, _("Salvesta lepingute aruanne eraldi"), aru),
        check("cbSalvestaProjAruParam", kT, _("Salvesta projektide aruande parameetrid"), aru),
        check("cbProjAruEraldi", kT, _("Salvesta projektide aruanne eraldi"), aru),
        check("cbSalvestaPVAruParam", kT, _("Salvesta põhivara aruande parameetrid"), aru),
        check("cbPVAruEraldi", kT, _("Salvesta põhivara aruanne eraldi"), aru),
        check("cbSalvestaRRmtpKaibmikParam", kT, _("Salvesta riigi kontokäibmiku parameetrid"), aru),
        check("cbRRmtpKaibmikEraldi", kT, _("Salvesta riigi kontokäibmik eraldi"), aru),
        check("cbSalvestaRiikideAruParam", kT, _("Salvesta riikide aruande parameetrid"), aru),
        check("cbRiikideAruEraldi", kT, _("Salvesta riikide aruanne eraldi"), aru),
        check("cbSalvestaOkklAruParam", kT, _("Salvesta omakapitali aruande parameetrid"), aru),
        check("cbOkklAruEraldi", kT, _("Salvesta omakapitali aruanne eraldi"), aru),
        check("cbSalvestaObklAruParam", kT, _("Salvesta objektide aruande parameetrid"), aru),
        check("cbObklAruEraldi", kT, _("Salvesta objektide aruanne eraldi"), aru),
        check("cbSalvestaTaklAruParam", kT, _("Salvesta tegevusala aruande parameetrid"), aru),
        check("cbTaklAruEraldi", kT, _("Salvesta tegevusala aruanne eraldi"), aru),
        check("cbSalvestaEMTAKAruParam", kT, _("Salvesta EMTAK aruande parameetrid"), aru),
        check("cbEMTAKAruEraldi", kT, _("Salvesta EMTAK aruanne eraldi"), aru),
    };
}

// The general settings of the program.
QList<TSeadeKirjeldus> generalKirjeldused(const QString& program) {
    // The three Bk keys end in the program name, so programs that use the same ini file keep
    // separate backgrounds. For a program named "X" the colour is stored under "BkColor_X", yet it
    // can be looked up as "edMainBkColor" in every program. The picture position defaults to "2",
    // the third item, Stretch.
    const QString yld = _("Üldist");
    return {
        text("edDateSep", QStringLiteral(".:/-,"), _("Lubatud kuupäevaeraldajad:"), yld),
        text("edPaevi", QStringLiteral("365"), _("Hoiatuse päevade arv:"), yld),
        text("edPvvPartnNimiKordus", QStringLiteral("3"), _("Partnerinime korduste arv (Pvv):"), yld),
        text("Firmadok_juurkataloog", {}, _("Üldine firmadokumentide juurkataloog:"), yld,
             TSeadeKoht::Program, "edFirmaDokRootDir"),
        check("cbAutoSelgitus", kT, _("Moodusta automaatselt selgitus"), yld),
        check("cbEmptyWhenPasted", kT, _("Tühjenda lõikelaud pärast asetamist"), yld),
        check("cbSalvestaKorrKanded", kT, _("Salvesta valuutakursside korrektsioonkande tingimused"), yld),
        check("cbSalvestaKorrKandedEraldi", kT,
              _("Salvesta valuutakursside korrektsioonkande tingimused igale firmale eraldi"), yld),
        check("cbAvaKanneOnTop", {}, _("Hoia \"Ava kanne\" vorm pidevalt esiplaanil"), yld),
        check("cbAvaKanneAsMDI", {}, _("Hoia \"Ava kanne\" vorm mittemodaalsena avatud"), yld),
        check("cbSelgitusLopust", kT, _("Alusta selgitust lõpust"), yld),
        check("cbAlatiKandePartner", kT, _("Allkonto otsimisel kasuta alati kande partnerit"), yld),
        check("cbKanneSobibDefault", {}, _("Kande vormil \"Sobib\" nupp vaikimisi aktiivne"), yld),
        check("cbTasakaalValesti", {}, _("Kande tasakaalusumma valel pool."), yld),
        check("cbFirmaTrykkEraldi", {}, _("Salvesta trükieksemplaride arv firmade kaupa eraldi"), yld),
        check("cbTehLiikTrykkEraldi", {}, _("Salvesta trükieksemplaride arv tehinguliikide kaupa eraldi"),
              yld),
        check("cbAjatamineIgaPaev", {}, _("Lubatud ajatamiskanded igal päeval"), yld),
        text("edMurdepunktid", QStringLiteral("30;60;90;180"), _("Murdepunktid (15;30):"), yld),
        text("edProbViiviseMaar", QStringLiteral("0.5"), _("Viivisemäär:"), yld),
        {QStringLiteral("BkColor_") + program,
         TSeadeLiik::Text,
         TSeadeKoht::Program,
         {},
         _("Peaakna taustavärv:"),
         yld,
         QStringLiteral("edMainBkColor"),
         {}},
        {QStringLiteral("BkImageFile_") + program,
         TSeadeLiik::Text,
         TSeadeKoht::Program,
         {},
         _("Peaakna taustapilt:"),
         yld,
         QStringLiteral("edMainBkImageFile"),
         {}},
        index(QStringLiteral("BkImagePosition_") + program, QStringLiteral("2"), _("Taustapildi paigutus:"),
              yld, {QStringLiteral("Center"), QStringLiteral("Tile"), QStringLiteral("Stretch")},
              TSeadeKoht::Program, "cbMainBkImagePosition"),
        check("cbAadrAnalyysiJupitaKohe", kF, _("Automaatne aadressiotsing: kõik partnerid / kõik riigid"),
              yld),
        check("cbAadrAnalyysiJupitaKoheEE", kF, _("Automaatne Maa-ameti aadressiotsing Eesti partnerile"),
              yld),
        check("cbAadrJupitamineKohustuslik", kF, _("Partneri aadressiosade eraldamine kohustuslik"), yld),
        index(QStringLiteral("rgrManusDromFailidEraldi"), QStringLiteral("0"), _("Manuse tirimine"), yld,
              {_("Küsi manuse tirimisel listi"), _("Tee üks manus kõigile failidele"),
               _("Tee igale failile eraldi manus")}),
        index(QStringLiteral("MAPI_Legacy_Mode"), QStringLiteral("0"), _("MAPI E-kirja ühilduvus"), yld,
              {_("(vaikimisi)"), _("Tagasiühilduv")}, TSeadeKoht::Program, "rgrSimpleMapiLegacyMode"),
    };
}

// The warehouse and cash documents' windows.
QList<TSeadeKirjeldus> warehouseKirjeldused() {
    // These entries use the default place Program, so they are loaded and saved in every program,
    // not just the warehouse one; the tab alone ties them to the warehouse.
    const QString ladu = _("Ladu");
    return {
        check("cbLDokSobibDefault", {}, _("Laodokumendi vormil \"Sobib\" nupp vaikimisi aktiivne"), ladu),
        check("cbRDokSobibDefault", {}, _("Kassadokumendi vormil \"Sobib\" nupp vaikimisi aktiivne"), ladu),
        check("cbAvaLDokOnTop", {}, _("Hoia \"Ava laodokument\" vorm pidevalt esiplaanil"), ladu),
        check("cbAvaLDokAsMDI", {}, _("Hoia \"Ava laodokument\" vorm mittemodaalsena avatud"), ladu),
        check("cbAvaRDokOnTop", {}, _("Hoia \"Ava kassadokument\" vorm pidevalt esiplaanil"), ladu),
        check("cbInteraktPartAK", kF, _("Partneri lisamisel interaktiivne allkonto otsing"), ladu),
        check("cbInventuurisArtikkelAnnabVea", {}, _("Inventuuris artikli korral veateade (hoiatus)"), ladu),
    };
}

// The leasing windows.
QList<TSeadeKirjeldus> leasingKirjeldused() {
    const QString liising = _("Liising");
    return {
        check("cbAvaLepingFront", {}, _("Hoia \"Kliendilepingu otsing\"vorm pidevalt esiplaanil"), liising),
        check("cbAvaProjektFront", {}, _("Hoia \"Otsi liisinguprojekt\" vorm pidevalt esiplaanil"), liising),
        check("cbVolgKohe", {}, _("Arvuta kliendi võlg kohe"), liising),
        check("cbGraafikKoge", {}, _("Ava graafik lepingu avamisel"), liising),
        check("cbRahastLepingFront", {}, _("Hoia \"Rahastamislepingu otsing\"vorm pidevalt esiplaanil"),
              liising),
    };
}

// Technical switches.
QList<TSeadeKirjeldus> technicalKirjeldused() {
    // The two long entries are spelled out because check takes no control name. Their default is
    // "0", but their place is Program, so SaveProgram writes them as "true" or "false";
    // storedChecked reads either form.
    const QString tehn = _("Tehnilist");
    return {
        check("cbKPAP", {}, QStringLiteral("KPAP"), tehn),
        check("cbLdPAP", {}, QStringLiteral("LdPAP"), tehn),
        check("cbIgMK", {}, QStringLiteral("IgMK"), tehn),
        check("cbRdPAP", {}, QStringLiteral("RdPAP"), tehn),
        {QStringLiteral("UseEArveldajaOrvAPI"),
         TSeadeLiik::Check,
         TSeadeKoht::Program,
         QStringLiteral("0"),
         _("E-arvete saatmine: API variant 2 (Mac/Wine)"),
         tehn,
         QStringLiteral("cbUseEArveldajaOrvAPI"),
         {}},
        {QStringLiteral("ArtJoonKoodDekodeeriGS1"),
         TSeadeLiik::Check,
         TSeadeKoht::Program,
         QStringLiteral("0"),
         _("Artikli joonkoodi sisestamine: dekodeeri GS1"),
         tehn,
         QStringLiteral("cbArtJoonKoodDekodeeriGS1"),
         {}},
    };
}

// The open company's own ini file.
QList<TSeadeKirjeldus> companyFileKirjeldused() {
    // With place Firma these values are read by LoadFirma, not by the constructor, and hold their
    // defaults until then.
    const QString yld = _("Üldist");
    const QString ladu = _("Ladu");
    return {
        text("edLadu", {}, _("Töökoha vaikimisi ladu:"), ladu, TSeadeKoht::Firma),
        text("DEF_HOIULADU", {}, _("Töökoha vaikimisi hoiuladu:"), ladu, TSeadeKoht::Firma, "edHoiuLadu"),
        text("edDefKassa", {}, _("Töökoha vaikimisi kassa:"), ladu, TSeadeKoht::Firma),
        text("Firmadok_kataloog", {}, _("Aktiivse firma dokumentide kataloog (kui erineb üldisest):"), yld,
             TSeadeKoht::Firma, "edFirmaDokDir"),
        text("Arvefailide_kataloog", {}, _("Aktiivse firma arvefailide sihtkataloog (kui erineb üldisest):"),
             yld, TSeadeKoht::Firma, "edArveFailideKataloog"),
        check("cbLDokRidaArtMuutOtsiHind", {}, _("Artikli määramisel otsi hinnakirjast hind"), ladu,
              TSeadeKoht::Firma),
    };
}

// Card terminal and scale (the warehouse program only).
QList<TSeadeKirjeldus> deviceKirjeldused() {
    // The entries are split over three places: whether a terminal exists belongs to the company's
    // file, its address and options to the main section of the program's file, and the scale to a
    // section of its own. Moving an entry to another place changes both where it is looked for and
    // which Save method writes it.
    const QString tehn = _("Tehnilist");
    return {
        {QStringLiteral("PosXML"),
         TSeadeLiik::Check,
         TSeadeKoht::FirmaPosXml,
         QStringLiteral("0"),
         _("Kaardimakse terminal olemas"),
         tehn,
         QStringLiteral("cbKaardiTerminalOlemas"),
         {}},
        text("PosXML_URL", {}, _("Terminali IP-aadress (ja port):"), tehn, TSeadeKoht::ProgramMain,
             "edPosXMLURL"),
        {QStringLiteral("PosXML_Trace"),
         TSeadeLiik::Check,
         TSeadeKoht::ProgramMain,
         QStringLiteral("0"),
         _("Trace"),
         tehn,
         QStringLiteral("cbPosXMLTrace"),
         {}},
        {QStringLiteral("PosXML_KviitungRullPrinteriga"),
         TSeadeLiik::Check,
         TSeadeKoht::ProgramMain,
         QStringLiteral("0"),
         _("Trüki kaardimakse kviitung kassa tshekiprinteriga"),
         tehn,
         QStringLiteral("cbKaardiKviitungRullPrinteriga"),
         {}},
        {QStringLiteral("ScaleExist"),
         TSeadeLiik::Check,
         TSeadeKoht::Scale,
         QStringLiteral("0"),
         _("Kaal olemas"),
         tehn,
         QStringLiteral("cbScaleExist"),
         {}},
        text("ScaleType", {}, _("Kaalu tüüp:"), tehn, TSeadeKoht::Scale, "edScaleType"),
        text("ScalePort", {}, _("Kaalu port:"), tehn, TSeadeKoht::Scale, "edScalePort"),
        text("ScaleTimeout", {}, _("Kaalu ooteaeg:"), tehn, TSeadeKoht::Scale, "edScaleTimeout"),
    };
}

// Shared by every user of the company.
QList<TSeadeKirjeldus> companySharedKirjeldused() {
    // These are kept through the main data settings as integers, not in an ini file. Each default
    // must therefore be a whole number, since load and SaveSetupParams pass it through toInt,
    // which would turn any other text into 0.
    const QString ladu = _("Ladu");
    return {
        index(QStringLiteral("L_DOK_FAILINIMI_LISA_OMA_FIRMA_INFO"), QStringLiteral("2"),
              _("Lisa oma firma info"), ladu, {_("(ei)"), _("Oma firma kood"), _("Oma firma nimi")},
              TSeadeKoht::SetupParam, "rgrLDokFailiNimiOmaFirInfo"),
        index(QStringLiteral("L_DOK_FAILINIMI_LISA_PARTN_INFO"), QStringLiteral("2"), _("Lisa partneri info"),
              ladu, {_("(ei)"), _("Partneri kood või nimi"), _("Partneri nimi")}, TSeadeKoht::SetupParam,
              "rgrLDokFailiNimiPartnInfo"),
        {QStringLiteral("L_DOK_FAILINIMI_KASUTA_DOK_TEG_NIMI"),
         TSeadeLiik::Check,
         TSeadeKoht::SetupParam,
         QStringLiteral("1"),
         _("Kasuta dokumendi tegelikku nime"),
         ladu,
         QStringLiteral("cbLDokFailiNimiKasutaDokTegNimi"),
         {}},
        index(QStringLiteral("L_DOK_FAILINIMI_LISA_ALT_TRYKIVORM_NIMI"), QStringLiteral("1"),
              _("Alternatiivse trükivormi nimi"), ladu,
              {_("(ei)"), _("Lisatakse failinime lõppu"), _("Asendab dokumendi nime ")},
              TSeadeKoht::SetupParam, "rgrLDokFailiNimiLisaAltTrykiVormNimi"),
        index(QStringLiteral("L_DOK_FAILINIMI_DOK_NIMI_ALGUSES"), QStringLiteral("1"), _("Järjestus"), ladu,
              {_("Oma firma / Partner / Dok.nimi / Dok.nr"), _("Dok.nimi / Oma firma / Partner / Dok.nr"),
               _("Dok.nimi / Dok.nr / Oma firma / Partner")},
              TSeadeKoht::SetupParam, "rgrLDokFailiNimiNimeOsadeJarjestus"),
    };
}

// The parts are joined in this order, and Kirjeldus returns the first match, so a key or control
// name must be unique across all the lists. Two entries with one key would also share a single
// value in the map.
QList<TSeadeKirjeldus> makeKirjeldused(const QString& program) {
    QList<TSeadeKirjeldus> k;
    for (const QList<TSeadeKirjeldus>& part :
         {searchKirjeldused(), reportKirjeldused(), generalKirjeldused(program), warehouseKirjeldused(),
          leasingKirjeldused(), technicalKirjeldused(), companyFileKirjeldused(), deviceKirjeldused(),
          companySharedKirjeldused()})
        k += part;
    return k;
}

// Program, Firma and FirmaPosXml share the preferences section, and so would a new place that gets
// no case of its own. SetupParam does not come here, because load returns before it and the ini
// writers skip it.
QString sectionOf(TSeadeKoht koht) {
    switch (koht) {
    case TSeadeKoht::ProgramMain:
        return QString::fromLatin1(kMainSection);
    case TSeadeKoht::Scale:
        return QStringLiteral("AutoScales");
    default:
        return QString::fromLatin1(kPreferencesSection);
    }
}

// A place not named here is read from the main ini file.
bool inCompanyFile(TSeadeKoht koht) {
    return koht == TSeadeKoht::Firma || koht == TSeadeKoht::FirmaPosXml;
}

// Only load asks this function; SaveProgram and SaveFirma test m_warehouse with their own
// conditions. A new warehouse place has to be added there as well, or it would be read but not
// written.
bool warehouseOnly(TSeadeKoht koht) {
    return koht == TSeadeKoht::FirmaPosXml || koht == TSeadeKoht::ProgramMain || koht == TSeadeKoht::Scale ||
           koht == TSeadeKoht::SetupParam;
}

} // namespace

// Builds a fresh list on each call and uses no state of an object, so the result does not depend
// on any loaded values.
QList<TSeadeKirjeldus> TEelistusedSeaded::kirjeldused(const QString& programName) {
    return makeKirjeldused(programName);
}

// The list is built from m_programName because the parameter has already been moved from. Members
// are initialised in the order of their declaration, so m_programName must stay declared before
// m_kirjeldused.
TEelistusedSeaded::TEelistusedSeaded(TdmMainData& mainData, QString programName, bool warehouse)
    : m_mainData(mainData)
    , m_programName(std::move(programName))
    , m_warehouse(warehouse)
    , m_kirjeldused(makeKirjeldused(m_programName)) {
    // Defaults go in first so that each key has a value even where nothing is loaded: the company
    // settings before LoadFirma, and the warehouse places in other programs, which load skips.
    for (const TSeadeKirjeldus& k : Kirjeldused())
        m_values.insert(k.key, k.def);
    LoadProgram();
}

const TSeadeKirjeldus* TEelistusedSeaded::Kirjeldus(const QString& keyOrControl) const {
    // The test for an empty control matters: without it an empty argument would match the first
    // setting that has no control name. An unknown name gives null, which Value and SetValue both
    // check for.
    for (const TSeadeKirjeldus& k : Kirjeldused())
        if (k.key == keyOrControl || (!k.control.isEmpty() && k.control == keyOrControl))
            return &k;
    return nullptr;
}

QString TEelistusedSeaded::GetMainIniFileName() const {
    return zq::maindata::GetMainIniFileName();
}

// This is the open company's file; the name can be empty, and load and SaveFirma then use the main
// ini file.
QString TEelistusedSeaded::GetUserIniFileName() const {
    return m_mainData.GetFirmaIniFileName();
}

// Reads the settings of one place into the map. The caller passes the same reads to several calls,
// so places that share a file use one reader: LoadProgram makes three calls but opens the main ini
// file once.
void TEelistusedSeaded::load(TSeadeKoht koht, IniReads& reads) {
    if (!m_warehouse && warehouseOnly(koht))
        return;
    if (koht == TSeadeKoht::SetupParam) {
        // Without an open company the values in the map are left as they were.
        if (!m_mainData.isFirmaOpen())
            return;
        for (const TSeadeKirjeldus& k : Kirjeldused())
            if (k.koht == koht)
                m_values[k.key] =
                    QString::number(m_mainData.settings().GetSetupParamInt(k.key, k.def.toInt()));
        return;
    }
    QString file = inCompanyFile(koht) ? GetUserIniFileName() : GetMainIniFileName();
    if (file.isEmpty())
        file = GetMainIniFileName();
    // The lookup creates an empty entry for a new file name, and since ini is a reference, the
    // reader made below stays in reads for the next call.
    std::unique_ptr<const zq::util::TCustomUtf8IniFile>& ini = reads[file];
    if (!ini)
        ini = zq::util::readIniFileOnce(file);
    for (const TSeadeKirjeldus& k : Kirjeldused()) {
        if (k.koht != koht)
            continue;
        QString v = ini->ReadString(sectionOf(koht), k.key, k.def);
        // Check boxes of these two places are brought to "1" or "0" on reading, so a hand-written
        // "TRUE" for ScaleExist becomes "1". The other places keep the text as read and are
        // interpreted by Checked or put in form on saving.
        if (koht == TSeadeKoht::Scale || koht == TSeadeKoht::ProgramMain)
            v = k.liik == TSeadeLiik::Text ? v
                                           : (storedChecked(v) ? QStringLiteral("1") : QStringLiteral("0"));
        m_values[k.key] = v;
    }
}

// The exclusion is applied to the map only, after all reading is done; the file keeps both values
// until the next SaveProgram. SetValue does not apply it, so whoever sets both must keep the rule.
void TEelistusedSeaded::LoadProgram() {
    IniReads reads;
    load(TSeadeKoht::Program, reads);
    load(TSeadeKoht::ProgramMain, reads);
    load(TSeadeKoht::Scale, reads);
    // The two automatic address searches exclude each other; the Estonian one wins.
    if (Checked(QStringLiteral("cbAadrAnalyysiJupitaKoheEE")))
        m_values[QStringLiteral("cbAadrAnalyysiJupitaKohe")] = kF;
}

// Meant to run once a company is open, as the shared parameters are skipped otherwise. Keys
// missing from the company's file go back to their defaults, so nothing stays from a company
// loaded before.
void TEelistusedSeaded::LoadFirma() {
    IniReads reads;
    load(TSeadeKoht::Firma, reads);
    load(TSeadeKoht::FirmaPosXml, reads);
    load(TSeadeKoht::SetupParam, reads);
}

// Rereads just the two places that hold the terminal settings and replaces any unsaved changes to
// them. Outside the warehouse program both calls return at once.
void TEelistusedSeaded::LoadKaardiTerminal() {
    IniReads reads;
    load(TSeadeKoht::FirmaPosXml, reads);
    load(TSeadeKoht::ProgramMain, reads);
}

// Writes each setting of its places, those still at their defaults included, so a later change of
// a default in the lists does not reach users who have saved.
void TEelistusedSeaded::SaveProgram() const {
    TUTF8IniFile ini(GetMainIniFileName());
    for (const TSeadeKirjeldus& k : Kirjeldused()) {
        if (k.koht != TSeadeKoht::Program &&
            !(m_warehouse && (k.koht == TSeadeKoht::ProgramMain || k.koht == TSeadeKoht::Scale)))
            continue;
        QString v = m_values.value(k.key);
        // The form depends on the place: a checked box is written as "true" under Program and as
        // "1" under ProgramMain or Scale. Texts are trimmed for the latter two only; a Program
        // text such as the date separators is written as it stands.
        if (k.liik == TSeadeLiik::Check)
            v = k.koht == TSeadeKoht::Program
                    ? (storedChecked(v) ? kT : kF)
                    : (storedChecked(v) ? QStringLiteral("1") : QStringLiteral("0"));
        else if (k.koht != TSeadeKoht::Program)
            v = v.trimmed();
        ini.WriteString(sectionOf(k.koht), k.key, v);
    }
}

void TEelistusedSeaded::SaveFirma() const {
    QString file = GetUserIniFileName();
    // The same fallback as in load, so what is saved without a company file is found again on the
    // next read.
    if (file.isEmpty())
        file = GetMainIniFileName();
    TUTF8IniFile ini(file);
    for (const TSeadeKirjeldus& k : Kirjeldused()) {
        if (k.koht != TSeadeKoht::Firma && !(m_warehouse && k.koht == TSeadeKoht::FirmaPosXml))
            continue;
        QString v = m_values.value(k.key);
        // The terminal box is written as "1" or "0", whereas the check boxes of place Firma are
        // written as "true" or "false". Texts go out unchanged.
        if (k.koht == TSeadeKoht::FirmaPosXml)
            v = storedChecked(v) ? QStringLiteral("1") : QStringLiteral("0");
        else if (k.liik == TSeadeLiik::Check)
            v = storedChecked(v) ? kT : kF;
        ini.WriteString(sectionOf(k.koht), k.key, v);
    }
}

// The open company is tested first, so the role settings are not read without one. The role names
// are compared exactly, letter case included, and the admin role is taken from the main ini file
// on each call.
bool TEelistusedSeaded::IsAdminRole() const {
    return m_mainData.isFirmaOpen() &&
           m_mainData.RoleName() == readRoleSettings(GetMainIniFileName()).adminRole;
}

// Does nothing, and reports nothing, outside the warehouse program or for a user without the admin
// role, because these values are shared by the whole company.
void TEelistusedSeaded::SaveSetupParams() {
    if (!m_warehouse || !IsAdminRole())
        return;
    for (const TSeadeKirjeldus& k : Kirjeldused()) {
        if (k.koht != TSeadeKoht::SetupParam)
            continue;
        // Check boxes are turned into 1 or 0 to compare with the stored integer. A box held as
        // "true" gives 1, so a stored 1 is left alone and only real changes are written.
        const int value = k.liik == TSeadeLiik::Check ? (Checked(k.key) ? 1 : 0) : Index(k.key);
        if (m_mainData.settings().GetSetupParamInt(k.key, k.def.toInt()) != value)
            m_mainData.settings().SetSetupParamInt(k.key, value);
    }
}

// An unknown name gives an empty text, which Checked then reads as false and Index as 0; a
// misspelt key therefore raises no error.
QString TEelistusedSeaded::Value(const QString& keyOrControl) const {
    const TSeadeKirjeldus* k = Kirjeldus(keyOrControl);
    return k ? m_values.value(k->key) : QString();
}

// The text is stored as given under the setting's key, even when the control name was used to find
// it. An unknown name is ignored.
void TEelistusedSeaded::SetValue(const QString& keyOrControl, const QString& value) {
    if (const TSeadeKirjeldus* k = Kirjeldus(keyOrControl))
        m_values[k->key] = value;
}

bool TEelistusedSeaded::Checked(const QString& keyOrControl) const {
    return storedChecked(Value(keyOrControl));
}

// A text that is not a whole number gives 0, the first item, and not the default from the list:
// "abc" as the picture position means Center, although the default there is 2.
int TEelistusedSeaded::Index(const QString& keyOrControl) const {
    bool ok = false;
    const int i = Value(keyOrControl).trimmed().toInt(&ok);
    return ok ? i : 0;
}

// Zero stands for an empty, negative or unreadable entry, so "-5" and "abc" both give 0. The
// default of 365 applies only when the key is missing from the file.
int TEelistusedSeaded::GetHoiatusePaevi() const {
    bool ok = false;
    const int days = Value(QStringLiteral("edPaevi")).trimmed().toInt(&ok);
    return ok && days > 0 ? days : 0;
}

// Here a bad entry falls back to 3, the same number as the default in generalKirjeldused; change
// the two together.
int TEelistusedSeaded::GetPvvPartnNimiKordus() const {
    bool ok = false;
    const int n = Value(QStringLiteral("edPvvPartnNimiKordus")).trimmed().toInt(&ok);
    return ok && n > 0 ? n : 3;
}

// A scale marked as present but without a type counts as not in use. Outside the warehouse program
// ScaleExist is not loaded and keeps its default "0", so the answer is false unless SetValue
// changes it.
bool TEelistusedSeaded::IsKaalKasutusel() const {
    return Checked(QStringLiteral("ScaleExist")) && !Value(QStringLiteral("ScaleType")).trimmed().isEmpty();
}

// An empty key means that the kind has no such switch, and the answer is then false. A key that is
// not in the list also gives false, by way of Value.
bool TEelistusedSeaded::CommitAfterEachRow(int kind) const {
    const QString key = zq::ledger::CommitAfterEachRowKey(kind);
    return !key.isEmpty() && Checked(key);
}

} // namespace zq::shell
