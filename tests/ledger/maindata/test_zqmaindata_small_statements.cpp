/*
 * Checks the small datasets and prepared statements of TdmZQMainData: attachment lists tied to
 * their contracts or projects, single-row inserts with bound values, and central lookup lists.
 * Attachments are driven through the master dataset, which opens, moves and closes them, so the
 * tests never open the detail themselves. The inserts are run from a table of cases and read back
 * after commitBaasAndmed, while the lookup lists need their parameters set before they open.
 */
#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"

using namespace zq::util;
using namespace zq::test;
using namespace zq::ledger;

namespace {

class SmallStatementsTest : public ZQFinanceTest {};

// Walks the current contract's attachments from the first row and leaves the cursor at the end. An
// empty list gives an empty result without special handling.
QStringList documentNames(zq::db::QueryDataSet& ds) {
    QStringList names;
    for (ds.first(); !ds.eof(); ds.next())
        names << ds.value(QStringLiteral("DOCUMENT_NAME")).toString();
    return names;
}

// The attachment list opens with the contracts, shows the current
// contract's documents, moves with it, takes the new contract's key on a
// new row and closes with the contracts.
TEST_F(SmallStatementsTest, ContractAttachmentsFollowTheCurrentContract) {
    // The first attachment gets key 1 by hand, so the generator is moved to 1 as well. The row
    // added later then gets 2, as the check after the commit expects; otherwise the generator
    // could hand out a key already taken.
    exec({QStringLiteral(
              "INSERT INTO ATTD_LEPING (ATTD_LEPING_ID, ATTD_DOCUMENT_ID, LEPING_ID) VALUES (1, 1, 1)"),
          QStringLiteral("SET GENERATOR GEN_ATTD_LEPING_ID TO 1")});
    TdmZQMainData& m = open();
    zq::db::QueryDataSet& leping = m.quLeping();
    zq::db::QueryDataSet& manus = m.quLepingManus();
    leping.open();
    ASSERT_TRUE(manus.isActive());
    // Sharing one transaction lets a single commitBaasAndmed store a contract and its attachments
    // together.
    EXPECT_EQ(manus.transaction(), leping.transaction());
    ASSERT_TRUE(leping.locate(QStringLiteral("LEPING_ID"), 1));
    EXPECT_EQ(documentNames(manus), QStringList{QStringLiteral("Arve 2024-001.pdf")});

    ASSERT_TRUE(leping.locate(QStringLiteral("LEPING_ID"), 2));
    EXPECT_TRUE(documentNames(manus).isEmpty());
    manus.append();
    // The key of the current contract is there right after the append, before the test sets a
    // field; a row without it would belong to no contract.
    EXPECT_EQ(manus.value(QStringLiteral("LEPING_ID")).toInt(), 2);
    manus.setValue(QStringLiteral("ATTD_DOCUMENT_ID"), 2);
    manus.post();
    m.commitBaasAndmed();
    EXPECT_EQ(value(QStringLiteral("SELECT ATTD_LEPING_ID FROM ATTD_LEPING WHERE LEPING_ID = 2")).toInt(), 2);

    leping.close();
    EXPECT_FALSE(manus.isActive());
}

TEST_F(SmallStatementsTest, ProjectAttachmentsOpenAndCloseWithTheProjects) {
    TdmZQMainData& m = open();
    zq::db::QueryDataSet& projekt = m.quProjekt();
    projekt.open();
    EXPECT_TRUE(m.quProjektiManused().isActive());
    projekt.close();
    EXPECT_FALSE(m.quProjektiManused().isActive());
}

// Each statement adds exactly one row; the values are bound, so quotes in a
// name are stored as typed.
TEST_F(SmallStatementsTest, InsertStatementsAddOneRowWithBoundValues) {
    TdmZQMainData& m = open();
    const QString name = QStringLiteral("O'Brien; DROP TABLE LEPING");
    // One insert to try: the accessor that returns its statement, the table and key to look in,
    // the values to bind, and the column that must hold the awkward name afterwards.
    struct Case {
        zq::db::Query& (TdmZQMainData::*statement)();
        const char* table;
        const char* key;
        QVariantMap params;
        const char* column;
    } cases[] = {
        {&TdmZQMainData::sqLisaArve,
         "ARVE",
         "ARVE_ID",
         {{QStringLiteral("NIMI"), name}, {QStringLiteral("KLIENDI_VIIDE"), QStringLiteral("1234561")}},
         "NIMI"},
        {&TdmZQMainData::sqLisaIsik,
         "ISIK",
         "ISIK_ID",
         {{QStringLiteral("EESNIMI"), QStringLiteral("Mari")}, {QStringLiteral("PERENIMI"), name}},
         "PERENIMI"},
        {&TdmZQMainData::sqLisaLeping, "LEPING", "LEPING_ID", {{QStringLiteral("NIMI"), name}}, "NIMI"},
        {&TdmZQMainData::sqLisaProjekt,
         "PROJEKT",
         "PROJEKT_ID",
         {{QStringLiteral("KOOD"), QStringLiteral("P-9")}, {QStringLiteral("NIMI"), name}},
         "NIMI"},
    };
    for (const Case& c : cases) {
        const QString table = QString::fromLatin1(c.table);
        // Counting before and after keeps the check independent of how many demo rows the table
        // holds.
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        zq::db::Query& q = (m.*c.statement)();
        for (auto it = c.params.begin(); it != c.params.end(); ++it)
            q.setParam(it.key(), it.value());
        q.execute();
        // The insert returns the new row's key as its first column. It is picked up before the
        // commit and then leads the readback to exactly this row.
        const int id = q.value(0).toInt();
        m.commitBaasAndmed();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), before + 1) << c.table;
        // Table and column names cannot be bound, so they are put into the text from the fixed
        // cases above; the key is a value and goes in as :ID.
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :ID")
                            .arg(QString::fromLatin1(c.column), table, QString::fromLatin1(c.key)),
                        {{QStringLiteral("ID"), id}})
                      .toString(),
                  name)
            << c.table;
    }
}

// Each list is checked for a row known from the demo or central data. Codes are trimmed before
// comparing, because a fixed-width column comes back padded with blanks.
TEST_F(SmallStatementsTest, CentralCurrencyVatRateAndUserCompanyLists) {
    TdmZQMainData& m = open();
    zq::db::QueryDataSet& leia = m.quLeiaValuuta();
    leia.setParam(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
    leia.open();
    ASSERT_FALSE(leia.isEmpty());
    EXPECT_EQ(leia.value(QStringLiteral("VAL_KOOD")).toString().trimmed(), QStringLiteral("EUR"));
    m.quValNimi().open();
    EXPECT_TRUE(m.quValNimi().locate(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR")));
    m.quKMMaarLisamiseks().open();
    EXPECT_FALSE(m.quKMMaarLisamiseks().isEmpty());
    m.quValuuta().open();
    EXPECT_TRUE(m.quValuuta().locate(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR")));

    zq::db::QueryDataSet& firmad = m.quKasutajaFirma();
    // The user name has to be in place before opening. The row then gives both the company DEMO
    // may open and the role it works under.
    firmad.setParam(QStringLiteral("KASUTAJA"), QStringLiteral("DEMO"));
    firmad.open();
    ASSERT_FALSE(firmad.isEmpty());
    EXPECT_EQ(firmad.value(QStringLiteral("FIR_KOOD")).toString().trimmed(), QStringLiteral("DEMO"));
    EXPECT_EQ(firmad.value(QStringLiteral("ROLE_NAME")).toString().trimmed(), QStringLiteral("REZUZO"));
}

} // namespace
