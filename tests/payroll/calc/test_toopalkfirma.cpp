/*
 * Runs the payroll module against the demo company's database and checks what its data sets,
 * lookups and version histories return. Each test first calls openPalk(), which makes `palk`
 * usable, then works through data sets fetched by name, as a form would, or through the module's
 * own methods. Results are compared twice where it matters: in the data set's current row and in
 * the database, read by the count() and value() helpers. Tests that need other data write it with
 * exec(), and kinnita() switches a period's confirmation. The history tests replace the user's
 * pick list with a callback that records what it was offered.
 */
#include "core/db/dataset.h"
#include "core/db/transaction.h"
#include "tests/payroll/calc/toopalkfirma_fixture.h"
#include "tests/payroll/calc/toopalkfirma_laenud.h"

#include <gtest/gtest.h>

using namespace zq::test;
using zq::db::DataSet;
using zq::db::QueryDataSet;

namespace {

TEST_F(TooPalkFirmaTest, OpensItsDataSetsOnTheDemoCompany) {
    openPalk();
    for (const QString& name : palk->dataSetNames()) {
        QueryDataSet& ds = palk->dataSet(name.toLatin1().constData());
        EXPECT_NO_THROW(ds.open()) << name.toStdString();
        EXPECT_TRUE(ds.isActive()) << name.toStdString();
        // The sick-benefit schemes are every company's and live in the
        // central database.
        const bool central = name.startsWith(QStringLiteral("quHHyvitArvut")) ||
                             name == QStringLiteral("quLuHHyvitArvutR") ||
                             name == QStringLiteral("quPalgaMaksuLiigidLU");
        // The databases are compared by address, so a data set tied to the wrong connection fails
        // here even if its query happens to open there.
        EXPECT_EQ(&ds.transaction()->database(), central ? &zq().GetKeskbaas() : &zq().GetFirmaBaas())
            << name.toStdString();
    }
    // November and December 2026 and the twelve months of cards before.
    EXPECT_EQ(opened("quPalgaPerioodid").recordCount(), 14);
    // No locate comes before this read, so it also fixes the order: the latest period is the
    // current row after opening.
    EXPECT_EQ(field(opened("quPalgaPerioodid"), "P_PER_NIMI").asString(), QStringLiteral("Detsember 2026"));
    // The twenty demo persons, each with its one card version.
    EXPECT_EQ(opened("quIsikuKaardid").recordCount(), 20);
    EXPECT_EQ(opened("quTTLSise").recordCount(), 10);
    // November's card and the year of three persons' monthly cards with one
    // vacation-pay card, and the warehouse man's unpaid sick-benefit card.
    EXPECT_EQ(opened("quPalgaArvestKaardid").recordCount(), 1 + 12 * 3 + 1 + 1);
    EXPECT_TRUE(opened("quPalgaArvestKaardid").locate(QStringLiteral("PALGA_AK_HEAD_ID"), 1));
    EXPECT_EQ(field(opened("quPalgaArvestKaardid"), "ISIK_KOGUNIMI").asString(),
              QStringLiteral("Mari Maasikas"));
}

TEST_F(TooPalkFirmaTest, FormulasFollowTheirPackageAndANewOneStartsInTheBaseCurrency) {
    openPalk();
    QueryDataSet& paketid = opened("quPalgaPaketid");
    // The formulas are not opened by the test. Opening the packages makes them active, and moving
    // the package cursor changes their rows: 5 for the package that is current at first, 4 after
    // the move to package 2.
    QueryDataSet& valemid = palk->quPalgaValemid();
    ASSERT_TRUE(valemid.isActive());
    EXPECT_EQ(valemid.recordCount(), 5);
    ASSERT_TRUE(paketid.locate(QStringLiteral("PALGA_PAKETID_ID"), 2));
    // The piecework, its income tax, unemployment insurance and funded pension.
    EXPECT_EQ(valemid.recordCount(), 4);
    valemid.append();
    // These three are read before the test sets a field, so they come from append() itself. The
    // package id 2 is taken from the package row that is current, which is why the locate has to
    // come first.
    EXPECT_EQ(field(valemid, "VAL_KOOD").asString(), QStringLiteral("EUR"));
    EXPECT_EQ(field(valemid, "TOOYHIKUD_AK_REALE").asInteger(), 1);
    EXPECT_EQ(field(valemid, "PALGA_PAKETID_ID").asInteger(), 2);
    field(valemid, "PALGA_VALEMID_NIMI").setAsString(QStringLiteral("Lisatasu"));
    field(valemid, "VALEM").setAsString(QStringLiteral("100"));
    // A formula is saved only complete.
    field(valemid, "TOOTASU_LIIGID_KOOD").setAsString(QStringLiteral("PALK"));
    field(valemid, "KEHTIV_ALATES").setValue(QDate(2026, 1, 1));
    field(valemid, "SELGITUS_AK_REAL").setAsString(QStringLiteral("Lisatasu"));
    // Package 2 had 4 formulas, so the count below becomes 5. The transaction must still be active
    // afterwards, because a plain commit would end it under the open data sets.
    valemid.post();
    // Committed with retaining at once: another transaction sees it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PALGA_VALEMID WHERE PALGA_PAKETID_ID = 2")), 5);
    EXPECT_TRUE(palk->GetTransaction().isActive());
}

TEST_F(TooPalkFirmaTest, PeriodsAreEditedWithoutTheirConfirmationColumns) {
    openPalk();
    QueryDataSet& per = opened("quPalgaPerioodid");
    per.append();
    field(per, "P_PER_ALGUS").setValue(QDate(2027, 1, 1));
    field(per, "P_PER_LOPP").setValue(QDate(2027, 1, 31));
    field(per, "P_PER_NIMI").setAsString(QStringLiteral("Jaanuar 2027"));
    per.post();
    // count() hands back the first column of the row as a number, so it reads a flag as well as a
    // COUNT(*). The flag is 0 although the test never set it.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT P_PER_LOPETATUD FROM PALGA_PERIOODID WHERE P_PER_NIMI = 'Jaanuar 2027'")),
              0);
    EXPECT_GT(field(per, "P_PER_ID").asInteger(), 2);
}

// Confirmation and the payroll settings are kept from the working role by
// the database's own grants, not only by the program.
TEST_F(TooPalkFirmaTest, ConfirmingAndPayrollSettingsAreGrantedOnlyWhereTheyBelong) {
    openPalk();
    // Answers how many grants match, so 0 means not granted. Firebird stores a grant on a whole
    // table with a null RDB$FIELD_NAME and a column grant with the column's name; an empty
    // `column` therefore asks for the table-wide grant only.
    const auto granted = [this](const char* object, const char* role, const char* privilege,
                                const char* column) {
        const QString onColumn =
            *column ? QStringLiteral("RDB$FIELD_NAME = '%1'").arg(QString::fromLatin1(column))
                    : QStringLiteral("RDB$FIELD_NAME IS NULL");
        return count(
            QStringLiteral("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$RELATION_NAME = :O AND "
                           "RDB$USER = :R AND RDB$PRIVILEGE = :P AND ") +
                onColumn,
            {{QStringLiteral("O"), QString::fromLatin1(object)},
             {QStringLiteral("R"), QString::fromLatin1(role)},
             {QStringLiteral("P"), QString::fromLatin1(privilege)}});
    };
    // The update cases work together. ACCOUNTANT has a column grant on P_PER_LOPP (1), but none on
    // P_PER_LOPETATUD (0) and none on the whole table (0). Without the table-wide case, a grant
    // covering every column, the confirmation included, would slip past the column cases.
    struct Case {
        const char* object;
        const char* role;
        const char* privilege;
        const char* column;
        int expected;
    } cases[] = {
        {"PALGA_PERIOODID", "ACCOUNTANT", "U", "P_PER_LOPP", 1},
        {"PALGA_PERIOODID", "ACCOUNTANT", "U", "P_PER_LOPETATUD", 0},
        {"PALGA_PERIOODID", "ACCOUNTANT", "U", "", 0},
        {"PALGA_PERIOODID", "REZUZO", "U", "P_PER_LOPETATUD", 0},
        {"PALGA_PER_KINNITA", "ACCOUNTANT", "X", "", 1},
        {"PALGA_PER_KINNITA", "LUGEJA", "X", "", 0},
        {"PALGA_SEADED", "REZUZO", "U", "", 1},
        {"PALGA_SEADED", "ACCOUNTANT", "U", "", 0},
        {"PALGA_SEADED", "ACCOUNTANT", "S", "", 1},
        {"TOOTASU_LIIGID_PSEAD", "ACCOUNTANT", "I", "", 0},
        {"TOOAEG_KOKKU", "ACCOUNTANT", "I", "", 1},
        {"TOOAEG_KOKKU", "LUGEJA", "I", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(granted(c.object, c.role, c.privilege, c.column), c.expected)
            << c.object << " " << c.role << " " << c.privilege << " " << c.column;
}

// The card history: every version of one number, newest first, through the
// program's pick list; cancelling answers 0.
TEST_F(TooPalkFirmaTest, CardHistoryListsTheVersionsNewestFirst) {
    openPalk();
    // Version 1 of card number 7 is written with fixed keys and a single pay row, so that the rows
    // copied into later versions can be counted.
    exec(
        {QStringLiteral(
             "INSERT INTO PALGA_AK_HEAD (PALGA_AK_HEAD_ID, PALGA_AK_NR, P_PER_ID, I_K_ID, VERSIOON) "
             "VALUES (10, 7, 2, 2, 1)"),
         QStringLiteral("INSERT INTO PALGA_AK_READ (PALGA_AK_READ_ID, PALGA_AK_HEAD_ID, TOOTASU_LIIGID_KOOD, "
                        "SUMMA, VAL_KOOD) VALUES (10, 10, 'PALK', 1200, 'EUR')")});
    exec({QStringLiteral("EXECUTE PROCEDURE PALGA_AK_UUS_VERSIOON 10")});
    // The procedure chooses the new card's key itself, so the key is looked up by card number and
    // version before the next version is made from it.
    const int v2 =
        value(QStringLiteral("SELECT PALGA_AK_HEAD_ID FROM PALGA_AK_HEAD WHERE PALGA_AK_NR = 7 AND "
                             "VERSIOON = 2"))
            .toInt();
    exec({QStringLiteral("EXECUTE PROCEDURE PALGA_AK_UUS_VERSIOON :V")}, {{QStringLiteral("V"), v2}});
    const int v3 =
        value(QStringLiteral("SELECT PALGA_AK_HEAD_ID FROM PALGA_AK_HEAD WHERE PALGA_AK_NR = 7 AND "
                             "VERSIOON = 3"))
            .toInt();
    // A new version copies the rows and marks the one it was made from.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PALGA_AK_READ WHERE PALGA_AK_HEAD_ID = :V"),
                    {{QStringLiteral("V"), v3}}),
              1);
    // Here count() reads the STATE value of version 2, which must have become 1 once version 3 was
    // made from it.
    EXPECT_EQ(count(QStringLiteral("SELECT STATE FROM PALGA_AK_HEAD WHERE PALGA_AK_HEAD_ID = :V"),
                    {{QStringLiteral("V"), v2}}),
              1);

    QList<int> versions;
    QString caption, keyField, section;
    bool choose = true;
    // Held in an optional so that the picker can be destroyed in the middle of the test. The
    // callback refers to the locals above by reference, so they have to be declared first and
    // outlive it.
    std::optional<zq::test::TTestLihtValik> valik;
    valik.emplace(
        *palk,
        [&](DataSet& ds, const QString& c, const QString& k, const QString& s) -> std::optional<QVariant> {
            caption = c;
            keyField = k;
            section = s;
            // The callback runs once for each history call, so the list is emptied first;
            // otherwise a second call would append to the versions of the first.
            versions.clear();
            for (ds.first(); !ds.eof(); ds.next())
                versions << ds.fieldByName(QStringLiteral("VERSIOON")).asInteger();
            // The second row is picked on purpose. With the order 3, 2, 1 that is version 2, so
            // the answer v2 shows that the key comes from the picked row and not from the first
            // one.
            ds.first();
            ds.next();
            if (!choose)
                return std::nullopt;
            return ds.fieldByName(k).value();
        });
    EXPECT_EQ(palk->Ajalugu().ValiKaardiVersioon(7), v2);
    EXPECT_EQ(versions, (QList<int>{3, 2, 1}));
    EXPECT_EQ(caption, QStringLiteral("Palgaarvestuskaardi nr.7 ajalugu"));
    EXPECT_EQ(keyField, QStringLiteral("PALGA_AK_HEAD_ID"));
    EXPECT_EQ(section, QStringLiteral("PALGA_AK_AJALUGU"));
    // The history data set must be closed again once the choice has been made.
    EXPECT_FALSE(palk->quPalgaAkAjalugu().isActive());
    choose = false;
    EXPECT_EQ(palk->Ajalugu().ValiKaardiVersioon(7), 0);
    valik.reset();
    // With the picker destroyed the call answers 0, the same as after a cancel, so a caller has
    // one value to test for.
    EXPECT_EQ(palk->Ajalugu().ValiKaardiVersioon(7), 0);
}

TEST_F(TooPalkFirmaTest, OrderHistoryUsesItsOwnNumberAndSection) {
    openPalk();
    // Two versions of order 4, keys 1 and 2. The callback takes the first row it is offered, so
    // the answer 2 proves that the newer version is listed first.
    exec({QStringLiteral(
              "INSERT INTO PALGAORDERI_HEAD (PALGAORDERI_HEAD_ID, PALGAORDERI_NR, P_PER_ID, I_K_ID, "
              "VERSIOON, STATE) VALUES (1, 4, 2, 1, 1, 1)"),
          QStringLiteral(
              "INSERT INTO PALGAORDERI_HEAD (PALGAORDERI_HEAD_ID, PALGAORDERI_NR, P_PER_ID, I_K_ID, "
              "VERSIOON, STATE) VALUES (2, 4, 2, 1, 2, 0)")});
    QString caption, section;
    int rows = 0;
    zq::test::TTestLihtValik valik(
        *palk,
        [&](DataSet& ds, const QString& c, const QString& k, const QString& s) -> std::optional<QVariant> {
            caption = c;
            section = s;
            rows = ds.recordCount();
            ds.first();
            return ds.fieldByName(k).value();
        });
    EXPECT_EQ(palk->Ajalugu().ValiPalgaOrderiVersioon(4), 2);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(caption, QStringLiteral("Palgaorderi nr.4 ajalugu"));
    EXPECT_EQ(section, QStringLiteral("PALGAORDERI_AJALUGU"));
}

TEST_F(TooPalkFirmaTest, BasePayTypeIsFoundOnlyWhenOneTypeNamesIt) {
    openPalk();
    // The marker text shows whether the method wrote to the argument. With 2 matching types or
    // with 0 it must stay untouched; only a single match may replace it.
    QString base = QStringLiteral("<none>");
    EXPECT_EQ(palk->LeiaAlustasuLiik(QStringLiteral("PUHK"), &base), 2);
    EXPECT_EQ(base, QStringLiteral("<none>"));
    EXPECT_EQ(palk->LeiaAlustasuLiik(QStringLiteral("PALK"), &base), 0);
    // Taking the reference away from TKTASU leaves one type that names HAIG. The lookup then
    // answers 1 and gives that type's code, PALK.
    exec({QStringLiteral(
        "UPDATE TOOTASU_LIIGID_SISE SET HAIGUSHYV_TASULIIK = NULL WHERE TOOTASU_LIIGID_KOOD = "
        "'TKTASU'")});
    palk->GetTransaction().commitRetaining();
    EXPECT_EQ(palk->LeiaAlustasuLiik(QStringLiteral("HAIG"), &base), 1);
    EXPECT_EQ(base, QStringLiteral("PALK"));
    // The second argument may be left out when only the number of matches is wanted.
    EXPECT_EQ(palk->LeiaAlustasuLiik(QStringLiteral("HAIG")), 1);
}

TEST_F(TooPalkFirmaTest, RemainingOvertimeCountsWhatEarlierPeriodsLeft) {
    openPalk();
    const int jyri = isikId("38002290005");
    // The demo company's period 1 is confirmed, and the database refuses working-time changes in a
    // confirmed period. It is opened for the insert and confirmed again afterwards.
    kinnita(1, false);
    // Period 1 ends with 10 hours of overtime - 3 to be paid - 1 cancelled = 6 left. This is the
    // amount that period 2 must bring forward.
    exec({QStringLiteral("INSERT INTO TOOAEG_KOKKU (TOOAEG_KOKKU_ID, P_PER_ID, ISIK_ID, TA_YLE_TUNDE, "
                         "TA_YLE_TUNDE_TASUDA, TA_YLE_T_TYHIST) VALUES (5, 1, :I, 10, 3, 1)")},
         {{QStringLiteral("I"), jyri}});
    kinnita(1, true);
    exec({QStringLiteral("UPDATE TOOAEG_KOKKU SET TA_YLE_TUNDE_TASUDA = 2, TA_YLE_T_AJA_KOMP = 1 "
                         "WHERE P_PER_ID = 2")});
    QueryDataSet& kokku = opened("quTooAegKokku");
    ASSERT_TRUE(kokku.locate(QStringLiteral("P_PER_ID"), 2));
    // 6 brought forward + 4 - 2 paid - 1 compensated with time off
    EXPECT_EQ(field(kokku, "TA_YLE_TUNDE_ALG").asDecimal(), zq::Decimal::fromInt(6));
    // Each period's remainder builds on the one before it, so 6 + 4 - 2 - 1 gives 7 here, while
    // the row of period 1 still shows its own 6.
    EXPECT_EQ(field(kokku, "TA_YLE_TUNDE_JAAK").asDecimal(), zq::Decimal::fromInt(7));
    ASSERT_TRUE(kokku.locate(QStringLiteral("P_PER_ID"), 1));
    EXPECT_EQ(field(kokku, "TA_YLE_TUNDE_JAAK").asDecimal(), zq::Decimal::fromInt(6));
}

} // namespace
