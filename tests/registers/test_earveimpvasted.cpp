/*
 * Tests the window where rules for assigning cost accounts to e-invoice lines are kept: editing in
 * the grid, saving, refusals, the partner filter and the account look-up. The fixture owns one
 * data module, the filter states and the windows made by open(), and every such window works on
 * that same module. Edits go through the real cell editors by editCell and typeCell, and
 * storedRules then counts the rows in the table. The demo data starts with six rules, which the
 * counts build on.
 */
#include "registers/fmearveimpvasted.h"

#include "core/db/datasetmodel.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "ledger/maindata/earveimpvasted.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmEArveImpVasted;

class EArveImpVasted : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        set.services.DataSetFilters = &filters; // the program's filter states outlive the windows
        module = std::make_unique<zq::ledger::TdmEArveImpVasted>(dm->GetFirmaBaas());
    }
    void TearDown() override {
        // The windows go first, as they were built on the module and the look-up. Left to the
        // member destructors they would go last, after looked and lookup, because members are
        // destroyed in reverse order of declaration.
        windows.clear();
        module.reset();
        set.services.DataSetFilters = nullptr;
        RegisterTest::TearDown();
    }
    TfmEArveImpVasted& open() {
        auto w = std::make_unique<TfmEArveImpVasted>(set.services, *module, &lookup);
        // Called by hand between the constructor and show(); the window is not ready for use after
        // the constructor alone.
        w->AfterConstruction();
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        // The vector holds pointers, so the reference returned stays valid when more windows are
        // added, until windows is cleared.
        windows.push_back(std::move(w));
        return *windows.back();
    }
    // Gives the grid column of a field. Inside this fixture it hides the column() of the other
    // register tests, which gives the listed values.
    int column(TfmEArveImpVasted& w, const char* field) {
        return w.GridModel()->columnOf(w.MasterDataSet()->findField(QString::fromLatin1(field)));
    }
    // Opens the cell's editor as the grid's edit trigger does and gives it
    // (none for a cell that takes no edit).
    QWidget* editCell(TfmEArveImpVasted& w, const char* field) {
        // Without a current cell the row is -1, which max turns into the first row. Otherwise the
        // current row is kept, so after btLisa the edits go to the new rule.
        const QModelIndex index = w.GridModel()->index(
            std::max(0, zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))->currentIndex().row()),
            column(w, field));
        zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))->setFocus();
        zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))->setCurrentIndex(index);
        zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))->edit(index);
        return zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))->indexWidget(index);
    }
    void typeCell(TfmEArveImpVasted& w, const char* field, const QString& text) {
        QWidget* editor = editCell(w, field);
        // Leaves this helper only; the calling test goes on with the failure recorded.
        ASSERT_NE(editor, nullptr) << field;
        // The matching mode is chosen from a combo box, so its text is set directly. In a text
        // editor Ctrl+A selects the old content first, and the typing replaces it instead of
        // adding to it.
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            combo->setCurrentText(text);
        } else {
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            typeText(editor, text);
        }
        // Return closes the editor and hands the value to the data set; the next cell is then
        // edited in the same row.
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // The condition is put into the SQL text as it is, so callers write complete SQL with their
    // own quotes. The default counts all the rules.
    int storedRules(const QString& where = QStringLiteral("1 = 1")) {
        return selectAsOwner(sysFirma,
                             QStringLiteral("SELECT COUNT(*) FROM E_ARVE_IMP_VASTED WHERE ") + where)
            .toInt();
    }

    zq::ui::TMySQLDataSetFilters filters;
    std::unique_ptr<zq::ledger::TdmEArveImpVasted> module;
    std::vector<std::unique_ptr<TfmEArveImpVasted>> windows;
    QStringList looked;
    // The picker writes account 5200 into whatever column it is asked for.
    struct AccountLookup : zq::registers::TEArveImpVastedLookup {
        // A reference to the fixture's list, which is declared before lookup and so exists when
        // lookup is built.
        QStringList& looked;
        explicit AccountLookup(QStringList& l)
            : looked(l) {}
        bool LookupField(zq::db::Field& field) override {
            looked << field.fieldName();
            // The data set has to be in an edit state before a field takes a value, and a look-up
            // can start while it is still browsing.
            field.dataSet()->edit();
            field.setValue(QStringLiteral("5200"));
            return true;
        }
    } lookup{looked};
};

TEST_F(EArveImpVasted, TheListShowsTheRulesWithTheirLabelsAndTheKeyTakesNoEdit) {
    TfmEArveImpVasted& w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("E-arvete konteerimise  kulukontode vasted"));
    zq::db::DataSet& ds = *w.MasterDataSet();
    ASSERT_TRUE(ds.isActive());
    // The demo's six rules: the carrier's carriage, fuel, Kontoriabi's office
    // supplies, and the expense accounts of Saare Kala's, Lõuna Logistika's
    // other and Helsingin Tukku's invoices.
    EXPECT_EQ(w.GridModel()->rowCount(), 6);
    EXPECT_EQ(w.GridModel()->headerData(column(w, "PART_NIMI"), Qt::Horizontal).toString(),
              QStringLiteral("PartneriNimi"));
    EXPECT_EQ(ds.value(QStringLiteral("PART_NIMI")).toString(), QString::fromUtf8("Lõuna Logistika AS"));
    // The field holds a number and text() gives its word: 0 shows as sisaldab, 1 as algab. The
    // stored rules are counted by the number further down.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("REA_SELGITUS_OPT")).text(), QStringLiteral("sisaldab"));
    EXPECT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btSalvesta"))->isVisible() &&
                zq::test::child<QPushButton>(w, QStringLiteral("btCancel"))->isVisible());
    EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(w, QStringLiteral("edPartnerFilt"))->property("tag").toInt(),
              14);
    EXPECT_EQ(editCell(w, "E_ARVE_IMP_VASTED_ID"), nullptr);
    // Asking for an editor on the key column must not have started an edit of the row either.
    EXPECT_EQ(ds.state(), zq::db::DataSetState::Browse);
    EXPECT_NE(qobject_cast<zq::db::TEditBtn*>(editCell(w, "KULUKONTO")), nullptr); // a look-up button
    // Closes the open account editor without taking a value.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

// Typed cells stop at their column's length: the plain edits and the
// look-up edits the grid makes itself.
TEST_F(EArveImpVasted, TheCellEditorsTakeTheirColumnsLength) {
    TfmEArveImpVasted& w = open();
    for (const char* field : {"E_ARVE_IMP_VASTED_NIMI", "REA_SELGITUS_STR", "KULUKONTO"}) {
        SCOPED_TRACE(field);
        auto* editor = qobject_cast<QLineEdit*>(editCell(w, field));
        ASSERT_NE(editor, nullptr);
        // Read from the current cell, which editCell has just set to the one being edited.
        const int limit = zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))
                              ->currentIndex()
                              .data(zq::db::DataSetModel::TextLimitRole)
                              .toInt();
        // A role that gives no value reads as 0, so this catches a column whose length is not
        // known before the two limits are compared.
        EXPECT_GT(limit, 0);
        EXPECT_EQ(editor->maxLength(), limit);
        QTest::keyClick(editor, Qt::Key_Escape);
    }
}

TEST_F(EArveImpVasted, ARuleAddedInTheGridIsStoredWithItsMatchingMode) {
    TfmEArveImpVasted& w = open();
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btLisa")), Qt::LeftButton);
    ASSERT_EQ(w.MasterDataSet()->state(), zq::db::DataSetState::Insert); // no document window
    // The cells are filled one by one in the inserted row, and nothing is stored until btSalvesta
    // posts it. The word algab chosen below is expected in the table as 1.
    typeCell(w, "E_ARVE_IMP_VASTED_NIMI", QString::fromUtf8("Kontoritarbed õppeks"));
    typeCell(w, "REA_SELGITUS_STR", QStringLiteral("paber"));
    typeCell(w, "REA_SELGITUS_OPT", QStringLiteral("algab"));
    typeCell(w, "KULUKONTO", QStringLiteral("5100"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btSalvesta")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(
        storedRules(QStringLiteral("REA_SELGITUS_STR = 'paber' AND REA_SELGITUS_OPT = 1 AND KULUKONTO = "
                                   "'5100' AND E_ARVE_IMP_VASTED_NIMI = 'Kontoritarbed õppeks'")),
        1);
    // The key was not typed and takes no edit, so a positive value shows that it was given on the
    // way to the table.
    EXPECT_GT(w.MasterDataSet()->value(QStringLiteral("E_ARVE_IMP_VASTED_ID")).toInt(), 0);
}

TEST_F(EArveImpVasted, BadRulesAreRefusedWithTheCauseAndNothingIsWritten) {
    TfmEArveImpVasted& w = open();
    struct Case {
        const char* kulukonto;
        const char* tekst;
        const char* message;
    };
    // The first two rules lack a condition or an account and are refused with a message about the
    // missing part. The third is complete, but account 9999 does not exist, so the foreign key
    // refuses it and its name appears in the message.
    const Case cases[] = {
        {"5100", "", "Vaste tingimus on määramata"},
        {"", "paber", "Vaste kulukonto on määramata"},
        {"9999", "paber", "FK_E_ARVE_IMP_VASTED_KONTO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btLisa")), Qt::LeftButton);
        // An empty value is left untyped, so the column stays as the new row had it.
        if (*c.kulukonto)
            typeCell(w, "KULUKONTO", QString::fromUtf8(c.kulukonto));
        if (*c.tekst)
            typeCell(w, "REA_SELGITUS_STR", QString::fromUtf8(c.tekst));
        QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btSalvesta")), Qt::LeftButton);
        // Stops the test before last() is called on an empty list. The messages add up over the
        // passes, so the newest one is compared.
        ASSERT_FALSE(dialogs.Messages().isEmpty());
        EXPECT_TRUE(dialogs.Messages().last().contains(QString::fromUtf8(c.message)))
            << dialogs.Messages().last().toStdString();
        EXPECT_EQ(w.MasterDataSet()->state(), zq::db::DataSetState::Insert); // the typed row stays
        EXPECT_EQ(storedRules(), 6);
        // Drops the refused row, so the next pass starts from a new one and the count stays at
        // six.
        QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btCancel")), Qt::LeftButton);
    }
    // An unknown matching word is refused by name.
    zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))->setCurrentIndex(w.GridModel()->index(0, 0));
    // Set through the model and not the combo box, so a word outside its choices reaches the
    // conversion. All six rules must still have mode 0 afterwards.
    EXPECT_FALSE(w.GridModel()->setData(w.GridModel()->index(0, column(w, "REA_SELGITUS_OPT")),
                                        QString::fromUtf8("mõni")));
    EXPECT_TRUE(dialogs.Messages().last().contains(QString::fromUtf8("'mõni' ei ole sobiv arve rea teksti")));
    EXPECT_EQ(storedRules(QStringLiteral("REA_SELGITUS_OPT = 0")), 6);
}

TEST_F(EArveImpVasted, ThePartnerFilterNarrowsTheListAndComesBackWithTheNextWindow) {
    {
        TfmEArveImpVasted& w = open();
        typeAndEnter(zq::test::child<zq::db::TEditBtn>(w, QStringLiteral("edPartnerFilt")),
                     QStringLiteral("2"));
        // Lõuna Logistika's two rules: its carriage and its other costs.
        EXPECT_EQ(w.GridModel()->rowCount(), 2);
        EXPECT_EQ(w.MasterDataSet()->value(QStringLiteral("PART_ID")).toInt(), 2);
        // Destroys the window, so w must not be used after this; the filter lives on in the
        // fixture's filters.
        windows.clear();
    }
    // Closes the query the module still holds, so the two rows seen in the next window come from
    // the restored filter and not from a result left open.
    module->quEArveImpVasted().close();
    TfmEArveImpVasted& again = open();
    EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(again, QStringLiteral("edPartnerFilt"))->text(),
              QStringLiteral("2"));
    EXPECT_EQ(again.GridModel()->rowCount(), 2);
    // Entering an empty text lifts the filter, and all six rules are back.
    typeAndEnter(zq::test::child<zq::db::TEditBtn>(again, QStringLiteral("edPartnerFilt")), QString());
    EXPECT_EQ(again.GridModel()->rowCount(), 6);
}

TEST_F(EArveImpVasted, TheCellButtonHandsTheColumnToTheFieldPicker) {
    TfmEArveImpVasted& w = open();
    auto* editor = qobject_cast<zq::db::TEditBtn*>(editCell(w, "KULUKONTO"));
    ASSERT_NE(editor, nullptr);
    // The click has to land on the button inside the edit, so its position comes from buttonRect.
    QTest::mouseClick(editor, Qt::LeftButton, {}, editor->buttonRect().center());
    EXPECT_EQ(looked, QStringList{QStringLiteral("KULUKONTO")});
    EXPECT_EQ(w.MasterDataSet()->value(QStringLiteral("KULUKONTO")).toString(), QStringLiteral("5200"));
    QTest::mouseClick(zq::test::child<QPushButton>(w, QStringLiteral("btSalvesta")), Qt::LeftButton);
    // The picker changed the row in the data set, and btSalvesta stored it. One match means a
    // single rule now has account 5200.
    EXPECT_EQ(storedRules(QStringLiteral("KULUKONTO = '5200'")), 1);
}

TEST_F(EArveImpVasted, TheMenuOpensOneWindowAndBringsItForward) {
    // A QPointer turns null by itself when the window is deleted, and that is how the next call
    // knows to make a new one.
    QPointer<TfmEArveImpVasted> single;
    int made = 0;
    auto create = [&] {
        ++made;
        // These windows are not put in windows, so the test deletes them itself. They get no
        // look-up, as no cell is edited here.
        auto* w = new TfmEArveImpVasted(set.services, *module, nullptr);
        w->AfterConstruction();
        return w;
    };
    TfmEArveImpVasted* first = zq::registers::showEArveImpVasted(single, create);
    // The second call must return the window already open without running create, so made stays at
    // 1. After the delete it runs create again, and made becomes 2.
    EXPECT_EQ(zq::registers::showEArveImpVasted(single, create), first);
    EXPECT_EQ(made, 1);
    delete first;
    EXPECT_TRUE(single.isNull());
    TfmEArveImpVasted* second = zq::registers::showEArveImpVasted(single, create);
    EXPECT_EQ(made, 2);
    delete second;
}

} // namespace
} // namespace zq::test
