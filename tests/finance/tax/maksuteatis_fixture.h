/*
 * Opens the demo company for the tax notice cases and gives them helpers that fill its databases.
 * Tax groups, kinds and prepayment accounts go to the central database, chart accounts and entries
 * to the company's. The rows hang together by shared codes: addKind names a group by the code
 * given to addGroup, and both use the country 'EE' and the notice kind 'T1' set in the parameters
 * of mt. A case writes its rows, lets mt work on them and compares the resulting tables as text
 * through rows.
 */
#pragma once

// The demo company opened by the finance main data module, with tax
// classifiers written into the central database and journal rows into the
// company's for each case of the tax notice.
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/tax/maksuteatised.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/finance/tax/journal_entries.h"
#include "tests/support/maindata_fixture.h"

#include <memory>
#include <string>

namespace zq::test {

// The account lists of one tax kind (empty: none) and their amount kind.
struct MtArvutus {
    QString per;
    QString kokku;
    QString intr;
    QString kokku2;
    QString intr2;
    // The side dk goes with per, kokku and intr together, and dk2 with kokku2 and intr2, so the
    // two sets can count opposite sides.
    int dk = 0;
    int dk2 = 1;
};

class MaksuTeatisTest : public MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        // The scope is set before the data module exists and dropped after it is gone, so the
        // scripted dialogs cover login, opening and closing as well.
        m_dialogsScope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        // dm owns the module; zqdm is a second pointer to the same object, kept because
        // TdmMaksuTeatised is built on this type. It must not be used after dm.reset().
        zqdm = new zq::ledger::TdmZQMainData(nullptr, zq::ledger::TZQProgram::Finance);
        dm.reset(zqdm);
        // A failed login ends SetUp here and gtest skips the test body, but TearDown still runs,
        // with mt empty.
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        // The cases make their own prepayment accounts.
        execAsOwner(sysCentral, {QStringLiteral("DELETE FROM MAKSU_ETTEM_ARVUT")});
        mt = std::make_unique<zq::tax::TdmMaksuTeatised>(*zqdm);
        mt->Params.Kuu = 11;
        mt->Params.Aasta = 2026;
        mt->Params.MkTeateGrKood = QStringLiteral("T1");
        mt->Params.TeateNimi = QStringLiteral("Testteatis");
        mt->Params.EsitusValuuta = QStringLiteral("EUR");
    }
    void TearDown() override {
        // mt was built on the module that dm owns, so it has to go first.
        mt.reset();
        dm.reset();
        m_dialogsScope.reset();
        MainDataTest::TearDown();
    }

    // A tax-kind group of notice kind "T1" with its collector and one
    // account set at bank 1.
    void addGroup(const QString& grKood, const QString& koguja, const QString& maksuaeg,
                  const QString& iban = QStringLiteral("EE001010220034796011")) {
        // The notice kind is matched on its key, so a case can call this for several groups; the
        // group itself is a plain insert and needs a new code. Both statements share one parameter
        // list, of which the first uses nothing.
        execAsOwner(
            sysCentral,
            {QStringLiteral("UPDATE OR INSERT INTO MAKSUTEATE_GRUPID (RIIGI_KOOD, MK_TEATE_GR_KOOD, "
                            "MK_TEATE_GR_NIMI) VALUES ('EE', 'T1', 'Testteatis') MATCHING "
                            "(RIIGI_KOOD, MK_TEATE_GR_KOOD)"),
             QStringLiteral("INSERT INTO MAKSU_LIIGI_GR (RIIGI_KOOD, MK_TEATE_GR_KOOD, ML_GR_KOOD, "
                            "ML_GR_NIMI, KOGUJA_NIMI, MAKSUAEG, KONTO_1, IBAN_KONTO_1, PANK_ID_K1) VALUES "
                            "('EE', 'T1', :G, :N, :K, :A, '10220034796011', :I, 1)")},
            {{QStringLiteral("G"), grKood},
             {QStringLiteral("N"), QString(QStringLiteral("Grupp ") + grKood)},
             {QStringLiteral("K"), koguja},
             {QStringLiteral("A"), maksuaeg},
             {QStringLiteral("I"), iban}});
    }
    void addKind(const QString& grKood, const QString& mlKood, const MtArvutus& a) {
        // An empty account list is stored as NULL, not as an empty text.
        const auto v = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        // The calculation is valid from 2000 for the chart 'EE'. :DK is bound to three columns and
        // :DK2 to two: with the defaults, PER, KOKKU and INTR_KOKKU get 0 and both second columns
        // get 1.
        execAsOwner(
            sysCentral,
            {QStringLiteral("INSERT INTO MAKSU_LIIGID (RIIGI_KOOD, ML_GR_KOOD, ML_KOOD, ML_NIMI) VALUES "
                            "('EE', :G, :L, :N)"),
             QStringLiteral("INSERT INTO MAKSU_LIIGI_ARVUTUS (MAKSU_LIIGI_ARVUTUS_ID, RIIGI_KOOD, ML_KOOD, "
                            "KEHTIV_ALATES, KPLAAN_ID, KONTOD_PER, D_K_PER, KONTOD_KOKKU, D_K_KOKKU, "
                            "KONTOD_INTR_KOKKU, D_K_INTR_KOKKU, KONTOD_KOKKU_2, D_K_KOKKU_2, "
                            "KONTOD_INTR_KOKKU_2, D_K_INTR_KOKKU_2) VALUES "
                            "(GEN_ID(GEN_MAKSU_LIIGI_ARVUTUS_ID, 1), 'EE', :L, '2000-01-01', 'EE', :P, "
                            ":DK, :KK, :DK, :IK, :DK, :K2, :DK2, :I2, :DK2)")},
            {{QStringLiteral("G"), grKood},
             {QStringLiteral("L"), mlKood},
             {QStringLiteral("N"), QString(QStringLiteral("Liik ") + mlKood)},
             {QStringLiteral("P"), v(a.per)},
             {QStringLiteral("KK"), v(a.kokku)},
             {QStringLiteral("IK"), v(a.intr)},
             {QStringLiteral("K2"), v(a.kokku2)},
             {QStringLiteral("I2"), v(a.intr2)},
             {QStringLiteral("DK"), a.dk},
             {QStringLiteral("DK2"), a.dk2}});
    }
    void addPrepaymentAccount(const QString& koguja, const QString& kontod) {
        execAsOwner(sysCentral,
                    {QStringLiteral(
                        "INSERT INTO MAKSU_ETTEM_ARVUT (MAKSU_ETTEM_ARVUT_ID, MAKSUKOGUJA_KOOD, KPLAAN_ID, "
                        "MAKSUKOGUJA_NIMI, KONTOD, D_K) VALUES (GEN_ID(GEN_MAKSU_ETTEM_ARVUT_ID, 1), "
                        "'MTA', 'EE', :N, :K, 0)")},
                    {{QStringLiteral("N"), koguja}, {QStringLiteral("K"), kontod}});
    }
    // The account in the company's chart when it is not there yet.
    void account(const QString& konto) {
        // RDB$DATABASE has exactly one row, so the SELECT yields one new account or none, and
        // calling this again for an account changes nothing. The casts give the parameters a type,
        // which Firebird can't derive in a select list.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD) SELECT "
                            "CAST(:K AS VARCHAR(20)), 'Test', 'PAS', 'LK' FROM RDB$DATABASE WHERE NOT "
                            "EXISTS (SELECT 1 FROM KONTOPLAAN WHERE KONTO_NR = CAST(:K AS VARCHAR(20)))")},
            {{QStringLiteral("K"), konto}});
    }
    // An entry of two rows: the account against 1020.
    void post(int nr, const QDate& kuup, const QString& konto, const QString& d, const QString& k,
              const QString& riik = {}) {
        // The second row swaps the sides, so the entry balances: d "0" and k "100" credit konto
        // with 100 and debit 1020 with 100. The country goes on the first row alone. 1020 isn't
        // added here and is taken to be in the demo chart.
        account(konto);
        writeKanne(sysFirma, {nr, kuup, QStringLiteral("Maks"), {}, 0, {}, {}},
                   {{konto, d, k, {}, riik, 0}, {QStringLiteral("1020"), k, d, {}, {}, 0}});
    }

    // A NULL gives the text "null", so an expectation can tell a missing amount from a zero one;
    // other values are brought to two decimals.
    static std::string amount(zq::db::DataSet& t, const char* field) {
        const QVariant v = t.value(QLatin1String(field));
        if (v.isNull())
            return "null";
        return t.fieldByName(QLatin1String(field)).asDecimal().rescaled(2).toString().toStdString();
    }
    // "code|PER|KOKKU|PEALE|MAKSU_JAAK" per row of a table.
    static std::string rows(zq::db::MemDataSet& t, const char* key) {
        // The rows come in the table's current order, without a newline at the end; an empty table
        // gives an empty string. The table is left standing at its end.
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << QString::fromStdString(t.value(QLatin1String(key)).toString().toStdString() + "|" +
                                          amount(t, "PER_SUMMA") + "|" + amount(t, "KOKKU_SUMMA") + "|" +
                                          amount(t, "PEALE_PER_SUMMA") + "|" + amount(t, "MAKSU_JAAK"));
        return out.join(u'\n').toStdString();
    }

    // Declared before m_dialogsScope, so it outlives the scope that refers to it even when
    // TearDown hasn't reset that.
    zq::util::ScriptedUserDialogs dialogs;
    zq::ledger::TdmZQMainData* zqdm = nullptr;
    std::unique_ptr<zq::tax::TdmMaksuTeatised> mt;

private:
    std::unique_ptr<zq::util::UserDialogsScope> m_dialogsScope;
};

} // namespace zq::test
