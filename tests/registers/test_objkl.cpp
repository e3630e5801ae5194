/*
 * Drives the object class list and its record form through their own edits and buttons, then
 * checks the rows shown, the row the list stands on and what the database holds. The tests share
 * the rows added in SetUp and the dialogs object, which collects the messages a refusal produces.
 * A handler for a modal window is always set up before the action that opens it, because that
 * action returns only after the window closes. The last test reaches the same list through the
 * lookup broker, which needs its pickers installed first.
 */
#include "core/db/dataset.h"
#include "core/db/ui/editbtn.h"
#include "registers/fmobjkllist.h"
#include "registers/register_list.h"
#include "registers/register_menu.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/mouse_events.h"
#include "ui/lookup/otsija.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmObjKlEdit;
using zq::registers::TfmObjKlList;

// The demo object classes PARNU, TALLINN, TALLINN-2 and TARTU, and two whose
// code differs only in case.
class ObjectClasses : public RegisterTest {
protected:
    // The doubled quotes are the SQL escape, so the stored name is O'Brieni objekt. The lower-case
    // code sorts after all the upper-case ones, which the expected lists below rely on.
    void SetUp() override {
        RegisterTest::SetUp();
        execAsOwner(sysFirma, {QStringLiteral(
                                   "INSERT INTO OBJ_KLASS (OBJKL_KOOD, OBJKL_NIMI) VALUES ('A1', 'Esimene')"),
                               QStringLiteral("INSERT INTO OBJ_KLASS (OBJKL_KOOD, OBJKL_NIMI) VALUES ('a', "
                                              "'O''Brieni objekt')")});
    }
    // The caller owns the window and has to keep the pointer while it uses the list. The list
    // works in the transaction of the base data and is already shown when it is returned.
    std::unique_ptr<TfmObjKlList> showList() {
        auto list = std::make_unique<TfmObjKlList>(set.services, zq(), nullptr, &dm->trBaasAndmed(), true,
                                                   zq::registers::kModeEditable);
        showWindow(*list);
        return list;
    }
    // Tells which row the dataset stands on, which is a separate question from which rows are
    // listed.
    static QString current(TfmObjKlList& list) {
        return list.GetDataSet()->value(QStringLiteral("OBJKL_KOOD")).toString();
    }
};

TEST_F(ObjectClasses, ACodePrefixListsTheCodesAndPositionsOnTheExactOne) {
    auto list = showList();
    // Without an exact code the list stands on its first row: "ta" gives TALLINN. For "a" both A1
    // and a are listed, and the list moves on to the second, exact one. With both fields empty
    // everything is listed in code order.
    const struct {
        const char* kood;
        const char* nimi;
        QStringList expected;
        const char* current;
    } cases[] = {
        {"ta",
         "",
         {QStringLiteral("TALLINN"), QStringLiteral("TALLINN-2"), QStringLiteral("TARTU")},
         "TALLINN"},
        {"a", "", {QStringLiteral("A1"), QStringLiteral("a")}, "a"}, // the exact code, either case
        {"tallinn-2", "", {QStringLiteral("TALLINN-2")}, "TALLINN-2"},
        {"", "pärnu", {QStringLiteral("PARNU")}, "PARNU"},
        {"", "O'Brien", {QStringLiteral("a")}, "a"}, // a quote is text
        {"",
         "",
         {QStringLiteral("A1"), QStringLiteral("PARNU"), QStringLiteral("TALLINN"),
          QStringLiteral("TALLINN-2"), QStringLiteral("TARTU"), QStringLiteral("a")},
         "A1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kood) + "/" + c.nimi);
        // Both fields are written in every round, so no criterion is left over from the case
        // before. The Enter in edNimi then searches with the two together.
        zq::test::child<QLineEdit>(*list, QStringLiteral("edKood"))->setText(QString::fromUtf8(c.kood));
        typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QString::fromUtf8(c.nimi));
        EXPECT_EQ(column(*list, QStringLiteral("OBJKL_KOOD")), c.expected);
        EXPECT_EQ(current(*list), QString::fromUtf8(c.current));
    }
    // None of the searches, the one with the quote included, may have produced a message.
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

TEST_F(ObjectClasses, AddingThroughTheFormSavesTheClassAndAMissingNameIsRefused) {
    auto list = showList();
    // One handler covers both attempts in the same form: the refused OK and the accepted one.
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmObjKlEdit*>(w);
        ASSERT_NE(form, nullptr);
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("edKood")), QStringLiteral("VIL"));
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")),
                          Qt::LeftButton); // no name: refused, the form stays
        EXPECT_TRUE(form->isVisible());
        // The code is not typed again. The row found under VIL below shows that the refusal kept
        // it in the form.
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("edNimi")),
                 QStringLiteral("Viljandi ladu"));
        // Day comes before month: 01.02.2026 is stored as 2026-02-01, the first of February.
        typeText(zq::test::child<zq::db::TEditBtn>(*form, QStringLiteral("edAlates")),
                 QStringLiteral("01.02.2026"));
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    // Stops the test here if there was no message, since front() needs a list that is not empty.
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(dialogs.Messages().front().contains(QStringLiteral("'Nimetus'")))
        << dialogs.Messages().front().toStdString();
    // In SQL a NULL on either side of || makes the whole result NULL, so this one comparison
    // proves that both the name and the date were saved.
    EXPECT_EQ(selectAsOwner(sysFirma,
                            QStringLiteral("SELECT OBJKL_NIMI || '/' || KEHTIV_ALATES FROM OBJ_KLASS WHERE "
                                           "OBJKL_KOOD = 'VIL'"))
                  .toString(),
              QStringLiteral("Viljandi ladu/2026-02-01"));
}

TEST_F(ObjectClasses, TheRecordWindowKeepsRemarksAndPicksDatesFromTheCalendar) {
    // Stands in for the calendar window: it sets the date and returns true for a date picked, so
    // no second modal window has to be driven.
    mainDataHost.showCalendar = [](QDate& date) {
        date = QDate(2026, 12, 31);
        return true;
    };
    auto list = showList();
    // Narrows the list to TARTU so that btMuuda opens that class.
    typeAndEnter(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("TARTU"));
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmObjKlEdit*>(w);
        ASSERT_NE(form, nullptr);
        // A widget gets the keyboard focus only in an active window, so the form is activated and
        // waited for before setFocus.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form, 1000));
        zq::test::child<zq::db::TEditBtn>(*form, QStringLiteral("edKuni"))->setFocus();
        QTest::keyClick(zq::test::child<zq::db::TEditBtn>(*form, QStringLiteral("edKuni")), Qt::Key_Down,
                        Qt::AltModifier); // the edit's calendar button
        EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(*form, QStringLiteral("edKuni"))->text(),
                  QStringLiteral("31.12.2026"));
        zq::test::child<QPlainTextEdit>(*form, QStringLiteral("meKommentaarid"))->setFocus();
        typeText(zq::test::child<QPlainTextEdit>(*form, QStringLiteral("meKommentaarid")),
                 QStringLiteral("Suletakse aasta lõpus"));
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    // The date picked in the calendar and the typed remark are both read back from the row; a
    // missing one would make the joined text NULL.
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT KEHTIV_KUNI || '/' || OBJKL_KOMMENT FROM OBJ_KLASS "
                                               "WHERE OBJKL_KOOD = 'TARTU'"))
            .toString(),
        QStringLiteral("2026-12-31/Suletakse aasta lõpus"));
}

TEST_F(ObjectClasses, TheBrokersPickerSearchesACodeOrAName) {
    zq::lookup::TdmOtsija broker(zq());
    // Ties kind 82 to the object class list; without it the broker would have no picker to open.
    zq::registers::installRegisterPickers(broker, set.services);
    // kood and nimi are what the list's two edits must hold when it opens; chosen and name are
    // what the broker must give back. "tallinn" goes to the code edit, while "Pärnu ladu", also
    // passed as a code, ends up in the name edit. An empty chosen marks the case to cancel.
    const struct {
        const char* typed;
        bool keyIsCode;
        const char* kood;
        const char* nimi;
        const char* chosen;
        const char* name;
    } cases[] = {
        {"esindus", false, "", "esindus", "TARTU", "Tartu esindus"},
        {"tallinn", true, "tallinn", "", "TALLINN", "Tallinna kontor"},
        {"Pärnu ladu", true, "", "Pärnu ladu", "PARNU", "Pärnu ladu"}, // no code: the name
        {"", false, "", "", "", ""},                                   // all listed, cancelled
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new driver for each case, so that its count starts from zero.
        ModalDriver driver([&](QWidget* w) {
            auto* list = qobject_cast<TfmObjKlList*>(w);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood"))->text(),
                      QString::fromUtf8(c.kood));
            EXPECT_EQ(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi"))->text(),
                      QString::fromUtf8(c.nimi));
            // The test looks at the first character of chosen: an empty string ends at once and
            // leads to btCancel.
            QTest::mouseClick(*c.chosen ? zq::test::child<QPushButton>(*list, QStringLiteral("btOk"))
                                        : zq::test::child<QPushButton>(*list, QStringLiteral("btCancel")),
                              Qt::LeftButton);
        });
        zq::ui::LookupRequest request;
        request.kind = 82;
        request.searchText = QString::fromUtf8(c.typed);
        request.keyIsCode = c.keyIsCode;
        EXPECT_EQ(broker.LookupByKind(request), QString::fromUtf8(c.chosen));
        // The name comes back through the request, so it may be read only after LookupByKind.
        // After a cancel both are empty.
        EXPECT_EQ(request.name, QString::fromUtf8(c.name));
        // The list opens exactly once per lookup, even when the typed text leads to one class.
        EXPECT_EQ(driver.Count(), 1);
    }
}

} // namespace
} // namespace zq::test
