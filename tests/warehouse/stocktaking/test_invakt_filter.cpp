// The row filter: the conditions and their description, replacing an
// earlier filter, the kind's price conditions, and typed criteria that can
// never change the statement.

#include "tests/warehouse/stocktaking/invakt_fixture.h"

using zq::stocktaking::InvArtikliTingimus;
using zq::stocktaking::InvReaFilter;
using zq::stocktaking::InvReaStaatus;

namespace zq::test {
namespace {

// Runs the stocktaking act's row filter against a seeded act of six rows and checks which rows
// remain, how the filter describes itself and what happens to the SQL text. SetUp brings the rows
// into different states (counted, priced, confirmed, deleted) directly in the database and then
// opens the act, so the expected lists below depend on those updates. A test fills an
// InvReaFilter, passes it to RakendaReaFilter and reads the outcome from the row query, the totals
// query and FiltriKirjeldus. One test calls KoostaReaFilter instead, to see the condition text
// itself.
class InvAktFilter : public InvAktTest {
protected:
    void SetUp() override {
        InvAktTest::SetUp();
        seedStock();
        m_id = newAct(InvArtikliTingimus::Koik, testItems());
        // Counted: pencils short by 20, yoghurt P1 as computed; exercise
        // books confirmed; markers removed.
        execAsOwner(
            sysFirma,
            {QStringLiteral("UPDATE INV_READ SET LOET_KOGUS = 100, DO_REPEAT = 1 WHERE INV_PAIS_ID = :ID AND "
                            "ART_ID = 'T_PLIIATS'"),
             QStringLiteral("UPDATE INV_READ SET LOET_KOGUS = 12, MAARATUD_YHIKU_SOETUS = 0.6 WHERE "
                            "INV_PAIS_ID = :ID AND SN_NUM = 'P1'"),
             QStringLiteral("UPDATE INV_READ SET LOET_KOGUS = 0, KOGUS_KINNITATUD = CURRENT_TIMESTAMP "
                            "WHERE INV_PAIS_ID = :ID AND ART_ID = 'T_VIHIK'"),
             QStringLiteral("UPDATE INV_READ SET DELETED = CURRENT_TIMESTAMP WHERE INV_PAIS_ID = :ID AND "
                            "ART_ID = 'T_MARKER'")},
            {{QStringLiteral("ID"), m_id}});
        // Has to come after the updates, so that akt works on the rows as they now stand in the
        // database.
        reopen(m_id);
    }
    // Walks the open row query from first to last and leaves its cursor at the end. A row shows as
    // the item code followed by its trimmed lot, so item T_JOGURT with lot P1 gives "T_JOGURTP1",
    // while a row with a blank lot gives the bare item code.
    QStringList shown() {
        QStringList got;
        zq::db::QueryDataSet& rows = akt->quInvRead();
        for (rows.first(); !rows.eof(); rows.next())
            got << rows.value(QStringLiteral("ART_ID")).toString() +
                       rows.value(QStringLiteral("SN_NUM")).toString().trimmed();
        return got;
    }
    int m_id = 0;
};

// The rows must be listed in sorted order, because the test sorts what it got before comparing.
// The description is read as UTF-8, which the "õ" and "ä" in some of them need.
struct FilterCase {
    const char* name;
    InvReaFilter filter;
    QStringList rows;
    const char* description;
};

// Starts from a default filter, so a case holds just the conditions its lambda sets. The parameter
// is a plain function pointer, so the lambdas cannot capture anything.
InvReaFilter with(void (*set)(InvReaFilter&)) {
    InvReaFilter f;
    set(f);
    return f;
}

// The expected lists follow from SetUp. Without a count are P2, the markers and T_VANA, so "not
// counted" finds those three. The deleted marker row still belongs to the unfiltered list.
// "Unconfirmed" leaves out rows without a count and finds just the yoghurt P1 and the pencils.
TEST_F(InvAktFilter, ConditionsShowTheMatchingRowsAndDescribeThemselves) {
    const FilterCase cases[] = {
        {"none", {}, {"T_JOGURTP1", "T_JOGURTP2", "T_MARKER", "T_PLIIATS", "T_VANA", "T_VIHIK"}, ""},
        {"code",
         with([](InvReaFilter& f) { f.artKood = QStringLiteral("T_J..T_K"); }),
         {"T_JOGURTP1", "T_JOGURTP2"},
         "Art.kood='T_J..T_K'"},
        {"barcode",
         with([](InvReaFilter& f) { f.artKood = QStringLiteral("4749999000011"); }),
         {"T_PLIIATS"},
         "Art.kood='4749999000011'"},
        {"name",
         with([](InvReaFilter& f) { f.artNimi = QStringLiteral("JOGU"); }),
         {"T_JOGURTP1", "T_JOGURTP2"},
         "Art.nimi='JOGU'"},
        {"not counted",
         with([](InvReaFilter& f) { f.kogusPuudub = true; }),
         {"T_JOGURTP2", "T_MARKER", "T_VANA"},
         "kogus puudub"},
        {"wrong quantity and recount",
         with([](InvReaFilter& f) {
             // Both conditions must hold: the pencils were counted as 100 against 120 computed,
             // and their DO_REPEAT is 1. The description joins the two parts with " & ".
             f.kogusVale = true;
             f.korduslugemine = true;
         }),
         {"T_PLIIATS"},
         "kogus vale & korduslugemine"},
        {"no price",
         with([](InvReaFilter& f) { f.hindPuudub = true; }),
         {"T_JOGURTP2", "T_MARKER", "T_PLIIATS", "T_VANA"},
         "hind puudub"},
        {"wrong price",
         with([](InvReaFilter& f) { f.hindVale = true; }),
         {"T_JOGURTP2", "T_MARKER", "T_PLIIATS", "T_VANA", "T_VIHIK"},
         "hind vale"},
        {"unconfirmed",
         with([](InvReaFilter& f) { f.staatus = InvReaStaatus::Kinnitamata; }),
         {"T_JOGURTP1", "T_PLIIATS"},
         "kinnitamata"},
        {"confirmed, not acted",
         with([](InvReaFilter& f) { f.staatus = InvReaStaatus::KinnitatudAkteerimata; }),
         {"T_VIHIK"},
         "kinnitatud ja akteerimata"},
        {"best before",
         with([](InvReaFilter& f) { f.kolblikKuni = QStringLiteral("<01.03.2026"); }),
         {"T_JOGURTP2"},
         "Kõlblik kuni='<01.03.2026'"},
        {"shelf life",
         with([](InvReaFilter& f) { f.suhtelineSailivus = QStringLiteral(">0.4"); }),
         {"T_JOGURTP1"},
         "Suhteline säilivus='>0.4'"},
        {"name and not counted",
         with([](InvReaFilter& f) {
             // The name alone would match both yoghurt lots, as the "JOGU" case shows; P1 has a
             // count of 12, so the second condition leaves P2. Upper and lower case both find the
             // item.
             f.artNimi = QStringLiteral("jogurt");
             f.kogusPuudub = true;
         }),
         {"T_JOGURTP2"},
         "Art.nimi='jogurt' & kogus puudub"},
    };
    // Reads the rows to the end first, so the first filter meets a fully loaded data set.
    akt->quInvRead().fetchAll();
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases run on the same akt without clearing in between, so a condition left over from
        // the previous case would show up as missing rows.
        akt->RakendaReaFilter(c.filter);
        QStringList got = shown();
        got.sort();
        EXPECT_EQ(got, c.rows);
        EXPECT_EQ(akt->FiltriKirjeldus, QString::fromUtf8(c.description));
        // Applying a filter must leave both the rows and the totals open for reading.
        EXPECT_TRUE(akt->quInvRead().isActive());
        EXPECT_TRUE(akt->quReadKokku2().isActive());
    }
}

TEST_F(InvAktFilter, ASecondFilterReplacesTheFirstAndNoConditionLeavesTheStatementsAlone) {
    // The texts before any filter, kept to prove at the end that an empty filter brings back
    // exactly these.
    const QString readSql = akt->quInvRead().sql();
    const QString kokkuSql = akt->quReadKokku2().sql();
    InvReaFilter f;
    f.artNimi = QStringLiteral("pliiats");
    akt->RakendaReaFilter(f);
    // The totals follow the filter too: the pencils' computed 120 at a unit cost of 0.24 make
    // 28.8. The counted 100 would give 24.
    EXPECT_EQ(akt->quReadKokku2().fieldByName(QStringLiteral("ARVUTATUD_SOETUS")).asDecimal(),
              zq::Decimal::fromString(u"28.8"));
    f = {};
    f.kogusPuudub = true;
    akt->RakendaReaFilter(f);
    // A condition added on top of the old one could leave a second "where" or the name's
    // CONTAINING behind. The count is case sensitive, so it sees the lower-case spelling only.
    EXPECT_EQ(akt->quInvRead().sql().count(QStringLiteral("where")), 1);
    EXPECT_FALSE(akt->quInvRead().sql().contains(QStringLiteral("CONTAINING")));
    EXPECT_EQ(akt->FiltriKirjeldus, QStringLiteral("kogus puudub"));
    akt->RakendaReaFilter({});
    EXPECT_EQ(akt->quInvRead().sql(), readSql);
    EXPECT_EQ(akt->quReadKokku2().sql(), kokkuSql);
    EXPECT_TRUE(akt->FiltriKirjeldus.isEmpty());
}

TEST_F(InvAktFilter, FirstKindTestsTheUnitPriceAndHasNoWrongPrice) {
    execAsOwner(sysFirma, {QStringLiteral("UPDATE INV_PAIS SET INV_TYYP = 1 WHERE INV_PAIS_ID = :ID")},
                {{QStringLiteral("ID"), m_id}});
    // The kind changed in the database after SetUp opened the act, so the act is opened again
    // before conditions are built for it.
    reopen(m_id);
    InvReaFilter f;
    f.hindVale = true;
    QString cond, descr;
    // Builds the condition and its description without running a query. For this kind a wrong
    // price yields neither, so the filter would not narrow the rows.
    akt->KoostaReaFilter(f, cond, descr);
    EXPECT_TRUE(cond.isEmpty());
    EXPECT_TRUE(descr.isEmpty());
    f = {};
    f.hindPuudub = true;
    akt->KoostaReaFilter(f, cond, descr);
    // Compared exactly, including the leading space.
    EXPECT_EQ(cond, QStringLiteral(" YHIKU_HIND IS NULL"));
    EXPECT_EQ(descr, QStringLiteral("hind puudub"));
}

TEST_F(InvAktFilter, TypedTextNeverChangesTheStatement) {
    // Pasted into a quoted condition, this text would close the quote and add 1=1, which is true
    // for any row. An empty result shows it was compared as ordinary text.
    const QString hostile = QStringLiteral("x') OR (1=1) OR ('");
    InvReaFilter f;
    f.artNimi = hostile;
    akt->RakendaReaFilter(f);
    EXPECT_TRUE(shown().isEmpty());
    f = {};
    f.artKood = hostile;
    akt->RakendaReaFilter(f);
    EXPECT_TRUE(shown().isEmpty());
    // A number criterion that is no number is refused before anything
    // changes: the rows and the description stay as they were.
    f = {};
    f.suhtelineSailivus = QStringLiteral("1 OR 1=1");
    EXPECT_THROW(akt->RakendaReaFilter(f), zq::util::EZQError);
    EXPECT_TRUE(akt->quInvRead().isActive());
    // The description still belongs to the item code filter applied before, so the refused filter
    // replaced nothing.
    EXPECT_EQ(akt->FiltriKirjeldus, QStringLiteral("Art.kood='") + hostile + QLatin1Char('\''));
    // Counts in the table itself, independent of any filter: two yoghurt lots and four other
    // items.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM INV_READ WHERE INV_PAIS_ID = :ID"),
                    {{QStringLiteral("ID"), m_id}}),
              6);
}

// The typed name is bound: quotes, "%" and "_" are plain characters of the
// name, the statement never carries it, and a name longer than the column
// matches nothing instead of failing.
TEST_F(InvAktFilter, TheNameIsMatchedAsTypedWithoutEnteringTheStatement) {
    // The doubled quote is SQL for a single one, so the stored name is Pliiats 100% O'Brien_x.
    // Both names contain "100", but only this one has "%", "_" or a quote.
    execAsOwner(
        sysFirma,
        {QStringLiteral("UPDATE ARTIKKEL SET NIMI = 'Pliiats 100% O''Brien_x' WHERE ART_ID = 'T_PLIIATS'"),
         QStringLiteral("UPDATE ARTIKKEL SET NIMI = 'Vihik 100 lehte' WHERE ART_ID = 'T_VIHIK'")});
    reopen(m_id);
    const QString readSql = akt->quInvRead().sql();
    struct Case {
        QString name;
        QStringList rows;
    };
    // As wildcards, "%" would match any name and "1_0" would match "100" in both names. Here "%"
    // finds just the pencils and "1_0" finds nothing.
    const Case cases[] = {
        {QStringLiteral("o'brien"), {QStringLiteral("T_PLIIATS")}},
        {QStringLiteral("100%"), {QStringLiteral("T_PLIIATS")}},
        {QStringLiteral("%"), {QStringLiteral("T_PLIIATS")}},
        {QStringLiteral("_"), {QStringLiteral("T_PLIIATS")}},
        {QStringLiteral("100"), {QStringLiteral("T_PLIIATS"), QStringLiteral("T_VIHIK")}},
        {QStringLiteral("1_0"), {}},
        {QStringLiteral("'"), {QStringLiteral("T_PLIIATS")}},
        {QStringLiteral("x").repeated(600), {}},
    };
    QString filteredSql, filteredKokkuSql;
    for (const Case& c : cases) {
        // Shortened so that the name of 600 characters does not flood the failure output.
        SCOPED_TRACE(c.name.left(40).toStdString());
        InvReaFilter f;
        f.artNimi = c.name;
        akt->RakendaReaFilter(f);
        // Compared without sorting, so the pencils must also come before the exercise books in the
        // query's own order.
        EXPECT_EQ(shown(), c.rows);
        // One statement whatever the name.
        if (filteredSql.isEmpty()) {
            // The first case sets the texts that the later ones must equal. The check against
            // readSql makes sure the filter did change the statement, otherwise equal texts would
            // prove nothing.
            filteredSql = akt->quInvRead().sql();
            filteredKokkuSql = akt->quReadKokku2().sql();
            EXPECT_NE(filteredSql, readSql);
        }
        EXPECT_EQ(akt->quInvRead().sql(), filteredSql);
        EXPECT_EQ(akt->quReadKokku2().sql(), filteredKokkuSql);
        EXPECT_EQ(akt->FiltriKirjeldus, QStringLiteral("Art.nimi='") + c.name + QLatin1Char('\''));
    }
    // The totals follow the same bound name.
    InvReaFilter f;
    f.artNimi = QStringLiteral("o'brien");
    akt->RakendaReaFilter(f);
    EXPECT_EQ(akt->quReadKokku2().fieldByName(QStringLiteral("ARVUTATUD_SOETUS")).asDecimal(),
              zq::Decimal::fromString(u"28.8"));
    // An empty filter must drop the bound name along with the condition, so the six rows come
    // back.
    akt->RakendaReaFilter({});
    EXPECT_EQ(akt->quInvRead().sql(), readSql);
    EXPECT_EQ(shown().size(), 6);
}

} // namespace
} // namespace zq::test
