/*
 * Pins down the default content that RDokForm::FillDefaults and LDokForm::FillDefaultLayout put
 * into a description. The cash tests fill a fresh RDokForm, the stock tests take a filled LDokForm
 * from newLayout, and both then read it back through lists, lookups by system name and the field
 * queries. Kind 1 gives the sales layout and the other kinds tried here give the purchase layout,
 * so many expectations come in pairs. Places, counts, captions and formulas are written out
 * literally, so a change to the built-in content has to be made here as well.
 */
#include "test_formdesc_util.h"

#include "ui/framework/formdesc.h"
#include "ui/framework/formdesc_ldok.h"

#include <QSet>

#include <utility>

#include <gtest/gtest.h>

using namespace formdesc_test;
using namespace zq::ui;

namespace {

// ---- the built-in cash-document content ----

TEST(CashContent, HasTheHeadFieldsInOrder) {
    RDokForm desc;
    RDokForm::FillDefaults(desc);
    // The array order is the expected order of the controls. A field added to the defaults needs
    // its name at the same place here and a new number in both 23s.
    const char* const names[] = {
        "DOK_TYYP_KOOD", "TEH_LIIK_KOOD",    "DOK_NR",          "DOK_SEERIA",   "DOK_KUUP",
        "PART_ID",       "LAHTE_KASSA",      "SIHT_KASSA",      "VAL_KOOD",     "SUMMA",
        "SELGITUS",      "VERSIOON",         "STATE",           "MADE",         "MADE_BY",
        "DELETED",       "DELETED_BY",       "KANDE_HEAD_ID",   "SEOTUD_L_DOK", "SULARAHA",
        "VIITENUMBER",   "KREDITEERITUD_ID", "MAKSUSTAMIS_KUUP"};
    // The loop indexes 0 to 22, so a wrong count has to end the test before it.
    ASSERT_EQ(desc.Controls().Count(), 23);
    for (int i = 0; i < 23; ++i) {
        const TFormControlDesc* c = desc.Controls()[i];
        EXPECT_EQ(c->fieldName, U(names[i]));
        // Field name and system name are equal for the cash fields, so findControl, which goes by
        // system name, can be given the field name in the tests below.
        EXPECT_EQ(c->sysName, U(names[i]));
        EXPECT_TRUE(c->formula.isEmpty());
        EXPECT_FALSE(c->required);
        EXPECT_FALSE(c->autoCalc);
    }
    EXPECT_TRUE(desc.cash);
    EXPECT_TRUE(desc.caption.isEmpty());
    // The cash defaults bring no variable of their own, unlike the stock layout, which adds one.
    EXPECT_EQ(desc.Variables().Count(), 0);
}

// One row of expectations. The name doubles as the lookup key, and the texts are raw UTF-8 that U
// turns into a QString where they are used.
struct CashFieldCase {
    const char* name;
    const char* caption;
    bool visible;
    bool enabled;
};

// Eight of the 23 fields, covering three pairs of switches: shown and editable, shown but
// read-only, and neither. A hidden but enabled field appears only in the stock layout, see
// SEOTUD_R_DOK.
const CashFieldCase kCashFields[] = {
    {"DOK_TYYP_KOOD", "Dok. tüüp", true, false},
    {"DOK_KUUP", "Kuupäev", true, true},
    {"LAHTE_KASSA", "Lähtekassa", true, true},
    {"KANDE_HEAD_ID", "Kanne zivozevis", true, false},
    {"SULARAHA", "On sularaha", true, false},
    {"VIITENUMBER", "Viitenumber", true, true},
    {"KREDITEERITUD_ID", "Krediteeriv dok.", false, false},
    {"MAKSUSTAMIS_KUUP", "Maksustamiskuupäev", false, false},
};

class CashContentField : public ::testing::TestWithParam<CashFieldCase> {};

TEST_P(CashContentField, HasItsCaptionAndSwitches) {
    RDokForm desc;
    RDokForm::FillDefaults(desc);
    const CashFieldCase& f = GetParam();
    const TFormControlDesc* c = desc.findControl(U(f.name));
    // The lookup gives null for an unknown name, and the lines below dereference the result, so
    // this check must be fatal.
    ASSERT_NE(c, nullptr) << f.name;
    EXPECT_EQ(c->caption, U(f.caption));
    EXPECT_EQ(c->visible, f.visible);
    EXPECT_EQ(c->enabled, f.enabled);
}

// Each table row runs as a test of its own, numbered from 0 by its place in the table. A row put
// in the middle therefore shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Fields, CashContentField, ::testing::ValuesIn(kCashFields));

TEST(CashContent, QueriesOnTheContent) {
    RDokForm desc;
    RDokForm::FillDefaults(desc);
    // The two queries differ: IsFieldEnabled follows the enabled switch, while IsFieldInput also
    // accepts a read-only field as long as it is shown and has no formula. An unknown name gives
    // false in both and raises nothing.
    EXPECT_TRUE(desc.IsFieldEnabled(U("DOK_KUUP"), {}));
    EXPECT_FALSE(desc.IsFieldEnabled(U("DOK_NR"), {}));
    EXPECT_TRUE(desc.IsFieldInput(U("DOK_NR"), {}));            // visible, read-only, no formula
    EXPECT_FALSE(desc.IsFieldInput(U("KREDITEERITUD_ID"), {})); // neither enabled nor visible
    EXPECT_FALSE(desc.IsFieldEnabled(U("dok_kuup"), {}));       // keys are case-sensitive
    EXPECT_FALSE(desc.IsFieldInput(U("PUUDUB"), {}));
    // A description without row tables knows no grid.
    EXPECT_FALSE(desc.IsFieldEnabled(U("DOK_KUUP"), U("L_DOK_READ")));
    // DOK_KUUP does exist in the head, yet naming a grid keeps the query from falling back to it.
    EXPECT_FALSE(desc.IsFieldInput(U("DOK_KUUP"), U("L_DOK_READ")));
}

TEST(CashContent, ResetKeepsNameCommentAndVariables) {
    // Every property gets a value that differs from what a fresh fill leaves, so that kept and
    // reset ones can be told apart afterwards.
    RDokForm desc;
    desc.name = U("KASSA");
    desc.comment = U("oma");
    desc.caption = U("Vana tiitel");
    desc.cash = false;
    desc.AddVariable(U("V"), kVarMoney, U("1"));
    // VANA is not among the built-in names. Its absence afterwards, together with the count of 23,
    // shows that the control list is replaced and not added to.
    desc.AddControl(U("VANA"), U("Vana"), U("VANA"), true, true, false);
    RDokForm::FillDefaults(desc);
    EXPECT_EQ(desc.name, U("KASSA"));
    EXPECT_EQ(desc.comment, U("oma"));
    EXPECT_EQ(desc.Variables().Count(), 1);
    EXPECT_TRUE(desc.caption.isEmpty());
    EXPECT_TRUE(desc.cash);
    EXPECT_EQ(desc.findControl(U("VANA")), nullptr);
    EXPECT_EQ(desc.Controls().Count(), 23);
}

// ---- the built-in stock-document layout ----

std::unique_ptr<LDokForm> newLayout(qint32 kind) {
    // The caller owns the description. Pointers the tests take from it with findControl, findGrid
    // or Columns are used only while it is alive.
    auto desc = std::make_unique<LDokForm>();
    LDokForm::FillDefaultLayout(*desc, kind);
    return desc;
}

TEST(StockLayout, SizesOfBothLayouts) {
    for (qint32 kind : {1, 0}) {
        // Both layouts run through the same checks, so the trace is what tells which kind a
        // failure belongs to.
        SCOPED_TRACE(kind);
        auto desc = newLayout(kind);
        EXPECT_EQ(desc->Controls().Count(), 106);
        ASSERT_EQ(desc->Variables().Count(), 1);
        // Grids 0 to 2 are indexed next, so exactly three must be there. Only the last one differs
        // in size between the layouts: 4 columns for sales, 6 for purchase.
        ASSERT_EQ(desc->Grids().Count(), 3);
        EXPECT_EQ(desc->Grids()[0]->Columns().Count(), 62);
        EXPECT_EQ(desc->Grids()[1]->Columns().Count(), 10);
        EXPECT_EQ(desc->Grids()[2]->Columns().Count(), kind == 1 ? 4 : 6);

        // The set drops duplicates, so one repeated system name would leave 105 entries for 106
        // controls. The names have to differ because they are the lookup keys.
        QSet<QString> names;
        for (int i = 0; i < desc->Controls().Count(); ++i) {
            const TFormControlDesc* c = desc->Controls()[i];
            EXPECT_EQ(c->fieldName, c->sysName);
            EXPECT_FALSE(c->required);
            EXPECT_FALSE(c->autoCalc);
            names.insert(c->sysName);
        }
        EXPECT_EQ(names.size(), 106) << "head-field system names are unique";
        QSet<QString> columnNames;
        // For row columns only the system names are compared, since here a field name may differ
        // from its system name.
        const TGridColumns& rows = desc->Grids()[0]->Columns();
        for (int i = 0; i < rows.Count(); ++i)
            columnNames.insert(rows[i]->sysName);
        EXPECT_EQ(columnNames.size(), 62);
    }
}

TEST(StockLayout, HeadFieldsStandAtTheirPlaces) {
    // Place (from 1) and system name of fields spread over the list.
    const std::pair<int, const char*> places[] = {
        {1, "L_DOK_HEAD_ID"},
        {2, "DOK_NR"},
        {16, "L_DOK_KIRJELDUS1"},
        {19, "VERSIOON"},
        {25, "KANDE_HEAD_ID"},
        {27, "SEOTUD_R_DOK"},
        {30, "VAL_KOOD"},
        {46, "KOIK_KOKKU_VAL"},
        {47, "KOKKU_KM_MAKSUST_VAL"},
        {62, "KLIENDILE_TAGASI_VAL"},
        {66, "YLD_KULUD"},
        {70, "MAKSUSTAMIS_KUUP"},
        {80, "VIITENUMBER"},
        {82, "KREDITEERITUD_ID"},
        {101, "LOPETAMISE_AEG"},
        {102, "MAKSJA_PART_ID"},
        {105, "STORAGE_ADDRESS_ID"},
        {106, "PVAL_KOOD"},
    };
    // Places count from 1 and list indexes from 0: place 16 is read from Controls()[15].
    auto desc = newLayout(1);
    for (const auto& [place, name] : places)
        EXPECT_EQ(desc->Controls()[place - 1]->sysName, U(name)) << place;
    const TFormControlDesc* linked = desc->findControl(U("SEOTUD_R_DOK"));
    // Hidden yet enabled: the two switches are independent, and neither may be derived from the
    // other.
    EXPECT_FALSE(linked->visible);
    EXPECT_TRUE(linked->enabled);
    // With KOIK_KOKKU_VAL 100, ETTEMAKS_LAEKUNUD_VAL 20 and KLIENT_MAKSIS_VAL 100, the condition
    // 100 > 80 holds and the result is MIN(20; 100) = 20. With 50 paid, 50 > 80 fails and it is 0.
    // MIN matters when the prepayment exceeds the total: total 50, prepaid 80 and paid 10 give
    // MIN(40; 10) = 10.
    EXPECT_EQ(desc->findControl(U("KLIENDILE_TAGASI_VAL"))->formula,
              U("KLIENT_MAKSIS_VAL>0 && KLIENT_MAKSIS_VAL>(KOIK_KOKKU_VAL-ETTEMAKS_LAEKUNUD_VAL) ? "
                "MIN(KLIENT_MAKSIS_VAL - (KOIK_KOKKU_VAL-ETTEMAKS_LAEKUNUD_VAL); KLIENT_MAKSIS_VAL) : 0"));
}

TEST(StockLayout, VariableAndGridHeads) {
    auto desc = newLayout(1);
    const TVariableDesc* rate = desc->findVariable(U("VAL_KURSS"));
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->dataType, kVarMoney);
    // The purchase formulas multiply by this variable under its name, so renaming it means
    // changing them too.
    EXPECT_EQ(rate->formula, U("$VAL_KURSS(VAL_KOOD; DOK_KUUP; PVAL_KOOD)"));

    QStringList grids;
    desc->ListGrids(grids);
    // ListGrids gives the display names in list order, whereas findGrid below wants the system
    // names.
    EXPECT_EQ(grids, QStringList({U("Dokumendi read"), U("Käibemaksud"), U("Lisakulud")}));
    const TGridDesc* rows = desc->findGrid(U("L_DOK_READ"));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->caption, U("Dokumendi read"));
    EXPECT_TRUE(rows->visible);
    EXPECT_TRUE(rows->manual);
    EXPECT_NE(desc->findGrid(U("L_DOK_KM")), nullptr);
    EXPECT_NE(desc->findGrid(U("L_LISA_KULUD")), nullptr);
}

TEST(StockLayout, SalesLayout) {
    auto desc = newLayout(1);
    const TFormControlDesc* source = desc->findControl(U("LAHTE_LADU"));
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->visible);
    EXPECT_TRUE(source->enabled);
    // The two layouts mirror each other: sales shows LAHTE_LADU with the default formula and hides
    // SIHT_LADU, and purchase does the reverse.
    EXPECT_EQ(source->formula, U("$DEF_LADU()"));
    EXPECT_FALSE(desc->findControl(U("SIHT_LADU"))->visible);
    EXPECT_EQ(desc->findControl(U("DOK_TEG_NIMI"))->formula, U("Müügiarve"));
    EXPECT_EQ(desc->findControl(U("AGENT_ID"))->caption, U("Müügiesindaja"));
    EXPECT_EQ(desc->findControl(U("MAKSE_T_ID"))->formula, U("$DEF_MAKSE_T(PART_ID)"));
    EXPECT_TRUE(desc->findControl(U("KOIK_KOKKU"))->formula.isEmpty());

    const TGridDesc* vat = desc->findGrid(U("L_DOK_KM"));
    // A grid that is not manual carries the query that fills it. The purchase layout has the same
    // grid manual and without SQL.
    EXPECT_FALSE(vat->manual);
    ASSERT_EQ(vat->sqlText.size(), 10);
    EXPECT_TRUE(vat->sqlText[0].startsWith(U("SELECT SUM(L_DOK_READ.KM_MAKSUST_VAL) AS ALUNE_SUMMA,")));
    EXPECT_EQ(vat->sqlText[8], U("WHERE L_DOK_READ.L_DOK_HEAD_ID = <#L_DOK_HEAD_ID#>"));
    // The two literals join into a single entry of sqlText, compared whole, so even a space added
    // after a comma fails the test.
    EXPECT_EQ(vat->sqlText[9], U("GROUP BY coalesce(L_DOK_READ.RIDA_KMS_ERI, 0), L_DOK_READ.KM_ID,"
                                 "L_DOK_READ.L_DOK_HEAD_ID, KM_MAARAD.KOOD, KM_MAARAD.NIMI, KM_MAARAD.MAAR"));
    // The first column is KM_KOOD and read-only here, but KM_ID and enabled in the purchase
    // layout. Code going by position must not assume one field.
    EXPECT_EQ(vat->Columns()[0]->fieldName, U("KM_KOOD"));
    EXPECT_FALSE(vat->Columns()[0]->enabled);

    const TGridDesc* costs = desc->findGrid(U("L_LISA_KULUD"));
    EXPECT_FALSE(costs->visible);
    EXPECT_FALSE(costs->manual);
    EXPECT_EQ(costs->Columns().Count(), 4);
    EXPECT_TRUE(costs->Columns()[3]->formula.isEmpty());
}

TEST(StockLayout, PurchaseLayout) {
    // Kind 2 stands for the purchase layout here, while other tests use 0;
    // AnyKindButOneGivesThePurchaseLayout shows that both give the same bytes.
    auto desc = newLayout(2);
    const TFormControlDesc* target = desc->findControl(U("SIHT_LADU"));
    EXPECT_TRUE(target->visible);
    EXPECT_EQ(target->formula, U("$DEF_LADU()"));
    EXPECT_FALSE(desc->findControl(U("LAHTE_LADU"))->visible);
    EXPECT_EQ(desc->findControl(U("DOK_TEG_NIMI"))->formula, U("Ostuarve"));
    EXPECT_EQ(desc->findControl(U("AGENT_ID"))->caption, U("Meie esindaja"));
    EXPECT_TRUE(desc->findControl(U("MAKSE_T_ID"))->formula.isEmpty());
    EXPECT_EQ(desc->findControl(U("KOIK_KOKKU"))->formula, U("KOIK_KOKKU_VAL * VAL_KURSS"));
    EXPECT_EQ(desc->findControl(U("KAUBAD_KOKKU"))->formula, U("KAUBAD_KOKKU_VAL * VAL_KURSS"));
    // Only the second term is converted: EXT_LISAKULU 10, SOETUSE_LISAKULUD_VAL 20 and VAL_KURSS
    // 1.5 give 10 + 20 * 1.5 = 40.
    EXPECT_EQ(desc->findControl(U("SOETUSE_LISAKULUD"))->formula,
              U("EXT_LISAKULU + SOETUSE_LISAKULUD_VAL * VAL_KURSS"));

    const TGridDesc* vat = desc->findGrid(U("L_DOK_KM"));
    EXPECT_TRUE(vat->manual);
    EXPECT_TRUE(vat->sqlText.isEmpty());
    EXPECT_EQ(vat->Columns()[0]->fieldName, U("KM_ID"));
    // Column 1 is left out on purpose of the list, so this loop says nothing about its switch.
    for (int i : {0, 2, 3, 4})
        EXPECT_TRUE(vat->Columns()[i]->enabled) << i;

    const TGridDesc* costs = desc->findGrid(U("L_LISA_KULUD"));
    EXPECT_TRUE(costs->visible);
    EXPECT_TRUE(costs->manual);
    ASSERT_EQ(costs->Columns().Count(), 6);
    EXPECT_EQ(costs->Columns()[3]->formula, U("KULUDOK_LISAKULUD_KOKKU"));
    EXPECT_EQ(costs->Columns()[5]->fieldName, U("PART_NIMI"));

    const TGridDesc* rows = desc->findGrid(U("L_DOK_READ"));
    EXPECT_EQ(rows->findColumn(U("KM_ID"))->formula, U("$ART_KM_ID(ART_ID; $OMA_RIIK(SIHT_LADU); DOK_KUUP)"));
    EXPECT_EQ(rows->findColumn(U("SOETUS_SISSE"))->formula,
              U("$JAGATUD_SOETUS(ART_ID; KOGUS; KOKKU_SOOD; SOETUSE_LISAKULUD; KAUBAD_KOKKU)"));
    EXPECT_TRUE(rows->findColumn(U("HIND_VAL"))->formula.isEmpty());
}

TEST(StockLayout, RowColumnsWithOwnSystemNames) {
    auto desc = newLayout(1);
    const TGridDesc* rows = desc->findGrid(U("L_DOK_READ"));
    // Row positions count from 0 here, unlike the places table of the head fields. The system name
    // differs from the field name, so findColumn needs REA_SOODUSTUS, while the field queries
    // below are asked with SOODUSTUS.
    const TGridColDesc* discount = rows->Columns()[11];
    EXPECT_EQ(discount->fieldName, U("SOODUSTUS"));
    EXPECT_EQ(discount->sysName, U("REA_SOODUSTUS"));
    EXPECT_EQ(discount->formula, U("SOODUSTUS"));
    EXPECT_EQ(rows->Columns()[57]->sysName, U("RIDA_LAHTE_LADU"));
    EXPECT_EQ(rows->Columns()[59]->sysName, U("RIDA_SIHT_LADU"));
    const TGridColDesc* last = rows->Columns()[61];
    EXPECT_EQ(last->fieldName, U("L_DOK_READ_ID"));
    EXPECT_EQ(last->width, 35);
    EXPECT_EQ(last->alignment, kAlignRight);
    EXPECT_EQ(rows->Columns()[0]->fieldName, U("ART_ID"));
    EXPECT_EQ(rows->Columns()[45]->fieldName, U("LISASTR2"));
    EXPECT_EQ(rows->findColumn(U("SN_NUM"))->width, 180);
    EXPECT_EQ(rows->findColumn(U("HULGI_PAK_KOGUS"))->alignment, kAlignRight);

    // The discount column is shown but computed: it takes no copied value.
    EXPECT_FALSE(desc->IsFieldInput(U("SOODUSTUS"), U("L_DOK_READ")));
    EXPECT_FALSE(desc->IsFieldEnabled(U("SOODUSTUS"), U("L_DOK_READ")));
    EXPECT_TRUE(desc->IsFieldEnabled(U("KOGUS"), U("L_DOK_READ")));
    EXPECT_TRUE(desc->IsFieldInput(U("YHIK"), U("L_DOK_READ"))); // shown, read-only, no formula
    EXPECT_FALSE(desc->IsFieldEnabled(U("YHIK"), U("L_DOK_READ")));
    EXPECT_FALSE(desc->IsFieldInput(U("KOKKU_VAL"), U("L_DOK_READ"))); // hidden, computed
    // KOGUS is a real row field, so it is the unknown grid name alone that makes this false.
    EXPECT_FALSE(desc->IsFieldInput(U("KOGUS"), U("PUUDUB")));
    // The head is still asked with an empty grid name.
    EXPECT_TRUE(desc->IsFieldEnabled(U("PART_ID"), {}));
    EXPECT_FALSE(desc->IsFieldInput(U("KANDE_HEAD_ID"), {}));
}

TEST(StockLayout, AnyKindButOneGivesThePurchaseLayout) {
    // Comparing the saved bytes covers the whole streamed content at once. Kinds such as -1 and
    // 1000 are accepted without an error.
    const QByteArray purchase = Save(*newLayout(0));
    for (qint32 kind : {2, 3, -1, 1000})
        EXPECT_EQ(Save(*newLayout(kind)), purchase) << kind;
    // Without this check the loop above would also pass if the kind had no effect at all.
    EXPECT_NE(Save(*newLayout(1)), purchase);
}

TEST(StockLayout, FillingResetsTheSwitchesAndDoesNotDuplicateTheRate) {
    LDokForm desc;
    // Each switch starts opposite to the value expected after filling, so a switch that is not
    // reset shows up.
    desc.changesStock = false;
    desc.changesReservation = true;
    desc.expectsReceipt = false;
    desc.expectsPayment = true;
    desc.rounding = false;
    desc.setReserved(QByteArray(40, 'x'));
    desc.AddVariable(U("OMA"), kVarString, {});
    LDokForm::FillDefaultLayout(desc, 1);
    // The second fill works on an already filled description: controls and grids must stay at 106
    // and 3 instead of doubling, and the kept variables must not gain a second VAL_KURSS.
    LDokForm::FillDefaultLayout(desc, 1);
    EXPECT_TRUE(desc.changesStock);
    EXPECT_FALSE(desc.changesReservation);
    EXPECT_TRUE(desc.expectsReceipt);
    EXPECT_FALSE(desc.expectsPayment);
    EXPECT_TRUE(desc.rounding);
    // QByteArray equality compares the length too, so the reserved block must stay 40 bytes long.
    EXPECT_EQ(desc.Reserved(), QByteArray(40, '\0'));
    EXPECT_EQ(desc.Controls().Count(), 106);
    EXPECT_EQ(desc.Grids().Count(), 3);
    QStringList vars;
    desc.ListVariables(vars);
    EXPECT_EQ(vars, QStringList({U("OMA"), U("VAL_KURSS")}));
}

TEST(StockLayout, SurvivesAStreamRoundTrip) {
    for (qint32 kind : {1, 0}) {
        auto desc = newLayout(kind);
        const QByteArray first = Save(*desc);
        LDokForm back;
        Load(back, first);
        // Saving the loaded copy again and comparing bytes covers everything the stream holds
        // without naming the fields here.
        EXPECT_EQ(Save(back), first) << kind;
    }
}

} // namespace
