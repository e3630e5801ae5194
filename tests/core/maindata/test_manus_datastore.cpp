/*
 * Tests TdmManusDataStore, which finds documents, their files and their application links in the
 * company database. The fixture opens the demo company and gives the store a transaction on it,
 * and each test inserts its own rows as the owner with ids from 900 up. Covered are the condition
 * that limits which documents a user sees, the e-invoice files that come from the central
 * database, and the JSON form of a document with its details. The central transaction is set
 * separately, and without it the store lists only its own files.
 */
#include "core/db/dataset_json.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/manus_datastore.h"
#include "tests/support/maindata_fixture.h"

#include <gtest/gtest.h>

using namespace zq::test;
using namespace zq::maindata;

namespace {

// Owns the store and the transactions it works on. The store gets them by reference or pointer, so
// they have to outlive it.
class ManusDataStoreTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        openDemo();
        // The company has to be open by now, as the transaction is made on its database, and the
        // transaction has to exist before the store that refers to it.
        tr = std::make_unique<zq::db::Transaction>(dm->GetFirmaBaas());
        store = std::make_unique<TdmManusDataStore>(nullptr, *tr, dm->GetFirmaBaas());
    }
    void TearDown() override {
        // The store goes first, as it refers to the transactions, and the transactions go before
        // the base class takes down its part. Left to the destructor, all three would live on past
        // MainDataTest::TearDown.
        store.reset();
        centralTr.reset();
        tr.reset();
        MainDataTest::TearDown();
    }
    void exec(const QStringList& statements, const QVariantMap& params = {}) {
        execAsOwner(sysFirma, statements, params);
    }
    // Returns the ids the store's condition lets through, in ascending order. The limit of 900
    // keeps the demo's own documents out of the comparison.
    QList<int> visible() {
        QString sql =
            QStringLiteral("SELECT A.ATTD_DOCUMENT_ID FROM ATTD_DOCUMENT A WHERE A.ATTD_DOCUMENT_ID >= 900");
        // The condition is put in brackets so that an "or" inside it cannot undo the id limit. An
        // empty condition means no restriction and is left out, since "and ()" is not valid SQL.
        if (const QString cond = store->GetVisibilityCondition(); !cond.isEmpty())
            sql += QStringLiteral(" and (") + cond + u')';
        sql += QStringLiteral(" ORDER BY 1");
        QList<int> ids;
        // Reads on a transaction of its own, so the store's transaction is not touched.
        zq::db::Transaction read(dm->GetFirmaBaas());
        zq::db::Query q(read, sql);
        q.open();
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    }
    std::unique_ptr<zq::db::Transaction> tr;
    std::unique_ptr<zq::db::Transaction> centralTr;
    std::unique_ptr<TdmManusDataStore> store;
};

// Unrestricted, every document is seen; restricted, only those the user must
// read or approve, made, or whose partner the user is the agent of. A quote
// in the name stays inside its literal.
TEST_F(ManusDataStoreTest, VisibilityCondition) {
    // One document for each case: 900 made by the user, 901 to be read, 902 to be approved as
    // number 2 in the order, 903 to be approved without a number, 904 of a partner with an agent,
    // 905 of a partner without one. The user name is O'NEIL, with the quote doubled in SQL.
    exec(
        {QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, TYYP_KOOD, SYSNIMI) VALUES (9901, 'Agent', 2, "
                        "'O''NEIL')"),
         QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, AGENT_ID) VALUES (9902, 'Klient', 9901)"),
         QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI) VALUES (9903, 'Teine')"),
         QStringLiteral(
             "INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME, MADE_BY) VALUES (900, 'tehtud', "
             "'O''NEIL')"),
         QStringLiteral("INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME) VALUES (901, 'lugeda')"),
         QStringLiteral(
             "INSERT INTO ATTD_DOKUMENT_TUTVU (ATTD_DOCUMENT_ID, KASUTAJA, VAJAB_TUTVUMIST) VALUES (901, "
             "'O''NEIL', 1)"),
         QStringLiteral(
             "INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME) VALUES (902, 'kinnitada')"),
         QStringLiteral("INSERT INTO ATTD_DOKUMENT_TUTVU (ATTD_DOCUMENT_ID, KASUTAJA, VAJAB_TUTVUMIST, "
                        "KINNITUSE_LIIK, KINNITUS_JARJEKORD) VALUES (902, 'O''NEIL', 0, 1, 2)"),
         QStringLiteral("INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME) VALUES (903, 'loetud')"),
         // An approver without a place in the order does not see it.
         QStringLiteral("INSERT INTO ATTD_DOKUMENT_TUTVU (ATTD_DOCUMENT_ID, KASUTAJA, VAJAB_TUTVUMIST, "
                        "KINNITUSE_LIIK) VALUES (903, 'O''NEIL', 0, 1)"),
         QStringLiteral("INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME, PART_ID) VALUES (904, "
                        "'agendi', 9902)"),
         QStringLiteral("INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME, PART_ID) VALUES (905, "
                        "'võõras', 9903)")});
    EXPECT_EQ(store->GetVisibilityCondition(), QString());
    EXPECT_EQ(visible(), (QList<int>{900, 901, 902, 903, 904, 905}));
    store->VisibilityUser = QStringLiteral("O'NEIL");
    EXPECT_EQ(visible(), (QList<int>{900, 901, 902, 903, 904, 905})); // no restriction yet
    // The user name alone changes nothing; the restriction starts only with this switch.
    store->VisibilityRestriction = 1;
    // 904 is found through its partner: 9902 has agent 9901, whose SYSNIMI is O'NEIL. 903 drops
    // out for its missing number, 905 because its partner has no agent.
    EXPECT_EQ(visible(), (QList<int>{900, 901, 902, 904}));
}

// A document made from an imported e-invoice lists the invoice XML under the
// import id with ".xml" and the invoice's attachment under its own name;
// read with the content, the XML takes the negated id.
TEST_F(ManusDataStoreTest, EInvoiceFilesBesideTheStoredOnes) {
    // The invoices are in the central database and the documents in the company's, linked only by
    // E_ARVE_IMP_ID. Invoice 77 has an attachment, 78 has none.
    execAsOwner(sysCentral,
                {QStringLiteral(
                     "INSERT INTO E_ARVE_IMP (E_ARVE_IMP_ID, BUYER_REGNUMBER, E_ARVE_XML, E_ARVE_ATTACH_BIN, "
                     "E_ARVE_ATTACH_FILENAME) VALUES (77, '1', '<arve/>', 'PDF', 'arve.pdf')"),
                 QStringLiteral(
                     "INSERT INTO E_ARVE_IMP (E_ARVE_IMP_ID, BUYER_REGNUMBER, E_ARVE_XML) VALUES (78, '1', "
                     "'<teine/>')")});
    exec(
        {QStringLiteral(
             "INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME, E_ARVE_IMP_ID) VALUES (910, "
             "'e-arve', 77)"),
         QStringLiteral("INSERT INTO ATTD_DOCUMENT_FILE (ATTD_DOCUMENT_FILE_ID, ATTD_DOCUMENT_ID, ATTD_NAME, "
                        "ATTD_CONTENT) VALUES (9910, 910, 'lisa.txt', 'tekst')"),
         QStringLiteral(
             "INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME, E_ARVE_IMP_ID) VALUES (911, "
             "'ilma lisata', 78)")});
    // The store's own transaction covers only the company database, so the invoices need a second
    // one.
    centralTr = std::make_unique<zq::db::Transaction>(dm->GetKeskbaas());
    // Puts id and name into one text, such as "9910 lisa.txt", so that a comparison covers both as
    // well as the order of the files.
    auto names = [](const QList<TManusFail>& files) {
        QStringList out;
        for (const TManusFail& f : files)
            out << QString::number(f.id) + u' ' + f.name;
        return out;
    };
    // Without the central database only the stored files are there.
    EXPECT_EQ(names(store->DocumentFiles(910)), QStringList{QStringLiteral("9910 lisa.txt")});
    // Only the pointer is handed over; the fixture keeps the transaction and frees it after the
    // store.
    store->setEArveTransaction(centralTr.get());
    // The stored file comes first, then the attachment, then the XML. The last two share the id 77
    // here and differ only by name.
    EXPECT_EQ(names(store->DocumentFiles(910)),
              (QStringList{QStringLiteral("9910 lisa.txt"), QStringLiteral("77 arve.pdf"),
                           QStringLiteral("77 77.xml")}));
    EXPECT_EQ(names(store->DocumentFiles(911)), QStringList{QStringLiteral("78 78.xml")});

    // With -1 every file of the document is read, content included.
    const QList<TManusFail> all = store->ReadFiles(910, -1);
    EXPECT_EQ(names(all), (QStringList{QStringLiteral("9910 lisa.txt"), QStringLiteral("77 arve.pdf"),
                                       QStringLiteral("-77 77.xml")}));
    EXPECT_EQ(all.at(0).content, QByteArray("tekst"));
    EXPECT_EQ(all.at(1).content, QByteArray("PDF"));
    EXPECT_EQ(all.at(2).content, QByteArray("<arve/>"));
    // The sign picks one of the two files of the same import: 77 is the attachment and -77 the
    // XML.
    EXPECT_EQ(names(store->ReadFiles(910, 77)), QStringList{QStringLiteral("77 arve.pdf")});
    EXPECT_EQ(names(store->ReadFiles(910, -77)), QStringList{QStringLiteral("-77 77.xml")});
}

// The document with its files and application links as the JSON answer of
// a request writes them, one application or all.
TEST_F(ManusDataStoreTest, DocumentWithDetailsAsJson) {
    exec({QStringLiteral(
              "INSERT INTO ATTD_DOCUMENT (ATTD_DOCUMENT_ID, DOCUMENT_NAME) VALUES (920, 'taotlus')"),
          QStringLiteral(
              "INSERT INTO ATTD_DOCUMENT_FILE (ATTD_DOCUMENT_FILE_ID, ATTD_DOCUMENT_ID, ATTD_NAME) VALUES "
              "(9920, 920, 'avaldus.pdf')"),
          QStringLiteral("INSERT INTO ATTD_TAOTLUS (ATTD_TAOTLUS_ID, ATTD_DOCUMENT_ID, L_TAOTLUS_ID, "
                         "ATTD_TAOTLUS_ROLL_ID) VALUES (1, 920, 5, 1)"),
          QStringLiteral("INSERT INTO ATTD_TAOTLUS (ATTD_TAOTLUS_ID, ATTD_DOCUMENT_ID, L_TAOTLUS_ID, "
                         "ATTD_TAOTLUS_ROLL_ID) VALUES (2, 920, 6, 2)")});
    store->ATTD_DOCUMENT->setParam(QStringLiteral("ATTD_DOCUMENT_ID"), 920);
    store->ATTD_DOCUMENT->open();
    // The key is the name under which the rows appear in the JSON. The second entry names no
    // dataset, yet its rows are expected in the answer as well.
    const zq::db::TJsonDetails details = {{QStringLiteral("files"), store->ATTD_DOCUMENT_FILE},
                                          {QStringLiteral("ATTD_TAOTLUS"), nullptr}};
    zq::db::TJsonWriteOptions options;
    // The test opens only the document itself; with this option the writer opens the details.
    options.openDetails = true;
    const QString json = zq::db::RecordToJson(*store->ATTD_DOCUMENT, {}, {}, options, details);
    EXPECT_TRUE(json.contains(QStringLiteral("\"ATTD_NAME\": \"avaldus.pdf\""))) << json.toStdString();
    // No application has been chosen yet, so both links, 5 and 6, are written.
    EXPECT_EQ(json.count(QStringLiteral("\"L_TAOTLUS_ID\"")), 2) << json.toStdString();
    // Closed first so that the next write opens it again with the new parameter. With 6 only the
    // second link remains.
    store->ATTD_TAOTLUS->close();
    store->ATTD_TAOTLUS->setParam(QStringLiteral("L_TAOTLUS_ID"), 6);
    const QString one = zq::db::RecordToJson(*store->ATTD_DOCUMENT, {}, {}, options, details);
    EXPECT_EQ(one.count(QStringLiteral("\"L_TAOTLUS_ID\": 6")), 1) << one.toStdString();
    EXPECT_FALSE(one.contains(QStringLiteral("\"L_TAOTLUS_ID\": 5")));
    // The ids of copies come from the store's generator.
    zq::db::inTransaction(*tr, [&] {
        store->quGenNextID->open();
        // Inside the lambda a failed ASSERT leaves only the lambda, not the whole test.
        ASSERT_TRUE(store->quGenNextID->next());
        // The exact number depends on how often the generator was used before, so only a positive
        // value is required.
        EXPECT_GT(store->quGenNextID->value(0).toLongLong(), 0);
        store->quGenNextID->close();
    });
}

} // namespace
