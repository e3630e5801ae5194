// The links of a stock document: its rows linked to sales-order rows, rows
// consolidated from other documents, the documents derived from it, its
// display name, and the order and numbering of its rows.

#include "tests/warehouse/stockdocs/ldok_links_fixture.h"

namespace zq::test {
namespace {

class LDokLinks : public LDokLinksTest {
protected:
    // A new sales invoice of the demo customer 1 (whose orders 1 and 3 hold
    // pencils) with one row of the item.
    int newInvoice(const char* art) {
        engine->SelectTehLiik(desc("MYA"));
        const int id = newDok("LAHTE_LADU");
        setHead("PART_ID", 1);
        engine->quLDokHead().post();
        addRow(QLatin1String(art), QStringLiteral("1"), QStringLiteral("1"));
        return id;
    }
    int reaNum(int readId) {
        return value(QStringLiteral("SELECT L_DOK_REA_NUM FROM L_DOK_READ WHERE L_DOK_READ_ID = :ID"),
                     {{QStringLiteral("ID"), readId}})
            .toInt();
    }
};

TEST_F(LDokLinks, RowsSortByAColumnBothWaysWithTiesByRowIdOnlyWhileEditing) {
    newInvoice("PLIIATS");
    zq::db::QueryDataSet& rows = engine->quLDokRead();
    rows.first();
    rows.edit();
    rows.fieldByName(QStringLiteral("KOGUS")).setText(QStringLiteral("2"));
    rows.post();
    addRow(QStringLiteral("VIHIK"), QStringLiteral("1"), QStringLiteral("1"));
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("2"), QStringLiteral("1"));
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
    EXPECT_EQ(rowTexts(*engine, "ART_ID").join(u' '), QStringLiteral("PLIIATS VIHIK RAAMAT"));

    // A document that is not being edited keeps its rows' order.
    openBase("MTE", 2);
    base->SorteeriRead(QStringLiteral("ART_ID"));
    EXPECT_EQ(base->ReaJarjestusVeerg(), QStringLiteral("REA_NR"));
    EXPECT_EQ(rowTexts(*base, "ART_ID").join(u' '), QStringLiteral("PLIIATS VIHIK"));
}

TEST_F(LDokLinks, RowsAreNumberedByTheirPlaceAtConfirm) {
    newInvoice("PLIIATS");
    addRow(QStringLiteral("VIHIK"), QStringLiteral("1"), QStringLiteral("1"));
    addRow(QStringLiteral("RAAMAT"), QStringLiteral("1"), QStringLiteral("1"));
    zq::db::QueryDataSet& rows = engine->quLDokRead();
    rows.first();
    rows.next();
    rows.deleteRecord();
    rows.last();
    rows.edit();
    rows.setValue(QStringLiteral("REA_NR"), 5);
    rows.post();
    EXPECT_EQ(rowTexts(*engine, "REA_NR").join(u' '), QStringLiteral("1 5"));
    engine->NummerdaRead();
    EXPECT_EQ(rowTexts(*engine, "REA_NR").join(u' '), QStringLiteral("1 2"));
    EXPECT_EQ(rows.value(QStringLiteral("ART_ID")).toString().trimmed(), QStringLiteral("RAAMAT"))
        << "the current row stays";
}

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
        setHead("DOK_TEG_NIMI", QLatin1String(c.nimi));
        setHead("DOK_TEG_NR", QLatin1String(c.tegNr));
        engine->quLDokHead().post();
        EXPECT_EQ(engine->GetDokNimetus(), c.expected) << c.nimi << "/" << c.tegNr;
    }
}

TEST_F(LDokLinks, DeliveryRowLinksToTheOrderRowOfItsPartnerAndItem) {
    newInvoice("PLIIATS");
    // The customer's order 1 holds one row of pencils (row 3).
    const int order1Row = reaNum(3);
    ASSERT_GT(order1Row, 0);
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
    std::swap(engine, order2);
    setHead("DOK_KUUP", QDate(2026, 1, 20));
    setHead("PART_ID", 1);
    setHead("VAL_KOOD", QStringLiteral("EUR"));
    engine->quLDokHead().post();
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("5"), QStringLiteral("0.5"));
    addRow(QStringLiteral("PLIIATS"), QStringLiteral("7"), QStringLiteral("0.5"));
    ASSERT_EQ(engine->PostDok(), 0) << engine->LastPostError().toStdString();
    const QString order2Nr = engine->quLDokHead().value(QStringLiteral("DOK_NR")).toString();
    const int secondRow = engine->quLDokRead().value(QStringLiteral("L_DOK_REA_NUM")).toInt();
    engine->CloseDok();
    std::swap(engine, order2);
    engine->trKanne().commitRetaining();
    int offered = 0;
    QString answer;
    lookups->SimplePickList = [&](const zq::lookup::TSimplePickRequest& r, QString& key, QString&) {
        offered = r.dataSet->recordCount();
        EXPECT_EQ(r.caption, QStringLiteral("Alustellimuse rida"));
        key = answer;
        return !answer.isEmpty();
    };
    answer = QString::number(secondRow);
    EXPECT_EQ(engine->SeostaTellimuseReaga(order2Nr, 1), secondRow);
    EXPECT_EQ(offered, 2);
    answer.clear();
    EXPECT_EQ(engine->SeostaTellimuseReaga(order2Nr, 1), 0);

    // The linked row shows the order's number; a row number that names no
    // row shows nothing and is asked again.
    zq::db::QueryDataSet& rows = engine->quLDokRead();
    rows.edit();
    rows.setValue(QStringLiteral("TELL_REA_NUM"), order1Row);
    rows.post();
    EXPECT_EQ(rows.fieldByName(QStringLiteral("TELL_REA_NUM")).displayText(), QStringLiteral("1"));
    const auto order = engine->GetTellDokData(order1Row);
    ASSERT_TRUE(order.has_value());
    EXPECT_EQ(order->LDokHeadId, 2);
    EXPECT_EQ(order->LDokReadId, 3);
    EXPECT_FALSE(engine->GetTellDokData(987654).has_value());
    EXPECT_FALSE(engine->GetTellDokData(0).has_value());
}

TEST_F(LDokLinks, ConsolidatedRowsKeepTheirSourceAtTheTwoRates) {
    newInvoice("RAAMAT");
    const int dest = engine->GetOpenHeadId();
    engine->KoondaRead(2, zq::Decimal::fromInt(2), zq::Decimal::fromInt(1));
    engine->trKanne().commitRetaining();
    zq::db::QueryDataSet& rows = engine->quLDokRead();
    rows.close();
    rows.open();
    EXPECT_EQ(rowTexts(*engine, "ART_ID").join(u' '), QStringLiteral("RAAMAT PLIIATS VIHIK"));
    EXPECT_EQ(rowTexts(*engine, "REA_NR").join(u' '), QStringLiteral("1 2 3"));
    // The order's prices 0.5 and 1.2 in the document currency, doubled.
    EXPECT_EQ(value(QStringLiteral("SELECT LIST(CAST(HIND_VAL AS NUMERIC(18,2)), ' ') FROM (SELECT HIND_VAL FROM "
                                   "L_DOK_READ WHERE L_DOK_HEAD_ID = :ID AND KOONDATAV_DOK IS NOT NULL ORDER BY REA_NR)"),
                  {{QStringLiteral("ID"), dest}})
                  .toString(),
              QStringLiteral("1.00 2.40"));
    rows.last();
    EXPECT_EQ(rows.fieldByName(QStringLiteral("KOONDATAV_DOK")).asInteger(), 4);
    EXPECT_EQ(rows.fieldByName(QStringLiteral("KOONDATAV_DOK")).displayText(), QStringLiteral("1"));
    const auto source = engine->GetKoondatudDokData(4);
    ASSERT_TRUE(source.has_value());
    EXPECT_EQ(source->LDokHeadId, 2);
    EXPECT_FALSE(engine->GetKoondatudDokData(0).has_value());
    EXPECT_FALSE(engine->OnKoondav());
}

TEST_F(LDokLinks, DerivedDocumentsOfTheBase) {
    openBase("MTE", 2);
    EXPECT_EQ(base->ValiTuletatudDok(), -1);
    newInvoice("PLIIATS");
    setHead("ALUSDOK_ID", 2);
    setHead("ALUSDOK_KLASS", 2);
    engine->quLDokHead().post();
    engine->trKanne().commitRetaining();
    base->trKanne().commitRetaining();
    EXPECT_EQ(base->ValiTuletatudDok(), engine->GetOpenHeadId());
}

TEST(LDokOrderByLine, LastOrderByLineReplaced) {
    using zq::stockdocs::AsendaOrderByRida;
    const QString line = QStringLiteral("ORDER BY KOGUS DESC , L_DOK_READ_ID");
    EXPECT_EQ(AsendaOrderByRida({QStringLiteral("SELECT * FROM T"), QStringLiteral("ORDER BY A"),
                                 QStringLiteral("WHERE 1=1"), QStringLiteral("order by B")},
                                line),
              (QStringList{QStringLiteral("SELECT * FROM T"), QStringLiteral("ORDER BY A"),
                           QStringLiteral("WHERE 1=1"), line}));
    EXPECT_EQ(AsendaOrderByRida({QStringLiteral("SELECT 1")}, line), QStringList{QStringLiteral("SELECT 1")});
}

} // namespace
} // namespace zq::test
