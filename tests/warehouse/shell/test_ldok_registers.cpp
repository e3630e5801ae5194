// The stock documents' registers of the warehouse main window, opened from
// its menus and worked with keys: the balance-calculation definitions
// (search by id and name, a code that is no whole number refused before the
// query, general rows locked, the company's own changed in the edit form)
// and the finder of documents with several valid versions, whose choice
// opens in the document window.
#include "tests/support/child_widget.h"
#include "tests/warehouse/shell/ldok_program_fixture.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "registers/fmldoksaldoarvutlist.h"
#include "registers/fmotsihaigeddok.h"
#include "registers/ldok_register_search.h"
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "shell/common/main_client_area.h"

namespace zq::test {
namespace {

using zq::registers::TfmLDokSaldoArvutEdit;
using zq::registers::TfmLDokSaldoArvutList;
using zq::registers::TfmOtsiHaigedDok;

// Works the lists as a keyboard user would and reads their rows back through the list's own
// dataset, so the tests compare the shown text in row order. The heads that a test needs go
// straight into the company database before the program opens it.
class LDokRegistersTest : public LDokProgramTest {
protected:
    // Space clicks a QPushButton that has the focus. Taking the focus first also makes the edit
    // field just typed in lose it, as it would when a user tabs on to the button.
    static void press(QPushButton* button) {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    }
    // Selecting all and pressing Delete empties the field before the keys are sent, so the new
    // text replaces the old one. An empty text sends no keys after that, which is how the tests
    // clear a criterion.
    static void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Gives one field of every row as displayed, so a coded value comes back as its words. A list
    // without an open dataset and an open one without rows both give an empty result.
    static QStringList column(zq::ui::TfmListBaas& list, const char* field) {
        QStringList values;
        zq::db::DataSet* ds = list.GetDataSet();
        if (!ds || !ds->isActive())
            return values;
        // The loop below leaves the dataset past its last row. The current row matters to the
        // callers, since they press buttons and arrow keys right after reading a column, so its
        // number is kept here and set again afterwards.
        const int at = ds->recNo();
        for (ds->first(); !ds->eof(); ds->next())
            values << ds->fieldByName(QLatin1String(field)).displayText();
        if (at > 0)
            ds->setRecNo(at);
        return values;
    }
    // Each string is the value list of one document head, in the order of the nine columns named
    // below: id, number, type, kind, version, state, date, currency and time made. It is pasted
    // into the statement as it stands, so text and dates must carry their own quotes.
    void insertHeads(const QStringList& rows) {
        QStringList sql;
        for (const QString& r : rows)
            sql << QStringLiteral(
                       "INSERT INTO L_DOK_HEAD (L_DOK_HEAD_ID, DOK_NR, DOK_TYYP_KOOD, TEH_LIIK_KOOD, "
                       "VERSIOON, STATE, DOK_KUUP, VAL_KOOD, MADE) VALUES (") +
                       r + u')';
        execAsOwner(sysFirma, sql);
    }
};

// The list is modal: trigger() comes back only when it is closed, so all the work with it is done
// in the driver's callback and the results are compared after that.
TEST_F(LDokRegistersTest, TheDefinitionsAreSearchedAndChangedWithKeys) {
    // The company's own definition gets id 2 beside the definition with id 1 that the expectations
    // below count on. The generator is moved to 2 as well, so that the next id taken from it would
    // not collide with this row.
    execAsOwner(sysFirma, {QStringLiteral("INSERT INTO LDOK_SALDO_ARVUTUS (LDSA_ID, LDSA_NIMI, LDSA_NIMI_2, "
                                          "LDSA_KONTOD, LDSA_D_K) VALUES (2, 'Hankijate võlg', 'Supplier "
                                          "balance', '2000..2099', 3)"),
                           QStringLiteral("SET GENERATOR GEN_LDOK_SALDO_ARVUTUS_ID TO 2")});
    companyOpen();
    QAction* open = window->findMenuAction(QStringLiteral("Laodok.rmtp.saldode arvutus"));
    ASSERT_NE(open, nullptr);
    // Filled inside the callbacks and checked after the list has closed. An ASSERT in a lambda
    // leaves only that lambda, so a failed one shows here as values that stayed empty.
    QStringList all, badCode, byCode, byName, bySecondName, radios;
    QString editCaption;
    // The edit form opens inside the list's run: a driver of its own answers it.
    const auto answerEdit = [&](QWidget* dlg) {
        auto* edit = qobject_cast<TfmLDokSaldoArvutEdit*>(dlg);
        ASSERT_NE(edit, nullptr);
        editCaption = edit->windowTitle();
        // Writes down the choices before any is changed, with the checked one in brackets. The row
        // was stored with LDSA_D_K 3, and the fourth button, K-D, is the one expected in brackets.
        for (QRadioButton* r :
             zq::test::child<QWidget>(*edit, QStringLiteral("rgrArvuta"))->findChildren<QRadioButton*>())
            radios << (r->isChecked() ? u'[' + r->text() + u']' : r->text());
        type(zq::test::child<QLineEdit>(*edit, QStringLiteral("dbedNIMI")),
             QStringLiteral("Tarnijate saldo"));
        // The buttons are counted from zero, as the stored value is: at(2) is the third one, K,
        // and the database is expected to hold 2 after OK.
        zq::test::child<QWidget>(*edit, QStringLiteral("rgrArvuta"))
            ->findChildren<QRadioButton*>()
            .at(2)
            ->click();
        press(edit->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    };
    int edits = 0;
    ModalDriver driver([&](QWidget* dlg) {
        auto* list = qobject_cast<TfmLDokSaldoArvutList*>(dlg);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Laodok.rmtp.saldode arvutus"));
        // Read before any search: the list opens already filled, with D-K for id 1 and K-D for id
        // 2.
        all = column(*list, "LDSA_D_K");
        type(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("2x"));
        press(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsi")));
        // The refused code leaves the list with no rows to read, although it was filled a moment
        // ago.
        badCode = column(*list, "LDSA_ID");
        type(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QStringLiteral("2"));
        press(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsi")));
        byCode = column(*list, "LDSA_NIMI");
        // The code is emptied first, so that the name alone decides what is found.
        type(zq::test::child<QLineEdit>(*list, QStringLiteral("edKood")), QString());
        // Capitals and only the beginning of "Hankijate võlg": the name is matched by a part of it
        // and in any case.
        type(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("HANKIJA"));
        press(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsi")));
        byName = column(*list, "LDSA_ID");
        // Row 2 has "Supplier balance" as its second name, so this word must leave it out and find
        // row 1 only.
        type(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QStringLiteral("customer"));
        press(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsi")));
        bySecondName = column(*list, "LDSA_ID");
        // The general row is locked; the company's own opens for change.
        press(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda")));
        // The last search left only row 1 in the list. An empty name brings both rows back, and
        // last() then moves to the company's own row, which the next press changes.
        type(zq::test::child<QLineEdit>(*list, QStringLiteral("edNimi")), QString());
        press(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsi")));
        list->GetDataSet()->last();
        {
            // It must exist before the press, because the press returns only after the edit form
            // has closed. For the same reason the count read after it is final.
            ModalDriver editDriver(answerEdit);
            press(zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda")));
            edits = editDriver.Count();
        }
        // Closes the list and so lets trigger() below return.
        QTest::keyClick(list, Qt::Key_Escape);
    });
    open->trigger();
    EXPECT_EQ(driver.Count(), 1);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(all, (QStringList{QStringLiteral("D-K"), QStringLiteral("K-D")}));
    EXPECT_EQ(badCode, QStringList()) << "the query did not run";
    EXPECT_EQ(byCode, QStringList{QStringLiteral("Hankijate võlg")});
    EXPECT_EQ(byName, QStringList{QStringLiteral("2")});
    EXPECT_EQ(bySecondName, QStringList{QStringLiteral("1")});
    EXPECT_EQ(editCaption, QStringLiteral("Laodok.rmtp.saldo arvutus"));
    EXPECT_EQ(radios, (QStringList{QStringLiteral("D-K"), QStringLiteral("D"), QStringLiteral("K"),
                                   QStringLiteral("[K-D]")}));
    // The whole list of messages is compared, so it also shows that the searches with good
    // criteria and the saving said nothing.
    EXPECT_EQ(dialogs.Messages(),
              (QStringList{QStringLiteral("'2x' ei ole sobiv täisarv"),
                           QStringLiteral("Üldine omadus, muutmine ja kustutamine keelatud!")}));
    // Read from the database and not from the list, to prove that the edit form's OK stored both
    // the name and the choice.
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT LDSA_NIMI || ':' || LDSA_D_K FROM "
                                                     "LDOK_SALDO_ARVUTUS WHERE LDSA_ID = 2"))
                  .toString(),
              QStringLiteral("Tarnijate saldo:2"));
}

// A document is listed when another row of STATE 0 has the same number and type. Of the five heads
// only 910 and 911 qualify: 912 shares the number 5 but not the type, and 913 has STATE 1, which
// leaves 914 alone with its number.
TEST_F(LDokRegistersTest, TwoValidVersionsAreListedAndTheChosenOneOpens) {
    insertHeads({
        QStringLiteral("910, 5, 'SL', 'SL', 1, 0, '2026-01-15', 'EUR', '2026-01-15 10:00:00'"),
        QStringLiteral("911, 5, 'SL', 'SL', 2, 0, '2026-01-15', 'EUR', '2026-01-15 11:00:00'"),
        // The same number of another type, and a number whose old version was replaced.
        QStringLiteral("912, 5, 'MYA', 'MYA', 1, 0, '2026-01-15', 'EUR', '2026-01-15 12:00:00'"),
        QStringLiteral("913, 6, 'SL', 'SL', 1, 1, '2026-01-15', 'EUR', '2026-01-15 09:00:00'"),
        QStringLiteral("914, 6, 'SL', 'SL', 2, 0, '2026-01-15', 'EUR', '2026-01-15 09:30:00'"),
    });
    companyOpen();
    QAction* open = window->menuBar()->findChild<QAction*>(QStringLiteral("Mitukehtivatversioni1"));
    ASSERT_NE(open, nullptr);
    // The starting values are ones the checks below refuse, so a callback that never ran or
    // stopped early cannot pass for an empty list or for hidden buttons.
    int startRows = -1;
    QStringList found;
    bool editButtons = true;
    ModalDriver driver([&](QWidget* dlg) {
        auto* list = qobject_cast<TfmOtsiHaigedDok*>(dlg);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Probleemsed dokumendid"));
        startRows = int(column(*list, "DOK_ID").size());
        editButtons = zq::test::child<QPushButton>(*list, QStringLiteral("btLias"))->isVisible() ||
                      zq::test::child<QPushButton>(*list, QStringLiteral("btMuuda"))->isVisible() ||
                      zq::test::child<QPushButton>(*list, QStringLiteral("btKustuta"))->isVisible();
        press(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsi")));
        found = column(*list, "DOK_ID");
        // Reading the column put the current row back on 910, so one Down moves to 911 and the OK
        // button chooses that one.
        zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1"))->setFocus();
        QTest::keyClick(zq::test::child<QTableView>(*list, QStringLiteral("DBGrid1")), Qt::Key_Down);
        press(zq::test::child<QPushButton>(*list, QStringLiteral("btOk")));
    });
    open->trigger();
    EXPECT_EQ(driver.Count(), 1);
    EXPECT_EQ(startRows, 0) << "the list starts empty";
    EXPECT_FALSE(editButtons);
    EXPECT_EQ(found, (QStringList{QStringLiteral("910"), QStringLiteral("911")}));
    // The choice made in the modal list opens the document as a child window of the main window,
    // and it must be the only one there.
    const QList<QMdiSubWindow*> subs = window->ClientArea()->subWindowList();
    ASSERT_EQ(subs.size(), 1);
    auto* doc = qobject_cast<zq::stockdocs::TfmLDokMDI*>(subs.first()->widget());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetHeadId(), 911);
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

// The rows are pairs: each version is listed once for every other valid version of the same
// document. Three versions give 3 x 2 = 6 rows, each id twice, while the two versions of the test
// above give 2 x 1 = 2.
TEST_F(LDokRegistersTest, ThreeValidVersionsGiveSixRowsAndAnUnknownProblemNone) {
    insertHeads({
        QStringLiteral("920, 5, 'SL', 'SL', 1, 0, '2026-01-15', 'EUR', '2026-01-15 10:00:00'"),
        QStringLiteral("921, 5, 'SL', 'SL', 2, 0, '2026-01-15', 'EUR', '2026-01-15 11:00:00'"),
        QStringLiteral("922, 5, 'SL', 'SL', 3, 0, '2026-01-15', 'EUR', '2026-01-15 12:00:00'"),
    });
    companyOpen();
    // The second case passes a number that stands for no known problem: it is answered with a
    // message and no rows.
    struct Case {
        int problem;
        QStringList rows;
        QStringList messages;
    } const cases[] = {
        {int(zq::registers::TLDokProblem::MituKehtivatVersiooni),
         {QStringLiteral("920"), QStringLiteral("920"), QStringLiteral("921"), QStringLiteral("921"),
          QStringLiteral("922"), QStringLiteral("922")},
         {}},
        {7, {}, {QStringLiteral("Ootamatu probleemi identifikaator")}},
    };
    for (const Case& c : cases) {
        // The messages of both cases gather in one list, so only those added after this point
        // belong to the current case.
        const qsizetype before = dialogs.Messages().size();
        QStringList rows;
        ModalDriver driver([&](QWidget* dlg) {
            auto* list = qobject_cast<TfmOtsiHaigedDok*>(dlg);
            ASSERT_NE(list, nullptr);
            press(zq::test::child<QPushButton>(*list, QStringLiteral("btOtsi")));
            rows = column(*list, "DOK_ID");
            QTest::keyClick(list, Qt::Key_Escape);
        });
        QString dokTyyp, tehLiik;
        // Called directly and not from the menu, because the menu has no way to pass an unknown
        // problem. A list left with Escape gives -1 here, where PickLDok gives 0.
        EXPECT_EQ(windows->FindProblemDok(c.problem, 0, dokTyyp, tehLiik), -1) << c.problem;
        EXPECT_EQ(rows, c.rows) << c.problem;
        EXPECT_EQ(dialogs.Messages().mid(before), c.messages) << c.problem;
    }
}

} // namespace
} // namespace zq::test
