// Web-shop orders of the demo company turned into goods issues: the document
// takes the order's number, prices, payment and texts and the order is
// fulfilled; a document that fails is dropped whole before the user chooses
// between skipping the order and stopping.

#include "tests/warehouse/orders/orders_fixture.h"
#include "warehouse/webshop/veebipoerun.h"
#include "warehouse/webshop/veebipoetellimused.h"

#include <gtest/gtest.h>

#include <functional>

namespace zq::test {
namespace {

using zq::util::DialogAnswer;
using zq::webshop::TdmVeebiPoeTellimused;
using zq::webshop::TVeebiPoeRun;
using zq::webshop::TVeebiTellimusFilter;

class VeebiPoeRun : public OrdersTest {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        if (HasFatalFailure())
            return;
        storeSalesDescription();
        // Five books in the main warehouse.
        storeDoc("SL", 0, QDate(2026, 1, 5), {{"RAAMAT", "5", "10"}}, true);
        sets->LoadDokTypes(false);
        orders = std::make_unique<TdmVeebiPoeTellimused>(zq().GetFirmaBaas());
        run = std::make_unique<TVeebiPoeRun>(
            zq::webshop::TVeebiPoeRunServices{&zq(), otsija.get(), sets.get(), engineLadu.get()}, *orders);
    }
    void TearDown() override {
        run.reset();
        orders.reset();
        OrdersTest::TearDown();
    }
    // A new order of books on the day, with its one row.
    void storeOrder(int id, int dokNr, const QDate& kuup, const char* kogus,
                    const QVariant& reaHinnadKmga = 0) {
        execAsOwner(
            sysFirma,
            {QStringLiteral(
                 "INSERT INTO W_ORDER_HEAD (W_ORDER_HEAD_ID, DOK_NR, DOK_KUUP, ORDER_STATE, PART_ID, "
                 "VAL_KOOD, KOIK_KOKKU, MAKSTUD, LAHTE_LADU, REA_HINNAD_KMGA) "
                 "VALUES (:ID, :NR, :K, 0, 2, 'EUR', 0, 0, 1, :KM)"),
             QStringLiteral(
                 "INSERT INTO W_ORDER_ITEMS (W_ORDER_ITEM_ID, W_ORDER_HEAD_ID, REA_NR, ART_ID, KOGUS, "
                 "HIND, KOKKU, KM_ID, HIND_KM, KOKKU_KM) "
                 "VALUES (:ID, :ID, 1, 'RAAMAT', :KOGUS, 10, 10 * :KOGUS, 1, 12.4, 12.4 * :KOGUS)")},
            QVariantMap{{QStringLiteral("ID"), id},
                        {QStringLiteral("NR"), dokNr},
                        {QStringLiteral("K"), kuup},
                        {QStringLiteral("KOGUS"),
                         QVariant::fromValue(zq::Decimal::fromString(QString::fromLatin1(kogus)))},
                        {QStringLiteral("KM"), reaHinnadKmga}});
    }
    QVariant order(int id, const char* column) {
        return value(QStringLiteral("SELECT %1 FROM W_ORDER_HEAD WHERE W_ORDER_HEAD_ID = :ID")
                         .arg(QString::fromLatin1(column)),
                     {{QStringLiteral("ID"), id}});
    }
    QVariant doc(int headId, const char* column) {
        return value(QStringLiteral("SELECT %1 FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID")
                         .arg(QString::fromLatin1(column)),
                     {{QStringLiteral("ID"), headId}});
    }
    QVariant row(int headId, const char* column) {
        return value(QStringLiteral("SELECT %1 FROM L_DOK_READ WHERE L_DOK_HEAD_ID = :ID")
                         .arg(QString::fromLatin1(column)),
                     {{QStringLiteral("ID"), headId}});
    }
    // An all-orders run whose documents are saved without being shown.
    // Answers of later questions follow the first one's.
    void silentRun(const TVeebiTellimusFilter& f = {}, std::function<void()> moreAnswers = {}) {
        orders->Search(f);
        dialogs.Answer(DialogAnswer::No, QStringLiteral("Esitame tehtud dokumendid"));
        if (moreAnswers)
            moreAnswers();
        run->StartIssueRun(true);
    }
    std::unique_ptr<TdmVeebiPoeTellimused> orders;
    std::unique_ptr<TVeebiPoeRun> run;
};

TEST_F(VeebiPoeRun, TheDemoOrderBecomesAFulfilledGoodsIssue) {
    TVeebiTellimusFilter f;
    f.dokNr = QStringLiteral("1001");
    silentRun(f);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(dialogs.Messages(), QStringList());
    EXPECT_FALSE(run->Running());
    EXPECT_EQ(run->Made(), 1);
    EXPECT_EQ(order(1, "ORDER_STATE").toInt(), 2);
    const int id = order(1, "L_DOK_HEAD_ID").toInt();
    ASSERT_GT(id, 0);
    // The order type puts "W" and the order number into the document number;
    // the explanation then does not name the order.
    EXPECT_EQ(doc(id, "DOK_TEG_NR").toString(), QStringLiteral("W1001"));
    EXPECT_EQ(doc(id, "ALUS_TELL_TEG_NR").toString(), QStringLiteral("1001"));
    EXPECT_EQ(doc(id, "TEH_LIIK_KOOD").toString().trimmed(), QStringLiteral("MYA"));
    EXPECT_EQ(doc(id, "STATE").toInt(), 0);
    EXPECT_EQ(doc(id, "DOK_KUUP").toDate(), QDate(2026, 2, 10));
    EXPECT_EQ(doc(id, "PART_ID").toInt(), 1);
    const QString selgitus = doc(id, "SELGITUS").toString();
    EXPECT_TRUE(selgitus.startsWith(QStringLiteral("Palun helistada enne toomist")))
        << selgitus.toStdString();
    // The payment without a description of its own takes the method's template.
    EXPECT_EQ(doc(id, "PAYMENT_DESCR").toString(), QStringLiteral("Veebitellimus 1001"));
    EXPECT_EQ(doc(id, "END_TO_END_ID").toString(), QStringLiteral("W1001"));
    // The order states its prices are without VAT.
    EXPECT_EQ(row(id, "CAST(HIND_VAL AS NUMERIC(18,2))").value<zq::Decimal>().toString(),
              QStringLiteral("25.00"));
    EXPECT_EQ(row(id, "CAST(KOGUS AS NUMERIC(18,1))").value<zq::Decimal>().toString(), QStringLiteral("2.0"));
    // The order had no reference number: the document's comes back to it.
    EXPECT_EQ(order(1, "ADDITIONAL_ID").toString().trimmed(), doc(id, "VIITENUMBER").toString().trimmed());
    // The list was read again: the order shows its goods issue.
    ASSERT_TRUE(orders->HasOrder());
    EXPECT_TRUE(orders->LDokExists());
    EXPECT_FALSE(orders->Buttons().araJaanud);
}

TEST_F(VeebiPoeRun, RowPricesFollowThePriceKindAndTheType) {
    const struct {
        const char* name;
        QVariant reaHinnadKmga;
        bool typeWithVat;
        const char* hindVal;
        const char* hindValKm;
    } cases[] = {
        {"not stated, plain type", QVariant(), false, "10.00", ""},
        {"not stated, type with VAT", QVariant(), true, "", "10.00"},
        {"stated with VAT", QVariant(1), true, "10.00", "12.40"},
    };
    // Documents whose rows carry only the price with VAT are not posted
    // here: the type's posting is taken off, the documents stay valid.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE TEH_LIIK SET KONT_ID = NULL WHERE TEH_LIIK_KOOD = 'MYA'")});
    sets->LoadDokTypes(false);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        execAsOwner(sysFirma, {QStringLiteral("UPDATE W_ORDER_TYPES SET TEH_LIIK_KOOD_KM = :KM")},
                    {{QStringLiteral("KM"), c.typeWithVat ? QVariant(QStringLiteral("MYA")) : QVariant()}});
        storeOrder(100 + n, 5000 + n, QDate(2026, 2, 1), "1", c.reaHinnadKmga);
        TVeebiTellimusFilter f;
        f.dokNr = QString::number(5000 + n);
        silentRun(f);
        EXPECT_EQ(dialogs.Problems(), QStringList());
        const int id = order(100 + n, "L_DOK_HEAD_ID").toInt();
        ASSERT_GT(id, 0) << dialogs.Messages().join(QLatin1Char('\n')).toStdString();
        const auto money = [&](const char* column) {
            const QVariant v = row(id, column);
            return v.isNull() ? QString() : v.value<zq::Decimal>().toString();
        };
        // The engine may work out the other price itself; the order's price
        // is in the field its kind names.
        if (*c.hindVal) {
            EXPECT_EQ(money("CAST(HIND_VAL AS NUMERIC(18,2))"), QString::fromLatin1(c.hindVal));
        }
        if (*c.hindValKm) {
            EXPECT_EQ(money("CAST(HIND_VAL_KM AS NUMERIC(18,2))"), QString::fromLatin1(c.hindValKm));
        }
    }
}

TEST_F(VeebiPoeRun, ASilentRunWithOneFailingOrder) {
    const struct {
        const char* name;
        DialogAnswer answer;
        int stateOfTheNext;
    } cases[] = {{"skipped, the run goes on", DialogAnswer::Yes, 2}, {"the run stops", DialogAnswer::No, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM W_ORDER_HEAD WHERE W_ORDER_HEAD_ID > 100"),
                               QStringLiteral("UPDATE W_ORDER_HEAD SET ORDER_STATE = 0, L_DOK_HEAD_ID = NULL "
                                              "WHERE W_ORDER_HEAD_ID = 1"),
                               QStringLiteral("DELETE FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'MYA'")});
        // The first order's type takes its prices as with VAT, so its rows
        // carry no sum without VAT and the posting refuses the confirmation.
        storeOrder(101, 9001, QDate(2026, 2, 1), "1", QVariant());
        execAsOwner(
            sysFirma,
            {QStringLiteral("UPDATE OR INSERT INTO W_ORDER_TYPES (ORDER_TYPE, KASUTA_VAIKIMISI, "
                            "TEH_LIIK_KOOD_KM) VALUES ('KM', 0, 'MYA') MATCHING (ORDER_TYPE)"),
             QStringLiteral("UPDATE W_ORDER_HEAD SET ORDER_TYPE = 'KM' WHERE W_ORDER_HEAD_ID = 101")});
        TVeebiTellimusFilter f;
        f.seisund = 2;
        silentRun(f, [&] { dialogs.Answer(c.answer, QStringLiteral("Jätame vahele ja jätkame?")); });
        EXPECT_EQ(dialogs.Problems(), QStringList());
        const QStringList asked = dialogs.Questions();
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_TRUE(asked.last().startsWith(QStringLiteral("Tekkisid vead:\r\n")))
            << asked.last().toStdString();
        EXPECT_FALSE(run->Running());
        EXPECT_EQ(run->Aborted(), c.answer == DialogAnswer::No);
        // Nothing of the refused document stays; the order is still new.
        EXPECT_EQ(order(101, "ORDER_STATE").toInt(), 0);
        EXPECT_TRUE(order(101, "L_DOK_HEAD_ID").isNull());
        EXPECT_EQ(
            value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE ALUS_TELL_TEG_NR = '9001'")).toInt(),
            0);
        EXPECT_EQ(order(1, "ORDER_STATE").toInt(), c.stateOfTheNext);
    }
}

TEST_F(VeebiPoeRun, AnOrderListedForTwoDefaultTypesGetsOneGoodsIssue) {
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO W_ORDER_TYPES (ORDER_TYPE, KASUTA_VAIKIMISI, TEH_LIIK_KOOD, "
                                "TELL_NR_TO_DOK_NR) VALUES ('TEINE', 1, 'MYA', 0)")});
    TVeebiTellimusFilter f;
    f.dokNr = QStringLiteral("1001");
    orders->Search(f);
    int listed = 0;
    for (orders->qOrders().first(); !orders->qOrders().eof(); orders->qOrders().next())
        ++listed;
    EXPECT_EQ(listed, 2);
    silentRun(f);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(run->Made(), 1);
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE ALUS_TELL_TEG_NR = '1001'")).toInt(), 1);
    EXPECT_EQ(order(1, "ORDER_STATE").toInt(), 2);
}

TEST_F(VeebiPoeRun, FiltersOfTheOrderList) {
    // 1001 new and paid in full, 1002 awaiting a prepayment of 100 % with nothing paid.
    const struct {
        const char* name;
        TVeebiTellimusFilter filter;
        QList<int> listed;
    } cases[] = {
        {"all", {}, {1001, 1002}},
        {"new or awaiting", {1, {}, 0, 0, {}, {}}, {1001, 1002}},
        {"awaiting prepayment", {3, {}, 0, 0, {}, {}}, {1002}},
        {"fulfilled", {4, {}, 0, 0, {}, {}}, {}},
        {"prepayment not met", {0, {}, 0, 1, {}, {}}, {1002}},
        {"prepayment met", {0, {}, 0, 2, {}, {}}, {1001}},
        {"partner", {0, {}, 2, 0, {}, {}}, {1002}},
        {"date range", {0, QStringLiteral("11.02.2026..28.02.2026"), 0, 0, {}, {}}, {1002}},
        {"order number", {0, {}, 0, 0, {}, QStringLiteral("1001;1003")}, {1001}},
        // A quote in a criterion is a value, never statement text.
        {"reference number with a quote", {0, {}, 0, 0, QStringLiteral("x' OR ''='"), {}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orders->Search(c.filter);
        QList<int> listed;
        zq::db::QueryDataSet& o = orders->qOrders();
        for (o.first(); !o.eof(); o.next())
            listed << o.value(QStringLiteral("DOK_NR")).toInt();
        EXPECT_EQ(listed, c.listed);
    }
    // A bad date leaves the list closed.
    TVeebiTellimusFilter bad;
    bad.kuupaev = QStringLiteral("32.13.2026");
    EXPECT_THROW(orders->Search(bad), zq::util::EZQError);
    EXPECT_FALSE(orders->qOrders().isActive());
}

TEST_F(VeebiPoeRun, StateChangesAndTheReferenceNumber) {
    TVeebiTellimusFilter f;
    f.dokNr = QStringLiteral("1002");
    orders->Search(f);
    ASSERT_TRUE(orders->HasOrder());
    EXPECT_EQ(orders->State(), 1);
    // Awaiting prepayment: no goods issue until the prepayment has arrived.
    EXPECT_FALSE(orders->Buttons().kaubaValjastus);
    EXPECT_TRUE(orders->Buttons().ettemaksuteade);
    orders->ToggleEttemaks();
    EXPECT_EQ(order(2, "ORDER_STATE").toInt(), 0);
    EXPECT_TRUE(orders->Buttons().kaubaValjastus);
    EXPECT_EQ(orders->Buttons().ettemLaekunudCaption, QStringLiteral("Ettemaksu ootele"));
    // Cancelled, then restored as new: no prepayment notice exists.
    orders->SetOrderDocument(orders->AraJaanudNewState(), 0, QString());
    EXPECT_EQ(order(2, "ORDER_STATE").toInt(), 3);
    EXPECT_EQ(orders->AraJaanudNewState(), 0);
    // A reference number coming back does not overwrite the order's own.
    orders->SetOrderDocument(0, 0, QStringLiteral("1234561"));
    EXPECT_EQ(order(2, "ADDITIONAL_ID").toString(), QStringLiteral("1234561"));
    orders->SetOrderDocument(0, 0, QStringLiteral("7000016"));
    EXPECT_EQ(order(2, "ADDITIONAL_ID").toString(), QStringLiteral("1234561"));
}

TEST_F(VeebiPoeRun, ShownDocumentsWaitForTheirWindows) {
    storeOrder(101, 9001, QDate(2026, 2, 1), "1");
    // The orders window: a made document waits in it.
    struct Window : zq::webshop::TVeebiPoeRunAken {
        std::unique_ptr<zq::stockdocs::TdmLDokDesktop> shown;
        QStringList missing;
        void OnShowDocument(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>& made,
                            const QStringList& m) override {
            shown = std::move(made);
            missing = m;
        }
        void OnOpenLDok(int) override {}
        void OnRunning(bool) override {}
    } window;
    run = std::make_unique<TVeebiPoeRun>(
        zq::webshop::TVeebiPoeRunServices{&zq(), otsija.get(), sets.get(), engineLadu.get()}, *orders,
        &window);
    std::unique_ptr<zq::stockdocs::TdmLDokDesktop>& shown = window.shown;
    TVeebiTellimusFilter f;
    f.seisund = 2;
    orders->Search(f);
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Esitame tehtud dokumendid"));
    run->StartIssueRun(true);
    // The first order's document waits in its window.
    ASSERT_TRUE(shown);
    EXPECT_TRUE(run->Running());
    EXPECT_EQ(run->PendingKind(), 2);
    const int first = run->PendingId();
    EXPECT_EQ(shown->GetOpenHeadId(), first);
    EXPECT_EQ(orders->qOrders().value(QStringLiteral("DOK_NR")).toInt(), 9001);

    // Discarded, its window closed: asked whether to stop, No goes on.
    ASSERT_EQ(shown->CancelEdit(), -11);
    shown.reset();
    run->LinkedFormChanged(first, QString(), 4);
    EXPECT_TRUE(run->Running());
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas soovite laodokumentide koostamist katkestada ?"));
    run->OnDocumentWindowClosed(false);
    ASSERT_TRUE(shown);
    EXPECT_EQ(orders->qOrders().value(QStringLiteral("DOK_NR")).toInt(), 1001);

    // Saved in its window: the order is linked and fulfilled, and the run
    // ends with its window since no order is left.
    const int second = run->PendingId();
    ASSERT_EQ(shown->PostDok(), 0) << shown->ResultMessage(-1).toStdString();
    run->LinkedFormChanged(second, QStringLiteral("55"), 2);
    EXPECT_EQ(run->PendingKind(), 0);
    shown.reset();
    run->OnDocumentWindowClosed(true);
    EXPECT_FALSE(run->Running());
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(order(1, "ORDER_STATE").toInt(), 2);
    EXPECT_EQ(order(1, "L_DOK_HEAD_ID").toInt(), second);
    EXPECT_EQ(order(1, "ADDITIONAL_ID").toString(), QStringLiteral("55"));
    EXPECT_EQ(order(101, "ORDER_STATE").toInt(), 0);
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE ALUS_TELL_TEG_NR = '9001'")).toInt(), 0);
}

} // namespace
} // namespace zq::test
