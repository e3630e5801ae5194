// The summary of all partners' special prices: its filters, the delivery
// terms joined into one text, the partner's own discount and price list.

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/dmerihinnadkoond.h"
#include "registers/fmerihinnadkoond.h"
#include "tests/registers/finance_registers_fixture.h"
#include "tests/support/child_widget.h"

#include <QLineEdit>
#include <QTableView>

using namespace zq::test;
using namespace zq::registers;

namespace {

class SpecialPriceSummary : public RegistersTest {
protected:
    // The demo prices of Põhjala Puit (1) and three of this test's: one
    // that ended yesterday, one of partner 2 with two delivery terms, and
    // one with a fixed price; partner 1 has a discount and a price list.
    zq::ledger::TdmZQMainData& openData() {
        zq::ledger::TdmZQMainData& m = openAs();
        exec({QStringLiteral("INSERT INTO PART_ART_ERIHIND (PART_ID, ART_ID, VAL_KOOD, HIND, KEHTIV_KUNI) "
                             "VALUES (1, 'PLIIATS', 'EUR', 1.5, CURRENT_DATE - 1)"),
              QStringLiteral(
                  "INSERT INTO PART_ART_ERIHIND (PA_AR_ER_ID, PART_ID, ART_ID, VAL_KOOD, HIND, FIX_HIND) "
                  "VALUES (9001, 2, 'VIHIK', 'EUR', 0.8, 1)"),
              QStringLiteral("INSERT INTO PART_ART_ERIH_TARNE_T (PA_AR_ER_ID, TARNE_T_ID) VALUES (9001, 1)"),
              QStringLiteral("INSERT INTO PART_ART_ERIH_TARNE_T (PA_AR_ER_ID, TARNE_T_ID) VALUES (9001, 2)"),
              QStringLiteral("UPDATE PARTNER SET DEF_SOODUSTUS = 3, DEF_HK_ID = 2 WHERE PART_ID = 1")});
        return m;
    }
    std::unique_ptr<TfmEriHinnadKoond> openWindow() {
        auto w = std::make_unique<TfmEriHinnadKoond>(windows.services, nullptr);
        w->AfterConstruction();
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }
    static QLineEdit* edit(QWidget& w, const char* name) {
        return zq::test::child<QLineEdit>(w, QString::fromLatin1(name));
    }
    static QStringList rows(QWidget& w) {
        const QTableView* grid = zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"));
        // The partner's key is not shown: it is read from the grid's rows.
        QStringList parts;
        if (auto* model = qobject_cast<const zq::db::DataSetModel*>(grid->model()); model && model->dataSet())
            for (int r = 0; r < model->rowCount(); ++r)
                parts << model->dataSet()
                             ->rowValue(r, model->dataSet()->fieldByName(QStringLiteral("PART_ID")))
                             .toString();
        const QStringList items = column(grid, QStringLiteral("ArtKood"));
        QStringList out;
        for (int i = 0; i < parts.size() && i < items.size(); ++i)
            out << parts[i] + QLatin1Char('/') + items[i];
        return out;
    }
};

TEST_F(SpecialPriceSummary, TheFiltersNarrowByDatePartnerAndItem) {
    openData();
    auto w = openWindow();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Partnerite erihindade koond"));
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd.MM.yyyy"));
    // The window starts on today: the price that ended yesterday is not there.
    EXPECT_EQ(edit(*w, "edKuupaev")->text(), today);
    EXPECT_EQ(rows(*w), (QStringList{QStringLiteral("1/MARKER"), QStringLiteral("1/VIHIK"),
                                     QStringLiteral("2/VIHIK")}));
    const struct {
        QString kuup;
        const char* partner;
        const char* artikkel;
        QStringList expected;
    } cases[] = {
        {yesterday,
         "1",
         "",
         {QStringLiteral("1/MARKER"), QStringLiteral("1/PLIIATS"), QStringLiteral("1/VIHIK")}},
        {QString(), "1", "PLIIATS", {QStringLiteral("1/PLIIATS")}},
        {QString(), "", "VIHIK", {QStringLiteral("1/VIHIK"), QStringLiteral("2/VIHIK")}},
        // A hostile code is compared as a text.
        {QString(), "", "x')OR(1=1", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kuup.toStdString() + "|" + c.partner + "|" + c.artikkel);
        edit(*w, "edKuupaev")->setText(c.kuup);
        edit(*w, "edPartner")->setText(QString::fromLatin1(c.partner));
        edit(*w, "edArtikkel")->setText(QString::fromLatin1(c.artikkel));
        // Enter in a filter field searches, as "Otsi" does.
        QTest::keyClick(edit(*w, "edArtikkel"), Qt::Key_Return);
        EXPECT_EQ(rows(*w), c.expected);
    }
    click(zq::test::child<QPushButton>(*w, QStringLiteral("btPuhasta")));
    EXPECT_EQ(edit(*w, "edKuupaev")->text(), today);
    EXPECT_TRUE(edit(*w, "edPartner")->text().isEmpty());
    EXPECT_TRUE(edit(*w, "edArtikkel")->text().isEmpty());
}

TEST_F(SpecialPriceSummary, ARowCarriesItsTermsAndThePartnersDiscountAndList) {
    zq::ledger::TdmZQMainData& m = openData();
    TdmEriHinnadKoond koond(m);
    koond.Open(readEriHinnadKoondFilter(m, QString(), QString(), QString()));
    zq::db::QueryDataSet& q = koond.quKoond();
    ASSERT_TRUE(q.locate(QStringLiteral("PA_AR_ER_ID"), 9001));
    EXPECT_EQ(q.fieldByName(QStringLiteral("TARNETINGIMUSED")).asString(),
              QStringLiteral("Kohaletoimetamine;Tehasest"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("FIX_HIND")).displayText(), QStringLiteral("Jah"));
    ASSERT_TRUE(q.locate(QStringLiteral("PA_AR_ER_ID"), 3690));
    EXPECT_EQ(q.fieldByName(QStringLiteral("TARNETINGIMUSED")).asString(), QStringLiteral("Tehasest"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("DEF_HK_NIMI")).asString(), QStringLiteral("Hulgihinnad"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("DEF_SOODUSTUS")).asString(), QStringLiteral("3"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("FIX_HIND")).displayText(), QStringLiteral("Ei"));
    EXPECT_FALSE(q.fieldByName(QStringLiteral("PART_NIMI")).asString().isEmpty());
}

// A partner that is no whole number, or a date that is none, is refused
// before anything is searched.
TEST_F(SpecialPriceSummary, AFilterThatIsNoNumberOrDateIsRefused) {
    zq::ledger::TdmZQMainData& m = openData();
    EXPECT_THROW(readEriHinnadKoondFilter(m, QString(), QStringLiteral("Põhjala"), QString()),
                 zq::util::EZQError);
    EXPECT_THROW(readEriHinnadKoondFilter(m, QStringLiteral("31.02.x"), QString(), QString()),
                 zq::util::EZQError);
    const TEriHinnadKoondFilter f = readEriHinnadKoondFilter(m, QStringLiteral("1.6.2026"),
                                                             QStringLiteral(" 12 "), QStringLiteral(" A "));
    EXPECT_EQ(f.seisuga, QDate(2026, 6, 1));
    EXPECT_EQ(f.partId, 12);
    EXPECT_EQ(f.artId, QStringLiteral("A"));
}

} // namespace
