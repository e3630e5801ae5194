// "Vajalikud ostutellimused" in the warehouse program on the demo company:
// the proposal of the demo supplier, its purchase order made with
// "Tellimus ühele", the choice among several purchase-order types; and the
// notice of an item in the open stocktaking with its way to the acts.

#include "core/db/querydataset.h"
#include "core/util/vardata.h"
#include "ledger/autopost/postingfunctions.h"
#include "tests/warehouse/orders_ui/volastellimused_fixture.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "warehouse/orders_ui/fmvajaostutell.h"
#include "warehouse/shell/aruanded_commands.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/stocktaking_ui/fmartinventuuristeade.h"
#include "warehouse/stocktaking_ui/fmotsiinvaktlist.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

using namespace zq::test;
using zq::orders::TfmVajaOstuTell;

namespace {

class VajaOstuTellWindowTest : public VolasTellimusedWindowTest {
protected:
    TfmVajaOstuTell& openProposal() {
        TfmMainLadu& w = companyOpen();
        w.setWindowServices(&set.services);
        QAction* a = w.findMenuAction(QStringLiteral("Vajalikud ostutellimused"));
        EXPECT_NE(a, nullptr);
        if (a)
            a->trigger();
        auto* list = qobject_cast<TfmVajaOstuTell*>(w.AruandedCommands().VajaOstuTellimused());
        EXPECT_NE(list, nullptr);
        return *list;
    }
    void searchAll(TfmVajaOstuTell& list) {
        auto* all = child<QCheckBox>(list, QStringLiteral("cbKoikLaod"));
        all->setChecked(true);
        QTest::mouseClick(child<QPushButton>(list, QStringLiteral("btOtsi")), Qt::LeftButton);
    }
    // The items of the current supplier: code and quantity to order.
    static QStringList items(TfmVajaOstuTell& list) {
        auto* grid = child<QTableView>(list, QStringLiteral("DBGrid2"));
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, 0).data().toString() + u'=' +
                       grid->model()->index(r, 10).data().toString() + u'/' +
                       grid->model()->index(r, 11).data().toString();
        // The quantities as the locale writes them; compared with a point.
        return out.replaceInStrings(QStringLiteral(","), QStringLiteral("."));
    }
    void selectSupplier(TfmVajaOstuTell& list, int partId) {
        auto* grid = child<QTableView>(list, QStringLiteral("DBGrid1"));
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, 0).data().toInt() == partId)
                grid->setCurrentIndex(grid->model()->index(r, 0));
    }
    bool waitForOrders(int from = 0) {
        return QTest::qWaitFor(
            [&] {
                const QStringList messages = dialogs.Messages();
                for (int i = from; i < messages.size(); ++i)
                    if (messages[i].startsWith(QStringLiteral("Koostatud tellimusi")))
                        return true;
                return false;
            },
            20000);
    }
};

TEST_F(VajaOstuTellWindowTest, TheDemoSuppliersNeedOrderedForOne) {
    TfmVajaOstuTell& list = openProposal();
    QAbstractItemModelTester upper(child<QTableView>(list, QStringLiteral("DBGrid1"))->model());
    QAbstractItemModelTester lower(child<QTableView>(list, QStringLiteral("DBGrid2"))->model());
    EXPECT_FALSE(child<QPushButton>(list, QStringLiteral("btArvePartnerile"))->isEnabled());
    searchAll(list);
    ASSERT_TRUE(child<QPushButton>(list, QStringLiteral("btArvePartnerile"))->isEnabled());
    selectSupplier(list, 4);
    // Minimum 10 and 60 on open sales orders against 40 in stock: 30, in
    // packs of ten from 25 up.
    EXPECT_TRUE(items(list).contains(QStringLiteral("VIHIK=30.0000/KA-VH-12")))
        << items(list).join(u' ').toStdString();
    auto driver = confirmAtOnce();
    const int before = int(dialogs.Messages().size());
    QTest::mouseClick(child<QPushButton>(list, QStringLiteral("btArvePartnerile")), Qt::LeftButton);
    ASSERT_TRUE(waitForOrders(before));
    EXPECT_EQ(paramDialogs, 1);
    const QString summary = dialogs.Messages().last();
    EXPECT_TRUE(summary.startsWith(QStringLiteral("Koostatud tellimusi: 1\r\nDok nr: ")))
        << summary.toStdString();
    EXPECT_EQ(selectAsOwner(sysFirma,
                            QStringLiteral("SELECT LIST(H.PART_ID || ':' || TRIM(R.ART_ID) || '=' || "
                                           "CAST(R.KOGUS AS INTEGER)) FROM L_DOK_HEAD H JOIN L_DOK_READ R "
                                           "ON R.L_DOK_HEAD_ID = H.L_DOK_HEAD_ID WHERE H.TEH_LIIK_KOOD = "
                                           "'OST' AND H.STATE = 0 AND R.ART_ID = 'VIHIK'"))
                  .toString(),
              QStringLiteral("4:VIHIK=30"));
    // The proposal is read again: the order covers the need.
    selectSupplier(list, 4);
    EXPECT_FALSE(items(list).contains(QStringLiteral("VIHIK=30.0000/KA-VH-12")))
        << items(list).join(u' ').toStdString();
    EXPECT_TRUE(list.isEnabled());
}

TEST_F(VajaOstuTellWindowTest, WithTwoPurchaseOrderTypesTheChoiceComesEveryTime) {
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO DOK_TYYP (DOK_TYYP_KOOD, DOK_TYYP_NIMI, TEKITAB_TASU, DOK_KLASS) "
                        "VALUES ('OS2', 'Ostutellimus 2', 0, 2)"),
         QStringLiteral(
             "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, AKTIIVNE, "
             "KONTEERI_KOHE, TELL_OPT) VALUES ('OS2', 'OS2', 'Ostutellimus 2', 0, 1, 0, 3)")});
    TfmVajaOstuTell& list = openProposal();
    searchAll(list);
    selectSupplier(list, 4);
    int picks = 0;
    // The pick list is cancelled the first time, the second type taken the
    // second time; the parameters are cancelled.
    ModalDriver driver([&](QWidget* w) {
        if (auto* pick = qobject_cast<zq::ui::TfmLihtValikuList*>(w)) {
            ++picks;
            if (picks == 1)
                pick->reject();
            else {
                pick->ResultKey = QStringLiteral("OS2");
                pick->accept();
            }
        } else if (auto* params = qobject_cast<zq::orders::TfmKoondArveGenParams*>(w)) {
            ++paramDialogs;
            params->reject();
        }
    });
    list.AlustaTellimusi(false);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(paramDialogs, 0);
    list.AlustaTellimusi(false);
    EXPECT_EQ(picks, 2);
    EXPECT_EQ(paramDialogs, 1);
    EXPECT_EQ(list.TehLiikKood, QStringLiteral("OS2"));
    list.AlustaTellimusi(false);
    EXPECT_EQ(picks, 3);
}

// A document meeting the item of the open stocktaking (the main warehouse
// at the end of January): the cost function answers nothing and the
// notice leads to the unfinished acts of that item and warehouse, the same
// search list each time, its search put on the item again.
TEST_F(VajaOstuTellWindowTest, AnItemInTheOpenStocktakingShowsTheNotice) {
    TfmMainLadu& w = companyOpen();
    w.setWindowServices(&set.services);
    zq::stockdocs::TdmLDokDesktop engine(*zq, *otsija);
    engine.SetLaduMainData(ladu.get());
    QStringList texts;
    zq::stocktaking::TfmOtsiInvAktList* firstList = nullptr;
    int lists = 0;
    QList<QObject*> detailsAsked;
    QStringList listItems;
    ModalDriver driver([&](QWidget* shown) {
        if (auto* notice = qobject_cast<zq::stocktaking::TfmArtInventuurisTeade*>(shown)) {
            // "Detailid..." first (its list comes as the next modal window),
            // then OK when the notice is back in front.
            if (detailsAsked.contains(notice)) {
                notice->accept();
                return;
            }
            detailsAsked << notice;
            texts << notice->windowTitle() + u'|' + child<QLabel>(notice, QStringLiteral("lblTeade"))->text();
            QPushButton* details = child<QPushButton>(notice, QStringLiteral("btDetails"));
            QTimer::singleShot(0, details, [details] { QTest::mouseClick(details, Qt::LeftButton); });
        } else if (auto* acts = qobject_cast<zq::stocktaking::TfmOtsiInvAktList*>(shown)) {
            ++lists;
            if (!firstList)
                firstList = acts;
            EXPECT_EQ(acts, firstList);
            EXPECT_GE(acts->quOtsiInvAkt().recordCount(), 1);
            listItems << child<QLineEdit>(acts, QStringLiteral("edArtKood"))->text();
            EXPECT_TRUE(child<QCheckBox>(acts, QStringLiteral("cbNaitaPooleli"))->isChecked());
            acts->reject();
        }
    });
    // Through the cost function of the document's posting, then as the
    // engine shows it for another item.
    const zq::util::VarData v = zq::autopost::EvalFunction(
        engine.journal().FunctionHost(), QStringLiteral("$LAO_SOETUS_SUMMA('VIHIK'; (1); '15.02.2026'; (1))"),
        zq::util::VarData::Double);
    EXPECT_TRUE(v.IsNull());
    engine.ShowInventuurisTeade(QStringLiteral("PLIIATS"), 1);
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("Hoiatus|Artikkel VIHIK: 'Ruuduline vihik' on inventuuris!"),
                           QStringLiteral("Hoiatus|Artikkel PLIIATS: 'Harilik pliiats' on inventuuris!")}));
    EXPECT_EQ(listItems, (QStringList{QStringLiteral("VIHIK"), QStringLiteral("PLIIATS")}));
    EXPECT_EQ(lists, 2);
}

} // namespace
