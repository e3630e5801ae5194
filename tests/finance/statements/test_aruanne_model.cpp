/*
 * Builds report descriptions in memory and checks how their lines are owned, ordered, searched,
 * copied and renumbered. A TAruanne creates its lines through NewRida and takes them over on
 * Insert, so most tests keep plain pointers to lines that the description destroys. Lines come
 * either from addLine or from the sample stream read with loadBytes. Dependency search and
 * renumbering both work on the formula texts in Sum, where "R5:Sum1" means column 1 of the line
 * whose ReaNr is 5. The closing tests check the fixed tables of tokens, filters, groupings and
 * drill-downs that the lines refer to by number.
 */
#include "finance/statements/aru_codes.h"
#include "finance/statements/aruanne.h"
#include "finance/statements/aruanne_io.h"
#include "tests/finance/statements/aru_bytes.h"
#include "tests/support/error_of.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <memory>

using namespace zq::statements;
using zq::test::ErrorOf;
using zq::test::loadBytes;
using zq::test::saveBytes;

namespace {

// Appends a line numbered nr and fills its formulas from the first column on; {"Sum2", {}, "x"}
// sets Sum[0] and Sum[2] and leaves Sum[1] empty. The list must not be longer than Sum. The
// description owns the line after Insert, so the returned pointer is borrowed and ends with the
// description unless the line is removed first.
TAruMasterRida* addLine(TAruanne& aru, qint32 nr, std::initializer_list<QString> sums = {}) {
    auto* line = static_cast<TAruMasterRida*>(aru.NewRida());
    line->ReaNr = nr;
    int k = 0;
    for (const QString& s : sums)
        line->Sum[static_cast<size_t>(k++)] = s;
    aru.Insert(line);
    return line;
}

// A line class that counts its destructions, and a description that makes it.
int g_destroyed = 0;
// The count is a global shared by the tests, so a test that reads it sets it to 0 first. Lines are
// destroyed through base pointers, and the override on the destructor makes the compiler confirm
// that the base destructor is virtual.
class CountedLine : public TAruMasterRida {
public:
    using TAruMasterRida::TAruMasterRida;
    ~CountedLine() override { ++g_destroyed; }
};
class CountingAruanne : public TAruanne {
public:
    // Stream reading makes its lines through this factory too, so lines that were loaded are
    // counted like those inserted by hand.
    TAruRida* NewRida() override { return new CountedLine(this); }
};

// A description that shows only the lines at even indexes.
class EvenAruanne : public TAruanne {
public:
    // With five lines, indexes 0, 2 and 4 are visible, so visible position 1 is line index 2. The
    // gap lets a test tell a visible position from a line index.
    bool IsVisible(int index) const override { return index % 2 == 0; }
};

// A new description has Versioon 0, because nothing was read yet, while GetCurrentVersion already
// answers 9, the version it would be written as.
TEST(AruanneModel, NewDescriptionAndNewLineHaveTheirDefaults) {
    TAruanne aru;
    EXPECT_EQ(aru.Count(), 0);
    EXPECT_TRUE(aru.AruNimi.isEmpty());
    EXPECT_TRUE(aru.KehtivAlates.isNull());
    EXPECT_EQ(aru.KursiPaev, RateDay::Puudub);
    EXPECT_EQ(aru.Versioon, 0);
    EXPECT_FALSE(aru.IsLineContainer());
    EXPECT_EQ(aru.GetCurrentVersion(), 9);

    // The line is made but not inserted, so no description owns it and the unique_ptr has to
    // destroy it.
    std::unique_ptr<TAruRida> made(aru.NewRida());
    auto* line = dynamic_cast<TAruMasterRida*>(made.get());
    ASSERT_NE(line, nullptr);
    // The factory sets the owner at once, before any Insert.
    EXPECT_EQ(line->Owner(), &aru);
    EXPECT_EQ(line->ReaNr, 0);
    EXPECT_EQ(line->iEelmiselt, SignFilter::Koik);
    EXPECT_EQ(line->GrAlus, Grouping::EiGrupeeri);
    EXPECT_EQ(line->TeineDD, DrillDown::Puudub);
    EXPECT_FALSE(line->MuudaMark);
    EXPECT_TRUE(line->Naita);
    EXPECT_TRUE(line->NaitaNullid);
    EXPECT_FALSE(line->OnVeerutiitel);
    EXPECT_FALSE(line->Bold);
    EXPECT_FALSE(line->Italic);
    EXPECT_EQ(line->Koef, 1.0);
    // A line can hold sub-lines and says so even while it has none; the description above answers
    // false.
    EXPECT_TRUE(line->IsLineContainer());
}

TEST(AruanneModel, ClearingAndDestroyingDestroyEveryLine) {
    // Three lines go with Clear and two more with the description: 3 + 2 = 5. A line destroyed
    // twice, or one left behind, would change the sum.
    g_destroyed = 0;
    {
        CountingAruanne aru;
        for (int i = 0; i < 3; ++i)
            aru.Insert(aru.NewRida());
        aru.Clear();
        EXPECT_EQ(g_destroyed, 3);
        EXPECT_EQ(aru.Count(), 0);
        for (int i = 0; i < 2; ++i)
            aru.Insert(aru.NewRida());
    }
    // The inner block has ended here, so the destructor of the description has already run.
    EXPECT_EQ(g_destroyed, 5);
}

TEST(AruanneModel, ReadingDestroysTheOldLines) {
    g_destroyed = 0;
    CountingAruanne aru;
    aru.Insert(aru.NewRida());
    aru.Insert(aru.NewRida());
    loadBytes(aru, zq::test::sampleAruanne().bytes(9));
    // The lines just read are CountedLine objects as well, but they are still alive, so the count
    // is the two old ones.
    EXPECT_EQ(g_destroyed, 2);
    EXPECT_NE(dynamic_cast<CountedLine*>(aru.Peek(0)), nullptr);
}

TEST(AruanneModel, LinesAreKeptInOrderAndMoved) {
    TAruanne aru;
    TAruMasterRida* a = addLine(aru, 1);
    TAruMasterRida* c = addLine(aru, 3);
    auto* b = static_cast<TAruMasterRida*>(aru.NewRida());
    b->ReaNr = 2;
    // Inserting at index 1 pushes c from 1 to 2, which gives the order a, b, c.
    aru.Insert(b, 1);
    EXPECT_EQ(aru.IndexOf(b), 1);
    EXPECT_EQ(aru.lineAt(2), c);
    // An index outside 0 to Count() - 1 gives null, on both sides, so callers can test the pointer
    // instead of the range.
    EXPECT_EQ(aru.lineAt(3), nullptr);
    EXPECT_EQ(aru.lineAt(-1), nullptr);
    // The first line cannot go up and the last cannot go down; both calls answer false and leave
    // the order as it was.
    EXPECT_FALSE(aru.MoveUp(a));
    EXPECT_FALSE(aru.MoveDown(c));
    // The order is now a, c, b.
    EXPECT_TRUE(aru.MoveUp(c));
    EXPECT_EQ(aru.IndexOf(c), 1);
    // Remove takes the line out without destroying it and ownership passes to the caller, hence
    // the delete below. The pointer is still valid for the IndexOf check in between.
    EXPECT_TRUE(aru.Remove(a));
    EXPECT_EQ(aru.IndexOf(a), -1);
    delete a;
    // First sets the cursor that Next moves on, and after the last line Next gives null.
    EXPECT_EQ(aru.First(), c);
    EXPECT_EQ(aru.Next(), b);
    EXPECT_EQ(aru.Next(), nullptr);
}

TEST(AruanneModel, VisibleLinesAreIteratedAndCounted) {
    EvenAruanne aru;
    // Both ways of asking for a visible line must cope with an empty description.
    EXPECT_EQ(aru.FirstVisible(), nullptr);
    EXPECT_EQ(aru.VisibleAt(0), nullptr);
    for (int i = 0; i < 5; ++i)
        addLine(aru, 10 * i);
    // The lines stand at indexes 0 to 4, and the even ones make three.
    EXPECT_EQ(aru.VisibleCount(), 3);
    EXPECT_EQ(aru.FirstVisible(), aru.Peek(0));
    EXPECT_EQ(aru.NextVisible(), aru.Peek(2));
    // CurrentVisible reads the cursor without moving it; the following NextVisible goes on from
    // index 2 to 4.
    EXPECT_EQ(aru.CurrentVisible(), aru.Peek(2));
    EXPECT_EQ(aru.NextVisible(), aru.Peek(4));
    EXPECT_EQ(aru.NextVisible(), nullptr);
    // Past the end the iteration stays at null and does not start over.
    EXPECT_EQ(aru.NextVisible(), nullptr);
    EXPECT_EQ(aru.VisibleAt(1), aru.Peek(2));
    EXPECT_EQ(aru.VisibleAt(2), aru.Peek(4));
    // VisibleAt counts visible lines, so with three of them the positions are 0 to 2, and 3 is out
    // of range although a line with index 3 exists.
    EXPECT_EQ(aru.VisibleAt(3), nullptr);
    EXPECT_EQ(aru.VisibleAt(-1), nullptr);
    EXPECT_EQ(aru.VisibleAt(5), nullptr);

    // Without an override of IsVisible a newly made line is visible, so visible position and index
    // agree.
    TAruanne all;
    addLine(all, 1);
    EXPECT_EQ(all.VisibleCount(), 1);
    EXPECT_EQ(all.VisibleAt(0), all.Peek(0));
}

// The base class has no data of a run: it gives no columns, no title and no currency, and the
// remaining texts are answered with the method's own qualified name.
TEST(AruanneModel, BaseAnswersTheTextsOfARun) {
    const TAruanne aru;
    EXPECT_EQ(aru.ColumnCount(), 0);
    EXPECT_TRUE(aru.GetTitleString(1, 1).isEmpty());
    EXPECT_TRUE(aru.GetEsitusValuuta().isEmpty());
    EXPECT_TRUE(aru.GetEsitusValuutaStr().isEmpty());
    // Pairing each call with its own text makes a getter that answers with a neighbour's name
    // fail.
    const std::vector<std::pair<QString, QString>> named = {
        {aru.GetPeriood(), QStringLiteral("TAruMaster::GetPeriood")},
        {aru.GetVPeriood(), QStringLiteral("TAruMaster::GetVPeriood")},
        {aru.GetLeping(), QStringLiteral("TAruMaster::GetLeping")},
        {aru.GetProjekt(), QStringLiteral("TAruMaster::GetProjekt")},
        {aru.GetObjekt(), QStringLiteral("TAruMaster::GetObjekt")},
        {aru.GetAruTitle(), QStringLiteral("TAruMaster::GetAruTitle")},
        {aru.GetAlgusKuupStr(), QStringLiteral("TAruMaster::GetAlgusKuupStr")},
        {aru.GetLopuKuupStr(), QStringLiteral("TAruMaster::GetLopuKuupStr")},
        {aru.GetVPAlgusKuupStr(), QStringLiteral("TAruMaster::GetVPAlgusKuupStr")},
        {aru.GetVPLopuKuupStr(), QStringLiteral("TAruMaster::GetVPLopuKuupStr")},
        {aru.GetDetRidadeExpSummad(), QStringLiteral("TAruMaster::GetDetRidadeExpSummad")},
    };
    for (const auto& [got, want] : named)
        EXPECT_EQ(got, want);
}

TEST(AruanneModel, LineTextsFormulasAndCells) {
    TAruanne aru;
    TAruMasterRida* line = addLine(aru, 120, {QStringLiteral("Sum2"), {}, QStringLiteral("x")});
    // Index 14 is the fifteenth and last column; the list above filled indexes 0 to 2.
    line->Sum[14] = QStringLiteral("viimane");
    line->ReaString = QStringLiteral("Nõuded ostjate vastu");
    // The list text is the number, a tab and the line's text.
    EXPECT_EQ(line->GetListText(), QStringLiteral("120\tNõuded ostjate vastu"));
    // GetSumFormula counts columns from 1 while Sum counts from 0, so 1 reads Sum[0] and 15 reads
    // Sum[14]. The numbers 0 and 16 lie just outside and give an empty text.
    EXPECT_EQ(line->GetSumFormula(1), QStringLiteral("Sum2"));
    EXPECT_EQ(line->GetSumFormula(3), QStringLiteral("x"));
    EXPECT_EQ(line->GetSumFormula(15), QStringLiteral("viimane"));
    EXPECT_TRUE(line->GetSumFormula(0).isEmpty());
    EXPECT_TRUE(line->GetSumFormula(16).isEmpty());
    EXPECT_EQ(line->GetCellText(1), QStringLiteral("###"));
    const TAruRida plain(nullptr);
    EXPECT_TRUE(plain.GetListText().isEmpty());
}

// Sub-lines belong to their line, follow its owner's version and are never
// written or copied.
TEST(AruanneModel, SubLinesAreNeitherStoredNorCopied) {
    TAruanne aru;
    // A version other than 9 shows whether the line really asks its owner.
    aru.Versioon = 4;
    TAruMasterRida* line = addLine(aru, 7, {QStringLiteral("Sum1")});
    // Taken before the sub-lines exist; the stream written after two of them were inserted must
    // equal it byte for byte.
    const QByteArray before = saveBytes(aru);
    TAruRida* sub = line->NewRida();
    EXPECT_EQ(sub->Owner(), line);
    line->Insert(sub);
    line->Insert(line->NewRida());
    EXPECT_EQ(line->GetVersion(), 4);
    // For a line even the current version is the owner's 4, whereas a description answers 9 for
    // itself.
    EXPECT_EQ(line->GetCurrentVersion(), 4);
    EXPECT_EQ(saveBytes(aru), before);

    // This line has no owner to ask, so its version falls back to kAruVersion.
    TAruMasterRida copy(nullptr);
    copy.CopyFrom(*line);
    EXPECT_EQ(copy.Count(), 0);
    EXPECT_EQ(copy.GetVersion(), kAruVersion);
}

TEST(AruanneModel, CopyTakesEveryStoredFieldButTheNumber) {
    TAruanne aru;
    loadBytes(aru, zq::test::sampleAruanne().bytes(9));
    TAruMasterRida& source = *aru.lineAt(1);
    // Bold is false in a new line, so a copy that skipped the field would be noticed.
    source.Bold = true;
    TAruMasterRida copy(&aru);
    // The 99 shows that CopyFrom sets the number to 0 and does not merely leave the old one
    // standing.
    copy.ReaNr = 99;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.ReaNr, 0);
    EXPECT_EQ(copy.Koef, -1.5);
    EXPECT_EQ(copy.VabaArv, 77);
    EXPECT_TRUE(copy.Bold);
    EXPECT_TRUE(copy.Italic);
    EXPECT_EQ(copy.Filter[19], QStringLiteral("F20;1000..1099"));
    // With the number given back, the copy's record is the source's, byte
    // for byte: no stored field is left behind.
    copy.ReaNr = source.ReaNr;
    EXPECT_EQ(saveBytes(copy), saveBytes(source));
}

// A line read or written through either base reads or writes its record;
// LoadLines and SaveLines are the count and the records without the header.
TEST(AruanneModel, LineRecordsThroughEitherBaseAndTheLinesAlone) {
    TAruanne aru;
    loadBytes(aru, zq::test::sampleAruanne().bytes(9));
    TAruMasterRida& source = *aru.lineAt(1);
    const QByteArray record = saveBytes(source);
    // The line class derives from both bases, and a call through either reference must still reach
    // the line's own record.
    TAruRida& asRida = source;
    TAruMaster& asMaster = source;
    EXPECT_EQ(saveBytes(asRida), record);
    EXPECT_EQ(saveBytes(asMaster), record);

    // The first pass reads through TAruRida, the second through TAruMaster.
    for (int viaMaster = 0; viaMaster < 2; ++viaMaster) {
        TAruMasterRida line(&aru);
        // QBuffer needs an array it may modify, so it gets a copy of the constant record.
        QByteArray bytes = record;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        if (viaMaster)
            static_cast<TAruMaster&>(line).LoadFromStream(buffer);
        else
            static_cast<TAruRida&>(line).LoadFromStream(buffer);
        EXPECT_EQ(line.ReaNr, 10);
        // Reading must consume exactly one record; the next record in a description starts where
        // this one ends.
        EXPECT_EQ(buffer.pos(), record.size());
        EXPECT_EQ(saveBytes(line), record);
    }

    QByteArray lines;
    QBuffer out(&lines);
    out.open(QIODevice::WriteOnly);
    aru.SaveLines(out);
    const QByteArray whole = saveBytes(aru);
    // The lines are the tail of the whole stream, so everything before them is the header.
    EXPECT_EQ(lines, whole.right(lines.size()));
    // The count 3 is a four-byte little-endian number. The explicit length is needed because the
    // literal contains zero bytes, at which QByteArray would otherwise stop.
    EXPECT_EQ(lines.left(4), QByteArray("\3\0\0\0", 4));

    TAruanne linesOnly;
    // The bytes from SaveLines carry no version, so it is set by hand before LoadLines; a new
    // description would have 0.
    linesOnly.Versioon = 9;
    linesOnly.AruNimi = QStringLiteral("jääb");
    QBuffer in(&lines);
    in.open(QIODevice::ReadOnly);
    linesOnly.LoadLines(in);
    EXPECT_EQ(linesOnly.Count(), 3);
    // LoadLines replaces the lines and leaves the header fields as they were.
    EXPECT_EQ(linesOnly.AruNimi, QStringLiteral("jääb"));
}

struct DependentCase {
    const char* what;
    QString formula;  // of line 7's column 2
    QString hideWhen; // line 7's hide condition
    QStringList expected;
};

TEST(AruanneModel, DependentLinesAreTheOtherLinesThatReferToTheLine) {
    // A formula that starts with an apostrophe, after blanks or not, is text and makes no
    // dependency. The number must match as a whole, so R15 and R55 do not count as 5, and the
    // prefix must be a capital R.
    const std::vector<DependentCase> cases = {
        {"a formula", QStringLiteral("R5:Sum1*2"), {}, {QStringLiteral("Rida: 7  Summa: Sum2")}},
        {"a text cell", QStringLiteral("'R5:Sum1"), {}, {}},
        {"a text cell after blanks", QStringLiteral("  'R5:Sum1"), {}, {}},
        {"only the hide condition", {}, QStringLiteral("R5:Sum1<0"), {}},
        {"another line's number", QStringLiteral("R15:Sum1+R55:Sum1"), {}, {}},
        {"the lower case prefix", QStringLiteral("r5:Sum1"), {}, {}},
    };
    for (const DependentCase& c : cases) {
        SCOPED_TRACE(c.what);
        TAruanne aru;
        TAruMasterRida* five = addLine(aru, 5, {QStringLiteral("R5:Sum2"), QStringLiteral("AlgsaldoBPK")});
        TAruMasterRida* seven = addLine(aru, 7);
        seven->Sum[1] = c.formula;
        // Filter numbers start at 1 and the array at 0, hence the subtraction.
        seven->Filter[kHideFilter - 1] = c.hideWhen;
        // The leftover entry shows that the list is replaced, also when nothing is found.
        QStringList list{QStringLiteral("vana")};
        // The answer is true when no other line refers to the line, the opposite of "found".
        EXPECT_EQ(aru.ListDependentLines(five, &list), c.expected.isEmpty());
        EXPECT_EQ(list, c.expected);
        // With no list to fill, the call still gives the same answer.
        EXPECT_EQ(aru.ListDependentLines(five, nullptr), c.expected.isEmpty());
    }
}

TEST(AruanneModel, EveryReferringFormulaIsListedInLineAndColumnOrder) {
    TAruanne aru;
    TAruMasterRida* target = addLine(aru, 3);
    // The references stand in columns 2 and 4, and the same line is listed once for each of them.
    addLine(aru, 9, {{}, QStringLiteral("R3:Sum1"), {}, QStringLiteral("1+R3:MuutBPK")});
    TAruMasterRida* last = addLine(aru, 4);
    // A reference is found in the last column too, and in the middle of a formula right after
    // another colon.
    last->Sum[14] = QStringLiteral("Oma12:R3:Sum1");
    QStringList list;
    EXPECT_FALSE(aru.ListDependentLines(target, &list));
    EXPECT_EQ(list,
              (QStringList{QStringLiteral("Rida: 9  Summa: Sum2"), QStringLiteral("Rida: 9  Summa: Sum4"),
                           QStringLiteral("Rida: 4  Summa: Sum15")}));
}

TEST(AruanneModel, SearchByTokenAndIncludingTheLineItself) {
    TAruanne aru;
    addLine(aru, 5, {QStringLiteral("R5:MuutBPK")});
    addLine(aru, 6, {QStringLiteral("R5:Sum1"), QStringLiteral("R5:MuutBPK")});

    DependentSearch search;
    // The line is given by its zero-based index; index 0 holds the line numbered 5, whose number
    // is what the formulas are searched for.
    search.lineIndex = 0;
    search.tokenCode = 17; // MuutBPK
    // It keeps the place of the last hit, so passing the same object again continues after that
    // hit.
    SearchResume resume;
    // The last argument lets the line's own formulas count; without it the first hit would be in
    // the second line.
    ASSERT_TRUE(aru.FindDependentLine(search, resume, true));
    EXPECT_EQ(search.line, aru.lineAt(0));
    EXPECT_EQ(resume.lineIndex, 0);
    // Columns are counted from 1 here and lines from 0.
    EXPECT_EQ(resume.column, 1);
    ASSERT_TRUE(aru.FindDependentLine(search, resume, true));
    EXPECT_EQ(resume.lineIndex, 1);
    EXPECT_EQ(resume.column, 2);
    EXPECT_FALSE(aru.FindDependentLine(search, resume, true));

    DependentSearch missing;
    // There are two lines, so index 5 names none and the search ends without a hit.
    missing.lineIndex = 5;
    SearchResume start;
    EXPECT_FALSE(aru.FindDependentLine(missing, start, false));
}

struct RenumberCase {
    qint32 oldNr;
    qint32 newNr;
    QString formula;
    QString expected;
};

TEST(AruanneModel, RenumberingRewritesTheReferencesOfEveryFormula) {
    // Rewriting is broader than the dependency search: references inside a text cell change too.
    // In the step from 5 to 55 each reference is replaced once, although the new number begins
    // with the old digit. An old number 0 changes nothing, while 0 is accepted as the new number.
    const std::vector<RenumberCase> cases = {
        {5, 8, QStringLiteral("R5:Sum1+R5:Sum2-R15:Sum1"), QStringLiteral("R8:Sum1+R8:Sum2-R15:Sum1")},
        {5, 8, QStringLiteral("'Vaata R5:Sum1"), QStringLiteral("'Vaata R8:Sum1")},
        {5, 55, QStringLiteral("R5:Sum1+R5:Sum1"), QStringLiteral("R55:Sum1+R55:Sum1")},
        {5, 5, QStringLiteral("R5:Sum1"), QStringLiteral("R5:Sum1")},
        {0, 8, QStringLiteral("R0:Sum1"), QStringLiteral("R0:Sum1")},
        {5, 8, QStringLiteral("r5:Sum1"), QStringLiteral("r5:Sum1")},
        {5, 0, QStringLiteral("R5:Sum1"), QStringLiteral("R0:Sum1")},
    };
    for (const RenumberCase& c : cases) {
        SCOPED_TRACE(c.formula.toStdString());
        TAruanne aru;
        // The renumbered line may refer to itself, and those references must follow as well.
        TAruMasterRida* own = addLine(aru, 5, {c.formula});
        TAruMasterRida* other = addLine(aru, 6);
        other->Sum[14] = c.formula;
        // The hide condition holds the same reference but is expected back unchanged, because the
        // rewriting covers the Sum formulas.
        other->Filter[kHideFilter - 1] = c.formula;
        aru.RenumberRowRefs(c.oldNr, c.newNr);
        EXPECT_EQ(own->Sum[0], c.expected);
        EXPECT_EQ(other->Sum[14], c.expected);
        EXPECT_EQ(other->Filter[kHideFilter - 1], c.formula);
        EXPECT_EQ(own->ReaNr, 5); // the caller renumbers the line itself
    }
}

// A line's number changes and its references follow: the same formulas
// depend on it before and after, also once the description is stored.
TEST(AruanneModel, RenumberingKeepsTheLineReferences) {
    TAruanne aru;
    loadBytes(aru, zq::test::sampleAruanne().bytes(9));
    TAruMasterRida* cash = aru.lineAt(1);
    QStringList before;
    ASSERT_FALSE(aru.ListDependentLines(cash, &before));
    ASSERT_EQ(before.size(), 15);

    // The search looks for the line's present number, so both steps, the new number and the
    // rewritten references, must be done before the lists can agree.
    cash->ReaNr = 15;
    aru.RenumberRowRefs(10, 15);
    QStringList after;
    EXPECT_FALSE(aru.ListDependentLines(cash, &after));
    // The entries name the referring line and column, not the line referred to, so the texts stay
    // equal after the change from 10 to 15.
    EXPECT_EQ(after, before);
    EXPECT_EQ(aru.lineAt(2)->Sum[3], QStringLiteral("R15:Sum4+R1:Sum4"));
    // The hide condition still says R10, as it is not among the rewritten formulas.
    EXPECT_EQ(cash->Filter[kHideFilter - 1], QStringLiteral("R10:Sum1=0"));

    TAruanne stored;
    loadBytes(stored, saveBytes(aru));
    QStringList reread;
    EXPECT_FALSE(stored.ListDependentLines(stored.lineAt(1), &reread));
    EXPECT_EQ(reread, before);
    // Nothing refers to the old number any more.
    TAruMasterRida* ghost = addLine(stored, 10);
    // The R10 left in the hide condition does not make a dependency, so a new line numbered 10 has
    // none.
    EXPECT_TRUE(stored.ListDependentLines(ghost, nullptr));
}

TEST(AruanneModel, TokenTextsOfTheVocabulary) {
    // Codes 1 to 15 are the columns Sum1 to Sum15, and 69 is the highest code with a text.
    const std::vector<std::pair<int, const char*>> known = {
        {1, "Sum1"},
        {15, "Sum15"},
        {16, "AlgsaldoBPK"},
        {18, "LoppsaldoBPK"},
        {22, "VPAlgSaldoBPK"},
        {28, "AlgsaldoVal"},
        {33, "VPLoppSaldoVal"},
        {34, "DEnneBPK"},
        {45, "KPerVal"},
        {46, "DEnneVPBPK"},
        {57, "KVPerVal"},
        {58, "<#PER_ALG#>"},
        {61, "<#V_PER_LOPP#>"},
        {62, "KeskmTootajaidPer"},
        {65, "PvArveleAlampiirVPer"},
        {69, "AutodeArvEmeVPer"},
    };
    for (const auto& [code, text] : known)
        EXPECT_EQ(AruTokenText(code), QString::fromLatin1(text)) << code;
    // The codes 0 and 70 lie just outside the range; an unknown code raises an error and does not
    // give an empty text.
    for (int code : {0, -1, 70, 1000})
        EXPECT_EQ(ErrorOf([&] { AruTokenText(code); }), "Tundmatu TAG") << code;
}

TEST(AruanneModel, FilterTableAgreesWithTheStreamVersions) {
    // The table says since which version a filter is stored, and storedFilterCount says how many a
    // version stores. Adding a filter to one without the other fails here at the version where
    // they part.
    for (qint32 version = 1; version <= kAruVersion; ++version) {
        int stored = 0;
        for (int n = 1; n <= kFilterCount; ++n)
            if (filterInfo(n).sinceVersion <= version)
                ++stored;
        EXPECT_EQ(stored, storedFilterCount(version)) << version;
    }
    EXPECT_EQ(QString::fromUtf8(filterInfo(16).label), QStringLiteral("Põhivara:"));
    // The hide condition has no ledger column, which is an empty string and not a null pointer.
    EXPECT_STREQ(filterInfo(kHideFilter).ledgerColumn, "");
    EXPECT_TRUE(filterInfo(2).numeric);
    // One past the twentieth filter is an error that names the number asked for.
    EXPECT_EQ(ErrorOf([] { filterInfo(21); }), "Tundmatu filtri number 21");
}

TEST(AruanneModel, GroupingAndDrillDownTexts) {
    EXPECT_EQ(groupingText(Grouping::KontoAllkonto), QStringLiteral("Konto + Allkonto"));
    // A combined grouping gives its columns in the order of its text; no grouping gives an empty
    // list.
    EXPECT_EQ(groupingColumns(Grouping::KontoAllkonto), (QStringList{"KONTO_NR", "ALLKONTO_NR"}));
    EXPECT_TRUE(groupingColumns(Grouping::EiGrupeeri).isEmpty());
    EXPECT_EQ(groupingText(Grouping::EmtakKl), QStringLiteral("EMTAK kl"));
    // Values outside the enumeration give an empty text here, unlike token codes and filter
    // numbers, which raise an error.
    EXPECT_TRUE(groupingText(static_cast<Grouping>(20)).isEmpty());
    EXPECT_EQ(drillDownText(DrillDown::Myygireskontra), QStringLiteral("Müügireskontra"));
    EXPECT_TRUE(drillDownText(static_cast<DrillDown>(-1)).isEmpty());
}

} // namespace
