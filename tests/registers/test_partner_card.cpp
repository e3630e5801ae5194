/*
 * Drives the partner card in its warehouse and finance forms, and the dialogs it opens, through
 * real widgets, and compares the result with widget states, recorded messages and PARTNER rows.
 * The fixture builds the company, the data modules and the window services; a typical case then
 * moves a partner data set to a row, opens a card on it, clicks and types, and closes it with btOk
 * or btCancel. A modal window is served by a handler given to whenModal before the click that
 * opens it, because that click returns once the window is closed. OK writes inside the
 * trBaasAndmed transaction, so the cases commit it before they read PARTNER with SQL. A derived
 * fixture changes the kind of company through makeCompany and keeps the rest.
 */
#include "core/db/datasetmodel.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/util/user_dialogs.h"
#include "ledger/partners/webpwhash.h"
#include "ledger/terms/tingimused.h"
#include "registers/address_dialog.h"
#include "registers/address_services.h"
#include "registers/dbaddressparserform.h"
#include "registers/dlgpartwebuidpw.h"
#include "registers/fmpartlepsoodustlist.h"
#include "registers/fmpartnerfin.h"
#include "registers/fmpartnervana.h"
#include "registers/register_pickers_classifiers.h"
#include "tests/ledger/ladumaindata/ladumaindata_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/partner_data_host.h"
#include "tests/support/window_services.h"
#include "ui/framework/card_window_states.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/lookup/otsija.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QUrl>

namespace zq::test {
namespace {

using zq::registers::TdlgPartWebUidPw;
using zq::registers::TfmPartnerFin;
using zq::registers::TfmPartnerVana;

// The demo company with the finance program's modules: the lookup broker,
// the warehouse module and the window services that carry them.
class PartnerCardTest : public LaduMainDataTest {
protected:
    // The order carries dependencies. The company is made first, then openLadu opens the modules
    // on it; otsija and tingimused take those modules in their constructors or setters and so come
    // after. The services must be filled before a case calls openCard, which hands them to the
    // card.
    void SetUp() override {
        LaduMainDataTest::SetUp();
        // Virtual, so that a derived fixture can replace the database. It has to stay ahead of
        // openLadu: a company remade later would lie under modules that are already open.
        makeCompany();
        openLadu(&partnerHost);
        otsija = std::make_unique<zq::lookup::TdmOtsija>(zq());
        otsija->setPartnerData(partners.get());
        // Stands in for the program's simple pick list: the request's fields are passed on to a
        // real TfmLihtValikuList, which runs modally. When the list is not accepted, the function
        // returns false and leaves chosenKey and chosenName as they were; the two are written on
        // acceptance alone.
        otsija->SimplePickList = [this](const zq::lookup::TSimplePickRequest& r, QString& chosenKey,
                                        QString& chosenName) {
            zq::ui::TfmLihtValikuList list(set.services, nullptr, r.dataSet, r.caption, r.keyField,
                                           r.nameField, r.locateValue, r.doLocate, r.saveSection);
            if (list.exec() != QDialog::Accepted)
                return false;
            chosenKey = list.ResultKey;
            chosenName = list.ResultName;
            return true;
        };
        // The services hold plain pointers. The objects stay owned by this fixture and its base,
        // so they have to live for as long as a card may use the services.
        set.services.dmMainData = &zq();
        set.services.dmOtsija = otsija.get();
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
        // Built last, since it takes the main data, the partner module and the warehouse module
        // together.
        tingimused = std::make_unique<zq::ledger::terms::TdmTingimused>(zq(), *partners, *ladu);
        set.services.dmTingimused = tingimused.get();
        // The cases call locate on quPartner straight away, so it has to be open when SetUp ends.
        partners->quPartner().open();
    }
    // otsija and tingimused were built on modules that the base fixture holds, so both are
    // destroyed before the base TearDown runs. The service pointer to tingimused is cleared ahead
    // of the object itself.
    void TearDown() override {
        otsija.reset();
        set.services.dmTingimused = nullptr;
        tingimused.reset();
        LaduMainDataTest::TearDown();
    }
    // The company database the card opens on; the demo company unless a
    // case needs another kind.
    virtual void makeCompany() {}
    // Reads one column of one partner as text. The column name is put into the statement because
    // SQL cannot bind an identifier, while the id is bound as P. Numbers therefore compare as
    // strings, such as "3" for a term id, and the cases that empty a field expect an empty string
    // for the NULL.
    QString partnerValue(const char* column, int partId) {
        return value(QStringLiteral("SELECT %1 FROM PARTNER WHERE PART_ID = :P").arg(QLatin1String(column)),
                     {{QStringLiteral("P"), partId}})
            .toString();
    }
    // Creates a card without a parent on the current row of ds, or for a new record when insert is
    // true. The caller keeps the result in a QPointer: a card closed by its buttons deletes
    // itself, and the pointer then turns null. The exposure check is an EXPECT because the ASSERT
    // macros return without a value and cannot be used in a function that returns one.
    template <class Form> Form* openCard(zq::db::DataSet& ds, bool insert = false) {
        auto* form = new Form(set.services, nullptr, &ds, insert);
        form->AfterConstruction();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        return form;
    }
    // A radio button takes clicks on its indicator and text only.
    static void clickRadio(QRadioButton* item) {
        // Six pixels from the left edge at half the height falls on the indicator; for a button 20
        // pixels high that is the point (6, 10). The default click position is the centre, which
        // in a widget stretched wider than its text may lie outside the part that reacts.
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
    }
    // Key presses of any text, also outside ASCII (which QTest's key
    // clicks cannot name).
    static void typeKeys(QWidget* w, const QString& text) {
        // Sends one press and one release for each QChar, with the character carried as the
        // event's text and no key code. The events go straight to the widget, so it needs no
        // focus. Text already in the edit is not removed first: a case that types again has to
        // clear the edit itself.
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QApplication::sendEvent(w, &release);
        }
    }
    // Replaces the whole content the way a user would: click, select all, Delete, then the new
    // keys. The separate Delete matters for an empty text, where no key follows that would
    // overwrite the selection, so typeInto(edit, QString()) empties the field. The keys go through
    // QTest::keyClicks, so the text should be ASCII; typeKeys serves the rest.
    static void typeInto(QLineEdit* edit, const QString& text) {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // The program's answers a test installs.
    zq::test::WindowAnswers answers;
    // Passed by openCard to each card's constructor. A case that needs more than SetUp provides,
    // such as program, addressDialog or cardStates, sets it here before it opens the card.
    WindowServicesSet set;
    // The program's side the partner module asks: the field picker a test sets.
    TestPartnerDataHost partnerHost;
    std::unique_ptr<zq::lookup::TdmOtsija> otsija;
    std::unique_ptr<zq::ledger::terms::TdmTingimused> tingimused;
};

TEST_F(PartnerCardTest, CardIsEditedAndSavedWithRealKeysAndClicks) {
    // The card edits the row the data set stands on, so the row has to be found before openCard. A
    // failed locate ends the case here, as the later checks would otherwise speak of another
    // partner.
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 4));
    QPointer<TfmPartnerVana> card = openCard<TfmPartnerVana>(partners->quPartner());
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Partner"));
    EXPECT_EQ(zq::test::child<QLineEdit>(*card, QStringLiteral("dbedNIMI"))->text(),
              QStringLiteral("Kontoriabi"));
    EXPECT_TRUE(zq::test::child<QRadioButton>(*card, QStringLiteral("partnTyypItems0"))->isChecked());
    typeInto(card->findChild<QLineEdit*>(QStringLiteral("dbedTEL")), QStringLiteral("+372 600 0000"));
    typeInto(zq::test::child<QLineEdit>(*card, QStringLiteral("dbedNIMI")),
             QStringLiteral("Kontoriabi Pluss"));
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btOk")), Qt::LeftButton);
    // Waits for the pointer to turn null instead of testing it once, because the deletion of a
    // closed card may be left to the event loop. A card that refused to save would stay alive and
    // fail here after the timeout.
    QTRY_VERIFY(card.isNull());
    // btOk has only put the row into the open transaction. The SQL reads that follow see committed
    // data, so without this commit they would still find the old values.
    zq().trBaasAndmed().commit();
    EXPECT_EQ(partnerValue("TEL", 4), QStringLiteral("+372 600 0000"));
    EXPECT_EQ(partnerValue("NIMI", 4), QStringLiteral("Kontoriabi Pluss"));
    // The change left the old row in the history.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM PART_HIST WHERE PART_ID = 4 AND NIMI = 'Kontoriabi'")), 1);
}

// Covers both outcomes of btOk on a new record. The first click lacks a country and is refused
// with a message while the card stays; once the country and the partner type are given, the second
// click closes it. The name typed before the refusal is not typed again, so finding it in the
// saved row also shows that a refusal loses no input.
TEST_F(PartnerCardTest, ARefusedSaveKeepsTheCardOpenWithTheMessage) {
    QPointer<TfmPartnerVana> card = openCard<TfmPartnerVana>(partners->quPartner(), true);
    typeInto(zq::test::child<QLineEdit>(*card, QStringLiteral("dbedNIMI")), QStringLiteral("Uus Partner"));
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_FALSE(card.isNull());
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Partneri riik määramata")))
        << dialogs.Messages().join('|').toStdString();
    // Typed in lower case on purpose: the saved row is looked up with 'EE', so the case also
    // covers the change to capitals.
    typeInto(zq::test::child<zq::db::TDBEditBtn>(*card, QStringLiteral("dbedRIIGI_KOOD")),
             QStringLiteral("ee"));
    clickRadio(zq::test::child<QRadioButton>(*card, QStringLiteral("partnTyypItems0")));
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btOk")), Qt::LeftButton);
    QTRY_VERIFY(card.isNull());
    // Zero rows here although the card has closed: the insert lives in the uncommitted
    // transaction. The same query returns 1 after the commit below, which shows that the card
    // leaves the decision to commit to its caller.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM PARTNER WHERE NIMI = 'Uus Partner' AND RIIGI_KOOD = 'EE'")),
              0)
        << "not committed yet";
    zq().trBaasAndmed().commit();
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM PARTNER WHERE NIMI = 'Uus Partner' AND RIIGI_KOOD = 'EE'")),
              1);
}

// Goes through the three partner types and back. Items0 opens the VAT number and the manager's
// group, Items2 opens the person's data and citizenship instead, and Items1 has VAT number and
// person's data open together. The last part checks the exception: data already entered for a
// person keeps its group open even when the type would close it.
TEST_F(PartnerCardTest, TheTypeEnablesPersonAndCompanyData) {
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 4));
    QPointer<TfmPartnerVana> card = openCard<TfmPartnerVana>(partners->quPartner());
    auto* kmRegNr = card->findChild<QLineEdit*>(QStringLiteral("dbedKMREGNR"));
    auto* kodakondsus = card->findChild<QLineEdit*>(QStringLiteral("dbedKODAKONDSUS_RIIGI_KOOD"));
    // A legal person: VAT data yes, person data no.
    EXPECT_TRUE(kmRegNr->isEnabled());
    EXPECT_FALSE(zq::test::child<QGroupBox>(*card, QStringLiteral("gbIsikuAndmed"))->isEnabled());
    EXPECT_FALSE(kodakondsus->isEnabled());
    EXPECT_TRUE(zq::test::child<QGroupBox>(*card, QStringLiteral("gbJuht"))->isEnabled());
    // A natural person.
    clickRadio(zq::test::child<QRadioButton>(*card, QStringLiteral("partnTyypItems2")));
    EXPECT_FALSE(kmRegNr->isEnabled());
    EXPECT_TRUE(zq::test::child<QGroupBox>(*card, QStringLiteral("gbIsikuAndmed"))->isEnabled());
    EXPECT_TRUE(kodakondsus->isEnabled());
    EXPECT_FALSE(zq::test::child<QGroupBox>(*card, QStringLiteral("gbJuht"))->isEnabled());
    // A sole proprietor.
    clickRadio(zq::test::child<QRadioButton>(*card, QStringLiteral("partnTyypItems1")));
    EXPECT_TRUE(kmRegNr->isEnabled());
    EXPECT_TRUE(zq::test::child<QGroupBox>(*card, QStringLiteral("gbIsikuAndmed"))->isEnabled());
    // Back to a legal person while person data is filled: it stays open for
    // clearing.
    typeInto(card->findChild<QLineEdit*>(QStringLiteral("dbedEESNIMI")), QStringLiteral("Jaan"));
    clickRadio(zq::test::child<QRadioButton>(*card, QStringLiteral("partnTyypItems0")));
    EXPECT_TRUE(zq::test::child<QGroupBox>(*card, QStringLiteral("gbIsikuAndmed"))->isEnabled());
    typeInto(card->findChild<QLineEdit*>(QStringLiteral("dbedEESNIMI")), QString());
    // Items0 is already chosen, yet it is clicked again after the first name has been emptied. The
    // group's state is checked after this click, when no person data is left to hold it open.
    clickRadio(zq::test::child<QRadioButton>(*card, QStringLiteral("partnTyypItems0")));
    EXPECT_FALSE(zq::test::child<QGroupBox>(*card, QStringLiteral("gbIsikuAndmed"))->isEnabled());
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btCancel")), Qt::LeftButton);
    QTRY_VERIFY(card.isNull());
}

TEST_F(PartnerCardTest, HistoryButtonShowsThePartnersHistory) {
    // This update is what gives the partner a second history row; the count of 2 checked below
    // depends on it.
    exec({QStringLiteral("UPDATE PARTNER SET TEL = '+372 1' WHERE PART_ID = 5")});
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 5));
    QPointer<TfmPartnerVana> card = openCard<TfmPartnerVana>(partners->quPartner());
    ASSERT_TRUE(zq::test::child<QPushButton>(*card, QStringLiteral("btAjalugu"))->isEnabled());
    QString caption;
    // Stays at -1 if the modal handler does not run, so a list that fails to open cannot pass for
    // an empty history.
    int rows = -1;
    // The handler has to be in place before the click on btAjalugu. The list runs its own event
    // loop inside that click, and the code after the click continues when the list is gone.
    whenModal(
        [&](QWidget* w) {
            auto* list = qobject_cast<zq::ui::TfmLihtValikuList*>(w);
            ASSERT_NE(list, nullptr);
            caption = list->windowTitle();
            rows = partners->quPartHist().recordCount();
            // Ends the list's modal loop. Without it the click below would not return.
            QTest::keyClick(list, Qt::Key_Escape);
        },
        card);
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btAjalugu")), Qt::LeftButton);
    EXPECT_EQ(caption, QStringLiteral("Partneri ajalugu"));
    EXPECT_EQ(rows, 2); // the current row and the one before the change
    // The history is opened for the list alone; after it closes, the data set has to be inactive
    // again, so that the next partner's history is not read from old rows.
    EXPECT_FALSE(partners->quPartHist().isActive());
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btCancel")), Qt::LeftButton);
    QTRY_VERIFY(card.isNull());
}

// The name and registry-code labels of both cards are links to the outside
// company information, with their hint; the code's label searches by the
// code, the name's by the partner's name.
TEST_F(PartnerCardTest, NameAndRegistryCodeLabelsOpenTheOutsideCompanyInformation) {
    zq().KrediidiInfoUrl = QStringLiteral("https://krediidiinfo.example/?q=");
    QStringList opened;
    // Collects the addresses the labels would open instead of passing them on, so the case can
    // compare them exactly and no browser starts.
    mainDataHost.openUrl = [&](const QString& url) { opened << url; };
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 4));
    const QString fullName = partnerValue("FULL_NAME", 4);
    // With an empty name the expected address would be just the bare query prefix, and the
    // comparison would no longer show that a name was sent.
    ASSERT_FALSE(fullName.isEmpty());
    // The search takes FULL_NAME, not the shorter NIMI the label stands beside. The name is
    // percent-encoded, so a space in it becomes %20 and a letter outside ASCII becomes its UTF-8
    // bytes.
    const QString byName = QStringLiteral("https://krediidiinfo.example/?q=") +
                           QString::fromLatin1(QUrl::toPercentEncoding(fullName));
    const QString byCode = QStringLiteral("https://krediidiinfo.example/?q=14603274");
    // Finds a label by its buddy, the edit that its shortcut key leads to, so the case needs no
    // object names for labels. It returns null when no label has that edit as its buddy; the
    // callers assert on that before they use the result.
    auto labelOf = [](QWidget& card, const char* edit) {
        // The label a form layout or grid puts before the edit.
        auto* e = zq::test::child<QLineEdit>(card, QLatin1String(edit));
        for (QLabel* l : card.findChildren<QLabel*>())
            if (l->buddy() == e)
                return l;
        return static_cast<QLabel*>(nullptr);
    };
    // Runs the same checks on the warehouse card (0) and the finance card (1). Both are opened on
    // quPartner, at the row located above, so the expected addresses hold for the two of them. The
    // trace text tells which round failed.
    for (int fin = 0; fin < 2; ++fin) {
        SCOPED_TRACE(fin ? "finance card" : "warehouse card");
        // The list outlives the round, so the first card's two addresses would otherwise be
        // counted for the second card as well.
        opened.clear();
        QPointer<QDialog> card;
        if (fin)
            card = openCard<TfmPartnerFin>(partners->quPartner());
        else
            card = openCard<TfmPartnerVana>(partners->quPartner());
        QLabel* nimi = labelOf(*card, "dbedNIMI");
        QLabel* regNr = labelOf(*card, "dbedREGNR");
        ASSERT_NE(nimi, nullptr);
        ASSERT_NE(regNr, nullptr);
        EXPECT_EQ(nimi->text(), QStringLiteral("&Nimi:"));
        for (QLabel* l : {nimi, regNr}) {
            EXPECT_EQ(l->toolTip(), QStringLiteral("Ava väline firmainfo päring"));
            EXPECT_EQ(l->cursor().shape(), Qt::PointingHandCursor);
        }
        QTest::mouseClick(nimi, Qt::LeftButton);
        QTest::mouseClick(regNr, Qt::LeftButton);
        // Compares the whole list, which fixes the order as well as the number: one address for
        // each click, the name's first and the code's second.
        EXPECT_EQ(opened, (QStringList{byName, byCode}));
        QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btCancel")), Qt::LeftButton);
        QTRY_VERIFY(card.isNull());
    }
}

// Partner 4 is a supplier, so generating a reference number has to end in a message with the field
// left empty. The button sits on the purchase and sales page, which is brought to the front before
// the click.
TEST_F(PartnerCardTest, ReferenceNumberOnlyForCustomers) {
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 4)); // a supplier
    QPointer<TfmPartnerVana> card = openCard<TfmPartnerVana>(partners->quPartner());
    zq::test::child<QTabWidget>(*card, QStringLiteral("PageControl1"))
        ->setCurrentWidget(zq::test::child<QWidget>(*card, QStringLiteral("tsOstMyyk")));
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btGenereeriViiteNr")),
                      Qt::LeftButton);
    // value(0) gives an empty string when no message was recorded, so a missing message shows as a
    // failed comparison and not as an index out of range.
    EXPECT_EQ(dialogs.Messages().value(0),
              QStringLiteral("Viitenumbreid saab genereerida ainult klientidele !"));
    EXPECT_TRUE(zq::test::child<QLineEdit>(*card, QStringLiteral("dbedVIITENUMBER"))->text().isEmpty());
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btCancel")), Qt::LeftButton);
    QTRY_VERIFY(card.isNull());
}

// The finance form works on quPartnFin, a data set of its own that SetUp does not open, hence the
// separate open and locate. Its changes still reach the PARTNER table, which is where the result
// is read.
TEST_F(PartnerCardTest, FinanceFormEditsTheFinancePartnerList) {
    zq::db::QueryDataSet& fin = partners->quPartnFin();
    fin.open();
    ASSERT_TRUE(fin.locate(QStringLiteral("PART_ID"), 5));
    QPointer<TfmPartnerFin> form = openCard<TfmPartnerFin>(fin);
    typeInto(form->findChild<QLineEdit*>(QStringLiteral("dbedE_POST")),
             QStringLiteral("arved@parnuehitus.example"));
    QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    QTRY_VERIFY(form.isNull());
    zq().trBaasAndmed().commit();
    EXPECT_EQ(partnerValue("E_POST", 5), QStringLiteral("arved@parnuehitus.example"));
}

// Each satellite button opens its register on the card's partner, modally.
TEST_F(PartnerCardTest, SatelliteButtonsOpenThePartnersRegisters) {
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 1));
    QPointer<TfmPartnerVana> card = openCard<TfmPartnerVana>(partners->quPartner());
    // One entry for each button: the window title it should give, the data set its register shows
    // and the number of rows. An expected count of -1 means that the number is not fixed; the case
    // then asks just for an open data set.
    const struct {
        QPushButton* button;
        const char* title;
        zq::db::QueryDataSet* rows;
        int expected;
    } cases[] = {
        {zq::test::child<QPushButton>(*card, QStringLiteral("btTegevuskohad")), "Partneri tegevuskohad",
         &partners->quPartneriKoht(), 2},
        {zq::test::child<QPushButton>(*card, QStringLiteral("btPangaKontod")), "Partneri pangakontod",
         &partners->quPartnPangaKontod(), 2},
        {zq::test::child<QPushButton>(*card, QStringLiteral("BitBtn3")), "Partneri kontaktisikud",
         &partners->quPartKont(), -1},
        {zq::test::child<QPushButton>(*card, QStringLiteral("btMarkused")), "Märkused",
         &partners->quPartnerNotes(), -1},
    };
    for (const auto& c : cases) {
        // A disabled button would open no window and leave the modal handler waiting, so the case
        // stops here and names the entry.
        ASSERT_TRUE(c.button->isEnabled()) << c.title;
        QString title;
        // The two negative values keep the failures apart: -2 stays when no window appeared, and
        // -3 is set when a window appeared but its data set was closed. A count of zero or more
        // therefore proves that both steps worked.
        int rows = -2;
        whenModal(
            [&](QWidget* w) {
                title = w->windowTitle();
                rows = c.rows->isActive() ? c.rows->recordCount() : -3;
                QTest::keyClick(w, Qt::Key_Escape);
            },
            card);
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        if (c.expected >= 0)
            EXPECT_EQ(rows, c.expected) << c.title;
        else
            EXPECT_GE(rows, 0) << c.title;
    }
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btCancel")), Qt::LeftButton);
    QTRY_VERIFY(card.isNull());
}

TEST_F(PartnerCardTest, FinanceFormOpensTheBankAccountsOfItsRow) {
    zq::db::QueryDataSet& fin = partners->quPartnFin();
    fin.open();
    ASSERT_TRUE(fin.locate(QStringLiteral("PART_ID"), 1));
    QPointer<TfmPartnerFin> form = openCard<TfmPartnerFin>(fin);
    QString title;
    int rows = -1;
    // The rows are counted while the register is open, when its data set still follows the finance
    // form's row. After it closes, the link has changed back.
    whenModal(
        [&](QWidget* w) {
            title = w->windowTitle();
            rows = partners->quPartnPangaKontod().recordCount();
            QTest::keyClick(w, Qt::Key_Escape);
        },
        form);
    QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btPangaKontod")), Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("Partneri pangakontod"));
    EXPECT_EQ(rows, 2);
    // quPartnPangaKontod is shared with the warehouse card, where it follows dsPartner. The
    // finance form may point it at its own row for the time of the register, but it has to restore
    // the link, or the next warehouse card would list the accounts of a different partner.
    EXPECT_EQ(partners->quPartnPangaKontod().masterSource(), &partners->dsPartner())
        << "given back to the card's partner";
    QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btCancel")), Qt::LeftButton);
    QTRY_VERIFY(form.isNull());
}

TEST_F(PartnerCardTest, AddressButtonOpensTheAddressDialogOnTheRow) {
    // No outside service is reached: nothing is analysed at opening.
    zq::registers::TOutsideServiceHosts hosts;
    hosts.nominatim = hosts.googleGeocoding = hosts.maaAmetGazetteer = hosts.maaAmetMap = hosts.ariregister =
        QStringLiteral("https://127.0.0.1:9");
    // These objects are locals, and the services keep a plain pointer to addressDialog. The card
    // is closed at the end of the case, before they go out of scope, so it does not outlive the
    // dialog it uses.
    zq::registers::TAddressServices outside(hosts);
    zq::registers::TAddressParserDialog addressDialog(outside);
    set.services.addressDialog = &addressDialog;
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 5));
    QPointer<TfmPartnerVana> card = openCard<TfmPartnerVana>(partners->quPartner());
    QString shown;
    bool isAddressDialog = false;
    whenModal(
        [&](QWidget* w) {
            // If some other window comes up, the cast gives null and Escape closes it below. The
            // case then fails on isAddressDialog instead of hanging in the modal loop.
            auto* form = qobject_cast<zq::registers::TdbAddressParserForm*>(w);
            isAddressDialog = form != nullptr;
            if (form) {
                shown = zq::test::child<QLineEdit>(*form, QStringLiteral("edInitialAddress"))->text();
                QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btLoobu")),
                                  Qt::LeftButton);
            } else {
                QTest::keyClick(w, Qt::Key_Escape);
            }
        },
        card);
    // The button is drawn inside the edit and is not a child widget of its own, so the click is
    // aimed at the centre of buttonRect. A click elsewhere in the field would merely place the
    // cursor.
    QTest::mouseClick(
        zq::test::child<zq::db::TDBEditBtn>(*card, QStringLiteral("dbedAADR")), Qt::LeftButton, {},
        zq::test::child<zq::db::TDBEditBtn>(*card, QStringLiteral("dbedAADR"))->buttonRect().center());
    EXPECT_TRUE(isAddressDialog);
    EXPECT_EQ(shown, QStringLiteral("Riia mnt 101, 80010 Pärnu"));
    EXPECT_EQ(zq::test::child<zq::db::TDBEditBtn>(*card, QStringLiteral("dbedAADR"))->text(),
              QStringLiteral("Riia mnt 101, 80010 Pärnu"))
        << "cancelled: unchanged";
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btCancel")), Qt::LeftButton);
    QTRY_VERIFY(card.isNull());
}

// Goes through the login dialog in the order it enforces: no password before there is a user id,
// then a password refused for its letters, an accepted one, and at last the removal of both. The
// checks read the fields of the same data set the dialog was given, without a commit in between.
TEST_F(PartnerCardTest, WebLoginDialogGeneratesTheIdAndStoresOnlyTheDigest) {
    zq::db::QueryDataSet& ds = partners->quPartner();
    ASSERT_TRUE(ds.locate(QStringLiteral("PART_ID"), 5));
    ds.edit();
    ds.fieldByName(QStringLiteral("ISIKU_TYYP")).setAsInteger(2);
    ds.post();
    TdlgPartWebUidPw dialog(*partners, nullptr, ds);
    auto* btGenereeriWebUid = zq::test::child<QPushButton>(dialog, QStringLiteral("btGenereeriWebUid"));
    auto* btMuudaParooli = zq::test::child<QPushButton>(dialog, QStringLiteral("btMuudaParooli"));
    auto* btSalvestaUusParool = zq::test::child<QPushButton>(dialog, QStringLiteral("btSalvestaUusParool"));
    auto* edUusParool1 = zq::test::child<QLineEdit>(dialog, QStringLiteral("edUusParool1"));
    auto* edUusParool2 = zq::test::child<QLineEdit>(dialog, QStringLiteral("edUusParool2"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Veebilehe kasutajatunnus"));
    EXPECT_EQ(zq::test::child<QLabel>(dialog, QStringLiteral("lblUusParool1"))->text(),
              QStringLiteral("Uus parool (vähemalt 6 sümbolit)"));
    // Pressed too early on purpose. With no user id the dialog answers with a message and stays
    // out of password mode.
    QTest::mouseClick(btMuudaParooli, Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages().value(0), QStringLiteral("Määra kõigepealt kasutajatunnus"));
    EXPECT_FALSE(dialog.passwordMode());

    QTest::mouseClick(btGenereeriWebUid, Qt::LeftButton);
    // Kept for later: the stored digest is computed from the id and the password together, so the
    // expected value needs the id that was generated here.
    const QString uid = ds.fieldByName(QStringLiteral("WEB_UID")).asString();
    EXPECT_TRUE(uid.startsWith(QStringLiteral("W5")));
    EXPECT_EQ(zq::test::child<QLineEdit>(dialog, QStringLiteral("dbedWEB_UID"))->text(), uid);

    QTest::mouseClick(btMuudaParooli, Qt::LeftButton);
    ASSERT_TRUE(dialog.passwordMode());
    // The digest depends on the user id, so a new id generated while a password is being entered
    // would leave a digest that does not match it.
    EXPECT_FALSE(btGenereeriWebUid->isEnabled());
    // Seven characters, so the minimum of six is met and the refusal below can only concern the
    // letter outside the Latin alphabet. typeKeys is needed here, as QTest::keyClicks cannot send
    // that letter.
    typeKeys(edUusParool1, QStringLiteral("sõna123"));
    EXPECT_FALSE(btSalvestaUusParool->isEnabled()) << "the repeat is empty";
    typeKeys(edUusParool2, QStringLiteral("sõna123"));
    QTest::mouseClick(btSalvestaUusParool, Qt::LeftButton);
    EXPECT_TRUE(
        dialogs.Messages().back().startsWith(QStringLiteral("Parool tohib sisaldada ainult ladina tähti")));
    // The refusal leaves the field NULL and the dialog in password mode, ready for another try.
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("WEB_PW")).isNull());
    EXPECT_TRUE(dialog.passwordMode());

    // Neither typeKeys nor keyClicks replaces what is in an edit, so without clearing, the new
    // password would be added to the refused one.
    edUusParool1->clear();
    edUusParool2->clear();
    QTest::keyClicks(edUusParool1, QStringLiteral("salasona1"));
    QTest::keyClicks(edUusParool2, QStringLiteral("salasona1"));
    QTest::mouseClick(btSalvestaUusParool, Qt::LeftButton);
    EXPECT_FALSE(dialog.passwordMode());
    EXPECT_TRUE(edUusParool1->text().isEmpty());
    // The field has to equal the digest for this id and password, so storing the typed text itself
    // would fail here. The edits are emptied as well, which leaves the password in neither place.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("WEB_PW")).asString(),
              zq::partners::MakeWebPwHash(uid, QStringLiteral("salasona1")));
    EXPECT_EQ(zq::test::child<QLineEdit>(dialog, QStringLiteral("dbedWEB_PW"))->echoMode(),
              QLineEdit::Password);

    QTest::mouseClick(zq::test::child<QPushButton>(dialog, QStringLiteral("btDelWebUid")), Qt::LeftButton);
    // Deleting the id has to take the password along, because the digest was made with that id.
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("WEB_UID")).isNull());
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("WEB_PW")).isNull());
    // Drops the changes the dialog left in the row being edited, so that they are not posted when
    // the data set is closed.
    ds.cancel();
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// The card's groups and debt state, the person's document kind and
// education level, the payer and the order options follow the record and
// the company's settings.
TEST_F(PartnerCardTest, TheCardShowsGroupsDocumentKindAndTheOptionsTheCompanyUses) {
    exec({QStringLiteral("UPDATE PARTNER SET VOLA_SEIS_KOOD = 'H', ISIK_DOK_KOOD = 'ID', MAKSJA_PART_ID = 3 "
                         "WHERE PART_ID = 1")});
    // The data set was opened in SetUp, before the update above. Closing and opening it makes it
    // read the row again; the other cases that change PARTNER by SQL and then check the card do
    // the same.
    partners->quPartner().close();
    partners->quPartner().open();
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 1));
    QPointer<TfmPartnerVana> card = openCard<TfmPartnerVana>(partners->quPartner());
    // Returns null for a field the card does not have. The loop below therefore asserts on each
    // name first, and the later checks can use the result directly.
    const auto edit = [&card](const char* field) {
        return card->findChild<QLineEdit*>(QStringLiteral("dbed") + QString::fromLatin1(field));
    };
    for (const char* field : {"PART_G_KOOD", "PART_SUB_KOOD", "VOLA_SEIS_KOOD", "ISIK_DOK_KOOD",
                              "HARID_TASE_KOOD", "MAKSJA_PART_NIMI", "GEO_PIIRKOND_KOOD"})
        ASSERT_NE(edit(field), nullptr) << field;
    EXPECT_EQ(edit("VOLA_SEIS_KOOD")->text(), QStringLiteral("H"));
    EXPECT_EQ(edit("ISIK_DOK_KOOD")->text(), QStringLiteral("ID"));
    EXPECT_EQ(edit("MAKSJA_PART_NIMI")->text(), QStringLiteral("Saare Kala"));
    EXPECT_FALSE(edit("ISIK_DOK_KOOD")->isEnabled()) << "a legal person has no identity document";
    clickRadio(zq::test::child<QRadioButton>(*card, QStringLiteral("partnTyypItems2")));
    EXPECT_TRUE(edit("ISIK_DOK_KOOD")->isEnabled()) << "a natural person has";

    QStringList shown, hidden;
    // isHidden is asked rather than isVisible: a box on a page that is not in front is not
    // visible, although the card has not hidden it. Only the boxes the card has hidden itself
    // should land in the second list.
    for (QCheckBox* box : card->findChildren<QCheckBox*>())
        (box->isHidden() ? hidden : shown) << box->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("Soovib tellimusele ettemaksuteadet")))
        << "the demo company uses its web shop";
    EXPECT_TRUE(shown.contains(QStringLiteral("Eriveebi klient"))) << "without the shop's own accounts";
    EXPECT_TRUE(shown.contains(QStringLiteral("Täida tellimus täpselt tarnetähtajal")));
    EXPECT_FALSE(zq::test::child<QPushButton>(*card, QStringLiteral("btOseKorr"))->isHidden())
        << "the demo company collects by direct debit";
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btCancel")), Qt::LeftButton);
    QTRY_VERIFY(card.isNull());
}

// The purchase and sale terms are chosen in their boxes, by typing or with
// Alt+O that opens the field's own list; the second agent is chosen among the
// agents; all are saved with the card.
TEST_F(PartnerCardTest, TermsAndTheSecondAgentAreChosenWithKeysAndSaved) {
    // Adds an agent with an id and name of its own, so that the box has a known entry to choose
    // and the saved AGENT_ID_2 of 90 can be told from other data.
    exec({QStringLiteral(
        "INSERT INTO PARTNER (PART_ID, TYYP_KOOD, NIMI, SYSNIMI) VALUES (90, 2, 'Anne Agent', 'AA')")});
    // Closed so that the next opening reads the agents again and includes the one just inserted.
    partners->quAgentLU().close();
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 4));
    QStringList picked;
    // Takes the place of the lists that Alt+O opens. Each call records the field's name; a choice
    // is made for DEF_O_TARNE_T_ID alone, by writing key 2 into the row and returning true. For
    // other fields it returns false, which means that nothing was chosen.
    partnerHost.lookupForField = [&](zq::db::Field& f, const QString&) {
        picked << f.fieldName();
        if (f.fieldName() != QLatin1String("DEF_O_TARNE_T_ID"))
            return false;
        // What the list does on a choice: the key goes into the row.
        f.dataSet()->edit();
        f.setAsInteger(2);
        return true;
    };
    QPointer<TfmPartnerVana> card = openCard<TfmPartnerVana>(partners->quPartner());
    zq::test::child<QTabWidget>(*card, QStringLiteral("PageControl1"))
        ->setCurrentWidget(zq::test::child<QWidget>(*card, QStringLiteral("tsOstMyyk")));
    // The terms' boxes are named after their fields.
    auto* makseT = zq::test::child<QComboBox>(*card, QStringLiteral("dblcbDEF_MAKSE_T_ID"));
    auto* tarneT = zq::test::child<QComboBox>(*card, QStringLiteral("dblcbDEF_TARNE_T_ID"));
    auto* oMakseT = zq::test::child<QComboBox>(*card, QStringLiteral("dblcbDEF_O_MAKSE_T_ID"));
    auto* oTarneT = zq::test::child<QComboBox>(*card, QStringLiteral("dblcbDEF_O_TARNE_T_ID"));
    auto* agent2 = zq::test::child<QComboBox>(*card, QStringLiteral("dblcbAGENT_ID_2"));
    auto* agent = zq::test::child<QComboBox>(*card, QStringLiteral("dblcbAGENT_ID"));
    for (QComboBox* box : {makseT, tarneT, oMakseT, oTarneT, agent2, agent})
        EXPECT_EQ(box->toolTip(), QStringLiteral("ALt+O avab valikute nimekirja"));
    makseT->setFocus();
    // Typing selects the entry that begins with the keys: "30" finds "30 päeva", and "Teh" below
    // finds "Tehasest". The boxes hold names while the row stores ids, so after saving the same
    // choices are expected as 3 and 2.
    QTest::keyClicks(makseT, QStringLiteral("30"));
    EXPECT_EQ(makseT->currentText(), QStringLiteral("30 päeva"));
    tarneT->setFocus();
    QTest::keyClicks(tarneT, QStringLiteral("Teh"));
    EXPECT_EQ(tarneT->currentText(), QStringLiteral("Tehasest"));
    // Alt+O in either case opens the list of the box's own field.
    QTest::keyClick(oMakseT, Qt::Key_O, Qt::AltModifier);
    QTest::keyClick(agent, Qt::Key_O, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(oTarneT, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(picked, (QStringList{QStringLiteral("DEF_O_MAKSE_T_ID"), QStringLiteral("AGENT_ID"),
                                   QStringLiteral("DEF_O_TARNE_T_ID")}));
    // The lookup wrote just the key into the row. The box has to follow the field and show the
    // name that belongs to key 2.
    EXPECT_EQ(oTarneT->currentText(), QStringLiteral("Tehasest"));
    // The second agent's box only clears: Alt+O opens nothing there. Its
    // page shows only for companies with their own contracts, so the keys
    // are sent to the box directly.
    QKeyEvent altO(QEvent::KeyPress, Qt::Key_O, Qt::AltModifier, QStringLiteral("o"));
    QApplication::sendEvent(agent2, &altO);
    // Still the three fields from before, so the key sent to the second agent's box reached no
    // lookup.
    EXPECT_EQ(picked.size(), 3);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(agent2, &down);
    EXPECT_EQ(agent2->currentText(), QStringLiteral("Anne Agent"));
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btOk")), Qt::LeftButton);
    QTRY_VERIFY(card.isNull());
    zq().trBaasAndmed().commit();
    EXPECT_EQ(partnerValue("DEF_MAKSE_T_ID", 4), QStringLiteral("3"));
    EXPECT_EQ(partnerValue("DEF_TARNE_T_ID", 4), QStringLiteral("2"));
    EXPECT_EQ(partnerValue("DEF_O_TARNE_T_ID", 4), QStringLiteral("2"));
    EXPECT_EQ(partnerValue("AGENT_ID_2", 4), QStringLiteral("90"));
    // Shows that the whole run of choosing and saving raised no problem that the checks on the
    // values would miss.
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Starts from a term that is set, so that the NULL at the end has to come from the Delete key. The
// combo box has no empty entry to pick in this case; Delete on the focused box is the way the term
// is removed.
TEST_F(PartnerCardTest, DeleteEmptiesATermBox) {
    exec({QStringLiteral("UPDATE PARTNER SET DEF_MAKSE_T_ID = 1 WHERE PART_ID = 4")});
    partners->quPartner().close();
    partners->quPartner().open();
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 4));
    QPointer<TfmPartnerVana> card = openCard<TfmPartnerVana>(partners->quPartner());
    // The terms' boxes are named after their fields.
    auto* makseT = zq::test::child<QComboBox>(*card, QStringLiteral("dblcbDEF_MAKSE_T_ID"));
    EXPECT_EQ(makseT->currentText(), QStringLiteral("14 päeva"));
    zq::test::child<QTabWidget>(*card, QStringLiteral("PageControl1"))
        ->setCurrentWidget(zq::test::child<QWidget>(*card, QStringLiteral("tsOstMyyk")));
    makseT->setFocus();
    QTest::keyClick(makseT, Qt::Key_Delete);
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btOk")), Qt::LeftButton);
    QTRY_VERIFY(card.isNull());
    zq().trBaasAndmed().commit();
    EXPECT_EQ(partnerValue("DEF_MAKSE_T_ID", 4), QString());
}

// The discount is read-only on the card: its button opens the partner's
// contract discounts, where it is changed.
TEST_F(PartnerCardTest, DiscountButtonOpensThePartnersDiscounts) {
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 1));
    QPointer<TfmPartnerVana> card = openCard<TfmPartnerVana>(partners->quPartner());
    zq::test::child<QTabWidget>(*card, QStringLiteral("PageControl1"))
        ->setCurrentWidget(zq::test::child<QWidget>(*card, QStringLiteral("tsOstMyyk")));
    // The discount edit is named after its field.
    auto* soodustus = zq::test::child<zq::db::TDBEditBtn>(*card, QStringLiteral("dbedDEF_SOODUSTUS"));
    EXPECT_TRUE(soodustus->isReadOnly());
    QString title;
    // -1 remains if no window appeared and -2 is set if the discounts' query is closed, so the
    // expected 2 can come only from an open list with two rows.
    int rows = -1;
    bool editable = false;
    whenModal(
        [&](QWidget* w) {
            title = w->windowTitle();
            rows =
                tingimused->quPartLepSoodust().isActive() ? tingimused->quPartLepSoodust().recordCount() : -2;
            // A window of another class leaves editable at false. btLias being enabled is what
            // shows that the list was opened for changes and not just for viewing.
            if (auto* list = qobject_cast<zq::registers::TfmPartLepSoodustList*>(w))
                editable = zq::test::child<QPushButton>(*list, QStringLiteral("btLias")) &&
                           zq::test::child<QPushButton>(*list, QStringLiteral("btLias"))->isEnabled();
            QTest::keyClick(w, Qt::Key_Escape);
        },
        card);
    // Aimed at the button inside the edit. The edit being read-only has to block typing but not
    // this button.
    QTest::mouseClick(soodustus, Qt::LeftButton, {}, soodustus->buttonRect().center());
    EXPECT_EQ(title, QStringLiteral("Partneri soodustuse %"));
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(editable);
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btCancel")), Qt::LeftButton);
    QTRY_VERIFY(card.isNull());
}

// The contacts page shows the partner's contacts without editing; the
// additional contacts are edited in their own grid with its navigator.
TEST_F(PartnerCardTest, ContactGridsShowThePartnersContactsAndOnlyTheAdditionalOnesAreEditable) {
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 1));
    QPointer<TfmPartnerVana> card = openCard<TfmPartnerVana>(partners->quPartner());
    // The grids are checked through their models: editing is a matter of the item flags, so the
    // case can read it from a cell without starting an editor. A grid with a model of another
    // class gives null and is stopped by the asserts.
    auto* contacts = qobject_cast<zq::db::DataSetModel*>(
        zq::test::child<QTableView>(*card, QStringLiteral("DBGPartKont"))->model());
    auto* more = qobject_cast<zq::db::DataSetModel*>(
        zq::test::child<QTableView>(*card, QStringLiteral("DBGLisakontaktid"))->model());
    ASSERT_NE(contacts, nullptr);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(contacts->rowCount(), 2);
    // The contacts have two rows, so the index (0, 0) is a real cell and the missing flag is not
    // due to an empty grid. The same cell of the additional contacts is expected to carry the
    // flag.
    EXPECT_FALSE(contacts->flags(contacts->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(more->rowCount(), 1);

    EXPECT_TRUE(more->flags(more->index(0, 0)) & Qt::ItemIsEditable);
    auto* nav = card->findChild<zq::db::THDBNavigator*>(QStringLiteral("DBGLisakontaktidNav"));
    ASSERT_NE(nav, nullptr);
    EXPECT_FALSE(nav->button(zq::db::TNavigateBtn::nbInsert)->isHidden());
    auto* readOnlyNav = card->findChild<zq::db::THDBNavigator*>(QStringLiteral("DBGPartKontNav"));
    ASSERT_NE(readOnlyNav, nullptr);
    EXPECT_TRUE(readOnlyNav->button(zq::db::TNavigateBtn::nbInsert)->isHidden());
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btCancel")), Qt::LeftButton);
    QTRY_VERIFY(card.isNull());
    // The additional contacts were opened with the card, so they have to be closed with it; a list
    // left active would go on following the partner rows without a card to show it.
    EXPECT_FALSE(partners->quPartLisakontaktid().isActive()) << "the card closes the lists it opened";
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

// The buttons of a group are named by the group and their position, so group "dbrgrEDI_TARNESKEEM"
// and index 2 give "dbrgrEDI_TARNESKEEM2". The index is not the stored value: in the EDI case
// index 1 belongs to the stored 2 and index 2 to the stored 4.
QRadioButton* radioItem(QWidget& card, const char* group, int index) {
    return zq::test::child<QRadioButton>(card, QString::fromLatin1(group) + QString::number(index));
}

// Brings a page of the card's tab widget to the front by its object name. Needed before a case
// clicks something on that page, as widgets on the other pages are not shown.
void showPage(QWidget& card, const char* page) {
    zq::test::child<QTabWidget>(card, QStringLiteral("PageControl1"))
        ->setCurrentWidget(zq::test::child<QWidget>(card, QString::fromLatin1(page)));
}

// With an e-document client the card shows the partner's EDI settings: the
// delivery scheme decides whether its invoice date applies; what is changed
// is saved and comes back on the next card.
TEST_F(PartnerCardTest, EdiSettingsAreShownEditedSavedAndReadBack) {
    // Has to be set, and the answers lent to the services, before the card is opened: without an
    // EDI client the card hides these settings, as the next case shows.
    answers.ediClientInUse = true;
    set.services.program = &answers;
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 3));
    QPointer<TfmPartnerVana> card = openCard<TfmPartnerVana>(partners->quPartner());
    showPage(*card, "tsArve");
    auto* scheme = zq::test::child<QGroupBox>(*card, QStringLiteral("dbrgrEDI_TARNESKEEM"));
    auto* invoiceDate = zq::test::child<QGroupBox>(*card, QStringLiteral("dbrgrEDI_ARVEKUUP_VVK_STL"));
    EXPECT_EQ(scheme->title(), QStringLiteral("Tarneskeem"));
    EXPECT_EQ(invoiceDate->title(), QStringLiteral("4DOC arvekuupäev"));
    EXPECT_TRUE(radioItem(*card, "dbrgrEDI_TARNESKEEM", 2)->isChecked()) << "the demo's 4DOC";
    EXPECT_TRUE(radioItem(*card, "dbrgrEDI_ARVEKUUP_VVK_STL", 1)->isChecked());
    EXPECT_TRUE(invoiceDate->isEnabled());
    EXPECT_TRUE(zq::test::child<QCheckBox>(*card, QStringLiteral("dbcbEDI_CHANNEL"))->isChecked());
    EXPECT_EQ(zq::test::child<QCheckBox>(*card, QStringLiteral("dbcbEDI_CHANNEL"))->text(),
              QStringLiteral("Telema"));
    EXPECT_TRUE(zq::test::child<QCheckBox>(*card, QStringLiteral("dbcbEDI_TELL_HIND_EELISTA"))->isChecked());
    EXPECT_TRUE(zq::test::child<QPushButton>(*card, QStringLiteral("btPartnerileTeated"))->isHidden());

    // 2DOC has no invoice-date choice.
    clickRadio(radioItem(*card, "dbrgrEDI_TARNESKEEM", 1));
    EXPECT_FALSE(invoiceDate->isEnabled());
    clickRadio(radioItem(*card, "dbrgrEDI_TARNESKEEM", 2));
    EXPECT_TRUE(invoiceDate->isEnabled());
    // Chosen before the partner type is switched to a natural person and back. The saved values 4
    // and 2 then also show that closing the groups for a while does not wipe the choices in them.
    clickRadio(radioItem(*card, "dbrgrEDI_ARVEKUUP_VVK_STL", 2));
    // A natural person has no EDI channel or delivery scheme.
    clickRadio(zq::test::child<QRadioButton>(*card, QStringLiteral("partnTyypItems2")));
    EXPECT_FALSE(scheme->isEnabled());
    EXPECT_FALSE(invoiceDate->isEnabled());
    EXPECT_FALSE(zq::test::child<QCheckBox>(*card, QStringLiteral("dbcbEDI_CHANNEL"))->isEnabled());
    EXPECT_FALSE(card->findChild<QLineEdit*>(QStringLiteral("dbedPART_GLN"))->isEnabled());
    clickRadio(zq::test::child<QRadioButton>(*card, QStringLiteral("partnTyypItems0")));
    EXPECT_TRUE(invoiceDate->isEnabled());
    // A check box takes clicks on its indicator and text only.
    for (const char* name : {"dbcbEDI_TELL_ART_NIMI_EELISTA", "dbcbEDI_TELL_HIND_EELISTA"}) {
        // One click turns each box over. The price box was checked above and is saved as 0, while
        // the article name box ends as 1, so the two cover both directions.
        auto* box = zq::test::child<QCheckBox>(*card, QString::fromLatin1(name));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    showPage(*card, "tsOstMyyk");
    typeInto(card->findChild<QLineEdit*>(QStringLiteral("dbedPART_GLN")), QStringLiteral("4740000000987"));
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btOk")), Qt::LeftButton);
    QTRY_VERIFY(card.isNull());
    zq().trBaasAndmed().commit();
    EXPECT_EQ(partnerValue("EDI_TARNESKEEM", 3), QStringLiteral("4"));
    EXPECT_EQ(partnerValue("EDI_ARVEKUUP_VVK_STL", 3), QStringLiteral("2"));
    EXPECT_EQ(partnerValue("EDI_TELL_ART_NIMI_EELISTA", 3), QStringLiteral("1"));
    EXPECT_EQ(partnerValue("EDI_TELL_HIND_EELISTA", 3), QStringLiteral("0"));
    EXPECT_EQ(partnerValue("PART_GLN", 3), QStringLiteral("4740000000987"));

    // Read back: 2DOC chosen now keeps the invoice date off from the start.
    exec({QStringLiteral("UPDATE PARTNER SET EDI_TARNESKEEM = 2 WHERE PART_ID = 3")});
    partners->quPartner().close();
    partners->quPartner().open();
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 3));
    card = openCard<TfmPartnerVana>(partners->quPartner());
    EXPECT_TRUE(radioItem(*card, "dbrgrEDI_TARNESKEEM", 1)->isChecked());
    EXPECT_TRUE(radioItem(*card, "dbrgrEDI_ARVEKUUP_VVK_STL", 2)->isChecked());
    EXPECT_FALSE(zq::test::child<QGroupBox>(*card, QStringLiteral("dbrgrEDI_ARVEKUUP_VVK_STL"))->isEnabled());
    EXPECT_TRUE(
        zq::test::child<QCheckBox>(*card, QStringLiteral("dbcbEDI_TELL_ART_NIMI_EELISTA"))->isChecked());
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btCancel")), Qt::LeftButton);
    QTRY_VERIFY(card.isNull());
}

// Here the program's answers are not lent to the services. isHidden is used because these fields
// lie on several pages, and being on a page in the background must not count as hidden.
TEST_F(PartnerCardTest, WithoutAnEdiClientTheEdiSettingsAreHidden) {
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 3));
    QPointer<TfmPartnerVana> card = openCard<TfmPartnerVana>(partners->quPartner());
    for (const char* name : {"dbrgrEDI_TARNESKEEM", "dbrgrEDI_ARVEKUUP_VVK_STL", "dbcbEDI_CHANNEL",
                             "dbcbEDI_TELL_HIND_KONTROLLI", "dbcbEDI_TELL_HIND_EELISTA",
                             "dbcbEDI_TELL_ART_NIMI_EELISTA", "dbedPART_GLN", "dbedEXT_PART_ID"})
        EXPECT_TRUE(zq::test::child<QWidget>(*card, QString::fromLatin1(name))->isHidden()) << name;
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btCancel")), Qt::LeftButton);
    QTRY_VERIFY(card.isNull());
}

// The information page names the region and the tax residency beside their
// codes; the legal form's button opens the legal forms' list.
TEST_F(PartnerCardTest, InformationPageNamesItsCodesAndChoosesTheLegalForm) {
    exec({QStringLiteral("UPDATE PARTNER SET GEO_PIIRKOND_KOOD = 'HARJU', MAKSURESIDENTSUS_RIIGI_KOOD = 'EE' "
                         "WHERE PART_ID = 3")});
    partners->quPartner().close();
    partners->quPartner().open();
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 3));
    QStringList picked;
    // Records which field asked for its list and returns false, so nothing is chosen and the row
    // stays unchanged.
    partnerHost.lookupForField = [&](zq::db::Field& f, const QString&) {
        picked << f.fieldName();
        return false;
    };
    QPointer<TfmPartnerVana> card = openCard<TfmPartnerVana>(partners->quPartner());
    showPage(*card, "tsLisainfo");
    // The row holds the code HARJU; the label has to show the name found for it.
    EXPECT_EQ(zq::test::child<QLabel>(*card, QStringLiteral("lblGEO_PIIRKOND_NIMI"))->text(),
              QStringLiteral("Harjumaa"));
    EXPECT_FALSE(
        zq::test::child<QLabel>(*card, QStringLiteral("lblMAKSURESIDENTSUS_RIIGI_NIMI"))->text().isEmpty());
    auto* form = zq::test::child<zq::db::TDBEditBtn>(*card, QStringLiteral("dbedYHINGU_VORM_KOOD"));
    QTest::mouseClick(form, Qt::LeftButton, {}, form->buttonRect().center());
    EXPECT_EQ(picked, QStringList{QStringLiteral("YHINGU_VORM_KOOD")});
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btCancel")), Qt::LeftButton);
    QTRY_VERIFY(card.isNull());
}

// The purchase and sales transaction terms are typed as ids (or chosen
// with the button): an id of no term is refused with the caption, a real
// one is saved and its name shown.
TEST_F(PartnerCardTest, TransactionTermsAreCheckedSavedAndNamed) {
    // The fields for transaction terms depend on this setting, so the case stops with a clear
    // message if the company does not use them.
    ASSERT_TRUE(zq().MakseTEttemTehing()) << "the demo company runs transaction processes";
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 3));
    QPointer<TfmPartnerVana> card = openCard<TfmPartnerVana>(partners->quPartner());
    showPage(*card, "tsOstMyyk");
    auto* purchase = zq::test::child<zq::db::TDBEditBtn>(*card, QStringLiteral("dbedDEF_O_TEHING_T_ID"));
    auto* sales = zq::test::child<zq::db::TDBEditBtn>(*card, QStringLiteral("dbedDEF_M_TEHING_T_ID"));
    EXPECT_FALSE(purchase->isHidden());
    EXPECT_EQ(sales->text(), QStringLiteral("1"));
    EXPECT_EQ(zq::test::child<QLabel>(*card, QStringLiteral("lblDEF_M_TEHING_T_NIMI"))->text(),
              QStringLiteral("Tellimus ettemaksuga"));
    // An id that no term has. The card accepts the typing and refuses at btOk, with the field's
    // caption and the id in the message, and stays open for the correction.
    typeInto(purchase, QStringLiteral("99"));
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_FALSE(card.isNull());
    EXPECT_TRUE(
        dialogs.Messages().contains(QStringLiteral("Ostu tehingutingimus: tehingutingimust 99 ei ole")))
        << dialogs.Messages().join('|').toStdString();
    // Emptied so that the second refusal can come from the sales term alone. It also has to be a
    // valid input: an empty term means none.
    typeInto(purchase, QString());
    typeInto(sales, QStringLiteral("7"));
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_TRUE(
        dialogs.Messages().contains(QStringLiteral("Müügi tehingutingimus: tehingutingimust 7 ei ole")))
        << dialogs.Messages().join('|').toStdString();
    // The sales term was 1 when the card opened. Leaving it empty at the successful save has to
    // store NULL, which is checked after the commit.
    typeInto(sales, QString());
    typeInto(purchase, QStringLiteral("1"));
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btOk")), Qt::LeftButton);
    QTRY_VERIFY(card.isNull());
    zq().trBaasAndmed().commit();
    EXPECT_EQ(partnerValue("DEF_O_TEHING_T_ID", 3), QStringLiteral("1"));
    EXPECT_EQ(partnerValue("DEF_M_TEHING_T_ID", 3), QString());
    partners->quPartner().close();
    partners->quPartner().open();
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 3));
    card = openCard<TfmPartnerVana>(partners->quPartner());
    EXPECT_EQ(zq::test::child<QLabel>(*card, QStringLiteral("lblDEF_O_TEHING_T_NIMI"))->text(),
              QStringLiteral("Tellimus ettemaksuga"));
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btCancel")), Qt::LeftButton);
    QTRY_VERIFY(card.isNull());
}

// A private customer's due diligence: the classifiers chosen in their
// lists, the incomes and dependants typed; negative amounts are refused
// with the caption; the other document kind is kept as it is.
TEST_F(PartnerCardTest, DueDiligenceOfAPersonIsChosenTypedCheckedAndSaved) {
    // Registers the real classifier lists with otsija, and the host below passes each lookup on to
    // it. A click on a field's button thus runs the whole way through: card, partner host, otsija,
    // list window and back into the row.
    zq::registers::installClassifierPickers(*otsija, set.services);
    partnerHost.lookupForField = [this](zq::db::Field& f, const QString& text) {
        return otsija->LookupForField(&f, text, true, nullptr);
    };
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 21));
    QPointer<TfmPartnerVana> card = openCard<TfmPartnerVana>(partners->quPartner());
    auto* tabs = zq::test::child<QTabWidget>(*card, QStringLiteral("PageControl1"));
    auto* page = zq::test::child<QWidget>(*card, QStringLiteral("tsLisainfo2"));
    EXPECT_EQ(tabs->tabText(tabs->indexOf(page)), QStringLiteral("Lisainfo 2"));
    // The page is hidden for this company, but its edits exist and stay bound to the row. The case
    // reads, changes and saves them here; the leasing fixture covers the page as a visible one.
    EXPECT_FALSE(tabs->isTabVisible(tabs->indexOf(page))) << "the demo company keeps no contracts of its own";
    // Captures the card's pointer by reference, so it looks in whichever card is open at the time.
    // The part that reads the data back relies on this after a second card has been assigned.
    const auto edit = [&card](const char* field) {
        auto* e = card->findChild<QLineEdit*>(QStringLiteral("dbed") + QString::fromLatin1(field));
        EXPECT_NE(e, nullptr) << field;
        return e;
    };
    EXPECT_EQ(edit("ISIK_TEG_ALA_NIMI")->text(), QStringLiteral("Palgatöötaja"));
    EXPECT_EQ(edit("ISIK_SISSETULEK_LIIK1_NIMI")->text(), QStringLiteral("Palk"));
    EXPECT_EQ(edit("ISIK_SISSETULEK_LIIK2_NIMI")->text(), QStringLiteral("Üüritulu"));
    EXPECT_EQ(edit("ISIK_SISSETULEK_MUU2")->text(), QStringLiteral("Korteri üürimine"));
    EXPECT_EQ(edit("ISIK_KUUSISSETULEK_NIMI")->text(), QStringLiteral("1000 kuni 3000 eurot"));
    EXPECT_EQ(edit("KLIENDI_LIIK_EP_NIMI")->text(), QStringLiteral("Eraklient"));
    EXPECT_EQ(edit("YLELPEETAVATE_ARV")->text(), QStringLiteral("2"));
    EXPECT_EQ(edit("ISIK_DOK_MUU")->text(), QStringLiteral("Elamisluba"));
    // The other document kind has no visible edit, yet its value has to survive the save; it is
    // compared again after the commit.
    EXPECT_TRUE(edit("ISIK_DOK_MUU")->isHidden());
    // A natural person: the person's own fields are open, the company's not.
    EXPECT_TRUE(edit("ISIK_SISSETULEK_1")->isEnabled());
    EXPECT_TRUE(edit("YLELPEETAVATE_ARV")->isEnabled());
    EXPECT_FALSE(edit("MYYGITULU_AASTAS_NIMI")->isEnabled());

    // "Tegevusala:" chosen in its list.
    QString caption;
    whenModal(
        [&](QWidget* w) {
            caption = w->windowTitle();
            // Choosing means moving the list's data set to the row with id 2 and pressing OK,
            // which takes the current row. The edit shows the name "Ettevõtja" and the saved
            // column holds the id 2.
            ladu->quLiisIsikuTegevusAla().locate(QStringLiteral("ISIK_TEG_ALA_ID"), 2);
            QTest::mouseClick(zq::test::child<QPushButton>(*w, QStringLiteral("btOk")), Qt::LeftButton);
        },
        card);
    auto* activity = zq::test::child<zq::db::TDBEditBtn>(*card, QStringLiteral("dbedISIK_TEG_ALA_NIMI"));
    QTest::mouseClick(activity, Qt::LeftButton, {}, activity->buttonRect().center());
    EXPECT_EQ(caption, QStringLiteral("Isiku tegevusala"));
    EXPECT_EQ(activity->text(), QStringLiteral("Ettevõtja"));

    // Refused: a negative income, a negative number of dependants.
    typeInto(edit("ISIK_SISSETULEK_2"), QStringLiteral("-10"));
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_FALSE(card.isNull());
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Sissetulek 2 ei saa olla negatiivne")))
        << dialogs.Messages().join('|').toStdString();
    typeInto(edit("ISIK_SISSETULEK_2"), QStringLiteral("450"));
    typeInto(edit("YLELPEETAVATE_ARV"), QStringLiteral("-1"));
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_FALSE(card.isNull());
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Ülalpeetavate arv ei saa olla negatiivne")))
        << dialogs.Messages().join('|').toStdString();
    typeInto(edit("YLELPEETAVATE_ARV"), QStringLiteral("3"));
    typeInto(edit("ISIK_SISSETULEK_MUU3"), QStringLiteral("Toetus"));
    typeInto(edit("ISIK_SISSETULEK_3"), QStringLiteral("120"));
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btOk")), Qt::LeftButton);
    QTRY_VERIFY(card.isNull());
    zq().trBaasAndmed().commit();
    EXPECT_EQ(partnerValue("ISIK_TEG_ALA_ID", 21), QStringLiteral("2"));
    // In cents, so that the amounts compare exactly.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT CAST(ISIK_SISSETULEK_2 * 100 AS INTEGER) FROM PARTNER WHERE PART_ID = 21")),
              45000);
    // The 120 typed above times 100 gives 12000; the second income of 450 gives 45000 in the same
    // way.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT CAST(ISIK_SISSETULEK_3 * 100 AS INTEGER) FROM PARTNER WHERE PART_ID = 21")),
              12000);
    EXPECT_EQ(partnerValue("ISIK_SISSETULEK_MUU3", 21), QStringLiteral("Toetus"));
    EXPECT_EQ(partnerValue("YLELPEETAVATE_ARV", 21), QStringLiteral("3"));
    EXPECT_EQ(partnerValue("ISIK_SISSETULEK_LIIK1", 21), QStringLiteral("1")) << "unchanged";
    EXPECT_EQ(partnerValue("ISIK_DOK_MUU", 21), QStringLiteral("Elamisluba"));

    // Read back, and a legal person closes the person's own fields.
    partners->quPartner().close();
    partners->quPartner().open();
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 21));
    card = openCard<TfmPartnerVana>(partners->quPartner());
    EXPECT_EQ(edit("ISIK_TEG_ALA_NIMI")->text(), QStringLiteral("Ettevõtja"));
    EXPECT_EQ(edit("ISIK_SISSETULEK_MUU3")->text(), QStringLiteral("Toetus"));
    clickRadio(zq::test::child<QRadioButton>(*card, QStringLiteral("partnTyypItems1")));
    EXPECT_FALSE(edit("ISIK_SISSETULEK_1")->isEnabled());
    EXPECT_FALSE(edit("YLELPEETAVATE_ARV")->isEnabled());
    EXPECT_TRUE(edit("MYYGITULU_AASTAS_NIMI")->isEnabled());
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btCancel")), Qt::LeftButton);
    QTRY_VERIFY(card.isNull());
}

// The demo company made as a leasing company, which keeps contracts of its
// own.
class LeasingPartnerCardTest : public PartnerCardTest {
protected:
    // Called by the base SetUp before the modules are opened, so the modules and the cards see a
    // leasing company from the start.
    void makeCompany() override { remakeDemoAsLeasingCompany(); }
};

// A leasing company sees a person's due diligence on "Lisainfo 2" between
// "Lisainfo 1" and "Lisainfo 3".
TEST_F(LeasingPartnerCardTest, DueDiligencePageShowsBesideTheOtherInformationPages) {
    ASSERT_TRUE(zq().HasLepingIse());
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 21));
    QPointer<TfmPartnerVana> card = openCard<TfmPartnerVana>(partners->quPartner());
    auto* tabs = zq::test::child<QTabWidget>(*card, QStringLiteral("PageControl1"));
    // Gives a page's position in the tab widget. indexOf counts the hidden tabs as well, so the
    // comparisons below are about the built order, and visibility is checked separately.
    const auto tab = [&](const char* page) {
        return tabs->indexOf(zq::test::child<QWidget>(*card, QString::fromLatin1(page)));
    };
    EXPECT_TRUE(tabs->isTabVisible(tab("tsLisainfo2")));
    EXPECT_TRUE(tabs->isTabVisible(tab("tsLisainfo3")));
    EXPECT_EQ(tabs->tabText(tab("tsLisainfo")), QStringLiteral("Lisainfo 1"));
    EXPECT_EQ(tab("tsLisainfo2"), tab("tsLisainfo") + 1);
    EXPECT_EQ(tab("tsLisainfo3"), tab("tsLisainfo2") + 1);
    showPage(*card, "tsLisainfo2");
    auto* activity = zq::test::child<zq::db::TDBEditBtn>(*card, QStringLiteral("dbedISIK_TEG_ALA_NIMI"));
    EXPECT_TRUE(activity->isVisible());
    EXPECT_EQ(activity->text(), QStringLiteral("Palgatöötaja"));
    EXPECT_TRUE(activity->isReadOnly()) << "the name is chosen in its list";
    // Repeats the check for negative incomes with the page in front and for the first income
    // field, where the case above used the second.
    typeInto(card->findChild<QLineEdit*>(QStringLiteral("dbedISIK_SISSETULEK_1")), QStringLiteral("-1"));
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_FALSE(card.isNull());
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Sissetulek 1 ei saa olla negatiivne")))
        << dialogs.Messages().join('|').toStdString();
    QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btCancel")), Qt::LeftButton);
    QTRY_VERIFY(card.isNull());
}

// With the program's card states lent, a card starts on the page the last
// one of the run was left on; without them each starts as it is built.
TEST_F(PartnerCardTest, TheNextCardStartsOnThePageTheLastOneWasLeftOn) {
    ASSERT_TRUE(partners->quPartner().locate(QStringLiteral("PART_ID"), 4));
    zq::ui::TCardWindowStates states;
    QPointer<TfmPartnerVana> card;
    // A card left by a failed step goes before the states it writes into.
    const auto release = qScopeGuard([this, &card] {
        delete card.data();
        set.services.cardStates = nullptr;
    });
    // The round with the states comes first, so they already hold a page when the second round
    // begins. A card without them must still start on the page it is built with, which shows that
    // nothing is remembered elsewhere.
    for (const bool lent : {true, false}) {
        SCOPED_TRACE(lent);
        set.services.cardStates = lent ? &states : nullptr;
        card = openCard<TfmPartnerVana>(partners->quPartner());
        auto* pages = zq::test::child<QTabWidget>(*card, QStringLiteral("PageControl1"));
        // Taken from a card that has nothing to restore: in the first round the states are still
        // empty, in the second they are not lent.
        const int builtPage = pages->currentIndex();
        QWidget* comment = zq::test::child<QWidget>(*card, QStringLiteral("tsKomment"));
        // If the comment page were the one a card starts on, both rounds would expect the same
        // index and could not be told apart.
        ASSERT_NE(pages->indexOf(comment), builtPage);
        pages->setCurrentWidget(comment);
        const int left = pages->currentIndex();
        // Deleted directly and not through a button, so the card is gone, with its page noted,
        // before the next one is constructed.
        delete card.data();

        card = openCard<TfmPartnerVana>(partners->quPartner());
        EXPECT_EQ(zq::test::child<QTabWidget>(*card, QStringLiteral("PageControl1"))->currentIndex(),
                  lent ? left : builtPage);
        delete card.data();
    }
}

} // namespace
} // namespace zq::test
