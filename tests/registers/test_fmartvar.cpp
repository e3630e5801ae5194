// The item property types: the list with its target-item filter, the
// pickers the property columns use and the edit window of one type.
#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/ui/hdbnavigator.h"
#include "registers/artikkel_propspage_grid.h"
#include "registers/fmartvartyypedit.h"
#include "tests/registers/test_fmartvar_fixture.h"
#include "tests/support/child_widget.h"
#include "ui/framework/lookup_request.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::registers;
using zq::util::DialogAnswer;

// Adds only a sorted reading of the list's name column. The database, the modules and the pickers
// come from the base fixture, built anew for each test.
class ArtVarTypes : public ArtVarWindowTest {
protected:
    // Sorting makes the comparison independent of the order the list shows its rows in. Expected
    // lists must therefore be written in QString order, "Pikkus" before "Värv".
    QStringList shownNames(TfmArtVarTyybid& list) {
        QStringList names = column(list, QStringLiteral("ART_VAR_TYYP_NIMI"));
        names.sort();
        return names;
    }
};

// Drives the real list window once per case: the target item is set, the two search boxes are
// filled, the query is run, and the names are then read back from the list.
TEST_F(ArtVarTypes, ListFindsByIdAndNameAndOffersAnItemOnlyWhatAppliesToIt) {
    const QString pikkus = QString::number(typeId(QStringLiteral("Pikkus")));
    const QString varv = QString::number(typeId(QStringLiteral("Värv")));
    // kood goes into the id box, nimi into the name box and target into SetSihtArt; names is the
    // sorted result. An empty target stands for a list opened without an item. The last two cases
    // belong together: a typed id brings back a type the item already holds (Värv for PLIIATS),
    // but not one that does not apply to it (Pikkus for RAAMAT).
    const struct {
        const char* what;
        QString kood;
        const char* nimi;
        const char* target;
        QStringList names;
    } cases[] = {
        {"every type", {}, "", "", {QStringLiteral("Pikkus"), QStringLiteral("Värv")}},
        {"the second language's name", {}, "colo", "", {QStringLiteral("Värv")}},
        {"by id", pikkus, "", "", {QStringLiteral("Pikkus")}},
        // PLIIATS already has its single colour; the length is its group's.
        {"an item of the group", {}, "", "PLIIATS", {QStringLiteral("Pikkus")}},
        {"an item of another group", {}, "", "RAAMAT", {QStringLiteral("Värv")}},
        {"an item that has its length", {}, "", "VIHIK", {QStringLiteral("Värv")}},
        {"an id that does not apply", pikkus, "", "RAAMAT", {}},
        {"a typed id shows a type held already", varv, "", "PLIIATS", {QStringLiteral("Värv")}},
    };
    for (const auto& c : cases) {
        // A new window for each case, so no search text or filter state is carried over from the
        // case before.
        TfmArtVarTyybid list(set.services, nullptr, &tr(), true, kModeEditable);
        showWindow(list);
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Artikli lisaomaduste tüübid"));
        // Called for the empty target too, and before the checkbox is read, since both its
        // visibility and its tick are expected to follow from the item.
        list.SetSihtArt(QString::fromLatin1(c.target));
        auto* filter = child<QCheckBox>(list, QStringLiteral("cbSihtArtFilt"));
        // A first character other than the terminating zero means the case names an item. This one
        // flag then decides the filter's visibility, its tick and the required column.
        const bool targeted = *c.target != 0;
        EXPECT_EQ(filter->isVisibleTo(&list), targeted) << c.what;
        EXPECT_EQ(filter->isChecked(), targeted) << c.what;
        child<QLineEdit>(list, QStringLiteral("edKood"))->setText(c.kood);
        // The name is decoded as UTF-8, so a case may hold Estonian letters; the item ids above
        // are plain ASCII, for which Latin-1 is enough.
        child<QLineEdit>(list, QStringLiteral("edNimi"))->setText(QString::fromUtf8(c.nimi));
        list.RunQuery(false);
        EXPECT_EQ(shownNames(list), c.names) << c.what;
        // The query may lack this column altogether when there is no target item, so a missing
        // field counts as hidden and the pointer is tested before use.
        zq::db::Field* required = list.GetDataSet()->findField(QStringLiteral("ART_VAR_REQUIRED"));
        EXPECT_EQ(required != nullptr && required->isVisible(), targeted) << c.what;
        // The case of Pikkus for RAAMAT ends with an empty list, where there is no row whose text
        // could be read.
        if (required && !list.GetDataSet()->isEmpty()) {
            EXPECT_EQ(required->displayLabel(), QStringLiteral("Kohustuslik"));
            EXPECT_EQ(required->displayText(), QStringLiteral("Ei")) << c.what;
        }
    }
}

// The typed text begins with a valid id and reads as a condition that holds for any row, so an
// empty list shows both that it was not cut down to 1 and that it did not widen the search.
TEST_F(ArtVarTypes, AnIdThatIsNoNumberFailsTheSearchVisibly) {
    TfmArtVarTyybid list(set.services, nullptr, &tr(), true, kModeEditable);
    showWindow(list);
    child<QLineEdit>(list, QStringLiteral("edKood"))->setText(QStringLiteral("1 OR 1=1"));
    list.RunQuery(false);
    // An empty list alone would look like a search without hits, so the user must also get a
    // message. ASSERT stops here, as the row check means little without it.
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(column(list, QStringLiteral("ART_VAR_TYYP_NIMI")).isEmpty());
}

// Runs the picker through the lookup broker, as a property column does, and confirms the row the
// list opens on. For RAAMAT with nothing typed that is Värv, answered as kind 3 with 0 decimals
// and no unit; "Pik" on PLIIATS leads to Pikkus, answered as 1, 1 and cm.
TEST_F(ArtVarTypes, TypePickerAnswersTheTypeWithItsKindDecimalsAndUnitForTheRowsItem) {
    const struct {
        const char* item;
        QString typed;
        QString key;
        const char* kind;
        const char* decimals;
        const char* unit;
    } cases[] = {
        {"RAAMAT", {}, QString::number(typeId(QStringLiteral("Värv"))), "3", "0", ""},
        {"PLIIATS", QStringLiteral("Pik"), QString::number(typeId(QStringLiteral("Pikkus"))), "1", "1", "cm"},
        {"", QString::number(typeId(QStringLiteral("Pikkus"))),
         QString::number(typeId(QStringLiteral("Pikkus"))), "1", "1", "cm"},
    };
    for (const auto& c : cases) {
        bool filterShown = false;
        // Set before the lookup, because the lookup opens the list modally and returns only after
        // it has closed. The filter's visibility is noted here for the same reason: afterwards the
        // window is gone.
        whenModal([&](QWidget* w) {
            auto* list = qobject_cast<TfmArtVarTyybid*>(w);
            ASSERT_NE(list, nullptr);
            filterShown = child<QCheckBox>(*list, QStringLiteral("cbSihtArtFilt"))->isVisibleTo(list);
            QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("btOk")), Qt::LeftButton);
            // If OK did not close the list, Escape does, so a failing case ends with a wrong key
            // and not with a test that waits for ever.
            if (w->isVisible())
                QTest::keyClick(w, Qt::Key_Escape);
        });
        // A new request per case: the lookup writes its answers into extra1 to extra3 of the
        // object it is given, and values left from an earlier case could hide a missing one.
        zq::ui::LookupRequest r;
        r.kind = 99;
        // The same field takes part of a name or an id as text: the third case types the id of
        // Pikkus and expects that id back as the key.
        r.searchText = c.typed;
        r.detail = QString::fromLatin1(c.item);
        r.forceList = true;
        // Must run before the three checks below, which read what this call left in the request.
        EXPECT_EQ(otsija->LookupByKind(r), c.key) << c.item;
        EXPECT_EQ(r.extra1, QString::fromLatin1(c.kind)) << c.item;
        EXPECT_EQ(r.extra2, QString::fromLatin1(c.decimals)) << c.item;
        EXPECT_EQ(r.extra3, QString::fromLatin1(c.unit)) << c.item;
        // An item in the detail field brings the target-item filter into view; the case with an
        // empty item opens the plain list.
        EXPECT_EQ(filterShown, *c.item != 0) << c.item;
    }
    // From an open types list the picker opens no second one.
    TfmArtVarTyybid open(set.services, nullptr, &tr(), true, kModeEditable);
    zq::ui::LookupRequest r;
    r.kind = 99;
    r.forceList = true;
    // The outer list is only constructed, not shown, and that is enough for the picker to answer
    // an empty key. No modal handler is set here, as no window is expected.
    EXPECT_EQ(otsija->LookupByKind(r), QString());
}

// The added value Kuldne is bound to item group 2, so it should be offered on RAAMAT and left out
// on PLIIATS, while the three general values appear on both.
TEST_F(ArtVarTypes, ChoiceValuePickerOffersTheValuesOfTheCardsItem) {
    const int varv = typeId(QStringLiteral("Värv"));
    run(QStringLiteral(
            "INSERT INTO ART_VAR_VAR (ART_VAR_VAR_ID, ART_VAR_TYYP_ID, ART_VAR_VAR_VALUE_0, ART_G_ID) "
            "VALUES (NEXT VALUE FOR GEN_ART_VAR_VAR_ID, %1, 'Kuldne', 2)")
            .arg(varv));
    QString caption;
    QStringList offered;
    // Stands in for the choice dialog: it gets the dataset and the caption the dialog would show,
    // and answers the key of the chosen row. Both are copied out for the checks after the lookup.
    ladu->LihtValikHook = [&](zq::db::DataSet& ds, const QString& c, const QString& keyField, const QString&,
                              const QVariant&) -> std::optional<QVariant> {
        caption = c;
        offered = valuesOf(ds, QStringLiteral("ART_VAR_VAR_VALUE_0"));
        // The text is trimmed before the comparison, so padding in the column does not matter. The
        // answer is the key column's value, not the text; the text must come back through the
        // request's name.
        for (ds.first(); !ds.eof(); ds.next())
            if (ds.value(QStringLiteral("ART_VAR_VAR_VALUE_0")).toString().trimmed() == QLatin1String("Must"))
                return ds.value(keyField);
        // No answer means nothing was chosen. The lookup would then give an empty key and the
        // check on it would fail.
        return std::nullopt;
    };
    const struct {
        const char* item;
        QStringList values;
    } cases[] = {
        {"PLIIATS", {QStringLiteral("Must"), QStringLiteral("Punane"), QStringLiteral("Sinine")}},
        {"RAAMAT",
         {QStringLiteral("Kuldne"), QStringLiteral("Must"), QStringLiteral("Punane"),
          QStringLiteral("Sinine")}},
    };
    for (const auto& c : cases) {
        // The request carries only the type, in contextText. The item is taken from the row the
        // item list stands on, so this has to come before the lookup.
        onItem(QString::fromLatin1(c.item));
        zq::ui::LookupRequest r;
        r.kind = 100;
        r.contextText = QString::number(varv);
        r.forceList = true;
        // Only checked for being filled, since the id of Must comes from the demo data; the name
        // below tells whether the right row was taken.
        EXPECT_FALSE(otsija->LookupByKind(r).isEmpty()) << c.item;
        EXPECT_EQ(r.name, QStringLiteral("Must")) << c.item;
        EXPECT_EQ(caption, QStringLiteral("Lisaomaduse väärtus"));
        // Compared without sorting, so the order in which the values are offered is checked as
        // well.
        EXPECT_EQ(offered, c.values) << c.item;
    }
}

// Works inside the edit window of a new type: it first tries the five kinds one after another on
// the same unsaved row, then saves one of them and reads the stored row back.
TEST_F(ArtVarTypes, EditWindowEnablesWhatTheKindUsesAndClearsTheRest) {
    TfmArtVarTyybid list(set.services, nullptr, &tr(), true, kModeEditable);
    showWindow(list);
    // For each kind, whether decimals, several values and searching are allowed. Kind 1 is the
    // only one with decimals, kinds 0 and 3 allow several values, and kind 4 allows none of the
    // three.
    const struct {
        int kind;
        bool decimals, lubaMitu, otsitav;
    } cases[] = {
        {0, false, true, true}, {1, true, false, true},   {2, false, false, true},
        {3, false, true, true}, {4, false, false, false},
    };
    QStringList decimalItems;
    // The whole handler runs while the click on btLias below is still waiting for the edit window
    // to close.
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmArtVarTyypEdit*>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Artikli lisaomaduse tüüp"));
        // The window edits the current row of the list's own dataset, so what its controls do can
        // be read, and prepared, directly there.
        zq::db::DataSet& ds = *list.GetDataSet();
        // The defaults of a new type, read before anything is touched: searchable, and one value
        // per item.
        EXPECT_EQ(ds.value(QStringLiteral("ART_VAR_IS_SEARCHABLE")).toInt(), 1);
        EXPECT_EQ(ds.value(QStringLiteral("ART_VAR_TYYP_LUBA_MITU")).toInt(), 0);
        // The demo company uses its web shop, whose search the flag serves.
        EXPECT_TRUE(child<QCheckBox>(*form, QStringLiteral("cbOtsitav"))->isVisibleTo(form));
        auto* decimals = child<QComboBox>(*form, QStringLiteral("cbDecimals"));
        for (int i = 0; i < decimals->count(); ++i)
            decimalItems << decimals->itemText(i);
        for (const auto& c : cases) {
            // From a kind that allows every flag, with every flag set.
            ds.setValue(QStringLiteral("ART_VAR_TYPE"), c.kind == 0 ? 3 : 0);
            // The starting kind is 3 when kind 0 is tested and 0 otherwise, so the click below is
            // always a real change. With both flags at 1 beforehand, a 0 found later can only come
            // from that change.
            ds.setValue(QStringLiteral("ART_VAR_TYYP_LUBA_MITU"), 1);
            ds.setValue(QStringLiteral("ART_VAR_IS_SEARCHABLE"), 1);
            // The buttons' object names end in the number stored as the kind, so rbKind0 to
            // rbKind4 cover the table.
            child<QRadioButton>(*form, QStringLiteral("rbKind") + QString::number(c.kind))->click();
            EXPECT_EQ(ds.value(QStringLiteral("ART_VAR_TYPE")).toInt(), c.kind);
            EXPECT_EQ(child<QComboBox>(*form, QStringLiteral("cbDecimals"))->isEnabled(), c.decimals)
                << c.kind;
            EXPECT_EQ(child<QLabel>(*form, QStringLiteral("lbDecimals"))->isEnabled(), c.decimals) << c.kind;
            EXPECT_EQ(child<QCheckBox>(*form, QStringLiteral("cbLubaMitu"))->isEnabled(), c.lubaMitu)
                << c.kind;
            EXPECT_EQ(child<QCheckBox>(*form, QStringLiteral("cbOtsitav"))->isEnabled(), c.otsitav) << c.kind;
            // A flag the kind does not use must be cleared and not merely greyed out, and one it
            // uses must keep its 1. After kind 2, for example, several values is 0 and searchable
            // still 1.
            EXPECT_EQ(ds.value(QStringLiteral("ART_VAR_TYYP_LUBA_MITU")).toInt(), c.lubaMitu ? 1 : 0)
                << c.kind;
            EXPECT_EQ(ds.value(QStringLiteral("ART_VAR_IS_SEARCHABLE")).toInt(), c.otsitav ? 1 : 0) << c.kind;
        }
        // The loop ended on kind 4, where the decimals box is disabled; kind 1 enables it again
        // before it is used.
        child<QRadioButton>(*form, QStringLiteral("rbKind1"))->click();
        decimals->setCurrentIndex(3);
        // Setting the index from code does not make Qt send activated, which is kept for a choice
        // by the user, so the test sends it itself.
        Q_EMIT decimals->activated(3);
        // Leading, trailing and repeated blanks are typed on purpose: the name should be stored as
        // "Suurus kood", by which the query at the end finds the row.
        QTest::keyClicks(child<QLineEdit>(*form, QStringLiteral("dbedNimi")),
                         QStringLiteral("  Suurus   kood "));
        QTest::mouseClick(child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
        // When saving is refused the window stays open; rejecting it lets the waiting click
        // return, and the missing row then fails the last check.
        if (form->isVisible())
            form->reject();
    });
    QTest::mouseClick(child<QPushButton>(list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_EQ(decimalItems, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                         QStringLiteral("3"), QStringLiteral("4")}));
    // Read through the transaction the list was given. 1/3/0 is kind 1, the three decimals chosen
    // last, and the several-values flag that kind 1 cleared.
    EXPECT_EQ(
        mine(QStringLiteral("SELECT ART_VAR_TYPE || '/' || ART_VAR_DECIMALS || '/' || ART_VAR_TYYP_LUBA_MITU "
                            "FROM ART_VAR_TYYBID WHERE ART_VAR_TYYP_NIMI = 'Suurus kood'"))
            .toString(),
        QStringLiteral("1/3/0"));
}

// The choice values of a type on its window's first page: typed values
// are normalised, and a value replaced by itself stays.
TEST_F(ArtVarTypes, ChoiceValuesAreAddedAndAValueIsNotReplacedByItself) {
    const int varv = typeId(QStringLiteral("Värv"));
    TfmArtVarTyybid list(set.services, nullptr, &tr(), true, kModeEditable);
    showWindow(list);
    // The edit button opens the row the list stands on, so the list must be moved to Värv first.
    ASSERT_TRUE(list.GetDataSet()->locate(QStringLiteral("ART_VAR_TYYP_ID"), varv));
    int self = 0;
    // Captures self by reference: the value's id is known only once the edit window is open, and
    // the picker is asked later still. The module reaches this member through the fixture, so
    // assigning it after SetUp takes effect.
    ChooseArtVarVar = [&](int, zq::db::Transaction&) { return self; };
    QSize left;
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmArtVarTyypEdit*>(w);
        ASSERT_NE(form, nullptr);
        auto* grid = child<TArtVarGrid>(*form, QStringLiteral("DBGrid1"));
        // The grid's dataset holds the values of the type being edited, and it is expected to be
        // open as soon as the window is.
        zq::db::DataSet& values = *grid->dataSet();
        ASSERT_TRUE(values.isActive());
        EXPECT_EQ(valuesOf(values, QStringLiteral("ART_VAR_VAR_VALUE_0")),
                  (QStringList{QStringLiteral("Must"), QStringLiteral("Punane"), QStringLiteral("Sinine")}));
        EXPECT_EQ(values.fieldByName(QStringLiteral("ART_G_NIMI")).displayLabel(),
                  QStringLiteral("Artikligrupp"));
        auto* navigator = child<zq::db::THDBNavigator>(*form, QStringLiteral("dbnArtVarVar"));
        navigator->btnClick(zq::db::TNavigateBtn::nbInsert);
        zq::db::DataSetModel* model = grid->dataModel();
        // Looked up through the field, so the test does not depend on the order of the grid's
        // columns. A missing column gives a negative number, which must not reach index().
        const int column = model->columnOf(values.findField(QStringLiteral("ART_VAR_VAR_VALUE_0")));
        ASSERT_GE(column, 0);
        // Goes through the grid's model, the way a typed cell does, because the clean-up of blanks
        // is part of what is tested: the value should be stored as "Roheline hele".
        model->setData(model->index(values.currentRow(), column), QStringLiteral("  Roheline   hele "));
        navigator->btnClick(zq::db::TNavigateBtn::nbPost);
        // Nobody typed the type's id; the new row must have got it from the type the window was
        // opened for.
        EXPECT_EQ(values.value(QStringLiteral("ART_VAR_TYYP_ID")).toInt(), varv);

        ASSERT_TRUE(values.locate(QStringLiteral("ART_VAR_VAR_VALUE_0"), QStringLiteral("Sinine")));
        // From here on the replacement picker answers the very value that is about to be deleted.
        self = values.value(QStringLiteral("ART_VAR_VAR_ID")).toInt();
        // Both answers must be laid ready before the delete, which asks its questions while it
        // runs: first whether to delete Sinine, then about a replacing value. Only after the
        // second yes does the picker come into play.
        dialogs.Answer(DialogAnswer::Yes, QStringLiteral("'Sinine' kustutada"))
            .Answer(DialogAnswer::Yes, QStringLiteral("asendava väärtuse"));
        navigator->btnClick(zq::db::TNavigateBtn::nbDelete);
        // The refused replacement must stop the deletion as well, so the row is still found.
        EXPECT_TRUE(values.locate(QStringLiteral("ART_VAR_VAR_VALUE_0"), QStringLiteral("Sinine")));
        child<QTabWidget>(*form, QStringLiteral("pcVariandidKasutuskohad"))->setCurrentIndex(1);
        // Enlarged, so the size differs from the one the window opened with; otherwise a size that
        // was not remembered would go unnoticed. The result is read back afterwards, as the window
        // may limit what it is given.
        form->resize(form->width() + 40, form->height() + 30);
        left = form->size();
        // Leaving by cancel is enough for page and size to be kept, and it does not take back the
        // value posted above.
        form->reject();
    });
    QTest::mouseClick(child<QPushButton>(list, QStringLiteral("btMuuda")), Qt::LeftButton);
    EXPECT_TRUE(
        dialogs.Messages().contains(QStringLiteral("Lisaomaduse valikväärtust ei saa iseendaga asendada!")))
        << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // Two rows mean that the new value was stored with its blanks cleaned and that Sinine outlived
    // the attempt to replace it.
    EXPECT_EQ(mine(QStringLiteral("SELECT COUNT(*) FROM ART_VAR_VAR WHERE ART_VAR_VAR_VALUE_0 IN "
                                  "('Roheline hele', 'Sinine')"))
                  .toInt(),
              2);
    // The window comes back on the page and in the size it was left in.
    EXPECT_EQ(artVar->ArtVarTyypEditPlacement.page, 1);
    // The placement is kept in the module and not in the window, so a second window made with the
    // same module has the page and the size from construction on, without being shown.
    TfmArtVarTyypEdit again(set.services.dmOtsija, *artVar, nullptr, list.GetDataSet());
    EXPECT_EQ(child<QTabWidget>(again, QStringLiteral("pcVariandidKasutuskohad"))->currentIndex(), 1);
    EXPECT_EQ(again.size(), left);
}

// A choice value or use that names only a subgroup shows its group's name.
TEST_F(ArtVarTypes, ARowOfASubgroupShowsTheSubgroupsGroupName) {
    const int varv = typeId(QStringLiteral("Värv"));
    // Only the subgroup is filled in; the group column stays null, which is the case under test.
    // Subgroup 101 belongs to group 1.
    run(QStringLiteral(
            "INSERT INTO ART_VAR_VAR (ART_VAR_VAR_ID, ART_VAR_TYYP_ID, ART_VAR_VAR_VALUE_0, ART_SUB_ID) "
            "VALUES (NEXT VALUE FOR GEN_ART_VAR_VAR_ID, %1, 'Kollane', 101)")
            .arg(varv));
    run(QStringLiteral(
            "INSERT INTO ART_VAR_USE (ART_VAR_USE_ID, ART_VAR_TYYP_ID, ART_VAR_REQUIRED, ART_SUB_ID) "
            "VALUES (NEXT VALUE FOR GEN_ART_VAR_USE_ID, %1, 0, 101)")
            .arg(varv));
    // The expected name is read from the group table, so the test does not depend on how the demo
    // data names group 1.
    const QString groupName =
        mine(QStringLiteral("SELECT NIMI FROM ART_GRUPP WHERE ART_G_ID = 1")).toString();
    zq::db::QueryDataSet& types = artVar->quArtVarTyybid();
    if (!types.isActive())
        types.open();
    // Values and uses are read below without being opened here: they follow the type the register
    // stands on, so this step has to come first.
    ASSERT_TRUE(types.locate(QStringLiteral("ART_VAR_TYYP_ID"), varv));
    zq::db::QueryDataSet& values = artVar->quArtVarVar();
    ASSERT_TRUE(values.locate(QStringLiteral("ART_VAR_VAR_VALUE_0"), QStringLiteral("Kollane")));
    EXPECT_EQ(values.value(QStringLiteral("ART_G_NIMI")).toString(), groupName);
    // The name is reached through the subgroup and only shown. The row's own group key must stay
    // null, or the value would look like one given to a group.
    EXPECT_TRUE(values.value(QStringLiteral("ART_G_ID")).isNull());
    zq::db::QueryDataSet& uses = artVar->quArtVarUse();
    ASSERT_TRUE(uses.locate(QStringLiteral("ART_SUB_ID"), 101));
    EXPECT_EQ(uses.value(QStringLiteral("ART_G_NIMI")).toString(), groupName);
}

} // namespace
} // namespace zq::test
