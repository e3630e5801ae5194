/*
 * Exercises the editing side of form descriptions: numbering new elements, adding and looking up,
 * clearing, planning the shown columns of a grid, and saving to and loading from files. New
 * elements come back as a list index or a pointer, and the tests read them through the same lists
 * that the lookups search. Controls, columns and grids are keyed by system name and variables by
 * name, with exact comparison. The file tests work in a QTemporaryDir that removes its content
 * when it goes out of scope, and failures are expected as EZQError.
 */
#include "test_formdesc_util.h"

#include "ui/framework/formdesc.h"
#include "ui/framework/formdesc_gridplan.h"
#include "ui/framework/formdesc_ldok.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zq::util;

using namespace formdesc_test;
using namespace zq::ui;

namespace {

// ---- new elements with numbered names ----

TEST(FormDescNewNames, NewControlTakesTheFirstFreeNumber) {
    TDocFormDesc desc;
    // Numbers 1 and 3 are taken, so the gap 2 is filled first and the next call gives 4. The new
    // control still goes to the end of the list, at index 2: number and position are unrelated.
    desc.AddControl(U("UUS_VALI1"), U("a"), U("UUS_VALI1"), true, true, false);
    desc.AddControl(U("UUS_VALI3"), U("b"), U("UUS_VALI3"), true, true, false);
    const int index = desc.NewControl();
    EXPECT_EQ(index, 2);
    const TFormControlDesc* c = desc.Controls()[index];
    EXPECT_EQ(c->sysName, U("UUS_VALI2"));
    // Only the system name is filled in. The control starts hidden and without a field name, so it
    // names no field until the editor sets one.
    EXPECT_TRUE(c->fieldName.isEmpty());
    EXPECT_TRUE(c->caption.isEmpty());
    EXPECT_FALSE(c->visible);
    EXPECT_TRUE(c->enabled);
    EXPECT_EQ(desc.Controls()[desc.NewControl()]->sysName, U("UUS_VALI4"));
}

TEST(FormDescNewNames, NumbersAreMatchedExactly) {
    // "UUS_VALI01" and "uus_vali1" do not take number 1.
    TDocFormDesc desc;
    desc.AddControl(U("UUS_VALI01"), {}, U("UUS_VALI01"), true, true, false);
    desc.AddControl(U("uus_vali1"), {}, U("uus_vali1"), true, true, false);
    EXPECT_EQ(desc.Controls()[desc.NewControl()]->sysName, U("UUS_VALI1"));
}

// Names run from 1 to 9999. With all of them taken NewControl still appends, giving element 10000
// at index 9999 under a name that already exists, so the uniqueness of system names ends there.
// NewColumn behaves differently and refuses.
TEST(FormDescNewNames, WhenAllNumbersAreTakenTheLastIsUsedAgain) {
    TDocFormDesc desc;
    for (int n = 1; n <= 9999; ++n) {
        auto* c = new TFormControlDesc;
        c->sysName = QStringLiteral("UUS_VALI%1").arg(n);
        // Adding to the list directly skips the name lookup that AddControl makes on each call.
        desc.Controls().Add(c);
    }
    const int index = desc.NewControl();
    EXPECT_EQ(index, 9999);
    EXPECT_EQ(desc.Controls()[index]->sysName, U("UUS_VALI9999"));
}

TEST(FormDescNewNames, NewVariable) {
    TDocFormDesc desc;
    // The returned index counts from 0 and the number in the name from 1, so index 0 holds
    // UUS_MUUTUJA1.
    EXPECT_EQ(desc.NewVariable(), 0);
    EXPECT_EQ(desc.NewVariable(), 1);
    EXPECT_EQ(desc.Variables()[0]->name, U("UUS_MUUTUJA1"));
    EXPECT_EQ(desc.Variables()[1]->name, U("UUS_MUUTUJA2"));
    EXPECT_EQ(desc.Variables()[1]->dataType, kVarUndefined);
}

TEST(FormDescNewNames, NewColumn) {
    TGridDesc grid;
    grid.AddColumnByName(U("UUS_COL1"));
    grid.AddColumnByName(U("UUS_COL2"));
    const int index = grid.NewColumn();
    ASSERT_EQ(index, 2);
    const TGridColDesc* c = grid.Columns()[index];
    EXPECT_EQ(c->sysName, U("UUS_COL3"));
    // Unlike a new control, a new column gets the generated name as field name and caption too.
    EXPECT_EQ(c->fieldName, U("UUS_COL3"));
    EXPECT_EQ(c->caption, U("UUS_COL3"));
    EXPECT_EQ(c->width, 64);
    EXPECT_EQ(c->alignment, kAlignLeft);
}

TEST(FormDescNewNames, NewColumnGivesMinusOneWhenAllNamesAreTaken) {
    TGridDesc grid;
    for (int n = 1; n <= 99999; ++n)
        grid.Columns().Add(new TGridColDesc(QStringLiteral("UUS_COL%1").arg(n)));
    // The result must be checked before it is used as an index: once UUS_COL1 to UUS_COL99999 are
    // taken, -1 comes back and the list stays as it was.
    EXPECT_EQ(grid.NewColumn(), -1);
    EXPECT_EQ(grid.Columns().Count(), 99999);
}

// ---- building ----

TEST(FormDescBuild, AddControlLooksUpTheFieldNameAmongSystemNames) {
    TDocFormDesc desc;
    // After the three texts the arguments are visible, enabled, overwrite, formula and required.
    // Overwrite is false here, which has no effect on a control that is not there yet.
    TFormControlDesc* first = desc.AddControl(U("A"), U("Esimene"), U("A"), true, false, false, U("1"), true);
    // AddControl has no argument for autoCalc, so it is set by hand to show that a call without
    // overwrite leaves it and one with overwrite clears it.
    first->autoCalc = true;

    EXPECT_EQ(desc.AddControl(U("A"), U("Teine"), U("A"), false, true, false), first);
    EXPECT_EQ(first->caption, U("Esimene")) << "without overwrite it stays";
    EXPECT_TRUE(first->autoCalc);

    // The lookup takes the first argument, A, and compares it with system names. Overwriting then
    // changes the system name to B, which is why the same first argument misses on the next call.
    EXPECT_EQ(desc.AddControl(U("A"), U("Teine"), U("B"), false, true, true, U("2"), false), first);
    EXPECT_EQ(first->caption, U("Teine"));
    EXPECT_EQ(first->sysName, U("B"));
    EXPECT_FALSE(first->visible);
    EXPECT_TRUE(first->enabled);
    EXPECT_EQ(first->formula, U("2"));
    EXPECT_FALSE(first->required);
    EXPECT_FALSE(first->autoCalc);

    // Now its system name is B: a field name A finds nothing and appends.
    TFormControlDesc* second = desc.AddControl(U("A"), U("Kolmas"), U("A"), true, true, false);
    EXPECT_NE(second, first);
    EXPECT_EQ(desc.Controls().Count(), 2);
    // The field name B matches the system name of the first control, whose own field name is still
    // A. Without overwrite nothing in it changes.
    EXPECT_EQ(desc.AddControl(U("B"), U("x"), U("x"), true, true, false), first);
}

TEST(FormDescBuild, AddVariableAlwaysAppends) {
    TDocFormDesc desc;
    // Variables have no overwrite switch: a repeated name gives a second entry that findVariable
    // does not reach, so a caller wanting unique names has to look first.
    TVariableDesc* a = desc.AddVariable(U("V"), kVarMoney, U("1"));
    TVariableDesc* b = desc.AddVariable(U("V"), kVarDate, U("2"));
    EXPECT_NE(a, b);
    EXPECT_EQ(desc.Variables().Count(), 2);
    EXPECT_EQ(desc.findVariable(U("V")), a) << "the first of equal keys is found";
    EXPECT_FALSE(b->autoCalc);
}

TEST(FormDescBuild, AddGridComparesTheGivenNameWithSystemNames) {
    TDocFormDescGrids desc;
    TGridDesc* rows = desc.AddGrid(U("Dokumendi read"), U("L_DOK_READ"));
    EXPECT_TRUE(rows->manual);
    EXPECT_FALSE(rows->visible);
    // AddGrid takes the display name and then the system name, but searches system names for the
    // first one. Repeating the same call therefore appends a second grid, while L_DOK_READ as the
    // first argument finds the original.
    EXPECT_NE(desc.AddGrid(U("Dokumendi read"), U("L_DOK_READ")), rows) << "display name is no system name";
    EXPECT_EQ(desc.AddGrid(U("L_DOK_READ"), U("MUU")), rows);
    EXPECT_EQ(rows->name, U("Dokumendi read"));
    EXPECT_EQ(desc.Grids().Count(), 2);
}

TEST(FormDescBuild, AddColumnAndAddColumnByName) {
    TGridDesc grid;
    // The arguments after the texts are visible, enabled, alignment, width, overwrite and then the
    // optional formula. Until overwrite is true, a repeated call only returns the existing column,
    // with its width still 90.
    TGridColDesc* c = grid.AddColumn(U("KOGUS"), U("Kogus"), U("KOGUS"), true, true, kAlignRight, 90, false);
    EXPECT_EQ(grid.AddColumnByName(U("KOGUS")), c);
    EXPECT_EQ(grid.AddColumn(U("KOGUS"), U("x"), U("KOGUS"), false, false, kAlignCenter, 10, false), c);
    EXPECT_EQ(c->width, 90);
    c->autoCalc = true;
    EXPECT_EQ(grid.AddColumn(U("KOGUS"), U("Hulk"), U("KOGUS"), false, false, kAlignCenter, 10, true, U("1")),
              c);
    EXPECT_EQ(c->caption, U("Hulk"));
    EXPECT_EQ(c->alignment, kAlignCenter);
    EXPECT_EQ(c->width, 10);
    EXPECT_FALSE(c->enabled);
    EXPECT_FALSE(c->autoCalc);

    // An unknown name is appended with the name as field name and caption; a known one, as KOGUS
    // above, gives back the existing column untouched.
    TGridColDesc* byName = grid.AddColumnByName(U("HIND"));
    EXPECT_EQ(byName->fieldName, U("HIND"));
    EXPECT_EQ(byName->caption, U("HIND"));
    EXPECT_EQ(grid.Columns().Count(), 2);
}

TEST(FormDescBuild, ListsForTheEditors) {
    TDocFormDescGrids desc;
    desc.AddControl(U("F1"), U("Tiitel õ"), U("F1"), true, true, false);
    // The system name is changed after adding so that the first and last part of the listed line
    // differ and their order can be seen.
    desc.AddControl(U("F2"), U("T2"), U("F2"), true, true, false)->sysName = U("S2");
    desc.AddVariable(U("V1"), kVarMoney, {});
    desc.AddVariable(U("V2"), kVarMoney, {});
    TGridDesc* g = desc.AddGrid(U("Tabel"), U("TAB"));
    g->AddColumn(U("C"), U("Veerg"), U("CS"), true, true, 0, 64, false);

    // Each list call empties the target first. The old line must vanish, and the same list is then
    // reused for the other calls.
    QStringList lines{U("vana rida")};
    desc.ListControls(lines, U("\t"));
    EXPECT_EQ(lines, QStringList({U("F1\tTiitel õ\tF1"), U("F2\tT2\tS2")}));
    desc.ListVariables(lines);
    EXPECT_EQ(lines, QStringList({U("V1"), U("V2")}));
    desc.ListGrids(lines);
    EXPECT_EQ(lines, QStringList({U("Tabel")}));
    g->ListColumns(lines, U(" | "));
    EXPECT_EQ(lines, QStringList({U("C | Veerg | CS")}));
}

TEST(FormDescBuild, LookupsByKeyAreExact) {
    TDocFormDescGrids desc;
    TFormControlDesc* c = desc.AddControl(U("FIELD"), U("c"), U("SYS"), true, true, false);
    TVariableDesc* v = desc.AddVariable(U("Muutuja"), kVarMoney, {});
    TGridDesc* g = desc.AddGrid(U("Nimi"), U("TABEL"));
    TGridColDesc* col = g->AddColumn(U("CF"), U("c"), U("CS"), true, true, 0, 64, false);

    EXPECT_EQ(desc.findControl(U("SYS")), c);
    EXPECT_EQ(desc.findControl(U("FIELD")), nullptr) << "controls are keyed by system name";
    // Neither case nor surrounding blanks are evened out, so a name typed by a user must be put
    // into its exact form before a lookup.
    EXPECT_EQ(desc.findControl(U("sys")), nullptr);
    EXPECT_EQ(desc.findControl(U("SYS ")), nullptr);
    EXPECT_EQ(desc.findVariable(U("Muutuja")), v);
    EXPECT_EQ(desc.findVariable(U("MUUTUJA")), nullptr);
    EXPECT_EQ(desc.findGrid(U("TABEL")), g);
    EXPECT_EQ(desc.findGrid(U("Nimi")), nullptr) << "grids are keyed by system name";
    EXPECT_EQ(g->findColumn(U("CS")), col);
    EXPECT_EQ(g->findColumn(U("CF")), nullptr);
}

TEST(FormDescBuild, IndexOutsideAnArrayIsOutOfBounds) {
    TDocFormDesc desc;
    desc.NewControl();
    try {
        // One element is there, so index 1 equals the count and is the first invalid one. FAIL is
        // reached only if no exception comes.
        desc.Controls().Get(1);
        FAIL();
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), U("Out of bounds"));
    }
    EXPECT_THROW(desc.Variables().Get(-1), EZQError);
}

TEST(FormDescBuild, GridQueriesUseTheFirstColumnWithTheFieldName) {
    TDocFormDescGrids desc;
    TGridDesc* g = desc.AddGrid(U("Read"), U("READ"));
    // The first column is read-only with a formula, the second enabled without one. AddColumn
    // looks for F among the system names, finds only S1, and so lets two columns share a field
    // name.
    g->AddColumn(U("F"), U("a"), U("S1"), true, false, 0, 64, false, U("X"));
    g->AddColumn(U("F"), U("b"), U("S2"), true, true, 0, 64, false); // F is no system name: appended
    ASSERT_EQ(g->Columns().Count(), 2);
    EXPECT_FALSE(desc.IsFieldEnabled(U("F"), U("READ")));
    EXPECT_FALSE(desc.IsFieldInput(U("F"), U("READ")));
    EXPECT_FALSE(desc.IsFieldEnabled(U("S2"), U("READ"))) << "columns are asked by field name";
    g->Columns()[0]->formula.clear();
    // The column is still read-only, but shown and now without a formula, so it counts as input.
    // The formula alone had prevented that.
    EXPECT_TRUE(desc.IsFieldInput(U("F"), U("READ")));
}

// ---- clearing and new objects ----

TEST(FormDescClear, NewDescriptionDefaults) {
    LDokForm desc;
    EXPECT_TRUE(desc.caption.isEmpty());
    EXPECT_TRUE(desc.name.isEmpty());
    // A description that was never loaded reports read version 0, whereas a new control reports
    // -1, as ElementClears shows.
    EXPECT_EQ(desc.ReadVersion(), 0);
    EXPECT_EQ(desc.CurrentVersion(), 2);
    EXPECT_EQ(desc.Created(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    // Modified starts from a fixed date and not from today, so it tells nothing about when the
    // description was made.
    EXPECT_EQ(desc.Modified(), QDateTime(QDate(1991, 1, 1), QTime(0, 0)));
    // Counts cannot be negative, so a sum of 0 means that all three lists are empty.
    EXPECT_EQ(desc.Controls().Count() + desc.Variables().Count() + desc.Grids().Count(), 0);
    RDokForm cash;
    EXPECT_TRUE(cash.cash);
}

TEST(FormDescClear, ClearKeepsNameCommentAndVariables) {
    TDocFormDescGrids desc;
    Load(desc, Golden(U("formdesc_v2_mixed.bin")));
    // Loading must have changed the version first, otherwise the 0 expected after Clear would
    // prove nothing.
    ASSERT_EQ(desc.ReadVersion(), 2);
    desc.Clear();
    EXPECT_EQ(desc.Controls().Count(), 0);
    EXPECT_EQ(desc.Grids().Count(), 0);
    EXPECT_TRUE(desc.caption.isEmpty());
    EXPECT_EQ(desc.ReadVersion(), 0);
    EXPECT_EQ(desc.Created().date(), QDate::currentDate());
    EXPECT_EQ(desc.Modified().date(), QDate(1991, 1, 1));
    // Name, comment and variables survive Clear, so a description reused for other content has to
    // have them emptied separately.
    EXPECT_EQ(desc.name, U("OSTUARVE_2"));
    EXPECT_EQ(desc.comment, U("Selgitus omale: õäöüšž ÕÄÖÜŠŽ"));
    EXPECT_EQ(desc.Variables().Count(), 3);
}

TEST(FormDescClear, CashClearSetsCashTrue) {
    RDokForm desc;
    desc.cash = false;
    desc.Clear();
    // Cleared does not mean false here: Clear brings back the starting value of a new RDokForm,
    // which is true.
    EXPECT_TRUE(desc.cash);
}

TEST(FormDescClear, ElementClears) {
    // Each property starts away from its cleared value. Afterwards enabled is true although it was
    // given as false, and the width is the one property left alone, so a reused column needs its
    // width set anew.
    TGridColDesc col(U("F"), U("C"), U("S"), true, false, kAlignRight, 120, U("X"), true, true);
    col.Clear();
    EXPECT_TRUE(col.fieldName.isEmpty() && col.caption.isEmpty() && col.sysName.isEmpty() &&
                col.formula.isEmpty());
    EXPECT_FALSE(col.visible);
    EXPECT_TRUE(col.enabled);
    EXPECT_FALSE(col.required);
    EXPECT_FALSE(col.autoCalc);
    EXPECT_EQ(col.alignment, kAlignLeft);
    EXPECT_EQ(col.width, 120) << "the width stays";

    TFormControlDesc named(U("NIMI"));
    EXPECT_EQ(named.fieldName, U("NIMI"));
    EXPECT_EQ(named.caption, U("NIMI"));
    EXPECT_EQ(named.sysName, U("NIMI"));
    EXPECT_EQ(named.ReadVersion(), -1);
    EXPECT_EQ(TFormControlDesc::WriteVersion(), 2);

    TVariableDesc var;
    var.name = U("V");
    var.dataType = kVarDate;
    var.autoCalc = true;
    var.Clear();
    EXPECT_TRUE(var.name.isEmpty());
    EXPECT_EQ(var.dataType, kVarUndefined);
    EXPECT_FALSE(var.autoCalc);

    TGridDesc grid;
    // Clear makes the grid manual again, which goes with the query text being emptied.
    grid.manual = false;
    grid.visible = true;
    grid.sqlText = QStringList({U("SELECT 1")});
    grid.AddColumnByName(U("A"));
    grid.Clear();
    EXPECT_TRUE(grid.manual);
    EXPECT_FALSE(grid.visible);
    EXPECT_TRUE(grid.sqlText.isEmpty());
    EXPECT_EQ(grid.Columns().Count(), 0);
}

// ---- what a row grid shows ----

TEST(FormDescGridPlan, OnlyVisibleColumnsInDescriptionOrder) {
    TGridDesc grid;
    grid.AddColumn(U("A"), U("Aa"), U("A"), true, true, kAlignLeft, 30, false);
    grid.AddColumn(U("B"), U("Bb"), U("B"), false, true, kAlignRight, 40, false);
    grid.AddColumn(U("C"), U("Cc"), U("C"), true, false, kAlignCenter, 50, false);
    grid.AddColumn(U("D"), U("Dd"), U("D"), true, true, kAlignRight, 60, false);
    // 7 matches none of the alignment codes in use; the plan must still give a usable alignment
    // for it.
    grid.AddColumn(U("E"), U("Ee"), U("E"), true, true, 7, 70, false);

    TGridPlan plan = planGridColumns(grid);
    EXPECT_FALSE(plan.readOnly);
    // B is hidden and skipped, so plan and description indexes drift apart: plan column 1 is C,
    // which is column 2 of the description.
    ASSERT_EQ(plan.columns.size(), 4);
    EXPECT_EQ(plan.columns[0].fieldName, U("A"));
    EXPECT_EQ(plan.columns[1].fieldName, U("C"));
    EXPECT_EQ(plan.columns[1].caption, U("Cc"));
    EXPECT_EQ(plan.columns[1].width, 50);
    EXPECT_EQ(plan.columns[1].alignment, Qt::AlignHCenter);
    EXPECT_TRUE(plan.columns[1].readOnly);
    EXPECT_TRUE(plan.columns[1].buttonFaceBackground);
    EXPECT_FALSE(plan.columns[0].readOnly);
    EXPECT_FALSE(plan.columns[0].buttonFaceBackground);
    EXPECT_EQ(plan.columns[2].alignment, Qt::AlignRight);
    EXPECT_EQ(plan.columns[3].alignment, Qt::AlignLeft) << "an unknown code shows as left";

    // Without manual the whole plan becomes read-only. C keeps its own readOnly flag and loses
    // only its background.
    grid.manual = false;
    plan = planGridColumns(grid);
    EXPECT_TRUE(plan.readOnly);
    EXPECT_TRUE(plan.columns[1].readOnly);
    EXPECT_FALSE(plan.columns[1].buttonFaceBackground) << "only a manual table colours read-only columns";
}

// ---- .eff files ----

TEST(FormDescFile, StockDescriptionWithEstonianCaptionsRoundTrips) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file name has non-ASCII letters too, so the path handling is tested along with the
    // content.
    const QString path = dir.filePath(U("müük õäöüšž.eff"));
    LDokForm desc;
    LDokForm::FillDefaultLayout(desc, 1);
    desc.caption = U("Müügiarve õäöüšž ÕÄÖÜŠŽ");
    desc.name = U("MÜÜK");
    desc.comment = U("Šokolaadi ja žirafide arve");
    desc.findControl(U("SELGITUS"))->caption = U("Selgitus: õäöüšž");
    desc.expectsPayment = true;
    saveFormDescToFile(desc, path);

    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_TRUE(bytes.contains(U("õäöüšž ÕÄÖÜŠŽ").toUtf8())) << "captions are stored as UTF-8";
    // The file holds exactly the stream bytes, with nothing put before or after them.
    EXPECT_EQ(bytes, Save(desc));

    LDokForm back;
    loadFormDescFromFile(back, path);
    EXPECT_EQ(back.caption, desc.caption);
    EXPECT_EQ(back.name, U("MÜÜK"));
    EXPECT_EQ(back.comment, desc.comment);
    EXPECT_EQ(back.findControl(U("SELGITUS"))->caption, U("Selgitus: õäöüšž"));
    EXPECT_EQ(back.findControl(U("KOIK_KOKKU_VAL"))->caption, U("Kõik kokku val."));
    EXPECT_EQ(back.findGrid(U("L_DOK_KM"))->caption, U("Käibemaksud"));
    EXPECT_TRUE(back.expectsPayment);
    EXPECT_EQ(Save(back), bytes);
}

TEST(FormDescFile, SavingReplacesAnOlderFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(U("vorm.eff"));
    // The first file holds the 23 default controls and is much longer than the second, so
    // leftovers of it would show if saving did not replace the whole file.
    RDokForm big;
    RDokForm::FillDefaults(big);
    saveFormDescToFile(big, path);
    RDokForm small;
    small.caption = U("Kassa");
    saveFormDescToFile(small, path);
    RDokForm back;
    loadFormDescFromFile(back, path);
    EXPECT_EQ(back.caption, U("Kassa"));
    EXPECT_EQ(back.Controls().Count(), 0);
}

TEST(FormDescFile, MissingOrUnwritablePlacesRaise) {
    QTemporaryDir dir;
    RDokForm desc;
    try {
        loadFormDescFromFile(desc, dir.filePath(U("puudub.eff")));
        FAIL();
    } catch (const EZQError& e) {
        // The message has the path in its middle, which changes with the temporary folder, so only
        // its start and end are compared.
        EXPECT_TRUE(e.message().startsWith(U("Faili '"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(U("' ei saa lugeda")));
    }
    try {
        // The folder in this path does not exist. Saving reports that and does not create it.
        saveFormDescToFile(desc, dir.filePath(U("puudub/vorm.eff")));
        FAIL();
    } catch (const EZQError& e) {
        EXPECT_TRUE(e.message().startsWith(U("Faili '"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(U("' ei saa kirjutada: kausta ei ole olemas")));
    }
}

TEST(FormDescFile, ADamagedFileLeavesTheDescriptionAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath(U("katki.eff"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first 100 bytes of a valid stream start correctly and then break off, so the error comes
    // in the middle of reading and not at the first byte.
    f.write(Golden(U("ldokform_v2.bin")).left(100));
    // QFile buffers its writes, so the file must be closed before it is loaded under its path.
    f.close();
    LDokForm desc;
    LDokForm::FillDefaultLayout(desc, 0);
    EXPECT_THROW(loadFormDescFromFile(desc, path), EZQError);
    // The count must be the 106 from before loading: a failed load leaves neither an emptied nor a
    // half-read control list.
    EXPECT_EQ(desc.Controls().Count(), 106);
}

} // namespace
