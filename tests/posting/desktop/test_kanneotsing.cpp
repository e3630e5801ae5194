// The entry search's statement: which table drives it, the typed criteria as
// bound values, and what it finds in a company's journal; and files dropped
// on an entry as its attached documents.
#include "tests/posting/desktop/desktop_fixture.h"

#include "core/db/query.h"
#include "core/util/error.h"
#include "posting/desktop/kanneotsing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq::posting;

namespace {

// Puts six entries with known head ids into the journal, so that a criterion can be checked by the
// list of ids it returns. entry() writes them during SetUp(); found() turns a search into a
// statement, runs it and returns the ids. Tests that look only at the statement or at a refusal
// call BuildKanneOtsingSelect() directly. Several cases share these rows, so changing one date,
// amount or account here can change more than one expected list.
class KanneOtsing : public zq::test::DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        // Entry 901: January by its entry date; 902 by its document date;
        // 903 by its payment date; 904 in February, with a quote in its
        // head's explanation; 905 corrected (version 1) and valid (version 2).
        entry(901, 901, 1, 0, "2021-01-15", "2020-12-01", nullptr, "Kontorikaup", "1200", "100", "0", "0",
              "0", "Paber");
        // The entry date lies in December and the document date is the last day of January, so a
        // January range finds 902 only if it compares document dates and includes its end. The
        // amount 100 stands in a different column in each of 901 to 904, which lets one typed
        // amount prove that all four columns are searched.
        entry(902, 902, 1, 0, "2020-12-30", "2021-01-31", nullptr, "Rent", "2000", "0", "100", "0", "0",
              "Üür");
        // The payment date is the first day of January while the other two dates lie in February,
        // so this entry tests the start of the range and the payment date at once.
        entry(903, 903, 1, 0, "2021-02-03", "2021-02-03", "2021-01-01", "Teenus", "3000", "0", "0", "100",
              "0", "Teenus");
        entry(904, 904, 1, 0, "2021-02-10", "2021-02-10", nullptr, "Arve O'Neill OÜ", "1200", "0", "0", "0",
              "100", "Müük");
        // Both versions carry number 905 and the same date; head id, version and state tell them
        // apart. The debit of 55.5 lies below the limit of 60 used by a later case, and the 66 of
        // version 2 lies above it.
        entry(905, 905, 1, 1, "2021-03-01", "2021-03-01", nullptr, "Vana", "4000", "55.5", "0", "0", "0",
              "Vana");
        entry(906, 905, 2, 0, "2021-03-01", "2021-03-01", nullptr, "Uus", "4000", "66", "0", "0", "0", "Uus");
    }

    // Writes one head and a single row under it. The row insert names no number, state or date,
    // yet an account search filters and sorts on those columns of KANDE_READ, so the tests rely on
    // the database filling them in for the row.
    void entry(int headId, int nr, int versioon, int state, const char* kuup, const char* dokKuup,
               const char* makseKuup, const char* selgitus, const char* konto, const char* d, const char* k,
               const char* dVal, const char* kVal, const char* reaSelgitus) {
        // One set of parameters serves both statements: each names only some of them, and :ID ties
        // the row to its head. A null makseKuup becomes an empty QVariant, which stores no payment
        // date. The explanations are read as UTF-8 because they hold letters such as ü.
        zq::test::execAsOwner(
            sysFirma,
            {QStringLiteral(
                 "INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, DOK_KUUP, "
                 "MAKSE_KUUP, KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD) VALUES (:ID, :NR, :V, :S, :KUUP, "
                 ":DOK, :MAKSE, :SELG, 'EUR', 'EUR')"),
             QStringLiteral(
                 "INSERT INTO KANDE_READ (HEAD_ID, KONTO_NR, D_SUM, K_SUM, D_SUM_VAL, K_SUM_VAL, "
                 "VAL_KOOD, PVAL_KOOD, REA_SELGITUS) VALUES (:ID, :KONTO, :D, :K, :DV, :KV, 'EUR', "
                 "'EUR', :RSELG)")},
            {{QStringLiteral("ID"), headId},
             {QStringLiteral("NR"), nr},
             {QStringLiteral("V"), versioon},
             {QStringLiteral("S"), state},
             {QStringLiteral("KUUP"), QDate::fromString(QLatin1String(kuup), Qt::ISODate)},
             {QStringLiteral("DOK"), QDate::fromString(QLatin1String(dokKuup), Qt::ISODate)},
             {QStringLiteral("MAKSE"),
              makseKuup ? QVariant(QDate::fromString(QLatin1String(makseKuup), Qt::ISODate)) : QVariant()},
             {QStringLiteral("SELG"), QString::fromUtf8(selgitus)},
             {QStringLiteral("KONTO"), QString::fromLatin1(konto)},
             {QStringLiteral("D"), QVariant::fromValue(zq::Decimal::fromString(QString::fromLatin1(d)))},
             {QStringLiteral("K"), QVariant::fromValue(zq::Decimal::fromString(QString::fromLatin1(k)))},
             {QStringLiteral("DV"), QVariant::fromValue(zq::Decimal::fromString(QString::fromLatin1(dVal)))},
             {QStringLiteral("KV"), QVariant::fromValue(zq::Decimal::fromString(QString::fromLatin1(kVal)))},
             {QStringLiteral("RSELG"), QString::fromUtf8(reaSelgitus)}});
    }

    // The head ids the statement finds among the test's entries (9xx), in its order.
    QList<int> found(TKanneOtsing s) {
        // Text is compared under the collation of the company's database, so it has to be set
        // before the statement is built. The tests that only compare statement text leave it
        // unset.
        s.collate = zq().GetDbCollate(zq().GetFirmaBaas());
        const TKanneOtsingSelect select = BuildKanneOtsingSelect(s);
        // Declared before the query, so the query is destroyed first and never outlives its
        // transaction.
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.start();
        zq::db::Query q(tr, select.sql());
        // The builder names the parameters itself (:S1, :S2 and so on), so they are bound by key
        // and not by position.
        for (auto it = select.params.cbegin(); it != select.params.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        QList<int> ids;
        // The first column is the head id whether the statement reads from KANDE_HEAD or
        // KANDE_READ. The demo company has entries of its own, which the range 900 to 999 leaves
        // out, so an expected list need not know them.
        while (q.next())
            if (const int id = q.value(0).toInt(); id >= 900 && id < 1000)
                ids << id;
        return ids;
    }
};

// Compares the built statement line by line without running it. A criterion on the account alone
// can be answered from KANDE_READ, which then also supplies the state, number and dates. Once the
// explanation is asked for too, KANDE_HEAD drives the statement, since that text may stand in the
// head or in a row. Both joined forms use DISTINCT, because an entry with two matching rows would
// otherwise be listed twice.
TEST_F(KanneOtsing, TheStatementReadsTheHeadAloneUnlessRowsAreAsked) {
    struct Case {
        const char* name;
        TKanneOtsing search;
        QStringList expected;
    };
    TKanneOtsing none;
    TKanneOtsing konto;
    konto.konto = QStringLiteral("1200");
    // A copy, so this search carries the account 1200 as well as the explanation.
    TKanneOtsing kontoSelgitus = konto;
    // Bound once as :S2 and compared with both the row's and the head's explanation. "1200" and
    // "rent" each have four characters, and both are expected as VARCHAR(4).
    kontoSelgitus.selgitus = QStringLiteral("rent");
    TKanneOtsing allVersions;
    // With corrected versions let in, the state condition goes, and as nothing else is typed the
    // expected statement has no WHERE at all. The version then joins the sort, to order entries
    // that share date and number.
    allVersions.ainultKehtivad = false;
    allVersions.sort = KanneOtsingSort::KuupAsc;
    const Case cases[] = {
        {"none",
         none,
         {QStringLiteral(
              "SELECT KANDE_HEAD.HEAD_ID, KANDE_HEAD.VERSIOON, KANDE_HEAD.STATE, KANDE_HEAD.KANDE_NR,"),
          QStringLiteral(
              "KANDE_HEAD.KANDE_KUUP, KANDE_HEAD.MAKSE_KUUP, KANDE_HEAD.DOK_TYYP, KANDE_HEAD.DOK_NR, "
              "KANDE_HEAD.DOK_TEG_NR, KANDE_HEAD.KANDE_SELGITUS"),
          QStringLiteral("FROM KANDE_HEAD"), QStringLiteral("WHERE KANDE_HEAD.STATE = 0"),
          QStringLiteral("ORDER BY KANDE_HEAD.KANDE_NR DESC, KANDE_HEAD.KANDE_KUUP DESC")}},
        {"account",
         konto,
         {QStringLiteral("SELECT DISTINCT KANDE_READ.HEAD_ID, KANDE_HEAD.VERSIOON, KANDE_READ.STATE, "
                         "KANDE_READ.KANDE_NR,"),
          QStringLiteral(
              "KANDE_READ.KANDE_KUUP, KANDE_READ.MAKSE_KUUP, KANDE_READ.DOK_TYYP, KANDE_READ.DOK_NR, "
              "KANDE_READ.DOK_TEG_NR, KANDE_HEAD.KANDE_SELGITUS"),
          QStringLiteral("FROM KANDE_READ"),
          QStringLiteral("JOIN KANDE_HEAD ON KANDE_READ.HEAD_ID = KANDE_HEAD.HEAD_ID"),
          QStringLiteral("WHERE (KANDE_READ.KONTO_NR = CAST(:S1 AS VARCHAR(4)))"),
          QStringLiteral("AND KANDE_READ.STATE = 0"),
          QStringLiteral("ORDER BY KANDE_READ.KANDE_NR DESC, KANDE_READ.KANDE_KUUP DESC")}},
        {"account and explanation",
         kontoSelgitus,
         {QStringLiteral("SELECT DISTINCT KANDE_HEAD.HEAD_ID, KANDE_HEAD.VERSIOON, KANDE_HEAD.STATE, "
                         "KANDE_HEAD.KANDE_NR,"),
          QStringLiteral(
              "KANDE_HEAD.KANDE_KUUP, KANDE_HEAD.MAKSE_KUUP, KANDE_HEAD.DOK_TYYP, KANDE_HEAD.DOK_NR, "
              "KANDE_HEAD.DOK_TEG_NR, KANDE_HEAD.KANDE_SELGITUS"),
          QStringLiteral("FROM KANDE_HEAD"),
          QStringLiteral("JOIN KANDE_READ ON KANDE_READ.HEAD_ID = KANDE_HEAD.HEAD_ID"),
          QStringLiteral("WHERE (KANDE_READ.KONTO_NR = CAST(:S1 AS VARCHAR(4)))"), QStringLiteral("AND ( "),
          QStringLiteral("KANDE_READ.REA_SELGITUS CONTAINING CAST(:S2 AS VARCHAR(4))"), QStringLiteral("OR"),
          QStringLiteral("KANDE_HEAD.KANDE_SELGITUS CONTAINING CAST(:S2 AS VARCHAR(4))"), QStringLiteral(")"),
          QStringLiteral("AND KANDE_HEAD.STATE = 0"),
          QStringLiteral("ORDER BY KANDE_HEAD.KANDE_NR DESC, KANDE_HEAD.KANDE_KUUP DESC")}},
        {"every version",
         allVersions,
         {QStringLiteral(
              "SELECT KANDE_HEAD.HEAD_ID, KANDE_HEAD.VERSIOON, KANDE_HEAD.STATE, KANDE_HEAD.KANDE_NR,"),
          QStringLiteral(
              "KANDE_HEAD.KANDE_KUUP, KANDE_HEAD.MAKSE_KUUP, KANDE_HEAD.DOK_TYYP, KANDE_HEAD.DOK_NR, "
              "KANDE_HEAD.DOK_TEG_NR, KANDE_HEAD.KANDE_SELGITUS"),
          QStringLiteral("FROM KANDE_HEAD"),
          QStringLiteral(
              "ORDER BY KANDE_HEAD.KANDE_KUUP ASC, KANDE_HEAD.KANDE_NR ASC, KANDE_HEAD.VERSIOON")}},
    };
    for (const Case& c : cases) {
        // The order of the lines counts as well as their text, so moving a condition to another
        // line fails the test even if the SQL means the same.
        const TKanneOtsingSelect select = BuildKanneOtsingSelect(c.search);
        EXPECT_EQ(select.lines, c.expected) << c.name;
    }
}

// Runs each search against the journal and compares both the ids and their order. In the first
// case 906 comes first because its number is 905, the highest; 905 itself is left out because its
// state is 1. The January range finds 901 by entry date, 902 by document date and 903 by payment
// date, but not 904. Excluded numbers must all hold together: joined as alternatives,
// "<>901;<>902" would let every entry through.
TEST_F(KanneOtsing, TypedCriteriaFindTheirEntries) {
    struct Case {
        const char* name;
        // Changes a default search, so a case states only the criterion it is about.
        std::function<void(TKanneOtsing&)> type;
        QList<int> expected;
    };
    // The limits from the point read as 0.5 and -0.5. Entries 902 to 904 have a debit of 0, so
    // ">.5" leaves them out and ">-.5" brings them in.
    const Case cases[] = {
        {"none: every valid entry, newest number first", [](TKanneOtsing&) {}, {906, 904, 903, 902, 901}},
        {"account", [](TKanneOtsing& s) { s.konto = QStringLiteral("1200"); }, {904, 901}},
        {"accounts as alternatives",
         [](TKanneOtsing& s) { s.konto = QStringLiteral("1200;3000"); },
         {904, 903, 901}},
        {"explanation of a row", [](TKanneOtsing& s) { s.selgitus = QStringLiteral("üür"); }, {902}},
        {"explanation of the head", [](TKanneOtsing& s) { s.selgitus = QStringLiteral("kontori"); }, {901}},
        {"a quote is found as a quote",
         [](TKanneOtsing& s) { s.selgitus = QStringLiteral("O'Neill"); },
         {904}},
        {"date range: entry, document or payment date",
         [](TKanneOtsing& s) { s.kuupaev = QStringLiteral("01.01.2021..31.01.2021"); },
         {903, 902, 901}},
        {"any amount: debit, credit or in currency",
         [](TKanneOtsing& s) { s.moniSumma = QStringLiteral("100"); },
         {904, 903, 902, 901}},
        {"debit above", [](TKanneOtsing& s) { s.deebet = QStringLiteral(">60"); }, {906, 901}},
        {"an amount typed from its point",
         [](TKanneOtsing& s) { s.deebet = QStringLiteral(">.5"); },
         {906, 901}},
        {"a negative amount from its point",
         [](TKanneOtsing& s) { s.deebet = QStringLiteral(">-.5"); },
         {906, 904, 903, 902, 901}},
        {"entry numbers excluded",
         [](TKanneOtsing& s) { s.kandeNr = QStringLiteral("<>901;<>902"); },
         {906, 904, 903}},
        {"every version, by date then version",
         [](TKanneOtsing& s) {
             // Without this the state condition would drop 905. As 905 and 906 share number and
             // date, their order rests on the version, 1 before 2.
             s.ainultKehtivad = false;
             s.kandeNr = QStringLiteral("905");
         },
         {905, 906}},
        {"typed text cannot widen the search",
         [](TKanneOtsing& s) { s.konto = QStringLiteral("1)OR(1=1"); },
         {}},
    };
    for (const Case& c : cases) {
        // A fresh search for each case, so no criterion carries over into the next one.
        TKanneOtsing s;
        c.type(s);
        EXPECT_EQ(found(s), c.expected) << c.name;
    }
}

// Checks that a typed amount reaches the statement only as a parameter. For ".2" the bound value
// is 0.2 and the condition reads D_SUM = :S1, whatever sign or missing zero was typed.
TEST_F(KanneOtsing, TypedAmountsAreBoundNotSpliced) {
    // amount as typed, the value bound; the statement keeps no digit of it
    struct Case {
        const char* typed;
        const char* bound;
    } const cases[] = {
        {".2", "0.2"}, {"-.125", "-0.125"}, {"+.5", "0.5"}, {"7", "7"}, {"-3.25", "-3.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TKanneOtsing s;
        s.deebet = QString::fromLatin1(c.typed);
        const TKanneOtsingSelect select = BuildKanneOtsingSelect(s);
        // Asserted and not just expected, because first() below needs a non-empty map.
        ASSERT_EQ(select.params.size(), 1);
        const auto value = zq::Decimal::fromVariant(select.params.first());
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, zq::Decimal::fromString(QString::fromLatin1(c.bound)));
        // Takes what follows the first WHERE and cuts it at the line end, so the state condition
        // on the next line stays out of the comparison. The space after WHERE remains, hence the
        // leading space in the expected text.
        const QString where = select.sql().section(QStringLiteral("WHERE"), 1).section(u'\n', 0, 0);
        EXPECT_EQ(where, QStringLiteral(" (D_SUM = :S1)"));
    }
}

// The refusal comes while the statement is built, so none of these searches reaches the database.
// The text "1)OR(1=1" is refused for an entry number or sub-account but accepted for an account,
// where it is bound as text and simply finds nothing.
TEST_F(KanneOtsing, CriteriaTheConversionCannotReadAreRefused) {
    struct Case {
        const char* name;
        std::function<void(TKanneOtsing&)> type;
        const char* message;
    };
    const Case cases[] = {
        {"an expression in a number", [](TKanneOtsing& s) { s.kandeNr = QStringLiteral("1)OR(1=1"); },
         "VIGA: '1)OR(1=1' ei ole sobiv"},
        {"an expression in a sub-account", [](TKanneOtsing& s) { s.allkonto = QStringLiteral("1)OR(1=1"); },
         "VIGA: '1)OR(1=1' ei ole sobiv"},
        {"a range without its end", [](TKanneOtsing& s) { s.dokNr = QStringLiteral("5.."); },
         "vigane avaldis"},
        {"an operator without a value", [](TKanneOtsing& s) { s.viide = QStringLiteral(">="); },
         "vigane avaldis"},
        {"letters in an amount", [](TKanneOtsing& s) { s.moniSumma = QStringLiteral("sada"); }, "VIGA:"},
        {"an impossible date", [](TKanneOtsing& s) { s.kuupaev = QStringLiteral("31.02.2021"); }, "VIGA:"},
    };
    for (const Case& c : cases) {
        TKanneOtsing s;
        c.type(s);
        try {
            BuildKanneOtsingSelect(s);
            // Reached only if no exception came; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << c.name << ": not refused";
        } catch (const zq::util::EZQError& e) {
            // Only a part of the message is compared. For the amount and the date that is just its
            // "VIGA:" prefix, so their wording may change freely.
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message)))
                << c.name << ": " << e.message().toStdString();
        }
    }
}

// The last argument of LisaKandeManused() decides the grouping. With true the three accepted files
// become one document holding three files; with false each file gets a document of its own. The
// return value counts files, so it is 3 both times, and the tables have to be queried to tell the
// two apart.
TEST_F(KanneOtsing, DroppedFilesBecomeTheEntrysAttachedDocuments) {
    QTemporaryDir dir;
    QStringList files;
    for (const char* name : {"arve.pdf", "leping.txt", "pilt.png", "viirus.exe"}) {
        // The file closes when f goes out of scope at the end of each pass, so its content is
        // written out before the files are attached.
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("sisu");
        files << f.fileName();
    }
    const auto count = [this](const char* sql) { return value(QLatin1String(sql)).toInt(); };
    EXPECT_EQ(LisaKandeManused(zq(), 901, files, true), 3) << "the program file is skipped";
    EXPECT_EQ(count("SELECT COUNT(*) FROM ATTD_KANNE WHERE HEAD_ID = 901"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ATTD_DOCUMENT_FILE F JOIN ATTD_KANNE K ON K.ATTD_DOCUMENT_ID = "
                    "F.ATTD_DOCUMENT_ID WHERE K.HEAD_ID = 901"),
              3);
    EXPECT_EQ(LisaKandeManused(zq(), 902, files, false), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ATTD_KANNE WHERE HEAD_ID = 902"), 3);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT D.DOCUMENT_NAME) FROM ATTD_DOCUMENT D JOIN ATTD_KANNE K ON "
                    "K.ATTD_DOCUMENT_ID = D.ATTD_DOCUMENT_ID WHERE K.HEAD_ID = 902"),
              3)
        << "each document is named after its file";
    // A path that does not exist counts as 0 and leaves no empty document behind on the entry.
    EXPECT_EQ(LisaKandeManused(zq(), 903, {dir.filePath(QStringLiteral("puudub.pdf"))}, false), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ATTD_KANNE WHERE HEAD_ID = 903"), 0);
}

} // namespace
