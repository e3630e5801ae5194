// The rate dialog offscreen, alone and as the journal desktop asks it, with
// the typed rates checked by the central database's KORSS_OK.

#include "finance/desktop_ui/fmpaevakurss.h"
#include "tests/posting/desktop/desktop_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace zq::test {
namespace {

using zq::finance::TfmPaevaKurss;
using zq::util::DialogAnswer;

// Checks how a missing exchange rate is asked, checked and stored, first on the dialog alone and
// then through kanne->AskKurss and journal rows. drive() queues the answers and connects the
// dialog; its driver then types one answer per opening and records what the dialog showed. An
// accepted number goes to VAL_KURSS in the central database, where later rows find it without a
// question. A rate is a pair, KURSS_K over KURSS_J, with one side fixed at 1: the divisor is asked
// for a euro base and the rate itself for a kroon base. Tests call drive() before the step that
// may ask.
zq::Decimal number(const QVariant& v) {
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

// Sends key events instead of setting the text, so the field reacts as it does to a user. The old
// content is deleted first, or the new digits would join it.
void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

class PaevaKurss : public DesktopTest {
protected:
    // The krona starts without rates.
    void SetUp() override {
        DesktopTest::SetUp();
        // A stored rate would answer in place of the dialog, and the counts of openings would be
        // wrong.
        execAsOwner(sysCentral, {QStringLiteral("DELETE FROM VAL_KURSS WHERE VAL_KOOD = 'SEK'")});
    }
    // Answers the rate dialog once per opening: the next divisor (or rate,
    // before 2011) of the list with OK, Cancel when the list is used up.
    void drive(QStringList answers) {
        m_answers = std::move(answers);
        // The count restarts with each drive(), but shown keeps growing through the whole test.
        m_opened = 0;
        m_driver = std::make_unique<ModalDriver>([this](QWidget* w) {
            auto* dlg = qobject_cast<TfmPaevaKurss*>(w);
            // Other modal windows are left alone and do not count as openings.
            if (!dlg)
                return;
            ++m_opened;
            using zq::test::child;
            auto* kurssK = child<QLineEdit>(dlg, QStringLiteral("edKurssK"));
            auto* kurssJ = child<QLineEdit>(dlg, QStringLiteral("edKurssJ"));
            shown.append({child<QLabel>(dlg, QStringLiteral("_lbDate"))->text(),
                          child<QLabel>(dlg, QStringLiteral("_lbValKood"))->text(),
                          child<QLabel>(dlg, QStringLiteral("_lbKursiTabeliValInfo"))->text(),
                          kurssK->isEnabled()});
            // drive({}) therefore cancels at the first opening, and an unexpected extra question
            // ends in Cancel instead of blocking the test.
            if (m_answers.isEmpty()) {
                QTest::mouseClick(child<QPushButton>(dlg, QStringLiteral("btLoobu")), Qt::LeftButton);
                return;
            }
            // The enabled field is the one being asked; the other holds the fixed 1.
            QLineEdit* edit = kurssK->isEnabled() ? kurssK : kurssJ;
            typeInto(edit, m_answers.takeFirst());
            QTest::keyClick(edit, Qt::Key_Return);
        });
        // Without this factory AskKurss cannot ask and returns -1.
        kanne->PaevaKurssDialog = zq::finance::paevaKurssDialogFactory(nullptr);
    }
    int storedRates(const QString& val) {
        return central(QStringLiteral("SELECT COUNT(*) FROM VAL_KURSS WHERE VAL_KOOD = :V"),
                       {{QStringLiteral("V"), val}})
            .toInt();
    }

    // What the dialog displayed on opening, taken before anything is typed. kAsked is true when
    // the rate itself is asked and false when the divisor is.
    struct Shown {
        QString date, valKood, info;
        bool kAsked;
    };
    QList<Shown> shown;
    int m_opened = 0;

private:
    QStringList m_answers;
    // Declared after the answers and the shown list, so it is destroyed before them; its callback
    // uses both through this.
    std::unique_ptr<ModalDriver> m_driver;
};

TEST_F(PaevaKurss, DialogAsksOneNumberOfTheTwo) {
    for (const bool enne2011 : {false, true}) {
        SCOPED_TRACE(enne2011 ? "kroon" : "euro");
        TfmPaevaKurss dlg;
        dlg.SetKuupaev(QDate(2026, 1, 15));
        dlg.SetPohiVal(enne2011 ? QStringLiteral("EEK") : QStringLiteral("EUR"), enne2011);
        dlg.SetValKood(QStringLiteral("SEK"));
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Sisesta valuutakurss"));
        EXPECT_EQ(zq::test::child<QLabel>(dlg, QStringLiteral("_lbDate"))->text(),
                  QStringLiteral("15.01.2026"));
        EXPECT_EQ(zq::test::child<QLabel>(dlg, QStringLiteral("_lbKursiTabeliValInfo"))->text(),
                  enne2011 ? QStringLiteral("Kurss: (VAL/EEK):") : QStringLiteral("Kurss: (VAL/EUR):"));
        // With a euro base K is fixed and 11,5 becomes J, a rate of 1/11.5. With a kroon base the
        // roles change and 11,5 becomes K.
        QLineEdit* fixed = enne2011 ? zq::test::child<QLineEdit>(dlg, QStringLiteral("edKurssJ"))
                                    : zq::test::child<QLineEdit>(dlg, QStringLiteral("edKurssK"));
        QLineEdit* asked = enne2011 ? zq::test::child<QLineEdit>(dlg, QStringLiteral("edKurssK"))
                                    : zq::test::child<QLineEdit>(dlg, QStringLiteral("edKurssJ"));
        EXPECT_EQ(fixed->text(), QStringLiteral("1"));
        EXPECT_FALSE(fixed->isEnabled());
        EXPECT_TRUE(asked->isEnabled());
        // Has to be registered before Execute(), which does not return until the dialog closes.
        // The callback runs inside that call, so the locals it captures by reference are still
        // alive.
        whenModal([&](QWidget*) {
            typeInto(asked, QStringLiteral("abc"));
            QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("BitBtn1")), Qt::LeftButton);
            // No number: refused, the dialog stays.
            EXPECT_TRUE(dlg.isVisible());
            // The decimal comma is accepted and gives 11.5.
            typeInto(asked, QStringLiteral("11,5"));
            QTest::mouseClick(zq::test::child<QPushButton>(dlg, QStringLiteral("BitBtn1")), Qt::LeftButton);
        });
        ASSERT_TRUE(dlg.Execute());
        EXPECT_EQ((enne2011 ? dlg.KurssK() : dlg.KurssJ()), zq::Decimal::fromString(u"11.5"));
        EXPECT_EQ((enne2011 ? dlg.KurssJ() : dlg.KurssK()), zq::Decimal::fromString(u"1"));
        ASSERT_FALSE(dialogs.Messages().isEmpty());
        EXPECT_TRUE(dialogs.Messages().back().contains(QStringLiteral("abc")))
            << dialogs.Messages().back().toStdString();
    }
}

TEST_F(PaevaKurss, WrongRateIsAskedAgainAndTheAcceptedOneStored) {
    const QDate date(2026, 1, 15);
    // The 0 is refused with a message and the dialog opens again; 11 is then accepted, so the
    // result is 1/11, about 0.0909.
    drive({QStringLiteral("0"), QStringLiteral("11")});
    const double rate = kanne->AskKurss(0, QStringLiteral("SEK"), QStringLiteral("EUR"), date);
    EXPECT_NEAR(rate, 1.0 / 11, 1e-8);
    EXPECT_EQ(m_opened, 2);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Kurss on vale, palun sisesta uuesti")});
    EXPECT_EQ(dialogs.Recorded().front().caption, QStringLiteral("Viga"));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].date, QStringLiteral("15.01.2026"));
    EXPECT_EQ(shown[0].valKood, QStringLiteral("SEK"));
    EXPECT_EQ(shown[0].info, QStringLiteral("Kurss: (VAL/EUR):"));
    EXPECT_FALSE(shown[0].kAsked);
    EXPECT_EQ(number(central(
                  QStringLiteral("SELECT KURSS_J FROM VAL_KURSS WHERE VAL_KOOD = 'SEK' AND KUUPAEV = :D"),
                  {{QStringLiteral("D"), date}})),
              zq::Decimal::fromString(u"11"));
    // The stored rate now answers the row's base amount without a question.
    newEntry(date);
    // 110 SEK at 1/11 gives 10.00 EUR. The count staying at 2 shows that the rate came from the
    // table.
    addRow(QStringLiteral("1200"), QStringLiteral("SEK"), QStringLiteral("110"), {});
    EXPECT_EQ(zq::Decimal::fromVariant(rows().value(QStringLiteral("D_SUM")))->rescaled(2),
              zq::Decimal::fromString(u"10.00"));
    EXPECT_EQ(m_opened, 2);
}

TEST_F(PaevaKurss, ARowInACurrencyWithoutARateAsksIt) {
    const QDate date(2026, 2, 2);
    drive({QStringLiteral("11")});
    newEntry(date);
    addRow(QStringLiteral("1200"), QStringLiteral("SEK"), QStringLiteral("110"), {});
    EXPECT_EQ(m_opened, 1);
    EXPECT_EQ(number(rows().value(QStringLiteral("D_SUM"))), zq::Decimal::fromString(u"10"));
    EXPECT_EQ(number(rows().value(QStringLiteral("D_SUM_VAL"))), zq::Decimal::fromString(u"110"));
    // Cancelled: no rate, no base amount.
    drive({});
    // The USD row raises no question, so the single opening counted further down belongs to the
    // SEK row.
    addRow(QStringLiteral("1200"), QStringLiteral("USD"), {}, QStringLiteral("5"));
    EXPECT_EQ(m_opened, 0);
    // The first row stored its rate of 11. Unless it is removed, it would answer the next SEK row
    // and the Cancel would not be reached.
    execAsOwner(sysCentral, {QStringLiteral("DELETE FROM VAL_KURSS WHERE VAL_KOOD = 'SEK'")});
    addRow(QStringLiteral("1200"), QStringLiteral("SEK"), {}, QStringLiteral("22"));
    EXPECT_EQ(m_opened, 1);
    // After a Cancel the base amount stays null, not zero, so a missing rate can be told from an
    // amount of nothing.
    EXPECT_TRUE(rows().value(QStringLiteral("K_SUM")).isNull());
}

TEST_F(PaevaKurss, OddRateIsStoredOnlyOnYes) {
    // An earlier general rate of 1/11: a rate of 1/5 is more than a fifth away.
    execAsOwner(sysCentral, {QStringLiteral("INSERT INTO VAL_KURSS (VAL_KOOD, KUUPAEV, KURSS_K, KURSS_J) "
                                            "VALUES ('SEK', '2026-01-10', 1, 11)")});
    // The same 5 is typed twice: No leads back to the dialog, and Yes accepts the number. 1/5 is
    // 0.2 against the earlier 0.0909.
    drive({QStringLiteral("5"), QStringLiteral("5")});
    dialogs.Answer(DialogAnswer::No,
                   QStringLiteral("Kurss on imelik, kas oled kindel selle õigsuses\nKurss: 1/5"));
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kurss on imelik"));
    const double rate = kanne->AskKurss(0, QStringLiteral("SEK"), QStringLiteral("EUR"), QDate(2026, 1, 20));
    EXPECT_NEAR(rate, 0.2, 1e-8);
    EXPECT_EQ(m_opened, 2);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    // Asked and stored for the rate date the table gives.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].date, QStringLiteral("10.01.2026"));
    // Counts the currency's rows over all dates: the seeded one and the one stored on Yes. The
    // attempt answered with No added nothing.
    EXPECT_EQ(storedRates(QStringLiteral("SEK")), 2);
    EXPECT_EQ(dialogs.Recorded().front().caption, QStringLiteral("Viga"));
}

TEST_F(PaevaKurss, CancelGivesNoRateAndStoresNothing) {
    drive({});
    // -1 stands for "no rate", so a caller has to test for it before multiplying.
    EXPECT_EQ(kanne->AskKurss(0, QStringLiteral("SEK"), QStringLiteral("EUR"), QDate(2026, 1, 15)), -1);
    EXPECT_EQ(m_opened, 1);
    EXPECT_EQ(storedRates(QStringLiteral("SEK")), 0);
    // Without a dialog nobody is asked.
    kanne->PaevaKurssDialog = nullptr;
    // A missing dialog gives the same -1 as a Cancel; the result alone does not tell them apart.
    EXPECT_EQ(kanne->AskKurss(0, QStringLiteral("SEK"), QStringLiteral("EUR"), QDate(2026, 1, 15)), -1);
    EXPECT_EQ(m_opened, 1);
}

TEST_F(PaevaKurss, ARateTheDatabaseRefusesIsNoRate) {
    // The trigger stops the insert itself, so 11 passes the rate check and fails only when it is
    // stored.
    execAsOwner(
        sysCentral,
        {QStringLiteral("CREATE EXCEPTION E_KURSS_KEELATUD 'kurss keelatud'"),
         QStringLiteral("CREATE TRIGGER VAL_KURSS_KEELATUD FOR VAL_KURSS ACTIVE BEFORE INSERT AS BEGIN "
                        "IF (NEW.VAL_KOOD = 'SEK') THEN EXCEPTION E_KURSS_KEELATUD; END")});
    drive({QStringLiteral("11")});
    EXPECT_EQ(kanne->AskKurss(0, QStringLiteral("SEK"), QStringLiteral("EUR"), QDate(2026, 1, 15)), -1);
    // A failed save does not ask again. If it did, the used-up answer list would cancel a second
    // opening and the count would be 2.
    EXPECT_EQ(m_opened, 1);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Kursi salvestamine ebaõnnestus")});
    EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("Viga"));
    EXPECT_EQ(storedRates(QStringLiteral("SEK")), 0);
}

TEST_F(PaevaKurss, BeforeTwentyElevenTheRateItselfIsAsked) {
    // With the kroon as base, 1,6 goes to KURSS_K as it was typed, not as a divisor.
    drive({QStringLiteral("1,6")});
    const double rate = kanne->AskKurss(0, QStringLiteral("SEK"), QStringLiteral("EEK"), QDate(2010, 6, 1));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].kAsked);
    EXPECT_EQ(shown[0].info, QStringLiteral("Kurss: (VAL/EEK):"));
    EXPECT_EQ(number(central(QStringLiteral("SELECT KURSS_K FROM VAL_KURSS WHERE VAL_KOOD = 'SEK'"))),
              zq::Decimal::fromString(u"1.6"));
    // Tells a usable rate from the -1 of a refusal; its exact value is not checked here.
    EXPECT_GT(rate, 0);
}

} // namespace
} // namespace zq::test
