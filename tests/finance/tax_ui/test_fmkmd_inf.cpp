// The VAT return window offscreen over the demo company with a month of
// annex invoices: the partner rows with their person types, the main part,
// the lines of the partner under the cursor, and "Salvesta XML" writing the
// file through the part dialog and the save dialog the window installs.
#include "core/db/datasetmodel.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "finance/tax_ui/fmkmd_inf.h"
#include "finance/tax_ui/kmd_command.h"
#include "tests/finance/tax/kmd_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/window_services.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "tests/support/modal_dialogs.h"
#include <gtest/gtest.h>

using namespace zq::test;

namespace {

class KmdWindow : public KmdTest, public zq::tax::TKmdKanneOpener {
protected:
    void ShowKanneByNr(int kandeNr) override { opened << kandeNr; }

    void SetUp() override {
        KmdTest::SetUp();
        addPartner(901, QStringLiteral("Alfa OÜ"), QStringLiteral("10000001"));
        addPartner(905, QStringLiteral("Jaan Tamm"), QStringLiteral("38001010000"), 1);
        addSale(1, 901, QStringLiteral("A-1"), QStringLiteral("1000"), QStringLiteral("200"));
        addSale(2, 905, QStringLiteral("F-1"), QStringLiteral("300"), QStringLiteral("60"));
        addEntry(3, QDate(2026, 11, 12), QStringLiteral("O-1"),
                 {{QStringLiteral("5000"), QStringLiteral("1000")},
                  {QStringLiteral("21161"), QStringLiteral("200"), {}, QStringLiteral("20-ee")},
                  {QStringLiteral("221"), {}, QStringLiteral("1200"), {}, {}, 901}});
    }

    std::unique_ptr<zq::tax::TfmKMD_INF> open() {
        auto w = std::make_unique<zq::tax::TfmKMD_INF>(set.services, *zqdm, nullptr, this);
        w->AruAasta = 2026;
        w->AruKuu = 11;
        w->EsitusValuuta = QStringLiteral("EUR");
        w->data().AruAasta = 2026;
        w->data().AruKuu = 11;
        w->AruTyyp = w->data().LeiaAruTyyp();
        w->RunReport();
        w->show();
        return w;
    }

    WindowServicesSet set;
    // The entry numbers the window asked to open.
    QList<int> opened;
};

TEST_F(KmdWindow, ShowsPartnersMainPartAndTheLinesOfThePartnerUnderTheCursor) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("KMD 11/2026"));
    EXPECT_EQ(zq::test::child<QListWidget>(*w, QStringLiteral("lbAruParams"))->item(0)->text(),
              QStringLiteral("Periood: 01.11.2026 - 30.11.2026"));
    ASSERT_EQ(zq::test::child<zq::db::QueryDataSet>(*w, QStringLiteral("quAruanne"))->recordCount(), 2);
    EXPECT_EQ(zq::test::child<zq::db::QueryDataSet>(*w, QStringLiteral("quAruanne"))
                  ->fieldByName(QStringLiteral("MARVED_SUM"))
                  .displayLabel(),
              QStringLiteral("MüükKokkuKMta"));
    // A column per rate the company's codes have, named and labelled by the rate.
    for (const char* rate : {"24", "22", "20", "13", "9", "5"})
        EXPECT_EQ(zq::test::child<zq::db::QueryDataSet>(*w, QStringLiteral("quAruanne"))
                      ->fieldByName(QStringLiteral("MARVED_SUM_KM_MAKSUST_") + QLatin1String(rate))
                      .displayLabel(),
                  QStringLiteral("MüükKmMaksust_") + QLatin1String(rate));
    // A row per rate line of the form and per other line the demo reaches.
    EXPECT_EQ(w->tamPohiOsa->recordCount(), 11);
    EXPECT_EQ(w->tamPohiOsa->value(QStringLiteral("ROW_SYMBOL")).toString(),
              QStringLiteral("transactions24"));
    // On screen a main-part row is its text, whole, and its amount; the
    // element name the file writes it under stays off the grid.
    const QAbstractItemModel& pohiOsa = *child<QTableView>(*w, QStringLiteral("dgrPohiOsa"))->model();
    const QString text = QString::fromUtf8("24% määraga maksustatav käive");
    EXPECT_EQ(pohiOsa.index(0, 0).data().toString(), text);
    EXPECT_GE(child<QTableView>(*w, QStringLiteral("dgrPohiOsa"))->columnWidth(0),
              child<QTableView>(*w, QStringLiteral("dgrPohiOsa"))->fontMetrics().horizontalAdvance(text));
    for (int c = 0; c < pohiOsa.columnCount(); ++c) {
        EXPECT_NE(pohiOsa.headerData(c, Qt::Horizontal).toString(), QStringLiteral("ROW_SYMBOL"));
        EXPECT_NE(pohiOsa.index(0, c).data().toString(), QStringLiteral("transactions24"));
    }
    EXPECT_EQ(child<QTabWidget>(*w, QStringLiteral("pcRead"))->tabText(0), QStringLiteral("Müügid"));
    EXPECT_EQ(child<QTabWidget>(*w, QStringLiteral("pcRead"))->tabText(1), QStringLiteral("Ostud"));

    bool sawPerson = false;
    for (zq::test::child<zq::db::QueryDataSet>(*w, QStringLiteral("quAruanne"))->first();
         !zq::test::child<zq::db::QueryDataSet>(*w, QStringLiteral("quAruanne"))->eof();
         zq::test::child<zq::db::QueryDataSet>(*w, QStringLiteral("quAruanne"))->next()) {
        const int part = zq::test::child<zq::db::QueryDataSet>(*w, QStringLiteral("quAruanne"))
                             ->value(QStringLiteral("PART_ID"))
                             .toInt();
        const QString tyyp = zq::test::child<zq::db::QueryDataSet>(*w, QStringLiteral("quAruanne"))
                                 ->fieldByName(QStringLiteral("ISIKU_TYYP"))
                                 .displayText();
        if (part == 905) {
            sawPerson = true;
            EXPECT_EQ(tyyp, QStringLiteral("Füüsiline isik"));
            EXPECT_FALSE(w->IsAnnexPartner());
            ASSERT_EQ(w->quMyygid->recordCount(), 1);
            EXPECT_EQ(w->quMyygid->value(QStringLiteral("DOK_TEG_NR")).toString(), QStringLiteral("F-1"));
            EXPECT_EQ(w->quOstud->recordCount(), 0);
        } else {
            EXPECT_EQ(tyyp, QStringLiteral("Juriidiline isik"));
            EXPECT_TRUE(w->IsAnnexPartner());
            ASSERT_EQ(w->quMyygid->recordCount(), 1);
            EXPECT_EQ(w->quMyygid->fieldByName(QStringLiteral("ARVED_SUM_KM_MAKSUST_20")).asDecimal(),
                      zq::Decimal::fromInt(1000));
            ASSERT_EQ(w->quOstud->recordCount(), 1);
            EXPECT_EQ(w->quOstud->fieldByName(QStringLiteral("ARVED_KM_SUM_20")).asDecimal(),
                      zq::Decimal::fromInt(200));
            EXPECT_EQ(w->quOstud->value(QStringLiteral("DOK_TEG_NR")).toString(), QStringLiteral("O-1"));
        }
    }
    EXPECT_TRUE(sawPerson);

    // A double click on a line opens its entry; on the main part nothing.
    child<zq::db::QueryDataSet>(*w, QStringLiteral("quAruanne"))->first();
    w->DBGrid2DblClick(child<QTableView>(*w, QStringLiteral("dgrMyygid")));
    w->DBGrid2DblClick(child<QTableView>(*w, QStringLiteral("dgrPohiOsa")));
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(KmdWindow, SaveXmlAsksThePartsAndTheFileAndWritesIt) {
    auto w = open();
    const QString path = folder.file(QStringLiteral("kmd_aken.xml"));
    // The part dialog and the file dialog are answered as the user would.
    QTimer::singleShot(0, [&] {
        const auto answer = [&](auto self) -> void {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                QTimer::singleShot(20, [self] { self(self); });
                return;
            }
            if (auto* list = modal->findChild<QListWidget*>()) {
                EXPECT_EQ(modal->windowTitle(), QStringLiteral("KMD 11/2026: salvesta faili"));
                EXPECT_EQ(list->count(), 3);
                QTest::keyClick(modal, Qt::Key_Return);
                QTimer::singleShot(20, [self] { self(self); });
                return;
            }
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                zq::test::chooseFile(dialog, path);
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
        };
        answer(answer);
    });
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Kas soovite selle luua?"));
    child<QAction>(*w, QStringLiteral("SalvestaXML1"))->trigger();
    EXPECT_TRUE(QFileInfo::exists(path)) << dialogs.Messages().join(u'\n').toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(xml.contains(QStringLiteral("<invoiceNumber>A-1</invoiceNumber>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("F-1"))) << "a natural person never enters the annex";
    EXPECT_TRUE(xml.contains(QStringLiteral("<invoiceNumber>O-1</invoiceNumber>")));
}

// The menu's command takes the first return type in force at the end of the
// chosen month; before any type is in force it opens nothing and says why.
TEST_F(KmdWindow, TheCommandNeedsAReturnTypeInForceAtTheMonthsEnd) {
    const struct {
        int year;
        bool opens;
    } cases[] = {{2026, true}, {2016, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        whenModal([&](QWidget* modal) {
            EXPECT_EQ(modal->windowTitle(), QStringLiteral("KMD"));
            child<QSpinBox>(modal, QStringLiteral("edAasta"))->setValue(c.year);
            child<QComboBox>(modal, QStringLiteral("cbKuu"))->setCurrentIndex(11);
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
        });
        if (c.opens) {
            zq::tax::TfmKMD_INF* w = zq::tax::RunKmdCommand(set.services, *zqdm, nullptr, nullptr, {});
            ASSERT_NE(w, nullptr);
            EXPECT_GT(w->AruTyyp, 0) << "the type in force in November 2026";
            w->close();
        } else {
            try {
                zq::tax::RunKmdCommand(set.services, *zqdm, nullptr, nullptr, {});
                ADD_FAILURE() << "no return type is in force";
            } catch (const zq::util::EZQError& e) {
                EXPECT_EQ(e.message(), QStringLiteral("Aruandeperioodi lõpul kehtiv KMD aruandetüüp puudub"));
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int left = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            left += qobject_cast<zq::tax::TfmKMD_INF*>(top) ? 1 : 0;
        EXPECT_EQ(left, 0) << "no window stays behind";
    }
}

} // namespace

namespace {

// The demo's own months as they ship, in the window.
class KmdDemoWindow : public KmdTest, public zq::tax::TKmdKanneOpener {
protected:
    bool demoInvoicesAside() const override { return false; }
    void ShowKanneByNr(int) override {}

    std::unique_ptr<zq::tax::TfmKMD_INF> open(int kuu) {
        auto w = std::make_unique<zq::tax::TfmKMD_INF>(set.services, *zqdm, nullptr, this);
        w->AruAasta = 2026;
        w->AruKuu = kuu;
        w->EsitusValuuta = QStringLiteral("EUR");
        w->data().AruAasta = 2026;
        w->data().AruKuu = kuu;
        w->AruTyyp = w->data().LeiaAruTyyp();
        w->RunReport();
        w->show();
        return w;
    }

    WindowServicesSet set;
};

// December's sale to Saare Kala is on the demo's own sales account 4000:
// the partner rows are read on the accounts of the month's return type, as
// its lines are, so the partner is there, and a click on its row shows the
// sale on "Müügid" with the amount of the 24 % line.
TEST_F(KmdDemoWindow, AClickedPartnerRowShowsItsSalesOfTheDemosOwnAccounts) {
    auto w = open(12);
    double line24 = 0;
    for (w->tamPohiOsa->first(); !w->tamPohiOsa->eof(); w->tamPohiOsa->next())
        if (w->tamPohiOsa->value(QStringLiteral("ROW_SYMBOL")).toString() == QStringLiteral("transactions24"))
            line24 = w->tamPohiOsa->value(QStringLiteral("SUMMA")).toDouble();
    // The invoice 1-MA-2026-013: 3 800.00 on 4000 at 24 %, and the
    // warehouse's sales of felt-tip pens: 28.50 + 3.80 and 1.90.
    EXPECT_NEAR(line24, 3800.0 + 28.50 + 3.80 + 1.90, 1e-6);

    auto* grid = child<QTableView>(*w, QStringLiteral("DBGrid1"));
    const QAbstractItemModel& model = *grid->model();
    ASSERT_EQ(model.rowCount(), static_cast<int>(w->data().quAruanne.size()));
    ASSERT_GE(model.rowCount(), 2) << "the buyer and the supplier of the month";
    int partIdColumn = -1;
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.headerData(c, Qt::Horizontal).toString() == QStringLiteral("PartID"))
            partIdColumn = c;
    ASSERT_GE(partIdColumn, 0);
    const auto clickRow = [&](int row) {
        const QRect rect = grid->visualRect(model.index(row, partIdColumn));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    };
    auto* myygid = child<QTableView>(*w, QStringLiteral("dgrMyygid"));
    auto* ostud = child<QTableView>(*w, QStringLiteral("dgrOstud"));
    bool sawBuyer = false, sawSupplier = false;
    // From the last row up, so that every row is one the cursor moves to.
    for (int row = model.rowCount() - 1; row >= 0; --row) {
        clickRow(row);
        const int partId = model.index(row, partIdColumn).data(zq::db::DataSetModel::ValueRole).toInt();
        SCOPED_TRACE(partId);
        if (partId == 3) { // Saare Kala OÜ, the buyer
            sawBuyer = true;
            ASSERT_EQ(myygid->model()->rowCount(), 1);
            EXPECT_EQ(w->quMyygid->value(QStringLiteral("DOK_TEG_NR")).toString(),
                      QStringLiteral("1-MA-2026-013"));
            EXPECT_EQ(w->quMyygid->fieldByName(QStringLiteral("ARVED_SUM_KM_MAKSUST_24")).asDecimal(),
                      zq::Decimal::fromInt(3800));
        } else if (partId == 4) { // Kontoriabi OÜ, the supplier
            sawSupplier = true;
            EXPECT_EQ(myygid->model()->rowCount(), 0);
            EXPECT_GE(ostud->model()->rowCount(), 1);
        }
    }
    EXPECT_TRUE(sawBuyer);
    EXPECT_TRUE(sawSupplier);
}

} // namespace
