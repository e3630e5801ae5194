/*
 * Checks the in-memory posting description and the run-time input variables, with no stream or
 * database involved. The ContDescModel tests build a description, its groups and their lists by
 * hand, then check the cleared values, the generated names, the lookups by key and the moving of
 * list elements. The ContInpVar tests start from a variable description, from constructor
 * arguments or from a static parameter record, and check that the settings and a value cell of the
 * right type arrive in the new object. Each test makes its own objects, so no state passes between
 * them.
 */
#include "ledger/autopost/contdesc.h"
#include "ledger/autopost/continpvar.h"

#include <gtest/gtest.h>

using namespace zq::autopost;
using zq::util::VarData;

namespace {

// The group's list takes the new variable over, and the returned pointer serves the tests for
// identity checks and must not be deleted. The label is the lower-cased name, so "Summa" and
// "SUMMA" both get the label "summa".
ContVariableDesc* addVariable(ContVarGroup& group, const QString& name, qint32 type = 0) {
    auto* var = new ContVariableDesc;
    var->VarName = name;
    var->VarLabel = name.toLower();
    var->DataType = type;
    group.Variables.Add(var);
    return var;
}

TEST(ContDescModel, ClearGivesTheEmptyValues) {
    ContDesc desc;
    desc.Name = QStringLiteral("x");
    desc.KontId = 7;
    desc.KontOma = 2;
    desc.ImpSessId = 5;
    desc.LoadedVersion = 2;
    desc.Version = 1;
    desc.Header.PartNimiKasutus = 2;
    desc.NewGroup();
    // Taken before the Clear, because Clear stamps Created with the current time: the stamp may
    // equal this moment but not precede it.
    const QDateTime before = QDateTime::currentDateTime();
    desc.Clear();
    EXPECT_TRUE(desc.Name.isEmpty());
    EXPECT_EQ(desc.Groups.Count(), 0);
    // LoadedVersion tells what was read and goes to 0, while Version tells what will be written
    // and goes to the newest format, 3. Both had other values above, so a Clear that skipped one
    // would show.
    EXPECT_EQ(desc.LoadedVersion, 0);
    EXPECT_EQ(desc.Version, 3);
    EXPECT_EQ(desc.ImpSessId, 0);
    EXPECT_EQ(desc.Header.PartNimiKasutus, 0);
    EXPECT_GE(desc.Created, before);
    EXPECT_EQ(desc.Modified, QDateTime(QDate(1991, 1, 1), QTime(0, 0)));
    // The run-time identity is the engine's, not the content's.
    EXPECT_EQ(desc.KontId, 7);
    EXPECT_EQ(desc.KontOma, 2);

    const ContVariableDesc var;
    // -1 stands for a record that had no version tag, which differs from a record tagged with
    // version 1. WriteVersion is kept apart from it, so reading an old record does not decide the
    // format of the next save.
    EXPECT_EQ(var.ReadVersion, -1);
    EXPECT_EQ(var.WriteVersion, 2);
    EXPECT_EQ(var.AkOtsinguKonto, -1);
    const TRowDesc row;
    EXPECT_EQ(row.WriteVersion, 9);
    EXPECT_EQ(row.ViiteOtsing, 0);
}

TEST(ContDescModel, FreshNamesTakeTheFirstFreeNumber) {
    ContVarGroup group;
    addVariable(group, QStringLiteral("UUS_MUUTUJA1"));
    addVariable(group, QStringLiteral("UUS_MUUTUJA3"));
    // The search counts up from 1 and takes the first gap: with 1 and 3 in use it gives 2, and the
    // next call, with 1 to 3 in use, gives 4. The variable itself is appended, hence index 2.
    const int pos = group.NewVariable();
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(group.Variables.Get(pos)->VarName, QStringLiteral("UUS_MUUTUJA2"));
    EXPECT_EQ(group.Variables.Get(pos)->VarLabel, QStringLiteral("UUS_MUUTUJA2"));
    EXPECT_EQ(group.Variables.Get(group.NewVariable())->VarName, QStringLiteral("UUS_MUUTUJA4"));

    // The argument is the insert position. -1 and a position past the end both append, giving 0
    // and then 1, while 0 inserts in front. The numbers follow the order of creation, so the list
    // then reads 3, 1, 2.
    EXPECT_EQ(group.NewRow(-1), 0);
    EXPECT_EQ(group.NewRow(99), 1);
    EXPECT_EQ(group.NewRow(0), 0);
    QStringList rows;
    group.ListRowNames(rows);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("UUS_RIDA3"), QStringLiteral("UUS_RIDA1"),
                                 QStringLiteral("UUS_RIDA2")}));

    ContDesc desc;
    EXPECT_EQ(desc.NewGroup(), 0);
    EXPECT_EQ(desc.NewGroup(), 1);
    QStringList groups;
    desc.ListGroupNames(groups);
    EXPECT_EQ(groups, (QStringList{QStringLiteral("UUS_GRUPP1"), QStringLiteral("UUS_GRUPP2")}));
}

TEST(ContDescModel, WhenEveryNumberIsTakenTheLastIsUsedAgain) {
    ContDesc desc;
    for (int n = 1; n <= 9999; ++n)
        desc.Groups.Add(new ContVarGroup(QStringLiteral("UUS_GRUPP%1").arg(n)));
    // With 1 to 9999 in use the search ends without a gap. The new group is still added, under a
    // name that is already there, so names in a description are not guaranteed to be unique.
    const int pos = desc.NewGroup();
    EXPECT_EQ(desc.Groups.Get(pos)->Name, QStringLiteral("UUS_GRUPP9999"));
}

TEST(ContDescModel, KeysAreExactAndTheFirstOfEqualNamesIsFound) {
    ContVarGroup group;
    // Two names differ only in case and two are equal, and the types 2, 4 and 3 all differ, so
    // both the lookup order and the type filter can be told apart below.
    ContVariableDesc* summa = addVariable(group, QStringLiteral("Summa"), 2);
    ContVariableDesc* upper = addVariable(group, QStringLiteral("SUMMA"), 4);
    addVariable(group, QStringLiteral("Summa"), 3);
    EXPECT_EQ(group.FindContVariable(QStringLiteral("Summa")), summa);
    EXPECT_EQ(group.FindContVariable(QStringLiteral("SUMMA")), upper);
    // A name that is not found gives null rather than an error, so callers have to test the
    // pointer. Rows have a lookup of their own, which does not find a variable's name.
    EXPECT_EQ(group.FindContVariable(QStringLiteral("summa")), nullptr);
    EXPECT_EQ(group.FindRowDesc(QStringLiteral("Summa")), nullptr);

    QStringList list;
    group.ListVariables(list, QStringLiteral(" - "));
    EXPECT_EQ(list, (QStringList{QStringLiteral("Summa - summa"), QStringLiteral("SUMMA - summa"),
                                 QStringLiteral("Summa - summa")}));
    // The list is refilled, not extended: the three entries from the call above are gone and only
    // the variable of type 4 remains.
    group.ListVariableNames(list, 4);
    EXPECT_EQ(list, QStringList{QStringLiteral("SUMMA")});
    // Type 0 switches the filter off. None of the three variables has type 0, yet all are listed.
    group.ListVariableNames(list, 0);
    EXPECT_EQ(list.size(), 3);

    ContDesc desc;
    desc.Groups.Add(new ContVarGroup(QStringLiteral("HEADER_GROUP")));
    EXPECT_NE(desc.FindContVarGroup(QStringLiteral("HEADER_GROUP")), nullptr);
    EXPECT_EQ(desc.FindContVarGroup(QStringLiteral("header_group")), nullptr);
}

TEST(ContDescModel, ListsMoveAndDetachElements) {
    ContVarGroup group;
    group.NewRow(-1);
    group.NewRow(-1);
    group.NewRow(-1);
    // The moves return the index where the element ends up. At either end of the list nothing
    // moves and the same index comes back, while MoveDown(0) swaps the first two rows and returns
    // 1.
    EXPECT_EQ(group.Rows.MoveUp(0), 0);
    EXPECT_EQ(group.Rows.MoveDown(2), 2);
    EXPECT_EQ(group.Rows.MoveDown(0), 1);
    QStringList rows;
    group.ListRowNames(rows);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("UUS_RIDA2"), QStringLiteral("UUS_RIDA1"),
                                 QStringLiteral("UUS_RIDA3")}));
    // Remove detaches the row without freeing it, so the caller owns it from here. The Insert
    // below hands it back with release(); passing get() would leave the row with two owners.
    std::unique_ptr<TRowDesc> taken(group.Rows.Remove(1));
    EXPECT_EQ(taken->ReaNimi, QStringLiteral("UUS_RIDA1"));
    EXPECT_EQ(group.Rows.Count(), 2);
    group.Rows.Insert(taken.release(), 0);
    EXPECT_EQ(group.Rows.Get(0)->ReaNimi, QStringLiteral("UUS_RIDA1"));

    TRowDesc copy;
    copy.Assign(*group.Rows.Get(0));
    EXPECT_EQ(copy, *group.Rows.Get(0));
}

TEST(ContInpVar, MadeFromAVariableDescriptionCopiesItsSettings) {
    // The settings get distinctive values, so that one the constructor failed to copy would show
    // in the checks below.
    ContVariableDesc desc;
    desc.VarName = QStringLiteral("KUUP");
    desc.VarLabel = QStringLiteral("Kuupäev");
    desc.DataType = VarData::Date;
    desc.Required = true;
    desc.BaseDate = QStringLiteral("ALGUS");
    desc.LookupSource = 5;
    desc.LookupForced = true;
    desc.AkOtsinguKonto = 1210;
    desc.CheckExpression = QStringLiteral("KUUP>ALGUS");
    desc.CheckFailedMess = QStringLiteral("Liiga vara");
    desc.WarnExpression = QStringLiteral("1");
    desc.WarnMess = QStringLiteral("Hoiatus");
    desc.DefaultValue = QStringLiteral("TODAY()");
    desc.Hidden = true;

    ContInpVar var(desc);
    EXPECT_EQ(var.name(), QStringLiteral("KUUP"));
    EXPECT_EQ(var.GetKey(), QStringLiteral("KUUP"));
    EXPECT_EQ(var.Value.GetType(), VarData::Date);
    // The default expression is copied as text and not evaluated: a new variable has its type but
    // no value yet.
    EXPECT_FALSE(var.IsDefined());
    EXPECT_EQ(var.VarLabel, desc.VarLabel);
    EXPECT_EQ(var.BaseDate, desc.BaseDate);
    EXPECT_EQ(var.CheckExpression, desc.CheckExpression);
    EXPECT_EQ(var.CheckFailedMess, desc.CheckFailedMess);
    EXPECT_EQ(var.WarnExpression, desc.WarnExpression);
    EXPECT_EQ(var.WarnMess, desc.WarnMess);
    EXPECT_EQ(var.DefaultValue, desc.DefaultValue);
    EXPECT_EQ(var.DataType, VarData::Date);
    EXPECT_TRUE(var.Required);
    EXPECT_EQ(var.LookupSource, 5);
    EXPECT_TRUE(var.LookupForced);
    EXPECT_EQ(var.AkOtsinguKonto, 1210);
    EXPECT_TRUE(var.Hidden);

    var.SetAsString(QStringLiteral("24.12.2024"));
    EXPECT_TRUE(var.IsDefined());
    EXPECT_EQ(var.AsDateTime().date(), QDate(2024, 12, 24));
    var.LookupValue.SetAsString(QStringLiteral("nimi"));
    var.LookedUp = true;
    // The looked-up value and its flag belong to the value and go with it. The type of the cell
    // stays Date, so the variable can take another date afterwards.
    var.Clear();
    EXPECT_FALSE(var.IsDefined());
    EXPECT_FALSE(var.LookupValue.IsDefined());
    EXPECT_FALSE(var.LookedUp);
    EXPECT_EQ(var.Value.GetType(), VarData::Date);
}

TEST(ContInpVar, ValuesGoThroughTheCellOfItsType) {
    ContInpVar plain;
    EXPECT_TRUE(plain.name().isEmpty());
    EXPECT_EQ(plain.AkOtsinguKonto, -1);
    EXPECT_EQ(plain.Value.GetType(), VarData::Undefined);

    ContInpVar money(QStringLiteral("SUMMA"), VarData::Double);
    // A decimal comma is accepted in the text: "12,50" becomes 12.5. A whole number put in the
    // same cell reads back without decimals, as "3".
    money.SetAsString(QStringLiteral("12,50"));
    EXPECT_DOUBLE_EQ(money.AsDouble(), 12.5);
    money.SetAsInt(3);
    EXPECT_EQ(money.AsString(), QStringLiteral("3"));
    VarData source(VarData::Int);
    source.SetAsInt(7);
    money.Assign(source);
    EXPECT_EQ(money.AsInt(), 7);
    // A null source makes the target null; it does not leave the earlier 7 in place or turn into
    // zero.
    source.SetNull();
    money.Assign(source);
    EXPECT_TRUE(money.IsNull());

    // The settings go in by position, so the checks pick texts and a number that would land
    // elsewhere if an argument shifted.
    InteractiveInputVar asked(QStringLiteral("P"), VarData::String, QStringLiteral("Partner"), 4, true,
                              QStringLiteral("KUUP"), 3, true, 1210, false);
    EXPECT_EQ(asked.VarLabel, QStringLiteral("Partner"));
    EXPECT_EQ(asked.BaseDate, QStringLiteral("KUUP"));
    EXPECT_EQ(asked.AkOtsinguKonto, 1210);
    EXPECT_TRUE(asked.Required);
}

TEST(ContInpVar, ReportParameterFromItsStaticRecord) {
    static const AruParamDef kPartnerGroup = {
        "PARTGR", VarData::String, "Partnerigrupp", 4,         68,       "PART_G_KOOD",
        true,     "PARTNER",       "DOK_PARTNER",   "PART_ID", "PART_ID"};
    static const AruParamDef kItemGroup = {"ART_GRUPP", VarData::String, "Artikligrupp", 4,
                                           10,          "ART_G_ID",      false,          "ARTIKKEL",
                                           "",          "ART_ID",        "ART_ID"};
    AruParam partner(kPartnerGroup);
    EXPECT_EQ(partner.name(), QStringLiteral("PARTGR"));
    EXPECT_EQ(partner.VarLabel, QStringLiteral("Partnerigrupp"));
    EXPECT_EQ(partner.Value.GetType(), VarData::String);
    // The type of the value cell and DataType come from two separate fields of the record, here
    // String and 4. In a variable made from a description both come from its DataType.
    EXPECT_EQ(partner.DataType, 4);
    EXPECT_EQ(partner.LookupSource, 68);
    EXPECT_EQ(partner.CondColumns, QStringLiteral("PART_G_KOOD"));
    EXPECT_TRUE(partner.TextCond);
    EXPECT_EQ(partner.JoinTable, QStringLiteral("PARTNER"));
    EXPECT_EQ(partner.JoinAlias, QStringLiteral("DOK_PARTNER"));
    EXPECT_EQ(partner.JoinColumn, QStringLiteral("PART_ID"));
    EXPECT_EQ(partner.KeyColumn, QStringLiteral("PART_ID"));
    // This is 0 here, while a plain ContInpVar starts with -1. The flags and BaseDate checked next
    // have no place in the record and stay off or empty.
    EXPECT_EQ(partner.AkOtsinguKonto, 0);
    EXPECT_FALSE(partner.Required);
    EXPECT_FALSE(partner.LookupForced);
    EXPECT_FALSE(partner.Hidden);
    EXPECT_TRUE(partner.BaseDate.isEmpty());

    AruParam item(kItemGroup);
    EXPECT_FALSE(item.TextCond);
    EXPECT_TRUE(item.JoinAlias.isEmpty());

    // The owning lists of the engine free what they hold through the base.
    std::unique_ptr<ContInpVar> held = std::make_unique<AruParam>(kItemGroup);
    // The AruParam is deleted through a ContInpVar pointer when the test ends, which is defined
    // only if the base has a virtual destructor.
    EXPECT_EQ(held->name(), QStringLiteral("ART_GRUPP"));
}

} // namespace
