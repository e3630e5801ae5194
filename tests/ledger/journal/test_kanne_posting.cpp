// Posting an entry: the checks of the rows, the balance and the cash flow,
// and who is asked for consent.

#include "ledger/journal/kanne_sums.h"
#include "tests/ledger/journal/kanne_fixture.h"

#include "core/db/querydataset.h"

namespace zq::test {
namespace {

// Each test builds an entry with NewKanne and addRow, calls PostKanne and reads the header's state
// back from the database: 0 once posted, 5 while refused. A refusal is a negative code that
// GetCheckErrorText puts into words, except for a locked period, which throws. A module without an
// attached visible form cannot ask for consent, so tests of the questions call showWindow before
// posting.
class KannePosting : public KanneTest {
protected:
    // An entry whose debit exceeds its credit by the difference.
    void unbalancedEntry(const QString& deebet, const QString& kreedit) {
        // The first row has only a debit and the second only a credit, so the difference is deebet
        // minus kreedit: 100.01 and 100 give 0.01, 100 and 100.01 give -0.01.
        kanne->NewKanne(0);
        addRow(QStringLiteral("1200"), deebet, {});
        addRow(QStringLiteral("4000"), {}, kreedit);
    }
    // A bare QObject is enough as a window, because IsFormVisible goes by its "visible" property.
    // It is set before AttachForm so that the module meets a window already visible.
    void showWindow() {
        form.setProperty("visible", true);
        kanne->AttachForm(&form);
    }
    // Shared by all modules a test creates, and it stays marked visible after showWindow. A later
    // module is hidden because the form was never attached to it, not because the property
    // changed.
    QObject form;
};

// One entry goes through all the steps, so each refusal must leave it usable for the next attempt.
TEST_F(KannePosting, AnEntryWithoutRowsOrAmountsIsNotPosted) {
    const int id = kanne->NewKanne(0);
    EXPECT_EQ(kanne->PostKanne(true), -14);
    EXPECT_EQ(kanne->GetCheckErrorText(-14), QStringLiteral("Kandel puuduvad read"));
    // An inserted row without an account is dropped before the checks.
    kanne->quKandeRead().append();
    kanne->quKandeRead().setValue(QStringLiteral("REA_SELGITUS"), QStringLiteral("tühi"));
    EXPECT_EQ(kanne->PostKanne(true), -14);
    // The append left the row set inserting. PostKanne has to end that even when it refuses, or
    // the pending row would still be there when the next one is added.
    EXPECT_FALSE(kanne->quKandeRead().isEditing());
    // With an account the row survives the clean-up, so the refusal changes from missing rows
    // (-14) to a missing amount (-12).
    addRow(QStringLiteral("1200"), {}, {});
    EXPECT_EQ(kanne->PostKanne(true), -12);
    EXPECT_EQ(kanne->GetCheckErrorText(-12), QStringLiteral("Kandereal 1 (konto 1200) puudub summa"));
    // The entry stays open and editable.
    EXPECT_EQ(kanne->HeadId(), id);
    EXPECT_EQ(state(id), 5);
    EXPECT_TRUE(kanne->quKandeHead().canModify());
    // With RowsRequired off, an entry without rows is accepted. The row without an amount still
    // has to go first, because it would be refused with -12.
    kanne->RowsRequired = false;
    kanne->DeleteCurrentRow();
    EXPECT_EQ(kanne->PostKanne(true), 0);
    EXPECT_EQ(state(id), 0);
}

// The refusal names the row without an amount: its place among the rows,
// its account and, when it has one, its item.
TEST_F(KannePosting, ARowWithoutAnAmountIsNamedInTheRefusal) {
    struct Case {
        const char* name;
        QVariantMap more; // of the row without an amount
        const char* text;
    };
    const Case cases[] = {
        {"account", {}, "Kandereal 2 (konto 4000) puudub summa"},
        {"item",
         {{QStringLiteral("ART_ID"), QStringLiteral("RAAMAT")}},
         "Kandereal 2 (konto 4000, artikkel RAAMAT) puudub summa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kanne->NewKanne(0);
        // The row without an amount stands between two rows of 10 that balance each other. The
        // text must name row 2 although row 3, added last, is the current one.
        addRow(QStringLiteral("1200"), QStringLiteral("10"), {});
        addRow(QStringLiteral("4000"), {}, {}, c.more);
        addRow(QStringLiteral("4000"), {}, QStringLiteral("10"));
        ASSERT_EQ(kanne->PostKanne(true), -12);
        EXPECT_EQ(kanne->GetCheckErrorText(-12), QString::fromUtf8(c.text));
        EXPECT_EQ(kanne->quKandeRead().recNo(), 3) << "the walk leaves the current row where it was";
        // The refused entry is still open, so it is cancelled before the next case starts a new
        // one.
        kanne->CancelKanne(true);
    }
}

// The amounts stay text on their way to addRow, so 100.0099 is not rounded through a double.
struct BalanceCase {
    const char* name;
    const char* deebet;
    const char* kreedit;
    bool window;
    int answer; // what ConfirmUnbalanced answers
    int result; // of PostKanne
    int asked;  // times ConfirmUnbalanced was asked
};

TEST_F(KannePosting, BalanceWithinAHundredthAndConsent) {
    // The limit is the same on both sides of zero: a difference of 0.0099 passes and 0.01 does
    // not. The hidden cases answer 0, which is consent, and -0.01 still gives -15, so that answer
    // must not count without a window. The case of 0.0099 with a window answers -15, so a needless
    // question would show up as a refusal.
    const BalanceCase cases[] = {
        {"0.0099 hidden", "100.0099", "100", false, 0, 0, 0},
        {"-0.0099 hidden", "100", "100.0099", false, 0, 0, 0},
        {"0.01 hidden: nobody can consent", "100.01", "100", false, 0, -15, 0},
        {"-0.01 hidden", "100", "100.01", false, 0, -15, 0},
        {"0.0099 window: not asked", "100.0099", "100", true, -15, 0, 0},
        {"0.01 window, consented", "100.01", "100", true, 0, 0, 1},
        {"0.01 window, refused", "100.01", "100", true, -15, -15, 1},
    };
    for (const BalanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new module per case starts with unbalancedAsked at 0 and without a form, even when an
        // earlier case has shown the window.
        kanne = std::make_unique<TestKanne>(zq());
        if (c.window)
            showWindow();
        kanne->unbalancedAnswer = c.answer;
        unbalancedEntry(QString::fromLatin1(c.deebet), QString::fromLatin1(c.kreedit));
        // The id is taken before posting, so that the state is read from this very header whatever
        // PostKanne does with the current one.
        const int id = kanne->HeadId();
        EXPECT_EQ(kanne->PostKanne(true), c.result);
        EXPECT_EQ(kanne->unbalancedAsked, c.asked);
        EXPECT_EQ(state(id), c.result == 0 ? 0 : 5);
        kanne->CloseKanne(true);
    }
}

// TdmKanne is created directly instead of TestKanne, so ConfirmUnbalanced is the base one and no
// test answer takes part.
TEST_F(KannePosting, AModuleWithOnlyHookPropertiesRefusesAnUnbalancedEntry) {
    // No descendant and no window: the base consent answers 0, yet the entry
    // is refused because nobody could have been asked.
    zq::journal::TdmKanne plain(zq());
    // Row checks are off so that the balance alone decides the result.
    plain.RowChecks = false;
    const int id = plain.NewKanne(0);
    for (const auto& [konto, field] : {std::pair{QStringLiteral("1200"), QStringLiteral("D_SUM")},
                                       std::pair{QStringLiteral("4000"), QStringLiteral("K_SUM")}}) {
        zq::db::QueryDataSet& rows = plain.quKandeRead();
        rows.append();
        rows.setValue(QStringLiteral("HEAD_ID"), id);
        rows.setValue(QStringLiteral("KONTO_NR"), konto);
        // Debit 50 against credit 40 leaves 10, well over the limit of a hundredth. The same sum
        // also goes into the column whose name is the field's with _VAL added.
        const QString sum = konto == QStringLiteral("1200") ? QStringLiteral("50") : QStringLiteral("40");
        rows.setValue(field, QVariant::fromValue(zq::Decimal::fromString(sum)));
        rows.setValue(field + QStringLiteral("_VAL"), QVariant::fromValue(zq::Decimal::fromString(sum)));
        rows.post();
    }
    // The base consent would agree, so the -15 that follows comes from the missing window and not
    // from the answer.
    EXPECT_EQ(plain.ConfirmUnbalanced(), 0);
    EXPECT_EQ(plain.PostKanne(true), -15);
    EXPECT_EQ(plain.GetCheckErrorText(-15), QStringLiteral("Kanne pole tasakaalus"));
    EXPECT_EQ(state(id), 5);
    // Turning the balance check off is the owner's explicit choice.
    plain.CheckBalanceOn = false;
    EXPECT_EQ(plain.PostKanne(true), 0);
    EXPECT_EQ(state(id), 0);
}

struct CashFlowCase {
    const char* name;
    QDate kuup;
    bool window;
    int result;
    int asked;
};

TEST_F(KannePosting, CashFlowGapIsQuestionedFrom2005) {
    // The entry's own date decides: the last day of 2004 passes with the same gap that is refused
    // a day later. The window changes only whether someone is asked. With one, the answer -17
    // refuses after one question; without one, the same code comes unasked.
    const CashFlowCase cases[] = {
        {"31.12.2004 window", QDate(2004, 12, 31), true, 0, 0},
        {"31.12.2004 hidden", QDate(2004, 12, 31), false, 0, 0},
        {"01.01.2005 window", QDate(2005, 1, 1), true, -17, 1},
        {"01.01.2005 hidden", QDate(2005, 1, 1), false, -17, 0},
    };
    // The demo company's books are locked up to 2025; these entries are older.
    execAsOwner(sysCentral, {QStringLiteral("DELETE FROM FIR_LUKK WHERE FIR_KOOD = 'DEMO'")});
    // The lock rows were deleted directly in the database, so the data module has to load them
    // again before it posts into 2004 and 2005.
    ASSERT_TRUE(dm->periodLocks().LoadModuleLocks());
    for (const CashFlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        kanne = std::make_unique<TestKanne>(zq());
        if (c.window)
            showWindow();
        kanne->cashFlowAnswer = -17;
        const int id = kanne->NewKanne(0);
        setKandeKuup(c.kuup);
        // Cash comes in without a cash-flow class: the cash flow is off by 80.
        addRow(QStringLiteral("1000"), QStringLiteral("80"), {});
        addRow(QStringLiteral("4000"), {}, QStringLiteral("80"));
        // Only 1000 counts as a cash account here, so its 80 stands alone. No row has a class that
        // would bring the opposite -80.
        EXPECT_EQ(kanne->Sums().RahaKontodeSumma(), zq::Decimal::fromInt(80));
        EXPECT_EQ(kanne->PostKanne(true), c.result);
        EXPECT_EQ(kanne->cashFlowAsked, c.asked);
        EXPECT_EQ(state(id), c.result == 0 ? 0 : 5);
        kanne->CloseKanne(true);
    }
    EXPECT_EQ(kanne->GetCheckErrorText(-17), QStringLiteral("Kandel ei ole rahavood tasakaalus"));
}

TEST_F(KannePosting, ACashFlowClassBalancesTheCashAccount) {
    kanne->NewKanne(0);
    // A date after 2004 keeps the cash-flow check in force, so the post succeeds because of the
    // class and not because of an early date.
    setKandeKuup(QDate(2026, 5, 4));
    addRow(QStringLiteral("1000"), QStringLiteral("80"), {});
    // The class goes on the row opposite the cash account. Its credit of 80 counts as -80, which
    // cancels the 80 on 1000. Any existing class will do, so the first one is read from the table.
    addRow(QStringLiteral("4000"), {}, QStringLiteral("80"),
           {{QStringLiteral("RVK_ID"),
             value(QStringLiteral("SELECT FIRST 1 RVK_ID FROM RV_KLASS ORDER BY RVK_ID"))}});
    EXPECT_EQ(kanne->Sums().RahavooKlassideSumma(), zq::Decimal::fromInt(-80));
    EXPECT_EQ(kanne->PostKanne(true), 0);
}

TEST_F(KannePosting, AVisibleWindowMarksAManualEntry) {
    showWindow();
    const int id = kanne->NewKanne(0);
    addRow(QStringLiteral("1200"), QStringLiteral("7"), {});
    addRow(QStringLiteral("4000"), {}, QStringLiteral("7"));
    EXPECT_EQ(kanne->PostKanne(true), 0);
    // The origin is written only because the form was visible when the entry was posted; the
    // hidden entry below gets none.
    EXPECT_EQ(headInt(id, QStringLiteral("PARITOLU")), 1);
    EXPECT_EQ(kanne->GetStateText(), QStringLiteral("KEHTIV"));
    // Hidden, an entry keeps its empty origin.
    kanne->AttachForm(nullptr);
    form.setProperty("visible", false);
    const int hidden = postedEntry();
    // The value itself is tested for NULL, because an int could not tell an empty origin from 0.
    EXPECT_TRUE(value(QStringLiteral("SELECT PARITOLU FROM KANDE_HEAD WHERE HEAD_ID = :H"),
                      {{QStringLiteral("H"), hidden}})
                    .isNull());
}

TEST_F(KannePosting, AnAccountOutOfUseStopsAWindowsPost) {
    showWindow();
    // The account's last day of use is in 2020 and the entry is dated 2026, so the row on 4000 is
    // refused with -18.
    exec({QStringLiteral("UPDATE KONTOPLAAN SET KASUTUSEL_KUNI = '2020-12-31' WHERE KONTO_NR = '4000'")});
    const int id = kanne->NewKanne(0);
    setKandeKuup(QDate(2026, 1, 5));
    addRow(QStringLiteral("1200"), QStringLiteral("7"), {});
    addRow(QStringLiteral("4000"), {}, QStringLiteral("7"));
    EXPECT_EQ(kanne->PostKanne(true), -18);
    // The same entry is still open after the refusal. That it posts now shows that -18 came from
    // the row checks.
    kanne->RowChecks = false;
    EXPECT_EQ(kanne->PostKanne(true), 0);
    EXPECT_EQ(state(id), 0);
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

TEST_F(KannePosting, NothingIsPostedIntoALockedPeriod) {
    execAsOwner(sysCentral, {QStringLiteral("UPDATE FIR_LUKK SET LUKUS_KUNI = '2025-12-31' "
                                            "WHERE FIR_KOOD = 'DEMO' AND MOODULI_ID = 0")});
    // The lock was moved directly in the database; without loading it again the module would go by
    // the dates it read earlier.
    ASSERT_TRUE(dm->periodLocks().LoadModuleLocks());
    // Both dates are tested against the lock, and its last day belongs to the locked period. The
    // first case fails by the entry date 31.12.2025, the second by the document date alone, and
    // 1.1.2026 is the first day that passes.
    const struct {
        QDate kanne, dok;
        bool posted;
    } cases[] = {{QDate(2025, 12, 31), QDate(2026, 1, 2), false},
                 {QDate(2026, 1, 2), QDate(2025, 11, 30), false},
                 {QDate(2026, 1, 1), QDate(2026, 1, 1), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kanne.toString(Qt::ISODate).toStdString());
        const int id = kanne->NewKanne(0);
        kanne->quKandeHead().edit();
        kanne->quKandeHead().setValue(QStringLiteral("KANDE_KUUP"), c.kanne);
        kanne->quKandeHead().setValue(QStringLiteral("DOK_KUUP"), c.dok);
        kanne->quKandeHead().post();
        addRow(QStringLiteral("1200"), QStringLiteral("3"), {});
        addRow(QStringLiteral("4000"), {}, QStringLiteral("3"));
        if (c.posted) {
            EXPECT_EQ(kanne->PostKanne(true), 0);
        } else {
            // A locked period is reported by an exception, not a code, so any return from
            // PostKanne is a failure here, a negative one too.
            try {
                kanne->PostKanne(true);
                ADD_FAILURE() << "posted into a locked period";
            } catch (const zq::util::EZQError& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("lukustatud"))) << e.message().toStdString();
            }
        }
        // The exception must leave nothing half posted: the header is still in state 5.
        EXPECT_EQ(state(id), c.posted ? 0 : 5);
        kanne->CloseKanne(true);
    }
}

} // namespace
} // namespace zq::test

namespace zq::test {
namespace {

struct PartnerCase {
    const char* name;
    const char* partNimi;
    const char* kulu; // the cost row beside 24 of input VAT
    const char* riik; // RIIGI_KOOD of the VAT row
    bool window;
    QList<QPair<zq::util::DialogAnswer, const char*>> answers;
    int result;
    int allkonto = 0; // of the supplier row on 2000
};

TEST_F(KannePosting, PartnerAndInputVatWarningsOfAWindowsPost) {
    using zq::util::DialogAnswer;
    // The account and the rate must exist before the rows are added, because KONTO_NR and KM_KOOD
    // in the rows are foreign keys.
    exec(
        {QStringLiteral(
             "INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD) VALUES ('21162', 'Sisendkäibemaks', "
             "'AKT')"),
         QStringLiteral("INSERT INTO KM_MAARAD (KM_ID, KOOD, KM_NIMI, RIIGI_KOOD, MAAR) VALUES (900, 'KM24', "
                        "'Käibemaks 24%', 'EE', 24)")});
    // An answer of No ends the post with -2 and Yes lets it go on. The known partner is found
    // although its name is in lower case, so the next question is reached: 24 of VAT is more than
    // the cost of 10. The same 24 over 10 raises no question when the VAT row is Finnish or the
    // window is hidden. With a sub-account on the supplier row, the unknown partner brings the
    // question about the country instead.
    const PartnerCase cases[] = {
        {"no partner, declined", "", "100", "EE", true, {{DialogAnswer::No, "Kande partner määramata!"}}, -2},
        {"unknown partner, accepted",
         "Tundmatu OÜ",
         "100",
         "EE",
         true,
         {{DialogAnswer::Yes, "Ei leia kande partneri vastet 'Tundmatu OÜ'!"}},
         0},
        {"known partner, VAT above the cost, declined",
         "lõuna logistika as",
         "10",
         "EE",
         true,
         {{DialogAnswer::No, "Sisendkäibemaksu summa on suurem ostusummast"}},
         -2},
        {"foreign VAT row", "", "10", "FI", true, {}, 0},
        {"one supplier sub-account, no partner found",
         "Keegi Muu OÜ",
         "100",
         "EE",
         true,
         {{DialogAnswer::No, "Kande partneri asukohariik määramata!"}},
         -2,
         3},
        {"hidden window", "", "10", "EE", false, {}, 0},
    };
    for (const PartnerCase& c : cases) {
        SCOPED_TRACE(c.name);
        kanne = std::make_unique<TestKanne>(zq());
        if (c.window)
            showWindow();
        // Answers are queued before the post, each with the text of the question it belongs to,
        // because PostKanne asks while it runs.
        for (const auto& [answer, text] : c.answers)
            dialogs.Answer(answer, QString::fromUtf8(text));
        const int id = kanne->NewKanne(0);
        kanne->quKandeHead().edit();
        kanne->quKandeHead().setValue(QStringLiteral("PART_NIMI"), QString::fromUtf8(c.partNimi));
        kanne->quKandeHead().post();
        const QString kulu = QString::fromLatin1(c.kulu);
        addRow(QStringLiteral("5000"), kulu, {});
        addRow(QStringLiteral("21162"), QStringLiteral("24"), {},
               {{QStringLiteral("KM_KOOD"), QStringLiteral("KM24")},
                {QStringLiteral("RIIGI_KOOD"), QString::fromLatin1(c.riik)}});
        QVariantMap supplier;
        // A sub-account of 0 means none, and the column is then left out rather than set to 0.
        if (c.allkonto)
            supplier.insert(QStringLiteral("ALLKONTO_NR"), c.allkonto);
        // The supplier's credit is the cost plus the VAT, 124 or 34, so the entry balances and no
        // balance refusal hides the partner result.
        addRow(QStringLiteral("2000"), {},
               (zq::Decimal::fromString(kulu) + zq::Decimal::fromInt(24)).toString(), supplier);
        EXPECT_EQ(kanne->PostKanne(true), c.result);
        EXPECT_EQ(dialogs.Problems(), QStringList());
        EXPECT_EQ(state(id), c.result == 0 ? 0 : 5);
        kanne->CloseKanne(true);
    }
}

TEST_F(KannePosting, AttachingTheSameWindowTwiceKeepsItsLists) {
    kanne->NewKanne(0);
    showWindow();
    EXPECT_TRUE(kanne->quDokTyyp().isActive());
    EXPECT_TRUE(kanne->quValuuta().isActive());
    // Moving off the first row makes a reopened list noticeable: it would stand on the first row
    // again, and recNo would differ after the second AttachForm.
    kanne->quDokTyyp().next();
    const int row = kanne->quDokTyyp().recNo();
    kanne->AttachForm(&form);
    EXPECT_EQ(kanne->quDokTyyp().recNo(), row);
    EXPECT_EQ(kanne->AttachedForm(), &form);
    EXPECT_TRUE(kanne->IsFormVisible());
    // Visibility is read from the form at each call, so hiding it needs no new AttachForm.
    form.setProperty("visible", false);
    EXPECT_FALSE(kanne->IsFormVisible());
}

// The entry window's currencies are the company's own, those STORE_VAL
// took in; the central list does not reach it.
TEST_F(KannePosting, TheCurrencyListIsTheCompanys) {
    // The currency is stored before the window is attached, because attaching is what opens the
    // list.
    exec({QStringLiteral("EXECUTE PROCEDURE STORE_VAL('XAU', 'Kuld', NULL, 0.01, NULL)")});
    kanne->NewKanne(0);
    showWindow();
    zq::db::QueryDataSet& valuutad = kanne->quValuuta();
    ASSERT_TRUE(valuutad.isActive());
    // The list reads in the module's own transaction, that is, in the company database where the
    // entry lives.
    EXPECT_EQ(valuutad.transaction(), &kanne->trKanne());
    ASSERT_TRUE(valuutad.locate(QStringLiteral("VAL_KOOD"), QStringLiteral("XAU")));
    // The name in the list is put together from the code, two spaces and the currency's name.
    EXPECT_EQ(valuutad.value(QStringLiteral("NIMI")).toString(), QStringLiteral("XAU  Kuld"));
    kanne->CancelKanne(true);
}

} // namespace
} // namespace zq::test
