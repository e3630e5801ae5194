/*
 * Runs the register, classifier and entry-row datasets of TdmZQMainData against the demo company's
 * database, and its field-text handlers without one. A database test writes its extra rows with
 * exec or execAsOwner first, then takes the module from open(), works through its datasets and
 * calls commitBaasAndmed before reading stored rows back with value or count. That order matters:
 * the module meets the prepared data when it opens, and the readback looks at tables, not at
 * dataset buffers. Expected keys and names lean on the demo data, so a change there can move them.
 */
#include "tests/ledger/maindata/test_zqmaindata_finance_fixture.h"

#include "core/db/dberror.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"

using namespace zq::util;
using namespace zq::test;
using namespace zq::ledger;

namespace {

class RegistersTest : public ZQFinanceTest {};

// No fixture is needed because GetKandeParitoluNimi is called on the class itself, with no company
// open. A code without a name gives "?", both for 0 and for 10, which lies between named codes;
// there is no fallback to the number here, unlike in some handlers tested below.
TEST(FinanceFieldTexts, EntryOriginNames) {
    const struct {
        int code;
        const char* text;
    } cases[] = {{1, "Käsitsi"}, {7, "Val.a.ümardus"}, {10, "?"},        {11, "ZQ1 imp"}, {15, "Imp"},
                 {23, "E-arve"}, {55, "Puhk.erald"},   {71, "Põhivara"}, {0, "?"}};
    for (const auto& c : cases)
        EXPECT_EQ(TdmZQMainData::GetKandeParitoluNimi(c.code), QString::fromUtf8(c.text)) << c.code;
}

// Log actions, document states and car use through a field of their own.
TEST(FinanceFieldTexts, CodedFieldsShowTheirNames) {
    // The same code can read differently per program: log action 12 is "e-arve" in finance but
    // plain "12" in payroll, hence two modules. Neither opens a company.
    TdmZQMainData finance(nullptr, TZQProgram::Finance);
    TdmZQMainData payroll(nullptr, TZQProgram::Payroll);
    // The handlers want a Field with a current row behind it. A one-column memory dataset gives
    // that; the append has to come before the first setValue, since without a row there is nothing
    // to hold the code.
    zq::db::MemDataSet ds;
    zq::db::Field& code = ds.addField(QStringLiteral("CODE"), zq::db::FieldType::Integer);
    ds.open();
    ds.append();
    // Calls a handler through its member pointer, as a grid would through the field event. The
    // text starts as "unchanged", so a handler that forgets to write its output parameter returns
    // that word and fails the comparison instead of passing as an empty string.
    auto shown = [&](TdmZQMainData& m, auto handler, const QVariant& v, bool display = true) {
        code.setValue(v);
        QString text = QStringLiteral("unchanged");
        (m.*handler)(code, text, display);
        return text;
    };
    // Null and 0 both mean no action and give an empty text. A code past the known names, such as
    // 13, shows as its number, so a row written with a newer code still tells something.
    const auto log = &TdmZQMainData::OnDokLogToimingGetText;
    EXPECT_EQ(shown(finance, log, QVariant()), QString());
    EXPECT_EQ(shown(finance, log, 0), QString());
    EXPECT_EQ(shown(finance, log, 1), QStringLiteral("e-mail"));
    EXPECT_EQ(shown(finance, log, 4), QStringLiteral("väljatrüki eelvaade"));
    EXPECT_EQ(shown(finance, log, 12), QStringLiteral("e-arve"));
    EXPECT_EQ(shown(finance, log, 13), QStringLiteral("13"));
    EXPECT_EQ(shown(payroll, log, 12), QStringLiteral("12"));

    // With display false the handler gives the bare code, the form an editor works on: state 3
    // reads "REDIGEERIMISEL" in display and "3" otherwise.
    const auto state = &TdmZQMainData::OnDokStateFieldGetText;
    EXPECT_EQ(shown(finance, state, 3), QStringLiteral("REDIGEERIMISEL"));
    EXPECT_EQ(shown(finance, state, 3, false), QStringLiteral("3"));
    EXPECT_EQ(shown(finance, state, QVariant()), QString());

    // Two kinds of unnamed value are kept apart: 0 gives "?", while 5, outside the named uses,
    // gives its own number.
    const auto car = &TdmZQMainData::quSoiduAutodKASUTUSOTSTARVEGetText;
    EXPECT_EQ(shown(finance, car, 1), QStringLiteral("100% ettevõtluseks"));
    EXPECT_EQ(shown(finance, car, 2), QStringLiteral("ettevõtlus/mitteettevõtlus"));
    EXPECT_EQ(shown(finance, car, 0), QStringLiteral("?"));
    EXPECT_EQ(shown(finance, car, 5), QStringLiteral("5"));
    EXPECT_EQ(shown(finance, car, 2, false), QStringLiteral("2"));

    // An unnamed class gives "TUNDMATU" here, not its number as the log and car handlers do; with
    // display false the number comes through as usual.
    const auto klass = &TdmZQMainData::quKonteerProblemsDOK_KLASSGetText;
    EXPECT_EQ(shown(finance, klass, 7), QStringLiteral("PANGAVALJAVOTE"));
    EXPECT_EQ(shown(finance, klass, 5), QStringLiteral("TUNDMATU"));
    EXPECT_EQ(shown(finance, klass, 7, false), QStringLiteral("7"));
}

TEST_F(RegistersTest, ACarGetsTheCarUsersGroupAndAPlateWithoutBlanks) {
    TdmZQMainData& m = open();
    zq::db::QueryDataSet& cars = m.quSoiduAutod();
    cars.open();
    cars.append();
    // The group is already 7 before the test has set a single field, so it comes from the append
    // itself.
    EXPECT_EQ(cars.value(QStringLiteral("AKG_ID")).toInt(), 7);
    // setText takes the plate as a user types it. Leading blank, inner blank and trailing tab all
    // go and letters turn upper case: " 123 abc\t" becomes "123ABC".
    cars.fieldByName(QStringLiteral("REGISTRIMARK")).setText(QStringLiteral(" 123 abc\t"));
    EXPECT_EQ(cars.value(QStringLiteral("REGISTRIMARK")).toString(), QStringLiteral("123ABC"));
    cars.setValue(QStringLiteral("KASUTUSOTSTARVE"), 2);
    cars.post();
    m.commitBaasAndmed();
    // Joining both columns checks them in one read. The new car's key is not known here; the
    // filter relies on its being above 1 and on no other such car.
    EXPECT_EQ(
        value(QStringLiteral("SELECT REGISTRIMARK || '/' || AKG_ID FROM SOIDUAUTOD WHERE SOIDUAUTOD_ID > 1"))
            .toString(),
        QStringLiteral("123ABC/7"));
}

TEST_F(RegistersTest, MarkingASecondDefaultReopensTheListOnThatCode) {
    // The new code is stored without a mark, so the demo's 46731 is still the default when the
    // list opens.
    exec({QStringLiteral(
        "INSERT INTO EMTAKID (EMTAK_KOOD, EMTAK_NIMI) VALUES ('62011', 'Programmeerimine')")});
    TdmZQMainData& m = open();
    zq::db::QueryDataSet& list = m.quFirEMTAKID();
    int opened = 0;
    // Keeps a copy of the module's own handler: the wrapper below replaces it and has to run it
    // first, or whatever the module does on opening would be lost and the count would describe a
    // different list.
    auto previous = list.afterOpen;
    // previous is captured by value and opened by reference. The count therefore belongs to this
    // test, while the wrapper carries its own copy of the handler it calls.
    list.afterOpen = [&, previous](zq::db::DataSet& ds) {
        previous(ds);
        ++opened;
    };
    list.open();
    ASSERT_TRUE(list.locate(QStringLiteral("EMTAK_KOOD"), QStringLiteral("62011")));
    list.edit();
    list.setValue(QStringLiteral("KASUTA_VAIKIMISI"), 1);
    list.post();
    // One opening is list.open(), the second is the reopening that the post sets off. Moving the
    // default changes another row as well, and the list has to be read again to show that.
    EXPECT_EQ(opened, 2);
    // Reopening would normally leave the cursor on the first row; the list has returned to the
    // code that was just marked.
    EXPECT_EQ(list.value(QStringLiteral("EMTAK_KOOD")).toString(), QStringLiteral("62011"));
    EXPECT_EQ(list.fieldByName(QStringLiteral("KASUTA_VAIKIMISI")).displayText(), m.JahText);
    // The earlier default lost its mark, as the reopened list shows.
    EXPECT_EQ(
        list.lookup(QStringLiteral("EMTAK_KOOD"), QStringLiteral("46731"), QStringLiteral("KASUTA_VAIKIMISI"))
            .toInt(),
        0);

    // A new code starts without the flag.
    list.append();
    EXPECT_EQ(list.value(QStringLiteral("KASUTA_VAIKIMISI")).toInt(), 0);
    // Drops the unfinished row, so the commit below stores the moved default and no half-filled
    // code.
    list.cancel();
    m.commitBaasAndmed();
    EXPECT_EQ(m.getFirDefEmtak(), QStringLiteral("62011"));
    // The wrapper refers to the local counter, which ends with this test, while the list belongs
    // to the module. Putting the old handler back keeps a later opening from writing to a dead
    // variable.
    list.afterOpen = previous;
}

TEST_F(RegistersTest, MarkingTheOnlyActivityAsDefaultReopensNothing) {
    // Leaves TEENUS as the single activity, so marking it takes the mark from no other row. This
    // is the counterpart of the previous test, where a second row had to change.
    exec({QStringLiteral("DELETE FROM TEGEVUSALAD WHERE TEGEVUSALA_KOOD = 'HULGI'")});
    TdmZQMainData& m = open();
    zq::db::QueryDataSet& list = m.quFirTegevusalad();
    int opened = 0;
    auto previous = list.afterOpen;
    list.afterOpen = [&, previous](zq::db::DataSet& ds) {
        previous(ds);
        ++opened;
    };
    list.open();
    // No locate is needed first: after opening, the only row is the current one.
    list.edit();
    list.setValue(QStringLiteral("KASUTA_VAIKIMISI"), 1);
    list.post();
    // Just the explicit open is counted. A reopening on every post would make this 2 and reset the
    // list for nothing.
    EXPECT_EQ(opened, 1);
    m.commitBaasAndmed();
    EXPECT_EQ(m.getFirDefTegevusala(), QStringLiteral("TEENUS"));
    list.afterOpen = previous;
}

TEST_F(RegistersTest, RequiredNamesAndTheContractsPartnerName) {
    TdmZQMainData& m = open();
    // The three registers share one rule: NIMI is marked required and a post without it throws.
    // The failed row is still being inserted after that, so cancel has to come before close.
    for (zq::db::QueryDataSet* ds : {&m.quLeping(), &m.quProjekt(), &m.quArve()}) {
        ds->open();
        EXPECT_TRUE(ds->fieldByName(QStringLiteral("NIMI")).isRequired());
        ds->append();
        EXPECT_THROW(ds->post(), EZQError);
        ds->cancel();
        ds->close();
    }
    zq::db::QueryDataSet& leping = m.quLeping();
    leping.open();
    ASSERT_TRUE(leping.locate(QStringLiteral("LEPING_ID"), 1));
    // The partner's name is shown in the contract list but stored in PARTNER. Its field stays
    // writable, yet posting the contract must leave the partner row alone, which the last check of
    // this test confirms by reading PARTNER itself.
    EXPECT_EQ(leping.value(QStringLiteral("PART_NIMI")).toString(), QStringLiteral("Põhjala Puit"));
    EXPECT_FALSE(leping.fieldByName(QStringLiteral("PART_NIMI")).isReadOnly());
    leping.edit();
    leping.setValue(QStringLiteral("NIMI"), QStringLiteral("Uus raamleping"));
    leping.post();
    m.commitBaasAndmed();
    EXPECT_EQ(value(QStringLiteral("SELECT NIMI FROM LEPING WHERE LEPING_ID = 1")).toString(),
              QStringLiteral("Uus raamleping"));
    EXPECT_EQ(value(QStringLiteral("SELECT NIMI FROM PARTNER WHERE PART_ID = 1")).toString(),
              QStringLiteral("Põhjala Puit"));
}

TEST_F(RegistersTest, ImportErrorTextsShowOnOneLineInAGrid) {
    // The error text is bound as :T, which carries its line break into the row without building it
    // into the SQL.
    exec({QStringLiteral("INSERT INTO IMP_SESS (IMP_SESS_ID, NIMI) VALUES (1, 'Pank')"),
          QStringLiteral("INSERT INTO IMP_SESS_ERRORS (IMP_SESS_ID, ERR_TEXT) VALUES (1, :T)")},
         {{QStringLiteral("T"), QStringLiteral("Rida 3:\r\nkonto puudub")}});
    TdmZQMainData& m = open();
    m.quImpSess().open();
    // The demo company has a session of its own.
    ASSERT_TRUE(m.quImpSess().locate(QStringLiteral("IMP_SESS_ID"), 1));
    // The session is made current before its errors are opened; the single record then is the one
    // inserted above.
    zq::db::QueryDataSet& errors = m.quImpSessErr();
    errors.open();
    ASSERT_EQ(errors.recordCount(), 1);
    const zq::db::Field& text = errors.fieldByName(QStringLiteral("ERR_TEXT"));
    // The grid form turns the CR LF pair into one blank, not two, while text() keeps the stored
    // break. An editor thus works on the real text and saving it does not flatten the message.
    EXPECT_EQ(text.displayText(), QStringLiteral("Rida 3: konto puudub"));
    EXPECT_EQ(text.text(), QStringLiteral("Rida 3:\r\nkonto puudub"));
    EXPECT_EQ(m.quImpSess().value(QStringLiteral("KANDEID")).toInt(), 0);
}

TEST_F(RegistersTest, DebtGroupListsItsAccountsAfterEachChange) {
    exec({QStringLiteral("INSERT INTO VOLA_GRUPID (VOLA_GRUPP_ID, NIMI) VALUES (1, 'Ostjad')")});
    TdmZQMainData& m = open();
    // The only group becomes current on opening, and the accounts appended below belong to it.
    m.quVolaGrupid().open();
    zq::db::QueryDataSet& accounts = m.quVolaGrKontod();
    accounts.open();
    // Two posts let the group's text grow step by step; the expected "1200;1260" has a semicolon
    // between numbers and none at the end.
    for (const char* konto : {"1200", "1260"}) {
        accounts.append();
        accounts.setValue(QStringLiteral("KONTO_NR"), QString::fromLatin1(konto));
        accounts.post();
    }
    EXPECT_EQ(m.quVolaGrupid().value(QStringLiteral("KONTOD")).toString(), QStringLiteral("1200;1260"));
    accounts.deleteRecord();
    // Which of the two accounts was current at the delete is left open. Either way one
    // four-character number remains and the separator has gone with the other.
    EXPECT_EQ(m.quVolaGrupid().value(QStringLiteral("KONTOD")).toString().size(), 4);
    m.commitBaasAndmed();
}

} // namespace

namespace {

// A journal row dataset as the entry engine keeps it, retrying a post the
// module repaired.
TEST_F(RegistersTest, AnEmtakCodeTheCentralClassifierHasIsAddedAndThePostRetried) {
    exec({QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR) VALUES (1, 1)")});
    TdmZQMainData& m = open();
    // The rows use the module's own transaction, so commitBaasAndmed stores them together with a
    // classifier code added along the way.
    zq::db::QueryDataSet rows(m.trBaasAndmed(), QStringLiteral("SELECT * FROM KANDE_READ"));
    // Names the four columns the dataset writes and REA_ID as the key, and asks for no reread of
    // the row after a post.
    rows.setUpdateSql(zq::db::tableUpdateSql(QStringLiteral("KANDE_READ"),
                                             QStringLiteral("REA_ID;HEAD_ID;KONTO_NR;EMTAK_KOOD"),
                                             QStringLiteral("REA_ID"), zq::db::RefreshStatement::None));
    int handled = 0;
    // Retry is chosen only when AddMissingEmtak reports that it added the code. Otherwise the
    // action stays as it was handed in and the error reaches the caller; retrying without a repair
    // would fail on the same row again.
    rows.onPostError = [&](zq::db::DataSet& ds, const EZQError& e, zq::db::DataAction& action) {
        ++handled;
        if (m.AddMissingEmtak(ds, e))
            action = zq::db::DataAction::Retry;
    };
    rows.open();
    // 6201 can be fetched from the central classifier, 9999 cannot. The first post therefore
    // succeeds after a repair and the second fails for good.
    const struct {
        int id;
        const char* code;
        bool posts;
    } cases[] = {{1, "6201", true}, {2, "9999", false}};
    for (const auto& c : cases) {
        handled = 0;
        rows.append();
        rows.setValue(QStringLiteral("REA_ID"), c.id);
        rows.setValue(QStringLiteral("HEAD_ID"), 1);
        rows.setValue(QStringLiteral("KONTO_NR"), QStringLiteral("1200"));
        rows.setValue(QStringLiteral("EMTAK_KOOD"), QString::fromLatin1(c.code));
        if (c.posts) {
            rows.post();
        } else {
            // The exception leaves the row in the dataset, so it has to be cancelled before the
            // test goes on to the commit.
            EXPECT_THROW(rows.post(), zq::db::DbError);
            rows.cancel();
        }
        // One handled error means something different per case: for 6201 the first try failed and
        // the retry went through, for 9999 the first failure was final. A count of 2 would show
        // that a retry had failed too.
        EXPECT_EQ(handled, 1) << c.code;
    }
    m.commitBaasAndmed();
    EXPECT_EQ(value(QStringLiteral("SELECT EMTAK_NIMI FROM EMTAKID WHERE EMTAK_KOOD = '6201'")).toString(),
              QStringLiteral("Programmeerimine"));
    // Of the two rows tried, just the one with the added code is stored.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM KANDE_READ WHERE HEAD_ID = 1")), 1);
}

} // namespace

namespace {

// Collects what a grid would show, since displayText passes through the display handlers. The loop
// leaves the dataset past its last row, so a caller must move the cursor before using a current
// row again.
QStringList Column(zq::db::DataSet& ds, const QString& field) {
    QStringList values;
    for (ds.first(); !ds.eof(); ds.next())
        values << ds.fieldByName(field).displayText();
    return values;
}

// Account 1210 joins the customers' group 1 and reuses sub-account numbers 1 and 2 under partly
// different names. Number 1 is then "Keegi muu" there and "Põhjala Puit OÜ" elsewhere, which
// brings both names into the first list.
TEST_F(RegistersTest, SubAccountListsFindNumbersWithTwoNamesAndUnmappedBalances) {
    exec(
        {QStringLiteral(
             "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, AKG_ID) VALUES ('1210', 'Teine', "
             "'AKT', 1)"),
         QStringLiteral(
             "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1210', 1, 'Keegi muu')"),
         QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1210', 2, "
                        "'Saare Kala OÜ')"),
         QStringLiteral("INSERT INTO IMP_AK_VAST (KONTO_NR, ALLKONTO_NR, IMP_AK) VALUES ('1200', 3, 'PE')")});
    // Both sub-accounts of 1200 get an entry row, but number 3 also has a link in IMP_AK_VAST. So
    // 2 belongs in the unmapped list below and 3 does not.
    addEntryRow(QStringLiteral("1200"), 2);
    addEntryRow(QStringLiteral("1200"), 3);
    TdmZQMainData& m = open();
    m.quHaigedAllkontod().open();
    // Number 2 of the customers is the demo's Saare Kala OÜ on 1200 and on
    // the suppliers' 2015, and Saare Kala AS on 1290 already: every name of
    // it shows, 1210's too.
    EXPECT_EQ(Column(m.quHaigedAllkontod(), QStringLiteral("ALLKONTO_NIMI")),
              (QStringList{QStringLiteral("Keegi muu"), QStringLiteral("Põhjala Puit OÜ"),
                           QStringLiteral("Saare Kala AS"), QStringLiteral("Saare Kala OÜ"),
                           QStringLiteral("Saare Kala OÜ"), QStringLiteral("Saare Kala OÜ")}));
    m.quSeostamataNimed().open();
    // The demo's Tartu Mööbel OÜ (1290, 4) has a balance and no link either,
    // nor have the suppliers' open invoices on 2015 (5 and 6), nor Põhjala
    // Puit OÜ (1) with its January invoice 1-MA-2027-002 still unpaid, nor
    // Baltic Trade SIA (1200, 7) with its November EU sale of nails unpaid.
    EXPECT_EQ(Column(m.quSeostamataNimed(), QStringLiteral("ALLKONTO_NIMI")),
              (QStringList{QStringLiteral("Baltic Trade SIA"), QStringLiteral("Kontoriabi OÜ"),
                           QStringLiteral("Lõuna Logistika AS"), QStringLiteral("Põhjala Puit OÜ"),
                           QStringLiteral("Saare Kala OÜ"), QStringLiteral("Tartu Mööbel OÜ")}));
    // The account is set before opening because the query runs with the parameter it has at that
    // moment.
    m.quAllkonto().setParam(QStringLiteral("KONTO_NR"), QStringLiteral("1210"));
    m.quAllkonto().open();
    EXPECT_EQ(Column(m.quAllkonto(), QStringLiteral("ALLKONTO_NR")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(RegistersTest, CentralListsFollowTheCompanysChartAndLegalFormsAreReadOnly) {
    // The three reports cover the cases of the chart filter: the company's own chart EE, a foreign
    // one XX, and none. A report without a chart counts as fitting, so 901 and 903 show and 902 is
    // left out.
    execAsOwner(sysCentral,
                {QStringLiteral(
                     "INSERT INTO ARU_TIITEL (ARU_ID, ARU_NIMI, KPLAAN_ID) VALUES (901, 'Bilanss EE', 'EE')"),
                 QStringLiteral(
                     "INSERT INTO ARU_TIITEL (ARU_ID, ARU_NIMI, KPLAAN_ID) VALUES (902, 'Muu kava', 'XX')"),
                 QStringLiteral("INSERT INTO ARU_TIITEL (ARU_ID, ARU_NIMI) VALUES (903, 'Kavata')")});
    TdmZQMainData& m = open();
    m.quYldAru().open();
    const QStringList names = Column(m.quYldAru(), QStringLiteral("ARU_NIMI"));
    EXPECT_TRUE(names.contains(QStringLiteral("Bilanss EE")));
    EXPECT_TRUE(names.contains(QStringLiteral("Kavata")));
    EXPECT_FALSE(names.contains(QStringLiteral("Muu kava")));
    m.classifiers().quArtKontKlassid().open();
    // The classifier list is narrowed by a parameter; the test sets none, so EE has been filled in
    // from the company.
    EXPECT_EQ(m.classifiers().quArtKontKlassid().param(QStringLiteral("KPLAAN_ID")).toString(),
              QStringLiteral("EE"));
    EXPECT_FALSE(m.classifiers().quYhinguVormYld().canModify());
}

} // namespace

namespace {

// With the contract-properties table the contract's other columns live
// there: the contract list writes only its name.
TEST_F(RegistersTest, ContractsWithAPropertiesTableWriteOnlyTheName) {
    // The table must exist before open() for the module to find it, and the grant needs the table,
    // hence this order. One key column is enough, as the test looks at the table's presence and
    // not at its content.
    exec({QStringLiteral("CREATE TABLE LEPING_ISE (LEPING_ID INTEGER NOT NULL PRIMARY KEY)")});
    exec({QStringLiteral("GRANT SELECT ON LEPING_ISE TO ROLE REZUZO")});
    TdmZQMainData& m = open();
    ASSERT_TRUE(m.HasLepingIse());
    zq::db::QueryDataSet& leping = m.quLeping();
    leping.open();
    ASSERT_TRUE(leping.locate(QStringLiteral("LEPING_ID"), 1));
    leping.edit();
    leping.setValue(QStringLiteral("NIMI"), QStringLiteral("Nimi muutub"));
    // The dataset accepts the new number and the post raises nothing, but the statement leaves the
    // column out: the stored row keeps L-2026/01 beside the changed name.
    leping.setValue(QStringLiteral("LEPING_NR"), QStringLiteral("X-1"));
    leping.post();
    m.commitBaasAndmed();
    EXPECT_EQ(
        value(QStringLiteral("SELECT NIMI || '/' || LEPING_NR FROM LEPING WHERE LEPING_ID = 1")).toString(),
        QStringLiteral("Nimi muutub/L-2026/01"));
}

} // namespace

namespace {

TEST_F(RegistersTest, ClassifierListsOfTheCompany) {
    // '10' goes in before '01', so the first row of the opened list tells sorting by code from
    // order of entry.
    exec({QStringLiteral("INSERT INTO R_ALLIKAD (R_ALLIKAS_KOOD, NIMI) VALUES ('10', 'Maksutulu')"),
          QStringLiteral("INSERT INTO R_ALLIKAD (R_ALLIKAS_KOOD, NIMI) VALUES ('01', 'Riigieelarve')")});
    TdmZQMainData& m = open();
    zq::db::QueryDataSet& sources = m.quRRmtpAllikadFir();
    sources.open();
    EXPECT_EQ(sources.value(QStringLiteral("R_ALLIKAS_KOOD")).toString(), QStringLiteral("01"));
    EXPECT_FALSE(sources.canModify());
    zq::db::QueryDataSet& rates = m.quKMMaarad();
    rates.open();
    rates.append();
    rates.setValue(QStringLiteral("KOOD"), QStringLiteral("21"));
    rates.setValue(QStringLiteral("KM_NIMI"), QStringLiteral("Käibemaks 21%"));
    // The country was not set by the test; the new rate gets it on append.
    EXPECT_EQ(rates.value(QStringLiteral("RIIGI_KOOD")).toString(), QStringLiteral("EE"));
    // Typed text is read day first: "1.7.2025" becomes 1 July. Read month first it would be 7
    // January and the last check would fail.
    rates.fieldByName(QStringLiteral("KASUTUSEL_ALATES")).setText(QStringLiteral("1.7.2025"));
    rates.post();
    m.commitBaasAndmed();
    EXPECT_EQ(value(QStringLiteral("SELECT KASUTUSEL_ALATES FROM KM_MAARAD WHERE KOOD = '21'")).toDate(),
              QDate(2025, 7, 1));
}

} // namespace
