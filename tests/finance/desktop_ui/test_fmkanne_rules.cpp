// The entry window's enabled rules over the entry states and the reader
// role, its totals and its caption.
#include "core/db/datasetmodel.h"
#include "tests/finance/desktop_ui/kanne_window_fixture.h"
#include "tests/support/child_widget.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using zq::util::DialogAnswer;

namespace {

// The actions in the order of the expected flags: buttons Sobib, Tühista,
// Muuda, Koopia, Uus, Eelmine; menu items Tühista, Kustuta, Kustuta rida,
// K&opeeri, Stor&neeri; then the delete item's caption.
QString flags(TfmKanne& w) {
    QString s;
    // The list is read in the order written, so each digit's place is fixed: in "00111101011" the
    // third digit is btMuuda and the eighth is mnuKustuta. An action added here shifts the digits
    // after it in the expected strings.
    for (bool on : {zq::test::child<QPushButton>(w, QStringLiteral("btSobib"))->isEnabled(),
                    zq::test::child<QPushButton>(w, QStringLiteral("btTyhista"))->isEnabled(),
                    zq::test::child<QPushButton>(w, QStringLiteral("btMuuda"))->isEnabled(),
                    zq::test::child<QPushButton>(w, QStringLiteral("btKoopia"))->isEnabled(),
                    zq::test::child<QPushButton>(w, QStringLiteral("btUus"))->isEnabled(),
                    zq::test::child<QPushButton>(w, QStringLiteral("btEelmine"))->isEnabled(),
                    zq::test::child<QAction>(w, QStringLiteral("mnuTyhista"))->isEnabled(),
                    zq::test::child<QAction>(w, QStringLiteral("mnuKustuta"))->isEnabled(),
                    zq::test::child<QAction>(w, QStringLiteral("mnuKustutaRida"))->isEnabled(),
                    zq::test::child<QAction>(w, QStringLiteral("mnuKopeeri"))->isEnabled(),
                    zq::test::child<QAction>(w, QStringLiteral("mnuStorneeri"))->isEnabled()})
        s += on ? u'1' : u'0';
    // The caption is part of the result because the one action mnuKustuta serves both ways: its
    // text is Kustuta, or Taasta for an administrator on a deleted entry.
    return s + u' ' + zq::test::child<QAction>(w, QStringLiteral("mnuKustuta"))->text();
}

// One row of the rule table. The name becomes the suffix of the test's name, so it has to be
// unique and made of letters, digits or underscores. The reader and admin flags are applied at
// different moments: admin before the window exists, reader after the state is reached.
struct RuleCase {
    const char* name;
    int state;
    bool reader;
    bool admin;
    const char* expected;
};

// The window fixture is already a test class, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second test base.
class EnabledRules : public zq::test::KanneWindowTest, public ::testing::WithParamInterface<RuleCase> {
protected:
    // A window on an entry version in the wanted state.
    TfmKanne* windowInState(int state) {
        // Posted for every state, also for 5, which then opens a new entry and leaves this one
        // alone.
        const int posted = postedEntry();
        switch (state) {
        case 5:
            windows->NewKanne();
            return onlyWindow();
        case 0:
            windows->ShowKanne(posted, 0);
            return onlyWindow();
        // Three states share one path, since each begins with a correction of the posted entry.
        // State 3 is the correction itself; 4 and 1 are the posted version seen while the
        // correction is open and after it is saved.
        case 3:
        case 4:
        case 1: {
            windows->ShowKanne(posted, 0);
            TfmKanne* w = onlyWindow();
            w->MuudaClick();
            EXPECT_EQ(w->GetState(), 3);
            if (state == 3)
                return w;
            // Saving the correction is what turns the posted version from 4 (being corrected) into
            // 1 (superseded), so it has to happen before the old version is read below.
            if (state == 1)
                w->SobibClick();
            // The correction's window was not closed, so the second window is taken from
            // CreateKanneWindow and not looked up with onlyWindow(). The entry is opened straight
            // on its module, and the buttons are then brought up to date by hand.
            TfmKanne* old = windows->CreateKanneWindow(MakeKanneModule(), -1, -1);
            old->Kanne()->OpenKanne(posted);
            old->UpdateButtons();
            return old;
        }
        case 2: {
            // Deleted through a module of its own, without a window, and before ShowKanne, so that
            // the window reads the entry as already deleted.
            zq::journal::TdmKanne k(zq());
            k.OpenKanne(posted);
            EXPECT_EQ(k.DeleteKanne(), 0);
            windows->ShowKanne(posted, 0);
            return onlyWindow();
        }
        }
        // A state outside 0 to 5 gives no window, and the test stops at its null check.
        return nullptr;
    }
};

TEST_P(EnabledRules, TheActionsFollowTheStateAndTheRole) {
    const RuleCase& c = GetParam();
    // The administrator is whoever's code equals AdminUserCode, so the admin cases put the current
    // user's own code there. It is set before any window is made.
    zq().AdminUserCode = c.admin ? zq().GetKasKood() : QStringLiteral("KEEGI");
    TfmKanne* w = windowInState(c.state);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GetState(), c.state);
    // The reader role comes only now: reaching states 1, 3 and 4 takes MuudaClick, and 1 also
    // SobibClick, whose buttons are disabled for a reader. UpdateButtons then works the flags out
    // again for the new role.
    lugeja = c.reader ? 2 : 0;
    w->UpdateButtons();
    EXPECT_EQ(flags(*w).toStdString(), std::string(c.expected));
}

// Read "deletedAdmin" as btUus and mnuKustuta enabled, the latter with the caption Taasta. For
// "deletedAdminReader" both go off but the caption stays Taasta: the text follows the
// administrator, the enabling also the reader role. A reader who is editing or entering keeps just
// btTyhista, the way out.
INSTANTIATE_TEST_SUITE_P(States, EnabledRules,
                         ::testing::Values(RuleCase{"valid", 0, false, false, "00111101011 Kustuta"},
                                           RuleCase{"validReader", 0, true, false, "00000100000 Kustuta"},
                                           RuleCase{"superseded", 1, false, false, "00011000000 Kustuta"},
                                           RuleCase{"deleted", 2, false, false, "00001000000 Kustuta"},
                                           RuleCase{"deletedAdmin", 2, false, true, "00001001000 Taasta"},
                                           RuleCase{"deletedAdminReader", 2, true, true,
                                                    "00000000000 Taasta"},
                                           RuleCase{"editing", 3, false, false, "11001010100 Kustuta"},
                                           RuleCase{"editingReader", 3, true, false, "01000000000 Kustuta"},
                                           RuleCase{"beingCorrected", 4, false, false, "00001000000 Kustuta"},
                                           RuleCase{"new", 5, false, false, "11001010100 Kustuta"},
                                           RuleCase{"newReader", 5, true, false, "01000000000 Kustuta"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace

namespace {

class KanneWindowParts : public zq::test::KanneWindowTest {
protected:
    // A new entry with a debit of 10.00 and a credit of 4.00 in its window.
    TfmKanne* unbalancedWindow() {
        windows->NewKanne();
        TfmKanne* w = onlyWindow();
        // A plain return, since gtest's ASSERT macros can't be used in a function that returns a
        // value. The callers check for null themselves.
        if (!w)
            return nullptr;
        zq::db::QueryDataSet& rows = w->Kanne()->quKandeRead();
        for (const auto& [konto, side, amount] :
             {std::tuple{"1200", "D_SUM", "10.00"}, std::tuple{"4000", "K_SUM", "4.00"}}) {
            rows.append();
            rows.setValue(QStringLiteral("KONTO_NR"), QString::fromLatin1(konto));
            rows.setValue(QStringLiteral("VAL_KOOD"), QStringLiteral("EUR"));
            // The side gives the column: "D_SUM" becomes D_SUM_VAL and "K_SUM" becomes K_SUM_VAL.
            // The amount is built from text as a Decimal, so it is exact.
            rows.setValue(QString::fromLatin1(side) + QStringLiteral("_VAL"),
                          QVariant::fromValue(zq::Decimal::fromString(QString::fromLatin1(amount))));
            rows.post();
        }
        return w;
    }
};

TEST_F(KanneWindowParts, TheBalanceShowsOnTheSideThePreferenceGives) {
    TfmKanne* w = unbalancedWindow();
    ASSERT_NE(w, nullptr);
    // No UpdateSums call comes before these checks: posting the rows has to bring the labels up to
    // date. The balance is 10.00 - 4.00 = 6.00 on the larger side, and the other side is empty,
    // not zero.
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbDSum"))->text(), QStringLiteral("10,00"));
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbKSum"))->text(), QStringLiteral("4,00"));
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbDSaldo"))->text(), QStringLiteral("6,00"));
    EXPECT_TRUE(zq::test::child<QLabel>(w, QStringLiteral("lbKSaldo"))->text().isEmpty());
    TKanneWindowPreferences p;
    p.BalanceOnWrongSide = true;
    preferences = p;
    // Changing the preference alone touches no row, so the totals are asked for again. The same
    // 6,00 then moves to the credit side.
    w->UpdateSums();
    EXPECT_TRUE(zq::test::child<QLabel>(w, QStringLiteral("lbDSaldo"))->text().isEmpty());
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbKSaldo"))->text(), QStringLiteral("6,00"));
}

TEST_F(KanneWindowParts, TheDocumentNamesComeFromDoktypeTxtOrTheBuiltInList) {
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/doktype.txt");
    // A file left by an earlier run would replace the built-in list that the first half expects.
    QFile::remove(file);
    windows->NewKanne();
    TfmKanne* plain = onlyWindow();
    ASSERT_NE(plain, nullptr);
    plain->AfterConstruction();
    QStringList shown;
    for (int i = 0; i < zq::test::child<QComboBox>(plain, QStringLiteral("DBComboBox1"))->count(); ++i)
        shown << zq::test::child<QComboBox>(plain, QStringLiteral("DBComboBox1"))->itemText(i);
    EXPECT_EQ(shown, TfmKanne::builtInDokNimed());

    {
        // The block closes the file, and so writes it out, before the second window reads it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Tšekk\nAkt\n");
    }
    TfmKanne* other = windows->CreateKanneWindow(MakeKanneModule(), -1, -1);
    other->AfterConstruction();
    // Removed before the last check, so that a failing comparison leaves no file behind for other
    // tests.
    QFile::remove(file);
    shown.clear();
    for (int i = 0; i < zq::test::child<QComboBox>(other, QStringLiteral("DBComboBox1"))->count(); ++i)
        shown << zq::test::child<QComboBox>(other, QStringLiteral("DBComboBox1"))->itemText(i);
    // The file has Tšekk first and the box shows Akt first: the names are not kept in file order.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Akt"), QStringLiteral("Tšekk")}));
}

// Each caption the grid gives its row fields rebuilds the grid's columns,
// and a rebuild brings the grid's layout back: the captions are one change,
// or a window on a wide entry rebuilt its grid once for every caption. Given
// while the grid rebuilds, they need no rebuild of their own: the grid reads
// its titles again.
TEST_F(KanneWindowParts, TheGridsCaptionsAreGivenInOneRebuild) {
    TfmKanne* w = unbalancedWindow();
    ASSERT_NE(w, nullptr);
    zq::db::QueryDataSet& rows = w->Kanne()->quKandeRead();
    ASSERT_EQ(rows.fieldByName(QStringLiteral("D_SUM_VAL")).displayLabel(), QStringLiteral("Deebet val."));
    QAbstractItemModel* grid = zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"))->model();
    // The spy starts after the rows were entered, so it counts just the resets caused by the block
    // below.
    QSignalSpy resets(grid, &QAbstractItemModel::modelReset);
    {
        // Every caption lost at once (one rebuild), as a dataset's new
        // fields come without them.
        const zq::db::FieldLayoutScope layout(rows);
        for (int i = 0; i < rows.fieldCount(); ++i)
            rows.field(i)->setDisplayLabel(rows.field(i)->fieldName());
    }
    EXPECT_EQ(resets.count(), 1) << "the captions lost; all of them given back in that rebuild";
    EXPECT_EQ(rows.fieldByName(QStringLiteral("D_SUM_VAL")).displayLabel(), QStringLiteral("Deebet val."));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("KONTO_NR")).displayLabel(), QStringLiteral("Konto"));
    // The fields can have their captions back while the grid still shows old titles, so the header
    // is read as well.
    QStringList titles;
    for (int c = 0; c < grid->columnCount(); ++c)
        titles << grid->headerData(c, Qt::Horizontal).toString();
    EXPECT_TRUE(titles.contains(QStringLiteral("Deebet val."))) << titles.join(u',').toStdString();
    EXPECT_FALSE(titles.contains(QStringLiteral("D_SUM_VAL"))) << "the grid shows the captions given back";
}

// The rows grid shows its columns in its own order at their widths, and the
// grid is laid out for them (its scroll range spans the shown columns),
// also after its columns were rebuilt and after its rows were read again.
TEST_F(KanneWindowParts, TheRowsGridShowsItsColumnsInOrderAndIsLaidOutForThem) {
    TfmKanne* w = unbalancedWindow();
    ASSERT_NE(w, nullptr);
    auto* grid = zq::test::child<QTableView>(w, QStringLiteral("DBGrid1"));
    QHeaderView* header = grid->horizontalHeader();
    // Walks the visual positions and maps each to its model column, so the list follows the order
    // on screen. An item is the field name and the width, such as "KONTO_NR/43". Field names are
    // used because the test overwrites the captions.
    auto shown = [&] {
        QStringList names;
        for (int v = 0; v < header->count(); ++v)
            if (const int c = header->logicalIndex(v); !grid->isColumnHidden(c))
                names << grid->model()
                                 ->headerData(c, Qt::Horizontal, zq::db::DataSetModel::FieldNameRole)
                                 .toString() +
                             QLatin1Char('/') + QString::number(header->sectionSize(c));
        return names;
    };
    // The header's length must equal the sum of the shown widths, and the scroll bar must have a
    // range exactly when that sum exceeds the viewport. Columns of 500 in a viewport of 300 need
    // one; columns of 200 don't.
    auto checkLaidOut = [&] {
        int length = 0;
        for (int c = 0; c < header->count(); ++c)
            if (!grid->isColumnHidden(c))
                length += header->sectionSize(c);
        EXPECT_EQ(header->length(), length);
        EXPECT_EQ(grid->horizontalScrollBar()->maximum() > 0, length > grid->viewport()->width());
    };
    // The first four columns and the count of 24 are checked against fixed values. The whole list
    // then serves as the reference for the comparisons after the rebuild and the reopening.
    const QStringList expected = shown();
    EXPECT_EQ(expected.mid(0, 4),
              (QStringList{QStringLiteral("KONTO_NR/43"), QStringLiteral("VAL_KOOD/28"),
                           QStringLiteral("ALLKONTO_NR/39"), QStringLiteral("ARVE_ID/39")}));
    EXPECT_EQ(expected.size(), 24);
    checkLaidOut();
    // The range must follow a new viewport width too; the events are processed so that a pending
    // layout is done before the check.
    grid->resize(300, grid->height());
    QCoreApplication::processEvents();
    checkLaidOut();
    zq::db::QueryDataSet& rows = w->Kanne()->quKandeRead();
    {
        // The same loss of all captions as in the test above, used here to force a rebuild of the
        // columns.
        const zq::db::FieldLayoutScope layout(rows);
        for (int i = 0; i < rows.fieldCount(); ++i)
            rows.field(i)->setDisplayLabel(rows.field(i)->fieldName());
    }
    EXPECT_EQ(shown().join(QStringLiteral(", ")).toStdString(),
              expected.join(QStringLiteral(", ")).toStdString())
        << "the same columns in the same order at the same widths";
    checkLaidOut();
    // The rows read again (as a refresh reads them) are laid out alike.
    rows.close();
    rows.open();
    EXPECT_EQ(shown().join(QStringLiteral(", ")).toStdString(),
              expected.join(QStringLiteral(", ")).toStdString());
    checkLaidOut();
}

TEST_F(KanneWindowParts, TheCaptionAndTheInformationSystemParameterNameTheEntry) {
    const int id = postedEntry();
    windows->ShowKanne(id, 0);
    TfmKanne* w = onlyWindow();
    ASSERT_NE(w, nullptr);
    // The title carries KANDE_NR, which is read from the entry's head; the id from postedEntry()
    // is a different value.
    const QString nr = w->Kanne()->quKandeHead().value(QStringLiteral("KANDE_NR")).toString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Kanne nr. ") + nr);
    QStringList params;
    w->FillTSParams(params);
    EXPECT_EQ(params, QStringList{QStringLiteral("KANDE_NR=") + nr});
    EXPECT_EQ(w->GetDokSeisund(), 0);
    EXPECT_FALSE(zq::test::child<QToolButton>(w, QStringLiteral("btTSDokumendiLink"))->isVisible())
        << "the company does not use the information system";
    // Setting the flag doesn't redraw the title, so UpdateCaption is called after it.
    w->BatchMode = true;
    w->UpdateCaption();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Masskonteerimine: Kanne nr. ") + nr);
}

TEST_F(KanneWindowParts, DeletingARowChangesTheTotals) {
    TfmKanne* w = unbalancedWindow();
    ASSERT_NE(w, nullptr);
    // The cursor was left on the credit row, the last one added. Moving to the first row deletes
    // the debit of 10.00, which leaves debit 0,00 and a credit balance of 4,00, again without a
    // call to UpdateSums.
    w->Kanne()->quKandeRead().first();
    zq::test::child<QAction>(w, QStringLiteral("mnuKustutaRida"))->trigger();
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbDSum"))->text(), QStringLiteral("0,00"));
    EXPECT_EQ(zq::test::child<QLabel>(w, QStringLiteral("lbKSaldo"))->text(), QStringLiteral("4,00"));
}

} // namespace
