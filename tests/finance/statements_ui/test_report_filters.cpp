// The conditions dialogs of the day book and the trial balance, driven with
// real key and mouse events offscreen: what they remember between runs,
// what they refuse with which message, and the run that asks again when a
// value does not convert.

#include "finance/statements_ui/fmpaevaraamat.h"
#include "finance/statements_ui/fmpeafil.h"
#include "finance/statements_ui/report_param_memory.h"
#include "finance/statements_ui/reportruns.h"
#include "tests/finance/statements/small_journal.h"

#include "core/util/format_settings.h"
#include "core/util/inifile.h"
#include "core/util/scripted_user_dialogs.h"
#include "finance/statements/dmpaevaraamat.h"
#include "ledger/maindata/dates.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using namespace zq::statements;

// Drives the report condition dialogs through typed keys and clicks and checks what survives to
// the next dialog. The fixture points ZQ_INI at a file in its own folder, so remembered values
// start empty in each test and are shared by the dialogs inside it. Most tests build a dialog with
// remembering(), fill it with type() and finish with pressOk(), then look at a second dialog, the
// ini file or the messages collected in dialogs. The last test lets RunPaevaraamat show the dialog
// itself, so its answers have to be prepared before the run starts.
class ReportFilters : public ::testing::Test {
protected:
    // Runs after the members are constructed, so folder already exists, but also after set and
    // dialogs were built: nothing they do in their constructors sees this ZQ_INI.
    void SetUp() override { qputenv("ZQ_INI", folder.file(QStringLiteral("zqini.ini")).toUtf8()); }
    // The variable belongs to the whole process; left set, it would carry this test's path into
    // whatever test runs next.
    void TearDown() override { qunsetenv("ZQ_INI"); }

    // The memory of a filter whose values are remembered (apart from the
    // other reports unless told otherwise) as the two boxes say.
    const TReportParamMemory* remembering(bool separately = true) {
        // Both boxes are set again at each call, and memory keeps pointers to them. A test that
        // wants a box off has to change it after calling remembering(), and the next call turns
        // save back on.
        save.setChecked(true);
        apart.setChecked(separately);
        return &memory;
    }
    // Selecting the old text first makes the typed keys replace it. An empty text sends no keys at
    // all, so the field then keeps whatever it held and is not cleared.
    static void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Shows the dialog and presses OK; true when it closed accepted.
    static bool pressOk(QDialog& dialog) {
        // The result is preset so that an earlier acceptance cannot be read as this one. The
        // dialog is shown without exec(), so the click is handled before mouseClick returns and
        // the result can be read on the next line; a refusal leaves it at Rejected.
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btOk")), Qt::LeftButton);
        return dialog.result() == QDialog::Accepted;
    }

    // The order of the members matters because they are destroyed in reverse: scope goes before
    // the dialogs it refers to, and memory before the two boxes whose addresses it was given.
    TempFolder folder;
    WindowServicesSet set;
    zq::util::ScriptedUserDialogs dialogs;
    zq::util::UserDialogsScope scope{dialogs};
    QCheckBox save, apart;
    TPreferenceParamMemory memory{nullptr, QStringLiteral("cbPaevaraamat"),
                                  QStringLiteral("cbPaevaraamatEraldi"), &save, &apart};
};

// The first dialog is destroyed at the end of the inner block, before the second is built, so the
// values can reach the second one only through the store.
TEST_F(ReportFilters, DayBookConditionsAreRememberedForTheNextRun) {
    {
        TfmPaeFil filter(set.services, nullptr, QStringLiteral("Päevaraamatu tingimused"), remembering());
        // A null list means that no values are handed in, so the dialog takes the remembered ones;
        // on this first run there are none yet.
        filter.LoadParams(nullptr);
        type(child<QLineEdit>(filter, QStringLiteral("edP_KUUP_ALG")), QStringLiteral("01.01.2026"));
        type(child<QLineEdit>(filter, QStringLiteral("edP_KANDE_NR_ALG")), QStringLiteral("12"));
        type(child<QLineEdit>(filter, QStringLiteral("ed_P_DOK_TYYP")), QStringLiteral("memo"));
        QTest::mouseClick(child<QRadioButton>(filter, QStringLiteral("rbOrderNr")), Qt::LeftButton);
        QTest::mouseClick(child<QCheckBox>(filter, QStringLiteral("cbP_KM_KOOD_NULL")), Qt::LeftButton);
        ASSERT_TRUE(pressOk(filter));
    }
    TfmPaeFil again(set.services, nullptr, QStringLiteral("Päevaraamatu tingimused"), remembering());
    again.LoadParams(nullptr);
    EXPECT_EQ(child<QLineEdit>(again, QStringLiteral("edP_KUUP_ALG"))->text(), QStringLiteral("01.01.2026"));
    EXPECT_EQ(child<QLineEdit>(again, QStringLiteral("edP_KANDE_NR_ALG"))->text(), QStringLiteral("12"));
    // Typed as "memo" above: the condition comes back in capitals, so the comparison is with the
    // converted text and not with the keys sent.
    EXPECT_EQ(child<QLineEdit>(again, QStringLiteral("ed_P_DOK_TYYP"))->text(), QStringLiteral("MEMO"));
    EXPECT_EQ(again.orderIndex(), 1);
    EXPECT_TRUE(child<QCheckBox>(again, QStringLiteral("cbP_KM_KOOD_NULL"))->isChecked());

    // Another report shares nothing with a report kept apart, and "Puhasta"
    // puts every control back to its default.
    TfmPeaFilVal other(set.services, nullptr, QStringLiteral("KAIBEANDMIK"),
                       QStringLiteral("Käibeandmiku tingimused"), remembering());
    other.LoadParams(nullptr);
    EXPECT_TRUE(child<QLineEdit>(other, QStringLiteral("edP_KUUP_ALG"))->text().isEmpty());
    again.show();
    QTest::mouseClick(child<QPushButton>(again, QStringLiteral("btPuhasta")), Qt::LeftButton);
    EXPECT_TRUE(child<QLineEdit>(again, QStringLiteral("edP_KUUP_ALG"))->text().isEmpty());
    EXPECT_FALSE(child<QCheckBox>(again, QStringLiteral("cbP_KM_KOOD_NULL"))->isChecked());
}

// A date keyword typed as a condition (the trial balance up to "TANA") is
// remembered as the keyword and comes back as the date it means on the day
// of the next run; a fixed date stays the date typed.
TEST_F(ReportFilters, DateKeywordsAreRememberedAsKeywordsAndFixedDatesAsDates) {
    // The expected text is worked out from the keyword with today's date, since a date written
    // into the test would hold on one day only.
    const auto shownDate = [](const QString& keyword) {
        zq::ledger::TRelativeDate rel;
        zq::ledger::ParseRelativeDate(rel, keyword);
        return zq::ledger::RelativeDateText(rel, true, QDate::currentDate());
    };
    // The stored form is in capitals whatever was typed: "tana-3" is kept as "TANA-3". The other
    // rows are stored exactly as typed.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"TANA", "TANA"},
        {"tana-3", "TANA-3"},
        {"EILE", "EILE"},
        {"KUU_LOPP", "KUU_LOPP"},
        {"EELM_AASTA_ALGUS+1", "EELM_AASTA_ALGUS+1"},
        {"05.12.2026", "05.12.2026"},
    };
    const QString ini = folder.file(QStringLiteral("zqini.ini"));
    // The cases share one ini file, so from the second on the dialog opens with the values of the
    // case before; type() replaces them.
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        const QString stored = QString::fromUtf8(c.stored);
        // A first character that is a digit marks a plain date: "05.12.2026" must be shown as it
        // is stored, while "EILE" must be shown as the date that shownDate() gives. The typed text
        // must not be empty, as front() needs a character.
        const bool fixed = typed.front().isDigit();
        {
            TfmPeaFilVal filter(set.services, nullptr, QStringLiteral("KAIBEANDMIK"),
                                QStringLiteral("Käibeandmiku tingimused"), remembering());
            filter.LoadParams(nullptr);
            filter.show();
            filter.activateWindow();
            // Focus events are sent only in an active window. Without this wait, moving the focus
            // to another edit below might not count as leaving the date edit, and the keyword
            // would stay as typed.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&filter));
            // The trial balance refuses OK without a start date, so one is filled in although the
            // case is about the end date.
            type(child<QLineEdit>(filter, QStringLiteral("edP_KUUP_ALG")), QStringLiteral("01.12.2026"));
            type(child<QLineEdit>(filter, QStringLiteral("ed_P_KUUP_LOPP")), typed);
            child<QLineEdit>(filter, QStringLiteral("edP_KONTO_ALG"))
                ->setFocus(); // leaving the edit completes it
            EXPECT_EQ(child<QLineEdit>(filter, QStringLiteral("ed_P_KUUP_LOPP"))->text(),
                      fixed ? stored : shownDate(stored))
                << c.typed;
            ASSERT_TRUE(pressOk(filter));
        }
        // The file is read directly after OK, which shows the stored form itself; a second dialog
        // would show the keyword already turned into a date.
        zq::util::TUTF8IniFile file(ini);
        EXPECT_EQ(file.ReadString(QStringLiteral("KAIBEANDMIK"), QStringLiteral("LOPUKUUPAEV"), QString()),
                  stored);
        EXPECT_EQ(file.ReadString(QStringLiteral("KAIBEANDMIK"), QStringLiteral("ALGUSKUUPAEV"), QString()),
                  QStringLiteral("01.12.2026"));

        TfmPeaFilVal again(set.services, nullptr, QStringLiteral("KAIBEANDMIK"),
                           QStringLiteral("Käibeandmiku tingimused"), remembering());
        again.LoadParams(nullptr);
        EXPECT_EQ(child<QLineEdit>(again, QStringLiteral("ed_P_KUUP_LOPP"))->text(),
                  fixed ? stored : shownDate(stored))
            << c.typed;
        QStringList values;
        // The edit shows a date here, yet the saved line must still carry the keyword: for "TANA"
        // the edit holds today's date and the list holds LOPUKUUPAEV=TANA.
        again.SaveParams(&values);
        EXPECT_TRUE(values.contains(QStringLiteral("LOPUKUUPAEV=") + stored))
            << values.join(u' ').toStdString();

        // A date typed over the keyword's date is a fixed date again.
        if (!fixed) {
            again.show();
            again.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&again));
            type(child<QLineEdit>(again, QStringLiteral("ed_P_KUUP_LOPP")), QStringLiteral("24.12.2026"));
            // Cleared so that the line looked for can come only from the second save. The focus
            // has not left the edit since the typing, so the new date has to replace the keyword
            // without that.
            values.clear();
            again.SaveParams(&values);
            EXPECT_TRUE(values.contains(QStringLiteral("LOPUKUUPAEV=24.12.2026")))
                << values.join(u' ').toStdString();
        }
    }
}

TEST_F(ReportFilters, NothingIsRememberedWithoutThePreference) {
    {
        TfmPaeFil filter(set.services, nullptr, QString(), remembering());
        // Has to come after remembering(), which has just ticked the box; the dialog asks the
        // memory later, at LoadParams and at OK.
        save.setChecked(false);
        filter.LoadParams(nullptr);
        type(child<QLineEdit>(filter, QStringLiteral("edKoostaja")), QStringLiteral("MARI"));
        ASSERT_TRUE(pressOk(filter));
    }
    // This call ticks save again, so reading is allowed the second time. The empty field therefore
    // shows that the first run wrote nothing, not merely that the second did not look.
    TfmPaeFil again(set.services, nullptr, QString(), remembering());
    again.LoadParams(nullptr);
    EXPECT_TRUE(child<QLineEdit>(again, QStringLiteral("edKoostaja"))->text().isEmpty());
}

TEST_F(ReportFilters, DialogRefusesDatesWithTheirMessageAndStaysOpen) {
    // An empty message means that OK must be accepted. The creation text is typed only into the
    // day book, and an empty start or creation leaves its field untouched.
    struct Case {
        const char* name;
        bool dayBook;
        QString start;
        QString creation;
        QString message;
    };
    // The first and last rows both lack a start date: the trial balance refuses that, the day book
    // accepts it. The other two give text that is no date, such as day 32 of month 13.
    const Case cases[] = {
        {"trial balance without start", false, QString(), QString(),
         QStringLiteral("Muutuja 'alguskuupäev' väärtustamine on kohustuslik!")},
        {"trial balance bad start", false, QStringLiteral("32.13.2026"), QString(),
         QStringLiteral("Muutuja 'alguskuupäev' ei ole sobiv kuupäev!")},
        {"day book bad creation date", true, QString(), QStringLiteral("x1"),
         QStringLiteral("Muutuja 'Koostamise vahemiku alguskuupäev' ei ole sobiv kuupäev!")},
        {"day book without dates", true, QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TfmBaasFil> filter;
        if (c.dayBook) {
            auto f = std::make_unique<TfmPaeFil>(set.services, nullptr, QString(), remembering());
            type(child<QLineEdit>(*f, QStringLiteral("edKoostAlgus")), c.creation);
            filter = std::move(f);
        } else {
            filter = std::make_unique<TfmPeaFilVal>(set.services, nullptr, QStringLiteral("KAIBEANDMIK"),
                                                    QString(), remembering());
        }
        type(child<QLineEdit>(*filter, QStringLiteral("edP_KUUP_ALG")), c.start);
        // Messages pile up over the whole loop, so each refusal is measured against the count
        // before it: the three refused cases take it from 0 to 1, 1 to 2 and 2 to 3. Exactly one
        // new message is allowed for each.
        const qsizetype before = dialogs.Messages().size();
        const bool accepted = pressOk(*filter);
        EXPECT_EQ(accepted, c.message.isEmpty());
        if (!c.message.isEmpty()) {
            ASSERT_EQ(dialogs.Messages().size(), before + 1);
            EXPECT_EQ(dialogs.Messages().last(), c.message);
            EXPECT_EQ(dialogs.Recorded().last().caption, QStringLiteral("Viga"));
            EXPECT_TRUE(filter->isVisible());
        }
    }
}

TEST_F(ReportFilters, GeneralLedgerNeedsAnAccountTheTrialBalanceDoesNot) {
    TfmPeaFil ledger(set.services, nullptr, QStringLiteral("PEARAAMAT"), QString(), remembering());
    // The start date is filled in so that its absence cannot be the reason for the refusal; what
    // remains missing is the account condition.
    type(child<QLineEdit>(ledger, QStringLiteral("edP_KUUP_ALG")), QStringLiteral("01.01.2026"));
    EXPECT_FALSE(pressOk(ledger));
    EXPECT_EQ(dialogs.Messages().last(), QStringLiteral("Kontotingimuse määramine on kohustuslik"));
    TfmPeaFilVal trial(set.services, nullptr, QStringLiteral("KAIBEANDMIK"), QString(), remembering());
    type(child<QLineEdit>(trial, QStringLiteral("edP_KUUP_ALG")), QStringLiteral("01.01.2026"));
    EXPECT_TRUE(pressOk(trial));
}

// The same box is clicked twice: the currency edit must be disabled by the first click and enabled
// again by the second, so its state follows the box in both directions.
TEST_F(ReportFilters, SeparatedCurrenciesDisableTheCurrencyChoice) {
    TfmPeaFilVal filter(set.services, nullptr, QStringLiteral("KAIBEANDMIK"), QString());
    filter.show();
    QTest::mouseClick(child<QCheckBox>(filter, QStringLiteral("cbValEraldi")), Qt::LeftButton);
    EXPECT_FALSE(child<QLineEdit>(filter, QStringLiteral("ed_P_VAL_KOOD"))->isEnabled());
    EXPECT_FALSE(child<QToolButton>(filter, QStringLiteral("btOtsiValuuta"))->isEnabled());
    QTest::mouseClick(child<QCheckBox>(filter, QStringLiteral("cbValEraldi")), Qt::LeftButton);
    EXPECT_TRUE(child<QLineEdit>(filter, QStringLiteral("ed_P_VAL_KOOD"))->isEnabled());
}

TEST_F(ReportFilters, RunShowsTheFilterAgainWhileAValueDoesNotConvert) {
    SmallJournal journal(folder);
    TReportRunContext context{set.services, journal.db};
    context.cbPaevaraamat = &save;
    context.cbPaevaraamatEraldi = &apart;
    save.setChecked(true);
    apart.setChecked(true);
    // One text for each showing. The last one has to convert, because no further answer is
    // prepared after it and another showing would wait with nobody to close it.
    QStringList typed = {QStringLiteral("abc"), QStringLiteral("7x"), QStringLiteral("2")};
    QStringList seenBefore;
    // Each showing of the filter gets the next text; a refused one brings it back.
    std::function<void()> answerNext = [&] {
        whenModal([&](QWidget* modal) {
            auto& f = *static_cast<QDialog*>(modal);
            // Read before the new text goes in, so it records what the run put back: the first
            // showing holds nothing, the second "abc", the third "7x".
            seenBefore << child<QLineEdit>(f, QStringLiteral("edP_KANDE_NR_ALG"))->text();
            type(child<QLineEdit>(f, QStringLiteral("edP_KANDE_NR_ALG")), typed.takeFirst());
            // The next answer is prepared before OK is pressed, so it is waiting when the filter
            // returns. takeFirst() has already removed the current text, so after "2" the list is
            // empty and the chain ends.
            if (!typed.isEmpty())
                answerNext();
            pressOk(f);
        });
    };
    // Must precede the run, which does not return until its modal dialog has been answered.
    answerNext();
    TfmPaevaraamat* window = RunPaevaraamat(context);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(dialogs.Messages(), (QStringList{QStringLiteral("'abc' ei ole sobiv kandenumber"),
                                               QStringLiteral("'7x' ei ole sobiv kandenumber")}));
    // The filter came back with the refused value for correcting.
    EXPECT_EQ(seenBefore, (QStringList{QString(), QStringLiteral("abc"), QStringLiteral("7x")}));
    // The accepted condition arrives in two forms: as the parameter P_KNR_ALG of the data module,
    // and as the text line KANDE_NR_ALG=2 in the window's TSParams.
    EXPECT_EQ(window->dataModule()->param(QStringLiteral("P_KNR_ALG")).toInt(), 2);
    EXPECT_EQ(window->dataModule()->quPaevaraamat->recordCount(), 3);
    EXPECT_TRUE(window->TSParams->contains(QStringLiteral("KANDE_NR_ALG=2")));
    window->close();

    // Cancel ends the run without a window.
    whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(RunPaevaraamat(context), nullptr);
    // The closed window goes while its journal and services still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace zq::test
