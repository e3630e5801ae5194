// The property pages: an item's values on its card, the uses and choice
// values a base item gives its variants, and the property page of the
// group and subgroup windows.
#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/ui/hdbnavigator.h"
#include "registers/artikkel_propspage.h"
#include "registers/artikkel_propspage_grid.h"
#include "registers/fmartgrup.h"
#include "tests/registers/test_fmartvar_fixture.h"
#include "tests/support/child_widget.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::registers;
using zq::db::TNavigateBtn;

// Adds a third type, Materjal, and the steps the tests share: typing into a grid cell, reading
// what it shows, and answering the types list.
class ArtVarPages : public ArtVarWindowTest {
protected:
    void SetUp() override {
        ArtVarWindowTest::SetUp();
        // A type of kind 0 without any row in ART_VAR_USE, so it applies to no item until a test
        // gives it a use. That makes it fit for showing which scope a new use gets.
        run(QStringLiteral(
            "INSERT INTO ART_VAR_TYYBID (ART_VAR_TYYP_ID, ART_VAR_TYYP_NIMI, ART_VAR_TYPE, "
            "ART_VAR_DECIMALS, ART_VAR_IS_SEARCHABLE, ART_VAR_IS_HIGHLIGHT, ART_VAR_TYYP_LUBA_MITU) "
            "VALUES (NEXT VALUE FOR GEN_ART_VAR_TYYBID_ID, 'Materjal', 0, 0, 1, 0, 0)"));
    }
    // Sets the cell of the current row's column as typed into the grid.
    static void typeCell(TArtVarGrid& grid, const char* fieldName, const QString& text) {
        // Works on the current row and goes through the grid's model, so the checks and
        // conversions of a typed cell take part. The row is not stored by this; the test has to
        // commit it.
        zq::db::DataSet& ds = *grid.dataSet();
        zq::db::DataSetModel* model = grid.dataModel();
        const int column = model->columnOf(ds.findField(QString::fromLatin1(fieldName)));
        ASSERT_GE(column, 0) << fieldName;
        model->setData(model->index(ds.currentRow(), column), text);
    }
    // Reads the display text from the model, that is the formatted value with its decimals and
    // digit grouping and not the raw one.
    static QString shownCell(TArtVarGrid& grid, const char* fieldName) {
        zq::db::DataSet& ds = *grid.dataSet();
        zq::db::DataSetModel* model = grid.dataModel();
        const int column = model->columnOf(ds.findField(QString::fromLatin1(fieldName)));
        return model->index(ds.currentRow(), column).data().toString();
    }
    // The next types list chooses the type of the name.
    void chooseTypeInList(const QString& name, QWidget* except = nullptr) {
        // Only prepares the answer; the caller must open the list afterwards. The name is copied
        // into the handler, because the handler runs after this function has returned. The
        // exception is for a caller that is itself inside a modal window, which must not be taken
        // for the list.
        whenModal(
            [name](QWidget* w) {
                auto* list = qobject_cast<TfmArtVarTyybid*>(w);
                ASSERT_NE(list, nullptr);
                // A use is given to a base item or a group and not to the item on the card, so the
                // list must open without the target-item filter.
                EXPECT_FALSE(child<QCheckBox>(*list, QStringLiteral("cbSihtArtFilt"))->isVisibleTo(list));
                child<QLineEdit>(*list, QStringLiteral("edNimi"))->setText(name);
                // The typed text is searched for, so a part of the name such as "Mater" is enough,
                // as long as it leaves the wanted type as the row that OK takes.
                list->RunQuery(false);
                QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("btOk")), Qt::LeftButton);
                if (w->isVisible())
                    QTest::keyClick(w, Qt::Key_Escape);
            },
            except);
    }
    // Gives an empty text when there has been no message, so a comparison fails cleanly instead of
    // reading from an empty list.
    QString lastMessage() const {
        return dialogs.Messages().isEmpty() ? QString() : dialogs.Messages().last();
    }
};

// Follows typed text through rounding into the database and back to the screen. With two decimals
// "1,006" becomes 1.01, stored as 1.0100 and shown as "1,01"; with one decimal "1 234,56" becomes
// 1234.6. Comma and point both serve as the decimal sign, and a blank may group the digits.
TEST_F(ArtVarPages, ANumberTypedOnTheCardIsRoundedToItsTypesDecimals) {
    const struct {
        int decimals;
        const char* typed;
        const char* stored;
        const char* shown;
    } cases[] = {
        {2, "1,006", "1.0100", "1,01"},
        {1, "2,345", "2.3000", "2,3"},
        {0, "7.6", "8.0000", "8"},
        {1, "1 234,56", "1234.6000", "1 234,6"},
    };
    TArtikkelLisaomadusedPage page(artikkelPageModulesOf(set.services), *ladu, nullptr);
    auto* grid = child<TArtVarGrid>(page, QStringLiteral("ArtVarValuesGrid"));
    for (const auto& c : cases) {
        // Changes the type behind the back of the open page, so one item and one value serve for
        // all the numbers of decimals.
        run(QStringLiteral(
                "UPDATE ART_VAR_TYYBID SET ART_VAR_DECIMALS = %1 WHERE ART_VAR_TYYP_NIMI = 'Pikkus'")
                .arg(c.decimals));
        // The open values were read with the earlier number of decimals. Closing them makes the
        // page read the type again when it is shown.
        if (artVar->quArtVarValues().isActive())
            artVar->quArtVarValues().close();
        // The item must be current before the page is shown, as the page loads the values of the
        // item the list stands on.
        onItem(QStringLiteral("VIHIK"));
        page.pageShown();
        zq::db::DataSet& values = *grid->dataSet();
        // VIHIK has a single value, its length, so the row typed into is sure to be that one.
        ASSERT_EQ(values.recordCount(), 1);
        // False means the row is the item's own value; the test of a variant expects true for one
        // taken from the base item.
        EXPECT_FALSE(page.ArtVarValuesGridDrawColumnCell(0));
        typeCell(*grid, "ART_VAR_VALUE_IO", QString::fromUtf8(c.typed));
        ASSERT_TRUE(grid->dataModel()->commitCurrentRow()) << c.typed;
        // Cast to text, so the four stored decimals are compared exactly and no rounding of a
        // floating number gets in between.
        EXPECT_EQ(mine(QStringLiteral("SELECT CAST(ART_VAR_VALUE_1 AS VARCHAR(30)) FROM ART_VAR_VALUES "
                                      "WHERE ART_ID = 'VIHIK'"))
                      .toString(),
                  QString::fromLatin1(c.stored))
            << c.typed;
        // The sign between thousands may be a plain or a no-break blank, so both are taken out of
        // the shown text before it is compared. The digits and the comma must still match.
        EXPECT_EQ(shownCell(*grid, "ART_VAR_VALUE_IO").remove(QChar(0xa0)).remove(u' '),
                  QString::fromUtf8(c.shown).remove(u' '))
            << c.typed;
    }
    // An empty value is no value: the row is not stored so.
    typeCell(*grid, "ART_VAR_VALUE_IO", QString());
    // The refusal comes when the row is committed, not while the cell is being emptied.
    EXPECT_FALSE(grid->dataModel()->commitCurrentRow());
    EXPECT_EQ(lastMessage(), QStringLiteral("Lisaomaduse väärtus määramata"));
    // The refused row is still being edited; dropping the change keeps it from being posted when
    // the page goes away.
    grid->dataSet()->cancel();
}

// Adds a value in the two steps a user takes: the type is chosen from the list, then its value is
// picked in the cell of the new row.
TEST_F(ArtVarPages, AddingAValueOffersOnlyTheItemsTypesAndAChoiceComesFromItsList) {
    onItem(QStringLiteral("RAAMAT"));
    TArtikkelLisaomadusedPage page(artikkelPageModulesOf(set.services), *ladu, nullptr);
    page.pageShown();
    auto* grid = child<TArtVarGrid>(page, QStringLiteral("ArtVarValuesGrid"));
    zq::db::DataSet& values = *grid->dataSet();
    ASSERT_EQ(values.recordCount(), 0);
    // The list is first left with Escape, which must add no row, and then confirmed, which must
    // add one. The order matters, since the row of the second round stays for the rest of the
    // test.
    const struct {
        bool choose;
        int rows;
    } cases[] = {{false, 0}, {true, 1}};
    for (const auto& c : cases) {
        QStringList offered;
        whenModal([&](QWidget* w) {
            auto* list = qobject_cast<TfmArtVarTyybid*>(w);
            ASSERT_NE(list, nullptr);
            // The page must hand its item to the list; the filter that leaves only Värv on offer
            // works from it.
            EXPECT_EQ(list->SihtArt(), QStringLiteral("RAAMAT"));
            offered = column(*list, QStringLiteral("ART_VAR_TYYP_NIMI"));
            if (c.choose)
                QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("btOk")), Qt::LeftButton);
            if (w->isVisible())
                QTest::keyClick(w, Qt::Key_Escape);
        });
        // The navigator's own insert gives way to the type's choice.
        child<zq::db::THDBNavigator>(page, QStringLiteral("dbnArtVarValues1"))
            ->btnClick(TNavigateBtn::nbInsert);
        // "Materjal" applies nowhere; the length only to another group.
        EXPECT_EQ(offered, QStringList{QStringLiteral("Värv")});
        // The row counts as soon as the type is chosen, while its value is still empty and nothing
        // has been stored.
        EXPECT_EQ(values.recordCount(), c.rows) << c.choose;
    }
    EXPECT_EQ(values.value(QStringLiteral("ART_VAR_TYYP_NIMI")).toString().trimmed(), QStringLiteral("Värv"));
    // The cursor is put into the value cell, so the user can go straight on after choosing the
    // type.
    EXPECT_EQ(grid->currentFieldName(), QStringLiteral("ART_VAR_VALUE_IO"));
    // Answers the value picker with Sinine. It gets the dataset of the offered values and returns
    // the key of the matching row, or nothing if there is none.
    ladu->LihtValikHook = [](zq::db::DataSet& ds, const QString&, const QString& keyField, const QString&,
                             const QVariant&) -> std::optional<QVariant> {
        for (ds.first(); !ds.eof(); ds.next())
            if (ds.value(QStringLiteral("ART_VAR_VAR_VALUE_0")).toString().trimmed() ==
                QLatin1String("Sinine"))
                return ds.value(keyField);
        return std::nullopt;
    };
    // On a type of the choice kind the cell's button opens the list of values; the row is still
    // the one added above.
    page.ArtVarValuesGridEditButtonClick(QStringLiteral("ART_VAR_VALUE_IO"));
    // The cell must show the chosen text before the row is committed.
    EXPECT_EQ(shownCell(*grid, "ART_VAR_VALUE_IO").trimmed(), QStringLiteral("Sinine"));
    ASSERT_TRUE(grid->dataModel()->commitCurrentRow());
    // A choice is stored as a reference to the row in ART_VAR_VAR, so the text is joined in. The 3
    // is the kind of Värv, written along with the value.
    EXPECT_EQ(
        mine(QStringLiteral("SELECT TRIM(V.ART_VAR_VAR_VALUE_0) || '/' || X.ART_VAR_VALUE_TYPE FROM "
                            "ART_VAR_VALUES X JOIN ART_VAR_VAR V ON V.ART_VAR_VAR_ID = X.ART_VAR_VAR_ID "
                            "WHERE X.ART_ID = 'RAAMAT'"))
            .toString(),
        QStringLiteral("Sinine/3"));
}

// The variant is inserted with PLIIATS as its base item and with no values of its own, so the
// single row on its card can only be the base item's Punane. Three ways of changing it are then
// tried.
TEST_F(ArtVarPages, AVariantShowsItsBaseItemsValueInItalicsAndMayNotChangeIt) {
    run(QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, YHIK, KM_ID, LADUSTATUD, BAAS_ART_ID, ART_G_ID) "
                       "VALUES ('PLIIATS-S', 'Harilik pliiats sinine', 'tk', 1, 1, 'PLIIATS', 1)"));
    onItem(QStringLiteral("PLIIATS-S"));
    TArtikkelLisaomadusedPage page(artikkelPageModulesOf(set.services), *ladu, nullptr);
    page.pageShown();
    auto* grid = child<TArtVarGrid>(page, QStringLiteral("ArtVarValuesGrid"));
    zq::db::DataSet& values = *grid->dataSet();
    ASSERT_EQ(values.recordCount(), 1);
    EXPECT_EQ(values.fieldByName(QStringLiteral("ART_VAR_VALUE_IO")).displayText().trimmed(),
              QStringLiteral("Punane"));
    // True marks the value as inherited, which is what the grid draws in italics.
    EXPECT_TRUE(page.ArtVarValuesGridDrawColumnCell(0));
    const struct {
        const char* what;
        std::function<void()> attempt;
    } cases[] = {
        {"typing a value", [&] { typeCell(*grid, "ART_VAR_VALUE_IO", QStringLiteral("Must")); }},
        {"deleting it",
         [&] {
             child<zq::db::THDBNavigator>(page, QStringLiteral("dbnArtVarValues1"))
                 ->btnClick(TNavigateBtn::nbDelete);
         }},
        {"choosing another type",
         [&] {
             // Typing and deleting report their refusal through the grid and the navigator. This
             // method is called directly, so the guard has to turn its refusal into a message.
             zq::ui::runGuarded(
                 [&] { page.ArtVarValuesGridEditButtonClick(QStringLiteral("ART_VAR_TYYP_NIMI")); });
         }},
    };
    for (const auto& c : cases) {
        // All three refusals have the same text, so the number of messages is compared as well;
        // otherwise the message of an earlier attempt would pass for this one.
        const qsizetype before = dialogs.Messages().size();
        c.attempt();
        ASSERT_GT(dialogs.Messages().size(), before) << c.what;
        EXPECT_EQ(lastMessage(), QStringLiteral("Baasartikli omadus: ei saa siin muuta")) << c.what;
        // The refusal must come before the row goes into editing, or a later step could still post
        // the change.
        EXPECT_FALSE(values.isEditing()) << c.what;
    }
    // The shown row belongs to PLIIATS, so a change that got through would have hit the base item.
    // Its value must still be Punane.
    EXPECT_EQ(mine(QStringLiteral("SELECT COUNT(*) FROM ART_VAR_VALUES X JOIN ART_VAR_VAR V ON "
                                  "V.ART_VAR_VAR_ID = X.ART_VAR_VAR_ID WHERE X.ART_ID = 'PLIIATS' "
                                  "AND TRIM(V.ART_VAR_VAR_VALUE_0) = 'Punane'"))
                  .toInt(),
              1);
}

// Covers both grids of the page: the uses, where inherited ones are refused and a new one is
// added, and below them the choice values of the type the uses stand on.
TEST_F(ArtVarPages, ABaseItemGivesItsVariantsUsesAndChoiceValuesOfItsOwn) {
    onItem(QStringLiteral("PLIIATS"));
    TArtikkelVarOmadusedPage page(artikkelPageModulesOf(set.services), *ladu, nullptr);
    page.pageShown();
    zq::db::QueryDataSet& uses = artVar->quBaasArtVarUse();
    ASSERT_TRUE(uses.isActive());
    // Gives "type=origin" for each use: Grupp for one from the item's group, Üldine for a general
    // one and nothing for the base item's own. The walk leaves the dataset at its end, so a test
    // must locate a row again before using the current one.
    const auto origins = [&] {
        QStringList out;
        for (uses.first(); !uses.eof(); uses.next())
            out << uses.value(QStringLiteral("ART_VAR_TYYP_NIMI")).toString().trimmed() + u'=' +
                       uses.fieldByName(QStringLiteral("YLDINE")).displayText();
        return out;
    };
    EXPECT_EQ(origins(), (QStringList{QStringLiteral("Pikkus=Grupp"), QStringLiteral("Värv=Üldine")}));
    const struct {
        const char* type;
        const char* refusal;
    } refused[] = {
        {"Pikkus", "Artikligrupi omadus, ei saa siin muuta!"},
        {"Värv", "Üldine omadus, ei saa siin muuta!"},
    };
    auto* navigator = child<zq::db::THDBNavigator>(page, QStringLiteral("dbnBaasArtVarUse"));
    // Uses that come from a wider scope are refused with a text that names the scope: Pikkus
    // belongs to the group, Värv to all items.
    for (const auto& r : refused) {
        ASSERT_TRUE(uses.locate(QStringLiteral("ART_VAR_TYYP_ID"), typeId(QString::fromUtf8(r.type))));
        navigator->btnClick(TNavigateBtn::nbDelete);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(r.refusal)) << r.type;
    }
    // The answer is laid ready first, because the insert opens the types list and waits for it.
    chooseTypeInList(QStringLiteral("Mater"));
    navigator->btnClick(TNavigateBtn::nbInsert);
    // Choosing the type already stores the use; no separate post is needed.
    EXPECT_FALSE(uses.isEditing());
    // PLIIATS/1/0 is the base item, its group 1 and not required. The COALESCE calls matter,
    // because joining with a null would make the whole text null and hide which part is missing.
    // Blanks are removed, as the id column may be padded.
    EXPECT_EQ(mine(QStringLiteral(
                       "SELECT COALESCE(U.BAAS_ART_ID, '-') || '/' || COALESCE(U.ART_G_ID, -1) || '/' || "
                       "U.ART_VAR_REQUIRED FROM ART_VAR_USE U JOIN ART_VAR_TYYBID T ON "
                       "T.ART_VAR_TYYP_ID = U.ART_VAR_TYYP_ID WHERE T.ART_VAR_TYYP_NIMI = 'Materjal'"))
                  .toString()
                  .remove(u' '),
              QStringLiteral("PLIIATS/1/0"));
    EXPECT_TRUE(origins().contains(QStringLiteral("Materjal=")));

    // The colour's values: the general ones, and one of the base item's own.
    ASSERT_TRUE(uses.locate(QStringLiteral("ART_VAR_TYYP_ID"), typeId(QStringLiteral("Värv"))));
    // The values follow the current use, so they are those of Värv only because it was located
    // just before.
    zq::db::QueryDataSet& vars = artVar->quBaasArtVarVar();
    ASSERT_TRUE(vars.isActive());
    EXPECT_EQ(valuesOf(vars, QStringLiteral("ART_VAR_VAR_VALUE_0")),
              (QStringList{QStringLiteral("Must"), QStringLiteral("Punane"), QStringLiteral("Sinine")}));
    EXPECT_EQ(child<QLabel>(page, QStringLiteral("lbArtVarTyyp"))->text().trimmed(), QStringLiteral("Värv"));
    // Only the text is given. The base item and the type are left to the dataset, and the query
    // below checks that both were filled in.
    vars.append();
    vars.fieldByName(QStringLiteral("ART_VAR_VAR_VALUE_0")).setText(QStringLiteral("Roosa"));
    vars.post();
    EXPECT_EQ(mine(QStringLiteral("SELECT BAAS_ART_ID || '/' || ART_VAR_TYYP_ID FROM ART_VAR_VAR "
                                  "WHERE ART_VAR_VAR_VALUE_0 = 'Roosa'"))
                  .toString(),
              QStringLiteral("PLIIATS/") + QString::number(typeId(QStringLiteral("Värv"))));
}

// Runs the same steps in the group window and in the subgroup window. The same use of Pikkus is
// the group's own in the first, with an empty origin, and an inherited one marked Grupp in the
// second, where it must not be deleted.
TEST_F(ArtVarPages, GroupAndSubgroupWindowsShowTheirScopesPropertiesAndAddTheirOwn) {
    // newScope is "group/subgroup" of the use that is added, with a dash for a null subgroup. A
    // use added for subgroup 101 keeps its group too, hence 1/101.
    const struct {
        bool subgroup;
        int key;
        QStringList origins;
        const char* refusedType;
        const char* refusal;
        const char* newScope;
    } cases[] = {
        {false,
         1,
         {QStringLiteral("Pikkus="), QStringLiteral("Värv=Üldine")},
         "Värv",
         "Üldine omadus, ei saa siin muuta!",
         "1/-"},
        {true,
         101,
         {QStringLiteral("Pikkus=Grupp"), QStringLiteral("Värv=Üldine")},
         "Pikkus",
         "Artikligrupi omadus, ei saa siin muuta!",
         "1/101"},
    };
    for (const auto& c : cases) {
        // Removes the use left by the round before; with two uses of Materjal the query at the end
        // could read the wrong one.
        run(QStringLiteral("DELETE FROM ART_VAR_USE WHERE ART_VAR_TYYP_ID = %1")
                .arg(typeId(QStringLiteral("Materjal"))));
        // Held by the base class of both lists, so the steps that follow are the same for either
        // window.
        std::unique_ptr<zq::ui::TfmListTransBaas> list;
        if (c.subgroup)
            list = std::make_unique<TfmArtAllGrupList>(set.services, nullptr, &tr(), true, kModeEditable, 1);
        else
            list = std::make_unique<TfmArtGrupList>(set.services, nullptr, &tr(), true, kModeEditable);
        showWindow(*list);
        ASSERT_TRUE(list->GetDataSet()->locate(
            c.subgroup ? QStringLiteral("ART_SUB_ID") : QStringLiteral("ART_G_ID"), c.key));
        // Filled while the edit window is open and compared after it has closed.
        QStringList seen;
        QString refusal;
        whenModal([&](QWidget* w) {
            auto* pages = child<QTabWidget>(*w, QStringLiteral("pcPages"));
            auto* page = child<TArtVarScopePage>(*w, QStringLiteral("tsArtVar"));
            ASSERT_EQ(pages->tabText(pages->indexOf(page)), QStringLiteral("Artiklite lisaomadused"));
            // The page is brought to the front before its grid is read, as a user would have to
            // do.
            pages->setCurrentWidget(page);
            auto* grid = child<TArtVarGrid>(*page, QStringLiteral("ArtVarUseGrid"));
            zq::db::DataSet& uses = *grid->dataSet();
            // In the subgroup window the column would repeat the same subgroup on each row, so it
            // is hidden there.
            EXPECT_EQ(uses.fieldByName(QStringLiteral("ART_SUB_ID")).isVisible(), !c.subgroup);
            // Ends behind the last row; the locate below puts the dataset back on a use before the
            // delete is tried.
            for (uses.first(); !uses.eof(); uses.next())
                seen << uses.value(QStringLiteral("ART_VAR_TYYP_NIMI")).toString().trimmed() + u'=' +
                            uses.fieldByName(QStringLiteral("YLDINE")).displayText();
            auto* navigator = child<zq::db::THDBNavigator>(*page, QStringLiteral("dbnArtVarUse"));
            ASSERT_TRUE(
                uses.locate(QStringLiteral("ART_VAR_TYYP_ID"), typeId(QString::fromUtf8(c.refusedType))));
            navigator->btnClick(TNavigateBtn::nbDelete);
            // Copied at once, before the insert that follows can add messages of its own.
            refusal = lastMessage();
            // This handler is running inside the edit window, which is modal itself. Naming it as
            // the exception makes the next handler wait for the types list that opens above it.
            chooseTypeInList(QStringLiteral("Mater"), w);
            navigator->btnClick(TNavigateBtn::nbInsert);
            // Closes the window by cancel, so that the click on btMuuda returns. The new use is
            // expected to stay, as it was stored when its type was chosen.
            static_cast<QDialog*>(w)->reject();
        });
        QTest::mouseClick(child<QPushButton>(*list, QStringLiteral("btMuuda")), Qt::LeftButton);
        EXPECT_EQ(seen, c.origins) << c.key;
        EXPECT_EQ(refusal, QString::fromUtf8(c.refusal)) << c.key;
        // Reads the scope of the only use of Materjal. The subgroup is cast to text, so that a
        // dash can stand for null.
        EXPECT_EQ(mine(QStringLiteral(
                           "SELECT COALESCE(U.ART_G_ID, -1) || '/' || COALESCE(CAST(U.ART_SUB_ID AS "
                           "VARCHAR(10)), '-') FROM ART_VAR_USE U JOIN ART_VAR_TYYBID T ON "
                           "T.ART_VAR_TYYP_ID = U.ART_VAR_TYYP_ID WHERE T.ART_VAR_TYYP_NIMI = 'Materjal'"))
                      .toString(),
                  QString::fromLatin1(c.newScope))
            << c.key;
    }
}

} // namespace
} // namespace zq::test
