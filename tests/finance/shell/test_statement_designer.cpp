// The statement designer on the demo installation: "Süsteem" →
// "Aruandekirjeldused" opening it, the descriptions it reads from and writes
// to the central and the company database and to files (with the rights and
// questions of each), the line editor, the token menu, and a cell of one
// stored statement dropped into a formula of another.

#include "tests/finance/shell/finance_shell_fixture.h"
#include "tests/support/typing.h"

#include "finance/shell/main_client_area.h"
#include "finance/statements/aruanne_store.h"
#include "finance/statements_ui/fmdesign.h"
#include "registers/fmkmmaaradlist.h"
#include "registers/fmomakapitklasslist.h"
#include "registers/fmpvklasslist.h"
#include "registers/fmrvklass.h"
#include "registers/fmvalikonto.h"
#include "registers/register_menu.h"
#include "registers/register_pickers_central.h"
#include "registers/register_pickers_chart.h"
#include "tests/finance/statements/demo_statements.h"
#include "tests/support/child_widget.h"
#include "tests/support/mouse_events.h"
#include "ui/framework/fmlistbaas.h"
#include "ui/framework/fmvaliaru.h"
#include "ui/lookup/otsija.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::statements;
using namespace zq::test;
using zq::util::DialogAnswer;

namespace {

// Shown when a user without administrator rights saves into the central database; Salvesta adds
// kNoTarget after it, SalvestaYldBaasi does not.
const QString kCentralRefused =
    QStringLiteral("Keskbaasi salvestamine keelatud.\nKasuta \"Salvesta nimega\" menüüvalikut");
// The last message of Salvesta in the tests below where nothing was written: the central save
// refused, not confirmed or its overwriting declined, or another company open than the one the row
// belongs to.
const QString kNoTarget =
    QStringLiteral("Ei ole teada, kuhu salvestada.\nKasuta salvesta nimega menüüvalikut");
const QString kGeneralName = QStringLiteral("Varade ja kohustiste ülevaade");

// Decodes the bytes of an ARU_BIN column as the designer stores them, so a test can look at the
// saved description instead of the one still in the window. The caller owns the result.
std::unique_ptr<TAruanne> readAru(const QByteArray& bytes) {
    auto aru = std::make_unique<TAruanne>();
    // QBuffer works on a modifiable QByteArray through a pointer, so the const argument is copied,
    // and the copy has to outlive the buffer.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    aru->LoadFromStream(buffer);
    return aru;
}

// The edit as the token target, as entering it by the keyboard makes it.
void enter(QLineEdit* edit) {
    // The event is sent directly and handled before sendEvent returns. Keyboard focus itself does
    // not move, so this does not depend on the window being active.
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(edit, &in);
}

// Designers come about in two ways here: designer() and opened() create free-standing ones that
// the fixture owns, while the menu and OpenAruandeKirjeldus open them as subwindows of the main
// window, found with childWindow().
class StatementDesignerTest : public FinanceMenuTest {
protected:
    void TearDown() override {
        // gtest calls TearDown even after a fatal failure in SetUp, so the main window may not
        // exist yet.
        if (window)
            window->ClientArea()->closeAllSubWindows();
        // The designers were built on windows.services and the fixture's data module, so they are
        // destroyed before the base class takes those down.
        designers.clear();
        FinanceMenuTest::TearDown();
    }
    // The cast is unchecked: the fixture's dm has to be a TdmZQMainData.
    zq::ledger::TdmZQMainData& zdm() { return static_cast<zq::ledger::TdmZQMainData&>(*dm); }

    // The returned reference stays valid when further designers are added, since the vector moves
    // its unique_ptrs and not the windows. A test can therefore hold two at once, as the drag test
    // does.
    TfmDesignTP& designer() {
        designers.push_back(std::make_unique<TfmDesignTP>(windows.services, zdm()));
        designers.back()->show();
        return *designers.back();
    }
    // Loads a stored description by its id: an empty companyCode means the central database,
    // "DEMO" the company's. A failed load marks the test as failed with the dialog messages but
    // still returns the designer, because EXPECT does not stop the test.
    TfmDesignTP& opened(int aruId, const QString& companyCode) {
        TfmDesignTP& d = designer();
        EXPECT_TRUE(d.LaeAruanne(QString(), aruId, 0, companyCode))
            << dialogs.Messages().join(u'|').toStdString();
        return d;
    }
    // The raw bytes of the central row. Taken before and after a save, they show that a refused or
    // declined save left the row untouched.
    QByteArray centralRow(int id) {
        return selectAsOwner(sysCentral, QStringLiteral("SELECT ARU_BIN FROM ARU_TIITEL WHERE ARU_ID = :ID"),
                             {{QStringLiteral("ID"), id}})
            .toByteArray();
    }
    QByteArray companyRow(int id) {
        return selectAsOwner(sysFirma, QStringLiteral("SELECT ARU_BIN FROM ARU_TIITEL WHERE ARU_ID = :ID"),
                             {{QStringLiteral("ID"), id}})
            .toByteArray();
    }
    // A row of the company's descriptions as the chooser's "Lisa" leaves it.
    int newCompanyRow(const QString& name = {}) {
        // The id is drawn from the generator, so two calls give two different rows. RDB$DATABASE
        // has exactly one row, which makes the generator step once for each call.
        const int id =
            selectAsOwner(sysFirma, QStringLiteral("SELECT GEN_ID(ARU_ID_GEN, 1) FROM RDB$DATABASE")).toInt();
        // The row has an id and a name but no description yet; a following SalvestaAruanne with
        // this id fills it.
        execAsOwner(sysFirma, {QStringLiteral("INSERT INTO ARU_TIITEL (ARU_ID, ARU_NIMI) VALUES (:I, :N)")},
                    {{QStringLiteral("I"), id}, {QStringLiteral("N"), name}});
        return id;
    }
    // Finds an entry of the "Aruandekirjeldused" submenu by its exact caption. It gives nullptr
    // both when the submenu is missing and when the caption is, so callers can assert on it.
    QAction* descriptionsCommand(const QString& caption) {
        QAction* sub = window->findMenuAction(QStringLiteral("Aruandekirjeldused"));
        if (!sub || !sub->menu())
            return nullptr;
        for (QAction* a : sub->menu()->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }
    // Picks row aruId in a description chooser: a search, then a double click.
    static void pick(QWidget* w, int aruId) {
        auto* chooser = qobject_cast<zq::ui::TfmValiAru*>(w);
        ASSERT_NE(chooser, nullptr);
        QTest::mouseClick(child<QPushButton>(chooser, QStringLiteral("btOtsi")), Qt::LeftButton);
        auto* grid = child<QTableView>(chooser, QStringLiteral("DBGrid1"));
        // The id is searched for as displayed text in every column, so the position of the id
        // column does not matter. The first matching cell wins.
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (grid->model()->index(r, c).data().toString() == QString::number(aruId)) {
                    const QRect cell = grid->visualRect(grid->model()->index(r, c));
                    // A single click selects the row first, as a user's first click would, and the
                    // double click then chooses it.
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                    doubleClick(grid->viewport(), cell.center());
                    return;
                }
        ADD_FAILURE() << "no row " << aruId << " among " << grid->model()->rowCount();
        // The chooser is modal: without closing it here the code that opened it would go on
        // waiting, and the test would hang instead of failing.
        chooser->reject();
    }
    static QListWidget* lines(TfmDesign& d) { return child<QListWidget>(&d, QStringLiteral("lbRead")); }
    static QLineEdit* field(TfmDesign& d, const QString& name) { return child<QLineEdit>(&d, name); }
    static void click(TfmDesign& d, const QString& button) {
        QTest::mouseClick(child<QPushButton>(&d, button), Qt::LeftButton);
    }
    // Selects entry index of the list and edits it.
    static void editEntry(TfmDesign& d, int index) {
        lines(d)->setCurrentRow(index);
        click(d, QStringLiteral("btEdit"));
    }
    // Drops the text on the formula edit of the line editor as a drag from
    // another window would; whether the drop was taken.
    static bool dropOn(TfmDesign& d, QLineEdit* formula, const QString& text) {
        // The drag events are sent to the group box, so the centre of the edit is converted to the
        // group's coordinates. mapTo needs the group to be an ancestor of the edit.
        auto* group = child<QGroupBox>(&d, QStringLiteral("gbSummad"));
        const QPoint at = formula->mapTo(group, formula->rect().center());
        // The events keep a pointer to this object and do not own it. It may live on the stack
        // because sendEvent returns after the event has been handled.
        QMimeData mime;
        mime.setText(text);
        QDragEnterEvent enterEvent(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(group, &enterEvent);
        QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(group, &move);
        // As in a real drag, a move that was not accepted is not followed by a drop. The result is
        // then false without the formula having been touched.
        if (!move.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(group, &drop);
        return drop.isAccepted();
    }

    // Owns the free-standing designers until TearDown, including those a test has already closed.
    std::vector<std::unique_ptr<TfmDesignTP>> designers;
};

// The same installation with the demo user no administrator.
class StatementDesignerUserTest : public StatementDesignerTest {
protected:
    void prepareCompany() override {
        // The right is taken away in the central database, where the users are kept. The central
        // save test asserts first that the data module really sees a user who is no administrator.
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE KASUTAJAD SET IS_ADMIN = 0 WHERE KASUTAJA = 'DEMO'")});
    }
};

TEST_F(StatementDesignerTest, TheMenuOpensACentralDescriptionAndANewOneAndAMissingRowLeavesNoWindow) {
    QAction* open = descriptionsCommand(QStringLiteral("Ava keskbaasist"));
    ASSERT_NE(open, nullptr);
    ASSERT_NE(descriptionsCommand(QStringLiteral("Ava firmabaasist")), nullptr);
    ASSERT_NE(descriptionsCommand(QStringLiteral("Ava failist")), nullptr);
    // The handler is set before the trigger because the chooser runs modally inside trigger(),
    // which returns after the chooser has closed.
    whenModal([](QWidget* w) { pick(w, kDemoYldAruanne); });
    open->trigger();
    auto* general = childWindow<TfmDesignTP>();
    ASSERT_NE(general, nullptr) << dialogs.Messages().join(u'|').toStdString();
    // The title of a central description is "Üldine aruanne :", the row id, a colon and the name.
    // A company's one starts with the company code instead, as in "DEMO:960:Bilanss".
    EXPECT_EQ(general->windowTitle(), QStringLiteral("Üldine aruanne :290:") + kGeneralName);
    EXPECT_EQ(lines(*general)->count(), 8);
    // A list entry is the line number, a tab and the text of the line.
    EXPECT_EQ(lines(*general)->item(1)->text(), QStringLiteral("5\tKäibevara"));
    // Filling the fields from the database must not count as a change, or closing the window would
    // ask about saving.
    EXPECT_FALSE(general->IsModified());
    // The parent is the subwindow that holds the designer. It is closed, and pending events are
    // run, so that the next childWindow() finds the window opened next and not this one.
    general->parentWidget()->close();
    QCoreApplication::processEvents();

    descriptionsCommand(QStringLiteral("Uus"))->trigger();
    auto* fresh = childWindow<TfmDesignTP>();
    ASSERT_NE(fresh, nullptr);
    // A new description has neither an id nor a name, which leaves just the separator.
    EXPECT_EQ(fresh->windowTitle(), QStringLiteral(":"));
    // A general description: the chart kind is the user's to set, the
    // company's own lists are not offered.
    EXPECT_TRUE(field(*fresh, QStringLiteral("edKplaan"))->isEnabled());
    EXPECT_EQ(field(*fresh, QStringLiteral("edKplaan"))->text(), zdm().KPLAAN_ID());
    for (const char* companyOnly :
         {"btFilter2", "btFilter4", "btFilter5", "btFilter6", "btFilter12", "btFilter20"})
        EXPECT_FALSE(child<QToolButton>(fresh, QLatin1String(companyOnly))->isEnabled()) << companyOnly;
    EXPECT_TRUE(child<QToolButton>(fresh, QStringLiteral("btFilter11"))->isEnabled());
    EXPECT_FALSE(field(*fresh, QStringLiteral("edFilter3"))->isEnabled());
    EXPECT_FALSE(fresh->IsModified());
    fresh->parentWidget()->close();
    QCoreApplication::processEvents();

    // No row has this id. The first call looks in the central database and the second in the
    // company's, and both have to report it and leave no window behind.
    window->OpenAruandeKirjeldus(QString(), 4711, QString());
    window->OpenAruandeKirjeldus(QString(), 4711, QStringLiteral("DEMO"));
    EXPECT_EQ(childWindow<TfmDesignTP>(), nullptr);
    // The whole list is compared, so this also proves that opening and closing the two windows
    // above gave no message.
    EXPECT_EQ(dialogs.Messages(), QStringList(2, QStringLiteral("Ei leia sobivat aruannet andmebaasis")));
}

TEST_F(StatementDesignerUserTest, TheCentralListIsReadOnlyButItsDescriptionsOpen) {
    // Starts as true so that the check for false can pass only if the handler really ran and saw
    // the button hidden.
    bool addOffered = true;
    whenModal([&addOffered](QWidget* w) {
        addOffered = child<QPushButton>(w, QStringLiteral("btLias"))->isVisible();
        pick(w, kDemoYldAruanne);
    });
    descriptionsCommand(QStringLiteral("Ava keskbaasist"))->trigger();
    EXPECT_FALSE(addOffered);
    auto* general = childWindow<TfmDesignTP>();
    ASSERT_NE(general, nullptr) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(general->Source().DbId, kDemoYldAruanne);
    general->parentWidget()->close();
    QCoreApplication::processEvents();

    // The company's own list: changes are offered to the second role only.
    // Its first row is picked, which the list asks about.
    dialogs.Answer(DialogAnswer::Ok, QStringLiteral("Valime esimese vaste"));
    whenModal([&addOffered](QWidget* w) {
        addOffered = child<QPushButton>(w, QStringLiteral("btLias"))->isVisible();
        pick(w, kDemoBilanss);
    });
    descriptionsCommand(QStringLiteral("Ava firmabaasist"))->trigger();
    // The expected value is read from the main window rather than fixed, so the test holds
    // whichever value Roll2 has for the demo user.
    EXPECT_EQ(addOffered, window->Roll2);
    auto* own = childWindow<TfmDesignTP>();
    ASSERT_NE(own, nullptr) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(own->windowTitle(), QStringLiteral("DEMO:960:Bilanss"));
    // The reverse of a general description: the chart kind is locked and the company's own lists
    // are offered.
    EXPECT_FALSE(field(*own, QStringLiteral("edKplaan"))->isEnabled());
    EXPECT_TRUE(child<QToolButton>(own, QStringLiteral("btFilter2"))->isEnabled());
}

TEST_F(StatementDesignerUserTest, ACentralSaveIsRefusedByTheWindowAndByTheDatabase) {
    ASSERT_FALSE(zdm().IsAdmin());
    TfmDesignTP& d = opened(kDemoYldAruanne, QString()); // reading is allowed
    const QByteArray before = centralRow(kDemoYldAruanne);
    // Without a real change the row would stay equal even if a save went through, and the
    // comparison of the bytes would prove nothing.
    typeInto(field(d, QStringLiteral("edAruTiitel")), QStringLiteral("Muudetud"));
    ASSERT_TRUE(d.IsModified());

    // SalvestaYldBaasi gives one refusal. Salvesta, whose source is the central row, gives the
    // same refusal and then reports that it has no target, which makes three messages in all.
    d.SalvestaYldBaasi();
    d.Salvesta();
    EXPECT_EQ(dialogs.Messages(), (QStringList{kCentralRefused, kCentralRefused, kNoTarget}));
    EXPECT_TRUE(d.IsModified());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Üldine aruanne :290:") + kGeneralName);

    // Past the window, straight to the row: the database says no.
    TAruStore store(zdm().GetKeskbaas(), true);
    // The changed title "Muudetud" differs from the stored one, so the store asks. The answer is
    // Yes so that the failure below comes from the database and not from the answer.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Aruande tiitel ei ole sama andmebaasis valituga."));
    EXPECT_FALSE(store.save(d.Aruanne(), kDemoYldAruanne));
    EXPECT_EQ(centralRow(kDemoYldAruanne), before);

    // A file and the company's own database stay open to the user.
    const int row = newCompanyRow();
    // With an empty file name, a row id and a company code the save goes to the company's
    // database. It succeeds for the same user, and the description no longer counts as modified.
    d.SalvestaAruanne(QString(), row, QStringLiteral("DEMO"));
    EXPECT_FALSE(d.IsModified());
    EXPECT_EQ(readAru(companyRow(row))->AruTiitel, QStringLiteral("Muudetud"));
}

TEST_F(StatementDesignerTest, ACentralSaveAsksAndWritesOnlyWhatTheAdministratorConfirms) {
    // One central save: what the row holds before it, how each expected question is answered, and
    // whether the row may change.
    struct Case {
        const char* name;
        DialogAnswer confirm;
        const char* storedTitle; // the row's title before the save
        const char* subject;     // the question about it, none when empty
        DialogAnswer overwrite;
        bool written;
    };
    // The second and third case differ in nothing but the answer to the overwrite question, so
    // that answer alone decides between a kept and a written row. In the first case the overwrite
    // answer is not used, as that question is not reached.
    const Case cases[] = {
        {"not confirmed", DialogAnswer::Cancel, "Varade ja kohustiste ülevaade", "", DialogAnswer::Yes,
         false},
        {"another title kept", DialogAnswer::Ok, "Bilanss 2020", "Aruande tiitel", DialogAnswer::No, false},
        {"another title overwritten", DialogAnswer::Ok, "Bilanss 2020", "Aruande tiitel", DialogAnswer::Yes,
         true},
        {"a blank row written without a question", DialogAnswer::Ok, "", "", DialogAnswer::Yes, true},
    };
    for (const Case& c : cases) {
        // Each case starts from known columns, whatever the case before wrote. KPLAAN_ID is set to
        // 'X', a value the save would not leave, so finding 'EST' afterwards proves that this very
        // case wrote the row.
        execAsOwner(sysCentral,
                    {QStringLiteral("UPDATE ARU_TIITEL SET ARU_TIITEL = :T, ARU_NIMI = :N, KPLAAN_ID = 'X' "
                                    "WHERE ARU_ID = 290")},
                    {{QStringLiteral("T"), QString::fromUtf8(c.storedTitle)},
                     // A blank name is no name: it asks nothing.
                     {QStringLiteral("N"), *c.storedTitle ? kGeneralName : QStringLiteral(" ")}});
        TfmDesignTP& d = opened(kDemoYldAruanne, QString());
        typeInto(field(d, QStringLiteral("edAruTiitel")), QStringLiteral("Bilanss"));
        typeInto(field(d, QStringLiteral("edKplaan")), QStringLiteral("EST"));
        const QByteArray before = centralRow(kDemoYldAruanne);
        dialogs.Answer(c.confirm, QStringLiteral("Kirjutame keskbaasi aruandekirjelduse üle?"));
        // An answer is queued just for a question that is expected. In the case with the blank row
        // nothing but the confirmation is queued.
        if (*c.subject)
            dialogs.Answer(c.overwrite,
                           QString::fromUtf8(c.subject) +
                               QStringLiteral(" ei ole sama andmebaasis valituga.\n Kas kirjutame "
                                              "olemasoleva üle?"));
        d.Salvesta();
        // No answer left over means that every expected question was really asked.
        EXPECT_EQ(dialogs.pendingAnswers(), 0) << c.name;
        // A save that wrote clears the modified state; one that was declined has to keep it, so
        // the user's changes are still known to be unsaved.
        EXPECT_EQ(d.IsModified(), !c.written) << c.name;
        if (c.written) {
            EXPECT_EQ(readAru(centralRow(kDemoYldAruanne))->AruTiitel, QStringLiteral("Bilanss")) << c.name;
            EXPECT_EQ(selectAsOwner(sysCentral,
                                    QStringLiteral("SELECT KPLAAN_ID FROM ARU_TIITEL WHERE ARU_ID = 290"))
                          .toString(),
                      QStringLiteral("EST"))
                << c.name;
            // No date was typed in these cases, and the column has to be null rather than hold
            // some default date. The company save test below checks the column with a date.
            EXPECT_TRUE(
                selectAsOwner(sysCentral,
                              QStringLiteral("SELECT KEHTIV_ALATES FROM ARU_TIITEL WHERE ARU_ID = 290"))
                    .isNull());
        } else {
            EXPECT_EQ(centralRow(kDemoYldAruanne), before) << c.name;
            // Messages pile up over the cases, so the last one is looked at. For an empty list
            // value(-1) gives an empty string, and the check fails instead of crashing.
            EXPECT_EQ(dialogs.Messages().value(dialogs.Messages().size() - 1), kNoTarget) << c.name;
        }
    }
}

TEST_F(StatementDesignerTest, ACompanySaveTakesTheChoosersNewRowAndIsNotRepeatedIntoAnotherCompany) {
    TfmDesignTP& d = opened(kDemoYldAruanne, QString());
    typeInto(field(d, QStringLiteral("edKehtivAlates")), QStringLiteral("01.01.2026"));
    // The handler presses just "Lisa". The row this adds is the one the save then takes, and its
    // id is read from Source() afterwards.
    whenModal([](QWidget* w) {
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("btLias")), Qt::LeftButton);
    });
    d.SalvestaFirmaBaasi();
    // A save under another target also changes the source: the description came from the central
    // database and now belongs to the company's row, which a later Salvesta refers to.
    ASSERT_EQ(d.Source().FirKood, QStringLiteral("DEMO")) << dialogs.Messages().join(u'|').toStdString();
    const int row = d.Source().DbId;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("DEMO:%1:").arg(row) + kGeneralName);
    EXPECT_FALSE(d.IsModified());
    // Once it is the company's description, the chart kind is the company's own and can no longer
    // be edited.
    EXPECT_EQ(field(d, QStringLiteral("edKplaan"))->text(), zdm().KPLAAN_ID());
    EXPECT_FALSE(field(d, QStringLiteral("edKplaan"))->isEnabled());
    // The stored bytes are read back to show that all eight lines arrived, not just the columns of
    // the row.
    EXPECT_EQ(readAru(companyRow(row))->Count(), 8);
    EXPECT_EQ(selectAsOwner(sysFirma,
                            QStringLiteral("SELECT KEHTIV_ALATES FROM ARU_TIITEL WHERE ARU_ID = :I"),
                            {{QStringLiteral("I"), row}})
                  .toDate(),
              QDate(2026, 1, 1));

    // Another company (in the same database file) is open now: the row of
    // the first one is not written through it.
    addCompany(QStringLiteral("MUU"));
    ASSERT_TRUE(window->OpenFirma(QStringLiteral("MUU"), false, false));
    // Because both companies share the database file, companyRow still reads the same row, and a
    // save through the wrong company would show up here.
    const QByteArray before = companyRow(row);
    typeInto(field(d, QStringLiteral("edAruTiitel")), QStringLiteral("Muu firma pealkiri"));
    // The designer still has DEMO as its source while MUU is open. The save ends without a target,
    // and the change stays marked as unsaved.
    d.Salvesta();
    EXPECT_EQ(companyRow(row), before);
    EXPECT_TRUE(d.IsModified());
    EXPECT_EQ(dialogs.Messages().value(dialogs.Messages().size() - 1), kNoTarget);
}

TEST_F(StatementDesignerTest, FilesOpenAndSaveThroughTheDesignerAndAnotherFileOpensNoWindow) {
    TfmDesignTP& d = opened(kDemoYldAruanne, QString());
    const QString file = folder.file(QStringLiteral("ylevaade.zqa"));
    // A file name with the id -1 and no company code saves to a file. The description leaves its
    // central row: the source has no database id any more, and the title ends with the file's
    // path.
    d.SalvestaAruanne(file, -1, QString());
    EXPECT_EQ(d.windowTitle(), QStringLiteral(":") + kGeneralName + u':' + file);
    EXPECT_EQ(d.Source().DbId, -1);
    EXPECT_TRUE(d.IsCompanyDescription() == false);

    // The main window takes the same three arguments for opening: with a file name the description
    // is read from the file, and the id stays -1.
    window->OpenAruandeKirjeldus(file, -1, QString());
    auto* fromFile = childWindow<TfmDesignTP>();
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(lines(*fromFile)->count(), 8);
    EXPECT_EQ(fromFile->Source().FileName, file);
    fromFile->parentWidget()->close();
    QCoreApplication::processEvents();

    const QString other = folder.file(QStringLiteral("muu.zqa"));
    QFile junk(other);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(64, 'x'));
    // Closed first so that all 64 bytes are on the disk when the file is opened as a description.
    junk.close();
    window->OpenAruandeKirjeldus(other, -1, QString());
    EXPECT_EQ(childWindow<TfmDesignTP>(), nullptr);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Tundmatu failiformaat")});
}

TEST_F(StatementDesignerTest, ANewNumberIsFollowedByEveryReferenceAndABadNumberChangesNothing) {
    TfmDesignTP& d = opened(kDemoYldAruanne, QString());
    editEntry(d, 1); // line 5
    // "8x" is no whole number, so "Säilita" reports it and takes nothing: the line keeps the
    // number 5 and stays in edit, ready to be corrected.
    typeInto(field(d, QStringLiteral("edReaNr")), QStringLiteral("8x"));
    click(d, QStringLiteral("btSailita"));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Sobimatu väärtus täisarvule: 8x")});
    EXPECT_EQ(d.LineInEdit(), d.Aruanne().lineAt(1));
    EXPECT_EQ(d.Aruanne().lineAt(1)->ReaNr, 5);

    typeInto(field(d, QStringLiteral("edReaNr")), QStringLiteral("12"));
    click(d, QStringLiteral("btSailita"));
    EXPECT_EQ(d.Aruanne().lineAt(3)->Sum[0], QStringLiteral("R12:Sum1+R6:Sum1"));
    EXPECT_EQ(lines(d)->item(1)->text(), QStringLiteral("12\tKäibevara"));
    EXPECT_EQ(d.LineInEdit(), d.Aruanne().lineAt(1)); // "Säilita" keeps the line in edit
    EXPECT_TRUE(d.IsModified());
}

TEST_F(StatementDesignerTest, ALineOthersReferToIsKeptAndAnUnreferencedOneIsDeleted) {
    TfmDesignTP& d = opened(kDemoYldAruanne, QString());
    editEntry(d, 3); // line 7, "Varad kokku"
    typeInto(field(d, QStringLiteral("edSum2")), QStringLiteral("R5:Sum1*2"));
    click(d, QStringLiteral("btSailita"));

    lines(d)->setCurrentRow(1); // line 5
    click(d, QStringLiteral("btKustuta"));
    // Asserted and not just expected, because front() below needs a message to be there.
    ASSERT_EQ(dialogs.Recorded().size(), 1);
    EXPECT_EQ(dialogs.Messages().front(),
              QStringLiteral("Reast sõltuvad summad:\nRida: 7  Summa: Sum1\nRida: 7  Summa: Sum2"));
    EXPECT_EQ(dialogs.Recorded().front().caption, QStringLiteral("Viga, rida ei tohi kustutada"));
    EXPECT_EQ(lines(d)->count(), 8);

    lines(d)->setCurrentRow(3); // line 7 itself, the line in edit
    click(d, QStringLiteral("btKustuta"));
    EXPECT_EQ(lines(d)->count(), 7);
    EXPECT_EQ(d.Aruanne().Count(), 7);
    // Entry 3 is gone, and the entry before it becomes the current one.
    EXPECT_EQ(lines(d)->currentRow(), 2);
    EXPECT_EQ(d.LineInEdit(), nullptr);
    // The fields are emptied as well, so nothing of the deleted line is left to be stored into
    // another.
    for (int k = 1; k <= 15; ++k)
        EXPECT_TRUE(field(d, QStringLiteral("edSum%1").arg(k))->text().isEmpty()) << k;
}

TEST_F(StatementDesignerTest, TheTokenMenuPrefixesTheSelectedLineAndJoinsExportSums) {
    TfmDesignTP& d = opened(kDemoYldAruanne, QString());
    QAction* algsaldo = nullptr;
    QAction* muut = nullptr;
    // The two tokens are looked up by caption under "Saldod". The pointers are kept, since the
    // same actions are triggered for several targets below.
    for (QAction* top : d.TokenMenu()->actions())
        if (top->menu() && top->text() == QStringLiteral("Saldod"))
            for (QAction* a : top->menu()->actions()) {
                if (a->text() == QStringLiteral("Algsaldo BPK"))
                    algsaldo = a;
                if (a->text() == QStringLiteral("Muut BPK"))
                    muut = a;
            }
    ASSERT_TRUE(algsaldo && muut);
    QLineEdit* sum3 = field(d, QStringLiteral("edSum3"));
    enter(sum3);
    algsaldo->trigger(); // no line in edit: nothing
    EXPECT_TRUE(sum3->text().isEmpty());

    struct Case {
        int selected; // list entry
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {5, "", "R9:AlgsaldoBPK"},            // line 9 selected while line 5 is in edit
        {1, "", "AlgsaldoBPK"},               // line 5 itself
        {5, "'Kokku ", "'Kokku AlgsaldoBPK"}, // a text cell takes no prefix
    };
    for (const Case& c : cases) {
        editEntry(d, 1);
        lines(d)->setCurrentRow(c.selected);
        sum3->setText(QString::fromUtf8(c.before));
        // The cursor goes to the end so that the token lands after the text that is already there.
        sum3->setCursorPosition(sum3->text().size());
        enter(sum3);
        algsaldo->trigger();
        EXPECT_EQ(sum3->text(), QString::fromUtf8(c.after)) << c.before;
    }

    QLineEdit* exportSums = field(d, QStringLiteral("edDetExpSummad"));
    enter(exportSums);
    // popup() returns at once, unlike exec(), so the visible entries can be checked while the menu
    // is open. With the export sums as the target "Saldod" is the one group shown.
    d.TokenMenu()->popup(QPoint(0, 0));
    for (QAction* top : d.TokenMenu()->actions())
        EXPECT_EQ(top->isVisible(), top->text() == QStringLiteral("Saldod")) << top->text().toStdString();
    d.TokenMenu()->hide();
    // The first token goes into the empty edit as it is, and the second is joined to it with a
    // semicolon.
    algsaldo->trigger();
    muut->trigger();
    EXPECT_EQ(exportSums->text(), QStringLiteral("AlgsaldoBPK;MuutBPK"));
}

TEST_F(StatementDesignerTest, ACellDraggedFromOneStatementDropsIntoAnothersFormula) {
    // The rows carry the name of the description saved into them. The saves must raise no question
    // or message, because the end of the test expects an exact list of messages.
    const int first = newCompanyRow(kGeneralName);
    const int second = newCompanyRow(kGeneralName);
    // Both designers load the same central description, but each is then saved to its own company
    // row. They have equal lines and different ids, and the id is what tells one's own cell from
    // another statement's.
    TfmDesignTP& source = opened(kDemoYldAruanne, QString());
    source.SalvestaAruanne(QString(), first, QStringLiteral("DEMO"));
    TfmDesignTP& target = opened(kDemoYldAruanne, QString());
    target.SalvestaAruanne(QString(), second, QStringLiteral("DEMO"));
    ASSERT_EQ(target.Source().DbId, second);

    editEntry(source, 1); // line 5
    const QString link = source.TeeSummaLink(3);
    editEntry(target, 3);
    QLineEdit* sum2 = field(target, QStringLiteral("edSum2"));
    sum2->clear();
    ASSERT_TRUE(dropOn(target, sum2, link)) << dialogs.Messages().join(u'|').toStdString();
    // A foreign cell is written with the id of its row in front: for a row with the id 1001 it
    // would read "Oma1001:R5:Sum3".
    EXPECT_EQ(sum2->text(), QStringLiteral("Oma%1:R5:Sum3").arg(first));

    // Into the statement the cell is from.
    QLineEdit* own = field(source, QStringLiteral("edSum2"));
    const QString before = own->text();
    // The result of the drop is not looked at: what counts is that the formula keeps its text and
    // the user is told why.
    dropOn(source, own, link);
    EXPECT_EQ(own->text(), before);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Iseendale ei saa linkida")});

    // Without a selected line the drag is not taken.
    lines(target)->setCurrentRow(-1);
    // Both the current entry and the selection are cleared, so no line counts as selected in
    // either sense.
    lines(target)->clearSelection();
    EXPECT_FALSE(dropOn(target, sum2, link));

    // A label of a description that is in no database drags nothing and
    // says why.
    TfmDesignTP& fresh = designer();
    QWidget* label = child<QWidget>(&fresh, QStringLiteral("lbSum1"));
    // A drag starts once the pointer has moved at least startDragDistance() with the button held.
    // The press is at x = 2, and the move goes five pixels beyond that distance.
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(2, 2));
    const QPointF far(2 + QApplication::startDragDistance() + 5, 2);
    // Built by hand so that it carries the left button as held: a move has no button of its own,
    // hence NoButton followed by LeftButton.
    QMouseEvent drag(QEvent::MouseMove, far, label->mapToGlobal(far), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(label, &drag);
    QTest::mouseRelease(label, Qt::LeftButton, {}, far.toPoint());
    // The second message; the first is the one about linking to itself from above.
    EXPECT_EQ(dialogs.Messages().value(1), QStringLiteral("Aruande peab olema andmebaasi salvestatud"));
}

TEST_F(StatementDesignerTest, CopiesAreInsertedWithoutANumberAndLinesMoveKeepingTheirNumbers) {
    TfmDesignTP& d = opened(kDemoYldAruanne, QString());
    auto* paste = child<QPushButton>(&d, QStringLiteral("btAseta"));
    auto* copyEnd = child<QPushButton>(&d, QStringLiteral("btKoopiaLoppu"));
    // There is nothing to paste until a line has been copied.
    EXPECT_FALSE(paste->isEnabled());
    EXPECT_FALSE(copyEnd->isEnabled());

    editEntry(d, 1);                                                               // line 5 in edit
    typeInto(field(d, QStringLiteral("edReaString")), QStringLiteral("Muudetud")); // not taken yet
    click(d, QStringLiteral("btKopeeri"));
    EXPECT_TRUE(paste->isEnabled());
    EXPECT_TRUE(copyEnd->isEnabled());
    ASSERT_NE(d.CopyBuffer(), nullptr);
    EXPECT_EQ(d.CopyBuffer()->ReaString, QStringLiteral("Käibevara")); // the stored line
    // The copy loses its number, since two lines with the same number would make references to it
    // ambiguous.
    EXPECT_EQ(d.CopyBuffer()->ReaNr, 0);

    click(d, QStringLiteral("btKoopiaLoppu"));
    ASSERT_EQ(lines(d)->count(), 9);
    EXPECT_EQ(lines(d)->item(8)->text(), QStringLiteral("0\tKäibevara"));
    EXPECT_EQ(lines(d)->currentRow(), 8);
    EXPECT_EQ(d.LineInEdit(), d.Aruanne().lineAt(8));
    EXPECT_EQ(d.Aruanne().lineAt(1)->ReaString, QStringLiteral("Muudetud")); // taken on the way

    lines(d)->setCurrentRow(2); // line 6
    click(d, QStringLiteral("btLisaKoopia"));
    EXPECT_EQ(lines(d)->item(2)->text(), QStringLiteral("0\tKäibevara"));
    EXPECT_EQ(lines(d)->item(3)->text(), QStringLiteral("6\tPõhivara"));

    click(d, QStringLiteral("btYles"));
    EXPECT_EQ(lines(d)->item(1)->text(), QStringLiteral("0\tKäibevara"));
    EXPECT_EQ(lines(d)->item(2)->text(), QStringLiteral("5\tMuudetud"));
    EXPECT_EQ(lines(d)->currentRow(), 1);
    lines(d)->setCurrentRow(0);
    click(d, QStringLiteral("btYles")); // the first stays first
    EXPECT_EQ(lines(d)->item(0)->text(), QStringLiteral("1\tVARAD"));
    // Entry 9 is the last of ten: the eight lines loaded and the two copies.
    lines(d)->setCurrentRow(9);
    click(d, QStringLiteral("btAlla")); // the last stays last
    EXPECT_EQ(lines(d)->item(9)->text(), QStringLiteral("0\tKäibevara"));
    EXPECT_EQ(d.Aruanne().Count(), 10);
    EXPECT_TRUE(d.IsModified());
}

TEST_F(StatementDesignerTest, ClosingAChangedDescriptionAsks) {
    TfmDesignTP& d = opened(kDemoYldAruanne, QString());
    typeInto(field(d, QStringLiteral("edAruTiitel")), QStringLiteral("Muudetud"));
    // Cancel makes close() return false and leaves the window open with its changes.
    dialogs.Answer(DialogAnswer::Cancel, QStringLiteral("Andmeid on muudetud\nkas salvestame"));
    EXPECT_FALSE(d.close());
    EXPECT_TRUE(d.isVisible());
    // An answer serves one question, so the second attempt to close needs its own. No closes the
    // window without saving.
    dialogs.Answer(DialogAnswer::No, QStringLiteral("Andmeid on muudetud\nkas salvestame"));
    EXPECT_TRUE(d.close());
    EXPECT_EQ(dialogs.pendingAnswers(), 0);
}

// The designer with the finance program's broker: the company's lists, the
// central lists of a chart kind and the chart kinds.
class StatementDesignerPickerTest : public StatementDesignerTest {
protected:
    void SetUp() override {
        StatementDesignerTest::SetUp();
        // Built after the base SetUp, which provides the data module, and put into the services
        // before a test creates its designer.
        broker = std::make_unique<zq::lookup::TdmOtsija>(zdm(), zq::lookup::TdmOtsija::Program::Finance);
        windows.services.dmOtsija = broker.get();
        zq::registers::installRegisterPickers(*broker, windows.services);
        zq::registers::installChartPickers(*broker, windows.services);
        // Company and central pickers are registered side by side, and the kind of description
        // decides which opens: the VAT filter shows TfmKMMaaradLisamiseksList for a general one
        // and TfmKMMaaradList for a company's.
        zq::registers::installCentralChartPickers(*broker, windows.services);
    }
    void TearDown() override {
        // Repeats the start of the base TearDown because the broker has to outlive the windows:
        // first the subwindows and designers go, then the pointer in the services, then the
        // broker. The base class then finds no windows left to close.
        if (window)
            window->ClientArea()->closeAllSubWindows();
        designers.clear();
        windows.services.dmOtsija = nullptr;
        broker.reset();
        StatementDesignerTest::TearDown();
    }
    // The codes the modal list shows in a column, and Enter on its grid.
    void chooseIn(QString& seenClass, QStringList& shown, const QString& codeField) {
        // Runs later, when the picker opens during the button's click, so the two results have to
        // live in the caller until then. The field name is captured by value, as the caller passes
        // a temporary.
        whenModal([&seenClass, &shown, codeField](QWidget* w) {
            // Noted before the cast, so a wrong window is still named when the test fails.
            seenClass = QString::fromLatin1(w->metaObject()->className());
            auto* list = qobject_cast<zq::ui::TfmListBaas*>(w);
            ASSERT_NE(list, nullptr);
            shown.clear();
            if (zq::db::DataSet* ds = list->GetDataSet(); ds && ds->isActive()) {
                for (ds->first(); !ds->eof(); ds->next())
                    shown << ds->value(codeField).toString().trimmed();
                // Reading the rows moved the data set to its end. It goes back to the first row so
                // that Enter chooses that one.
                ds->first();
            }
            auto* grid = child<QTableView>(list, QStringLiteral("DBGrid1"));
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Return);
            // If Enter chose nothing the list is still open, and it is closed here so that the
            // click waiting on it can return.
            if (list->isVisible())
                list->reject();
        });
    }
    std::unique_ptr<zq::lookup::TdmOtsija> broker;
};

// A general description: each filter picker lists the central database's
// rows of the chart kind typed in "Kontoplaani liik:", the typed text found
// as a code first and else in the names, and the chosen code replaces it.
TEST_F(StatementDesignerPickerTest, AGeneralDescriptionPicksFromTheCentralListsOfItsChartKind) {
    // Gives the chart kind EE_R rows of its own, so a picker that ignored the kind would also show
    // those of EE. The type AKT and the class KV are inserted before the account that refers to
    // them.
    execAsOwner(
        sysCentral,
        {QStringLiteral("INSERT INTO PV_KLASS VALUES ('EE_R', 'RPV', 'Riigi põhivara', 0)"),
         QStringLiteral("INSERT INTO OMAKAPIT_KLASS VALUES ('EE_R', 'RK', 'Riigi kapital', 0)"),
         QStringLiteral("INSERT INTO K_TYYP (KPLAAN_ID, KT_KOOD, KT_NIMI) VALUES ('EE_R', 'AKT', 'Aktiva')"),
         QStringLiteral(
             "INSERT INTO K_KLASS (KPLAAN_ID, KL_KOOD, KL_NIMI) VALUES ('EE_R', 'KV', 'Käibevara')"),
         QStringLiteral("INSERT INTO KONTOPLAAN (KPLAAN_ID, KONTO_NR, KONTO_NIMI, KT_KOOD, KL_KOOD) "
                        "VALUES ('EE_R', '1001', 'Riigi kassa', 'AKT', 'KV')")});
    // A new description that is in no database counts as general, so the central lists are offered
    // and the company's own stay disabled.
    TfmDesignTP& d = designer();
    d.UuendaNupud();
    for (const char* general :
         {"btFilter1", "btFilter8", "btFilter10", "btFilter11", "btFilter16", "btFilter17"})
        EXPECT_TRUE(child<QToolButton>(&d, QLatin1String(general))->isEnabled()) << general;
    for (const char* companyOnly : {"btFilter2", "btFilter4", "btFilter12", "btFilter18", "btFilter20"})
        EXPECT_FALSE(child<QToolButton>(&d, QLatin1String(companyOnly))->isEnabled()) << companyOnly;
    click(d, QStringLiteral("btLoppu"));

    // One press of a filter button: the chart kind, the text typed before it, the window expected,
    // the codes it lists and the text left in the filter. With EE, "1700" is found as an account
    // number, while "kassa" is found in the names and gives 1000. With EE_R and no text the one
    // account of that kind, 1001, is listed.
    const struct {
        int filter;
        const char* kind;
        const char* typed;
        const char* window;
        const char* codeField;
        QStringList shown;
        const char* inserted;
    } cases[] = {
        {1, "EE", "1700", "zq::registers::TfmValiKonto", "KONTO_NR", {QStringLiteral("1700")}, "1700"},
        {1, "EE", "kassa", "zq::registers::TfmValiKonto", "KONTO_NR", {QStringLiteral("1000")}, "1000"},
        {1, "EE_R", "", "zq::registers::TfmValiKonto", "KONTO_NR", {QStringLiteral("1001")}, "1001"},
        {8, "EE_R", "", "zq::registers::TfmRVKlassListYld", "RVK_ID", {QStringLiteral("R1")}, "R1"},
        {8, "EE", "K12", "zq::registers::TfmRVKlassListYld", "RVK_ID", {QStringLiteral("K12")}, "K12"},
        {16, "EE", "Ehit", "zq::registers::TfmPVKlassListYld", "PVK_KOOD", {QStringLiteral("HOON")}, "HOON"},
        {16, "EE_R", "", "zq::registers::TfmPVKlassListYld", "PVK_KOOD", {QStringLiteral("RPV")}, "RPV"},
        {17,
         "EE",
         "EJK",
         "zq::registers::TfmOmaKapitKlassListYld",
         "OMAKAPIT_KOOD",
         {QStringLiteral("EJK")},
         "EJK"},
        {17,
         "EE_R",
         "",
         "zq::registers::TfmOmaKapitKlassListYld",
         "OMAKAPIT_KOOD",
         {QStringLiteral("RK")},
         "RK"},
        // The central rate 9% has the id 4: the filter takes the code.
        {10, "EE", "9", "zq::registers::TfmKMMaaradLisamiseksList", "KOOD", {QStringLiteral("9")}, "9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("filter %1, %2, '%3'")
                         .arg(c.filter)
                         .arg(QLatin1String(c.kind), QLatin1String(c.typed))
                         .toStdString());
        // Typed anew for each case, since the picker goes by the kind that stands in the field
        // when the button is pressed.
        typeInto(field(d, QStringLiteral("edKplaan")), QString::fromLatin1(c.kind));
        // Typed into the filter, whose focus the button does not take.
        QLineEdit* filter = field(d, QStringLiteral("edFilter%1").arg(c.filter));
        filter->setFocus();
        filter->setText(QString::fromUtf8(c.typed));
        // Even with nothing selected the chosen code replaces the whole text: "kassa" becomes
        // "1000" and not "kassa1000".
        filter->deselect();
        QString seen;
        QStringList shown;
        chooseIn(seen, shown, QString::fromLatin1(c.codeField));
        // click() presses the button without moving the focus, so the filter keeps it as it does
        // for a user.
        child<QToolButton>(&d, QStringLiteral("btFilter%1").arg(c.filter))->click();
        EXPECT_EQ(seen, QString::fromLatin1(c.window));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(filter->text(), QString::fromLatin1(c.inserted));
    }
    EXPECT_FALSE(zdm().trValiKonto().isActive()); // each central read ended with its list
    EXPECT_EQ(dialogs.Messages(), QStringList());

    // Cancelled: the filter keeps what was typed.
    QLineEdit* konto = field(d, QStringLiteral("edFilter1"));
    konto->setText(QStringLiteral("1020"));
    whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    child<QToolButton>(&d, QStringLiteral("btFilter1"))->click();
    EXPECT_EQ(konto->text(), QStringLiteral("1020"));
}

// A company description's VAT picker lists the company's rates and the
// filter takes the chosen rate's code, not its id.
TEST_F(StatementDesignerPickerTest, ACompanyDescriptionsVatFilterTakesTheRatesCode) {
    TfmDesignTP& d = opened(kDemoBilanss, QStringLiteral("DEMO"));
    ASSERT_TRUE(child<QToolButton>(&d, QStringLiteral("btFilter10"))->isEnabled());
    QLineEdit* vat = field(d, QStringLiteral("edFilter10"));
    // The company's exempt rate MV has the id 6.
    vat->setText(QStringLiteral("MV"));
    vat->deselect();
    QString seen;
    QStringList shown;
    chooseIn(seen, shown, QStringLiteral("KOOD"));
    child<QToolButton>(&d, QStringLiteral("btFilter10"))->click();
    EXPECT_EQ(seen, QStringLiteral("zq::registers::TfmKMMaaradList"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("MV")});
    EXPECT_EQ(vat->text(), QStringLiteral("MV"));
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

} // namespace
