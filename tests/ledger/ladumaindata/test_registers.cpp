/*
 * Drives the registers of the warehouse and terms modules through their live datasets, from
 * payment terms and warehouses to the user and transaction-type pickers. A test typically opens
 * the warehouse module, prepares rows with plain SQL, then opens or edits a dataset and checks
 * field values, pick lists that show the same data, or the stored row. Pick lists that the
 * base-data refresh opens need RefreshBaseData before they are read. Posted rows stay in the
 * warehouse module's own transaction, so they are read back through that same transaction. Choices
 * a user would make in a picker come from LihtValikHook.
 */
#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "ledger/terms/tingimused.h"
#include "tests/ledger/ladumaindata/ladumaindata_fixture.h"
#include "tests/support/error_of.h"

#include <gmock/gmock.h>

using namespace zq::test;
using zq::db::DataSet;
using zq::db::QueryDataSet;
using zq::ledger::TdmLaduMainData;

namespace {

class LaduRegistersTest : public LaduMainDataTest {
protected:
    // With display set this gives the text shown to a reader, otherwise the text put into an
    // editor. The two differ where a code has a name: payment method 1 reads "Sulas" in the first
    // form and "1" in the second.
    QString text(DataSet& ds, const char* name, bool display = true) {
        zq::db::Field& f = field(ds, name);
        return display ? f.displayText() : f.text();
    }
    // The first column of every row, in the dataset's order.
    // A value read in the module's own transaction (the saves are not
    // committed by the datasets).
    QVariant mine(const QString& sql, const QVariantMap& params = {}) {
        // Firebird shows uncommitted rows only to the transaction that wrote them, so a select in
        // another transaction would miss what a dataset has just posted.
        return zq::db::selectValue(ladu->trBaasAndmed(), sql, params);
    }
    // Walks the dataset itself, so the cursor ends past the last row and a caller that needs a
    // certain row must locate it again. Duplicates stay in the list, and values are trimmed so
    // that padding never decides a comparison.
    QStringList column(DataSet& ds, const char* name) {
        QStringList values;
        for (ds.first(); !ds.eof(); ds.next())
            values << ds.value(QString::fromLatin1(name)).toString().trimmed();
        return values;
    }
};

TEST_F(LaduRegistersTest, PaymentTermsDefaultTheirSidesShowTheMethodAndRefreshThePickList) {
    TdmLaduMainData& m = openLadu();
    zq::ledger::terms::TdmTingimused& t = openTingimused();
    m.RefreshBaseData(true);
    QueryDataSet& ds = t.quMakseT();
    ds.open();
    // Two terms have a period of 0 days, so 0 is expected twice.
    EXPECT_EQ(column(ds, "AEG"), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("14"),
                                              QStringLiteral("30")}));

    // Appending alone must fill both sides and the method. The method shows "Muud", which the
    // table below gives for code 0, while a null would show as empty text.
    ds.append();
    EXPECT_EQ(ds.value(QStringLiteral("MYYK")).toInt(), 1);
    EXPECT_EQ(ds.value(QStringLiteral("OST")).toInt(), 1);
    EXPECT_EQ(text(ds, "MAKSE_VIIS"), QStringLiteral("Muud"));
    // A known code shows its name but is edited as its number. Code 7 has no name, so the number
    // itself is shown, and a null is empty in both forms.
    const struct {
        QVariant code;
        const char* display;
        const char* edit;
    } methods[] = {{0, "Muud", "0"},
                   {1, "Sulas", "1"},
                   {2, "Kaardiga", "2"},
                   {3, "Pangalink", "3"},
                   {4, "COD (tasumine kauba kättesaamisel)", "4"},
                   {7, "7", "7"},
                   {QVariant(), "", ""}};
    // All cases are set on the one appended row, which is not posted until later.
    for (const auto& c : methods) {
        ds.setValue(QStringLiteral("MAKSE_VIIS"), c.code);
        EXPECT_EQ(text(ds, "MAKSE_VIIS"), QString::fromUtf8(c.display)) << c.display;
        EXPECT_EQ(text(ds, "MAKSE_VIIS", false), QString::fromLatin1(c.edit)) << c.display;
    }
    // The last case left the method null, so it is set again here; the count below looks for
    // MAKSE_VIIS = 1.
    ds.setValue(QStringLiteral("MAKSE_VIIS"), 1);
    ds.setValue(QStringLiteral("NIMI"), QStringLiteral("Sularaha kohe"));
    ds.setValue(QStringLiteral("AEG"), 2);
    // setText takes the value as typed, with a decimal comma: "12,5" must reach the table as 12.5.
    ds.fieldByName(QStringLiteral("ETTEMAKSU_PROTSENT")).setText(QStringLiteral("12,5"));
    ds.post();
    // MYYK and OST were never set by hand, so a count of 1 also proves that the defaults from the
    // append were stored.
    EXPECT_EQ(
        mine(QStringLiteral("SELECT COUNT(*) FROM MAKSE_T WHERE NIMI = 'Sularaha kohe' AND MYYK = 1 AND "
                            "OST = 1 AND MAKSE_VIIS = 1 AND ETTEMAKSU_PROTSENT = 12.5"))
            .toInt(),
        1);
    // The document windows' pick list shows the new term at once.
    ASSERT_TRUE(t.quluMakseTingimus().isActive());
    // No refresh runs between the post and this look-up, so saving the term must itself bring the
    // pick list up to date.
    EXPECT_TRUE(t.quluMakseTingimus().locate(QStringLiteral("NIMI"), QStringLiteral("Sularaha kohe")));
    // The cursor still stands on the term just posted. Deleting it must update the pick list in
    // the same way as saving it did.
    ds.deleteRecord();
    EXPECT_FALSE(t.quluMakseTingimus().locate(QStringLiteral("NIMI"), QStringLiteral("Sularaha kohe")));
}

TEST_F(LaduRegistersTest, DeliveryTermFactsComeFromThePickList) {
    TdmLaduMainData& m = openLadu();
    zq::ledger::terms::TdmTingimused& t = openTingimused();
    m.RefreshBaseData(true);
    // Term 4 has an incoterm but no place and is the only one here with a distance-sales value.
    // Ids 0 and 99 have no row and must give false, empty text and 0.
    const struct {
        int id;
        bool found;
        const char* incoterm;
        const char* koht;
        bool mtamvv, kseom, kpkkms;
        int kaugmyyk;
    } cases[] = {{1, true, "DAP", "Tallinn", false, false, false, 0},
                 {3, true, "DAP", "Helsinki", true, true, false, 0},
                 {4, true, "DAP", "", false, false, false, 1},
                 {0, false, "", "", false, false, false, 0},
                 {99, false, "", "", false, false, false, 0}};
    // The missing ids follow the found ones on purpose of order: after term 4, an answer taken
    // from the row left current would give 1 instead of 0 for id 0.
    for (const auto& c : cases) {
        EXPECT_EQ(t.LocateTarneT(c.id), c.found) << c.id;
        EXPECT_EQ(t.GetTarneTIncoterm(c.id), QString::fromLatin1(c.incoterm)) << c.id;
        EXPECT_EQ(t.GetTarneTIncotermKoht(c.id), QString::fromLatin1(c.koht)) << c.id;
        EXPECT_EQ(t.GetTarneTTranspLiik(c.id), QString()) << c.id;
        EXPECT_EQ(t.IsTarneTMTAMVV(c.id), c.mtamvv) << c.id;
        EXPECT_EQ(t.IsTarneTKSEOM(c.id), c.kseom) << c.id;
        EXPECT_EQ(t.IsTarneTKPKKMS(c.id), c.kpkkms) << c.id;
        EXPECT_EQ(t.GetTarneTKaugmyyk(c.id), c.kaugmyyk) << c.id;
    }
    // The partner card's lists of both terms.
    t.quTarneTingimusLU().open();
    EXPECT_EQ(t.quTarneTingimusLU().recordCount(), 4);
    t.quMaksTingimusLu().open();
    EXPECT_EQ(column(t.quMaksTingimusLu(), "AEG"), (QStringList{QStringLiteral("0"), QStringLiteral("0"),
                                                                QStringLiteral("14"), QStringLiteral("30")}));
    // A static look-up, so it needs no row or open dataset. Code 0 has a text of its own, while 4
    // has none and gives an empty string.
    EXPECT_EQ(TdmLaduMainData::GetTolliLaevLennukNimi(3), QStringLiteral("Lennnuk"));
    EXPECT_EQ(TdmLaduMainData::GetTolliLaevLennukNimi(0), QStringLiteral("(ei)"));
    EXPECT_EQ(TdmLaduMainData::GetTolliLaevLennukNimi(4), QString());
}

TEST_F(LaduRegistersTest, DistanceSalesRegistrationsCountFromTheirStartUntilTheDayBeforeTheirEnd) {
    TdmLaduMainData& m = openLadu();
    // The demo's registrations are removed so that only these two rows decide the answers. The
    // Finnish number is stored with spaces around it and must come back without them.
    exec({QStringLiteral("DELETE FROM KAUGMYYK_KMREG"),
          QStringLiteral("INSERT INTO KAUGMYYK_KMREG (KAUGMYYK_KMREG_ID, RIIGI_KOOD, KMREGNR, KMREG_KUUP, "
                         "KMREG_KUSTUT_KUUP) "
                         "VALUES (1, 'FI', ' FI123 ', '2026-03-01', '2026-06-30')"),
          QStringLiteral("INSERT INTO KAUGMYYK_KMREG (KAUGMYYK_KMREG_ID, RIIGI_KOOD, KMREGNR, KMREG_KUUP, "
                         "KMREG_KUSTUT_KUUP) "
                         "VALUES (2, 'LV', 'LV77', NULL, NULL)")});
    // With an end date of 30 June, 29 June still gives the number and 30 June does not. The start
    // day itself counts, but 28 February is too early. Null dates set no limit, so the Latvian
    // number holds even in 1999. The country matches in either case, "fi" as well as "FI", and
    // Lithuania has no row at all.
    const struct {
        const char* riik;
        QDate day;
        const char* nr;
    } cases[] = {{"FI", {2026, 3, 1}, "FI123"}, {"FI", {2026, 6, 29}, "FI123"}, {"FI", {2026, 6, 30}, ""},
                 {"FI", {2026, 2, 28}, ""},     {"fi", {2026, 4, 1}, "FI123"},  {"LV", {1999, 1, 1}, "LV77"},
                 {"LT", {2026, 4, 1}, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(m.GetKaugMyykKmRegNr(QString::fromLatin1(c.riik), c.day), QString::fromLatin1(c.nr))
            << c.riik << ' ' << c.day.toString(Qt::ISODate).toStdString();
        // The yes-or-no answer must agree with the number: true exactly when the expected text is
        // not empty.
        EXPECT_EQ(m.HasKaugmyykKMReg(QString::fromLatin1(c.riik), c.day), *c.nr != 0) << c.riik;
    }
}

TEST_F(LaduRegistersTest, WarehousesDefaultCheckOrderAndKeepAUsedOne) {
    TdmLaduMainData& m = openLadu();
    // Warehouse 7 names a partner in REALIS_PART_ID, which is what moves it behind the own
    // warehouses. By name alone Konsignatsioon would stand before Põhiladu.
    exec({QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, AADRESS) VALUES (0, 'Üldladu', 'Tartu')"),
          QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI, AADRESS, REALIS_PART_ID) VALUES (7, "
                         "'Konsignatsioon', "
                         "'Pärnu', 1)")});
    m.quluSihtLadu().open();
    // Own warehouses first, then those a partner sells from, warehouse 0 last.
    EXPECT_EQ(column(m.quluSihtLadu(), "LIST_FIELD"),
              (QStringList{QStringLiteral("Põhiladu - Tartu mnt 1, Tallinn"),
                           QStringLiteral("Riia ladu - Rīga"), QStringLiteral("Viru pood - Viru 5, Tallinn"),
                           QStringLiteral("Konsignatsioon - Pärnu"), QStringLiteral("Üldladu - Tartu")}));

    // The dataset has its own field names: NIMI, AADR and OMA_LADU_ID here are LADU_NIMI, AADRESS
    // and LADU_ID in the table.
    QueryDataSet& ds = m.quOmaLaod();
    ds.open();
    ds.append();
    for (const auto& [name, value] : {std::pair{"ON_AKTSIISILADU", 0}, std::pair{"ON_NOUDMISENI_LADU", 0},
                                      std::pair{"KAJASTA_YLDISES_LAOSEISUS", 1}})
        EXPECT_EQ(ds.value(QString::fromLatin1(name)).toInt(), value) << name;
    // Each case breaks one rule: the first has a valid country but no name, the others a name but
    // a wrong country. The country has to be a code in capitals, so "ee" fails although "EE"
    // passes.
    const struct {
        const char* nimi;
        const char* riik;
        const char* message;
    } refused[] = {{"", "EE", "'Nimi' peab olema täidetud"},
                   {"Lõunaladu", "Eesti", "'Eesti' ei ole sobiv riik"},
                   {"Lõunaladu", "ee", "'ee' ei ole sobiv riik"}};
    // One appended row goes through all the cases. A refused post must leave it in the Insert
    // state, so the user can correct the entry instead of typing it again.
    for (const auto& c : refused) {
        ds.setValue(QStringLiteral("NIMI"), *c.nimi ? QVariant(QString::fromUtf8(c.nimi)) : QVariant());
        ds.setValue(QStringLiteral("RIIGI_KOOD"), QString::fromLatin1(c.riik));
        EXPECT_THAT(ErrorOf([&] { ds.post(); }), ::testing::HasSubstr(c.message)) << c.riik;
        EXPECT_EQ(ds.state(), zq::db::DataSetState::Insert);
    }
    // The name is still "Lõunaladu" from the last refused case, so a valid country is enough to
    // make the row acceptable.
    ds.setValue(QStringLiteral("RIIGI_KOOD"), QStringLiteral("EE"));
    ds.setValue(QStringLiteral("AADR"), QStringLiteral("Võru 3"));
    ds.post();
    // The key is assigned without the test setting it, and it must not collide with warehouses 0,
    // 1 and 7, which exist already.
    const int id = ds.value(QStringLiteral("OMA_LADU_ID")).toInt();
    EXPECT_TRUE(id != 0 && id != 1 && id != 7) << id;
    // In SQL a null part makes the whole joined text null, so this one comparison proves that all
    // three columns are filled. The closing 1 is the default from the append.
    EXPECT_EQ(mine(QStringLiteral(
                       "SELECT LADU_NIMI || '/' || AADRESS || '/' || KAJASTA_YLDISES_LAOSEISUS FROM OMA_LADU "
                       "WHERE LADU_ID = :I"),
                   {{QStringLiteral("I"), id}})
                  .toString(),
              QStringLiteral("Lõunaladu/Võru 3/1"));
    // The pick list followed the save.
    EXPECT_TRUE(m.quluSihtLadu().locate(QStringLiteral("OMA_LADU_ID"), id));

    // The demo documents use warehouse 1: the database's reason is shown
    // once and the row stays.
    ASSERT_TRUE(ds.locate(QStringLiteral("OMA_LADU_ID"), 1));
    // SilentAbort stops the delete without carrying a message of its own to the user; the reason
    // has already been shown in the dialog counted below.
    EXPECT_THROW(ds.deleteRecord(), zq::db::SilentAbort);
    // An assertion that ends the test, because front() below needs at least one message.
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_THAT(dialogs.Messages().front().toStdString(),
                ::testing::StartsWith("Viga: Ladu on dokumentides kasutusel"));
    EXPECT_EQ(ds.value(QStringLiteral("OMA_LADU_ID")).toInt(), 1);
    EXPECT_EQ(mine(QStringLiteral("SELECT COUNT(*) FROM OMA_LADU WHERE LADU_ID = 1")).toInt(), 1);
    // An unused one goes.
    ASSERT_TRUE(ds.locate(QStringLiteral("OMA_LADU_ID"), id));
    ds.deleteRecord();
    EXPECT_EQ(
        mine(QStringLiteral("SELECT COUNT(*) FROM OMA_LADU WHERE LADU_ID = :I"), {{QStringLiteral("I"), id}})
            .toInt(),
        0);
    // The delete must reach the pick list too, with no refresh or reopening in between.
    EXPECT_FALSE(m.quluSihtLadu().locate(QStringLiteral("OMA_LADU_ID"), id));
}

TEST_F(LaduRegistersTest, StorageLocationsAreCleanedAndOrderedByWarehouseAndCode) {
    TdmLaduMainData& m = openLadu();
    // The rows are added before the dataset opens. Z-9 is last by code but belongs to warehouse 0,
    // so it shows that the warehouse is compared before the code.
    exec({QStringLiteral("INSERT INTO OMA_LADU (LADU_ID, LADU_NIMI) VALUES (0, 'Üldladu')"),
          QStringLiteral("INSERT INTO LAOKOHAD (LAOKOHT_ID, LADU_ID, LAOKOHT_KOOD) VALUES (-1, 1, 'B-2')"),
          QStringLiteral("INSERT INTO LAOKOHAD (LAOKOHT_ID, LADU_ID, LAOKOHT_KOOD) VALUES (-2, 0, 'Z-9')")});
    QueryDataSet& ds = m.quLaoKohad();
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("OMA_LADU_ID"), 1);
    // Setting the text trims both ends and turns the inner run of space, tab and space into one
    // space.
    ds.fieldByName(QStringLiteral("LAOKOHT_KOOD")).setText(QStringLiteral("  A-1 \t riiul  "));
    EXPECT_EQ(ds.value(QStringLiteral("LAOKOHT_KOOD")).toString(), QStringLiteral("A-1 riiul"));
    ds.post();
    // Only the warehouse id was set, so the name must have been filled in from warehouse 1.
    EXPECT_EQ(ds.value(QStringLiteral("OMA_LADU_NIMI")).toString(), QStringLiteral("Põhiladu"));
    // Reopening runs the query again, which puts the new row in its sorted place: "A-1 riiul"
    // after "A-02", since 0 sorts before 1.
    ds.close();
    ds.open();
    // Warehouse 0 first, then the main warehouse's codes with the demo's
    // shelves, then the shop's shelf.
    EXPECT_EQ(column(ds, "LAOKOHT_KOOD"),
              (QStringList{QStringLiteral("Z-9"), QStringLiteral("A-01"), QStringLiteral("A-02"),
                           QStringLiteral("A-1 riiul"), QStringLiteral("B-01"), QStringLiteral("B-2"),
                           QStringLiteral("RIIUL-1")}));
    ds.append();
    // The required warehouse is named by its caption, not by its column.
    EXPECT_EQ(ErrorOf([&] { ds.post(); }),
              QString::fromUtf8("Väli 'Ladu' peab olema täidetud").toStdString());
}

TEST_F(LaduRegistersTest, ThePickerOfActiveUsersHidesWhoLeftTodayOrBefore) {
    TdmLaduMainData& m = openLadu();
    const QDate today = QDate::currentDate();
    // The leaving date is the first day a user is no longer active: tomorrow keeps MARI in the
    // list, today already hides JAAN. ANNA has no date and stays. The dates are counted from the
    // current day, so the cases do not age.
    const struct {
        const char* kood;
        QDate lahkus;
    } users[] = {{"ANNA", {}}, {"MARI", today.addDays(1)}, {"JAAN", today}, {"PEETER", today.addDays(-3)}};
    // Each user needs two rows, the user and the link to company DEMO. The code also serves as the
    // family name, which the expected full name below relies on.
    for (const auto& u : users)
        execAsOwner(sysCentral,
                    {QStringLiteral("INSERT INTO KASUTAJAD (KASUTAJA, KAS_KOOD, EESNIMI, PERENIMI, "
                                    "TOOLT_LAHKUNUD) VALUES (:K, :K, "
                                    "'Eesnimi', :K, :D)"),
                     QStringLiteral("INSERT INTO KASUTAJA_FIRMAD (KASUTAJA, FIR_KOOD, ROLE_NAME) VALUES (:K, "
                                    "'DEMO', 'REZUZO')")},
                    {{QStringLiteral("K"), QString::fromLatin1(u.kood)},
                     {QStringLiteral("D"), u.lahkus.isValid() ? QVariant(u.lahkus) : QVariant()}});
    QStringList shown;
    QString caption;
    QVariant current;
    // The hook takes the place of the picker window: it gets the dataset, caption, key and name
    // fields and the current value, and returns the chosen key. The list is read inside it, while
    // the restriction to active users is in force.
    m.LihtValikHook = [&](DataSet& ds, const QString& cap, const QString& keyField, const QString& nameField,
                          const QVariant& at) -> std::optional<QVariant> {
        caption = cap;
        current = at;
        EXPECT_EQ(keyField, QStringLiteral("KAS_KOOD"));
        EXPECT_EQ(nameField, QStringLiteral("NIMI"));
        shown = column(ds, "KAS_KOOD");
        return QVariant(QStringLiteral("MARI"));
    };
    QString nimi;
    // ANNA is only the starting point. Both the returned code and the name must come from MARI,
    // the row the hook chose.
    EXPECT_EQ(m.ChooseKasutaja(QStringLiteral("ANNA"), &nimi, true), QStringLiteral("MARI"));
    EXPECT_EQ(nimi, QStringLiteral("Eesnimi  MARI"));
    EXPECT_EQ(caption, QStringLiteral("Kasutajad"));
    EXPECT_EQ(current.toString(), QStringLiteral("ANNA"));
    EXPECT_TRUE(shown.contains(QStringLiteral("ANNA")));
    EXPECT_TRUE(shown.contains(QStringLiteral("MARI")));
    EXPECT_FALSE(shown.contains(QStringLiteral("JAAN")));
    EXPECT_FALSE(shown.contains(QStringLiteral("PEETER")));
    // The filter has to be gone after the choice, because the same dataset also serves the desk
    // list, which would otherwise lack the users who left.
    EXPECT_FALSE(m.quKassaKasutajaLU().isFiltered());
    // Everyone when not only the active ones are asked for; nothing chosen
    // gives an empty code.
    m.LihtValikHook = [&](DataSet& ds, const QString&, const QString&, const QString&,
                          const QVariant&) -> std::optional<QVariant> {
        shown = column(ds, "KAS_KOOD");
        return std::nullopt;
    };
    // The name pointer may be null when the caller wants only the code.
    EXPECT_EQ(m.ChooseKasutaja({}, nullptr, false), QString());
    EXPECT_TRUE(shown.contains(QStringLiteral("JAAN")));
    EXPECT_TRUE(shown.contains(QStringLiteral("PEETER")));
    // The desk list opens and closes the users with it.
    m.quKassaKasutajaLU().close();
    // The users were closed just before, so finding them active proves that opening the desks
    // opened them.
    m.quOmaKassa().open();
    EXPECT_TRUE(m.quKassaKasutajaLU().isActive());
    m.quOmaKassa().close();
    EXPECT_FALSE(m.quKassaKasutajaLU().isActive());
}

// The transaction types of chosen document types: only they are offered,
// standing on the current code, and only an offered code is answered; a
// type list with a quote in it is a value, never part of the statement.
TEST_F(LaduRegistersTest, TransactionTypesOfTheGivenDocumentTypesOnly) {
    TdmLaduMainData& m = openLadu();
    zq::db::Transaction tr(ladu->MainData().GetFirmaBaas());
    QStringList types;
    QString caption, stoodOn, answer;
    int asked = 0;
    // Everything the picker is given is kept for the checks. The answer is captured by reference,
    // so a value assigned before a call decides what the hook returns.
    m.LihtValikHook = [&](DataSet& ds, const QString& cap, const QString& keyField, const QString&,
                          const QVariant& at) -> std::optional<QVariant> {
        ++asked;
        caption = cap;
        stoodOn = at.toString();
        EXPECT_EQ(keyField, QStringLiteral("TEH_LIIK_KOOD"));
        // Several transaction types can belong to one document type, so repeats are dropped before
        // the types are compared.
        types = column(ds, "DOK_TYYP_KOOD");
        types.removeDuplicates();
        return QVariant(answer);
    };
    const QStringList till{QStringLiteral("MYA"), QStringLiteral("KSO")};
    answer = QStringLiteral("KSO");
    EXPECT_EQ(m.ChooseTehLiikForTypes(till, tr, QStringLiteral("MYYK24")), QStringLiteral("KSO"));
    EXPECT_EQ(caption, QStringLiteral("Tehinguliigid"));
    EXPECT_EQ(stoodOn, QStringLiteral("MYYK24"));
    ASSERT_FALSE(types.isEmpty());
    for (const QString& t : types)
        EXPECT_TRUE(till.contains(t)) << t.toStdString();
    // A code outside the offered list, or an empty one, gives an empty answer after one question.
    // Without document types the picker is not asked at all. The type with a quote matches no row,
    // so KSO is not on offer and is refused, though the picker is still asked.
    const struct {
        const char* name;
        QStringList docTypes;
        const char* answer;
        int asks;
    } cases[] = {
        {"a type of another document", till, "KVO", 1},
        {"nothing chosen", till, "", 1},
        {"no document types", {}, "KSO", 0},
        {"a quote in a type", {QStringLiteral("MYA' OR ''='")}, "KSO", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        asked = 0;
        answer = QString::fromLatin1(c.answer);
        EXPECT_EQ(m.ChooseTehLiikForTypes(c.docTypes, tr), QString());
        EXPECT_EQ(asked, c.asks);
    }
    // The hook refers to local variables of this test and must not stay in the module after they
    // are gone.
    m.LihtValikHook = nullptr;
}

TEST_F(LaduRegistersTest, ExtraCostKindsShareTheVatPickListWhileOpen) {
    TdmLaduMainData& m = openLadu();
    QueryDataSet& kulud = openTingimused().quLisaKuluLiigid();
    EXPECT_FALSE(m.quKMLookup().isActive());
    // Opening the kinds counts as one use of the VAT pick list and opens it; the item card's use
    // makes two.
    kulud.open();
    // The item card is the other user.
    m.SetKMLookupUsers(m.KMLookupUsers + 1);
    ASSERT_TRUE(m.quKMLookup().isActive());
    // Only the company's own country, by kind and then the highest rate.
    const QStringList rates = column(m.quKMLookup(), "LIST_FIELD");
    ASSERT_FALSE(rates.isEmpty());
    for (const QString& r : rates)
        EXPECT_TRUE(r.endsWith(QStringLiteral(" - EE"))) << r.toStdString();
    // The list text joins rate, name and country, and the highest rate of the first kind leads.
    EXPECT_EQ(rates.front(), QStringLiteral("24 - Käibemaks 24% - EE"));
    // Closing takes the count from 2 to 1, and the list must stay open for the remaining user.
    // Only the step to 0 closes it.
    kulud.close();
    EXPECT_EQ(m.KMLookupUsers, 1);
    EXPECT_TRUE(m.quKMLookup().isActive());
    m.SetKMLookupUsers(m.KMLookupUsers - 1);
    EXPECT_FALSE(m.quKMLookup().isActive());

    // A new kind allows VAT; forbidden VAT drops the rate, required VAT
    // needs one.
    kulud.open();
    kulud.append();
    // The codes are 0 for forbidden, 1 for allowed and 2 for required VAT.
    EXPECT_EQ(kulud.value(QStringLiteral("KM_KOHUSTUSLIK")).toInt(), 1);
    EXPECT_EQ(text(kulud, "KM_KOHUSTUSLIK"), QStringLiteral("Lubatud"));
    kulud.setValue(QStringLiteral("NIMI"), QStringLiteral("Pakend"));
    kulud.setValue(QStringLiteral("KM_KOHUSTUSLIK"), 2);
    // Required VAT with no rate chosen is refused, and the row stays open for the corrections that
    // follow.
    EXPECT_EQ(ErrorOf([&] { kulud.post(); }),
              "Kohustusliku käibemaksuga lisakulu liigil peab olema käibemaksumäär");
    // A rate is set first and VAT forbidden after it. The post does not refuse this pair but
    // clears the rate to null.
    kulud.setValue(QStringLiteral("KM_ID"), 1);
    kulud.setValue(QStringLiteral("KM_KOHUSTUSLIK"), 0);
    kulud.post();
    EXPECT_TRUE(kulud.value(QStringLiteral("KM_ID")).isNull());
}

// The extra-cost kinds are the terms module's but use the warehouse
// module's VAT pick list: a terms module that goes while they are open
// closes them and gives its use of the pick list back.
TEST_F(LaduRegistersTest, TheTermsModuleGivesBackItsUseOfTheVatPickListWhenItGoes) {
    TdmLaduMainData& m = openLadu();
    openTingimused().quLisaKuluLiigid().open();
    EXPECT_EQ(m.KMLookupUsers, 1);
    ASSERT_TRUE(m.quKMLookup().isActive());
    // The module is destroyed with its dataset still open. Were its use not given back, the count
    // would stay at 1 and the VAT pick list would never close.
    tingimused.reset();
    EXPECT_EQ(m.KMLookupUsers, 0);
    EXPECT_FALSE(m.quKMLookup().isActive());
    // A new terms module after it works on the same company.
    QueryDataSet& kulud = openTingimused().quLisaKuluLiigid();
    // The count starts again from 0, so one open dataset makes it exactly 1, with nothing left
    // over from the module before.
    kulud.open();
    EXPECT_EQ(kulud.recordCount(), 3);
    EXPECT_EQ(m.KMLookupUsers, 1);
}

} // namespace
