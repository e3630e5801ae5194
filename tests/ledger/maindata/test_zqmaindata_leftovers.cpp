/*
 * Exercises three areas of the main data module against a company database: storing currencies,
 * listing open debt references, and editing import definitions with their mappings. Currency and
 * import changes go through the module's base-data transaction, and commitBaasAndmed has to run
 * before the stored rows are checked. For the references, addRow posts entry rows and refs reads
 * the procedures back as compact strings, so that a whole result set compares as one list. The
 * tests share only these helpers and the fixture.
 */
#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"

#include "core/db/dberror.h"
#include "core/db/decimal.h"
#include "core/db/querydataset.h"

using namespace zq::util;
using namespace zq::test;
using namespace zq::ledger;

namespace {

// The company's currencies through STORE_VAL, the open-debt reference
// procedures of both sides and their debt-group variants, and the edit
// statements of the import definitions.
class LeftoversTest : public ZQFinanceTest {
protected:
    // Matches values to the procedure's parameters by position and commits at once. When execute
    // throws, the commit is skipped and the caller has to roll the transaction back.
    void storeVal(TdmZQMainData& m, const QVariantList& values) {
        zq::db::Query& sp = m.spSalvestaValuuta();
        const char* names[] = {"VAL_KOOD", "NIMI", "FIX_KURSS", "YMARDUSTAPSUS", "YMARDUSTAPSUSSULA"};
        // QVariantList::value gives an invalid QVariant past the end, so a short list is allowed:
        // a code and a name alone leave the last three parameters without a value.
        for (int i = 0; i < 5; ++i)
            sp.setParam(QString::fromLatin1(names[i]), values.value(i));
        sp.execute();
        m.commitBaasAndmed();
    }
    // One posted row with a reference (on 1200 under its sub-account 1);
    // positive amounts on the debit side, negative on the credit side.
    void addRow(const QString& konto, int arveId, int cents, const QString& resKuup,
                const QString& dokTyyp = {}) {
        // The raised counter serves as HEAD_ID, KANDE_NR and REA_ID together, so every call makes
        // one head with exactly one row under it.
        ++m_rows;
        // The sign of cents picks the column: 10000 gives D_SUM 100.0 and a null K_SUM, -4000
        // gives K_SUM 40.0 and a null D_SUM. Zero would leave both null.
        exec({QStringLiteral(
                  "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, RES_KUUP, "
                  "DOK_TYYP) VALUES (:H, :H, 1, 0, '2026-06-01', :R, :T)"),
              QStringLiteral(
                  "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, ARVE_ID, D_SUM, K_SUM, "
                  "STATE) VALUES (:H, :H, :K, :S, :A, :D, :C, 0)")},
             {{QStringLiteral("H"), m_rows},
              {QStringLiteral("K"), konto},
              {QStringLiteral("A"), arveId},
              {QStringLiteral("S"), konto == QLatin1String("1200") ? QVariant(1) : QVariant()},
              {QStringLiteral("D"), cents > 0 ? QVariant(cents / 100.0) : QVariant()},
              {QStringLiteral("C"), cents < 0 ? QVariant(-cents / 100.0) : QVariant()},
              {QStringLiteral("R"), resKuup},
              {QStringLiteral("T"), dokTyyp.isEmpty() ? QVariant() : QVariant(dokTyyp)}});
    }
    // "ARVE_ID/KONTO_NR_OUT/DOK_VOLG[/PRIORITEET/EELIS_JRK/DOK_TYYP]" per row
    // of the test's own references (the demo entries have others).
    QStringList refs(const QString& procedure, const QString& konto, bool extra) {
        // A read-committed transaction of its own sees only what other transactions have
        // committed, so the rows must be committed before refs is called.
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        // A procedure name cannot be bound as a parameter and is put into the text instead. The
        // fixed ORDER BY is what lets the result be compared with a literal list.
        zq::db::Query q(tr,
                        QStringLiteral("SELECT * FROM %1(:K, NULL, NULL, NULL, NULL, 1) WHERE ARVE_ID >= 900 "
                                       "ORDER BY ARVE_ID, KONTO_NR_OUT")
                            .arg(procedure));
        q.setParam(QStringLiteral("K"), konto);
        q.open();
        QStringList rows;
        while (q.next()) {
            // Trimming drops the padding of fixed-length columns, and two fixed decimals make 60
            // read as "60.00" whatever scale the procedure returns.
            QString row =
                QStringLiteral("%1/%2/%3")
                    .arg(q.value(QStringLiteral("ARVE_ID")).toString(),
                         q.value(QStringLiteral("KONTO_NR_OUT")).toString().trimmed(),
                         QString::number(
                             zq::Decimal::fromVariant(q.value(QStringLiteral("DOK_VOLG")))->toDouble(), 'f',
                             2));
            // The priority, order and document type are read only on request; the cases below ask
            // for them from the REF2 and REF4 procedures, not from the plain ones.
            if (extra)
                row += QStringLiteral("/%1/%2/%3")
                           .arg(q.value(QStringLiteral("VOLA_KATMISE_PRIORITEET")).toString(),
                                q.value(QStringLiteral("VOLA_KATMISE_EELIS_JRK")).toString(),
                                q.value(QStringLiteral("DOK_TYYP")).toString().trimmed());
            rows << row;
        }
        return rows;
    }
    // addRow raises this before using it, so the first row of each test is 900001.
    int m_rows = 900000;
};

// The code is passed as "sek" and found as SEK, so the stored code is in upper case. The second
// call meets the existing code and changes that row instead of adding another.
TEST_F(LeftoversTest, StoreValAddsAndChangesACurrencyAndRefusesAnEmptyCode) {
    TdmZQMainData& m = open();
    storeVal(m, {QStringLiteral("sek"), QStringLiteral("Rootsi kroon"), QVariant(), QVariant(), 0.05});
    // No YMARDUSTAPSUS was passed, so the 0.0100 is filled in on the database side. In SQL a null
    // operand makes the whole || result null, which means this comparison also proves that none of
    // the three columns is null.
    EXPECT_EQ(
        value(QStringLiteral("SELECT NIMI || '/' || YMARDUSTAPSUS || '/' || YMARDUSTAPSUSSULA FROM VALUUTAD "
                             "WHERE VAL_KOOD = 'SEK'"))
            .toString(),
        QStringLiteral("Rootsi kroon/0.0100/0.0500"));
    storeVal(m, {QStringLiteral("SEK"), QStringLiteral("Kroon"), zq::Decimal::fromString(u"11.5").toVariant(),
                 zq::Decimal::fromString(u"0.1").toVariant(), QVariant()});
    EXPECT_EQ(
        value(QStringLiteral("SELECT NIMI || '/' || FIX_KURSS || '/' || YMARDUSTAPSUS FROM VALUUTAD WHERE "
                             "VAL_KOOD = 'SEK'"))
            .toString(),
        QStringLiteral("Kroon/11.50000000/0.1000"));
    // Still three after two stores: the currencies that were there before plus the single SEK row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VALUUTAD")), 3);
    EXPECT_THROW(storeVal(m, {QStringLiteral("  "), QStringLiteral("Tühi")}), zq::db::DbError);
    // storeVal was left by the exception before its commit, so the failed work has to be ended
    // here before the count is repeated.
    m.trBaasAndmed().rollback();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VALUUTAD")), 3);
}

// OpenFirma is asked for ACCOUNTANT, yet the role in effect is LUGEJA. The test stops if that is
// not so, because the refusal below proves something only under the reader's role.
TEST_F(LeftoversTest, AReaderReadsTheCurrenciesButCannotStoreOne) {
    addUser(QStringLiteral("LUGEJA1"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"), 1);
    TdmZQMainData& m = zqLogin(QStringLiteral("lugeja1"));
    m.OpenFirma(QStringLiteral("DEMO"), {}, {}, QStringLiteral("ACCOUNTANT"));
    ASSERT_EQ(m.RoleName(), QStringLiteral("LUGEJA"));
    EXPECT_EQ(zq::db::selectValue(m.trBaasAndmed(), QStringLiteral("SELECT COUNT(*) FROM VALUUTAD")).toInt(),
              2);
    // The code is not blank, so the refusal of empty codes tested above cannot be the reason for
    // this error.
    EXPECT_THROW(storeVal(m, {QStringLiteral("GBP"), QStringLiteral("Nael")}), zq::db::DbError);
}

TEST_F(LeftoversTest, BothSidesAndTheDebtGroupVariantsListTheOpenReferences) {
    // Reference 901: 100 on the debit side of 1200 of which 40 paid; 20
    // more on 1260, an account of the same debt group. Reference 902: 50 on
    // the credit side of 1200.
    exec({QStringLiteral("INSERT INTO ARVE (ARVE_ID, NIMI) VALUES (901, 'T-901')"),
          QStringLiteral("INSERT INTO ARVE (ARVE_ID, NIMI) VALUES (902, 'T-902')")});
    // On account 1200 the debit of 100.00 less the credit of 40.00 leaves 60.00 open for reference
    // 901. The type expected with it is LA, that of the second row, which has the later RES_KUUP.
    addRow(QStringLiteral("1200"), 901, 10000, QStringLiteral("2026-07-01"), QStringLiteral("MA"));
    addRow(QStringLiteral("1200"), 901, -4000, QStringLiteral("2026-07-15"), QStringLiteral("LA"));
    addRow(QStringLiteral("1260"), 901, 2000, QStringLiteral("2026-07-20"), QStringLiteral("MA"));
    // A credit balance belongs to the D_ procedures, which report it as a positive 50.00; the K_
    // procedures must not list it.
    addRow(QStringLiteral("1200"), 902, -5000, QStringLiteral("2026-08-01"), QStringLiteral("MA"));
    // Both accounts join group 1, whose priority 5 and order 2 come back as the "/5/2" in the
    // expected strings.
    exec({QStringLiteral("INSERT INTO VOLA_GRUPID (VOLA_GRUPP_ID, NIMI, VOLA_KATMISE_PRIORITEET, "
                         "VOLA_KATMISE_EELIS_JRK) VALUES (1, 'Nõuded', 5, 2)"),
          QStringLiteral(
              "INSERT INTO VOLA_GR_KONTOD (VOLA_GR_KONTO_ID, VOLA_GRUPP_ID, KONTO_NR) VALUES (1, 1, '1200')"),
          QStringLiteral("INSERT INTO VOLA_GR_KONTOD (VOLA_GR_KONTO_ID, VOLA_GRUPP_ID, KONTO_NR) VALUES (2, "
                         "1, '1260')")});
    struct Case {
        const char* procedure;
        bool extra;
        QStringList rows;
    };
    // Every case asks for account 1200. The plain and REF2 procedures stay on that account, while
    // the REF4 ones cover its whole group, which is why only K_VOLG_REF4 also returns the 20.00 on
    // 1260.
    const Case cases[] = {
        {"K_VOLG_REF", false, {QStringLiteral("901/1200/60.00")}},
        {"D_VOLG_REF", false, {QStringLiteral("902/1200/50.00")}},
        {"K_VOLG_REF2", true, {QStringLiteral("901/1200/60.00/5/2/LA")}},
        {"D_VOLG_REF2", true, {QStringLiteral("902/1200/50.00/5/2/MA")}},
        // The accounts of the debt group, each account's references apart.
        {"K_VOLG_REF4",
         true,
         {QStringLiteral("901/1200/60.00/5/2/LA"), QStringLiteral("901/1260/20.00/5/2/MA")}},
        {"D_VOLG_REF4", true, {QStringLiteral("902/1200/50.00/5/2/MA")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refs(QString::fromLatin1(c.procedure), QStringLiteral("1200"), c.extra), c.rows)
            << c.procedure;
    // Asked for 1260 directly, REF2 lists that account's own 20.00 and does not add the 60.00 of
    // 1200.
    EXPECT_EQ(refs(QStringLiteral("K_VOLG_REF2"), QStringLiteral("1260"), true),
              QStringList{QStringLiteral("901/1260/20.00/5/2/MA")});
    // An account outside every debt group has neither priority nor order.
    exec({QStringLiteral("DELETE FROM VOLA_GR_KONTOD WHERE KONTO_NR = '1260'")});
    // Without its group row, 1260 is still listed, but alone. Both columns must come back as 0,
    // since a null would turn into empty text and give "//" instead of "/0/0".
    EXPECT_EQ(refs(QStringLiteral("K_VOLG_REF4"), QStringLiteral("1260"), true),
              QStringList{QStringLiteral("901/1260/20.00/0/0/MA")});
}

// Walks through three datasets: quFirmaImpDefs adds a definition, quFirmaImpDef opens that one
// record by its id, and quFirmaImpTehingud holds the mappings of the opened definition.
TEST_F(LeftoversTest, ImportDefinitionsAndTheirMappingsAreAddedChangedAndDeleted) {
    TdmZQMainData& m = open();
    zq::db::QueryDataSet& defs = m.quFirmaImpDefs();
    defs.open();
    defs.append();
    defs.setValue(QStringLiteral("IMP_DEF_NIMI"), QStringLiteral("Pank"));
    defs.setValue(QStringLiteral("PVV_VAHETABEL"), 1);
    defs.post();
    // The test never sets IMP_DEF_ID, so the key has been assigned by the time post returns.
    const int id = defs.value(QStringLiteral("IMP_DEF_ID")).toInt();
    EXPECT_GT(id, 0);
    m.commitBaasAndmed();

    zq::db::QueryDataSet& def = m.quFirmaImpDef();
    // The parameter selects the record, so it has to be set before open.
    def.setParam(QStringLiteral("IMP_DEF_ID"), id);
    def.open();
    zq::db::QueryDataSet& mappings = m.quFirmaImpTehingud();
    mappings.open();
    // No IMP_DEF_ID is set on the mapping either. The join below finds the row only if the mapping
    // took the id of the definition open in def.
    mappings.append();
    mappings.setValue(QStringLiteral("SYS_NIMI"), QStringLiteral("MK"));
    mappings.setValue(QStringLiteral("SELGITUS"), QStringLiteral("Makse"));
    mappings.post();
    // The definition is edited while its new mapping is still uncommitted, so a single commit has
    // to store both.
    def.edit();
    def.setValue(QStringLiteral("IMP_DEF_NIMI"), QStringLiteral("Pangaväljavõte"));
    def.post();
    m.commitBaasAndmed();
    EXPECT_EQ(value(QStringLiteral(
                        "SELECT D.IMP_DEF_NIMI || '/' || T.SYS_NIMI || '/' || T.SELGITUS FROM IMP_DEFS D "
                        "JOIN IMP_TEHINGUD T ON T.IMP_DEF_ID = D.IMP_DEF_ID WHERE D.IMP_DEF_ID = :I"),
                    {{QStringLiteral("I"), id}})
                  .toString(),
              QStringLiteral("Pangaväljavõte/MK/Makse"));

    // Reopening makes the deletions work on rows read back from the database, not on the ones left
    // over from editing.
    def.close();
    def.open();
    mappings.open();
    ASSERT_FALSE(mappings.isEmpty());
    // The mapping goes first, so that no mapping is left pointing at a deleted definition.
    mappings.deleteRecord();
    def.deleteRecord();
    m.commitBaasAndmed();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IMP_DEFS WHERE IMP_DEF_ID = :I"),
                    {{QStringLiteral("I"), id}}),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM IMP_TEHINGUD WHERE IMP_DEF_ID = :I"),
                    {{QStringLiteral("I"), id}}),
              0);
}

} // namespace
