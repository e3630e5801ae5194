// The open sales orders of the demo company (its first-start data) in their window, opened from the
// main window's menu: the lists, and the invoices made from them within the
// stock, confirmed at once.

#include "core/db/ui/editbtn.h"
#include "shell/common/main_client_area.h"
#include "tests/support/modal_dialogs.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"
#include "warehouse/orders_ui/fmkoondarvegenparams.h"
#include "warehouse/orders_ui/fmvolastellimused.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace zq::test;

namespace {
// A radio button takes clicks on its indicator and text only.
void clickRadio(QRadioButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}
} // namespace
using zq::orders::TfmKoondArveGenParams;
using zq::orders::TfmVolasTellimused;

namespace {

class VolasTellimusedWindowTest : public LDokProgramTest {
protected:
    void TearDown() override {
        if (window)
            window->setWindowServices(nullptr);
        LDokProgramTest::TearDown();
    }
    TfmVolasTellimused& open() {
        TfmMainLadu& w = companyOpen();
        w.setWindowServices(&set.services);
        QAction* a = w.findMenuAction(QStringLiteral("Võlas müügitellimused"));
        EXPECT_NE(a, nullptr);
        if (a)
            a->trigger();
        auto* list = qobject_cast<TfmVolasTellimused*>(w.VolasTellimused(true));
        EXPECT_NE(list, nullptr);
        return *list;
    }
    // The warehouse typed into its filter and Enter pressed.
    void search(TfmVolasTellimused& list, const QString& laduId = QStringLiteral("1")) {
        list.edLadu->clear();
        QTest::keyClicks(list.edLadu, laduId);
        QTest::keyClick(list.edLadu, Qt::Key_Return);
    }
    static QStringList column(const QAbstractItemModel& m, int col, const QModelIndex& parent = {}) {
        QStringList out;
        for (int r = 0; r < m.rowCount(parent); ++r)
            out.append(m.index(r, col, parent).data().toString());
        return out;
    }
    // Answers the run's questions: confirmed at once, nothing else.
    std::unique_ptr<ModalDriver> confirmAtOnce() {
        return std::make_unique<ModalDriver>([this](QWidget* w) {
            auto* params = qobject_cast<TfmKoondArveGenParams*>(w);
            if (!params)
                return;
            ++paramDialogs;
            clickRadio(params->rgrKinnitaArved->findChildren<QRadioButton*>().value(1));
            QTest::mouseClick(params->btOk, Qt::LeftButton);
        });
    }
    // A run's summary among the messages after the first `from`.
    bool waitForSummary(int from = 0) {
        return QTest::qWaitFor(
            [&] {
                const QStringList messages = dialogs.Messages();
                for (int i = from; i < messages.size(); ++i)
                    if (messages[i].startsWith(QStringLiteral("Koostatud arveid")))
                        return true;
                return false;
            },
            20000);
    }
    // The confirmed sales invoices: partner, item and quantity per row.
    QString deliveries() {
        return selectAsOwner(
                   sysFirma,
                   QStringLiteral("SELECT LIST(P || ':' || A || '=' || K, ' ') FROM (SELECT H.PART_ID AS "
                                  "P, TRIM(R.ART_ID) AS A, CAST(R.KOGUS AS INTEGER) AS K FROM L_DOK_READ "
                                  "R JOIN L_DOK_HEAD H ON H.L_DOK_HEAD_ID = R.L_DOK_HEAD_ID WHERE "
                                  "H.TEH_LIIK_KOOD = 'MYA' AND H.STATE = 0 AND R.TELL_REA_NUM > 0 "
                                  "ORDER BY H.DOK_NR, R.REA_NR)"))
            .toString();
    }
    QString stock(const char* art) {
        return selectAsOwner(sysFirma,
                             QStringLiteral("SELECT CAST(KOGUS AS INTEGER) FROM L_LAOSEIS WHERE ART_ID = :A "
                                            "AND LADU_ID = 1"),
                             {{QStringLiteral("A"), QString::fromLatin1(art)}})
            .toString();
    }
    int paramDialogs = 0;
};

} // namespace

TEST_F(VolasTellimusedWindowTest, TheDemoOrdersAreListedPerCustomerWithTheirStock) {
    TfmVolasTellimused& list = open();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Võlas müügitellimused"));
    EXPECT_FALSE(list.btArvedKoigile->isEnabled());
    search(list);
    QAbstractItemModelTester upperTester(list.DBGrid1->model());
    QAbstractItemModelTester lowerTester(list.DBGrid2->model());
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
    EXPECT_TRUE(list.btArvedKoigile->isEnabled());

    // The second customer wants more exercise books than there are: red.
    list.DBGrid1->setCurrentIndex(list.upperModel().index(1, 0));
    const QModelIndex volg =
        list.lowerModel().index(1, list.lowerModel().fieldColumn(QStringLiteral("M_TELL_VOLG")));
    EXPECT_EQ(volg.data().toString(), QStringLiteral("50.0000"));
    EXPECT_EQ(volg.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));

    // Grouped by item: no invoices; the partners of the current item below.
    list.rgrGrupeeriPartArt->setCurrentIndex(1);
    QTest::keyClick(list.edLadu, Qt::Key_Return);
    EXPECT_FALSE(list.btArvedKoigile->isEnabled());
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
    QTest::mouseClick(list.btArvePartnerile, Qt::LeftButton);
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
        if (list.cbLubaOsitiTarne->isChecked() != c.ositi)
            QTest::mouseClick(list.cbLubaOsitiTarne, Qt::LeftButton);
        search(list);
        ASSERT_EQ(list.upperModel().rowCount(), 3);
        const auto driver = confirmAtOnce();
        QTest::mouseClick(list.btArvedKoigile, Qt::LeftButton);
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
            QTest::mouseClick(params->btOk, Qt::LeftButton);
    });
    QTest::mouseClick(list.btArvedKoigile, Qt::LeftButton);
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
