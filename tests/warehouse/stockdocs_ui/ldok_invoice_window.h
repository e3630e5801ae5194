#pragma once

// Typing a stock document into its window with real keys: head edits,
// look-up combos and grid cells, and the demo sales invoice of two rows.

#include "tests/support/child_widget.h"
#include "tests/warehouse/stockdocs_ui/ldok_window_fixture.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace zq::test {

using zq::stockdocs::TfmLDokMDI;

class LDokWindow : public LDokWindowTest {
protected:
    // Stock to sell: a confirmed receipt of the demo type "SL".
    void receive(const QString& art, const QString& kogus) {
        zq::stockdocs::TdmLDokDesktop engine(zq(), *broker);
        engine.SelectTehLiik(type("SL"));
        ASSERT_GT(engine.CreateDok(0, QString()), 0);
        zq::db::QueryDataSet& head = engine.quLDokHead();
        head.edit();
        head.setValue(QStringLiteral("DOK_KUUP"), QDate(2026, 1, 10));
        head.setValue(QStringLiteral("SIHT_LADU"), 1);
        head.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
        head.post();
        zq::db::QueryDataSet& rows = engine.quLDokRead();
        rows.append();
        rows.setValue(QStringLiteral("ART_ID"), art);
        rows.fieldByName(QStringLiteral("KOGUS")).setText(kogus);
        rows.fieldByName(QStringLiteral("HIND_VAL")).setText(QStringLiteral("1"));
        rows.post();
        ASSERT_EQ(engine.PostDok(), 0) << engine.LastPostError().toStdString();
        engine.CloseDok();
    }

    static QWidget* control(TfmLDokMDI& w, const char* entry) {
        TfmLDokMDI::THeadField* f = w.headField(QLatin1String(entry));
        return f ? f->control : nullptr;
    }
    // Types the text into a head edit and leaves it with Tab.
    static void typeHead(TfmLDokMDI& w, const char* entry, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(control(w, entry));
        ASSERT_NE(edit, nullptr) << entry;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // Chooses the first entry of a look-up combo with the Down key.
    static void chooseFirst(TfmLDokMDI& w, const char* entry) {
        auto* combo = qobject_cast<QComboBox*>(control(w, entry));
        ASSERT_NE(combo, nullptr) << entry;
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        if (combo->currentIndex() < 0 || combo->currentText().isEmpty())
            QTest::keyClick(combo, Qt::Key_Down);
    }
    static zq::db::DataSetModel* rowsModel(TfmLDokMDI& w) {
        QAbstractItemModel* m = zq::test::child<QTableView>(w, QStringLiteral("grRead"))->model();
        while (auto* p = qobject_cast<QAbstractProxyModel*>(m))
            m = p->sourceModel();
        return qobject_cast<zq::db::DataSetModel*>(m);
    }
    static void goTo(TfmLDokMDI& w, int row, const QString& field) {
        zq::db::DataSetModel* model = rowsModel(w);
        const int column = model->columnOf(model->dataSet()->findField(field));
        ASSERT_GE(column, 0) << field.toStdString();
        zq::test::child<QTableView>(w, QStringLiteral("grRead"))->setFocus();
        zq::test::child<QTableView>(w, QStringLiteral("grRead"))
            ->setCurrentIndex(
                zq::test::child<QTableView>(w, QStringLiteral("grRead"))->model()->index(row, column));
    }
    // The first key opens the cell's editor, the rest go to it, Return
    // writes the cell.
    static void typeInCell(TfmLDokMDI& w, const QString& text) {
        QTest::keyClicks(zq::test::child<QTableView>(w, QStringLiteral("grRead")), text.left(1));
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(10);
    }
    // A new row typed at the end of the grid: item, quantity and price.
    static void typeRow(TfmLDokMDI& w, int row, const QString& art, const QString& kogus,
                        const QString& hind) {
        if (row > 0) {
            goTo(w, row - 1, QStringLiteral("ART_ID"));
            QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("grRead")), Qt::Key_Down);
        }
        goTo(w, row, QStringLiteral("ART_ID"));
        typeInCell(w, art);
        goTo(w, row, QStringLiteral("KOGUS"));
        typeInCell(w, kogus);
        goTo(w, row, QStringLiteral("HIND_VAL"));
        typeInCell(w, hind);
    }
    // A sales invoice in the window with its date, warehouse, currency and
    // two rows: 50.00 at 9 % and 5.00 at 24 %.
    // The window of a new document as the main window's "Uus" makes it: the
    // engine creates the document before the window is made.
    TfmLDokMDI* windowAfterEngine(const char* code) {
        auto engine = std::make_shared<zq::stockdocs::TdmLDokDesktop>(zq(), *broker);
        engine->SelectTehLiik(type(code));
        if (engine->CreateDok(0, QString()) <= 0)
            return nullptr;
        TfmLDokMDI* w = show(new TfmLDokMDI(*services, nullptr, engine, type(code)));
        w->UpdateControls();
        return w;
    }
    TfmLDokMDI* typedInvoice(bool engineFirst = false) {
        TfmLDokMDI* w = engineFirst ? windowAfterEngine("MYA") : newWindow("MYA");
        if (!w)
            return nullptr;
        typeHead(*w, "DOK_KUUP", QStringLiteral("15.01.2026"));
        chooseFirst(*w, "LAHTE_LADU");
        typeHead(*w, "VAL_KOOD", QStringLiteral("EUR"));
        typeRow(*w, 0, QStringLiteral("RAAMAT"), QStringLiteral("2"), QStringLiteral("25"));
        typeRow(*w, 1, QStringLiteral("PLIIATS"), QStringLiteral("10"), QStringLiteral("0.5"));
        QTest::keyClick(zq::test::child<QTableView>(w, QStringLiteral("grRead")), Qt::Key_Up);
        return w;
    }
    static QString total(TfmLDokMDI& w, const QString& field) {
        for (const auto& t : w.totalLines()) {
            if (t.baseField == field)
                return t.baseText->text();
            if (t.valField == field)
                return t.valText->text();
        }
        return {};
    }
    int headState(int id) {
        return value(QStringLiteral("SELECT STATE FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
                     {{QStringLiteral("ID"), id}})
            .toInt();
    }
};

} // namespace zq::test
