// The warehouse and cash report description editors, offscreen, against the
// demo databases: what showing, the sum and group commands and the formula
// popup do to a description, and where its saves go or are refused.

#include "core/util/file_writer.h"
#include "core/util/scripted_user_dialogs.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/fmvaliaru.h"
#include "warehouse/reports/aruannestore.h"
#include "warehouse/reports_ui/fmkassaarukir.h"
#include "warehouse/reports_ui/fmlaoarukir.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using zq::reports::LaoAruanne;
using zq::reports::TfmKassaAruKir;
using zq::reports::TfmLaoAruKir;
using zq::util::DialogAnswer;
using zq::util::ScriptedUserDialogs;
using zq::util::UserDialogsScope;

// The widgets are reached by object name, so a control renamed in a form has to be renamed in
// these cases too.
template <class W> W* at(QWidget& w, const char* name) {
    return zq::test::child<W>(w, QLatin1String(name));
}

// Item texts from top to bottom, so one comparison checks the names, their number and their order.
// An empty list widget gives an empty QStringList.
QStringList rows(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The menu as text: items by caption, "-" for a separator, a sub-menu as
// its caption followed by its items in brackets.
QString shape(const QMenu& menu) {
    // Recursive, one level per sub-menu. A menu holding a sub-menu A with items B and C, a
    // separator and an item D comes out as "A[B,C],-,D".
    QStringList parts;
    for (QAction* a : menu.actions()) {
        // Separators are tested first because they are actions as well, and would otherwise end up
        // as empty captions.
        if (a->isSeparator())
            parts << QStringLiteral("-");
        else if (a->menu())
            parts << a->text() + QStringLiteral("[") + shape(*a->menu()) + QStringLiteral("]");
        else
            parts << a->text();
    }
    return parts.join(u',');
}

// The ten window variables of one name, in the order the popup lists them and joined the way
// shape() joins items, so the result fits straight between a caption's brackets. For "KOGUS" it
// starts with KOGUS_SISSE_ALGUSEKS and ends with KOGUS_VALJA_LOPUST.
QString windowItems(const QString& prefixedName) {
    QStringList items;
    for (const char* s :
         {"_SISSE_ALGUSEKS", "_SISSE_PERIOODIL", "_SISSE_LOPUKS", "_SISSE_ALGUSEST", "_SISSE_LOPUST",
          "_VALJA_ALGUSEKS", "_VALJA_PERIOODIL", "_VALJA_LOPUKS", "_VALJA_ALGUSEST", "_VALJA_LOPUST"})
        items << prefixedName + QLatin1String(s);
    return items.join(u',');
}

// Decodes stored bytes without going through an editor, so a case can check what was really saved
// and not what a window shows.
std::unique_ptr<LaoAruanne> readLao(const QByteArray& bytes) {
    auto aru = std::make_unique<LaoAruanne>();
    // QBuffer wants a pointer to a byte array it may change, hence the local copy. It is declared
    // before the buffer and so outlives it.
    QByteArray copy = bytes;
    QBuffer in(&copy);
    in.open(QIODevice::ReadOnly);
    aru->ReadFromStream(in);
    return aru;
}

// The fixture is itself the TLaruDokTyybid handed to the editors, so their refresh calls land in
// its own counter.
class LaruEditTest : public zq::test::MainDataTest, public zq::reports::TLaruDokTyybid {
protected:
    // The order matters: useModule() takes its pointer from dm, so the base set-up and openDemo()
    // have to come first.
    void SetUp() override {
        MainDataTest::SetUp();
        openDemo();
        useModule();
    }
    // Points the services at the current dm. A case that logs in again has to call this once more
    // before it makes an editor, as the last case of the table does.
    void useModule() {
        set.services.dmMainData = dm.get();
        services.windowServices = &set.services;
        services.dokTyybid = this;
    }
    // Counts the calls and does nothing else, so a case can tell how often an editor announced a
    // saved description.
    void RefreshDokTypes() override { ++refreshes; }
    // Makes an editor of type E with the fixture's services and shows it. It is still without a
    // report; the caller fills it with NewReport(), LoadFromDb() or ReadFromStream().
    template <class E> std::unique_ptr<E> editor() {
        auto e = std::make_unique<E>(services);
        // The unique_ptr owns the window. With delete-on-close left on, a close() would destroy it
        // and the pointer would destroy it a second time.
        e->setAttribute(Qt::WA_DeleteOnClose, false);
        e->show();
        return e;
    }
    // The default of -1 leaves the counts to the editor. The cases below then rely on four groups,
    // GRUPP0 to GRUPP3, and on a sum list that reaches at least row 3.
    std::unique_ptr<TfmLaoAruKir> newLao(int groups = -1, int sums = -1) {
        auto e = editor<TfmLaoAruKir>();
        e->NewReport(groups, sums);
        return e;
    }
    // Reads the description's bytes straight from the row, past the editor and its queries, so a
    // comparison before and after shows whether anything was written.
    QByteArray stored(zq::db::Database& db, int id) {
        return zq::test::selectAsOwner(db, QStringLiteral("SELECT ARU_BIN FROM L_ARU WHERE L_ARU_ID = :ID"),
                                       {{QStringLiteral("ID"), id}})
            .toByteArray();
    }
    // Puts a description into the table without an editor. MATCHING on the key makes it overwrite
    // a row with the same id, so a repeated call does not fail on a duplicate. The name is empty
    // unless given, and the type is fixed at 2, the value an editor's own save is expected to
    // write further down.
    void storeRow(zq::db::Database& db, int id, const QByteArray& bytes, const QString& name = {}) {
        zq::test::execAsOwner(
            db,
            {QStringLiteral("UPDATE OR INSERT INTO L_ARU (L_ARU_ID, ARU_TYYP, ARU_NIMI, "
                            "ARU_TIITEL, ARU_BIN) VALUES (:ID, 2, :N, '', :B) "
                            "MATCHING (L_ARU_ID)")},
            {{QStringLiteral("ID"), id}, {QStringLiteral("N"), name}, {QStringLiteral("B"), bytes}});
    }
    // Sets the current row instead of sending a mouse event. The list reports the change as it
    // would for a real click, but reports nothing when that row is already the current one.
    static void click(QListWidget* list, int row) { list->setCurrentRow(row); }

    // Declared before services, which keeps a pointer into it, so it is destroyed after services.
    zq::test::WindowServicesSet set;
    zq::reports::TLaruDescServices services;
    // Runs on through all entries of the case table, since they share one fixture object.
    int refreshes = 0;
};

// One entry of the table: the name marks its failures in the test output, and run gets dialogs
// that no other entry has used.
struct EdgeCase {
    const char* name;
    std::function<void(ScriptedUserDialogs&)> run;
};

// The cases share the demo databases; each one that writes uses rows of its
// own.
TEST_F(LaruEditTest, EditorEdgeCases) {
    // Each lambda holds the fixture by reference as t. They return nothing, so a failed ASSERT
    // leaves only its own case and the loop goes on with the next.
    const EdgeCase cases[] = {
        {"ShowingLeavesChangedAndTheFirstKeystrokeSetsIt",
         [&t = *this](ScriptedUserDialogs&) {
             auto e = t.newLao();
             EXPECT_FALSE(e->isChanged());
             // Selecting a group and a sum fills the edits and check boxes from the description.
             // Those programmatic changes must not count as the user's, or looking at a report
             // would already mark it changed.
             click(at<QListWidget>(*e, "lbAruGrupid"), 2);
             click(at<QListWidget>(*e, "lbSummad"), 3);
             EXPECT_EQ(e->currentGroupIndex(), 2);
             EXPECT_EQ(e->currentSumIndex(), 3);
             EXPECT_FALSE(e->isChanged());
             // A real key event, the way a user's first letter reaches the title.
             QTest::keyClick(at<QLineEdit>(*e, "edTitle"), Qt::Key_A);
             EXPECT_TRUE(e->isChanged());
         }},
        {"FirstSumUpAndLastSumDownDoNothing",
         [&t = *this](ScriptedUserDialogs&) {
             auto e = t.newLao(1, 3);
             auto* sums = at<QListWidget>(*e, "lbSummad");
             // A new report starts on its first sum, so moving up has nowhere to go. The same
             // holds for moving down from row 2 of three. Neither press may set the changed flag.
             at<QPushButton>(*e, "btSummaEtte")->click();
             click(sums, 2);
             at<QPushButton>(*e, "btSummaTaha")->click();
             EXPECT_FALSE(e->isChanged());
             EXPECT_EQ(rows(sums), (QStringList{"SUM0", "SUM1", "SUM2"}));
             // From row 2 the move does happen: SUM2 and SUM1 change places, and the selection
             // follows the moved sum to row 1.
             at<QPushButton>(*e, "btSummaEtte")->click();
             EXPECT_TRUE(e->isChanged());
             EXPECT_EQ(rows(sums), (QStringList{"SUM0", "SUM2", "SUM1"}));
             EXPECT_EQ(sums->currentRow(), 1);
             EXPECT_EQ(e->currentSumIndex(), 1);
         }},
        {"SumIndexesAreNotRenumbered",
         [&t = *this](ScriptedUserDialogs& d) {
             auto e = t.newLao(1, 3);
             auto* sums = at<QListWidget>(*e, "lbSummad");
             // Of SUM0, SUM1 and SUM2 the middle one goes. The next new sum must be SUM3: a name
             // built from the remaining count of two would give a second SUM2.
             click(sums, 1);
             d.Answer(DialogAnswer::Ok, QStringLiteral("Kustutame summa 'SUM1'?"));
             at<QPushButton>(*e, "btDelSumma")->click();
             EXPECT_EQ(rows(sums), (QStringList{"SUM0", "SUM2"}));
             at<QPushButton>(*e, "btNewSumma")->click();
             EXPECT_EQ(rows(sums), (QStringList{"SUM0", "SUM2", "SUM3"}));
             EXPECT_EQ(sums->currentRow(), 2);
             EXPECT_TRUE(at<QCheckBox>(*e, "cbTotal")->isChecked());
             EXPECT_FALSE(at<QCheckBox>(*e, "cbHide0")->isChecked());
             // With no sums at all the numbering begins at 0.
             auto empty = t.newLao(1, 0);
             at<QPushButton>(*empty, "btNewSumma")->click();
             EXPECT_EQ(rows(at<QListWidget>(*empty, "lbSummad")), QStringList{"SUM0"});
         }},
        {"DeletingTheLastSumSelectsTheOneBeforeAndTheOnlyOneLeavesNone",
         [&t = *this](ScriptedUserDialogs& d) {
             auto e = t.newLao(1, 2);
             auto* sums = at<QListWidget>(*e, "lbSummad");
             click(sums, 1);
             at<QLineEdit>(*e, "edSumTitle")->setText(QStringLiteral("Teine"));
             // Cancel has to leave both sums in place; the two Ok answers after it are queued for
             // the two deletions that follow.
             d.Answer(DialogAnswer::Cancel);
             at<QPushButton>(*e, "btDelSumma")->click();
             EXPECT_EQ(sums->count(), 2);
             d.Answer(DialogAnswer::Ok).Answer(DialogAnswer::Ok);
             at<QPushButton>(*e, "btDelSumma")->click();
             EXPECT_EQ(rows(sums), QStringList{"SUM0"});
             // The deleted sum was the last row, so there is none after it to take the selection,
             // which falls back to row 0.
             EXPECT_EQ(sums->currentRow(), 0);
             EXPECT_EQ(e->currentSumIndex(), 0);
             at<QPushButton>(*e, "btDelSumma")->click();
             EXPECT_EQ(sums->count(), 0);
             // Row -1 is Qt's "no current item". The title edit is emptied along with it, so it
             // does not go on showing a sum that no longer exists.
             EXPECT_EQ(sums->currentRow(), -1);
             EXPECT_EQ(at<QLineEdit>(*e, "edSumTitle")->text(), QString());
         }},
        {"PopupOfTheThirdGroupWithAndWithoutSingleTransactions",
         [&t = *this](ScriptedUserDialogs&) {
             auto e = t.editor<TfmKassaAruKir>();
             e->NewReport(3, 1);
             // The first group lists its transactions one by one.
             at<QCheckBox>(*e, "cbYksikTehingud")->setChecked(true);
             // The check box above belongs to the group selected at the time, so it has to be
             // ticked before the selection moves on to the third group.
             click(at<QListWidget>(*e, "lbAruGrupid"), 2);
             // Seen from the third group: its own variables come first, then a separator, then the
             // earlier groups with the nearest one leading. GRUPP1 offers the ten window
             // variables, while GRUPP0, which lists single transactions, offers just the plain
             // GRUPP0:SUMMA.
             const QString expected = QStringLiteral("SUMMA[") + windowItems("SUMMA") +
                                      QStringLiteral("],-,GRUPP1[SUMMA[") + windowItems("GRUPP1:SUMMA") +
                                      QStringLiteral("]],GRUPP0[GRUPP0:SUMMA]");
             EXPECT_EQ(shape(*at<QMenu>(*e, "PopupMenu1")), expected);
             auto lao = t.newLao(2, 1);
             click(at<QListWidget>(*lao, "lbAruGrupid"), 1);
             const QString laoPopup = shape(*at<QMenu>(*lao, "PopupMenu1"));
             // The stock popup is longer than the cash one, so only its beginning and the start of
             // the earlier group's part are compared.
             EXPECT_TRUE(laoPopup.startsWith(QStringLiteral("KOGUS[") + windowItems("KOGUS") + "],HIND["))
                 << laoPopup.left(200).toStdString();
             EXPECT_TRUE(laoPopup.contains(QStringLiteral("],-,GRUPP0[KOGUS[GRUPP0:KOGUS_SISSE_ALGUSEKS,")));
         }},
        {"PickedVariableReplacesTheSelectionOfTheFormula",
         [&t = *this](ScriptedUserDialogs&) {
             auto e = t.newLao(1, 1);
             auto* formula = at<QLineEdit>(*e, "edSumFormula");
             formula->setText(QStringLiteral("X+Y"));
             // Start 2, length 1 selects the Y of "X+Y". The second entry of the KOGUS sub-menu is
             // then put in its place and "X+" stays.
             formula->setSelection(2, 1);
             QMenu* kogus = at<QMenu>(*e, "PopupMenu1")->actions().at(0)->menu();
             kogus->actions().at(1)->trigger();
             EXPECT_EQ(formula->text(), QStringLiteral("X+KOGUS_SISSE_PERIOODIL"));
             // The cursor ends up behind the inserted name, so typing can continue the formula
             // there.
             EXPECT_EQ(formula->cursorPosition(), formula->text().size());
         }},
        {"TheEleventhGroupIsNotAddedAndNamesAreNotRenumbered",
         [&t = *this](ScriptedUserDialogs&) {
             auto e = t.newLao();
             auto* groups = at<QListWidget>(*e, "lbAruGrupid");
             // GRUPP2 needs two moves to get from row 2 to the top; the third press finds it there
             // and changes nothing. The other groups keep their names and their order.
             click(groups, 2);
             at<QPushButton>(*e, "btGruppEtte")->click();
             at<QPushButton>(*e, "btGruppEtte")->click();
             at<QPushButton>(*e, "btGruppEtte")->click();
             EXPECT_EQ(rows(groups), (QStringList{"GRUPP2", "GRUPP0", "GRUPP1", "GRUPP3"}));
             // The bottom group cannot go lower, so the order is still the same when the new group
             // is appended as GRUPP4 on row 4 and becomes the current one.
             click(groups, 3);
             at<QPushButton>(*e, "btGruppTaha")->click();
             at<QPushButton>(*e, "btNewGrupp")->click();
             EXPECT_EQ(groups->item(4)->text(), QStringLiteral("GRUPP4"));
             EXPECT_EQ(e->currentGroupIndex(), 4);
             // The new group comes with the same four sums as the others, and with the defaults
             // checked next.
             EXPECT_EQ(rows(at<QListWidget>(*e, "lbSummad")), (QStringList{"SUM0", "SUM1", "SUM2", "SUM3"}));
             EXPECT_TRUE(at<QCheckBox>(*e, "cbMuudabLadu")->isChecked());
             EXPECT_TRUE(at<QRadioButton>(*e, "rbNaitaKoik")->isChecked());
             // Ten groups are the limit. A refused press must not mark the report as changed
             // either.
             auto full = t.newLao(10, 1);
             at<QPushButton>(*full, "btNewGrupp")->click();
             EXPECT_EQ(at<QListWidget>(*full, "lbAruGrupid")->count(), 10);
             EXPECT_FALSE(full->isChanged());
         }},
        {"NaguEelmiselDisablesTheGroupsOwnConditions",
         [&t = *this](ScriptedUserDialogs&) {
             auto lao = t.newLao();
             auto kassa = t.editor<TfmKassaAruKir>();
             kassa->NewReport(-1, -1);
             // The two editors have different condition controls, so each window is paired with
             // its own list of names. They are looked up as plain QWidget because edits, check
             // boxes and a group of radio buttons are mixed.
             const QList<std::pair<QWidget*, QStringList>> editors = {
                 {lao.get(),
                  {"edGruppDokTypes", "edGruppTehLiigid", "cbMuudabLadu", "bMuudabBronni", "cbTahabTasumist",
                   "cbTahabLaekumist", "rgArtiklid"}},
                 {kassa.get(),
                  {"edGruppDokTypes", "edGruppTehLiigid", "cbSularahaDok", "cbYlekanderahaDok"}}};
             for (const auto& [w, names] : editors) {
                 auto* box = at<QCheckBox>(*w, "cbDokNaguEelmisel");
                 // Ticked disables and unticked enables. Going through both values in this order
                 // checks each state whatever the box started with.
                 for (bool ticked : {true, false}) {
                     box->setChecked(ticked);
                     for (const QString& n : names)
                         EXPECT_EQ(zq::test::child<QWidget>(*w, n)->isEnabled(), !ticked) << n.toStdString();
                 }
             }
             // Having been disabled in between does not clear a condition's own tick.
             EXPECT_TRUE(at<QCheckBox>(*kassa, "cbSularahaDok")->isChecked());
         }},
        {"SavingToTheCompanyWritesTheRowWithItsNames",
         [&t = *this](ScriptedUserDialogs& d) {
             auto e = t.editor<TfmLaoAruKir>();
             ASSERT_TRUE(e->LoadFromDb(t.dm->descriptions().quFirLAru(), 1601, 0, QStringLiteral("DEMO")));
             EXPECT_EQ(e->windowTitle(), QStringLiteral("DEMO : 1601 : LAOSEIS"));
             EXPECT_FALSE(e->isChanged());
             // After loading, the first sum of the first group is current, so the text belongs to
             // group(0) and its sum 0, which is where the saved bytes are checked.
             at<QLineEdit>(*e, "edSumTitle")->setText(QStringLiteral("Kokku"));
             e->Save(false);
             // The row's name and title still match the editor's, so the save has nothing to ask.
             // A differing one does raise a question, as the mismatch case below shows.
             EXPECT_TRUE(d.Recorded().isEmpty()) << d.Messages().join(u'|').toStdString();
             EXPECT_FALSE(e->isChanged());
             const auto saved = readLao(t.stored(t.sysFirma, 1601));
             EXPECT_EQ(saved->group(0)->Sums.Get(0)->Title, QStringLiteral("Kokku"));
             // Name and title are kept twice, inside the bytes and in columns of their own, and a
             // save has to bring both up to date.
             EXPECT_EQ(zq::test::selectAsOwner(
                           t.sysFirma, QStringLiteral("SELECT ARU_NIMI || '|' || ARU_TIITEL FROM L_ARU "
                                                      "WHERE L_ARU_ID = 1601"))
                           .toString(),
                       saved->Report->Name + u'|' + saved->Report->Title);
             // Holds because no earlier entry of the table saves to the company. One that does
             // would have to come after this case, or the count here would need to change.
             EXPECT_EQ(t.refreshes, 1);
         }},
        {"SaveWithAnotherCompanyOpenWritesNothingAndShowsNothing",
         [&t = *this](ScriptedUserDialogs& d) {
             auto e = t.editor<TfmLaoAruKir>();
             // The description is loaded under the company name MUU while DEMO is the open one.
             // Row 1601 exists in DEMO as well, so a save that looked only at the id would
             // overwrite another company's report.
             ASSERT_TRUE(e->LoadFromDb(t.dm->descriptions().quFirLAru(), 1601, 0, QStringLiteral("MUU")));
             const QByteArray before = t.stored(t.sysFirma, 1601);
             at<QLineEdit>(*e, "edTitle")->setText(QStringLiteral("Muudetud"));
             e->Save(true);
             EXPECT_EQ(t.stored(t.sysFirma, 1601), before);
             EXPECT_TRUE(d.Recorded().isEmpty());
         }},
        {"SaveAfterSavingToAFileWritesTheFileAgain",
         [&t = *this](ScriptedUserDialogs&) {
             auto e = t.editor<TfmLaoAruKir>();
             ASSERT_TRUE(e->LoadFromDb(t.dm->descriptions().quFirLAru(), 1601, 0, QStringLiteral("DEMO")));
             // An earlier case has already changed this row, so the check compares with its bytes
             // of this moment and not with the demo's original content.
             const QByteArray before = t.stored(t.sysFirma, 1601);
             const QString path = t.folder.file(QStringLiteral("laoseis.laf"));
             // Arranged beforehand, because SaveToFileAs() does not return until its modal dialog
             // is closed.
             zq::test::whenModal([&](QWidget* w) {
                 auto* dialog = qobject_cast<QFileDialog*>(w);
                 ASSERT_NE(dialog, nullptr);
                 zq::test::chooseFile(dialog, path);
                 // accept() is protected in QFileDialog, so it is invoked by name through the
                 // meta-object.
                 QMetaObject::invokeMethod(dialog, "accept");
             });
             ASSERT_TRUE(e->SaveToFileAs());
             // The company stays the source: the caption still names it.
             EXPECT_EQ(e->windowTitle(), QStringLiteral("DEMO : LAOSEIS : ") + path);
             // From here on a plain save goes to the file. The new title must turn up there, while
             // the company's row keeps the bytes it had.
             at<QLineEdit>(*e, "edTitle")->setText(QStringLiteral("Failis"));
             e->Save(true);
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             EXPECT_EQ(readLao(f.readAll())->Report->Title, QStringLiteral("Failis"));
             EXPECT_EQ(t.stored(t.sysFirma, 1601), before);
             EXPECT_FALSE(e->isChanged());
         }},
        {"SaveAsIntoAFreshChooserRowAsksNoNameQuestion",
         [&t = *this](ScriptedUserDialogs& d) {
             auto e = t.newLao();
             at<QLineEdit>(*e, "edAruNimi")->setText(QStringLiteral("UUS"));
             at<QLineEdit>(*e, "edTitle")->setText(QStringLiteral("Uus aruanne"));
             // Reacts to the row chooser only and passes over other modal windows. The space bar
             // presses the button that adds a new row there.
             zq::test::ModalDriver chooser([](QWidget* w) {
                 if (auto* list = qobject_cast<zq::ui::TfmValiAruL*>(w))
                     QTest::keyClick(zq::test::child<QPushButton>(*list, QStringLiteral("btLias")),
                                     Qt::Key_Space);
             });
             e->SaveAs(int(zq::reports::TLaruSaveTarget::Company));
             // A fresh row has no name or title that could differ from the editor's, so the
             // overwrite question must not come. The notice about taking the form into use is the
             // one message expected.
             EXPECT_EQ(d.Questions(), QStringList());
             EXPECT_EQ(d.Messages(), QStringList{QStringLiteral(
                                         "Uude kohta salvestatud vormide kasutuselevõtt ei toimu "
                                         "automaatselt. \nVali vajalike tehinguliikide juures uus vorm "
                                         "käsitsi!")});
             // The editor now remembers the row it was saved to, and the id read from there finds
             // that row. It has to lie above the demo's descriptions, whose highest id used here
             // is 1602.
             const int id = e->storageKeeper().DbId;
             EXPECT_GT(id, 1602);
             EXPECT_EQ(zq::test::selectAsOwner(t.sysFirma,
                                               QStringLiteral("SELECT ARU_TYYP || ARU_NIMI FROM L_ARU "
                                                              "WHERE L_ARU_ID = :ID"),
                                               {{QStringLiteral("ID"), id}})
                           .toString(),
                       QStringLiteral("2UUS"));
             EXPECT_EQ(readLao(t.stored(t.sysFirma, id))->Report->Title, QStringLiteral("Uus aruanne"));
             EXPECT_EQ(e->windowTitle(), QStringLiteral("DEMO : %1 : UUS").arg(id));
         }},
        {"AFileThatCannotBeReplacedStaysAndSoDoTheChanges",
         [&t = *this](ScriptedUserDialogs&) {
             auto e = t.newLao();
             // A folder that holds a file is never replaced by a file, not
             // even for the superuser.
             const QString path = t.folder.file(QStringLiteral("kaust.laf"));
             ASSERT_TRUE(QDir().mkpath(path));
             zq::util::writeFileAtomically(path + QStringLiteral("/sees"), QByteArrayLiteral("vana"));
             // Compared with a second listing after the failed save, so that a stray file left
             // beside the target would show.
             const QStringList before =
                 QDir(t.folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
             // Setting the file name directly makes Save() write to that path without a file
             // dialog.
             e->storageKeeper().FileName = path;
             at<QLineEdit>(*e, "edTitle")->setText(QStringLiteral("Uus"));
             EXPECT_THROW(e->Save(true), zq::util::EZQError);
             EXPECT_TRUE(QFileInfo(path).isDir());
             EXPECT_TRUE(QFile::exists(path + QStringLiteral("/sees")));
             EXPECT_EQ(QDir(t.folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
             // The changes were not stored, so the flag must survive the exception; otherwise the
             // window could be closed without a question.
             EXPECT_TRUE(e->isChanged());
         }},
        {"SaveWithoutTargetAndAnUnknownTargetAreRefused",
         [&t = *this](ScriptedUserDialogs& d) {
             // A new report has neither a row nor a file behind it, which also shows in the plain
             // caption.
             auto e = t.newLao();
             EXPECT_EQ(e->windowTitle(), QStringLiteral("Aruanne"));
             e->Save(true);
             EXPECT_EQ(d.Messages(),
                       QStringList{QStringLiteral(
                           "Ei tea kuhu salvestada.\nKasuta \"Salvesta nimega\" menüüvalikut")});
             // Written as try and catch rather than EXPECT_THROW so that the message can be
             // checked too.
             try {
                 e->SaveAs(4);
                 ADD_FAILURE() << "target 4 was taken";
             } catch (const zq::util::EZQError& err) {
                 EXPECT_EQ(err.message(), QStringLiteral("Ootamatu iKuhu väärtus"));
             }
         }},
        {"NameMismatchAnsweredNoWritesNothing",
         [&t = *this](ScriptedUserDialogs& d) {
             auto e = t.editor<TfmLaoAruKir>();
             ASSERT_TRUE(e->LoadFromDb(t.dm->descriptions().quFirLAru(), 1601, 0, QStringLiteral("DEMO")));
             const QByteArray before = t.stored(t.sysFirma, 1601);
             at<QLineEdit>(*e, "edAruNimi")->setText(QStringLiteral("MUU"));
             d.Answer(DialogAnswer::No,
                      QStringLiteral(
                          "Aruande nimi ei ole sama andmebaasis valituga.\n Kas kirjutame olemasoleva üle?"));
             // Calls the row save itself with the id the report came from. The name alone is
             // different now, and after No the result is false, the row is untouched and the
             // changes stay unsaved.
             EXPECT_FALSE(e->SaveToDb(t.dm->descriptions().quFirLAru(), 1601, QStringLiteral("DEMO")));
             EXPECT_EQ(t.stored(t.sysFirma, 1601), before);
             EXPECT_TRUE(e->isChanged());
             // A differing title names the question instead.
             at<QLineEdit>(*e, "edTitle")->setText(QStringLiteral("Muu tiitel"));
             d.Answer(DialogAnswer::No, QStringLiteral("Aruande tiitel ei ole sama"));
             EXPECT_FALSE(e->SaveToDb(t.dm->descriptions().quFirLAru(), 1601, QStringLiteral("DEMO")));
             EXPECT_TRUE(d.Problems().isEmpty()) << d.Problems().join(u'|').toStdString();
         }},
        {"BrokenNewerAndGrouplessStreamsOpenNothing",
         [&t = *this](ScriptedUserDialogs& d) {
             // Three streams that cannot be opened: one cut in half, one whose version byte is
             // raised to 4, and one from a description without any group. newForEditing() supplies
             // the valid bytes that the first two start from.
             QByteArray good = zq::reports::aruanneBytes(*LaoAruanne::newForEditing());
             QByteArray newer = good;
             newer[18] = 4; // the stream version after the tag
             LaoAruanne empty;
             const QList<QByteArray> streams = {good.left(good.size() / 2), newer,
                                                zq::reports::aruanneBytes(empty)};
             for (int i = 0; i < streams.size(); ++i) {
                 // Rows 1700 to 1702 are used by this case alone, so the damaged bytes do not
                 // reach the other cases.
                 t.storeRow(t.sysFirma, 1700 + i, streams[i]);
                 auto e = t.editor<TfmLaoAruKir>();
                 EXPECT_FALSE(
                     e->LoadFromDb(t.dm->descriptions().quFirLAru(), 1700 + i, 0, QStringLiteral("DEMO")))
                     << i;
             }
             // All three are turned down without a dialog. A missing row is different: it does
             // tell the user that no such report was found.
             EXPECT_TRUE(d.Recorded().isEmpty());
             auto e = t.editor<TfmLaoAruKir>();
             EXPECT_FALSE(e->LoadFromDb(t.dm->descriptions().quFirLAru(), 99999, 0, QStringLiteral("DEMO")));
             EXPECT_EQ(d.Messages(), QStringList{QStringLiteral("Ei leia sobivat aruannet andmebaasis")});
         }},
        // Last: it logs in as another user.
        {"CentralSaveAsNoAdministratorIsRefusedByTheEditorAndTheDatabase",
         [&t = *this](ScriptedUserDialogs& d) {
             // Stored with the owner's rights before the login changes, since the user added next
             // is not allowed to write there.
             t.storeRow(t.sysCentral, 5, zq::reports::aruanneBytes(*LaoAruanne::newForEditing()));
             t.addUser(QStringLiteral("KAIE"), QStringLiteral("REZUZO"), QStringLiteral("REZUZO"));
             t.login(QStringLiteral("KAIE"));
             t.dm->OpenFirma(QStringLiteral("DEMO"), QString(), QString(), QString());
             // If the new user were an administrator, the refusals below would prove nothing.
             ASSERT_FALSE(t.dm->IsAdmin());
             t.useModule();
             auto e = t.editor<TfmLaoAruKir>();
             ASSERT_TRUE(e->LoadFromDb(t.dm->descriptions().quYldLAru(), 5, 0, QString()));
             // The central database has no company name to put in front, and the row was stored
             // without a name, so just the id and the separator remain.
             EXPECT_EQ(e->windowTitle(), QStringLiteral("5 : "));
             const QByteArray before = t.stored(t.sysCentral, 5);
             at<QLineEdit>(*e, "edTitle")->setText(QStringLiteral("Muudetud"));
             const QString refused =
                 QStringLiteral("Keskbaasi salvestamine keelatud.\nKasuta \"Salvesta nimega\" menüüvalikut");
             // Both ways in are refused with the same text: the plain save of a report that came
             // from the central database, and a save-as with the central target 3.
             e->Save(false);
             e->SaveAs(3);
             EXPECT_EQ(d.Messages(), (QStringList{refused, refused}));
             // Past the editor's check, straight to the row: the database says no.
             EXPECT_FALSE(e->SaveToDb(t.dm->descriptions().quYldLAru(), 5, QString()));
             EXPECT_EQ(d.Messages().size(), 3);
             EXPECT_EQ(d.Messages().last(), refused);
             EXPECT_EQ(t.stored(t.sysCentral, 5), before);
             EXPECT_TRUE(e->isChanged());
             // The refused write must not leave the shared query in edit mode, where the next user
             // of it would find it.
             EXPECT_FALSE(t.dm->descriptions().quYldLAru().isEditing());
         }},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // New dialogs for each case, so neither recorded messages nor unused answers carry over.
        // The scope is declared after them and therefore ends first.
        ScriptedUserDialogs dialogs;
        UserDialogsScope scope{dialogs};
        c.run(dialogs);
    }
}

// Closing with unsaved changes asks; No keeps the window.
TEST_F(LaruEditTest, ClosingWithChangesAsks) {
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
    auto e = newLao();
    // A new report without edits closes without a question. The window object survives the close
    // because editor() turned delete-on-close off, so it can be shown again.
    EXPECT_TRUE(e->close());
    e->show();
    at<QLineEdit>(*e, "edAruNimi")->setText(QStringLiteral("X"));
    EXPECT_EQ(e->windowTitle(), QStringLiteral("X"));
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Muudatused on salvestamata, kas ikka soovite sulgeda?"));
    EXPECT_FALSE(e->close());
    // The refused close has left the changes in place, so the second attempt asks again and this
    // time gets a Yes.
    dialogs.Answer(DialogAnswer::Yes);
    EXPECT_TRUE(e->close());
}

// What the editor shows goes into the stream and comes back into the
// controls of another editor as it was.
TEST_F(LaruEditTest, RoundTripEditorStreamEditor) {
    ScriptedUserDialogs dialogs;
    UserDialogsScope scope{dialogs};
    auto e = newLao(2, 2);
    at<QLineEdit>(*e, "edTitle")->setText(QStringLiteral("Tiitel"));
    at<QLineEdit>(*e, "edAruNimi")->setText(QStringLiteral("NIMI"));
    // The second group and later the second sum are edited, not the first ones, so values stored
    // under the wrong index would be noticed.
    click(at<QListWidget>(*e, "lbAruGrupid"), 1);
    at<QLineEdit>(*e, "edGeoupName")->setText(QStringLiteral("LADU"));
    // The group's own conditions can be edited only while this box is unticked, so it goes first.
    at<QCheckBox>(*e, "cbDokNaguEelmisel")->setChecked(false);
    at<QLineEdit>(*e, "edGruppDokTypes")->setText(QStringLiteral("MYA"));
    at<QCheckBox>(*e, "cbTahabLaekumist")->setChecked(true);
    at<QRadioButton>(*e, "rbNaitaEsimesed")->setChecked(true);
    at<QLineEdit>(*e, "edEsimesed")->setText(QStringLiteral("5"));
    click(at<QListWidget>(*e, "lbSummad"), 1);
    at<QLineEdit>(*e, "edSumFormula")->setText(QStringLiteral("KOGUS_SISSE_PERIOODIL"));
    at<QCheckBox>(*e, "cbHide0")->setChecked(true);
    // Declared outside the block so that it outlives the writing buffer. That buffer is gone
    // before the bytes are read back.
    QByteArray bytes;
    {
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        e->WriteToStream(out);
    }
    // Writing to a stream counts as saving and clears the flag.
    EXPECT_FALSE(e->isChanged());
    auto again = editor<TfmLaoAruKir>();
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    again->ReadFromStream(in);
    EXPECT_FALSE(again->isChanged());
    EXPECT_EQ(at<QLineEdit>(*again, "edTitle")->text(), QStringLiteral("Tiitel"));
    // The renamed group appears under LADU in its old place; the untouched one keeps GRUPP0.
    EXPECT_EQ(rows(at<QListWidget>(*again, "lbAruGrupid")), (QStringList{"GRUPP0", "LADU"}));
    click(at<QListWidget>(*again, "lbAruGrupid"), 1);
    EXPECT_EQ(at<QLineEdit>(*again, "edGruppDokTypes")->text(), QStringLiteral("MYA"));
    EXPECT_TRUE(at<QLineEdit>(*again, "edGruppDokTypes")->isEnabled());
    EXPECT_TRUE(at<QCheckBox>(*again, "cbTahabLaekumist")->isChecked());
    EXPECT_TRUE(at<QRadioButton>(*again, "rbNaitaEsimesed")->isChecked());
    EXPECT_EQ(at<QLineEdit>(*again, "edEsimesed")->text(), QStringLiteral("5"));
    click(at<QListWidget>(*again, "lbSummad"), 1);
    EXPECT_EQ(at<QLineEdit>(*again, "edSumFormula")->text(), QStringLiteral("KOGUS_SISSE_PERIOODIL"));
    EXPECT_TRUE(at<QCheckBox>(*again, "cbHide0")->isChecked());
    // Neither reading the stream nor selecting rows to look at the values is an edit.
    EXPECT_FALSE(again->isChanged());
    // Written again, the same bytes.
    QByteArray second;
    QBuffer out(&second);
    out.open(QIODevice::WriteOnly);
    again->WriteToStream(out);
    // Equal bytes also cover what the single checks above leave out: a field lost or altered on
    // the way through the controls would change the second stream.
    EXPECT_EQ(second, bytes);
    EXPECT_TRUE(dialogs.Recorded().isEmpty());
}

} // namespace
