/*
 * Holds the ways in which report rows can be grouped, as two constant tables of captions, SQL
 * names and SQL expressions, one for the stock reports and one for the cash reports, and builds
 * the SQL key for grouping by item class. Nothing here runs a query: the strings are pieces for a
 * statement, so the table names and aliases in them must match those the statement joins. Aliases
 * keep apart a table that serves several kinds, as PARTN_AGENDID does under PARTN_AGENT, DOK_AGENT
 * and ART_AGENT.
 */
#include "warehouse/reports/groupkinddef.h"

namespace zq::reports {

namespace {
// The batch key: the item and whichever of serial number, production date
// and expiry date the row has.
const QString kBatchKey =
    QStringLiteral("L_DOK_READ.ART_ID || COALESCE(' P:' || L_DOK_READ.SN_NUM, '') || COALESCE(' T:'|| "
                   "L_DOK_READ.PARTII_TOOTM_AEG, '') || COALESCE(' Kk:'|| L_DOK_READ.KOLBLIK_KUNI, '')");
} // namespace

// clang-format off
// Caption, DetailKey, KeyField, NameField, NameWidth, GroupTable, GroupAlias,
// KeyType, KeyWidth, ViaTable, ViaAlias, ViaKey, ViaField, NeedsKind.
const GroupKindTable& laoGroupKinds() {
    // Each row is filled by position in the order listed above, so a value left out shifts those
    // after it. A kind with a ViaTable reaches its group in two steps: for Artikligrupp the
    // detail's ART_ID finds ARTIKKEL, whose ART_G_ID is the key of ART_GRUPP. Ladu has no such
    // step but two detail keys, split by a semicolon. For Leping and Projekt the ViaField is a
    // COALESCE in which the detail row's value wins: 5 on the row and 9 on the head gives 5, while
    // null on the row gives 9.
    static const GroupKindTable table = {
        {QStringLiteral("Ei kasuta"), QString(), QString(), QString(), 0, QString(), QString(), 0, 0, QString(), QString(), QString(), QString(), 0},
        {QStringLiteral("Tehingud eraldi"), QStringLiteral("L_DOK_HEAD_ID"), QStringLiteral("L_DOK_HEAD_ID"), QStringLiteral("L_DOK_HEAD.DOK_KUUP, L_DOK_HEAD.DOK_TEG_NR, L_DOK_HEAD.DOK_TEG_NIMI"), 50, QStringLiteral("L_DOK_HEAD"), QString(), 0, 0, QString(), QString(), QString(), QString(), 0},
        {QStringLiteral("Artikkel"), QStringLiteral("ART_ID"), QStringLiteral("ART_ID"), QStringLiteral("ARTIKKEL.ART_SAILIVUSAEG, ARTIKKEL.YHIK, ARTIKKEL.NIMI"), 100, QStringLiteral("ARTIKKEL"), QString(), 1, 20, QString(), QString(), QString(), QString(), 0},
        {QStringLiteral("Artikligrupp"), QStringLiteral("ART_ID"), QStringLiteral("ART_G_ID"), QStringLiteral("NIMI"), 100, QStringLiteral("ART_GRUPP"), QString(), 0, 0, QStringLiteral("ARTIKKEL"), QString(), QStringLiteral("ART_ID"), QStringLiteral("ART_G_ID"), 0},
        {QStringLiteral("Artikli alamgrupp"), QStringLiteral("ART_ID"), QStringLiteral("ART_SUB_ID"), QStringLiteral("NIMI"), 100, QStringLiteral("ART_ALAMGRUPP"), QString(), 0, 0, QStringLiteral("ARTIKKEL"), QString(), QStringLiteral("ART_ID"), QStringLiteral("ART_SUB_ID"), 0},
        {QStringLiteral("Artikli tarnija"), QStringLiteral("ART_ID"), QStringLiteral("PART_ID"), QStringLiteral("NIMI"), 100, QStringLiteral("PARTNER"), QStringLiteral("ART_PARTN"), 0, 0, QStringLiteral("ART_HANKIJAD"), QString(), QStringLiteral("ART_ID"), QStringLiteral("PART_ID"), 0},
        {QStringLiteral("Ladu"), QStringLiteral("LAHTE_LADU;SIHT_LADU"), QStringLiteral("OMA_LADU_ID"), QStringLiteral("NIMI"), 100, QStringLiteral("OMA_LADU"), QString(), 0, 0, QString(), QString(), QString(), QString(), 0},
        {QStringLiteral("Partner"), QStringLiteral("PART_ID"), QStringLiteral("PART_ID"), QStringLiteral("FULL_NAME"), 163, QStringLiteral("PARTNER"), QStringLiteral("DOK_PARTNER"), 0, 0, QString(), QString(), QString(), QString(), 0},
        {QStringLiteral("Agent (tegevuskoht/partner)"), QStringLiteral("PART_ID"), QStringLiteral("PART_ID"), QStringLiteral("NIMI"), 100, QStringLiteral("PARTN_AGENDID"), QStringLiteral("PARTN_AGENT"), 0, 0, QStringLiteral("PARTNER"), QStringLiteral("DOK_PARTNER"), QStringLiteral("PART_ID"), QStringLiteral("COALESCE(DOK_PART_KOHT.AGENT_ID, DOK_PARTNER.AGENT_ID)"), 22},
        {QStringLiteral("Artikli KM"), QStringLiteral("KM_ID"), QStringLiteral("KM_ID"), QStringLiteral("NIMI"), 100, QStringLiteral("KM_MAARAD"), QString(), 0, 0, QString(), QString(), QString(), QString(), 0},
        {QStringLiteral("Dokumenditüüp"), QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("DOK_TYYP_NIMI"), 70, QStringLiteral("DOK_TYYP"), QString(), 1, 10, QString(), QString(), QString(), QString(), 0},
        {QStringLiteral("Tehinguliik"), QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("TEH_LIIK_NIMI"), 70, QStringLiteral("TEH_LIIK"), QString(), 1, 10, QString(), QString(), QString(), QString(), 0},
        {QStringLiteral("Leping"), QStringLiteral("L_DOK_HEAD_ID"), QStringLiteral("LEPING_ID"), QStringLiteral("NIMI"), 100, QStringLiteral("LEPING"), QStringLiteral("LEP"), 0, 0, QStringLiteral("L_DOK_HEAD"), QString(), QStringLiteral("L_DOK_HEAD_ID"), QStringLiteral("COALESCE(L_DOK_READ.RIDA_LEPING_ID, L_DOK_HEAD.LEPING_ID)"), 0},
        {QStringLiteral("Projekt"), QStringLiteral("L_DOK_HEAD_ID"), QStringLiteral("PROJEKT_ID"), QStringLiteral("NIMI"), 100, QStringLiteral("PROJEKT"), QStringLiteral("PROJ"), 0, 0, QStringLiteral("L_DOK_HEAD"), QString(), QStringLiteral("L_DOK_HEAD_ID"), QStringLiteral("COALESCE(L_DOK_READ.RIDA_PROJEKT_ID, L_DOK_HEAD.PROJEKT_ID)"), 0},
        {QStringLiteral("Hinnakiri"), QStringLiteral("L_DOK_HEAD_ID"), QStringLiteral("HK_ID"), QStringLiteral("NIMI"), 100, QStringLiteral("HK_PAIS"), QString(), 0, 0, QStringLiteral("L_DOK_HEAD"), QString(), QStringLiteral("L_DOK_HEAD_ID"), QStringLiteral("HK_ID"), 0},
        {QStringLiteral("Valuuta"), QStringLiteral("L_DOK_HEAD_ID"), QStringLiteral("VAL_KOOD"), QStringLiteral("NIMI"), 100, QStringLiteral("VALUUTAD"), QString(), 1, 3, QStringLiteral("L_DOK_HEAD"), QString(), QStringLiteral("L_DOK_HEAD_ID"), QStringLiteral("VAL_KOOD"), 0},
        {QStringLiteral("Agent (dokumendilt)"), QStringLiteral("L_DOK_HEAD_ID"), QStringLiteral("PART_ID"), QStringLiteral("NIMI"), 100, QStringLiteral("PARTN_AGENDID"), QStringLiteral("DOK_AGENT"), 0, 0, QStringLiteral("L_DOK_HEAD"), QString(), QStringLiteral("L_DOK_HEAD_ID"), QStringLiteral("AGENT_ID"), 0},
        {QStringLiteral("Partii / seeria"), QString(), kBatchKey, QStringLiteral("L_DOK_READ.ART_ID, L_DOK_READ.KOLBLIK_KUNI, L_DOK_READ.PARTII_TOOTM_AEG, L_DOK_READ.SN_NUM"), 100, QString(), QString(), 1, 150, QString(), QString(), QString(), QString(), 0},
        {QStringLiteral("Artikli CN-kood"), QStringLiteral("ART_ID"), QStringLiteral("CN8"), QStringLiteral("NIMI"), 255, QStringLiteral("CN8_KOOD"), QString(), 1, 10, QStringLiteral("ARTIKKEL"), QString(), QStringLiteral("ART_ID"), QStringLiteral("CN8"), 0},
        {QStringLiteral("Partnerigrupp"), QStringLiteral("PART_ID"), QStringLiteral("PART_G_KOOD"), QStringLiteral("PART_G_NIMI"), 100, QStringLiteral("PART_GRUPP"), QStringLiteral("PART_G"), 1, 20, QStringLiteral("PARTNER"), QStringLiteral("DOK_PARTNER"), QStringLiteral("PART_ID"), QStringLiteral("PART_G_KOOD"), 0},
        {QStringLiteral("Partnerigrupi alamgrupp"), QStringLiteral("PART_ID"), QStringLiteral("PART_SUB_KOOD"), QStringLiteral("PART_SUB_NIMI"), 100, QStringLiteral("PART_ALAMGRUPP"), QStringLiteral("PART_SUB"), 1, 20, QStringLiteral("PARTNER"), QStringLiteral("DOK_PARTNER"), QStringLiteral("PART_ID"), QStringLiteral("PART_SUB_KOOD"), 0},
        {QStringLiteral("Riik (tegevuskoht/partner)"), QStringLiteral("PART_ID"), QStringLiteral("COALESCE(DOK_PART_KOHT.RIIGI_KOOD, DOK_PARTNER.RIIGI_KOOD)"), QString(), 10, QStringLiteral("PARTNER"), QStringLiteral("DOK_PARTNER"), 1, 10, QStringLiteral("PARTNER"), QStringLiteral("DOK_PARTNER"), QStringLiteral("PART_ID"), QStringLiteral("PART_ID"), 22},
        {QStringLiteral("Partn.tegevuskoht"), QStringLiteral("L_DOK_HEAD_ID"), QStringLiteral("PART_KOHT_ID"), QStringLiteral("COALESCE(DOK_PART_KOHT.NIMI, DOK_PART_KOHT.AADR)"), 150, QStringLiteral("PARTNER_KOHT"), QStringLiteral("DOK_PART_KOHT"), 0, 0, QStringLiteral("L_DOK_HEAD"), QString(), QStringLiteral("L_DOK_HEAD_ID"), QStringLiteral("PART_KOHT_ID"), 0},
        {QStringLiteral("Partn.omandivorm"), QStringLiteral("PART_ID"), QStringLiteral("COALESCE(DOK_PARTNER.PREFIKS, DOK_PARTNER.OMVORM)"), QStringLiteral("COALESCE(DOK_PARTNER.PREFIKS, DOK_PARTNER.OMVORM)"), 20, QStringLiteral("PARTNER"), QStringLiteral("DOK_PARTNER"), 1, 20, QStringLiteral("PARTNER"), QStringLiteral("DOK_PARTNER"), QStringLiteral("PART_ID"), QStringLiteral("PART_ID"), 0},
        {QStringLiteral("Mmkl"), QStringLiteral("MM_KOOD"), QStringLiteral("MM_KOOD"), QStringLiteral("MM_NIMI"), 100, QStringLiteral("MYYGIMAKSUD"), QString(), 1, 20, QString(), QString(), QString(), QString(), 0},
        {QStringLiteral("Agent (artikli juurest)"), QStringLiteral("ART_ID"), QStringLiteral("PART_ID"), QStringLiteral("NIMI"), 100, QStringLiteral("PARTN_AGENDID"), QStringLiteral("ART_AGENT"), 1, 10, QStringLiteral("ARTIKKEL"), QString(), QStringLiteral("ART_ID"), QStringLiteral("AGENT_ID"), 0},
        {QStringLiteral("Realisatsiooniladu"), QStringLiteral("LAHTE_LADU;SIHT_LADU"), QStringLiteral("OMA_LADU_ID"), QStringLiteral("NIMI"), 100, QStringLiteral("OMA_LADU"), QString(), 0, 0, QString(), QString(), QString(), QString(), 0},
        {QStringLiteral("Artikli KN-ühik"), QStringLiteral("ART_ID"), QStringLiteral("KN_YHIK_KOOD"), QString(), 10, QStringLiteral("ARTIKKEL"), QString(), 1, 10, QStringLiteral("ARTIKKEL"), QString(), QStringLiteral("ART_ID"), QString(), 0},
        {QStringLiteral("Artikli lisagrupp 2"), QStringLiteral("ART_ID"), QStringLiteral("ART_G_ID_2"), QStringLiteral("NIMI"), 100, QStringLiteral("ART_GRUPP_2"), QString(), 1, 20, QStringLiteral("ARTIKKEL"), QString(), QStringLiteral("ART_ID"), QStringLiteral("ART_G_ID_2"), 0},
        {QStringLiteral("Artikli lisagrupp 3"), QStringLiteral("ART_ID"), QStringLiteral("ART_G_ID_3"), QStringLiteral("NIMI"), 100, QStringLiteral("ART_GRUPP_3"), QString(), 1, 20, QStringLiteral("ARTIKKEL"), QString(), QStringLiteral("ART_ID"), QStringLiteral("ART_G_ID_3"), 0},
        {QStringLiteral("Artikliklass"), QStringLiteral("ART_ID"), QStringLiteral("ART_KONT_KLASS_ID"), QString(), 10, QStringLiteral("ARTIKKEL"), QString(), 0, 10, QStringLiteral("ARTIKKEL"), QString(), QStringLiteral("ART_ID"), QString(), 0},
        {QStringLiteral("Partn.tegevuskoht tollitsoon"), QStringLiteral("PART_KOHT_ID"), QStringLiteral("DOK_PART_KOHT.TOLLITSOONIS"), QString(), 10, QStringLiteral("PARTNER_KOHT"), QStringLiteral("DOK_PART_KOHT"), 0, 0, QStringLiteral("L_DOK_HEAD"), QString(), QStringLiteral("L_DOK_HEAD_ID"), QStringLiteral("PART_KOHT_ID"), 22},
        {QStringLiteral("Objekt"), QStringLiteral("L_DOK_HEAD_ID"), QStringLiteral("OBJKL_KOOD"), QStringLiteral("OBJKL_NIMI"), 100, QStringLiteral("OBJ_KLASS"), QStringLiteral("OBJKL"), 1, 25, QStringLiteral("L_DOK_HEAD"), QString(), QStringLiteral("L_DOK_HEAD_ID"), QStringLiteral("COALESCE(L_DOK_READ.OBJKL_KOOD, L_DOK_HEAD.OBJKL_KOOD)"), 0},
    };
    // Counted from 0, Partn.tegevuskoht is row 22, the number that three kinds carry as NeedsKind.
    // Their expressions read its alias DOK_PART_KOHT, so a row inserted before it would make that
    // number point to another kind; new rows belong at the end. Ladu and Realisatsiooniladu, rows
    // 6 and 26, differ in caption alone. The batch kind has no group table, and its key comes from
    // L_DOK_READ: item 15 with serial A7 and no dates gives "15 P:A7". Each optional part has its
    // own COALESCE, since joining a null would make the whole key null.
    return table;
}

// A kind's position has a meaning only together with its family. Partner is row 3 here but row 7
// among the stock kinds, and Valuuta is row 6 here but row 15 there, so a stored number must be
// read against the table it was chosen from. Kinds with the same caption can differ in their
// fields too: Partner takes its name from NIMI with width 100 here, and from FULL_NAME with width
// 163 in the stock table.
const GroupKindTable& kassaGroupKinds() {
    // No cash kind uses a step between: the Via fields are empty and NeedsKind is 0 throughout, so
    // each key is found from the detail row itself. Valuuta shows the difference, as its VAL_KOOD
    // is a detail key here, while the stock table goes through L_DOK_HEAD for it. Kassa has two
    // detail keys, LAHTE_KASSA and SIHT_KASSA, against the one key KASSA_ID. The transaction kind
    // has no group table, so its name fields carry the R_DOK prefix and need that name in the
    // statement. Rows with KeyType 1 also give a KeyWidth above 0.
    static const GroupKindTable table = {
        {QStringLiteral("Ei kasuta"), QString(), QString(), QString(), 0, QString(), QString(), 0, 0, QString(), QString(), QString(), QString(), 0},
        {QStringLiteral("Tehingud, ei grupeeri"), QStringLiteral("R_DOK_HEAD_ID"), QStringLiteral("R_DOK_HEAD_ID"), QStringLiteral("R_DOK.DOK_KUUP, R_DOK.SELGITUS"), 250, QString(), QString(), 0, 0, QString(), QString(), QString(), QString(), 0},
        {QStringLiteral("Kassa"), QStringLiteral("LAHTE_KASSA;SIHT_KASSA"), QStringLiteral("KASSA_ID"), QStringLiteral("KASSA_NIMI"), 100, QStringLiteral("OMA_KASSAD"), QString(), 0, 0, QString(), QString(), QString(), QString(), 0},
        {QStringLiteral("Partner"), QStringLiteral("PART_ID"), QStringLiteral("PART_ID"), QStringLiteral("NIMI"), 100, QStringLiteral("PARTNER"), QStringLiteral("DOK_PARTNER"), 0, 0, QString(), QString(), QString(), QString(), 0},
        {QStringLiteral("Dokumenditüüp"), QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("DOK_TYYP_NIMI"), 70, QStringLiteral("DOK_TYYP"), QString(), 1, 10, QString(), QString(), QString(), QString(), 0},
        {QStringLiteral("Tehinguliik"), QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("TEH_LIIK_NIMI"), 70, QStringLiteral("TEH_LIIK"), QString(), 1, 10, QString(), QString(), QString(), QString(), 0},
        {QStringLiteral("Valuuta"), QStringLiteral("VAL_KOOD"), QStringLiteral("VAL_KOOD"), QStringLiteral("NIMI"), 100, QStringLiteral("VALUUTAD"), QString(), 1, 3, QString(), QString(), QString(), QString(), 0},
    };
    // The table is built once, on the first call, even when several threads call together, and
    // lives until the program ends, so a caller may keep the reference. The stock table works
    // alike but copies kBatchKey while it is being built, so its first call must come after this
    // unit's constants are set up and not from the initialiser of a static object elsewhere.
    return table;
}
// clang-format on

QString itemClassKeyExpr(int stockedDefault, int nonStockedDefault) {
    // An item's own class wins, and the defaults fill in only for a null class, chosen by
    // LADUSTATUD. With defaults 3 and 7, an item of class 5 gives 5, one without a class gives 3
    // when LADUSTATUD is 1 and 7 when it is 0. If LADUSTATUD is null or another value, the ELSE
    // branch returns the null class, so the key can still be null. Only the first column carries
    // the ARTIKKEL prefix, so the statement must join ARTIKKEL under that name and have no second
    // table with an ART_KONT_KLASS_ID or LADUSTATUD column. The defaults are integers and need no
    // quoting.
    return QStringLiteral("CASE WHEN ARTIKKEL.ART_KONT_KLASS_ID IS NULL AND LADUSTATUD=1 THEN ") +
           QString::number(stockedDefault) +
           QStringLiteral(" WHEN ART_KONT_KLASS_ID IS NULL AND LADUSTATUD=0 THEN ") +
           QString::number(nonStockedDefault) + QStringLiteral(" ELSE ART_KONT_KLASS_ID END");
}

} // namespace zq::reports
