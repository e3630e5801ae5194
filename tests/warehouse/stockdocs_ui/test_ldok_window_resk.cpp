// "KANNA RESKONTRASSE" of the stock-document window: hidden while a version
// is entered; on a confirmed purchase invoice it files the debt again and
// shows the supplier's sub-ledger window.
#include "tests/warehouse/stockdocs_ui/ldok_window_fixture.h"

#include "core/db/querydataset.h"
#include "tests/support/child_widget.h"
#include "tests/support/sub_ledger_window_spy.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QAction>
#include <QApplication>

namespace zq::test {
namespace {

// Follows one purchase invoice through two ways of filing its debt, once by the engine's posting
// and once by the window's action. The invoice is built and confirmed without a window, its debt
// row is deleted straight from the database, and the action must then bring the same row back. The
// spy is made first, so that it also counts a sub-ledger window shown by the posting itself.
TEST_F(LDokWindowTest, FilingAConfirmedPurchaseAgainShowsTheSuppliersSubLedger) {
    SubLedgerWindowSpy aken(zq());

    int id = 0;
    {
        // The engine lives in this block alone, so the document is closed and the engine gone
        // before a window opens the same id.
        zq::stockdocs::TdmLDokDesktop engine(zq(), *broker);
        engine.SelectTehLiik(type("OSA"));
        id = engine.CreateDok(0, QString());
        ASSERT_GT(id, 0);
        zq::db::QueryDataSet& head = engine.quLDokHead();
        head.edit();
        head.setValue(QStringLiteral("DOK_KUUP"), QDate(2026, 3, 10));
        head.setValue(QStringLiteral("SIHT_LADU"), 1);
        head.setValue(QStringLiteral("PART_ID"), 1);
        head.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
        head.post();
        zq::db::QueryDataSet& rows = engine.quLDokRead();
        rows.append();
        rows.setValue(QStringLiteral("ART_ID"), QStringLiteral("RAAMAT"));
        rows.fieldByName(QStringLiteral("KOGUS")).setText(QStringLiteral("4"));
        rows.fieldByName(QStringLiteral("HIND_VAL")).setText(QStringLiteral("10"));
        rows.post();
        ASSERT_EQ(engine.PostDok(), 0) << engine.LastPostError().toStdString();
        engine.CloseDok();
    }
    // LIST joins the matching rows into one text: a single row reads "1:1", a debt filed twice
    // would read "1:1,1:1", and no row gives an empty string.
    const QString filed = QStringLiteral("SELECT LIST(RES_OPT || ':' || PART_ID) FROM RES_VOLAD "
                                         "WHERE ALUSDOK_LIIK = 2 AND ALUSDOK_ID = :ID");
    const QVariantMap doc{{QStringLiteral("ID"), id}};
    ASSERT_EQ(value(filed, doc).toString(), QStringLiteral("1:1")) << "the confirm files the debt";
    EXPECT_EQ(aken.shown, 0) << "the confirm files without showing";

    // The row lost behind the document's back is filed again and shown.
    execAsOwner(sysFirma,
                {QStringLiteral("DELETE FROM RES_VOLAD WHERE ALUSDOK_LIIK = 2 AND ALUSDOK_ID = :ID")}, doc);
    zq::stockdocs::TfmLDokMDI* w = show(zq::stockdocs::TfmLDokMDI::OpenDocument(*services, id));
    ASSERT_NE(w, nullptr);
    auto* file = zq::test::child<QAction>(w, QStringLiteral("KANNARESKONTRASSE1"));
    EXPECT_EQ(file->text(), QStringLiteral("KANNA RESKONTRASSE"));
    // Checked before the trigger, since triggering from code does not show that a user could reach
    // the item.
    ASSERT_TRUE(file->isVisible());
    ASSERT_TRUE(file->isEnabled());
    file->trigger();
    // Lets work the trigger left in the event queue run before the results are read.
    QApplication::processEvents();
    EXPECT_EQ(value(filed, doc).toString(), QStringLiteral("1:1"));
    EXPECT_EQ(aken.shown, 1);
    EXPECT_EQ(aken.shownPartner, 1);

    // A new version being entered has nothing to file.
    zq::stockdocs::TfmLDokMDI* fresh = newWindow("OSA");
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(zq::test::child<QAction>(fresh, QStringLiteral("KANNARESKONTRASSE1"))->isVisible());
}

} // namespace
} // namespace zq::test
