/*
 * Runs the search lists and classifier lists of TdmLaduMainData against a demo company database
 * and checks what a user would see and what ends up stored. A test first changes rows with exec or
 * remakes the company, then opens the data module and reads its datasets, so the seeded state is
 * in place before a list is opened. LaduSearchTest adds two readers, one for the current row's
 * field text and one for a whole column; LaduLeasingTest builds on it with a leasing company.
 * Reads go through the dataset cursor, so a test places it with locate or relies on the first row
 * after open. Stored results are confirmed by reopening the list or by a direct query on trBuild.
 */
#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "tests/ledger/ladumaindata/ladumaindata_fixture.h"
#include "tests/support/db_fixture.h"
#include "tests/support/error_of.h"

#include <QFile>

using namespace zq::test;
using zq::db::DataSet;
using zq::db::QueryDataSet;
using zq::ledger::TdmLaduMainData;

namespace {

// Helpers for reading a list the way the grid and the editor do. Both work on the dataset passed
// in, at its own cursor, and keep no state of their own.
class LaduSearchTest : public LaduMainDataTest {
protected:
    // Reads the current row, so the caller places the cursor first. The default gives the display
    // text; passing false gives the edit text, which may differ: an INV_TYYP of 1 displays as
    // "Esimene" but edits as "1".
    QString shown(DataSet& ds, const char* name, bool display = true) {
        zq::db::Field& f = field(ds, name);
        return display ? f.displayText() : f.text();
    }
    // Walks the dataset from first to eof and leaves the cursor at the end. A caller that wants a
    // certain row afterwards has to locate it again. Values are trimmed, so padding does not
    // affect the comparison.
    QStringList column(DataSet& ds, const char* name) {
        QStringList values;
        for (ds.first(); !ds.eof(); ds.next())
            values << ds.value(QString::fromLatin1(name)).toString().trimmed();
        return values;
    }
};

TEST_F(LaduSearchTest, TheStockDocumentSearchBindsItsCriteriaAndShowsTheFoundDocumentsDetail) {
    TdmLaduMainData& m = openLadu();
    // Document 3 gets a payment term and state 2, which the detail checks below rely on. Document
    // 5 gets two balance rows, 40 and 2.5, so that a sum of 42.5 can be told from either single
    // row.
    exec({QStringLiteral("UPDATE PARTNER SET NIMI = 'O''Brien Puit' WHERE PART_ID = 5"),
          QStringLiteral("UPDATE L_DOK_HEAD SET MAKSE_T_ID = 3, STATE = 2 WHERE L_DOK_HEAD_ID = 3"),
          QStringLiteral("INSERT INTO L_DOK_SALDOD (L_DOK_SALDO_ID, L_DOK_HEAD_ID, SALDO_SELGITUS, "
                         "SALDO_SUM_VAL, SALDO_VAL_KOOD) VALUES (-1, 5, 'Kaup', 40, 'EUR')"),
          QStringLiteral("INSERT INTO L_DOK_SALDOD (L_DOK_SALDO_ID, L_DOK_HEAD_ID, SALDO_SELGITUS, "
                         "SALDO_SUM_VAL, SALDO_VAL_KOOD) VALUES (-2, 5, 'Vedu', 2.5, 'EUR')")});
    QueryDataSet& ds = m.quOtsiLDok();
    // A criterion with a quote is a bound value: it finds the partner and
    // changes nothing else.
    const struct {
        // Document 3 is found by both words because its renamed partner contains both. The last
        // text has quotes and an OR in it; as a bound value it is just a name that no partner has,
        // so the list is empty.
        const char* nimi;
        QStringList found;
    } cases[] = {
        {"O'Brien", {QStringLiteral("3")}},
        {"Puit", {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}},
        {"x' OR '1'='1", {}}};
    for (const auto& c : cases) {
        // From the second pass on, the dataset is still open from the pass before. The test thus
        // also needs a new statement and new values to replace an open search, with the next open
        // running the new one.
        TdmLaduMainData::SetSearchStatement(
            ds,
            TdmLaduMainData::OtsiLDokSelect() +
                QStringLiteral(" WHERE P.NIMI CONTAINING :NIMI ORDER BY H.L_DOK_HEAD_ID"),
            {{QStringLiteral("NIMI"), QString::fromLatin1(c.nimi)}});
        ds.open();
        EXPECT_EQ(column(ds, "L_DOK_HEAD_ID"), c.found) << c.nimi;
    }
    // The search list reads in a transaction of its own, unlike the leasing classifiers further
    // down, which share trBuild.
    EXPECT_EQ(ds.transaction(), &m.trOtsiLDok());
    // The deleted document's state by its name; its due date from the
    // payment term, the invoice's stored one, balances summed.
    TdmLaduMainData::SetSearchStatement(ds,
                                        TdmLaduMainData::OtsiLDokSelect() +
                                            QStringLiteral(" WHERE H.L_DOK_HEAD_ID IN (3, 4, 5)"
                                                           " ORDER BY H.L_DOK_HEAD_ID"),
                                        {});
    ds.open();
    // The statement orders by document id, so after open the cursor stands on document 3 without a
    // locate. The state checks below read the same row.
    EXPECT_EQ(shown(ds, "PART_NIMI"), QStringLiteral("O'Brien Puit"));
    EXPECT_FALSE(shown(ds, "STATE").isEmpty());
    // The stored state is 2. The checks want some text other than the bare number and leave the
    // exact wording open.
    EXPECT_NE(shown(ds, "STATE"), QStringLiteral("2"));
    QueryDataSet& tags = m.quOtsiLDokDetTags();
    tags.open();
    // The detail has to read in the list's transaction, or it could see other data than the row it
    // belongs to.
    EXPECT_EQ(tags.transaction(), ds.transaction());
    const struct {
        int id;
        // A null saldo stands for a document without balance rows, where the summed field must be
        // null and not 0. Only document 5 has a sum: 40 + 2.5 = 42.5.
        QDate due;
        QVariant saldo;
    } details[] = {{3, {2026, 2, 11}, QVariant()}, {4, {2026, 1, 14}, QVariant()}, {5, {2026, 2, 24}, 42.5}};
    for (const auto& d : details) {
        // Moving the list is the only action in the loop; tags is neither reopened nor given a new
        // key. Its row must follow the cursor by itself, which the id check proves before the
        // other fields are compared. A failed locate ends the test, since later reads would be of
        // another row.
        ASSERT_TRUE(ds.locate(QStringLiteral("L_DOK_HEAD_ID"), d.id));
        EXPECT_EQ(tags.value(QStringLiteral("L_DOK_HEAD_ID")).toInt(), d.id);
        EXPECT_EQ(tags.value(QStringLiteral("MAKSETAHTAEG")).toDate(), d.due) << d.id;
        if (d.saldo.isNull())
            EXPECT_TRUE(tags.value(QStringLiteral("SUM_DOK_RMTP_SALDOD")).isNull()) << d.id;
        else
            EXPECT_EQ(zq::Decimal::fromVariant(tags.value(QStringLiteral("SUM_DOK_RMTP_SALDOD"))),
                      zq::Decimal::fromString(d.saldo.toString()));
    }
    // Closing the list closes its detail.
    ds.close();
    // Nothing here closes tags directly, so an active detail would mean it outlived the list it
    // follows.
    EXPECT_FALSE(tags.isActive());
    // The company goes: the lists leave its transactions.
    m.quOtsiRDok().open();
    // A list is left open on purpose before the company closes. The module object outlives the
    // company, and its dataset must end up closed and with no transaction, so that it does not
    // point at one of a closed database.
    zq().CloseFirma();
    EXPECT_FALSE(m.quOtsiRDok().isActive());
    EXPECT_EQ(m.quOtsiRDok().transaction(), nullptr);
}

TEST_F(LaduSearchTest, StocktakingActsShowTheirDocumentsStatesAndKinds) {
    TdmLaduMainData& m = openLadu();
    // Act 1 points at document 4, put in state 2, and at document 5. Act 2 gets the values 5 and
    // 7, which have no name, to show what the list does with an unknown kind.
    exec({QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 2 WHERE L_DOK_HEAD_ID = 4"),
          QStringLiteral(
              "UPDATE INV_PAIS SET PUUDU_L_DOK_ID = 4, YLE_L_DOK_ID = 5, KINNITATUD = 1, INV_TYYP = 1 "
              "WHERE INV_PAIS_ID = 1"),
          QStringLiteral("UPDATE INV_PAIS SET KINNITATUD = 5, INV_TYYP = 7 WHERE INV_PAIS_ID = 2")});
    QueryDataSet& ds = m.quOtsiInvAkt();
    ds.open();
    // The test never opens quOmaLaod itself; opening the list of acts has to do it.
    EXPECT_TRUE(m.quOmaLaod().isActive());
    const struct {
        int id;
        // Name and number behave differently per field. KINNITATUD 1 gives "Kinnitatud" as both
        // display and edit text, while INV_TYYP 1 gives "Esimene" for display and "1" for editing.
        // A value without a name falls back to its number in both, as with 5 and 7. Document 4
        // carries the suffix "(kustutatud)" because of its state 2.
        const char *puudu, *yle, *kinnitatud, *kinnitatudEdit, *tyyp, *tyypEdit;
    } cases[] = {{1, "MTE 3 (kustutatud)", "MYA 1001", "Kinnitatud", "Kinnitatud", "Esimene", "1"},
                 {2, "", "", "5", "5", "7", "7"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(ds.locate(QStringLiteral("INV_PAIS_ID"), c.id));
        // This text is a QStringLiteral because it has a letter outside ASCII, which fromLatin1
        // would split when the source is UTF-8. The texts in the table are plain ASCII, so
        // fromLatin1 suits them.
        EXPECT_EQ(shown(ds, "OMA_LADU_NIMI"), QStringLiteral("Põhiladu"));
        EXPECT_EQ(shown(ds, "PUUDU_DOK_NR"), QString::fromLatin1(c.puudu)) << c.id;
        EXPECT_EQ(shown(ds, "YLE_DOK_NR"), QString::fromLatin1(c.yle)) << c.id;
        EXPECT_EQ(shown(ds, "KINNITATUD"), QString::fromLatin1(c.kinnitatud)) << c.id;
        EXPECT_EQ(shown(ds, "KINNITATUD", false), QString::fromLatin1(c.kinnitatudEdit)) << c.id;
        EXPECT_EQ(shown(ds, "INV_TYYP"), QString::fromLatin1(c.tyyp)) << c.id;
        EXPECT_EQ(shown(ds, "INV_TYYP", false), QString::fromLatin1(c.tyypEdit)) << c.id;
    }
    // The cash-document list's state by name, the partner by full name.
    exec({QStringLiteral(
        "INSERT INTO R_DOK (R_DOK_HEAD_ID, DOK_NR, DOK_KUUP, PART_ID, VERSIOON, STATE, "
        "DOK_TYYP_KOOD, TEH_LIIK_KOOD, VAL_KOOD, SUMMA) VALUES (-1, 7, '2026-03-01', 5, 1, 0, "
        "'KSI', 'KSI', 'EUR', 10)")});
    // Opened after the insert, so the list's query already finds row -1.
    m.quOtsiRDok().open();
    ASSERT_TRUE(m.quOtsiRDok().locate(QStringLiteral("R_DOK_HEAD_ID"), -1));
    EXPECT_EQ(shown(m.quOtsiRDok(), "PART_NIMI"), QStringLiteral("Pärnu Ehitus AS"));
    EXPECT_NE(shown(m.quOtsiRDok(), "STATE"), QStringLiteral("0"));
}

TEST_F(LaduSearchTest, TheFixedAssetListKeepsAccountedAssetsToTheAssetModule) {
    // The program is chosen explicitly because the refusals checked below are tied to the
    // warehouse program.
    TdmLaduMainData& m = openLaduIn(zq::ledger::TZQProgram::Warehouse);
    // Asset 2 gets a storage place in warehouse 1 and loses its first accounting date. The storage
    // place row is inserted first, as the update refers to its key -1.
    exec({QStringLiteral("INSERT INTO LAOKOHAD (LAOKOHT_ID, LADU_ID, LAOKOHT_KOOD) VALUES (-1, 1, 'R-1')"),
          QStringLiteral("UPDATE POHIVARA SET STORAGE_WAREHOUSE_ID = 1, STORAGE_ADDRESS_ID = -1, "
                         "ESMANE_ARVEL_ALATES = NULL WHERE PV_ID = 2")});
    QueryDataSet& ds = m.quOtsiPohiVaraMod();
    ds.open();
    EXPECT_EQ(column(ds, "PV_ID"),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4530")}));
    // Reading the column left the cursor at the end, so asset 2 is located before its fields are
    // read. It also stays the current row for the refused edit and delete.
    ASSERT_TRUE(ds.locate(QStringLiteral("PV_ID"), 2));
    EXPECT_EQ(shown(ds, "STORAGE_ADDRESS"), QStringLiteral("R-1"));
    // The first accounting date shows the current one while none is stored.
    EXPECT_EQ(shown(ds, "ESMANE_ARVEL_ALATES"), QStringLiteral("2024-06-01"));
    // The edit text stays empty although a date is displayed, so the shown date is not mistaken
    // for a stored one when the field is edited.
    EXPECT_EQ(shown(ds, "ESMANE_ARVEL_ALATES", false), QString());
    // The warehouse program refuses every change of an accounted asset.
    const char* const refused = "Ei saa siitkaudu muuta, kasutage põhivara moodulit";
    EXPECT_EQ(ErrorOf([&] { ds.edit(); }), refused);
    EXPECT_EQ(ErrorOf([&] { ds.deleteRecord(); }), refused);
    // A refused change must leave the dataset browsing, with no half-started edit; the append
    // below starts from that state.
    EXPECT_EQ(ds.state(), zq::db::DataSetState::Browse);
    // A new asset, bought outside the asset module, is an external one and
    // takes the list's field rules.
    ds.append();
    EXPECT_EQ(ds.value(QStringLiteral("VALINE_VARA")).toInt(), 1);
    // The outer blanks go and the inner run of space, tab and space becomes one space, giving "AB
    // 12".
    ds.fieldByName(QStringLiteral("SEERIANUMBER")).setText(QStringLiteral("  AB \t 12 "));
    EXPECT_EQ(ds.value(QStringLiteral("SEERIANUMBER")).toString(), QStringLiteral("AB 12"));
    ds.fieldByName(QStringLiteral("ADDITIONAL_CODE")).setText(QStringLiteral("   "));
    EXPECT_EQ(ds.value(QStringLiteral("ADDITIONAL_CODE")), QVariant(QString()));
    // The order matters: the storage address is set first, then the warehouse. Changing the
    // warehouse has to empty the address, since an address belongs to one warehouse, and its
    // displayed code must go with it.
    ds.setValue(QStringLiteral("STORAGE_ADDRESS_ID"), -1);
    ds.setValue(QStringLiteral("STORAGE_WAREHOUSE_ID"), 0);
    EXPECT_TRUE(ds.value(QStringLiteral("STORAGE_ADDRESS_ID")).isNull());
    EXPECT_TRUE(ds.value(QStringLiteral("STORAGE_ADDRESS")).isNull());
    // The new row is dropped without being posted, so nothing of it reaches the table.
    ds.cancel();
}

// The leasing application classifiers in a company made as a leasing
// company.
class LaduLeasingTest : public LaduSearchTest {
protected:
    // The base setup runs first because the remake works on the demo company it prepares. Both are
    // done before a test opens the data module.
    void SetUp() override {
        LaduSearchTest::SetUp();
        remakeDemoAsLeasingCompany();
    }
};

TEST_F(LaduLeasingTest, ClassifiersTakeTheirKeysAndKeepTheirSecondNames) {
    TdmLaduMainData& m = openLadu();
    // The remake has to be visible to the program here; if it is not, the classifier checks have
    // no leasing company to run on and the test stops.
    ASSERT_TRUE(zq().HasLepingIse());
    const struct {
        QueryDataSet* ds;
        const char* id;
        // A nullptr means that no second name is written or checked for that classifier.
        const char* secondName;
    } cases[] = {{&m.quLiisIsikuSissetulekuLiik(), "ISIK_SISSETULEK_LIIK_ID", "ISIK_SISSETULEK_LIIK_NIMI_2"},
                 {&m.quLiisIsikuKuuSissetulek(), "ISIK_KUUSISSETULEK_ID", nullptr},
                 {&m.quLiisMyygiTuluAastas(), "MYYGITULU_AASTAS_ID", nullptr},
                 {&m.quLiisIsikuTegevusAla(), "ISIK_TEG_ALA_ID", "ISIK_TEG_ALA_NIMI_2"}};
    for (const auto& c : cases) {
        QueryDataSet& ds = *c.ds;
        ds.open();
        EXPECT_EQ(ds.transaction(), &zq().trBuild()) << c.id;
        // The demo company has a few rows of its own.
        const int before = ds.recordCount();
        ds.append();
        // The name field is derived from the key: "ISIK_TEG_ALA_ID" becomes "ISIK_TEG_ALA_NIMI".
        // The replacement hits each "_ID" in the text, so a key added to the table should contain
        // it just once.
        ds.fieldByName(QString::fromLatin1(c.id).replace(QStringLiteral("_ID"), QStringLiteral("_NIMI")))
            .setValue(QStringLiteral("Palk"));
        if (c.secondName)
            ds.setValue(QString::fromLatin1(c.secondName), QStringLiteral("Salary"));
        ds.post();
        // The test never sets the key, so a value above 0 after post shows that the dataset
        // supplied one.
        const int id = ds.value(QString::fromLatin1(c.id)).toInt();
        EXPECT_GT(id, 0) << c.id;
        // Closing and reopening makes the count and the names come from the query again and not
        // from the row still held in memory.
        ds.close();
        ds.open();
        EXPECT_EQ(ds.recordCount(), before + 1) << c.id;
        ASSERT_TRUE(ds.locate(QString::fromLatin1(c.id), id)) << c.id;
        if (c.secondName) {
            EXPECT_EQ(ds.value(QString::fromLatin1(c.secondName)).toString(), QStringLiteral("Salary"));
        }
    }
    // The customer kinds have no generator: the id is typed.
    QueryDataSet& kliendid = m.quLiisKliendiLiikEp();
    kliendid.open();
    kliendid.append();
    kliendid.setValue(QStringLiteral("KLIENDI_LIIK_EP_NIMI"), QStringLiteral("Eraisik"));
    // The failed post must leave the new row in place, because the next lines add the id to that
    // same row and post it again.
    EXPECT_NE(ErrorOf([&] { kliendid.post(); }), "<no error>");
    kliendid.setValue(QStringLiteral("KLIENDI_LIIK_EP_ID"), 3);
    kliendid.post();
    EXPECT_EQ(
        zq::db::selectValue(zq().trBuild(), QStringLiteral("SELECT KLIENDI_LIIK_EP_NIMI FROM KLIENDI_LIIK_EP "
                                                           "WHERE KLIENDI_LIIK_EP_ID = 3"))
            .toString(),
        QStringLiteral("Eraisik"));
}

// The classifiers of applications: the demo company's rows, new keys past
// them from each table's generator, the second language kept.
TEST_F(LaduLeasingTest, ApplicationClassifiersKeepTheirRowsAndTakeNewKeys) {
    TdmLaduMainData& m = openLadu();
    const struct {
        QueryDataSet* ds;
        const char* table;
        const char* id;
        // The name field is listed and not derived, since these tables end it in _VALUE or _NIMI
        // and some keys do not follow the table's name.
        const char* name;
    } cases[] = {
        {&m.qLiisiElukohaLiik(), "L_TAOTL_ELUKOHA_LIIK", "L_TAOTL_ELUKOHA_LIIK_ID",
         "L_TAOTL_ELUKOHA_LIIK_VALUE"},
        {&m.qLiisiPerekonnaSeis(), "L_TAOTL_PEREKONNASEIS", "L_TAOTL_PEREKONNASEIS_ID",
         "L_TAOTL_PEREKONNASEIS_VALUE"},
        {&m.qLiisiIsikuRoll(), "L_TAOTL_ISIK_ROLL", "L_TAOTL_ISIK_ROLL_ID", "L_TAOTL_ISIK_ROLL_VALUE"},
        {&m.qLiisiLepSolmimine(), "L_TAOTL_LEP_SOLMIMINE", "LEP_SOLMIMINE_ID", "LEP_SOLMIMINE_VALUE"},
        {&m.qLiisiStatus(), "L_TAOTL_STAATUS", "L_TAOTL_STAATUS_ID", "STAATUS_VALUE"},
        {&m.qLiisiYlalpeetavateArv(), "L_TAOTL_YLALPEETAVATE_ARV", "YLELPEETAVATE_ARV",
         "YLELPEETAVATE_ARV_VALUE"},
        {&m.quLiisKohustuseLiik(), "KOHUSTUSE_LIIGID", "KOHUSTUSE_LIIK_ID", "KOHUSTUSE_LIIK_NIMI"},
        {&m.qLTaotluseManuseRollid(), "ATTD_TAOTLUS_ROLL", "ATTD_TAOTLUS_ROLL_ID", "ATTD_TAOTLUS_ROLL_NIMI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        const QString id = QString::fromLatin1(c.id);
        const QString name = QString::fromLatin1(c.name);
        const QString second = name + QStringLiteral("_2");
        // Counted and measured by direct queries before the list opens, so the list is compared
        // with the table itself. Table and field names are pasted into the text because SQL cannot
        // bind them; they come from the constants above.
        const int rows =
            zq::db::selectValue(zq().trBuild(), QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
        const int top = zq::db::selectValue(zq().trBuild(), QStringLiteral("SELECT MAX(") + id +
                                                                QStringLiteral(") FROM ") + table)
                            .toInt();
        // An empty table would give a null MAX, read as 0, and the later check of the new key
        // would prove little.
        ASSERT_GT(rows, 0) << "the demo company's rows";
        QueryDataSet& ds = *c.ds;
        ds.open();
        EXPECT_EQ(ds.transaction(), &zq().trBuild());
        EXPECT_EQ(ds.recordCount(), rows);
        EXPECT_EQ(ds.fieldByName(id).displayLabel(), QStringLiteral("ID"));
        EXPECT_EQ(ds.fieldByName(name).displayLabel(), QStringLiteral("Nimi"));
        EXPECT_EQ(ds.fieldByName(second).displayLabel(), QStringLiteral("Nimi teises keeles"));
        ds.append();
        ds.setValue(name, QStringLiteral("Uus"));
        ds.setValue(second, QStringLiteral("New"));
        ds.post();
        const int newKey = ds.value(id).toInt();
        // Larger than the old top is enough. Generators may skip numbers, so top + 1 would be too
        // strict.
        EXPECT_GT(newKey, top);
        EXPECT_EQ(zq::db::selectValue(zq().trBuild(),
                                      QStringLiteral("SELECT ") + second + QStringLiteral(" FROM ") + table +
                                          QStringLiteral(" WHERE ") + id + QStringLiteral(" = :K"),
                                      {{QStringLiteral("K"), newKey}})
                      .toString(),
                  QStringLiteral("New"));
        ds.close();
        ds.open();
        EXPECT_EQ(ds.recordCount(), rows + 1);
        ds.close();
    }
}

// A new kind of obligation is allowed for both kinds of persons and wants no
// explanation until the user says otherwise.
TEST_F(LaduLeasingTest, ANewObligationKindIsAllowedForEveryoneWithoutExplanation) {
    QueryDataSet& ds = openLadu().quLiisKohustuseLiik();
    ds.open();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("SELGITUS_NOUTAV")).displayLabel(),
              QStringLiteral("Selgitus nõutav"));
    ds.append();
    // These values are read right after append, before anything is typed, so they are the
    // dataset's own defaults.
    EXPECT_EQ(ds.value(QStringLiteral("LUBATUD_JUR_ISIK")).toInt(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("LUBATUD_FYYS_ISIK")).toInt(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("SELGITUS_NOUTAV")).toInt(), 0);
    ds.setValue(QStringLiteral("KOHUSTUSE_LIIK_NIMI"), QStringLiteral("Õppelaen"));
    // One default is overridden, to show that a typed value wins over it. The stored flags read in
    // a row are then 0, 1 and 0, hence "010" below. In SQL a null in the concatenation would make
    // the whole result null, so a flag left unset fails too.
    ds.setValue(QStringLiteral("LUBATUD_JUR_ISIK"), 0);
    ds.post();
    const QVariantMap newKey{{QStringLiteral("K"), ds.value(QStringLiteral("KOHUSTUSE_LIIK_ID"))}};
    EXPECT_EQ(
        zq::db::selectValue(zq().trBuild(),
                            QStringLiteral("SELECT LUBATUD_JUR_ISIK || LUBATUD_FYYS_ISIK || SELGITUS_NOUTAV "
                                           "FROM KOHUSTUSE_LIIGID WHERE KOHUSTUSE_LIIK_ID = :K"),
                            newKey)
            .toString(),
        QStringLiteral("010"));
}

// The kinds of additional information take the key the user types.
TEST_F(LaduLeasingTest, AdditionalInformationKindsTakeATypedKey) {
    QueryDataSet& ds = openLadu().quTaotlusteLisainfo();
    ds.open();
    EXPECT_EQ(ds.recordCount(), 2);
    ds.append();
    ds.setValue(QStringLiteral("L_TAOTL_LISAINFO_NIMI"), QStringLiteral("Sõiduki vahetus"));
    // Without a key the post fails and the row stays in insert state; typing the key then lets the
    // same row be posted. The key here is a text, not a number.
    EXPECT_NE(ErrorOf([&] { ds.post(); }), "<no error>");
    ds.setValue(QStringLiteral("L_TAOTL_LISAINFO_ID"), QStringLiteral("VAHETUS"));
    ds.post();
    EXPECT_EQ(zq::db::selectValue(zq().trBuild(),
                                  QStringLiteral("SELECT L_TAOTL_LISAINFO_NIMI FROM L_TAOTL_LISAINFO "
                                                 "WHERE L_TAOTL_LISAINFO_ID = 'VAHETUS'"))
                  .toString(),
              QStringLiteral("Sõiduki vahetus"));
}

} // namespace
