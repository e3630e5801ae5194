// What the posting rules of a stock-document type read: the input variables
// of the head, the rows and the VAT lines, the totals split into ordinary
// and reverse-charged VAT by the domestic rule, the formula language's
// direct names, and the base document through ALUSDOKUMENT.

#include "ledger/autopost/continpvar.h"
#include "ledger/autopost/contvargroup.h"
#include "tests/warehouse/stockdocs/ldok_fixture.h"
#include "ui/framework/formdesc_ldok.h"

namespace zq::test {
namespace {

using zq::util::VarData;

// Checks the values that posting rules read from a stock document, from single variables up to the
// finished journal entry and the kept stock. Each test selects a document type, creates a document
// and adds rows, then asks the engine for totals, which cover the whole document, or for
// variables, which depend on the current row of a dataset. Moving that dataset therefore changes
// what a variable returns. A change of the head that affects the rows must be posted and the rows
// recalculated before totals are compared. The last test skips the engine and calls the database
// routines directly.
class LDokPostVars : public LDokTest {
protected:
    // The base set-up runs first, and the inserts add to its demo data. Rates 91 and 92 are 21 %
    // and 20 %, partner 90 is a foreign one, and the item PRAHT carries the special VAT code 3.
    void SetUp() override {
        LDokTest::SetUp();
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR) "
                            "VALUES (91, '21', 'Käibemaks 21%', 'EE', 0, 21)"),
             QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR) "
                            "VALUES (92, '20', 'Käibemaks 20%', 'EE', 0, 20)"),
             QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, KOOD, RIIGI_KOOD) "
                            "VALUES (90, 1, 0, 'Suomen Puu', 'SPUU', 'FI')"),
             // A service of the domestic reverse charge: its rows get the code.
             QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, MYYGI_HIND, LADUSTATUD, "
                            "ART_KMS_ERI) VALUES ('PRAHT', 'Vanametalli vedu', 'km', 1, 0.8, 0, 3)")});
    }
    // Unlike addRow, this also sets the VAT rate, the special VAT code and the purchase cost. Rate
    // and code are written after the item, so the caller's values are the last ones before the row
    // is posted.
    void row(const char* art, const char* kogus, const char* hind, int kmId, int kmsEri,
             const char* soetus = "0") {
        zq::db::QueryDataSet& rows = engine->quLDokRead();
        rows.append();
        rows.setValue(QStringLiteral("ART_ID"), QLatin1String(art));
        rows.fieldByName(QStringLiteral("KOGUS")).setText(QLatin1String(kogus));
        rows.fieldByName(QStringLiteral("HIND_VAL")).setText(QLatin1String(hind));
        rows.setValue(QStringLiteral("KM_ID"), kmId);
        rows.setValue(QStringLiteral("RIDA_KMS_ERI"), kmsEri);
        rows.fieldByName(QStringLiteral("SOETUS_SISSE")).setText(QLatin1String(soetus));
        rows.post();
    }
    // An unknown name is reported as a failure but does not stop the test, so a misspelt total
    // shows up here with its name as well as in the comparison.
    double total(const char* name) {
        bool found = false;
        const double v = engine->GetTotalsVar(QLatin1String(name), found, nullptr);
        EXPECT_TRUE(found) << name;
        return v;
    }
    // GetContVar fills the variable in place. A name it does not know leaves the variable
    // undefined, which callers can test with IsDefined.
    zq::autopost::ContInpVar var(const char* name) {
        zq::autopost::ContInpVar v{QLatin1String(name)};
        engine->GetContVar(v);
        return v;
    }
    // The VAT split depends on the partner's country, so the rows are recalculated after the head
    // is posted; without that the totals would still be those of the former partner.
    void partner(int partId) {
        setHead("PART_ID", partId);
        engine->quLDokHead().post();
        engine->RecalcRows();
    }
};

// Ordinary 21 % on 100 and reverse-charged 20 % on 50.
TEST_F(LDokPostVars, ReverseChargedVatCountsOnlyOnADomesticDeal) {
    selectType("SL");
    newDok("SIHT_LADU");
    // The rows take their special codes when saved on the domestic deal.
    partner(1);
    row("TRANSPORT", "1", "100", 91, 0);
    row("PRAHT", "1", "50", 92, 3);
    // The rows give 100 x 21 % = 21 and 50 x 20 % = 10. On a domestic deal the 10 is counted apart
    // as reverse-charged; otherwise it joins the ordinary VAT, 21 + 10 = 31, and the document's
    // special code drops to 0.
    const struct {
        const char* name;
        int partId;
        double km, poordKm;
        int dokKmsEri;
    } cases[] = {
        {"a domestic partner", 1, 21, 10, 3},
        {"a foreign partner", 90, 31, 0, 0},
        {"no partner", 0, 31, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Id 0 marks the case without a partner. The field is cleared to null there, not set to 0,
        // and the rows are recalculated just as partner() does.
        if (c.partId > 0) {
            partner(c.partId);
        } else {
            engine->quLDokHead().edit();
            engine->quLDokHead().fieldByName(QStringLiteral("PART_ID")).clear();
            engine->quLDokHead().post();
            engine->RecalcRows();
        }
        EXPECT_DOUBLE_EQ(total("SUM_KM"), c.km);
        EXPECT_DOUBLE_EQ(total("SUM_KM_VAL"), c.km);
        EXPECT_DOUBLE_EQ(total("SUM_POORDKM"), c.poordKm);
        EXPECT_DOUBLE_EQ(total("SUM_POORDKM_VAL"), c.poordKm);
        EXPECT_DOUBLE_EQ(total("DOK_KMS_ERI"), c.dokKmsEri);
        EXPECT_EQ(engine->quLDokHead().fieldByName(QStringLiteral("DOK_KMS_ERI")).asInteger(), c.dokKmsEri);
        // The head's VAT field follows the ordinary part only, so on the domestic deal it holds
        // 21.00 and not 31.00.
        EXPECT_EQ(engine->quLDokHead().fieldByName(QStringLiteral("KAIBEMAKS_VAL")).asDecimal(),
                  zq::Decimal::fromDouble(c.km, 2));
    }
    // The taxable amount is 100 + 50 whichever way the VAT is split, and the two rates give two
    // entries.
    EXPECT_DOUBLE_EQ(total("SUM_KM_MAKSUST_VAL"), 150);
    EXPECT_DOUBLE_EQ(total("SUM_KOGUS"), 2);
    EXPECT_EQ(engine->KMMaksustatavad().size(), 2u);
}

// Variables often fall back from the row to the head, or from one head field to another. The two
// rows differ in quantity and warehouse, so that each fallback and each skipped row can be seen.
TEST_F(LDokPostVars, HeadAndRowVariables) {
    selectType("SL");
    newDok("SIHT_LADU");
    setHead("ISTAT_TEH_LIIK_KOOD", QStringLiteral("11"));
    engine->quLDokHead().post();
    // The first row has quantity 2 and cost 10, the second quantity 0 and cost 5; the second one
    // would divide by zero if the cost per unit did not leave it out.
    row("TRANSPORT", "2", "10", 91, 0, "10");
    row("TRANSPORT", "0", "0", 91, 0, "5");
    zq::db::QueryDataSet& rows = engine->quLDokRead();
    rows.first();
    rows.edit();
    rows.setValue(QStringLiteral("SIHT_LADU_ERINEV"), 1);
    rows.setValue(QStringLiteral("SIHT_LADU"), 2);
    rows.post();
    rows.last();

    // With neither a due date nor a term the document's own date is taken. The term set below
    // moves it by 14 days, from 15 to 29 January.
    EXPECT_EQ(var("MAKSE_KUUP").Value.GetAsDateTime().date(), QDate(2026, 1, 15)) << "no due date, no term";
    setHead("MAKSE_T_ID", 1);
    engine->quLDokHead().post();
    EXPECT_EQ(var("MAKSE_KUUP").Value.GetAsDateTime().date(), QDate(2026, 1, 29)) << "a 14-day term";

    // The rate's id is delivered as a string, while the document number is an integer. Rules that
    // compare these values depend on the type, so it is checked as well.
    const zq::autopost::ContInpVar kmId = var("RIDA_KM_ID");
    EXPECT_EQ(kmId.Value.GetType(), int(VarData::String));
    EXPECT_EQ(kmId.AsString(), QStringLiteral("91"));
    EXPECT_EQ(var("DOK_NR").Value.GetType(), int(VarData::Int));
    // Row variables read the dataset's current row, so walking the dataset is enough to ask for
    // each row in turn.
    for (rows.first(); !rows.eof(); rows.next()) {
        const bool own = rows.value(QStringLiteral("SIHT_LADU_ERINEV")).toInt() == 1;
        EXPECT_EQ(rows.value(QStringLiteral("SIHT_LADU")).toInt(), own ? 2 : 1);
        // A row's own warehouse counts only when it is marked as different.
        EXPECT_EQ(var("RIDA_SIHT_LADU").AsInt(), own ? 2 : 1);
    }
    // The loop ends past the last row, so the dataset is put back on a row before more row
    // variables are read.
    rows.last();
    // The code 11 was set on the head only, and the row variable delivers it all the same.
    EXPECT_EQ(var("RIDA_ISTAT_TEH_LIIK_KOOD").AsString(), QStringLiteral("11"));
    EXPECT_FALSE(var("RIDA_LEPING_ID").IsDefined()) << "neither the row nor the head has a contract";
    EXPECT_FALSE(var("dok_nr").IsDefined()) << "names are compared exactly";
    EXPECT_DOUBLE_EQ(var("RIDA_KOGUS").Value.GetAsDouble(),
                     rows.fieldByName(QStringLiteral("KOGUS")).asFloat());

    // The cost per unit skips the row without a quantity; the cost total counts it as 0.
    EXPECT_DOUBLE_EQ(total("SUM_SS_YHIK"), 5);
    // The first row gives 10 / 2 = 5 per unit and 2 x 10 = 20 in total; the second adds 0 x 5 = 0
    // to the total.
    EXPECT_DOUBLE_EQ(total("SUM_SS_KOKKU"), 20);

    // The currency is added without any rate. The variable is then still defined, as the integer
    // 0, so a formula that divides by it has to allow for that.
    execAsOwner(sysCentral,
                {QStringLiteral("INSERT INTO VALUUTAD (VAL_KOOD, NIMI) VALUES ('GBP', 'Naelsterling')")});
    setHead("VAL_KOOD", QStringLiteral("GBP"));
    engine->quLDokHead().post();
    const zq::autopost::ContInpVar kurss = var("VAL_KOOD.KURSS");
    EXPECT_EQ(kurss.Value.GetType(), int(VarData::Int)) << "a currency without a rate";
    EXPECT_EQ(kurss.AsInt(), 0);

    // A bare field name works as an expression, and blanks around it are ignored. Head fields and
    // row fields are both reachable this way, the latter from the current row.
    EXPECT_EQ(engine->EvalExpression(QStringLiteral(" PVAL_KOOD "), int(VarData::String)).GetAsString(),
              QStringLiteral("EUR"));
    EXPECT_EQ(engine->EvalExpression(QStringLiteral("L_DOK_READ_ID"), int(VarData::Int)).GetAsInt(),
              rows.fieldByName(QStringLiteral("L_DOK_READ_ID")).asInteger());
}

// Weights from the items' unit weights; rows of an extra-cost item count
// apart from the goods.
TEST_F(LDokPostVars, WeightsAndExtraCostsFromTheItems) {
    // The item is marked before any row uses it, so that its rows count as extra cost from the
    // start.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE ARTIKKEL SET LISAKULU_OPT = 1 WHERE ART_ID = 'TRANSPORT'")});
    selectType("SL");
    newDok("SIHT_LADU");
    row("PLIIATS", "10", "0.5", 1, 0);
    row("VIHIK", "2", "1.2", 1, 0);
    row("TRANSPORT", "5", "0.8", 1, 0);
    // Weights are sums of floating-point products, so they are compared with a tolerance and not
    // exactly.
    EXPECT_NEAR(total("SUM_NETO_KAAL"), 0.21, 1e-9);
    EXPECT_NEAR(total("SUM_BRUTO_KAAL"), 0.24, 1e-9);
    EXPECT_NEAR(engine->NetoKaal(), 0.21, 1e-9);
    // The goods are 10 x 0.5 + 2 x 1.2 = 7.4. The transport row, 5 x 0.8 = 4, counts as
    // acquisition cost and goes neither into the goods nor into the other extra costs.
    EXPECT_DOUBLE_EQ(total("SUM_KAUBAD_KOKKU_VAL"), 7.4);
    EXPECT_DOUBLE_EQ(total("SUM_SOETUSE_LISAKULUD_VAL"), 4);
    EXPECT_DOUBLE_EQ(total("SUM_MUUD_LISAKULUD_VAL"), 0);
    // The head keeps the same two amounts as decimals with two places, so here an exact comparison
    // is right.
    EXPECT_EQ(engine->quLDokHead().fieldByName(QStringLiteral("KAUBAD_KOKKU_VAL")).asDecimal(),
              zq::Decimal::fromString(u"7.40"));
    EXPECT_EQ(engine->quLDokHead().fieldByName(QStringLiteral("SOETUSE_LISAKULUD_VAL")).asDecimal(),
              zq::Decimal::fromString(u"4.00"));
    zq::autopost::ContVarGroup rows{QStringLiteral("ARVE_READ")};
    ASSERT_TRUE(engine->FirstInGroup(rows));
    engine->quLDokRead().last();
    EXPECT_EQ(var("RIDA_ART_ID").AsString(), engine->quLDokRead().value(QStringLiteral("ART_ID")).toString());
    // The expected option follows the item of the row actually reached, so the check holds
    // whichever row the dataset puts last.
    const bool transport = var("RIDA_ART_ID").AsString() == QStringLiteral("TRANSPORT");
    EXPECT_EQ(var("RIDA_ART_ID.LISAKULU_OPT").AsInt(), transport ? 1 : 0);

    // A confirmed version has its weights from the rows it was saved with.
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    const int id = engine->GetOpenHeadId();
    // Closing and reopening makes the engine take the weights from the saved version and not from
    // the state it had while editing.
    engine->CloseDok();
    ASSERT_EQ(engine->OpenDok(id), 0);
    EXPECT_NEAR(engine->NetoKaal(), 0.21, 1e-9);
    EXPECT_NEAR(engine->BrutoKaal(), 0.24, 1e-9);
}

// Groups are walked with FirstInGroup and NextInGroup, and the form decides where the VAT lines
// come from. The form is therefore set before the document is created.
TEST_F(LDokPostVars, GroupsFollowTheFormsTables) {
    selectType("MYA");
    // The built-in sales layout: VAT lines computed from the rows, extra costs shown.
    zq::ui::LDokForm sales;
    zq::ui::LDokForm::FillDefaults(sales, 1);
    engine->SetFormDesc(&sales);
    newDok("LAHTE_LADU");
    // Three rows at two rates: 100 at rate 91, and 50 and 10 at rate 4. The VAT group must join
    // the last two into one line.
    row("TRANSPORT", "1", "100", 91, 0);
    row("TRANSPORT", "1", "50", 4, 0);
    row("TRANSPORT", "1", "10", 4, 0);
    // Each call starts with a new group object and steps to the end, which also moves the dataset
    // behind the group. An unknown name or an empty group gives false at once, so the count is 0.
    const auto count = [&](const char* name) {
        zq::autopost::ContVarGroup group{QLatin1String(name)};
        int n = 0;
        for (bool more = engine->FirstInGroup(group); more; more = engine->NextInGroup(group))
            ++n;
        return n;
    };
    EXPECT_EQ(count("ARVE_READ"), 3);
    ASSERT_NE(engine->KMSource(), nullptr);
    // The addresses are compared: the VAT source must be the engine's own computed dataset itself,
    // not another one with equal contents.
    EXPECT_EQ(engine->KMSource(), &engine->quKMStatic()) << engine->quKMStatic().sql().toStdString();
    EXPECT_EQ(count("KAIBEMAKSU_ASJAD"), 2) << "the sales form computes its VAT lines by rate";
    EXPECT_EQ(count("LISA_KULUD"), 0);
    EXPECT_EQ(count("arve_read"), 0);

    zq::autopost::ContVarGroup vat{QStringLiteral("KAIBEMAKSU_ASJAD")};
    ASSERT_TRUE(engine->FirstInGroup(vat));
    const zq::autopost::ContInpVar id = var("KM_ID.ID");
    EXPECT_EQ(id.Value.GetType(), int(VarData::Int));
    // KM_ID.ID belongs to the current VAT line, so the second id can be read only after
    // NextInGroup.
    QList<qint64> ids{id.AsInt()};
    ASSERT_TRUE(engine->NextInGroup(vat));
    ids << var("KM_ID.ID").AsInt();
    // The order of the VAT lines is not part of what is checked, so the ids are sorted before the
    // comparison.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<qint64>{4, 91}));
    EXPECT_DOUBLE_EQ(total("SUM_KM_ALUNE_SUMMA"), 160);
    // 21 from the 100 at rate 91 and 5.4 from the 60 at rate 4 make 26.4.
    EXPECT_DOUBLE_EQ(total("SUM_KM_MAKSU_SUMMA"), 26.4);
    // Tells whether a total may be used together with a given field: the VAT total goes with the
    // VAT rate, the quantity total does not. The leading blank in " SN_NUM" is ignored.
    EXPECT_TRUE(engine->UsesSummaMuutuja(QStringLiteral("SUM_KM_MAKSU_SUMMA"), QStringLiteral("KM_ID")));
    EXPECT_FALSE(engine->UsesSummaMuutuja(QStringLiteral("SUM_KOGUS"), QStringLiteral("KM_ID")));
    EXPECT_TRUE(engine->UsesSummaMuutuja(QStringLiteral("$LAO_SOETUS_SUMMA"), QStringLiteral(" SN_NUM")));
}

// A sales invoice based on a goods receipt names the receipt in its entry's
// explanation and books the receipt's total.
TEST_F(LDokPostVars, ThePostedEntryReadsTheBaseDocument) {
    selectType("SL");
    const int receipt = newDok("SIHT_LADU");
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("10"), QStringLiteral("0.30"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    const QVariantMap receiptId{{QStringLiteral("ID"), receipt}};
    const int receiptNr =
        value(QStringLiteral("SELECT DOK_NR FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"), receiptId).toInt();
    // The total is read as text with two decimals, the form in which it is later expected in the
    // explanation and the entry rows.
    const QString receiptTotal =
        value(QStringLiteral(
                  "SELECT CAST(CAST(KOIK_KOKKU_VAL AS NUMERIC(18,2)) AS VARCHAR(20)) FROM L_DOK_HEAD "
                  "WHERE L_DOK_HEAD_ID = :ID"),
              receiptId)
            .toString();
    // A base document that was not found yields 0, so a receipt total of 0.00 could not show that
    // the value was really read.
    ASSERT_NE(receiptTotal, QStringLiteral("0.00"));

    using zq::util::VarData;
    // Builds a posting container in code: a header group that declares the variables the header
    // uses, and a row group over the document rows that yields one debit and one credit row.
    zq::autopost::ContDesc desc;
    desc.Name = QStringLiteral("Alusega müük");
    auto* header = new zq::autopost::ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc.Groups.Add(header);
    for (const auto& [name, type] : {std::pair{QStringLiteral("DOK_KUUP"), int(VarData::Date)},
                                     std::pair{QStringLiteral("DOK_NR"), int(VarData::Int)}}) {
        auto* v = new zq::autopost::ContVariableDesc;
        v->VarName = name;
        v->VarLabel = name;
        v->DataType = type;
        header->Variables.Add(v);
    }
    auto* rowsGroup = new zq::autopost::ContVarGroup(QStringLiteral("ARVE_READ"));
    desc.Groups.Add(rowsGroup);
    // NewRow returns the key under which Get finds the new row. The reference d is filled
    // completely before the second NewRow call and not used after it.
    zq::autopost::TRowDesc& d = *rowsGroup->Rows.Get(rowsGroup->NewRow(-1));
    d.ReaNimi = QStringLiteral("NOUE");
    d.Konto = QStringLiteral("1200");
    d.DSumma = QStringLiteral("ALUSDOKUMENT.KOIK_KOKKU_VAL");
    zq::autopost::TRowDesc& k = *rowsGroup->Rows.Get(rowsGroup->NewRow(-1));
    k.ReaNimi = QStringLiteral("TULU");
    k.Konto = QStringLiteral("4000");
    // Debit and credit take the same variable, so the entry balances whatever the receipt's total
    // is.
    k.KSumma = QStringLiteral("ALUSDOKUMENT.KOIK_KOKKU_VAL");
    desc.Header.KandeKuupVar = QStringLiteral("DOK_KUUP");
    desc.Header.DokKuupVar = QStringLiteral("DOK_KUUP");
    desc.Header.DefVal = QStringLiteral("EUR");
    // Names between <# and #> are replaced by their values when the entry is made, and dotted
    // names of the base document work there too.
    desc.Header.KandeSelgitus = QStringLiteral("Müük <#DOK_NR#> alus <#ALUSDOKUMENT.KOIK_KOKKU_VAL#>");
    desc.Header.DokTegNrVar = QStringLiteral("DOK_NR");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    desc.SaveToStream(buffer);
    // The serialized container is stored as number 51 and assigned to the type MYA before that
    // type is selected for the sale.
    execAsOwner(
        sysFirma,
        {QStringLiteral(
             "INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES (51, 'Alusega', :SISU)"),
         QStringLiteral("UPDATE TEH_LIIK SET KONT_ID = 51, KONT_OMA = 2 WHERE TEH_LIIK_KOOD = 'MYA'")},
        {{QStringLiteral("SISU"), buffer.data()}});

    selectType("MYA");
    const int sale = newDok("LAHTE_LADU");
    // Id and class together name the receipt as the base; ALUSDOKUMENT names are resolved through
    // them.
    setHead("ALUSDOK_ID", receipt);
    setHead("ALUSDOK_KLASS", 2);
    engine->quLDokHead().post();
    // The sale is 1 pencil at 0.5 while the receipt is 10 at 0.30, so the booked amount shows
    // which document it came from.
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("1"), QStringLiteral("0.5"));
    bool found = false;
    EXPECT_EQ(engine->journal().GetSpecialVar(QStringLiteral("ALUSDOKUMENT.DOK_NR"), found, nullptr),
              QString::number(receiptNr));
    EXPECT_TRUE(found);
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    engine->CloseDok();
    const QVariantMap saleId{{QStringLiteral("ID"), sale}};
    EXPECT_EQ(
        value(QStringLiteral("SELECT K.KANDE_SELGITUS FROM L_DOK_HEAD H JOIN KANDE_HEAD K "
                             "ON K.HEAD_ID = H.KANDE_HEAD_ID WHERE H.L_DOK_HEAD_ID = :ID"),
              saleId)
            .toString(),
        QStringLiteral("Müük %1 alus %2")
            .arg(value(QStringLiteral("SELECT DOK_NR FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"), saleId)
                     .toInt())
            .arg(receiptTotal));
    // Each entry row is turned into account and signed amount, debit minus credit, in the order of
    // the rows. With a total T the text reads 1200:T 4000:-T.
    EXPECT_EQ(value(QStringLiteral("SELECT LIST(X, ' ') FROM (SELECT R.KONTO_NR || ':' || "
                                   "CAST(COALESCE(R.D_SUM, 0) - COALESCE(R.K_SUM, 0) AS NUMERIC(18,2)) AS X "
                                   "FROM L_DOK_HEAD H JOIN KANDE_READ R ON R.HEAD_ID = H.KANDE_HEAD_ID "
                                   "WHERE H.L_DOK_HEAD_ID = :ID ORDER BY R.REA_ID)"),
                    saleId)
                  .toString(),
              QStringLiteral("1200:%1 4000:-%1").arg(receiptTotal));

    // Without a base document the names are found and empty.
    selectType("MYA");
    newDok("LAHTE_LADU");
    found = false;
    EXPECT_EQ(engine->journal().GetSpecialVar(QStringLiteral("ALUSDOKUMENT.DOK_NR"), found, nullptr),
              QString());
    EXPECT_TRUE(found);
    EXPECT_DOUBLE_EQ(engine->GetTotalsVar(QStringLiteral("ALUSDOKUMENT.KOIK_KOKKU_VAL"), found, nullptr), 0);
    EXPECT_TRUE(found);
}

// The stock kept per item and warehouse equals the stock summed from the
// valid rows through receipts, issues, corrections and deletions.
TEST_F(LDokPostVars, TheKeptStockFollowsEveryConfirmCorrectionAndDeletion) {
    // Recomputes the stock of warehouse 1 from the rows: quantities going in are added and those
    // going out subtracted. Only valid rows that change the stock count, so superseded versions
    // drop out.
    const QString summed = QStringLiteral(
        "SELECT COALESCE(SUM(IIF(R.SIHT_LADU = 1, R.KOGUS, 0)) - SUM(IIF(R.LAHTE_LADU = 1, R.KOGUS, 0)), 0) "
        "FROM L_DOK_READ R WHERE R.ART_ID = 'PLIIATS' AND R.STATE = 0 AND R.MUUDAB_LADU = 1");
    // RDB$DATABASE has exactly one row in Firebird, so the query returns a value even when the
    // item has no stock record; COALESCE then makes it 0.
    const QString kept = QStringLiteral("SELECT COALESCE((SELECT KOGUS FROM L_LAOSEIS WHERE ART_ID = "
                                        "'PLIIATS' AND LADU_ID = 1), 0) FROM RDB$DATABASE");
    // Commits the engine's work first, so that the query sees the last posting. The result is
    // brought to two decimals, which lets the kept and the summed stock be compared as text.
    auto stock = [&](const QString& sql) {
        if (engine->trKanne().isActive())
            engine->trKanne().commitRetaining();
        return zq::Decimal::fromVariant(value(sql)).value_or(zq::Decimal()).rescaled(2).toString();
    };
    selectType("SL");
    const int receipt = newDok("SIHT_LADU");
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("10"), QStringLiteral("0.3"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    // On top of the demo's opening stock of 100.
    EXPECT_EQ(stock(kept), QStringLiteral("110.00"));
    engine->CloseDok();

    selectType("MYA");
    const int sale = newDok("LAHTE_LADU");
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("4"), QStringLiteral("0.5"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    // The sale takes 4 from the 110.
    EXPECT_EQ(stock(kept), QStringLiteral("106.00"));
    engine->CloseDok();

    // Issuing more than the stock is refused by the kept stock.
    newDok("LAHTE_LADU");
    // One more than the 106 in stock, the smallest whole quantity that has to be refused.
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("107"), QStringLiteral("0.5"));
    EXPECT_NE(engine->PostDok(), 0);
    // The refused document is still being edited and is given up here, before another document is
    // opened.
    EXPECT_EQ(engine->CancelEdit(), -11);

    // A correction counts the new version instead of the old one.
    selectType("SL");
    ASSERT_EQ(engine->OpenDok(receipt), 0);
    // EditDok returns the id of a new version, so a result above 0 means that the correction can
    // begin.
    ASSERT_GT(engine->EditDok(false, false), 0);
    zq::db::QueryDataSet& rows = engine->quLDokRead();
    rows.first();
    rows.edit();
    rows.fieldByName(QStringLiteral("KOGUS")).setText(QStringLiteral("12"));
    rows.post();
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    // 106 - 10 + 12 = 108. Counting the new version on top of the old one would give 118.
    EXPECT_EQ(stock(kept), QStringLiteral("108.00"));
    engine->CloseDok();

    selectType("MYA");
    ASSERT_EQ(engine->OpenDok(sale), 0);
    EXPECT_EQ(engine->DeleteDok(), 0);
    // Deleting the sale returns its 4 pencils: 108 + 4 = 112, which is also 100 + 12.
    EXPECT_EQ(stock(kept), QStringLiteral("112.00"));
    EXPECT_EQ(stock(kept), stock(summed));
}

// The database routines the price functions of the formula language read.
TEST_F(LDokPostVars, SalesPricesAndAmountsInAnotherCurrency) {
    // One euro is 15.6466 kroons, so 1.2345 gives 19.3157 and 15.6466 gives back 1.0000. A null
    // currency on a date in 2010 stands for the kroon: the price 1.20 becomes 18.7759, without a
    // discount as no partner is named. An unknown item yields no row at all, hence the count of 0.
    const struct {
        const char* sql;
        const char* value;
    } cases[] = {
        {"SELECT CAST(ESITUS_SUM4(DATE '2026-01-15', 'EUR', 'EEK', 1.2345) AS VARCHAR(30)) FROM RDB$DATABASE",
         "19.3157"},
        {"SELECT CAST(ESITUS_SUM4(DATE '2010-06-01', NULL, 'EUR', 15.6466) AS VARCHAR(30)) FROM RDB$DATABASE",
         "1.0000"},
        // Põhjala Puit's general discount of 5 % lowers the item's 1.20.
        {"SELECT CAST(HIND AS VARCHAR(30)) FROM ART_MYYGI_HIND('VIHIK', 1, 'EUR', DATE '2026-01-15', 3, 0, "
         "0, 0, 0)",
         "1.1400"},
        {"SELECT CAST(HIND AS VARCHAR(30)) FROM ART_MYYGI_HIND('VIHIK', 0, NULL, DATE '2010-06-01', 1, 0, 0, "
         "0, 0)",
         "18.7759"},
        {"SELECT COUNT(*) FROM ART_MYYGI_HIND('POLE', 0, 'EUR', DATE '2026-01-15', 1, 0, 0, 0, 0)", "0"},
    };
    // The routines' results are cast to text in SQL, so the comparison covers all four decimals
    // exactly.
    for (const auto& c : cases)
        EXPECT_EQ(value(QLatin1String(c.sql)).toString(), QLatin1String(c.value)) << c.sql;
}

} // namespace
} // namespace zq::test
