// The jobs over overdue debts and the count of document rows from the
// company menu: the date asked for the problem-account move (today refused,
// yesterday run), the confirmations, and the four-line count message.

#include "tests/finance/shell/finance_shell_fixture.h"

#include "core/util/format_settings.h"
#include "finance/shell/main_menu_debtjobs.h"

#include <QAction>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using namespace zq::test;
using zq::util::DialogAnswer;
using zq::util::RecordedDialog;

namespace {

class DebtJobsMenuTest : public FinanceMenuTest {
protected:
    QString day(int offset) const {
        return QDate::currentDate().addDays(offset).toString(zq::util::getFormatSettings().shortDateFormat);
    }
    QStringList inputDefaults() const {
        QStringList values;
        for (const RecordedDialog& r : dialogs.Recorded())
            if (r.kind == RecordedDialog::Kind::Input)
                values << r.initialValue;
        return values;
    }
};

TEST_F(DebtJobsMenuTest, TheProblemMoveRefusesTodayAndRunsToYesterday) {
    QAction* action = window->findMenuAction(QStringLiteral("Võlgade probleemseks kandmine"));
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->isVisible()) << "hidden once the window is built";

    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Kanname võlad probleemseteks?"));
    action->trigger();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(inputDefaults(), QStringList()) << "no date is asked after Cancel";

    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Kanname võlad probleemseteks?"))
        .answerInput(day(0), QStringLiteral("Sisestage kuupäev milleni arvutada"))
        .answerInput(QStringLiteral("31.02.2026"), QStringLiteral("Sisestage kuupäev milleni arvutada"))
        .answerInput(day(-1), QStringLiteral("Sisestage kuupäev milleni arvutada"));
    // The demo's four stock invoices of March 2025 are overdue since then:
    // their move falls into the locked year, which the pass reports for
    // each and, as answered, goes on past.
    for (int i = 0; i < 4; ++i)
        dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Periood kuni 31.12.2025 on lukustatud"));
    action->trigger();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Ei saa tulevikku arvutada!")});
    // Today is refused and yesterday proposed again; a text that is no date
    // is asked again as typed.
    EXPECT_EQ(inputDefaults(), (QStringList{day(-1), day(-1), QStringLiteral("31.02.2026")}));
}

TEST_F(DebtJobsMenuTest, PenaltyInterestIsConfirmedFirst) {
    QAction* action = window->findMenuAction(QStringLiteral("Viiviste arvutus"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isVisible());
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Arvutame ületähtaegsetele võlgadele viivised?"));
    action->trigger();
    EXPECT_EQ(dialogs.Problems(), QStringList());
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

TEST_F(DebtJobsMenuTest, TheCountOfDocumentRowsShowsTheThreeCounts) {
    QAction* action = window->findMenuAction(QStringLiteral("Loenda dokumendiread"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isVisible()) << "the demo has few entry heads";
    action->trigger();
    const auto count = [&](const char* column) {
        return selectAsOwner(sysFirma, QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM LOENDA_DOK_READ_3")
                                           .arg(QString::fromLatin1(column)))
            .toInt();
    };
    EXPECT_GT(count("SEE_KUU_COUNT") + count("EELM_KUU_COUNT") + count("VAREM_COUNT"), 0)
        << "the demo's entries have rows";
    EXPECT_EQ(dialogs.Messages(),
              QStringList{
                  DokumendiReadText(count("SEE_KUU_COUNT"), count("EELM_KUU_COUNT"), count("VAREM_COUNT"))});
}

TEST(DokumendiReadText, FourLinesSeparatedByCrLf) {
    struct {
        int see, eelm, varem;
        const char* text;
    } cases[] = {
        {0, 0, 0, "Lisandunud dokumendiridu:\r\nSee kuu: 0\r\nEelmine kuu: 0\r\nVarem kokku: 0"},
        {12, 3, 4567, "Lisandunud dokumendiridu:\r\nSee kuu: 12\r\nEelmine kuu: 3\r\nVarem kokku: 4567"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DokumendiReadText(c.see, c.eelm, c.varem), QString::fromUtf8(c.text));
}

} // namespace
