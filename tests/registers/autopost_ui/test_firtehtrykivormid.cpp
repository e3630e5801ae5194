/*
 * Drives the extra print form dialog and the print form buttons of a transaction type with mouse
 * and key events, then checks the datasets and the rows stored in the company database. A modal
 * window blocks the click that opens it, so a test sets up the steps for the window first and
 * clicks afterwards. The dialog works on the data module's own dataset, which lets a test prepare
 * rows directly and look at them once the dialog has closed. The stored rows are read by queries
 * that see committed data, and closing the main window is what commits the dialog's work.
 */
#include "core/db/datasetmodel.h"
#include "core/util/scripted_user_dialogs.h"
#include "registers/autopost_ui/fmfirmatehingud.h"
#include "registers/autopost_ui/fmfirtehtrykivormid.h"
#include "tests/registers/autopost_ui/grid_rows.h"
#include "tests/registers/autopost_ui/recording_editors.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/mouse_events.h"
#include "ui/framework/fmbaasomayld.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace zq::ledger;
using namespace zq::registers;
using zq::test::clickRow;
using zq::test::rowOf;
using zq::util::DialogAnswer;

namespace {

// Goes from the field name to the column through the model, so the tests do not depend on the
// order of the columns. The cast is unchecked: the grid must carry a DataSetModel.
int columnOf(QTableView* grid, const QString& field) {
    auto* model = static_cast<zq::db::DataSetModel*>(grid->model());
    return model->columnOf(model->dataSet()->findField(field));
}

// Answers the print-form chooser: the company page's row of that id, or the
// central one, with or without the copy.
void chooseForm(QWidget* w, int vormId, bool central, bool copy = false) {
    // The cast gives null when another window came up. The ASSERT then leaves this helper, not the
    // test that scheduled it.
    auto* chooser = qobject_cast<zq::ui::TfmBaasOmaYld*>(w);
    ASSERT_NE(chooser, nullptr) << w->metaObject()->className();
    // The grid on a page that is not current is hidden, so the page is switched before a row is
    // looked up and clicked.
    zq::test::child<QTabWidget>(*chooser, QStringLiteral("PageControl1"))
        ->setCurrentWidget(central ? zq::test::child<QWidget>(*chooser, QStringLiteral("TabSheet2"))
                                   : zq::test::child<QWidget>(*chooser, QStringLiteral("TabSheet1")));
    QTableView* grid = central ? zq::test::child<QTableView>(*chooser, QStringLiteral("DBGrid2"))
                               : zq::test::child<QTableView>(*chooser, QStringLiteral("DBGrid1"));
    const int row = rowOf(grid, QStringLiteral("VORM_ID"), QString::number(vormId));
    ASSERT_GE(row, 0) << "form " << vormId << " is listed";
    clickRow(grid, row, 0);
    // The copy flag counts only together with central: (601, false) presses btKasutaOma, (501,
    // true) presses btKasutaYld and (501, true, true) presses btKopeeriJaKasuta.
    QTest::mouseClick(
        central ? (copy ? zq::test::child<QPushButton>(*chooser, QStringLiteral("btKopeeriJaKasuta"))
                        : zq::test::child<QPushButton>(*chooser, QStringLiteral("btKasutaYld")))
                : zq::test::child<QPushButton>(*chooser, QStringLiteral("btKasutaOma")),
        Qt::LeftButton);
}

// Leaves a test on the document type MYA with no extra forms linked, one central form 501 and two
// company forms 601 and 602. The central and the company forms live in separate databases, so a
// form is known by its id together with its store.
class ExtraPrintForms : public zq::test::MainDataTest {
protected:
    void SetUp() override {
        MainDataTest::SetUp();
        // The name ends in a blank, which lets the tests see that it is trimmed both when it is
        // shown and when the form is copied.
        zq::test::execAsOwner(sysCentral,
                              {QStringLiteral("INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, "
                                              "VORM_SISU) VALUES (501, 2, 'Saateleht üld ', 'VORM-501')")});
        zq::test::execAsOwner(
            sysFirma, {QStringLiteral("INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI) "
                                      "VALUES (601, 2, 'Oma saateleht')"),
                       QStringLiteral("INSERT INTO TRYKIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI) "
                                      "VALUES (602, 2, 'Oma arve inglise')"),
                       // The dialog starts on a type without extra
                       // forms: the demo's cover sheet of MYA goes.
                       QStringLiteral("DELETE FROM TEH_LIIK_TRYKIVORMID WHERE TEH_LIIK_KOOD = 'MYA'")});
        // The rows above are inserted first, so they are already there when the company is opened
        // and the window loads its data.
        openDemo();
        data = std::make_unique<TFirmaTehingudData>(*dm);
        // The window is given the data module and the designer by reference, so both must exist
        // before it and outlive it.
        window = new TfmFirmaTehingudMDI(*data, &editor);
        window->resize(1000, 600);
        window->show();
        (void)QTest::qWaitForWindowExposed(window);
        // Clicking the row moves the grid's dataset, and the transaction types follow it. The
        // check below makes sure of that, because stored() and storedRows() look for MYA by name.
        clickRow(grid(window), rowOf(grid(window), QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("MYA")));
        ASSERT_EQ(data->quFirTeh.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed(),
                  QStringLiteral("MYA"));
    }
    void TearDown() override {
        // The window goes first because it uses the data module, which in turn was made over the
        // main data of the base fixture. If the window is already gone, the QPointer is null and
        // the delete does nothing.
        delete window.data();
        data.reset();
        MainDataTest::TearDown();
    }

    // The controls by their object names: the grid of either window and a button.
    static QTableView* grid(const QObject* w) {
        return zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"));
    }
    static QTableView* grid(const QObject& w) { return grid(&w); }
    static QPushButton* button(const QObject* w, const char* name) {
        return zq::test::child<QPushButton>(w, QString::fromLatin1(name));
    }
    static QPushButton* button(const QObject& w, const char* name) { return button(&w, name); }

    // Opens "Täiendavad trükivormid" from its button and runs the steps
    // on it while it is shown.
    void inDialog(std::function<void(TfmFirTehTrykiVormid&)> steps) {
        // Tells a dialog that never opened from one whose steps passed: with a disabled button the
        // click returns at once and the flag stays false.
        bool ran = false;
        zq::test::whenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<TfmFirTehTrykiVormid*>(w);
            ASSERT_NE(dialog, nullptr);
            ran = true;
            steps(*dialog);
            // A step may have closed the dialog with its own button. Rejecting just a visible one
            // keeps that result, and a dialog left open would never let the click below return.
            if (dialog->isVisible())
                dialog->reject();
        });
        // Returns after the modal dialog has ended, so the locals captured by reference above are
        // still alive while the steps run.
        QTest::mouseClick(button(window, "btFirTehTrykiVormid"), Qt::LeftButton);
        ASSERT_TRUE(ran);
    }

    // Types into the grid's cell of the current row, as a user does.
    static void typeCell(QTableView* grid, const QString& field, const QString& text) {
        const int column = columnOf(grid, field);
        grid->setFocus();
        // Keeps the row and changes the column, so the grid must already have a current row.
        // Without one the index is invalid and no editor opens.
        grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), column));
        QTest::keyClick(grid, Qt::Key_F2);
        // Closed editors of other cells can linger in the viewport until their deferred deletion,
        // so the visible one is taken.
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr);
        // The text travels in the event itself with an unknown key, which also carries letters
        // such as õ that have no plain key code.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
        // Return makes the delegate commit the text through a queued call. Without processEvents()
        // the dataset could still hold the old value when the caller goes on.
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // The column name is put into the SQL text because a parameter cannot stand for an identifier.
    // The query expects a single row for MYA.
    QVariant stored(const QString& column) {
        return zq::test::selectAsOwner(
            sysFirma,
            QStringLiteral("SELECT %1 FROM TEH_LIIK_TRYKIVORMID WHERE TEH_LIIK_KOOD = 'MYA'").arg(column));
    }
    // Uncommitted rows do not count here: after OK in the dialog this still gives 0, and after the
    // main window has closed it gives 1.
    int storedRows() {
        return zq::test::selectAsOwner(sysFirma,
                                       QStringLiteral("SELECT COUNT(*) FROM TEH_LIIK_TRYKIVORMID WHERE "
                                                      "TEH_LIIK_KOOD = 'MYA'"))
            .toInt();
    }

    // What the designer was asked for. {2, 602, 2} reads as the company store, form 602 and
    // document class 2, and the defaulted comparison lets a test compare the whole list at once.
    struct Edit {
        int source, id, klass;
        bool operator==(const Edit&) const = default;
    };
    // The main window's designer: it notes what it was asked to open.
    struct Editor : zq::test::RecordingTehLiikEditors {
        void EditTrykivorm(int source, int vormId, int dokKlass) override {
            edits.push_back({source, vormId, dokKlass});
        }
        std::vector<Edit> edits;
    };
    zq::util::ScriptedUserDialogs dialogs;
    // Declared after dialogs, so it is destroyed before the object it refers to.
    zq::util::UserDialogsScope scope{dialogs};
    std::unique_ptr<TFirmaTehingudData> data;
    Editor editor;
    // Becomes null by itself when the window is destroyed, so TearDown can delete through it
    // whether or not a test has closed the window.
    QPointer<TfmFirmaTehingudMDI> window;
    // Bound to the designer's list, so it has to be declared after editor.
    std::vector<Edit>& edits = editor.edits;
};

// "Lisa" adds a row and starts the choice of its first-language form at
// once; the user types the menu name and chooses the second-language form
// from the cell; OK posts and closing the window commits it.
TEST_F(ExtraPrintForms, LisaChoosesTheFormAndOkKeepsTheRow) {
    inDialog([&](TfmFirTehTrykiVormid& d) {
        // The dialog is itself a modal window, so it is passed as the exception. Otherwise the
        // step could be run on the dialog instead of on the chooser.
        zq::test::whenModal([](QWidget* w) { chooseForm(w, 601, false); }, &d);
        QTest::mouseClick(button(d, "btLisa"), Qt::LeftButton);
        // No row is clicked first: "Lisa" leaves the new row current, and typeCell() builds on
        // that.
        typeCell(grid(d), QStringLiteral("TEH_LIIK_TRYKIVORM_NIMI"), QStringLiteral("Saateleht"));
        const QRect cell = grid(d)->visualRect(
            grid(d)->model()->index(0, columnOf(grid(d), QStringLiteral("TRYKIVORM_ID_2"))));
        // Set up before the double click, because the click does not return until the chooser has
        // closed.
        zq::test::whenModal([](QWidget* w) { chooseForm(w, 501, true); }, &d);
        zq::test::doubleClick(grid(d)->viewport(), cell.center());
        // The names follow the choices at once, before anything is posted. The third language was
        // never chosen and shows the text for no form.
        EXPECT_EQ(grid(d)->model()->index(0, columnOf(grid(d), QStringLiteral("TRYKIVORM_NIMI"))).data(),
                  QStringLiteral("Oma: Oma saateleht"));
        EXPECT_EQ(grid(d)->model()->index(0, columnOf(grid(d), QStringLiteral("TRYKIVORM_NIMI_2"))).data(),
                  QStringLiteral("Üldine: Saateleht üld"));
        EXPECT_EQ(grid(d)->model()->index(0, columnOf(grid(d), QStringLiteral("TRYKIVORM_NIMI_3"))).data(),
                  QStringLiteral("Määramata"));
        QTest::mouseClick(button(d, "btOk"), Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    EXPECT_TRUE(data->TehLiigidChanged);
    // OK posts the row into the open transaction, which the owner's query cannot see yet.
    EXPECT_EQ(storedRows(), 0) << "not committed while the window is open";
    EXPECT_TRUE(window->close());
    EXPECT_EQ(storedRows(), 1);
    EXPECT_EQ(stored(QStringLiteral("TEH_LIIK_TRYKIVORM_NIMI")), QStringLiteral("Saateleht"));
    // Id and store are kept as a pair for each language: 601 with 2 is the company's form, 501
    // with 1 the central one. A language without a form stays null, not 0.
    EXPECT_EQ(stored(QStringLiteral("TRYKIVORM_ID")), 601);
    EXPECT_EQ(stored(QStringLiteral("TRYKIVORM_OMA")), 2);
    EXPECT_EQ(stored(QStringLiteral("TRYKIVORM_ID_2")), 501);
    EXPECT_EQ(stored(QStringLiteral("TRYKIVORM_OMA_2")), 1);
    EXPECT_TRUE(stored(QStringLiteral("TRYKIVORM_ID_3")).isNull());
    EXPECT_GT(stored(QStringLiteral("TEH_LIIK_TRYKIVORM_ID")).toInt(), 0)
        << "the key comes from the generator";
}

// Cancel after "Lisa" leaves no new row, also when a form was chosen.
TEST_F(ExtraPrintForms, CancelAfterLisaLeavesNoRow) {
    inDialog([&](TfmFirTehTrykiVormid& d) {
        zq::test::whenModal([](QWidget* w) { chooseForm(w, 601, false); }, &d);
        QTest::mouseClick(button(d, "btLisa"), Qt::LeftButton);
        QTest::mouseClick(button(d, "btCancel"), Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
    });
    // Checked before the window closes, so it is Cancel that removed the row and not the end of
    // the window. The close then has nothing to commit.
    EXPECT_TRUE(data->quFirTehTrykiVormid.isEmpty());
    EXPECT_TRUE(window->close());
    EXPECT_EQ(storedRows(), 0);
}

// "Redigeeri" on an empty cell does nothing and keeps the dialog open; on
// a form it opens that language's form in the designer (store, id, the
// document type's class) and closes the dialog.
TEST_F(ExtraPrintForms, RedigeeriOpensTheSelectedLanguagesForm) {
    // The row is posted but not committed. The dialog shows it all the same because it works on
    // this dataset. The first language is left empty for the first click.
    data->quFirTehTrykiVormid.append();
    data->quFirTehTrykiVormid.setValue(QStringLiteral("TEH_LIIK_TRYKIVORM_NIMI"), QStringLiteral("Arve EN"));
    data->quFirTehTrykiVormid.setValue(QStringLiteral("TRYKIVORM_ID_2"), 602);
    data->quFirTehTrykiVormid.setValue(QStringLiteral("TRYKIVORM_OMA_2"), 2);
    data->quFirTehTrykiVormid.post();
    inDialog([&](TfmFirTehTrykiVormid& d) {
        clickRow(grid(d), 0, columnOf(grid(d), QStringLiteral("TRYKIVORM_ID")));
        QTest::mouseClick(button(d, "btEditTrVorm1"), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible()) << "an empty cell opens nothing";
        EXPECT_TRUE(edits.empty());
        // The selected column decides the language: the name column of the second language leads
        // to TRYKIVORM_ID_2, here 602.
        clickRow(grid(d), 0, columnOf(grid(d), QStringLiteral("TRYKIVORM_NIMI_2")));
        QTest::mouseClick(button(d, "btEditTrVorm1"), Qt::LeftButton);
        // Nobody pressed OK. The Accepted result shows that the button itself closed the dialog.
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    EXPECT_EQ(edits, (std::vector<Edit>{{2, 602, 2}}));
}

// "Kustuta" asks first: No keeps the row, Yes deletes it.
TEST_F(ExtraPrintForms, KustutaAsksBeforeDeleting) {
    data->quFirTehTrykiVormid.append();
    data->quFirTehTrykiVormid.setValue(QStringLiteral("TEH_LIIK_TRYKIVORM_NIMI"),
                                       QStringLiteral("Pakkeleht"));
    data->quFirTehTrykiVormid.post();
    // Commits while the dataset stays open. The row must really be stored, or the count of 0 at
    // the end would hold even if nothing had been deleted.
    data->trFirDok().commitRetaining();
    ASSERT_EQ(storedRows(), 1);
    // The answers are used in the order they are queued, so the first click gets No and the second
    // Yes.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Kustutame rea?"));
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kustutame rea?"));
    inDialog([&](TfmFirTehTrykiVormid& d) {
        clickRow(grid(d), 0);
        QTest::mouseClick(button(d, "btKustuta"), Qt::LeftButton);
        EXPECT_FALSE(data->quFirTehTrykiVormid.isEmpty());
        QTest::mouseClick(button(d, "btKustuta"), Qt::LeftButton);
        EXPECT_TRUE(data->quFirTehTrykiVormid.isEmpty());
        QTest::mouseClick(button(d, "btOk"), Qt::LeftButton);
    });
    EXPECT_TRUE(window->close());
    EXPECT_EQ(storedRows(), 0);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// "Kopeeri endale ja kasuta" copies the central form into the company
// database (name trimmed, the stored layout byte for byte) and links the copy.
TEST_F(ExtraPrintForms, ACentralFormCopiedToOwnIsLinkedAsTheCopy) {
    inDialog([&](TfmFirTehTrykiVormid& d) {
        zq::test::whenModal([](QWidget* w) { chooseForm(w, 501, true, true); }, &d);
        QTest::mouseClick(button(d, "btLisa"), Qt::LeftButton);
        QTest::mouseClick(button(d, "btOk"), Qt::LeftButton);
    });
    EXPECT_TRUE(window->close());
    // The copy gets a key of its own in the company database, so its id is read back from the link
    // and then used to find the copied form.
    const int copy = stored(QStringLiteral("TRYKIVORM_ID")).toInt();
    EXPECT_NE(copy, 501);
    EXPECT_EQ(stored(QStringLiteral("TRYKIVORM_OMA")), 2);
    EXPECT_EQ(zq::test::selectAsOwner(sysFirma,
                                      QStringLiteral("SELECT VORM_NIMI FROM TRYKIVORMID WHERE VORM_ID = :ID"),
                                      {{QStringLiteral("ID"), copy}}),
              QStringLiteral("Saateleht üld"));
    // Compared as bytes, so a change of encoding or line ends in the stored layout would show.
    EXPECT_EQ(zq::test::selectAsOwner(sysFirma,
                                      QStringLiteral("SELECT VORM_SISU FROM TRYKIVORMID WHERE VORM_ID = :ID"),
                                      {{QStringLiteral("ID"), copy}})
                  .toByteArray(),
              QByteArray("VORM-501"));
}

// Extra print forms are for cash and stock documents; a document type
// without transaction types takes none ("Lisa" says why).
TEST_F(ExtraPrintForms, NoTransactionTypeNoExtraForm) {
    clickRow(grid(window), rowOf(grid(window), QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("AA")));
    EXPECT_FALSE(button(window, "btFirTehTrykiVormid")->isEnabled()) << "class 3";
    clickRow(grid(window), rowOf(grid(window), QStringLiteral("DOK_TYYP_KOOD"), QStringLiteral("KR")));
    // KR has no transaction types at all, yet its class allows the button. The refusal therefore
    // has to come from "Lisa", not from a disabled button.
    ASSERT_TRUE(data->quFirTeh.isEmpty());
    ASSERT_TRUE(button(window, "btFirTehTrykiVormid")->isEnabled()) << "class 1";
    inDialog([&](TfmFirTehTrykiVormid& d) {
        // No step is set up for a chooser, since none may open here: the message comes first and
        // no row is added.
        QTest::mouseClick(button(d, "btLisa"), Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Tehinguliik määramata")});
    EXPECT_TRUE(data->quFirTehTrykiVormid.isEmpty());
}

// The names of the linked forms: by store, the missing row, no store.
TEST_F(ExtraPrintForms, FormNamesSayWhereTheFormLives) {
    struct Case {
        QVariant id, oma;
        QString name;
    };
    // An id missing from its store keeps the prefix, so 999 with 2 gives "Oma: TUNDMATU". A store
    // that is null or 3 gives "Määramata" even for 601, which exists: the store is decided before
    // the id matters.
    const Case cases[] = {
        {501, 1, QStringLiteral("Üldine: Saateleht üld")}, {601, 2, QStringLiteral("Oma: Oma saateleht")},
        {999, 2, QStringLiteral("Oma: TUNDMATU")},         {999, 1, QStringLiteral("Üldine: TUNDMATU")},
        {601, QVariant(), QStringLiteral("Määramata")},    {601, 3, QStringLiteral("Määramata")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(data->trykivormiNimi(c.id, c.oma), c.name) << c.id.toInt() << "/" << c.oma.toInt();
}

// The print-form buttons of the transaction type: "..." links, "X" asks
// and removes, "Redigeeri" opens the designer on the linked form.
TEST_F(ExtraPrintForms, TheTypesOwnPrintFormButtons) {
    EXPECT_FALSE(button(window, "btEditTrVorm2")->isEnabled());
    // No exception is passed because the main window is not modal and the chooser is the first
    // modal window to appear.
    zq::test::whenModal([](QWidget* w) { chooseForm(w, 602, false); });
    QTest::mouseClick(button(window, "btValiTrykivorm2"), Qt::LeftButton);
    EXPECT_EQ(zq::test::child<QLineEdit>(window, QStringLiteral("edTrykivorm2"))->text(),
              QStringLiteral("Oma: Oma arve inglise"));
    EXPECT_TRUE(button(window, "btEditTrVorm2")->isEnabled());
    QTest::mouseClick(button(window, "btEditTrVorm2"), Qt::LeftButton);
    EXPECT_EQ(edits, (std::vector<Edit>{{2, 602, 2}}));

    // Cancel must leave the link as it was. The same click answered with Ok then clears the id,
    // the text and the state of the edit button together.
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Eemaldame seose trükivormiga?"));
    QTest::mouseClick(button(window, "btKorvaldaTrykivorm2"), Qt::LeftButton);
    EXPECT_EQ(data->quFirTeh.value(QStringLiteral("TRYKIVORM_ID_2")), 602);
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Eemaldame seose trükivormiga?"));
    QTest::mouseClick(button(window, "btKorvaldaTrykivorm2"), Qt::LeftButton);
    EXPECT_TRUE(data->quFirTeh.value(QStringLiteral("TRYKIVORM_ID_2")).isNull());
    EXPECT_EQ(zq::test::child<QLineEdit>(window, QStringLiteral("edTrykivorm2"))->text(),
              QStringLiteral("Määramata"));
    EXPECT_FALSE(button(window, "btEditTrVorm2")->isEnabled());
}

} // namespace
