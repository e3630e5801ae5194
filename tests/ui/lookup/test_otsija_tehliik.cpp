/*
 * Checks the transaction-type lookup of the broker against four rows written straight into the
 * demo company's tables. SetUp replaces the table's content before the company is opened and the
 * broker is built. A test then opens the lookup query and reads it through codes(), which walks
 * the rows the current filter leaves. The filter settings are plain fields of the broker, so a
 * test sets them first and then switches filtering off and on for the query.
 */
#include "core/db/querydataset.h"
#include "tests/ledger/maindata/test_zqmaindata_fixture.h"
#include "ui/lookup/otsija.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::lookup::TdmOtsija;

// The demo company with only these transaction types of two document classes, usages,
// and active and hand-made flags.
class TehLiikLookup : public ZQMainDataTest {
protected:
    void SetUp() override {
        ZQMainDataTest::SetUp();
        // Only the types made here: the demo's own sales and purchase types go.
        execAsOwner(sysFirma,
                    {QStringLiteral("DELETE FROM TEH_LIIK"),
                     QStringLiteral("UPDATE DOK_TYYP SET DOK_KLASS = 1 WHERE DOK_TYYP_KOOD IN ('KO', 'PV')"),
                     QStringLiteral("UPDATE DOK_TYYP SET DOK_KLASS = 2 WHERE DOK_TYYP_KOOD IN ('MA', 'OA')"),
                     insert("MA", "MYYK", "  Müük  ", 4, 1, 1),
                     insert("OA", "OST", "Ost", 4, 1, 0), // active, not made by hand
                     insert("KO", "KASSA", "Kassa sissetulek", 1, 0, 1),
                     insert("PV", "PANK", "Pank", 2, 1, 1)});
        // The rows are in place before the company is opened, and the broker comes last because it
        // is built over zq().
        zqOpenDemo();
        broker = std::make_unique<TdmOtsija>(zq());
    }
    void TearDown() override {
        // The broker works on the base fixture's zq(), so it has to go before the base tears that
        // down.
        broker.reset();
        ZQMainDataTest::TearDown();
    }
    static QString insert(const char* dokTyyp, const char* kood, const char* nimi, int kasutus, int aktiivne,
                          int kasitsi) {
        // The three texts go in with one arg() call, so a percent sign inside one of them is not
        // taken for a later marker. The numbers then fill %4, %5 and %6 in turn. The name is read
        // as UTF-8, which "Müük" needs.
        return QStringLiteral(
                   "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, TEH_LIIK_KASUTUS, "
                   "AKTIIVNE, KASITSI_KOOSTATAV) VALUES ('%1', '%2', '%3', %4, %5, %6)")
            .arg(QString::fromLatin1(dokTyyp), QString::fromLatin1(kood), QString::fromUtf8(nimi))
            .arg(kasutus)
            .arg(aktiivne)
            .arg(kasitsi);
    }
    // Walks the query from its first row and leaves it at the end, so a caller that needs a
    // certain row has to locate it afterwards. The codes are trimmed so that padding does not
    // matter in the comparisons.
    QStringList codes() {
        QStringList out;
        zq::db::QueryDataSet& q = broker->quLUTehLiik();
        for (q.first(); !q.eof(); q.next())
            out << q.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed();
        return out;
    }
    std::unique_ptr<TdmOtsija> broker;
};

TEST_F(TehLiikLookup, ListsCodeAndNameInCodeOrder) {
    zq::db::QueryDataSet& q = broker->quLUTehLiik();
    q.open();
    // The rows were inserted as MYYK, OST, KASSA, PANK, so this order can't come from the
    // insertion alone.
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("KASSA"), QStringLiteral("MYYK"), QStringLiteral("OST"),
                                    QStringLiteral("PANK")}));
    // The name of this row was stored with two spaces on either side, so the text below also shows
    // that the name is trimmed before it is joined to the code.
    ASSERT_TRUE(q.locate(QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("MA")));
    EXPECT_EQ(q.value(QStringLiteral("LIST_FIELD")).toString(), QStringLiteral("MYYK : Müük"));
    EXPECT_EQ(q.fetchBatchSize(), 50);
    EXPECT_FALSE(q.fieldByName(QStringLiteral("LIST_FIELD")).isVisible());
    EXPECT_EQ(q.fieldByName(QStringLiteral("AKTIIVNE")).displayLabel(), QStringLiteral("Aktiivne"));
}

TEST_F(TehLiikLookup, TheFiltersNarrowTheTypesWhileFilteringIsOn) {
    struct Case {
        const char* what;
        int usage, docClass;
        bool activeOnly;
        QStringList shown;
    };
    // A usage or class of 0 sets no limit, and the settings narrow together. With usage 4 and
    // activeOnly, MYYK (4, 1, 1) stays, OST (4, 1, 0) falls out as not made by hand, and PANK (2,
    // 1, 1) falls out by its usage.
    const Case cases[] = {
        {"usage 4", 4, 0, false, {QStringLiteral("MYYK"), QStringLiteral("OST")}},
        {"document class 2", 0, 2, false, {QStringLiteral("MYYK"), QStringLiteral("OST")}},
        {"document class 1", 0, 1, false, {QStringLiteral("KASSA"), QStringLiteral("PANK")}},
        {"active and hand-made with usage 4", 4, 0, true, {QStringLiteral("MYYK")}},
        {"active and hand-made alone", 0, 0, true, {QStringLiteral("MYYK"), QStringLiteral("PANK")}},
        {"nothing set",
         0,
         0,
         false,
         {QStringLiteral("KASSA"), QStringLiteral("MYYK"), QStringLiteral("OST"), QStringLiteral("PANK")}},
    };
    zq::db::QueryDataSet& q = broker->quLUTehLiik();
    q.open();
    for (const Case& c : cases) {
        broker->TehLiikKasutusFilter = c.usage;
        broker->TehLiikDokKlassFilter = c.docClass;
        broker->TehLiikAinultAktiivsed = c.activeOnly;
        // From the second case on filtering is already on. Switching it off first makes the next
        // call a real change, so the rows are filtered by the settings just written.
        q.setFiltered(false);
        q.setFiltered(true);
        EXPECT_EQ(codes(), c.shown) << c.what;
    }
    q.setFiltered(false); // off again: every type, whatever the settings say
    EXPECT_EQ(codes().size(), 4);
}

} // namespace
} // namespace zq::test
