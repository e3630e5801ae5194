// The demo company's consolidated invoices and deal through the main
// window's menus, as a user meets them.

#include "core/db/datasetmodel.h"
#include "core/db/querydataset.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "tests/warehouse/orders_ui/volastellimused_fixture.h"
#include "warehouse/deals_ui/fmkoondarvetekoostamine.h"
#include "warehouse/deals_ui/fmmyygitehingud.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::deals::TfmKoondArveteKoostamine;
using zq::deals::TfmMyygiTehingud;

class DealsWindowsTest : public VolasTellimusedWindowTest {
protected:
    template <class W> W& openBy(const char* caption, QWidget* (TfmMainLadu::*kept)() const) {
        TfmMainLadu& w = companyOpen();
        w.setWindowServices(&set.services);
        QAction* a = w.findMenuAction(QString::fromUtf8(caption));
        EXPECT_NE(a, nullptr);
        if (a)
            a->trigger();
        auto* found = qobject_cast<W*>((w.*kept)());
        EXPECT_NE(found, nullptr);
        return *found;
    }
    static QStringList column(QTableView* grid, const char* field) {
        auto* m = qobject_cast<zq::db::DataSetModel*>(grid->model());
        QStringList out;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal, zq::db::DataSetModel::FieldNameRole).toString() ==
                QLatin1String(field))
                for (int r = 0; r < m->rowCount(); ++r)
                    out << m->index(r, c).data().toString().trimmed();
        return out;
    }
};

TEST_F(DealsWindowsTest, InvoicesForAllGroupsOfTheDemoNotes) {
    auto& k = openBy<TfmKoondArveteKoostamine>("Koondarvete koostamine", &TfmMainLadu::KoondArved);
    EXPECT_EQ(k.windowTitle(), QStringLiteral("Koondarvete koostamine"));
    QTest::mouseClick(zq::test::child<QPushButton>(k, QStringLiteral("btOtsi")), Qt::LeftButton);
    auto* groups = zq::test::child<QTableView>(k, QStringLiteral("DBGrid1"));
    QAbstractItemModelTester tester(groups->model());
    // Two customers: one with two notes, one with one.
    QStringList counts = column(groups, "DOK_ARV");
    counts.sort();
    EXPECT_EQ(counts, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_FALSE(column(zq::test::child<QTableView>(k, QStringLiteral("DBGrid2")), "DOK_NR").isEmpty());
    {
        const auto driver = confirmAtOnce();
        QTest::mouseClick(zq::test::child<QPushButton>(k, QStringLiteral("btArvedKoigile")), Qt::LeftButton);
        ASSERT_TRUE(waitForSummary()) << dialogs.Messages().join(u'\n').toStdString();
    }
    EXPECT_TRUE(dialogs.Messages().last().startsWith(QStringLiteral("Koostatud arveid: 2\r\nArved nr: ")))
        << dialogs.Messages().last().toStdString();
    EXPECT_TRUE(k.isEnabled());
    // The notes left the list with their confirmed invoices.
    EXPECT_EQ(groups->model()->rowCount(), 0);
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'SAL' "
                                               "AND KOONDAV_DOK IS NOT NULL"))
            .toInt(),
        3);
}

TEST_F(DealsWindowsTest, TheDemoDealGetsItsInvoiceAsNextDocument) {
    auto& t = openBy<TfmMyygiTehingud>("Otsi", &TfmMainLadu::MyygiTehingud);
    EXPECT_EQ(t.windowTitle(), QStringLiteral("Tehingud"));
    QTest::mouseClick(zq::test::child<QPushButton>(t, QStringLiteral("btOtsi")), Qt::LeftButton);
    auto* deals = zq::test::child<QTableView>(t, QStringLiteral("dbgTehingud"));
    QAbstractItemModelTester tester(deals->model());
    EXPECT_EQ(column(deals, "TEHING_ID"), QStringList{QStringLiteral("4250")});
    EXPECT_EQ(column(zq::test::child<QTableView>(t, QStringLiteral("dbgDokumendid")), "SEISUND2"),
              QStringList{QStringLiteral("Pooleli")});
    // The next step of the terms is picked in the simple pick list.
    QString offered;
    ladu->LihtValikHook = [&](zq::db::DataSet& ds, const QString&, const QString& key, const QString&,
                              const QVariant&) -> std::optional<QVariant> {
        for (ds.first(); !ds.eof(); ds.next())
            offered += ds.value(key).toString().trimmed() + QLatin1Char(' ');
        ds.first();
        return ds.value(key);
    };
    QTest::mouseClick(zq::test::child<QPushButton>(t, QStringLiteral("btJargmineKoik")), Qt::LeftButton);
    EXPECT_TRUE(offered.startsWith(QStringLiteral("MYA"))) << offered.toStdString();
    zq::stockdocs::TfmLDokMDI* doc = nullptr;
    for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
        if (auto* d = qobject_cast<zq::stockdocs::TfmLDokMDI*>(sub->widget()))
            doc = d;
    ASSERT_NE(doc, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    zq::db::QueryDataSet& head = doc->Desktop()->quLDokHead();
    EXPECT_EQ(head.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed(), QStringLiteral("MYA"));
    EXPECT_EQ(head.value(QStringLiteral("TEHING_ID")).toInt(), 4250);
    // The terms' invoice step is done with the other side: no partner yet.
    EXPECT_TRUE(head.fieldByName(QStringLiteral("PART_ID")).isNull());
    EXPECT_TRUE(t.WaitingForDok);
    ladu->LihtValikHook = nullptr;
}

} // namespace
} // namespace zq::test
