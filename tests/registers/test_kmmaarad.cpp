/*
 * Drives the VAT rate list, and the central list it opens for adding, against a company database
 * and a central one. The fixture seeds both and puts two data modules into the shared services
 * before a window is built from them. A case then shows the list, arms a handler for the modal
 * window, scripts the answer to the expected question and only then clicks, since the click does
 * not return until the modal window is closed. Outcomes are read from the grid, from the recorded
 * dialogs and, past the window, from the company's KM_MAARAD table.
 */
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmkmmaaradlist.h"
#include "registers/register_list.h"
#include "registers/register_menu.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/mouse_events.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmKMMaaradLisamiseksList;
using zq::registers::TfmKMMaaradList;
using zq::util::DialogAnswer;

// The company holds the Estonian rates 1, 2, 4, 5, 6 and 900 (the demo's,
// its rate for the VAT return's annex and the standard rate) with 1 as the default; the central set adds two
// Finnish rates, the one of the Åland sub-region a default there, and the company lacks the zero-rate class.
class VatRates : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // Both rows carry ids the company does not use, so a copied rate can be looked up there by
        // its central id. The first fills every column the add has to carry over; the second
        // leaves class default, sub-region and comment out of play.
        execAsOwner(
            sysCentral,
            {QStringLiteral(
                 "INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR, VAT_CLASS, "
                 "VAT_SUBREGION_ID, KOMMENT, KASUTA_VAIKIMISI) VALUES (7, 'FI-AX', 'Ahvenamaa 0%', "
                 "'FI', 0, 0, 'ZERO', 1, 'Ahvenamaa erikord', 1)"),
             QStringLiteral(
                 "INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR, VAT_CLASS, "
                 "KASUTA_VAIKIMISI) VALUES (8, 'FI255', 'Soome 25,5%', 'FI', 0, 25.5, 'STANDARD', 0)")});
        // The entries lose their code before the rates are deleted, otherwise they would name
        // rates that are gone. Both statements must list the same six codes. With the ZERO class
        // removed, finding it later shows that an add brought it in.
        execAsOwner(
            sysFirma,
            {QStringLiteral("DELETE FROM VAT_CLASSES WHERE VAT_CLASS = 'ZERO'"),
             // The demo company's rates the cases are about are 24 %, 22 %, 9 %, 0 %
             // and exempt; its 13 %, 5 %, other 0 % and Finnish codes stand aside.
             // The entries that carry one of them (the export sales) keep no code.
             QStringLiteral("UPDATE KANDE_READ SET KM_KOOD = NULL WHERE KM_KOOD IN ('13', '5', '0-EL-KAUP', "
                            "'0-EL-TEEN', '0-EKSPORT', 'FI14')"),
             QStringLiteral("DELETE FROM KM_MAARAD WHERE KOOD IN ('13', '5', '0-EL-KAUP', '0-EL-TEEN', "
                            "'0-EKSPORT', 'FI14')")});
        // The second module is built on the first, so the order is fixed. The services only get
        // raw pointers; the fixture stays the owner. Both must be set before showList passes the
        // services to a window.
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
    }
    // Undoes SetUp backwards: the services drop their pointers before the objects die, the module
    // built on the other goes before it, and the base part comes last.
    void TearDown() override {
        set.services.dmLaduMainData = nullptr;
        set.services.dmPartnerData = nullptr;
        ladu.reset();
        partners.reset();
        RegisterTest::TearDown();
    }
    // The caller owns the window. Held as a local of a case it is destroyed at the end of the test
    // body, before TearDown takes away the modules its services point to.
    std::unique_ptr<TfmKMMaaradList> showList(int mode = zq::registers::kModeEditable) {
        auto list =
            std::make_unique<TfmKMMaaradList>(set.services, zq(), nullptr, &dm->trBaasAndmed(), true, mode);
        showWindow(*list);
        return list;
    }
    // Chooses the central rate by its code in the list "&Lisa" opens.
    void chooseCentral(const QString& code, const QString& expectedCountry = {}) {
        // Only arms the handler; the list opens on the click the case makes afterwards. The
        // capture is by value because by then this method has returned and the caller's temporary
        // strings no longer exist.
        whenModal([=](QWidget* w) {
            auto* central = qobject_cast<TfmKMMaaradLisamiseksList*>(w);
            // A failed ASSERT leaves just this handler, not the case that armed it.
            ASSERT_NE(central, nullptr);
            EXPECT_EQ(zq::test::child<QLineEdit>(*central, QStringLiteral("edRiigiKood"))->text(),
                      expectedCountry);
            // Typed into the edit, then the search button clicked (the
            // modal window does not take the keyboard focus offscreen).
            typeText(zq::test::child<QLineEdit>(*central, QStringLiteral("edKood")), code);
            QTest::mouseClick(zq::test::child<QPushButton>(*central, QStringLiteral("btOtsi")),
                              Qt::LeftButton);
            // One row must remain, so that OK takes this rate and not another one the search let
            // through.
            EXPECT_EQ(column(*central, QStringLiteral("KOOD")), QStringList{code});
            QTest::mouseClick(zq::test::child<QPushButton>(*central, QStringLiteral("btOk")), Qt::LeftButton);
        });
    }
    QVariant companyValue(const QString& sql) { return selectAsOwner(sysFirma, sql); }
    // The ids of the company's default rates as text, sorted so that a case can compare them with
    // a fixed list: "1" at the start, "1" and "7" once the Finnish default is added, an empty list
    // if no rate is a default.
    QStringList defaults() {
        QStringList ids;
        // A transaction of its own, not the list's. It is declared before the query, so the query
        // is destroyed first.
        zq::db::Transaction tr(sysFirma);
        tr.start();
        zq::db::Query q(
            tr, QStringLiteral("SELECT KM_ID FROM KM_MAARAD WHERE KASUTA_VAIKIMISI <> 0 ORDER BY KM_ID"));
        q.open();
        while (q.next())
            ids << q.value(0).toString();
        return ids;
    }
    // Declared in the order of construction: members are destroyed in reverse, which keeps the
    // first module alive as long as the second one.
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
};

// Each search starts with Enter in one edit, and the edits of earlier searches are cleared first,
// because a leftover text could narrow the next result too.
TEST_F(VatRates, TheListOrdersByKindAndRateAndSearchesCodeNameAndCountry) {
    auto list = showList();
    // The demo's Latvian rate of its distance sale comes after the own country's.
    EXPECT_EQ(
        column(*list, QStringLiteral("KOOD")),
        (QStringList{QStringLiteral("24"), QStringLiteral("22"), QStringLiteral("9"), QStringLiteral("9-ee"),
                     QStringLiteral("0"), QStringLiteral("MV"), QStringLiteral("LV-PVN21")}));
    // The code is matched from its beginning: "2" finds 24 and 22, but not LV-PVN21, which has a 2
    // further on.
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("2"));
    EXPECT_EQ(column(*list, QStringLiteral("KOOD")),
              (QStringList{QStringLiteral("24"), QStringLiteral("22")}));
    zq::test::child<QLineEdit>(*list, QStringLiteral("edKood"))->clear();
    // The apostrophe has to reach the search as a plain character. No name contains this text, so
    // the grid is empty, and the check on the messages below shows that no error was reported
    // either.
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("d'Arc"));
    EXPECT_TRUE(column(*list, QStringLiteral("KOOD")).isEmpty());
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("maksuvaba"));
    EXPECT_EQ(column(*list, QStringLiteral("KOOD")), QStringList{QStringLiteral("MV")});
    zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi"))->clear();
    // Finnish rates exist in the central set alone after SetUp, so an empty grid also shows that
    // this list reads the company's rates.
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edRiigiKood")), QStringLiteral("fi"));
    EXPECT_TRUE(column(*list, QStringLiteral("KOOD")).isEmpty());
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    // Rates are neither changed nor deleted here.
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btLias"))->isEnabled());
}

// DE gets the lower id and is inserted before AT, so the expected AT, DE, LV can come neither from
// the ids nor from the order of insertion. The six EE rows in front are the company's own rates.
TEST_F(VatRates, TheOwnCountryComesFirstThenTheOthersByCode) {
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR) "
                                "VALUES (50, 'DE19', 'Saksa 19%', 'DE', 0, 19)"),
                 QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, KM_LIIK, MAAR) "
                                "VALUES (51, 'AT20', 'Austria 20%', 'AT', 0, 20)")});
    // Shown after the inserts, so that the rows are there when the list reads them.
    auto list = showList();
    EXPECT_EQ(column(*list, QStringLiteral("RIIGI_KOOD")),
              (QStringList{QStringLiteral("EE"), QStringLiteral("EE"), QStringLiteral("EE"),
                           QStringLiteral("EE"), QStringLiteral("EE"), QStringLiteral("EE"),
                           QStringLiteral("AT"), QStringLiteral("DE"), QStringLiteral("LV")}));
}

// The central rate is a default in its own set, which is why the add goes on to ask whether it
// should become one here. The case follows the copy into the rate, its sub-region and its class,
// and then back to the window.
TEST_F(VatRates, AddingCopiesTheCentralRateWithItsSubregionAndClassAndOffersTheDefault) {
    auto list = showList();
    chooseCentral(QStringLiteral("FI-AX"));
    // The second argument is a fragment of the expected question; the full wording is compared
    // below.
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("riigis 'Soome'"));
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    // An ASSERT, because front() on an empty list is not allowed.
    ASSERT_EQ(dialogs.Questions().size(), 1);
    // The rate is described by its name, country and sub-region; a rate without a sub-region ends
    // after the country, as in 'Käibemaks 9%: EE'.
    EXPECT_EQ(dialogs.Questions().front(),
              QStringLiteral("Paneme käibemaksumäära 'Ahvenamaa 0%: FI, Ahvenamaa' riigis 'Soome' vaikimisi "
                             "kasutatavaks?"));
    // Joining the columns checks them all at once: in SQL a NULL in a concatenation makes the
    // whole result NULL, so a single column that was not copied fails the comparison.
    EXPECT_EQ(
        companyValue(QStringLiteral("SELECT KOOD || '/' || KM_NIMI || '/' || VAT_CLASS || '/' || "
                                    "VAT_SUBREGION_ID || '/' || KOMMENT || '/' || KASUTA_VAIKIMISI FROM "
                                    "KM_MAARAD WHERE KM_ID = 7"))
            .toString(),
        QStringLiteral("FI-AX/Ahvenamaa 0%/ZERO/1/Ahvenamaa erikord/1"));
    // The id 1 copied with the rate must lead to a name in the company's own table of sub-regions.
    EXPECT_EQ(companyValue(
                  QStringLiteral("SELECT VAT_SUBREGION_NAME FROM VAT_SUBREGIONS WHERE VAT_SUBREGION_ID = 1"))
                  .toString(),
              QStringLiteral("Ahvenamaa"));
    EXPECT_EQ(
        companyValue(QStringLiteral("SELECT COUNT(*) FROM VAT_CLASSES WHERE VAT_CLASS = 'ZERO'")).toInt(), 1);
    // The sub-region's default does not take the Estonian one's place.
    EXPECT_EQ(defaults(), (QStringList{QStringLiteral("1"), QStringLiteral("7")}));
    // Asked of the module in the services, not of the window: the new rate has to be known there
    // too.
    EXPECT_EQ(ladu->GetKMKood(7), QStringLiteral("FI-AX"));
    // The list stands on the added rate after it has been read again.
    EXPECT_EQ(list->GetDataSet()->value(QStringLiteral("KM_ID")).toInt(), 7);
}

// Runs the same add twice, declined and then accepted. The id 4 is the company's own row
// throughout, so a changed name under that id means the row was overwritten in place.
TEST_F(VatRates, AddingARateTheCompanyHasAsksBeforeOverwritingAndKeepsItsId) {
    // Gives the central rate a different name; with equal names a skipped overwrite could not be
    // told from a done one.
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE KM_MAARAD SET KM_NIMI = 'Vähendatud 9%' WHERE KM_ID = 4")});
    auto list = showList();
    chooseCentral(QStringLiteral("9"));
    // The question names the rate as the company has it, with the old name.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Käibemaksumäär 'Käibemaks 9%: EE' on juba olemas."));
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_EQ(companyValue(QStringLiteral("SELECT KM_NIMI FROM KM_MAARAD WHERE KM_ID = 4")).toString(),
              QStringLiteral("Käibemaks 9%"));
    // The handler is armed again because the second click opens the central list anew.
    chooseCentral(QStringLiteral("9"));
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas kirjutame üle?"));
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    EXPECT_EQ(companyValue(QStringLiteral("SELECT KM_NIMI FROM KM_MAARAD WHERE KM_ID = 4")).toString(),
              QStringLiteral("Vähendatud 9%"));
    // An overwrite that inserted a second row would give 2 here.
    EXPECT_EQ(companyValue(QStringLiteral("SELECT COUNT(*) FROM KM_MAARAD WHERE KOOD = '9'")).toInt(), 1);
    EXPECT_EQ(defaults(), QStringList{QStringLiteral("1")}); // a central rate that is no default stays none
}

// Of the Estonian rates one is the default: choosing id 4 must also take the mark from id 1, so
// the list of defaults is "4" and not "1" and "4".
TEST_F(VatRates, MakingARateTheDefaultMovesTheCountrysDefault) {
    auto list = showList();
    // The button works on the current row. If the row were not found, the click would change some
    // other rate, hence the ASSERT.
    ASSERT_TRUE(list->GetDataSet()->locate(QStringLiteral("KOOD"), QStringLiteral("9")));
    dialogs.Answer(DialogAnswer::Ok,
                   QStringLiteral("Paneme käibemaksumäära 'Käibemaks 9%: EE' riigis 'Eesti'"));
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btKasutaVaikimisi")),
                      Qt::LeftButton);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    EXPECT_EQ(defaults(), QStringList{QStringLiteral("4")});
    EXPECT_EQ(list->GetDataSet()->value(QStringLiteral("KM_ID")).toInt(), 4);
    // Once more: it is the default already, nothing is asked or changed.
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btKasutaVaikimisi")),
                      Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("'Käibemaks 9%: EE' on juba vaikimisi kasutatav")});
    // The records cover the whole case: the one question is from the first click, so the second
    // click asked none.
    EXPECT_EQ(dialogs.Questions().size(), 1);
    // Cancelling the question changes nothing either.
    ASSERT_TRUE(list->GetDataSet()->locate(QStringLiteral("KOOD"), QStringLiteral("24")));
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Käibemaks 24%"));
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btKasutaVaikimisi")),
                      Qt::LeftButton);
    EXPECT_EQ(defaults(), QStringList{QStringLiteral("4")});
}

// The country is fixed by the caller of the list, not by the user, so the clear button must leave
// it alone and the central list must take it over.
TEST_F(VatRates, AFixedCountryStaysThroughClearingAndRestrictsTheCentralList) {
    auto list = showList();
    list->SetFixedCountry(QStringLiteral("FI"));
    EXPECT_FALSE(zq::test::child<QLineEdit>(*list, QStringLiteral("edRiigiKood"))->isEnabled());
    EXPECT_TRUE(list->windowTitle().endsWith(QStringLiteral(" FI")));
    // Puts something into the code edit for the clear button to remove; otherwise its effect could
    // not be seen.
    zq::test::child<QLineEdit>(*list, QStringLiteral("edKood"))->setText(QStringLiteral("X"));
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btPuhasta")), Qt::LeftButton);
    EXPECT_TRUE(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood"))->text().isEmpty());
    EXPECT_EQ(zq::test::child<QLineEdit>(*list, QStringLiteral("edRiigiKood"))->text(), QStringLiteral("FI"));
    whenModal([&](QWidget* w) {
        auto* central = qobject_cast<TfmKMMaaradLisamiseksList*>(w);
        ASSERT_NE(central, nullptr);
        // The two seeded Finnish rates, 25.5 before 0, and none of the central Estonian ones.
        EXPECT_EQ(column(*central, QStringLiteral("KOOD")),
                  (QStringList{QStringLiteral("FI255"), QStringLiteral("FI-AX")}));
        // The central list only offers rates to choose from: adding and setting the default belong
        // to the company's list.
        EXPECT_TRUE(zq::test::child<QPushButton>(*central, QStringLiteral("btLias"))->isHidden());
        EXPECT_TRUE(zq::test::child<QPushButton>(*central, QStringLiteral("btKasutaVaikimisi"))->isHidden());
        QTest::mouseClick(zq::test::child<QPushButton>(*central, QStringLiteral("btCancel")), Qt::LeftButton);
    });
    // The handler above cancels, so no Finnish rate may reach the company.
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_EQ(companyValue(QStringLiteral("SELECT COUNT(*) FROM KM_MAARAD WHERE RIIGI_KOOD = 'FI'")).toInt(),
              0);
}

// A rate asked for a country (an item without a rate there) is picked from
// that country's rates only; without a country the list is free.
TEST_F(VatRates, TheBrokersPickHoldsTheListToTheAskedCountry) {
    zq::lookup::TdmOtsija broker(zq());
    zq::registers::installKMMaarPickers(broker, set.services);
    // The text after the colon is the country: "0:fi" gives FI in capitals and locks the edit.
    // Without a colon, or with nothing after it as in "1:", the edit is empty and open to typing.
    const struct {
        const char* argument;
        const char* country;
        bool countryEditable;
    } cases[] = {{"0:fi", "FI", false}, {"0", "", true}, {"1:", "", true}};
    for (const auto& c : cases) {
        // Reset on each pass. If no list opened, the expectations in the handler would never run
        // and the pass would succeed unnoticed; the flag is checked at the end for that reason.
        bool shown = false;
        whenModal([&](QWidget* w) {
            auto* list = qobject_cast<TfmKMMaaradList*>(w);
            ASSERT_NE(list, nullptr);
            shown = true;
            auto* riik = zq::test::child<QLineEdit>(*list, QStringLiteral("edRiigiKood"));
            EXPECT_EQ(riik->text(), QString::fromLatin1(c.country)) << c.argument;
            EXPECT_EQ(riik->isEnabled(), c.countryEditable) << c.argument;
            QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btCancel")),
                              Qt::LeftButton);
        });
        zq::ui::LookupRequest request;
        // A cancelled list yields an empty key.
        EXPECT_EQ(broker.Pick(QStringLiteral("PickKMMaar"), request, QString::fromLatin1(c.argument)),
                  QString());
        EXPECT_TRUE(shown) << c.argument;
    }
}

// The two buttons stay visible but disabled, while the change button is hidden here as it is in
// the editable mode.
TEST_F(VatRates, ReadOnlyModeOffersNeitherAddingNorTheDefault) {
    auto list = showList(zq::registers::kModeReadOnly);
    EXPECT_FALSE(zq::test::child<QPushButton>(*list, QStringLiteral("btLias"))->isEnabled());
    EXPECT_FALSE(zq::test::child<QPushButton>(*list, QStringLiteral("btKasutaVaikimisi"))->isEnabled());
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda"))->isHidden());
}

} // namespace
} // namespace zq::test
