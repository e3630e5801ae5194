// Confirming a first-kind act: its differences become stock documents made
// and posted by the stock-document engine, and the act records them.

#include "posting/docdesc/dokdescsets.h"
#include "tests/warehouse/stocktaking/invakt_fixture.h"
#include "ui/lookup/otsija.h"

using zq::stocktaking::InvArtikliTingimus;
using zq::util::DialogAnswer;

namespace zq::test {
namespace {

// Confirms a first-kind stocktaking act and checks the stock documents, stock levels and links
// that result. SetUp makes the counted quantities equal to the computed ones, so a test creates
// differences only for the items it passes to count(). It must also call types() before confirm(),
// because that inserts the transaction types and creates the document sets confirm() dereferences.
// The outcome is read back from the database through head(), lines() and stock(), not from the
// open act.
class InvAktKinnita : public InvAktTest {
protected:
    void SetUp() override {
        InvAktTest::SetUp();
        seedStock();
        m_id = newAct(InvArtikliTingimus::Koik, testItems());
        // The act becomes first-kind, and with LOET_KOGUS equal to ARV_KOGUS no row has a
        // difference.
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE INV_PAIS SET INV_TYYP = 1 WHERE INV_PAIS_ID = :ID"),
                     // Everything counted as computed, unless a test says otherwise.
                     QStringLiteral("UPDATE INV_READ SET LOET_KOGUS = ARV_KOGUS WHERE INV_PAIS_ID = :ID")},
                    {{QStringLiteral("ID"), m_id}});
        otsija = std::make_unique<zq::lookup::TdmOtsija>(zq());
        reopen(m_id);
    }
    void TearDown() override {
        // The act goes first, then the helpers handed to it in confirm(), and the base fixture is
        // torn down last.
        akt.reset();
        sets.reset();
        otsija.reset();
        InvAktTest::TearDown();
    }
    // The surplus and shortage types: one type for both, or two.
    void types(bool one) {
        // INV_YLE marks the type used for surpluses and INV_PUUDU the one for shortages. A single
        // type carries both flags; with two types each has one of them.
        QStringList sql;
        if (one) {
            sql << QStringLiteral(
                "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, AKTIIVNE, "
                "KONTEERI_KOHE, INV_YLE, INV_PUUDU) VALUES ('SL', 'INV', 'Inventuur', 0, 1, 0, 1, 1)");
        } else {
            sql << QStringLiteral(
                       "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, "
                       "AKTIIVNE, "
                       "KONTEERI_KOHE, INV_YLE) VALUES ('SL', 'IYL', 'Inventuuri ülejääk', 0, 1, 0, 1)")
                << QStringLiteral(
                       "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, "
                       "AKTIIVNE, "
                       "KONTEERI_KOHE, INV_PUUDU) VALUES ('SL', 'IPU', 'Inventuuri puudujääk', 0, 1, 0, 1)");
        }
        execAsOwner(sysFirma, sql);
        // Created only after the insert, so that LoadDokTypes finds the new types in the table.
        sets = std::make_unique<zq::posting::TDokDescSets>(sysCentral, sysFirma);
        sets->LoadDokTypes(false);
    }
    // Sets the counted quantity of an item. The value goes into the SQL text rather than a
    // parameter, so "NULL" can be passed to make the item uncounted. This name hides the base
    // fixture's count(), which is why the tests write InvAktTest::count for counting records.
    void count(const char* art, const char* loet) {
        execAsOwner(
            sysFirma,
            {QStringLiteral("UPDATE INV_READ SET LOET_KOGUS = %1 WHERE INV_PAIS_ID = :ID AND ART_ID = :A")
                 .arg(QLatin1String(loet))},
            {{QStringLiteral("ID"), m_id}, {QStringLiteral("A"), QLatin1String(art)}});
    }
    // Reads one column of the act straight from the table, so it shows what was stored even when
    // akt still holds older data. The column name becomes part of the SQL text.
    QVariant head(const char* column) {
        return value(
            QStringLiteral("SELECT %1 FROM INV_PAIS WHERE INV_PAIS_ID = :ID").arg(QLatin1String(column)),
            {{QStringLiteral("ID"), m_id}});
    }
    // The document's valid lines as "ITEM:quantity" by item.
    QString lines(int headId) {
        return value(QStringLiteral(
                         "SELECT LIST(L, ' ') FROM (SELECT TRIM(R.ART_ID) || ':' || "
                         "CAST(R.KOGUS AS NUMERIC(18,0)) || '@' || CAST(R.HIND_VAL AS NUMERIC(18,2)) AS L "
                         "FROM L_DOK_READ R JOIN L_DOK_HEAD H ON H.L_DOK_HEAD_ID = R.L_DOK_HEAD_ID "
                         "WHERE R.L_DOK_HEAD_ID = :H AND H.STATE = 0 ORDER BY R.ART_ID)"),
                     {{QStringLiteral("H"), headId}})
            .toString();
    }
    // Current stock in warehouse 1 as a whole number. An item without a stock record counts as 0.
    QString stock(const char* art) {
        return zq::Decimal::fromVariant(
                   value(QStringLiteral("SELECT KOGUS FROM L_LAOSEIS WHERE LADU_ID = 1 AND "
                                        "ART_ID = :A"),
                         {{QStringLiteral("A"), QLatin1String(art)}}))
            .value_or(zq::Decimal())
            .rescaled(0)
            .toString();
    }
    bool confirm() { return akt->KinnitaAkt(*sets, *otsija); }

    int m_id = 0;
    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
    std::unique_ptr<zq::posting::TDokDescSets> sets;
};

TEST_F(InvAktKinnita, WithoutDifferencesTheActIsConfirmedWithoutDocuments) {
    types(false);
    // Compared with the count after confirming, so documents that were there beforehand do not
    // matter.
    const int docs = InvAktTest::count(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD"));
    ASSERT_TRUE(confirm());
    EXPECT_EQ(head("KINNITATUD").toInt(), 1);
    EXPECT_FALSE(head("KINNIT_AEG").isNull());
    EXPECT_TRUE(head("YLE_L_DOK_ID").isNull());
    EXPECT_TRUE(head("PUUDU_L_DOK_ID").isNull());
    EXPECT_EQ(InvAktTest::count(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD")), docs);
    // A second confirmation is turned down with a message and a false result, not with an
    // exception.
    EXPECT_FALSE(confirm());
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Inventuuri lugemisakt on juba kinnitatud !"));
}

TEST_F(InvAktKinnita, SurplusesAndShortagesGoIntoTheirOwnDocuments) {
    types(false);
    // The pencils were computed as 120, so 100 counted is a shortage of 20. The exercise books
    // were computed as 0, so 5 counted is a surplus of 5.
    count("T_PLIIATS", "100"); // 20 short
    count("T_VIHIK", "5");     // 5 over
    ASSERT_TRUE(confirm());
    const int yle = head("YLE_L_DOK_ID").toInt();
    const int puudu = head("PUUDU_L_DOK_ID").toInt();
    ASSERT_GT(yle, 0);
    ASSERT_GT(puudu, 0);
    EXPECT_NE(yle, puudu);
    EXPECT_EQ(head("KINNITATUD").toInt(), 1);
    // With separate types the explanation names its side after the act's name; the shared document
    // further down has the act's name alone.
    EXPECT_EQ(value(QStringLiteral("SELECT SELGITUS FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :H"),
                    {{QStringLiteral("H"), puudu}})
                  .toString(),
              QStringLiteral("Inventuur 'Jaanuari inventuur' : kogused puudu"));
    EXPECT_EQ(value(QStringLiteral("SELECT TEH_LIIK_KOOD FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :H"),
                    {{QStringLiteral("H"), yle}})
                  .toString()
                  .trimmed(),
              QStringLiteral("IYL"));
    EXPECT_EQ(value(QStringLiteral("SELECT DOK_KUUP FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :H"),
                    {{QStringLiteral("H"), yle}})
                  .toDate(),
              kAktKuup);
    // The lines at the rows' unit costs; neither type takes a target
    // warehouse, so the quantities go out of the main warehouse.
    EXPECT_EQ(lines(puudu), QStringLiteral("T_PLIIATS:20@0.24"));
    // Issued with a minus sign, the quantity adds to the warehouse: -5 going out raises the stock
    // by 5.
    EXPECT_EQ(lines(yle), QStringLiteral("T_VIHIK:-5@0.60"));
    // Stock now: the February receipt on top of what was counted.
    EXPECT_EQ(stock("T_PLIIATS"), QStringLiteral("600"));
    EXPECT_EQ(stock("T_VIHIK"), QStringLiteral("5"));
    // The document number is looked for in the act's own data, which has to be read again after
    // confirming.
    reopen(m_id);
    EXPECT_FALSE(akt->quInvPais().fieldByName(QStringLiteral("YLE_DOK_NR")).displayText().isEmpty());
}

TEST_F(InvAktKinnita, OneTypeForBothMakesOneDocumentLinkedAsBoth) {
    types(true);
    count("T_PLIIATS", "100");
    count("T_VIHIK", "5");
    ASSERT_TRUE(confirm());
    // Both link columns must hold the same document, since its lines cover the shortage and the
    // surplus together.
    const int doc = head("PUUDU_L_DOK_ID").toInt();
    ASSERT_GT(doc, 0);
    EXPECT_EQ(head("YLE_L_DOK_ID").toInt(), doc);
    EXPECT_EQ(stock("T_PLIIATS"), QStringLiteral("600"));
    EXPECT_EQ(stock("T_VIHIK"), QStringLiteral("5"));
    // No ending for surplus or shortage, because the document holds both.
    EXPECT_EQ(value(QStringLiteral("SELECT SELGITUS FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :H"),
                    {{QStringLiteral("H"), doc}})
                  .toString(),
              QStringLiteral("Inventuur 'Jaanuari inventuur'"));
}

TEST_F(InvAktKinnita, OnlyShortagesWithOneTypeLinkOnlyTheShortage) {
    types(true);
    count("T_PLIIATS", "100");
    ASSERT_TRUE(confirm());
    EXPECT_GT(head("PUUDU_L_DOK_ID").toInt(), 0);
    // The type could take surpluses as well, but the link follows the differences found and not
    // the type's flags, so this side stays empty.
    EXPECT_TRUE(head("YLE_L_DOK_ID").isNull());
}

TEST_F(InvAktKinnita, QuestionsAndMissingTypesLeaveTheActAsItWas) {
    // An uncounted row makes the confirmation ask before going on; the exercise books add a
    // surplus, so a surplus type is needed later in the test.
    count("T_PLIIATS", "NULL");
    count("T_VIHIK", "5");
    // The answer is set up before confirm() asks. With No the run ends with false and the act
    // stays unconfirmed.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Osad artiklid on loendamata"));
    types(false);
    EXPECT_FALSE(confirm());
    EXPECT_EQ(head("KINNITATUD").toInt(), 0);

    // No surplus type: refused before any document is made.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE TEH_LIIK SET INV_YLE = 0")});
    // Yes carries the run past the question, so that it reaches the check for the type.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Osad artiklid on loendamata"));
    const int docs = InvAktTest::count(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD"));
    // Caught by hand because the message is checked too: it must name the surplus type. Reaching
    // the line after confirm() fails the test.
    try {
        confirm();
        ADD_FAILURE() << "no error";
    } catch (const zq::util::EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Inventuuri ülejäägi tehinguliik määramata"));
    }
    EXPECT_EQ(InvAktTest::count(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD")), docs);
    EXPECT_EQ(head("KINNITATUD").toInt(), 0);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The shortage cannot be posted (the yoghurt went out in February, so the
// stock has none left to write off): the surplus document already posted
// stays linked, the act stays open, and a second run does not post the
// surplus again.
TEST_F(InvAktKinnita, AFailingSecondDocumentKeepsTheFirstLinkedAndIsNotRepeated) {
    types(false);
    // Takes the 3 pieces of T_VANA out on 5 February, after the act's date. The act still computes
    // 3 for its own date, while the current stock is 0.
    stockRow(QStringLiteral("T_VANA"), 0, 1, QStringLiteral("3"), QStringLiteral("0"), {2026, 2, 5});
    count("T_VIHIK", "5");
    // Computed 3 and counted 0 make a shortage of 3, which current stock cannot cover.
    count("T_VANA", "0");
    // The surplus is posted before the shortage fails, and the error does not undo it: its link
    // and the stock of 5 are checked below.
    EXPECT_THROW(confirm(), zq::util::EZQError);
    const int yle = head("YLE_L_DOK_ID").toInt();
    EXPECT_GT(yle, 0);
    EXPECT_TRUE(head("PUUDU_L_DOK_ID").isNull());
    EXPECT_EQ(head("KINNITATUD").toInt(), 0);
    EXPECT_EQ(stock("T_VIHIK"), QStringLiteral("5"));
    // Still 0 and not -3, so nothing of the failed shortage reached the stock.
    EXPECT_EQ(stock("T_VANA"), QStringLiteral("0"));

    // Counts documents with STATE 0 only, so a record left in another state by a failed attempt
    // does not disturb the comparison.
    const int docs = InvAktTest::count(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE STATE = 0"));
    reopen(m_id);
    // The shortage still cannot be posted, so the second run fails as well. What matters is what
    // it leaves behind: the same number of documents, and 5 exercise books where a repeated
    // surplus would make 10.
    EXPECT_THROW(confirm(), zq::util::EZQError);
    EXPECT_EQ(InvAktTest::count(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE STATE = 0")), docs);
    EXPECT_EQ(stock("T_VIHIK"), QStringLiteral("5"));
}

} // namespace
} // namespace zq::test
