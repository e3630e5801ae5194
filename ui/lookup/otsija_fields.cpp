// The field lookup table: which kind of record a dataset column refers to,
// and which other columns of the dataset belong to that lookup.
#include "ui/lookup/otsija.h"

#include <QHash>

namespace zq::lookup {

namespace {

// One row of the table, filled by position: a row may stop early and leave the rest null, but a
// gap in the middle must be written as nullptr. BAAS_ART_ID needs five of them after its name
// before "2" lands in contextValue; with four it would land in contextName. A new member therefore
// belongs at the end, or the longer rows shift.
struct Entry {
    // Rows may share a kind, as KONTO_NR and KULUKONTO share 1, so the kind alone does not tell
    // which column was asked for.
    int kind;
    const char* key;
    const char* name = nullptr;
    // Extras, context and detail columns do not select a row. RIIGI_KOOD is an extra of PANK_ID,
    // yet looking it up gives its own row of kind 58, not the 53 of the bank row.
    const char* extra1 = nullptr;
    const char* extra2 = nullptr;
    const char* extra3 = nullptr;
    // A column name, not a value: PART_KOHT_ID has PART_ID here. Some rows name their own key, as
    // HK_ID does.
    const char* context = nullptr;
    const char* contextName = nullptr;
    // A fixed value rather than a column name. Null means that the value the caller put into the
    // lookup is kept.
    const char* contextValue = nullptr;
    const char* altContext = nullptr;
    // Null here keeps the caller's detail field, while a null altContext above leaves that part of
    // the result empty.
    const char* detail = nullptr;
    // AMET_ID finds the AMET_KOOD row this way; the result then has AMET_KOOD as keyField and
    // isNameField false.
    const char* alias = nullptr; // a further name that selects the entry
};

// Each name (key, name or alias) selects at most one entry.
const Entry kEntries[] = {
    {-9, "ART_ID_RETSEPT", "ART_NIMI_RETSEPT", "YHIK"},
    {-9, "SEOTUD_ART_ID", "SEOTUD_ART_NIMI", "YHIK"},
    {-9, "BAAS_ART_ID", "BAAS_ART_NIMI", nullptr, nullptr, nullptr, nullptr, nullptr, "2"},
    {1, "KONTO_NR", "KONTO_NIMI"},
    {1, "KULUKONTO", "KULUKONTO_NIMI"},
    {1, "LISAKULU_KONTO"},
    {1, "AMORDI_KULUKONTO"},
    {1, "YH_KULUKONTO"},
    {1, "YH_TULUKONTO"},
    {1, "PV_AKTIVAKONTO"},
    {1, "PV_KONTRAAKTIVAKONTO"},
    {2, "ALLKONTO_NR", "ALLKONTO_NIMI"},
    {4, "VAL_KOOD", "VAL_NIMI"},
    {6, "LEPING_ID", "LEPING_NIMI"},
    {6, "RIDA_LEPING_ID", "RIDA_LEPING_NIMI", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     "PART_ID"},
    {7, "PROJEKT_ID", "PROJEKT_NIMI"},
    {7, "RIDA_PROJEKT_ID", "RIDA_PROJEKT_NIMI"},
    {8, "OMA_LADU_ID", "OMA_LADU_NIMI"},
    {8, "LAHTE_LADU", "LAHTE_LADU_NIMI"},
    {8, "SIHT_LADU", "SIHT_LADU_NIMI"},
    {8, "STORAGE_WAREHOUSE_ID"},
    {9, "ART_ID", "ART_NIMI", "YHIK", "HULGI_PAK_KOOD"},
    {10, "ART_G_ID", "ART_G_NIMI"},
    {11, "ART_SUB_ID", "ART_SUB_NIMI", nullptr, nullptr, nullptr, "ART_G_ID", "ART_G_NIMI"},
    {12, "KM_ID", "KM_KOOD"}, // the context value depends on the column (see GetFieldLookup)
    {14, "PART_ID", "PART_NIMI"},
    {14, "MAKSJA_PART_ID", "MAKSJA_PART_NIMI"},
    {14, "TRANSPORT_PART_ID", "TRANSPORT_PART_NIMI"},
    {14, "TOOTJA_PART_ID", "TOOTJA_PART_NIMI"},
    {14, "REALIS_PART_ID", "REALIS_PART_NIMI"},
    {14, "OMANIK_PART_ID", "OMANIK_PART_NIMI"},
    {14, "KASUTAJA_PART_ID", "KASUTAJA_PART_NIMI"},
    {15, "AGENT_ID", "AGENT_NIMI"},
    {15, "TEOSTAJA_ID", "TEOSTAJA_NIMI"},
    {16, "HK_ID", "HK_NIMI", nullptr, nullptr, nullptr, "HK_ID"},
    {16, "DEF_HK_ID", "DEF_HK_NIMI", nullptr, nullptr, nullptr, "DEF_HK_ID"},
    {17, "ISIK_ID", "ISIK_NIMI", nullptr, nullptr, nullptr, "PART_ID", "PART_NIMI"},
    {18, "PART_KOHT_ID", "PART_KOHT_NIMI", nullptr, nullptr, nullptr, "PART_ID", "PART_NIMI"},
    {18, "REALIS_PART_KOHT_ID", "REALIS_PART_KOHT_NIMI", nullptr, nullptr, nullptr, "REALIS_PART_ID",
     "REALIS_PART_NIMI"},
    {18, "KASUTAJA_PART_KOHT_ID", "KASUTAJA_PART_KOHT_NIMI", nullptr, nullptr, nullptr, "KASUTAJA_PART_ID",
     "KASUTAJA_PART_NIMI"},
    {19, "CN8", "CN8_NIMI"},
    {20, "TARNE_T_ID", "TARNE_T_NIMI"},
    {20, "DEF_TARNE_T_ID", "DEF_TARNE_T_NIMI"},
    {21, "AMET_KOOD", "AMET_NIMI", nullptr, nullptr, nullptr, "AMET_ID", nullptr, nullptr, nullptr, nullptr,
     "AMET_ID"},
    {48, "I_K_ID", "ISIK_KOGUNIMI", "OBJKL_KOOD", nullptr, nullptr, "I_K_VERSIOON"},
    {53, "PANK_ID", "PANGA_NIMI", "RIIGI_KOOD"},
    {53, "PART_PANK_ID", "PART_PANGA_NIMI", "PANGA_RIIGI_KOOD"},
    {55, "PKONTO_ID", "PKONTO_NR", "PANGA_NIMI"},
    {55, "OMA_PKONTO_ID", "OMA_PKONTO_NR", "OMA_PANGA_NIMI"},
    {56, "TEH_LIIK_KOOD", "TEH_LIIK_NIMI"},
    {56, "ETTEM_TEH_LIIK_KOOD", "ETTEM_TEH_LIIK_NIMI"},
    {56, "TEH_LIIK_KOOD_KM", "TEH_LIIK_NIMI_KM"},
    {56, "ETTEM_TEH_LIIK_KOOD_KM", "ETTEM_TEH_LIIK_NIMI_KM"},
    {56, "TEH_LIIK_KOOD_R3", "TEH_LIIK_NIMI_R3"},
    {56, "TEH_LIIK_KOOD_R4", "TEH_LIIK_NIMI_R4"},
    {56, "LUBATUD_TEH_LIIK", "LUBATUD_TEH_LIIK_NIMI", nullptr, nullptr, nullptr, nullptr, nullptr, "-2"},
    {56, "ESIMENE_TEH_LIIK", "ESIMENE_TEH_LIIK_NIMI", nullptr, nullptr, nullptr, nullptr, nullptr, "-2"},
    {56, "AMORT_TEH_LIIK", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "4"},
    {56, "YH_TEH_LIIK", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "2"},
    {58, "RIIGI_KOOD", "RIIGI_NIMI"},
    {58, "RIIGI_KOOD_P", "RIIGI_NIMI_P"},
    {58, "ART_RIIGI_KOOD_P"},
    {58, "A1_E101_TOEND_RIIGI_KOOD"},
    {58, "REG_RIIGI_KOOD", "REG_RIIGI_NIMI"},
    {58, "MAKSURESIDENTSUS_RIIGI_KOOD", "MAKSURESIDENTSUS_RIIGI_NIMI"},
    {58, "KODAKONDSUS_RIIGI_KOOD", "KODAKONDSUS_RIIGI_NIMI"},
    {58, "SYNNIRIIGI_KOOD", "SYNNIRIIGI_NIMI"},
    {58, "DOK_VALJAST_RIIGI_KOOD", "DOK_VALJAST_RIIGI_NIMI"},
    {58, "OMA_RIIGI_KOOD", "OMA_RIIGI_NIMI"},
    {59, "R_ALLIKAS_KOOD", "R_ALLIKAS_NIMI"},
    {60, "R_TEH_PART_KOOD", "R_TEH_PART_NIMI"},
    {61, "R_TEGEVUSALA_KOOD", "R_TEGEVUSALA_NIMI"},
    {62, "R_RAHAVOO_KOOD", "R_RAHAVOO_NIMI"},
    {63, "PVK_KOOD", "PVK_NIMI"},
    {64, "AP_KOOD", "AP_NIMI", "RES_KULU_SISEST"},
    {65, "PV_GR_KOOD", "PV_GR_NIMI"},
    {66, "RESURSI_YHIK", "RESURSI_YHIK_NIMI"},
    {67, "PV_ID", "PV_NIMI"},
    {68, "PART_G_KOOD", "PART_G_NIMI"},
    {69, "PART_SUB_KOOD", "PART_SUB_NIMI", nullptr, nullptr, nullptr, "PART_G_KOOD", "PART_G_NIMI"},
    {70, "RES_MK_LIIGID_ID", "RES_MK_LIIGID_NIMI"},
    {71, "VOLA_SEIS_KOOD", "VOLA_SEIS_NIMI"},
    {72, "ISTAT_TEH_LIIK_KOOD", "ISTAT_TEH_LIIK_NIMI"},
    {73, "INCOTERM_KOOD", "INCOTERM_NIMI"},
    {74, "TRANSP_LIIK_ID", "TRANSP_LIIK_NIMI"},
    {75, "KN_YHIK_KOOD"},
    {77, "SEOTUSELIIK_ID", "SEOTUSELIIK_NIMI"},
    {78, "MAKSE_T_ID", "MAKSE_T_NIMI", nullptr, nullptr, nullptr, "MAKSE_T_ID", nullptr, nullptr, nullptr,
     "PART_ID"},
    {78, "DEF_MAKSE_T_ID", "DEF_MAKSE_T_NIMI", nullptr, nullptr, nullptr, "DEF_MAKSE_T_ID"},
    {81, "OMAKAPIT_KOOD", "OMAKAPIT_NIMI"},
    {82, "OBJKL_KOOD", "OBJKL_NIMI"},
    {82, "OBJKL_KOOD_2", "OBJKL_NIMI_2"},
    {82, "OBJKL_KOOD_3", "OBJKL_NIMI_3"},
    {83, "TEGEVUSALA_KOOD", "TEGEVUSALA_NIMI"},
    {84, "EMTAK_KOOD", "EMTAK_NIMI"},
    {85, "MM_KOOD", "MM_NIMI"},
    {86, "MM_HALDUR_ID", "MM_HALDUR_NIMI"},
    {89, "TOR_TOOT_LIIK_ID", "TOR_TOOT_LIIK_NIMI"},
    {92, "W_TRANSPORT_METHODS_ID", "W_TRANSPORT_METHOD_NAME"},
    {93, "PART_PKONTO_ID", "PART_PKONTO_NR", "PART_PANGA_NIMI", "PART_PANK_ID", nullptr, "PART_ID"},
    {94, "ART_G_ID_2", "ART_G_NIMI_2"},
    {95, "ART_G_ID_3", "ART_G_NIMI_3"},
    {96, "ART_KONT_KLASS_ID"},
    {99, "ART_VAR_TYYP_ID", "ART_VAR_TYYP_NIMI", "ART_VAR_TYPE", "ART_VAR_DECIMALS", "ART_VAR_TYYP_YHIK",
     nullptr, nullptr, nullptr, nullptr, "ART_ID"},
    {100, "ART_VAR_VAR_ID", "ART_VAR_VAR_VALUE_0", nullptr, nullptr, nullptr, "ART_VAR_TYYP_ID", nullptr,
     nullptr, nullptr, "ART_ID"},
    {102, "KLIENDI_LIIK_EP_ID", "KLIENDI_LIIK_EP_NIMI"},
    {103, "ISIK_TEG_ALA_ID", "ISIK_TEG_ALA_NIMI"},
    {104, "ISIK_SISSETULEK_LIIK_ID", "ISIK_SISSETULEK_LIIK_NIMI"},
    {104, "ISIK_SISSETULEK_LIIK1", "ISIK_SISSETULEK_LIIK1_NIMI"},
    {104, "ISIK_SISSETULEK_LIIK2", "ISIK_SISSETULEK_LIIK2_NIMI"},
    {104, "ISIK_SISSETULEK_LIIK3", "ISIK_SISSETULEK_LIIK3_NIMI"},
    {105, "ISIK_KUUSISSETULEK_ID", "ISIK_KUUSISSETULEK_NIMI"},
    {106, "MYYGITULU_AASTAS_ID", "MYYGITULU_AASTAS_NIMI"},
    {107, "ISIK_DOK_KOOD", "ISIK_DOK_NIMI"},
    {108, "HARID_TASE_KOOD", "HARID_TASE_NIMI"},
    {109, "ESINDUSE_ALUS_ID", "ESINDUSE_ALUS_NIMI"},
    {110, "HULGI_PAK_KOOD", "HULGI_PAK_NIMI"},
    {111, "LOG_RING_KOOD", "LOG_RING_NIMI"},
    {112, "TEHING_ID", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "PART_ID",
     "MAKSE_T_ID"},
    {113, "GEO_PIIRKOND_KOOD", "GEO_PIIRKOND_NIMI"},
    {114, "TEL_SEIS_NIMI", nullptr, nullptr, nullptr, nullptr, "TEHING_ID"},
    {116, "TEHING_T_ID", "TEHING_T_NIMI"},
    {116, "DEF_O_TEHING_T_ID", "DEF_O_TEHING_T_NIMI"},
    {116, "DEF_M_TEHING_T_ID", "DEF_M_TEHING_T_NIMI"},
    {117, "SAILITUS_TEMP_ID", "SAILITUS_TEMP_NIMI"},
    {118, "LAOKOHT_ID", "LAOKOHT_KOOD", nullptr, nullptr, nullptr, "OMA_LADU_ID", "OMA_LADU_NIMI"},
    {119, "STORAGE_ADDRESS_ID", "STORAGE_ADDRESS", nullptr, nullptr, nullptr, "STORAGE_WAREHOUSE_ID"},
    {120, "ATTD_DOC_TYPE_ID", "ATTD_DOC_TYPE_NAME"},
    {121, "DIM_FUNCTION_CODE", "DIM_FUNCTION_NAME"},
    {122, "YHINGU_VORM_KOOD", "YHINGU_VORM_NIMI"},
    {123, "YLELPEETAVATE_ARV", "YLELPEETAVATE_ARV_VALUE"},
};

// Turns a null member into an empty string, which is how an absent column shows in the result.
// Latin-1 is enough because the names in the table are plain ASCII.
QString text(const char* s) {
    return s ? QString::fromLatin1(s) : QString();
}

// Index from column name to table row, built on the first call and then shared. It holds pointers
// into kEntries, which stay valid because the table lives as long as the program.
const QHash<QString, const Entry*>& entriesByName() {
    static const QHash<QString, const Entry*> byName = [] {
        QHash<QString, const Entry*> map;
        for (const Entry& e : kEntries) {
            // A row is entered under up to three names, all pointing to the same entry, so
            // KONTO_NR and KONTO_NIMI both lead to kind 1. Since insert replaces an existing key,
            // a name repeated in a later row would silently take over the earlier one; this is why
            // names must stay unique across the table.
            for (const char* n : {e.key, e.name, e.alias}) {
                // Without this test a null name would be entered as the empty string, and a lookup
                // with an empty column name would then find some row.
                if (n)
                    map.insert(QString::fromLatin1(n), &e);
            }
        }
        return map;
    }();
    return byName;
}

} // namespace

// Fills the lookup for a dataset column and returns false if the column has none. The result is
// built in layers: the caller's two kept values, then the table row, then the special cases for
// kind 12 and for the fixed assets program. A later layer overrides an earlier one, so their order
// matters.
bool TdmOtsija::GetFieldLookup(const QString& name, TFieldLookup& lookup) {
    // Everything but the context value and the detail field starts empty.
    const QString contextValue = lookup.contextValue;
    // Both values are copied out first because the reset below wipes the whole struct. The reset
    // comes before the search, so a false return also leaves no columns from an earlier lookup
    // behind.
    const QString detailField = lookup.detailField;
    lookup = TFieldLookup{};
    lookup.contextValue = contextValue;
    lookup.detailField = detailField;
    // An unknown name gives a null pointer, the default of the hash. The match is exact, including
    // upper and lower case.
    const Entry* e = entriesByName().value(name);
    const bool fixedAssets = m_program == Program::FixedAssets;
    // In the fixed assets program this pair counts as unknown although the table has a row for it;
    // both the key and the name are tested because either would find the row.
    if (!e ||
        (fixedAssets && (name == QLatin1String("OMA_RIIGI_KOOD") || name == QLatin1String("OMA_RIIGI_NIMI"))))
        return false;
    // The kind is copied as it stands, sign included: ART_ID_RETSEPT gives -9 and ART_ID gives 9.
    lookup.kind = e->kind;
    lookup.keyField = text(e->key);
    lookup.nameField = text(e->name);
    lookup.extraFields[0] = text(e->extra1);
    lookup.extraFields[1] = text(e->extra2);
    lookup.extraFields[2] = text(e->extra3);
    lookup.contextField = text(e->context);
    lookup.contextNameField = text(e->contextName);
    lookup.altContextField = text(e->altContext);
    // Only a row with a fixed value replaces the caller's: LUBATUD_TEH_LIIK always gives "-2",
    // while KONTO_NR leaves what was passed in.
    if (e->contextValue)
        lookup.contextValue = text(e->contextValue);
    // Both columns share one row, so the table cannot hold this value. KM_KOOD gives "1" and KM_ID
    // gives "0", whatever the caller passed; FindKMMaar hands the same pair to its pick list.
    if (e->kind == 12) // by code on the code column, by id on the id column
        lookup.contextValue = name == QLatin1String("KM_KOOD") ? QStringLiteral("1") : QStringLiteral("0");
    // Tests the row's key, not the name asked for, so TEH_LIIK_NIMI is covered too, while
    // TEH_LIIK_KOOD_KM, which has its own row, is not. It must follow the copying above, which
    // would otherwise blank these two columns again.
    if (fixedAssets && lookup.keyField == QLatin1String("TEH_LIIK_KOOD")) {
        lookup.extraFields[0] = QStringLiteral("PVK_KOOD_GR");
        lookup.contextField = QStringLiteral("PV_AKTI_LIIK");
    }
    // MAKSE_T_ID sets PART_ID here, whereas its sibling DEF_MAKSE_T_ID has no detail and keeps the
    // caller's.
    if (e->detail)
        lookup.detailField = text(e->detail);
    if (lookup.keyField.isEmpty())
        lookup.keyField = name;
    // Tells whether the caller stands on the name column or on the key: KONTO_NIMI gives true and
    // KONTO_NR false, both with keyField KONTO_NR. A row without a name column, such as
    // LISAKULU_KONTO, gives false.
    lookup.isNameField = !lookup.nameField.isEmpty() && lookup.nameField == name;
    return true;
}

} // namespace zq::lookup
