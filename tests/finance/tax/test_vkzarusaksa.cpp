/*
 * Runs the monthly export for August 2010 against a test database and compares the fourteen text
 * files, their summary lines and the dialogs with exact expected text. A test sets the parameters,
 * adds ledger entries or stock documents, queues the dialog answers and then starts RunExport; the
 * answers must be queued first because the run asks while it works. Files are read back from
 * numbered run folders, from the log folder or from a local FTP server, depending on the target
 * parameter. The table of file names and titles is shared by nearly all export tests, which pick
 * files from it by index. The last tests check the due-date ranges and the account mapping grid
 * without an export.
 */
#include "tests/finance/tax/vkz_fixture.h"
#include "tests/support/ftp_test_server.h"

#include "core/db/dataset.h"
#include "core/db/querydataset.h"

#include <gtest/gtest.h>

// Texts in failures as text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

using namespace zq::test;
using zq::util::DialogAnswer;
using zq::util::EZQError;

namespace {

// The fourteen files in the order they are written, with their title lines.
struct FactFile {
    // Year, month and client ID are part of the name, so these names hold only for August 2010 and
    // the ID "C123" that SetUp sets.
    const char* name;
    // Ends with a separator like the data lines do, so the number of ";" equals the number of
    // cells.
    const char* titles;
};
// Tests address entries by position, for example 4 for customers, 9 for accounting, 10 for
// receivables and 13 for provisions. The tests of stopped runs also take a neighbouring index as
// the file written before or after, so a new entry in the middle shifts them all.
const FactFile kFiles[] = {
    {"KON_2010_08_C123_KontenrahmenAttribute.txt",
     "Account;Name;Translation;AccountTyp;Switchover;AnalysisCodeCA;AnalysisCodeCT;Validity;Date;"},
    {"KON_2010_08_C123_KontenrahmenHierarchie.txt", "Parent;Child;ChildDescription;ChildDescriptionE;"},
    {"PRO_2010_08_C123_ProdukteAttribute.txt", "Product;Name;Translation;Validity;Date;"},
    {"PRO_2010_08_C123_ProdukteHierarchie.txt", "Parent;Child;ChildDescription;ChildDescriptionE;"},
    {"KUN_2010_08_C123_KundenAttribute.txt",
     "Customer;Name;Translation;State;Region;Postcode;Address;Branch;"},
    {"EMP_2010_08_C123_EmployeeAttribute.txt", "Employee;Name;Translation;CostCenter;"},
    {"MAP_2010_08_C123_MappingIC.txt", "Client;Element;Customer;Supplier;Debitor;Creditor;"},
    {"MAP_2010_08_C123_MappingSC.txt", "StateCode;StateCodeLocal;"},
    {"SA_2010_08_C123_SalesFacts.txt",
     "TIME;PRODUCT;CUSTOMER;CURRENCY;COSTCENTER;LIST_PRICE;DISCOUNT;CASH_DISCOUNT;MATERIAL_EXPENSES;"
     "PRODUCTION_EXPENSES;COMMISSION;WAREHOUSING;FREIGHT;QUANTITY;"},
    {"BA_2010_08_C123_AccountingFacts.txt",
     "TIME_DAY;CURRENCY;COSTCENTER;DEBITOR_CREDITOR;ACCOUNT;DEBIT_CREDIT;Value;"},
    {"RE_2010_08_C123_ReceivablesFacts.txt",
     "TIME_CUM;CURRENCY;COSTCENTER;CUSTOMER;REC_Net_Value;REC_undue;REC_0-3 month "
     "overdue;REC_3-6_month_overdue;"
     "REC_6-9_month_overdue;REC_9-12_month_overdue;REC_>12_month_overdue;"},
    {"PA_2010_08_C123_PayablesFacts.txt",
     "TIME_CUM;CURRENCY;CREDITOR;SEGMENT;MEASURE_DETAIL;REC_Net_Value;PAY_Total;PAY_0-1 years overdue;"
     "PAY_1-5_years_overdue;PAY_>5_ years_overdue;PAY_thereof_secured;PAY_kind_of_security;"},
    {"HR_2010_08_C123_Human_ResoucesFacts.txt", "TIME_CUM;CURRENCY;COSTCENTER;EMPLOYEE;MEASURE_HR;Value;"},
    {"PR_2010_08_C123_ProvisionsFacts.txt",
     "TIME_CUM;CURRENCY;SEGMENT;MEASURE_DETAIL;PRO_Opening;PRO_Allocation;PRO_Demand;PRO_Release;"},
};

QString fileName(const FactFile& f) {
    return QString::fromLatin1(f.name);
}

// Starts each test with client "C123" and target 0, the local folder alone; tests for other
// targets call setParams again before they run.
class VkzExport : public VkzTest {
protected:
    void SetUp() override {
        VkzTest::SetUp();
        setParams(QStringLiteral("C123"), 0);
    }
    // For runs that are to succeed: it confirms the one question and then requires that the
    // dialogs noted no problem. Tests that expect an exception or another answer call RunExport
    // themselves.
    void run() {
        dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Aruandefailid salvestada:"));
        vkz->RunExport();
        EXPECT_EQ(dialogs.Problems(), QStringList());
    }
    // The title line comes first in the result, so callers take mid(1) for the data. runNo picks
    // the folder of the first, second or later run of the month.
    QStringList fileLines(const QString& name, int runNo = 1) {
        return lines(readFile(runFile(name, runNo)));
    }
};

// A month without a document or an entry: every file has its byte order
// mark and title line; only the chart, the employees, the countries and the
// one provisions row have data; each file has its summary line.
TEST_F(VkzExport, EmptyMonthWritesEveryFileWithItsTitlesAndALogLine) {
    clearEntries();
    run();
    const QStringList confirm = dialogs.Questions();
    ASSERT_FALSE(confirm.isEmpty());
    // The folder is year, month and run number: the first run of August 2010 goes to "2010_08_1".
    EXPECT_EQ(confirm.first(),
              QStringLiteral("Aruandefailid salvestada:\r\n* Lokaalkataloog '") +
                  QDir::toNativeSeparators(QDir(baseFolder()).filePath(QStringLiteral("2010_08_1"))) + u'\'');
    const QStringList withRows{QStringLiteral("KontenrahmenAttribute"),
                               QStringLiteral("KontenrahmenHierarchie"), QStringLiteral("EmployeeAttribute"),
                               QStringLiteral("MappingSC"), QStringLiteral("ProvisionsFacts")};
    for (const FactFile& f : kFiles) {
        SCOPED_TRACE(f.name);
        const QByteArray bytes = readFile(runFile(fileName(f)));
        // The mark, the titles and the line end are compared as one prefix, so nothing may stand
        // between them.
        ASSERT_TRUE(bytes.startsWith(QByteArray("\xEF\xBB\xBF" + QByteArray(f.titles) + "\r\n")))
            << bytes.left(200).constData();
        const QStringList all = lines(bytes);
        const bool hasRows = std::any_of(withRows.begin(), withRows.end(),
                                         [&](const QString& n) { return fileName(f).contains(n); });
        // Works both ways: a file in the list must have data, and one outside it must have the
        // title line alone.
        EXPECT_EQ(all.size() > 1, hasRows) << all.join(u'|').toStdString();
        const QByteArray log = readFile(logFile(fileName(f)));
        // The last cell counts data lines without the titles: the chart file with its five
        // accounts has six lines and logs 5. The whole log is compared, so a second line would
        // fail as well.
        EXPECT_EQ(log, (QStringLiteral("SUM_") + fileName(f) +
                        QStringLiteral(";03.09.2010 09:15:30;03.09.2010;%1\r\n").arg(all.size() - 1))
                           .toLatin1());
    }
    // The mapped accounts with their class, switchover and validity.
    EXPECT_EQ(fileLines(fileName(kFiles[0])).mid(1),
              QStringList({QStringLiteral("1020;Arveldusarve;Bank account;0;F;A1100;CT10;y;;"),
                           QStringLiteral("1200;Nõuded ostjate vastu;Trade receivables;0;T;A1200;CT20;y;;"),
                           QStringLiteral("2000;Võlad tarnijatele;Trade payables;1;T;P2000;CT30;y;;"),
                           QStringLiteral("4000;Müügitulu;Revenue;1;F;R4000;CT40;y;;"),
                           QStringLiteral("5200;Tööjõukulud;Personnel expenses;0;F;E5200;CT50;y;;")}));
    // The provisions row without entries: its amounts empty.
    EXPECT_EQ(fileLines(fileName(kFiles[13])).mid(1), QStringList{QStringLiteral("08_2010;EUR;;;;;;;")});
    EXPECT_TRUE(fileLines(fileName(kFiles[7])).contains(QStringLiteral("EE;EE;")));
}

// The open receivables of partners whose debts fall into different due-date
// buckets (August 2010: 0-3 from 01.05.2010, 3-6 from 01.01.2010, 6-9 from
// 01.09.2009, 9-12 from 01.05.2009), each partner a case.
TEST_F(VkzExport, ReceivablesAgeTheOpenAmountNewestDebtsFirst) {
    // Only the entries made below may count, since the expected lines hold complete sums.
    clearEntries();
    struct Case {
        int part;
        QList<VkzRida> rows;
        const char* expected; // the line after TIME_CUM;CURRENCY; empty: no line
    };
    // Case 503 traced: debts of 100, 50 and 30 less 20 paid leave 160. Newest first, 100 due in
    // July fills 0-3 months and 50 due in February fills 3-6; the remaining 10 finds nothing in
    // the next two ranges, which get 0,00, and lands in the column over 12 months. In case 502 the
    // amount is used up at 0-3 months, so the columns after it stay empty instead of 0,00.
    const Case cases[] = {
        // not yet due: all undue
        {501, {{"1200", 501, "100", {}, QDate(2010, 9, 15)}}, "TALLINN;501;100,00;100,00;;;;;;"},
        // due in the last four months
        {502, {{"1200", 502, "100", {}, QDate(2010, 6, 10), "PARNU"}}, "PARNU;502;100,00;0,00;100,00;;;;;"},
        // three old debts, partly paid: newest first, the rest the oldest column's
        {503,
         {{"1200", 503, "100", {}, QDate(2010, 7, 1)},
          {"1200", 503, "50", {}, QDate(2010, 2, 1)},
          {"1200", 503, "30", {}, QDate(2009, 1, 15)},
          {"1200", 503, {}, "20", QDate(2010, 8, 5)}},
         "TALLINN;503;160,00;0,00;100,00;50,00;0,00;0,00;10,00;"},
        // overpaid: no line
        {504, {{"1200", 504, "10", {}, QDate(2010, 7, 1)}, {"1200", 504, {}, "30", QDate(2010, 7, 1)}}, ""},
    };
    int nr = 100;
    for (const Case& c : cases) {
        // The partner's number serves as the sub-account too, which is how the rows of a case find
        // their partner.
        addPartner(c.part, QStringLiteral("Klient %1").arg(c.part), c.part);
        QList<VkzRida> rows = c.rows;
        for (VkzRida& r : rows) {
            // Each row is balanced by the bank.
            addEntry(nr++, QDate(2010, 8, 1), {r, {"1020", 0, r.kreedit, r.deebet}});
        }
    }
    // A credit on a sub-account no partner has: written with its net undue.
    addAllkonto(999);
    // With no partner to name, the customer cell stays empty. The credit of 40 is not spread over
    // the ranges: -40,00 stands both as net value and as undue.
    addEntry(nr++, QDate(2010, 8, 2), {{"1200", 999, {}, "40", QDate(2010, 8, 2)}, {"1020", 0, "40", {}}});
    run();
    const QStringList all = fileLines(fileName(kFiles[10]));
    for (const Case& c : cases) {
        // Only case 502 has a cost centre on its row; the others are written under the default
        // TALLINN, which has to be part of the prefix searched for.
        const QString line =
            lineStarting(all, QStringLiteral("08_2010;EUR;") + (c.part == 502 ? "PARNU" : "TALLINN") + u';' +
                                  QString::number(c.part) + u';');
        // An empty expectation means that no line with this prefix may exist; the search result
        // must then be empty. That is case 504, where 10 less 30 leaves a credit.
        EXPECT_EQ(line,
                  c.expected[0] ? QStringLiteral("08_2010;EUR;") + QString::fromUtf8(c.expected) : QString())
            << c.part;
    }
    EXPECT_TRUE(all.contains(QStringLiteral("08_2010;EUR;TALLINN;;-40,00;-40,00;;;;;;")))
        << all.join(u'|').toStdString();
}

// A partner's name with ";", CR and LF: blanks in their place, the line
// still one cell a title.
TEST_F(VkzExport, SeparatorAndLineBreaksInANameBecomeBlanks) {
    clearEntries();
    addPartner(601, QStringLiteral("Kala;Liha\r\nAri"), 601);
    addEntry(1, QDate(2010, 8, 10), {{"1200", 601, "5", {}, QDate(2010, 8, 20)}, {"4000", 0, {}, "5"}});
    run();
    const QStringList all = fileLines(fileName(kFiles[4]));
    ASSERT_EQ(all.size(), 2) << all.join(u'|').toStdString();
    // Each character is replaced by its own blank: ";" gives one, CR and LF give two, hence the
    // double blank before "Ari". The translation cell repeats the name and is cleaned likewise.
    EXPECT_EQ(all[1], QStringLiteral("601;Kala Liha  Ari;Kala Liha  Ari;EE;;;;;"));
    // Eight separators in both lines; a ";" left in the name would make nine or more and move all
    // later cells.
    EXPECT_EQ(all[1].count(u';'), QString::fromLatin1(kFiles[4].titles).count(u';'));
    EXPECT_TRUE(fileLines(fileName(kFiles[6])).contains(QStringLiteral("601;601;1;1;1;1;")));
}

// The balance of an asset account in credit: "DEBIT_CREDIT" 0 and the
// absolute value in the general form; a cost account's turnover of the
// month only, like that of any class but assets and liabilities.
TEST_F(VkzExport, NegativeBalanceIsWrittenAsItsAbsoluteValueOnTheCreditSide) {
    clearEntries();
    // Both accounts have class 'KU' but different types, so the 6100 line shows that the class
    // decides how the turnover is taken, not the type.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD) VALUES "
                                "('6000', 'Kulu', 'KUL', 'KU')"),
                 QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD) VALUES "
                                "('6100', 'Muu', 'X', 'KU')")});
    addEntry(1, QDate(2010, 8, 31),
             {{"1020", 0, {}, "1234.5", {}, {}}, {"6000", 0, "1234.5", {}, {}, "PARNU"}});
    addEntry(2, QDate(2010, 7, 31), {{"6000", 0, "99", {}}, {"1000", 0, {}, "99"}});
    addEntry(3, QDate(2010, 8, 3), {{"6100", 0, "7", {}}, {"1000", 0, {}, "7"}});
    run();
    const QStringList all = fileLines(fileName(kFiles[9]));
    // Account 1000 carries its balance over: 99 from July and 7 from August give 106, on side 0 as
    // a credit. Account 6000 leaves out July's 99 and shows 1234,5 on side 1, under the cost
    // centre of its row. Amounts here have no padded decimals, unlike the "100,00" of the
    // receivables.
    EXPECT_EQ(all.mid(1), QStringList({QStringLiteral("31.08.2010;EUR;TALLINN;;1000;0;106;"),
                                       QStringLiteral("31.08.2010;EUR;TALLINN;;1020;0;1234,5;"),
                                       QStringLiteral("31.08.2010;EUR;PARNU;;6000;1;1234,5;"),
                                       QStringLiteral("31.08.2010;EUR;TALLINN;;6100;1;7;")}));
}

// The provision accounts: the balance before the month, what fell due in
// it on either side and the balance at its end; the personnel costs per cost
// centre with the first employee of that centre.
TEST_F(VkzExport, ProvisionsAndPersonnelCostsOfTheMonth) {
    clearEntries();
    // The second statement moves the employee with the lowest number among states 0 and 4 to
    // TARTU. The same subquery below reads that number back, so the test does not depend on a
    // fixed one.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD) VALUES "
                                "('246', 'Eraldised', 'PAS', 'LK')"),
                 QStringLiteral("UPDATE ISIKU_KAARDID SET OBJKL_KOOD = 'TARTU' WHERE I_K_ID = (SELECT "
                                "MIN(I_K_ID) FROM ISIKU_KAARDID WHERE STATE IN (0, 4))")});
    addEntry(1, QDate(2010, 7, 10), {{"246", 0, {}, "1000", QDate(2010, 7, 10)}, {"5100", 0, "1000", {}}});
    addEntry(2, QDate(2010, 8, 12), {{"246", 0, {}, "300", QDate(2010, 8, 12)}, {"5100", 0, "300", {}}});
    addEntry(3, QDate(2010, 8, 20), {{"246", 0, "200", {}, QDate(2010, 8, 20)}, {"1020", 0, {}, "200"}});
    addEntry(4, QDate(2010, 9, 2), {{"246", 0, {}, "50", QDate(2010, 9, 2)}, {"5100", 0, "50", {}}});
    addEntry(5, QDate(2010, 8, 31), {{"5200", 0, "500", {}, {}, "TARTU"}, {"2100", 0, {}, "500"}});
    // Debit and credit of 80 on the same account and cost centre cancel out; the expected result
    // has no line for PARNU.
    addEntry(6, QDate(2010, 8, 31), {{"5200", 0, "80", {}, {}, "PARNU"}, {"5200", 0, {}, "80", {}, "PARNU"}});
    run();
    // Opening 1000 from July, allocation 300, demand 200, and 1000 + 300 - 200 = 1100 at the end.
    // The 50 due on 2 September lies outside the month and appears in none of the cells.
    EXPECT_EQ(fileLines(fileName(kFiles[13])).mid(1),
              QStringList{QStringLiteral("08_2010;EUR;;;1000,00;300,00;200,00;1100,00;")});
    const QString employee =
        selectAsOwner(sysFirma, QStringLiteral("SELECT MIN(I_K_ID) FROM ISIKU_KAARDID WHERE STATE IN (0, 4)"))
            .toString();
    EXPECT_EQ(fileLines(fileName(kFiles[12])).mid(1),
              QStringList{QStringLiteral("08_2010;EUR;TARTU;%1;;500,00;").arg(employee)});
}

// A second run of the month: a folder of its own, a second summary line.
TEST_F(VkzExport, SecondRunWritesTheNextFolderAndAppendsTheLog) {
    run();
    // Half past midnight on the 4th is logged below as 23:30 on the 3rd. Time and date cell step
    // back the hour together, so a date taken straight from this clock would be wrong by a day.
    now = QDateTime(QDate(2010, 9, 4), QTime(0, 30, 0));
    run();
    for (const FactFile& f : kFiles) {
        // The run number and the time of the run show in the folder and the log, never in the data
        // files, so two runs over unchanged entries are equal byte for byte.
        EXPECT_EQ(readFile(runFile(fileName(f), 1)), readFile(runFile(fileName(f), 2))) << f.name;
        const QStringList log =
            QString::fromLatin1(readFile(logFile(fileName(f)))).split(QStringLiteral("\r\n"));
        // Two lines that both end in CR LF split into three parts, the last one empty.
        ASSERT_EQ(log.size(), 3) << f.name;
        EXPECT_TRUE(log[0].startsWith(QStringLiteral("SUM_") + fileName(f) +
                                      QStringLiteral(";03.09.2010 09:15:30;")));
        EXPECT_TRUE(log[1].startsWith(QStringLiteral("SUM_") + fileName(f) +
                                      QStringLiteral(";03.09.2010 23:30:00;03.09.2010;")));
    }
}

// Settings that stop the run before anything is made, and account lists
// that leave one file out with a message.
TEST_F(VkzExport, MissingSettingsStopTheRunOrLeaveTheirFileOut) {
    struct Case {
        const char* column;
        QVariant value;
        const char* error;
    };
    // A blank ID counts as not set; one with path characters is refused because the ID becomes
    // part of the file names. Target 1 fails here as setParams was given no server.
    const Case stops[] = {
        {"CLIENT_ID", QStringLiteral(" "), "Parameeter 'Kliendi ID' määramata"},
        {"CLIENT_ID", QStringLiteral("../x"),
         "Parameeter 'Kliendi ID' sisaldab märke, mis ei sobi failinimesse"},
        {"TARGET_TYPE", 1, "FTP parameetrid määramata"},
    };
    for (const Case& c : stops) {
        // All settings are restored first, so each case has a single wrong one and its message
        // cannot come from the case before.
        setParams(QStringLiteral("C123"), 0);
        setParam(QLatin1String(c.column), c.value);
        try {
            vkz->RunExport();
            // Notes the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.error;
        } catch (const EZQError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.error));
        }
        // Even the base folder must be missing, which shows that the settings are checked before
        // anything is created.
        EXPECT_FALSE(QDir(baseFolder()).exists()) << c.error;
    }
    setParams(QStringLiteral("C123"), 0);
    // An account list that is null does not stop the run: payables get neither a file nor a log
    // line, and the next file in the order is still written.
    setParam(QStringLiteral("PA_KONTOD"), QVariant());
    run();
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("PayablesFacts arvutuskontod määramata")));
    EXPECT_FALSE(QFile::exists(runFile(fileName(kFiles[11]))));
    EXPECT_FALSE(QFile::exists(logFile(fileName(kFiles[11]))));
    EXPECT_TRUE(QFile::exists(runFile(fileName(kFiles[12]))));
}

// Anything but OK in the confirmation, or a cancelled folder choice, stops
// the run without a folder, a file or a message.
TEST_F(VkzExport, CancelledConfirmationOrFolderChoiceWritesNothing) {
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Aruandefailid salvestada:"));
    // Cancel in the confirmation lets RunExport return normally, whereas the refused folder choice
    // further down leaves it with SilentAbort. Callers have to cope with both.
    vkz->RunExport();
    struct Cancelled : zq::tax::TVKZAknad {
        bool PeriodDialog(int&, int&) override { return false; }
        bool FolderChooser(const QString& caption, QString&) override {
            EXPECT_EQ(caption, QStringLiteral("Lokaalse sihtkataloogi valik"));
            return false;
        }
    } cancelled;
    // Declared after the windows object it lends, so it is destroyed first and the export is never
    // left with a dead reference.
    zq::tax::TVKZAknadScope lendCancelled(*vkz, cancelled);
    EXPECT_THROW(vkz->RunExport(), zq::db::SilentAbort);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_FALSE(QDir(baseFolder()).exists());
}

// Item groups are whole numbers: criteria that are none stop the product
// hierarchy with the converter's message, after the files before it.
TEST_F(VkzExport, OwnProductionGroupsAreCheckedCriteria) {
    // Text that would close a bracket and add a condition of its own if it reached the SQL as it
    // stands. It must fail in the conversion to whole numbers instead.
    setParams(QStringLiteral("C123"), 0, {}, {}, QStringLiteral("1)OR(1=1"));
    dialogs.Answer(DialogAnswer::Ok);
    try {
        vkz->RunExport();
        FAIL() << "criteria taken";
    } catch (const EZQError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("VIGA"))) << e.what();
    }
    // The stop takes nothing back: the product file before it remains with its log line, and only
    // the hierarchy is missing.
    EXPECT_TRUE(QFile::exists(runFile(fileName(kFiles[2]))));
    EXPECT_TRUE(QFile::exists(logFile(fileName(kFiles[2]))));
    EXPECT_FALSE(QFile::exists(runFile(fileName(kFiles[3]))));
}

// Sales of August: a stock document that is confirmed, changes the stock
// and expects payment; its items reach the product files, the groups of the
// own production leave the hierarchy, and the cost centre is the row's, else
// the head's, else the default.
TEST_F(VkzExport, SoldItemsAndTheOwnProductionGroups) {
    struct Doc {
        int id;
        QDate kuup;
        int part;
        int state;
        // Null leaves the column empty, so the rows of that document fall through to the default
        // cost centre unless they name their own.
        const char* headObjkl;
    };
    const Doc docs[] = {{9001, QDate(2010, 8, 10), 1, 0, nullptr},
                        {9002, QDate(2010, 8, 20), 3, 0, "TARTU"},
                        // a draft and another month's sale are not August's sales
                        {9003, QDate(2010, 8, 21), 1, 5, nullptr},
                        {9004, QDate(2010, 9, 1), 1, 0, nullptr}};
    // Every head goes in as a draft, state 5, whatever the table says; its own state is set by the
    // update after the rows.
    for (const Doc& d : docs)
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, "
                            "VERSIOON, STATE, DOK_KUUP, PART_ID, VAL_KOOD, PVAL_KOOD, MUUDAB_LADU, "
                            "TAHAB_LAEKUMIST, OBJKL_KOOD) VALUES (:ID, :ID, 'MYA', 'MYA', 1, 5, :K, :P, "
                            "'EUR', 'EUR', 1, 1, :O)")},
            {{QStringLiteral("ID"), d.id},
             {QStringLiteral("K"), d.kuup},
             {QStringLiteral("P"), d.part},
             {QStringLiteral("O"), d.headObjkl ? QVariant(QLatin1String(d.headObjkl)) : QVariant()}});
    struct Row {
        int head;
        const char* art;
        // Quantities and amounts are text so that they become exact decimals without passing
        // through a double.
        const char* kogus;
        const char* summa;
        const char* soetus;
        const char* objkl;
    };
    const Row rows[] = {{9001, "PLIIATS", "10", "5.00", "3.00", "PARNU"},
                        {9001, "RAAMAT", "1", "25.00", "20.00", nullptr},
                        {9002, "PLIIATS", "4", "2.00", "1.20", nullptr},
                        {9003, "VIHIK", "1", "1.20", "1.00", nullptr},
                        {9004, "VIHIK", "1", "1.20", "1.00", nullptr}};
    // Runs on across all documents, which keeps the row keys unique from 99001 on; the same value
    // also serves as the row number.
    int n = 0;
    for (const Row& r : rows)
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO L_DOK_READ (L_DOK_READ_ID, L_DOK_HEAD_ID, REA_NR, ART_ID, KOGUS, "
                            "KOKKU_SOOD, SOETUS_VALJA, OBJKL_KOOD) VALUES (:ID, :H, :ID, :A, :Q, :S, :C, "
                            ":O)")},
            {{QStringLiteral("ID"), 99000 + ++n},
             {QStringLiteral("H"), r.head},
             {QStringLiteral("A"), QLatin1String(r.art)},
             {QStringLiteral("Q"), zq::Decimal::fromString(QString::fromLatin1(r.kogus)).toVariant()},
             {QStringLiteral("S"), zq::Decimal::fromString(QString::fromLatin1(r.summa)).toVariant()},
             {QStringLiteral("C"), zq::Decimal::fromString(QString::fromLatin1(r.soetus)).toVariant()},
             {QStringLiteral("O"), r.objkl ? QVariant(QLatin1String(r.objkl)) : QVariant()}});
    // Confirmed once their rows are there.
    for (const Doc& d : docs)
        execAsOwner(sysFirma, {QStringLiteral("UPDATE L_DOK_HEAD SET STATE = :S WHERE L_DOK_HEAD_ID = :ID")},
                    {{QStringLiteral("ID"), d.id}, {QStringLiteral("S"), d.state}});
    struct Case {
        const char* own;
        QStringList hierarchy;
    };
    // The criteria take a single number or a range: "1" removes the pencil's group, and "1..2"
    // removes both groups, leaving the title line alone.
    const Case cases[] = {
        // an empty list leaves out nothing
        {"",
         {QStringLiteral("1;PLIIATS;Harilik pliiats;Harilik pliiats;"),
          QStringLiteral("2;RAAMAT;Raamatupidamise käsiraamat;Raamatupidamise käsiraamat;")}},
        {"1", {QStringLiteral("2;RAAMAT;Raamatupidamise käsiraamat;Raamatupidamise käsiraamat;")}},
        {"1..2", {}},
    };
    int runNo = 0;
    for (const Case& c : cases) {
        setParams(QStringLiteral("C123"), 0, {}, {}, QLatin1String(c.own));
        run();
        // Each pass writes to the next run folder, so the number has to grow with the runs or an
        // older file would be read.
        ++runNo;
        EXPECT_EQ(fileLines(fileName(kFiles[3]), runNo).mid(1), c.hierarchy) << c.own;
    }
    // Read from the first run's folder, as no run number is given. Two products are listed, since
    // the article in the draft and in September's document was not sold in August.
    EXPECT_EQ(fileLines(fileName(kFiles[2])).mid(1).size(), 2);
    EXPECT_TRUE(lineStarting(fileLines(fileName(kFiles[2])), QStringLiteral("PLIIATS;"))
                    .endsWith(QStringLiteral(";y;;")));
    // All three sources of the cost centre occur: PARNU from the row, TARTU from the head of 9002
    // as its row has none, and TALLINN as the default for the book. The cost of goods is written
    // as a negative expense, 3.00 as -3,00, while price and quantity stay positive.
    EXPECT_EQ(fileLines(fileName(kFiles[8])).mid(1),
              QStringList({QStringLiteral("08_2010;PLIIATS;1;EUR;PARNU;5,00;;;-3,00;;;;;10;"),
                           QStringLiteral("08_2010;PLIIATS;3;EUR;TARTU;2,00;;;-1,20;;;;;4;"),
                           QStringLiteral("08_2010;RAAMAT;1;EUR;TALLINN;25,00;;;-20,00;;;;;1;")}));
    // The customers of the month's sales.
    const QStringList kunden = fileLines(fileName(kFiles[4]));
    EXPECT_FALSE(lineStarting(kunden, QStringLiteral("1;")).isEmpty());
    EXPECT_FALSE(lineStarting(kunden, QStringLiteral("3;")).isEmpty());
}

// --- FTP targets --------------------------------------------------------------------

const QString kUser = QStringLiteral("grupp");
const QString kPassword = QStringLiteral("Grupi-Parool-1");

// Target 1: the files and their log lines on the server only.
TEST_F(VkzExport, FtpTargetWritesNothingLocally) {
    FtpTestServer server(kUser, kPassword);
    setParams(QStringLiteral("C123"), 1, server.host(), kUser);
    // Throws if a folder is asked for, so a needless question fails the test instead of passing as
    // a cancelled one.
    struct NoFolder : zq::tax::TVKZAknad {
        bool PeriodDialog(int&, int&) override { return false; }
        bool FolderChooser(const QString&, QString&) override { throw std::logic_error("no folder for FTP"); }
    } noFolder;
    zq::tax::TVKZAknadScope lendNoFolder(*vkz, noFolder);
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("* FTP aadress '") + server.host() + u'\'');
    // This answer is tied to the user and host in the question, so a password dialog that names
    // another account would not get it.
    dialogs.answerPassword(kPassword, kUser + u'@' + server.host());
    vkz->RunExport();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_FALSE(QDir(baseFolder()).exists());
    QStringList expected;
    for (const FactFile& f : kFiles) {
        // Two files per table entry are expected on the server, the data and its summary.
        // Comparing the complete sorted lists also catches anything extra left there.
        expected << fileName(f) << QStringLiteral("SUM_") + fileName(f);
        const QByteArray bytes = server.file(fileName(f));
        EXPECT_TRUE(bytes.startsWith(QByteArray("\xEF\xBB\xBF" + QByteArray(f.titles) + "\r\n"))) << f.name;
        EXPECT_EQ(server.file(QStringLiteral("SUM_") + fileName(f)),
                  (QStringLiteral("SUM_") + fileName(f) +
                   QStringLiteral(";03.09.2010 09:15:30;03.09.2010;%1\r\n").arg(lines(bytes).size() - 1))
                      .toLatin1());
    }
    expected.sort();
    QStringList got = server.files();
    got.sort();
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(server.log().contains(kPassword.toUtf8()));
}

// Target 2 over a plain server and one that offers TLS: the same bytes here
// and there, each file in one connection.
struct UploadCase {
    const char* name;
    FtpTestServer::Tls tls;
};

// A fixture of its own, because TEST_P needs the parameter interface while the plain VkzExport
// tests run once without one.
class VkzUpload : public VkzExport, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(VkzUpload, LocalAndServerFilesAreTheSame) {
    FtpTestServer server(kUser, kPassword, GetParam().tls);
    // Gives the client the authority file by which it can verify the test server's certificate; it
    // has to be set before the run connects.
    vkz->FtpTrust.caFile = server.caFile();
    setParams(QStringLiteral("C123"), 2, server.host(), kUser);
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("* Lokaalkataloog"));
    dialogs.answerPassword(kPassword);
    vkz->RunExport();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    for (const FactFile& f : kFiles) {
        EXPECT_EQ(server.file(fileName(f)), readFile(runFile(fileName(f)))) << f.name;
        EXPECT_EQ(server.file(QStringLiteral("SUM_") + fileName(f)), readFile(logFile(fileName(f))))
            << f.name;
    }
    const QStringList commands = server.commands();
    // Fourteen logins for twenty-eight uploads: a data file and its summary line share one
    // connection, and the next file opens a new one.
    EXPECT_EQ(commands.filter(QStringLiteral("USER ")).size(), 14);
    // PROT P asks for encrypted data transfers, so it must come once per connection where TLS is
    // offered and not at all on the plain server.
    EXPECT_EQ(commands.filter(QStringLiteral("PROT P")).size(),
              GetParam().tls == FtpTestServer::Tls::Offered ? 14 : 0);
}

// The last argument turns the case name into the test's suffix, "Plain" or "Tls". GoogleTest
// accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Servers, VkzUpload,
                         ::testing::Values(UploadCase{"Plain", FtpTestServer::Tls::Plain},
                                           UploadCase{"Tls", FtpTestServer::Tls::Offered}),
                         [](const auto& p) { return std::string(p.param.name); });

// A refused login stops the run at the first file: the file written here
// stays, no log line is written, the password is not asked again.
TEST_F(VkzExport, WrongPasswordStopsTheRunAndKeepsWhatWasWritten) {
    FtpTestServer server(kUser, kPassword, FtpTestServer::Tls::Offered);
    vkz->FtpTrust.caFile = server.caFile();
    setParams(QStringLiteral("C123"), 2, server.host(), kUser);
    dialogs.Answer(DialogAnswer::Ok);
    // One answer is queued for the whole run; a second password question would find none.
    dialogs.answerPassword(QStringLiteral("vale"));
    try {
        vkz->RunExport();
        FAIL() << "logged in with a wrong password";
    } catch (const EZQError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("FTP server 127.0.0.1 ei lubanud sisse logida: vale kasutajatunnus "
                                 "või parool"));
    }
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // The local file is written before the login, so it outlives the refusal, whereas the log line
    // waits for the upload and is missing. The second file is never begun.
    EXPECT_TRUE(readFile(runFile(fileName(kFiles[0]))).startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(QFile::exists(runFile(fileName(kFiles[1]))));
    EXPECT_FALSE(QFile::exists(logFile(fileName(kFiles[0]))));
    EXPECT_TRUE(server.files().isEmpty());
}

// Cancelling the password question stops the run silently before any file.
TEST_F(VkzExport, CancelledPasswordStopsSilently) {
    FtpTestServer server(kUser, kPassword);
    setParams(QStringLiteral("C123"), 2, server.host(), kUser);
    dialogs.Answer(DialogAnswer::Ok);
    dialogs.cancelPassword();
    EXPECT_THROW(vkz->RunExport(), zq::db::SilentAbort);
    // Here even the first local file is missing, unlike after a refused login: the password is
    // asked for before any writing. The empty command list shows that nothing was sent to the
    // server either.
    EXPECT_FALSE(QFile::exists(runFile(fileName(kFiles[0]))));
    EXPECT_TRUE(server.commands().isEmpty());
}

// --- buckets and the setup --------------------------------------------------------

TEST(VkzBuckets, DueDateRangesOfAugust2010) {
    using B = QList<std::pair<QDate, QDate>>;
    const QDate s(2010, 8, 1), e(2010, 8, 31);
    // The first range starts three months before the month and runs to its end, 1 May to 31
    // August. Each later one covers the four months before the previous start, so the ranges join
    // without a gap or an overlap. Anything older than the last start belongs to none of them.
    EXPECT_EQ(zq::tax::TdmVKZAruSaksa::ReceivableBuckets(s, e), (B{{QDate(2010, 5, 1), e},
                                                                   {QDate(2010, 1, 1), QDate(2010, 4, 30)},
                                                                   {QDate(2009, 9, 1), QDate(2009, 12, 31)},
                                                                   {QDate(2009, 5, 1), QDate(2009, 8, 31)}}));
    // Two ranges only, newest first as well: from 1 August 2009 to the month's end, and before it
    // from 1 July 2004 to 31 July 2009.
    EXPECT_EQ(zq::tax::TdmVKZAruSaksa::PayableBuckets(s, e),
              (B{{QDate(2009, 8, 1), e}, {QDate(2004, 7, 1), QDate(2009, 7, 31)}}));
}

// The mapping grid lists every account: a post inserts or updates the
// account's row, a delete removes its codes and keeps the account listed.
TEST_F(VkzTest, MappingGridSavesAndDeletesByAccount) {
    vkz->OpenSetup();
    zq::db::QueryDataSet& map = vkz->quKontoMap();
    // Reads the table directly instead of the grid, so it shows what was stored. An unset
    // switchover becomes -1, since a null would make the whole joined text null; an account
    // without a row gives an empty string.
    auto mapped = [&](const char* konto) {
        return selectAsOwner(sysFirma,
                             QStringLiteral("SELECT ANALYSIS_CODE_CA || '/' || COALESCE(SWITCHOVER, -1) FROM "
                                            "VKZ_SA_KONTO_MAP WHERE KONTO_NR = :K"),
                             {{QStringLiteral("K"), QLatin1String(konto)}})
            .toString();
    };
    const int accounts = map.recordCount();
    // Account 1000 is not among the mapped ones, so this post has to insert. The row's key,
    // checked below, must be filled in the grid afterwards.
    ASSERT_TRUE(map.locate(QStringLiteral("KONTO_NR"), QStringLiteral("1000")));
    map.edit();
    map.setValue(QStringLiteral("ANALYSIS_CODE_CA"), QStringLiteral("A1000"));
    map.setValue(QStringLiteral("SWITCHOVER"), 1);
    map.post();
    EXPECT_EQ(mapped("1000"), QStringLiteral("A1000/1"));
    EXPECT_FALSE(map.value(QStringLiteral("KONTO_MAP_ID")).isNull());
    ASSERT_TRUE(map.locate(QStringLiteral("KONTO_NR"), QStringLiteral("1200")));
    map.edit();
    map.setValue(QStringLiteral("ANALYSIS_CODE_CA"), QStringLiteral("B1200"));
    map.post();
    // Only the code was changed, so the switchover of 1 that the account already had must survive
    // the update.
    EXPECT_EQ(mapped("1200"), QStringLiteral("B1200/1"));
    // The rows are the accounts of the chart, so the grid refuses to add one.
    EXPECT_THROW(map.append(), zq::db::SilentAbort);
    ASSERT_TRUE(map.locate(QStringLiteral("KONTO_NR"), QStringLiteral("1200")));
    // SilentAbort does not mean that nothing happened: the mapping row is deleted first, and the
    // exception then keeps the grid from dropping the account. The checks after it confirm both
    // halves.
    EXPECT_THROW(map.deleteRecord(), zq::db::SilentAbort);
    EXPECT_EQ(mapped("1200"), QString());
    EXPECT_EQ(map.recordCount(), accounts);
    // Located again, as the test does not rely on where the cursor stands after the delete.
    ASSERT_TRUE(map.locate(QStringLiteral("KONTO_NR"), QStringLiteral("1200")));
    EXPECT_TRUE(map.value(QStringLiteral("ANALYSIS_CODE_CA")).isNull());
    vkz->CloseSetup();
    // Committed: another attachment sees it.
    EXPECT_EQ(mapped("1000"), QStringLiteral("A1000/1"));
}

} // namespace
