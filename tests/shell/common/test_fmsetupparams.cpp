/*
 * Drives the setup-parameter editor, TfmSetupParams, over real rows of SETUP_PARAMS. Each test
 * signs in through open(), builds an editor on the dataset that zq owns, and moves that dataset's
 * cursor with locate() before pressing the editor's buttons. Outcomes are read back with
 * selectAsOwner on sysFirma, apart from the dataset, so an edit still pending in the editor does
 * not count as stored. Answers to the delete question have to be queued in dialogs before the
 * click that asks it.
 */
#include "shell/common/fmsetupparams.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/scripted_user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"

#include <QPushButton>
#include <QTableView>

using namespace zq::util;
using namespace zq::shell;
using namespace zq::ledger;
using namespace zq::maindata;

namespace {

using zq::test::execAsOwner;
using zq::test::selectAsOwner;

class SetupParamsTest : public zq::test::MainDataTest {
protected:
    // Runs after the base SetUp and before any open(), so the first read of the table already
    // finds the rows. These three rows are what the later row-count check of at least 3 rests on,
    // and the values 1, 2 and 'vana-voti' are what the tests compare against.
    void SetUp() override {
        MainDataTest::SetUp();
        execAsOwner(
            sysFirma,
            {QStringLiteral("DELETE FROM SETUP_PARAMS WHERE PARAM_NAME LIKE 'T_%'"),
             QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_INT_VALUE) VALUES ('T_A', 1)"),
             QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_INT_VALUE) VALUES ('T_B', 2)"),
             QStringLiteral("INSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE) "
                            "VALUES ('EAK_ERP_AUTH', 'vana-voti')")});
    }
    // zq goes first, while what the base fixture has set up still exists.
    void TearDown() override {
        zq.reset();
        MainDataTest::TearDown();
    }
    // The user name is upper-cased for OpenFirma, so "kalle" signs in and "KALLE" opens the
    // company. The dataset is closed and opened again so that it reads the rows as they are now. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    void open(const QString& user, const QString& role) {
        zq = std::make_unique<TdmZQMainData>(nullptr, TZQProgram::Warehouse);
        ASSERT_EQ(zq->Login(user, QString(), QString()), LoginResult::Ok);
        zq->OpenFirma(QStringLiteral("DEMO"), user.toUpper(), QString(), role);
        zq->settings().quSetupParams().close();
        zq->settings().quSetupParams().open();
    }
    // Returns a number of rows, not a value. The condition goes into the SQL as written, so the
    // caller quotes its own literals.
    int stored(const QString& where) {
        return selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM SETUP_PARAMS WHERE ") + where)
            .toInt();
    }
    // Also a cursor move: on true the found row becomes the current one, the row that a following
    // edit(), deleteRecord() or btKustutaClick() works on.
    bool locate(const QString& name) {
        return zq->settings().quSetupParams().locate(QStringLiteral("PARAM_NAME"), name);
    }
    std::unique_ptr<TdmZQMainData> zq;
    ScriptedUserDialogs dialogs;
    // Must stay below dialogs, which it refers to: members are destroyed in reverse order, so the
    // scope ends before the dialogs do.
    UserDialogsScope scope{dialogs};
};

TEST_F(SetupParamsTest, AnotherRoleOnlyReadsAndTheDatabaseRefusesItsChanges) {
    addUser(QStringLiteral("KALLE"), QStringLiteral("ACCOUNTANT"), QStringLiteral("ACCOUNTANT"));
    open(QStringLiteral("kalle"), QStringLiteral("ACCOUNTANT"));
    // The second argument is the read-only flag, here worked out from the role: ACCOUNTANT is not
    // REZUZO, so it is true.
    TfmSetupParams editor(*zq, zq->RoleName() != QStringLiteral("REZUZO"));
    EXPECT_TRUE(editor.isReadOnly());
    EXPECT_FALSE(zq::test::child<QPushButton>(editor, QStringLiteral("btLisa"))->isEnabled());
    EXPECT_FALSE(zq::test::child<QPushButton>(editor, QStringLiteral("btKustuta"))->isEnabled());
    auto* grid = zq::test::child<QTableView>(editor, QStringLiteral("DBGrid1"));
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The view's edit triggers and the model's flags are separate barriers, so both are checked.
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
    // Rows can be read and scrolled.
    EXPECT_GE(grid->model()->rowCount(), 3);
    // Called directly, the handlers bypass the disabled buttons; they must themselves start no
    // edit and ask no question.
    editor.btLisaClick();
    editor.btKustutaClick();
    EXPECT_FALSE(zq->settings().quSetupParams().isEditing());
    EXPECT_TRUE(dialogs.Questions().isEmpty());
    // The same rule in the database, whatever the client: every change of
    // this role is refused and nothing is stored.
    struct Change {
        const char* name;
        std::function<void()> run;
    };
    // These changes go round the editor, straight through the settings and their dataset, so the
    // refusal cannot come from its read-only flag.
    const Change changes[] = {
        {"a new parameter", [this] { zq->settings().SetSetupParamInt(QStringLiteral("T_UUS"), 1); }},
        {"a changed value", [this] { zq->settings().SetSetupParamInt(QStringLiteral("T_A"), 5); }},
        {"a deleted row",
         [this] {
             // A failed ASSERT only returns from the lambda; nothing is then thrown, and
             // EXPECT_THROW reports the case as well.
             ASSERT_TRUE(locate(QStringLiteral("T_B")));
             zq->settings().quSetupParams().deleteRecord();
         }},
    };
    for (const Change& c : changes) {
        EXPECT_THROW(c.run(), EZQError) << c.name;
        // Ends the refused change's transaction and opens the dataset again, so the next case
        // starts from the stored rows; the deletion needs them to locate T_B.
        zq->settings().quSetupParams().transaction()->rollback();
        zq->settings().quSetupParams().open();
    }
    EXPECT_EQ(stored(QStringLiteral("PARAM_NAME = 'T_UUS'")), 0);
    EXPECT_EQ(stored(QStringLiteral("PARAM_NAME = 'T_A' AND PARAM_INT_VALUE = 1")), 1);
    EXPECT_EQ(stored(QStringLiteral("PARAM_NAME = 'T_B'")), 1);
}

TEST_F(SetupParamsTest, TheAdministratorsChangesAreSavedOrThrownAwayTogether) {
    open(QStringLiteral("demo"), QStringLiteral("REZUZO"));
    {
        // No to the question leaves the row; two deletions and Cancel bring both back.
        TfmSetupParams editor(*zq, false);
        ASSERT_TRUE(locate(QStringLiteral("T_A")));
        // With No, T_A must still be found after the click; the loop below can then delete the
        // same row.
        dialogs.Answer(DialogAnswer::No, QStringLiteral("Kustutame parameetri?"));
        editor.btKustutaClick();
        EXPECT_TRUE(locate(QStringLiteral("T_A")));
        for (const char* name : {"T_A", "T_B"}) {
            ASSERT_TRUE(locate(QString::fromLatin1(name)));
            dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kustutame parameetri?"));
            editor.btKustutaClick();
        }
        // The row is gone from the dataset, yet after Cancel the database still counts both T_A
        // and T_B.
        EXPECT_FALSE(locate(QStringLiteral("T_A")));
        editor.btCancelClick();
    }
    EXPECT_EQ(stored(QStringLiteral("PARAM_NAME IN ('T_A', 'T_B')")), 2);
    EXPECT_EQ(dialogs.Recorded().first().caption, QStringLiteral("Kinnita"));
    {
        // A new row, a changed memo and a deletion are saved by OK at once.
        zq->settings().quSetupParams().open();
        TfmSetupParams editor(*zq, false);
        ASSERT_TRUE(locate(QStringLiteral("T_A")));
        zq->settings().quSetupParams().edit();
        zq->settings().quSetupParams().setValue(QStringLiteral("PARAM_MEMO_VALUE"),
                                                QStringLiteral("pikk\ntekst"));
        zq->settings().quSetupParams().post();
        ASSERT_TRUE(locate(QStringLiteral("T_B")));
        dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kustutame parameetri?"));
        editor.btKustutaClick();
        // The new row is filled in but not posted here, unlike the memo change above, so OK has to
        // take in a row still being edited.
        editor.btLisaClick();
        zq->settings().quSetupParams().setValue(QStringLiteral("PARAM_NAME"), QStringLiteral("T_C"));
        zq->settings().quSetupParams().setValue(QStringLiteral("PARAM_INT_VALUE"), 3);
        // Nothing is stored before OK.
        EXPECT_EQ(stored(QStringLiteral("PARAM_NAME = 'T_B'")), 1);
        editor.btOkClick();
    }
    EXPECT_EQ(stored(QStringLiteral("PARAM_NAME = 'T_B'")), 0);
    EXPECT_EQ(stored(QStringLiteral("PARAM_NAME = 'T_C' AND PARAM_INT_VALUE = 3")), 1);
    // The line break inside the memo must survive the round trip.
    EXPECT_EQ(
        selectAsOwner(sysFirma,
                      QStringLiteral("SELECT PARAM_MEMO_VALUE FROM SETUP_PARAMS WHERE PARAM_NAME = 'T_A'"))
            .toString(),
        QStringLiteral("pikk\ntekst"));
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

TEST_F(SetupParamsTest, TheOperatorsKeysAreShownMaskedAndTypedOnesStoredProtected) {
    execAsOwner(
        sysFirma,
        {QStringLiteral("UPDATE SETUP_PARAMS SET PARAM_STR_VALUE = 'nahtav' WHERE PARAM_NAME = 'T_A'")});
    open(QStringLiteral("demo"), QStringLiteral("REZUZO"));
    // The operator's key EAK_ERP_AUTH, stored "kaitstud:" and the text.
    class Secrets : public TSetupParamSecrets {
    public:
        // One name counts as secret, which lets T_A serve as the ordinary row whose text stays
        // readable.
        bool isSecret(const QString& name) const override { return name == QStringLiteral("EAK_ERP_AUTH"); }
        QString protect(const QString& plain) const override { return QStringLiteral("kaitstud:") + plain; }
    } secrets;
    // secrets is handed over by pointer and is declared earlier, so it outlives the editor.
    TfmSetupParams editor(*zq, false, nullptr, &secrets);
    auto* grid = zq::test::child<QTableView>(editor, QStringLiteral("DBGrid1"));
    auto* model = qobject_cast<zq::db::DataSetModel*>(grid->model());
    ASSERT_NE(model, nullptr);
    // The column is looked up by its field, so the test does not depend on the order of the grid's
    // columns.
    const int valueColumn =
        model->columnOf(zq->settings().quSetupParams().findField(QStringLiteral("PARAM_STR_VALUE")));
    ASSERT_GE(valueColumn, 0);
    auto shown = [&](const QString& name) {
        EXPECT_TRUE(locate(name));
        // recNo() counts from 1 and model rows from 0: the third record is row 2. The text comes
        // from the model, as the grid would show it, not from the field.
        return model->data(model->index(zq->settings().quSetupParams().recNo() - 1, valueColumn)).toString();
    };
    EXPECT_EQ(shown(QStringLiteral("EAK_ERP_AUTH")), QStringLiteral("********"));
    EXPECT_EQ(shown(QStringLiteral("T_A")), QStringLiteral("nahtav"));
    zq::db::Field& value = zq->settings().quSetupParams().fieldByName(QStringLiteral("PARAM_STR_VALUE"));
    struct Typed {
        const char* text;
        const char* stored;
    };
    // The mask typed back keeps the key; a new one is stored protected.
    const Typed typed[] = {{"********", "vana-voti"}, {"uus-voti", "kaitstud:uus-voti"}};
    for (const Typed& t : typed) {
        ASSERT_TRUE(locate(QStringLiteral("EAK_ERP_AUTH")));
        zq->settings().quSetupParams().edit();
        value.setText(QString::fromLatin1(t.text));
        zq->settings().quSetupParams().post();
        // Read from the field after post() and before OK: "uus-voti" is already held as
        // "kaitstud:uus-voti", so the plain text is not what waits to be saved.
        EXPECT_EQ(value.asString(), QString::fromLatin1(t.stored)) << t.text;
    }
    editor.btOkClick();
    // The database holds the last case's value, with the prefix added once, although OK came after
    // the post.
    EXPECT_EQ(selectAsOwner(sysFirma,
                            QStringLiteral(
                                "SELECT PARAM_STR_VALUE FROM SETUP_PARAMS WHERE PARAM_NAME = 'EAK_ERP_AUTH'"))
                  .toString(),
              QStringLiteral("kaitstud:uus-voti"));
}

} // namespace
