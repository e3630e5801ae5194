/*
 * Extends a document form description with five switches and a fixed block of reserved bytes, and
 * builds its default layout. Saving and reading put these after the base class's part, in one
 * fixed order. The default layout comes from constant tables whose entries hold one look for sales
 * and one for purchase; filling clears the description, sets the exchange rate variable, then adds
 * the head fields and three row tables. Formulas are only stored as text here and refer to other
 * items by name, so renaming a table entry means checking the formulas too.
 */
#include "ui/framework/formdesc_ldok.h"

#include "core/util/stream_str.h"

#include <utility>

// ---- LDokForm ----

namespace zq::ui {

LDokForm::LDokForm() {
    resetSwitches();
}

std::unique_ptr<TDocFormDesc> LDokForm::createBlank() const {
    // Gives an object of this same class, which is what swapContent needs on its other side.
    return std::make_unique<LDokForm>();
}

void LDokForm::resetSwitches() {
    changesStock = true;
    changesReservation = false;
    expectsReceipt = true;
    expectsPayment = false;
    rounding = true;
    // Keeps the block at its full length from construction on; saving and reading both rely on
    // exactly kReservedSize bytes.
    m_reserved = QByteArray(kReservedSize, '\0');
}

void LDokForm::Clear() {
    resetSwitches();
    TDocFormDescGrids::Clear();
}

void LDokForm::setReserved(const QByteArray& bytes) {
    // Longer input is cut and shorter input is padded at the end: three bytes too few means three
    // zero bytes appended, and empty input gives an all-zero block.
    m_reserved = bytes.left(kReservedSize);
    if (m_reserved.size() < kReservedSize)
        m_reserved.append(QByteArray(kReservedSize - m_reserved.size(), '\0'));
}

void LDokForm::SaveToStream(QIODevice& stream) {
    // The base part must come first, then the flags and the block in exactly the order readContent
    // takes them, because the flags are written without names or a version of their own.
    TDocFormDescGrids::SaveToStream(stream);
    formdesc_io::writeFlag(stream, changesStock);
    formdesc_io::writeFlag(stream, changesReservation);
    formdesc_io::writeFlag(stream, expectsReceipt);
    formdesc_io::writeFlag(stream, expectsPayment);
    formdesc_io::writeFlag(stream, rounding);
    formdesc_io::WriteBytes(stream, m_reserved);
}

void LDokForm::readContent(QIODevice& stream) {
    TDocFormDescGrids::readContent(stream);
    changesStock = formdesc_io::readFlag(stream);
    changesReservation = formdesc_io::readFlag(stream);
    expectsReceipt = formdesc_io::readFlag(stream);
    expectsPayment = formdesc_io::readFlag(stream);
    rounding = formdesc_io::readFlag(stream);
    // The length is fixed and not taken from the stream, so changing kReservedSize would misread
    // descriptions already stored.
    m_reserved = formdesc_io::ReadBytes(stream, kReservedSize);
}

void LDokForm::swapContent(TDocFormDesc& other) {
    TDocFormDescGrids::swapContent(other);
    // The cast to a reference throws std::bad_cast when other is of a different class, so callers
    // must pass an LDokForm.
    auto& o = dynamic_cast<LDokForm&>(other);
    // A member added to this class needs a line here as well as in resetSwitches, SaveToStream and
    // readContent; one left out would stay behind when the contents change places.
    std::swap(changesStock, o.changesStock);
    std::swap(changesReservation, o.changesReservation);
    std::swap(expectsReceipt, o.expectsReceipt);
    std::swap(expectsPayment, o.expectsPayment);
    std::swap(rounding, o.rounding);
    std::swap(m_reserved, o.m_reserved);
}

// ---- the built-in layout ----

namespace {

// How one item appears in one layout.
struct Look {
    bool visible;
    bool enabled;
    // Empty for none. The tables use several kinds: calls such as $NOW_DATE(), arithmetic over
    // other names, SELECT statements with <#NAME#> placeholders, and fixed text such as Müügiarve.
    // It points to a string literal, so it stays valid for the whole run.
    const char* formula;
};

constexpr Look kHidden{false, false, ""};
constexpr Look kShown{true, false, ""};
constexpr Look kEdit{true, true, ""};
constexpr Look Shown(const char* formula) {
    return {true, false, formula};
}
constexpr Look Edit(const char* formula) {
    return {true, true, formula};
}
constexpr Look Hidden(const char* formula) {
    return {false, false, formula};
}

// For the main totals the purchase looks carry formulas, while the sales looks only show the
// fields. For example, KAUBAD_KOKKU_VAL 100, SOETUSE_LISAKULUD_VAL 10 and MUUD_LISAKULUD_VAL 5
// give KOKKU_KM_TA_VAL 115; with KAIBEMAKS_VAL 23, KOIK_KOKKU_VAL is 138, and at a VAL_KURSS of 2
// KOIK_KOKKU is 276.
struct HeadField {
    const char* name;
    const char* caption;
    // The change given back, KLIENDILE_TAGASI_VAL, has the same formula in both looks. With a
    // total of 80, an advance of 20 and 100 paid, 60 is due, so MIN(40; 100) gives 40 back and
    // DOK_TASUMISELE_KUULUB_VAL becomes 80 - (100 - 40) - 20 = 0. The MIN matters when the advance
    // exceeds the total: with total 30, advance 50 and 10 paid the difference is 30, and the cap
    // holds the change at 10.
    Look sales;
    Look purchase;
    // The null default lets an entry stop after its two looks. Only AGENT_ID sets this, to read
    // Meie esindaja in the purchase layout instead of Müügiesindaja.
    const char* purchaseCaption = nullptr; // nullptr: the same caption
};

// The head fields in display order; field name and system name are the same.
const HeadField kHeadFields[] = {
    {"L_DOK_HEAD_ID", "DOK_ID", kHidden, kHidden},
    {"DOK_NR", "Dok. nr.", kShown, kShown},
    {"DOK_SEERIA", "Dok. seeria", kShown, kShown},
    {"DOK_KUUP", "Kuupäev", Edit("$NOW_DATE()"), Edit("$NOW_DATE()")},
    {"MAKSE_T_ID", "Maksetingimus", Edit("$DEF_MAKSE_T(PART_ID)"), kEdit},
    {"TARNE_T_ID", "Tarnetingimus", Edit("$DEF_TARNE_T(PART_ID)"), kHidden},
    {"HK_ID", "Hinnakiri", Edit("$DEF_HK(PART_ID;LEPING_ID;DOK_KUUP)"), kHidden},
    {"PART_ID", "Partner", kEdit, kEdit},
    {"PART_KOHT_ID", "Tarnekoht", kEdit, kHidden},
    {"AGENT_ID", "Müügiesindaja", kEdit, kEdit, "Meie esindaja"},
    {"LAHTE_LADU", "Lähteladu", Edit("$DEF_LADU()"), kHidden},
    {"SIHT_LADU", "Sihtladu", kHidden, Edit("$DEF_LADU()")},
    {"DOK_TEG_NIMI", "Dokumendi tegelik nimi:", Edit("Müügiarve"), Edit("Ostuarve")},
    {"DOK_TEG_NR", "Dokumendi tegelik number", Edit("<#DOK_NR#>"), Edit("<#DOK_NR#>")},
    {"SELGITUS", "Selgitus", kEdit, kEdit},
    {"L_DOK_KIRJELDUS1", "Kirjeldus1", kHidden, kHidden},
    {"L_DOK_KIRJELDUS2", "Kirjeldus2", kHidden, kHidden},
    {"L_DOK_KIRJELDUS3", "Kirjeldus3", kHidden, kHidden},
    {"VERSIOON", "Versioon", kShown, kShown},
    {"STATE", "Seisund", kShown, kShown},
    {"MADE", "Koostatud", kShown, kShown},
    {"MADE_BY", "Koostaja", kShown, kShown},
    {"DELETED", "Kustutatud", kShown, kShown},
    {"DELETED_BY", "Kustutaja", kShown, kShown},
    {"KANDE_HEAD_ID", "Kanne zivozevis", kHidden, kHidden},
    {"KOONDAV_DOK", "Koondatud dokumendiga", kHidden, kHidden},
    {"SEOTUD_R_DOK", "Tasutud dokumendiga", {false, true, ""}, {false, true, ""}},
    {"DOK_TYYP_KOOD", "Dok. tüüp", kHidden, kHidden},
    {"TEH_LIIK_KOOD", "Tehinguliik", kHidden, kHidden},
    {"VAL_KOOD", "Valuuta", Edit("$HK_VAL(HK_ID)"), kEdit},
    {"SOODUSTUS", "Soodustus", kEdit, kHidden},
    {"KAUBA_SOETUS", "Soetushind", kShown, kShown},
    {"KAUBAD_KOKKU", "Kaubad kokku", kShown, Shown("KAUBAD_KOKKU_VAL * VAL_KURSS")},
    {"SOETUSE_LISAKULUD", "Soetuse lisakulud", kShown,
     Shown("EXT_LISAKULU + SOETUSE_LISAKULUD_VAL * VAL_KURSS")},
    {"MUUD_LISAKULUD", "Muud lisakulud", kShown, Shown("EXT_MUUKULU + MUUD_LISAKULUD_VAL * VAL_KURSS")},
    {"KOKKU_KM_TA", "Kokku käibemaksuta", kShown, Shown("KOKKU_KM_TA_VAL * VAL_KURSS")},
    {"KAIBEMAKS", "Käibemaks", kShown, Shown("KAIBEMAKS_VAL * VAL_KURSS")},
    {"YMARDUS", "Ümardus", kShown, kShown},
    {"KOIK_KOKKU", "Kõik kokku", kShown, Shown("KOIK_KOKKU_VAL * VAL_KURSS")},
    {"KAUBAD_KOKKU_VAL", "Kaubad kokku val.", kShown, Shown("SUM_KAUBAD_KOKKU_VAL")},
    {"SOETUSE_LISAKULUD_VAL", "Soetuse lisakulud val.", kShown, Shown("SUM_SOETUSE_LISAKULUD_VAL")},
    {"MUUD_LISAKULUD_VAL", "Muud lisakulud val.", kShown, Shown("SUM_MUUD_LISAKULUD_VAL")},
    {"KOKKU_KM_TA_VAL", "Kokku käibemaksuta val.", kShown,
     Shown("KAUBAD_KOKKU_VAL + SOETUSE_LISAKULUD_VAL + MUUD_LISAKULUD_VAL")},
    {"KAIBEMAKS_VAL", "Käibemaks val.", kShown,
     Shown(
         "SELECT SUM(L_DOK_KM.MAKSU_SUMMA) FROM L_DOK_KM WHERE L_DOK_KM.L_DOK_HEAD_ID = <#L_DOK_HEAD_ID#>")},
    {"YMARDUS_VAL", "Ümardus val.", kShown, kShown},
    {"KOIK_KOKKU_VAL", "Kõik kokku val.", kShown, Shown("KOKKU_KM_TA_VAL + KAIBEMAKS_VAL")},
    {"KOKKU_KM_MAKSUST_VAL", "KOKKU_KM_MAKSUST_VAL", kHidden, kHidden},
    {"KOKKU_KM_MAKSUST", "KOKKU_KM_MAKSUST", kHidden, kHidden},
    {"KOKKU_KM_MAKSUST_KAIBEMAKS_VAL", "KOKKU_KM_MAKSUST_KAIBEMAKS_VAL", kHidden, kHidden},
    {"KOKKU_KM_MAKSUST_KAIBEMAKS", "KOKKU_KM_MAKSUST_KAIBEMAKS", kHidden, kHidden},
    {"KOKKU_KMGA_VAL", "KOKKU_KMGA_VAL", kHidden, kHidden},
    {"KOKKU_KMGA", "KOKKU_KMGA", kHidden, kHidden},
    {"ETTEMAKSU_PROTSENT", "Ettemaksu %", kHidden, kHidden},
    {"ETTEMAKS_VAL", "Ettemaks", kHidden, kHidden},
    {"ETTEMAKS", "Ettemaks põhivaluutas", kHidden, kHidden},
    {"ETTEMAKS_LAEKUNUD_VAL", "Ettemaksu laekum.", kHidden, kHidden},
    {"ETTEMAKS_LAEKUNUD", "Ettemaksu laekum.põhivaluutas", kHidden, kHidden},
    {"ETTEMAKS_LAEKUNUD_KMTA_VAL", "Ettem.laek.KMta val", kHidden, kHidden},
    {"ETTEMAKS_LAEKUNUD_KMTA", "Ettem.laek.KMta põhival", kHidden, kHidden},
    {"ETTEMAKS_LAEKUNUD_KUUP", "Ettemaksu laek.kuup.", kHidden, kHidden},
    {"KLIENT_MAKSIS_VAL", "Klient maksis", kHidden, kHidden},
    {"KLIENDILE_TAGASI_VAL", "Kliendile tagasi",
     Hidden("KLIENT_MAKSIS_VAL>0 && KLIENT_MAKSIS_VAL>(KOIK_KOKKU_VAL-ETTEMAKS_LAEKUNUD_VAL) ? "
            "MIN(KLIENT_MAKSIS_VAL - (KOIK_KOKKU_VAL-ETTEMAKS_LAEKUNUD_VAL); KLIENT_MAKSIS_VAL) : 0"),
     Hidden("KLIENT_MAKSIS_VAL>0 && KLIENT_MAKSIS_VAL>(KOIK_KOKKU_VAL-ETTEMAKS_LAEKUNUD_VAL) ? "
            "MIN(KLIENT_MAKSIS_VAL - (KOIK_KOKKU_VAL-ETTEMAKS_LAEKUNUD_VAL); KLIENT_MAKSIS_VAL) : 0")},
    {"DOK_TASUMISELE_KUULUB_VAL", "Tasumisele kuulub val.",
     Shown("KOIK_KOKKU_VAL-(KLIENT_MAKSIS_VAL-KLIENDILE_TAGASI_VAL)-ETTEMAKS_LAEKUNUD_VAL"),
     Shown("KOIK_KOKKU_VAL-(KLIENT_MAKSIS_VAL-KLIENDILE_TAGASI_VAL)-ETTEMAKS_LAEKUNUD_VAL")},
    {"DOK_TASUMISELE_KUULUB", "Tasumisele kuulub", Shown("DOK_TASUMISELE_KUULUB_VAL * VAL_KURSS"),
     Shown("DOK_TASUMISELE_KUULUB_VAL * VAL_KURSS")},
    {"YLD_KULUD_VAL", "Üldkulud", kHidden, kHidden},
    {"YLD_KULUD", "Üldkulud põhivaluutas", Hidden("YLD_KULUD_VAL * VAL_KURSS"),
     Hidden("YLD_KULUD_VAL * VAL_KURSS")},
    {"MASTER_DOK_ID", "Kuulub ostu juurde", kHidden, kHidden},
    {"DOK_KUUP_2", "Kuupäev_2", Edit("$NOW_DATE()"), Edit("$NOW_DATE()")},
    {"DOK_KUUP_3", "Kuupäev_3", Edit("$NOW_DATE()"), Edit("$NOW_DATE()")},
    {"MAKSUSTAMIS_KUUP", "Maksustamiskuupäev", Edit("DOK_KUUP"), Edit("DOK_KUUP")},
    {"MAKSETAHTAEG", "Maksetähtaeg", kHidden, kHidden},
    {"TARNETAHTAEG", "Tarnetähtaeg", kHidden, kHidden},
    {"KEHTIV_KUNI", "Kehtiv kuni", kHidden, kHidden},
    {"LEPING_ID", "Leping", kEdit, kEdit},
    {"PROJEKT_ID", "Projekt", kEdit, kEdit},
    {"OBJKL_KOOD", "Obkl", kEdit, kEdit},
    {"OBJKL_KOOD_2", "Obkl2", kHidden, kHidden},
    {"OBJKL_KOOD_3", "Obkl3", kHidden, kHidden},
    {"PV_ID", "Põhivara", kHidden, kHidden},
    {"VIITENUMBER", "Viitenumber", kEdit, kHidden},
    {"OSTU_VIIDE", "Ostuviitenumber", kHidden, kEdit},
    {"KREDITEERITUD_ID", "Krediteeriv dok.", kHidden, kHidden},
    {"ISTAT_TEH_LIIK_KOOD", "Intrastat teh.liik", kHidden, kHidden},
    {"INCOTERM_KOOD", "Tarneklausel", kHidden, kHidden},
    {"INCOTERM_KOHT", "-koht", kHidden, kHidden},
    {"TRANSP_LIIK_ID", "Transpordiliik", kHidden, kHidden},
    {"PANK_ID", "Pank", kHidden, kHidden},
    {"ISIK_ID", "Partneri kontaktisik", kHidden, kHidden},
    {"W_TRANSPORT_METHODS_ID", "Transpordiviis", kHidden, kHidden},
    {"TRANSPORT_NOTES", "Transpordi lisainfo", kHidden, kHidden},
    {"LOG_RING_KOOD", "Logistikaring", kHidden, kHidden},
    {"KAUBA_ALUSED", "Aluste arv", kHidden, kHidden},
    {"KAUBA_KASTID", "Kastide arv", kHidden, kHidden},
    {"KAUBA_KASTID_2", "Kastide arv 2", kHidden, kHidden},
    {"TEHING_ID", "Tehing", kHidden, kHidden},
    {"TEL_SEIS_NIMI", "Tehingu seisund", kHidden, kHidden},
    {"ALUS_TELL_TEG_NR", "Alustellimus", kHidden, kHidden},
    {"AKTSIISI_STL_NR", "Aktsiisi stl.nr", kHidden, kHidden},
    {"TEOSTAJA_ID", "Töötaja", kHidden, kHidden},
    {"ALUSTAMISE_AEG", "Töö algus", kHidden, kHidden},
    {"LOPETAMISE_AEG", "Töö lõpp", kHidden, kHidden},
    {"MAKSJA_PART_ID", "Maksja", Hidden("$DEF_MAKSJA(PART_ID)"), Hidden("$DEF_MAKSJA(PART_ID)")},
    {"TRANSPORT_PART_ID", "Vedaja", kHidden, kHidden},
    {"STORAGE_WAREHOUSE_ID", "Hoiuladu", Hidden("$DEF_HOIULADU()"), Hidden("$DEF_HOIULADU()")},
    {"STORAGE_ADDRESS_ID", "Hoiukoht", kHidden, kHidden},
    {"PVAL_KOOD", "Põhivaluuta", Hidden("$POHI_VAL(DOK_KUUP)"), Hidden("$POHI_VAL(DOK_KUUP)")},
};

struct Column {
    const char* field;
    const char* caption;
    qint32 width;
    qint32 alignment;
    Look sales;
    // The two looks can differ in formula as well as in access: KM_ID reads LAHTE_LADU for sales
    // and SIHT_LADU for purchase, each the warehouse head field that is visible in that layout.
    Look purchase;
    // Keeps a column apart from a head field of the same name. The row discount has the field
    // SOODUSTUS but the system name REA_SOODUSTUS, so its formula SOODUSTUS means the head field,
    // while KOKKU_SOOD_VAL reads the column through REA_SOODUSTUS. LAHTE_LADU and SIHT_LADU are
    // separated in the same way.
    const char* sysName = nullptr;       // nullptr: the field name
    const char* purchaseField = nullptr; // nullptr: the same field
};

constexpr qint32 L = kAlignLeft;
constexpr qint32 R = kAlignRight;

// A column that is hidden, read-only and without formula in both layouts.
constexpr Column Plain(const char* field, const char* caption, qint32 width, qint32 alignment,
                       const char* sysName = nullptr) {
    // Leaves purchaseField at nullptr, so both layouts use the same field. For LAHTE_LADU the last
    // argument supplies the system name RIDA_LAHTE_LADU.
    return {field, caption, width, alignment, kHidden, kHidden, sysName};
}

// The amounts form a chain: HIND_VAL 10 times KOGUS 3 gives KOKKU_VAL 30, a REA_SOODUSTUS of 20
// reduces it to 30 * (100 - 20) / 100 = 24 in KOKKU_SOOD_VAL, and KM_MAKSUST_VAL takes that 24.
// Their counterparts without the _VAL ending multiply by VAL_KURSS, so at a rate of 2 KOKKU_SOOD
// is 48. Several of these columns are hidden, yet other formulas read them, so dropping one breaks
// the chain.
const Column kRowColumns[] = {
    {"ART_ID", "Art. kood", 35, L, kEdit, kEdit},
    {"LISASTR", "Kirjeldus", 200, L, Edit("$ART_NIMI(ART_ID)"), Edit("$ART_NIMI(ART_ID)")},
    {"KM_ID", "KM. Määr", 60, R, Hidden("$ART_KM_ID(ART_ID; $OMA_RIIK(LAHTE_LADU); DOK_KUUP)"),
     Hidden("$ART_KM_ID(ART_ID; $OMA_RIIK(SIHT_LADU); DOK_KUUP)")},
    {"HIND", "Hind", 90, R, Edit("HIND_VAL * VAL_KURSS"), Edit("HIND_VAL * VAL_KURSS")},
    {"HIND_VAL", "Hind val.", 90, R,
     Edit("$ART_MYYGI_HIND(ART_ID; PART_ID; VAL_KOOD; DOK_KUUP; KOGUS; MAKSE_T_ID; TARNE_T_ID)"), kEdit},
    Plain("HIND_VAL_KM", "Hind val.KM-ga", 90, R),
    {"KOGUS", "Kogus", 90, R, kEdit, kEdit},
    {"YHIK", "Ühik", 64, L, kShown, kShown},
    {"KOKKU", "Kokku põhivaluutas", 90, R, Hidden("KOKKU_VAL * VAL_KURSS"), Hidden("KOKKU_VAL * VAL_KURSS")},
    {"KOKKU_VAL", "Kokku valuutas", 90, R, Hidden("HIND_VAL * KOGUS"), Hidden("HIND_VAL * KOGUS")},
    Plain("KOKKU_VAL_KM", "Kokku valuutas KM-ga", 90, R),
    {"SOODUSTUS", "Ale", 90, R, Shown("SOODUSTUS"), Shown("SOODUSTUS"), "REA_SOODUSTUS"},
    {"KOKKU_SOOD", "Kokku soodustusega", 90, R, Hidden("KOKKU_SOOD_VAL * VAL_KURSS"),
     Hidden("KOKKU_SOOD_VAL * VAL_KURSS")},
    {"KOKKU_SOOD_VAL", "Kokku soodustusega val.", 90, R, Hidden("KOKKU_VAL * (100 - REA_SOODUSTUS) / 100"),
     Hidden("KOKKU_VAL * (100 - REA_SOODUSTUS) / 100")},
    Plain("KOKKU_SOOD_VAL_KM", "Kokku soodustusega val.KM-ga", 90, R),
    {"KM_MAKSUST", "KM maksust.", 90, R, Hidden("KM_MAKSUST_VAL * VAL_KURSS"),
     Hidden("KM_MAKSUST_VAL * VAL_KURSS")},
    {"KM_MAKSUST_VAL", "KM maksust. val.", 90, R, Hidden("KOKKU_SOOD_VAL"), Hidden("KOKKU_SOOD_VAL")},
    Plain("ETTEM_KM_MAKSUST", "ETTEM_KM_MAKSUST", 90, R),
    Plain("ETTEM_KM_MAKSUST_VAL", "ETTEM_KM_MAKSUST_VAL", 90, R),
    Plain("MAKSMATA_KM_MAKSUST", "MAKSMATA_KM_MAKSUST", 90, R),
    Plain("MAKSMATA_KM_MAKSUST_VAL", "MAKSMATA_KM_MAKSUST_VAL", 90, R),
    Plain("HIND_MAX", "HIND_MAX", 90, R),
    Plain("HIND_MAX_VAL", "HIND_MAX_VAL", 90, R),
    {"SOETUS_SISSE", "Ostu soetus", 90, R, kHidden,
     Hidden("$JAGATUD_SOETUS(ART_ID; KOGUS; KOKKU_SOOD; SOETUSE_LISAKULUD; KAUBAD_KOKKU)")},
    Plain("SOETUS_VALJA", "Müügi soetus", 90, R),
    Plain("SN_NUM", "Partii/seeria", 180, L),
    Plain("PARTII_TOOTM_AEG", "Toodetud", 90, L),
    Plain("KOLBLIK_KUNI", "Kõlblik", 90, L),
    Plain("PARTII_LISAINFO", "Partii lisainfo", 90, L),
    Plain("PARTII_EAN", "Partii EAN", 90, L),
    Plain("SERIAL_NUMBER", "ArtSeeriaNr", 64, L),
    Plain("ADDITIONAL_CODE", "ArtLisaKood", 64, L),
    Plain("ART_RIIGI_KOOD_P", "Art.päritoluriik", 64, L),
    Plain("ISTAT_TEH_LIIK_KOOD", "Intrastat teh.liik", 64, L),
    Plain("TEGEVUSALA_KOOD", "Tegevusala", 64, L),
    Plain("EMTAK_KOOD", "EMTAK", 64, L),
    Plain("MM_KOOD", "Mmkl", 64, L),
    Plain("RIDA_LEPING_ID", "Leping", 64, L),
    Plain("RIDA_LEPING_NIMI", "LepinguNimi", 64, L),
    Plain("RIDA_PROJEKT_ID", "Projekt", 64, L),
    Plain("RIDA_PROJEKT_NIMI", "ProjektiNimi", 64, L),
    Plain("OBJKL_KOOD", "Obkl", 64, L),
    Plain("OBJKL_KOOD_2", "Obkl2", 64, L),
    Plain("OBJKL_KOOD_3", "Obkl3", 64, L),
    Plain("OBJKL_NIMI", "ObklNimi", 64, L),
    {"LISASTR2", "Lisaselgitus", 200, L, kEdit, kEdit},
    Plain("HULGI_PAK_KOOD", "Hulgipakend", 64, L),
    Plain("HULGI_PAK_KOGUS", "-kogus", 200, R),
    Plain("KOGUS_2", "Kogus 2", 90, R),
    Plain("PARITOLU_PIIRKOND", "Päritolu piirkond", 90, L),
    Plain("NOTE", "Märkus", 120, L),
    Plain("NOTED", "-loetud", 64, L),
    Plain("KN_YHIK_KOOD", "KN_ühik", 64, L),
    Plain("KN_YHIK_KOEF", "KN_koef", 64, R),
    Plain("KN_KOGUS", "KN_kogus", 64, R),
    Plain("VIIMANE_OSTU_SOETUS", "ViimaneOstuHind", 64, R),
    Plain("MYYGIKATE_PROTS", "Müügikate %", 64, R),
    Plain("LAHTE_LADU", "Lähteladu", 64, L, "RIDA_LAHTE_LADU"),
    Plain("LAHTE_LADU_ERINEV", "LähteladuErineb", 64, L),
    Plain("SIHT_LADU", "Sihtladu", 64, L, "RIDA_SIHT_LADU"),
    Plain("SIHT_LADU_ERINEV", "SihtladuErineb", 64, L),
    Plain("L_DOK_READ_ID", "Dok rea ID", 35, R),
};

// In the sales layout every field here, hidden ones included, has to match a column name that the
// query in kSalesVatSql returns. The visible ones are read-only there because the query computes
// them; the purchase layout has no query and lets the user edit them.
const Column kVatColumns[] = {
    {"KM_KOOD", "Maksumäär", 30, L, kShown, kEdit, nullptr, "KM_ID"},
    Plain("KM_MAAR", "Maksumäär %", 30, L),
    {"ALUNE_SUMMA", "Maksustatav", 90, R, kShown, kEdit},
    {"MAKSU_SUMMA", "Maksusumma", 90, R, kShown, kEdit},
    {"KM_NIMI", "Nimi", 200, L, kShown, kEdit},
    Plain("ETTEM_ALUNE_SUMMA", "Ettem.maksust", 90, R),
    Plain("ETTEM_MAKSU_SUMMA", "Ettem.maksusumma", 90, R),
    Plain("MAKSMATA_ALUNE_SUMMA", "Maksmata maksust", 90, R),
    Plain("MAKSMATA_MAKSU_SUMMA", "Maksmata maksusumma", 90, R),
    Plain("KM_KMS_ERI", "KMS erisus (pöördkm)", 64, R),
};

// The sales layout computes its VAT lines from the document rows, grouped by
// VAT rate and special VAT code.
const char* const kSalesVatSql[] = {
    "SELECT SUM(L_DOK_READ.KM_MAKSUST_VAL) AS ALUNE_SUMMA, L_DOK_READ.KM_ID,L_DOK_READ.L_DOK_HEAD_ID, NULL "
    "AS "
    "L_DOK_KM_ID,",
    "coalesce(L_DOK_READ.RIDA_KMS_ERI, 0) as KM_KMS_ERI, CAST(SUM(L_DOK_READ.KM_MAKSUST_VAL * KM_MAARAD.MAAR "
    "/ "
    "100) AS NUMERIC(18,4)) AS MAKSU_SUMMA,",
    "SUM(L_DOK_READ.ETTEM_KM_MAKSUST_VAL) AS ETTEM_ALUNE_SUMMA,",
    "CAST(SUM(L_DOK_READ.ETTEM_KM_MAKSUST_VAL * KM_MAARAD.MAAR / 100) AS NUMERIC(18,4)) AS "
    "ETTEM_MAKSU_SUMMA,",
    "SUM(L_DOK_READ.MAKSMATA_KM_MAKSUST_VAL) AS MAKSMATA_ALUNE_SUMMA,",
    "CAST(SUM(L_DOK_READ.MAKSMATA_KM_MAKSUST_VAL * KM_MAARAD.MAAR / 100) AS NUMERIC(18,4)) AS "
    "MAKSMATA_MAKSU_SUMMA,",
    "KM_MAARAD.KOOD AS KM_KOOD, KM_MAARAD.NIMI AS KM_NIMI, KM_MAARAD.MAAR AS KM_MAAR",
    "FROM L_DOK_READ JOIN KM_MAARAD ON KM_MAARAD.KM_ID = L_DOK_READ.KM_ID",
    "WHERE L_DOK_READ.L_DOK_HEAD_ID = <#L_DOK_HEAD_ID#>",
    "GROUP BY coalesce(L_DOK_READ.RIDA_KMS_ERI, 0), L_DOK_READ.KM_ID,L_DOK_READ.L_DOK_HEAD_ID, "
    "KM_MAARAD.KOOD, "
    "KM_MAARAD.NIMI, KM_MAARAD.MAAR",
};

// The purchase layout has all six; the sales layout the first four.
const Column kExtraCostColumns[] = {
    Plain("KULUDOK_ID", "Dok.id", 40, R),
    {"LISA_DOK_TEG_NIMI", "Dokumendi nimi", 70, R, kShown,
     Shown("SELECT DOK_TEG_NIMI FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = <#KULUDOK_ID#>")},
    {"KULUDOK_LISAKULUD_KOKKU", "DokSumma", 40, R, kShown,
     Shown("SELECT SOETUSE_LISAKULUD FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = <#KULUDOK_ID#>")},
    {"LISA_SOETUSE_LISAKULUD", "Summa", 40, R, kEdit, Edit("KULUDOK_LISAKULUD_KOKKU")},
    Plain("PART_ID", "PartId", 64, R),
    Plain("PART_NIMI", "Partner", 64, L),
};
// Counts from the start of kExtraCostColumns, so the order there matters: a column inserted among
// the first four pushes one out of the sales layout unless this number grows with it.
constexpr int kSalesExtraCostColumns = 4;

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

void addColumns(TGridDesc& grid, const Column* columns, int count, bool sales) {
    for (int i = 0; i < count; ++i) {
        const Column& c = columns[i];
        const Look& look = sales ? c.sales : c.purchase;
        const QString field = Text(!sales && c.purchaseField ? c.purchaseField : c.field);
        // Falls back to the field chosen above and not to c.field. The first VAT column therefore
        // has KM_ID as both field and system name in the purchase layout, and KM_KOOD as both in
        // the sales layout.
        const QString sysName = c.sysName ? Text(c.sysName) : field;
        // Overwriting is off, so an entry whose field equals the system name of a column already
        // in the grid is not added and the earlier column stays; names within one table must not
        // clash.
        grid.AddColumn(field, Text(c.caption), sysName, look.visible, look.enabled, c.alignment, c.width,
                       false, Text(look.formula), false);
    }
}

void addHeadFields(LDokForm& description, bool sales) {
    for (const HeadField& f : kHeadFields) {
        const Look& look = sales ? f.sales : f.purchase;
        const QString name = Text(f.name);
        // Captions go in untranslated because the stored text is the key that shownCaption looks
        // up when displaying it.
        const QString caption = Text(!sales && f.purchaseCaption ? f.purchaseCaption : f.caption);
        description.AddControl(name, caption, name, look.visible, look.enabled, false, Text(look.formula),
                               false);
    }
}

void addExchangeRateVariable(LDokForm& description) {
    // The formulas multiply by this name to turn currency amounts into the base currency. Its own
    // formula needs the head fields VAL_KOOD, DOK_KUUP and PVAL_KOOD, so PVAL_KOOD must stay in
    // the head table although it is hidden.
    const QString name = QStringLiteral("VAL_KURSS");
    const QString formula = QStringLiteral("$VAL_KURSS(VAL_KOOD; DOK_KUUP; PVAL_KOOD)");
    // Clear keeps the variables; a second fill must not add the rate twice.
    if (TVariableDesc* existing = description.findVariable(name)) {
        // A kept variable is put back to the built-in settings, so changes made to its type,
        // formula or autoCalc are lost.
        existing->dataType = kVarMoney;
        existing->formula = formula;
        existing->autoCalc = false;
        return;
    }
    description.AddVariable(name, kVarMoney, formula);
}

} // namespace

void LDokForm::FillDefaultLayout(LDokForm& description, qint32 kind) {
    // Just the value 1 gives the sales layout; any other kind, zero and negative numbers included,
    // gives the purchase layout.
    const bool sales = kind == 1;
    // Clearing also puts the five switches and the reserved bytes back to their defaults. This
    // function does not set them afterwards, so both layouts start with the same values.
    description.Clear();
    addExchangeRateVariable(description);
    addHeadFields(description, sales);

    TGridDesc* rows = description.AddGrid(QStringLiteral("Dokumendi read"), QStringLiteral("L_DOK_READ"));
    rows->caption = QStringLiteral("Dokumendi read");
    rows->visible = true;
    rows->manual = true;
    addColumns(*rows, kRowColumns, static_cast<int>(std::size(kRowColumns)), sales);

    TGridDesc* vat = description.AddGrid(QStringLiteral("Käibemaksud"), QStringLiteral("L_DOK_KM"));
    vat->caption = QStringLiteral("Käibemaksud");
    vat->visible = true;
    // The flag and the SQL text belong together: in the sales layout the lines come from the
    // query, while the purchase layout has no query and the flag is true.
    vat->manual = !sales;
    // Two rows of 100 and 50 at a MAAR of 20 and with the same RIDA_KMS_ERI give one line with
    // ALUNE_SUMMA 150 and MAKSU_SUMMA 30. The cast to four decimals is applied to the sum and not
    // to each row, and the inner join leaves out rows whose KM_ID has no match in KM_MAARAD. Lines
    // are appended in array order, which counts on the grid's SQL text being empty beforehand.
    if (sales)
        for (const char* line : kSalesVatSql)
            vat->sqlText.append(Text(line));
    addColumns(*vat, kVatColumns, static_cast<int>(std::size(kVatColumns)), sales);

    TGridDesc* costs = description.AddGrid(QStringLiteral("Lisakulud"), QStringLiteral("L_LISA_KULUD"));
    costs->caption = QStringLiteral("Lisakulud");
    costs->visible = !sales;
    costs->manual = !sales;
    // In the purchase layout LISA_DOK_TEG_NIMI and KULUDOK_LISAKULUD_KOKKU look up their values
    // through <#KULUDOK_ID#>, so that hidden first column has to be added along with them.
    addColumns(*costs, kExtraCostColumns,
               sales ? kSalesExtraCostColumns : static_cast<int>(std::size(kExtraCostColumns)), sales);
}

} // namespace zq::ui
