/*
 * Checks how the person choice of a payroll run becomes SQL and readable text. The choice fields
 * of the parameters go into static builders that give a condition with its bound values, a join
 * for the card table and a description, and a typed search text becomes a similar condition. Plain
 * tests compare these strings exactly, blanks included, so a change of wording or spacing in a
 * builder fails here. Fixture tests then run the conditions on the demo company and compare the
 * counts, which shows that the strings also work as SQL.
 */
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "payroll/calc/isikuvalikunimed.h"
#include "payroll/calc/palgaisikufilter.h"
#include "payroll/calc/palgaperarvutparams.h"
#include "payroll/calc/toopalkfirma.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"

#include <gtest/gtest.h>

using namespace zq::test;
using zq::payroll::TPalgaPerArvutParams;
using zq::payroll::isikufilter::TPalgaIsikuFilter;

namespace {

// The join expected for the table alias H. It reaches the card through ISIKUTE_POHI and its
// I_K_VERSIOON, so that a person with several card versions is matched with the current one only
// and does not multiply the rows. The blanks at both ends let it stand between other parts of a
// statement and belong to the comparison.
const QString kJoin =
    QStringLiteral(" LEFT JOIN ISIKUTE_POHI ON ISIKUTE_POHI.I_K_ID = H.I_K_ID LEFT JOIN ISIKU_KAARDID ON "
                   "ISIKU_KAARDID.I_K_ID = "
                   "ISIKUTE_POHI.I_K_ID AND ISIKU_KAARDID.VERSIOON = ISIKUTE_POHI.I_K_VERSIOON ");

// One choice and what the builders must make of it. An empty sql with empty params means that the
// choice restricts nothing, and join tells whether kJoin or an empty string is expected.
struct FilterCase {
    const char* what;
    // These six go by position into the cases, in this order; in fikseeritud -1 means that no
    // choice is fixed, because 0 is itself a value of valik.
    int valik, fikseeritud, isikId, klassId, tyyp, liige;
    QString sql;
    QVariantMap params;
    bool join;
    QString text;
};

TPalgaPerArvutParams paramsOf(const FilterCase& c) {
    TPalgaPerArvutParams p;
    p.IsikuValik = c.valik;
    p.FikseeritudValik = c.fikseeritud;
    p.IsikId = c.isikId;
    // Both names are filled in every case, also where no person or class is chosen. The empty
    // expected texts therefore prove that a name is shown only when its kind is chosen and its id
    // is set.
    p.IsikuNimi = QStringLiteral("Mari Maasikas");
    p.KlassId = c.klassId;
    p.KlassiNimi = QStringLiteral("Kontor");
    p.IsikuTyyp = c.tyyp;
    p.JuhatNoukLiige = c.liige;
    return p;
}

TEST(PersonFilter, ConditionsJoinsAndTextsOfTheChoice) {
    // A class is tested with EXISTS directly on H.I_K_ID, so it needs no join, and a person adds
    // no extra rows to the caller's query. The leading AND is the prefix passed in the loop below.
    const QString klass = QStringLiteral(" AND EXISTS (SELECT ISIKU_K_KLASS.I_K_KLASS_ID FROM ISIKU_K_KLASS "
                                         "WHERE ISIKU_K_KLASS.I_K_ID = H.I_K_ID AND "
                                         "ISIKU_K_KLASS.I_K_KLASS_ID = :ISIKFILT_KLASS_ID)");
    // Written without a prefix because two cases put it after different text. COALESCE makes an
    // unset flag count as not a member; a bare comparison with 0 would drop persons whose flags
    // are NULL.
    const QString neither = QStringLiteral(
        "(COALESCE(ISIKU_KAARDID.JUHATUSE_LIIGE, 0) = 0 AND COALESCE(ISIKU_KAARDID.NOUKOGU_LIIGE, 0) = 0)");
    // Conditions and texts follow one order: person or class, then type, then membership. The type
    // choice is one above the stored value, as 0 means no restriction: choice 1 binds
    // ISIKU_SEOS_LIIK 0 and choice 2 binds 1. The last two cases differ in the fixed choice: a
    // fixed person drops type 2 and membership 3 from condition, join and text alike, while a
    // fixed class keeps type 1.
    const FilterCase cases[] = {
        {"nothing chosen", 0, -1, 0, 0, 0, 0, {}, {}, false, {}},
        {"one person",
         1,
         -1,
         7,
         0,
         0,
         0,
         QStringLiteral(" AND (H.I_K_ID = :ISIKFILT_I_K_ID)"),
         {{QStringLiteral("ISIKFILT_I_K_ID"), 7}},
         false,
         QStringLiteral("Isik: Mari Maasikas")},
        {"a person without id restricts nothing", 1, -1, 0, 0, 0, 0, {}, {}, false, {}},
        {"one class",
         2,
         -1,
         0,
         4,
         0,
         0,
         klass,
         {{QStringLiteral("ISIKFILT_KLASS_ID"), 4}},
         false,
         QStringLiteral("Isikuklassif: Kontor")},
        {"an id of the other kind is not used", 2, -1, 7, 0, 0, 0, {}, {}, false, {}},
        {"employees",
         0,
         -1,
         0,
         0,
         1,
         0,
         QStringLiteral(" AND (ISIKU_KAARDID.ISIKU_SEOS_LIIK = :ISIKFILT_SEOS_LIIK)"),
         {{QStringLiteral("ISIKFILT_SEOS_LIIK"), 0}},
         true,
         QStringLiteral("Isiku tüüp: Töötajad")},
        {"others",
         0,
         -1,
         0,
         0,
         2,
         0,
         QStringLiteral(" AND (ISIKU_KAARDID.ISIKU_SEOS_LIIK = :ISIKFILT_SEOS_LIIK)"),
         {{QStringLiteral("ISIKFILT_SEOS_LIIK"), 1}},
         true,
         QStringLiteral("Isiku tüüp: Muud")},
        {"board or council",
         0,
         -1,
         0,
         0,
         0,
         1,
         QStringLiteral(" AND (ISIKU_KAARDID.JUHATUSE_LIIGE = 1 OR ISIKU_KAARDID.NOUKOGU_LIIGE = 1)"),
         {},
         true,
         QStringLiteral("Juhatuse / nõukogu liikmelisus: Juhatus või nõukogu")},
        {"board",
         0,
         -1,
         0,
         0,
         0,
         2,
         QStringLiteral(" AND (ISIKU_KAARDID.JUHATUSE_LIIGE = 1)"),
         {},
         true,
         QStringLiteral("Juhatuse / nõukogu liikmelisus: Juhatus")},
        {"council",
         0,
         -1,
         0,
         0,
         0,
         3,
         QStringLiteral(" AND (ISIKU_KAARDID.NOUKOGU_LIIGE = 1)"),
         {},
         true,
         QStringLiteral("Juhatuse / nõukogu liikmelisus: Nõukogu")},
        {"neither alone, with the caller's prefix",
         0,
         -1,
         0,
         0,
         0,
         4,
         QStringLiteral(" AND ") + neither,
         {},
         true,
         QStringLiteral("Juhatuse / nõukogu liikmelisus: Ei ole")},
        {"everything, in order",
         1,
         -1,
         7,
         0,
         1,
         4,
         QStringLiteral(" AND (H.I_K_ID = :ISIKFILT_I_K_ID) AND (ISIKU_KAARDID.ISIKU_SEOS_LIIK = "
                        ":ISIKFILT_SEOS_LIIK) AND ") +
             neither,
         {{QStringLiteral("ISIKFILT_I_K_ID"), 7}, {QStringLiteral("ISIKFILT_SEOS_LIIK"), 0}},
         true,
         QStringLiteral("Isik: Mari Maasikas; Isiku tüüp: Töötajad; Juhatuse / nõukogu liikmelisus: Ei ole")},
        {"one fixed person ignores the earlier type and membership",
         1,
         1,
         7,
         0,
         2,
         3,
         QStringLiteral(" AND (H.I_K_ID = :ISIKFILT_I_K_ID)"),
         {{QStringLiteral("ISIKFILT_I_K_ID"), 7}},
         false,
         QStringLiteral("Isik: Mari Maasikas")},
        {"a fixed class keeps type and membership",
         2,
         2,
         0,
         4,
         1,
         0,
         klass + QStringLiteral(" AND (ISIKU_KAARDID.ISIKU_SEOS_LIIK = :ISIKFILT_SEOS_LIIK)"),
         {{QStringLiteral("ISIKFILT_KLASS_ID"), 4}, {QStringLiteral("ISIKFILT_SEOS_LIIK"), 0}},
         true,
         QStringLiteral("Isikuklassif: Kontor; Isiku tüüp: Töötajad")},
    };
    for (const FilterCase& c : cases) {
        const TPalgaPerArvutParams p = paramsOf(c);
        // With AND as the prefix the result can be appended to a WHERE that already has a
        // condition, and an empty result leaves that statement as it was.
        const zq::payroll::TSqlTingimus t =
            TPalgaIsikuFilter::GetIsikuFilterSQL(p, QStringLiteral("H"), QStringLiteral(" AND "));
        EXPECT_EQ(t.sql, c.sql) << c.what;
        EXPECT_EQ(t.params, c.params) << c.what;
        // The join is expected exactly where the condition reads ISIKU_KAARDID. A caller has to
        // use both results from the same parameters, or the condition names a table its query does
        // not have.
        EXPECT_EQ(TPalgaIsikuFilter::GetIsikuFilterJoinSQL(p, QStringLiteral("H")),
                  c.join ? kJoin : QString())
            << c.what;
        EXPECT_EQ(TPalgaIsikuFilter::GetIsikuFilterTekst(p, QStringLiteral("; ")), c.text) << c.what;
    }
}

TEST(PersonFilter, TheFirstConditionTakesThePrefixAndTheTableMustBeAName) {
    TPalgaPerArvutParams p;
    p.IsikuValik = 1;
    p.IsikId = 3;
    EXPECT_EQ(
        TPalgaIsikuFilter::GetIsikuFilterSQL(p, QStringLiteral("PALGA_AK_HEAD"), QStringLiteral("WHERE "))
            .sql,
        QStringLiteral("WHERE (PALGA_AK_HEAD.I_K_ID = :ISIKFILT_I_K_ID)"));
    // The table name is written into the SQL and cannot be bound as a parameter, so anything but a
    // plain name must throw before a statement is built.
    EXPECT_THROW(TPalgaIsikuFilter::GetIsikuFilterSQL(p, QStringLiteral("H WHERE 1=1 OR H"), {}),
                 zq::util::EZQError);
    EXPECT_THROW(TPalgaIsikuFilter::GetIsikuFilterJoinSQL(p, QStringLiteral("H;")), zq::util::EZQError);
}

TEST(PersonFilter, TextsAreJoinedWithTheSeparator) {
    // The separator stands only between two texts that are not empty, so a list built up step by
    // step neither starts nor ends with one.
    EXPECT_EQ(TPalgaIsikuFilter::LisaEraldajaga({}, QStringLiteral("b"), QStringLiteral(", ")),
              QStringLiteral("b"));
    EXPECT_EQ(TPalgaIsikuFilter::LisaEraldajaga(QStringLiteral("a"), {}, QStringLiteral(", ")),
              QStringLiteral("a"));
    EXPECT_EQ(
        TPalgaIsikuFilter::LisaEraldajaga(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral(", ")),
        QStringLiteral("a, b"));
}

TEST(PersonFilter, DefaultsComeBackButThePickerFlagsStay) {
    TPalgaPerArvutParams p;
    p.IsikuValik = 2;
    p.KlassId = 5;
    p.PPerId = 3;
    p.PerioodKohustuslik = false;
    p.FikseeritudValik = 1;
    // Set to true beforehand, so that the check after the reset can tell a kept flag from one put
    // back to its default.
    p.NaitaKinnitamata = true;
    p.SetDefaults();
    EXPECT_EQ(p.IsikuValik, 0);
    EXPECT_EQ(p.KlassId, 0);
    EXPECT_EQ(p.PPerId, 0);
    EXPECT_TRUE(p.PerioodKohustuslik);
    // The fixed choice is not among the kept fields: it returns to -1, no fixed choice, and not to
    // 0.
    EXPECT_EQ(p.FikseeritudValik, -1);
    EXPECT_TRUE(p.NaitaKinnitamata);
    EXPECT_FALSE(p.NaitaKinnitatud);
}

// The typed search: numbers and operators become checked number
// conditions, any other text a bound parameter.
TEST_F(TooPalkFirmaTest, PersonSearchBindsTheTypedText) {
    openPalk();
    const TPalgaIsikuFilter isikuFilter(zq());
    // The name conditions carry the collation of the company database, which is read here and not
    // written into the cases. The blank is added only when there is one, since %1 follows the
    // column name directly and the comparison is exact.
    QString collate = zq().GetDbCollate(zq().GetFirmaBaas()).trimmed();
    if (!collate.isEmpty())
        collate.prepend(u' ');
    struct Case {
        const char* text;
        bool classes;
        QString sql;
        QVariantMap params;
    };
    // The quote and the semicolon must come back unchanged in the parameter and appear nowhere in
    // the SQL.
    const QString typed = QStringLiteral("Maa'sikas; DROP");
    // Numbers are written into the condition and leave params empty: 3..5 becomes BETWEEN 3 AND 5.
    // A class number needs ISIKU_K_KLASS alone, while a class name also joins I_K_KLASSID, where
    // the name is kept.
    const Case cases[] = {
        {"", false, {}, {}},
        {"12", false, QStringLiteral("(H.I_K_ID = 12)"), {}},
        {"3..5", false, QStringLiteral("(H.I_K_ID BETWEEN 3 AND 5)"), {}},
        {"Maa'sikas; DROP",
         false,
         QStringLiteral("(ISIKUTE_POHI.ISIK_KOGUNIMI%1 CONTAINING :ISIKOTSI_TEKST)").arg(collate),
         {{QStringLiteral("ISIKOTSI_TEKST"), typed}}},
        {"4",
         true,
         QStringLiteral(
             "EXISTS (SELECT ISIKU_K_KLASS.I_K_KLASS_ID FROM ISIKU_K_KLASS WHERE ISIKU_K_KLASS.I_K_ID = "
             "H.I_K_ID AND (ISIKU_K_KLASS.I_K_KLASS_ID = 4))"),
         {}},
        {"Kon'tor",
         true,
         QStringLiteral("EXISTS (SELECT ISIKU_K_KLASS.I_K_KLASS_ID FROM ISIKU_K_KLASS JOIN I_K_KLASSID ON "
                        "I_K_KLASSID.I_K_KLASS_ID = ISIKU_K_KLASS.I_K_KLASS_ID WHERE ISIKU_K_KLASS.I_K_ID = "
                        "H.I_K_ID AND I_K_KLASSID.I_K_KLASS_NIMI%1 CONTAINING :ISIKOTSI_TEKST)")
             .arg(collate),
         {{QStringLiteral("ISIKOTSI_TEKST"), QStringLiteral("Kon'tor")}}},
    };
    for (const Case& c : cases) {
        const zq::payroll::TSqlTingimus t =
            isikuFilter.GetIsikuOtsinguSQL(QStringLiteral("H"), QString::fromUtf8(c.text), {}, c.classes);
        EXPECT_EQ(t.sql, c.sql) << c.text;
        EXPECT_EQ(t.params, c.params) << c.text;
    }
    // The third argument is the alias of the person table; left empty, as in the cases above, it
    // gives ISIKUTE_POHI. The condition does not join that table, so the calling query must
    // contain it under this alias.
    EXPECT_EQ(isikuFilter
                  .GetIsikuOtsinguSQL(QStringLiteral("H"), QStringLiteral("Mari"), QStringLiteral("K"), false)
                  .sql,
              QStringLiteral("(K.ISIK_KOGUNIMI%1 CONTAINING :ISIKOTSI_TEKST)").arg(collate));
}

// The name and class conditions run on the company database as they are
// given: a typed name finds its person, a class name its members.
TEST_F(TooPalkFirmaTest, PersonSearchConditionsRunOnTheCompanyDatabase) {
    exec({QStringLiteral("INSERT INTO I_K_KLASSID (I_K_KLASS_ID, I_K_KLASS_NIMI) VALUES (91, 'Laohoidjad')"),
          QStringLiteral("INSERT INTO ISIKU_K_KLASS (I_K_ID, I_K_KLASS_ID) VALUES (1, 91)")});
    openPalk();
    const TPalgaIsikuFilter isikuFilter(zq());
    struct Case {
        const char* text;
        bool classes;
        int persons;
    };
    // CONTAINING ignores case and matches any part of the name, so maasikas and laohoid are found
    // in lower case and Mari Maa across the blank. The range includes both ends: 1..3 gives three
    // persons.
    const Case cases[] = {{"maasikas", false, 1},
                          {"Mari Maa", false, 1},
                          {"zzz", false, 0},
                          {"laohoid", true, 1},
                          {"1..3", false, 3}};
    for (const Case& c : cases) {
        // ISIKUTE_POHI is both the table with I_K_ID and the default person table, so one table in
        // the FROM serves the number, name and class conditions.
        const zq::payroll::TSqlTingimus t = isikuFilter.GetIsikuOtsinguSQL(
            QStringLiteral("ISIKUTE_POHI"), QString::fromUtf8(c.text), {}, c.classes);
        SCOPED_TRACE(t.sql.toStdString());
        zq::db::Transaction tr(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        tr.start();
        zq::db::Query q(tr, QStringLiteral("SELECT COUNT(*) FROM ISIKUTE_POHI WHERE ") + t.sql);
        for (auto it = t.params.cbegin(); it != t.params.cend(); ++it)
            q.setParam(it.key(), it.value());
        // A statement the database refuses is recorded as a failure and the loop goes on, so one
        // run shows every condition that does not work; an exception let through would end the
        // test at the first.
        try {
            q.open();
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.text << ": " << e.what();
            continue;
        }
        ASSERT_TRUE(q.next()) << c.text;
        EXPECT_EQ(q.value(0).toInt(), c.persons) << c.text;
    }
}

// The person conditions run in the count of unconfirmed orders, over the
// persons' current card versions.
TEST_F(TooPalkFirmaTest, UnconfirmedOrdersCountOnlyThePersonsOfTheFilter) {
    // Person 1 becomes an employee in class 90 with unset membership flags, person 2 one of the
    // others and on the board, and each gets one order. Every filter below then has a count of 0,
    // 1 or 2 that can be read from these rows: neither finds person 1 through the NULL flags, and
    // employees on the board finds nobody, because the two conditions hold for different persons.
    exec(
        {QStringLiteral("UPDATE ISIKU_KAARDID SET ISIKU_SEOS_LIIK = 1, JUHATUSE_LIIGE = 1, NOUKOGU_LIIGE = 0 "
                        "WHERE I_K_ID = 2"),
         QStringLiteral(
             "UPDATE ISIKU_KAARDID SET ISIKU_SEOS_LIIK = 0, JUHATUSE_LIIGE = NULL, NOUKOGU_LIIGE = NULL "
             "WHERE I_K_ID = 1"),
         QStringLiteral("INSERT INTO I_K_KLASSID (I_K_KLASS_ID, I_K_KLASS_NIMI) VALUES (90, 'Kontor')"),
         QStringLiteral("INSERT INTO ISIKU_K_KLASS (I_K_ID, I_K_KLASS_ID) VALUES (1, 90)"),
         QStringLiteral(
             "INSERT INTO PALGAORDERI_HEAD (PALGAORDERI_HEAD_ID, PALGAORDERI_NR, P_PER_ID, I_K_ID, "
             "MAKSE_KUUP, STATE) VALUES (70, 70, 2, 1, '2026-12-10', 0)"),
         QStringLiteral(
             "INSERT INTO PALGAORDERI_HEAD (PALGAORDERI_HEAD_ID, PALGAORDERI_NR, P_PER_ID, I_K_ID, "
             "MAKSE_KUUP, STATE) VALUES (71, 71, 2, 2, '2026-12-10', 0)")});
    openPalk();
    struct Case {
        const char* what;
        int valik, isikId, klassId, tyyp, liige;
        int orders;
    };
    const Case cases[] = {
        {"everybody", 0, 0, 0, 0, 0, 2},
        {"one person", 1, 2, 0, 0, 0, 1},
        {"one class", 2, 0, 90, 0, 0, 1},
        {"employees", 0, 0, 0, 1, 0, 1},
        {"others", 0, 0, 0, 2, 0, 1},
        {"board", 0, 0, 0, 0, 2, 1},
        {"council", 0, 0, 0, 0, 3, 0},
        {"neither", 0, 0, 0, 0, 4, 1},
        {"others on the board", 0, 0, 0, 2, 2, 1},
        {"employees on the board", 0, 0, 0, 1, 2, 0},
    };
    for (const Case& c : cases) {
        TPalgaPerArvutParams p;
        p.IsikuValik = c.valik;
        p.IsikId = c.isikId;
        p.KlassId = c.klassId;
        p.IsikuTyyp = c.tyyp;
        p.JuhatNoukLiige = c.liige;
        // The prefix is empty and no join is passed along: the count places the condition itself
        // and has to bring in the person and card tables under the names used here.
        const zq::payroll::TSqlTingimus t =
            TPalgaIsikuFilter::GetIsikuFilterSQL(p, QStringLiteral("PALGAORDERI_HEAD"), QString());
        // The later date is passed first. Both orders are dated 10 December, between the two
        // dates, so only the person condition changes the count.
        EXPECT_EQ(palk->LoeKinnitamataOrderid(t, QDate(2026, 12, 31), QDate(2026, 12, 1)), c.orders)
            << c.what;
    }
}

// The choice texts of the report filters, unknown values included: the
// descriptions of saved filters show them and must not show a stray text.
TEST(IsikuValikuNimed, EachValueHasItsText) {
    struct Case {
        int value;
        QString tyyp, liige;
    };
    // The two lists end at different values: 3 and 4 have a text only for the membership, and 0
    // only for the type. The values -1 and 5 lie just outside both and must give an empty text.
    const Case cases[] = {
        {-1, {}, {}},
        {0, QStringLiteral("(kõik)"), {}},
        {1, QStringLiteral("Töötajad"), QStringLiteral("Juhatus või nõukogu")},
        {2, QStringLiteral("Muud"), QStringLiteral("Juhatus")},
        {3, {}, QStringLiteral("Nõukogu")},
        {4, {}, QStringLiteral("Ei ole")},
        {5, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zq::payroll::GetIsikuTyypNimi(c.value), c.tyyp) << c.value;
        EXPECT_EQ(zq::payroll::GetJuhatusNoukoguNimi(c.value), c.liige) << c.value;
    }
}

} // namespace
