/*
 * Checks currency rates, rounding steps, stored parameters, direct SQL statements and stock
 * balances through the data module dm on the demo databases. Where a test needs special rows or
 * rights, it arranges them as the owner through sysCentral or sysFirma and then calls dm. Results
 * are checked on the returned value, or by reading the tables back with selectAsOwner, which goes
 * through the owner's database object and not through dm, so it counts only what dm has committed.
 * The transaction trDefault is shared by the reads of dm, and several tests pin down who may start
 * and end it.
 */
#include "core/db/dberror.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/maindata_fixture.h"

#include <functional>
#include <utility>

using namespace zq::util;

using namespace zq::test;
using namespace zq::maindata;

namespace {

using CurrencyTest = MainDataTest;

// Demo rates (units for one euro): USD 1.0321 from 2.1.2025, 1.1720 from
// 30.6.2025; SEK 11.4860 and 11.1465 on the same dates.
struct RateCase {
    // Both codes go through fromLatin1, so they must stay plain Latin-1 text. An empty code stands
    // for the euro on either side, and lower case is accepted, as the "usd" row shows.
    const char* from;
    const char* to;
    QDate date;
    // Units of the target currency for one unit of the source; 0.0 means that the currency is
    // known but has no rate on that day, which is not an error.
    double expected;
};

// The rate in force is the latest one dated on or before the asked day: 29.6.2025 still takes
// 1.0321, while 1.7.2025 takes the rate of 30.6.2025. Two foreign currencies are crossed through
// the euro, so USD to SEK is 11.1465 / 1.1720, about 9.5107.
TEST_F(CurrencyTest, RatesAtADate) {
    openDemo();
    const RateCase cases[] = {
        {"USD", "EUR", QDate(2025, 7, 15), 1 / 1.1720},
        {"EUR", "USD", QDate(2025, 7, 15), 1.1720},
        {"USD", "EUR", QDate(2025, 6, 29), 1 / 1.0321},
        {"USD", "SEK", QDate(2025, 7, 1), 11.1465 / 1.1720},
        {"usd", "", QDate(2025, 7, 1), 1 / 1.1720},
        {"EUR", "EEK", QDate(2025, 7, 1), 15.6466},
        {"EEK", "EUR", QDate(2025, 7, 1), 1 / 15.6466},
        {"SEK", "SEK", QDate(2025, 7, 1), 1.0},
        {"", "EUR", QDate(2025, 7, 1), 1.0},
        {"USD", "EUR", QDate(2024, 12, 31), 0.0}, // no rate stored yet
    };
    // The expected quotients are binary doubles and the returned rates are decimals rounded to a
    // limited number of places, so they can only be compared within a tolerance. The codes and the
    // date are printed because a failure would otherwise not tell which row it came from.
    for (const RateCase& c : cases)
        EXPECT_NEAR(
            dm->GetValuutaKurss(QString::fromLatin1(c.from), QString::fromLatin1(c.to), c.date).toDouble(),
            c.expected, 1e-6)
            << c.from << "->" << c.to << " " << c.date.toString().toStdString();
}

TEST_F(CurrencyTest, CompanyRatesWinOverTheGeneralRateOfTheSameDay) {
    // The row carries the same day as the general rate of 1.1720, so the date cannot decide
    // between the two; only FIR_KOOD can. KURSS_K 1 and KURSS_J 1.25 mean that one euro gives 1.25
    // dollars.
    execAsOwner(sysCentral,
                {QStringLiteral("INSERT INTO VAL_KURSS (VAL_KOOD, KUUPAEV, KURSS_K, KURSS_J, FIR_KOOD) "
                                "VALUES ('USD', '2025-06-30', 1, 1.25, 'DEMO')")});
    openDemo();
    EXPECT_NEAR(dm->GetValuutaKurss(QStringLiteral("DEMO"), QStringLiteral("EUR"), QStringLiteral("USD"),
                                    QDate(2025, 7, 1))
                    .toDouble(),
                1.25, 1e-9);
    // Without a company code the row of DEMO must stay out of sight, and the general 1.172
    // applies.
    EXPECT_NEAR(
        dm->GetValuutaKurss(QString(), QStringLiteral("EUR"), QStringLiteral("USD"), QDate(2025, 7, 1))
            .toDouble(),
        1.172, 1e-9);
}

// A code that is not known at all raises, unlike a known currency without a rate on the day, which
// gives 0. Callers have to tell the two apart.
TEST_F(CurrencyTest, UnknownCurrencyRaises) {
    openDemo();
    // Written as try and catch because the text of the message is checked too, with the offending
    // code in it; EXPECT_THROW would see only the type.
    try {
        dm->GetValuutaKurss(QStringLiteral("XYZ"), QStringLiteral("EUR"), QDate(2025, 7, 1));
        // Reached only when the call returns without raising.
        ADD_FAILURE();
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Tundmatu valuuta 'XYZ'"));
    }
    EXPECT_THROW(dm->currency().GetKursiKuupaev(QDate(2025, 7, 1), QStringLiteral("XYZ")), EZQError);
}

// The kroon ends with 31.12.2010 and the euro starts on 1.1.2011, so both edge days are asked. The
// functions are static and take the day as an argument, so no company is opened here.
TEST_F(CurrencyTest, NationalCurrencyAndTheKroon) {
    EXPECT_EQ(TCurrency::GetBaasValuuta(QDate(2010, 12, 31)), QStringLiteral("EEK"));
    EXPECT_EQ(TCurrency::GetBaasValuuta(QDate(2011, 1, 1)), QStringLiteral("EUR"));
    EXPECT_EQ(TCurrency::GetBaasValuuta(), QStringLiteral("EUR"));
    // From the changeover on the kroon is replaced by the euro; a day earlier it is still its own
    // valid currency, and a foreign code such as USD comes back unchanged.
    EXPECT_EQ(TCurrency::GetAsendusVal(QStringLiteral("EEK"), QDate(2011, 1, 1)), QStringLiteral("EUR"));
    EXPECT_EQ(TCurrency::GetKehtivValuuta(QStringLiteral("EEK"), QDate(2010, 12, 31)), QStringLiteral("EEK"));
    EXPECT_EQ(TCurrency::GetKehtivValuuta(QStringLiteral("USD"), QDate(2020, 1, 1)), QStringLiteral("USD"));
    EXPECT_FALSE(TCurrency::IsValuutaKehtiv(QStringLiteral("EEK"), QDate(2011, 1, 1)));
    EXPECT_TRUE(TCurrency::IsValuutaKehtiv(QStringLiteral("EEK"), QDate(2010, 12, 31)));
    // 1 / 15.6466 at the places of a rate.
    EXPECT_EQ(TCurrency::GetEekEurKordaja(QStringLiteral("EEK"), QDate(2012, 5, 5)), zq::Decimal(6391165, 8));
    // A Decimal is given as its digits and the number of decimal places: (6391165, 8) is
    // 0.06391165. A currency other than the kroon is not converted, so its factor is 1.
    EXPECT_EQ(TCurrency::GetEekEurKordaja(QStringLiteral("SEK"), QDate(2012, 5, 5)), zq::Decimal(1, 0));
    EXPECT_EQ(TCurrency::GetEsitusYmardus(QStringLiteral("EEK")), zq::Decimal(1, 0));
    // An empty currency gets the step of the euro, (1, 2), which is 0.01.
    EXPECT_EQ(TCurrency::GetValuutaYmardusSamm(QString()), zq::Decimal(1, 2));
}

TEST_F(CurrencyTest, RateDatesChecksAndStoring) {
    openDemo();
    // The answer is the day of the rate in force, not the day asked for: nothing is stored between
    // 30.6. and 15.7.2025.
    EXPECT_EQ(dm->currency().GetKursiKuupaev(QDate(2025, 7, 15), QStringLiteral("USD")), QDate(2025, 6, 30));
    // The checked rate is in euros for one unit of the currency. The stored rate gives 1 / 1.1720,
    // about 0.853, so 0.85 is plausible and returns 1, while 2 is far off and returns 0. A
    // negative rate has its own answer, -1, so the result must not be read as a plain true or
    // false.
    EXPECT_EQ(dm->currency().KontrolliKurssi(zq::Decimal(85, 2), QDate(2025, 7, 15), QStringLiteral("USD")),
              1);
    EXPECT_EQ(dm->currency().KontrolliKurssi(zq::Decimal(2, 0), QDate(2025, 7, 15), QStringLiteral("USD")),
              0);
    EXPECT_EQ(dm->currency().KontrolliKurssi(zq::Decimal(-1, 0), QDate(2025, 7, 15), QStringLiteral("USD")),
              -1);
    // The first amount is in euros and the second in the currency: 1 and 1.30 are read back as
    // 1.30 dollars for a euro.
    dm->currency().SalvestaKurss(zq::Decimal(1, 0), zq::Decimal(130, 2), QDate(2025, 8, 1),
                                 QStringLiteral("USD"));
    // Asked for the day after the stored one, since a new rate holds from its own day onwards
    // until a later one replaces it.
    EXPECT_NEAR(
        dm->GetValuutaKurss(QStringLiteral("EUR"), QStringLiteral("USD"), QDate(2025, 8, 2)).toDouble(), 1.30,
        1e-9);
    // The same question gave 30.6.2025 before the rate was stored, so the new row has taken over
    // from the old one.
    EXPECT_EQ(dm->currency().GetKursiKuupaev(QDate(2025, 8, 2), QStringLiteral("USD")), QDate(2025, 8, 1));
}

// Guards the order of calculation: the quotient has to be formed from the stored numbers and
// rounded once at the end. The rounded inverse 0.06391165 turned round again would give about
// 15.6465996 and not 15.6466, an error that grows with the amount.
TEST_F(CurrencyTest, RatesAreExactQuotientsOfTheStoredNumbers) {
    openDemo();
    // Through the euro and back: the kroon's fixed rate, not 1 / (1 / 15.6466).
    EXPECT_EQ(dm->GetValuutaKurss(QStringLiteral("EUR"), QStringLiteral("EEK"), QDate(2025, 7, 1)),
              zq::Decimal(156466, 4));
    // Compared as text so that the eight decimal places are checked along with the value.
    EXPECT_EQ(dm->GetValuutaKurss(QStringLiteral("EEK"), QStringLiteral("EUR"), QDate(2025, 7, 1)).toString(),
              QStringLiteral("0.06391165"));
    EXPECT_EQ(dm->GetValuutaKurss(QStringLiteral("EUR"), QStringLiteral("USD"), QDate(2025, 7, 15)),
              zq::Decimal(11720, 4));
}

// The result is the smallest step an amount is rounded to: 0.01 for the euro and a whole unit for
// the kroon. An unknown code gives zero here and does not raise, unlike the rate functions, so a
// caller must be ready for a zero step.
TEST_F(CurrencyTest, RoundingPrecision) {
    openDemo();
    EXPECT_EQ(dm->GetYmardusTapsus(QStringLiteral("EUR")), zq::Decimal(1, 2));
    EXPECT_EQ(dm->GetYmardusTapsus(QStringLiteral("EEK")), zq::Decimal(1, 0));
    EXPECT_EQ(dm->GetYmardusTapsus(QStringLiteral("XYZ")), zq::Decimal());
    // The scope has to stand before the next call, because asking without a currency shows the
    // user a message. The dialogs are declared first so that they outlive the scope that refers to
    // them.
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope(dialogs);
    // The missing currency is reported but does not stop the work: the call still returns the step
    // of the euro.
    EXPECT_EQ(dm->GetYmardusTapsus(QString()), zq::Decimal(1, 2));
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Valuuta ümardustäpsuse küsimine ilma valuuta parameetrita!")});
}

// The reads on trDefault are asked in the middle of a caller's work on it:
// they leave the caller's pending write uncommitted and the transaction open,
// so that the caller's rollback still takes the write back.
TEST_F(CurrencyTest, ReadsLeaveACallersPendingWriteUncommitted) {
    openDemo();
    // One table lets the loop below put the same conditions on every read. Most entries also check
    // the value, so that a read cannot pass by doing nothing; a new read on trDefault belongs here
    // too.
    const std::pair<const char*, std::function<void(TdmMainData&)>> reads[] = {
        {"GetYmardusTapsus",
         [](TdmMainData& m) { EXPECT_EQ(m.GetYmardusTapsus(QStringLiteral("EUR")), zq::Decimal(1, 2)); }},
        {"GetValuutaKurss",
         [](TdmMainData& m) {
             EXPECT_NEAR(m.GetValuutaKurss(QStringLiteral("EUR"), QStringLiteral("USD"), QDate(2025, 7, 15))
                             .toDouble(),
                         1.1720, 1e-9);
         }},
        {"GetModuleLockDate",
         [](TdmMainData& m) {
             EXPECT_EQ(m.periodLocks().GetModuleLockDate(ModuleId::Finance), QDate(2025, 12, 31));
         }},
        {"LoadModuleLocks", [](TdmMainData& m) { EXPECT_TRUE(m.periodLocks().LoadModuleLocks()); }},
        {"GetYldParamStr",
         [](TdmMainData& m) { EXPECT_EQ(m.settings().GetYldParamStr(QStringLiteral("POLE")), QString()); }},
        {"GetKasutajaNimi", [](TdmMainData& m) { m.GetKasutajaNimi(QStringLiteral("POLE")); }},
    };
    // Counts by a day far ahead that the demo rows do not use; the closing check of each pass
    // relies on that.
    const QString pending = QStringLiteral("SELECT COUNT(*) FROM VAL_KURSS WHERE KUUPAEV = '2030-01-01'");
    for (const auto& [name, read] : reads) {
        SCOPED_TRACE(name);
        zq::db::Transaction& tr = dm->trDefault();
        // A transaction may still be open from the work before. It is ended first, so that the
        // pass starts with the insert as its only pending write.
        if (tr.isActive())
            tr.rollback();
        tr.start();
        zq::db::Query ins(tr, QStringLiteral("INSERT INTO VAL_KURSS (VAL_KOOD, KUUPAEV, KURSS_K, KURSS_J) "
                                             "VALUES ('USD', '2030-01-01', 2, 1)"));
        ins.execute();
        read(*dm);
        // Asserted, because once the read has ended the transaction, the rollback below no longer
        // shows anything about the caller's write.
        ASSERT_TRUE(tr.isActive());
        // The owner's transaction cannot see uncommitted rows, so 0 means still pending and 1
        // would mean that the read had committed.
        EXPECT_EQ(selectAsOwner(sysCentral, pending).toInt(), 0) << "the caller's write was committed";
        tr.rollback();
        // With the count still 0 the rollback has really dropped the row, and the next pass can
        // insert it again.
        EXPECT_EQ(selectAsOwner(sysCentral, pending).toInt(), 0);
    }
}

// Started for the read alone, trDefault is ended again.
TEST_F(CurrencyTest, ReadsEndTheTransactionTheyStarted) {
    openDemo();
    // Without this precondition the reads would join a transaction that was already running, and
    // the last check would say nothing about them.
    ASSERT_FALSE(dm->trDefault().isActive());
    EXPECT_EQ(dm->GetYmardusTapsus(QStringLiteral("EEK")), zq::Decimal(1, 0));
    // The path that raises counts as well: the transaction has to be ended even when the read
    // leaves by an exception.
    EXPECT_THROW(dm->GetValuutaKurss(QStringLiteral("XYZ"), QStringLiteral("EUR"), QDate(2025, 7, 1)),
                 EZQError);
    EXPECT_EQ(dm->GetKasutajaNimi(QStringLiteral("DEMO")).isEmpty(), false);
    EXPECT_FALSE(dm->trDefault().isActive());
}

using ParamsTest = MainDataTest;

TEST_F(ParamsTest, SetupParametersAreAddedOnceAndChangedOnlyWhenDifferent) {
    openDemo();
    QString s;
    // The return value tells whether the parameter is stored, and the output argument is filled
    // either way. A missing one gives false and the caller's default.
    EXPECT_FALSE(
        dm->settings().GetSetupParamStr(QStringLiteral("LAO_RESK_TEH_LIIK"), s, QStringLiteral("vaikimisi")));
    EXPECT_EQ(s, QStringLiteral("vaikimisi"));
    // The value is trimmed before it is stored, so the blanks around it do not come back; the
    // third argument goes into PARAM_COMMENT.
    dm->settings().SetSetupParamStr(QStringLiteral("LAO_RESK_TEH_LIIK"), QStringLiteral("  MÜÜK  "),
                                    QStringLiteral("kommentaar"));
    EXPECT_TRUE(dm->settings().GetSetupParamStr(QStringLiteral("LAO_RESK_TEH_LIIK"), s));
    EXPECT_EQ(s, QStringLiteral("MÜÜK"));
    EXPECT_EQ(
        selectAsOwner(
            sysFirma,
            QStringLiteral("SELECT PARAM_COMMENT FROM SETUP_PARAMS WHERE PARAM_NAME = 'LAO_RESK_TEH_LIIK'"))
            .toString(),
        QStringLiteral("kommentaar"));
    // The second write has to change the row that is there. The count below stays at 1, where a
    // plain insert would have made a second row of the same name or failed.
    dm->settings().SetSetupParamStr(QStringLiteral("LAO_RESK_TEH_LIIK"), QStringLiteral("OST"));
    EXPECT_EQ(dm->settings().GetSetupParamStr(QStringLiteral("LAO_RESK_TEH_LIIK")), QStringLiteral("OST"));
    EXPECT_EQ(selectAsOwner(
                  sysFirma,
                  QStringLiteral("SELECT COUNT(*) FROM SETUP_PARAMS WHERE PARAM_NAME = 'LAO_RESK_TEH_LIIK'"))
                  .toInt(),
              1);

    int i = 0;
    // The default of 0 differs from the stored 14, so a lookup that missed would show.
    EXPECT_TRUE(dm->settings().GetSetupParamInt(QStringLiteral("ARVE_MAKSETAHTAEG"), i, 0));
    EXPECT_EQ(i, 14);
    EXPECT_EQ(dm->settings().GetSetupParamInt(QStringLiteral("POLE"), 5), 5);
    dm->settings().SetSetupParamInt(QStringLiteral("ARVE_MAKSETAHTAEG"), 21);
    EXPECT_EQ(dm->settings().GetSetupParamInt(QStringLiteral("ARVE_MAKSETAHTAEG"), 0), 21);

    QDate d;
    EXPECT_FALSE(dm->settings().GetSetupParamDate(QStringLiteral("PV_ALGUS"), d, QDate(2000, 1, 1)));
    EXPECT_EQ(d, QDate(2000, 1, 1));
    dm->settings().SetSetupParamDate(QStringLiteral("PV_ALGUS"), QDate(2025, 3, 1));
    EXPECT_TRUE(dm->settings().GetSetupParamDate(QStringLiteral("PV_ALGUS"), d));
    EXPECT_EQ(d, QDate(2025, 3, 1));
    double n = 0;
    // For a missing number the rule is the same as for text and dates: false, and the default in
    // the output argument.
    EXPECT_FALSE(dm->settings().GetSetupParamNum(QStringLiteral("POLE"), n, 1.5));
    EXPECT_DOUBLE_EQ(n, 1.5);
}

// A parameter can be stored once for all charts, with KPLAAN_ID NULL, and again for a single
// chart. The two rows differ only in the chart and the value, so the answers show which row was
// found.
TEST_F(ParamsTest, GeneralParametersPerChart) {
    execAsOwner(sysCentral,
                {QStringLiteral("INSERT INTO YLD_PARAMS (PARAM_NAME, KPLAAN_ID, PARAM_STR_VALUE) VALUES "
                                "('INV_API_URL', NULL, 'üld')"),
                 QStringLiteral("INSERT INTO YLD_PARAMS (PARAM_NAME, KPLAAN_ID, PARAM_STR_VALUE) VALUES "
                                "('INV_API_URL', 'EE', 'ee')"),
                 QStringLiteral("INSERT INTO YLD_PARAMS (PARAM_NAME, PARAM_BLOB_VALUE) VALUES ('CERT', :B)")},
                {{QStringLiteral("B"), QByteArray("\x01\x02\x00\x03", 4)}});
    // The general parameters are in the central database, so a login is enough and no company is
    // opened.
    login();
    // The blanks around the chart code are ignored in the lookup.
    EXPECT_EQ(dm->settings().GetYldParamStr(QStringLiteral("INV_API_URL"), QStringLiteral(" EE ")),
              QStringLiteral("ee"));
    EXPECT_EQ(dm->settings().GetYldParamStr(QStringLiteral("INV_API_URL"), QString()), QStringLiteral("üld"));
    // A chart without a row of its own does not fall back on the general one: EE_R gives the
    // caller's default "x" and not "üld". The general row is found only when the chart is empty or
    // left out.
    EXPECT_EQ(dm->settings().GetYldParamStr(QStringLiteral("INV_API_URL"), QStringLiteral("EE_R"),
                                            QStringLiteral("x")),
              QStringLiteral("x"));
    EXPECT_EQ(dm->settings().GetYldParamStr(QStringLiteral("INV_API_URL")), QStringLiteral("üld"));
    EXPECT_EQ(dm->settings().GetYldParamStr(QStringLiteral("POLE")), QString());
    EXPECT_FALSE(dm->trDefault().isActive());
    // The blob comes as an optional, so that a parameter that is not stored can be told from one
    // with an empty value.
    const auto blob = dm->settings().GetYldParamBlob(QStringLiteral("CERT"));
    ASSERT_TRUE(blob.has_value());
    EXPECT_EQ(*blob, QByteArray("\x01\x02\x00\x03", 4));
    EXPECT_FALSE(dm->settings().GetYldParamBlob(QStringLiteral("POLE")).has_value());
}

// Only administrators write the general parameters; the database says so.
TEST_F(ParamsTest, GeneralParametersAreWrittenByAdministratorsOnly) {
    // Stored in capitals and logged in with small letters: the case of the user name does not
    // matter.
    addUser(QStringLiteral("PILLE"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    login(QStringLiteral("pille"));
    // The statement goes straight to the connection of the logged-in user, so a DbError shows that
    // the refusal comes from the database and not from a check in the program.
    EXPECT_THROW(TdmMainData::ExecSqlStatement(
                     QStringLiteral("INSERT INTO YLD_PARAMS (PARAM_NAME) VALUES ('X')"), dm->dbMainData),
                 zq::db::DbError);
    EXPECT_THROW(
        TdmMainData::ExecSqlStatement(QStringLiteral("UPDATE KASUTAJAD SET IS_ADMIN = 1"), dm->dbMainData),
        zq::db::DbError);
    EXPECT_THROW(
        TdmMainData::ExecSqlStatement(QStringLiteral("UPDATE FIRMAD SET HALDUR = 'PILLE'"), dm->dbMainData),
        zq::db::DbError);
    // Descriptive company columns stay editable for the accountant.
    EXPECT_TRUE(TdmMainData::ExecSqlStatement(
        QStringLiteral("UPDATE FIRMAD SET TELEFON = '+372 1' WHERE FIR_KOOD = 'DEMO'"), dm->dbMainData));
}

TEST_F(ParamsTest, ExecSqlStatementCommitsOnlyItsOwnTransaction) {
    openDemo();
    // Starts at -1, a value no count can have, so an output left unfilled would be noticed.
    qint64 first = -1;
    EXPECT_TRUE(
        TdmMainData::ExecSqlStatement(QStringLiteral("SELECT COUNT(*) FROM PYHAD"), dm->dbFirma, &first));
    EXPECT_EQ(first, 36);
    // False means that the statement touched no row; it is not a failure, since a statement the
    // database rejects raises, as the last check here shows.
    EXPECT_FALSE(TdmMainData::ExecSqlStatement(QStringLiteral("DELETE FROM PYHAD WHERE RIIGI_KOOD = 'XX'"),
                                               dm->dbFirma));
    // With the caller's transaction passed in, the call neither commits nor ends it. The rollback
    // therefore brings the deleted rows back, and the owner still counts 36.
    zq::db::Transaction tr(dm->dbFirma);
    EXPECT_TRUE(TdmMainData::ExecSqlStatement(
        QStringLiteral("DELETE FROM PYHAD WHERE KUUPAEV < '2026-01-01'"), dm->dbFirma, nullptr, &tr));
    EXPECT_TRUE(tr.isActive());
    tr.rollback();
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM PYHAD")).toInt(), 36);
    // Without a transaction the call runs in one of its own and commits it, so the 12 rows before
    // 2026 are gone for the owner too: 36 - 12 = 24.
    EXPECT_TRUE(TdmMainData::ExecSqlStatement(QStringLiteral("DELETE FROM PYHAD WHERE KUUPAEV < :D"),
                                              dm->dbFirma, nullptr, nullptr,
                                              {{QStringLiteral("D"), QDate(2026, 1, 1)}}));
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM PYHAD")).toInt(), 24);
    EXPECT_THROW(TdmMainData::ExecSqlStatement(QStringLiteral("SELECT * FROM POLE_TABELIT"), dm->dbFirma),
                 zq::db::DbError);
}

// The web shop's stock balances at the end of a day: at a day after every
// document they are the stock the rows keep now; before the first document
// there is none; one warehouse's recalculation or clearing leaves the
// others' rows alone.
TEST_F(ParamsTest, StockBalancesFollowTheDocumentsUpToTheDay) {
    openDemo();
    // Counts the differences in both directions. The full join keeps rows that only one side has,
    // and IS DISTINCT FROM treats the NULL of the absent side as a difference. Stock of zero is
    // left out first, so a balance row that kept a zero would count as a mismatch.
    const QString mismatches =
        QStringLiteral("SELECT COUNT(*) FROM (SELECT S.LADU_ID, S.ART_ID, S.KOGUS FROM L_LAOSEIS S "
                       "JOIN OMA_LADU O ON O.LADU_ID = S.LADU_ID WHERE S.KOGUS <> 0) S "
                       "FULL JOIN STOCK_BALANCE B ON B.OMA_LADU_ID = S.LADU_ID AND B.ART_ID = S.ART_ID "
                       "WHERE S.KOGUS IS DISTINCT FROM B.KOGUS");
    // The condition is appended as it stands, hence the blank at the end of the first part; an
    // empty one counts the whole table.
    const auto count = [&](const QString& where) {
        return selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM STOCK_BALANCE ") + where).toInt();
    };
    // Warehouse 0 means all of them; -1 further down acts the same way.
    EXPECT_TRUE(dm->RecalcStockBalance(0, QDate(2100, 1, 1)));
    ASSERT_GT(count(QString()), 0);
    EXPECT_EQ(selectAsOwner(sysFirma, mismatches).toInt(), 0);
    // Every balance row carries the day that was asked for, not the day of the last document.
    EXPECT_EQ(count(QStringLiteral("WHERE KUUPAEV <> '2100-01-01'")), 0);

    // The earliest document that moves stock; others would give a day on which the balances may
    // still be empty. MIN over no rows is NULL and becomes an invalid date, which the assertion
    // below stops.
    const QDate first = selectAsOwner(sysFirma, QStringLiteral("SELECT MIN(H.DOK_KUUP) FROM L_DOK_HEAD H "
                                                               "JOIN L_DOK_READ R ON R.L_DOK_HEAD_ID = "
                                                               "H.L_DOK_HEAD_ID WHERE R.STATE = 0 AND "
                                                               "R.MUUDAB_LADU = 1"))
                            .toDate();
    ASSERT_TRUE(first.isValid());
    // The rows of the former calculation must go even though there are no new ones to put in their
    // place.
    EXPECT_TRUE(dm->RecalcStockBalance(-1, first.addDays(-1)));
    EXPECT_EQ(count(QString()), 0);
    // The day itself is included: documents dated on it already count.
    EXPECT_TRUE(dm->RecalcStockBalance(0, first));
    EXPECT_GT(count(QString()), 0);

    // Warehouse 1 alone: the others keep their rows, even a changed one.
    EXPECT_TRUE(dm->RecalcStockBalance(0, QDate(2100, 1, 1)));
    const int others = count(QStringLiteral("WHERE OMA_LADU_ID <> 1"));
    ASSERT_GT(count(QStringLiteral("WHERE OMA_LADU_ID = 1")), 0);
    ASSERT_GT(others, 0);
    // The 999 is a marker. A recalculation that reached the other warehouses would overwrite or
    // delete it, so the number of rows still holding 999 shows that they were not touched.
    execAsOwner(sysFirma, {QStringLiteral("UPDATE STOCK_BALANCE SET KOGUS = 999 WHERE OMA_LADU_ID <> 1")});
    EXPECT_TRUE(dm->RecalcStockBalance(1, first.addDays(-1)));
    EXPECT_EQ(count(QStringLiteral("WHERE OMA_LADU_ID = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("WHERE OMA_LADU_ID <> 1 AND KOGUS = 999")), others);
    EXPECT_TRUE(dm->RecalcStockBalance(1, QDate(2100, 1, 1)));
    EXPECT_GT(count(QStringLiteral("WHERE OMA_LADU_ID = 1")), 0);
    // A null date clears the balances without calculating new ones, here for one warehouse and
    // below, with 0, for all.
    EXPECT_TRUE(dm->RecalcStockBalance(1, QDate()));
    EXPECT_EQ(count(QStringLiteral("WHERE OMA_LADU_ID = 1")), 0);
    EXPECT_EQ(count(QString()), others);
    EXPECT_TRUE(dm->RecalcStockBalance(0, QDate()));
    EXPECT_EQ(count(QString()), 0);
}

// A recalculation the database refuses is reported, not taken for done, and
// the former balances stay.
TEST_F(ParamsTest, StockBalanceRecalculationReportsFailure) {
    openDemo();
    EXPECT_TRUE(dm->RecalcStockBalance(0, QDate(2100, 1, 1)));
    const int before = selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM STOCK_BALANCE")).toInt();
    ASSERT_GT(before, 0);
    // Both rights are taken away so that clearing and recalculating each run into a refusal by the
    // database.
    execAsOwner(sysFirma,
                {QStringLiteral("REVOKE DELETE ON STOCK_BALANCE FROM ROLE REZUZO"),
                 QStringLiteral("REVOKE EXECUTE ON PROCEDURE CALC_STOCK_BALANCE FROM ROLE REZUZO")});
    // Rights are read when the company is opened.
    dm->CloseFirma();
    dm->OpenFirma(QStringLiteral("DEMO"), {}, {}, {});
    const struct {
        const char* name;
        int ladu;
        QDate date;
    } cases[] = {{"clearing", 3, QDate()}, {"recalculating", 0, QDate(2026, 1, 31)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each pass, so the single recorded message belongs to this case and not to the
        // one before.
        ScriptedUserDialogs dialogs;
        UserDialogsScope scope(dialogs);
        EXPECT_FALSE(dm->RecalcStockBalance(c.ladu, c.date));
        // Asserted, because front() on an empty list is undefined.
        ASSERT_EQ(dialogs.Recorded().size(), 1);
        EXPECT_EQ(dialogs.Recorded().front().caption, QStringLiteral("Laojääkide saldode arvutus"));
        EXPECT_TRUE(dialogs.Recorded().front().text.startsWith(QStringLiteral("VIGA: ")));
    }
    // Compared with the count from before the two attempts: a delete that was committed before the
    // failure would show here.
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM STOCK_BALANCE")).toInt(), before);
}

} // namespace
