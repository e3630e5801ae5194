/*
 * Tests the land board address search dialog and the address form bound to a record, both driven
 * by key and mouse events. One local HTTP server stands in for the outside services, so a test can
 * check the exact request sent as well as the fields filled from the reply. The form's tests add
 * an in-memory record with one posted row: a test presets columns, binds the form to AADR,
 * registers a whenModal step and calls Execute, which blocks until the step closes the form.
 * Canned replies may be swapped in the middle of a test to bring about failures.
 */
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "registers/address_services.h"
#include "registers/dbaddressparserform.h"
#include "registers/dlgaadrotsingmaaamet.h"
#include "tests/support/child_widget.h"
#include "tests/support/local_http_server.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/mouse_events.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::registers;
using namespace zq::test;
using zq::db::FieldType;
using zq::util::DialogAnswer;
using zq::util::EZQError;
using zq::util::RecordedDialog;
using zq::util::ScriptedUserDialogs;

namespace {

// Three addresses on one street that differ by house number and adr_id, so a result or a postal
// code request shows which row was taken. Only the first has apartments, which lets the tests see
// the apartment chooser come and go as the row changes.
const QByteArray kGazetteerReply = R"({"addresses": [
  {"pikkaadress": "Harju maakond, Tallinn, Kesklinna linnaosa, Narva mnt 5", "maakond": "Harju maakond",
   "omavalitsus": "Tallinn", "asustusyksus": "Kesklinna linnaosa", "liikluspind": "Narva mnt", "aadress_nr": "5",
   "liikVal": "EHITISHOONE", "adr_id": "2280320", "appartments": [{"tahis": "1"}, {"tahis": "2a"}]},
  {"pikkaadress": "Harju maakond, Tallinn, Kesklinna linnaosa, Narva mnt 7", "maakond": "Harju maakond",
   "omavalitsus": "Tallinn", "asustusyksus": "Kesklinna linnaosa", "liikluspind": "Narva mnt", "aadress_nr": "7",
   "liikVal": "EHITISHOONE", "adr_id": "2280321"},
  {"pikkaadress": "Harju maakond, Tallinn, Kesklinna linnaosa, Narva mnt 9", "maakond": "Harju maakond",
   "omavalitsus": "Tallinn", "asustusyksus": "Kesklinna linnaosa", "liikluspind": "Narva mnt", "aadress_nr": "9",
   "liikVal": "EHITISHOONE", "adr_id": "2280322"}]})";

// The country code is in lower case here, while the form is expected to show FI.
const QByteArray kNominatimReply =
    "<searchresults><place><house_number>3</house_number><road>Mannerheimintie</road><city>Helsinki</city>"
    "<postcode>00100</postcode><country>Suomi</country><country_code>fi</country_code></place></"
    "searchresults>";

// Every outside service of the address dialogs on one local server.
class ServicesFake {
public:
    // The two replies are declared ahead of the server, so they exist before its handler can read
    // them and are destroyed after it. The handler reads them at each request, so a test that
    // assigns a new reply changes the next answer without rebuilding anything.
    CannedReply gazetteer{200, kGazetteerReply};
    CannedReply nominatim{200, kNominatimReply};
    LocalHttpServer server{[this](const SeenRequest& r) {
        if (r.target.rfind("/inaadress/gazetteer?", 0) == 0)
            return gazetteer;
        // The body is a JSON string with its quotes; the dialog's result is expected to hold 10117
        // without them. The code is the same for any adr_id, so the request has to be checked to
        // know which row was asked about.
        if (r.target.rfind("/url/pi.php?", 0) == 0)
            return CannedReply{200, "\"10117\""};
        if (r.target.rfind("/search?", 0) == 0)
            return nominatim;
        // Any other path, the geocoding service's among them, gets a valid reply that finds
        // nothing, so it adds no address data to a test.
        return CannedReply{200, "<GeocodeResponse><status>ZERO_RESULTS</status></GeocodeResponse>"};
    }};
    // All four services share one base address, so the path alone tells them apart in the handler
    // and in count.
    TOutsideServiceHosts hosts() const {
        TOutsideServiceHosts h;
        h.nominatim = h.googleGeocoding = h.maaAmetGazetteer = h.maaAmetMap = server.BaseUrl();
        return h;
    }
    // rfind with position 0 can match only at the start, which makes it a prefix test; the result
    // adds 0 or 1. After one gazetteer search and one postal code request, count("/inaadress/") is
    // 1.
    int count(const char* prefix) const {
        int n = 0;
        for (const SeenRequest& r : server.Requests())
            n += r.target.rfind(prefix, 0) == 0;
        return n;
    }
    // Needs at least one request to have arrived, since back on an empty list is undefined; the
    // tests call it after an action that must have sent one.
    std::string last() const { return server.Requests().back().target; }
};

class AddressDialogs : public ::testing::Test {
protected:
    // The declaration order matters: services takes its hosts from fake, and dialogsScope refers
    // to dialogs, so each must come after the object it uses.
    NoProxyForLoopback noProxy;
    ServicesFake fake;
    TAddressServices services{fake.hosts()};
    ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope dialogsScope{dialogs};

    // Keeps the message texts in the order shown and leaves out the questions, which are recorded
    // in the same list.
    QStringList messages() const {
        QStringList out;
        for (const RecordedDialog& d : dialogs.Recorded())
            if (d.kind == RecordedDialog::Kind::Message)
                out << d.text;
        return out;
    }
};

void pressEnter(QWidget* w) {
    QTest::keyClick(w, Qt::Key_Return);
}

TEST_F(AddressDialogs, SearchOnEnterThenTakeTheRowOnEnter) {
    TdlgAadrOtsingMaaAmet dlg(nullptr, services, false, false, true, QString());
    auto* DBGrid1 = zq::test::child<QTableView>(dlg, QStringLiteral("DBGrid1"));
    auto* dblcbKorteriValik = zq::test::child<QComboBox>(dlg, QStringLiteral("dblcbKorteriValik"));
    auto* edOtsitav = zq::test::child<QLineEdit>(dlg, QStringLiteral("edOtsitav"));
    dlg.show();
    // Lets the events posted by show run, so that a search started at opening would already be
    // among the requests.
    QApplication::processEvents();
    EXPECT_EQ(fake.server.Requests().size(), 0u); // no text, no search at opening
    EXPECT_TRUE(zq::test::child<QCheckBox>(dlg, QStringLiteral("cbAinultUnikaalsed"))->isHidden());
    EXPECT_TRUE(zq::test::child<QListWidget>(dlg, QStringLiteral("cblbFeatures"))->isHidden());
    EXPECT_TRUE(zq::test::child<QCheckBox>(dlg, QStringLiteral("cbOtsiPostiIndeks"))->isHidden());

    edOtsitav->setFocus();
    QTest::keyClicks(edOtsitav, QStringLiteral("Narva mnt 5, Tallinn"));
    pressEnter(edOtsitav);
    ASSERT_EQ(fake.count("/inaadress/"), 1);
    // Without the filters: no kinds, no unique restriction, no history key.
    EXPECT_EQ(fake.last(),
              "/inaadress/gazetteer?address=Narva%20mnt%205%2C%20Tallinn&appartment=1&unik=0&results=30");
    ASSERT_NE(dlg.list(), nullptr);
    // The grid opens on the first row, Narva mnt 5, whose apartments 1 and 2a make the chooser
    // visible.
    EXPECT_EQ(DBGrid1->model()->rowCount(), 3);
    EXPECT_EQ(dlg.focusWidget(), DBGrid1);
    EXPECT_TRUE(dblcbKorteriValik->isVisible());

    // A changed text searches again instead of taking the old row.
    edOtsitav->setFocus();
    QTest::keyClicks(edOtsitav, QStringLiteral("a"));
    pressEnter(edOtsitav);
    EXPECT_EQ(fake.count("/inaadress/"), 2);
    EXPECT_TRUE(dlg.isVisible());

    // Down moves to the next address, which has no apartments.
    QTest::keyClick(DBGrid1, Qt::Key_Down);
    // Record numbers start at 1. The second search put the list back on its first row, so a single
    // Down leads to 2, Narva mnt 7.
    EXPECT_EQ(dlg.list()->recNo(), 2);
    EXPECT_FALSE(dblcbKorteriValik->isVisible());
    EXPECT_FALSE(zq::test::child<QLabel>(dlg, QStringLiteral("lbKorter"))->isVisible());
    pressEnter(DBGrid1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Result.Street, QStringLiteral("Narva mnt"));
    EXPECT_EQ(dlg.Result.HouseNumber, QStringLiteral("7"));
    EXPECT_TRUE(dlg.Result.Apartment.isEmpty());
    EXPECT_EQ(dlg.Result.PostalCode, QStringLiteral("10117")); // the option is ticked while hidden
    // The id is that of Narva mnt 7, so the postal code was asked for the row taken and not for
    // the first one.
    EXPECT_EQ(fake.last(), "/url/pi.php?adr_id=2280321");
}

TEST_F(AddressDialogs, ChosenApartmentAndPageKeys) {
    TdlgAadrOtsingMaaAmet dlg(nullptr, services, true, true, true, QStringLiteral("Narva mnt"));
    dlg.show();
    QApplication::processEvents();
    ASSERT_EQ(fake.count("/inaadress/"), 1); // the text was given: searched at once
    EXPECT_TRUE(zq::test::child<QCheckBox>(dlg, QStringLiteral("cbOtsiPostiIndeks"))->isVisible());
    EXPECT_EQ(fake.last(), "/inaadress/gazetteer?address=Narva%20mnt&appartment=1&unik=0&results=30");

    // All three rows fit in one page, so PageDown goes to the last and PageUp back to the first,
    // the one with apartments.
    QTest::keyClick(zq::test::child<QTableView>(dlg, QStringLiteral("DBGrid1")), Qt::Key_PageDown);
    EXPECT_EQ(dlg.list()->recNo(), 3);
    QTest::keyClick(zq::test::child<QTableView>(dlg, QStringLiteral("DBGrid1")), Qt::Key_PageUp);
    EXPECT_EQ(dlg.list()->recNo(), 1);
    ASSERT_TRUE(zq::test::child<QComboBox>(dlg, QStringLiteral("dblcbKorteriValik"))->isVisible());

    // The apartment is picked from the chooser's open list.
    QTest::mouseClick(zq::test::child<QComboBox>(dlg, QStringLiteral("dblcbKorteriValik")), Qt::LeftButton);
    QAbstractItemView* popup = zq::test::child<QComboBox>(dlg, QStringLiteral("dblcbKorteriValik"))->view();
    ASSERT_TRUE(popup->isVisible());
    // The popup may start with no current row, on row 0 or on row 1, so Down is pressed until row
    // 1, apartment 2a, is current. The limit of 3 ends the loop if the key has no effect.
    for (int i = 0; i < 3 && popup->currentIndex().row() < 1; ++i)
        QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(zq::test::child<QComboBox>(dlg, QStringLiteral("dblcbKorteriValik"))->currentText(),
              QStringLiteral("2a"));

    // No postal code this time.
    QTest::mouseClick(zq::test::child<QCheckBox>(dlg, QStringLiteral("cbOtsiPostiIndeks")), Qt::LeftButton);
    // The request count is taken just before OK, so the comparison at the end shows that accepting
    // asked for no postal code. The box was ticked at opening, and the click above cleared it.
    const size_t asked = fake.server.Requests().size();
    QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Result.Apartment, QStringLiteral("2a"));
    // The display text runs from street to county, the reverse of the gazetteer's pikkaadress,
    // with the apartment added after a hyphen at the very end.
    EXPECT_EQ(dlg.Result.DisplayText,
              QStringLiteral("Narva mnt 5, Kesklinna linnaosa, Tallinn, Harju maakond-2a"));
    EXPECT_TRUE(dlg.Result.PostalCode.isEmpty());
    EXPECT_EQ(fake.server.Requests().size(), asked);
}

TEST_F(AddressDialogs, FiltersGoIntoTheSearch) {
    TdlgAadrOtsingMaaAmet dlg(nullptr, services, false, true, false, QStringLiteral("Narva"));
    dlg.show();
    QApplication::processEvents();
    // Although a text is given, this combination of flags does not search at opening, so the
    // filters can be set before the first request.
    EXPECT_EQ(fake.server.Requests().size(), 0u);
    // The first two kinds ticked from the keyboard, history switched off.
    zq::test::child<QListWidget>(dlg, QStringLiteral("cblbFeatures"))->setFocus();
    // Making a row current does not tick it; Space does. The two ticked kinds then reach the
    // request joined by a comma, encoded as %2C.
    zq::test::child<QListWidget>(dlg, QStringLiteral("cblbFeatures"))->setCurrentRow(0);
    QTest::keyClick(zq::test::child<QListWidget>(dlg, QStringLiteral("cblbFeatures")), Qt::Key_Space);
    QTest::keyClick(zq::test::child<QListWidget>(dlg, QStringLiteral("cblbFeatures")), Qt::Key_Down);
    QTest::keyClick(zq::test::child<QListWidget>(dlg, QStringLiteral("cblbFeatures")), Qt::Key_Space);
    QTest::mouseClick(zq::test::child<QCheckBox>(dlg, QStringLiteral("cbOtsiAjaloolisedAadressid")),
                      Qt::LeftButton);
    QTest::mouseClick(zq::test::child<QCheckBox>(dlg, QStringLiteral("cbAinultUnikaalsed")), Qt::LeftButton);
    QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btOtsi")), Qt::LeftButton);
    ASSERT_EQ(fake.server.Requests().size(), 1u);
    EXPECT_EQ(
        fake.last(),
        "/inaadress/gazetteer?address=Narva&appartment=1&unik=1&features=EHAK%2CTANAV&ihist=0&results=30");
    // While the results are current, Enter in the grid would take the row. Toggling a filter has
    // to end that, or Enter would accept an address found under other filters.
    EXPECT_TRUE(dlg.resultsCurrent());
    // A changed filter makes Enter search again.
    QTest::mouseClick(zq::test::child<QCheckBox>(dlg, QStringLiteral("cbAinultUnikaalsed")), Qt::LeftButton);
    EXPECT_FALSE(dlg.resultsCurrent());
    pressEnter(zq::test::child<QTableView>(dlg, QStringLiteral("DBGrid1")));
    EXPECT_EQ(fake.server.Requests().size(), 2u);
    // The second request together with the open window shows that Enter searched and did not
    // accept.
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(AddressDialogs, ADoubleClickTakesTheRow) {
    TdlgAadrOtsingMaaAmet dlg(nullptr, services, false, false, true, QStringLiteral("Narva mnt"));
    dlg.show();
    QApplication::processEvents();
    ASSERT_NE(dlg.list(), nullptr);
    // Index (2, 1) is the third row, Narva mnt 9. visualRect gives viewport coordinates, so the
    // double click has to go to the viewport and not to the table itself.
    const QRect third =
        zq::test::child<QTableView>(dlg, QStringLiteral("DBGrid1"))
            ->visualRect(zq::test::child<QTableView>(dlg, QStringLiteral("DBGrid1"))->model()->index(2, 1));
    doubleClick(zq::test::child<QTableView>(dlg, QStringLiteral("DBGrid1"))->viewport(), third.center());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Result.HouseNumber, QStringLiteral("9"));
    EXPECT_EQ(dlg.Result.DisplayText,
              QStringLiteral("Narva mnt 9, Kesklinna linnaosa, Tallinn, Harju maakond"));
}

TEST_F(AddressDialogs, AFailingSearchShowsItsTextAndKeepsTheWindow) {
    // The service reports its error inside a reply with status 200, so the status alone does not
    // tell success; the dialog has to look for the error text in the body.
    fake.gazetteer = CannedReply{200, R"({"error": "Teenus on hoolduses"})"};
    TdlgAadrOtsingMaaAmet dlg(nullptr, services, false, false, true, QStringLiteral("Narva mnt 5"));
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Teenus on hoolduses")});
    EXPECT_EQ(dlg.list(), nullptr);
    QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("btOk")),
                      Qt::LeftButton); // an empty list: nothing happens
    EXPECT_TRUE(dlg.isVisible());
    // A dialog that has not finished also has a result that is not Accepted, so the visibility
    // check above is needed to show that it stayed open.
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    // The same dialog searches again, so this also shows that a failed search does not block the
    // next one.
    fake.gazetteer = CannedReply{200, "ei ole JSON"};
    QTest::mouseClick(zq::test::child<QLineEdit>(dlg, QStringLiteral("edOtsitav")), Qt::LeftButton);
    pressEnter(zq::test::child<QLineEdit>(dlg, QStringLiteral("edOtsitav")));
    EXPECT_EQ(messages().last(), QStringLiteral("Bad JSON"));
    QTest::keyClick(zq::test::child<QLineEdit>(dlg, QStringLiteral("edOtsitav")), Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

// --- the address dialog ------------------------------------------------------

class AddressForm : public AddressDialogs {
protected:
    // The columns are named after the address column AADR plus a suffix, the pattern by which the
    // form finds them. The row is posted at once, so the record starts outside edit mode and a
    // later isEditing tells whether an edit was begun and left open.
    void SetUp() override {
        for (const char* name : {"AADR", "AADR_COUNTRY_CODE", "AADR_COUNTRY", "AADR_1", "AADR_2", "AADR_CITY",
                                 "AADR_COUNTY", "AADR_POSTALCODE", "RIIGI_KOOD"})
            record.addField(QString::fromLatin1(name), FieldType::VarChar, 200);
        record.addField(QStringLiteral("AADR_PARSED_OK"), FieldType::Integer);
        record.open();
        record.append();
        record.post();
    }
    QString value(const char* name) const { return record.value(QString::fromLatin1(name)).toString(); }
    // Starts an edit only if none is open, so several calls in a row fill one edit, which the test
    // then ends with a single post.
    void set(const char* name, const QVariant& v) {
        if (!record.isEditing())
            record.edit();
        record.setValue(QString::fromLatin1(name), v);
    }
    zq::db::MemDataSet record;
};

TEST_F(AddressForm, PreparationNamesTheMissingColumn) {
    TdbAddressParserForm unbound(nullptr, services);
    // No whenModal step is registered here, so the error has to be thrown before any window opens;
    // a form that opened would leave Execute waiting.
    try {
        unbound.Execute(QStringLiteral("x"), true, true);
        FAIL() << "no error";
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Missing required field: FullAddressField"));
    }
    zq::db::MemDataSet partial;
    // Has the address column and its country code but no country name, so one required column is
    // missing.
    partial.addField(QStringLiteral("POSTAADR"), FieldType::VarChar, 100);
    partial.addField(QStringLiteral("POSTAADR_COUNTRY_CODE"), FieldType::VarChar, 2);
    partial.open();
    TdbAddressParserForm form(nullptr, services);
    form.BindToField(partial.fieldByName(QStringLiteral("POSTAADR")));
    // BindToField derives the names from the column's name without looking them up: partial has no
    // POSTAADR_POSTALCODE, yet the name is set. The missing column is reported by Execute.
    EXPECT_EQ(form.PostalCodeField, QStringLiteral("POSTAADR_POSTALCODE"));
    EXPECT_EQ(form.ParsedOkField, QStringLiteral("POSTAADR_PARSED_OK"));
    try {
        form.Execute(QStringLiteral("x"), true, true);
        FAIL() << "no error";
    } catch (const EZQError& e) {
        // The closing quote is part of the search, so a message that named POSTAADR_COUNTRY_CODE
        // instead would not match.
        EXPECT_TRUE(e.message().contains(QStringLiteral("POSTAADR_COUNTRY'"))) << e.message().toStdString();
    }
}

// A foreign address is analysed by the geocoding services at opening;
// saving writes the parts and the composed address.
TEST_F(AddressForm, ForeignAddressAnalysedAtOpeningAndSaved) {
    set("RIIGI_KOOD", QStringLiteral("FI"));
    // Posting ends the edit opened by set, so the isEditing check after Execute shows an edit
    // begun by the form.
    record.post();
    TdbAddressParserForm form(nullptr, services);
    auto* edAddress_1 = zq::test::child<QLineEdit>(form, QStringLiteral("edAddress_1"));
    auto* lbFullAddressFinal = zq::test::child<QLabel>(form, QStringLiteral("lbFullAddressFinal"));
    form.BindToField(record.fieldByName(QStringLiteral("AADR")));
    // Expectations inside the step count only if it runs; the flag catches an Execute that returns
    // without opening the form.
    bool stepRan = false;
    whenModal([&](QWidget* w) {
        stepRan = true;
        EXPECT_EQ(w, &form);
        // The record's country is FI, so the land board search is off and the text goes to the
        // geocoding service.
        EXPECT_FALSE(zq::test::child<QCheckBox>(form, QStringLiteral("cbMaaAmetiOtsing"))->isChecked());
        EXPECT_EQ(zq::test::child<QLineEdit>(form, QStringLiteral("edInitialAddress"))->text(),
                  QStringLiteral("Mannerheimintie 3 B, Helsinki"));
        // The reply gives the street and the number 3 but no B, so the B comes from the typed
        // text. It is expected after two spaces, just as the form composes it.
        EXPECT_EQ(edAddress_1->text(), QStringLiteral("Mannerheimintie 3  B"));
        EXPECT_EQ(zq::test::child<QLineEdit>(form, QStringLiteral("edCountryCode"))->text(),
                  QStringLiteral("FI"));
        // Parts are joined with a comma and a space, and empty ones are skipped: there is no
        // second address line or county, so the city follows the street directly.
        EXPECT_EQ(lbFullAddressFinal->text(), QStringLiteral("Mannerheimintie 3  B, Helsinki, 00100, Suomi"));
        // A hand correction: the composed address follows it.
        edAddress_1->setFocus();
        // With the text selected, the first key replaces it, so the correction does not get
        // appended to the old value.
        edAddress_1->selectAll();
        QTest::keyClicks(edAddress_1, QStringLiteral("Mannerheimintie 3 B"));
        EXPECT_EQ(lbFullAddressFinal->text(), QStringLiteral("Mannerheimintie 3 B, Helsinki, 00100, Suomi"));
        QTest::mouseClick(zq::test::child<QPushButton>(form, QStringLiteral("btSalvesta")), Qt::LeftButton);
    });
    // The blanks around the text are given on purpose: the step above expects edInitialAddress
    // without them.
    EXPECT_TRUE(form.Execute(QStringLiteral("  Mannerheimintie 3 B, Helsinki "), true, true));
    EXPECT_TRUE(stepRan);
    // One request covers the analysis at opening; the hand correction and the save must not send
    // another.
    EXPECT_EQ(fake.count("/search?"), 1);
    EXPECT_TRUE(record.isEditing()); // the caller saves the record
    EXPECT_EQ(value("AADR"), QStringLiteral("Mannerheimintie 3 B, Helsinki, 00100, Suomi"));
    EXPECT_EQ(value("AADR_1"), QStringLiteral("Mannerheimintie 3 B"));
    EXPECT_EQ(value("AADR_CITY"), QStringLiteral("Helsinki"));
    EXPECT_EQ(value("AADR_POSTALCODE"), QStringLiteral("00100"));
    EXPECT_EQ(value("AADR_COUNTRY_CODE"), QStringLiteral("FI"));
    EXPECT_EQ(value("AADR_COUNTRY"), QStringLiteral("Suomi"));
    EXPECT_EQ(record.value(QStringLiteral("AADR_PARSED_OK")).toInt(), 1);
}

// A record split for the same text opens with its parts and asks nobody;
// saving it unchanged leaves the address column as it was.
TEST_F(AddressForm, AlreadySplitRecordIsNotAnalysedAgain) {
    set("AADR", QStringLiteral("Pikk 1, Tallinn"));
    set("AADR_1", QStringLiteral("Pikk 1"));
    set("AADR_CITY", QStringLiteral("Tallinn"));
    set("AADR_COUNTRY_CODE", QStringLiteral("EE"));
    set("AADR_PARSED_OK", 1);
    // What spares the analysis is that AADR holds the very text passed to Execute while
    // AADR_PARSED_OK is 1.
    record.post();
    TdbAddressParserForm form(nullptr, services);
    form.BindToField(record.fieldByName(QStringLiteral("AADR")));
    whenModal([&](QWidget*) {
        // The country EE switches the land board search on, whereas FI leaves it off.
        EXPECT_TRUE(zq::test::child<QCheckBox>(form, QStringLiteral("cbMaaAmetiOtsing"))->isChecked());
        EXPECT_EQ(zq::test::child<QLineEdit>(form, QStringLiteral("edAddress_1"))->text(),
                  QStringLiteral("Pikk 1"));
        EXPECT_EQ(form.focusWidget(), zq::test::child<QLineEdit>(form, QStringLiteral("edAddress_1")));
        EXPECT_EQ(zq::test::child<QLabel>(form, QStringLiteral("lbFullAddressFinal"))->text(),
                  QStringLiteral("Pikk 1, Tallinn"));
        QTest::mouseClick(zq::test::child<QPushButton>(form, QStringLiteral("btSalvesta")), Qt::LeftButton);
    });
    EXPECT_TRUE(form.Execute(QStringLiteral("Pikk 1, Tallinn"), true, true));
    EXPECT_EQ(fake.server.Requests().size(), 0u);
    EXPECT_EQ(value("AADR"), QStringLiteral("Pikk 1, Tallinn"));
}

// No country anywhere: the land board's search runs at once; its address
// comes back with the code "EE", no country name and the postal code.
TEST_F(AddressForm, LandBoardSearchForARecordWithoutCountry) {
    set("AADR", QStringLiteral("vana tekst"));
    set("AADR_PARSED_OK", 1);
    // AADR_PARSED_OK is 1 here too, but the stored vana tekst differs from the text passed to
    // Execute, so the old split does not count.
    record.post();
    TdbAddressParserForm form(nullptr, services);
    form.BindToField(record.fieldByName(QStringLiteral("AADR")));
    bool formShown = false;
    // Two modal windows follow each other within one Execute: first the search dialog, handled
    // here, then the form itself, handled by the inner step.
    whenModal([&](QWidget* search) {
        auto* dlg = qobject_cast<TdlgAadrOtsingMaaAmet*>(search);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(zq::test::child<QLineEdit>(*dlg, QStringLiteral("edOtsitav"))->text(),
                  QStringLiteral("Narva mnt 5 Tallinn"));
        ASSERT_NE(dlg->list(), nullptr);
        // The inner step must be registered before Enter closes the search, as the form opens
        // afterwards without returning to this test. The dialog is passed as except because it is
        // still the modal window at this moment, and the step would otherwise run on it.
        whenModal(
            [&](QWidget* w) {
                formShown = true;
                EXPECT_EQ(w, &form);
                EXPECT_EQ(zq::test::child<QLineEdit>(form, QStringLiteral("edAddress_1"))->text(),
                          QStringLiteral("Narva mnt 5"));
                EXPECT_EQ(zq::test::child<QLineEdit>(form, QStringLiteral("edAddress_2"))->text(),
                          QStringLiteral("Kesklinna linnaosa"));
                EXPECT_EQ(zq::test::child<QLineEdit>(form, QStringLiteral("edCity"))->text(),
                          QStringLiteral("Tallinn"));
                EXPECT_EQ(zq::test::child<QLineEdit>(form, QStringLiteral("edCounty"))->text(),
                          QStringLiteral("Harju maakond"));
                EXPECT_EQ(zq::test::child<QLineEdit>(form, QStringLiteral("edPostalCode"))->text(),
                          QStringLiteral("10117"));
                EXPECT_EQ(zq::test::child<QLineEdit>(form, QStringLiteral("edCountryCode"))->text(),
                          QStringLiteral("EE"));
                // The country name stays empty, which is why the composed address saved below ends
                // with the postal code 10117.
                EXPECT_TRUE(zq::test::child<QLineEdit>(form, QStringLiteral("edCountry"))->text().isEmpty());
                QTest::mouseClick(zq::test::child<QPushButton>(form, QStringLiteral("btSalvesta")),
                                  Qt::LeftButton);
            },
            dlg);
        pressEnter(zq::test::child<QTableView>(
            *dlg, QStringLiteral("DBGrid1"))); // results current: takes the first row
    });
    EXPECT_TRUE(form.Execute(QStringLiteral("Narva mnt 5 Tallinn"), true, false));
    EXPECT_TRUE(formShown);
    EXPECT_EQ(value("AADR"),
              QStringLiteral("Narva mnt 5, Kesklinna linnaosa, Tallinn, Harju maakond, 10117"));
    EXPECT_EQ(value("AADR_COUNTRY_CODE"), QStringLiteral("EE"));
    // The land board's parts are used as they come; the geocoding service is not asked as well.
    EXPECT_EQ(fake.count("/search?"), 0);
}

// Clearing every part asks first; Cancel keeps the dialog, OK empties the
// record's address and marks it split.
TEST_F(AddressForm, ClearingEveryPartAsksFirst) {
    set("RIIGI_KOOD", QStringLiteral("FI"));
    set("AADR_1", QStringLiteral("Vana 1"));
    set("AADR", QStringLiteral("Vana 1"));
    set("AADR_PARSED_OK", 1);
    record.post();
    // The answers are used up in order: the first click on btSalvesta gets Cancel, the second gets
    // Ok.
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Tühjendame aadressi?"))
        .Answer(DialogAnswer::Ok, QStringLiteral("Tühjendame aadressi?"));
    TdbAddressParserForm form(nullptr, services);
    form.BindToField(record.fieldByName(QStringLiteral("AADR")));
    whenModal([&](QWidget*) {
        zq::test::child<QLineEdit>(form, QStringLiteral("edAddress_1"))->setFocus();
        zq::test::child<QLineEdit>(form, QStringLiteral("edAddress_1"))->selectAll();
        // AADR_1 is the only part with a value, so emptying this one edit leaves every part blank
        // and brings up the question.
        QTest::keyClick(zq::test::child<QLineEdit>(form, QStringLiteral("edAddress_1")), Qt::Key_Delete);
        QTest::mouseClick(zq::test::child<QPushButton>(form, QStringLiteral("btSalvesta")), Qt::LeftButton);
        EXPECT_TRUE(form.isVisible());
        // After Cancel the record must be untouched, although the edit on the form is already
        // empty.
        EXPECT_EQ(value("AADR_1"), QStringLiteral("Vana 1"));
        QTest::mouseClick(zq::test::child<QPushButton>(form, QStringLiteral("btSalvesta")), Qt::LeftButton);
    });
    // Emptying the address counts as a save, so Execute returns true just as for a filled one.
    EXPECT_TRUE(form.Execute(QStringLiteral("Vana 1"), false, false));
    EXPECT_TRUE(value("AADR").isEmpty());
    EXPECT_TRUE(value("AADR_1").isEmpty());
    EXPECT_EQ(record.value(QStringLiteral("AADR_PARSED_OK")).toInt(), 1);
    // The first recorded dialog is the question answered with Cancel. Its default is Cancel too,
    // so a stray Enter does not empty the address.
    const RecordedDialog& asked = dialogs.Recorded().front();
    EXPECT_EQ(asked.caption, QStringLiteral("Kinnita"));
    EXPECT_EQ(asked.defaultAnswer, DialogAnswer::Cancel);
}

// Enter in the text edit analyses; a failing parser shows its text and
// leaves the parts; a failing write cancels the edit it began.
TEST_F(AddressForm, EnterAnalysesAndFailuresChangeNothing) {
    set("RIIGI_KOOD", QStringLiteral("FI"));
    record.post();
    // The handler makes any text written to the country code column throw, which brings about a
    // failure in the middle of saving, once the form has begun its edit.
    record.fieldByName(QStringLiteral("AADR_COUNTRY_CODE")).onSetText = [](zq::db::Field&,
                                                                           const QString& text) {
        throw EZQError(QStringLiteral("Riiki %1 ei ole").arg(text));
    };
    TdbAddressParserForm form(nullptr, services);
    form.BindToField(record.fieldByName(QStringLiteral("AADR")));
    whenModal([&](QWidget*) {
        // The analyse button follows the text edit: off while it is empty, on as soon as something
        // is typed.
        EXPECT_FALSE(zq::test::child<QPushButton>(form, QStringLiteral("btAnalyysi"))->isEnabled());
        EXPECT_EQ(form.focusWidget(), zq::test::child<QLineEdit>(form, QStringLiteral("edAddress_1")));
        zq::test::child<QLineEdit>(form, QStringLiteral("edFullAddressInitial"))->setFocus();
        QTest::keyClicks(zq::test::child<QLineEdit>(form, QStringLiteral("edFullAddressInitial")),
                         QStringLiteral("Mannerheimintie 3"));
        EXPECT_TRUE(zq::test::child<QPushButton>(form, QStringLiteral("btAnalyysi"))->isEnabled());
        // The same text is analysed twice, first against a failing reply and then against a good
        // one, so the reply alone explains the different outcome.
        fake.nominatim = CannedReply{500, "<viga/>"};
        pressEnter(zq::test::child<QLineEdit>(form, QStringLiteral("edFullAddressInitial")));
        EXPECT_EQ(messages().size(), 1);
        EXPECT_TRUE(zq::test::child<QLineEdit>(form, QStringLiteral("edAddress_1"))->text().isEmpty());
        fake.nominatim = CannedReply{200, kNominatimReply};
        pressEnter(zq::test::child<QLineEdit>(form, QStringLiteral("edFullAddressInitial")));
        EXPECT_EQ(zq::test::child<QLineEdit>(form, QStringLiteral("edAddress_1"))->text(),
                  QStringLiteral("Mannerheimintie 3"));
        // Focus goes to the first part only after a successful analysis, ready for correction.
        EXPECT_EQ(form.focusWidget(), zq::test::child<QLineEdit>(form, QStringLiteral("edAddress_1")));
        QTest::mouseClick(zq::test::child<QPushButton>(form, QStringLiteral("btSalvesta")),
                          Qt::LeftButton); // the country code is refused
        EXPECT_EQ(messages().last(), QStringLiteral("Riiki FI ei ole"));
        // Cancelling the edit drops whatever parts were written before the country code was
        // refused; the check of AADR_1 after Execute relies on this.
        EXPECT_FALSE(record.isEditing());
        EXPECT_TRUE(form.isVisible());
        QTest::mouseClick(zq::test::child<QPushButton>(form, QStringLiteral("btLoobu")), Qt::LeftButton);
    });
    // An empty text starts no analysis at opening, so the two /search? requests counted below are
    // those of the two Enter presses.
    EXPECT_FALSE(form.Execute(QString(), true, true));
    EXPECT_TRUE(value("AADR_1").isEmpty());
    EXPECT_EQ(fake.count("/search?"), 2);

    // The analysis at opening fails: the error is shown, no dialog opens.
    fake.nominatim = CannedReply{200, "<searchresults><place>"};
    // Earlier messages stay recorded, so the check is for one more than before. No step is
    // registered for this Execute, which must therefore return false without opening a window.
    const qsizetype shown = messages().size();
    EXPECT_FALSE(form.Execute(QStringLiteral("Mannerheimintie 9"), true, true));
    EXPECT_EQ(messages().size(), shown + 1);
}

} // namespace
