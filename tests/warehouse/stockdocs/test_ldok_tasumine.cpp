// A confirmed purchase invoice's debt into the payment orders: the demo's
// invoice of Kontoriabi OÜ goes in once and is then already in payment; a
// draft, a sales invoice, a user without the administrator role, an entry
// without a reference on the supplier's sub-account, a supplier without a
// sub-account and a debt that differs from the invoice are refused with
// their reasons, and nothing is written for them.

#include "tests/warehouse/stockdocs/ldok_fixture.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::util::DialogAnswer;

// Tests how a supplier's invoice becomes a payment order through the engine's CanAlgataTasumine,
// which tells whether payment may start, and AlgataTasumine, which asks the user and writes the
// order. The fixture finds the demo invoice, opens it and reads the supplier's payment orders back
// as one text, so that "nothing written" is simply an empty text. One test follows the accepted
// path through No, Yes and a second start. A parameterised test spoils the demo data in one way
// per case and expects the matching refusal, and the last test tries a sales invoice.
const char* const kAdded = "Makse maksekorralduste nimekirja lisatud ja ootab panka edastamist.";

class LDokTasumine : public LDokTest {
protected:
    // Looks the invoice up by the supplier's own document number, as its id is not fixed here;
    // callers check that the id is above 0 before they open it.
    int demoInvoice() {
        return value(QStringLiteral("SELECT L_DOK_HEAD_ID FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'OSA' AND "
                                    "DOK_TEG_NR = 'KA-4050'"))
            .toInt();
    }
    // "state sum document" of the supplier's payment orders.
    QString payments() {
        // LIST joins the orders into one text and gives NULL when there are none, which reads as
        // an empty string. The LEFT JOIN keeps an order without a detail row, shown with "-" and
        // 0. One order for the demo invoice reads "0 124.00 KA-4050 124.00": state, sum, document
        // and the amount paid on it.
        return value(QStringLiteral(
                         "SELECT LIST(X, ' | ') FROM (SELECT M.MAKSE_SEISUND || ' ' || CAST(M.SUMMA AS "
                         "NUMERIC(18,2)) || ' ' || COALESCE(D.DOK_TEG_NR, '-') || ' ' || "
                         "COALESCE(CAST(D.DOK_TASUDA "
                         "AS NUMERIC(18,2)), 0) AS X FROM MAKSED_EXP M LEFT JOIN MAKSED_EXP_DET D ON "
                         "D.MAKSED_EXP_ID = M.MAKSED_EXP_ID WHERE M.PART_ID = 4 ORDER BY M.MAKSED_EXP_ID)"))
            .toString();
    }
    // The type is selected before the document is opened. A failed ASSERT leaves only this helper,
    // not the test that called it.
    void open(int id, const char* type) {
        selectType(type);
        ASSERT_EQ(engine->OpenDok(id), 0);
    }
};

TEST_F(LDokTasumine, TheDemoInvoiceGoesIntoThePaymentOrdersOnce) {
    const int id = demoInvoice();
    ASSERT_GT(id, 0);
    open(id, "OSA");
    // Starts as true so that the check below proves the call itself cleared it.
    bool rights = true;
    QString message;
    ASSERT_TRUE(engine->CanAlgataTasumine(rights, message)) << message.toStdString();
    EXPECT_FALSE(rights);

    // No: nothing asked again, nothing written, nothing to show.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Algatame tasumise summas 124,00 EUR ?"));
    // Declining gives 0 just as a refusal does; the empty message is what tells the two apart.
    EXPECT_EQ(engine->AlgataTasumine(message), 0);
    EXPECT_EQ(message, QString());
    EXPECT_EQ(payments(), QString());

    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Algatame tasumise summas 124,00 EUR ?"));
    EXPECT_NE(engine->AlgataTasumine(message), 0);
    EXPECT_EQ(message.toStdString(), kAdded);
    EXPECT_EQ(dialogs.Messages().last().toStdString(), kAdded);
    EXPECT_EQ(payments().toStdString(), "0 124.00 KA-4050 124.00");

    // The second start finds the debt in payment and asks nothing.
    EXPECT_EQ(engine->AlgataTasumine(message), 0);
    // A repeated start is refused with a reason, and the unchanged payments text shows that no
    // second order was added.
    EXPECT_EQ(message.toStdString(), "Arve on juba maksmisel.");
    EXPECT_EQ(payments().toStdString(), "0 124.00 KA-4050 124.00");
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

struct Refusal {
    const char* name;
    // Changes to the demo before the invoice is opened.
    QStringList setup;
    // The expected value of the rights flag, which sets a missing role apart from refusals that
    // lie in the document or its entry.
    bool rightsProblem;
    const char* message;
};

// Joins the payment helpers with gtest's parameter interface, so each Refusal runs as a test on a
// fixture of its own.
class LDokTasumineRefusal : public LDokTasumine, public ::testing::WithParamInterface<Refusal> {};

TEST_P(LDokTasumineRefusal, RefusedWithItsReasonAndNothingWritten) {
    const Refusal& c = GetParam();
    const int id = demoInvoice();
    ASSERT_GT(id, 0);
    // The ID value is passed along with the whole list, and each setup statement has a place for
    // it. That is why the delete of the sub-account carries ":ID > 0", which is true for any id
    // that passed the check above. The role case changes no data and skips this.
    if (!c.setup.isEmpty())
        execAsOwner(sysFirma, c.setup, {{QStringLiteral("ID"), id}});
    open(id, "OSA");
    // This case is recognised by its name, so renaming it in the list below would quietly drop its
    // setup.
    if (QString::fromLatin1(c.name) == QLatin1String("role"))
        engine->AdminRoleName = QStringLiteral("PEAKASUTAJA");
    bool rights = false;
    QString message;
    const bool can = engine->CanAlgataTasumine(rights, message);
    EXPECT_EQ(rights, c.rightsProblem);
    // The first check may still say yes for a problem that only shows when payment starts. Its
    // message is compared only if it refuses, while AlgataTasumine must refuse in every case.
    if (!can) {
        EXPECT_EQ(message.toStdString(), c.message);
    }
    EXPECT_EQ(engine->AlgataTasumine(message), 0);
    EXPECT_EQ(message.toStdString(), c.message);
    EXPECT_EQ(payments(), QString());
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

// Finds the invoice's ledger entry. It is appended to the statements that change entry rows and
// brings their :ID place with it.
const QString kEntry = QStringLiteral("(SELECT KANDE_HEAD_ID FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID)");

// The invoice is for 124.00. Setting the credit on account 2000 to 100 makes the debt differ from
// it, and setting it to 0 leaves no debt to pay; these two end in different messages.
INSTANTIATE_TEST_SUITE_P(
    Cases, LDokTasumineRefusal,
    ::testing::Values(
        Refusal{"draft",
                {QStringLiteral("UPDATE L_DOK_HEAD SET STATE = 5 WHERE L_DOK_HEAD_ID = :ID")},
                false,
                "Dokument ei ole kinnitatud seisus. Kinnita dokument enne maksmist."},
        Refusal{"role", {}, true, "Kasutajaõigused puuduvad."},
        Refusal{"no reference on the sub-account",
                {QStringLiteral("UPDATE KANDE_READ SET ARVE_ID = NULL WHERE HEAD_ID = ") + kEntry},
                false,
                "Ei leia arveviidet, kontrolli konteeringuskeemi."},
        Refusal{"supplier without a sub-account",
                {QStringLiteral("DELETE FROM PART_AK_VAST WHERE PART_ID = 4 AND :ID > 0")},
                false,
                "Ei leia partneri '4' allkontot."},
        Refusal{
            "debt differs from the invoice",
            {QStringLiteral("UPDATE KANDE_READ SET K_SUM = 100, K_SUM_VAL = 100 WHERE KONTO_NR = '2000' AND "
                            "HEAD_ID = ") +
             kEntry},
            false,
            "Arve võlasumma (124,00) erineb raamatupidamise võlasaldost (100,00).\r\n"
            "Kasuta maksmiseks raamatupidamismooduli vahendeid ja kontrolli konteeringukirjeldust."},
        Refusal{"already paid",
                {QStringLiteral("UPDATE KANDE_READ SET K_SUM = 0, K_SUM_VAL = 0 WHERE KONTO_NR = '2000' AND "
                                "HEAD_ID = ") +
                 kEntry},
                false,
                "Ei leia võlasaldot. Arve on kas juba tasutud, või ei ole võlana üles võetud?"}),
    [](const ::testing::TestParamInfo<Refusal>& p) {
        // Test names may hold only letters, digits and underscores, so "already paid" becomes
        // "already_paid"; the names must also stay unique after the change.
        QString name = QString::fromLatin1(p.param.name);
        name.replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char('-'), QLatin1Char('_'));
        return name.toStdString();
    });

TEST_F(LDokTasumine, ASalesInvoiceIsNoDebtOfTheCompany) {
    const int id =
        value(QStringLiteral("SELECT L_DOK_HEAD_ID FROM L_DOK_HEAD WHERE TEH_LIIK_KOOD = 'MYA' AND "
                             "DOK_TEG_NR = 'A-1001'"))
            .toInt();
    ASSERT_GT(id, 0);
    open(id, "MYA");
    bool rights = true;
    QString message;
    // The refusal rests on the kind of document: the rights flag comes back false, so no role is
    // missing.
    EXPECT_FALSE(engine->CanAlgataTasumine(rights, message));
    EXPECT_FALSE(rights);
    EXPECT_EQ(message.toStdString(), "Dokument ei ole võladokument, ei ole midagi maksta.");
}

} // namespace
} // namespace zq::test
