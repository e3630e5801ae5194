// The posting problems list and the entry history over the demo company:
// their statements, the resolved mark the database stamps, opening the entry,
// and the versions a reader does not see.

#include "core/db/querydataset.h"
#include "finance/desktop_ui/fmkandeajalugu.h"
#include "finance/desktop_ui/fmkonterproblems.h"
#include "posting/desktop/konter_problems_sql.h"
#include "tests/finance/desktop_ui/kanne_window_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/error_of.h"

#include <QLineEdit>
#include <QRadioButton>

namespace zq::test {
namespace {

using zq::posting::TKonterProblemsSearch;

// Compares text and bound values only and runs no statement. Each line after the select is
// compared in order, so a condition moved to another line, or a user name written into the text
// instead of bound, fails here.
TEST(KonterProblemsSql, EachConditionOnALineOfItsOwnAndTheUserBound) {
    struct Case {
        const char* name;
        TKonterProblemsSearch search;
        QStringList tail; // the lines after the select
        QVariantList params;
    };
    // The first value of a search picks the status: 0 gives IS_OK=0, 1 gives IS_OK=1, 2 gives no
    // condition. The fourth picks the order: 0 by MADE, 1 by document. The date range ends up in
    // the text as BETWEEN, while O'Brien keeps its single quote because it is bound. A user of two
    // blanks counts as none, so the last case has neither WHERE nor parameter.
    const Case cases[] = {
        {"problems, a date range and a user: three conditions",
         {0, QStringLiteral("01.03.2026..31.03.2026"), QStringLiteral("O'Brien"), 0, QStringLiteral(".")},
         {QStringLiteral("WHERE IS_OK=0"),
          QStringLiteral("AND (CAST(MADE AS DATE) BETWEEN '01.03.2026' AND '31.03.2026')"),
          QStringLiteral("AND MADE_BY = CAST(:S1 AS VARCHAR(7))"), QStringLiteral("ORDER BY MADE")},
         {QStringLiteral("O'Brien")}},
        {"resolved ones by document",
         {1, {}, {}, 1, {}},
         {QStringLiteral("WHERE IS_OK=1"), QStringLiteral("ORDER BY DOK_KLASS, DOK_TYYP_KOOD, DOK_NR, MADE")},
         {}},
        {"all of them", {2, {}, QStringLiteral("  "), 0, {}}, {QStringLiteral("ORDER BY MADE")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const zq::db::SearchSelect s = zq::posting::konterProblemsSql(c.search);
        // Only the start of the select list is fixed, so columns can be added behind these two
        // without touching the test.
        EXPECT_TRUE(s.lines.first().startsWith(QStringLiteral("select KONTER_PROB_ID, DOK_KLASS")));
        EXPECT_EQ(s.lines.mid(1), c.tail) << s.sql().toStdString();
        EXPECT_EQ(QVariantList(s.params.values()), c.params);
    }
    // A typed criterion that is no date filter makes no statement.
    std::string err;
    // Assigned inside the lambda only if the call returns, so its being empty afterwards shows
    // that the error came before there was a statement.
    QString sqlText;
    err = ErrorOf([&] {
        sqlText =
            zq::posting::konterProblemsSql({2, QStringLiteral("1)OR(1=1"), {}, 0, QStringLiteral(".")}).sql();
    });
    EXPECT_NE(err.find("ei ole sobiv"), std::string::npos) << err;
    EXPECT_TRUE(sqlText.isEmpty());
}

// The second argument is the mode: 0 leaves the single select line, 1 adds the state condition as
// the last line. The condition has its states in the text, so the entry number 7 stays the one
// bound value.
TEST(KandeAjaluguSql, AReaderDoesNotSeeVersionsBeingEditedOrNew) {
    EXPECT_EQ(zq::posting::kandeAjaluguSql(7, 0).lines.size(), 1);
    EXPECT_EQ(zq::posting::kandeAjaluguSql(7, 1).lines.last(), QStringLiteral("WHERE STATE NOT IN (3, 5)"));
    EXPECT_EQ(zq::posting::kandeAjaluguSql(7, 1).params.values(), QVariantList{7});
}

// The main window's side of the list: the entries asked for.
class EntryOpener : public zq::finance::TKanneWindowHost {
public:
    bool IsReader() const override { return false; }
    bool IsAdminUser() const override { return false; }
    zq::finance::TKanneWindowPreferences Preferences() const override { return {}; }
    bool HasBufferedKanne() const override { return false; }
    void CopyKanneToBuffer(zq::journal::TdmKanne&) override {}
    void PasteKanneFromBuffer(zq::journal::TdmKanne&) override {}
    // Records the head id and opens nothing, so a test can compare exactly which entries were
    // asked for and how often.
    void ShowKanne(int headId, int) override { opened << headId; }
    int OpenKanneCopy(int, int, bool, int) override { return 0; }
    int OpenKanneStorno(int, int, int) override { return 0; }
    void NewKanne() override {}
    zq::finance::TfmKanne* FindStornoWindow(int) override { return nullptr; }
    void RefreshKanneWindow(int) override {}
    QList<int> opened;
};

// The opener is lent to the list by pointer. The lists are locals of the test bodies, so they are
// gone before this member is.
class PostingProblems : public KanneWindowTest {
protected:
    // The transaction is set before AfterConstruction, and the returned pointer owns the window.
    // Call search() before reading any rows.
    std::unique_ptr<zq::finance::TfmKonteerProblems> openList() {
        auto w = std::make_unique<zq::finance::TfmKonteerProblems>(set.services, nullptr, &opener);
        w->SetTransaction(&zq().trBaasAndmed());
        w->AfterConstruction();
        return w;
    }
    // naita is the index of the radio button: 0 unresolved, 1 resolved, 2 all. The user field is
    // written on every call, so leaving the argument out clears a name typed by an earlier search.
    void search(zq::finance::TfmKonteerProblems& w, int naita, const QString& user = {}) {
        w.NaitaOkItems.at(naita)->setChecked(true);
        zq::test::child<QLineEdit>(w, QStringLiteral("edUser"))->setText(user);
        w.RunQuery(true);
    }
    // Counts by walking to the end and then returns to the first record. The callers read values
    // or press the mark button right after, and both need a current record.
    int rows(zq::finance::TfmKonteerProblems& w) {
        zq::db::DataSet* ds = w.GetDataSet();
        int n = 0;
        for (ds->first(); !ds->eof(); ds->next())
            ++n;
        ds->first();
        return n;
    }
    EntryOpener opener;
    QList<int>& opened = opener.opened;
};

// Follows demo record 3341 from the unresolved list to the resolved one and presses the mark in
// both, then once more with no record listed.
TEST_F(PostingProblems, MarkedResolvedOnceWithTheDatabasesStamp) {
    auto w = openList();
    search(*w, 0);
    ASSERT_EQ(rows(*w), 1);
    EXPECT_EQ(w->GetDataSet()->value(QStringLiteral("KONTER_PROB_ID")).toInt(), 3341);
    // Checked first because the later comparison with madeBy would also pass if both sides were
    // null.
    EXPECT_FALSE(
        value(QStringLiteral("SELECT MADE_BY FROM KONTER_PROB WHERE KONTER_PROB_ID = 3341")).isNull());
    const QVariant madeBy =
        value(QStringLiteral("SELECT MADE_BY FROM KONTER_PROB WHERE KONTER_PROB_ID = 3341"));
    w->btMargiOkClick();
    EXPECT_EQ(value(QStringLiteral("SELECT IS_OK FROM KONTER_PROB WHERE KONTER_PROB_ID = 3341")).toInt(), 1);
    EXPECT_FALSE(
        value(QStringLiteral("SELECT OK_MADE FROM KONTER_PROB WHERE KONTER_PROB_ID = 3341")).isNull());
    EXPECT_FALSE(
        value(QStringLiteral("SELECT OK_MADE_BY FROM KONTER_PROB WHERE KONTER_PROB_ID = 3341")).isNull());
    // Resolving fills OK_MADE and OK_MADE_BY only; who made the problem record stays as it was.
    EXPECT_EQ(value(QStringLiteral("SELECT MADE_BY FROM KONTER_PROB WHERE KONTER_PROB_ID = 3341")), madeBy);
    const QVariant stamp =
        value(QStringLiteral("SELECT OK_MADE FROM KONTER_PROB WHERE KONTER_PROB_ID = 3341"));

    // Among the resolved ones the mark changes nothing.
    search(*w, 1);
    ASSERT_EQ(rows(*w), 1);
    w->btMargiOkClick();
    EXPECT_EQ(value(QStringLiteral("SELECT OK_MADE FROM KONTER_PROB WHERE KONTER_PROB_ID = 3341")), stamp);
    search(*w, 0);
    // The only unresolved record has moved to the other list, so the next click finds no current
    // record.
    EXPECT_EQ(rows(*w), 0);
    w->btMargiOkClick(); // an empty list: nothing
}

// Record 3341 starts without a KANNE_ID, so the first click gives a message and the opener is not
// called.
TEST_F(PostingProblems, TheEntryOpensWhenItIsKnown) {
    auto w = openList();
    search(*w, 2);
    w->btAvaKanneClick();
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Kanne pole teada")});
    EXPECT_TRUE(opened.isEmpty());
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE KONTER_PROB SET KANNE_ID = 1001 WHERE KONTER_PROB_ID = 3341")});
    // Searched again because the rows fetched before the update still hold the empty KANNE_ID.
    search(*w, 2);
    w->btAvaKanneClick();
    EXPECT_EQ(opened, QList<int>{1001});
}

// Searches with status 2, where 3341 would be listed too, so one row shows that the user condition
// did the narrowing.
TEST_F(PostingProblems, AUserNameWithAQuoteIsSearchedLiterally) {
    // The doubled quote is SQL's way of writing one, so O'Brien is stored. It has seven characters
    // and just fits the VARCHAR(7) the statement casts to.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO KONTER_PROB (KONTER_PROB_ID, DOK_KLASS, ERR_DESC, IS_OK, "
                                "MADE_BY) VALUES (3342, 1, 'Kassa', 0, 'O''Brien')")});
    auto w = openList();
    search(*w, 2, QStringLiteral("O'Brien"));
    ASSERT_EQ(rows(*w), 1);
    EXPECT_EQ(w->GetDataSet()->value(QStringLiteral("KONTER_PROB_ID")).toInt(), 3342);
    // As part of the statement this would be true for every row; as a bound value it is merely a
    // name nobody has.
    search(*w, 2, QStringLiteral("x' OR '1'='1"));
    EXPECT_EQ(rows(*w), 0);
}

class EntryHistory : public KanneWindowTest {
protected:
    // The demo entry number whose first version has the explanation.
    int kandeNr(const QString& selgitus) {
        // A missing entry gives a null value and so 0, which the ASSERT_GT checks in the test
        // catch.
        return value(QStringLiteral("SELECT KANDE_NR FROM KANDE_HEAD WHERE KANDE_SELGITUS = :S"),
                     {{QStringLiteral("S"), selgitus}})
            .toInt();
    }
    // The versions the window lists: "VERSIOON:STATE".
    QStringList versions(int nr, int mode, zq::finance::TfmKandeAjalugu** keep = nullptr) {
        // Deleted at the end unless keep is given; then the caller owns the window.
        auto* w =
            new zq::finance::TfmKandeAjalugu(set.services, nullptr, mode, nr, true, &zq().trBaasAndmed());
        w->AfterConstruction();
        w->RunQuery(true);
        QStringList out;
        zq::db::DataSet* ds = w->GetDataSet();
        for (ds->first(); !ds->eof(); ds->next())
            out << ds->value(QStringLiteral("VERSIOON")).toString() + u':' +
                       ds->value(QStringLiteral("STATE")).toString();
        // Puts a kept window on its first version, which is the one SetResult() takes in the test.
        ds->first();
        if (keep)
            *keep = w;
        else
            delete w;
        return out;
    }
};

TEST_F(EntryHistory, AReaderSeesNeitherEditedNorNewVersions) {
    const int corrected = kandeNr(QStringLiteral("Kontoritarbed"));
    const int unfinished = kandeNr(QStringLiteral("Lähetuskulud (pooleli)"));
    ASSERT_GT(corrected, 0);
    ASSERT_GT(unfinished, 0);
    EXPECT_EQ(versions(corrected, 0), (QStringList{QStringLiteral("1:1"), QStringLiteral("2:0")}));
    EXPECT_EQ(versions(corrected, 1), (QStringList{QStringLiteral("1:1"), QStringLiteral("2:0")}));
    // The one version has state 5, which the reader's condition leaves out, so mode 1 lists
    // nothing. The corrected entry has states 1 and 0 and looks the same in both modes.
    EXPECT_EQ(versions(unfinished, 0), QStringList{QStringLiteral("1:5")});
    EXPECT_EQ(versions(unfinished, 1), QStringList());

    zq::finance::TfmKandeAjalugu* w = nullptr;
    // Called for the window only; the returned list is not needed.
    versions(corrected, 0, &w);
    std::unique_ptr<zq::finance::TfmKandeAjalugu> owned(w);
    // Stays -1 until SetResult() takes over the current record, here version 1.
    EXPECT_EQ(w->ResultHeadId, -1);
    w->SetResult();
    EXPECT_EQ(w->ResultVersioon, 1);
    EXPECT_EQ(w->ResultHeadId,
              value(QStringLiteral("SELECT HEAD_ID FROM KANDE_HEAD WHERE KANDE_NR = :N AND VERSIOON = 1"),
                    {{QStringLiteral("N"), corrected}})
                  .toInt());
    // Without the window installed the broker opens nothing.
    EXPECT_EQ(broker->ShowKandeAjalugu(corrected, zq().trBaasAndmed()), -1);
}

} // namespace
} // namespace zq::test
