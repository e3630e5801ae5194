// The cash-document windows at the programs' first size: a receipt and a
// payment open within the client area of an 808 x 582 main window with
// every shown field, the sum and the buttons in sight and the dates whole.

#include "tests/support/child_widget.h"
#include "tests/support/first_size_main_window.h"
#include "tests/warehouse/sales_ui/rdok_window_fixture.h"

#include <QLineEdit>

namespace zq::test {
namespace {

TEST_F(RDokWindow, AReceiptAndAPaymentFitTheFirstSize) {
    const struct {
        const char* code;
        const char* cash; // the cash desk's edit the type shows
    } kinds[] = {{"KSO", "edSihtKassa"}, {"KVO", "edLahteKassa"}};
    FirstSizeMainWindow main;
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.code);
        TfmRDokMDI* w = TfmRDokMDI::NewDocument(*services, type(k.code));
        ASSERT_NE(w, nullptr);
        zq::db::QueryDataSet& head = w->Engine()->quRDok();
        head.edit();
        for (const char* date : {"DOK_KUUP", "MAKSUSTAMIS_KUUP"})
            if (head.findField(QLatin1String(date)))
                head.setValue(QLatin1String(date), QDate(2026, 12, 28));
        head.post();
        main.open(w);
        EXPECT_EQ(main.misfit(*w), std::string());
        EXPECT_EQ(main.cutOff(*w, *w), std::string());
        for (const char* name :
             {"edPartId", "edSumma", "edSelgitus", "btSobib", "btTyhista", "btMuuda", k.cash})
            EXPECT_TRUE(child<QWidget>(w, QString::fromLatin1(name))->isVisibleTo(w)) << name;
        int dates = 0;
        for (const char* name : {"edDokKuup", "edMaksustamisKuup"}) {
            auto* edit = child<QLineEdit>(w, QString::fromLatin1(name));
            if (!edit->isVisibleTo(w))
                continue;
            ++dates;
            EXPECT_EQ(edit->text(), QStringLiteral("28.12.2026")) << name;
            EXPECT_TRUE(FirstSizeMainWindow::textFits(*edit)) << name;
        }
        EXPECT_GE(dates, 1);
        if (w->GetState() == 3 || w->GetState() == 5)
            w->Engine()->CancelEdit();
        delete w->parentWidget();
    }
}

} // namespace
} // namespace zq::test
