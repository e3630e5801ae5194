// The links of a stock document: its rows linked to sales-order rows, rows
// consolidated from other documents, the documents derived from it, its
// display name, and the order and numbering of its rows.

#include "ledger/doklog/ldoklog.h"
#include "tests/warehouse/stockdocs/ldok_links_fixture.h"

#include <tuple>

namespace zq::test {
namespace {

// Exercises the link functions of a stock document on the demo data and checks both what they
// return and what the rows then hold. The engine holds the document being edited, while base is a
// demo document opened beside it. Edits go through the engine's datasets and are committed with
// commitRetaining where another engine or a fresh read has to find them. Rows are identified by
// two different keys, the row id L_DOK_READ_ID and the row number L_DOK_REA_NUM, so an expected
// value must use the one that the link in question stores. The last test needs no document and
// calls a text function directly.
class LDokLinks : public LDokLinksTest {
protected:
    // A new sales invoice of the demo customer 1 (whose orders 1 and 3 hold
    // pencils) with one row of the item.
    int newInvoice(const char* art) {
        engine->SelectTehLiik(desc("MYA"));
        const int id = newDok("LAHTE_LADU");
        setHead("PART_ID", 1);
        // The head is posted with its partner before the row is added, because the order lookup
        // later matches on both the partner and the row's item.
        engine->quLDokHead().post();
        addRow(QLatin1String(art), QStringLiteral("1"), QStringLiteral("1"));
        return id;
    }
    // Order links store L_DOK_REA_NUM and not the row id, so the expected number is looked up by
    // id. A row that does not exist gives 0, which a caller has to rule out before using the
    // result.
    int reaNum(int readId) {
        return value(QStringLiteral("SELECT L_DOK_REA_NUM FROM L_DOK_READ WHERE L_DOK_READ_ID = :ID"),
                     {{QStringLiteral("ID"), readId}})
            .toInt();
    }
};

// Sorting keeps state between calls: SorteeriRead on the current column turns the direction round,
// on another column it starts ascending. The row id stays the second key in both directions.
TEST_F(LDokLinks, RowsSortByAColumnBothWaysWithTiesByRowIdOnlyWhileEditing) {
    newInvoice("PLIIATS");
    zq::db::QueryDataSet& rows = engine->quLDokRead();
    rows.first();
    rows.edit();
    // The quantities become 2, 1 and 2, so pencils and books tie and only the row id decides
    // between them.
    rows.fieldByName(QStringLiteral("KOGUS")).setText(QStringLiteral("2"));
    rows.post();
    addRow(QStringLiteral("VIHIK"), QStringLiteral("1"), QStringLiteral("1"));
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("2"), QStringLiteral("1"));
    // The entries build on each other and cannot be reordered. Descending by KOGUS gives PLIIATS
    // RAAMAT VIHIK: the two rows of quantity 2 come first, still in ascending row id, and the 1
    // comes last.
    const struct {
        const char* column;
        const char* order;
    } clicks[] = {
        {"KOGUS", "VIHIK PLIIATS RAAMAT"},         // ascending, equal quantities by row id
        {"KOGUS", "PLIIATS RAAMAT VIHIK"},         // the same column again: descending
        {"KOGUS", "VIHIK PLIIATS RAAMAT"},         // and ascending once more
        {"ART_ID", "PLIIATS RAAMAT VIHIK"},        // another column starts ascending
        {"L_DOK_REA_NUM", "PLIIATS VIHIK RAAMAT"}, // the order the rows were added in
    };
    for (const auto& c : clicks) {
        // The order of adding has its own method, which takes no column and ends in ascending
        // order whatever was sorted before.
        if (QLatin1String(c.column) == QLatin1String("L_DOK_REA_NUM"))
            engine->SorteeriLisamiseJarjestuses();
        else
            engine->SorteeriRead(QLatin1String(c.column));
        EXPECT_EQ(rowTexts(*engine, "ART_ID").join(u' ').toStdString(), c.order) << c.column;
    }
    EXPECT_TRUE(rows.sql().endsWith(QStringLiteral("ORDER BY L_DOK_REA_NUM ASC , L_DOK_READ_ID")))
        << rows.sql().toStdString();
    // Only a column of the rows goes into the statement.
    EXPECT_THROW(engine->SorteeriRead(QStringLiteral("ART_ID; DROP TABLE X")), zq::util::EZQError);
    // The refused column leaves the previous order in force, so the rows still stand as they were
    // added.
    EXPECT_EQ(rowTexts(*engine, "ART_ID").join(u' '), QStringLiteral("PLIIATS VIHIK RAAMAT"));

    // A document that is not being edited keeps its rows' order.
    openBase("MTE", 2);
    base->SorteeriRead(QStringLiteral("ART_ID"));
    // This document's rows read PLIIATS VIHIK by number and by item alike, so the reported sort
    // column is what shows that the call changed nothing.
    EXPECT_EQ(base->ReaJarjestusVeerg(), QStringLiteral("REA_NR"));
    EXPECT_EQ(rowTexts(*base, "ART_ID").join(u' '), QStringLiteral("PLIIATS VIHIK"));
}

// Calls NummerdaRead directly, without posting the document. Numbers are given by place, so gaps
// from deleted rows and numbers set by hand both disappear.
TEST_F(LDokLinks, RowsAreNumberedByTheirPlaceAtConfirm) {
    newInvoice("PLIIATS");
    addRow(QStringLiteral("VIHIK"), QStringLiteral("1"), QStringLiteral("1"));
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("1"), QStringLiteral("1"));
    zq::db::QueryDataSet& rows = engine->quLDokRead();
    rows.first();
    rows.next();
    // Deleting the middle row leaves the numbers 1 and 3; the 3 is then overwritten with 5 to give
    // a larger gap.
    rows.deleteRecord();
    rows.last();
    rows.edit();
    rows.setValue(QStringLiteral("REA_NR"), 5);
    rows.post();
    EXPECT_EQ(rowTexts(*engine, "REA_NR").join(u' '), QStringLiteral("1 5"));
    engine->NummerdaRead();
    EXPECT_EQ(rowTexts(*engine, "REA_NR").join(u' '), QStringLiteral("1 2"));
    // Renumbering has to visit both rows, yet the dataset must end on the row it started from,
    // here the last one.
    EXPECT_EQ(rows.value(QStringLiteral("ART_ID")).toString().trimmed(), QStringLiteral("RAAMAT"))
        << "the current row stays";
}

// The name is put together from a text and a number, and a number already contained in the text is
// not added again: "Arve A-77" with the number A-77 stays "Arve A-77".
TEST_F(LDokLinks, DisplayNameFromNameOrTypeAndActualOrSystemNumber) {
    const int id = newInvoice("PLIIATS");
    const QString nr = value(QStringLiteral("SELECT DOK_NR FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                             {{QStringLiteral("ID"), id}})
                           .toString();
    const struct {
        const char* nimi;
        const char* tegNr;
        QString expected;
    } cases[] = {
        {"Arve", "", QStringLiteral("Arve ") + nr},
        {"", "", QStringLiteral("MYA ") + nr},
        {"Arve", "A-77", QStringLiteral("Arve A-77")},
        {"Arve A-77", "A-77", QStringLiteral("Arve A-77")},
    };
    for (const auto& c : cases) {
        // One document serves all the cases, so each case writes both fields; otherwise a value
        // from the case before would carry over.
        setHead("DOK_TEG_NIMI", QLatin1String(c.nimi));
        setHead("DOK_TEG_NR", QLatin1String(c.tegNr));
        engine->quLDokHead().post();
        EXPECT_EQ(engine->GetDokNimetus(), c.expected) << c.nimi << "/" << c.tegNr;
    }
}

// SeostaTellimuseReaga is given only the order number and the order option. The partner and the
// item come from the open document and its current row.
TEST_F(LDokLinks, DeliveryRowLinksToTheOrderRowOfItsPartnerAndItem) {
    newInvoice("PLIIATS");
    // The customer's order 1 holds one row of pencils (row 3).
    const int order1Row = reaNum(3);
    // 0 is also the answer for "nothing linked", so the expected row number must be a real one
    // before it is compared.
    ASSERT_GT(order1Row, 0);
    // Three kinds of result: a positive number is the order row's L_DOK_REA_NUM, 0 means that no
    // link was made, and -1 that no fitting order row was found.
    const struct {
        const char* nr;
        int tellOpt;
        int expected;
    } cases[] = {
        {"1", 1, order1Row}, // one matching row: taken at once
        {"2", 1, -1},        // another customer's order
        {"99", 1, -1},       // no such order
        {"1)OR(1=1", 1, -1}, // not a number: no order
        {"1", 3, -1},        // a purchase order of that number there is not
        {"1", 0, 0},         // a type without order option links nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine->SeostaTellimuseReaga(QLatin1String(c.nr), c.tellOpt), c.expected) << c.nr;

    // Two rows of the item in a confirmed order: the user chooses; a
    // cancelled choice gives 0.
    auto order2 = newEngine();
    order2->SelectTehLiik(desc("MTE"));
    ASSERT_GT(order2->CreateDok(0, QString()), 0);
    // setHead and addRow work on the member engine, so the new order takes its place while it is
    // filled. The engines are swapped back once the order is posted and closed.
    std::swap(engine, order2);
    setHead("DOK_KUUP", QDate(2026, 1, 20));
    setHead("PART_ID", 1);
    setHead("VAL_KOOD", QStringLiteral("EUR"));
    engine->quLDokHead().post();
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("5"), QStringLiteral("0.5"));
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("7"), QStringLiteral("0.5"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    // The number and the row are read before CloseDok, while the order's datasets are still open.
    // The current row is the second one, with quantity 7.
    const QString order2Nr = engine->quLDokHead().value(QStringLiteral("DOK_NR")).toString();
    const int secondRow = engine->quLDokRead().value(QStringLiteral("L_DOK_REA_NUM")).toInt();
    engine->CloseDok();
    std::swap(engine, order2);
    // The order was written by another engine, so the invoice's transaction is committed before it
    // looks for that order.
    engine->trKanne().commitRetaining();
    int offered = 0;
    QString answer;
    // Stands in for the user's choice. It captures offered and answer by reference, so changing
    // answer between calls changes the choice, and an empty answer returns false as a cancelled
    // dialog does.
    lookups->SimplePickList = [&](const zq::lookup::TSimplePickRequest& r, QString& key, QString&) {
        offered = r.dataSet->recordCount();
        EXPECT_EQ(r.caption, QStringLiteral("Alustellimuse rida"));
        key = answer;
        return !answer.isEmpty();
    };
    answer = QString::number(secondRow);
    EXPECT_EQ(engine->SeostaTellimuseReaga(order2Nr, 1), secondRow);
    // Both pencil rows are offered, although they differ only in quantity.
    EXPECT_EQ(offered, 2);
    answer.clear();
    EXPECT_EQ(engine->SeostaTellimuseReaga(order2Nr, 1), 0);

    // The linked row shows the order's number; a row number that names no
    // row shows nothing and is asked again.
    zq::db::QueryDataSet& rows = engine->quLDokRead();
    rows.edit();
    rows.setValue(QStringLiteral("TELL_REA_NUM"), order1Row);
    rows.post();
    // The field stores the row number but displays the number of the order that the row belongs
    // to.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("TELL_REA_NUM")).displayText(), QStringLiteral("1"));
    // Three numbers meet here: the order is number 1, its head id is 2 and the linked row's id is
    // 3.
    const auto order = engine->GetTellDokData(order1Row);
    ASSERT_TRUE(order.has_value());
    EXPECT_EQ(order->LDokHeadId, 2);
    EXPECT_EQ(order->LDokReadId, 3);
    // An unknown row number and 0 both give an empty optional, so callers must test the result
    // before reading it.
    EXPECT_FALSE(engine->GetTellDokData(987654).has_value());
    EXPECT_FALSE(engine->GetTellDokData(0).has_value());
}

// KoondaRead copies the rows of head 2 into the open invoice and converts their prices by the two
// rates: 0.5 x 2 / 1 = 1.00 and 1.2 x 2 / 1 = 2.40.
TEST_F(LDokLinks, ConsolidatedRowsKeepTheirSourceAtTheTwoRates) {
    newInvoice("RAAMAT");
    const int dest = engine->GetOpenHeadId();
    engine->KoondaRead(2, zq::Decimal::fromInt(2), zq::Decimal::fromInt(1));
    engine->trKanne().commitRetaining();
    zq::db::QueryDataSet& rows = engine->quLDokRead();
    // The copied rows appear in the dataset only once it is read again, hence the close and open
    // after the commit.
    rows.close();
    rows.open();
    EXPECT_EQ(rowTexts(*engine, "ART_ID").join(u' '), QStringLiteral("RAAMAT PLIIATS VIHIK"));
    // The copied rows continue the numbering after the invoice's own row instead of keeping their
    // numbers from the order.
    EXPECT_EQ(rowTexts(*engine, "REA_NR").join(u' '), QStringLiteral("1 2 3"));
    // The order's prices 0.5 and 1.2 in the document currency, doubled.
    EXPECT_EQ(
        value(QStringLiteral(
                  "SELECT LIST(CAST(HIND_VAL AS NUMERIC(18,2)), ' ') FROM (SELECT HIND_VAL FROM "
                  "L_DOK_READ WHERE L_DOK_HEAD_ID = :ID AND KOONDATAV_DOK IS NOT NULL ORDER BY REA_NR)"),
              {{QStringLiteral("ID"), dest}})
            .toString(),
        QStringLiteral("1.00 2.40"));
    rows.last();
    // KOONDATAV_DOK holds the id of the source row, 4, and not the source head's id, 2. As with
    // order links, the display text is the source document's number.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("KOONDATAV_DOK")).asInteger(), 4);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("KOONDATAV_DOK")).displayText(), QStringLiteral("1"));
    const auto source = engine->GetKoondatudDokData(4);
    ASSERT_TRUE(source.has_value());
    EXPECT_EQ(source->LDokHeadId, 2);
    EXPECT_FALSE(engine->GetKoondatudDokData(0).has_value());
    // Taking in rows of another document does not by itself make the invoice OnKoondav.
    EXPECT_FALSE(engine->OnKoondav());
}

// Derived documents are found from the other side: the invoice names its base, and the base
// searches for heads that name it. With none the answer is -1, with one it is that document's head
// id.
TEST_F(LDokLinks, DerivedDocumentsOfTheBase) {
    openBase("MTE", 2);
    EXPECT_EQ(base->ValiTuletatudDok(), -1);
    newInvoice("PLIIATS");
    // The base is named by id and class together, so both fields are set before the head is
    // posted.
    setHead("ALUSDOK_ID", 2);
    setHead("ALUSDOK_KLASS", 2);
    engine->quLDokHead().post();
    // The invoice is committed first and the base's transaction after it, so that the base's
    // second search can find the new head.
    engine->trKanne().commitRetaining();
    base->trKanne().commitRetaining();
    EXPECT_EQ(base->ValiTuletatudDok(), engine->GetOpenHeadId());
}

TEST_F(LDokLinks, TheDemoOrderKeepsItsAttachment) {
    openBase("MTE", 3);
    zq::db::QueryDataSet& attd = base->quAttdDok();
    attd.open();
    // Asserted because the reads below use the current row and mean nothing without one.
    ASSERT_EQ(attd.recordCount(), 1);
    EXPECT_EQ(attd.fieldByName(QStringLiteral("DOCUMENT_NAME")).displayLabel(), QStringLiteral("Manus nimi"));
    EXPECT_EQ(attd.value(QStringLiteral("DOCUMENT_NAME")).toString(), QStringLiteral("Arve 2024-001.pdf"));
}

TEST_F(LDokLinks, TheFirstDocumentOfAFamily) {
    // Joins heads 3 and 4 into one family; head 2 is left out and serves as the case without a
    // family.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE L_DOK_HEAD SET DOK_PEREKOND_ID = 77 WHERE L_DOK_HEAD_ID IN (3, 4)")});
    const struct {
        int headId;
        int first;
        QDate date;
    } cases[] = {
        {4, 3, QDate(2026, 1, 12)}, // the family's earliest member
        {3, 3, QDate(2026, 1, 12)},
        {2, 2, QDate(2026, 1, 10)}, // without a family its own first
    };
    for (const auto& c : cases) {
        const QVariantMap id{{QStringLiteral("ID"), c.headId}};
        // Asked for 4, the procedure answers with 3 and with the date of 3, so id and date
        // describe the same document.
        EXPECT_EQ(
            value(QStringLiteral("SELECT PERE_ALUSDOK_ID FROM LDOK_PERE_ESIMENE_INFO(:ID)"), id).toInt(),
            c.first);
        EXPECT_EQ(
            value(QStringLiteral("SELECT PERE_ALUSDOK_KUUP FROM LDOK_PERE_ESIMENE_INFO(:ID)"), id).toDate(),
            c.date);
    }
    // An id without a head gives null and is not returned as its own first document.
    EXPECT_TRUE(value(QStringLiteral("SELECT PERE_ALUSDOK_ID FROM LDOK_PERE_ESIMENE_INFO(99999)")).isNull());
}

// A cost document of 10 carried 3 and 4 to two receipts, 5 to a superseded
// version: what is left for each asking document.
TEST_F(LDokLinks, ExtraCostStillToCarry) {
    QStringList sql;
    // Collects statements only; nothing reaches the database until the whole list is executed. The
    // extra cost goes into the SQL text as it is given.
    const auto head = [&](int id, int nr, const char* extra) {
        sql << QStringLiteral(
                   "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, VERSIOON, "
                   "STATE, DOK_KUUP, VAL_KOOD, PVAL_KOOD, SIHT_LADU, SOETUSE_LISAKULUD) VALUES (%1, %2, "
                   "'SL', 'SL', 1, 5, '2026-02-01', 'EUR', 'EUR', 1, %3)")
                   .arg(id)
                   .arg(nr)
                   .arg(QLatin1String(extra));
    };
    head(9301, 901, "10");
    head(9302, 902, "0");
    head(9303, 903, "0");
    head(9304, 904, "0");
    // The first element names std::tuple and so fixes the type for the plain brace lists after it.
    // Each holds the cost line's id, the receiving head and the amount, and all three name 9301 as
    // the source.
    for (const auto& [lisak, owner, amount] : {std::tuple{9301, 9302, 3}, {9302, 9303, 4}, {9303, 9304, 5}})
        sql << QStringLiteral(
                   "INSERT INTO L_LISA_KULUD (LISAK_ID, OMANIK_ID, KULUDOK_ID, LISA_SOETUSE_LISAKULUD) "
                   "VALUES (%1, %2, 9301, %3)")
                   .arg(lisak)
                   .arg(owner)
                   .arg(amount);
    // The final states are set last, after the cost lines are in. Head 9304 gets state 1, which
    // takes its 5 out of the sum.
    sql << QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 0 WHERE L_DOK_HEAD_ID IN (9301, 9302, 9303)")
        << QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 1 WHERE L_DOK_HEAD_ID = 9304");
    execAsOwner(sysFirma, sql);
    openBase("SL", 9301);
    // Valid heads have taken 3 + 4 = 7 of the 10, so 3 is left for a new document. An asking
    // document gets its own share back: 9302 sees 10 - 4 = 6 and 9303 sees 10 - 3 = 7. For 9304
    // nothing changes, as its 5 was not counted.
    const struct {
        int asking;
        int left;
    } cases[] = {{0, 3}, {9302, 6}, {9303, 7}, {9304, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(base->GetEdasikandmataLisakulu(c.asking), zq::Decimal::fromInt(c.left)) << c.asking;
}

// The action log of every version of the document, newest first, with the
// action's text.
TEST_F(LDokLinks, TheActionLogOfAllVersions) {
    // The third entry is the newest but belongs to document 3, so it must not appear in the log of
    // document 2.
    execAsOwner(sysFirma,
                {QStringLiteral(
                     "INSERT INTO L_DOK_LOG (L_DOK_LOG_ID, L_DOK_HEAD_ID, TOIMING, SELGITUS, MADE, MADE_BY) "
                     "VALUES (9401, 2, 1, 'Arve saadetud', '2026-01-11 10:00:00', 'DEMO')"),
                 QStringLiteral(
                     "INSERT INTO L_DOK_LOG (L_DOK_LOG_ID, L_DOK_HEAD_ID, TOIMING, SELGITUS, MADE, MADE_BY) "
                     "VALUES (9402, 2, 2, 'Trükitud', '2026-01-12 10:00:00', 'DEMO')"),
                 QStringLiteral(
                     "INSERT INTO L_DOK_LOG (L_DOK_LOG_ID, L_DOK_HEAD_ID, TOIMING, SELGITUS, MADE, MADE_BY) "
                     "VALUES (9403, 3, 2, 'Teine dokument', '2026-01-13 10:00:00', 'DEMO')")});
    openBase("MTE", 2);
    zq::db::QueryDataSet& log = base->quLDokLog();
    log.open();
    QStringList lines;
    for (log.first(); !log.eof(); log.next())
        lines << log.fieldByName(QStringLiteral("TOIMING")).displayText() + u':' +
                     log.value(QStringLiteral("SELGITUS")).toString();
    // The entry of 12 January comes before that of 11 January, and the stored actions 2 and 1 are
    // shown as texts.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Trükk:Trükitud"), QStringLiteral("E-kiri:Arve saadetud")}));
    EXPECT_EQ(log.fieldByName(QStringLiteral("AEG")).displayLabel(), QStringLiteral("Aeg"));
}

// The log names an alternative recipient's role; a row sent to the
// customer itself keeps none and shows none.
TEST_F(LDokLinks, TheActionLogNamesTheRecipientsRole) {
    // The roles are SQL text, so "NULL" becomes a real null. Role 7 has no text of its own and is
    // shown as its number.
    const struct {
        const char* roll;
        QString shown;
    } cases[] = {{"NULL", QString()},
                 {"1", QStringLiteral("Maksja")},
                 {"2", QStringLiteral("Transportija")},
                 {"3", QStringLiteral("Käendaja")},
                 {"4", QStringLiteral("Tagatise omanik")},
                 {"7", QStringLiteral("7")}};
    QStringList sql;
    int n = 0;
    for (const auto& c : cases) {
        ++n;
        // The counter makes each row findable: the first case becomes id 9411, text R1 and date 11
        // January, the last one 9416, R6 and 16 January.
        sql << QStringLiteral("INSERT INTO L_DOK_LOG (L_DOK_LOG_ID, L_DOK_HEAD_ID, TOIMING, SELGITUS, MADE, "
                              "MADE_BY, ALT_SAAJA_ROLL_ID) VALUES (%1, 2, 1, 'R%2', '2026-01-%3 10:00:00', "
                              "'DEMO', %4)")
                   .arg(9410 + n)
                   .arg(n)
                   .arg(10 + n)
                   .arg(QLatin1String(c.roll));
    }
    execAsOwner(sysFirma, sql);
    openBase("MTE", 2);
    zq::db::QueryDataSet& log = base->quLDokLog();
    log.open();
    // The log comes newest first, the reverse of the cases, so the rows are matched by their R
    // texts and not by position.
    QMap<QString, QString> shown;
    for (log.first(); !log.eof(); log.next())
        shown[log.value(QStringLiteral("SELGITUS")).toString()] =
            log.fieldByName(QStringLiteral("ALT_SAAJA_ROLL")).displayText();
    n = 0;
    for (const auto& c : cases) {
        const QString key = QStringLiteral("R%1").arg(++n);
        // QMap::value gives an empty string for a missing key, which would look just like the
        // expected result of the null role. The key is therefore checked first.
        ASSERT_TRUE(shown.contains(key)) << c.roll;
        EXPECT_EQ(shown.value(key), c.shown) << c.roll;
    }
    // The function does have a text for role 0, although a log row with a null role shows nothing.
    EXPECT_EQ(zq::ledger::doklog::LDokSaajaRollText(0), QStringLiteral("Klient"));
}

// The search for the line ignores case and takes the last match: "order by B" is replaced, while
// the earlier "ORDER BY A" stays.
TEST(LDokOrderByLine, LastOrderByLineReplaced) {
    using zq::stockdocs::AsendaOrderByRida;
    const QString line = QStringLiteral("ORDER BY KOGUS DESC , L_DOK_READ_ID");
    EXPECT_EQ(AsendaOrderByRida({QStringLiteral("SELECT * FROM T"), QStringLiteral("ORDER BY A"),
                                 QStringLiteral("WHERE 1=1"), QStringLiteral("order by B")},
                                line),
              (QStringList{QStringLiteral("SELECT * FROM T"), QStringLiteral("ORDER BY A"),
                           QStringLiteral("WHERE 1=1"), line}));
    // Without an ORDER BY line the statement comes back unchanged; the new line is not appended.
    EXPECT_EQ(AsendaOrderByRida({QStringLiteral("SELECT 1")}, line), QStringList{QStringLiteral("SELECT 1")});
}

} // namespace
} // namespace zq::test
