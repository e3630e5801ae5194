// The "..." buttons of the cash-document window with the warehouse
// program's pickers: each one shown opens its list, and a receipt is
// completed from the window with the lists alone.

#include "registers/fmpartneridlist.h"
#include "registers/fmvaluutadlist.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/warehouse_pickers.h"
#include "tests/warehouse/sales_ui/rdok_window_fixture.h"
#include "ui/framework/fmlihtvalikulist.h"

#include <QPushButton>

namespace zq::test {
namespace {

// Drives the cash-document window through its picker buttons and checks what the chosen rows do to
// the document. The fixture installs the warehouse pickers on top of the base set-up, so that a
// button opens its list dialog. Each test opens new documents and clicks through clickForDialog,
// whose callback works the list and whose return value is a class name to compare. Results are
// read from the data set behind quRDok(), from the edits or from the window's state. Documents
// left unconfirmed have their edit cancelled, and each test ends by comparing the recorded dialog
// problems with an empty list.
class RDokWindowPickers : public RDokWindow {
protected:
    void SetUp() override {
        // The base set-up goes first: the next line dereferences otsija and reads set.services, so
        // both have to be ready by then.
        RDokWindow::SetUp();
        installWarehouseProgramPickers(*otsija, set.services);
    }
};

// The cash box, partner and currency buttons of a receipt and of a
// disbursement open their lists.
TEST_F(RDokWindowPickers, EveryButtonShownOpensItsList) {
    struct Case {
        const char* type;
        const char* button;
        const char* list; // nullptr: the type does not show the button
    };
    // The two types differ in the cash-box button, btSihtKassa for KSO and btLahteKassa for KVO;
    // partner and currency buttons carry the same names in both. The expected lists are class
    // names with their namespace.
    const Case cases[] = {
        {"KSO", "btSihtKassa", "zq::ui::TfmLihtValikuList"},
        {"KSO", "btPartner", "zq::registers::TfmPartneridList"},
        {"KSO", "btValuuta", "zq::registers::TfmValuutadList"},
        {"KVO", "btLahteKassa", "zq::ui::TfmLihtValikuList"},
        {"KVO", "btPartner", "zq::registers::TfmPartneridList"},
        {"KVO", "btValuuta", "zq::registers::TfmValuutadList"},
    };
    for (const char* code : {"KSO", "KVO"}) {
        TfmRDokMDI* w = show(TfmRDokMDI::NewDocument(*services, type(code)));
        ASSERT_NE(w, nullptr) << code;
        for (const Case& c : cases) {
            // One window serves the three rows of its type. QLatin1String compares the characters,
            // where comparing the two const char pointers would compare addresses.
            if (QLatin1String(c.type) != QLatin1String(code))
                continue;
            auto* b = zq::test::child<QPushButton>(w, QString::fromLatin1(c.button));
            ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << code << " " << c.list;
            // The list is rejected, so nothing is picked and the next button is tried on the same
            // unfinished document.
            EXPECT_EQ(clickForDialog(b, [](QDialog& d) { d.reject(); }), QString::fromLatin1(c.list)) << code;
        }
        // The edit is cancelled while the window still exists. Deleting the parent widget deletes
        // w with it, so w must not be used afterwards.
        w->Engine()->CancelEdit();
        delete w->parentWidget();
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// A currency chosen in its list stays the cash document's currency, also
// when the partner is chosen after it, as the typed code stays.
TEST_F(RDokWindowPickers, ACurrencyPickedInItsListStaysAsItsTypedCode) {
    // Puts currency and partner into one string, read from the data set and not from the edits.
    // The code is trimmed, so the blank before PART_ID follows it directly; the check for
    // "VAL_KOOD=USD " relies on that blank to rule out a longer code.
    const auto head = [](TfmRDokMDI& w) -> QString {
        zq::db::QueryDataSet& ds = w.Engine()->quRDok();
        return QStringLiteral("VAL_KOOD=") + ds.fieldByName(QStringLiteral("VAL_KOOD")).asString().trimmed() +
               QStringLiteral(" PART_ID=") + ds.fieldByName(QStringLiteral("PART_ID")).asString();
    };
    // The first window is the reference: its state is kept once after the currency is typed and
    // once after the partner is picked. The second window has to reach the same two states with
    // the currency picked from its list.
    TfmRDokMDI* typed = show(TfmRDokMDI::NewDocument(*services, type("KSO")));
    ASSERT_NE(typed, nullptr);
    type(zq::test::child<QLineEdit>(typed, QStringLiteral("edDokKuup")), QStringLiteral("10.03.2026"));
    type(zq::test::child<QLineEdit>(typed, QStringLiteral("edValKood")), QStringLiteral("USD"));
    const QString currencyTyped = head(*typed);
    ASSERT_TRUE(currencyTyped.startsWith(QStringLiteral("VAL_KOOD=USD "))) << currencyTyped.toStdString();
    // Filters the partner list by code, runs the query and only then clicks btOk, so that the
    // choice is made from the filtered rows. The static_cast is unchecked and holds only while
    // btPartner opens a TfmPartneridList, which the first test compares by class name.
    const auto pickPartner = [](TfmRDokMDI& w) {
        clickForDialog(zq::test::child<QPushButton>(w, QStringLiteral("btPartner")), [](QDialog& d) {
            auto& list = static_cast<zq::registers::TfmPartneridList&>(d);
            zq::test::child<QLineEdit>(list, QStringLiteral("edKood"))->setText(QStringLiteral("PPUIT"));
            list.RunQuery(false);
            QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btOk")), Qt::LeftButton);
        });
    };
    pickPartner(*typed);
    // Taken after the partner is picked, so whatever the partner does to the currency is part of
    // the reference.
    const QString bothTyped = head(*typed);

    TfmRDokMDI* picked = show(TfmRDokMDI::NewDocument(*services, type("KSO")));
    ASSERT_NE(picked, nullptr);
    // The same date as in the first window, so that a difference between the two cannot come from
    // the date.
    type(zq::test::child<QLineEdit>(picked, QStringLiteral("edDokKuup")), QStringLiteral("10.03.2026"));
    EXPECT_EQ(
        clickForDialog(
            zq::test::child<QPushButton>(picked, QStringLiteral("btValuuta")),
            [](QDialog& d) {
                auto& list = static_cast<zq::registers::TfmValuutadList&>(d);
                zq::test::child<QLineEdit>(list, QStringLiteral("edID"))->setText(QStringLiteral("USD"));
                list.RunQuery(false);
                QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btOk")), Qt::LeftButton);
            }),
        QStringLiteral("zq::registers::TfmValuutadList"));
    // Compared before the partner is picked and again after it, so a failure tells which of the
    // two picks made the difference.
    EXPECT_EQ(head(*picked), currencyTyped);
    pickPartner(*picked);
    EXPECT_EQ(head(*picked), bothTyped);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
    typed->Engine()->CancelEdit();
    picked->Engine()->CancelEdit();
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// A receipt's cash box and partner chosen in their lists, its date and
// amount typed: it is confirmed.
TEST_F(RDokWindowPickers, AReceiptIsCompletedWithTheListsOfItsButtons) {
    TfmRDokMDI* w = show(TfmRDokMDI::NewDocument(*services, type("KSO")));
    ASSERT_NE(w, nullptr);
    type(zq::test::child<QLineEdit>(w, QStringLiteral("edDokKuup")), QStringLiteral("10.03.2026"));
    EXPECT_EQ(clickForDialog(zq::test::child<QPushButton>(w, QStringLiteral("btSihtKassa")),
                             [](QDialog& d) {
                                 auto& list = static_cast<zq::ui::TfmLihtValikuList&>(d);
                                 // ASSERT_TRUE leaves only this lambda when the value is not
                                 // found, so btOk is not clicked on some other row.
                                 ASSERT_TRUE(list.LocateValue(QStringLiteral("2")));
                                 QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btOk")),
                                                   Qt::LeftButton);
                             }),
              QStringLiteral("zq::ui::TfmLihtValikuList"));
    EXPECT_EQ(
        clickForDialog(
            zq::test::child<QPushButton>(w, QStringLiteral("btPartner")),
            [](QDialog& d) {
                auto& list = static_cast<zq::registers::TfmPartneridList&>(d);
                zq::test::child<QLineEdit>(list, QStringLiteral("edKood"))->setText(QStringLiteral("PPUIT"));
                list.RunQuery(false);
                QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btOk")), Qt::LeftButton);
            }),
        QStringLiteral("zq::registers::TfmPartneridList"));
    zq::db::QueryDataSet& ds = w->Engine()->quRDok();
    // The cash box located as 2 must reach both the data set and its edit. The partner was picked
    // by the code PPUIT and is stored by its id, 1.
    EXPECT_EQ(ds.value(QStringLiteral("SIHT_KASSA")).toInt(), 2);
    EXPECT_EQ(zq::test::child<QLineEdit>(w, QStringLiteral("edSihtKassa"))->text(), QStringLiteral("2"));
    EXPECT_EQ(ds.value(QStringLiteral("PART_ID")).toInt(), 1);
    type(zq::test::child<QLineEdit>(w, QStringLiteral("edSumma")), QStringLiteral("12.50"));
    // The space key presses a push button as a click does. State 0 is expected afterwards;
    // otherwise the output carries the post error and the messages shown, which tell why the
    // document was not confirmed.
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btSobib")), Qt::Key_Space);
    EXPECT_EQ(w->GetState(), 0) << w->Engine()->LastPostError().toStdString() << " "
                                << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
