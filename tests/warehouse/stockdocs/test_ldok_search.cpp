// The stock-document search statement: each condition of the search list
// run against the company database over a few heads and rows of our own,
// the order's tie-breakers, and typed texts that cannot change the statement.

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "tests/support/maindata_fixture.h"
#include "warehouse/stockdocs/ldoksearch.h"

#include <functional>

namespace zq::test {
namespace {

using zq::stockdocs::buildLDokSelect;
using zq::stockdocs::LDokArveEdastViis;
using zq::stockdocs::LDokSort;
using zq::stockdocs::LDokStateFilter;
using zq::stockdocs::TLDokSearch;

// Checks the stock-document search by running the SQL that buildLDokSelect builds and by reading
// its last line. SetUp stores six heads of the type 'OTS' with a few rows, and ours() gives a
// search limited to that type with all states showing, so other documents in the database stay out
// of the results. Each test changes fields of such a search. found() then runs the statement with
// its bound values and gives back short ids in statement order, so one comparison covers both
// which heads match and how they are sorted.
class LDokSearch : public MainDataTest {
protected:
    // Partners 1 and 2 must already exist, since they are only updated here. Head 900005 repeats
    // the number, the source warehouse 3 and the sum 100 of head 900001 but has state 1, so it
    // would turn up in the warehouse and sum cases if replaced versions were not left out.
    void SetUp() override {
        MainDataTest::SetUp();
        // Heads of a type of their own ("OTS"): nr, version, state, source,
        // target, totals in the company and the document currency, project,
        // explanation, maker's name, made.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO PROJEKT (PROJEKT_ID, KOOD, NIMI) VALUES (901, 'P901', 'Üks')"),
             QStringLiteral("INSERT INTO PROJEKT (PROJEKT_ID, KOOD, NIMI) VALUES (902, 'P902', 'Kaks')"),
             QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI) VALUES ('KRUVI M 6', 'Kruvi')"),
             QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI) VALUES ('KRUVIM6', 'Teine kruvi')"),
             QStringLiteral("UPDATE PARTNER SET ARVE_EPOSTIGA = 1, ARVE_POSTIGA = 0 WHERE PART_ID = 1"),
             QStringLiteral("UPDATE PARTNER SET ARVE_EPOSTIGA = 0, ARVE_POSTIGA = 1 WHERE PART_ID = 2"),
             head(900001, 1, 1, 0, "3", "NULL", "100", "80", "NULL", "Kaup O'Brienile", "Mari", 1),
             head(900002, 1, 2, 0, "NULL", "3", "50", "100", "901", "Tagastus", "Jüri", 2),
             head(900003, 1, 3, 2, "NULL", "4", "10", "10", "902", "Kustutatud", "Mari", 1),
             head(900004, 2, 1, 5, "4", "NULL", "20", "20", "901", "Pooleli", "Ann", 2),
             head(900005, 1, 1, 1, "3", "NULL", "100", "100", "NULL", "Asendatud", "Mari", 1),
             head(900006, 3, 1, 0, "4", "NULL", "30", "30", "NULL", "Uuem", "Mari", 1),
             row(900001, "KRUVI M 6", "NULL"), row(900001, "JOONLAUD", "902"), row(900002, "KRUVIM6", "NULL"),
             row(900004, "JOONLAUD", "NULL"), row(900006, "JOONLAUD", "902"),
             // Rows go in while the heads are new; then their states.
             state(900001, 0), state(900002, 0), state(900003, 2), state(900005, 1), state(900006, 0),
             // Documents 1 and 2 are a family, 2 derived from 1.
             QStringLiteral(
                 "UPDATE L_DOK_HEAD SET DOK_PEREKOND_ID = 77 WHERE L_DOK_HEAD_ID IN (900001, 900002)"),
             QStringLiteral("UPDATE L_DOK_HEAD SET ALUSDOK_ID = 900001 WHERE L_DOK_HEAD_ID = 900002")});
    }
    // Texts such as lahte, kokku and projekt go in unquoted, so "NULL" becomes a real NULL. Only
    // selgitus passes through sqlQuoteText, which "O'Brienile" needs; tegija stands between plain
    // quotes and must hold no apostrophe. A state other than 1 is stored as 5 at first and set by
    // state() once the rows are in.
    static QString head(int id, int nr, int versioon, int state, const char* lahte, const char* siht,
                        const char* kokku, const char* kokkuVal, const char* projekt, const char* selgitus,
                        const char* tegija, int partId) {
        // Each arg() fills the lowest place still open, so the calls must follow the order of the
        // places. The seven texts fill %5 to %11 in one call, which keeps a per cent sign in one
        // of them from being read as a place for the next. The day comes from the last digit of
        // the id: 900006 gives 10 + 6, the 16th of March.
        return QStringLiteral(
                   "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, "
                   "VERSIOON, STATE, LAHTE_LADU, SIHT_LADU, KOIK_KOKKU, KOIK_KOKKU_VAL, PROJEKT_ID, "
                   "SELGITUS, DOK_TEG_NIMI, PART_ID, DOK_KUUP, VAL_KOOD, MADE) VALUES (%1, %2, "
                   "'OTS', 'OTS', %3, %4, %5, %6, %7, %8, %9, %10, '%11', %12, DATE '2026-03-%13', "
                   "'EUR', TIMESTAMP '2026-03-01 10:00:00')")
            .arg(id)
            .arg(nr)
            .arg(versioon)
            .arg(state == 1 ? 1 : 5)
            .arg(QLatin1String(lahte), QLatin1String(siht), QLatin1String(kokku), QLatin1String(kokkuVal),
                 QLatin1String(projekt), zq::util::sqlQuoteText(QString::fromUtf8(selgitus)),
                 QString::fromUtf8(tegija))
            .arg(partId)
            .arg(10 + id % 10);
    }
    // Gives the update that moves a head to its final state; it has to come after the row()
    // statements of that head.
    static QString state(int id, int value) {
        return QStringLiteral("UPDATE L_DOK_HEAD SET STATE = %1 WHERE L_DOK_HEAD_ID = %2").arg(value).arg(id);
    }
    // The row's key comes from the generator, so only the head has to be named. A projekt of
    // "NULL" leaves the row without a project of its own, and the search then goes by the head's.
    static QString row(int headId, const char* art, const char* projekt) {
        return QStringLiteral(
                   "INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, ART_ID, RIDA_PROJEKT_ID) "
                   "VALUES (GEN_ID(L_DOK_READ_ID, 1), %1, '%2', %3)")
            .arg(headId)
            .arg(QLatin1String(art), QLatin1String(projekt));
    }
    // The found heads as "id" texts, in the statement's order.
    QStringList found(const TLDokSearch& search) {
        // Built before the transaction starts, so a criterion that is refused throws here without
        // touching the database.
        const zq::stockdocs::TLDokSelect select = buildLDokSelect(search);
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::Query q(tr, select.lines.join(u'\n'));
        // The typed values travel apart from the statement text and are bound under the names the
        // builder gave them.
        for (auto it = select.params.begin(); it != select.params.end(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        QStringList ids;
        // Ids are shortened by 900000, so head 900006 reads "6" in the expected lists.
        while (q.next())
            ids << QString::number(q.value(QStringLiteral("L_DOK_HEAD_ID")).toInt() - 900000);
        tr.rollback();
        return ids;
    }
    // The type is typed in lower case while the heads hold 'OTS', so nothing at all would be found
    // unless the search matches it regardless of case.
    static TLDokSearch ours() {
        TLDokSearch s;
        s.dokTyyp = QStringLiteral("ots");
        s.state = LDokStateFilter::All;
        return s;
    }
};

// The expected lists are in the default order, highest number first and then highest version: head
// 6 has number 3, head 4 number 2, and heads 3, 2 and 1 share number 1 with versions 3, 2 and 1.
TEST_F(LDokSearch, EachConditionFindsItsDocuments) {
    const struct {
        const char* what;
        // Changes the criteria under test on a search fresh from ours(); an empty body tests the
        // defaults alone.
        std::function<void(TLDokSearch&)> set;
        QStringList expected;
    } cases[] = {
        {"all states but the replaced version", [](TLDokSearch&) {}, {"6", "4", "3", "2", "1"}},
        {"only valid", [](TLDokSearch& x) { x.state = LDokStateFilter::Valid; }, {"6", "2", "1"}},
        {"valid and pending",
         [](TLDokSearch& x) { x.state = LDokStateFilter::ValidAndPending; },
         {"6", "4", "2", "1"}},
        {"only pending", [](TLDokSearch& x) { x.state = LDokStateFilter::Pending; }, {"4"}},
        {"warehouse as target or source", [](TLDokSearch& x) { x.ladu = QStringLiteral("3"); }, {"2", "1"}},
        {"sum in either currency", [](TLDokSearch& x) { x.summa = QStringLiteral("100"); }, {"2", "1"}},
        {"an item code with blanks, on any row",
         [](TLDokSearch& x) { x.artikkel = QStringLiteral("KRUVI M 6"); },
         {"1"}},
        {"an item code without blanks is another item",
         [](TLDokSearch& x) { x.artikkel = QStringLiteral("KRUVIM6"); },
         {"2"}},
        {"the project on a row or inherited from the head",
         [](TLDokSearch& x) { x.projekt = QStringLiteral("901"); },
         {"4", "2"}},
        // The head's project alone, without rows, is not enough.
        {"a row's own project", [](TLDokSearch& x) { x.projekt = QStringLiteral("902"); }, {"6", "1"}},
        {"explanation containing a text with an apostrophe",
         [](TLDokSearch& x) { x.selgitus = QStringLiteral("o'brien"); },
         {"1"}},
        {"maker's name containing", [](TLDokSearch& x) { x.dokTegNimi = QStringLiteral("ür"); }, {"2"}},
        {"partner taking invoices by e-mail",
         [](TLDokSearch& x) { x.arveEdastViis = LDokArveEdastViis::Epost; },
         {"6", "3", "1"}},
        {"partner taking invoices by post",
         [](TLDokSearch& x) { x.arveEdastViis = LDokArveEdastViis::Post; },
         {"4", "2"}},
        {"the needs-posting box has no effect while all states show",
         [](TLDokSearch& x) { x.vajaKonteerida = true; },
         {"6", "4", "3", "2", "1"}},
        {"valid documents without an entry need posting only with a posting description",
         [](TLDokSearch& x) {
             // The state has to be narrowed as well, because the box does nothing while all states
             // show. Heads 6, 2 and 1 are valid, yet none is expected.
             x.state = LDokStateFilter::Valid;
             x.vajaKonteerida = true;
         },
         {}},
    };
    for (const auto& k : cases) {
        TLDokSearch x = ours();
        k.set(x);
        // EXPECT rather than ASSERT, so one failing condition does not hide the ones after it; the
        // label tells which one failed.
        EXPECT_EQ(found(x), k.expected) << k.what;
    }
}

TEST_F(LDokSearch, TheOrderBreaksTiesByTypeAndNewestVersion) {
    // Two documents numbered 1 in the list: with all states, the newest
    // version first among the same number.
    TLDokSearch s = ours();
    // Number 1 belongs to heads 1, 2, 3 and 5; the last is a replaced version and stays out, which
    // leaves three.
    s.dokNr = QStringLiteral("1");
    EXPECT_EQ(found(s), (QStringList{"3", "2", "1"}));
    s.sort = LDokSort::ByColumn;
    s.orderBy = QStringLiteral("DOK_NR");
    s.orderDesc = false;
    // The statement's last line is its ORDER BY, so the tie-breakers can be read there directly.
    // Type and version follow the number, and ascending versions turn the result round to 1, 2, 3.
    EXPECT_EQ(buildLDokSelect(s).lines.last(),
              QStringLiteral("ORDER BY LH1.DOK_NR, LH1.DOK_TYYP_KOOD, LH1.VERSIOON"));
    EXPECT_EQ(found(s), (QStringList{"1", "2", "3"}));
    s.orderBy = QStringLiteral("DOK_KUUP");
    // A date is followed by the document number, whereas the partner's name below gets no
    // tie-breaker and is taken from the PARTNER table.
    EXPECT_EQ(buildLDokSelect(s).lines.last(), QStringLiteral("ORDER BY LH1.DOK_KUUP, LH1.DOK_NR"));
    s.orderBy = QStringLiteral("NIMI");
    EXPECT_EQ(buildLDokSelect(s).lines.last(), QStringLiteral("ORDER BY PARTNER.NIMI"));
    s.orderBy = QStringLiteral("MANUS_DOK_ARV");
    s.orderDesc = true;
    // Only the size is compared, as the point is that the database accepts a sort by a counted
    // column; the number 1 criterion still holds, hence three heads.
    EXPECT_EQ(found(s).size(), 3) << "the count column sorts by its own name";
    // The family order: the newest family first, its first document before
    // its followers; the first of a family is what the list draws bold.
    TLDokSearch f = ours();
    f.sort = LDokSort::ByFamily;
    // Heads 1 and 2 share family 77, and 2 is derived from 1. The family order therefore puts 1
    // first, although the default order has version 2 ahead of version 1.
    EXPECT_EQ(found(f), (QStringList{"6", "4", "3", "1", "2"}));
    EXPECT_TRUE(buildLDokSelect(f).familySort);
    f.state = LDokStateFilter::Valid;
    EXPECT_EQ(found(f), (QStringList{"6", "1", "2"}));
    s.state = LDokStateFilter::Valid;
    s.sort = LDokSort::ByDate;
    // orderBy still names MANUS_DOK_ARV from above, but the date order pays no attention to it.
    EXPECT_EQ(buildLDokSelect(s).lines.last(), QStringLiteral("ORDER BY LH1.DOK_KUUP DESC, LH1.DOK_NR DESC"));
}

// The unary plus turns each lambda into a plain function pointer. Without it every lambda has a
// type of its own and the braced list could not be looped over.
TEST_F(LDokSearch, TypedTextsCannotChangeTheStatement) {
    // A CONTAINING or equality text is a bound value: it finds nothing
    // instead of every row.
    for (auto set : {+[](TLDokSearch& x) { x.selgitus = QStringLiteral("1)OR(1=1"); },
                     +[](TLDokSearch& x) { x.viitenumber = QStringLiteral("1')OR(1=1"); },
                     +[](TLDokSearch& x) { x.dokTegNimi = QStringLiteral("x' OR '1'='1"); }}) {
        TLDokSearch x = ours();
        set(x);
        // ours() alone finds five heads, so an empty result shows that the text was compared as a
        // value and did not widen the condition.
        EXPECT_EQ(found(x), QStringList{});
    }
    // A number, date or code criterion is read by its kind: what is no
    // value of that kind is refused with the conversion's message.
    for (auto set : {+[](TLDokSearch& x) { x.dokNr = QStringLiteral("1)OR(1=1"); },
                     +[](TLDokSearch& x) { x.ladu = QStringLiteral("1)OR(1=1"); },
                     +[](TLDokSearch& x) { x.projekt = QStringLiteral("1)OR(1=1"); },
                     +[](TLDokSearch& x) { x.kuupaev = QStringLiteral("31.02.2026"); },
                     +[](TLDokSearch& x) { x.summa = QStringLiteral("1.."); }}) {
        TLDokSearch x = ours();
        set(x);
        // Only the builder is called: the refusal must come before there is a statement to run.
        // "31.02.2026" has the shape of a date but names no real day, and "1.." is no number.
        EXPECT_THROW(buildLDokSelect(x), zq::util::EZQError);
    }
    TLDokSearch x = ours();
    x.artikkel = QStringLiteral("1')OR(1=1");
    EXPECT_EQ(found(x), QStringList{}) << "a code is a quoted literal";
    x = ours();
    x.sort = LDokSort::ByColumn;
    x.orderBy = QStringLiteral("1; DROP TABLE L_DOK_HEAD");
    // With an unknown column the ORDER BY line is left out altogether, so the statement ends with
    // some other line.
    EXPECT_FALSE(buildLDokSelect(x).lines.last().startsWith(QStringLiteral("ORDER BY")))
        << "an unknown column is never spliced";
}

} // namespace
} // namespace zq::test
