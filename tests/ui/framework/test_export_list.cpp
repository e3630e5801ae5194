/*
 * Checks the widget-free part of the text export, from single values up to whole files. Datasets
 * are registered as entries, buildTxtExportSetupLists turns these into the dialog's groups and
 * lines, and the mappings or the export run are made from both together. An entry's index is its
 * level: 0 holds the innermost rows and higher numbers their masters, while the lists show the
 * highest level first. The order in which a test registers its datasets therefore decides the
 * expected output.
 */
#include "ui/framework/export_list.h"

#include "tests/support/db_fixture.h"
#include "tests/ui/framework/test_export_data.h"
#include "ui/framework/hdatatxtexport.h"

#include <gtest/gtest.h>

using namespace zq::db;
using namespace zq::exporttest;
using namespace zq::ui;

namespace {

// --- the separator rule of written values ----------------------------------------

struct SeparatorCase {
    // Becomes the last part of the test's name, so it must be unique and may hold only letters,
    // digits and underscores.
    const char* name;
    FieldType type;
    TTxtExportSeparators seps;
    QString in;
    QString out;
};

// A null character means that no replacement is given: a null decimal, date or time separator
// leaves that part of the value as it was. The arguments share one type, so the compiler does not
// notice when two of them are swapped.
TTxtExportSeparators seps(QChar dec, QChar used, QChar thousand, QChar date = {}, QChar time = {}) {
    TTxtExportSeparators s;
    s.DecimalSep = dec;
    s.ThousandSepUsed = used;
    s.ThousandSep = thousand;
    s.DateSep = date;
    s.TimeSep = time;
    return s;
}

class TxtExportSeparatorRule : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(TxtExportSeparatorRule, RewritesTheValue) {
    const SeparatorCase& c = GetParam();
    MemDataSet ds;
    // The field lends just its type to the rule. The dataset is not opened and holds no rows, and
    // the value itself travels in the text, which is changed in place.
    Field& f = ds.addField(QStringLiteral("F"), c.type);
    QString text = c.in;
    applyTxtExportSeparators(&f, text, c.seps);
    EXPECT_EQ(text, c.out);
}

// Marks the thousands separator as in use. With null in its place the blank is dropped, so "1
// 234,50" becomes "1234,50"; with the mark the blank stays, or turns into ThousandSep when one is
// given.
const QChar kUsed(1);

// Of the types tried here Numeric, Double and Float take the thousands and decimal rules, while
// Integer and VarChar come through unchanged. The timestamp case also depends on the single pass:
// the colon of 10:30 becomes a point, and a later date pass would turn that point into a dash.
INSTANTIATE_TEST_SUITE_P(
    Cases, TxtExportSeparatorRule,
    ::testing::Values(SeparatorCase{"ThousandsRemoved", FieldType::Numeric, seps({}, {}, {}),
                                    QStringLiteral("1 234,50"), QStringLiteral("1234,50")},
                      SeparatorCase{"ThousandsRemovedDecimalPoint", FieldType::Double, seps(u'.', {}, {}),
                                    QStringLiteral("1 234 567,5"), QStringLiteral("1234567.5")},
                      SeparatorCase{"ShortTextKeepsItsBlank", FieldType::Float, seps({}, {}, {}),
                                    QStringLiteral("1 2"), QStringLiteral("1 2")},
                      SeparatorCase{"ThousandsKeptByDefault", FieldType::Numeric, seps({}, kUsed, {}),
                                    QStringLiteral("1 234,50"), QStringLiteral("1 234,50")},
                      // One pass: the new thousands separator is not read as a decimal one.
                      SeparatorCase{"ThousandsReplacedByComma", FieldType::Numeric, seps(u'.', kUsed, u','),
                                    QStringLiteral("1 234,50"), QStringLiteral("1,234.50")},
                      SeparatorCase{"ThousandsReplacedDecimalKept", FieldType::Numeric, seps({}, kUsed, u'.'),
                                    QStringLiteral("12 345 678,00"), QStringLiteral("12.345.678,00")},
                      SeparatorCase{"DateSeparator", FieldType::Date, seps({}, {}, {}, u'/'),
                                    QStringLiteral("05.03.2024"), QStringLiteral("05/03/2024")},
                      SeparatorCase{"TimestampBoth", FieldType::Timestamp, seps({}, {}, {}, u'-', u'.'),
                                    QStringLiteral("05.03.2024 10:30"), QStringLiteral("05-03-2024 10.30")},
                      SeparatorCase{"TimeOnly", FieldType::Time, seps({}, {}, {}, {}, u'.'),
                                    QStringLiteral("10:30"), QStringLiteral("10.30")},
                      SeparatorCase{"TextUntouched", FieldType::VarChar, seps(u'.', {}, {}, u'/'),
                                    QStringLiteral("1 234,50"), QStringLiteral("1 234,50")},
                      SeparatorCase{"IntegerUntouched", FieldType::Integer, seps(u'.', {}, {}),
                                    QStringLiteral("1 234"), QStringLiteral("1 234")}),
    [](const ::testing::TestParamInfo<SeparatorCase>& tp) { return std::string(tp.param.name); });

// A plain test beside the parameterised ones, which run under the prefix Cases. Without a field
// there is no type to judge by, so the text stays even though a decimal point is asked for.
TEST(TxtExportSeparatorRule, ValueWithoutFieldStays) {
    QString text = QStringLiteral("1 234,50");
    applyTxtExportSeparators(nullptr, text, seps(u'.', {}, {}));
    EXPECT_EQ(text, QStringLiteral("1 234,50"));
}

// --- the dialog's lists ----------------------------------------------------------

// Two groups: level 1 (a header, columns H1 H2) and level 0 (the rows, R1 R2 R3).
TxtExportSetupLists twoGroups(bool headerChecked, bool rowsChecked) {
    // The lines get the indexes 0 Päis, 1 H1, 2 H2, 3 Read, 4 R1, 5 R2 and 6 R3, and the tests
    // below address them by these numbers. In groups, Päis is 0 and Read is 1, which is the
    // reverse of their levels. H1, R1 and R3 start checked.
    TxtExportSetupLists l;
    l.AddGroupItem(QStringLiteral("Päis"), 1, true, headerChecked);
    l.AddColumnItem(QStringLiteral("H1"), QStringLiteral("H1"), true, 1, QStringLiteral("H1"));
    l.AddColumnItem(QStringLiteral("H2"), QStringLiteral("H2"), false, 1, QStringLiteral("H2"));
    l.AddGroupItem(QStringLiteral("Read"), 0, true, rowsChecked);
    l.AddColumnItem(QStringLiteral("R1"), QStringLiteral("R1"), true, 0, QStringLiteral("R1"));
    l.AddColumnItem(QStringLiteral("R2"), QStringLiteral("R2"), false, 0, QStringLiteral("R2"));
    l.AddColumnItem(QStringLiteral("R3"), QStringLiteral("R3"), true, 0, QStringLiteral("R3"));
    // Applied after the last line is in, so that the enabled state of every column reflects the
    // finished list.
    l.applyGroupRule();
    return l;
}

QStringList enabledColumns(const TxtExportSetupLists& l) {
    QStringList out;
    for (const auto& line : l.lines) {
        // A heading has no info, which is how it is told from a column. The captions come out in
        // list order, so the callers check the order as well.
        if (line.info && line.enabled)
            out << line.caption;
    }
    return out;
}

QStringList checkedColumns(const TxtExportSetupLists& l) {
    QStringList out;
    for (const auto& line : l.lines) {
        if (line.info && line.checked)
            out << line.caption;
    }
    return out;
}

TEST(TxtExportLists, GroupRuleDisablesColumnsBelowTheDeepestCheckedGroup) {
    TxtExportSetupLists l = twoGroups(true, true);
    EXPECT_EQ(enabledColumns(l), QStringList({"H1", "H2", "R1", "R2", "R3"}));
    EXPECT_TRUE(l.hasChosenColumn());
    // Leaves level 1 as the deepest checked group, so the columns of level 0 are disabled.
    // Changing the checked mark does not do this by itself; the rule has to be run again.
    l.groups[1].checked = false;
    l.applyGroupRule();
    EXPECT_EQ(enabledColumns(l), QStringList({"H1", "H2"})) << "the top level is left as it is";
    EXPECT_TRUE(l.hasChosenColumn());
    l.groups[0].checked = false;
    l.applyGroupRule();
    EXPECT_EQ(enabledColumns(l), QStringList({"H1", "H2"}));
    // H1 was the last column both checked and enabled. R1 and R3 keep their check marks while
    // disabled, which is why they count again as soon as their group is checked below.
    l.lines[1].checked = false;
    EXPECT_FALSE(l.hasChosenColumn()) << "checked but disabled columns do not count";
    l.groups[1].checked = true;
    l.applyGroupRule();
    EXPECT_TRUE(l.hasChosenColumn());
}

TEST(TxtExportLists, GroupCommandsWorkOnTheGroupOfTheLine) {
    TxtExportSetupLists l = twoGroups(true, true);
    // Command 3 inverts the group: R1 and R3 lose their marks and R2 gets one. Command 1 checks
    // the whole group and command 2 clears it, whichever line of the group is given.
    l.groupCommand(3, 3); // the heading "Read": the group below it
    EXPECT_EQ(checkedColumns(l), QStringList({"H1", "R2"}));
    l.groupCommand(1, 1);
    EXPECT_EQ(checkedColumns(l), QStringList({"H1", "H2", "R2"}));
    l.groupCommand(5, 2);
    EXPECT_EQ(checkedColumns(l), QStringList({"H1", "H2"}));
    // Indexes outside the list, below zero or past the end, are ignored and leave the marks alone.
    l.groupCommand(-1, 1);
    l.groupCommand(99, 1);
    EXPECT_EQ(checkedColumns(l), QStringList({"H1", "H2"}));
    TxtExportSetupLists lastHeading;
    lastHeading.AddGroupItem(QStringLiteral("Tühi"), 0, true, true);
    lastHeading.groupCommand(0, 1); // a heading as the last line does nothing
    EXPECT_EQ(lastHeading.lines.size(), 1);
}

TEST(TxtExportLists, ColumnsMoveOnlyWithinTheirGroup) {
    TxtExportSetupLists l = twoGroups(true, true);
    // The first index is the column moved and the second its target. A move to another group, onto
    // a heading or onto itself is refused.
    EXPECT_FALSE(l.canMoveColumn(1, 4)) << "onto another group";
    EXPECT_FALSE(l.canMoveColumn(4, 3)) << "onto a heading";
    EXPECT_FALSE(l.canMoveColumn(4, 4));
    EXPECT_FALSE(l.MoveColumn(1, 5));
    // R3 takes index 4 and pushes R1 and R2 down by one. The order checked below also shows that
    // the refused move of H1 changed nothing.
    ASSERT_TRUE(l.MoveColumn(6, 4));
    QStringList order;
    for (const auto& line : l.lines)
        order << line.caption;
    EXPECT_EQ(order, QStringList({"Päis", "H1", "H2", "Read", "R3", "R1", "R2"}));
}

TEST(TxtExportLists, CheckedLevelRange) {
    // The pair is the lowest and the highest checked level, and the argument is the number of
    // levels. With nothing checked it is (count - 1, 0), here (1, 0), whose first number is above
    // the second and so marks an empty range.
    EXPECT_EQ(twoGroups(true, true).CheckedLevelRange(2), std::make_pair(0, 1));
    EXPECT_EQ(twoGroups(true, false).CheckedLevelRange(2), std::make_pair(1, 1));
    EXPECT_EQ(twoGroups(false, true).CheckedLevelRange(2), std::make_pair(0, 0));
    EXPECT_EQ(twoGroups(false, false).CheckedLevelRange(2), std::make_pair(1, 0));
}

// --- registered groups -----------------------------------------------------------

TEST(TxtExportEntries, TableHoldsTenGroups) {
    // Owns the datasets and is declared before the entries, which refer to them by plain pointer,
    // so the datasets outlive the table.
    std::vector<std::unique_ptr<MemDataSet>> sets;
    TxtExportEntries entries;
    for (int i = 0; i < 12; ++i) {
        sets.push_back(makeDataSet(QStringLiteral("D%1").arg(i), {{"A", FieldType::Integer}}, {}));
        // The indexes 0 to 9 are accepted; 10 and 11 find the table full and get false.
        EXPECT_EQ(entries.AddDataSet(sets.back().get(), QString(), true, false, false), i < 10);
    }
    EXPECT_EQ(entries.count(), 10);
    EXPECT_FALSE(entries.AddDataSet(nullptr, QString(), true, true, true));
    EXPECT_EQ(entries.primaryIndex(), 0);
    // AddColumn registers the dataset itself when it has no entry yet, so it needs a free place
    // too. Dataset 11 was refused above and the table is still full.
    EXPECT_FALSE(entries.AddColumn(sets[11].get(), QStringLiteral("A"), QString()))
        << "no room for its group";
}

TEST(TxtExportEntries, AddColumnUsesTheFieldsOwnLabel) {
    auto ds = makeDataSet(QStringLiteral("Partner"),
                          {{"KOOD", FieldType::VarChar}, {"NIMI", FieldType::VarChar, "Nimi"}}, {});
    TxtExportEntries entries;
    // The first call also creates the entry, as selectable and selected but without all columns.
    EXPECT_TRUE(entries.AddColumn(ds.get(), QStringLiteral("KOOD"), QStringLiteral("Partneri kood")));
    // The field's own label Nimi wins over the caption passed here. KOOD has no label and takes
    // the passed one.
    EXPECT_TRUE(entries.AddColumn(ds.get(), QStringLiteral("NIMI"), QStringLiteral("Nimetus")));
    // A name that the dataset does not have is accepted as well, and with an empty caption it
    // stands as its own caption.
    EXPECT_TRUE(entries.AddColumn(ds.get(), QStringLiteral("PUUDUB"), QString()));
    // Naming a field again replaces its caption in place: KOOD keeps the first position and no
    // second line appears.
    EXPECT_TRUE(entries.AddColumn(ds.get(), QStringLiteral("KOOD"), QStringLiteral("Kood")));
    ASSERT_EQ(entries.count(), 1);
    const TxtExportEntry& e = entries.at(0);
    EXPECT_TRUE(e.selectable);
    EXPECT_TRUE(e.selected);
    EXPECT_FALSE(e.allColumns);
    EXPECT_EQ(e.columnList, QStringList({"KOOD=Kood", "NIMI=Nimi", "PUUDUB=PUUDUB"}));
}

// --- building the lists and the mappings -----------------------------------------

class TxtExportLevels : public ::testing::Test {
protected:
    void SetUp() override {
        // The data has gaps on purpose of the walks below: group 3 has no documents and document
        // 13 (B-2) has no rows. Documents 10 and 11 belong to group 1, and 12 and 13 to group 2.
        groups = makeDataSet(
            QStringLiteral("Grupp"), {{"GID", FieldType::Integer}, {"GNIMI", FieldType::VarChar, "Grupp"}},
            {{1, QStringLiteral("Õunad")}, {2, QStringLiteral("Šokolaad")}, {3, QStringLiteral("Tühi")}});
        docs = makeDataSet(
            QStringLiteral("Dok"),
            {{"DID", FieldType::Integer}, {"D_GID", FieldType::Integer}, {"DNR", FieldType::VarChar, "Nr"}},
            {{10, 1, QStringLiteral("A-1")},
             {11, 1, QStringLiteral("A-2")},
             {12, 2, QStringLiteral("B-1")},
             {13, 2, QStringLiteral("B-2")}});
        // Amounts are given as digits and scale, so dec(150, 2) is 1.50. The semicolon in one
        // article name meets the field separator that run() sets.
        rows = makeDataSet(QStringLiteral("Rida"),
                           {{"R_DID", FieldType::Integer},
                            {"ART", FieldType::VarChar, "Artikkel"},
                            {"KOGUS", FieldType::Numeric, "Kogus", 2}},
                           {{10, QStringLiteral("õli"), dec(150, 2)},
                            {10, QStringLiteral("säär; suur"), dec(2, 0)},
                            {11, QStringLiteral("žele"), dec(123456, 2)},
                            {12, QStringLiteral("öö"), dec(1, 0)}});
        // The display format is what brings the amounts to two decimals: dec(2, 0) is written as
        // 2,00.
        rows->fieldByName(QStringLiteral("KOGUS")).setDisplayFormat(QStringLiteral("#,##0.00"));
        rows->fieldByName(QStringLiteral("R_DID")).setVisible(false);
        groupSource.setDataSet(groups.get());
        docSource.setDataSet(docs.get());
        // From here on docs shows the documents of the current group, and rows the lines of the
        // current document. Every walk over a master therefore changes what its detail holds.
        linkDetail(*docs, groupSource, QStringLiteral("GID"), QStringLiteral("D_GID"));
        linkDetail(*rows, docSource, QStringLiteral("DID"), QStringLiteral("R_DID"));
    }

    // Checks the columns named (by caption) and leaves the others unchecked.
    static void chooseColumns(TxtExportSetupLists& l, const QStringList& captions) {
        for (auto& line : l.lines) {
            // Headings are passed over, which matters here because Grupp is both the name of a
            // dataset and the caption of one of its columns.
            if (line.info)
                line.checked = captions.contains(line.caption);
        }
    }

    // Runs a whole export into the temporary folder and returns the file's text. Each call has an
    // exporter of its own but writes the same file name, so a test may call it repeatedly and gets
    // the latest result.
    QString run(const TxtExportEntries& entries, const TxtExportSetupLists& l, bool lineBreaks,
                bool emptyDetail) {
        THDataTxtExport ex;
        ex.FieldSepar = u';';
        TxtExportDestination d;
        d.fileName = tmp.file(QStringLiteral("eksport.csv"));
        d.groupLineBreaks = lineBreaks;
        RunTxtExport(ex, entries, l, d, false, emptyDetail);
        // The session has to be closed by now, since the file is read back right after.
        EXPECT_FALSE(ex.inSession());
        return readUtf8WithBom(d.fileName);
    }

    zq::test::TempFolder tmp;
    std::unique_ptr<MemDataSet> groups, docs, rows;
    DataSource groupSource;
    DataSource docSource;
};

TEST_F(TxtExportLevels, ListsAreBuiltTopLevelFirst) {
    TxtExportEntries entries;
    entries.AddDataSet(rows.get(), QStringLiteral("Read"), true, true, false);
    entries.AddDataSet(docs.get(), QString(), false, true, false);
    entries.AddDataSet(groups.get(), QStringLiteral("Grupid"), true, false, true);
    TxtExportSetupLists l;
    buildTxtExportSetupLists(entries, {}, l);
    ASSERT_EQ(l.groups.size(), 3);
    EXPECT_EQ(l.groups[0].caption, QStringLiteral("Grupid"));
    EXPECT_EQ(l.groups[0].level, 2);
    EXPECT_FALSE(l.groups[0].checked);
    EXPECT_EQ(l.groups[1].caption, QStringLiteral("Dok")) << "an empty caption shows the dataset's name";
    EXPECT_FALSE(l.groups[1].enabled);
    EXPECT_FALSE(l.groups[1].checked) << "a group the user may not choose starts unchecked";
    EXPECT_TRUE(l.groups[2].checked);
    QStringList shown;
    for (const auto& line : l.lines)
        shown << line.caption + (line.info ? (line.checked ? "+" : "-") : "");
    // The three entries show three ways to start. Grupid is unselected but has all its columns
    // checked, Dok may not be chosen and has none checked, and Read is selected with its columns
    // checked. R_DID is missing because SetUp made it invisible.
    EXPECT_EQ(shown, QStringList({"Grupid", "GID+", "Grupp+", "Dok", "DID-", "D_GID-", "Nr-", "Read",
                                  "Artikkel+", "Kogus+"}))
        << "all-columns and the primary group start checked; invisible fields are not offered";
    // All seven columns are enabled, those of the groups left unchecked too, because the checked
    // group Read is at level 0 and nothing lies below it.
    EXPECT_EQ(enabledColumns(l).size(), 7);
}

TEST_F(TxtExportLevels, GridColumnsAndColumnListsAreOffered) {
    TxtExportEntries entries;
    QObject grid;
    entries.AddGrid(&grid, rows.get(), QString(), true, true, false, true);
    entries.AddColumn(docs.get(), QStringLiteral("DNR"), QStringLiteral("Dokument"));
    entries.AddColumn(docs.get(), QStringLiteral("DID"), QStringLiteral("Id"));
    Field* art = rows->findField(QStringLiteral("ART"));
    Field* kogus = rows->findField(QStringLiteral("KOGUS"));
    // Stands in for reading a grid on the screen. The docs entry has no grid, so the check inside
    // would fail if the reader were asked about it.
    auto reader = [&](const TxtExportEntry& e) {
        EXPECT_EQ(e.grid, &grid);
        return QList<TxtExportGridColumn>{{QStringLiteral("Kogus (tk)"), kogus, true},
                                          {QStringLiteral("Peidus"), art, false},
                                          {QStringLiteral("Arvutatud"), nullptr, true}};
    };
    TxtExportSetupLists l;
    buildTxtExportSetupLists(entries, reader, l);
    // Two headings and three columns: the hidden grid column and the one without a field are left
    // out.
    ASSERT_EQ(l.lines.size(), 5);
    EXPECT_EQ(l.lines[1].info->Caption, QStringLiteral("Nr"));
    EXPECT_EQ(l.lines[1].info->FieldName, QStringLiteral("DNR"));
    EXPECT_EQ(l.lines[2].info->Caption, QStringLiteral("Id"));
    EXPECT_EQ(l.lines[2].info->DisplayName, QStringLiteral("DID")) << "the field is found by its own name";
    // The caption comes from the grid, while DisplayName comes from the field's label. The mapping
    // needs both, one for the title and one to find the field.
    EXPECT_EQ(l.lines[4].info->Caption, QStringLiteral("Kogus (tk)"));
    EXPECT_EQ(l.lines[4].info->DisplayName, QStringLiteral("Kogus"));
    EXPECT_EQ(l.lines[4].info->FieldName, QStringLiteral("KOGUS"));
}

TEST_F(TxtExportLevels, MappingsPrefixHigherLevels) {
    TxtExportEntries entries;
    entries.AddDataSet(rows.get(), QString(), true, true, false);
    entries.AddDataSet(docs.get(), QString(), true, true, false);
    TxtExportSetupLists l;
    buildTxtExportSetupLists(entries, {}, l);
    chooseColumns(l, {"Nr", "Artikkel", "Kogus"});
    l.lines.move(6, 5); // Kogus before Artikkel
    // The base level 0 needs no prefix, while Nr from level 1 gets its dataset's name and an @
    // sign. The first flag chooses field names over display names, and the second puts @@ where
    // one level ends and the next begins.
    EXPECT_EQ(buildTxtExportMappings(l, entries, 0, false, false),
              QStringList({"Nr=Dok@Nr", "Kogus=Kogus", "Artikkel=Artikkel"}));
    EXPECT_EQ(buildTxtExportMappings(l, entries, 0, true, true),
              QStringList({"Nr=Dok@DNR", "@@", "Kogus=KOGUS", "Artikkel=ART"}));
    // With base level 1 the rows drop out. Nr then belongs to the base level and loses its prefix,
    // and no @@ is needed for a single level.
    EXPECT_EQ(buildTxtExportMappings(l, entries, 1, false, true), QStringList({"Nr=Nr"}));
    // A name that itself holds an @ gets an empty prefix, so that e is not taken for a dataset's
    // name: e@post becomes @e@post.
    l.AddColumnItem(QStringLiteral("E-post"), QStringLiteral("EPOST"), true, 0, QStringLiteral("e@post"));
    EXPECT_EQ(buildTxtExportMappings(l, entries, 0, false, false).last(), QStringLiteral("E-post=@e@post"));
}

TEST_F(TxtExportLevels, HeaderColumnsJoinEveryDetailLine) {
    TxtExportEntries entries;
    entries.AddDataSet(rows.get(), QString(), true, true, false);
    entries.AddDataSet(docs.get(), QStringLiteral("Päis"), false, true, false);
    TxtExportSetupLists l;
    buildTxtExportSetupLists(entries, {}, l);
    chooseColumns(l, {"Nr", "Artikkel", "Kogus"});
    // The Päis group is unchecked, so the level range is (0, 0) and just the rows of the current
    // document A-1 are walked, with its number repeated on each. No string separator is set, so
    // the semicolon inside the article name becomes a blank.
    EXPECT_EQ(run(entries, l, false, false),
              QStringLiteral("Nr;Artikkel;Kogus;\r\nA-1;õli;1,50;\r\nA-1;säär  suur;2,00;\r\n"));
}

TEST_F(TxtExportLevels, HierarchicalLinesGiveEachMasterOnceBeforeItsDetails) {
    TxtExportEntries entries;
    entries.AddDataSet(rows.get(), QString(), true, true, false);
    entries.AddDataSet(docs.get(), QString(), true, true, false);
    TxtExportSetupLists l;
    buildTxtExportSetupLists(entries, {}, l);
    chooseColumns(l, {"Nr", "Artikkel"});
    // Both levels are checked, so the walk covers A-1 and A-2, the documents of the current group
    // 1. A line of the higher level has no closing separator, unlike a line of rows.
    EXPECT_EQ(run(entries, l, true, false), QStringLiteral("Nr\r\nArtikkel;\r\n"
                                                           "A-1\r\nõli;\r\nsäär  suur;\r\n"
                                                           "A-2\r\nžele;\r\n"));
    // Gives the same documents again, so a run starts from the first master and not from where the
    // run before it stopped.
    EXPECT_EQ(run(entries, l, false, false),
              QStringLiteral("Nr;Artikkel;\r\nA-1;õli;\r\nA-1;säär  suur;\r\nA-2;žele;\r\n"));
}

TEST_F(TxtExportLevels, ThreeLevelsWalkLikeAnOdometer) {
    TxtExportEntries entries;
    entries.AddDataSet(rows.get(), QString(), true, true, false);
    entries.AddDataSet(docs.get(), QString(), true, true, false);
    entries.AddDataSet(groups.get(), QString(), true, true, false);
    TxtExportSetupLists l;
    buildTxtExportSetupLists(entries, {}, l);
    chooseColumns(l, {"Grupp", "Nr", "Artikkel"});
    // The innermost level moves first and a higher one steps on when it runs out. B-2 has no rows
    // and gives no line here. Group 3 has no documents and stays out in both runs, even with the
    // empty-detail flag.
    EXPECT_EQ(run(entries, l, false, false),
              QStringLiteral("Grupp;Nr;Artikkel;\r\nÕunad;A-1;õli;\r\nÕunad;A-1;säär  suur;\r\n"
                             "Õunad;A-2;žele;\r\nŠokolaad;B-1;öö;\r\n"));
    // A document without rows still gives its line with the empty-detail flag.
    EXPECT_EQ(run(entries, l, false, true),
              QStringLiteral("Grupp;Nr;Artikkel;\r\nÕunad;A-1;õli;\r\nÕunad;A-1;säär  suur;\r\n"
                             "Õunad;A-2;žele;\r\nŠokolaad;B-1;öö;\r\nŠokolaad;B-2;;\r\n"));
}

TEST_F(TxtExportLevels, NothingCheckedExportsTheTopEntry) {
    TxtExportEntries entries;
    entries.AddDataSet(docs.get(), QString(), true, false, false);
    entries.AddDataSet(groups.get(), QString(), true, false, true);
    TxtExportSetupLists l;
    buildTxtExportSetupLists(entries, {}, l);
    // The range is empty, yet the export still writes the entry with the highest level: all three
    // groups with both of their columns, and nothing from the documents.
    EXPECT_EQ(l.CheckedLevelRange(entries.count()), std::make_pair(1, 0));
    EXPECT_EQ(run(entries, l, false, false),
              QStringLiteral("GID;Grupp;\r\n1;Õunad;\r\n2;Šokolaad;\r\n3;Tühi;\r\n"));
}

} // namespace
