// Consolidated invoices: which notes form which invoice, what the invoice
// takes over, and that a note leaves the lists only with a confirmed invoice.

#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "tests/warehouse/deals/deals_fixture.h"
#include "tests/warehouse/orders/dok_run_aken.h"
#include "warehouse/deals/koondarve.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::deals::TKoondArveFilter;
using zq::deals::TKoondArveParams;
using zq::deals::TKoondArveteKoostamine;

// Runs the consolidation on notes written straight to the tables and reads the outcome back from
// the tables and from the test window. A test stores its notes first, then calls make() and
// BuildQueries, since the group list is read when the queries are built, and only then
// StartGeneration. What the run says or shows lands in the window object aken; what it writes is
// read through invoices() and unconsolidated() of the base class.
class KoondArve : public DealsTest {
protected:
    // Every generator gets the fixture's one aken, and goOnAfterError is put back to true on it. A
    // test that wants the run to stop at an error has to set the flag after this call, or it is
    // overwritten.
    std::unique_ptr<TKoondArveteKoostamine> make() {
        auto k = std::make_unique<TKoondArveteKoostamine>(zq(), *otsija, *sets, aken);
        k->SetLaduMainData(engineLadu.get());
        aken.goOnAfterError = true;
        return k;
    }
    // The default invoice date, 31 March 2026, is later than the default note date of 2 March. The
    // invalid QTime makes the value midnight of that day. With kinnitaKohe set, the run confirms
    // each invoice itself and waits for no window.
    TKoondArveParams atOnce(const QDate& d = QDate(2026, 3, 31)) {
        TKoondArveParams p;
        p.arveKuupaev = QDateTime(d, QTime());
        p.kinnitaKohe = true;
        return p;
    }
    // The group rows as "partner/location currency type count".
    static std::string groups(TKoondArveteKoostamine& k) {
        std::string out;
        zq::db::QueryDataSet& q = k.quPartnerid();
        // The walk moves the generator's own cursor and leaves it past the last row, so a caller
        // that goes on to StartGeneration calls first() again.
        for (q.first(); !q.eof(); q.next()) {
            if (!out.empty())
                out += " ";
            // The location reads -1 when locations are not kept apart and 0 when they are but the
            // group has none, so the two cases differ in the text. One partner 1 group of two euro
            // notes gives "1/-1 EUR MYA 2".
            out += QStringLiteral("%1/%2 %3 %4 %5")
                       .arg(q.value(QStringLiteral("PART_ID")).toInt())
                       .arg(k.TarnekohadEraldi() ? q.value(QStringLiteral("PART_KOHT_ID")).toInt() : -1)
                       .arg(q.value(QStringLiteral("VAL_KOOD")).toString().trimmed(),
                            q.value(QStringLiteral("KOONDAB_TEH_LIIK")).toString().trimmed())
                       .arg(q.value(QStringLiteral("DOK_ARV")).toInt())
                       .toStdString();
        }
        return out;
    }
    // The run's summary and the errors it reported, as the window saw them.
    std::string summary() const { return aken.summary.toStdString(); }
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const QString& e : aken.errors)
            out.push_back(e.toStdString());
        return out;
    }
    // Lives as long as the test, longer than a generator made inside it. Errors of successive runs
    // therefore pile up here until the test clears them.
    TestDokRunAken aken;
};

// Each case compares the groups before the run and the invoices after it. Amounts are quantity
// times price, 2 x 10 = 20.00 with the defaults of Note. The kroon case has 1 x 156.466 EEK, which
// at the fixed rate of 15.6466 to the euro comes to 10.00 EUR.
TEST_F(KoondArve, GroupsAndTheirInvoices) {
    const struct Case {
        const char* name;
        std::vector<Note> notes;
        bool apart;
        std::string groups;
        // Invoices as invoices() shows them; "N1", "N2" stand for the notes.
        std::string invoices;
    } cases[] = {
        {"two currencies, two invoices",
         {{1, "EUR"}, {1, "USD"}, {1, "EUR", QDate(2026, 3, 3)}},
         false,
         "1/-1 EUR MYA 2 1/-1 USD MYA 1",
         "1/0 EUR/EUR:N1=20.00,N3=20.00 | 1/0 USD/USD:N2=20.00"},
        {"locations apart, a note without one in a group of its own",
         {{1, "EUR", QDate(2026, 3, 2), 901}, {1, "EUR", QDate(2026, 3, 3)}, {2, "EUR"}},
         true,
         "1/0 EUR MYA 1 1/901 EUR MYA 1 2/0 EUR MYA 1",
         "1/0 EUR/EUR:N2=20.00 | 1/901 EUR/EUR:N1=20.00 | 2/0 EUR/EUR:N3=20.00"},
        {"locations together",
         {{1, "EUR", QDate(2026, 3, 2), 901}, {1, "EUR", QDate(2026, 3, 3)}},
         false,
         "1/-1 EUR MYA 2",
         "1/0 EUR/EUR:N1=20.00,N2=20.00"},
        {"a kroon note invoiced after 2011 comes over in euros",
         {{1, "EEK", QDate(2010, 12, 20), 0, "SAL", "1", "156.466"}},
         false,
         "1/-1 EEK MYA 1",
         "1/0 EUR/EUR:N1=10.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // invoices() and the group list read the whole table, so the documents of the case before
        // have to go first.
        execAsOwner(sysFirma,
                    {QStringLiteral("DELETE FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD IN ('SAL', 'MYA')")});
        // Ids in the order the notes were stored; "N1" in the expected text is ids[0].
        std::vector<int> ids;
        for (const Note& n : c.notes)
            ids.push_back(storeNote(n));
        auto k = make();
        k->BuildQueries({QString(), QString(), c.apart});
        EXPECT_EQ(groups(*k), c.groups);
        // groups() has left the cursor at the end; the run is started from the first group.
        k->quPartnerid().first();
        ASSERT_TRUE(k->StartGeneration(true, true, atOnce()));
        // With invoices confirmed at once there is no window to wait for, so the run is over when
        // StartGeneration returns.
        EXPECT_FALSE(k->Running());
        std::string expected = c.invoices;
        // Puts real ids in place of the N names. It counts down so that a name such as N10 would
        // be replaced before N1 could match its beginning. The test comes before the decrement, so
        // the unsigned index stops at 0 without wrapping. In the first case "N1=20.00,N3=20.00"
        // becomes "95001=20.00,95003=20.00".
        for (size_t i = ids.size(); i-- > 0;) {
            const std::string key = "N" + std::to_string(i + 1);
            for (size_t at; (at = expected.find(key)) != std::string::npos;)
                expected.replace(at, key.size(), std::to_string(ids[i]));
        }
        EXPECT_EQ(invoices(), expected);
        EXPECT_TRUE(errors().empty()) << (errors().empty() ? std::string() : errors().front());
        // Every note now names its confirmed invoice, and the lists are empty.
        EXPECT_EQ(unconsolidated(), "");
        // BuildQueries is not called again here, so the list must have been read anew by the run
        // itself.
        EXPECT_TRUE(k->quPartnerid().isEmpty());
    }
}

// The invoice names the signed-in user's agent when the user is one, not
// the partner's own agent or the note's; without a user's agent it names
// none.
TEST_F(KoondArve, TheInvoiceTakesTheSignedInUsersAgent) {
    // Three agents compete: 99931 belongs to the user, 99932 is later put on the note and 99933 is
    // the partner's own. Whichever id turns up on the invoice tells which source was used. SYSNIMI
    // ties a partner row to a user name, so it is cleared on all the other rows.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, KOOD, TYYP_KOOD, SYSNIMI) VALUES "
                                "(99931, 'Aadu Agent', 'AADU', 2, :U)"),
                 QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, KOOD, TYYP_KOOD) VALUES "
                                "(99932, 'Teine Agent', 'TEINE', 2)"),
                 QStringLiteral("INSERT INTO PARTNER (PART_ID, NIMI, KOOD, TYYP_KOOD) VALUES "
                                "(99933, 'Partneri Agent', 'PAGENT', 2)"),
                 QStringLiteral("UPDATE PARTNER SET AGENT_ID = 99933 WHERE PART_ID = 1"),
                 // The demo's user is an agent already; here only Aadu may be.
                 QStringLiteral("UPDATE PARTNER SET SYSNIMI = NULL WHERE PART_ID <> 99931")},
                {{"U", zq().Kasutaja().UserName}});
    const struct {
        const char* name;
        bool userIsAgent;
        const char* agent;
    } cases[] = {{"the user is an agent", true, "99931"}, {"the user is none", false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Besides removing the earlier documents, this makes 99931 the user's agent or takes that
        // away, by filling or emptying SYSNIMI.
        execAsOwner(sysFirma,
                    {QStringLiteral("DELETE FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD IN ('SAL', 'MYA')"),
                     QStringLiteral("UPDATE PARTNER SET SYSNIMI = :U WHERE PART_ID = 99931")},
                    {{"U", c.userIsAgent ? QVariant(zq().Kasutaja().UserName) : QVariant()}});
        // Has to come after the change of SYSNIMI above, as the agent loaded for the previous case
        // no longer applies.
        enginePartners->LoadKasutajaAgent(true);
        const int note = storeNote({});
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE L_DOK_HEAD SET AGENT_ID = 99932 WHERE L_DOK_HEAD_ID = :H")},
                    {{"H", note}});
        auto k = make();
        k->BuildQueries({QString(), QString(), false});
        k->quPartnerid().first();
        ASSERT_TRUE(k->StartGeneration(true, true, atOnce()));
        EXPECT_TRUE(errors().empty()) << (errors().empty() ? std::string() : errors().front());
        // LIST skips nulls and gives null when nothing is left, which reads as an empty text. That
        // is why the case without a user's agent expects "".
        EXPECT_EQ(
            value(QStringLiteral("SELECT LIST(AGENT_ID) FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'MYA' AND "
                                 "STATE IN (0, 3, 5)"))
                .toString(),
            QString::fromLatin1(c.agent));
    }
}

// The derived invoice points at the note through ALUSDOK_ID, while the note's own KOONDAV_DOK
// stays empty. The link alone has to keep the note out of the groups, and only while the invoice
// is not deleted.
TEST_F(KoondArve, NoteInvoicedByDerivationStaysOutUntilThatInvoiceGoes) {
    const int note = storeNote({});
    execAsOwner(
        sysFirma,
        {QStringLiteral("INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, VERSIOON, STATE, "
                        "TEH_LIIK_KOOD, DOK_KUUP, PART_ID, VAL_KOOD, ALUSDOK_ID, ALUSDOK_KLASS) VALUES "
                        "(96001, 96001, 'MYA', 1, 0, 'MYA', '2026-03-05', 1, 'EUR', :N, 2)")},
        {{QStringLiteral("N"), note}});
    // One generator serves all three states, so each BuildQueries must look at the tables afresh.
    auto k = make();
    const struct {
        const char* name;
        int derivedState;
        std::string groups;
    } cases[] = {{"derived invoice valid", 0, ""},
                 {"derived invoice being edited", 5, ""},
                 {"derived invoice deleted", 2, "1/-1 EUR MYA 1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the state changes between the cases: 0 is valid, 5 is being edited and 2 is
        // deleted. The note comes back to the list with 2.
        execAsOwner(sysFirma,
                    {QStringLiteral("UPDATE L_DOK_HEAD SET STATE = :S WHERE L_DOK_HEAD_ID = 96001")},
                    {{QStringLiteral("S"), c.derivedState}});
        k->BuildQueries({});
        EXPECT_EQ(groups(*k), c.groups);
    }
}

TEST_F(KoondArve, FiltersBoundTheDateAndCheckThePartnerIds) {
    // Partner 1 has one note in March and one in April, partner 2 one in March. An upper bound of
    // 31 March thus leaves one note for each partner, while "1..1" with a bound of 1 May keeps
    // both notes of partner 1.
    storeNote({1, "EUR", QDate(2026, 3, 2)});
    storeNote({1, "EUR", QDate(2026, 4, 2)});
    storeNote({2, "EUR", QDate(2026, 3, 2)});
    auto k = make();
    const struct {
        const char* name;
        TKoondArveFilter filter;
        std::string groups;
    } cases[] = {
        {"date upper bound", {QString(), QStringLiteral("31.03.2026")}, "1/-1 EUR MYA 1 2/-1 EUR MYA 1"},
        {"partner list", {QStringLiteral("2"), QString()}, "2/-1 EUR MYA 1"},
        {"partner range and date", {QStringLiteral("1..1"), QStringLiteral("1.5.2026")}, "1/-1 EUR MYA 2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        k->BuildQueries(c.filter);
        EXPECT_EQ(groups(*k), c.groups);
    }
    // Text that is no partner id or no date never reaches the statement.
    for (const TKoondArveFilter& bad : {TKoondArveFilter{QStringLiteral("1) OR (1=1"), QString()},
                                        TKoondArveFilter{QStringLiteral("'x'"), QString()},
                                        TKoondArveFilter{QString(), QStringLiteral("31.03.2026' OR ''='")}}) {
        EXPECT_THROW(k->BuildQueries(bad), zq::util::EZQError);
        // The valid filters above had left the query open. A refused filter must not leave that
        // older list standing as if it were its result.
        EXPECT_FALSE(k->quPartnerid().isActive());
    }
}

TEST_F(KoondArve, SelectedNotesOnlyAndTheRestStayListed) {
    const int n1 = storeNote({1, "EUR", QDate(2026, 3, 1)});
    const int n2 = storeNote({1, "EUR", QDate(2026, 3, 2)});
    const int n3 = storeNote({1, "EUR", QDate(2026, 3, 3)});
    auto k = make();
    k->BuildQueries({});
    // The notes to invoice are given by id. n1 and n3 share partner and currency and so form one
    // invoice, although n2 lies between them by date.
    ASSERT_TRUE(k->StartGeneration(false, false, atOnce(), true, {n1, n3}));
    EXPECT_EQ(invoices(), QStringLiteral("1/0 EUR/EUR:%1=20.00,%2=20.00").arg(n1).arg(n3).toStdString());
    EXPECT_EQ(unconsolidated(), std::to_string(n2));
    // rfind with position 0 can match only at the start of the text, so this checks the beginning
    // and leaves the invoice number open.
    EXPECT_EQ(summary().rfind("Koostatud arveid: 1\r\nArved nr: ", 0), 0u) << summary();
    // Dots join the first and last number of several invoices; a single invoice shows its number
    // alone.
    EXPECT_EQ(summary().find("..."), std::string::npos);
    // "Tee arve" without a selection: the current note alone.
    k->quDokumendid().first();
    // No ids are passed, so the note under the cursor is taken. Only n2 was still listed, which is
    // why nothing waits afterwards.
    ASSERT_TRUE(k->StartGeneration(false, false, atOnce()));
    EXPECT_EQ(unconsolidated(), "");
}

TEST_F(KoondArve, FailingInvoiceIsAbandonedWholeAndTheRunGoesOn) {
    // The second group's consolidating type has no description.
    execAsOwner(sysFirma,
                {QStringLiteral("INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, "
                                "RES_OPT, AKTIIVNE, KONTEERI_KOHE, TELL_OPT, KOONDAB_TEH_LIIK) VALUES "
                                "('SAL', 'SAL2', 'Saateleht 2', 0, 1, 0, 0, 'PUUDUB')")});
    // Partner 1 gets a good group and a failing one, partner 2 a good one. The "no" pass relies on
    // the group of ok1 being reached before the failing one.
    const int ok1 = storeNote({1});
    storeNote({1, "EUR", QDate(2026, 3, 2), 0, "SAL2"});
    const int ok2 = storeNote({2});
    for (const bool goOn : {true, false}) {
        SCOPED_TRACE(goOn ? "yes" : "no");
        // Takes the notes back to waiting: the invoices of the earlier pass go, and KOONDAV_DOK is
        // emptied so that the same notes can be consolidated once more.
        execAsOwner(sysFirma, {QStringLiteral("DELETE FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'MYA'"),
                               QStringLiteral("UPDATE L_DOK_HEAD SET KOONDAV_DOK = NULL")});
        aken.errors.clear();
        auto k = make();
        // Set after make(), which turns the flag on.
        aken.goOnAfterError = goOn;
        k->BuildQueries({});
        // True also when an invoice fails on the way; the failure is told through the window's
        // errors, not through this result.
        ASSERT_TRUE(k->StartGeneration(true, true, atOnce()));
        ASSERT_EQ(errors().size(), 1u) << errors().front();
        // Nothing of the failed invoice is left, in any state.
        EXPECT_EQ(
            value(QStringLiteral("SELECT COUNT(*) FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD NOT IN ('SAL', 'SAL2', "
                                 "'MYA', 'SL', 'KSO', 'KVO', 'OSA', 'MYYK24', 'PALGAAK', 'PVVMAKSE', 'MTE', "
                                 "'OTE') AND L_DOK_HEAD_ID > 90000"))
                .toInt(),
            0);
        const std::string made = invoices();
        // An empty text is found in any summary, so this line tests something only in the "no"
        // pass, where the run must say that it was broken off.
        EXPECT_NE(summary().find(goOn ? "" : "Protsess katkestatud!"), std::string::npos);
        if (goOn) {
            EXPECT_EQ(summary().rfind("Koostatud arveid: 2", 0), 0u) << summary();
        }
        // With "yes" the invoice of ok2 shows that the run went past the failure. With "no" the
        // invoice of ok1 shows that what was confirmed before the failure is kept.
        EXPECT_NE(made.find(std::to_string(goOn ? ok2 : ok1)), std::string::npos) << made;
    }
}

// A user who commits stock documents after each row; counts the asks of
// that choice for stock documents.
class CommitsEachStockRow : public zq::ledger::TZQPreferences {
public:
    // This and the next three answers are fixed values; the test looks only at the counter below.
    QString DateSeparators() const override { return QStringLiteral(".:/-,"); }
    bool AadrJupitamineKohustuslik() const override { return false; }
    bool AadrAnalyysiJupitaKohe() const override { return false; }
    bool AadrAnalyysiJupitaKoheEE() const override { return false; }
    // Kind 2 stands for stock documents. Every such question is counted before it is answered with
    // yes; other kinds get no and are not counted.
    bool CommitAfterEachRow(int kind) const override {
        stockAsks += kind == 2 ? 1 : 0;
        return kind == 2;
    }
    // Mutable because the counting happens inside a const method.
    mutable int stockAsks = 0;
};

// An invoice confirmed at once is written by its confirm's commit alone,
// whatever the user's choice of committing each row: a confirm refused for a
// locked period leaves no invoice and no used number, and the notes stay
// listed. The next run's invoices take the numbers in turn, as the summary
// names them.
TEST_F(KoondArve, InvoicesConfirmedAtOnceAreCommittedOnlyByTheirConfirm) {
    // The test keeps its own share of the object so that it can read the counter after handing the
    // preferences over.
    auto prefs = std::make_shared<CommitsEachStockRow>();
    zq().setPreferences(prefs);
    const int n1 = storeNote({1});
    const int n2 = storeNote({2});
    // Takes the highest number over invoices in any state, so an abandoned invoice that stayed in
    // the table with a new number would show up too.
    const auto lastNr = [this] {
        return value(QStringLiteral("SELECT COALESCE(MAX(DOK_NR), 0) FROM L_DOK_HEAD WHERE DOK_TYYP_KOOD = "
                                    "'MYA'"))
            .toInt();
    };
    const int before = lastNr();
    // The lock reaches up to 31 March 2026, the very date atOnce() gives the invoices, so every
    // confirm falls into the locked period.
    execAsOwner(sysCentral,
                {QStringLiteral("UPDATE OR INSERT INTO FIR_LUKK (FIR_KOOD, MOODULI_ID, LUKUS_KUNI) "
                                "VALUES ('DEMO', 0, DATE '2026-03-31') MATCHING (FIR_KOOD, MOODULI_ID)")});
    // The table is changed behind the program's back; the locks have to be loaded again before the
    // run can meet them, and once more after the row is deleted below.
    ASSERT_TRUE(zq().periodLocks().LoadModuleLocks());
    {
        auto k = make();
        k->BuildQueries({});
        // The run goes on after the first refusal because make() set the flag. Two partners mean
        // two invoices and so two errors.
        ASSERT_TRUE(k->StartGeneration(true, true, atOnce()));
        EXPECT_EQ(errors().size(), 2u);
        EXPECT_EQ(summary(), "Koostatud arveid: 0");
    }
    EXPECT_EQ(invoices(), "");
    // If a refused invoice had kept its number, the highest number would have moved.
    EXPECT_EQ(lastNr(), before);
    EXPECT_EQ(unconsolidated(), std::to_string(n1) + "," + std::to_string(n2));

    execAsOwner(sysCentral,
                {QStringLiteral("DELETE FROM FIR_LUKK WHERE FIR_KOOD = 'DEMO' AND MOODULI_ID = 0")});
    ASSERT_TRUE(zq().periodLocks().LoadModuleLocks());
    // The two refusals are still in the shared window and would be taken for errors of the second
    // run.
    aken.errors.clear();
    auto k = make();
    k->BuildQueries({});
    ASSERT_TRUE(k->StartGeneration(true, true, atOnce()));
    EXPECT_TRUE(errors().empty()) << (errors().empty() ? std::string() : errors().front());
    EXPECT_EQ(invoices(),
              "1/0 EUR/EUR:" + std::to_string(n1) + "=20.00 | 2/0 EUR/EUR:" + std::to_string(n2) + "=20.00");
    // Exactly two numbers are used and none is skipped. With 40 as the highest before, the
    // invoices get 41 and 42 and the summary reads "41...42".
    EXPECT_EQ(lastNr(), before + 2);
    EXPECT_EQ(summary(), "Koostatud arveid: 2\r\nArved nr: " + std::to_string(before + 1) + "..." +
                             std::to_string(before + 2));
    EXPECT_EQ(unconsolidated(), "");
    // Covers both runs: the user's choice for stock documents is not even asked for, although it
    // would say yes.
    EXPECT_EQ(prefs->stockAsks, 0);
}

// The run pauses at each invoice until DocWindowClosed tells how its window ended. The test plays
// the user, leaving the first invoice unsaved and confirming the second.
TEST_F(KoondArve, InvoiceShownForConfirmationWaitsForItsWindow) {
    storeNote({1});
    storeNote({2});
    auto k = make();
    std::vector<std::unique_ptr<zq::stockdocs::TdmLDokDesktop>>& shown = aken.shown;
    // A reference, so it follows the window's counter as the run goes on.
    const int& asked = aken.stopAsked;
    k->BuildQueries({});
    TKoondArveParams p = atOnce();
    p.kinnitaKohe = false;
    ASSERT_TRUE(k->StartGeneration(true, true, p));
    // Two groups are waiting, but only one invoice is open: the next is made after this one's
    // window closes.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(k->Running());
    // Left unsaved: the notes stay listed; the user is asked and goes on.
    const int first = shown.back()->GetOpenHeadId();
    shown.back()->CancelEdit();
    // The 0 reports a window closed without a confirmed invoice. The call itself carries the run
    // on, so the second invoice is already shown when it returns.
    k->DocWindowClosed(0);
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(shown.size(), 2u);
    // The second confirmed in its window.
    ASSERT_EQ(shown.back()->PostDok(), 0);
    const int second = shown.back()->GetOpenHeadId();
    // The id of the confirmed invoice is handed back here. No group remains, so the run ends
    // within this call.
    k->DocWindowClosed(second);
    EXPECT_FALSE(k->Running());
    // Only the confirmed invoice counts, not the one that was shown and cancelled.
    EXPECT_EQ(summary(), "Koostatud arveid: 1");
    EXPECT_GT(first, 0);
    // The group of partner 1 is still there because its invoice was cancelled; that of partner 2
    // is gone.
    EXPECT_EQ(groups(*k), "1/-1 EUR MYA 1");
}

} // namespace
} // namespace zq::test
