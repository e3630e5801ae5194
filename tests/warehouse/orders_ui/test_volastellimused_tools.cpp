// The open-orders window's filters through the lookup broker and by the
// items' supplier and group, the stock per warehouse of an item, and the
// lists as the text print and export read them; all with real keys on the
// demo company's orders.

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/util/format_settings.h"
#include "tests/support/child_widget.h"
#include "tests/support/mouse_events.h"
#include "tests/warehouse/orders_ui/volastellimused_fixture.h"
#include "ui/framework/dlgcalendar.h"
#include "ui/framework/txtexport.h"
#include "ui/lookup/otsija.h"

using namespace zq::test;
using zq::orders::TfmVolasTellimused;

namespace {

class VolasTellimusedToolsTest : public VolasTellimusedWindowTest {
protected:
    // The program's simple list answered by the test: its caption, the row
    // it was to stand on, its rows as "key:field:field" and the first row
    // chosen.
    void captureSimpleList(const QStringList& fields) {
        otsija->SimplePickList = [this, fields](const zq::lookup::TSimplePickRequest& r, QString& key,
                                                QString& name) {
            shown.append(r.caption);
            located.append(r.doLocate ? r.locateValue : QString());
            QStringList rows;
            for (r.dataSet->first(); !r.dataSet->eof(); r.dataSet->next()) {
                QStringList values;
                for (const QString& f : fields)
                    values.append(r.dataSet->fieldByName(f).asString());
                rows.append(values.join(u':'));
            }
            shownRows.append(rows.join(u' '));
            r.dataSet->first();
            key = r.dataSet->value(r.keyField).toString();
            name = r.dataSet->value(r.nameField).toString();
            return true;
        };
    }
    QStringList upperItems(TfmVolasTellimused& list) {
        QStringList out;
        for (int row = 0; row < list.upperModel().rowCount(); ++row) {
            zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))
                ->setCurrentIndex(list.upperModel().index(row, 0));
            out.append(column(list.lowerModel(), list.lowerModel().fieldColumn(QStringLiteral("ART_ID")))
                           .join(u','));
        }
        return out;
    }
    void typeAndSearch(zq::db::TEditBtn* edit, const QString& text) {
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QStringList shown, located, shownRows;
};

} // namespace

TEST_F(VolasTellimusedToolsTest, FiltersPickThroughTheBrokerAndNarrowBySupplierAndGroup) {
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO ART_HANKIJAD (ART_ID, PART_ID, POHIHANKIJA) VALUES ('VIHIK', 5, 1)"),
         QStringLiteral("INSERT INTO ART_HANKIJAD (ART_ID, PART_ID, POHIHANKIJA) VALUES ('PLIIATS', 5, 0)"),
         QStringLiteral("UPDATE ARTIKKEL SET ART_G_ID = 3 WHERE ART_ID = 'PLIIATS'")});
    TfmVolasTellimused& list = open();
    captureSimpleList({QStringLiteral("LADU_ID")});
    // Ctrl+Enter opens the warehouse's picker and does not search.
    zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edLadu"))->clear();
    zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edLadu"))->setFocus();
    QTest::keyClick(zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edLadu")), Qt::Key_Return,
                    Qt::ControlModifier);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Oma laod")});
    EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edLadu"))->text(), QStringLiteral("1"));
    EXPECT_FALSE(zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edLadu"))->toolTip().isEmpty());
    EXPECT_EQ(list.upperModel().rowCount(), 0);

    // Orders apart: one upper row per order, oldest first.
    QTest::keyClick(zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edLadu")), Qt::Key_Return);
    EXPECT_EQ(upperItems(list), (QStringList{QStringLiteral("PLIIATS,VIHIK"), QStringLiteral("PLIIATS,VIHIK"),
                                             QStringLiteral("PLIIATS")}));
    const struct {
        const char* name;
        const char* hankija;
        const char* grupp;
        QStringList items;
    } cases[] = {
        // Only the main supplier counts.
        {"main supplier", "5", "", {QStringLiteral("VIHIK"), QStringLiteral("VIHIK")}},
        {"item group",
         "",
         "3",
         {QStringLiteral("PLIIATS"), QStringLiteral("PLIIATS"), QStringLiteral("PLIIATS")}},
        {"both", "5", "3", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edArtHankija"))
            ->setText(QString::fromLatin1(c.hankija));
        typeAndSearch(zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edArtGrupp")),
                      QString::fromLatin1(c.grupp));
        EXPECT_EQ(upperItems(list), c.items);
    }
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();

    // A partner that is no id ends the search; the lists stay.
    zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edArtHankija"))->clear();
    typeAndSearch(zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edArtGrupp")), QString());
    ASSERT_EQ(list.upperModel().rowCount(), 3);
    typeAndSearch(zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edPartner")),
                  QStringLiteral("Puit"));
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("'Puit' ei ole sobiv täisarv"));
    EXPECT_EQ(list.upperModel().rowCount(), 3);
}

// Ctrl+J on any list and a double click on the stock column show the
// current item's stock in every warehouse, on the searched warehouse; the
// orders' open quantity is held back from what is free.
TEST_F(VolasTellimusedToolsTest, CtrlJAndADoubleClickOnTheStockShowTheStockPerWarehouse) {
    TfmVolasTellimused& list = open();
    search(list);
    captureSimpleList({QStringLiteral("OMA_LADU_ID"), QStringLiteral("LAOJAAK"),
                       QStringLiteral("M_TELL_VOLG"), QStringLiteral("VABA_KOGUS")});
    zq::test::child<QTableView>(list, QStringLiteral("DBGrid2"))->setFocus();
    QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid2")), Qt::Key_J,
                    Qt::ControlModifier);
    ASSERT_EQ(shown, QStringList{QStringLiteral("Artikli 'PLIIATS' laojäägid")});
    EXPECT_EQ(located, QStringList{QStringLiteral("1")});
    // The orders name no warehouse: their 60 pencils are held back under 0.
    EXPECT_EQ(shownRows.value(0), QStringLiteral("0:0:60:-60 1:100:0:100"));

    // Ctrl with Shift is no shortcut.
    QTest::keyClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid1")), Qt::Key_J,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shown.size(), 1);

    const int laojaak = list.lowerModel().fieldColumn(QStringLiteral("LAOJAAK"));
    ASSERT_GE(laojaak, 0);
    zq::test::child<QTableView>(list, QStringLiteral("DBGrid2"))
        ->setCurrentIndex(list.lowerModel().index(1, laojaak));
    zq::test::child<QTableView>(list, QStringLiteral("DBGrid2"))
        ->scrollTo(list.lowerModel().index(1, laojaak));
    const QRect cell = zq::test::child<QTableView>(list, QStringLiteral("DBGrid2"))
                           ->visualRect(list.lowerModel().index(1, laojaak));
    doubleClick(zq::test::child<QTableView>(list, QStringLiteral("DBGrid2"))->viewport(), cell.center());
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.last(), QStringLiteral("Artikli 'VIHIK' laojäägid"));
    EXPECT_EQ(shownRows.last(), QStringLiteral("0:0:60:-60 1:40:0:40"));
}

// The text print and export get the order rows, the lower and the upper
// list, in this order, each with the columns and rows the window shows.
TEST_F(VolasTellimusedToolsTest, TheTextExportReadsTheListsAsShown) {
    TfmVolasTellimused& list = open();
    search(list);
    zq::ui::TdmBaasTxtExport module;
    ASSERT_TRUE(module.BindForm(&list));
    ASSERT_TRUE(list.AddExportData(module));
    const zq::ui::TxtExportEntries& entries = module.Entries();
    ASSERT_EQ(entries.count(), 3);
    const QAbstractItemModel* models[] = {
        zq::test::child<QTableView>(list, QStringLiteral("dgrAruRead"))->model(), &list.lowerModel(),
        &list.upperModel()};
    const char* names[] = {"TellimusteRead", "Artiklid", "Partnerid"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        zq::db::DataSet* ds = entries.at(i).dataSet;
        ASSERT_NE(ds, nullptr);
        EXPECT_EQ(entries.at(i).caption, QLatin1String(names[i]));
        EXPECT_EQ(ds->recordCount(), models[i]->rowCount());
        ASSERT_EQ(ds->fieldCount(), models[i]->columnCount());
        ds->first();
        for (int c = 0; c < ds->fieldCount(); ++c) {
            EXPECT_EQ(ds->field(c)->displayLabel(), models[i]->headerData(c, Qt::Horizontal).toString());
            EXPECT_EQ(ds->field(c)->asString(), models[i]->index(0, c).data().toString());
        }
    }
}

// The date edits' button (Ctrl+Enter) opens the calendar; its day bounds
// the orders by their requested delivery date, or their date.
TEST_F(VolasTellimusedToolsTest, TheCalendarFillsTheDeliveryDatesThatBoundTheOrders) {
    TfmVolasTellimused& list = open();
    search(list);
    ASSERT_EQ(list.upperModel().rowCount(), 3);
    for (zq::db::TEditBtn* date :
         {zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edTarneTahtaegAlates")),
          zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edTarneTahtaegKuni"))}) {
        ModalDriver driver([](QWidget* w) {
            if (auto* calendar = qobject_cast<zq::ui::TdlgCalendar*>(w))
                QTest::mouseClick(zq::test::child<QPushButton>(*calendar, QStringLiteral("bOK")),
                                  Qt::LeftButton);
        });
        date->setFocus();
        QTest::keyClick(date, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(date->text(), QDate::currentDate().toString(zq::util::getFormatSettings().shortDateFormat));
    }
    // The demo's orders are of January: none from today on.
    QTest::keyClick(zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edTarneTahtaegKuni")),
                    Qt::Key_Return);
    EXPECT_EQ(list.upperModel().rowCount(), 0);
    zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edTarneTahtaegAlates"))->clear();
    QTest::keyClick(zq::test::child<zq::db::TEditBtn>(list, QStringLiteral("edTarneTahtaegKuni")),
                    Qt::Key_Return);
    EXPECT_EQ(list.upperModel().rowCount(), 3);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}
