// Many rows at once (AppendRows) against the same rows typed one by one, and
// the commits a document is created and confirmed with.

#include "core/db/query.h"
#include "core/util/error.h"
#include "tests/warehouse/stockdocs/ldok_fixture.h"

namespace zq::test {
namespace {

using zq::stockdocs::LDokAfterPost;
using zq::stockdocs::LDokCreate;
using zq::stockdocs::LDokRowValues;

using Values = std::vector<std::pair<const char*, QVariant>>;

// The pairs keep their order, because typeRows sets them on the row one after another; one case
// below puts SERIAL_NUMBER ahead of ART_ID on purpose.
LDokRowValues rowOf(const Values& values) {
    LDokRowValues row;
    for (const auto& [name, value] : values)
        row.values.emplace_back(QLatin1String(name), value);
    return row;
}

// Goes through text rather than a double, so that 0.33 or 2.35 arrives as exactly that decimal and
// not as the nearest binary fraction.
QVariant dec(const char* text) {
    return zq::Decimal::fromString(QString::fromLatin1(text)).toVariant();
}

// The columns the two ways must agree on: every stored column but the row's
// own id and its document.
const char* const kCompared =
    "REA_NR, ART_ID, KOGUS, HIND, HIND_VAL, SOODUSTUS, KOKKU, KOKKU_VAL, KOKKU_SOOD, KOKKU_SOOD_VAL, KM_ID, "
    "RIDA_KMS_ERI, KM_MAKSUST, KM_MAKSUST_VAL, SOETUS_SISSE, SOETUS_VALJA, SN_NUM, PARTII_TOOTM_AEG, "
    "KOLBLIK_KUNI, PARTII_EAN, PARTII_LISAINFO, SERIAL_NUMBER, ADDITIONAL_CODE, STATE, MUUDAB_LADU, "
    "MUUDAB_BRONNI, TAHAB_LAEKUMIST, TAHAB_TASUMIST, DOK_KUUP, PART_ID, LAHTE_LADU, SIHT_LADU, "
    "RIDA_LEPING_ID, RIDA_PROJEKT_ID, NETOKAAL, BRUTOKAAL";
// STATE is in the list, so one comparison covers both the totals and whether the two documents
// stand at the same stage.
const char* const kHeadCompared = "STATE, KAUBAD_KOKKU, KAUBAD_KOKKU_VAL, KAUBA_SOETUS, KAIBEMAKS, "
                                  "KAIBEMAKS_VAL, POORDKM, KOKKU_KM_MAKSUST, "
                                  "KOKKU_KMGA, KOIK_KOKKU, KOIK_KOKKU_VAL, DOK_TASUMISELE_KUULUB";

// Fixture that reads documents back from the database as plain text, so that two documents can be
// compared with one EXPECT_EQ and a difference shows up readable in the failure. The readers take
// a head id and look at stored data, not at what the engine holds in memory.
class LDokBatchRows : public LDokTest {
protected:
    // The base set-up has to run first, because everything below already uses sysFirma and the
    // engine. The receipt is confirmed, not just saved: the sales cases issue these three items
    // and must find stock for them.
    void SetUp() override {
        LDokTest::SetUp();
        // A reverse-charged service and stock for every item issued.
        execAsOwner(sysFirma, {QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, MYYGI_HIND, "
                                              "LADUSTATUD, ART_KMS_ERI) VALUES ('PRAHT', "
                                              "'Vanametalli vedu', 'km', 1, 1, 0, 3)")});
        selectType("SL");
        newDok("SIHT_LADU");
        for (const char* art : {"PLIIATS", "VIHIK", "RAAMAT"})
            addRow(QLatin1String(art), QStringLiteral("100"), QStringLiteral("0.2"));
        EXPECT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
        engine->CloseDok();
    }
    // The rows as a caller types them: each value set on a new row, posted,
    // the totals after every row.
    void typeRows(const std::vector<LDokRowValues>& rows) {
        // Works on whichever document the engine has open, so a newDok must come before it. A row
        // is posted before the next one is appended, and its values are set singly, as a form
        // would do it.
        zq::db::QueryDataSet& ds = engine->quLDokRead();
        for (const LDokRowValues& row : rows) {
            ds.append();
            for (const auto& [name, value] : row.values)
                ds.setValue(name, value);
            ds.post();
        }
    }
    // Each row of the select as its values joined, nulls shown.
    QStringList selected(const QString& sql, int headId) {
        // A read-committed transaction of its own sees only what other transactions have
        // committed. The tests therefore close or confirm a document before they read it through
        // here.
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::Query q(tr, sql);
        // Every select passed in must have the parameter :H.
        q.setParam(QStringLiteral("H"), headId);
        QStringList out;
        for (q.open(); q.next();) {
            QStringList cols;
            // A null gets a visible mark, since it would otherwise print like an empty text and
            // the two would compare as equal.
            for (int i = 0; i < q.fieldCount(); ++i)
                cols << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            out << cols.join(u'|');
        }
        return out;
    }
    // REA_NR is both the sort key and the first column of the text: it pairs up the rows of two
    // documents, and a difference in the numbering itself also fails the comparison.
    QStringList rowsOf(int headId) {
        return selected(QStringLiteral("SELECT %1 FROM L_DOK_READ WHERE L_DOK_HEAD_ID = :H ORDER BY REA_NR")
                            .arg(QLatin1String(kCompared)),
                        headId);
    }
    // The id is the only condition, so this is one line of text for a stored head and an empty
    // string for an id that has none.
    QString headOf(int headId) {
        return selected(QStringLiteral("SELECT %1 FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :H")
                            .arg(QLatin1String(kHeadCompared)),
                        headId)
            .join(u';');
    }
    // The inner select does the sorting, as LIST joins the values in the order it gets them. The
    // base amount is the second key, so that two lines with the same KM_ID also come in a fixed
    // order.
    QString vatLinesOf(int headId) {
        return value(
                   QStringLiteral("SELECT LIST(KM_ID || '/' || ALUNE_SUMMA || '/' || MAKSU_SUMMA, ';') FROM "
                                  "(SELECT KM_ID, ALUNE_SUMMA, MAKSU_SUMMA FROM L_DOK_KM WHERE "
                                  "L_DOK_HEAD_ID = :H ORDER BY KM_ID, ALUNE_SUMMA)"),
                   {{QStringLiteral("H"), headId}})
            .toString();
    }
};

// Each case makes two documents from the same rows, one through typeRows and one through
// AppendRows, and compares them twice: as saved, and again after both are confirmed.
TEST_F(LDokBatchRows, RowsAddedAtOnceAreTheRowsTypedOneByOne) {
    storeSalesDescription();
    // The ladu field names the head column that takes the warehouse: LAHTE_LADU for an issue,
    // SIHT_LADU for a receipt. The rows are picked for their edges. One service row brings its own
    // KOKKU_VAL (4 x 1 = 4), while the next leaves it out, and 1.5 x 2.35 = 3.525 has three
    // decimals, so any rounding must come out alike both ways. The receipt has a negative
    // quantity, a project id of 0 and 1899-12-30, the day zero of Delphi dates.
    const struct {
        const char* name;
        const char* type;
        const char* ladu;
        std::vector<Values> rows;
    } cases[] = {
        {"sales rows at two rates with a discount and a reverse charge",
         "MYA",
         "LAHTE_LADU",
         {{{"ART_ID", QStringLiteral("PLIIATS")}, {"KOGUS", dec("10")}, {"HIND_VAL", dec("0.5")}},
          {{"ART_ID", QStringLiteral("VIHIK")},
           {"KOGUS", dec("3")},
           {"HIND_VAL", dec("1.2")},
           {"SOODUSTUS", dec("10")}},
          {{"ART_ID", QStringLiteral("RAAMAT")}, {"KOGUS", dec("2")}, {"HIND_VAL", dec("25")}}}},
        {"a reverse-charged service on its own invoice",
         "MYA",
         "LAHTE_LADU",
         {{{"ART_ID", QStringLiteral("PRAHT")},
           {"KOGUS", dec("4")},
           {"HIND_VAL", dec("1")},
           {"KOKKU_VAL", dec("4")}},
          {{"ART_ID", QStringLiteral("PRAHT")}, {"KOGUS", dec("1.5")}, {"HIND_VAL", dec("2.35")}}}},
        {"a receipt with batches, a serial number dropped by the item, a zero date",
         "SL",
         "SIHT_LADU",
         {{{"SERIAL_NUMBER", QStringLiteral("X1")},
           {"ART_ID", QStringLiteral("PLIIATS")},
           {"KOGUS", dec("7")},
           {"HIND_VAL", dec("0.33")},
           {"SN_NUM", QStringLiteral("P-1")},
           {"KOLBLIK_KUNI", QDate(2027, 5, 1)},
           {"PARTII_TOOTM_AEG", QDate(1899, 12, 30)}},
          {{"ART_ID", QStringLiteral("RAAMAT")},
           {"KOGUS", dec("-2")},
           {"HIND_VAL", dec("12.5")},
           {"SOETUS_SISSE", dec("12.5")},
           {"RIDA_PROJEKT_ID", 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LDokRowValues> rows;
        for (const Values& v : c.rows)
            rows.push_back(rowOf(v));
        selectType(c.type);
        const int typed = newDok(c.ladu);
        setHead("PART_ID", 1);
        // The head is posted before any row in both documents, so that the rows of both are worked
        // out against the same head.
        engine->quLDokHead().post();
        typeRows(rows);
        engine->CloseDok();

        const int batch = newDok(c.ladu);
        setHead("PART_ID", 1);
        engine->quLDokHead().post();
        EXPECT_FALSE(engine->AppendRowsOneByOne()) << "the demo's forms compute no row field";
        const std::vector<zq::stockdocs::LDokAddedRow> added = engine->AppendRows(rows);
        // An ASSERT, because added.back() below is undefined on an empty vector; no case has an
        // empty row list, so equal sizes are enough.
        ASSERT_EQ(added.size(), rows.size());
        EXPECT_EQ(engine->quLDokRead().recordCount(), int(rows.size()));
        // After the batch the dataset stands on the last row added, as it would after typing.
        EXPECT_EQ(engine->quLDokRead().value(QStringLiteral("L_DOK_READ_ID")).toInt(), added.back().readId);
        engine->CloseDok();

        // Compared before the confirm too, so that a difference the confirm would even out is
        // still caught.
        EXPECT_EQ(rowsOf(batch), rowsOf(typed));
        EXPECT_EQ(headOf(batch), headOf(typed));
        EXPECT_EQ(vatLinesOf(batch), vatLinesOf(typed));
        // Looks up each returned id in the database: the row must exist, belong to the batch
        // document and carry the number that was returned with it. For head 12 and number 3 both
        // sides read "12/3".
        for (const auto& a : added)
            EXPECT_EQ(value(QStringLiteral("SELECT L_DOK_HEAD_ID || '/' || L_DOK_REA_NUM FROM L_DOK_READ "
                                           "WHERE L_DOK_READ_ID = :R"),
                            {{QStringLiteral("R"), a.readId}})
                          .toString(),
                      QStringLiteral("%1/%2").arg(batch).arg(a.reaNum.toString()));

        // Both confirm into the same document.
        for (int id : {typed, batch}) {
            // Both documents were closed above and are opened again to be confirmed. The stock
            // from SetUp covers the two: the first case issues 10 PLIIATS twice, 20 of the 100
            // received.
            ASSERT_EQ(engine->OpenDok(id), 0);
            ASSERT_EQ(engine->PostDok(LDokAfterPost::Close), 0) << engine->LastPostError().toStdString();
        }
        // The confirm changes the state and can fill in costs, so heads and rows are read anew
        // instead of relying on the first comparison.
        EXPECT_EQ(headOf(batch), headOf(typed));
        EXPECT_EQ(rowsOf(batch), rowsOf(typed));
    }
}

// The good row stands first in the batch, so there is something to take back when the second one
// is refused.
TEST_F(LDokBatchRows, ARowThatFailsTakesTheWholeBatchBack) {
    selectType("SL");
    const int id = newDok("SIHT_LADU");
    addRow(QStringLiteral("VIHIK"), QStringLiteral("1"), QStringLiteral("2"));
    std::vector<LDokRowValues> rows = {
        rowOf({{"ART_ID", QStringLiteral("PLIIATS")}, {"KOGUS", dec("1")}, {"HIND_VAL", dec("1")}}),
        // Longer than the column: the database refuses the row.
        rowOf({{"ART_ID", QString(250, u'X')}, {"KOGUS", dec("1")}, {"HIND_VAL", dec("1")}}),
    };
    EXPECT_THROW(engine->AppendRows(rows), zq::util::EZQError);
    EXPECT_TRUE(engine->Editing());
    EXPECT_EQ(engine->quLDokRead().recordCount(), 1) << "the row typed before stays, none of the batch";
    // 1 x 2 from the typed row. Had the first row of the failed batch stayed in the totals, this
    // would be 3.00.
    EXPECT_EQ(engine->Sum(QStringLiteral("KOKKU_VAL")).rescaled(2).toString(), QStringLiteral("2.00"));
    // A batch that works afterwards follows the row typed before.
    rows.pop_back();
    // Only the PLIIATS row is left in the batch, so the sum grows by 1 x 1, from 2.00 to 3.00.
    ASSERT_EQ(engine->AppendRows(rows).size(), 1u);
    EXPECT_EQ(engine->quLDokRead().recordCount(), 2);
    EXPECT_EQ(engine->Sum(QStringLiteral("KOKKU_VAL")).rescaled(2).toString(), QStringLiteral("3.00"))
        << "the totals count the batch";
    // Closed first, because rowsOf sees committed rows only.
    engine->CloseDok();
    const QStringList stored = rowsOf(id);
    // Must stop here on a wrong size, since both elements are indexed below.
    ASSERT_EQ(stored.size(), 2);
    // Rows are numbered from 1 without a gap, whichever way they came in.
    EXPECT_TRUE(stored[0].startsWith(QStringLiteral("1|VIHIK|"))) << stored[0].toStdString();
    // Number 2 also shows that the failed attempt used up no row number.
    EXPECT_TRUE(stored[1].startsWith(QStringLiteral("2|PLIIATS|"))) << stored[1].toStdString();
}

TEST_F(LDokBatchRows, ADocumentConfirmedAtOnceIsCommittedWholeOrNotAtAll) {
    selectType("SL");
    // Confirmed and closed in one commit.
    const int id = engine->CreateDok(0, QString(), LDokCreate::WithConfirm);
    // The id is handed out at once, although the head is not yet committed; the counts below rely
    // on having it.
    ASSERT_GT(id, 0);
    setHead("DOK_KUUP", QDate(2026, 1, 15));
    setHead("SIHT_LADU", 1);
    engine->quLDokHead().post();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :H"),
                    {{QStringLiteral("H"), id}})
                  .toInt(),
              0)
        << "nobody sees the head before the confirm";
    engine->AppendRows(
        {rowOf({{"ART_ID", QStringLiteral("VIHIK")}, {"KOGUS", dec("5")}, {"HIND_VAL", dec("1")}})});
    // With Close the confirm also closes the document, so no CloseDok follows and the open head id
    // is 0 afterwards.
    ASSERT_EQ(engine->PostDok(LDokAfterPost::Close), 0) << engine->LastPostError().toStdString();
    EXPECT_EQ(engine->GetOpenHeadId(), 0);
    EXPECT_FALSE(engine->Editing());
    EXPECT_EQ(headState(id), 0);
    // The row was added before the commit and must have arrived with it.
    EXPECT_EQ(rowsOf(id).size(), 1);

    // A refused confirm leaves the document open as it was; given up, the
    // head never was committed.
    selectType("MYA");
    const int refused = engine->CreateDok(0, QString(), LDokCreate::WithConfirm);
    setHead("DOK_KUUP", QDate(2026, 1, 15));
    setHead("LAHTE_LADU", 1);
    engine->quLDokHead().post();
    // 5000 is far above the 105 received so far, 100 in SetUp and 5 by the document above.
    engine->AppendRows({rowOf({{"ART_ID", QStringLiteral("VIHIK")}, {"KOGUS", dec("5000")}})});
    EXPECT_EQ(engine->PostDok(LDokAfterPost::Close), -20);
    EXPECT_EQ(engine->GetOpenHeadId(), refused);
    EXPECT_TRUE(engine->Editing());
    // Still 5, where the document confirmed above went to 0.
    EXPECT_EQ(engine->GetState(), 5);
    EXPECT_EQ(engine->quLDokRead().recordCount(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :H"),
                    {{QStringLiteral("H"), refused}})
                  .toInt(),
              0);
    // The engine goes as a program that stops would: nothing is left.
    engine.reset();
    // The engine pointer is null from here on; value works without it.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :H"),
                    {{QStringLiteral("H"), refused}})
                  .toInt(),
              0);
    // Rows are counted separately, as the count of heads would not show rows left without one.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_READ WHERE L_DOK_HEAD_ID = :H"),
                    {{QStringLiteral("H"), refused}})
                  .toInt(),
              0);
}

// A document made to be confirmed at once gets its issued rows' costs with
// their insert (the item's unit cost in the warehouse on the date, times the
// quantity); its confirm leaves the same rows and head as a document whose
// rows waited for their costs until it was confirmed. A receipt confirmed
// between two such documents changes the second one's costs.
TEST_F(LDokBatchRows, IssuedRowsOfADocumentConfirmedAtOnceAreCostedAsTheirConfirmCostsThem) {
    storeSalesDescription();
    // Chalk, whose only stock is received here, and a service the warehouse
    // does not keep: its row is not costed.
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, MYYGI_HIND, "
                                          "LADUSTATUD) VALUES ('KRIIT', 'Kriit', 'tk', 1, 1, 1)"),
                           QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, MYYGI_HIND, "
                                          "LADUSTATUD) VALUES ('VEDU', 'Transport', 'km', 1, 1, 0)")});
    // ASSERT_EQ needs a function returning void, and on failure it leaves only this lambda, not
    // the test. The type stays at SL afterwards, so a sale needs selectType again.
    const auto receive = [this](const char* hind) {
        selectType("SL");
        newDok("SIHT_LADU");
        addRow(QStringLiteral("KRIIT"), QStringLiteral("100"), QLatin1String(hind));
        ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
        engine->CloseDok();
    };
    receive("0.2");
    // The same item stands in two rows with different quantities, with the uncosted service
    // between them, so a cost given to the wrong row shows.
    const std::vector<LDokRowValues> rows = {
        rowOf({{"ART_ID", QStringLiteral("KRIIT")}, {"KOGUS", dec("3")}, {"HIND_VAL", dec("1")}}),
        rowOf({{"ART_ID", QStringLiteral("VEDU")}, {"KOGUS", dec("2")}, {"HIND_VAL", dec("1.5")}}),
        rowOf({{"ART_ID", QStringLiteral("KRIIT")}, {"KOGUS", dec("1")}, {"HIND_VAL", dec("1")}}),
    };
    // Reads the engine's open dataset and not the database, so it also shows rows that are not
    // committed yet. Rescaling makes 0.6 and 0.60 the same text. The cursor is left at the end.
    const auto costsShown = [this] {
        QStringList out;
        zq::db::QueryDataSet& ds = engine->quLDokRead();
        for (ds.first(); !ds.eof(); ds.next()) {
            const zq::db::Field& f = ds.fieldByName(QStringLiteral("SOETUS_VALJA"));
            out << (f.isNull() ? QStringLiteral("<null>") : f.asDecimal().rescaled(2).toString());
        }
        return out;
    };
    // Leaves the document open and returns its id; the caller looks at the costs and confirms. The
    // type must be selected before. It returns a value, so it can only use EXPECT and not ASSERT.
    const auto atOnce = [&] {
        const int id = engine->CreateDok(0, QString(), LDokCreate::WithConfirm);
        EXPECT_GT(id, 0);
        // The date and the warehouse are among the compared row columns, so they have to match
        // what newDok gives the other document.
        setHead("DOK_KUUP", QDate(2026, 1, 15));
        setHead("LAHTE_LADU", 1);
        setHead("VAL_KOOD", QStringLiteral("EUR"));
        setHead("PART_ID", 1);
        engine->quLDokHead().post();
        engine->AppendRows(rows);
        return id;
    };
    selectType("MYA");
    // Made and closed before the other document exists, but confirmed after it.
    const int later = newDok("LAHTE_LADU");
    setHead("PART_ID", 1);
    engine->quLDokHead().post();
    engine->AppendRows(rows);
    // Kept from before any confirm. Its middle element serves below as the expected text for the
    // service row, whatever an uncosted row shows.
    const QStringList waiting = costsShown();
    engine->CloseDok();

    const int first = atOnce();
    // The chalk's unit cost 20.00 / 100 of the receipt.
    EXPECT_EQ(costsShown(), (QStringList{QStringLiteral("0.60"), waiting[1], QStringLiteral("0.20")}));
    // Without this difference the comparison after the confirms would not prove that two ways of
    // costing agree.
    EXPECT_NE(waiting[0], QStringLiteral("0.60")) << "a document confirmed later is costed by its confirm";
    ASSERT_EQ(engine->PostDok(LDokAfterPost::Close), 0) << engine->LastPostError().toStdString();
    // The first document has already issued 4 pieces at 0.20, which leaves the unit cost at 0.20,
    // so this later confirm must arrive at the same costs.
    ASSERT_EQ(engine->OpenDok(later), 0);
    ASSERT_EQ(engine->PostDok(LDokAfterPost::Close), 0) << engine->LastPostError().toStdString();
    EXPECT_EQ(rowsOf(first), rowsOf(later));
    EXPECT_EQ(headOf(first), headOf(later));
    // 0.60 + 0.20 from the two chalk rows; the service adds nothing. A null total turns into 0.00
    // and fails the comparison.
    EXPECT_EQ(zq::Decimal::fromVariant(value(QStringLiteral("SELECT KAUBA_SOETUS FROM L_DOK_HEAD WHERE "
                                                            "L_DOK_HEAD_ID = :H"),
                                             {{QStringLiteral("H"), first}}))
                  .value_or(zq::Decimal())
                  .rescaled(2)
                  .toString(),
              QStringLiteral("0.80"));

    // 100 more at 0.40: the unit cost is (20.00 + 40.00) / 200.
    receive("0.4");
    selectType("MYA");
    atOnce();
    // 3 x 0.30 and 1 x 0.30. The average runs over everything received, not over what is left:
    // after two sales of 4 pieces the remaining 92 would give (18.40 + 40.00) / 192, about 0.304,
    // and 0.91 for the first row.
    EXPECT_EQ(costsShown(), (QStringList{QStringLiteral("0.90"), waiting[1], QStringLiteral("0.30")}));
    ASSERT_EQ(engine->PostDok(LDokAfterPost::Close), 0) << engine->LastPostError().toStdString();
}

} // namespace
} // namespace zq::test
