// The own warehouses and the CN8 codes over the demo company: the list's
// order and filters, a new warehouse's defaults, a used warehouse kept, and
// the CN8 code rules and filters.
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/partners/partnerdata.h"
#include "registers/fmcn8.h"
#include "registers/fmcn8listyld.h"
#include "registers/fmomalaod.h"
#include "registers/item_group_registers.h"
#include "registers/register_list.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/error_of.h"
#include "tests/support/master_record_log.h"
#include "tests/support/partner_data_host.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::registers;

// Adds the partner and warehouse data modules to the register services, which the lists of this
// file receive.
class OmaLaodCN8 : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // The partner module comes first because the warehouse module is built on it. The services
        // get plain pointers only; the fixture stays the owner.
        partners = std::make_unique<zq::partners::TdmPartnerData>(zq(), &partnerHost);
        ladu = std::make_unique<zq::ledger::TdmLaduMainData>(zq(), *partners);
        set.services.dmPartnerData = partners.get();
        set.services.dmLaduMainData = ladu.get();
    }
    void TearDown() override {
        // Released in the reverse order of SetUp, the warehouse module before the partner module
        // it was built on, and both before the base fixture is taken down.
        ladu.reset();
        partners.reset();
        RegisterTest::TearDown();
    }
    // Reads what the database holds, apart from the lists' own transaction. Changes made in tr()
    // have to be committed before they can be seen here.
    QVariant stored(const QString& sql) { return selectAsOwner(sysFirma, sql); }
    // The transaction in which the lists under test work.
    zq::db::Transaction& tr() { return dm->trBaasAndmed(); }

    TestPartnerDataHost partnerHost;
    std::unique_ptr<zq::partners::TdmPartnerData> partners;
    std::unique_ptr<zq::ledger::TdmLaduMainData> ladu;
};

// One list is taken through showing, filtering, adding, changing and deleting. The steps build on
// each other: the change needs warehouse 6 from the insert below, and the locate calls need the
// name filter cleared.
TEST_F(OmaLaodCN8, WarehousesListOwnFirstNeverZeroAndKeepAUsedOne) {
    // Any existing partner will do; it only has to make warehouse 5 a partner's one through
    // REALIS_PART_ID.
    const int partId = stored(QStringLiteral("SELECT MIN(PART_ID) FROM PARTNER")).toInt();
    // The names are chosen to tell the rules apart. "Alfa" would be first by name but belongs to a
    // partner, "Zeta" closes the own ones, and warehouse 0 must not appear at all.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (0, 'Arhiivladu')"),
                 QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, REALIS_PART_ID) VALUES (5, "
                                "'Alfa konsignatsioon', :P)"),
                 QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (6, 'Zeta ladu')")},
                {{QStringLiteral("P"), partId}});
    TfmOmaLaodList list(set.services, nullptr, &tr(), true, kModeEditable);
    showWindow(list);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Oma laod"));
    // The partner's warehouse after every own one whatever its name (the
    // demo's shop "Viru pood" is 20, the Intrastat demo's "Riia ladu" 21).
    EXPECT_EQ(column(list, QStringLiteral("OMA_LADU_ID")),
              (QStringList{QStringLiteral("1"), QStringLiteral("21"), QStringLiteral("20"),
                           QStringLiteral("6"), QStringLiteral("5")}));
    const struct {
        const char* nimi;
        QStringList ids;
    } cases[] = {
        {"LADU",
         {QStringLiteral("1"), QStringLiteral("21"),
          QStringLiteral("6")}}, // warehouse 0 matches but is not listed
        {"konsign", {QStringLiteral("5")}},
        {"100%", {}}, // a typed wildcard is a plain character
    };
    for (const auto& c : cases) {
        // The name is matched anywhere and in either case: "LADU" finds "Riia ladu" and "Zeta
        // ladu" but not "Viru pood".
        typeAndEnter(child<QLineEdit>(list, QStringLiteral("edNimi")), QString::fromUtf8(c.nimi));
        EXPECT_EQ(column(list, QStringLiteral("OMA_LADU_ID")), c.ids) << c.nimi;
    }
    // An empty name brings the whole list back for the steps below.
    typeAndEnter(child<QLineEdit>(list, QStringLiteral("edNimi")), QString());
    zq::db::DataSet& ds = *list.GetDataSet();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("REALIS_PART_KOHT_NIMI")).displayLabel(),
              QStringLiteral("-tegevuskoht"));
    // The phone is in the dataset without being shown as a column.
    EXPECT_FALSE(ds.fieldByName(QStringLiteral("TEL")).isVisible());

    // A new warehouse: counted in the general stock, no excise or call-off
    // stock; the web-shop box stays hidden for a company without a shop.
    bool defaultsSeen = false;
    // The handler also notes that it ran. If the form never opened, the checks inside would be
    // skipped without a failure, and only defaultsSeen would tell.
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmOmaLadu*>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Oma lao andmed"));
        EXPECT_TRUE(child<QCheckBox>(*form, QStringLiteral("cbKajasta"))->isChecked());
        EXPECT_FALSE(child<QCheckBox>(*form, QStringLiteral("cbAktsiisiladu"))->isChecked());
        EXPECT_FALSE(child<QCheckBox>(*form, QStringLiteral("cbNoudmiseni"))->isChecked());
        // The demo company uses its web shop.
        EXPECT_TRUE(child<QCheckBox>(*form, QStringLiteral("cbVeebipood"))->isVisibleTo(form));
        typeText(child<QLineEdit>(*form, QStringLiteral("dbedNimi")), QStringLiteral("Lõunaladu"));
        defaultsSeen = true;
        child<QPushButton>(*form, QStringLiteral("btOk"))->click();
        // A form still visible after OK has refused the data. Rejecting it lets AddRecord return,
        // so the test fails on its checks instead of waiting forever.
        if (form->isVisible())
            form->reject();
    });
    list.AddRecord();
    EXPECT_TRUE(defaultsSeen);
    // The three flags are joined into one text: 1 for the general stock, 0 for excise and 0 for
    // call-off stock, the same as the boxes in the form.
    EXPECT_EQ(
        stored(QStringLiteral("SELECT KAJASTA_YLDISES_LAOSEISUS || ON_AKTSIISILADU || ON_NOUDMISENI_LADU "
                              "FROM OMA_LADU WHERE LADU_NIMI = 'Lõunaladu'"))
            .toString(),
        QStringLiteral("100"));

    // A changed warehouse is read again by the open documents.
    MasterRecordLog log(zq().masterRecordCaches());
    // A reference to the log's own list, so it also shows what is added later. The log starts
    // after the new warehouse was saved, and the change below must be its only entry.
    QStringList& forgotten = log.forgotten;
    // EditRecord works on the current row, so the test stops if warehouse 6 cannot be found.
    ASSERT_TRUE(ds.locate(QStringLiteral("OMA_LADU_ID"), 6));
    whenModal([&](QWidget* w) {
        typeText(child<QLineEdit>(*w, QStringLiteral("dbedAadr")), QStringLiteral("Pärnu mnt 5"));
        child<QPushButton>(*w, QStringLiteral("btOk"))->click();
        if (w->isVisible())
            static_cast<QDialog*>(w)->reject();
    });
    list.EditRecord();
    // The part after the bar is the id of the changed warehouse.
    EXPECT_EQ(forgotten, QStringList{QStringLiteral("8|6")});
    EXPECT_EQ(stored(QStringLiteral("SELECT AADRESS FROM OMA_LADU WHERE LADU_ID = 6")).toString(),
              QStringLiteral("Pärnu mnt 5"));

    // The demo documents use warehouse 1: the database's reason, the row stays.
    ASSERT_TRUE(ds.locate(QStringLiteral("OMA_LADU_ID"), 1));
    // The answer has to be ready before DeleteRecord asks. It is given to the question whose text
    // contains "kustutada".
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("kustutada"));
    // Only the silent abort is caught here; another exception would still fail the test.
    try {
        list.DeleteRecord();
    } catch (const zq::db::SilentAbort&) {
        // The refusal was told already.
    }
    // The messages are joined and searched for the reason, so it does not matter at which place it
    // was told.
    EXPECT_THAT(dialogs.Messages().join(u'|').toStdString(),
                ::testing::HasSubstr("Viga: Ladu on dokumentides kasutusel"));
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM OMA_LADU WHERE LADU_ID = 1")).toInt(), 1);
}

TEST_F(OmaLaodCN8, CN8CodesAreEightDigits) {
    // Spaces are dropped before the check: "9608 10 10" has ten characters but eight digits and is
    // accepted. Seven and nine digits are refused, as is an empty text. "9608101A" has the right
    // length, so counting characters alone would not do.
    const struct {
        const char* typed;
        const char* stored; // empty: refused
    } cases[] = {
        {"96081010", "96081010"}, {"9608 10 10", "96081010"}, {"9608101", ""},
        {"960810100", ""},        {"9608101A", ""},           {"", ""},
    };
    for (const auto& c : cases) {
        // An empty stored text means the call has to throw, and then the message is compared
        // instead of the code.
        if (*c.stored) {
            EXPECT_EQ(checkedCN8Kood(QString::fromLatin1(c.typed)), QString::fromLatin1(c.stored)) << c.typed;
        } else {
            EXPECT_EQ(ErrorOf([&] { checkedCN8Kood(QString::fromLatin1(c.typed)); }),
                      "KN kood peab koosnema 8 numbrist")
                << c.typed;
        }
    }
}

TEST_F(OmaLaodCN8, CN8ListFiltersByCodePrefixAndNameAndRefusesABadCode) {
    // The addresses the viewer opens.
    struct Addresses : zq::registers::TCN8AddressOpener {
        QStringList opened;
        // Only notes the address, so the test opens no browser. The object is declared before the
        // list that receives it and so outlives it.
        void OpenAddress(const QString& a) override { opened << a; }
    } addresses;
    TfmCN8List list(set.services, nullptr, &tr(), true, kModeEditable, &addresses);
    showWindow(list);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("KN koodid (CN 8)"));
    EXPECT_FALSE(child<QPushButton>(list, QStringLiteral("btLisaKeskBaasist"))->isEnabled());
    const struct {
        const char* kood;
        const char* nimi;
        QStringList found;
    } cases[] = {
        // "4820" stands in a description too, but the code matches only as a prefix.
        {"4820", "", {QStringLiteral("48201010")}},
        {"9608", "", {QStringLiteral("96081010")}},
        {"", "4820", {QStringLiteral("49019900")}},
        {"", "pliiats", {QStringLiteral("96081010"), QStringLiteral("96091010")}},
        {"9609", "pliiats", {QStringLiteral("96091010")}},
    };
    for (const auto& c : cases) {
        // Code and name are both set in every round and searched together: "pliiats" alone finds
        // two codes, and with "9609" only one.
        child<QLineEdit>(list, QStringLiteral("edKood"))->setText(QString::fromLatin1(c.kood));
        typeAndEnter(child<QLineEdit>(list, QStringLiteral("edNimi")), QString::fromUtf8(c.nimi));
        EXPECT_EQ(column(list, QStringLiteral("CN8")), c.found) << c.kood << "|" << c.nimi;
    }
    // Takes the result from the row the list stands on. The last case above left only 96091010, so
    // a case added after it would change the key and the year expected here.
    list.SetResult();
    EXPECT_EQ(list.ResultKey, QStringLiteral("96091010"));
    EXPECT_EQ(list.ResultAlatesAasta.toInt(), 2010);

    zq::db::DataSet& ds = *list.GetDataSet();
    ds.append();
    ds.setValue(QStringLiteral("CN8"), QStringLiteral("12AB"));
    // The refused post leaves the new record open for editing, so the same record is corrected
    // below without a second append.
    EXPECT_EQ(ErrorOf([&] { ds.post(); }), "KN kood peab koosnema 8 numbrist");
    // The spaces are removed on the way to the database: the row is found below as 48201090.
    ds.setValue(QStringLiteral("CN8"), QStringLiteral("4820 10 90"));
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("Märkmikud"));
    ds.post();
    // Makes the row visible to stored() while the transaction, and with it the open list, goes on.
    tr().commitRetaining();
    EXPECT_EQ(stored(QStringLiteral("SELECT NIMI FROM CN8_KOOD WHERE CN8 = '48201090'")).toString(),
              QStringLiteral("Märkmikud"));

    // "Otsi" opens only the viewer's web address.
    const QStringList& opened = addresses.opened;
    // The list hands out a function that creates its edit form. It gets no parent here, so the
    // unique_ptr is the only owner. The form is never shown; click() works on a hidden button too.
    std::unique_ptr<QDialog> form(list.GetEditFormClass()(nullptr));
    child<QPushButton>(*form, QStringLiteral("BitBtn3"))->click();
    // Exactly one address, and a stop if there is none, because front() needs an element.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.front().startsWith(QStringLiteral("https://")));
}

TEST_F(OmaLaodCN8, CN8PickerTakesATypedTextAsCodeThenAsName) {
    const struct {
        const char* typed;
        const char* kood;
        const char* nimi;
    } cases[] = {
        {"9608", "9608", ""},
        {"pliiats", "", "pliiats"},
    };
    for (const auto& c : cases) {
        TfmCN8List list(set.services, nullptr, &tr(), false, kModeReadOnly);
        // The list is not shown in this test, so its set-up step is called here, before the
        // search.
        list.AfterConstruction();
        // The text is tried as a code first. "9608" finds rows and stays in the code edit;
        // "pliiats" finds none there, moves to the name edit and leaves the code empty.
        list.searchTyped(QString::fromLatin1(c.typed));
        EXPECT_EQ(child<QLineEdit>(list, QStringLiteral("edKood"))->text(), QString::fromLatin1(c.kood))
            << c.typed;
        EXPECT_EQ(child<QLineEdit>(list, QStringLiteral("edNimi"))->text(), QString::fromLatin1(c.nimi))
            << c.typed;
        // In both cases the search has to end with rows in the list.
        EXPECT_FALSE(list.GetDataSet()->isEmpty()) << c.typed;
    }
}

// "Lisa kesk&baasist": a central code is added to the company's list; an
// existing one is overwritten only when the question is answered OK.
TEST_F(OmaLaodCN8, CN8CodeFromTheCentralListIsAddedOrOverwritten) {
    // The row is deleted before it is inserted, so a code already in the central list cannot get
    // in the way.
    execAsOwner(sysCentral,
                {QStringLiteral("DELETE FROM CN8_KOOD WHERE CN8 = '73170080'"),
                 QStringLiteral("INSERT INTO CN8_KOOD (CN8, NIMI, ALATES_AASTA) VALUES ('73170080', "
                                "'Naelad keskbaasist', 2019)")});
    // existing is the name the company already has for the code, with nullptr for no row. In that
    // first case no question comes, so its answer is not used.
    const struct {
        const char* existing;
        zq::util::DialogAnswer answer;
        const char* stored;
    } cases[] = {{nullptr, zq::util::DialogAnswer::Ok, "Naelad keskbaasist"},
                 {"Vana nimi", zq::util::DialogAnswer::Cancel, "Vana nimi"},
                 {"Vana nimi", zq::util::DialogAnswer::Ok, "Naelad keskbaasist"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.existing ? c.existing : "none");
        if (tr().isActive())
            tr().commit(); // a fresh snapshot sees the rows written below
        // Each case starts from its own state, because the first one leaves the code in the
        // company's list.
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM CN8_KOOD WHERE CN8 = '73170080'")});
        if (c.existing)
            execAsOwner(sysFirma,
                        {QStringLiteral("INSERT INTO CN8_KOOD (CN8, NIMI) VALUES ('73170080', :N)")},
                        {{"N", QString::fromUtf8(c.existing)}});
        TfmCN8List list(set.services, nullptr, &tr(), true, kModeEditable);
        showWindow(list);
        // This prefix is handed on to the chooser of central codes, where it leaves the single row
        // 73170080.
        child<QLineEdit>(list, QStringLiteral("edKood"))->setText(QStringLiteral("7317"));
        // An answer is prepared only when the code exists, since only then is the overwrite
        // question expected.
        if (c.existing)
            dialogs.Answer(c.answer, QStringLiteral("on juba olemas"));
        QString chooserTitle;
        int shown = 0;
        whenModal([&](QWidget* w) {
            auto* chooser = qobject_cast<TfmCN8ListYld*>(w);
            ASSERT_NE(chooser, nullptr);
            chooserTitle = chooser->windowTitle();
            shown = chooser->GetDataSet()->recordCount();
            child<QPushButton>(*chooser, QStringLiteral("btOk"))->click();
        });
        try {
            // The handler is called directly. The filter test shows the button disabled, and a
            // disabled button ignores a click.
            list.btLisaKeskBaasistClick();
        } catch (const std::exception& e) {
            // Turned into an ordinary failure, so the checks below and the remaining cases still
            // run.
            ADD_FAILURE() << e.what();
        }
        EXPECT_EQ(chooserTitle, QStringLiteral("Valige lisamiseks CN 8 kood"));
        EXPECT_EQ(shown, 1) << "searched with the typed code";
        // Ends the list's transaction so that stored() reads the saved result. After Cancel there
        // is nothing new to save and the old name has to be found.
        if (tr().isActive())
            tr().commit();
        EXPECT_EQ(stored(QStringLiteral("SELECT NIMI FROM CN8_KOOD WHERE CN8 = '73170080'")).toString(),
                  QString::fromUtf8(c.stored));
    }
}

} // namespace
} // namespace zq::test
