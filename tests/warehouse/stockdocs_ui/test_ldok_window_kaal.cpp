// F8 in the rows of a stock document with a scale on the workstation: the
// quantity cell of an item sold by the kilogram takes the stable weight, of
// an item sold by the piece the pieces counted by a weighed sample; other
// cells, other items and a workstation without a scale get nothing.

#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/warehouse/scale/fake_pue7.h"
#include "tests/warehouse/stockdocs_ui/ldok_invoice_window.h"

#include <QLineEdit>
#include <QPushButton>

namespace zq::test {
namespace {

class LDokWindowKaal : public LDokWindow {
protected:
    void SetUp() override {
        LDokWindow::SetUp();
        services->kaal = &kaal;
    }

    // The scale on the test's terminal, there while scaleExists.
    struct TKaal : zq::stockdocs::TLDokKaaluSeaded {
        explicit TKaal(LDokWindowKaal& test)
            : test(test) {}
        zq::scale::TAutoScaleSettings KaaluSeaded() const override {
            zq::scale::TAutoScaleSettings s;
            s.kasutusel = test.scaleExists;
            s.scaleType = QStringLiteral("Radwag PUE7");
            s.scalePort = test.terminal.Path();
            s.scaleTimeout = 100;
            return s;
        }
        LDokWindowKaal& test;
    } kaal{*this};

    // A new sales invoice with one row of the item, the quantity cell selected.
    TfmLDokMDI* invoiceWith(const char* art) {
        TfmLDokMDI* w = newWindow("MYA");
        if (!w)
            return nullptr;
        goTo(*w, 0, QStringLiteral("ART_ID"));
        typeInCell(*w, QLatin1String(art));
        goTo(*w, 0, QStringLiteral("KOGUS"));
        return w;
    }
    QString kogus(TfmLDokMDI& w) const {
        return w.Desktop()->quLDokRead().fieldByName(QStringLiteral("KOGUS")).asString();
    }
    static bool waitEnabled(QWidget* dialog, const char* button) {
        return QTest::qWaitFor([&] { return child<QPushButton>(dialog, QLatin1String(button))->isEnabled(); },
                               4000);
    }

    FakePue7 terminal;
    bool scaleExists = true;
};

TEST_F(LDokWindowKaal, F8OnTheKilogramItemsQuantityWritesTheStableWeight) {
    terminal.weight = FakePue7::weightLine("1.250", "kg", false);
    TfmLDokMDI* w = invoiceWith("KIRJAKLAMBRID");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Desktop()->quLDokRead().value(QStringLiteral("YHIK")).toString(), QStringLiteral("kg"));
    EXPECT_EQ(w->GetKoguseSisestusViis(), 1);
    QString opened;
    whenModal([&](QWidget* dialog) {
        opened = QString::fromLatin1(dialog->metaObject()->className());
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Sisesta kogus"));
        // Unsettled: OK waits for the scale.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return child<QLabel>(dialog, QStringLiteral("lblError"))->text() == "Kaal stabiliseerub"; },
            4000));
        EXPECT_FALSE(child<QPushButton>(dialog, QStringLiteral("btOkKaal"))->isEnabled());
        terminal.weight = FakePue7::weightLine("1.250");
        ASSERT_TRUE(waitEnabled(dialog, "btOkKaal"));
        EXPECT_EQ(child<QLineEdit>(dialog, QStringLiteral("edUnitsWeight"))->text(), QStringLiteral("1.25"));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btOkKaal")), Qt::LeftButton);
    });
    QTest::keyClick(child<QTableView>(w, QStringLiteral("grRead")), Qt::Key_F8);
    EXPECT_EQ(opened, QStringLiteral("zq::scale::TfSisestaKaaluKogusLadu"));
    EXPECT_EQ(w->Desktop()->quLDokRead().fieldByName(QStringLiteral("KOGUS")).asFloat(), 1.25);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(LDokWindowKaal, F8OnAPieceItemCountsThePiecesOfTheLoad) {
    terminal.weight = FakePue7::weightLine("123.4", "g");
    TfmLDokMDI* w = invoiceWith("PLIIATS");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetKoguseSisestusViis(), 2);
    QString opened;
    whenModal([&](QWidget* dialog) {
        opened = QString::fromLatin1(dialog->metaObject()->className());
        auto* units = child<QLineEdit>(dialog, QStringLiteral("edUnits"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return child<QLineEdit>(dialog, QStringLiteral("edUnitsWeight"))->text() == "123.4"; },
            4000));
        units->setText(QStringLiteral("10"));
        ASSERT_TRUE(waitEnabled(dialog, "btConfirmInput"));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btConfirmInput")), Qt::LeftButton);
        EXPECT_EQ(child<QLineEdit>(dialog, QStringLiteral("edWeightPerUnit"))->text(),
                  QStringLiteral("12.340"));
        terminal.weight = FakePue7::weightLine("1056", "g");
        ASSERT_TRUE(QTest::qWaitFor([&] { return units->text() == QStringLiteral("86"); }, 4000))
            << units->text().toStdString();
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btOkKaal")), Qt::LeftButton);
    });
    QTest::keyClick(child<QTableView>(w, QStringLiteral("grRead")), Qt::Key_F8);
    EXPECT_EQ(opened, QStringLiteral("zq::scale::TfSisestaTykiKogusLadu"));
    EXPECT_EQ(w->Desktop()->quLDokRead().fieldByName(QStringLiteral("KOGUS")).asFloat(), 86);
}

// Entering a quantity the scale can weigh tells its key; without a scale,
// or on an item that cannot be weighed, the hint stays what it was.
TEST_F(LDokWindowKaal, AWeighableQuantityTellsItsKey) {
    TfmLDokMDI* w = invoiceWith("KIRJAKLAMBRID");
    ASSERT_NE(w, nullptr);
    auto* grid = child<QTableView>(w, QStringLiteral("grRead"));
    const auto hint = [&]() -> QString {
        return child<QLabel>(w, QStringLiteral("lbInfo1"))->text() + u'|' +
               child<QLabel>(w, QStringLiteral("lbInfo2"))->text();
    };
    goTo(*w, 0, QStringLiteral("ART_ID"));
    w->UpdateGridHints(grid);
    const QString itemHint = hint();
    goTo(*w, 0, QStringLiteral("KOGUS"));
    w->UpdateGridHints(grid);
    EXPECT_EQ(hint(), QStringLiteral("Artikli kogus|Koguse kaalumiseks vajuta: F8"));
    goTo(*w, 0, QStringLiteral("ART_ID"));
    w->UpdateGridHints(grid);
    scaleExists = false;
    goTo(*w, 0, QStringLiteral("KOGUS"));
    w->UpdateGridHints(grid);
    EXPECT_EQ(hint(), itemHint);
}

TEST_F(LDokWindowKaal, F8ElsewhereOrWithoutAScaleDoesNothing) {
    TfmLDokMDI* w = invoiceWith("KIRJAKLAMBRID");
    ASSERT_NE(w, nullptr);
    goTo(*w, 0, QStringLiteral("HIND_VAL"));
    EXPECT_EQ(w->GetKoguseSisestusViis(), 0);
    goTo(*w, 0, QStringLiteral("KOGUS"));
    scaleExists = false;
    EXPECT_EQ(w->GetKoguseSisestusViis(), 0);
    scaleExists = true;
    EXPECT_EQ(w->GetKoguseSisestusViis(), 1);
    // An item that is not stocked (a service sold by the kilometre).
    TfmLDokMDI* service = invoiceWith("TRANSPORT");
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->GetKoguseSisestusViis(), 0);
    // Nothing opens, nothing changes.
    const QString before = kogus(*w);
    goTo(*w, 0, QStringLiteral("HIND_VAL"));
    QPointer<QTimer> look = whenModal([](QWidget* dialog) {
        ADD_FAILURE() << dialog->metaObject()->className();
        dialog->close();
    });
    QTest::keyClick(child<QTableView>(w, QStringLiteral("grRead")), Qt::Key_F8);
    QTest::qWait(50);
    delete look.data();
    EXPECT_EQ(kogus(*w), before);
}

} // namespace
} // namespace zq::test
