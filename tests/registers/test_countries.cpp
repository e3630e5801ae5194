/*
 * Drives the country list TfmRiigid the way a user does, through its search edits and buttons, and
 * checks the rows shown and the key and name handed back. Two tests open the window directly on a
 * transaction of dm; the third reaches it through the lookup broker, which opens it modally with
 * the typed text. Messages and questions raised on the way are collected in dialogs, so an empty
 * list there shows that nothing was asked or reported.
 */
#include "registers/fmriigid.h"
#include "registers/register_list.h"
#include "registers/register_menu.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "ui/lookup/otsija.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmRiigid;

class Countries : public RegisterTest {};

TEST_F(Countries, SearchesTheCentralListByExactCodeAndByAnyNameOrAlias) {
    struct Case {
        const char* code;
        const char* name;
        QStringList found;
    };
    const Case cases[] = {
        {"ee", "", {QStringLiteral("EE")}},
        {"E", "", {}}, // never a prefix
        {"", "Finland", {QStringLiteral("FI")}},
        {"", "holland", {QStringLiteral("NL")}},       // the Estonian name, any case
        {"", "Madalmaad", {QStringLiteral("NL")}},     // an Estonian alias
        {"", "Great Britain", {QStringLiteral("GB")}}, // an English alias
        {"", "O'Brien", {}},                           // a quote is text, not SQL
        {"", "') OR (1=1", {}},
        {"lv", "Läti", {QStringLiteral("LV")}},
    };
    TfmRiigid list(set.services, nullptr, &dm->trMaksustamine(), zq::registers::kModeReadOnly);
    showWindow(list);
    for (const Case& c : cases) {
        // Setting the code does not search yet; the Enter typed in edNimi runs the search with
        // both edits. The window is shared by the cases, so both edits are written each time, even
        // when empty, or the text of the case before would still narrow the result.
        zq::test::child<QLineEdit>(list, QStringLiteral("edKood"))->setText(QString::fromUtf8(c.code));
        typeAndEnter(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), QString::fromUtf8(c.name));
        EXPECT_EQ(column(list, QStringLiteral("RIIGI_KOOD")), c.found) << c.code << " / " << c.name;
    }
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    // Both edits empty: every country in code order.
    zq::test::child<QLineEdit>(list, QStringLiteral("edKood"))->clear();
    typeAndEnter(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), QString());
    const QStringList all = column(list, QStringLiteral("RIIGI_KOOD"));
    // A lower bound, so that countries added to the central list do not break the test.
    EXPECT_GE(all.size(), 18);
    QStringList sorted = all;
    sorted.sort();
    EXPECT_EQ(all, sorted);
}

TEST_F(Countries, TheReadOnlyListHidesTheEditButtonsAndChoosesByOk) {
    TfmRiigid list(set.services, nullptr, &dm->trMaksustamine(), zq::registers::kModeReadOnly);
    showWindow(list);
    EXPECT_TRUE(zq::test::child<QPushButton>(list, QStringLiteral("btLias"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(list, QStringLiteral("btKustuta"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(list, QStringLiteral("btMuuda"))->isHidden());
    // The search leaves Finland as the one row, and btOk below takes its key and name from there.
    typeAndEnter(zq::test::child<QLineEdit>(list, QStringLiteral("edNimi")), QStringLiteral("Soome"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier); // read-only: nothing
    EXPECT_TRUE(dialogs.Questions().isEmpty());
    QTest::mouseClick(zq::test::child<QPushButton>(list, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(list.result(), QDialog::Accepted);
    EXPECT_EQ(list.ResultKey, QStringLiteral("FI"));
    EXPECT_EQ(list.ResultName, QStringLiteral("Soome"));
}

TEST_F(Countries, ThePickerOpensTheListWithTheTypedTextAndHandsBackTheChoice) {
    zq::lookup::TdmOtsija broker(zq());
    zq::registers::installRegisterPickers(broker, set.services);
    struct Case {
        const char* typed;
        bool keyIsCode;
        const char* chosen;
        const char* name;
    };
    for (const Case& c :
         {Case{"ee", true, "EE", "Eesti"}, Case{"Rootsi", false, "SE", "Rootsi"}, Case{"xx", true, "", ""}}) {
        // Set up before the lookup, because LookupByKind does not return until this handler has
        // closed the modal list.
        whenModal([&](QWidget* w) {
            auto* list = qobject_cast<TfmRiigid*>(w);
            ASSERT_NE(list, nullptr);
            // The text xx matches no country, so there is no row to choose and the list is left by
            // btCancel.
            if (QString::fromLatin1(c.chosen).isEmpty()) {
                QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btCancel")),
                                  Qt::LeftButton);
                return;
            }
            EXPECT_EQ(column(*list, QStringLiteral("RIIGI_KOOD")),
                      QStringList{QString::fromLatin1(c.chosen)});
            QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")), Qt::LeftButton);
        });
        zq::ui::LookupRequest request;
        request.kind = 58;
        // The list opens even for ee, an exact code with a single match; the handler needs that
        // window.
        request.forceList = true;
        request.searchText = QString::fromUtf8(c.typed);
        request.keyIsCode = c.keyIsCode;
        // The code is the return value while the name comes back in the request. The request is
        // new in each pass, so the empty name expected for xx cannot be one left from Rootsi.
        EXPECT_EQ(broker.LookupByKind(request), QString::fromLatin1(c.chosen)) << c.typed;
        EXPECT_EQ(request.name, QString::fromUtf8(c.name)) << c.typed;
    }
}

} // namespace
} // namespace zq::test
