/*
 * Runs a small name dialog derived from TfmSimpleEditBaas on an in-memory row and checks how the
 * exec result and the state of the row fit together. The fixture posts one row; runDialog puts it
 * in edit, opens the dialog, types into it from a whenModal callback and lets the test's step
 * close it. OK posts the row, while the other ways out leave posting or cancelling to the caller.
 * Questions and messages go to ScriptedUserDialogs, so an expected answer has to be queued before
 * the dialog runs.
 */
#include "tests/support/child_widget.h"
#include "ui/framework/fmsimpleeditbaas.h"

#include "core/db/datasource.h"
#include "core/db/memdataset.h"
#include "core/util/error.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/modal_dialogs.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace zq::db;
using namespace zq::ui;
using namespace zq::util;

namespace {

// A name dialog as the registers derive them.
class TfmNimiEdit : public TfmSimpleEditBaas {
public:
    TfmNimiEdit(QWidget* owner, DataSet* ds)
        : TfmSimpleEditBaas(owner, ds) {
        // The save question asked on closing carries this title as its caption.
        setWindowTitle(QStringLiteral("Nimi"));
        edNimi = new QLineEdit(Panel1);
        (new QVBoxLayout(Panel1))->addWidget(edNimi);
        // The binding fills the edit from the field and brings the typed text back to the row,
        // where the tests read it.
        Controls.bind(edNimi, MainDataSource, QStringLiteral("NIMI"));
    }
    QLineEdit* edNimi;
};

class SimpleEditBaas : public ::testing::Test {
protected:
    void SetUp() override {
        rows.addField(QStringLiteral("NIMI"), FieldType::VarChar, 40);
        rows.open();
        rows.append();
        rows.setValue(QStringLiteral("NIMI"), QStringLiteral("Algne"));
        // Posting leaves the dataset browsing, so the edit started in runDialog is the one under
        // test.
        rows.post();
    }
    // Opens the dialog on the row in edit, types the name and runs the step
    // on the shown dialog; the result of exec.
    int runDialog(const std::function<void(TfmNimiEdit&)>& step, QPointer<TfmNimiEdit>* kept = nullptr) {
        rows.edit();
        // On the heap and without a delete here, because a dialog given a dataset deletes itself;
        // on the stack it would be destroyed twice.
        auto* form = new TfmNimiEdit(nullptr, &rows);
        QPointer<TfmNimiEdit> guard(form);
        if (kept)
            *kept = guard;
        // Armed before exec, which blocks until the dialog closes. The step therefore has to close
        // the dialog, or exec does not return.
        auto timer = zq::test::whenModal([&](QWidget*) {
            // The keys go in after the existing text, so "Algne" becomes "Algne uus".
            QTest::keyClicks(form->edNimi, QStringLiteral(" uus"));
            step(*form);
        });
        const int result = form->exec();
        delete timer.data();
        return result;
    }

    MemDataSet rows;
    ScriptedUserDialogs dialogs;
    // Declared after dialogs, so it is destroyed first and does not outlive the object it refers
    // to.
    UserDialogsScope scope{dialogs};
};

TEST_F(SimpleEditBaas, OkWritesTheEditsAndPostsTheRow) {
    QPointer<TfmNimiEdit> form;
    const int result = runDialog(
        [](TfmNimiEdit& f) {
            QTest::mouseClick(zq::test::child<QPushButton>(f, QStringLiteral("btOk")), Qt::LeftButton);
        },
        &form);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_FALSE(rows.isEditing());
    EXPECT_EQ(rows.value(QStringLiteral("NIMI")).toString(), QStringLiteral("Algne uus"));
    EXPECT_TRUE(form.isNull()); // given a dataset, the dialog deletes itself
    EXPECT_TRUE(dialogs.Questions().isEmpty());
}

TEST_F(SimpleEditBaas, CancelClosesWithoutAskingAndLeavesTheRowToTheCaller) {
    const int result = runDialog([](TfmNimiEdit& f) {
        QTest::mouseClick(zq::test::child<QPushButton>(f, QStringLiteral("btCancel")), Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(rows.isEditing());
    EXPECT_TRUE(dialogs.Questions().isEmpty());
    rows.cancel();
}

TEST_F(SimpleEditBaas, ClosingTheWindowWhileEditingAsksWhetherToSave) {
    struct Case {
        DialogAnswer answer;
        int result;
    };
    for (const Case& c :
         {Case{DialogAnswer::Yes, QDialog::Accepted}, Case{DialogAnswer::No, QDialog::Rejected}}) {
        dialogs.Answer(c.answer, QStringLiteral("Andmeid on muudetud, kas salvestada ?"));
        const int result = runDialog([](TfmNimiEdit& f) { f.close(); });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dialogs.Recorded().back().caption, QStringLiteral("Nimi"));
        // The caller posts or cancels by the result; what was typed is in the row.
        if (c.result == QDialog::Accepted) {
            EXPECT_EQ(rows.value(QStringLiteral("NIMI")).toString(), QStringLiteral("Algne uus"));
        }
        // Drops the typed " uus", so the second pass starts from "Algne" like the first.
        rows.cancel();
    }
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(SimpleEditBaas, CancelInTheQuestionKeepsTheDialogOpen) {
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("kas salvestada"));
    bool stillOpen = false;
    const int result = runDialog([&](TfmNimiEdit& f) {
        f.close();
        // Has to be read inside the step: once exec has returned, the dialog is gone.
        stillOpen = f.isVisible();
        QTest::mouseClick(zq::test::child<QPushButton>(f, QStringLiteral("btCancel")), Qt::LeftButton);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, QDialog::Rejected);
    rows.cancel();
}

TEST_F(SimpleEditBaas, ARefusedPostShowsWhyAndKeepsTheDialogOpen) {
    // Set after SetUp has posted "Algne", so it meets the dialog's post first. The typed " uus"
    // makes that post fail.
    rows.beforePost = [](DataSet& d) {
        if (d.value(QStringLiteral("NIMI")).toString().contains(QStringLiteral("uus")))
            throw EZQError(QStringLiteral("Nimi ei sobi"));
    };
    bool stillOpen = false;
    const int result = runDialog([&](TfmNimiEdit& f) {
        QTest::mouseClick(zq::test::child<QPushButton>(f, QStringLiteral("btOk")), Qt::LeftButton);
        stillOpen = f.isVisible();
        QTest::mouseClick(zq::test::child<QPushButton>(f, QStringLiteral("btCancel")), Qt::LeftButton);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Nimi ei sobi")});
    EXPECT_TRUE(rows.isEditing());
    rows.cancel();
}

} // namespace

TEST_F(SimpleEditBaas, MinimisingTheModalDialogMinimisesTheMainWindowAndRestoringBringsBoth) {
    QMainWindow main;
    main.show();
    rows.edit();
    auto* form = new TfmNimiEdit(&main, &rows);
    bool mainMinimised = false;
    bool mainRestored = false;
    auto timer = zq::test::whenModal([&](QWidget*) {
        form->setWindowState(Qt::WindowMinimized);
        // Read without returning to the event loop, so the main window has to follow within the
        // setWindowState call itself.
        mainMinimised = main.isMinimized();
        form->setWindowState(Qt::WindowNoState);
        mainRestored = !main.isMinimized();
        QTest::mouseClick(zq::test::child<QPushButton>(*form, QStringLiteral("btCancel")), Qt::LeftButton);
    });
    EXPECT_EQ(form->exec(), QDialog::Rejected);
    delete timer.data();
    EXPECT_TRUE(mainMinimised);
    EXPECT_TRUE(mainRestored);
}
