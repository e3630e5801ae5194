// The price-list registers of Varuna's main window on the demo company:
// "Baasandmed" / "Hinnakirjade seaded" copies a list with its manual prices
// times a coefficient and sets a replacement only when it is complete;
// "Hinnakirjad" is for reading.
#include "tests/warehouse/shell/warehouse_shell_fixture.h"

#include "core/db/querydataset.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "ledger/pricelists/hinnakirjad.h"
#include "registers/fmerihinnadkoond.h"
#include "shell/common/main_client_area.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/print_ui/dlghkasendamine.h"
#include "warehouse/print_ui/fmhinnakirjadbaaslist.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <optional>

using namespace zq::warehouse;
using namespace zq::ledger;
using zq::util::DialogAnswer;

namespace zq::test {
namespace {

// Builds the data modules that the price-list windows need on top of the logged-in main window.
// The fixture owns the modules, while the window and the services receive plain pointers to them.
class PriceListMenuTest : public MainLaduTest {
protected:
    // Modules are made in the order their constructors need them: partners, then ladu over
    // partners, then otsija and hk over ladu. The window gets the modules and services before
    // OpenFirma opens the company. The result is checked with EXPECT because ASSERT cannot be used
    // in a function that returns a value.
    TfmMainLadu& companyOpen() {
        TfmMainLadu& w = loggedIn();
        partners = std::make_unique<zq::partners::TdmPartnerData>(*zq);
        ladu = std::make_unique<TdmLaduMainData>(*zq, *partners);
        otsija = std::make_unique<TdmOtsijaLadu>(*zq, *ladu);
        w.setWarehouseModules(ladu.get(), otsija.get());
        set.services.dmMainData = zq.get();
        set.services.dmOtsija = otsija.get();
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        hk = std::make_unique<zq::ledger::pricelists::TdmHinnakirjad>(*zq, *partners, *ladu);
        set.services.dmHinnakirjad = hk.get();
        w.setWindowServices(&set.services);
        EXPECT_TRUE(w.OpenFirma(QString(), true));
        return w;
    }
    // Takes things down against the order of companyOpen. The window lets go of the company and of
    // its module pointers first, so that it holds none to a destroyed module. The window may be
    // null when a test stopped before making one.
    void TearDown() override {
        if (window) {
            window->ReleaseCompany();
            window->setWarehouseModules(nullptr, nullptr);
        }
        // otsija and hk were built over ladu, and ladu over partners, so the users go before what
        // they use. The base teardown comes last because all of them were built over zq.
        otsija.reset();
        hk.reset();
        ladu.reset();
        partners.reset();
        MainLaduTest::TearDown();
    }
    // Looks the action up by object name, not by caption, and gives null when there is none. Tests
    // check for null before they use the text.
    QAction* action(const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    // Null means that the window has no such button, which the reading test relies on as a result
    // of its own.
    static QPushButton* button(QWidget* w, const char* name) {
        return w->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    int count(const QString& sql) { return selectAsOwner(sysFirma, sql).toInt(); }

    // Holds raw pointers from the unique_ptrs below, so the pointers in it are good only until
    // TearDown resets those.
    WindowServicesSet set;
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<TdmLaduMainData> ladu;
    std::unique_ptr<zq::ledger::pricelists::TdmHinnakirjad> hk;
    std::unique_ptr<TdmOtsijaLadu> otsija;
};

TEST_F(PriceListMenuTest, TheSettingsCopyAListWithItsManualPricesAndRefuseAnIncompleteReplacement) {
    // Prepared before the company is opened. One row gets a manual price and the list is made the
    // default, so that the checks can tell both that the price was carried over and that the
    // default mark was not.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE HK_RIDA SET HIND = 9.99, KASITSI_KIRJUTATUD = 1, HK_KIR_ID = 0 "
                                "WHERE HK_ID = 1 AND ART_ID = 'PLIIATS'"),
                 QStringLiteral("UPDATE HK_PAIS SET KASUTA_VAIKIMISI = 1 WHERE HK_ID = 1")});
    companyOpen();
    ASSERT_NE(action("mnuHinnakirjadeSeaded"), nullptr);
    EXPECT_EQ(action("mnuHinnakirjadeSeaded")->text(), QStringLiteral("Hinnakirjade seaded"));
    int lists = 0;
    bool replacementStayedOpen = false;
    QString listTitle;
    // Runs inside trigger(), while the list is open. What has to be checked later is copied out to
    // locals, since the list is closed by the time trigger() returns.
    ModalDriver driver([&](QWidget* w) {
        auto* list = qobject_cast<zq::warehouse::print::TfmHinnakirjaKujunduseList*>(w);
        ASSERT_NE(list, nullptr);
        ++lists;
        listTitle = list->windowTitle();
        // Puts the dataset on list 1 before the click, so the copy expected below is the one of
        // Jaehinnad.
        ASSERT_TRUE(hk->quHKPais().locate(QStringLiteral("HK_ID"), 1));
        // All answers are queued before the click, because the questions come up while the click
        // is still being handled.
        dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas kopeerime käsitsi määratud hinnad?"));
        // A coefficient of 0 is asked again.
        dialogs.answerInput(QStringLiteral("0"), QStringLiteral("koefitsiendiga"));
        // Typed with a decimal comma. The manual price becomes 9.99 × 1.1 = 10.989, stored as
        // 10.99.
        dialogs.answerInput(QStringLiteral("1,1"), QStringLiteral("koefitsiendiga"));
        QTest::mouseClick(button(list, "btKoopia"), Qt::LeftButton);
        // After copying, the dataset stands on the new list and no longer on list 1.
        EXPECT_EQ(hk->quHKPais().value(QStringLiteral("NIMI")).toString(),
                  QStringLiteral("KOOPIA Jaehinnad"));
        list->reject();
    });
    action("mnuHinnakirjadeSeaded")->trigger();
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(listTitle, QStringLiteral("Hinnakirjade seaded"));
    // Neither a replacing list nor a start date: OK does nothing.
    if (!hk->quHKPais().isActive())
        hk->quHKPais().open();
    // The cursor was last on the copy and the dataset may have been closed with the list, so list
    // 1 is found again before the replacement dialog works on it.
    ASSERT_TRUE(hk->quHKPais().locate(QStringLiteral("HK_ID"), 1));
    {
        bool partnerid = true;
        // The dialog is given the address of partnerid, which is declared first in this block and
        // so outlives it.
        zq::warehouse::print::TfdlgHkAsendamine dialog(nullptr, *hk, &partnerid);
        // Shown without exec(), so the test goes on and can click OK itself. A dialog that is
        // still visible after the click has refused to close.
        dialog.show();
        QTest::mouseClick(button(&dialog, "btOk"), Qt::LeftButton);
        replacementStayedOpen = dialog.isVisible();
        dialog.reject();
    }
    EXPECT_TRUE(replacementStayedOpen);
    // 9.99 × 1.1 rounded to cents; the copy is never the default list and
    // its computed rows are left to the next calculation.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM HK_RIDA R JOIN HK_PAIS P ON P.HK_ID = R.HK_ID "
                             "WHERE P.NIMI = 'KOOPIA Jaehinnad' AND R.ART_ID = 'PLIIATS' AND R.HIND = 10.99 "
                             "AND R.KASITSI_KIRJUTATUD = 1 AND COALESCE(P.KASUTA_VAIKIMISI, 0) = 0")),
        1);
    // The same count without the item and price conditions: the manual row is the single row in
    // the copy.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HK_RIDA R JOIN HK_PAIS P ON P.HK_ID = R.HK_ID "
                                   "WHERE P.NIMI = 'KOOPIA Jaehinnad'")),
              1);
    // The refused OK also wrote nothing: list 1 still has no replacement.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HK_PAIS WHERE HK_ID = 1 AND ASENDUS_HK_ID IS NULL")),
              1);
    // Stops here on an empty list, since last() below needs at least one message.
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(
        dialogs.Messages().last().contains(QStringLiteral("Kontrollige kas käsitsi kirjututatud hinnad")))
        << dialogs.Messages().last().toStdString();
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// "Arvuta" in the settings' list asks about a list's manual prices in its
// own dialog; kept, the run goes through and the manual price stays (until
// now nobody answered the question there and the run gave up unseen).
TEST_F(PriceListMenuTest, TheSettingsRecalculationAsksAboutManualPrices) {
    // ARVUTATUD is cleared so that a value found there afterwards must come from this run.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE HK_RIDA SET HIND = 9.99, KASITSI_KIRJUTATUD = 1, HK_KIR_ID = 0 "
                                "WHERE HK_ID = 1 AND ART_ID = 'PLIIATS'"),
                 QStringLiteral("UPDATE HK_PAIS SET ARVUTATUD = NULL WHERE HK_ID = 1")});
    companyOpen();
    QString asked, opened;
    // Stays empty if the question never opens, and an empty optional does not equal Default, so a
    // missing question fails the cursor check too.
    std::optional<zq::util::CursorShape> cursorAtQuestion;
    ModalDriver driver([&](QWidget* w) {
        auto* list = qobject_cast<zq::warehouse::print::TfmHinnakirjaKujunduseList*>(w);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(hk->quHKPais().locate(QStringLiteral("HK_ID"), 1));
        // A dialog over a dialog: the inner handler answers the question while the list's click is
        // still running. The returned text is compared below with the class name of the dialog
        // that opened.
        opened = zq::test::clickForDialog(button(list, "btArvuta"), [&](QDialog& question) {
            asked = question.windowTitle();
            // Has to be read while the question is open; the check after the run sees just the
            // cursor left at the end.
            cursorAtQuestion = dialogs.screenCursor();
            // The first choice keeps the manual prices, as the unchanged 9.99 below shows.
            zq::test::child<QRadioButton>(&question, QStringLiteral("rbValik0"))->setChecked(true);
            QTest::mouseClick(zq::test::child<QPushButton>(&question, QStringLiteral("btOk")),
                              Qt::LeftButton);
        });
        list->reject();
    });
    action("mnuHinnakirjadeSeaded")->trigger();
    // The question names the list.
    EXPECT_EQ(opened, QStringLiteral("zq::registers::TdlgHKArvutusValik"));
    EXPECT_EQ(asked, QStringLiteral("Jaehinnad"));
    // The question is asked with the normal cursor, not the run's hourglass.
    EXPECT_EQ(cursorAtQuestion, zq::util::CursorShape::Default);
    EXPECT_EQ(dialogs.screenCursor(), zq::util::CursorShape::Default);
    // Two separate proofs: the list has its calculation mark again, so the run was not given up,
    // and the manual row kept both its price and its mark.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HK_PAIS WHERE HK_ID = 1 AND ARVUTATUD IS NOT NULL")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM HK_RIDA WHERE HK_ID = 1 AND ART_ID = 'PLIIATS' "
                                   "AND HIND = 9.99 AND KASITSI_KIRJUTATUD = 1")),
              1);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

TEST_F(PriceListMenuTest, TheListsForReadingOfferNoChanges) {
    companyOpen();
    ASSERT_NE(action("mnuHinnakirjad"), nullptr);
    // Set by the handler, so the test cannot pass without the list having been shown.
    bool seen = false;
    ModalDriver driver([&](QWidget* w) {
        auto* list = qobject_cast<zq::warehouse::print::TfmHinnakirjadBaasList*>(w);
        ASSERT_NE(list, nullptr);
        seen = true;
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Hinnakirjad"));
        // The calculation button must not exist at all, while the editing buttons below may be
        // either missing or hidden.
        EXPECT_EQ(button(list, "btArvuta"), nullptr);
        for (const char* name : {"btLias", "btMuuda", "btKustuta"}) {
            // A missing button passes; one that exists must not be visible.
            if (QPushButton* b = button(list, name)) {
                EXPECT_FALSE(b->isVisible()) << name;
            }
        }
        EXPECT_TRUE(button(list, "btRead")->isVisible());
        list->reject();
    });
    action("mnuHinnakirjad")->trigger();
    EXPECT_TRUE(seen);
}

// "Aruanded" / "Partnerite erihindade koond" keeps one summary window: the
// command again brings it forward, and after it is closed opens a new one.
TEST_F(PriceListMenuTest, TheSpecialPriceSummaryIsOneWindow) {
    companyOpen();
    QAction* koond = action("mnuPartneriteEriHindadeKoond1");
    ASSERT_NE(koond, nullptr);
    EXPECT_EQ(koond->text(), QStringLiteral("Partnerite erihindade koond"));
    // Reads the open windows afresh at each call, so the same lambda serves before and after the
    // close.
    const auto summaries = [this] {
        QList<zq::registers::TfmEriHinnadKoond*> out;
        for (QMdiSubWindow* sub : window->ClientArea()->subWindowList())
            if (auto* w = qobject_cast<zq::registers::TfmEriHinnadKoond*>(sub->widget()))
                out << w;
        return out;
    };
    koond->trigger();
    koond->trigger();
    ASSERT_EQ(summaries().size(), 1);
    zq::registers::TfmEriHinnadKoond* first = summaries().constFirst();
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Partnerite erihindade koond"));
    // The demo's two prices of Põhjala Puit hold today.
    EXPECT_EQ(first->findChild<QTableView*>(QStringLiteral("DBGrid1"))->model()->rowCount(), 2);
    // A QPointer turns null when its object is deleted, which makes the deletion checkable. The
    // plain pointer first must not be used after that.
    QPointer<QWidget> gone = first;
    // The parent is the MDI subwindow around the form; closing that is what the user does with the
    // window's own close button.
    first->parentWidget()->close();
    // A deferred delete waits for the event loop, which the test does not return to here, so it is
    // carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    koond->trigger();
    EXPECT_EQ(summaries().size(), 1);
}

} // namespace
} // namespace zq::test
