// The stock-document window over its engine: a new sales invoice typed with
// real keys, its totals, confirm, change as a new version, cancel, delete
// and the question before closing.

#include "tests/warehouse/stockdocs_ui/ldok_window_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace zq::test {
namespace {

class LDokWindow : public LDokWindowTest {};

TEST_F(LDokWindow, ANewSalesInvoiceOpensEditable) {
    zq::stockdocs::TfmLDokMDI* w = newWindow("MYA");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetState(), 5);
    EXPECT_TRUE(w->btSobib->isEnabled());
    EXPECT_TRUE(w->btCancel->isEnabled());
}

} // namespace
} // namespace zq::test
