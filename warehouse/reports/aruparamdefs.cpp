/*
 * Holds the parameter tables of the two report types and the few other things that differ by type:
 * the command name and the select that lists the stored descriptions. A type picks its table
 * through aruParamDefs, and FillAruParams makes one parameter object from each row. A new
 * parameter is therefore a new table row.
 */
#include "warehouse/reports/aruparamdefs.h"

#include "core/util/vardata.h"

namespace zq::reports {

namespace {

using zq::autopost::AruParamDef;
// Each row uses these kinds twice, for the value and for the input. The two can differ:
// ART_KOLBLIK_KUNI holds text but is entered as a date.
constexpr int kText = zq::util::VarData::String;
constexpr int kDate = zq::util::VarData::Date;

// Columns: name, value type, caption, input type, look-up kind, restricted
// columns, quoted code, join table, join alias, join key, row-table key.
const AruParamDef kLaoParams[] = {
    {"LADU", kText, "Ladu", kText, 8, "LAHTE_LADU;SIHT_LADU", false, "", "", "", ""},
    {"PARTNER", kText, "Partner", kText, 14, "PART_ID", false, "", "", "", ""},
    {"PART_KOHT", kText, "Partneri tegevuskoht", kText, 18, "PART_KOHT_ID", false, "L_DOK_HEAD", "",
     "L_DOK_HEAD_ID", "L_DOK_HEAD_ID"},
    {"PART_KOHT_TOLLITSOONIS", kText, "P.tk.tollitsoonis (0=ei, 1=tolliladu, 2=laev, 3=lennuk)", kText, 0,
     "TOLLITSOONIS", false, "", "DOK_PART_KOHT", "", ""},
    {"PARTGR", kText, "Partnerigrupp", kText, 68, "PART_G_KOOD", true, "PARTNER", "DOK_PARTNER", "PART_ID",
     "PART_ID"},
    {"PARTSUB", kText, "Partnerigrupi allgrupp", kText, 69, "PART_SUB_KOOD", true, "PARTNER", "DOK_PARTNER",
     "PART_ID", "PART_ID"},
    {"PAGENT", kText, "Partneri agent", kText, 15, "PART_ID", false, "", "PARTN_AGENT", "", ""},
    {"ARTIKKEL", kText, "Artikkel", kText, 9, "ART_ID", true, "", "", "", ""},
    {"ART_SN_NUM", kText, "Seerianumber (partii)", kText, 0, "SN_NUM", true, "", "", "", ""},
    {"ART_KOLBLIK_KUNI", kText, "Partii säilivusaeg", kDate, 0, "KOLBLIK_KUNI", true, "", "", "", ""},
    {"ART_GRUPP", kText, "Artikligrupp", kText, 10, "ART_G_ID", false, "ARTIKKEL", "", "ART_ID", "ART_ID"},
    {"ART_ALL_GRUPP", kText, "Artikli alamgrupp", kText, 11, "ART_SUB_ID", false, "ARTIKKEL", "", "ART_ID",
     "ART_ID"},
    {"ART_GRUPP_2", kText, "Artikli lisagrupp 2", kText, 94, "ART_G_ID_2", true, "ARTIKKEL", "", "ART_ID",
     "ART_ID"},
    {"ART_GRUPP_3", kText, "Artikli lisagrupp 3", kText, 95, "ART_G_ID_3", true, "ARTIKKEL", "", "ART_ID",
     "ART_ID"},
    {"ART_KONT_KLASS", kText, "Artikliklass", kText, 96, "ART_KONT_KLASS_ID", false, "ARTIKKEL", "", "ART_ID",
     "ART_ID"},
    {"ART_HANKIJA", kText, "Artikli tarnija", kText, 14, "PART_ID", false, "ART_HANKIJAD", "", "ART_ID",
     "ART_ID"},
    {"AAGENT", kText, "Artikli agent", kText, 15, "AGENT_ID", false, "ARTIKKEL", "", "ART_ID", "ART_ID"},
    {"AGENT", kText, "Dokumendi koostanud agent", kText, 15, "AGENT_ID", false, "L_DOK_HEAD", "",
     "L_DOK_HEAD_ID", "L_DOK_HEAD_ID"},
    {"LEPING", kText, "Leping", kText, 6, "LEPING_ID", false, "", "LEP", "", ""},
    {"PROJEKT", kText, "Projekt", kText, 7, "PROJEKT_ID", false, "", "PROJ", "", ""},
    {"OBJEKT", kText, "Objekt", kText, 82, "OBJKL_KOOD", true, "", "OBJKL", "", ""},
    {"HINNAKIRI", kText, "Hinnakiri", kText, 16, "HK_ID", false, "L_DOK_HEAD", "", "L_DOK_HEAD_ID",
     "L_DOK_HEAD_ID"},
    {"VALUUTA", kText, "Valuuta", kText, 4, "VAL_KOOD", true, "L_DOK_HEAD", "", "L_DOK_HEAD_ID",
     "L_DOK_HEAD_ID"},
    {"TARNE_T", kText, "Tarnetingimus", kText, 20, "TARNE_T_ID", false, "L_DOK_HEAD", "", "L_DOK_HEAD_ID",
     "L_DOK_HEAD_ID"},
    {"DOK_TYYP_KOOD", kText, "Dok.tüüp", kText, 80, "DOK_TYYP_KOOD", true, "", "", "", ""},
    {"TEH_LIIK_KOOD", kText, "Teh.liik", kText, 56, "TEH_LIIK_KOOD", true, "", "", "", ""},
};

// No row here names a join table or alias, so the restricted columns belong to the cash rows
// themselves; VALUUTA, for one, goes through L_DOK_HEAD in the warehouse table but not here. A
// semicolon separates two columns restricted by one parameter, as in the KASSA row.
const AruParamDef kKassaParams[] = {
    {"KASSA", kText, "Kassa", kText, 13, "LAHTE_KASSA;SIHT_KASSA", false, "", "", "", ""},
    {"PARTNER", kText, "Partner", kText, 14, "PART_ID", false, "", "", "", ""},
    {"VALUUTA", kText, "Valuuta", kText, 4, "VAL_KOOD", true, "", "", "", ""},
    {"DOK_TYYP_KOOD", kText, "Dok.tüüp", kText, 80, "DOK_TYYP_KOOD", true, "", "", "", ""},
    {"TEH_LIIK_KOOD", kText, "Teh.liik", kText, 56, "TEH_LIIK_KOOD", true, "", "", "", ""},
};

} // namespace

// The span points into a table that lives as long as the program, so callers may keep it.
std::span<const AruParamDef> laoAruParamDefs() {
    return kLaoParams;
}

std::span<const AruParamDef> kassaAruParamDefs() {
    return kKassaParams;
}

// Lao gets the warehouse table and every other value the cash table, the same split as in
// aruCommandName.
std::span<const AruParamDef> aruParamDefs(AruTyyp type) {
    return type == AruTyyp::Lao ? laoAruParamDefs() : kassaAruParamDefs();
}

// Replaces the content of the list, so values entered in the earlier parameters are gone after a
// second call. The new objects follow the order of the rows, and empty defs leave an empty list.
void FillAruParams(AruParamList& list, std::span<const AruParamDef> defs) {
    list.Clear();
    for (const AruParamDef& def : defs)
        list.Add(new zq::autopost::AruParam(def));
}

void FillAruParams(AruParamList& list, AruTyyp type) {
    FillAruParams(list, aruParamDefs(type));
}

QString aruCommandName(AruTyyp type) {
    return type == AruTyyp::Lao ? QStringLiteral("LAOARUANNE") : QStringLiteral("KASSAARUANNE");
}

// The columns and their order are the same as in buildLAruRowSelectSql, so a row from either
// select can be read by the same positions; keep the two in step. The type goes in as the number
// of the enum, the form in which ARU_TYYP stores it.
QString lAruListSql(AruTyyp type) {
    return QStringLiteral(
               "select ARU_BIN, ARU_NIMI, ARU_TIITEL, ARU_TYYP, L_ARU_ID from L_ARU where ARU_TYYP = ") +
           QString::number(int(type)) + QStringLiteral(" ORDER BY ARU_NIMI");
}

} // namespace zq::reports
