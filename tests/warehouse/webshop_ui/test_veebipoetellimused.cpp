// The web-shop orders window over the demo company: searching, the buttons
// by the order's state, the state changes, and a one-order goods issue whose
// window cannot be shown.

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "posting/docdesc/dokdescsets.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "ui/lookup/otsija.h"
#include "warehouse/stockdocs/dmldokdesktop.h"
#include "warehouse/webshop_ui/fmveebipoetellimused.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::util::DialogAnswer;
using namespace zq::webshop;

// A main window that cannot show documents and remembers what it opened.
class TestHost : public TVeebiPoeTellimusedHost {
public:
    // Returning null is what makes the goods issue fail in the last test. The document passed by
    // reference is not taken over, so it stays with the caller.
    zq::stockdocs::TfmLDokMDI* ShowLDok(std::unique_ptr<zq::stockdocs::TdmLDokDesktop>&) override {
        return nullptr;
    }
    void OpenLDok(int headId) override { opened << headId; }
    // Answers at once with a fixed partner and reports a choice made, so no window opens and the
    // filter must become "2".
    bool PickPartner(const QString&, QString& id, QString& name) override {
        id = QStringLiteral("2");
        name = QStringLiteral("Lõuna Logistika");
        return true;
    }
    QList<int> opened;
};

class VeebiPoeTellimusedWindow : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        otsija = std::make_unique<zq::lookup::TdmOtsija>(zq());
        sets = std::make_unique<zq::posting::TDokDescSets>(sysCentral, sysFirma);
        sets->LoadDokTypes(false);
        // Built last, because it receives plain pointers to the objects above and a reference to
        // host. AfterConstruction runs before the window is shown.
        window = std::make_unique<TfmVeebiPoeTellimused>(
            set.services, TVeebiPoeRunServices{&zq(), otsija.get(), sets.get(), ladu.get()}, host);
        window->AfterConstruction();
        window->show();
    }
    void TearDown() override {
        // The window goes first, as it was given pointers to the others; ladu again goes before
        // partners, on which it was built.
        window.reset();
        sets.reset();
        otsija.reset();
        ladu.reset();
        partners.reset();
        RegisterTest::TearDown();
    }
    QPushButton* button(const char* name) {
        return zq::test::child<QPushButton>(*window, QString::fromLatin1(name));
    }
    QVariant stored(const QString& sql) { return selectAsOwner(sysFirma, sql); }
    // Asks the table and not the window, so a button's effect is checked as stored. The argument
    // is the header's id, not the order number: order 1002 has id 2.
    int state(int id) {
        return stored(
                   QStringLiteral("SELECT ORDER_STATE FROM W_ORDER_HEAD WHERE W_ORDER_HEAD_ID = %1").arg(id))
            .toInt();
    }
    // Returns void because ASSERT_TRUE needs it; a failure there leaves only this helper, and the
    // calling test goes on.
    void searchNr(const char* nr) {
        zq::test::child<QLineEdit>(*window, QStringLiteral("edDokNr"))->setText(QString::fromLatin1(nr));
        button("btOtsi")->click();
        ASSERT_TRUE(window->Orders().HasOrder());
    }

    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
    std::unique_ptr<zq::posting::TDokDescSets> sets;
    // Declared before window, so it is destroyed after the window that refers to it.
    TestHost host;
    std::unique_ptr<TfmVeebiPoeTellimused> window;
};

TEST_F(VeebiPoeTellimusedWindow, ButtonsAndStatesOfAnOrderAwaitingItsPrepayment) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Veebipoe tellimused"));
    // The partner picker's choice becomes the filter.
    button("btPartner")->click();
    auto* partner = zq::test::child<QLineEdit>(*window, QStringLiteral("edPartner"));
    EXPECT_EQ(partner->text(), QStringLiteral("2"));
    button("btOtsi")->click();
    ASSERT_TRUE(window->Orders().HasOrder());
    // The search by partner 2 alone must make order 1002 current; its state decides which buttons
    // are enabled below.
    EXPECT_EQ(window->Orders().qOrders().value(QStringLiteral("DOK_NR")).toInt(), 1002);
    EXPECT_EQ(window->Orders().qOrders().fieldByName(QStringLiteral("ORDER_STATE")).displayText(),
              QStringLiteral("Ettemaksu ootel"));
    EXPECT_EQ(window->Orders().qItems().value(QStringLiteral("ART_ID")).toString(),
              QStringLiteral("PLIIATS"));
    EXPECT_FALSE(button("btKaubaValjastus")->isEnabled());
    EXPECT_FALSE(button("btValjastaKoik")->isEnabled());
    EXPECT_TRUE(button("btEttemaksuTeade")->isEnabled());
    EXPECT_EQ(button("btEttemLaekunud")->text(), QStringLiteral("Ettem. laekunud"));
    EXPECT_EQ(button("btKaubaValjastus")->toolTip(), QStringLiteral("Koosta / ava 'Müügiarve'"));

    // The prepayment has arrived: the order is ready for delivery.
    button("btEttemLaekunud")->click();
    EXPECT_EQ(state(2), 0);
    // One button serves both directions: once the state is 0, its caption offers the way back to
    // waiting for the prepayment.
    EXPECT_EQ(button("btEttemLaekunud")->text(), QStringLiteral("Ettemaksu ootele"));
    EXPECT_TRUE(button("btKaubaValjastus")->isEnabled());

    // Cancelled after the question, then restored as new.
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Märgime tellimuse ära jäänuks?"));
    button("btAraJaanud")->click();
    EXPECT_EQ(state(2), 3);
    EXPECT_FALSE(button("btKaubaValjastus")->isEnabled());
    // In state 3 the same button asks the opposite question. It is refused here, so the state must
    // still be 3 afterwards.
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Märgime tellimuse seisundiks 'Uus'?"));
    button("btAraJaanud")->click();
    EXPECT_EQ(state(2), 3);
    EXPECT_EQ(dialogs.Problems(), QStringList());

    // "Puhasta" resets the saved filters; the order number keeps its text.
    auto* dokNr = zq::test::child<QLineEdit>(*window, QStringLiteral("edDokNr"));
    dokNr->setText(QStringLiteral("1002"));
    // Moved off its first entry beforehand, so that index 0 after the reset proves a change and
    // not an untouched box.
    zq::test::child<QComboBox>(*window, QStringLiteral("cbSeisund"))->setCurrentIndex(3);
    button("btPuhasta")->click();
    EXPECT_EQ(partner->text(), QString());
    EXPECT_EQ(zq::test::child<QComboBox>(*window, QStringLiteral("cbSeisund"))->currentIndex(), 0);
    EXPECT_EQ(dokNr->text(), QStringLiteral("1002"));
}

TEST_F(VeebiPoeTellimusedWindow, AGoodsIssueThatCannotBeShownLeavesNothing) {
    searchNr("1001");
    // Counted before the run, so the check does not depend on how many documents the demo company
    // holds.
    const int before = stored(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD")).toInt();
    button("btKaubaValjastus")->click();
    const QStringList messages = dialogs.Messages();
    // Stops the test unless there is exactly one message, since front() on an empty list is not
    // allowed.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.front(), QStringLiteral("Tekkisid vead:\r\nLaodokumendi akent ei saa avada"));
    // After the failure the run must have ended and the window must accept input again.
    EXPECT_FALSE(window->Run().Running());
    EXPECT_TRUE(window->isEnabled());
    // No document head may remain from the failed run, and order 1001, whose id is 1, must still
    // be in state 0.
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD")).toInt(), before);
    EXPECT_EQ(state(1), 0);
}

} // namespace
} // namespace zq::test
