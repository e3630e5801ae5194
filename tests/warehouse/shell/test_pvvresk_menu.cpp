// "Dokumendid" › "Pangaväljavõtte import" of Varuna's main window on the
// demo company: the staged receipts of the demo statement filed into the
// sub-ledger, the one quoting a reference number without a question, the
// known payer after its confirmation; a second opening shows the same
// window.
#include "tests/support/child_widget.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "shell/common/main_client_area.h"
#include "warehouse/subledger_ui/fmpvvimportresk.h"

#include <QAction>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPushButton>

namespace zq::test {
namespace {

using zq::util::DialogAnswer;

class PvvReskMenuTest : public LDokProgramTest {
protected:
    QList<zq::subledger::TfmPvvImportResk*> views(TfmMainLadu& w) {
        QList<zq::subledger::TfmPvvImportResk*> out;
        for (QMdiSubWindow* sub : w.ClientArea()->subWindowList())
            if (auto* v = qobject_cast<zq::subledger::TfmPvvImportResk*>(sub->widget()))
                out << v;
        return out;
    }
    QString receipt(int line) {
        return selectAsOwner(
                   sysFirma,
                   QStringLiteral("SELECT PART_ID || ':' || CAST(DOK_SUMMA AS VARCHAR(20)) FROM RES_LAEK "
                                  "WHERE ALUSDOK_LIIK = 7 AND ALUSDOK_ID = :I"),
                   {{QStringLiteral("I"), line}})
            .toString();
    }
};

TEST_F(PvvReskMenuTest, TheStatementsReceiptsAreFiledIntoTheSubLedger) {
    TfmMainLadu& w = companyOpen();
    w.setWindowServices(&set.services);
    auto* action = w.findChild<QAction*>(QStringLiteral("mnuPvvImpVaheTabel"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("Pangaväljavõtte import"));
    action->trigger();
    ASSERT_EQ(views(w).size(), 1);
    zq::subledger::TfmPvvImportResk* view = views(w).at(0);
    zq::db::DataSet* lines = view->GetDataSet();
    ASSERT_NE(lines, nullptr);

    // Sorted by a column the warehouse list captions itself.
    auto* sort = child<QComboBox>(view, "cbSorteeri");
    const int summa = sort->findText(QStringLiteral("Summa"));
    ASSERT_GT(summa, 0);
    sort->setCurrentIndex(summa);
    Q_EMIT sort->activated(summa);
    view->RunQuery(true);
    QList<int> order;
    for (lines->first(); !lines->eof(); lines->next())
        order << lines->fieldByName(QStringLiteral("PVV_REA_ID")).asInteger();
    EXPECT_EQ(order, (QList<int>{4182, 4180, 4181}));

    ASSERT_TRUE(lines->locate(QStringLiteral("PVV_REA_ID"), 4182));
    child<QPushButton>(view, "btKannaResk")->click();
    EXPECT_EQ(receipt(4182), QStringLiteral("1:95.5000"));
    EXPECT_EQ(dialogs.Questions(), QStringList());

    // Written lines leave the list of lines not yet written.
    ASSERT_FALSE(lines->locate(QStringLiteral("PVV_REA_ID"), 4182));
    ASSERT_TRUE(lines->locate(QStringLiteral("PVV_REA_ID"), 4180));
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Nimele 'SAARE KALA OU' vastab allkonto 2"));
    child<QPushButton>(view, "btKannaResk")->click();
    EXPECT_EQ(receipt(4180), QStringLiteral("3:150.0000"));
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT KASUTATUD FROM PVV_PART_VAST WHERE PVV_PART_V_ID = "
                                               "3830"))
            .toInt(),
        2);
    EXPECT_EQ(dialogs.Problems(), QStringList());

    action->trigger();
    EXPECT_EQ(views(w).size(), 1);
}

} // namespace
} // namespace zq::test
