/*
 * Tests how rows of a payables report become payment orders, checking the outcome mainly by SQL on
 * MAKSED_EXP (payments) and MAKSED_EXP_DET (their documents) and partly by the returned value and
 * message text. The shared fixture logs in, clears the payments and builds an in-memory report. A
 * test appends rows to it and passes it to LisaMaksedAruandest, or builds a payment record and
 * hands it to LisaMakseAndmed directly. Questions that the code under test may ask are answered by
 * small handlers, which stay registered while a scope object lives.
 */
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/dmmaksefail.h"
#include "tests/support/maindata_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace zq::test {
namespace {

using zq::Decimal;
using zq::db::FieldType;
using zq::db::MemDataSet;
using zq::payments::TdmMakseFail;
using zq::payments::TMakseFailMakseAndmed;
using zq::payments::TMakseFailMakseDetAndmed;
using zq::payments::TMakseLisamiseKysimused;
using zq::payments::TMakseLisamiseKysimusedScope;
using zq::util::EZQError;

// One document row of a payables report.
struct Dok {
    const char* nr;
    // Kept as text so that it becomes an exact Decimal; a negative amount makes the row a credit
    // note.
    const char* volg;
    int tahtaegPaev = 10; // day of January 2027
    // When empty, rida leaves VIITENUMBER unset instead of writing an empty string.
    const char* viide = "";
    // 0 stands for a row without a partner.
    int partId = 1;
};

// Payments added from report rows of the demo company's partners, with no
// payment orders before.
class LisaMaksed : public MainDataTest {
protected:
    // The order matters: the dialog scope comes first so that it is in place during login, and mf
    // comes last because it is built on a reference to dm. If the login assertion fails, SetUp
    // returns early and TearDown still runs, which is fine because resetting an empty pointer does
    // nothing.
    void SetUp() override {
        MainDataTest::SetUp();
        m_scope = std::make_unique<zq::util::UserDialogsScope>(dialogs);
        dm = std::make_unique<zq::ledger::TdmZQMainData>(nullptr, zq::ledger::TZQProgram::Finance);
        ASSERT_EQ(dm->Login(QStringLiteral("demo"), QString(), QString()), zq::maindata::LoginResult::Ok);
        dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
        // The tests count rows over whole tables, so payments already in the demo company would
        // spoil every expected number.
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM MAKSED_EXP"),
                               QStringLiteral("DELETE FROM MAKSED_EXP_SESS")});
        mf = std::make_unique<TdmMakseFail>(static_cast<zq::ledger::TdmZQMainData&>(*dm));
        mf->quMaksedPais().open();
        mf->quMaksed().open();
        // The report is built by hand with the columns a row can carry. Text columns get a size of
        // 100 and the other types 0.
        for (const auto& [name, type] : std::initializer_list<std::pair<const char*, FieldType>>{
                 {"PART_ID", FieldType::Integer},
                 {"PART_NIMI", FieldType::VarChar},
                 {"VAL_KOOD", FieldType::VarChar},
                 {"ARVE_ID", FieldType::Integer},
                 {"DOK_TYYP", FieldType::VarChar},
                 {"DOK_TEG_NR", FieldType::VarChar},
                 {"DOK_KUUP", FieldType::Date},
                 {"RES_KUUP", FieldType::Date},
                 {"DOK_VOLG", FieldType::Numeric},
                 {"MAKSED_EXP_SUM", FieldType::Numeric},
                 {"SELGITUS", FieldType::VarChar},
                 {"VIITENUMBER", FieldType::VarChar},
                 {"KANDE_HEAD_ID", FieldType::Integer}}) {
            zq::db::Field& f =
                read.addField(QString::fromLatin1(name), type, type == FieldType::VarChar ? 100 : 0);
            // Amounts keep two decimals.
            if (type == FieldType::Numeric)
                f.setScale(2);
        }
        read.open();
    }
    // Releases in the reverse order of SetUp: mf refers to dm, so it has to go first, and the
    // dialog scope outlasts both. The base class cleans up only after that.
    void TearDown() override {
        mf.reset();
        dm.reset();
        m_scope.reset();
        MainDataTest::TearDown();
    }

    // Appends one document and posts it, which leaves the cursor on the new row. Tests that add
    // single rows must therefore move the cursor themselves if they want an earlier one.
    void rida(const Dok& d) {
        read.append();
        read.setValue(QStringLiteral("PART_ID"), d.partId);
        read.setValue(QStringLiteral("PART_NIMI"), QStringLiteral("Partner"));
        read.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
        read.setValue(QStringLiteral("DOK_TYYP"), QStringLiteral("OA"));
        read.setValue(QStringLiteral("DOK_TEG_NR"), QString::fromLatin1(d.nr));
        // Each row gets its own invoice id, starting at 9000. Tests that prepare an existing order
        // rely on the first row having exactly that id.
        read.setValue(QStringLiteral("ARVE_ID"), m_arveId++);
        read.setValue(QStringLiteral("DOK_KUUP"), QDate(2027, 1, 1));
        read.setValue(QStringLiteral("RES_KUUP"), QDate(2027, 1, d.tahtaegPaev));
        read.setValue(QStringLiteral("DOK_VOLG"),
                      Decimal::fromString(QString::fromLatin1(d.volg)).toVariant());
        // The description is derived from the number, so "A1" gives "Arve A1"; the expected
        // messages and payment texts below build on this form.
        read.setValue(QStringLiteral("SELGITUS"),
                      QString(QStringLiteral("Arve ") + QString::fromLatin1(d.nr)));
        if (*d.viide)
            read.setValue(QStringLiteral("VIITENUMBER"), QString::fromLatin1(d.viide));
        read.post();
    }

    // With koik true the whole report is taken, with false only the row under the cursor. Messages
    // for the user are collected in teated, and the result tells whether anything was added.
    bool lisa(bool koik = true) {
        return mf->LisaMaksedAruandest(nullptr, read, QString(), teated, koik, nullptr);
    }

    QVariant db(const QString& sql) { return selectAsOwner(sysFirma, sql); }
    // Counts cover the whole table, not just the payment added last.
    int maksed() { return db(QStringLiteral("SELECT COUNT(*) FROM MAKSED_EXP")).toInt(); }
    int dokumendid() { return db(QStringLiteral("SELECT COUNT(*) FROM MAKSED_EXP_DET")).toInt(); }

    // Declared before m_scope, so it is destroyed after the scope that refers to it.
    zq::util::ScriptedUserDialogs dialogs;
    std::unique_ptr<TdmMakseFail> mf;
    MemDataSet read;
    QString teated;

private:
    int m_arveId = 9000;
    std::unique_ptr<zq::util::UserDialogsScope> m_scope;
};

struct GroupingCase {
    const char* name;
    // Copied in this order to ArvedEraldi, TuletaVaartusPaev and VaartusPaevadEraldi.
    bool arvedEraldi, tuleta, kuupaevadEraldi;
    bool ettemaks; // the credit note is accepted
    std::vector<Dok> rows;
    int payments;
    int documents;
    // Sum over all payments together, compared as a Decimal and so free of rounding.
    const char* summaKokku;
};

class Grouping : public LisaMaksed, public ::testing::WithParamInterface<GroupingCase> {};

TEST_P(Grouping, RowsBecomePaymentsByTheOptions) {
    const GroupingCase& c = GetParam();
    mf->ArvedEraldi = c.arvedEraldi;
    mf->TuletaVaartusPaev = c.tuleta;
    mf->VaartusPaevadEraldi = c.kuupaevadEraldi;
    // Answers the question about a credit note with the fixed reply of the case.
    struct Kysimused : TMakseLisamiseKysimused {
        explicit Kysimused(bool vastus)
            : ettemaks(vastus) {}
        bool LisaEttemaks(const QString&) override {
            ++kysitud;
            return ettemaks;
        }
        const bool ettemaks;
        int kysitud = 0;
    } kysimused(c.ettemaks);
    // Declared after kysimused so that it is destroyed first and mf never keeps a pointer to a
    // dead handler.
    TMakseLisamiseKysimusedScope kysi(*mf, &kysimused);
    for (const Dok& d : c.rows)
        rida(d);
    EXPECT_TRUE(lisa());
    EXPECT_EQ(maksed(), c.payments);
    EXPECT_EQ(dokumendid(), c.documents);
    EXPECT_EQ(db(QStringLiteral("SELECT SUM(SUMMA) FROM MAKSED_EXP")).value<Decimal>(),
              Decimal::fromString(QString::fromLatin1(c.summaKokku)));
    EXPECT_TRUE(teated.isEmpty()) << teated.toStdString();
}

// In CreditNoteBetweenDueDates the payments come to 100 - 30 + 50 = 120 and 70, so two payments
// hold four documents worth 190. When the credit note is refused it drops out entirely: A1 and A2
// go to separate payments by due date, giving 100 + 50 = 150 with two documents.
INSTANTIATE_TEST_SUITE_P(
    LisaMaksed, Grouping,
    ::testing::Values(GroupingCase{"FiveInvoicesFivePayments",
                                   true,
                                   false,
                                   false,
                                   false,
                                   {{"A1", "10"}, {"A2", "20"}, {"A3", "30"}, {"A4", "40"}, {"A5", "50"}},
                                   5,
                                   5,
                                   "150"},
                      GroupingCase{"FiveInvoicesOnePayment",
                                   false,
                                   false,
                                   false,
                                   false,
                                   {{"A1", "10"}, {"A2", "20"}, {"A3", "30"}, {"A4", "40"}, {"A5", "50"}},
                                   1,
                                   5,
                                   "150"},
                      GroupingCase{"TwoDueDatesTwoPayments",
                                   false,
                                   true,
                                   true,
                                   false,
                                   {{"A1", "100", 5}, {"A2", "50", 20}},
                                   2,
                                   2,
                                   "150"},
                      // The credit note joins the payment of the 5th and so does the
                      // invoice after it, though it is due on the 20th.
                      GroupingCase{"CreditNoteBetweenDueDates",
                                   false,
                                   true,
                                   true,
                                   true,
                                   {{"A1", "100", 5}, {"K1", "-30", 12}, {"A2", "50", 20}, {"A3", "70", 25}},
                                   2,
                                   4,
                                   "190"},
                      GroupingCase{"CreditNoteRefused",
                                   false,
                                   true,
                                   true,
                                   false,
                                   {{"A1", "100", 5}, {"K1", "-30", 12}, {"A2", "50", 20}},
                                   2,
                                   2,
                                   "150"}),
    [](const ::testing::TestParamInfo<GroupingCase>& p) { return std::string(p.param.name); });

// With default options the five descriptions "Arve A1" to "Arve A5" are merged into one text that
// has a single plural prefix followed by the numbers.
TEST_F(LisaMaksed, FiveInvoicesInOnePaymentListTheirNumbers) {
    for (const char* nr : {"A1", "A2", "A3", "A4", "A5"})
        rida({nr, "10"});
    ASSERT_TRUE(lisa());
    EXPECT_EQ(db(QStringLiteral("SELECT MAKSE_SELGITUS FROM MAKSED_EXP")).toString(),
              QStringLiteral("Arved A1, A2, A3, A4, A5"));
    EXPECT_EQ(db(QStringLiteral("SELECT MAKSE_SEISUND FROM MAKSED_EXP")).toInt(), 0);
    // The grid stands on the new payment.
    EXPECT_EQ(mf->quMakseDetailid().recordCount(), 5);
}

// One way in which a document of 100 is already partly, fully or more than fully present in unpaid
// orders.
struct OlemasCase {
    const char* olemas;
    int vastus;          // what the window answers when asked
    bool kysitakse;      // whether it is asked
    const char* lisatud; // what the new document pays; "" none
};

class AlreadyInOrders : public LisaMaksed, public ::testing::WithParamInterface<OlemasCase> {};

TEST_P(AlreadyInOrders, ADocumentOfHundred) {
    const OlemasCase& c = GetParam();
    // An existing unpaid order for the document; what is added extends it.
    TMakseFailMakseAndmed vana;
    vana.PART_ID = 1;
    vana.VAL_KOOD = QStringLiteral("EUR");
    TMakseFailMakseDetAndmed d;
    // Matches the id that rida gives to its first row, which ties the report row to this order.
    d.ARVE_ID = 9000;
    d.DOK_TEG_NR = QStringLiteral("A1");
    d.DOK_VOLG = Decimal::fromString(u"100");
    d.DOK_TASUDA = Decimal::fromString(QString::fromLatin1(c.olemas));
    vana.Detailid << d;
    ASSERT_GT(mf->LisaMakseAndmed(true, vana), 0);
    struct Kysimused : TMakseLisamiseKysimused {
        explicit Kysimused(const OlemasCase& olemasCase)
            : c(olemasCase) {}
        // Checks the amounts handed to the question before answering. The missing part is the
        // document's amount less what is already ordered, so it is negative when too much is
        // ordered: 100 - 120 = -20.
        int OlemasMakse(bool& puuduv, const Decimal& puudu, const Decimal& olemas,
                        const Decimal& volg) override {
            ++kysitud;
            EXPECT_EQ(olemas, Decimal::fromString(QString::fromLatin1(c.olemas)));
            EXPECT_EQ(volg, Decimal::fromString(u"100"));
            EXPECT_EQ(puudu, volg - olemas);
            puuduv = false;
            return c.vastus;
        }
        const OlemasCase& c;
        int kysitud = 0;
    } kysimused(c);
    TMakseLisamiseKysimusedScope kysi(*mf, &kysimused);
    const int& kysitud = kysimused.kysitud;
    rida({"A1", "100"});
    const bool lisatud = lisa(false);
    EXPECT_EQ(kysitud, c.kysitakse ? 1 : 0);
    EXPECT_EQ(lisatud, *c.lisatud != 0);
    // The document's rows in all orders: the old one, and the new part.
    EXPECT_EQ(dokumendid(), *c.lisatud ? 2 : 1);
    if (*c.lisatud) {
        // The highest id belongs to the row written last, which is the newly added part and not
        // the prepared one.
        EXPECT_EQ(db(QStringLiteral("SELECT DOK_TASUDA FROM MAKSED_EXP_DET WHERE MAKSED_EXP_DET_ID = "
                                    "(SELECT MAX(MAKSED_EXP_DET_ID) FROM MAKSED_EXP_DET)"))
                      .value<Decimal>(),
                  Decimal::fromString(QString::fromLatin1(c.lisatud)));
    }
}

// With 60 already ordered the remaining 40 is added without asking, and with 100 nothing is left
// to add. Only at 120 does the question appear: answer 6 adds the full 100 once more, while 7 and
// 2 add nothing.
INSTANTIATE_TEST_SUITE_P(LisaMaksed, AlreadyInOrders,
                         ::testing::Values(OlemasCase{"60", 6, false, "40"}, OlemasCase{"100", 6, false, ""},
                                           OlemasCase{"120", 6, true, "100"}, OlemasCase{"120", 7, true, ""},
                                           OlemasCase{"120", 2, true, ""}));

TEST_F(LisaMaksed, APaidOrderCoveringTheDocumentIsReported) {
    TMakseFailMakseAndmed vana;
    vana.PART_ID = 1;
    vana.VAL_KOOD = QStringLiteral("EUR");
    TMakseFailMakseDetAndmed d;
    d.ARVE_ID = 9000;
    d.DOK_TEG_NR = QStringLiteral("A1");
    d.DOK_TASUDA = Decimal::fromString(u"100");
    vana.Detailid << d;
    const int id = mf->LisaMakseAndmed(true, vana);
    // State 2 marks the order as carried out, which turns the silent skip of a covered document
    // into a message.
    execAsOwner(sysFirma,
                {QStringLiteral("UPDATE MAKSED_EXP SET MAKSE_SEISUND = 2 WHERE MAKSED_EXP_ID = %1").arg(id)});
    rida({"A1", "100"});
    EXPECT_FALSE(lisa(false));
    EXPECT_TRUE(teated.contains(QStringLiteral("Makse on märgitud teostatuks")));
    EXPECT_EQ(maksed(), 1);
}

// A row with nothing left to pay is refused. The message starts with a line break and names the
// document by its description, not by its bare number.
TEST_F(LisaMaksed, ACoveredDocumentGivesAMessageAndNoPayment) {
    rida({"A1", "0"});
    EXPECT_FALSE(lisa(false));
    EXPECT_EQ(teated, QStringLiteral("\r\nDokument 'Arve A1' on juba kaetud"));
    EXPECT_EQ(maksed(), 0);
}

TEST_F(LisaMaksed, ARowWithoutPartnerStopsButKeepsWhatWasGathered) {
    rida({"A1", "10"});
    // Partner 0 ends the run here, so A3 is never reached although it is valid. A1 is still
    // written, which is why the call returns true with one document.
    rida({"A2", "20", 10, "", 0});
    rida({"A3", "30"});
    EXPECT_TRUE(lisa());
    EXPECT_EQ(teated, QStringLiteral("\r\nPartner on kohustuslik!"));
    EXPECT_EQ(dokumendid(), 1);
}

// A second drag of the same partner and currency extends the unpaid payment
// only when that has no derived reference number.
TEST_F(LisaMaksed, ASecondDragExtendsOrNot) {
    // Without a reference the second row joins the first payment, 10 + 25 = 35. With one they stay
    // apart, and the larger payment is 25.
    for (const bool viitega : {false, true}) {
        SCOPED_TRACE(viitega);
        // Starts each pass afresh; the count of two documents in the second pass relies on the
        // document rows disappearing with their payments.
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM MAKSED_EXP")});
        read.emptyTable();
        rida({"A1", "10", 10, viitega ? "1234561" : ""});
        rida({"A2", "25"});
        // Adding rows left the cursor on A2, while the first drag has to take A1.
        read.first();
        ASSERT_TRUE(lisa(false));
        read.next();
        ASSERT_TRUE(lisa(false));
        EXPECT_EQ(maksed(), viitega ? 2 : 1);
        EXPECT_EQ(dokumendid(), 2);
        EXPECT_EQ(db(QStringLiteral("SELECT MAX(SUMMA) FROM MAKSED_EXP")).value<Decimal>(),
                  Decimal::fromString(viitega ? u"25" : u"35"));
    }
}

// With no documents to add up, the amount, text and dates come from the record itself. Passing
// false stores the payment in state -1. A negative amount is turned down with the result 0, not
// with an exception.
TEST_F(LisaMaksed, ARecordWithoutDocumentsStoresItsOwnValues) {
    TMakseFailMakseAndmed a;
    a.PART_ID = 1;
    a.VAL_KOOD = QStringLiteral("EUR");
    a.SUMMA = Decimal::fromString(u"77.70");
    a.MAKSE_SELGITUS = QStringLiteral("Ettemaks");
    a.MAKSETAHTAEG = QDate(2027, 2, 3);
    a.VAARTUSPAEV = QDate(2027, 2, 1);
    const int id = mf->LisaMakseAndmed(false, a);
    ASSERT_GT(id, 0);
    EXPECT_EQ(db(QStringLiteral("SELECT SUMMA FROM MAKSED_EXP")).value<Decimal>(),
              Decimal::fromString(u"77.70"));
    EXPECT_EQ(db(QStringLiteral("SELECT MAKSE_SELGITUS FROM MAKSED_EXP")).toString(),
              QStringLiteral("Ettemaks"));
    EXPECT_EQ(db(QStringLiteral("SELECT MAKSETAHTAEG FROM MAKSED_EXP")).toDate(), QDate(2027, 2, 3));
    EXPECT_EQ(db(QStringLiteral("SELECT MAKSE_SEISUND FROM MAKSED_EXP")).toInt(), -1);
    a.SUMMA = Decimal::fromString(u"-1");
    EXPECT_EQ(mf->LisaMakseAndmed(true, a), 0);
}

// A failure while writing takes the whole payment back.
TEST_F(LisaMaksed, AFailedPaymentLeavesNothingHalfWritten) {
    TMakseFailMakseAndmed a;
    a.VAL_KOOD = QStringLiteral("EUR");
    a.PART_NIMI = QStringLiteral("Keegi");
    a.PART_PKONTO_NR = QStringLiteral("EE00NOTANIBAN");
    TMakseFailMakseDetAndmed d;
    d.DOK_TEG_NR = QStringLiteral("X1");
    d.DOK_TASUDA = Decimal::fromString(u"5");
    a.Detailid << d;
    EXPECT_THROW(mf->LisaMakseAndmed(true, a), EZQError);
    // The flag must be cleared even when the call ends in an exception.
    EXPECT_FALSE(mf->HulgiLisamisel);
    // A document too long for its column fails after the payment was posted.
    a.PART_PKONTO_NR.clear();
    // The account number is cleared first so that the call gets past the previous failure, and the
    // only fault left is the 40-character document number.
    a.Detailid[0].DOK_TEG_NR = QString(40, QLatin1Char('9'));
    EXPECT_ANY_THROW(mf->LisaMakseAndmed(true, a));
    // Counting happens after mf is gone, so the zeros also hold once its own cleanup has run.
    mf.reset();
    EXPECT_EQ(maksed(), 0);
    EXPECT_EQ(dokumendid(), 0);
}

} // namespace
} // namespace zq::test
