// The entry search window: criteria typed into it find entries, the chosen
// row opens in an entry window or goes back to a modal chooser, the one
// search window of the main window by the wanted kind, an entry opened by its
// number, and files dropped on a found row attached to its entry.
#include "tests/finance/desktop_ui/kanne_window_fixture.h"
#include "tests/support/child_widget.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "finance/desktop_ui/fmotsikannelist.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using zq::test::child;
using zq::util::DialogAnswer;

namespace {

// Drives the entry search window over two entries that SetUp posts, so each expected result can be
// named by the head id in first or second. A test calls open() first, then type() to fill criteria
// by edit name, search() to click the button, and shown() to read back the head ids from the
// shared dataset zq().quAvaKanne(). The window and that dataset work on one cursor: whatever row
// it stands on is the one a later choice or file drop acts on. The test of the main window's
// search window leaves open() out and goes through windows instead.
class OtsiKanne : public zq::test::KanneWindowTest {
protected:
    // The base comes first, as posting the entries and building the services use what it sets up.
    // The entries are posted in a fixed order because the tests expect the later one, second, to
    // be listed before first.
    void SetUp() override {
        KanneWindowTest::SetUp();
        first = postedEntry(QStringLiteral("25.51"), QStringLiteral("Sebrateenus"));
        second = postedEntry(QStringLiteral("1234.56"), QStringLiteral("Arve O'Neill Sebra"));
        services = std::make_unique<TOtsiKanneServices>(
            TOtsiKanneServices{set.services, zq(), *broker, windows.get()});
    }
    // Teardown runs against the order of construction: the window goes before the services it was
    // given, and both go before the base takes down the broker and windows those services were
    // built from.
    void TearDown() override {
        list.reset();
        services.reset();
        KanneWindowTest::TearDown();
    }
    TfmOtsiKanneList& open() {
        list = std::make_unique<TfmOtsiKanneList>(*services, nullptr, 0, nullptr);
        list->AfterConstruction();
        list->show();
        return *list;
    }
    // Works on the window in list, so open() must have run. setText sets the text from code
    // without key events, so no search starts by a key press here; search() has to follow.
    void type(const char* edit, const QString& text) {
        QLineEdit* e = child<QLineEdit>(list.get(), edit);
        e->clear();
        e->setText(text);
    }
    void search() { child<QPushButton>(list.get(), "btOtsi")->click(); }
    // The head ids the window lists, in its order.
    QList<int> shown() {
        QList<int> ids;
        zq::db::QueryDataSet& q = zq().quAvaKanne();
        // Before a search has opened the dataset there is nothing to walk, and the result is empty
        // just as for a search without hits.
        if (!q.isActive())
            return ids;
        q.first();
        while (!q.eof()) {
            ids << q.value(QStringLiteral("HEAD_ID")).toInt();
            q.next();
        }
        // Reading leaves the cursor past the end; going back makes the first hit the current row
        // for the step that follows.
        q.first();
        return ids;
    }
    int count(const QString& sql) { return value(sql).toInt(); }

    // These are head ids, not entry numbers; a test that needs the number reads KANDE_NR by them.
    int first = 0, second = 0;
    std::unique_ptr<TOtsiKanneServices> services;
    std::unique_ptr<TfmOtsiKanneList> list;
};

TEST_F(OtsiKanne, TypedCriteriaFindAndTheChosenRowOpens) {
    open();
    struct Case {
        std::vector<std::pair<const char*, QString>> typed;
        QList<int> expected;
    };
    // "sebra" is part of both descriptions, "Sebrateenus" and "Arve O'Neill Sebra", so it finds
    // both, while "o'neill" matches second despite its case and apostrophe. The semicolon lists
    // alternatives: 25.51;1234.56 with account 4000 finds both entries. Account and credit narrow
    // together: 25.51 with account 1200 finds none.
    const Case cases[] = {
        {{{"edSelgitus", QStringLiteral("o'neill")}}, {second}},
        {{{"edSelgitus", QStringLiteral("sebra")}}, {second, first}},
        {{{"edKonto", QStringLiteral("4000")}, {"edKred", QStringLiteral("25.51;1234.56")}}, {second, first}},
        {{{"edKonto", QStringLiteral("1200")}, {"edKred", QStringLiteral("25.51")}}, {}},
        {{{"edMoniSumma", QStringLiteral("1234.56")}}, {second}},
    };
    for (const Case& c : cases) {
        // Cases fill different edits, so a criterion left from the case before would narrow this
        // one too.
        list->ClearSearch();
        for (const auto& [edit, text] : c.typed)
            type(edit, text);
        search();
        EXPECT_EQ(shown(), c.expected)
            << c.typed.front().first << " " << c.typed.front().second.toStdString();
    }
    EXPECT_EQ(child<QPushButton>(list.get(), "btOk")->text(), QStringLiteral("&Ava"));
    // The last case left second as the only row, so that is the entry opened. The window it opens
    // is checked at the end, after more searches have moved the list to first.
    list->AcceptChoice();
    // "&Puhasta" empties the criteria; the valid-only switch keeps its value.
    child<QCheckBox>(list.get(), "cbAinultKehtivad")->setChecked(false);
    list->ClearSearch();
    EXPECT_TRUE(child<QLineEdit>(list.get(), "edMoniSumma")->text().isEmpty());
    EXPECT_FALSE(child<QCheckBox>(list.get(), "cbAinultKehtivad")->isChecked());
    type("edSelgitus", QStringLiteral("sebrateenus"));
    search();
    zq::db::Field* state = zq().quAvaKanne().findField(QStringLiteral("STATE"));
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->isVisible()) << "every version: the state is shown";
    EXPECT_EQ(state->displayText(), QStringLiteral("KEHTIV"));
    child<QCheckBox>(list.get(), "cbAinultKehtivad")->setChecked(true);
    search();
    EXPECT_FALSE(zq().quAvaKanne().findField(QStringLiteral("STATE"))->isVisible());
    ASSERT_NE(onlyWindow(), nullptr) << "the chosen row's entry opens";
    EXPECT_EQ(onlyWindow()->Kanne()->HeadId(), second);
    EXPECT_FALSE(list->isVisible()) << "a separate window hides after opening";
}

TEST_F(OtsiKanne, ACriterionTheConversionCannotReadEndsTheSearch) {
    open();
    type("edKandeNr", QStringLiteral("1)OR(1=1"));
    search();
    // An empty list alone could also mean no match; the message checked next is what shows the
    // search was refused.
    EXPECT_TRUE(shown().isEmpty());
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(dialogs.Messages().last().contains(QStringLiteral("ei ole sobiv")))
        << dialogs.Messages().last().toStdString();
    EXPECT_EQ(child<QLineEdit>(list.get(), "edKandeNr")->text(), QStringLiteral("1)OR(1=1"));
}

TEST_F(OtsiKanne, ChooseModeHandsTheHeadBack) {
    open();
    list->SetChooseMode(true);
    EXPECT_EQ(child<QPushButton>(list.get(), "btOk")->text(), QStringLiteral("&OK"));
    EXPECT_EQ(list->ChosenHeadId(), -1);
    // Made beside the open window, to show that choose mode changes the button of one kind and not
    // of the other.
    TfmOtsiKanneListMDI mdi(*services, nullptr, 0, nullptr);
    mdi.SetChooseMode(true);
    EXPECT_EQ(child<QPushButton>(&mdi, "btOk")->text(), QStringLiteral("&Ava"))
        << "the child window only opens";
    type("edSelgitus", QStringLiteral("sebrateenus"));
    search();
    list->SetResult();
    EXPECT_EQ(list->ChosenHeadId(), first);
}

TEST_F(OtsiKanne, TheMainWindowKeepsOneSearchWindowOfTheWantedKind) {
    QPointer<QWidget> form;
    // The first flag asks for the child window, the second for staying on top.
    QWidget* separate = windows->Ava1Click(form, {false, false});
    ASSERT_NE(qobject_cast<TfmOtsiKanneList*>(separate), nullptr);
    EXPECT_EQ(windows->Ava1Click(form, {false, false}), separate) << "shown again, not made again";
    QPointer<QWidget> gone = separate;
    QWidget* mdi = windows->Ava1Click(form, {true, false});
    EXPECT_NE(qobject_cast<TfmOtsiKanneListMDI*>(mdi), nullptr);
    EXPECT_NE(mdi, separate);
    EXPECT_EQ(form.data(), mdi);
    // Deferred deletion waits for an event loop, which the test doesn't run, so those events are
    // sent by hand before the guarded pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull()) << "the separate window was closed";
    QWidget* onTop = windows->Ava1Click(form, {false, true});
    EXPECT_TRUE(static_cast<TfmOtsiKanneList*>(onTop)->StaysOnTop());
    EXPECT_TRUE(onTop->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(OtsiKanne, AnEntryOpensByItsNumber) {
    const int nr = value(QStringLiteral("SELECT KANDE_NR FROM KANDE_HEAD WHERE HEAD_ID = :ID"),
                         {{QStringLiteral("ID"), first}})
                       .toInt();
    EXPECT_FALSE(windows->OpenKanneByNr(0));
    EXPECT_FALSE(windows->OpenKanneByNr(nr + 1000));
    EXPECT_TRUE(windows->Windows().isEmpty());
    EXPECT_TRUE(windows->OpenKanneByNr(nr));
    ASSERT_NE(onlyWindow(), nullptr);
    EXPECT_EQ(onlyWindow()->Kanne()->HeadId(), first);
}

TEST_F(OtsiKanne, FilesDroppedOnARowBecomeItsEntrysDocuments) {
    QTemporaryDir dir;
    QStringList files;
    for (const char* name : {"arve.pdf", "saateleht.txt", "foto.jpg"}) {
        // The file object ends with each pass, which closes the file and writes its content out
        // before the drop.
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("sisu");
        files << f.fileName();
    }
    open();
    EXPECT_EQ(list->DBGridTextDropTarget1DropFiles(nullptr, files, false), 0) << "no rows: refused";
    const auto links = [this](int headId) {
        return count(QStringLiteral("SELECT COUNT(*) FROM ATTD_KANNE WHERE HEAD_ID = %1").arg(headId));
    };
    const auto filesOf = [this](int headId) {
        return count(QStringLiteral("SELECT COUNT(*) FROM ATTD_DOCUMENT_FILE F JOIN ATTD_KANNE K ON "
                                    "K.ATTD_DOCUMENT_ID = F.ATTD_DOCUMENT_ID WHERE K.HEAD_ID = %1")
                         .arg(headId));
    };
    struct Case {
        DialogAnswer answer;
        const char* selgitus;
        int headId;
        int added, links, files;
    };
    // Yes makes one document holding all three files: 1 link, 3 files. No makes a document per
    // file: 3 links, 3 files. The returned count is 3 both times, so the links tell the answers
    // apart.
    const Case cases[] = {
        {DialogAnswer::Yes, "sebrateenus", first, 3, 1, 3},
        {DialogAnswer::No, "neill", second, 3, 3, 3},
    };
    for (const Case& c : cases) {
        type("edSelgitus", QLatin1String(c.selgitus));
        search();
        // The drop names no row, so the wanted entry must be the only one listed and current.
        ASSERT_EQ(shown(), QList<int>{c.headId});
        dialogs.Answer(c.answer, QStringLiteral("Tee üks manus kõikidele failidele"));
        QToolTip::hideText();
        EXPECT_EQ(list->DBGridTextDropTarget1DropFiles(nullptr, files, false), c.added);
        EXPECT_TRUE(QToolTip::isVisible()) << "the user sees the hint";
        EXPECT_EQ(QToolTip::text(), QStringLiteral("Lisatud %1 manusdokument(i)").arg(c.added));
        EXPECT_EQ(links(c.headId), c.links);
        EXPECT_EQ(filesOf(c.headId), c.files);
    }
    // The list still stands on second, whose 3 links from the No case must stay 3.
    dialogs.Answer(DialogAnswer::Cancel);
    EXPECT_EQ(list->DBGridTextDropTarget1DropFiles(nullptr, files, false), 0);
    EXPECT_EQ(links(second), 3) << "cancel adds nothing";
    EXPECT_EQ(dialogs.Problems(), QStringList());
}

} // namespace
