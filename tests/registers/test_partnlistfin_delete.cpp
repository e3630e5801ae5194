/*
 * Drives deletion in the finance partner list through its widgets and then checks the result in
 * the database. A test shows the list in one of its two modes, searches for a row and presses
 * btKustuta; a handler armed beforehand works the modal deletion dialog and, when a replacement is
 * wanted, the picker nested inside it. Because the click runs the whole dialog sequence, handlers
 * and queued answers have to be in place before it. Outcomes are read from the recorded message
 * boxes and from row counts in PARTNER, ALLKONTOD and PART_AK_VAST. A derived fixture repeats the
 * attempt for a user whose FULL_ACC is 0.
 */
#include "registers/fmallkontokustutamine.h"
#include "registers/register_list.h"
#include "tests/registers/partnlistfin_fixture.h"
#include "tests/support/child_widget.h"

#include <QLabel>
#include <QPushButton>

#include <optional>

namespace zq::test {
namespace {

using zq::registers::TfmAllkontoKustutamine;
using zq::registers::TfmPartnListFin;
using zq::util::DialogAnswer;

// Deleting rows of the finance partner list: a sub-account row goes with
// its partner, each optionally replaced by the row chosen in the
// replacement picker.
class PartnListFinDelete : public PartnListFinTest {
protected:
    // The mode is set between AfterConstruction and show, so the list first appears in the mode
    // under test. A window that is not exposed in time is recorded as a failure, but the list is
    // still returned: the fatal ASSERT form cannot be used in a function that returns a value.
    std::unique_ptr<TfmPartnListFin> showList(bool partnerMode) {
        auto list = std::make_unique<TfmPartnListFin>(set.services, nullptr, &zq().trBaasAndmed(), false,
                                                      zq::registers::kModeEditable);
        list->AfterConstruction();
        list->SetPartnerMode(partnerMode);
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        return list;
    }
    // What the code means depends on the mode passed to showList: a partner's PART_ID in partner
    // mode, otherwise a sub-account number. The row found here is the one btKustuta then acts on.
    void search(TfmPartnListFin& list, const QString& kood) {
        typeInto(zq::test::child<QLineEdit>(list, QStringLiteral("edKood")), kood);
        QTest::keyClick(zq::test::child<QLineEdit>(list, QStringLiteral("edKood")), Qt::Key_Return);
    }
    // The deletion dialog's steps: a replacement typed into the picker's
    // code edit (none: no replacement), then the dialog's delete button.
    // What the dialog showed comes back in shown.
    void whenDeletionDialog(const QString& replacement, QString* shown = nullptr) {
        // The handler runs later, inside the click on btKustuta, so replacement is copied into it.
        // The shown pointer is copied too, and the string behind it has to outlive that click.
        whenModal([this, replacement, shown](QWidget* w) {
            auto* dialog = qobject_cast<TfmAllkontoKustutamine*>(w);
            ASSERT_NE(dialog, nullptr);
            // The labels are read before any button is pressed, while the dialog still shows the
            // row to be deleted. The result has the form title|number name, ending for example in
            // "|8 Viljandi Vili".
            if (shown)
                *shown = dialog->windowTitle() + u'|' +
                         zq::test::child<QLabel>(*dialog, QStringLiteral("dblAllkontoNr"))->text() + u' ' +
                         zq::test::child<QLabel>(*dialog, QStringLiteral("dblAllkontoNimi"))->text();
            if (!replacement.isEmpty()) {
                // The picker opens from within the dialog's own handler, so a second handler is
                // armed here, before the click on btOtsiAsendusAllkonto that opens it.
                whenModal(
                    [replacement](QWidget* p) {
                        auto* picker = qobject_cast<TfmPartnListFin*>(p);
                        ASSERT_NE(picker, nullptr);
                        EXPECT_EQ(picker->windowTitle(), QStringLiteral("Vali asendav partner"));
                        typeInto(zq::test::child<QLineEdit>(*picker, QStringLiteral("edKood")), replacement);
                        QTest::mouseClick(zq::test::child<QPushButton>(*picker, QStringLiteral("btOtsi")),
                                          Qt::LeftButton);
                        QTest::mouseClick(zq::test::child<QPushButton>(*picker, QStringLiteral("btOk")),
                                          Qt::LeftButton);
                        // If btOk did not close the picker, cancelling it lets the click that
                        // opened it return. Otherwise the test would hang in the nested modal
                        // window instead of failing on its checks.
                        if (picker->isVisible())
                            QTest::mouseClick(
                                zq::test::child<QPushButton>(*picker, QStringLiteral("btCancel")),
                                Qt::LeftButton);
                    },
                    dialog);
                QTest::mouseClick(
                    zq::test::child<QPushButton>(*dialog, QStringLiteral("btOtsiAsendusAllkonto")),
                    Qt::LeftButton);
            }
            // Pressed in both cases: with an empty replacement the picker is skipped and the
            // dialog goes straight to deletion.
            QTest::mouseClick(zq::test::child<QPushButton>(*dialog, QStringLiteral("btAsenda")),
                              Qt::LeftButton);
        });
    }
    int partners(int partId) {
        return count(QStringLiteral("SELECT COUNT(*) FROM PARTNER WHERE PART_ID = :P"),
                     {{QStringLiteral("P"), partId}});
    }
    // Counts only under account 1200, the account these tests delete from; the same number under
    // another account is not seen.
    int subAccounts(int nr) {
        return count(
            QStringLiteral("SELECT COUNT(*) FROM ALLKONTOD WHERE KONTO_NR = '1200' AND ALLKONTO_NR = :N"),
            {{QStringLiteral("N"), nr}});
    }
    // Searches backwards so that the newest box captioned "Hoiatus" wins over earlier ones and
    // over boxes with other captions. Without such a box the result is an empty string, which
    // fails the comparisons with the expected question.
    QString lastQuestion() {
        // The index is signed, so an empty record starts at -1 and the loop body is skipped.
        for (qsizetype i = dialogs.Recorded().size() - 1; i >= 0; --i)
            if (dialogs.Recorded()[i].caption == QStringLiteral("Hoiatus"))
                return dialogs.Recorded()[i].text;
        return {};
    }
};

TEST_F(PartnListFinDelete, APartnerRowGoesWithItsSubAccountInBothModes) {
    // Both passes share one database, so each uses numbers of its own: partner 6 on sub-account 8
    // first, then partner 7 on sub-account 9.
    for (const bool partnerMode : {false, true}) {
        SCOPED_TRACE(partnerMode ? "partner mode" : "sub-account mode");
        // A partner of its own on a sub-account nothing else uses (the
        // customers' 4 is the demo's Tartu Mööbel OÜ, which has entry rows,
        // 5 and 6 the suppliers' own on 2015, 7 Baltic Trade SIA's).
        const int partId = partnerMode ? 7 : 6;
        const int nr = partnerMode ? 9 : 8;
        const QString name = partnerMode ? QStringLiteral("Tartu Tisler") : QStringLiteral("Viljandi Vili");
        // The three statements share one parameter set, each naming two of its three values. The
        // PART_AK_VAST row comes last because it ties together the partner and the sub-account
        // inserted before it.
        exec({QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, RIIGI_KOOD) "
                             "VALUES (:P, 1, 0, :N, 'EE')"),
              QStringLiteral(
                  "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', :A, :N)"),
              QStringLiteral("INSERT INTO PART_AK_VAST (PART_ID, AKG_ID, ALLKONTO_NR) VALUES (:P, 1, :A)")},
             {{QStringLiteral("P"), partId}, {QStringLiteral("A"), nr}, {QStringLiteral("N"), name}});
        auto list = showList(partnerMode);
        // The same kind of row is found by different codes: "8" is typed in sub-account mode, "7"
        // in partner mode.
        search(*list, QString::number(partnerMode ? partId : nr));
        // Fatal on purpose: with another row current, the click below would delete the wrong
        // partner.
        ASSERT_EQ(list->GetDataSet()->value(QStringLiteral("PART_ID")).toInt(), partId);
        QString shown;
        whenDeletionDialog({}, &shown);
        // The question asks whether the user would not rather give up, so No is the answer that
        // carries out the deletion and Yes abandons it.
        dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas Sa ei sooviks tegevusest loobuda ?"));
        click(zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta")));
        EXPECT_EQ(shown,
                  QStringLiteral("Partneri tüüpi allkonto kustutamine|") + QString::number(nr) + u' ' + name);
        // With no replacement chosen the text goes straight from the row's name to the closing
        // question, without the "ja asendame" part.
        EXPECT_EQ(lastQuestion(), QStringLiteral("Kustutame partneri tüüpi allkonto: \n") +
                                      QString::number(nr) + u' ' + name +
                                      QStringLiteral("\n\nKas Sa ei sooviks tegevusest loobuda ?"));
        EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join('|').toStdString();
        EXPECT_EQ(partners(partId), 0);
        EXPECT_EQ(subAccounts(nr), 0);
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM PART_AK_VAST WHERE ALLKONTO_NR = :N AND AKG_ID = 1"),
                  {{QStringLiteral("N"), nr}}),
            0);
        // The test does not search again itself, so an empty column shows that the list refreshed
        // after the deletion.
        EXPECT_EQ(column(*list, QStringLiteral("PART_ID")), QStringList()) << "searched again";
        EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join('|').toStdString();
    }
}

TEST_F(PartnListFinDelete, ASubAccountWithJournalRowsIsReplacedAndItsRowsMove) {
    // Sub-account 3 belongs to partner 5 and sub-account 1 to partner 1, so the checks below use
    // different numbers for the two tables.
    const int row = addEntryRow(QStringLiteral("1200"), 3);
    auto list = showList(false);
    search(*list, QStringLiteral("3"));
    whenDeletionDialog(QStringLiteral("1"));
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas Sa ei sooviks tegevusest loobuda ?"));
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta")));
    EXPECT_EQ(lastQuestion().toStdString(),
              QStringLiteral("Kustutame partneri tüüpi allkonto: \n3 Pärnu Ehitus AS\n ja asendame "
                             "allkontoga: \n1 Põhjala Puit OÜ\n\nKas Sa ei sooviks tegevusest "
                             "loobuda ?")
                  .toStdString());
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join('|').toStdString();
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join('|').toStdString();
    // The entry row survives the deletion and now names the replacement: 3 has become 1.
    EXPECT_EQ(rowValue(row, QStringLiteral("ALLKONTO_NR")).toInt(), 1);
    EXPECT_EQ(partners(5), 0);
    EXPECT_EQ(partners(1), 1);
    EXPECT_EQ(subAccounts(3), 0);
    EXPECT_EQ(subAccounts(1), 1);
}

TEST_F(PartnListFinDelete, ABareSubAccountWithJournalRowsNeedsAReplacement) {
    // No PARTNER or PART_AK_VAST row is added, so sub-account 9 stands without a partner.
    exec({QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) "
                         "VALUES ('1200', 9, 'Vana Klient')")});
    const int row = addEntryRow(QStringLiteral("1200"), 9);
    auto list = showList(false);
    search(*list, QStringLiteral("9"));
    // Sub-account mode has to list a sub-account even when no partner is tied to it.
    ASSERT_EQ(column(*list, QStringLiteral("ALLKONTO_NR")), QStringList{QStringLiteral("9")});

    // Without a replacement the database refuses: the rows still use it.
    whenDeletionDialog({});
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas Sa ei sooviks tegevusest loobuda ?"));
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta")));
    ASSERT_EQ(dialogs.Messages().size(), 1);
    // Only the start of the message is compared; the rest of the text is left open.
    EXPECT_TRUE(dialogs.Messages().front().startsWith(QStringLiteral("Tekkis viga")))
        << dialogs.Messages().front().toStdString();
    EXPECT_EQ(subAccounts(9), 1);
    EXPECT_EQ(rowValue(row, QStringLiteral("ALLKONTO_NR")).toInt(), 9);

    // With sub-account 2 in its place the rows move and 9 goes.
    whenDeletionDialog(QStringLiteral("2"));
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas Sa ei sooviks tegevusest loobuda ?"));
    // There is no new search: after the refusal the list must still stand on sub-account 9 for
    // this click to reach it.
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta")));
    EXPECT_EQ(subAccounts(9), 0);
    EXPECT_EQ(rowValue(row, QStringLiteral("ALLKONTO_NR")).toInt(), 2);
    EXPECT_EQ(partners(3), 1) << "the replacing partner stays";
}

TEST_F(PartnListFinDelete, RefusedReplacementsAndAYesChangeNothing) {
    exec({QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) "
                         "VALUES ('1200', 9, 'Vana Klient')")});
    struct Case {
        const char* replacement;
        std::optional<DialogAnswer> answer; // the deletion question, when it is asked
        const char* message;                // empty: none
    };
    // Replacing 3 by itself is refused before the deletion question, so no answer is queued.
    // Replacing it by the bare 9 gets as far as the question and is refused despite the No.
    // Replacing it by 1 would be valid, but Yes abandons the deletion without a message.
    const Case cases[] = {
        {"3", std::nullopt, "Allkontot ei saa iseendaga asendada!"},
        {"9", DialogAnswer::No, "Proovige asendada teistpidi!"}, // a bare sub-account for a partner
        {"1", DialogAnswer::Yes, ""},
    };
    auto list = showList(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replacement);
        search(*list, QStringLiteral("3"));
        // Messages pile up over the loop, so only those after this mark belong to the current
        // case. The marks are 0, 1 and 2, and the last case must add nothing.
        const qsizetype before = dialogs.Messages().size();
        whenDeletionDialog(QString::fromLatin1(c.replacement));
        if (c.answer)
            dialogs.Answer(*c.answer, QStringLiteral("Kas Sa ei sooviks tegevusest loobuda ?"));
        click(zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta")));
        EXPECT_EQ(dialogs.Messages().mid(before),
                  *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        // Since no case may change anything, the next one can start from the same rows without a
        // reset.
        EXPECT_EQ(partners(5), 1);
        EXPECT_EQ(subAccounts(3), 1);
        EXPECT_EQ(subAccounts(9), 1);
    }
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join('|').toStdString();
}

TEST_F(PartnListFinDelete, APartnerThatAContractNamesStays) {
    // Partner 3 (sub-account 2) has a contract, which keeps it.
    auto list = showList(false);
    search(*list, QStringLiteral("2"));
    whenDeletionDialog({});
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kas Sa ei sooviks tegevusest loobuda ?"));
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta")));
    // The refusal shows as exactly one message, whose wording is not compared.
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(partners(3), 1);
    EXPECT_EQ(subAccounts(2), 1);
    // The link row is checked as well, so a deletion that removed only part of the set before
    // being refused would be noticed.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PART_AK_VAST WHERE PART_ID = 3 AND AKG_ID = 1")), 1);
}

TEST_F(PartnListFinDelete, ARowWithoutASubAccountIsNotDeleted) {
    // Partner 2 is a supplier: in partner mode its row has no customer
    // sub-account once the one the demo gives it on 2015 is taken away.
    exec({QStringLiteral("DELETE FROM PART_AK_VAST WHERE PART_ID = 2 AND AKG_ID = 1")});
    // Partner mode is needed here: the row is found by PART_ID and so is still listed once its
    // sub-account link is gone.
    auto list = showList(true);
    search(*list, QStringLiteral("2"));
    ASSERT_EQ(column(*list, QStringLiteral("PART_ID")), QStringList{QStringLiteral("2")});
    // No dialog handler or answer is prepared, because the refusal has to come before the deletion
    // dialog opens.
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta")));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Allkonto number määramata!")});
    EXPECT_EQ(partners(2), 1);
}

// Runs with FULL_ACC cleared for the user DEMO. The change is made in the beforeLogin hook and not
// in the test body, so it is in place before the list is created.
class PartnListFinDeleteNoRights : public PartnListFinDelete {
protected:
    void beforeLogin() override {
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE KASUTAJAD SET FULL_ACC = 0 WHERE KASUTAJA = 'DEMO'")});
    }
};

TEST_F(PartnListFinDeleteNoRights, AUserWithoutFullAccessIsRefused) {
    auto list = showList(false);
    search(*list, QStringLiteral("3"));
    // As with a missing sub-account number, the refusal is expected in place of the dialog, so no
    // handler is armed.
    click(zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta")));
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Allkontot ei saa kustutada: kasutajaõigused puuduvad!")});
    EXPECT_EQ(subAccounts(3), 1);
}

} // namespace
} // namespace zq::test
