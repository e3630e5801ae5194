// The stock-location and quantity windows over the demo company: the
// quantity table's bulk actions with their item choice and quantity
// question, the list fixed to one item, the location register and its
// picker, and the location-move window.
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "ledger/ladumaindata/dmlaokohasiirdamine.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmartiklidlisaladukog.h"
#include "registers/fmartladukogused.h"
#include "registers/fmartladukysikogused.h"
#include "registers/fmlaokohad.h"
#include "registers/fmlaokohasiirdamine.h"
#include "registers/register_list.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "ui/framework/lookup_request.h"
#include "warehouse/maindata/otsijaladu.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::registers;
using zq::util::DialogAnswer;

// Each test gets both data modules built anew over the demo company. The fixture owns them through
// unique_ptr, while the windows only get the raw pointers in set.services, so a window must be
// gone before TearDown runs. Warehouse 2 is added here so that a test can tell the rows of one
// warehouse from those of another.
class StockLocWindows : public RegisterTest {
protected:
    // The base goes first because zq() and set come from it, and partners goes before ladu because
    // the stock module is constructed with a reference to it.
    void SetUp() override {
        RegisterTest::SetUp();
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq());
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        execAsOwner(sysFirma,
                    {QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (2, 'Kõrvalladu')")});
    }
    // The reverse of SetUp: ladu was given a reference to partners, so it goes first, and the base
    // closes down last.
    void TearDown() override {
        ladu.reset();
        partners.reset();
        RegisterTest::TearDown();
    }
    zq::db::Transaction& tr() { return dm->trBaasAndmed(); }
    // MARKER only an order quantity in warehouse 2, VIHIK a minimum in both,
    // PLIIATS both quantities in warehouse 1.
    void seedKogused() {
        // The table is emptied first, so each case of a loop starts from the same four rows
        // whatever the case before it left. A column not named in an INSERT stays empty and comes
        // out as "-" in stored().
        execAsOwner(
            sysFirma,
            {QStringLiteral("DELETE FROM ART_LADU_KOGUS"),
             QStringLiteral("INSERT INTO ART_LADU_KOGUS (ART_ID, LADU_ID, MIN_KOGUS, OSTU_KOGUS) VALUES "
                            "('PLIIATS', 1, 20, 100)"),
             QStringLiteral(
                 "INSERT INTO ART_LADU_KOGUS (ART_ID, LADU_ID, MIN_KOGUS) VALUES ('VIHIK', 1, 10)"),
             QStringLiteral("INSERT INTO ART_LADU_KOGUS (ART_ID, LADU_ID, MIN_KOGUS) VALUES ('VIHIK', 2, 4)"),
             QStringLiteral(
                 "INSERT INTO ART_LADU_KOGUS (ART_ID, LADU_ID, OSTU_KOGUS) VALUES ('MARKER', 2, 7)")});
    }
    // Every row as item/warehouse=min,order ("-" for an empty quantity).
    QStringList stored() {
        // A separate read-committed transaction sees only committed rows. A change still pending
        // in the list's own transaction would therefore be absent here and fail the comparison.
        zq::db::Transaction t(sysFirma, {zq::db::Isolation::ReadCommitted, true});
        zq::db::Query q(t, QStringLiteral("SELECT ART_ID, LADU_ID, MIN_KOGUS, OSTU_KOGUS FROM ART_LADU_KOGUS "
                                          "ORDER BY ART_ID, LADU_ID"));
        q.open();
        QStringList rows;
        // Going through double drops trailing zeros, so 1.50 and 1.5 both read "1.5" and the
        // expected texts don't depend on the column's scale. An empty value gives "-", which keeps
        // it apart from a stored 0.
        const auto num = [](const QVariant& v) {
            const auto d = zq::Decimal::fromVariant(v);
            return d ? QString::number(d->toDouble()) : QStringLiteral("-");
        };
        // The row MARKER, 2, empty, 7 becomes "MARKER/2=-,7". The ORDER BY above fixes the
        // sequence, so whole lists can be compared.
        while (q.next())
            rows << q.value(0).toString() + u'/' + q.value(1).toString() + u'=' + num(q.value(2)) + u',' +
                        num(q.value(3));
        q.close();
        t.commit();
        return rows;
    }
    // Answers the quantity question with the two texts (nullptr: Cancel).
    static void answerKogused(QWidget* w, const char* min, const char* ostu) {
        // A different window coming up here fails with its class name. ASSERT_NE leaves only this
        // helper, not the calling test.
        auto* dialog = qobject_cast<TfmArtLaduKysiKogused*>(w);
        ASSERT_NE(dialog, nullptr) << w->metaObject()->className();
        // Only min decides on Cancel. An empty text is a real answer and goes on to OK: it means
        // that no quantity is given.
        if (!min) {
            dialog->reject();
            return;
        }
        child<QLineEdit>(*dialog, QStringLiteral("edMinKogus"))->setText(QString::fromUtf8(min));
        child<QLineEdit>(*dialog, QStringLiteral("edOstuKogus"))->setText(QString::fromUtf8(ostu));
        QTest::mouseClick(child<QPushButton>(*dialog, QStringLiteral("btOk")), Qt::LeftButton);
        // A refused number leaves the question open. Rejecting it ends its modal loop, so the test
        // goes on to its checks instead of hanging.
        if (dialog->isVisible())
            dialog->reject();
    }

    // Declared before ladu, so that plain member destruction, too, would remove ladu first.
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
};

TEST_F(StockLocWindows, BulkActionsOfTheQuantityTable) {
    // AddCurrent and AddAll both start from btLisaMitu. They part only in the chooser, where the
    // first presses btOk for the current item and the second btOkForAll for every listed one.
    enum class Action { DeleteAll, ChangeAll, AddCurrent, AddAll };
    struct Case {
        const char* what;
        Action action;
        // An empty text sets no warehouse, so the action reaches the rows of all warehouses.
        const char* omaLadu;  // the list's "Ladu:"
        // Read only by DeleteAll; the other actions ask no such question here.
        DialogAnswer confirm; // "Kustuta kõik"
        const char* choose;   // "Lisa mitu": the chooser's code search
        const char* min;      // the quantity question (nullptr: Cancel)
        const char* ostu;
        // The whole table in the form of stored(), so a case also proves which rows the action
        // left alone.
        QStringList after;
    };
    // The rows of seedKogused() in the order of stored(), by item and then warehouse. Cases that
    // are declined, cancelled or find nothing must end with exactly this.
    const QStringList before = {"MARKER/2=-,7", "PLIIATS/1=20,100", "VIHIK/1=10,-", "VIHIK/2=4,-"};
    // An empty quantity leaves the stored one as it is: "" and "9" over warehouse 2 turn MARKER
    // -,7 into -,9 and VIHIK 4,- into 4,9. The decimal comma in "1,5" is stored as 1.5. A
    // semicolon separates codes in the chooser's search, so "MARKER;RAAMAT" adds two rows to
    // warehouse 1, while MARKER's row in warehouse 2 keeps its 7.
    const Case cases[] = {
        {"Kustuta kõik, no", Action::DeleteAll, "2", DialogAnswer::No, nullptr, nullptr, nullptr, before},
        {"Kustuta kõik, yes",
         Action::DeleteAll,
         "2",
         DialogAnswer::Yes,
         nullptr,
         nullptr,
         nullptr,
         {"PLIIATS/1=20,100", "VIHIK/1=10,-"}},
        {"Muuda kõik, only an order quantity",
         Action::ChangeAll,
         "2",
         DialogAnswer::Yes,
         nullptr,
         "",
         "9",
         {"MARKER/2=-,9", "PLIIATS/1=20,100", "VIHIK/1=10,-", "VIHIK/2=4,9"}},
        {"Muuda kõik over every warehouse",
         Action::ChangeAll,
         "",
         DialogAnswer::Yes,
         nullptr,
         "1,5",
         "3",
         {"MARKER/2=1.5,3", "PLIIATS/1=1.5,3", "VIHIK/1=1.5,3", "VIHIK/2=1.5,3"}},
        {"Muuda kõik cancelled", Action::ChangeAll, "", DialogAnswer::Yes, nullptr, nullptr, nullptr, before},
        {"Lisa mitu, the chosen item",
         Action::AddCurrent,
         "2",
         DialogAnswer::Yes,
         "RAAMAT",
         "6",
         "",
         {"MARKER/2=-,7", "PLIIATS/1=20,100", "RAAMAT/2=6,-", "VIHIK/1=10,-", "VIHIK/2=4,-"}},
        {"Lisa kõik of the listed items",
         Action::AddAll,
         "1",
         DialogAnswer::Yes,
         "MARKER;RAAMAT",
         "2",
         "8",
         {"MARKER/1=2,8", "MARKER/2=-,7", "PLIIATS/1=20,100", "RAAMAT/1=2,8", "VIHIK/1=10,-", "VIHIK/2=4,-"}},
        {"Lisa kõik of an empty list", Action::AddAll, "1", DialogAnswer::Yes, "NOSUCH", "2", "8", before},
        {"Lisa mitu, quantities cancelled", Action::AddAll, "1", DialogAnswer::Yes, "RAAMAT", nullptr,
         nullptr, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seedKogused();
        TfmArtLaduKogused list(set.services, nullptr, &tr(), true, kModeEditable);
        showWindow(list);
        child<QLineEdit>(list, QStringLiteral("edOmaLadu"))->setText(QString::fromLatin1(c.omaLadu));
        // The warehouse must be in its edit before the query runs, since deleting and changing
        // work on the rows the list then shows.
        list.RunQuery(false);
        switch (c.action) {
        case Action::DeleteAll:
            // The answer is set before the click, because the question opens and is answered while
            // mouseClick is still running.
            dialogs.Answer(c.confirm, QStringLiteral("kõiki nimekirjas nähtavaid kirjeid kustutada"));
            QTest::mouseClick(child<QPushButton>(list, QStringLiteral("btKustutaKoik")), Qt::LeftButton);
            ASSERT_FALSE(dialogs.Recorded().isEmpty());
            // No is the default, so a careless Enter deletes nothing. The ASSERT above keeps
            // last() from being called on an empty list.
            EXPECT_EQ(dialogs.Recorded().last().defaultAnswer, DialogAnswer::No);
            EXPECT_EQ(dialogs.Recorded().last().caption, list.windowTitle());
            break;
        case Action::ChangeAll:
            // The handler has to be in place first: the click does not return until the modal
            // question is closed. That is also why capturing by reference is fine here.
            whenModal([&](QWidget* w) { answerKogused(w, c.min, c.ostu); });
            QTest::mouseClick(child<QPushButton>(list, QStringLiteral("btMuudaKoik")), Qt::LeftButton);
            break;
        case Action::AddCurrent:
        case Action::AddAll: {
            // Filled while the chooser is open and checked after the click, when the chooser is
            // closed.
            QStringList offered;
            whenModal([&](QWidget* w) {
                auto* choice = qobject_cast<TfmArtiklidLisaLaduKog*>(w);
                ASSERT_NE(choice, nullptr);
                EXPECT_EQ(choice->windowTitle(), QStringLiteral("Artikli(te) valik"));
                // The ticked box turns the warehouse filter round: with the list's warehouse in
                // the edit, the chooser offers the items that have no row there yet.
                EXPECT_TRUE(child<QCheckBox>(*choice, QStringLiteral("cbOmaLaduNot"))->isChecked());
                EXPECT_EQ(child<QLineEdit>(*choice, QStringLiteral("edOmaLadu"))->text(),
                          QString::fromLatin1(c.omaLadu));
                // Taken before the code search below narrows the list, so it holds everything the
                // chooser offers at first, even in the "NOSUCH" case.
                offered = column(*choice, QStringLiteral("ART_ID"));
                // The quantity question opens from inside the OK click while the chooser is still
                // up, so its handler is nested here and set before that click.
                whenModal([&](QWidget* q) { answerKogused(q, c.min, c.ostu); }, w);
                child<QLineEdit>(*choice, QStringLiteral("edKood"))->setText(QString::fromLatin1(c.choose));
                choice->RunQuery(false);
                QTest::mouseClick(child<QPushButton>(*choice, c.action == Action::AddAll
                                                                  ? QStringLiteral("btOkForAll")
                                                                  : QStringLiteral("btOk")),
                                  Qt::LeftButton);
                // A chooser that is still open, for instance because nothing was added, would keep
                // the click on btLisaMitu from returning.
                if (choice->isVisible())
                    choice->reject();
            });
            QTest::mouseClick(child<QPushButton>(list, QStringLiteral("btLisaMitu")), Qt::LeftButton);
            // Only active stocked items not yet in the warehouse's table.
            EXPECT_TRUE(offered.contains(QStringLiteral("RAAMAT")));
            for (const char* gone : {"KUSTUTUSKUMM", "TRANSPORT"})
                EXPECT_FALSE(offered.contains(QString::fromLatin1(gone))) << gone;
            // These are the seeded items of each warehouse. Comparing with a QByteArray compares
            // the characters; a bare == between two char pointers would compare addresses.
            const QStringList inTable = c.omaLadu == QByteArray("2") ? QStringList{"MARKER", "VIHIK"}
                                                                     : QStringList{"PLIIATS", "VIHIK"};
            for (const QString& in : inTable)
                EXPECT_FALSE(offered.contains(in)) << in.toStdString();
            // The list shows the warehouse's rows afterwards.
            if (c.min) {
                for (const QString& shownLadu : column(list, QStringLiteral("OMA_LADU_ID")))
                    EXPECT_EQ(shownLadu, QString::fromLatin1(c.omaLadu));
            }
            break;
        }
        }
        // Read while the list is still open, so the action must have committed by itself and not
        // on closing the window.
        EXPECT_EQ(stored(), c.after);
        EXPECT_EQ(dialogs.Problems(), QStringList());
        list.reject();
    }
}

TEST_F(StockLocWindows, LisaMituWantsAWarehouseAndReadOnlyOffersNoBulkAction) {
    TfmArtLaduKogused list(set.services, nullptr, &tr(), true, kModeEditable);
    showWindow(list);
    // The warehouse edit is empty and no handler for a chooser is set: the click must stop at the
    // message. The focus then goes to the edit that has to be filled.
    QTest::mouseClick(child<QPushButton>(list, QStringLiteral("btLisaMitu")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Ladu määramata")});
    EXPECT_TRUE(child<QLineEdit>(list, QStringLiteral("edOmaLadu"))->hasFocus());
    list.reject();

    TfmArtLaduKogused reader(set.services, nullptr, &tr(), true, kModeReadOnly);
    showWindow(reader);
    for (const char* b : {"btKustutaKoik", "btMuudaKoik", "btLisaMitu"})
        EXPECT_FALSE(child<QPushButton>(reader, QString::fromLatin1(b))->isEnabled()) << b;
    reader.reject();
}

TEST_F(StockLocWindows, QuantityQuestionNormalisesNumbersAndKeepsABadOne) {
    struct Case {
        const char* min;
        const char* ostu;
        bool closes;
        const char* minShown;
        const char* ostuShown;
    };
    // Outer spaces and the thousands space go, a point becomes a comma and a trailing zero is
    // dropped: " 2.50 " shows as "2,5" and "1 000" as "1000". Two empty texts are accepted. With
    // "12x" the question stays open and both texts remain as typed, so the user can correct them.
    const Case cases[] = {
        {"1,5", "", true, "1,5", ""},
        {" 2.50 ", "1 000", true, "2,5", "1000"},
        {"", "", true, "", ""},
        {"12x", "3", false, "12x", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min);
        TfmArtLaduKysiKogused dialog;
        // Shown with show() rather than exec(), so no handler is needed and the state after the
        // click can be read directly. A dialog not yet closed has the result 0, which is Rejected.
        dialog.show();
        child<QLineEdit>(dialog, QStringLiteral("edMinKogus"))->setText(QString::fromUtf8(c.min));
        child<QLineEdit>(dialog, QStringLiteral("edOstuKogus"))->setText(QString::fromUtf8(c.ostu));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("btOk")), Qt::LeftButton);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.closes);
        EXPECT_EQ(dialog.isVisible(), !c.closes);
        EXPECT_EQ(child<QLineEdit>(dialog, QStringLiteral("edMinKogus"))->text(),
                  QString::fromUtf8(c.minShown));
        EXPECT_EQ(child<QLineEdit>(dialog, QStringLiteral("edOstuKogus"))->text(),
                  QString::fromUtf8(c.ostuShown));
        if (c.closes) {
            const auto k = dialog.Kogused();
            // Looks at the first character of the text: "" must give no value at all, not a zero,
            // since the bulk change treats a missing quantity as "leave alone".
            EXPECT_EQ(k.minKogus.has_value(), *c.minShown != 0);
        } else {
            // Only one case is refused, and its one bad field must give one message.
            EXPECT_EQ(dialogs.Messages().size(), 1);
        }
    }
}

// The item card's list: fixed to the item, a new row in the workstation's
// warehouse, a refused row staying in edit, and the minimums' total.
TEST_F(StockLocWindows, FixedToAnItemTheListAddsItsRowsAndTotalsTheMinimums) {
    // With MARKER's rows gone the list starts empty, and the total at the end comes only from rows
    // added here.
    execAsOwner(sysFirma, {QStringLiteral("DELETE FROM ART_LADU_KOGUS WHERE ART_ID = 'MARKER'")});
    TfmArtLaduKogused list(set.services, nullptr, &tr(), false, kModeEditable);
    // The test doesn't open this list with showWindow, so AfterConstruction is called directly,
    // before the item is set.
    list.AfterConstruction();
    list.SetArtikkel(QStringLiteral("MARKER"), QStringLiteral("Tahvlimarker"), QStringLiteral("tk"));
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Artikkel-Ladu kogused - MARKER - Tahvlimarker"));
    // The item is fixed, so there are no other items to choose and the button is off.
    EXPECT_FALSE(child<QPushButton>(list, QStringLiteral("btLisaMitu"))->isEnabled());
    EXPECT_TRUE(column(list, QStringLiteral("ART_ID")).isEmpty());
    // Adds one row through the edit window: defaultLadu plays the workstation's warehouse,
    // expectLadu is the warehouse name the new row should show, and refused says whether OK must
    // leave the window open. The handler is set before AddRecord, which doesn't return until the
    // window closes.
    const auto addRow = [&](int defaultLadu, const char* min, const char* expectLadu, bool refused) {
        list.DefaultOmaLaduId = defaultLadu;
        whenModal([&](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Artikkel-Ladu kogus"));
            EXPECT_FALSE(child<QLineEdit>(*w, QStringLiteral("dbedART_ID"))->isEnabled());
            EXPECT_EQ(child<QLineEdit>(*w, QStringLiteral("dbedART_NIMI"))->text(),
                      QStringLiteral("Tahvlimarker"));
            EXPECT_EQ(child<QLineEdit>(*w, QStringLiteral("dbedOMA_LADU_NIMI"))->text(),
                      QString::fromUtf8(expectLadu));
            typeText(child<QLineEdit>(*w, QStringLiteral("dbedMIN_KOGUS")), QString::fromLatin1(min));
            QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("btOk")), Qt::LeftButton);
            EXPECT_EQ(w->isVisible(), refused);
            if (refused) {
                // The row stays in insert with what was typed, the message shown.
                EXPECT_EQ(list.GetDataSet()->state(), zq::db::DataSetState::Insert);
                EXPECT_EQ(dialogs.Messages().value(0), QStringLiteral("Väli 'Ladu' peab olema täidetud"));
                // Closes the refused window so that AddRecord can return; its row is dropped and
                // must not show up in the checks below.
                static_cast<QDialog*>(w)->reject();
            }
        });
        list.AddRecord();
    };
    addRow(1, "2", "Põhiladu", false);
    addRow(2, "3", "Kõrvalladu", false);
    // Warehouse 1 has its row already: the new row gets none and is refused.
    addRow(1, "4", "", true);
    QStringList warehouses = column(list, QStringLiteral("OMA_LADU_ID"));
    // The order of the rows isn't under test, so it is evened out before comparing.
    warehouses.sort();
    EXPECT_EQ(warehouses, (QStringList{"1", "2"}));
    // Works out the total from the accepted rows: 2 + 3 = 5. The refused row's 4 must not count,
    // which would make it 9.
    list.SetResult();
    EXPECT_EQ(list.ResultMinKogusTotal, zq::Decimal::fromInt(5));
}

TEST_F(StockLocWindows, LocationRegisterFiltersAndANewLocationTakesTheFilteredWarehouse) {
    TfmLaoKohad list(set.services, nullptr, &tr(), true, kModeEditable);
    showWindow(list);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Laokohad"));
    EXPECT_EQ(column(list, QStringLiteral("LAOKOHT_KOOD")), (QStringList{"A-01", "A-02", "B-01", "RIIUL-1"}));
    // The code matches anywhere and in either case: "-0" finds A-01, A-02 and B-01, and "b" finds
    // B-01. The warehouse is matched as a whole id, so "2" finds nothing although warehouse 20 has
    // RIIUL-1. Quotes in the code are searched for as ordinary text and match no location.
    const struct {
        const char *id, *kood, *ladu;
        QStringList found;
    } cases[] = {
        {"2", "", "", {"A-02"}},   {"", "-0", "", {"A-01", "A-02", "B-01"}},
        {"", "b", "1", {"B-01"}},  {"", "", "2", {}},
        {"", "' OR ''='", "", {}}, {"", "", "20", {"RIIUL-1"}},
    };
    for (const auto& c : cases) {
        // Mind the names of the edits: edKood takes the id and edNimi the code. All three are set
        // in every case, so no filter is left over from the one before.
        child<QLineEdit>(list, QStringLiteral("edKood"))->setText(QString::fromLatin1(c.id));
        child<QLineEdit>(list, QStringLiteral("edOmaLadu"))->setText(QString::fromLatin1(c.ladu));
        // Enter starts the search, so this edit comes last, after the other two filters are in
        // place.
        typeAndEnter(child<QLineEdit>(list, QStringLiteral("edNimi")), QString::fromLatin1(c.kood));
        EXPECT_EQ(column(list, QStringLiteral("LAOKOHT_KOOD")), c.found) << c.id << c.kood << c.ladu;
    }
    // The filter's warehouse as the picker leaves it: its id, its name in the tooltip.
    auto* laduEdit = child<QLineEdit>(list, QStringLiteral("edOmaLadu"));
    laduEdit->setText(QStringLiteral("2"));
    laduEdit->setToolTip(QStringLiteral("Kõrvalladu"));
    whenModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("LaoKoht"));
        EXPECT_EQ(child<QLineEdit>(*w, QStringLiteral("dbedOMA_LADU_NIMI"))->text(),
                  QStringLiteral("Kõrvalladu"));
        // Outer spaces are cut and inner runs shrink to one, so "  C   07 " is stored as "C 07".
        typeText(child<QLineEdit>(*w, QStringLiteral("dbedLAOKOHT_KOOD")), QStringLiteral("  C   07 "));
        QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("btOk")), Qt::LeftButton);
        if (w->isVisible())
            static_cast<QDialog*>(w)->reject();
    });
    list.AddRecord();
    // The highest id is taken as the row just added. Its warehouse must be the filter's 2, which
    // nobody typed in the edit window.
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT LADU_ID || '|' || LAOKOHT_KOOD FROM LAOKOHAD "
                                               "WHERE LAOKOHT_ID = (SELECT MAX(LAOKOHT_ID) FROM LAOKOHAD)"))
            .toString(),
        QStringLiteral("2|C 07"));
    // A typed change of the warehouse forgets its name.
    typeText(laduEdit, QStringLiteral("1"));
    EXPECT_TRUE(laduEdit->toolTip().isEmpty());
    // An "Id:" that is no number fails as a search and is reported.
    child<QLineEdit>(list, QStringLiteral("edOmaLadu"))->clear();
    typeAndEnter(child<QLineEdit>(list, QStringLiteral("edKood")), QStringLiteral("x"));
    EXPECT_FALSE(dialogs.Messages().isEmpty());
    list.reject();
}

TEST_F(StockLocWindows, StockLocationPickerAnswersByIdOrCodeWithTheWarehouse) {
    zq::warehouse::TdmOtsijaLadu otsija(zq(), *ladu);
    // Points at a local object, so it is set back to nullptr at the end of the test: set belongs
    // to the fixture and outlives otsija.
    set.services.dmOtsija = &otsija;
    // The kind can't be looked up until the picker is installed; the loop below checks that both
    // kinds then can.
    EXPECT_FALSE(otsija.KindAvailable(118));
    installLaoKohtPicker(otsija, set.services, [] { return kModeReadOnly; });
    // "3" is found as an id and gives B-01. "a-0" is part of a code and lists A-01 first, which OK
    // takes. Between them the cases use both kinds.
    const struct {
        int kind;
        const char* typed;
        const char* kood; // the chosen (first listed) location
    } cases[] = {{118, "3", "B-01"}, {118, "a-0", "A-01"}, {119, "99", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_TRUE(otsija.KindAvailable(c.kind));
        QStringList shown;
        whenModal([&](QWidget* w) {
            shown = column(*static_cast<zq::ui::TfmListBaas*>(w), QStringLiteral("LAOKOHT_KOOD"));
            QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("btOk")), Qt::LeftButton);
            // With nothing listed there is nothing for OK to choose, and a window left open would
            // keep LookupByKind from returning. Escape ends it.
            if (w->isVisible())
                QTest::keyClick(w, Qt::Key_Escape);
        });
        zq::ui::LookupRequest r;
        r.kind = c.kind;
        r.searchText = QString::fromLatin1(c.typed);
        r.contextId = 1;
        // The handler above relies on the list window coming up, even where the text has a single
        // match.
        r.forceList = true;
        // The request is also the way back: the return value is the chosen id, while r receives
        // the code in name, the warehouse id in contextId and the warehouse name in extra1.
        const QString chosen = otsija.LookupByKind(r);
        if (!c.kood) {
            // "99" is no id and no code: nothing listed, nothing chosen.
            EXPECT_TRUE(shown.isEmpty());
            EXPECT_TRUE(chosen.isEmpty());
            continue;
        }
        EXPECT_EQ(r.name, QString::fromLatin1(c.kood));
        EXPECT_EQ(chosen, selectAsOwner(sysFirma, QStringLiteral("SELECT LAOKOHT_ID FROM LAOKOHAD WHERE "
                                                                 "LAOKOHT_KOOD = '%1'")
                                                      .arg(QString::fromLatin1(c.kood)))
                              .toString());
        EXPECT_EQ(r.contextId, 1);
        EXPECT_EQ(r.extra1, QStringLiteral("Põhiladu"));
    }
    set.services.dmOtsija = nullptr;
}

// Without a warehouse the preferences give it: a storage address the storage
// warehouse first, then both kinds the workstation's warehouse; an empty text
// opens the list without searching.
TEST_F(StockLocWindows, StockLocationPickerTakesTheWarehouseFromThePreferences) {
    zq::warehouse::TdmOtsijaLadu otsija(zq(), *ladu);
    set.services.dmOtsija = &otsija;
    // For 119 the storage warehouse 20 wins over 1, and an empty one falls back to 1. For 118 the
    // 20 is passed over and 1 is used. With neither preference set the edit stays empty.
    const struct {
        int kind;
        const char* hoiuLadu;
        const char* ladu;
        const char* shown; // the list's warehouse edit
    } cases[] = {{119, "20", "1", "20"}, {119, "", "1", "1"}, {118, "20", "1", "1"}, {118, "", "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.hoiuLadu << " " << c.ladu);
        // Installed again in each pass so that the preferences of this case apply. The callback
        // holds a reference to c, which is enough because the lookup happens within the same pass.
        installLaoKohtPicker(
            otsija, set.services, [] { return kModeReadOnly; },
            [&c](const QString& name) {
                return QString::fromLatin1(name == QStringLiteral("DEF_HOIULADU") ? c.hoiuLadu : c.ladu);
            });
        QString shownLadu;
        QStringList rows;
        whenModal([&](QWidget* w) {
            shownLadu = child<QLineEdit>(*w, QStringLiteral("edOmaLadu"))->text();
            rows = column(*static_cast<zq::ui::TfmListBaas*>(w), QStringLiteral("LAOKOHT_KOOD"));
            // Leaving with Escape makes the lookup return an empty id.
            QTest::keyClick(w, Qt::Key_Escape);
        });
        // Neither contextId nor searchText is set: the first makes the picker turn to the
        // preferences, the second makes it open without searching. That is why rows is empty even
        // for warehouse 1, which has locations.
        zq::ui::LookupRequest r;
        r.kind = c.kind;
        r.forceList = true;
        EXPECT_TRUE(otsija.LookupByKind(r).isEmpty());
        EXPECT_EQ(shownLadu, QString::fromLatin1(c.shown));
        EXPECT_TRUE(rows.isEmpty());
    }
    set.services.dmOtsija = nullptr;
}

TEST_F(StockLocWindows, MoveWindowMovesRowsBothWaysWithinTheWarehouse) {
    TfmLaokohaSiirdamine window(set.services);
    window.show();
    // The clicks and the grid's cell positions further down need a window that is really on
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Laokohtade siirdamine"));
    auto* lahte = child<QLineEdit>(window, QStringLiteral("edbtnLahteLKoht"));
    auto* siht = child<QLineEdit>(window, QStringLiteral("edbtnSihtKoht"));
    auto* otsiLahte = child<QPushButton>(window, QStringLiteral("btnOtsiLahteKoht"));
    // No warehouse: no search, and a move says why it cannot run.
    lahte->setText(QStringLiteral("A-01"));
    EXPECT_FALSE(otsiLahte->isEnabled());
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btnSiirdaKoht")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Ladu määramata")});

    window.SetLadu(1, QStringLiteral("Põhiladu"));
    EXPECT_TRUE(otsiLahte->isEnabled());
    // Each side needs a warehouse and a code of its own before it can search. The source has
    // "A-01" typed in, while the target edit is still empty.
    EXPECT_FALSE(child<QPushButton>(window, QStringLiteral("btnOstsiSihtKoht"))->isEnabled());
    // The code picker lists the warehouse's used codes, descending.
    QStringList codes;
    whenModal([&](QWidget* w) {
        codes = column(*static_cast<zq::ui::TfmListBaas*>(w), QStringLiteral("LAOKOHT_KOOD"));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Laokohad"));
        // OK takes the dataset's current row, so the cursor is moved to B-01 first.
        static_cast<zq::ui::TfmListBaas*>(w)->GetDataSet()->locate(QStringLiteral("LAOKOHT_KOOD"),
                                                                   QStringLiteral("B-01"));
        QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(child<QToolButton>(window, QStringLiteral("edbtnSihtKohtBtn")), Qt::LeftButton);
    // RIIUL-1 is missing because it belongs to warehouse 20.
    EXPECT_EQ(codes, (QStringList{"B-01", "A-02", "A-01"}));
    EXPECT_EQ(siht->text(), QStringLiteral("B-01"));
    QTest::mouseClick(otsiLahte, Qt::LeftButton);
    zq::ledger::TdmLaokohaSiirdamine& data = window.Data();
    // Reading walks the cursor to the end, so it is put back on the first row and the window isn't
    // left standing past its data.
    const auto items = [](zq::db::DataSet& ds) {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.value(QStringLiteral("ART_ID")).toString();
        ds.first();
        return out;
    };
    EXPECT_EQ(items(data.dsLahteLKoht()), (QStringList{"JOONLAUD-30", "PLIIATS", "VIHIK"}));
    EXPECT_EQ(items(data.dsSihtLKoht()), QStringList{"VIHIK"});

    // All of A-01 to B-01: VIHIK lies there already and stays.
    QTest::mouseClick(child<QPushButton>(window, QStringLiteral("btnSiirdaKoik")), Qt::LeftButton);
    EXPECT_EQ(items(data.dsLahteLKoht()), QStringList{"VIHIK"});
    EXPECT_EQ(items(data.dsSihtLKoht()), (QStringList{"JOONLAUD-30", "PLIIATS", "VIHIK"}));
    // A double click on the target grid moves its row (the ruler's) back.
    auto* grid = child<QTableView>(window, QStringLiteral("edbtnSihtKohtGrid"));
    ASSERT_EQ(grid->model()->rowCount(), 3);
    // A hidden column has an empty rectangle, and its centre would hit no cell. So the first
    // visible column is looked for.
    int shown = 0;
    while (grid->isColumnHidden(shown))
        ++shown;
    const QPoint at = grid->visualRect(grid->model()->index(0, shown)).center();
    // The plain click comes first because an item view accepts a double click only on the cell
    // that was pressed last. Both go to the viewport, as visualRect gives viewport coordinates.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    // Row 0 of the target was JOONLAUD-30, so it alone returns to the source, while PLIIATS stays
    // where the first move put it.
    EXPECT_EQ(items(data.dsLahteLKoht()), (QStringList{"JOONLAUD-30", "VIHIK"}));
    EXPECT_EQ(items(data.dsSihtLKoht()), (QStringList{"PLIIATS", "VIHIK"}));
    // The main location stays with each item's row.
    EXPECT_EQ(
        selectAsOwner(sysFirma,
                      QStringLiteral("SELECT COUNT(*) FROM ART_LAOKOHAD WHERE POHIKOHT = 1 AND "
                                     "OMA_LADU_ID = 1 AND ART_ID IN ('JOONLAUD-30', 'PLIIATS', 'VIHIK')"))
            .toInt(),
        3);
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
} // namespace zq::test
