// The warehouse program's stock-document picker, which "Lisa" of a stock
// document's extra costs uses: the stock-document search list in its choice
// mode gives the chosen version, an empty choice is said, Escape chooses
// nothing; and the extra-cost link made with it opens its cost document on
// a double click.
#include "tests/support/child_widget.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/util/scripted_user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "tests/support/window_services.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/sales_ui/fmotsildoklist.h"
#include "warehouse/shell/varuna_ldok_windows.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "shell/common/main_client_area.h"
#include "warehouse/shell/laodokument_commands.h"

using namespace zq::warehouse;

namespace zq::test {
namespace {

class LDokPickerTest : public LDokProgramTest {
protected:
    void SetUp() override {
        LDokProgramTest::SetUp();
        // Two receipts (one from "Lõuna Logistika"), a sales invoice, and an
        // older version of receipt 7 that a newer one replaced.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, "
                            "VERSIOON, STATE, DOK_KUUP, VAL_KOOD) VALUES (900, 7, 'SL', 'SL', 1, 1, "
                            "'2026-01-14', 'EUR')"),
             QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, "
                            "VERSIOON, STATE, DOK_KUUP, VAL_KOOD) VALUES (901, 7, 'SL', 'SL', 2, 0, "
                            "'2026-01-15', 'EUR')"),
             QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, "
                            "VERSIOON, STATE, DOK_KUUP, VAL_KOOD, PART_ID) VALUES (902, 8, 'SL', 'SL', 1, 0, "
                            "'2026-01-16', 'EUR', 2)"),
             QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, "
                            "VERSIOON, STATE, DOK_KUUP, VAL_KOOD, PART_ID) VALUES (903, 7, 'MYA', 'MYA', 1, "
                            "0, '2026-01-17', 'EUR', 3)")});
    }
    // The picker's answer when the search list is filled by the given
    // criteria and the current row accepted (or the list escaped), and how
    // many lists it showed.
    std::pair<int, int> pick(const QString& dokTyyp, const QString& dokNr, bool accept = true) {
        ModalDriver driver([&](QWidget* dlg) {
            auto* list = qobject_cast<zq::sales::TfmOtsiLDokList*>(dlg);
            ASSERT_NE(list, nullptr);
            child<QLineEdit>(list, QStringLiteral("edDokTyyp"))->setText(dokTyyp);
            child<QLineEdit>(list, QStringLiteral("edDokNr"))->setText(dokNr);
            child<QComboBox>(list, QStringLiteral("cbKehtivad"))->setCurrentIndex(0);
            list->DoSearch();
            if (accept)
                QTest::keyClick(child<QPushButton>(list, QStringLiteral("btOk")), Qt::Key_Space);
            if (list->isVisible())
                QTest::keyClick(list, Qt::Key_Escape);
        });
        const int id = windows->PickLDok();
        return {id, driver.Count()};
    }
};

TEST_F(LDokPickerTest, TheSearchListChoosesAVersion) {
    TfmMainLadu& w = companyOpen();
    w.setWindowServices(&set.services);
    struct Case {
        const char* dokTyyp;
        const char* dokNr;
        int headId;
    } const cases[] = {
        {"SL", "7", 901},  // the valid version: a replaced one is never listed
        {"sl", "8", 902},  // the type in any case
        {"MYA", "7", 903}, // the sales invoice by its type and number
    };
    for (const Case& c : cases) {
        const auto [id, lists] = pick(QLatin1String(c.dokTyyp), QLatin1String(c.dokNr));
        EXPECT_EQ(id, c.headId) << c.dokTyyp << ' ' << c.dokNr;
        EXPECT_EQ(lists, 1);
    }
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

TEST_F(LDokPickerTest, AnEmptyChoiceIsSaidAndEscapeChoosesNothing) {
    TfmMainLadu& w = companyOpen();
    w.setWindowServices(&set.services);
    EXPECT_EQ(pick(QStringLiteral("SL"), QStringLiteral("99")), std::make_pair(0, 1));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Valik on tühi")});
    EXPECT_EQ(pick(QStringLiteral("SL"), QStringLiteral("7"), false), std::make_pair(0, 1));
    ModalDriver escape([](QWidget* list) { QTest::keyClick(list, Qt::Key_Escape); });
    EXPECT_EQ(w.LaodokumentCommands().ChooseAndOpenLDok(), nullptr) << "nothing chosen, no window";
    EXPECT_EQ(escape.Count(), 1);
}

// "Lisa" on a new receipt's extra costs picks the receipt 7 by its number,
// opens it and links it; a double click on the link brings its window.
TEST_F(LDokPickerTest, LisaLinksTheChosenDocumentAndADoubleClickOpensIt) {
    companyOpen();
    const zq::posting::LDokDescSet& types = window->DokTypes()->stockSet();
    int receipt = -1;
    for (int i = 0; i < types.Count(); ++i)
        if (types.at(i).tehLiikKood == QStringLiteral("SL"))
            receipt = i;
    ASSERT_GE(receipt, 0);
    window->setWindowServices(&set.services);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->LaodokumentCommands().NewLDok(receipt);
    QList<QMdiSubWindow*> subs = window->ClientArea()->subWindowList();
    ASSERT_EQ(subs.size(), 1);
    auto* w = qobject_cast<zq::stockdocs::TfmLDokMDI*>(subs.first()->widget());
    ASSERT_NE(w, nullptr);
    zq::test::child<QTabWidget>(w, QStringLiteral("pgVaheLehed"))
        ->setCurrentWidget(zq::test::child<QWidget>(w, QStringLiteral("tabLisakulu")));
    zq::test::child<QPushButton>(w, QStringLiteral("btLisaLisakulu"))->setFocus();
    {
        ModalDriver driver([](QWidget* dlg) {
            auto* list = qobject_cast<zq::sales::TfmOtsiLDokList*>(dlg);
            ASSERT_NE(list, nullptr);
            child<QLineEdit>(list, QStringLiteral("edDokTyyp"))->setText(QStringLiteral("SL"));
            child<QLineEdit>(list, QStringLiteral("edDokNr"))->setText(QStringLiteral("7"));
            list->DoSearch();
            QTest::keyClick(child<QPushButton>(list, QStringLiteral("btOk")), Qt::Key_Space);
        });
        QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btLisaLisakulu")), Qt::Key_Space);
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
    zq::db::QueryDataSet& lisa = w->Desktop()->quLDokLisa();
    ASSERT_EQ(lisa.recordCount(), 1);
    EXPECT_EQ(lisa.value(QStringLiteral("KULUDOK_ID")).toInt(), 901);
    ASSERT_TRUE(w->CostWindows().contains(901));
    EXPECT_EQ(window->ClientArea()->subWindowList().size(), 2);

    // The cost window closed, a double click on the link opens it again.
    QPointer<zq::stockdocs::TfmLDokMDI> cost = w->CostWindows().value(901);
    ASSERT_TRUE(cost);
    cost->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(window->ClientArea()->subWindowList().size(), 1);
    window->ClientArea()->setActiveSubWindow(subs.first());
    int column = 0;
    while (zq::test::child<QTableView>(w, QStringLiteral("grLisaKulud"))->isColumnHidden(column))
        ++column;
    const QModelIndex cell =
        zq::test::child<QTableView>(w, QStringLiteral("grLisaKulud"))->model()->index(0, column);
    const QRect at = zq::test::child<QTableView>(w, QStringLiteral("grLisaKulud"))->visualRect(cell);
    // A click first gives the grid the focus, as the user's first click would.
    QTest::mouseClick(zq::test::child<QTableView>(w, QStringLiteral("grLisaKulud"))->viewport(),
                      Qt::LeftButton, {}, at.center());
    QTest::mouseDClick(zq::test::child<QTableView>(w, QStringLiteral("grLisaKulud"))->viewport(),
                       Qt::LeftButton, {}, at.center());
    ASSERT_EQ(window->ClientArea()->subWindowList().size(), 2);
    auto* reopened =
        qobject_cast<zq::stockdocs::TfmLDokMDI*>(window->ClientArea()->subWindowList().last()->widget());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetHeadId(), 901);
    EXPECT_EQ(reopened->MasterWindow(), w);
}

} // namespace
} // namespace zq::test
