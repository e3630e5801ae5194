/*
 * Drives the reference list, its add dialog and its edit card through simulated typing and clicks,
 * then checks the grid, the collected messages and the ARVE table. A modal window blocks the click
 * that opens it, so its steps are handed to whenModal beforehand and run while that click is still
 * waiting. The fixture supplies the services, the main data and a recorder of messages and
 * prepared answers. Stored values are read back as the owner, apart from what the list itself
 * shows.
 */
#include "core/db/querydataset.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmarvedlist.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmArveAndmed;
using zq::registers::TfmArvedList;
using zq::registers::TfmUusArve;
using zq::util::DialogAnswer;

class References : public RegisterTest {
protected:
    // The caller owns the list, which lives on the transaction of the fixture's main data. As a
    // local of the test body it is destroyed before the fixture's own members are.
    std::unique_ptr<TfmArvedList> showList() {
        auto list = std::make_unique<TfmArvedList>(set.services, nullptr, &zq().trBaasAndmed(), true, 0);
        showWindow(*list);
        return list;
    }
    // A column name cannot be a bound parameter, so it is put into the statement text and must
    // come from the test itself. The name searched for is bound.
    QVariant stored(const QString& column, const QString& nimi) {
        return selectAsOwner(sysFirma, QStringLiteral("SELECT %1 FROM ARVE WHERE NIMI = :NIMI").arg(column),
                             {{QStringLiteral("NIMI"), nimi}});
    }
};

TEST_F(References, TheListSearchesByIdNameAndReferenceWithTypedTextBound) {
    auto list = showList();
    // The demo's references with the supplier invoices of the payables demo,
    // the purchase invoice waiting for its payment, the three of the
    // supplier settlement and the two sales invoices of January 2027, and
    // the twelve invoices the warehouse's confirmed documents post.
    EXPECT_EQ(column(*list, QStringLiteral("ARVE_ID")).size(), 26 + 12);
    EXPECT_TRUE(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsiKrVolg"))->isVisible());
    list->ShowDebtButtons(false);
    EXPECT_FALSE(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsiKrVolg"))->isVisible());
    EXPECT_FALSE(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsiDVolg"))->isEnabled());

    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("ma-2026"));
    QStringList ids = column(*list, QStringLiteral("ARVE_ID"));
    // Only the set of rows matters here, not the list's order. The sort compares text, which
    // equals number order because these ids have one digit.
    ids.sort();
    EXPECT_EQ(ids,
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5"),
                           QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")}));
    // A name or a customer reference; and an exact customer or purchase one.
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edKLIENDI_VIIDE")),
                 QStringLiteral("1000025"));
    EXPECT_EQ(column(*list, QStringLiteral("ARVE_ID")), QStringList{QStringLiteral("2")});
    // The name box still holds ma-2026, so two conditions are active. The name opens the single
    // WHERE and the reference follows with AND as the last line, which is why its text is bound as
    // S2.
    QStringList lines;
    list->BuildSelectSQL(lines);
    EXPECT_EQ(lines.filter(QStringLiteral("WHERE ")).size(), 1);
    EXPECT_TRUE(
        lines.last().startsWith(QStringLiteral("AND (KLIENDI_VIIDE = CAST(:S2 AS VARCHAR(7)) OR OSTU_VIIDE")))
        << lines.last().toStdString();
    EXPECT_EQ(static_cast<zq::db::QueryDataSet*>(list->GetDataSet())->param(QStringLiteral("S2")).toString(),
              QStringLiteral("1000025"));
    // The name filter has to go first because filters combine: reference 6 was not among the
    // ma-2026 rows above, so with that text left in place the search would find nothing. Clearing
    // alone is not followed by Enter; the next typed text runs the search.
    zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi"))->clear();
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edKLIENDI_VIIDE")),
                 QStringLiteral("4410-2026"));
    EXPECT_EQ(column(*list, QStringLiteral("ARVE_ID")), QStringList{QStringLiteral("6")});
    // This first search still carries 4410-2026 in the other box, so its result is not checked.
    // Once that box is cleared the same name is entered again, and the customer reference 1000054
    // is then found from the name box alone.
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("1000054"));
    zq::test::child<QLineEdit>(*list, QStringLiteral("edKLIENDI_VIIDE"))->clear();
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("1000054"));
    EXPECT_EQ(column(*list, QStringLiteral("ARVE_ID")), QStringList{QStringLiteral("4")});

    // Text that would end a literal is only searched for.
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("x' OR ''='"));
    EXPECT_TRUE(column(*list, QStringLiteral("ARVE_ID")).isEmpty());
    // An empty grid alone could also come from a failed statement, so the absence of messages
    // shows that the search ran and simply matched nothing.
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    // The id is a whole number bound as one; other text is refused by name.
    zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi"))->clear();
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edID")), QStringLiteral("4 OR 1=1"));
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().first().startsWith(QStringLiteral("ID: peab olema täisarv!")));
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edID")), QStringLiteral("4"));
    EXPECT_EQ(column(*list, QStringLiteral("ARVE_ID")), QStringList{QStringLiteral("4")});
}

TEST_F(References, ANewReferenceTakesAFreshReferenceNumberAndTheProposedSubAccount) {
    // The last digit fits the 7-3-1 rule, with weights applied from the right: for 100007, 7 x 7 +
    // 1 x 1 = 50 is already a multiple of ten, so the digit is 0. In the same way 100002 gives 15
    // and ends in 5, as in 1000025 above.
    const QString number = zq().NewViitenumber();
    EXPECT_EQ(number, QStringLiteral("1000070")); // the counter after the demo's, with its check digit
    auto list = showList();
    // Set before the add button is clicked, since the dialog takes its starting values from the
    // list as it opens. The 3 agrees with the start of the proposed name.
    list->ProposedAllkontoNr = 3;
    list->ProposedName = QStringLiteral("3-MA-2026-");
    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<TfmUusArve*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Uus viide"));
        EXPECT_EQ(zq::test::child<QLineEdit>(*dialog, QStringLiteral("edNimi"))->text(),
                  QStringLiteral("3-MA-2026-"));
        // The sub-account stays empty at opening although the list proposes 3. It appears only
        // once a customer reference is typed, as checked below.
        EXPECT_EQ(zq::test::child<QLineEdit>(*dialog, QStringLiteral("edAllkontoNr"))->text(), QString());
        zq::test::child<QLineEdit>(*dialog, QStringLiteral("edNimi"))->setFocus();
        // Moves the cursor to the end without selecting, so the typed 010 extends the proposal to
        // 3-MA-2026-010 instead of replacing it or landing inside it.
        zq::test::child<QLineEdit>(*dialog, QStringLiteral("edNimi"))->end(false);
        typeText(zq::test::child<QLineEdit>(*dialog, QStringLiteral("edNimi")), QStringLiteral("010"));
        zq::test::child<QLineEdit>(*dialog, QStringLiteral("edKliendiViide"))->setFocus();
        typeText(zq::test::child<QLineEdit>(*dialog, QStringLiteral("edKliendiViide")), number);
        EXPECT_EQ(zq::test::child<QLineEdit>(*dialog, QStringLiteral("edAllkontoNr"))->text(),
                  QStringLiteral("3"));
        QTest::mouseClick(zq::test::child<QPushButton>(*dialog, QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    // This click returns only after the dialog has closed, so the checks below see the finished
    // save.
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(stored(QStringLiteral("KLIENDI_VIIDE"), QStringLiteral("3-MA-2026-010")).toString(), number);
    EXPECT_EQ(stored(QStringLiteral("ALLKONTO_NR"), QStringLiteral("3-MA-2026-010")).toInt(), 3);
    EXPECT_EQ(stored(QStringLiteral("AKG_ID"), QStringLiteral("3-MA-2026-010")).toInt(), 1);
    // After the save the list searches for the new name by itself, which leaves the new row as the
    // only one shown.
    EXPECT_EQ(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi"))->text(),
              QStringLiteral("3-MA-2026-010"));
    EXPECT_EQ(column(*list, QStringLiteral("KLIENDI_VIIDE")), QStringList{number});
    // The next add offers the same customer reference and sub-account.
    EXPECT_EQ(list->ProposedKliendiViide, number);
    EXPECT_EQ(list->ProposedAllkontoNr, 3);
}

TEST_F(References, TheNewReferenceDialogChecksAndAPurchaseReferenceOnSubAccountZeroStoresNeither) {
    auto list = showList();
    // OK is pressed three times in one dialog. Without a name it is refused, with a purchase
    // reference but no sub-account it is refused again, and with sub-account 0 it is accepted. The
    // two refusals must leave the dialog open for the next step to work.
    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<TfmUusArve*>(w);
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(zq::test::child<QPushButton>(*dialog, QStringLiteral("BitBtn1")), Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
        zq::test::child<QLineEdit>(*dialog, QStringLiteral("edNimi"))->setFocus();
        typeText(zq::test::child<QLineEdit>(*dialog, QStringLiteral("edNimi")), QStringLiteral("Ühekordne"));
        zq::test::child<QLineEdit>(*dialog, QStringLiteral("edOstuViide"))->setFocus();
        typeText(zq::test::child<QLineEdit>(*dialog, QStringLiteral("edOstuViide")), QStringLiteral("OV-1"));
        QTest::mouseClick(zq::test::child<QPushButton>(*dialog, QStringLiteral("BitBtn1")), Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
        zq::test::child<QLineEdit>(*dialog, QStringLiteral("edAllkontoNr"))->setFocus();
        // Zero counts as filled in for the check, yet it is not stored: both the sub-account and
        // the purchase reference OV-1 end up null.
        typeText(zq::test::child<QLineEdit>(*dialog, QStringLiteral("edAllkontoNr")), QStringLiteral("0"));
        QTest::mouseClick(zq::test::child<QPushButton>(*dialog, QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(),
              (QStringList{QStringLiteral("Viitel peab olema nimi!"),
                           QStringLiteral("Ostuviide nõuab ka allkonto välja täitmist!")}));
    EXPECT_TRUE(stored(QStringLiteral("OSTU_VIIDE"), QStringLiteral("Ühekordne")).isNull());
    EXPECT_TRUE(stored(QStringLiteral("ALLKONTO_NR"), QStringLiteral("Ühekordne")).isNull());
    // A stored ARVE_ID proves that the row exists, so the two nulls above belong to its columns
    // and not to a missing row.
    EXPECT_FALSE(stored(QStringLiteral("ARVE_ID"), QStringLiteral("Ühekordne")).isNull());
}

TEST_F(References, TheCardProposesTheSubAccountOnlyForAReferenceNamedAfterIt) {
    auto list = showList();
    list->ProposedAllkontoNr = 1234;
    // Keys far above the demo's own references.
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO ARVE (ARVE_ID, NIMI) VALUES (9020, '1234-77')"),
                           QStringLiteral("INSERT INTO ARVE (ARVE_ID, NIMI) VALUES (9021, '77')")});
    // Searching by id leaves the wanted row as the one the change button opens.
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edID")), QStringLiteral("9020"));
    whenModal([&](QWidget* w) {
        auto* card = qobject_cast<TfmArveAndmed*>(w);
        ASSERT_NE(card, nullptr);
        // The list holds 1234 throughout. The card receives it for the name 1234-77, but gets 0
        // for the name 77 further down.
        EXPECT_EQ(card->ProposedAllkontoNr, 1234);
        zq::test::child<QLineEdit>(*card, QStringLiteral("edKliendiViide"))->setFocus();
        typeText(zq::test::child<QLineEdit>(*card, QStringLiteral("edKliendiViide")), QStringLiteral("55"));
        EXPECT_EQ(zq::test::child<QLineEdit>(*card, QStringLiteral("edAllkontoNr"))->text(),
                  QStringLiteral("1234"));
        QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    EXPECT_EQ(stored(QStringLiteral("KLIENDI_VIIDE"), QStringLiteral("1234-77")).toString(),
              QStringLiteral("55"));
    EXPECT_EQ(stored(QStringLiteral("ALLKONTO_NR"), QStringLiteral("1234-77")).toInt(), 1234);

    // No proposal for another name; a sub-account without references is
    // asked about, and Yes keeps the card open.
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edID")), QStringLiteral("9021"));
    // The answer has to be waiting before OK raises the question, because the question is asked
    // inside the modal run.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Loobume salvestamisest ?"));
    whenModal([&](QWidget* w) {
        auto* card = qobject_cast<TfmArveAndmed*>(w);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->ProposedAllkontoNr, 0);
        zq::test::child<QLineEdit>(*card, QStringLiteral("edAllkontoNr"))->setFocus();
        typeText(zq::test::child<QLineEdit>(*card, QStringLiteral("edAllkontoNr")), QStringLiteral("1234"));
        QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btOk")), Qt::LeftButton);
        EXPECT_TRUE(card->isVisible());
        // The card is still open after the question, so it must be closed here or the click that
        // opened it would never return. Rejecting also leaves the row's sub-account null.
        card->reject();
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Questions().size(), 1);
    EXPECT_TRUE(stored(QStringLiteral("ALLKONTO_NR"), QStringLiteral("77")).isNull());
}

TEST_F(References, TheMenuOpensTheListWithoutDebtSearchAndTheDebtButtonsCloseWithTheirResults) {
    // The checks sit inside the callback and would be skipped silently if no window opened. The
    // flag turns that case into a failure.
    bool shown = false;
    whenModal([&](QWidget* w) {
        auto* list = qobject_cast<TfmArvedList*>(w);
        ASSERT_NE(list, nullptr);
        shown = true;
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Viited"));
        EXPECT_FALSE(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsiKrVolg"))->isVisible());
        EXPECT_FALSE(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsiDVolg"))->isVisible());
        // The demo's references with the supplier invoices of the payables demo,
        // the purchase invoice waiting for its payment, the three of the
        // supplier settlement and the two sales invoices of January 2027, and
        // the twelve invoices the warehouse's confirmed documents post.
        EXPECT_EQ(column(*list, QStringLiteral("ARVE_ID")).size(), 26 + 12);
        QTest::keyClick(list, Qt::Key_Escape);
    });
    zq::registers::showArved(set.services, zq());
    EXPECT_TRUE(shown);

    // Pairs the name of a debt button with the result the list must close with, so both buttons go
    // through the same steps.
    for (const auto& [button, result] : {std::pair{"btOtsiKrVolg", TfmArvedList::kOtsiKrVolg},
                                         std::pair{"btOtsiDVolg", TfmArvedList::kOtsiDVolg}}) {
        TfmArvedList chooser(set.services, nullptr, &zq().trBaasAndmed(), false, 1);
        chooser.AfterConstruction();
        // Makes both debt buttons available before the list is shown; the first test has shown
        // that passing false hides one and disables the other.
        chooser.ShowDebtButtons(true);
        whenModal([&](QWidget* w) {
            QTest::mouseClick(zq::test::child<QPushButton>(w, QString::fromLatin1(button)), Qt::LeftButton);
        });
        // exec returns the code the list was closed with, so a caller can tell from it which debt
        // search was chosen.
        EXPECT_EQ(chooser.exec(), result);
    }
}

} // namespace
} // namespace zq::test
