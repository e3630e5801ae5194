// The open sales orders of the demo company (its first-start data) in their window, opened from the
// main window's menu: the lists, and the invoices made from them within the
// stock, confirmed at once.

#include "tests/support/child_widget.h"
#include "tests/warehouse/orders_ui/volastellimused_fixture.h"

using namespace zq::test;
using zq::orders::TfmKoondArveGenParams;
using zq::orders::TfmVolasTellimused;

TEST_F(VolasTellimusedWindowTest, TheDemoOrdersAreListedPerCustomerWithTheirStock) {
    TfmVolasTellimused& list = open();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Võlas müügitellimused"));
    EXPECT_FALSE(zq::test::child<QPushButton>(list, QStringLiteral("btArvedKoigile"))->isEnabled());
    search(list);
    QAbstractItemModelTester upperTester(
        zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))->model());
    QAbstractItemModelTester lowerTester(
        zq::test::child<QTableView>(list, QStringLiteral("DBGrid2"))->model());
    // Oldest order first; each upper row one order of a customer.
    const int nimi = list.upperModel().fieldColumn(QStringLiteral("PART_NIMI"));
    ASSERT_GE(nimi, 0);
    EXPECT_EQ(column(list.upperModel(), nimi),
              (QStringList{QStringLiteral("Põhjala Puit OÜ"), QStringLiteral("Pärnu Ehitus AS"),
                           QStringLiteral("Põhjala Puit OÜ")}));
    EXPECT_EQ(list.upperModel().headerData(nimi, Qt::Horizontal).toString(), QStringLiteral("KliendiNimi"));
    EXPECT_GE(list.upperModel().fieldColumn(QStringLiteral("DOK_TEG_NR")), 0);
    EXPECT_EQ(column(list.lowerModel(), list.lowerModel().fieldColumn(QStringLiteral("ART_ID"))),
              (QStringList{QStringLiteral("PLIIATS"), QStringLiteral("VIHIK")}));
    EXPECT_EQ(column(list.lowerModel(), list.lowerModel().fieldColumn(QStringLiteral("LAOJAAK"))),
              (QStringList{QStringLiteral("100.0000"), QStringLiteral("40.0000")}));
    EXPECT_EQ(list.orderRowsModel().rowCount(), 1);
    EXPECT_TRUE(zq::test::child<QPushButton>(list, QStringLiteral("btArvedKoigile"))->isEnabled());

    // The second customer wants more exercise books than there are: red.
    zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))
        ->setCurrentIndex(list.upperModel().index(1, 0));
    const QModelIndex volg =
        list.lowerModel().index(1, list.lowerModel().fieldColumn(QStringLiteral("M_TELL_VOLG")));
    EXPECT_EQ(volg.data().toString(), QStringLiteral("50.0000"));
    EXPECT_EQ(volg.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));

    // Grouped by item: no invoices; the partners of the current item below.
    zq::test::child<QComboBox>(list, QStringLiteral("rgrGrupeeriPartArt"))->setCurrentIndex(1);
    QTest::keyClick(zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edLadu")), Qt::Key_Return);
    EXPECT_FALSE(zq::test::child<QPushButton>(list, QStringLiteral("btArvedKoigile"))->isEnabled());
    EXPECT_EQ(column(list.upperModel(), list.upperModel().fieldColumn(QStringLiteral("ART_ID"))),
              (QStringList{QStringLiteral("PLIIATS"), QStringLiteral("VIHIK")}));
    EXPECT_EQ(list.lowerModel().rowCount(), 2);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

TEST_F(VolasTellimusedWindowTest, OneInvoiceDeliversTheCurrentOrderWithinStock) {
    TfmVolasTellimused& list = open();
    search(list);
    ASSERT_EQ(list.upperModel().rowCount(), 3);
    const auto driver = confirmAtOnce();
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btArvePartnerile")), Qt::LeftButton);
    ASSERT_TRUE(waitForSummary()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(paramDialogs, 1);
    EXPECT_TRUE(dialogs.Messages().last().startsWith(QStringLiteral("Koostatud arveid: 1\r\nArved nr: ")))
        << dialogs.Messages().last().toStdString();
    EXPECT_EQ(deliveries(), QStringLiteral("1:PLIIATS=30 1:VIHIK=10"));
    EXPECT_EQ(stock("PLIIATS"), QStringLiteral("70"));
    EXPECT_EQ(stock("VIHIK"), QStringLiteral("30"));
    // The window reads the lists again: the delivered order is gone.
    EXPECT_TRUE(list.isEnabled());
    EXPECT_EQ(list.upperModel().rowCount(), 2);
}

TEST_F(VolasTellimusedWindowTest, InvoicesForAllCustomersShareTheStock) {
    const struct {
        const char* name;
        bool ositi;
        const char* delivered;
        const char* pliiats;
        const char* vihik;
    } cases[] = {
        // The second customer's 50 exercise books exceed the 40 read at the
        // search: that order is skipped.
        {"whole orders only", false, "1:PLIIATS=30 1:VIHIK=10 1:PLIIATS=10", "60", "30"},
        // In part: what the first orders left. Lines of equal first row
        // numbers go by customer.
        {"partial deliveries", true, "1:PLIIATS=30 1:VIHIK=10 1:PLIIATS=10 5:PLIIATS=20 5:VIHIK=30", "40",
         "0"},
    };
    TfmVolasTellimused& list = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'MYA'")});
        const int before = int(dialogs.Messages().size());
        if (zq::test::child<QCheckBox>(list, QStringLiteral("cbLubaOsitiTarne"))->isChecked() != c.ositi)
            QTest::mouseClick(zq::test::child<QCheckBox>(list, QStringLiteral("cbLubaOsitiTarne")),
                              Qt::LeftButton);
        search(list);
        ASSERT_EQ(list.upperModel().rowCount(), 3);
        const auto driver = confirmAtOnce();
        QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btArvedKoigile")),
                          Qt::LeftButton);
        ASSERT_TRUE(waitForSummary(before)) << dialogs.Messages().join(u'\n').toStdString();
        EXPECT_EQ(deliveries(), QString::fromLatin1(c.delivered)) << deliveries().toStdString();
        EXPECT_EQ(stock("VIHIK"), QString::fromLatin1(c.vihik));
        EXPECT_EQ(stock("PLIIATS"), QString::fromLatin1(c.pliiats));
    }
}

namespace zq::test {
namespace {

// Not confirming at once: the document waits in its window; closing it
// unconfirmed asks whether to stop, and stopping ends the run.
TEST_F(VolasTellimusedWindowTest, ADocumentShownForConfirmationAndClosedUnconfirmedStopsTheRun) {
    TfmVolasTellimused& list = open();
    search(list);
    ModalDriver driver([](QWidget* w) {
        if (auto* params = qobject_cast<TfmKoondArveGenParams*>(w))
            QTest::mouseClick(zq::test::child<QPushButton>(params, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btArvedKoigile")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->ClientArea()->subWindowList().size() == 2; }, 10000));
    EXPECT_FALSE(list.isEnabled());
    EXPECT_TRUE(list.Running());
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Kas oled kindel, et soovid akent sulgeda?"))
        .Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Kas soovite arvete koostamist katkestada ?"));
    const int before = int(dialogs.Messages().size());
    for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
        if (qobject_cast<zq::stockdocs::TfmLDokMDI*>(sub->widget()))
            sub->close();
    ASSERT_TRUE(waitForSummary(before)) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Koostatud arveid: 0\r\n\r\nProtsess katkestatud!"));
    EXPECT_TRUE(list.isEnabled());
    EXPECT_FALSE(list.Running());
    EXPECT_EQ(deliveries(), QString());
}

} // namespace
} // namespace zq::test
