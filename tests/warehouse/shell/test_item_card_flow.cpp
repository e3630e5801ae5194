// A new item from Varuna's "Baasandmed" / "Artiklid" to the stock window:
// the card opens from "Lisa", the item gets its group, VAT rate, a
// property value, a supplier and a location on the card's pages and a
// generated barcode, is saved, copied by "Uus koopia" and found again in
// the list, whose "Laojääk" shows its stock.
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_keys.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/util/ee_codes.h"
#include "core/util/inifile.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "registers/fmartikkel.h"
#include "registers/fmartiklidlist.h"
#include "registers/fmartladukogused.h"
#include "warehouse/shell/varuna_itemcard.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace zq::test {
namespace {

// Drives the item windows through their own buttons and edits while they are modal: callbacks
// given to whenModal act on each window as it appears, note what they see in locals of the test,
// and the checks run once the triggering call has returned. Stored results are then read back with
// value, apart from the windows' datasets. The other tests check the hooks given to the cards and
// one installation setting. companyOpen has to come before any use of ladu, otsija, artVar or
// artDetails.
class ItemCardFlowTest : public LDokProgramTest {
protected:
    // Each call reads in a transaction of its own, so it sees what the windows have committed and
    // not what still stands in their datasets.
    QVariant value(const QString& sql) {
        zq::db::Transaction tr(zq->GetFirmaBaas());
        return zq::db::selectValue(tr, sql);
    }
    // Typed as the user types it (the text replaced), then Enter.
    static void typeAndEnter(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        // The old text is deleted by a key of its own, so an empty new text, for which keyClicks
        // types nothing, still clears the edit.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // A row of a page's dataset, posted.
    static void addRow(zq::db::DataSet& ds, const std::vector<std::pair<const char*, QString>>& texts) {
        // setText takes the value in the form a user would write it, so one helper serves ids,
        // codes and a number with a decimal comma alike.
        ds.insert();
        for (const auto& [field, text] : texts)
            ds.fieldByName(QString::fromLatin1(field)).setText(text);
        ds.post();
    }
};

TEST_F(ItemCardFlowTest, ANewItemIsMadeOnTheCardCopiedAndFoundInTheList) {
    TfmMainLadu& w = companyOpen();
    w.setWindowServices(&set.services);
    ladu->SetEANGenerator(474000000009);
    ladu->RefreshBaseData(true);
    // The first callable answers the workstation's warehouse preference as text, here 1; the stock
    // list is later expected to be located on that same value.
    w.setItemCardHooks(zq::warehouse::makeItemCardHooks(
        set.services, *otsija, [] { return QStringLiteral("1"); }, [] { return 0; }));
    QStringList stockShown;
    // Stands in for the pick list's window: it notes the caption and the value to stand on, joined
    // by a bar, and returns false with both output strings untouched.
    otsija->SimplePickList = [&](const zq::lookup::TSimplePickRequest& request, QString&, QString&) {
        stockShown << request.caption + u'|' + request.locateValue;
        return false;
    };
    // The ids are looked up from demo rows instead of being written in, so the test does not hang
    // on the numbers those rows happen to have.
    const QString kmId =
        value(QStringLiteral("SELECT KM_ID FROM ARTIKKEL WHERE ART_ID = 'VIHIK'")).toString();
    const QString partId = value(QStringLiteral("SELECT MIN(PART_ID) FROM PARTNER")).toString();
    const QString tyypId =
        value(QStringLiteral("SELECT ART_VAR_TYYP_ID FROM ART_VAR_TYYBID WHERE ART_VAR_TYYP_NIMI = 'Pikkus'"))
            .toString();

    // Two earlier copies' codes are taken: the new copy is the third.
    {
        zq::db::Transaction tr(zq->GetFirmaBaas());
        for (const char* code : {"TAHVEL_0", "TAHVEL_1"}) {
            zq::db::Query q(
                tr, QStringLiteral("INSERT INTO ARTIKKEL (ART_ID, NIMI, LADUSTATUD) VALUES (:A, 'x', 1)"));
            q.setParam(QStringLiteral("A"), QString::fromLatin1(code));
            q.execute();
        }
        // Without the commit the card, which reads outside this transaction, would not see the two
        // codes and the copy would not be pushed on to TAHVEL_2.
        tr.commit();
    }
    // The callbacks below capture these by reference and fill them while open->trigger() runs; the
    // checks after it read them.
    QString cardTitle, barcode;
    QStringList found;
    bool listSeen = false;
    // An ASSERT in here leaves only this lambda, not the test. A step broken off early shows up
    // afterwards, for instance as a barcode that is not 13 characters long.
    const auto cardStep = [&](QWidget* shown) {
        auto* card = qobject_cast<zq::registers::TfmArtikkel*>(shown);
        ASSERT_NE(card, nullptr);
        cardTitle = card->windowTitle();
        // Within the screen, its buttons in reach, each key one command's.
        const QRect screen = card->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(card->frameGeometry()))
            << card->frameGeometry().width() << "x" << card->frameGeometry().height() << " on "
            << screen.width() << "x" << screen.height();
        for (const char* button : {"btOk", "btCancel"}) {
            auto* b = child<QPushButton>(*card, QString::fromLatin1(button));
            EXPECT_TRUE(QRect(card->mapToGlobal(QPoint()), card->size())
                            .contains(QRect(b->mapToGlobal(QPoint()), b->size())))
                << button;
        }
        EXPECT_EQ(sharedKeys(*card), QStringList());
        // The card edits the data module's own item dataset, so fields set through this reference
        // are the card's fields.
        zq::db::QueryDataSet& item = ladu->quArtiklid();
        ASSERT_EQ(item.state(), zq::db::DataSetState::Insert);
        // Kept open over "Salvesta": the pages' rows need the saved item.
        child<QCheckBox>(*card, QStringLiteral("cbSalvestamiselEiSulge"))->click();
        typeAndEnter(child<QLineEdit>(*card, QStringLiteral("dbedART_ID")), QStringLiteral("TAHVEL"));
        typeAndEnter(child<QLineEdit>(*card, QStringLiteral("dbedNIMI")), QStringLiteral("Kriidi tahvel"));
        // The code and name are typed into their edits above; these four go straight into the
        // dataset, with the VAT rate taken over from the demo item VIHIK.
        for (const auto& [field, text] :
             {std::pair{"ART_G_ID", QStringLiteral("1")}, std::pair{"KM_ID", kmId},
              std::pair{"YHIK", QStringLiteral("tk")}, std::pair{"LADUSTATUD", QStringLiteral("1")}})
            item.fieldByName(QString::fromLatin1(field)).setText(text);
        child<QPushButton>(*card, QStringLiteral("btOk"))->click();
        // Everything further down clicks on this card, so the step ends here if the save closed
        // it.
        ASSERT_TRUE(card->isVisible());
        ASSERT_EQ(item.value(QStringLiteral("ART_ID")).toString().trimmed(), QStringLiteral("TAHVEL"));

        auto* tabs = child<QTabWidget>(*card, QStringLiteral("PageControl1"));
        // A page is brought to the front before its dataset gets a row, as a user would do it, so
        // whatever the card does on a page change has happened by then.
        const auto show = [&](const char* name) {
            tabs->setCurrentWidget(child<QWidget>(*card, QString::fromLatin1(name)));
        };
        show("tsLisaomadused");
        // Typed with a decimal comma, "12,5"; the stored number is read back below as 12.5000.
        addRow(artVar->quArtVarValues(),
               {{"ART_VAR_TYYP_ID", tyypId}, {"ART_VAR_VALUE_IO", QStringLiteral("12,5")}});
        show("tsTarnijad");
        // Only the partner is given. The stored row is later found with POHIHANKIJA = 1, so a
        // first supplier becomes the main one by itself, and the first location below gets
        // POHIKOHT = 1 in the same way.
        addRow(artDetails->quArtHankijad(), {{"PART_ID", partId}});
        show("tsLaokohad");
        addRow(artDetails->quArtLaoKohad(),
               {{"OMA_LADU_ID", QStringLiteral("1")}, {"LAOKOHT_KOOD", QStringLiteral("A-01")}});
        child<QToolButton>(*card, QStringLiteral("btGenArtJoonKood"))->click();
        // Taken from the dataset before the second save, so that the stored row can be compared
        // with it at the end.
        barcode = item.value(QStringLiteral("JOON_KOOD")).toString().trimmed();
        child<QPushButton>(*card, QStringLiteral("btOk"))->click();

        // The copy is a new item of its own under the first free code.
        child<QPushButton>(*card, QStringLiteral("btUusKoopia"))->click();
        // The box is clicked a second time to take the tick away, so that the next btOk closes the
        // card; the list's click on btLias can only return once it has.
        child<QCheckBox>(*card, QStringLiteral("cbSalvestamiselEiSulge"))->click();
        child<QPushButton>(*card, QStringLiteral("btOk"))->click();
    };
    whenModal([&](QWidget* dlg) {
        if (auto* list = qobject_cast<zq::registers::TfmArtiklidList*>(dlg)) {
            listSeen = true;
            // Registered before the click on btLias, since that click does not return until the
            // card it opens is closed.
            whenModal(cardStep, list);
            QTest::mouseClick(child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
            // Just the beginning of the codes is given, and the search is expected to bring TAHVEL
            // and the three codes that continue it.
            child<QLineEdit>(*list, QStringLiteral("edKood"))->setText(QStringLiteral("TAHVEL"));
            QTest::mouseClick(child<QPushButton>(*list, QStringLiteral("btOtsi")), Qt::LeftButton);
            zq::db::DataSet& ds = *list->GetDataSet();
            for (ds.first(); !ds.eof(); ds.next())
                found << ds.value(QStringLiteral("ART_ID")).toString().trimmed();
            // The loop leaves the dataset at its end, while btArtLaoJaagid works on the current
            // row, so the item is located again first.
            ds.locate(QStringLiteral("ART_ID"), QStringLiteral("TAHVEL"));
            QTest::mouseClick(child<QPushButton>(*list, QStringLiteral("btArtLaoJaagid")), Qt::LeftButton);
            // Closing the list lets the trigger call outside return.
            list->reject();
        }
    });
    QAction* open = w.findChild<QAction*>(QStringLiteral("Artiklid1"));
    ASSERT_NE(open, nullptr);
    // The ampersand marking the menu's access key is removed from a copy of the text; the action
    // keeps its own.
    EXPECT_EQ(open->text().remove(u'&'), QStringLiteral("Artiklid"));
    open->trigger();
    // Tells apart a command that opened no list from a list in which nothing was found.
    EXPECT_TRUE(listSeen);
    EXPECT_EQ(cardTitle, QStringLiteral("Artikkel"));
    // Has to be 13 before it is split: the check digit is worked out anew from the first 12
    // characters and must give the whole code back.
    ASSERT_EQ(barcode.size(), 13);
    EXPECT_EQ(zq::util::AppendGtinCheckDigit(barcode.left(12)), barcode);
    EXPECT_EQ(found, (QStringList{QStringLiteral("TAHVEL"), QStringLiteral("TAHVEL_0"),
                                  QStringLiteral("TAHVEL_1"), QStringLiteral("TAHVEL_2")}));
    EXPECT_EQ(stockShown, QStringList{QStringLiteral("Artikli 'TAHVEL' laojäägid|1")});
    // What the pages added is stored with the item, the copy keeps its group.
    struct Case {
        const char* sql;
        const char* expected;
    };
    // The copy takes the group and the supplier with it but not the barcode. COALESCE turns the
    // missing barcode into "-", so that a null is not mistaken for an empty text or a row that was
    // not found.
    const Case cases[] = {
        {"SELECT ART_G_ID FROM ARTIKKEL WHERE ART_ID = 'TAHVEL'", "1"},
        {"SELECT ART_G_ID FROM ARTIKKEL WHERE ART_ID = 'TAHVEL_2'", "1"},
        {"SELECT CAST(ART_VAR_VALUE_1 AS VARCHAR(20)) FROM ART_VAR_VALUES WHERE ART_ID = 'TAHVEL'",
         "12.5000"},
        {"SELECT COUNT(*) FROM ART_HANKIJAD WHERE ART_ID = 'TAHVEL' AND POHIHANKIJA = 1", "1"},
        {"SELECT LAOKOHT_KOOD FROM ART_LAOKOHAD WHERE ART_ID = 'TAHVEL' AND POHIKOHT = 1", "A-01"},
        {"SELECT COUNT(*) FROM ART_HANKIJAD WHERE ART_ID = 'TAHVEL_2'", "1"},
        {"SELECT COALESCE(JOON_KOOD, '-') FROM ARTIKKEL WHERE ART_ID = 'TAHVEL_2'", "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(value(QString::fromLatin1(c.sql)).toString().trimmed(), QString::fromLatin1(c.expected))
            << c.sql;
    EXPECT_EQ(
        value(QStringLiteral("SELECT JOON_KOOD FROM ARTIKKEL WHERE ART_ID = 'TAHVEL'")).toString().trimmed(),
        barcode);
}

// The hooks the start-up gives the cards: the preference's warehouse as a
// number, and "Min.laojääk"'s window fixed to the item, starting new rows
// in that warehouse, handing back the minimums' total.
TEST_F(ItemCardFlowTest, TheCardsHooksReadTheWorkstationsWarehouseAndOpenTheQuantitiesWindow) {
    companyOpen();
    // Spaces around the number are ignored, so " 2 " gives 2; a text that is not a number gives
    // -1.
    const struct {
        const char* text;
        int id;
    } cases[] = {{"1", 1}, {" 2 ", 2}, {"Keskladu", -1}, {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(zq::warehouse::defaultLaduIdOf(QString::fromLatin1(c.text)), c.id) << c.text;
    // Captured by reference and asked again at each call: after the change to "pood" the same
    // hooks object answers -1 without being made anew.
    QString preference = QStringLiteral("1");
    const std::unique_ptr<zq::registers::TArtikkelCardHooks> made = zq::warehouse::makeItemCardHooks(
        set.services, *otsija, [&preference] { return preference; }, [] { return 0; });
    zq::registers::TArtikkelCardHooks& hooks = *made;
    EXPECT_EQ(hooks.DefaultLadu(), QStringLiteral("1"));
    EXPECT_EQ(hooks.DefaultLaduId(), 1);
    preference = QStringLiteral("pood");
    EXPECT_EQ(hooks.DefaultLaduId(), -1);
    preference = QStringLiteral("2");
    // Asked before the window opens and again from inside the callback, so both answers of the
    // hook are covered.
    EXPECT_FALSE(hooks.ArtLaduKogusedOpen());
    QString title;
    int defaultLadu = 0;
    bool openWhileShown = false;
    QString shownClass;
    whenModal([&](QWidget* w) {
        // Noted before the cast, so that if some other window appears the failure names its class.
        shownClass = QString::fromLatin1(w->metaObject()->className());
        if (auto* list = qobject_cast<zq::registers::TfmArtLaduKogused*>(w)) {
            title = list->windowTitle();
            defaultLadu = list->DefaultOmaLaduId;
            openWhileShown = hooks.ArtLaduKogusedOpen();
            QTest::mouseClick(child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
        }
        // Closes whatever is still open, an unexpected window included, since EditArtLaduKogused
        // would otherwise not return.
        if (w->isVisible())
            w->close();
    });
    // An output argument: the call returns true and leaves the sum of the minimums here.
    zq::Decimal total;
    EXPECT_TRUE(hooks.EditArtLaduKogused(QStringLiteral("VIHIK"), QStringLiteral("Vihik"),
                                         QStringLiteral("tk"), total));
    EXPECT_EQ(shownClass, QStringLiteral("zq::registers::TfmArtLaduKogused"));
    EXPECT_EQ(title, QStringLiteral("Artikkel-Ladu kogused - VIHIK - Vihik"));
    // The preference was "2" when the window opened, not the "1" the hooks were made with.
    EXPECT_EQ(defaultLadu, 2);
    EXPECT_TRUE(openWhileShown);
    // Brought to four decimals so that its text can be compared with the one the database gives
    // for the sum.
    EXPECT_EQ(total.rescaled(4).toString(),
              value(QStringLiteral("SELECT CAST(SUM(MIN_KOGUS) AS VARCHAR(30)) FROM ART_LADU_KOGUS "
                                   "WHERE ART_ID = 'VIHIK'"))
                  .toString());
}

// The picture-maintenance role is one setting of the installation, which
// the items list and the card read from the main data module.
TEST_F(ItemCardFlowTest, ThePictureRoleNameComesFromTheInstallationsSettings) {
    // Written before companyOpen, so the setting is in place when the main data module reads it;
    // the spaces around the name are there to be trimmed off.
    zq::util::TUTF8IniFile(iniPath).WriteString(QStringLiteral("Main"), QStringLiteral("PictureRoleName"),
                                                QStringLiteral(" PILDIHALDUR "));
    companyOpen();
    EXPECT_EQ(zq->PictureRoleName, QStringLiteral("PILDIHALDUR"));
}

} // namespace
} // namespace zq::test
