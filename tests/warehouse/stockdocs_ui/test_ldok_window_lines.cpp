// The stock-document window's VAT lines, extra costs and weights follow
// the engine: a sales invoice typed with real keys shows one VAT line per
// rate and updates it when a row changes; a cost document linked by keys
// is saved with the receipt it is linked to; the weights of the rows show
// under the grid.

#include "tests/support/child_widget.h"
#include "tests/warehouse/stockdocs_ui/ldok_invoice_window.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <map>

namespace zq::test {
namespace {

using zq::stockdocs::TdmLDokDesktop;
using zq::util::DialogAnswer;

class LDokWindowLines : public LDokWindow {
protected:
    // The main window: its picker answers the one document, its opening
    // shows a document in the test's area.
    struct Host : zq::stockdocs::TLDokWindowHost {
        Host(LDokWindowLines& owner, int id)
            : test(owner)
            , pickedId(id) {}
        TfmLDokMDI* OpenLDok(int headId) override {
            return test.show(TfmLDokMDI::OpenDocument(*test.services, headId));
        }
        int PickLDok() override {
            ++picks;
            return pickedId;
        }
        LDokWindowLines& test;
        int pickedId;
        int picks = 0;
    };

    void vatPage(TfmLDokMDI* w);
    // The window's VAT lines by rate: base and tax as the grid's data set holds them.
    static std::map<int, std::pair<QString, QString>> vatLines(TfmLDokMDI& w) {
        std::map<int, std::pair<QString, QString>> lines;
        QAbstractItemModel* model = zq::test::child<QTableView>(w, QStringLiteral("grKaibemaksud"))->model();
        while (auto* p = qobject_cast<QAbstractProxyModel*>(model))
            model = p->sourceModel();
        auto* dm = qobject_cast<zq::db::DataSetModel*>(model);
        if (!dm || !dm->dataSet())
            return lines;
        EXPECT_EQ(dm->dataSet(), w.Desktop()->KMSource());
        zq::db::DataSet& km = *dm->dataSet();
        EXPECT_EQ(model->rowCount(), km.recordCount());
        for (km.first(); !km.eof(); km.next())
            lines[qRound(km.fieldByName(QStringLiteral("KM_MAAR")).asDecimal().toDouble())] = {
                km.fieldByName(QStringLiteral("ALUNE_SUMMA"))
                    .asDecimal()
                    .divided(zq::Decimal::fromInt(1), 2)
                    .toString(),
                km.fieldByName(QStringLiteral("MAKSU_SUMMA"))
                    .asDecimal()
                    .divided(zq::Decimal::fromInt(1), 2)
                    .toString()};
        return lines;
    }
    // The VAT page as the user sees it: its lines' taxable amount and tax,
    // "base/tax" in the shown text without the thousands' spaces.
    static QStringList vatPageLines(TfmLDokMDI& w) {
        auto* page = zq::test::child<QWidget>(w, QStringLiteral("tabKaibemaks"));
        zq::test::child<QTabWidget>(w, QStringLiteral("pgVaheLehed"))->setCurrentWidget(page);
        auto* grid = zq::test::child<QTableView>(w, QStringLiteral("grKaibemaksud"));
        EXPECT_TRUE(grid->isVisibleTo(&w));
        QAbstractItemModel* model = grid->model();
        int baseColumn = -1, taxColumn = -1;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            const QString header = model->headerData(c, Qt::Horizontal).toString();
            if (header == QStringLiteral("Maksustatav"))
                baseColumn = c;
            if (header == QStringLiteral("Maksusumma"))
                taxColumn = c;
        }
        EXPECT_GE(baseColumn, 0);
        EXPECT_GE(taxColumn, 0);
        QStringList shown;
        if (baseColumn < 0 || taxColumn < 0)
            return shown;
        for (int r = 0; r < model->rowCount(); ++r)
            shown << QString(model->index(r, baseColumn).data().toString() + u'/' +
                             model->index(r, taxColumn).data().toString())
                         .remove(u' ')
                         .remove(QChar(0x00a0));
        shown.sort();
        return shown;
    }
};

TEST_F(LDokWindowLines, TheInvoicesVatLinesFollowItsRows) {
    // The built-in layout hides the rows' VAT rate; a user who types it
    // shows and enables the column in the layout, and the grid then shows it
    // by its caption.
    zq::ui::LDokForm& form = type("MYA").screenForm();
    zq::ui::LDokForm::FillDefaultLayout(form, 1);
    zq::ui::TGridColDesc* km =
        form.findGrid(QStringLiteral("L_DOK_READ"))->findColumn(QStringLiteral("KM_ID"));
    km->visible = true;
    km->enabled = true;
    TfmLDokMDI* w = typedInvoice();
    ASSERT_NE(w, nullptr);
    const int kmColumn =
        rowsModel(*w)->columnOf(rowsModel(*w)->dataSet()->findField(QStringLiteral("KM_ID")));
    ASSERT_GE(kmColumn, 0);
    EXPECT_FALSE(zq::test::child<QTableView>(w, QStringLiteral("grRead"))->isColumnHidden(kmColumn));
    EXPECT_EQ(zq::test::child<QTableView>(w, QStringLiteral("grRead"))
                  ->model()
                  ->headerData(kmColumn, Qt::Horizontal)
                  .toString(),
              QStringLiteral("KM. Määr"));
    ASSERT_NE(w->Desktop()->KMSource(), nullptr);
    using Line = std::pair<QString, QString>;
    EXPECT_EQ(vatLines(*w), (std::map<int, Line>{{9, {"50.00", "4.50"}}, {24, {"5.00", "1.20"}}}));

    // The pencils at the reduced rate: one line is left.
    goTo(*w, 1, QStringLiteral("KM_ID"));
    // By the rate's id: the demo has two rates of 9 %, so a typed 9 would ask.
    typeInCell(*w, QStringLiteral("4"));
    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("grRead")), Qt::Key_Up);
    EXPECT_EQ(vatLines(*w), (std::map<int, Line>{{9, {"55.00", "4.95"}}}));
    EXPECT_EQ(total(*w, QStringLiteral("KAIBEMAKS")), QStringLiteral("4,95"));

    // The book's row deleted: only the pencils are left.
    goTo(*w, 0, QStringLiteral("ART_ID"));
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kustutame dokumendi rea?"));
    zq::test::child<QAction>(w, QStringLiteral("Kustutarida1"))->trigger();
    EXPECT_EQ(vatLines(*w), (std::map<int, Line>{{9, {"5.00", "0.45"}}}));

    // A new row of eight pencils at 0.25, its own rate left: the 24 % line is back.
    typeRow(*w, 1, QStringLiteral("PLIIATS"), QStringLiteral("8"), QStringLiteral("0.25"));
    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("grRead")), Qt::Key_Up);
    EXPECT_EQ(vatLines(*w), (std::map<int, Line>{{9, {"5.00", "0.45"}}, {24, {"2.00", "0.48"}}}));
    EXPECT_EQ(total(*w, QStringLiteral("KAIBEMAKS")), QStringLiteral("0,93"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// The VAT page shows its lines with their cents, before the confirm and
// after it; the totals agree with them before anything is saved. The same
// for the window made after its engine (the main window's "Uus").
TEST_F(LDokWindowLines, TheVatPageShowsItsLinesInMoneyAlsoAfterTheConfirm) {
    receive(QStringLiteral("RAAMAT"), QStringLiteral("10"));
    receive(QStringLiteral("PLIIATS"), QStringLiteral("100"));
    for (const bool engineFirst : {true, false}) {
        SCOPED_TRACE(engineFirst ? "engine first" : "window first");
        vatPage(typedInvoice(engineFirst));
    }
}

void LDokWindowLines::vatPage(TfmLDokMDI* w) {
    ASSERT_NE(w, nullptr);
    auto shown = [w] {
        QStringList cells;
        QAbstractItemModel* model = zq::test::child<QTableView>(w, QStringLiteral("grKaibemaksud"))->model();
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c) {
                const QString header = model->headerData(c, Qt::Horizontal).toString();
                if (header == QStringLiteral("Maksusumma") || header == QStringLiteral("MAKSU_SUMMA"))
                    cells << model->index(r, c).data().toString();
            }
        return cells;
    };
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("1,20"), QStringLiteral("4,50")}));
    EXPECT_EQ(total(*w, QStringLiteral("KAUBAD_KOKKU")), QStringLiteral("55,00"));
    EXPECT_EQ(total(*w, QStringLiteral("KAIBEMAKS")), QStringLiteral("5,70"));
    EXPECT_EQ(total(*w, QStringLiteral("KOIK_KOKKU")), QStringLiteral("60,70"));
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btSobib")), Qt::Key_Space);
    ASSERT_EQ(w->GetState(), 0) << w->Desktop()->LastPostError().toStdString();
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("1,20"), QStringLiteral("4,50")}));
    EXPECT_EQ(total(*w, QStringLiteral("KAIBEMAKS")), QStringLiteral("5,70"));
    delete w->parentWidget();
}

// The demo's confirmed receipts show on their VAT page the VAT their rows
// carry: one line per rate, the taxable amount of the rows at that rate and
// its tax in cents, written out here from the rows' amounts and the rates.
TEST_F(LDokWindowLines, AConfirmedDemoReceiptShowsTheVatOfItsRows) {
    struct Expected {
        zq::Decimal base;
        zq::Decimal maar;
    };
    std::map<int, std::map<int, Expected>> receipts; // head -> VAT rate id -> sums
    {
        zq::db::Transaction tr(sysFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        tr.ensureStarted();
        zq::db::Query q(tr, QStringLiteral("SELECT R.L_DOK_HEAD_ID, R.KM_ID, R.KM_MAKSUST_VAL, M.MAAR "
                                           "FROM L_DOK_READ R JOIN L_DOK_HEAD H "
                                           "ON H.L_DOK_HEAD_ID = R.L_DOK_HEAD_ID "
                                           "JOIN KM_MAARAD M ON M.KM_ID = R.KM_ID "
                                           "WHERE H.DOK_TYYP_KOOD = 'SL' AND H.STATE = 0"));
        q.open();
        while (q.next()) {
            Expected& e = receipts[q.value(0).toInt()][q.value(1).toInt()];
            e.base += zq::Decimal::fromVariant(q.value(2)).value_or(zq::Decimal());
            e.maar = *zq::Decimal::fromVariant(q.value(3));
        }
        tr.commit();
    }
    ASSERT_FALSE(receipts.empty()) << "the demo has confirmed receipts with VAT rates on their rows";
    const auto cents = [](const zq::Decimal& d) { return d.divided(zq::Decimal::fromInt(1), 2); };
    for (const auto& [headId, rates] : receipts) {
        SCOPED_TRACE(headId);
        TfmLDokMDI* w = show(TfmLDokMDI::OpenDocument(*services, headId));
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->GetState(), 0);
        // The rows' sums as the page shows them, Estonian separators and cents.
        QStringList expected;
        for (const auto& [kmId, e] : rates) {
            const zq::Decimal tax = (e.base * e.maar).divided(zq::Decimal::fromInt(100), 2);
            expected << cents(e.base).toString(u',') + u'/' + tax.toString(u',');
        }
        QStringList shown = vatPageLines(*w);
        expected.sort();
        shown.sort();
        EXPECT_EQ(shown, expected);
        delete w->parentWidget();
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// A receipt's VAT lines are typed by hand; one confirmed without any shows
// on its VAT page the VAT its rows carry, by rate: two books of 20.00 at
// 9 % (40.00, tax 3.60) and ten pencils of 0.50 at 24 % (5.00, tax 1.20).
// A line the user typed is kept as typed.
TEST_F(LDokWindowLines, AReceiptConfirmedInTheWindowShowsItsVatByRate) {
    const auto typedReceipt = [this]() -> TfmLDokMDI* {
        TfmLDokMDI* w = newWindow("SL");
        if (!w)
            return nullptr;
        typeHead(*w, "DOK_KUUP", QStringLiteral("15.01.2026"));
        chooseFirst(*w, "SIHT_LADU");
        typeHead(*w, "VAL_KOOD", QStringLiteral("EUR"));
        typeRow(*w, 0, QStringLiteral("RAAMAT"), QStringLiteral("2"), QStringLiteral("20"));
        typeRow(*w, 1, QStringLiteral("PLIIATS"), QStringLiteral("10"), QStringLiteral("0,5"));
        QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("grRead")), Qt::Key_Up);
        return w;
    };
    const auto storedLines = [this](int headId) {
        return value(QStringLiteral("SELECT LIST(L, ' ') FROM (SELECT CAST(K.ALUNE_SUMMA AS NUMERIC(18,2)) "
                                    "|| '/' || CAST(K.MAKSU_SUMMA AS NUMERIC(18,2)) || '@' || CAST(M.MAAR AS "
                                    "INTEGER) AS L "
                                    "FROM L_DOK_KM K JOIN KM_MAARAD M ON M.KM_ID = K.KM_ID "
                                    "WHERE K.L_DOK_HEAD_ID = :ID ORDER BY M.MAAR)"),
                     {{QStringLiteral("ID"), headId}})
            .toString();
    };
    TfmLDokMDI* w = typedReceipt();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(vatPageLines(*w), QStringList()) << "nothing typed on the page yet";
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btSobib")), Qt::Key_Space);
    ASSERT_EQ(w->GetState(), 0) << w->Desktop()->LastPostError().toStdString();
    EXPECT_EQ(vatPageLines(*w), (QStringList{QStringLiteral("40,00/3,60"), QStringLiteral("5,00/1,20")}));
    EXPECT_EQ(total(*w, QStringLiteral("KAIBEMAKS")), QStringLiteral("4,80"));
    EXPECT_EQ(storedLines(w->GetHeadId()).toStdString(), "40.00/3.60@9 5.00/1.20@24");

    // The user typed one line of the supplier's papers: it stays the only one.
    TfmLDokMDI* typed = typedReceipt();
    ASSERT_NE(typed, nullptr);
    zq::db::DataSet& lines = *typed->Desktop()->KMSource();
    lines.append();
    lines.setValue(QStringLiteral("KM_ID"),
                   value(QStringLiteral("SELECT KM_ID FROM L_DOK_READ WHERE L_DOK_HEAD_ID = :ID AND "
                                        "ART_ID = 'PLIIATS'"),
                         {{QStringLiteral("ID"), w->GetHeadId()}}));
    lines.fieldByName(QStringLiteral("ALUNE_SUMMA")).setText(QStringLiteral("45"));
    lines.fieldByName(QStringLiteral("MAKSU_SUMMA")).setText(QStringLiteral("10,8"));
    lines.post();
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(typed->parentWidget()));
    QTest::keyClick(zq::test::child<QPushButton>(typed, QStringLiteral("btSobib")), Qt::Key_Space);
    ASSERT_EQ(typed->GetState(), 0) << typed->Desktop()->LastPostError().toStdString();
    EXPECT_EQ(vatPageLines(*typed), QStringList{QStringLiteral("45,00/10,80")});
    EXPECT_EQ(storedLines(typed->GetHeadId()).toStdString(), "45.00/10.80@24");
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(LDokWindowLines, TheWeightsOfTheRowsShowAndFollowThem) {
    receive(QStringLiteral("RAAMAT"), QStringLiteral("5"));
    receive(QStringLiteral("PLIIATS"), QStringLiteral("100"));
    TfmLDokMDI* w = typedInvoice();
    ASSERT_NE(w, nullptr);
    // Two books of 0.6 / 0.65 kg and ten pencils of 0.006 / 0.008 kg.
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbNetto"))->text(), QStringLiteral("Neto: 1,26 kg"));
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbBrutto"))->text(),
              QStringLiteral("Bruto: 1,38 kg"));
    goTo(*w, 0, QStringLiteral("KOGUS"));
    typeInCell(*w, QStringLiteral("3"));
    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("grRead")), Qt::Key_Down);
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbNetto"))->text(), QStringLiteral("Neto: 1,86 kg"));
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbBrutto"))->text(),
              QStringLiteral("Bruto: 2,03 kg"));
    // A confirmed document shows the weights its rows were saved with.
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btSobib")), Qt::Key_Space);
    ASSERT_EQ(w->GetState(), 0) << w->Desktop()->LastPostError().toStdString();
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbNetto"))->text(), QStringLiteral("Neto: 1,86 kg"));
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbBrutto"))->text(),
              QStringLiteral("Bruto: 2,03 kg"));
}

TEST_F(LDokWindowLines, ACostDocumentLinkedByKeysIsSavedWithTheReceipt) {
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE ARTIKKEL SET LISAKULU_OPT = 1 WHERE ART_ID = 'TRANSPORT'")});
    // The carrier's receipt: 100 km of transport at 0.80, all acquisition extra costs.
    int costId = 0;
    {
        TdmLDokDesktop engine(zq(), *broker);
        engine.SelectTehLiik(type("SL"));
        costId = engine.CreateDok(0, QString());
        ASSERT_GT(costId, 0);
        zq::db::QueryDataSet& head = engine.quLDokHead();
        head.edit();
        head.setValue(QStringLiteral("DOK_KUUP"), QDate(2026, 1, 10));
        head.setValue(QStringLiteral("SIHT_LADU"), 1);
        head.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
        head.post();
        zq::db::QueryDataSet& rows = engine.quLDokRead();
        rows.append();
        rows.setValue(QStringLiteral("ART_ID"), QStringLiteral("TRANSPORT"));
        rows.fieldByName(QStringLiteral("KOGUS")).setText(QStringLiteral("100"));
        rows.fieldByName(QStringLiteral("HIND_VAL")).setText(QStringLiteral("0.8"));
        rows.post();
        ASSERT_EQ(engine.PostDok(), 0) << engine.LastPostError().toStdString();
        engine.CloseDok();
    }
    Host host(*this, costId);
    services->host = &host;
    const int& picks = host.picks;

    TfmLDokMDI* w = newWindow("SL");
    ASSERT_NE(w, nullptr);
    const int ownerId = w->GetHeadId();
    typeHead(*w, "DOK_KUUP", QStringLiteral("15.01.2026"));
    chooseFirst(*w, "SIHT_LADU");
    typeHead(*w, "VAL_KOOD", QStringLiteral("EUR"));
    typeRow(*w, 0, QStringLiteral("RAAMAT"), QStringLiteral("2"), QStringLiteral("20"));
    QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("grRead")), Qt::Key_Up);

    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    zq::test::child<QTabWidget>(w, QStringLiteral("pgVaheLehed"))
        ->setCurrentWidget(zq::test::child<QWidget>(w, QStringLiteral("tabLisakulu")));
    ASSERT_TRUE(zq::test::child<QPushButton>(w, QStringLiteral("btLisaLisakulu"))->isEnabled());
    for (int n = 0; n < 2; ++n) {
        // The same cost document twice keeps one link row.
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        zq::test::child<QPushButton>(w, QStringLiteral("btLisaLisakulu"))->setFocus();
        QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btLisaLisakulu")), Qt::Key_Space);
    }
    EXPECT_EQ(picks, 2);
    zq::db::QueryDataSet& lisa = w->Desktop()->quLDokLisa();
    ASSERT_EQ(lisa.recordCount(), 1);
    EXPECT_EQ(zq::test::child<QTableView>(w, QStringLiteral("grLisaKulud"))->model()->rowCount(), 1);
    EXPECT_EQ(lisa.value(QStringLiteral("KULUDOK_ID")).toInt(), costId);
    EXPECT_EQ(lisa.fieldByName(QStringLiteral("LISA_SOETUSE_LISAKULUD"))
                  .asDecimal()
                  .divided(zq::Decimal::fromInt(1), 2)
                  .toString(),
              QStringLiteral("80.00"));
    ASSERT_TRUE(w->CostWindows().contains(costId));
    EXPECT_EQ(w->CostWindows().value(costId)->MasterWindow(), w);
    // The linked cost counts in the base-currency cost extras, by the form's
    // formula as by the engine's totals; the document's own rows bill none.
    EXPECT_EQ(total(*w, QStringLiteral("SOETUSE_LISAKULUD")), QStringLiteral("80,00"));
    EXPECT_EQ(total(*w, QStringLiteral("SOETUSE_LISAKULUD_VAL")), QStringLiteral("0,00"));
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // Removing the link is asked first; No keeps it.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas soovid kõrvaldada seose lisakulu dokumendiga?"));
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    zq::test::child<QPushButton>(w, QStringLiteral("btKustutaLisakulu"))->setFocus();
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btKustutaLisakulu")), Qt::Key_Space);
    EXPECT_EQ(lisa.recordCount(), 1);

    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btSobib")), Qt::Key_Space);
    ASSERT_EQ(w->GetState(), 0) << w->Desktop()->LastPostError().toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) || ':' || MAX(KULUDOK_ID) || ':' || "
                                   "CAST(SUM(LISA_SOETUSE_LISAKULUD) AS NUMERIC(18,2)) FROM L_LISA_KULUD "
                                   "WHERE OMANIK_ID = :ID"),
                    {{QStringLiteral("ID"), w->GetHeadId()}})
                  .toString(),
              QStringLiteral("1:%1:80.00").arg(costId));
    EXPECT_GT(ownerId, 0);
}

TEST_F(LDokWindowLines, ExtraCostsRefuseOutsideTheEditableStates) {
    receive(QStringLiteral("RAAMAT"), QStringLiteral("5"));
    receive(QStringLiteral("PLIIATS"), QStringLiteral("100"));
    TfmLDokMDI* w = typedInvoice();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(zq::test::child<QPushButton>(w, QStringLiteral("btSobib")), Qt::Key_Space);
    ASSERT_EQ(w->GetState(), 0) << w->Desktop()->LastPostError().toStdString();
    const qsizetype before = dialogs.Messages().count(QStringLiteral("Pane dokument muutmise seisu"));
    w->btLisaLisakuluClick();
    w->btKustutaLisakuluClick();
    EXPECT_EQ(dialogs.Messages().count(QStringLiteral("Pane dokument muutmise seisu")) - before, 2)
        << dialogs.Messages().join(u'|').toStdString();
}

} // namespace
} // namespace zq::test
