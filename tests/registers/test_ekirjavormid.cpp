/*
 * Exercises the letter templates from three sides: listing them, linking transaction types to one,
 * and editing one. All three windows share the dataset quEKirjaVormid held by dokKirjad, and the
 * tests locate a row in it before they open the linking or editing window, because that row is the
 * template worked on. The fixture adds template 30, bound to the type OSA, before each test.
 * Changes that must reach the tables are checked with SQL run as the owner.
 */
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "ledger/doklog/dokkirjad.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmekirjavormid.h"
#include "registers/register_list.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/error_of.h"

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmEKirjaVorm;
using zq::registers::TfmEKirjaVormid;
using zq::registers::TfmEKirjaVormiTehLiigid;

class EKirjaVormid : public RegisterTest {
protected:
    // The base set-up has to run first because zq() and set come from it. After that the order
    // follows the references: ladu takes *partners, and dokKirjad takes *partners and later asks
    // ladu for a transaction.
    void SetUp() override {
        RegisterTest::SetUp();
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        // The lambda captures this and reads ladu only when it is called, so ladu must still exist
        // whenever dokKirjad asks for the transaction.
        dokKirjad = std::make_unique<zq::ledger::doklog::TdmDokKirjad>(
            zq(), *partners, [this]() -> zq::db::Transaction& { return ladu->trOtsiLDok(); });
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        // Beside the demo's "Arve" (bound to MYA) and its inactive reminder:
        // a template of the demo user's own, bound to the purchase invoice.
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO E_KIRJA_VORMID (E_KIRJA_VORM_ID, E_KIRJA_VORM_NIMI, "
                                    "E_KIRJA_VORM_KASUTAJA, SAAJA_E_POST, KIRJA_PEALKIRI) "
                                    "VALUES (30, 'Teine', 'DEMO', 'x@y.example', 'Arve nr ')"),
                     QStringLiteral("UPDATE TEH_LIIK SET E_KIRJA_VORM_ID = 30 WHERE TEH_LIIK_KOOD = 'OSA'")});
    }
    void TearDown() override {
        dokKirjad.reset();
        ladu.reset();
        partners.reset();
        RegisterTest::TearDown();
    }
    // Gives the display text of the dataset's current row, so the caller has to locate the row
    // first. It can differ from the stored value: an empty TEH_LIIGID shows as "(kõik)".
    QString shown(const char* field) {
        return dokKirjad->quEKirjaVormid().fieldByName(QString::fromLatin1(field)).displayText();
    }
    // Asks the table itself rather than the dataset. COALESCE turns a missing link into 0, so 0
    // means that the type is bound to no template.
    int boundTo(const char* tehLiik) {
        return selectAsOwner(sysFirma,
                             QStringLiteral("SELECT COALESCE(E_KIRJA_VORM_ID, 0) FROM TEH_LIIK "
                                            "WHERE TEH_LIIK_KOOD = :K"),
                             {{QStringLiteral("K"), QString::fromLatin1(tehLiik)}})
            .toInt();
    }
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
    std::unique_ptr<zq::ledger::doklog::TdmDokKirjad> dokKirjad;
};

TEST_F(EKirjaVormid, TheListShowsEmptyValuesByTheirMeaning) {
    TfmEKirjaVormid list(set.services, *dokKirjad, nullptr, &dokKirjad->trBaasAndmed(), true,
                         zq::registers::administratorOrOwnEmployeeMode(*dm));
    showWindow(list);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("E-kirja vormid"));
    EXPECT_TRUE(zq::test::child<QFrame>(list, QStringLiteral("Panel1"))->isHidden());
    EXPECT_EQ(
        column(list, QStringLiteral("E_KIRJA_VORM_NIMI")),
        (QStringList{QStringLiteral("Arve"), QStringLiteral("Meeldetuletus"), QStringLiteral("Teine")}));
    zq::db::QueryDataSet& ds = dokKirjad->quEKirjaVormid();
    const struct {
        const char* name;
        const char* user;
        const char* address;
        const char* types;
        const char* active;
    } cases[] = {{"Arve", "(kõik kasutajad)", "(vaikimisi)", "MYA", "Jah"},
                 {"Meeldetuletus", "(kõik kasutajad)", "(vaikimisi)", "(kõik)", "Ei"},
                 {"Teine", "DEMO", "x@y.example", "OSA", "Jah"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(ds.locate(QStringLiteral("E_KIRJA_VORM_NIMI"), QString::fromUtf8(c.name)));
        EXPECT_EQ(shown("E_KIRJA_VORM_KASUTAJA"), QString::fromUtf8(c.user)) << c.name;
        EXPECT_EQ(shown("SAAJA_E_POST"), QString::fromUtf8(c.address)) << c.name;
        EXPECT_EQ(shown("TEH_LIIGID"), QString::fromUtf8(c.types)) << c.name;
        EXPECT_EQ(shown("E_KIRJA_VORM_AKTIIVNE"), c.active[0] == 'J' ? dm->JahText : dm->EiText) << c.name;
    }
    // The loop ended on "Teine", and the result is taken from that current row, hence key 30.
    // Putting another case last would change both expected values.
    list.SetResult();
    EXPECT_EQ(list.ResultKey, QStringLiteral("30"));
    EXPECT_EQ(list.ResultName, QStringLiteral("Teine"));
    // A new template is active and no default; without a name it is refused.
    ds.append();
    EXPECT_EQ(ds.value(QStringLiteral("E_KIRJA_VORM_AKTIIVNE")).toInt(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("KASUTA_VAIKIMISI")).toInt(), 0);
    EXPECT_NE(ErrorOf([&] { ds.post(); }), "<no error>");
    // The refused post keeps the row in editing, so the name can be filled in and the same row
    // posted again.
    EXPECT_TRUE(ds.isEditing());
    ds.setValue(QStringLiteral("E_KIRJA_VORM_NIMI"), QStringLiteral("Uus"));
    ds.post();
    // The demo keeps its generator past its own rows.
    EXPECT_EQ(ds.value(QStringLiteral("E_KIRJA_VORM_ID")).toInt(), 3);
    EXPECT_EQ(shown("TEH_LIIGID"), QStringLiteral("(kõik)"));
}

TEST_F(EKirjaVormid, ATypeLinkedElsewhereMovesAndAHeldOneIsNotAddedAgain) {
    zq::db::QueryDataSet& ds = dokKirjad->quEKirjaVormid();
    ds.open();
    // The linking window is given no key: the row located here is the template that receives the
    // types.
    ASSERT_TRUE(ds.locate(QStringLiteral("E_KIRJA_VORM_ID"), 30));
    TfmEKirjaVormiTehLiigid links(set.services, nullptr, *dokKirjad, QStringLiteral("Seotud tehinguliigid:"));
    showWindow(links);
    EXPECT_FALSE(zq::test::child<QPushButton>(links, QStringLiteral("btMuuda"))->isEnabled());
    // MYA belongs to "Arve": binding it here moves it, and both templates
    // show their types as the database now holds them.
    EXPECT_TRUE(links.LisaTehLiik(QStringLiteral("MYA"), QStringLiteral("Müügiarve")));
    // The trailing space does not make it another code: the type is already held, so the call
    // returns false.
    EXPECT_FALSE(links.LisaTehLiik(QStringLiteral("MYA "), QStringLiteral("Müügiarve")));
    EXPECT_EQ(boundTo("MYA"), 30);
    EXPECT_EQ(boundTo("OSA"), 30);
    EXPECT_EQ(ds.value(QStringLiteral("TEH_LIIGID")).toString().split(QStringLiteral("; ")).size(), 2);
    // Reads template 1 while the cursor stays on 30, which the later check of TEH_LIIGID needs.
    // This is the stored value, so it is empty and not "(kõik)".
    EXPECT_EQ(ds.lookup(QStringLiteral("E_KIRJA_VORM_ID"), 1, QStringLiteral("TEH_LIIGID")).toString(),
              QString());
    // Deleting a row unbinds the type; no TEH_LIIK row goes.
    zq::db::QueryDataSet& t = dokKirjad->quEKirjaVormiTehLiigid();
    ASSERT_TRUE(t.locate(QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("OSA")));
    t.deleteRecord();
    dokKirjad->trBaasAndmed().commitRetaining();
    EXPECT_EQ(boundTo("OSA"), 0);
    EXPECT_EQ(ds.value(QStringLiteral("TEH_LIIGID")).toString(), QStringLiteral("MYA"));
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM TEH_LIIK WHERE TEH_LIIK_KOOD = 'OSA'"))
            .toInt(),
        1);
}

TEST_F(EKirjaVormid, ATagGoesIntoTheFieldOfItsButton) {
    zq::db::QueryDataSet& ds = dokKirjad->quEKirjaVormid();
    ds.open();
    ASSERT_TRUE(ds.locate(QStringLiteral("E_KIRJA_VORM_ID"), 30));
    // The window deletes itself when it closes.
    QPointer<TfmEKirjaVorm> window = new TfmEKirjaVorm(set.services, *dokKirjad, nullptr, &ds);
    TfmEKirjaVorm& form = *window;
    form.AfterConstruction();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The menu: three groups, the user's after a separator.
    const QList<QAction*> groups = form.tagMenu()->actions();
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0]->text(), QStringLiteral("Dokument"));
    EXPECT_EQ(groups[1]->menu()->actions().size(), 14);
    EXPECT_TRUE(groups[2]->menu()->actions().first()->isSeparator());
    EXPECT_EQ(groups[2]->menu()->actions().last()->text(), QStringLiteral("KAS_EPOST"));
    // A subject: the tag replaces the selected text of the edit.
    auto* subject = zq::test::child<QLineEdit>(form, QStringLiteral("edKIRJA_PEALKIRI"));
    ASSERT_EQ(subject->text(), QStringLiteral("Arve nr "));
    // Selects "Arve" out of "Arve nr ", so the tag takes the place of four characters and " nr "
    // stays.
    subject->setSelection(0, 4);
    // The click makes the subject the target and brings up the menu; the test hides the menu and
    // passes the tag text directly.
    form.bTekstKirjalAddTagClick(4);
    form.tagMenu()->hide();
    // The ampersand is Qt's shortcut mark in action texts and must not end up in the tag.
    form.DoAddTagFromMenu(QStringLiteral("&DOK_TEG_NIMI"));
    EXPECT_EQ(subject->text(), QStringLiteral("<#DOK_TEG_NIMI#> nr "));
    // A private person's text in the third language: button 9.
    auto* memo = zq::test::child<QPlainTextEdit>(form, QStringLiteral("meTEKST_KIRJAL_ERA_3"));
    form.bTekstKirjalAddTagClick(9);
    form.tagMenu()->hide();
    form.DoAddTagFromMenu(QStringLiteral("DOK_FAILI_NIMI"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("<#DOK_FAILI_NIMI#>"));
    EXPECT_TRUE(ds.isEditing());
    ds.post();
    dokKirjad->trBaasAndmed().commitRetaining();
    // The update stamps who changed the template.
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral(
                                          "SELECT KIRJA_PEALKIRI || '|' || TEKST_KIRJAL_ERA_3 || '|' || "
                                          "TRIM(LAST_MOD_BY) FROM E_KIRJA_VORMID WHERE E_KIRJA_VORM_ID = 30"))
                  .toString(),
              QStringLiteral("<#DOK_TEG_NIMI#> nr |<#DOK_FAILI_NIMI#>|DEMO"));
    form.close();
    // No event loop runs here to carry out the deferred deletion, so it is delivered by hand
    // before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

} // namespace
} // namespace zq::test
