/*
 * Checks how contract and project searches are built and how their lists behave in use. The search
 * builders are tested as plain text with bound parameters. The lists are then driven by typed keys
 * and clicks against the demo company, and the results are read from the grid, from the current
 * row of the main data or by SQL. Attaching a document takes the same path for both: the list
 * opens the object's form, the form's last page opens a chooser, and saving the form must leave a
 * link in the database. Handlers for modal windows are therefore armed before the click that opens
 * them.
 */
#include "core/db/querydataset.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/contract_search.h"
#include "registers/fmallkontonimi.h"
#include "registers/fmlepingudlist.h"
#include "registers/fmprojektidlist.h"
#include "registers/manused_page.h"
#include "tests/registers/finance_registers_fixture.h"
#include "tests/support/child_widget.h"
#include "ui/attachments/fmmanusdoklist.h"

#include <QTabWidget>

using namespace zq::test;
using namespace zq::registers;

namespace {

TEST(ContractSearch, NamesAreBoundWithTheCollationAndThePartnerFilterIsBound) {
    // The arguments are contract id, contract name, partner name, reference number, partner filter
    // and collation. The partner name is left empty here and adds no condition.
    const zq::db::SearchSelect select = lepingudSelect(
        7, QStringLiteral("re'nt"), {}, QStringLiteral("1000041"), 7, QStringLiteral("COLLATE ET"));
    // mid(2) skips the lines before the conditions. S1 and S2 go to the conditions present, so the
    // number gets S2 although the partner name was skipped. The lengths count the typed
    // characters: 5 for "re'nt" with its apostrophe, 7 for "1000041".
    EXPECT_EQ(select.lines.mid(2),
              (QStringList{QStringLiteral("WHERE LEPING.LEPING_ID = :ID"),
                           QStringLiteral("AND LEPING.NIMI COLLATE ET CONTAINING CAST(:S1 AS VARCHAR(5))"),
                           QStringLiteral("AND LEPING.VIITENUMBER = CAST(:S2 AS VARCHAR(7))"),
                           QStringLiteral("AND (LEPING.PART_ID = :PART_FILTER OR LEPING.PART_ID IS NULL)"),
                           QStringLiteral("ORDER BY LEPING.PART_ID DESC, LEPING.LEPING_ID")}));
    // The id and the partner filter are both 7 but are bound under separate names.
    EXPECT_EQ(select.params, (QVariantMap{{QStringLiteral("ID"), 7},
                                          {QStringLiteral("S1"), QStringLiteral("re'nt")},
                                          {QStringLiteral("S2"), QStringLiteral("1000041")},
                                          {QStringLiteral("PART_FILTER"), 7}}));
    // With nothing to search by, the statement still ends in a fixed order, by project id.
    EXPECT_EQ(projektidSelect(std::nullopt, {}, {}).lines.last(), QStringLiteral("ORDER BY PROJEKT_ID"));
}

class LepingudProjektid : public RegistersTest {
protected:
    // Links the demo document to the object through the form's page, as
    // choosing it in the attachments list does.
    void attachThroughTheForm(zq::ui::TfmListTransBaas& list, QTabWidget* (*pages)(QWidget*)) {
        // Becomes true once the attached document is seen on the form's page; it stays false if a
        // window never opened or a check inside stopped early.
        bool seen = false;
        whenModal([&](QWidget* w) {
            // pages is a plain function pointer, so callers pass a lambda without captures. It
            // gives null for a form of the wrong class, which the next line catches.
            QTabWidget* tabs = pages(w);
            ASSERT_NE(tabs, nullptr);
            // The attachments page is taken to be the last tab, whatever number of tabs the form
            // has.
            auto* page = qobject_cast<TManusedPage*>(tabs->widget(tabs->count() - 1));
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(tabs->tabText(tabs->count() - 1), QStringLiteral("Manused"));
            tabs->setCurrentWidget(page);
            // Armed inside the outer handler, because the chooser opens above the form while the
            // form is still modal.
            whenModal(
                [](QWidget* c) {
                    auto* chooser = qobject_cast<zq::ui::TfmManusDokList*>(c);
                    ASSERT_NE(chooser, nullptr);
                    typeInto(zq::test::child<QLineEdit>(chooser, QStringLiteral("edOtsiNimi")),
                             QStringLiteral("Arve"));
                    click(zq::test::child<QPushButton>(*chooser, QStringLiteral("btOtsi")));
                    click(zq::test::child<QPushButton>(*chooser, QStringLiteral("btOk")));
                    // If OK did not close the chooser it is rejected here, so that its modal loop
                    // ends and the test fails on its checks instead of hanging.
                    if (chooser->isVisible())
                        chooser->reject();
                },
                w);
            click(zq::test::child<QPushButton>(*page, QStringLiteral("btLisaManus")));
            // The row count is tested first, so the cell is read only from a model that has
            // exactly one row.
            seen =
                zq::test::child<QTableView>(*page, QStringLiteral("dbgManused"))->model()->rowCount() == 1 &&
                zq::test::child<QTableView>(*page, QStringLiteral("dbgManused"))
                        ->model()
                        ->index(0, 0)
                        .data()
                        .toString() == QStringLiteral("Arve 2024-001.pdf");
            // The form has to be saved and closed here; otherwise the click on btMuuda below would
            // not return.
            zq::test::child<QPushButton>(*w, QStringLiteral("btOk"))->click();
        });
        click(zq::test::child<QPushButton>(list, QStringLiteral("btMuuda")));
        EXPECT_TRUE(seen);
    }
};

TEST_F(LepingudProjektid, AContractGetsAnAttachmentThroughItsForm) {
    zq::ledger::TdmZQMainData& m = openAs();
    auto list = showList<TfmLepingudList>(&m.trBaasAndmed(), true);
    // Part of the name is enough: "rendi" is found in "Kontoriruumi rendileping", contract 3.
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("rendi"));
    QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), Qt::Key_Return);
    ASSERT_EQ(column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("ID")),
              QStringList{QStringLiteral("3")});
    attachThroughTheForm(*list, [](QWidget* w) {
        auto* form = qobject_cast<TfmLepinguAndmed*>(w);
        return form ? zq::test::child<QTabWidget>(*form, QStringLiteral("pcLeping")) : nullptr;
    });
    // Both ids are in the condition, so a link to another contract or another document would not
    // be counted.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM ATTD_LEPING WHERE LEPING_ID = 3 AND ATTD_DOCUMENT_ID = 1")),
              1);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(LepingudProjektid, APartnerFilterShowsThePartnersContractsFirstAndRefusesAnother) {
    zq::ledger::TdmZQMainData& m = openAs();
    auto list = showList<TfmLepingudList>(&m.trBaasAndmed(), false);
    list->PartnerFilter = 1;
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QString());
    QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), Qt::Key_Return);
    // Contract 1 belongs to partner 1 and contract 3 to nobody, so both stay, in that order.
    // Contract 2 is filtered out.
    EXPECT_EQ(column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("ID")),
              (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    // The filter is lifted to bring contract 2 into the grid, as it could not be located among the
    // filtered rows.
    list->PartnerFilter = 0;
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsi")));
    ASSERT_EQ(
        column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("ID")).size(),
        3);
    // The filter is set again without a new search, so contract 2 is still there to be chosen.
    // SetResult() itself must compare the current row with the filter and refuse it.
    list->PartnerFilter = 1;
    ASSERT_TRUE(m.quLeping().locate(QStringLiteral("LEPING_ID"), 2));
    EXPECT_THROW(list->SetResult(), zq::util::EZQError);
    ASSERT_TRUE(m.quLeping().locate(QStringLiteral("LEPING_ID"), 3));
    list->SetResult();
    EXPECT_EQ(list->ResultName, QStringLiteral("Kontoriruumi rendileping"));
    EXPECT_EQ(list->PartnerFilter, 1); // open to every partner: the filter stays
}

TEST_F(LepingudProjektid, AProjectIsAddedByNameAndGetsAnAttachment) {
    zq::ledger::TdmZQMainData& m = openAs();
    auto list = showList<TfmProjektidList>(&m.trBaasAndmed(), true);
    // The first OK is given a blank name and must leave the dialog open, since the same handler
    // then types a real name into it and presses OK again.
    whenModal([](QWidget* w) {
        auto* dialog = qobject_cast<TfmAllkontoNimi*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Projekti nimi"));
        typeInto(zq::test::child<QLineEdit>(*dialog, QStringLiteral("edNimi")), QStringLiteral(" "));
        click(zq::test::child<QPushButton>(*dialog, QStringLiteral("btOk")));
        typeInto(zq::test::child<QLineEdit>(*dialog, QStringLiteral("edNimi")), QStringLiteral("Ehitus"));
        click(zq::test::child<QPushButton>(*dialog, QStringLiteral("btOk")));
    });
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Projektil peab olema nimi!")});
    // After adding, the list searches by the new name, with the id box empty, so the name alone
    // decides which rows are shown.
    EXPECT_TRUE(zq::test::child<QLineEdit>(*list, QStringLiteral("edID"))->text().isEmpty());
    EXPECT_EQ(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi"))->text(), QStringLiteral("Ehitus"));
    // The name is searched as contained: "Lao ümberehitus" is found too.
    ASSERT_EQ(column(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), QStringLiteral("NIMI")),
              (QStringList{QStringLiteral("Lao ümberehitus"), QStringLiteral("Ehitus")}));
    // The grid's rows count from 0, so row 1 is "Ehitus". Selecting it must also move the dataset,
    // because the edit form opens on the dataset's current row.
    zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))
        ->setCurrentIndex(
            zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->model()->index(1, 0));
    ASSERT_EQ(m.quProjekt().value(QStringLiteral("NIMI")).toString(), QStringLiteral("Ehitus"));
    attachThroughTheForm(*list, [](QWidget* w) {
        auto* form = qobject_cast<TfmProjektiAndmed*>(w);
        return form ? zq::test::child<QTabWidget>(*form, QStringLiteral("pcProjekt")) : nullptr;
    });
    // Found by the name, since the new project's id is not known to the test.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ATTD_PROJEKT A JOIN PROJEKT P ON P.PROJEKT_ID = "
                                   "A.PROJEKT_ID WHERE P.NIMI = 'Ehitus'")),
              1);
    typeInto(zq::test::child<QLineEdit>(*list, QStringLiteral("edID")), QStringLiteral("x"));
    QTest::keyClick(zq::test::child<QLineEdit>(*list, QStringLiteral("edID")), Qt::Key_Return);
    // The first message came from the blank name above, the second from the "x" just typed.
    EXPECT_EQ(dialogs.Messages().size(), 2); // a typed id that is not a number is refused
}

} // namespace
