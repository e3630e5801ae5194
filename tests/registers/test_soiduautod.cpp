/*
 * Tests the register of company cars through its list and edit form, and reads the stored rows
 * back from SOIDUAUTOD. The form opens from the list's add button or from a double click on a row,
 * and it edits the list's own dataset. Opening it blocks the click until it closes, so each test
 * registers its handler first, and the handler must close the form. The fixture ties car 456DEF to
 * a known user, whose number the tests compare against.
 */
#include "core/db/dataset.h"
#include "core/db/ui/editbtn.h"
#include "registers/fmallkontolist.h"
#include "registers/fmsoiduautodlist.h"
#include "registers/register_list.h"
#include "registers/register_pickers_finance.h"
#include "tests/registers/registers_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/mouse_events.h"
#include "ui/lookup/otsija.h"

#include <QLabel>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::registers::TfmSoiduAutodEdit;
using zq::registers::TfmSoiduAutodList;

// The demo company's car 456DEF, and a user of the car users' group 7. The
// group already holds the demo's employees, so the user takes a number no
// account of the group uses: one number, one name in the group.
class Cars : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // Worked out before the new sub-account is inserted: the highest number over all accounts
        // of group 7, plus one. COALESCE makes it 1 if the group has no sub-accounts.
        jaanNr =
            selectAsOwner(sysFirma,
                          QStringLiteral("SELECT COALESCE(MAX(A.ALLKONTO_NR), 0) + 1 FROM ALLKONTOD A JOIN "
                                         "KONTOPLAAN K ON K.KONTO_NR = A.KONTO_NR WHERE K.AKG_ID = 7"))
                .toInt();
        // The order follows the references: the account 2110, then its sub-account, then the car
        // that points to it. The last two statements share the value N, so the car belongs to Jaan
        // Tamm.
        execAsOwner(
            sysFirma,
            {QStringLiteral("INSERT INTO KONTOPLAAN (KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD, AKG_ID) VALUES "
                            "('2110', 'Aruandvad isikud', 'PAS', 'LK', 7)"),
             QStringLiteral("INSERT INTO ALLKONTOD (KONTO_NR, ALLKONTO_NR, ALLKONTO_NIMI) VALUES ('2110', "
                            ":N, 'Jaan Tamm')"),
             QStringLiteral("UPDATE SOIDUAUTOD SET ALLKONTO_NR = :N WHERE REGISTRIMARK = '456DEF'")},
            {{QStringLiteral("N"), jaanNr}});
    }
    int jaanNr = 0; // Jaan Tamm's sub-account number
    // A modal window opened from a test's event loop is not active yet.
    static void activate(QWidget* window) {
        // Returns early so that a window already active is not waited for.
        if (window->isActiveWindow())
            return;
        window->activateWindow();
        // Waits at most a second. Focus, and with it typed keys, depends on the active window, so
        // a miss is reported here rather than as a puzzling failure further on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window, 1000));
    }
    // Like the other registers, the list works in the transaction of dm and has to be destroyed
    // before it.
    std::unique_ptr<TfmSoiduAutodList> showList(int mode = zq::registers::kModeEditable) {
        auto list =
            std::make_unique<TfmSoiduAutodList>(set.services, zq(), nullptr, &dm->trBaasAndmed(), true, mode);
        showWindow(*list);
        return list;
    }
    // The grid's texts of the column with the title, row by row.
    static QStringList gridColumn(const TfmSoiduAutodList& list, const QString& title) {
        // Goes by the title the user sees, not by a field name. An unknown title gives an empty
        // list, just as a grid without rows does, so a check for emptiness needs another one that
        // shows rows exist.
        QAbstractItemModel* model = zq::test::child<QTableView>(list, QStringLiteral("DBGrid1"))->model();
        QStringList out;
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == title)
                for (int r = 0; r < model->rowCount(); ++r)
                    out << model->index(r, c).data().toString();
        return out;
    }
    // Takes the button by its place among the group's children, counted from 0. An index past the
    // end gives null, because QList::value returns a default value there.
    static QRadioButton* radio(TfmSoiduAutodEdit* form, int index) {
        return zq::test::child<QWidget>(*form, QStringLiteral("rgKasutusotstarve"))
            ->findChildren<QRadioButton*>()
            .value(index);
    }
    // Packs a row into one text, so that a single comparison covers six columns. In SQL, joining a
    // NULL makes the whole text NULL, so the columns that may be empty show "-" instead.
    QString car(const QString& plate) {
        return selectAsOwner(
                   sysFirma,
                   QStringLiteral("SELECT REGISTRIMARK || '/' || KASUTUSOTSTARVE || '/' || AKG_ID || '/' || "
                                  "COALESCE(ALATES_KUUP, '-') || '/' || COALESCE(KUNI_KUUP, '-') || '/' "
                                  "|| COALESCE(SELGITUS, '-') FROM SOIDUAUTOD WHERE REGISTRIMARK = :R"),
                   {{QStringLiteral("R"), plate}})
            .toString();
    }
    // Counts the stored cars; the fixture's data has one, so a refused entry must leave it at 1.
    int cars() { return selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM SOIDUAUTOD")).toInt(); }
};

TEST_F(Cars, EveryCarIsListedWithItsUserAndUseWithoutASearchPanel) {
    auto list = showList();
    EXPECT_TRUE(zq::test::child<QFrame>(*list, QStringLiteral("Panel1"))->isHidden());
    EXPECT_EQ(gridColumn(*list, QStringLiteral("Registrimärk")), QStringList{QStringLiteral("456DEF")});
    EXPECT_EQ(gridColumn(*list, QStringLiteral("Kasutaja")), QStringList{QStringLiteral("Jaan Tamm")});
    EXPECT_EQ(gridColumn(*list, QStringLiteral("Kasutusotstarve")),
              QStringList{QStringLiteral("100% ettevõtluseks")});
    EXPECT_TRUE(gridColumn(*list, QStringLiteral("AKG_ID")).isEmpty()); // the group is hidden
    // The key has to reach the grid, as Enter there is what chooses the current row.
    zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->setFocus();
    QTest::keyClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")),
                    Qt::Key_Return); // Enter chooses
    // The key is the record's number, while the name handed back is the plate.
    EXPECT_EQ(list->ResultKey, QStringLiteral("1"));
    EXPECT_EQ(list->ResultName, QStringLiteral("456DEF"));
}

TEST_F(Cars, ACarTypedIntoTheFormIsStoredWithItsPlateCleanedAndShownByUse) {
    auto list = showList();
    // Fills in the form and presses btOk; it runs while the click on btLias further down is still
    // waiting.
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmSoiduAutodEdit*>(w);
        ASSERT_NE(form, nullptr);
        activate(form);
        zq::test::child<QLineEdit>(*form, QStringLiteral("dbedREGISTRIMARK"))->setFocus();
        // The leading blank, the inner blank and the small letters are all to go: " 789 xyz" is
        // stored as 789XYZ.
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("dbedREGISTRIMARK")),
                 QStringLiteral(" 789 xyz"));
        zq::test::child<zq::db::TEditBtn>(*form, QStringLiteral("dbedSEOTUD_ALATES"))->setFocus();
        // Day first and without leading zeros: 1.2.2026 is the first of February, stored as
        // 2026-02-01.
        typeText(zq::test::child<zq::db::TEditBtn>(*form, QStringLiteral("dbedSEOTUD_ALATES")),
                 QStringLiteral("1.2.2026"));
        zq::test::child<QLineEdit>(*form, QStringLiteral("dbedMARK_MUDEL"))->setFocus();
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("dbedMARK_MUDEL")),
                 QStringLiteral("Volvo V60"));
        // The second button, index 1, is stored as use 2.
        QTest::mouseClick(radio(form, 1), Qt::LeftButton);
        zq::test::child<QLineEdit>(*form, QStringLiteral("dbedSelgitus"))->setFocus();
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("dbedSelgitus")),
                 QStringLiteral("Juhataja sõiduk"));
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    // Reads as plate, use 2, group 7, start, no end, explanation. Nobody typed the group, so it
    // has to be filled in for the user.
    EXPECT_EQ(car(QStringLiteral("789XYZ")), QStringLiteral("789XYZ/2/7/2026-02-01/-/Juhataja sõiduk"));
    // The grid shows the use as words, so the stored 2 has to appear as its text once the form has
    // closed.
    EXPECT_TRUE(gridColumn(*list, QStringLiteral("Kasutusotstarve"))
                    .contains(QStringLiteral("ettevõtlus/mitteettevõtlus")));
}

TEST_F(Cars, TheUserIsChosenAmongTheSubAccountsOfTheCarUsersGroup) {
    zq::lookup::TdmOtsija broker(zq());
    zq::registers::installFinanceRegisterPickers(broker, set.services);
    // Set before the list is created, as the form's look-up goes through this broker. The broker
    // is declared before the list and so outlives it.
    set.services.dmOtsija = &broker;
    auto list = showList();
    // Declared outside the handlers because the picker's handler fills it and the test reads it
    // after both windows have closed.
    QStringList offered;
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmSoiduAutodEdit*>(w);
        ASSERT_NE(form, nullptr);
        activate(form);
        typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("dbedREGISTRIMARK")),
                 QStringLiteral("222BBB"));
        QTest::mouseClick(radio(form, 0), Qt::LeftButton);
        // A second modal window opens on top of the form, so its handler is nested here and has to
        // be in place before Alt+Down is pressed.
        whenModal(
            [&](QWidget* picker) {
                auto* users = qobject_cast<zq::registers::TfmAllkontoList*>(picker);
                ASSERT_NE(users, nullptr);
                QTest::mouseClick(zq::test::child<QPushButton>(*users, QStringLiteral("btOtsi")),
                                  Qt::LeftButton);                         // the user searches
                offered = column(*users, QStringLiteral("ALLKONTO_NIMI")); // the only one is current
                QTest::mouseClick(zq::test::child<QPushButton>(*users, QStringLiteral("btOk")),
                                  Qt::LeftButton);
            },
            form);
        zq::test::child<zq::db::TEditBtn>(*form, QStringLiteral("dbedKasutaja"))->setFocus();
        QTest::keyClick(zq::test::child<zq::db::TEditBtn>(*form, QStringLiteral("dbedKasutaja")),
                        Qt::Key_Down, Qt::AltModifier); // the edit's look-up button
        // Can be checked at once, since the key press returns only after the picker has closed.
        // The edit holds the sub-account number and the label beside it the name.
        EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(*form, QStringLiteral("dbedKasutaja"))->text(),
                  QString::number(jaanNr));
        EXPECT_EQ(zq::test::child<QLabel>(*form, QStringLiteral("lbKasutajaNimi"))->text(),
                  QStringLiteral("Jaan Tamm"));
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    });
    QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
    // Checked outside the handlers: if the picker had never opened, the list would still be empty
    // and this would fail.
    EXPECT_EQ(offered, QStringList{QStringLiteral("Jaan Tamm")});
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    // The car refers to its user by number, so that is what must be stored, not the name.
    EXPECT_EQ(
        selectAsOwner(sysFirma, QStringLiteral("SELECT ALLKONTO_NR FROM SOIDUAUTOD WHERE REGISTRIMARK = "
                                               "'222BBB'"))
            .toInt(),
        jaanNr);
}

TEST_F(Cars, BadInputIsRefusedInEstonianAndNothingIsWritten) {
    auto list = showList();
    // One row for each refusal: an end before the start, a plate already registered and a blank
    // plate. The messages quote cleaned values: "111 aaa" appears as 111AAA and 1.6.2026 as
    // 01.06.2026, and "456 def" counts as a duplicate only once it is cleaned to 456DEF.
    const struct {
        const char* plate;
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"111 aaa", "1.6.2026", "31.5.2026",
         "Sõiduauto 111AAA kasutuse lõpp 31.05.2026 on enne algust 01.06.2026"},
        {"456 def", "", "", "Registrimärgiga 456DEF sõiduauto on juba registris"},
        {"   ", "", "", "Sõiduauto registrimärk puudub"},
    };
    for (const auto& c : cases) {
        // Names the case in any failure below, including one inside the handler.
        SCOPED_TRACE(c.message);
        // Messages pile up over the loop, so the count before the attempt is also the index of the
        // first new one.
        const qsizetype before = dialogs.Messages().size();
        whenModal([&](QWidget* w) {
            auto* form = qobject_cast<TfmSoiduAutodEdit*>(w);
            ASSERT_NE(form, nullptr);
            activate(form);
            typeText(zq::test::child<QLineEdit>(*form, QStringLiteral("dbedREGISTRIMARK")),
                     QString::fromUtf8(c.plate));
            typeText(zq::test::child<zq::db::TEditBtn>(*form, QStringLiteral("dbedSEOTUD_ALATES")),
                     QString::fromUtf8(c.from));
            typeText(zq::test::child<zq::db::TEditBtn>(*form, QStringLiteral("dbedSEOTUD_KUNI")),
                     QString::fromUtf8(c.to));
            // A use is chosen in each case, so that a missing one cannot be the cause of the
            // refusal.
            QTest::mouseClick(radio(form, 0), Qt::LeftButton);
            QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")),
                              Qt::LeftButton); // refused: the form stays
            EXPECT_TRUE(form->isVisible());
            // A refused form stays open, so it has to be cancelled for the click on btLias to
            // return and the loop to go on.
            QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btCancel")),
                              Qt::LeftButton);
        });
        QTest::mouseClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")), Qt::LeftButton);
        // Stops the test if no message came, as there would be nothing at index before to compare.
        ASSERT_GT(dialogs.Messages().size(), before);
        EXPECT_TRUE(dialogs.Messages().value(before).contains(QString::fromUtf8(c.message)))
            << dialogs.Messages().value(before).toStdString();
        // Counted after each case, so a row written by mistake is pinned to the input that caused
        // it.
        EXPECT_EQ(cars(), 1);
    }
}

TEST_F(Cars, TheDateButtonsPickFromTheCalendarAndAReaderOnlyLooks) {
    // Stands in for the calendar window: it sets the date through the reference and returns true,
    // as when the user has picked a day.
    mainDataHost.showCalendar = [](QDate& date) {
        date = QDate(2026, 4, 30);
        return true;
    };
    auto list = showList();
    whenModal([&](QWidget* w) {
        auto* form = qobject_cast<TfmSoiduAutodEdit*>(w);
        ASSERT_NE(form, nullptr);
        activate(form);
        zq::test::child<zq::db::TEditBtn>(*form, QStringLiteral("dbedSEOTUD_KUNI"))->setFocus();
        // Alt+Down presses the button inside the edit, which calls showCalendar, so the date
        // arrives without any typing.
        QTest::keyClick(zq::test::child<zq::db::TEditBtn>(*form, QStringLiteral("dbedSEOTUD_KUNI")),
                        Qt::Key_Down, Qt::AltModifier); // the edit's button
        EXPECT_EQ(zq::test::child<zq::db::TEditBtn>(*form, QStringLiteral("dbedSEOTUD_KUNI"))->text(),
                  QStringLiteral("30.04.2026"));
        // Checked before btOk: the picked date is already in the list's dataset, which is now in
        // edit mode, though the row is not stored yet.
        EXPECT_EQ(list->GetDataSet()->value(QStringLiteral("KUNI_KUUP")).toDate(), QDate(2026, 4, 30));
        EXPECT_TRUE(list->GetDataSet()->isEditing());
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btOk")), Qt::LeftButton);
    });
    zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->setFocus();
    // Mouse events of a table view go to its viewport, and visualRect gives the cell in the
    // viewport's coordinates. Row 0 is the only car, and this double click opens the form handled
    // above.
    doubleClick(
        zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->viewport(),
        zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))
            ->visualRect(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->model()->index(0, 1))
            .center());
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
    // Only the end date is new; the use, group, start and explanation must come through the edit
    // unchanged.
    EXPECT_EQ(car(QStringLiteral("456DEF")),
              QStringLiteral("456DEF/1/7/2024-03-01/2026-04-30/Müügiosakonna auto"));

    // A second list in read-only mode, opened beside the first, shows that the edit buttons depend
    // on the mode each list is given.
    auto reader = showList(zq::registers::kModeReadOnly);
    EXPECT_TRUE(zq::test::child<QPushButton>(*reader, QStringLiteral("btLias"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(*reader, QStringLiteral("btMuuda"))->isHidden());
    EXPECT_TRUE(zq::test::child<QPushButton>(*reader, QStringLiteral("btKustuta"))->isHidden());
}

} // namespace
} // namespace zq::test
