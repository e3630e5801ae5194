// Choosing the items of a new act from its conditions, the stock documents
// left unconfirmed that would change the count, and finding acts.

#include "tests/warehouse/stocktaking/invakt_fixture.h"
#include "warehouse/stocktaking/invotsing.h"
#include "warehouse/stocktaking/invvalik.h"

#include "core/db/query.h"
#include "core/db/transaction_scope.h"

using zq::stocktaking::InvArtikliTingimus;
using zq::stocktaking::InvOtsing;
using zq::stocktaking::InvValikuTingimused;

namespace zq::test {
namespace {

// Adds the items that the selection has to tell apart: T_BAAS is stocked but a base item, T_TEENUS
// is not stocked. T_PLIIATS and T_VIHIK get the same partner as supplier, but it is the main one
// for T_PLIIATS alone.
class InvValik : public InvAktTest {
protected:
    void SetUp() override {
        InvAktTest::SetUp();
        seedStock();
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD, BAASARTIKKEL) "
                                    "VALUES ('T_BAAS', 'Baaspliiats', 'tk', 1, 1)"),
                     QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, LADUSTATUD) "
                                    "VALUES ('T_TEENUS', 'Testteenus', 'tk', 0)"),
                     QStringLiteral("INSERT INTO ART_HANKIJAD (ART_ID, PART_ID, POHIHANKIJA) "
                                    "SELECT 'T_PLIIATS', MIN(PART_ID), 1 FROM PARTNER"),
                     QStringLiteral("INSERT INTO ART_HANKIJAD (ART_ID, PART_ID, POHIHANKIJA) "
                                    "SELECT 'T_VIHIK', MIN(PART_ID), 0 FROM PARTNER")});
        // The general condition is left at its default here, so a test that needs another one sets
        // yldTingimus itself.
        t.omaLaduId = 1;
        t.omaLaduNimi = QStringLiteral("Põhiladu");
        t.invNimi = QStringLiteral("Jaanuar");
        t.arvKuup = kAktKuup;
    }
    // Runs the SELECT built from the current t and returns the item codes it yields. The
    // connective must come back as "AND ", so that a caller can append a further condition to the
    // text; here just the ordering is added, which makes the lists comparable.
    QStringList chosen() {
        QStringList lines;
        QString connective;
        zq::stocktaking::KoostaInvValikuSql(t, lines, connective, {});
        EXPECT_EQ(connective, QStringLiteral("AND "));
        zq::db::Transaction& tr = zq().trBaasAndmed();
        zq::db::TransactionScope scope(tr);
        zq::db::Query q(tr, lines.join(QLatin1Char('\n')) + QStringLiteral("\nORDER BY ARTIKKEL.ART_ID"));
        QStringList items;
        // Only the test's own items, so that the demo's do not count.
        for (q.open(); q.next();)
            if (q.value(0).toString().startsWith(QStringLiteral("T_")))
                items << q.value(0).toString().trimmed();
        // The query is closed while its transaction is still open; the commit follows.
        q.close();
        scope.commit();
        return items;
    }
    // Returns how many unconfirmed documents stand in the way of t and puts their numbers, joined
    // by commas, into numbers.
    int unconfirmed(QString& numbers) {
        return zq::stocktaking::invKinnitamataDokumendid(zq().trBaasAndmed(), t, numbers);
    }
    // A new, unconfirmed document of one row (warehouse 0: neither).
    void newRow(int id, const char* art, int siht, const QDate& kuup) {
        // One id serves as head key, document number and row key, so the numbers reported later
        // are the ids passed in. Both statements share the parameter list, and head and row get
        // the same state, date and warehouse.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, "
                            "DOK_KUUP, SIHT_LADU, MUUDAB_LADU) VALUES (:ID, :ID, 'TST', 1, 5, :K, :S, 1)"),
             QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, "
                            "STATE, MUUDAB_LADU, DOK_KUUP, SIHT_LADU) VALUES (:ID, :ID, 1, :A, 1, 5, 1, :K, "
                            ":S)")},
            {{QStringLiteral("ID"), id},
             {QStringLiteral("A"), QLatin1String(art)},
             {QStringLiteral("K"), kuup},
             {QStringLiteral("S"), siht > 0 ? QVariant(siht) : QVariant()}});
    }

    // Input of both chosen() and unconfirmed(); a test changes it between calls, and the changes
    // add up until the test ends.
    InvValikuTingimused t;
};

TEST_F(InvValik, OnlyStockedItemsThatAreNoBaseItemsAreChosen) {
    // T_BAAS and T_TEENUS are missing from the list. T_MARKER is in it although its stock lies in
    // another warehouse, because this condition does not look at movements.
    EXPECT_EQ(chosen(), QStringList({QStringLiteral("T_JOGURT"), QStringLiteral("T_MARKER"),
                                     QStringLiteral("T_PLIIATS"), QStringLiteral("T_VANA"),
                                     QStringLiteral("T_VIHIK")}));
    t.yldTingimus = InvArtikliTingimus::Aktiivsed;
    EXPECT_FALSE(chosen().contains(QStringLiteral("T_VANA")));
    // Moved in the warehouse up to the date: the markers are in warehouse 2.
    t.yldTingimus = InvArtikliTingimus::KoikLaosLiikunud;
    // T_VIHIK stays although its balance at the act date is zero: having moved is what counts, not
    // having stock left.
    EXPECT_EQ(chosen(), QStringList({QStringLiteral("T_JOGURT"), QStringLiteral("T_PLIIATS"),
                                     QStringLiteral("T_VANA"), QStringLiteral("T_VIHIK")}));
}

TEST_F(InvValik, ASupplierConditionTakesOnlyItemsOfThatMainSupplier) {
    QStringList lines;
    QString connective;
    // The last argument adds columns after ART_ID. Without a supplier condition the supplier table
    // must stay out of the statement, so that items with no supplier are not lost.
    zq::stocktaking::KoostaInvValikuSql(t, lines, connective, QStringLiteral("ARTIKKEL.NIMI"));
    EXPECT_EQ(lines.first(), QStringLiteral("select ARTIKKEL.ART_ID, ARTIKKEL.NIMI"));
    EXPECT_FALSE(lines.join(u' ').contains(QStringLiteral("ART_HANKIJAD")));
    // T_VIHIK has this partner too, but with POHIHANKIJA 0, so it must drop out.
    t.hankijaFilt = value(QStringLiteral("SELECT MIN(PART_ID) FROM PARTNER")).toString();
    EXPECT_EQ(chosen(), QStringList{QStringLiteral("T_PLIIATS")});
}

TEST_F(InvValik, TheDialogValuesAreCheckedInOrder) {
    // A refused row spoils one value and keeps the others valid, so the message shows which check
    // stopped it. 31.02.2026 is well formed but no real day, and "1;3..5" is a list with a range.
    const struct {
        int ladu;
        const char* date;
        const char* name;
        const char* groups;
        const char* expected; // the start of the message; "" accepted
    } cases[] = {
        {0, "31.01.2026", "A", "", "Ladu määramata !"},
        {1, " ", "A", "", "Kuupäev määramata !"},
        {1, "31.02.2026", "A", "", "'31.02.2026' ei ole sobiv kuupäev !"},
        {1, "31.01.2026", " ", "", "Inventuuri nimi määramata !"},
        {1, "31.01.2026", "A", "x", "'x' ei ole sobiv artikligrupi tingimus !\r\n"},
        {1, "31.01.2026", "A", "1;3..5", ""},
    };
    for (const auto& c : cases) {
        InvValikuTingimused v;
        v.omaLaduId = c.ladu;
        v.invNimi = QString::fromUtf8(c.name);
        v.artGrFilt = QString::fromUtf8(c.groups);
        QDate kuup;
        const QString message = zq::stocktaking::kontrolliInvValik(v, QString::fromUtf8(c.date), kuup);
        // The accepted case needs its own branch, because startsWith("") would be true for
        // whatever message came back. Here the parsed date must also have reached kuup.
        if (*c.expected == 0) {
            EXPECT_EQ(message, QString()) << c.date;
            EXPECT_EQ(kuup, kAktKuup);
        } else {
            EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.expected))) << message.toStdString();
        }
    }
}

TEST_F(InvValik, UnconfirmedDocumentsUpToTheDateBlockTheAct) {
    QString numbers;
    EXPECT_EQ(unconfirmed(numbers), 0);
    newRow(91001, "T_PLIIATS", 1, QDate(2026, 2, 1)); // after the date
    EXPECT_EQ(unconfirmed(numbers), 0);
    // A document dated on the act date itself counts, so the limit is inclusive.
    newRow(91002, "T_PLIIATS", 1, kAktKuup);
    newRow(91003, "T_VIHIK", 0, QDate(2026, 1, 2));  // in no warehouse
    newRow(91004, "T_MARKER", 2, QDate(2026, 1, 2)); // another warehouse
    // 91002 and 91003 are counted. 91001 is a day too late and 91004 belongs to warehouse 2, while
    // a row with no warehouse at all is still taken as one that may change the count.
    EXPECT_EQ(unconfirmed(numbers), 2);
    EXPECT_EQ(numbers, QStringLiteral("91002,91003"));
    const QString text = zq::stocktaking::invKinnitamataDokumendidText(2, numbers);
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("Osad inventuuri mõjutavad laodokumendid on kinnitamata (kokku 2 "
                                       "dokumenti)!\r\n(dokumendi numbrid: 91002,91003)")));
}

TEST_F(InvValik, ActsAreFoundByStateNameAndItem) {
    const int open = newAct(InvArtikliTingimus::Koik, testItems());
    const int confirmed = newAct(InvArtikliTingimus::Koik, {QStringLiteral("T_VIHIK")});
    // Prepares the edge cases: a confirmed act with a new name, an open act whose state is NULL
    // instead of 0, and a T_MARKER row that is marked as deleted but still in the table.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE INV_PAIS SET KINNITATUD = 1, INV_NIMI = 'Veebruar' WHERE "
                                "INV_PAIS_ID = %1")
                     .arg(confirmed),
                 QStringLiteral("UPDATE INV_PAIS SET KINNITATUD = NULL WHERE INV_PAIS_ID = %1").arg(open),
                 QStringLiteral("UPDATE INV_READ SET DELETED = CURRENT_TIMESTAMP WHERE INV_PAIS_ID = %1 "
                                "AND ART_ID = 'T_MARKER'")
                     .arg(open)});
    // Runs the built search with its parameters bound by name. Ids are compared with open, the
    // first act made here, which works because new acts get higher ids than the earlier ones.
    const auto find = [this, open](const InvOtsing& o) {
        const zq::stocktaking::InvOtsingSelect s = zq::stocktaking::buildInvOtsingSelect(o);
        QStringList ids;
        zq::db::Transaction& tr = zq().trBaasAndmed();
        zq::db::TransactionScope scope(tr);
        zq::db::Query q(tr, s.lines.join(QLatin1Char('\n')));
        for (auto it = s.params.cbegin(); it != s.params.cend(); ++it)
            q.setParam(it.key(), it.value());
        for (q.open(); q.next();)
            if (q.value(0).toInt() >= open) // not the demo's own acts
                ids << q.value(0).toString();
        q.close();
        scope.commit();
        return ids;
    };
    InvOtsing o;
    // The order comes from the search itself, as find() adds none: the later act is first.
    EXPECT_EQ(find(o), QStringList({QString::number(confirmed), QString::number(open)})); // none ticked: all
    o.pooleli = true;
    EXPECT_EQ(find(o), QStringList{QString::number(open)}); // an empty state counts as open
    o.pooleli = false;
    o.kinnitatud = true;
    EXPECT_EQ(find(o), QStringList{QString::number(confirmed)});
    o = {};
    // Part of the name in lower case is enough to find "Veebruar".
    o.nimi = QStringLiteral("veebr");
    EXPECT_EQ(find(o), QStringList{QString::number(confirmed)});
    o = {};
    o.artKood = QStringLiteral("T_VIHIK");
    // Both acts have a row for this item.
    EXPECT_EQ(find(o).size(), 2);
    o.artKood = QStringLiteral("T_MARKER"); // its row is removed
    EXPECT_EQ(find(o), QStringList());
    // A quote in the typed code must simply match nothing; put raw into the statement, it would
    // end the string literal and make the query fail.
    o.artKood = QStringLiteral("T_'X");
    EXPECT_EQ(find(o), QStringList());
    o = {};
    // Conditions are combined: the date is that of both acts, but they belong to warehouse 1, so
    // warehouse 2 leaves nothing.
    o.kuupaev = QStringLiteral("31.01.2026");
    o.omaLaduId = 2;
    EXPECT_EQ(find(o), QStringList());
}

} // namespace
} // namespace zq::test
