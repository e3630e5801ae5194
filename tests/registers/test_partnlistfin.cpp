/*
 * Runs the finance partner list, its card and the partner lookups through their windows over a
 * seeded database, then compares what a lookup returned with what the tables hold. A modal window
 * keeps its opener waiting, so a handler is given to whenModal before the call that opens the
 * window, and it has to close that window for the call to return. Lists built directly in a test
 * share the base data transaction, which the saving tests commit before they query the results.
 * Questions and messages go through the dialogs object, so a test can script the answers and check
 * that nothing unexpected was said.
 */
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/ui/editbtn.h"
#include "registers/fmpartnerfin.h"
#include "registers/fmpartnlistfin.h"
#include "registers/register_list.h"
#include "registers/register_pickers_partner.h"
#include "tests/registers/partnlistfin_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/lookup/otsija.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace zq::test {
namespace {

using zq::registers::TfmPartnerFin;
using zq::registers::TfmPartnListFin;
using zq::ui::LookupRequest;

// Each case opens a picker, reads how the typed text was placed, and cancels. The handler fills
// seen while the pick call is still waiting, so the checks below it see the window's state
// although the window is gone.
TEST_F(PartnListFinTest, ThePartnerPickersPlaceTheTypedText) {
    struct Case {
        const char* text;
        bool subAccounts;
        const char* kood;
        const char* nimi;
        QStringList rows; // PART_ID, or ALLKONTO_NR for the sub-account picker
    };
    // Exactly one of kood and nimi is filled in each case, and the focus check further down relies
    // on that. Empty rows mean the picker still opens, with nothing found.
    const Case cases[] = {
        {"3", false, "3", "", {QStringLiteral("3")}},              // digits: the partner id or code
        {"Saare", false, "", "Saare", {QStringLiteral("3")}},      // a word: the name
        {"SKALA", false, "", "SKALA", {}},                         // a code is no name in partner mode
        {"2", true, "2", "", {QStringLiteral("2")}},               // a sub-account number
        {"0", true, "", "0", {}},                                  // 0 is no sub-account number
        {"skala", true, "", "skala", {QStringLiteral("2")}},       // the code outside partner mode
        {"O'Brien') OR (1=1", false, "", "O'Brien') OR (1=1", {}}, // typed text stays text
    };
    for (const Case& c : cases) {
        // Made anew for each case, so values read from the previous window cannot satisfy this
        // one's checks.
        Seen seen;
        // Captures seen and c by reference. Both outlive the handler because the pick that runs it
        // returns within the same pass of the loop.
        whenModal([&](QWidget* w) {
            auto* list = qobject_cast<TfmPartnListFin*>(w);
            // A failed ASSERT in a handler returns from the handler alone; the test body goes on
            // after the modal call.
            ASSERT_NE(list, nullptr);
            seen.kood = zq::test::child<QLineEdit>(*list, QStringLiteral("edKood"))->text();
            seen.nimi = zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi"))->text();
            // The window's own focusWidget is asked, which names the child holding the focus
            // inside this window whether or not the window is active. It may be null, hence the
            // empty name.
            seen.focus = list->focusWidget() ? list->focusWidget()->objectName() : QString();
            seen.koodLabel = zq::test::child<QLabel>(*list, QStringLiteral("lblOtsiKood"))->text();
            // The two pickers identify a row by different columns. Saare Kala is partner 3 with
            // sub-account 2, so the same row reads as 3 in one and 2 in the other.
            seen.rows =
                column(*list, c.subAccounts ? QStringLiteral("ALLKONTO_NR") : QStringLiteral("PART_ID"));
            QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btCancel")),
                              Qt::LeftButton);
        });
        zq::lookup::TdmOtsija::TPartnerPickArgs args;
        args.text = QString::fromUtf8(c.text);
        QString result;
        // The sub-account pick returns its text and fills a result beside it, while the partner
        // pick returns the result itself. Both are brought down to one string so that the cancel
        // check serves the two.
        if (c.subAccounts) {
            zq::lookup::TdmOtsija::TPartnerPickResult picked;
            result = otsija->PickPartnerFinAllkonto(args, picked);
        } else {
            result = otsija->PickPartnerFin(args).partId;
        }
        EXPECT_TRUE(result.isEmpty()) << "cancelled: " << c.text;
        EXPECT_EQ(seen.kood, QString::fromUtf8(c.kood)) << c.text;
        EXPECT_EQ(seen.nimi, QString::fromUtf8(c.nimi)) << c.text;
        // Looks at the first character of the expected code: for "3" it is set and the focus
        // belongs in edKood, for "Saare" the code is "" and the focus belongs in edNimi.
        EXPECT_EQ(seen.focus, *c.kood ? QStringLiteral("edKood") : QStringLiteral("edNimi")) << c.text;
        EXPECT_EQ(seen.koodLabel, c.subAccounts ? QStringLiteral("Allkonto nr:") : QStringLiteral("Kood:"));
        EXPECT_EQ(seen.rows, c.rows) << c.text;
    }
    // Checked once after all the cases, so a search that finds nothing must also stay silent.
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join('|').toStdString();
}

// The request carries data both ways: kind and searchText go in, and the chosen partner's name
// comes back in the same object beside the returned id.
TEST_F(PartnListFinTest, APartnerLookupByKindChoosesAndACancelWritesNothing) {
    whenModal([](QWidget* w) {
        auto* list = qobject_cast<TfmPartnListFin*>(w);
        ASSERT_NE(list, nullptr);
        // No row is selected first, so OK takes the row the list stands on after the search for
        // the typed name.
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    LookupRequest request;
    request.kind = 14;
    request.searchText = QStringLiteral("Saare");
    EXPECT_EQ(otsija->LookupByKind(request), QStringLiteral("3"));
    EXPECT_EQ(request.name, QStringLiteral("Saare Kala OÜ"));

    whenModal([](QWidget* w) {
        auto* list = qobject_cast<TfmPartnListFin*>(w);
        ASSERT_NE(list, nullptr);
        QTest::keyClick(list, Qt::Key_Escape);
    });
    // A new request is used because the first one already holds the name of its chosen partner;
    // the empty result below then belongs to the cancelled lookup.
    LookupRequest cancelled;
    cancelled.kind = 14;
    cancelled.searchText = QStringLiteral("Saare");
    EXPECT_EQ(otsija->LookupByKind(cancelled), QString());
    EXPECT_EQ(cancelled.result, QString());
}

// The first list is shown without being modal and lives to the end of the test, so it is still
// open during both picks.
TEST_F(PartnListFinTest, ASecondFinancePartnerListIsRefused) {
    TfmPartnListFin open(set.services, nullptr, &zq().trBaasAndmed(), false, zq::registers::kModeReadOnly);
    open.AfterConstruction();
    open.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&open));
    zq::lookup::TdmOtsija::TPartnerPickArgs args;
    args.text = QStringLiteral("Saare");
    // No handler is registered for this pick, since the refusal comes as a message and no window
    // is expected.
    EXPECT_TRUE(otsija->PickPartnerFin(args).partId.isEmpty());
    // Compares the whole message list, so the refusal must be given exactly once and nothing else
    // with it.
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Partnerite nimekiri on juba avatud!")});
    // The replacement pick is no second register: it opens.
    args.replacement = true;
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Vali asendav partner"));
        QTest::keyClick(w, Qt::Key_Escape);
    });
    // The id is empty again, this time because the opened picker was left with Escape.
    EXPECT_TRUE(otsija->PickPartnerFin(args).partId.isEmpty());
}

TEST_F(PartnListFinTest, APartnerChosenWithoutASubAccountLeavesWithOne) {
    // Partner 60 is inserted with no sub-account link, so the number the pick returns has to come
    // into being during the pick.
    exec({QStringLiteral(
        "INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, OMVORM, KOOD, RIIGI_KOOD) "
        "VALUES (60, 1, 0, 'Tamm', 'OÜ', 'TAMM', 'EE')")});
    whenModal([](QWidget* w) {
        auto* list = qobject_cast<TfmPartnListFin*>(w);
        ASSERT_NE(list, nullptr);
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    zq::lookup::TdmOtsija::TPartnerPickArgs args;
    args.text = QStringLiteral("60");
    const zq::lookup::TdmOtsija::TPartnerPickResult picked = otsija->PickPartnerFin(args);
    EXPECT_EQ(picked.partId, QStringLiteral("60"));
    // Stops here when no number came back, because the next checks look the sub-account up by it.
    ASSERT_GT(picked.allkontoNr, 0) << dialogs.Messages().join('|').toStdString();
    // The returned number must be the one stored for the partner, not just some positive number.
    EXPECT_EQ(linked(60), picked.allkontoNr);
    // The sub-account's name is the partner's name followed by its legal form: 'Tamm' and 'OÜ'
    // give "Tamm OÜ".
    EXPECT_EQ(allkontoNimi(QStringLiteral("1200"), picked.allkontoNr), QStringLiteral("Tamm OÜ"));
}

TEST_F(PartnListFinTest, SavingFromTheListRenamesOrCreatesTheSubAccountAndRegistersTheReference) {
    TfmPartnListFin list(set.services, nullptr, &zq().trBaasAndmed(), false, zq::registers::kModeEditable);
    list.AfterConstruction();
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    typeInto(zq::test::child<QLineEdit>(list, QStringLiteral("edKood")), QStringLiteral("2"));
    QTest::keyClick(zq::test::child<QLineEdit>(list, QStringLiteral("edKood")), Qt::Key_Return);
    // The typed 2 is the sub-account number here, and it leads to partner 3. The edit below works
    // on this row, so the test stops if the search found anything else.
    ASSERT_EQ(column(list, QStringLiteral("PART_ID")), QStringList{QStringLiteral("3")});
    whenModal([this](QWidget* w) {
        auto* card = qobject_cast<TfmPartnerFin*>(w);
        ASSERT_NE(card, nullptr);
        typeInto(zq::test::child<QLineEdit>(*card, QStringLiteral("dbedNIMI")),
                 QStringLiteral("Saare Kalatööstus"));
        // The reference number is the card's generated one (read-only there).
        card->findChild<QLineEdit*>(QStringLiteral("dbedNIMI"));
        // Set through the dataset the card edits rather than by typing. It has to happen before
        // OK, which is what saves the record.
        partners->quPartnFin()
            .fieldByName(QStringLiteral("VIITENUMBER"))
            .setAsString(QStringLiteral("1234561"));
        QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btOk")), Qt::LeftButton);
        // A refused save would leave the card open and EditRecord waiting for it, so the handler
        // records the failure and cancels.
        if (card->isVisible()) { // refused: the test goes on without it
            ADD_FAILURE() << "the card stayed open: " << dialogs.Messages().join(u'|').toStdString();
            QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btCancel")),
                              Qt::LeftButton);
        }
    });
    EXPECT_EQ(list.EditRecord(), 1);
    zq().trBaasAndmed().commit();
    // Only the name was edited, so the form 'OÜ' is still appended to the new one. The query after
    // it merely adds the stored name and reference to a failure text, with '-' standing for a null
    // reference.
    EXPECT_EQ(allkontoNimi(QStringLiteral("1200"), 2), QStringLiteral("Saare Kalatööstus OÜ"))
        << value(QStringLiteral(
                     "SELECT NIMI || '/' || COALESCE(VIITENUMBER, '-') FROM PARTNER WHERE PART_ID = 3"))
               .toString()
               .toStdString();
    EXPECT_EQ(linked(3), 2) << "the number is kept";
    // The reference typed on the card must end up in one ARVE row that ties it to both partner 3
    // and sub-account 2.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM ARVE WHERE KLIENDI_VIIDE = '1234561' AND ALLKONTO_NR = 2 "
                             "AND PART_ID = 3")),
        1);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join('|').toStdString();
}

TEST_F(PartnListFinTest, AddingFromTheListSavesOnePartnerWithWhatTheFormGot) {
    TfmPartnListFin list(set.services, nullptr, &zq().trBaasAndmed(), false, zq::registers::kModeEditable);
    list.AfterConstruction();
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // Taken before the card opens, so the later comparison also catches a row that was stored in
    // addition to the finished one.
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM PARTNER"));
    typeInto(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), QStringLiteral("Läänemere Laevad"));
    whenModal([this](QWidget* w) {
        auto* card = qobject_cast<TfmPartnerFin*>(w);
        ASSERT_NE(card, nullptr);
        // The text left in the list's name box is carried over as the new partner's name; the
        // handler adds only the legal form and the country.
        EXPECT_EQ(partners->quPartnFin().fieldByName(QStringLiteral("NIMI")).asString(),
                  QStringLiteral("Läänemere Laevad"));
        partners->quPartnFin().fieldByName(QStringLiteral("OMVORM")).setAsString(QStringLiteral("AS"));
        partners->quPartnFin().fieldByName(QStringLiteral("RIIGI_KOOD")).setAsString(QStringLiteral("EE"));
        QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btOk")), Qt::LeftButton);
        if (card->isVisible()) {
            ADD_FAILURE() << "the form stayed open: " << dialogs.Messages().join(u'|').toStdString();
            QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btCancel")),
                              Qt::LeftButton);
        }
    });
    // Returns only after the card has closed, so the handler's work is finished before the commit.
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btLias")), Qt::LeftButton);
    zq().trBaasAndmed().commit();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PARTNER")), before + 1)
        << "one partner, not a half-filled one besides it";
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM PARTNER WHERE NIMI = 'Läänemere Laevad' AND OMVORM = 'AS'")),
              1);
}

TEST_F(PartnListFinTest, ABareSubAccountRowBecomesAPartner) {
    // Sub-account 800 gets a name but no partner, which is the state the list shows as a row
    // without PART_ID.
    exec({QStringLiteral(
        "INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('1200', 800, 'Uus Klient')")});
    TfmPartnListFin list(set.services, nullptr, &zq().trBaasAndmed(), false, zq::registers::kModeEditable);
    list.AfterConstruction();
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    typeInto(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), QStringLiteral("Uus Klient"));
    QTest::keyClick(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), Qt::Key_Return);
    ASSERT_EQ(column(list, QStringLiteral("ALLKONTO_NR")), QStringList{QStringLiteral("800")});
    // One row with an empty id, as opposed to no rows: the sub-account is listed and has no
    // partner yet.
    EXPECT_EQ(column(list, QStringLiteral("PART_ID")), QStringList{QString()});
    whenModal([this](QWidget* w) {
        auto* card = qobject_cast<TfmPartnerFin*>(w);
        ASSERT_NE(card, nullptr);
        typeInto(zq::test::child<zq::db::TDBEditBtn>(*card, QStringLiteral("dbedRIIGI_KOOD")),
                 QStringLiteral("EE"));
        QRadioButton* company = zq::test::child<QRadioButton>(*card, QStringLiteral("partnTyypItems0"));
        // A radio button reacts only on its indicator and label, not across its whole width. Six
        // pixels from the left at half height hits the indicator even when the widget is much
        // wider than its text.
        QTest::mouseClick(company, Qt::LeftButton, {}, QPoint(6, company->height() / 2));
        QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btOk")), Qt::LeftButton);
        if (card->isVisible()) { // refused: the test goes on without it
            ADD_FAILURE() << "the card stayed open: " << dialogs.Messages().join(u'|').toStdString();
            QTest::mouseClick(zq::test::child<QPushButton>(*card, QStringLiteral("btCancel")),
                              Qt::LeftButton);
        }
    });
    // The same call that edits an existing partner creates one here, because the current row has
    // none.
    EXPECT_EQ(list.EditRecord(), 1);
    zq().trBaasAndmed().commit();
    // The new partner's id is not known in advance, so it is found through the link row of
    // sub-account 800.
    const int partId =
        value(QStringLiteral("SELECT PART_ID FROM PART_AK_VAST WHERE AKG_ID = 1 AND ALLKONTO_NR = 800"))
            .toInt();
    ASSERT_GT(partId, 0);
    EXPECT_EQ(
        value(QStringLiteral("SELECT NIMI FROM PARTNER WHERE PART_ID = :P"), {{QStringLiteral("P"), partId}})
            .toString(),
        QStringLiteral("Uus Klient"));
    // The partner was saved without a legal form, so the sub-account keeps the plain name with
    // nothing appended.
    EXPECT_EQ(allkontoNimi(QStringLiteral("1200"), 800), QStringLiteral("Uus Klient"));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join('|').toStdString();
}

// Covers two kinds of lookup, 18 for locations and 93 for bank accounts; in both, contextId holds
// the partner whose rows are offered.
TEST_F(PartnListFinTest, LocationsAndBankAccountsArePickedPerPartner) {
    // Without a partner the bank-account kind answers at once.
    LookupRequest none;
    none.kind = 93;
    EXPECT_EQ(otsija->LookupByKind(none), QString());

    QStringList shown;
    whenModal([&](QWidget* w) {
        auto* list = qobject_cast<zq::ui::TfmListTransBaas*>(w);
        ASSERT_NE(list, nullptr);
        shown = column(*list, QStringLiteral("PART_KOHT_ID"));
        // Sorted as text so that the later comparison does not depend on the order of the list's
        // rows.
        shown.sort();
        EXPECT_EQ(list->GetDataSet()->value(QStringLiteral("PART_KOHT_ID")).toInt(), 102)
            << "on the typed id";
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
    });
    LookupRequest koht;
    koht.kind = 18;
    koht.forceList = true;
    koht.contextId = 1;
    koht.searchText = QStringLiteral("102");
    EXPECT_EQ(otsija->LookupByKind(koht), QStringLiteral("102"));
    EXPECT_EQ(koht.name, QStringLiteral("Põhjala Puit Rakvere saeveski"));
    EXPECT_EQ(koht.contextId, 1);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("101"), QStringLiteral("102")})) << "that partner's only";

    whenModal([](QWidget* w) {
        auto* list = qobject_cast<zq::ui::TfmListTransBaas*>(w);
        ASSERT_NE(list, nullptr);
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btCancel")), Qt::LeftButton);
    });
    // The same request is used again, still with partner 1 in contextId. The earlier choice is
    // cleared so that the second lookup starts without a result.
    koht.result.clear();
    EXPECT_EQ(otsija->LookupByKind(koht), QString());
    EXPECT_EQ(koht.contextId, 0) << "a cancel forgets the partner";

    whenModal([&](QWidget* w) {
        auto* list = qobject_cast<zq::ui::TfmListTransBaas*>(w);
        ASSERT_NE(list, nullptr);
        // The list starts on account 2 because that id was typed, although this account cannot be
        // chosen.
        EXPECT_EQ(list->GetDataSet()->value(QStringLiteral("PKONTO_ID")).toInt(), 2) << "on the typed id";
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
        EXPECT_TRUE(list->isVisible()) << "an inactive account is not chosen";
        // Moving to account 1 makes the second OK succeed, so the lookup below returns 1 although
        // 2 was searched for.
        list->GetDataSet()->locate(QStringLiteral("PKONTO_ID"), 1);
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
        if (list->isVisible()) {
            ADD_FAILURE() << "the bank accounts stayed open";
            QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btCancel")),
                              Qt::LeftButton);
        }
    });
    LookupRequest konto;
    konto.kind = 93;
    konto.contextId = 1;
    konto.searchText = QStringLiteral("2");
    EXPECT_EQ(otsija->LookupByKind(konto), QStringLiteral("1"));
    EXPECT_EQ(konto.name, QStringLiteral("EE052200022123456784"));
    EXPECT_EQ(konto.extra2, QStringLiteral("1"));
}

TEST_F(PartnListFinTest, AContactPersonIsDeletedAndReplacedEverywhere) {
    // Two contact persons and a note that belongs to the first. The note shows whether the rows
    // referring to person 70 are carried over to 71 when 70 is deleted.
    exec({QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, RIIGI_KOOD) "
                         "VALUES (70, 1, 1, 'Mari Maasikas', 'EE')"),
          QStringLiteral("INSERT INTO PARTNER (PART_ID, TYYP_KOOD, ISIKU_TYYP, NIMI, RIIGI_KOOD) "
                         "VALUES (71, 1, 1, 'Mari Mustikas', 'EE')"),
          QStringLiteral("INSERT INTO PART_NOTES (PART_NOTE_ID, PART_ID, KUUPAEV, NOTE_TEXT) "
                         "VALUES (9001, 70, '2026-06-01', 'Helistas')")});
    TfmPartnListFin list(set.services, nullptr, &zq().trBaasAndmed(), false, zq::registers::kModeEditable);
    list.AfterConstruction();
    // Set after AfterConstruction and before the window is shown; the title, the label and the
    // button checked next are those of contact mode.
    list.SetContactMode(true);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Kontaktisikud"));
    EXPECT_EQ(zq::test::child<QLabel>(list, QStringLiteral("lbOtsiRegKmRegNr"))->text(),
              QStringLiteral("Isikukood"));
    EXPECT_FALSE(zq::test::child<QPushButton>(list, QStringLiteral("btSeotudPartnerid"))->isHidden());
    typeInto(zq::test::child<QLineEdit>(list, QStringLiteral("edKood")), QStringLiteral("70"));
    QTest::keyClick(zq::test::child<QLineEdit>(list, QStringLiteral("edKood")), Qt::Key_Return);
    ASSERT_EQ(column(list, QStringLiteral("PART_ID")), QStringList{QStringLiteral("70")});

    // Answering No to the first question changes nothing.
    dialogs.Answer(zq::util::DialogAnswer::No,
                   QStringLiteral("Kas soovite partnerit 'Mari Maasikas' kustutada?"));
    // Zero means nothing was deleted. Just one answer was scripted, so the flow has to end at the
    // first question.
    EXPECT_EQ(list.DeleteRecord(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PARTNER WHERE PART_ID = 70")), 1);

    // Three answers for the three questions of a full delete, each tied to a piece of its
    // question's text: delete the person, choose a replacement, and confirm Mari Mustikas as that
    // replacement.
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("kustutada?"))
        .Answer(zq::util::DialogAnswer::Yes, QStringLiteral("asendava partneri"))
        .Answer(zq::util::DialogAnswer::Ok, QStringLiteral("partneriga 'Mari Mustikas'"));
    QString pickerTitle;
    // Registered before DeleteRecord, which opens the picker in the middle of its questions, ahead
    // of the confirmation that names the chosen person.
    whenModal([&](QWidget* w) {
        auto* picker = qobject_cast<TfmPartnListFin*>(w);
        ASSERT_NE(picker, nullptr);
        pickerTitle = picker->windowTitle();
        EXPECT_TRUE(zq::test::child<QPushButton>(*picker, QStringLiteral("btLias"))->isHidden())
            << "the replacement picker is read-only";
        typeInto(zq::test::child<QLineEdit>(*picker, QStringLiteral("edNimi")), QStringLiteral("Mustikas"));
        // The search has to run before OK, because OK takes the picker's current row and that row
        // must be Mari Mustikas, 71.
        QTest::mouseClick(zq::test::child<QPushButton>(*picker, QStringLiteral("btOtsi")), Qt::LeftButton);
        QTest::mouseClick(zq::test::child<QPushButton>(*picker, QStringLiteral("btOk")), Qt::LeftButton);
        if (picker->isVisible()) {
            ADD_FAILURE() << "the picker stayed open: "
                          << column(*picker, QStringLiteral("PART_ID")).join(',').toStdString()
                          << dialogs.Messages().join('|').toStdString();
            QTest::mouseClick(zq::test::child<QPushButton>(*picker, QStringLiteral("btCancel")),
                              Qt::LeftButton);
        }
    });
    EXPECT_EQ(list.DeleteRecord(), 1);
    EXPECT_EQ(pickerTitle, QStringLiteral("Vali asendav kontaktisik"));
    EXPECT_EQ(zq::test::child<QLineEdit>(list, QStringLiteral("edKood"))->text(), QStringLiteral("71"))
        << "the search follows the replacement";
    EXPECT_EQ(column(list, QStringLiteral("PART_ID")), QStringList{QStringLiteral("71")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PARTNER WHERE PART_ID = 70")), 0);
    // The note itself survives the delete and now belongs to 71.
    EXPECT_EQ(value(QStringLiteral("SELECT PART_ID FROM PART_NOTES WHERE PART_NOTE_ID = 9001")).toInt(), 71);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join('|').toStdString();
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join('|').toStdString();
}

} // namespace
} // namespace zq::test
