// The documents of a file run read by the run-wide reader give the same
// file, byte for byte, as each document opened through the print data; and
// the selects of the print data made into selects over a list of documents.
#include "core/db/sqlparams.h"
#include "posting/einvoice/earvefail.h"
#include "posting/einvoice/earvelugeja.h"
#include "posting/einvoice/earvelugeja_sets.h"
#include "tests/posting/einvoice/earve_fixture.h"

#include <QFile>

namespace zq::test {
namespace {

using namespace zq::einvoice;

class EArveRunReader : public EArveTest {
protected:
    // The demo's 9 % rate beside the tests' 20 %.
    static constexpr int kReducedRate = 4;

    void SetUp() override {
        EArveTest::SetUp();
        // A place of business with its contact person, the
        // partner's bank account and a second kind of sale.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO PARTNER_KOHT (PART_KOHT_ID, PART_ID, NIMI, AADR, TEL) "
                            "VALUES (811, 1, 'Tartu pood', 'Riia 10, Tartu, 51010', '+372 7 111 222')"),
             // Places with VAT numbers of their own: one valid on the
             // documents' date, one only from a later date.
             QStringLiteral(
                 "INSERT INTO PARTNER_KOHT (PART_KOHT_ID, PART_ID, NIMI, AADR, KMREGNR, KMREG_KUUP) "
                 "VALUES (816, 1, 'Pärnu ladu', 'Ringi 5, Pärnu, 80010', 'EE100900111', "
                 "'2020-01-01')"),
             QStringLiteral(
                 "INSERT INTO PARTNER_KOHT (PART_KOHT_ID, PART_ID, NIMI, AADR, KMREGNR, KMREG_KUUP) "
                 "VALUES (817, 1, 'Narva pood', 'Puškini 2, Narva, 20308', 'EE100900222', "
                 "'2022-01-01')"),
             QStringLiteral("INSERT INTO ISIK (ISIK_ID, EESNIMI, PERENIMI, E_POST) "
                            "VALUES (812, 'Kati', 'Karu', 'kati@example.ee')"),
             QStringLiteral("INSERT INTO PART_KONT (PART_KONT_ID, PART_ID, ISIK_ID, PART_KOHT_ID, TEL) "
                            "VALUES (813, 1, 812, 811, '+372 5 333 444')"),
             QStringLiteral("INSERT INTO PART_PANGAKONTOD (PKONTO_ID, PART_ID, PANK_ID, PKONTO_NR, IBAN, "
                            "PK_LIIK_KOOD, POHIKONTO) VALUES (814, 3, 1, '221011112222', "
                            "'EE122200221011112222', 'ARV', 1)"),
             QStringLiteral("INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, "
                            "AKTIIVNE) VALUES ('MYA', 'MYATEEN', 'Teenuse müük', 2, 1)"),
             // The second partner's invoices go to an address of their own.
             QStringLiteral("UPDATE PARTNER SET E_POST = 'info@example.ee', ARVE_EPOST = 'arved@example.ee' "
                            "WHERE PART_ID = 3"),
             QStringLiteral("INSERT INTO LEPING (LEPING_ID, NIMI, LEPING_NR, PART_ID) "
                            "VALUES (815, 'Hooldusleping 2021', 'L-15', 3)")});
    }

    // The documents of a run with the options each is written with.
    std::vector<std::pair<int, EInvoiceOptions>> makeRun() {
        std::vector<std::pair<int, EInvoiceOptions>> docs;
        EArveDoc sale;
        sale.number = QStringLiteral("A-7");
        const int saleId = makeDoc(sale);
        docs.push_back({saleId, {}});
        EArveDoc place;
        place.number = QStringLiteral("A-8");
        place.placeId = 811;
        place.personId = 812;
        docs.push_back({makeDoc(place), {}});
        EArveDoc rates;
        rates.number = QStringLiteral("A-9");
        rates.partId = 3;
        rates.net = QStringLiteral("200");
        rates.vat = QStringLiteral("29");
        rates.total = QStringLiteral("229");
        EArveRow reduced;
        reduced.artId = QStringLiteral("RAAMAT");
        reduced.text = QStringLiteral("Raamat");
        reduced.kmId = kReducedRate;
        rates.rows.push_back(reduced);
        // Stored lowest rate first, shown highest first.
        rates.vatLines = {{kReducedRate, QStringLiteral("100"), QStringLiteral("9")},
                          {920, QStringLiteral("100"), QStringLiteral("20")}};
        const int ratesId = makeDoc(rates);
        execAsOwner(
            sysFirma,
            {QStringLiteral("UPDATE L_DOK_HEAD SET TEH_LIIK_KOOD = 'MYATEEN' WHERE L_DOK_HEAD_ID = :ID")},
            {{QStringLiteral("ID"), ratesId}});
        docs.push_back({ratesId, {}});
        EArveDoc credit;
        credit.number = QStringLiteral("K-1");
        credit.credit = true;
        credit.basisId = saleId;
        EInvoiceOptions creditOptions;
        creditOptions.credit = true;
        docs.push_back({makeDoc(credit), creditOptions});
        EArveDoc second;
        second.number = QStringLiteral("A-10");
        second.partId = 3;
        docs.push_back({makeDoc(second), {}});
        // A discounted row, under a contract.
        EArveDoc discounted;
        discounted.number = QStringLiteral("A-11");
        discounted.partId = 3;
        discounted.net = QStringLiteral("90");
        discounted.vat = QStringLiteral("18");
        discounted.total = QStringLiteral("108");
        discounted.rows.front().sumAfter = QStringLiteral("90");
        discounted.rows.front().taxable = QStringLiteral("90");
        discounted.vatLines = {{920, QStringLiteral("90"), QStringLiteral("18")}};
        const int discountedId = makeDoc(discounted);
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE L_DOK_HEAD SET LEPING_ID = 815 WHERE L_DOK_HEAD_ID = :ID")},
                    {{QStringLiteral("ID"), discountedId}});
        docs.push_back({discountedId, {}});
        for (const auto& [number, placeId] : {std::pair{"A-12", 816}, std::pair{"A-13", 817}}) {
            EArveDoc atPlace;
            atPlace.number = QLatin1String(number);
            atPlace.placeId = placeId;
            docs.push_back({makeDoc(atPlace), {}});
        }
        for (auto& [id, options] : docs)
            options.ownAccountId = 2;
        return docs;
    }

    using Write = std::function<void(int id, const IXMLE_Invoice& root, const EInvoiceOptions& options)>;
    // The run's file as the run writes it: header, the invoices, footer.
    QByteArray file(const std::vector<std::pair<int, EInvoiceOptions>>& docs, const Write& write,
                    const QString& name) {
        const IXMLE_Invoice root = UusEArveFail(QStringLiteral("DEMO7"), QDate(2021, 3, 5), false);
        for (const auto& [id, options] : docs)
            write(id, root, options);
        const QString path = folder.file(name);
        SaadaEArveFail(root, int(docs.size()), zq::Decimal::fromInt(1), EInvoiceSendMode::File, path);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }
    QByteArray perDocument(const std::vector<std::pair<int, EInvoiceOptions>>& docs) {
        data->SetOpenOnly(EInvoiceDataSets());
        return file(
            docs,
            [this](int id, const IXMLE_Invoice& root, const EInvoiceOptions& options) {
                ASSERT_TRUE(data->Open(id));
                zq::Decimal toPay;
                KoostaEArve(*data, *ladu, root, toPay, options);
                data->CloseData();
            },
            QStringLiteral("each.xml"));
    }
    QByteArray runWide(const std::vector<std::pair<int, EInvoiceOptions>>& docs, EInvoiceRunReader& reader) {
        return file(
            docs,
            [&](int id, const IXMLE_Invoice& root, const EInvoiceOptions& options) {
                ASSERT_TRUE(reader.Open(id));
                zq::Decimal toPay;
                KoostaEArve(reader.source(), *ladu, root, toPay, options);
                reader.Close();
            },
            QStringLiteral("run.xml"));
    }
    static std::vector<int> idsOf(const std::vector<std::pair<int, EInvoiceOptions>>& docs) {
        std::vector<int> ids;
        for (const auto& d : docs)
            ids.push_back(d.first);
        return ids;
    }
};

TEST_F(EArveRunReader, TheRunWideFileIsTheSameAsOneOpenedPerDocument) {
    const auto docs = makeRun();
    const QByteArray expected = perDocument(docs);
    EXPECT_EQ(einvoiceSchemaErrors(expected), QString());
    // The parts the documents were chosen for are in the file.
    for (const char* part : {"<DeliveryParty>", "<ContactName>Kati Karu</ContactName>", "<SourceInvoice>",
                             "<VATRate>9</VATRate>", "<VATRate>20</VATRate>", "<AccountInfo>", "Soodustus",
                             ">Hooldusleping 2021<",
                             // The invoice e-mail before the partner's e-mail.
                             "<E-mailAddress>arved@example.ee</E-mailAddress>"})
        EXPECT_TRUE(expected.contains(part)) << part;
    EXPECT_FALSE(expected.contains("info@example.ee"));
    // The buyer's VAT number: the partner's (A-7, A-8 at a place without
    // one, K-1), or its place of business's when the place has one;
    // one not yet valid is not written.
    EXPECT_EQ(expected.count("<VATRegNumber>EE100823459</VATRegNumber>"), 3);
    EXPECT_EQ(expected.count("<VATRegNumber>EE100900111</VATRegNumber>"), 1);
    EXPECT_FALSE(expected.contains("EE100900222"));

    // Whole, and in chunks of two documents (the last one alone).
    for (int chunk : {EInvoiceRunReader::kChunk, 2}) {
        zq::posting::print::TfmLDokPrinterData runData(*dm);
        runData.SetOpenOnly(EInvoiceDataSets());
        EInvoiceRunReader reader(runData, idsOf(docs), chunk);
        EXPECT_EQ(runWide(docs, reader), expected) << "chunk " << chunk;
    }
}

TEST_F(EArveRunReader, ThePartnersVatNumberIsItsPlaceOfBusinesssWhenThePlaceHasOne) {
    const auto docs = makeRun();
    zq::posting::print::TfmLDokPrinterData runData(*dm);
    EInvoiceRunReader reader(runData, idsOf(docs));
    data->SetOpenOnly(EInvoiceDataSets());
    // A-7 (no place), A-8 (a place without a number), A-12, A-13.
    for (const auto& [index, number] : {std::pair{0, "EE100823459"}, std::pair{1, "EE100823459"},
                                        std::pair{6, "EE100900111"}, std::pair{7, ""}}) {
        const int id = docs[std::size_t(index)].first;
        ASSERT_TRUE(reader.Open(id));
        EXPECT_EQ(reader.source().partner.value(QStringLiteral("KMREGNR_DOK_KUUP")).toString().toStdString(),
                  number)
            << index;
        EXPECT_EQ(reader.source().partner.value(QStringLiteral("RIIK_ON_EU")).toInt(), 1);
        ASSERT_TRUE(data->Open(id));
        EXPECT_EQ(
            data->dataSet(QStringLiteral("PARTNER")).value(QStringLiteral("KMREGNR_DOK_KUUP")).toString(),
            reader.source().partner.value(QStringLiteral("KMREGNR_DOK_KUUP")).toString())
            << index;
        data->CloseData();
    }
}

TEST_F(EArveRunReader, OnlyTheListedColumnsAreSelectedAndAnotherReadFails) {
    const auto docs = makeRun();
    zq::posting::print::TfmLDokPrinterData runData(*dm);
    EInvoiceRunReader reader(runData, idsOf(docs));
    ASSERT_TRUE(reader.Open(docs[1].first));
    const EInvoiceSource& s = reader.source();
    // The whole rows are not read: the head has no blob or unread column.
    EXPECT_EQ(s.head.findField(QStringLiteral("KOMMENT")), nullptr);
    EXPECT_NE(s.head.findField(QStringLiteral("DOK_TEG_NR")), nullptr);
    EXPECT_EQ(s.rows.findField(QStringLiteral("REA_NR")), nullptr);
    EXPECT_NE(s.head.findField(QStringLiteral("MAKSE_KUUP")), nullptr) << "calculated";
    EXPECT_EQ(s.partner.value(QStringLiteral("ARVE_EPOST")).toString(), QString());
    // A field outside the list fails, naming the dataset and the field,
    // whether the dataset is open or closed.
    for (zq::db::DataSet* ds : {&s.head, &s.rows, &s.partner, &s.basis, &s.own, &s.author}) {
        try {
            RequireSelected(*ds, "KOMMENT");
            ADD_FAILURE() << ds->objectName().toStdString();
        } catch (const zq::util::EZQError& e) {
            EXPECT_TRUE(e.message().contains(ds->objectName())) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("KOMMENT"))) << e.message().toStdString();
        }
    }
    // Listed fields and the optional ones our schema has no column for
    // yet read as empty.
    EXPECT_NO_THROW(RequireSelected(s.rows, "ART_TOOTJA_BRAND"));
    for (zq::db::DataSet* ds : {&s.sourceWarehouse, &s.targetWarehouse})
        for (const char* field : {"KMREGNR", "KMREG_KUUP", "KMREG_KUSTUT_KUUP"})
            EXPECT_NO_THROW(RequireSelected(*ds, field)) << field;
    EXPECT_NO_THROW(RequireSelected(s.place, "RAAMV_NIMI"));
    // The print data's own datasets are not checked.
    data->SetOpenOnly(EInvoiceDataSets());
    ASSERT_TRUE(data->Open(docs[1].first));
    EXPECT_NO_THROW(RequireSelected(data->DOKUMENDI_PAIS(), "NO_SUCH_FIELD"));
    data->CloseData();
}

TEST_F(EArveRunReader, StatementsGoByChunkNotByDocument) {
    auto docs = makeRun();
    zq::posting::print::TfmLDokPrinterData runData(*dm);
    EInvoiceRunReader one(runData, {docs.front().first});
    runWide({docs.front()}, one);
    const int forOne = one.statementCount();
    EInvoiceRunReader all(runData, idsOf(docs));
    runWide(docs, all);
    EXPECT_EQ(all.statementCount(), forOne);
    EXPECT_LT(forOne, 20);
}

TEST_F(EArveRunReader, AVatSelectNamingTheRateByAnAliasGivesTheRate) {
    const auto docs = makeRun();
    const QString aliased = QStringLiteral(
        "SELECT L.KM_ID, L.ALUNE_SUMMA, L.MAKSU_SUMMA, K.MAAR AS KM_MAAR FROM L_DOK_KM L "
        "JOIN KM_MAARAD K ON K.KM_ID = L.KM_ID WHERE L.L_DOK_HEAD_ID = :L_DOK_HEAD_ID ORDER BY K.MAAR DESC");
    // The same file as with the print data's own select (the same lines
    // in the same order), the VAT summary's rates included.
    const QByteArray own = perDocument(docs);
    data->SetKmSql(aliased);
    const QByteArray expected = perDocument(docs);
    EXPECT_EQ(expected, own);
    zq::posting::print::TfmLDokPrinterData runData(*dm);
    EInvoiceRunReader reader(runData, idsOf(docs));
    ASSERT_TRUE(reader.Open(docs.front().first));
    runData.SetKmSql(aliased);
    reader.UseKmSql();
    EXPECT_EQ(runWide(docs, reader), expected);
}

TEST_F(EArveRunReader, AMissingDocumentAndAVatSelectOfItsOwnShape) {
    auto docs = makeRun();
    // A document type's own VAT select that cannot be joined to the list
    // is read per document, with the same result.
    const QString ownVat = QStringLiteral(
        "SELECT L_DOK_KM.KM_ID, SUM(L_DOK_KM.ALUNE_SUMMA) AS ALUNE_SUMMA, SUM(L_DOK_KM.MAKSU_SUMMA) AS "
        "MAKSU_SUMMA, KM_MAARAD.MAAR AS KM_MAAR FROM L_DOK_KM JOIN KM_MAARAD ON KM_MAARAD.KM_ID = "
        "L_DOK_KM.KM_ID WHERE L_DOK_KM.L_DOK_HEAD_ID = :L_DOK_HEAD_ID GROUP BY L_DOK_KM.KM_ID, "
        "KM_MAARAD.MAAR "
        "ORDER BY KM_MAARAD.MAAR");
    data->SetKmSql(ownVat);
    const QByteArray expected = perDocument(docs);
    zq::posting::print::TfmLDokPrinterData runData(*dm);
    EInvoiceRunReader reader(runData, idsOf(docs));
    ASSERT_TRUE(reader.Open(docs.front().first));
    runData.SetKmSql(ownVat);
    reader.UseKmSql();
    EXPECT_EQ(runWide(docs, reader), expected);

    // A listed document that is not there (any more), and one not listed.
    std::vector<int> ids = idsOf(docs);
    ids.insert(ids.begin() + 1, 999998);
    EInvoiceRunReader after(runData, ids);
    EXPECT_FALSE(after.Open(999998));
    EXPECT_FALSE(after.source().head.isActive());
    EXPECT_FALSE(after.source().rows.isActive());
    EXPECT_TRUE(after.Open(docs.front().first));
    EXPECT_TRUE(after.source().rows.isActive());
    EXPECT_THROW(after.Open(999999), zq::util::EZQError);
}

TEST(EArveRunSql, SelectsMadeIntoSelectsOverAList) {
    using zq::einvoice::detail::runWideSql;
    struct Case {
        const char* sql;
        QStringList bound;
        const char* extra;
        const char* expected; // empty: refused
    };
    const Case cases[] = {
        {"SELECT P.* FROM PARTNER P WHERE P.PART_ID = :PART_ID",
         {},
         "",
         "SELECT P.*, RUN_H.L_DOK_HEAD_ID AS RUN_DOC_ID FROM L_DOK_HEAD RUN_H JOIN PARTNER P ON "
         "(P.PART_ID = RUN_H.PART_ID) WHERE RUN_H.L_DOK_HEAD_ID BETWEEN :RUN_FROM AND :RUN_TO ORDER BY "
         "RUN_H.L_DOK_HEAD_ID"},
        // Joins after the first table stay; a parameter the print data set
        // stays bound; a sub-select and quoted text are left alone.
        {"SELECT R.*, (SELECT MAX(X.A) FROM X WHERE X.B = R.B) AS M, ':NOT' AS T FROM L_DOK_READ R "
         "LEFT JOIN ARTIKKEL A ON A.ART_ID = R.ART_ID WHERE R.L_DOK_HEAD_ID = :L_DOK_HEAD_ID AND "
         ":FLAG = 1 ORDER BY R.REA_NR",
         {QStringLiteral("FLAG")},
         "RUN_H.ISIK_ID IS NOT NULL",
         "SELECT R.*, (SELECT MAX(X.A) FROM X WHERE X.B = R.B) AS M, ':NOT' AS T, RUN_H.L_DOK_HEAD_ID AS "
         "RUN_DOC_ID FROM L_DOK_HEAD RUN_H JOIN L_DOK_READ R ON (R.L_DOK_HEAD_ID = RUN_H.L_DOK_HEAD_ID AND "
         ":FLAG = 1) AND (RUN_H.ISIK_ID IS NOT NULL) LEFT JOIN ARTIKKEL A ON A.ART_ID = R.ART_ID WHERE "
         "RUN_H.L_DOK_HEAD_ID BETWEEN :RUN_FROM AND :RUN_TO ORDER BY RUN_H.L_DOK_HEAD_ID, R.REA_NR"},
        {"SELECT K.KM_ID, SUM(K.A) FROM L_DOK_KM K WHERE K.L_DOK_HEAD_ID = :L_DOK_HEAD_ID GROUP BY K.KM_ID",
         {},
         "",
         ""},
        // Comments go (a ":NAME" there is no parameter, and a line comment
        // ending the condition or a key would hide what follows it on the
        // line made); a head value after a ":" stands apart from it, or the
        // colon would make the column's first word a parameter nobody binds.
        {"SELECT T.A FROM T /* :X */ WHERE -- :Y\n T.ID = :ID",
         {},
         "",
         "SELECT T.A, RUN_H.L_DOK_HEAD_ID AS RUN_DOC_ID FROM L_DOK_HEAD RUN_H JOIN T ON (T.ID = RUN_H.ID) "
         "WHERE RUN_H.L_DOK_HEAD_ID BETWEEN :RUN_FROM AND :RUN_TO ORDER BY RUN_H.L_DOK_HEAD_ID"},
        {"SELECT T.A FROM T WHERE T.ID = :ID -- the document's\nORDER BY T.B -- then by B",
         {},
         "",
         "SELECT T.A, RUN_H.L_DOK_HEAD_ID AS RUN_DOC_ID FROM L_DOK_HEAD RUN_H JOIN T ON (T.ID = RUN_H.ID) "
         "WHERE RUN_H.L_DOK_HEAD_ID BETWEEN :RUN_FROM AND :RUN_TO ORDER BY RUN_H.L_DOK_HEAD_ID, T.B"},
        // A quote, a comment or a parenthesis left open would take in what
        // the select adds after it (here a quoted ":B" would come out as a
        // parameter nobody binds).
        {"SELECT 'a:b' FROM T 'x:b' WHERE T.ID = :ID ORDER BY T'", {}, "", ""},
        {"SELECT T.A FROM T WHERE T.ID = :ID /* open", {}, "", ""},
        {"SELECT T.A FROM T WHERE (T.ID = :ID", {}, "", ""},
        {"SELECT T.A FROM T WHERE T.ID = :ID) OR (1 = 1", {}, "", ""},
        {"SELECT T.A FROM T WHERE T.ID = ::ID",
         {},
         "",
         "SELECT T.A, RUN_H.L_DOK_HEAD_ID AS RUN_DOC_ID FROM L_DOK_HEAD RUN_H JOIN T ON (T.ID = : RUN_H.ID) "
         "WHERE RUN_H.L_DOK_HEAD_ID BETWEEN :RUN_FROM AND :RUN_TO ORDER BY RUN_H.L_DOK_HEAD_ID"},
        {"SELECT A.X FROM A, B WHERE A.ID = :PART_ID", {}, "", ""},
        {"SELECT A.X FROM A", {}, "", ""},
        {"EXECUTE PROCEDURE P(:PART_ID)", {}, "", ""},
    };
    for (const Case& c : cases) {
        const std::optional<QString> out = runWideSql(QLatin1String(c.sql), c.bound, QLatin1String(c.extra));
        EXPECT_EQ(out.value_or(QString()), QLatin1String(c.expected)) << c.sql;
        // what the database would bind: the range's ends and the print data's
        if (out) {
            QStringList left = zq::db::parseNamedParams(*out).names;
            left.removeAll(QStringLiteral("RUN_FROM"));
            left.removeAll(QStringLiteral("RUN_TO"));
            for (const QString& b : c.bound)
                left.removeAll(b);
            EXPECT_EQ(left, QStringList()) << c.sql;
        }
    }
    // The sort keys as columns, to sort in memory; positions and NULLS
    // stay with the database.
    std::vector<bool> descending;
    EXPECT_EQ(runWideSql(QStringLiteral("SELECT K.A FROM L_DOK_KM K WHERE K.L_DOK_HEAD_ID = :L_DOK_HEAD_ID "
                                        "ORDER BY COALESCE(K.B, 0), K.C DESC"),
                         {}, {}, &descending)
                  .value_or(QString()),
              QStringLiteral("SELECT K.A, COALESCE(K.B, 0) AS RUN_K0, K.C AS RUN_K1, RUN_H.L_DOK_HEAD_ID AS "
                             "RUN_DOC_ID FROM L_DOK_HEAD RUN_H JOIN L_DOK_KM K ON (K.L_DOK_HEAD_ID = "
                             "RUN_H.L_DOK_HEAD_ID) WHERE RUN_H.L_DOK_HEAD_ID BETWEEN :RUN_FROM AND :RUN_TO "
                             "ORDER BY RUN_H.L_DOK_HEAD_ID"));
    EXPECT_EQ(descending, (std::vector<bool>{false, true}));
    for (const char* order : {"1", "K.C NULLS LAST", "K.T COLLATE UNICODE"}) {
        std::vector<bool> d;
        EXPECT_FALSE(runWideSql(QStringLiteral("SELECT K.A FROM K WHERE K.L_DOK_HEAD_ID = :L_DOK_HEAD_ID "
                                               "ORDER BY ") +
                                    QLatin1String(order),
                                {}, {}, &d))
            << order;
    }
}

TEST(EArveRunSql, ANarrowedSelectTakesOnlyTheListedColumns) {
    using zq::einvoice::detail::narrowedRunSql;
    const QString keyed = QStringLiteral(
        "SELECT K.A, K.B, K.C, K.D AS RUN_K0, RUN_H.L_DOK_HEAD_ID AS RUN_DOC_ID FROM L_DOK_HEAD RUN_H JOIN "
        "L_DOK_KM K ON (K.L_DOK_HEAD_ID = RUN_H.L_DOK_HEAD_ID) WHERE RUN_H.L_DOK_HEAD_ID BETWEEN :RUN_FROM "
        "AND :RUN_TO ORDER BY RUN_H.L_DOK_HEAD_ID");
    EXPECT_EQ(
        narrowedRunSql(keyed, 5, {0, 2}, {QStringLiteral("A"), QStringLiteral("C_1")}, 1).value_or(QString()),
        QStringLiteral("SELECT T.C0 AS \"A\", T.C2 AS \"C_1\", T.C3 AS RUN_K0, T.C4 AS RUN_DOC_ID FROM (") +
            keyed.chopped(29) + QStringLiteral(") T (C0, C1, C2, C3, C4)"));
    // Sorted by the database by more than the document: left whole.
    EXPECT_FALSE(narrowedRunSql(keyed + QStringLiteral(", K.B"), 4, {0}, {QStringLiteral("A")}, 0));
}

// The run-wide select is made from the print data's select cut down to
// the columns read, so the database computes nothing else (a subselect of
// an unread column included); a comment ending a kept item would hide the
// items after it.
TEST_F(EArveRunReader, ASelectCutDownToTheColumnsRead) {
    using zq::einvoice::detail::runColumns;
    using zq::einvoice::detail::runWideSql;
    using zq::einvoice::detail::selectOfColumns;
    const QString tail = QStringLiteral("FROM L_DOK_READ R LEFT JOIN ARTIKKEL A ON A.ART_ID = R.ART_ID WHERE "
                                        "R.L_DOK_HEAD_ID = :L_DOK_HEAD_ID");
    const QString sql =
        QStringLiteral(
            "SELECT R.*, A.NIMI AS ART_NIMI -- the item's name\n, (SELECT COUNT(*) FROM L_DOK_READ X "
            "WHERE X.ART_ID = R.ART_ID) AS HEAVY, CAST(:P AS INTEGER) AS P ") +
        tail;
    data->StartTransactions();
    auto listOf = [](zq::db::Query& q) {
        std::vector<zq::db::FieldInfo> list;
        for (int c = 0; c < q.fieldCount() - 1; ++c)
            list.push_back(q.fieldInfo(c));
        return list;
    };
    auto keepOf = [](zq::db::Query& q, std::initializer_list<const char*> names) {
        std::vector<int> keep;
        const auto columns = runColumns(q, 1);
        for (const char* name : names)
            for (std::size_t c = 0; c < columns.size(); ++c)
                if (columns[c].name == QLatin1String(name))
                    keep.push_back(int(c));
        return keep;
    };
    zq::db::Query q(data->trFirma(), runWideSql(sql, {QStringLiteral("P")}).value_or(QString()));
    q.prepare();
    EXPECT_EQ(selectOfColumns(sql, listOf(q), keepOf(q, {"KOGUS", "ART_NIMI"})).value_or(QString()),
              QStringLiteral("SELECT R.\"KOGUS\", A.NIMI AS ART_NIMI ") + tail);
    // Two stars: which columns are whose is not known.
    const QString twoStars = QStringLiteral("SELECT R.*, A.* ") + tail;
    zq::db::Query both(data->trFirma(), runWideSql(twoStars, {}).value_or(QString()));
    both.prepare();
    EXPECT_FALSE(selectOfColumns(twoStars, listOf(both), keepOf(both, {"KOGUS"})));
    // A repeated name (the item's NIMI_1) is not the column's own.
    const QString repeated = QStringLiteral("SELECT A.NIMI, R.LISASTR AS NIMI ") + tail;
    zq::db::Query twice(data->trFirma(), runWideSql(repeated, {}).value_or(QString()));
    twice.prepare();
    EXPECT_FALSE(selectOfColumns(repeated, listOf(twice), keepOf(twice, {"NIMI_1"})));
}

TEST(EArveRunSql, IdsReadByRangesWithSmallGaps) {
    using zq::einvoice::detail::idRanges;
    using Ranges = std::vector<std::pair<int, int>>;
    EXPECT_EQ(idRanges({}, 16), Ranges());
    EXPECT_EQ(idRanges({7}, 16), (Ranges{{7, 7}}));
    EXPECT_EQ(idRanges({30, 10, 12, 11, 26, 100}, 4), (Ranges{{10, 12}, {26, 30}, {100, 100}}));
    EXPECT_EQ(idRanges({5, 5, 6}, 0), (Ranges{{5, 5}, {6, 6}}));
}

} // namespace
} // namespace zq::test
