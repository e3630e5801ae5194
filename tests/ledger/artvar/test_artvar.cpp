/*
 * Runs the item property module against a demo database and checks what its datasets accept,
 * refuse and store. Each database case starts with module(), which opens the module and empties
 * the property types; helpers then add types, choice values and items. A property type has a kind,
 * a use ties a type to a scope, and a value row holds what one item has for a type. The datasets
 * follow one another's current row, so a case first locates the group, subgroup, item or type and
 * only then opens or reopens what depends on it. Results are read back by plain SQL in the
 * module's transaction.
 */
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/ledger/artvar/artvar_fixture.h"

using namespace zq::test;
using zq::ledger::TdmLaduMainData;
using zq::ledger::artvar::TdmArtVar;
using zq::util::DialogAnswer;
using zq::util::EZQError;
using View = TdmArtVar::TArtVarView;

namespace {

// Each case must call module() before any other helper, because the helpers go straight to ladu
// and artVar without checking them.
class LaduArtVarTest : public ArtVarTest {
protected:
    // The module on the demo company with an empty property register, so
    // that each case sees only the rows it made.
    TdmLaduMainData& module() {
        // Has to come before the first use of ladu on the next line.
        openArtVar();
        TdmLaduMainData& m = *ladu;
        m.RefreshBaseData(true);
        run(QStringLiteral("DELETE FROM ART_VAR_TYYBID"));
        return m;
    }
    // Reads the first value of a query in the same transaction run() writes in, so rows inserted
    // by run() are seen without a commit.
    QVariant mine(const QString& sql) { return zq::db::selectValue(ladu->trBaasAndmed(), sql); }
    void run(const QString& sql) {
        zq::db::Query q(ladu->trBaasAndmed(), sql);
        q.execute();
    }
    // A property type of the kind and decimals; its id.
    int addType(const QString& name, int kind, int decimals = 0) {
        // The type is added through the dataset and not by SQL, so the module's own handling of a
        // new type runs: defaults on append, trimming of the name, flags that follow the kind. The
        // dataset is opened only once, since a case may add several types.
        zq::db::QueryDataSet& t = artVar->quArtVarTyybid();
        if (!t.isActive())
            t.open();
        t.append();
        field(t, "ART_VAR_TYYP_NIMI").setText(name);
        t.setValue(QStringLiteral("ART_VAR_TYPE"), kind);
        t.setValue(QStringLiteral("ART_VAR_DECIMALS"), decimals);
        t.post();
        // The id is not set here; it is read from the posted row, which is still the current one.
        return t.value(QStringLiteral("ART_VAR_TYYP_ID")).toInt();
    }
    // Adds a general choice value: no group, subgroup or base item is given. The id is drawn from
    // the generator first so that it can be returned without a read-back. The text goes between
    // quotes as it is, so it must not hold an apostrophe. Datasets that are already open have to
    // be reopened to show the row.
    int addChoice(int tyypId, const QString& text) {
        const int id =
            mine(QStringLiteral("SELECT NEXT VALUE FOR GEN_ART_VAR_VAR_ID FROM RDB$DATABASE")).toInt();
        run(QStringLiteral("INSERT INTO ART_VAR_VAR (ART_VAR_VAR_ID, ART_VAR_TYYP_ID, ART_VAR_VAR_VALUE_0) "
                           "VALUES (%1, %2, '%3')")
                .arg(id)
                .arg(tyypId)
                .arg(text));
        return id;
    }
    // The item list on the item with its values open.
    zq::db::QueryDataSet& valuesOf(const QString& artId) {
        // The item is located before the values are opened, as the values belong to the current
        // item. On a second call the values dataset is already active and is not reopened; moving
        // the item list is enough to change its rows. The reference returned is the same dataset
        // every time.
        zq::db::QueryDataSet& items = ladu->quArtiklid();
        if (!items.isActive())
            items.open();
        // EXPECT and not ASSERT: a failed ASSERT returns without a value, which does not compile
        // in a function that returns a reference.
        EXPECT_TRUE(items.locate(QStringLiteral("ART_ID"), artId));
        zq::db::QueryDataSet& v = artVar->quArtVarValues();
        if (!v.isActive())
            v.open();
        return v;
    }
    // Turns the outcome of an action into text that can be compared: "<silent>" for an abort
    // without a message, the message of an EZQError, or an empty string when nothing was thrown.
    // Other exceptions pass through and fail the case.
    QString message(const std::function<void()>& action) {
        try {
            action();
        } catch (const zq::db::SilentAbort&) {
            return QStringLiteral("<silent>");
        } catch (const EZQError& e) {
            return e.message();
        }
        return {};
    }
};

// Who may change a use or choice value, and the origin each view shows.
struct OwnerCase {
    View view;
    // The owner columns of a row. All null means a general row; a null is shown as nothing in the
    // failure text.
    QVariant group, subgroup, baas;
    // Empty when the view may change the row.
    const char* refusal;
    // Empty when the row belongs to the view itself.
    const char* origin;
};
const QVariant none;
// Plain numbers and a text handed to static functions. No database is involved in the owner cases,
// so group 1 and subgroup 11 need not exist.
const QVariant g1{1}, s1{11}, baas{QStringLiteral("MARKER")};
const char* const kGeneral = "Üldine omadus, ei saa siin muuta!";
const char* const kGroup = "Artikligrupi omadus, ei saa siin muuta!";
// The group view refuses only general rows and may change those of its subgroups and base items.
// The subgroup view also refuses the group's rows, and the item view the subgroup's too, with the
// same text as for a group. With several owners set the narrowest gives the origin: group 1 with
// subgroup 11 counts as the subgroup's, group 1 with a base item as the base item's. A subgroup's
// row is called "Allgrupp" in the group view but "Alamgrupp" in the item view.
const OwnerCase kOwnerCases[] = {
    {View::Grupp, none, none, none, kGeneral, "Üldine"},
    {View::Grupp, g1, none, none, "", ""},
    {View::Grupp, none, s1, none, "", "Allgrupp"},
    {View::Grupp, g1, s1, none, "", "Allgrupp"},
    {View::Grupp, none, none, baas, "", "Baasartikkel"},
    {View::Alamgrupp, none, none, none, kGeneral, "Üldine"},
    {View::Alamgrupp, g1, none, none, kGroup, "Grupp"},
    {View::Alamgrupp, none, s1, none, "", ""},
    {View::Alamgrupp, g1, none, baas, "", "Baasartikkel"},
    {View::Artikkel, none, none, none, kGeneral, "Üldine"},
    {View::Artikkel, g1, none, none, kGroup, "Grupp"},
    {View::Artikkel, g1, s1, none, kGroup, "Alamgrupp"},
    {View::Artikkel, none, s1, none, kGroup, "Alamgrupp"},
    {View::Artikkel, none, none, baas, "", ""},
};

TEST(ArtVarOwners, EachViewChangesOnlyItsOwnRowsAndNamesTheOrigin) {
    for (const OwnerCase& c : kOwnerCases) {
        // Names the table row in a failure, for instance "g=1 sub=11 baas=" for a row with a group
        // and a subgroup and no base item.
        const QString at = QStringLiteral("view %1 g=%2 sub=%3 baas=%4")
                               .arg(int(c.view))
                               .arg(c.group.toString(), c.subgroup.toString(), c.baas.toString());
        // The expected texts are UTF-8 in the source and hold letters such as Ü, so they are
        // converted with fromUtf8.
        EXPECT_EQ(TdmArtVar::ArtVarOwnerRefusal(c.view, c.group, c.subgroup, c.baas),
                  QString::fromUtf8(c.refusal))
            << at.toStdString();
        EXPECT_EQ(TdmArtVar::ArtVarOrigin(c.view, c.group, c.subgroup, c.baas), QString::fromUtf8(c.origin))
            << at.toStdString();
    }
}

// Walks one new type through several kinds before it is posted. Each flag is set to 1 before the
// kind changes, so that a 0 afterwards can only come from the change of kind.
TEST_F(LaduArtVarTest, TypeFlagsFollowTheKind) {
    module();
    zq::db::QueryDataSet& t = artVar->quArtVarTyybid();
    t.open();
    t.append();
    // Defaults given by append, before a kind is chosen.
    EXPECT_EQ(t.value(QStringLiteral("ART_VAR_IS_SEARCHABLE")).toInt(), 1);
    EXPECT_EQ(t.value(QStringLiteral("ART_VAR_IS_HIGHLIGHT")).toInt(), 0);
    // The surrounding spaces are dropped as the text is entered, before the post.
    field(t, "ART_VAR_TYYP_NIMI").setText(QStringLiteral("  Materjal  "));
    EXPECT_EQ(t.value(QStringLiteral("ART_VAR_TYYP_NIMI")).toString(), QStringLiteral("Materjal"));
    t.setValue(QStringLiteral("ART_VAR_TYYP_LUBA_MITU"), 1);
    t.setValue(QStringLiteral("ART_VAR_TYPE"), int(TdmArtVar::ArtVarArv));
    EXPECT_EQ(t.value(QStringLiteral("ART_VAR_TYYP_LUBA_MITU")).toInt(), 0);
    // Going from a number to a text does not bring the flag back; it stays at 0 until someone sets
    // it again.
    t.setValue(QStringLiteral("ART_VAR_TYPE"), int(TdmArtVar::ArtVarTekst));
    EXPECT_EQ(t.value(QStringLiteral("ART_VAR_TYYP_LUBA_MITU")).toInt(), 0);
    t.setValue(QStringLiteral("ART_VAR_IS_HIGHLIGHT"), 1);
    // A long text is neither searchable nor highlighted: both flags fall to 0 with the change of
    // kind, though highlight was set just above.
    t.setValue(QStringLiteral("ART_VAR_TYPE"), int(TdmArtVar::ArtVarPikkTekst));
    EXPECT_EQ(t.value(QStringLiteral("ART_VAR_IS_SEARCHABLE")).toInt(), 0);
    EXPECT_EQ(t.value(QStringLiteral("ART_VAR_IS_HIGHLIGHT")).toInt(), 0);
    EXPECT_EQ(field(t, "ART_VAR_TYPE").displayText(), QStringLiteral("PikkTekst"));
    t.post();
    // Compared with the bare number 4 and not with the enum, since the number is what existing
    // rows hold. Renumbering the kinds makes this fail.
    EXPECT_EQ(
        mine(QStringLiteral("SELECT ART_VAR_TYPE FROM ART_VAR_TYYBID WHERE ART_VAR_TYYP_NIMI = 'Materjal'"))
            .toInt(),
        4);
}

// Values typed through the one value column, by kind.
struct ValueCase {
    // The decimals of the property type, which matter for the number kind.
    int kind, decimals;
    // Typed as a user would, with a decimal comma; the stored text of a number has a point.
    const char* typed;
    const char* stored; // the value column's stored text
    const char* shown;  // ART_VAR_VALUE_IO's display
};
// Numbers are rounded to the type's decimals as they are entered: 1,006 with two decimals becomes
// 1.01, and 2,5 with none becomes 3, so a half goes up. Four decimals is the most that is kept:
// with six asked for, 1,1234567 still becomes 1.1235. The display groups thousands and pads to the
// type's decimals, so 1234,5 shows as 1 234,50. Texts stay as typed, line breaks included.
const ValueCase kValueCases[] = {
    {TdmArtVar::ArtVarArv, 2, "1,006", "1.01", "1,01"},
    {TdmArtVar::ArtVarArv, 0, "2,5", "3", "3"},
    {TdmArtVar::ArtVarArv, 6, "1,1234567", "1.1235", "1,1235"},
    {TdmArtVar::ArtVarArv, 2, "1234,5", "1234.5", "1 234,50"},
    {TdmArtVar::ArtVarTekst, 0, "Punane", "Punane", "Punane"},
    {TdmArtVar::ArtVarPikkTekst, 0, "Pikk\nkirjeldus", "Pikk\nkirjeldus", "Pikk\nkirjeldus"},
};

TEST_F(LaduArtVarTest, ValuesAreTypedAndShownByTheirKind) {
    module();
    // Each case makes its own type and leaves its value row on VIHIK, so the item collects one row
    // per case. The two number cases with two decimals give their types the same name; only the id
    // tells them apart.
    for (const ValueCase& c : kValueCases) {
        const QString at = QStringLiteral("kind %1 typed %2").arg(c.kind).arg(QString::fromUtf8(c.typed));
        const int tyyp =
            addType(QStringLiteral("Omadus %1 %2").arg(c.kind).arg(c.decimals), c.kind, c.decimals);
        zq::db::QueryDataSet& v = valuesOf(QStringLiteral("VIHIK"));
        v.append();
        // The type has to be set before the text, because its kind decides how the text is read
        // and which column it goes to. The next line checks that the kind came along with the type
        // id.
        v.setValue(QStringLiteral("ART_VAR_TYYP_ID"), tyyp);
        EXPECT_EQ(v.value(QStringLiteral("ART_VAR_TYPE")).toInt(), c.kind) << at.toStdString();
        field(v, "ART_VAR_VALUE_IO").setText(QString::fromUtf8(c.typed));
        zq::db::Field* col = artVar->GetArtVarValueField(c.kind, false);
        // ASSERT, because the field is dereferenced right below.
        ASSERT_NE(col, nullptr);
        const QString stored = c.kind == TdmArtVar::ArtVarArv ? col->asDecimal().rescaled(4).toString()
                                                              : col->value().toString();
        // Numbers are compared as decimals at four places, so that 1.01 and 1.0100 count as equal;
        // texts are compared letter by letter.
        if (c.kind == TdmArtVar::ArtVarArv)
            EXPECT_EQ(col->asDecimal().rescaled(4),
                      zq::Decimal::fromString(QString::fromUtf8(c.stored)).rescaled(4))
                << at.toStdString();
        else
            EXPECT_EQ(stored, QString::fromUtf8(c.stored)) << at.toStdString();
        EXPECT_EQ(field(v, "ART_VAR_VALUE_IO").displayText(), QString::fromUtf8(c.shown)) << at.toStdString();
        if (c.kind == TdmArtVar::ArtVarArv) { // edited as the plain number
            EXPECT_EQ(zq::Decimal::fromString(field(v, "ART_VAR_VALUE_IO").text()).rescaled(4),
                      zq::Decimal::fromString(QString::fromUtf8(c.stored)).rescaled(4))
                << at.toStdString();
        }
        v.post();
        // The value row keeps its own copy of the kind, which must agree with that of its type.
        EXPECT_EQ(
            mine(QStringLiteral("SELECT ART_VAR_VALUE_TYPE FROM ART_VAR_VALUES WHERE ART_VAR_VALUE_ID = %1")
                     .arg(v.value(QStringLiteral("ART_VAR_VALUE_ID")).toInt()))
                .toInt(),
            c.kind)
            << at.toStdString();
        // An empty text clears the value, which a row may not be saved without.
        v.edit();
        // The field object fetched before the post is still used here: clearing the text must null
        // that same column. The refusal comes only at the post, not while typing.
        field(v, "ART_VAR_VALUE_IO").setText(QString());
        EXPECT_TRUE(col->isNull()) << at.toStdString();
        EXPECT_EQ(message([&] { v.post(); }), QStringLiteral("Lisaomaduse väärtus määramata"))
            << at.toStdString();
        // The refused post leaves the row in edit mode. Cancelling restores the saved value and
        // lets the next case append from a clean state.
        v.cancel();
    }
    // The variant filter of the item list is shown once a value was saved
    // in a company without the web shop.
    EXPECT_TRUE(ladu->ItemVariantFilterShown);
}

TEST_F(LaduArtVarTest, ANewYesNoValueStartsAsYes) {
    module();
    const int tyyp = addType(QStringLiteral("Kaitseklass"), TdmArtVar::ArtVarJahEi);
    zq::db::QueryDataSet& v = valuesOf(QStringLiteral("VIHIK"));
    v.append();
    // Choosing the type is what fills in the 1; the case never enters a value, yet the row can be
    // posted.
    v.setValue(QStringLiteral("ART_VAR_TYYP_ID"), tyyp);
    EXPECT_EQ(v.value(QStringLiteral("ART_VAR_VALUE_2")).toInt(), 1);
    v.post();
    // Start values that differ from the expected answers, so a call that wrote nothing would be
    // noticed.
    bool hasList = false;
    int kind = -1;
    QString column;
    std::vector<TdmArtVar::TArtVarListItem> list;
    artVar->GetArtVarTyypInfo(tyyp, &hasList, &kind, &column, &list);
    EXPECT_TRUE(hasList);
    EXPECT_EQ(kind, int(TdmArtVar::ArtVarJahEi));
    EXPECT_EQ(column, QStringLiteral("ART_VAR_VALUE_2"));
    // ASSERT on the size, since both entries are indexed below. Yes (1) is listed before No (0).
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, 1);
    EXPECT_EQ(list[1].id, 0);
    // An unknown type leaves the answers as they were.
    kind = 77;
    // 77 is no kind the call could answer with, so finding it again shows that nothing was
    // written. The type table was emptied by module() and holds just this case's type, so the id
    // 999999 is not in it.
    artVar->GetArtVarTyypInfo(999999, &hasList, &kind, &column, &list);
    EXPECT_EQ(kind, 77);
}

// The value is stored once, under the base item MARKER; the variant MARKER-P points to it through
// BAAS_ART_ID and has no value row of its own.
TEST_F(LaduArtVarTest, AVariantShowsItsBaseItemsValuesButMayNotChangeThem) {
    module();
    const int pikkus = addType(QStringLiteral("Pikkus"), TdmArtVar::ArtVarArv, 1);
    run(QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, LADUSTATUD, BAAS_ART_ID) "
                       "VALUES ('MARKER-P', 'Tahvlimarker punane', 'tk', 1, 1, 'MARKER')"));
    // Written by SQL with the stored numbers: kind 1 is the number kind and its value lives in
    // ART_VAR_VALUE_1.
    run(QStringLiteral(
            "INSERT INTO ART_VAR_VALUES (ART_VAR_VALUE_ID, ART_ID, ART_VAR_TYYP_ID, ART_VAR_VALUE_TYPE, "
            "ART_VAR_VALUE_1) VALUES (NEXT VALUE FOR GEN_ART_VAR_VALUES_ID, 'MARKER', %1, 1, 12.5)")
            .arg(pikkus));
    // Opened after the insert, so that the variant is in the list when it is located.
    ladu->quArtiklid().open();
    zq::db::QueryDataSet& v = valuesOf(QStringLiteral("MARKER-P"));
    // The one row is the base item's, seen through the variant.
    ASSERT_EQ(v.recordCount(), 1);
    EXPECT_EQ(field(v, "ART_VAR_VALUE_IO").displayText(), QStringLiteral("12,5"));
    // The refusal comes from edit() itself, before a field could be changed, and deleteRecord()
    // gives the same message.
    EXPECT_EQ(message([&] { v.edit(); }), QStringLiteral("Baasartikli omadus: ei saa siin muuta"));
    EXPECT_EQ(message([&] { v.deleteRecord(); }), QStringLiteral("Baasartikli omadus: ei saa siin muuta"));
    EXPECT_EQ(v.recordCount(), 1);
    // The base item itself changes it.
    zq::db::QueryDataSet& own = valuesOf(QStringLiteral("MARKER"));
    // own and v are the same dataset; only the current item has changed, from MARKER-P to MARKER.
    // That alone makes the same row editable.
    own.edit();
    // The type has one decimal, so 13,04 is stored as 13.0.
    field(own, "ART_VAR_VALUE_IO").setText(QStringLiteral("13,04"));
    own.post();
    EXPECT_DOUBLE_EQ(mine(QStringLiteral("SELECT CAST(ART_VAR_VALUE_1 AS DOUBLE PRECISION) FROM "
                                         "ART_VAR_VALUES WHERE ART_ID = 'MARKER'"))
                         .toDouble(),
                     13.0);
}

// One choice type with two uses: a general one and one of subgroup 901, which belongs to group 1.
// Seen from group 1, the first may only be read and the second may be changed.
TEST_F(LaduArtVarTest, TheGroupViewRefusesAGeneralUseAndKeepsASubgroupsUse) {
    module();
    const int varv = addType(QStringLiteral("Värv"), TdmArtVar::ArtVarValik);
    run(QStringLiteral(
        "INSERT INTO ART_ALAMGRUPP (ART_SUB_ID, ART_G_ID, NIMI) VALUES (901, 1, 'Pliiatsid')"));
    run(QStringLiteral("INSERT INTO ART_VAR_USE (ART_VAR_USE_ID, ART_VAR_TYYP_ID, ART_VAR_REQUIRED) "
                       "VALUES (NEXT VALUE FOR GEN_ART_VAR_USE_ID, %1, 0)")
            .arg(varv));
    // Only the subgroup is given; ART_G_ID is left out on purpose, see the check of it below.
    run(QStringLiteral(
            "INSERT INTO ART_VAR_USE (ART_VAR_USE_ID, ART_VAR_TYYP_ID, ART_VAR_REQUIRED, ART_SUB_ID) "
            "VALUES (NEXT VALUE FOR GEN_ART_VAR_USE_ID, %1, 0, 901)")
            .arg(varv));
    ladu->quArtGrupp().open();
    // Group 1 must be current before the uses are opened, as they are those seen from the current
    // group.
    ASSERT_TRUE(ladu->quArtGrupp().locate(QStringLiteral("ART_G_ID"), 1));
    zq::db::QueryDataSet& uses = artVar->quArtGVarUse();
    uses.open();
    ASSERT_EQ(uses.recordCount(), 2);
    // An empty QVariant looks for a null subgroup, which here is the general use.
    ASSERT_TRUE(uses.locate(QStringLiteral("ART_SUB_ID"), QVariant()));
    EXPECT_EQ(field(uses, "YLDINE").displayText(), QStringLiteral("Üldine"));
    EXPECT_EQ(message([&] { uses.edit(); }), QStringLiteral("Üldine omadus, ei saa siin muuta!"));
    ASSERT_TRUE(uses.locate(QStringLiteral("ART_SUB_ID"), 901));
    EXPECT_EQ(field(uses, "YLDINE").displayText(), QStringLiteral("Allgrupp"));
    // The insert named no group, yet the view gives 1, the group that subgroup 901 belongs to.
    EXPECT_EQ(uses.value(QStringLiteral("ART_G_ID")).toInt(), 1);
    uses.edit();
    uses.setValue(QStringLiteral("ART_VAR_REQUIRED"), 1);
    uses.post();
    // A new choice value made here is the group's.
    zq::db::QueryDataSet& vars = artVar->quArtGVarVar();
    vars.open();
    // The current use is the subgroup's, yet the new choice value must become the group's: the
    // view decides the owner, not the use it stands on. Neither the type nor the owner is set by
    // the case.
    vars.append();
    field(vars, "ART_VAR_VAR_VALUE_0").setText(QStringLiteral("Roheline"));
    vars.post();
    EXPECT_EQ(mine(QStringLiteral("SELECT ART_G_ID FROM ART_VAR_VAR WHERE ART_VAR_VAR_VALUE_0 = 'Roheline'"))
                  .toInt(),
              1);
    // The change went into the subgroup's own row; no copy for the group was needed.
    EXPECT_EQ(mine(QStringLiteral("SELECT ART_VAR_REQUIRED FROM ART_VAR_USE WHERE ART_SUB_ID = 901")).toInt(),
              1);
}

// Six choice types, each with one use and one choice value of the same
// scope: general, group 1, group 2, subgroup 901 and 902 of group 1, and the
// base item MARKER (of subgroup 901). Each view lists the rows it sees by
// type name with their origin.
struct ScopeCase {
    View view;
    // A number for a group or subgroup, the ART_ID text for an item. In the group case it only
    // appears in the failure text, as group 1 is located once before the loop.
    QVariant masterKey;
    // In the order the view lists them; the origin is empty for the view's own rows.
    std::vector<std::pair<const char*, const char*>> seen; // type, origin
};

TEST_F(LaduArtVarTest, EachViewSeesTheRowsOfItsScope) {
    module();
    run(QStringLiteral(
        "INSERT INTO ART_ALAMGRUPP (ART_SUB_ID, ART_G_ID, NIMI) VALUES (901, 1, 'Pliiatsid')"));
    run(QStringLiteral("INSERT INTO ART_ALAMGRUPP (ART_SUB_ID, ART_G_ID, NIMI) VALUES (902, 1, 'Markerid')"));
    // Done before the item list is opened, so that MARKER is read with its group and subgroup.
    run(QStringLiteral("UPDATE ARTIKKEL SET ART_G_ID = 1, ART_SUB_ID = 901 WHERE ART_ID = 'MARKER'"));
    // Type name, then group, subgroup and base item as SQL text, which is why MARKER carries its
    // own quotes. At most one of the three is set.
    const char* const scopes[][4] = {{"T0", "NULL", "NULL", "NULL"}, {"T1", "1", "NULL", "NULL"},
                                     {"T2", "2", "NULL", "NULL"},    {"T3", "NULL", "901", "NULL"},
                                     {"T4", "NULL", "902", "NULL"},  {"T5", "NULL", "NULL", "'MARKER'"}};
    for (const auto& sc : scopes) {
        const int tyyp = addType(QString::fromLatin1(sc[0]), TdmArtVar::ArtVarValik);
        // The three owner columns as one piece of SQL: T3 gives "NULL, 901, NULL".
        const QString scope =
            QStringLiteral("%1, %2, %3")
                .arg(QString::fromLatin1(sc[1]), QString::fromLatin1(sc[2]), QString::fromLatin1(sc[3]));
        run(QStringLiteral(
                "INSERT INTO ART_VAR_USE (ART_VAR_USE_ID, ART_VAR_TYYP_ID, ART_VAR_REQUIRED, ART_G_ID, "
                "ART_SUB_ID, BAAS_ART_ID) VALUES (NEXT VALUE FOR GEN_ART_VAR_USE_ID, %1, 0, %2)")
                .arg(tyyp)
                .arg(scope));
        // The choice is named after its type id, so type 7 would get 'V7'. The id comes from the
        // database and is not known beforehand.
        run(QStringLiteral(
                "INSERT INTO ART_VAR_VAR (ART_VAR_VAR_ID, ART_VAR_TYYP_ID, ART_VAR_VAR_VALUE_0, ART_G_ID, "
                "ART_SUB_ID, BAAS_ART_ID) VALUES (NEXT VALUE FOR GEN_ART_VAR_VAR_ID, %1, 'V%1', %2)")
                .arg(tyyp)
                .arg(scope));
    }
    // T2 belongs to group 2 and is seen by none of these views. T5 shows under subgroup 901 but
    // not under 902, because MARKER is in 901. The item sees its own subgroup's T3 but not T4.
    const ScopeCase cases[] = {
        {View::Grupp,
         1,
         {{"T0", "Üldine"}, {"T1", ""}, {"T3", "Allgrupp"}, {"T4", "Allgrupp"}, {"T5", "Baasartikkel"}}},
        {View::Alamgrupp, 901, {{"T0", "Üldine"}, {"T1", "Grupp"}, {"T3", ""}, {"T5", "Baasartikkel"}}},
        {View::Alamgrupp, 902, {{"T0", "Üldine"}, {"T1", "Grupp"}, {"T4", ""}}},
        {View::Artikkel,
         QStringLiteral("MARKER"),
         {{"T0", "Üldine"}, {"T1", "Grupp"}, {"T3", "Alamgrupp"}, {"T5", ""}}},
    };
    ladu->quArtGrupp().open();
    // Group 1 stays current for all the cases; both subgroups are its own.
    ASSERT_TRUE(ladu->quArtGrupp().locate(QStringLiteral("ART_G_ID"), 1));
    ladu->quArtAllGrupp().open();
    ladu->quArtiklid().open();
    for (const ScopeCase& c : cases) {
        const QString at = QStringLiteral("view %1 at %2").arg(int(c.view)).arg(c.masterKey.toString());
        zq::db::QueryDataSet* uses = nullptr;
        zq::db::QueryDataSet* vars = nullptr;
        switch (c.view) {
        case View::Grupp:
            uses = &artVar->quArtGVarUse();
            vars = &artVar->quArtGVarVar();
            break;
        case View::Alamgrupp:
            // The master row is located first, and the uses are reopened after the switch, so that
            // they are read for this subgroup.
            ASSERT_TRUE(ladu->quArtAllGrupp().locate(QStringLiteral("ART_SUB_ID"), c.masterKey));
            uses = &artVar->quArtAllGVarUse();
            vars = &artVar->quArtAllGVarVar();
            break;
        case View::Artikkel:
            ASSERT_TRUE(ladu->quArtiklid().locate(QStringLiteral("ART_ID"), c.masterKey));
            uses = &artVar->quBaasArtVarUse();
            vars = &artVar->quBaasArtVarVar();
            break;
        }
        // Reopened for each case, since two cases use the same subgroup dataset with different
        // masters.
        ladu->ReopenDataSet(*uses);
        std::vector<std::pair<QString, QString>> seen, expected;
        for (const auto& [type, origin] : c.seen)
            expected.emplace_back(QString::fromLatin1(type), QString::fromUtf8(origin));
        // The choice values follow the current use, so they are reopened for each row. A type has
        // one use and one choice value of equal scope, hence exactly one row with the same origin.
        for (uses->first(); !uses->eof(); uses->next()) {
            seen.emplace_back(uses->value(QStringLiteral("ART_VAR_TYYP_NIMI")).toString(),
                              field(*uses, "YLDINE").displayText());
            // The use's choice value of the same scope shows with it.
            ladu->ReopenDataSet(*vars);
            ASSERT_EQ(vars->recordCount(), 1) << at.toStdString() << " " << seen.back().first.toStdString();
            EXPECT_EQ(field(*vars, "YLDINE").displayText(), seen.back().second) << at.toStdString();
        }
        // Compares the order as well as the content, so a change in the view's sorting shows up
        // here.
        EXPECT_EQ(seen, expected) << at.toStdString();
    }
    // The values the item may take for a type: those of its scope.
    zq::db::QueryDataSet& v = valuesOf(QStringLiteral("MARKER"));
    v.append();
    // T3 is the type of subgroup 901, where MARKER is. The type is set before the choice, as the
    // choice must be one of that type.
    v.setValue(
        QStringLiteral("ART_VAR_TYYP_ID"),
        mine(QStringLiteral("SELECT ART_VAR_TYYP_ID FROM ART_VAR_TYYBID WHERE ART_VAR_TYYP_NIMI = 'T3'")));
    v.setValue(
        QStringLiteral("ART_VAR_VAR_ID"),
        mine(QStringLiteral("SELECT V.ART_VAR_VAR_ID FROM ART_VAR_VAR V JOIN ART_VAR_TYYBID T ON "
                            "T.ART_VAR_TYYP_ID = V.ART_VAR_TYYP_ID WHERE T.ART_VAR_TYYP_NIMI = 'T3'")));
    // The display shows the choice's text and not its id. Only the leading V is fixed; the rest is
    // the type id.
    EXPECT_EQ(field(v, "ART_VAR_VALUE_IO").displayText().left(1), QStringLiteral("V"));
    v.post();
    zq::db::QueryDataSet& vali = artVar->quValiArtVarVar();
    // Opened while the new value is current, so it offers choices for type T3, which has just one.
    vali.open();
    EXPECT_EQ(vali.recordCount(), 1);
}

// Deletes choice values that items use, in turn: replaced by itself, replaced by another, not
// replaced, and replaced by a value of another type. The steps build on each other: the second
// leaves Sinine as the value of both items, and the later ones rely on that.
TEST_F(LaduArtVarTest, AChoiceIsReplacedEverywhereButNotByItself) {
    module();
    const int varv = addType(QStringLiteral("Värv"), TdmArtVar::ArtVarValik);
    const int punane = addChoice(varv, QStringLiteral("Punane"));
    const int sinine = addChoice(varv, QStringLiteral("Sinine"));
    for (const char* art : {"VIHIK", "MARKER"})
        run(QStringLiteral(
                "INSERT INTO ART_VAR_VALUES (ART_VAR_VALUE_ID, ART_ID, ART_VAR_TYYP_ID, "
                "ART_VAR_VALUE_TYPE, ART_VAR_VAR_ID) VALUES (NEXT VALUE FOR GEN_ART_VAR_VALUES_ID, "
                "'%1', %2, 3, %3)")
                .arg(QString::fromLatin1(art))
                .arg(varv)
                .arg(punane));
    // MARKER holds both: it keeps one row of the new value.
    run(QStringLiteral(
            "INSERT INTO ART_VAR_VALUES (ART_VAR_VALUE_ID, ART_ID, ART_VAR_TYYP_ID, ART_VAR_VALUE_TYPE, "
            "ART_VAR_VAR_ID) VALUES (NEXT VALUE FOR GEN_ART_VAR_VALUES_ID, 'MARKER', %1, 3, %2)")
            .arg(varv)
            .arg(sinine));
    // Makes the rows so far permanent while the transaction stays open, so a rollback during the
    // deletes below cannot take them away.
    ladu->trBaasAndmed().commitRetaining();
    zq::db::QueryDataSet& t = artVar->quArtVarTyybid();
    ASSERT_TRUE(t.locate(QStringLiteral("ART_VAR_TYYP_ID"), varv));
    zq::db::QueryDataSet& vars = artVar->quArtVarVar();
    // The choices were inserted by SQL; the reopen brings them in for the type located above.
    ladu->ReopenDataSet(vars);
    ASSERT_EQ(vars.recordCount(), 2);
    // The warehouse program's picker: the type's values in the simple pick
    // list.
    int chosen = punane;
    QStringList offered;
    // Answers in place of the pick list window: notes the names offered, then returns the key of
    // the row in chosen. chosen is captured by reference, so assigning it later changes the next
    // pick.
    ladu->LihtValikHook = [&](zq::db::DataSet& rows, const QString&, const QString& keyField,
                              const QString& nameField, const QVariant&) -> std::optional<QVariant> {
        offered.clear();
        for (rows.first(); !rows.eof(); rows.next())
            offered << rows.value(nameField).toString().trimmed();
        EXPECT_TRUE(rows.locate(keyField, chosen));
        return rows.value(keyField);
    };
    // The module asks for a replacement here; the call goes on to the module's own picker, which
    // ends in the hook above. The type asked for must be that of the deleted value.
    ChooseArtVarVar = [&](int tyyp, zq::db::Transaction& tr) {
        EXPECT_EQ(tyyp, varv);
        return artVar->PickArtVarVarOfType(tyyp, tr);
    };
    {
        zq::util::ScriptedUserDialogs answers;
        // The scripted answers hold only within this block; the next delete installs its own. An
        // answer with a text must meet a question with that text, and Problems() must stay empty.
        zq::util::UserDialogsScope scope(answers);
        answers
            .Answer(DialogAnswer::Yes,
                    QStringLiteral("Kas soovite lisaomaduse valikväärtust 'Punane' kustutada?"))
            .Answer(DialogAnswer::Yes, QStringLiteral("Kas soovite valida asendava väärtuse"));
        ASSERT_TRUE(vars.locate(QStringLiteral("ART_VAR_VAR_ID"), punane));
        // The user has already seen the message checked below, so the delete ends in an abort that
        // carries no text of its own.
        EXPECT_EQ(message([&] { vars.deleteRecord(); }), QStringLiteral("<silent>"));
        EXPECT_EQ(answers.Messages(),
                  QStringList{QStringLiteral("Lisaomaduse valikväärtust ei saa iseendaga asendada!")});
        EXPECT_TRUE(answers.Problems().isEmpty()) << answers.Problems().join(u'\n').toStdString();
    }
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Punane"), QStringLiteral("Sinine")}));
    EXPECT_EQ(vars.recordCount(), 2);
    // Still the rows of VIHIK and MARKER: the refused replacement moved nothing.
    EXPECT_EQ(
        mine(QStringLiteral("SELECT COUNT(*) FROM ART_VAR_VALUES WHERE ART_VAR_VAR_ID = %1").arg(punane))
            .toInt(),
        2);
    chosen = sinine;
    {
        zq::util::ScriptedUserDialogs answers;
        zq::util::UserDialogsScope scope(answers);
        // Yes to the delete, Yes to choosing a replacement, then Ok to the final question, which
        // names the new value.
        answers.Answer(DialogAnswer::Yes)
            .Answer(DialogAnswer::Yes)
            .Answer(DialogAnswer::Ok, QStringLiteral("ja asendame igal pool väärtusega 'Sinine' ?"));
        ASSERT_TRUE(vars.locate(QStringLiteral("ART_VAR_VAR_ID"), punane));
        // The silent abort also ends a successful replacement. The replacement has removed the old
        // value itself, so the dataset must not go on to delete the row; the counts below tell
        // success from refusal.
        EXPECT_EQ(message([&] { vars.deleteRecord(); }), QStringLiteral("<silent>"));
        EXPECT_TRUE(answers.Problems().isEmpty()) << answers.Problems().join(u'\n').toStdString();
    }
    EXPECT_EQ(vars.recordCount(), 1);
    EXPECT_EQ(mine(QStringLiteral("SELECT COUNT(*) FROM ART_VAR_VAR WHERE ART_VAR_VAR_ID = %1").arg(punane))
                  .toInt(),
              0);
    // Before there were three rows: Punane on VIHIK and MARKER, Sinine on MARKER. VIHIK's row
    // moved to Sinine and MARKER's two became one, which leaves two.
    EXPECT_EQ(
        mine(QStringLiteral("SELECT COUNT(*) FROM ART_VAR_VALUES WHERE ART_VAR_VAR_ID = %1").arg(sinine))
            .toInt(),
        2);
    // No to the replacement deletes the value the ordinary way; a used
    // value the database keeps.
    const int kollane = addChoice(varv, QStringLiteral("Kollane"));
    ladu->ReopenDataSet(vars);
    // Kollane is used by no item, so its delete gives no message; Sinine is held by two items and
    // must give one. Sinine has to survive, as the last step needs it.
    for (const int id : {kollane, sinine}) {
        zq::util::ScriptedUserDialogs answers;
        zq::util::UserDialogsScope scope(answers);
        answers.Answer(DialogAnswer::Yes).Answer(DialogAnswer::No);
        ASSERT_TRUE(vars.locate(QStringLiteral("ART_VAR_VAR_ID"), id));
        const QString refused = message([&] { vars.deleteRecord(); });
        EXPECT_EQ(refused.isEmpty(), id == kollane) << refused.toStdString();
        EXPECT_TRUE(answers.Problems().isEmpty()) << answers.Problems().join(u'\n').toStdString();
    }
    EXPECT_EQ(mine(QStringLiteral("SELECT COUNT(*) FROM ART_VAR_VAR WHERE ART_VAR_VAR_ID = %1").arg(kollane))
                  .toInt(),
              0);
    // A replacement the database refuses (a value of another type) changes
    // nothing and shows the error.
    const int other = addType(QStringLiteral("Muu"), TdmArtVar::ArtVarValik);
    // A choice of a second type, so it cannot stand in a value row whose type is the first one.
    const int muu = addChoice(other, QStringLiteral("Muu"));
    zq::util::ScriptedUserDialogs answers;
    zq::util::UserDialogsScope scope(answers);
    zq::db::Transaction& tr = ladu->trBaasAndmed();
    // The database error is not thrown on to the caller: it is shown as a message and the result
    // is false.
    EXPECT_FALSE(artVar->ReplaceArtVarVar(sinine, muu, tr));
    ASSERT_EQ(answers.Messages().size(), 1);
    EXPECT_TRUE(answers.Messages().first().startsWith(QStringLiteral("Tekkis viga:\n")));
    // Both value rows and, below, the choice itself are as before, so no half of the replacement
    // stays behind.
    EXPECT_EQ(
        mine(QStringLiteral("SELECT COUNT(*) FROM ART_VAR_VALUES WHERE ART_VAR_VAR_ID = %1").arg(sinine))
            .toInt(),
        2);
    EXPECT_EQ(mine(QStringLiteral("SELECT COUNT(*) FROM ART_VAR_VAR WHERE ART_VAR_VAR_ID = %1").arg(sinine))
                  .toInt(),
              1);
    // With 0 there is no value to replace, and the call counts as done. A value replaced by itself
    // is also a success here, whereas the delete above refuses it with a message.
    EXPECT_TRUE(artVar->ReplaceArtVarVar(0, muu, tr));
    EXPECT_TRUE(artVar->ReplaceArtVarVar(sinine, sinine, tr));
}

} // namespace
