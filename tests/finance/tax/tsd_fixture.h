/*
 * Builds a company database for declaration tests and hands out the module that is run on it.
 * SetUp writes the accounts and tax rates, then logs in and opens the company; the add helpers
 * insert rows straight into the central or company database through execAsOwner. Ids link the
 * central rows: addType returns the id that addRow, addL1 and module need, and addRow returns the
 * one for addDet. Persons and journal rows meet through the sub-account number, so a test passes
 * the same number to addPerson and in its TsdRow items. Questions of the module go to the shared
 * tsdDialogs, whose callbacks a test fills as needed.
 */
#pragma once

// The demo company with a declaration report type of its own in the central
// database, payroll-style journal rows on person sub-accounts, persons with
// cards in force and the tax rates of the declaration's years.
#include "finance/tax/tsdaru.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/maindata_fixture.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <vector>

namespace zq::test {

// The module's questions answered as a test sets them; what a test leaves
// unset gets the module's own default answer.
struct ScriptedTsdDialogs final : zq::tax::TsdDialogs {
    // An empty std::function is false in a condition, and that is how an unset answer is told from
    // a scripted one. The callback gets only the request; the module reference is not passed on to
    // it.
    std::function<bool(const zq::tax::TsdReviewRequest&)> onReviewList;
    // The ticks come by reference, so a script answers by changing them in place as well as by its
    // return value.
    std::function<bool(const QString& caption, const QStringList& items, std::vector<bool>& ticks)>
        onChooseParts;
    std::function<QString(const zq::tax::TsdSaveRequest&)> onSaveFileName;

    bool reviewList(const zq::tax::TdmTsdAru& module, const zq::tax::TsdReviewRequest& request) override {
        if (onReviewList)
            return onReviewList(request);
        // The qualified name calls the base version directly. A plain reviewList(module, request)
        // would dispatch back to this override and recurse without end; the other two overrides
        // follow the same pattern.
        return TsdDialogs::reviewList(module, request);
    }
    bool chooseParts(const QString& caption, const QStringList& items, std::vector<bool>& ticks) override {
        if (onChooseParts)
            return onChooseParts(caption, items, ticks);
        return TsdDialogs::chooseParts(caption, items, ticks);
    }
    QString saveFileName(const zq::tax::TsdSaveRequest& request) override {
        if (onSaveFileName)
            return onSaveFileName(request);
        return TsdDialogs::saveFileName(request);
    }
};

// One journal row: account, sub-account (0: none), debit, credit.
struct TsdRow {
    // Amounts are kept as decimal text, so a value such as "0.10" reaches the SQL parameter
    // without passing through a binary floating point number. The side left out stays "0", not
    // NULL.
    QString konto;
    int ak = 0;
    QString d = QStringLiteral("0");
    QString k = QStringLiteral("0");
};

class TsdTest : public MainDataTest {
protected:
    // Accounts and rates are written before the login, so they are already in the databases when
    // the main data module opens them.
    void SetUp() override {
        MainDataTest::SetUp();
        QStringList chart;
        // Liability accounts of the persons (group 7) and of partners (1).
        for (const char* konto :
             {"2510", "2511", "2520", "2530", "2540", "2550", "2560", "2570", "2571", "2572"})
            chart << QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD, AKG_ID) "
                                    "VALUES ('%1', 'Palgavõlg %1', 'PAS', 'LK', 7)")
                         .arg(QLatin1String(konto));
        // These two belong to group 1, and addSubAccount creates no sub-accounts on them; it
        // covers only the ten accounts of group 7 above.
        for (const char* konto : {"2650", "2660"})
            chart << QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD, AKG_ID) "
                                    "VALUES ('%1', 'Väljamaksed %1', 'PAS', 'LK', 1)")
                         .arg(QLatin1String(konto));
        // The expense account is inserted without AKG_ID, so it belongs to no sub-account group
        // and its journal rows normally leave ak at 0.
        chart << QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD) "
                                "VALUES ('5990', 'Tööjõukulu', 'PAS', 'LK')");
        execAsOwner(sysFirma, chart);
        // TULUMAKSU_MAAR has two rows, 0.2 starting in 2000 and 0.21 starting in 2009, so a test
        // can pick a year on either side of the change. SOTSMAKSU_MAAR has the single value 0.33
        // from 2000.
        execAsOwner(
            sysCentral,
            {QStringLiteral("INSERT INTO MAKSU_KONSTANDID (MAKSU_KONST_ID, MAKSU_KONST_KOOD, KEHTIV_ALATES, "
                            "VAARTUS) VALUES (901, 'TULUMAKSU_MAAR', '2000-01-01', 0.2)"),
             QStringLiteral("INSERT INTO MAKSU_KONSTANDID (MAKSU_KONST_ID, MAKSU_KONST_KOOD, KEHTIV_ALATES, "
                            "VAARTUS) VALUES (902, 'SOTSMAKSU_MAAR', '2000-01-01', 0.33)"),
             QStringLiteral("INSERT INTO MAKSU_KONSTANDID (MAKSU_KONST_ID, MAKSU_KONST_KOOD, KEHTIV_ALATES, "
                            "VAARTUS) VALUES (903, 'TULUMAKSU_MAAR', '2009-01-01', 0.21)")});
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        // A failed ASSERT returns from SetUp at once and GoogleTest then skips the test body, so
        // no test runs on a company that was not opened.
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        documents = folder.file(QStringLiteral("dokumendid"));
        // The ini file name is asked for after OpenFirma, once the company is chosen. Only the
        // setting is written here; the folder itself is not created by this code.
        zq::util::TUTF8IniFile(dm->GetFirmaIniFileName())
            .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"), documents);
    }

    // The cast is unchecked and holds because SetUp puts a TdmZQMainData into dm. A test that
    // replaces dm with another type must not call this.
    zq::ledger::TdmZQMainData& zq() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }

    // A report type of the output format (1 XML, 0 text).
    int addType(int klass, const QString& name = QStringLiteral("TSD test")) {
        // The counter is raised before use, so the first type of a test gets id 901. GoogleTest
        // makes a new fixture object for each test, which starts the numbering afresh.
        const int id = ++m_lastType;
        execAsOwner(sysCentral,
                    {QStringLiteral("INSERT INTO TSD_ARU_TYYP (TSD_ARU_TYYP_ID, TSD_ARU_NIMI, TSD_ARU_KLASS) "
                                    "VALUES (:ID, :N, :K)")},
                    {{QStringLiteral("ID"), id}, {QStringLiteral("N"), name}, {QStringLiteral("K"), klass}});
        return id;
    }

    // A row "R" + code; a null kind leaves the default of the field.
    int addRow(int type, int code, const QString& formula, const QVariant& dk = {}) {
        // The returned id is the TSD_MAIN_ID that addDet expects as its row, not the code: code
        // 110 is stored as the symbol "R110", while the first id is 9001.
        const int id = ++m_lastRow;
        execAsOwner(
            sysCentral,
            {QStringLiteral("INSERT INTO TSD_MAIN (TSD_MAIN_ID, TSD_ARU_TYYP_ID, ROW_SYMBOL, FORMULA_STRING, "
                            "D_K) VALUES (:ID, :T, :S, :F, :DK)")},
            {{QStringLiteral("ID"), id},
             {QStringLiteral("T"), type},
             {QStringLiteral("S"), QStringLiteral("R%1").arg(code)},
             {QStringLiteral("F"), formula},
             {QStringLiteral("DK"), dk}});
        return id;
    }

    // The row must come from an earlier addRow. Several details may be added to one row, each with
    // an id of its own.
    void addDet(int row, const QString& formula, const QVariant& dk, const QString& liik,
                const QString& omakapit = {}) {
        execAsOwner(
            sysCentral,
            {QStringLiteral("INSERT INTO TSD_MAIN_DET (TSD_MAIN_DET_ID, TSD_MAIN_ID, TULULIIK_KOOD, "
                            "FORMULA_STRING, D_K, OMAKAPIT_KOOD_FILT) VALUES (:ID, :R, :L, :F, :DK, :O)")},
            {{QStringLiteral("ID"), ++m_lastDet},
             {QStringLiteral("R"), row},
             {QStringLiteral("L"), liik},
             {QStringLiteral("F"), formula},
             {QStringLiteral("DK"), dk},
             {QStringLiteral("O"), omakapit}});
    }

    // An annex-1 income type with its formulas by column name.
    void addL1(int type, const QString& liik, const QVariantMap& formulas, int taiendav = 0) {
        // Column names can't be bound as SQL parameters, so the keys of formulas are pasted into
        // the statement and must be real columns of TSD_L1_KOOD. The formulas themselves are bound
        // as values.
        QString cols =
            QStringLiteral("TSD_L1_KOOD_ID, TSD_ARU_TYYP_ID, TULULIIK_KOOD, TAIENDAV_TMV_MIN_LIIK");
        QString vals = QStringLiteral(":ID, :T, :L, :TL");
        QVariantMap p{{QStringLiteral("ID"), ++m_lastL1},
                      {QStringLiteral("T"), type},
                      {QStringLiteral("L"), liik},
                      {QStringLiteral("TL"), taiendav}};
        int i = 0;
        // Both lists and the parameter map grow in the same pass, which keeps each column opposite
        // its value. With keys A and B the loop appends ",A,B" to the columns and ", :F0, :F1" to
        // the values. An empty map leaves just the four fixed columns.
        for (auto it = formulas.cbegin(); it != formulas.cend(); ++it, ++i) {
            cols += u',' + it.key();
            vals += QStringLiteral(", :F%1").arg(i);
            p.insert(QStringLiteral("F%1").arg(i), it.value());
        }
        execAsOwner(sysCentral, {QStringLiteral("INSERT INTO TSD_L1_KOOD (%1) VALUES (%2)").arg(cols, vals)},
                    p);
    }

    // A person card in force from 2000 linked to a sub-account of group 7
    // (and the same number on every liability account of the persons).
    void addPerson(int ikId, int ak, const QString& first, const QString& last, const QString& code,
                   const QVariant& partTime = {}, const QVariant& a1 = {}) {
        const QStringList sql{
            QStringLiteral(
                "INSERT INTO ISIKU_KAARDID (I_K_ID, VERSIOON, STATE, EESNIMI, PERENIMI, ISIKUKOOD, "
                "MUUDAT_JOUST_ALATES, OSALISE_TOOAJA_MAAR, A1_E101_TOEND_RIIGI_KOOD) "
                "VALUES (:I, 1, 0, :E, :P, :K, '2000-01-01', :O, :A)"),
            QStringLiteral("INSERT INTO ISIKU_AK_SEOS (I_K_ID, AKG_ID, ALLKONTO_NR) VALUES (:I, 7, :AK)")};
        execAsOwner(sysFirma, sql,
                    {{QStringLiteral("I"), ikId},
                     {QStringLiteral("AK"), ak},
                     {QStringLiteral("E"), first},
                     {QStringLiteral("P"), last},
                     {QStringLiteral("K"), code},
                     {QStringLiteral("O"), partTime},
                     {QStringLiteral("A"), a1}});
        // The sub-accounts are created here under the full name, "first last". Calling
        // addSubAccount again with the same number would insert the same account and number pairs
        // a second time.
        addSubAccount(ak, first + u' ' + last);
    }

    // Called on its own, this gives a sub-account that no person card is linked to. The account
    // list must stay in step with the group 7 accounts in SetUp, or a person would lack a
    // sub-account on some of them.
    void addSubAccount(int ak, const QString& name) {
        QStringList sql;
        for (const char* konto :
             {"2510", "2511", "2520", "2530", "2540", "2550", "2560", "2570", "2571", "2572"})
            sql << QStringLiteral(
                       "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('%1', :AK, :N)")
                       .arg(QLatin1String(konto));
        execAsOwner(sysFirma, sql, {{QStringLiteral("AK"), ak}, {QStringLiteral("N"), name}});
    }

    // An entry of the date and origin with its rows in the currency.
    void addEntry(const QDate& date, const std::vector<TsdRow>& rows, const QVariant& paritolu = 1,
                  const QString& val = QStringLiteral("EUR"), int state = 0) {
        // One number serves as head id, entry number and document number, starting from 90001.
        const int head = ++m_lastHead;
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO KANDE_HEAD (HEAD_ID, KANDE_NR, VERSIOON, STATE, KANDE_KUUP, "
                            "DOK_KUUP, DOK_TYYP, DOK_NR, KANDE_SELGITUS, VAL_KOOD, PVAL_KOOD, PARITOLU) "
                            "VALUES (:H, :H, 1, :S, :D, :D, 'MO', :H, 'TSD test', :V, :V, :P)")},
            {{QStringLiteral("H"), head},
             {QStringLiteral("S"), state},
             {QStringLiteral("D"), date},
             {QStringLiteral("V"), val},
             {QStringLiteral("P"), paritolu}});
        // The head is inserted before its rows, which refer to it by HEAD_ID. Debit and credit are
        // not compared, so a test must balance the entry itself if that matters to it.
        QStringList sql;
        QVariantMap p{{QStringLiteral("H"), head}, {QStringLiteral("V"), val}};
        // Each row gets its own INSERT, and the index in the placeholder names keeps the values
        // apart in the one shared map: row 0 binds :R0, :K0 and :A0, row 1 binds :R1, :K1 and :A1.
        // The same amounts fill the plain and the _VAL columns, so no exchange rate is involved.
        for (size_t i = 0; i < rows.size(); ++i) {
            const QString n = QString::number(i);
            sql << QStringLiteral(
                       "INSERT INTO KANDE_READ (REA_ID, HEAD_ID, KONTO_NR, ALLKONTO_NR, D_SUM, K_SUM, "
                       "D_SUM_VAL, K_SUM_VAL, VAL_KOOD, PVAL_KOOD) VALUES (:R%1, :H, :K%1, :A%1, :D%1, "
                       ":C%1, :D%1, :C%1, :V, :V)")
                       .arg(n);
            // Row ids are built from the head: head 90001 gives 9000100, 9000101 and so on. An
            // entry can hold at most 100 rows, since row index 100 would give 9000200, the first
            // id of head 90002.
            p.insert(QStringLiteral("R") + n, head * 100 + static_cast<int>(i));
            p.insert(QStringLiteral("K") + n, rows[i].konto);
            // A sub-account of 0 is stored as NULL, meaning the row has none.
            p.insert(QStringLiteral("A") + n, rows[i].ak > 0 ? QVariant(rows[i].ak) : QVariant());
            p.insert(QStringLiteral("D") + n, rows[i].d);
            p.insert(QStringLiteral("C") + n, rows[i].k);
        }
        execAsOwner(sysFirma, sql, p);
    }

    // The module is only set up here; the test starts the work. It is given the fixture's main
    // data and the address of tsdDialogs, so it must be destroyed before the fixture, as a local
    // variable in the test body is.
    std::unique_ptr<zq::tax::TdmTsdAru> module(int type, int year, int month,
                                               const QString& val = QStringLiteral("EUR")) {
        auto m = std::make_unique<zq::tax::TdmTsdAru>(zq(), nullptr, &tsdDialogs);
        m->AruTyyp = type;
        m->AruAasta = year;
        m->AruKuu = month;
        m->EsitusValuuta = val;
        return m;
    }

#ifdef ZQ_TSD_GOLDEN_DIR
    // ZQ_TSD_GOLDEN_DIR must be defined as a quoted string, because it is joined with "/" as
    // adjacent literals at compile time. Tests that call this need the same #ifdef.
    static QString golden(const QString& name) {
        return QStringLiteral(ZQ_TSD_GOLDEN_DIR "/") + name;
    }
#endif

    // A file that can't be opened gives an empty string, just as an empty file does, so a test
    // that cares about the difference checks for the file separately. Without the Text flag, line
    // endings are kept as they are on disk.
    static QString readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QString documents;
    ScriptedTsdDialogs tsdDialogs;

private:
    // Each counter holds the last id used in its own table, so equal numbers in different tables
    // don't clash.
    int m_lastType = 900;
    int m_lastRow = 9000;
    int m_lastDet = 9000;
    int m_lastL1 = 900;
    int m_lastHead = 90000;
};

} // namespace zq::test
