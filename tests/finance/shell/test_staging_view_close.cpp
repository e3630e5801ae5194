// The bank statement staging view shown in a whole run of the finance
// program: its import chooser left, a new entry typed with Ctrl+U, saved and
// closed, and then the view's "Sulge" and the program's "Välju" still close
// what they close, whatever the order and the view's state. The windows are
// shown: a dialog that is not shown closes without asking itself anything,
// which hid that a shown list in a child window refused every close.

#include "tests/finance/shell/finance_shell_fixture.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "finance/desktop_ui/fmkanne.h"
#include "finance/desktop_ui/fmpvvimpordivahe.h"
#include "finance/shell/main_client_area.h"
#include "shell/common/main_window_parts.h"
#include "tests/support/child_widget.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace zq::finance;
using namespace zq::posting;
using zq::util::DialogAnswer;

namespace zq::test {
namespace {

enum class ChooserLeft { Escape, CancelButton, DefinitionTaken };
enum class EntryClosed { CtrlF4, FrameButton };
enum class ViewClosed { BySulge, ByFrameButton, ByExit };

struct StagingCloseCase {
    const char* name;
    bool maximized;
    ChooserLeft chooser;
    EntryClosed entry;
    ViewClosed view;
    // The program's own message boxes, answered with a click, in place of
    // the test's scripted answers.
    bool messageBoxes = false;
};

constexpr const char* kExplanation = "Pangatasu, detsember";

// The window the key goes to: the focused control of the window, else the
// window itself.
QWidget* keyTarget(QWidget& window) {
    QWidget* focused = QApplication::focusWidget();
    return focused && focused->window() == window.window() ? focused : &window;
}

// Types into the entry grid's cell as a user does: the first key opens the
// cell's editor and Return writes it. A code the row looks up may offer its
// list, which takes the row it found.
void typeIntoCell(TfmKanne& entry, int row, const char* field, const QString& text) {
    auto* grid = child<QTableView>(entry, QStringLiteral("DBGrid1"));
    auto* proxy = qobject_cast<QAbstractProxyModel*>(grid->model());
    auto* model = qobject_cast<zq::db::DataSetModel*>(proxy ? proxy->sourceModel() : grid->model());
    ASSERT_NE(model, nullptr);
    const int column = model->columnOf(model->dataSet()->findField(QLatin1String(field)));
    ASSERT_GE(column, 0) << field;
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(row, column));
    QTest::keyClicks(grid, text.left(1));
    QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    QPointer<QTimer> pick =
        whenModal([](QWidget* list) { QTest::keyClick(keyTarget(*list), Qt::Key_Return); });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(20);
    delete pick.data();
}

class StagingViewCloseTest : public FinanceShellTest, public ::testing::WithParamInterface<StagingCloseCase> {
protected:
    // "Kanded" > "Impordid" > the view's item, as the user finds it.
    static QAction* stagingAction(TfmMain& main) {
        return zq::shell::findMenuActionByCaption(
            *main.menuBar(), QStringLiteral("Pangaväljavõtete import vahetabeli kaudu"), true);
    }
    template <class W> static W* childWindow(TfmMain& main) {
        for (QMdiSubWindow* frame : main.ClientArea()->subWindowList())
            if (auto* w = qobject_cast<W*>(frame->widget()))
                return w;
        return nullptr;
    }
    // Lets the loop run as a user's pause does, deferred deletions too.
    static void settle() {
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The user clicks back into the main window (a window manager makes the
    // window under a closed dialog active; the offscreen platform does not).
    static void activate(TfmMain& main) {
        main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    }

    // "&Impordi" offers the company's statement definitions; the user leaves
    // the chooser, or takes the definition and the import ends without a
    // statement read.
    void leaveChooser(TfmMain& main, TfmPvvImpordiVahe& view, ChooserLeft how) {
        whenModal([this, how](QWidget* chooser) {
            chooserTitle = chooser->windowTitle();
            if (how == ChooserLeft::Escape)
                QTest::keyClick(keyTarget(*chooser), Qt::Key_Escape);
            else if (how == ChooserLeft::CancelButton)
                QTest::mouseClick(child<QPushButton>(chooser, QStringLiteral("btCancel")), Qt::LeftButton);
            else
                QTest::mouseClick(child<QPushButton>(chooser, QStringLiteral("btOk")), Qt::LeftButton);
        });
        QTest::mouseClick(child<QPushButton>(&view, QStringLiteral("btImpordi")), Qt::LeftButton);
        settle();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the chooser stayed";
        activate(main);
    }

    // Ctrl+U where the focus is; the entry typed, saved with Ctrl+S and
    // closed.
    void makeEntry(TfmMain& main, EntryClosed how) {
        QTest::keyClick(keyTarget(main), Qt::Key_U, Qt::ControlModifier);
        settle();
        TfmKanne* entry = childWindow<TfmKanne>(main);
        ASSERT_NE(entry, nullptr) << "Ctrl+U opened no entry";
        main.ClientArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(entry->parentWidget()));
        auto* memo = child<QPlainTextEdit>(entry, QStringLiteral("DBMemo1"));
        memo->setFocus();
        QTest::keyClicks(memo, QString::fromUtf8(kExplanation));
        typeIntoCell(*entry, 0, "KONTO_NR", QStringLiteral("1200"));
        typeIntoCell(*entry, 0, "D_SUM_VAL", QStringLiteral("15.00"));
        QTest::keyClick(child<QTableView>(entry, QStringLiteral("DBGrid1")), Qt::Key_Down);
        typeIntoCell(*entry, 1, "KONTO_NR", QStringLiteral("4000"));
        typeIntoCell(*entry, 1, "K_SUM_VAL", QStringLiteral("15.00"));
        QTest::keyClick(keyTarget(*entry), Qt::Key_S, Qt::ControlModifier);
        settle();
        entrySaved = entry->GetState() == 0;
        auto* frame = qobject_cast<QMdiSubWindow*>(entry->parentWidget());
        if (how == EntryClosed::CtrlF4)
            QTest::keyClick(keyTarget(*entry), Qt::Key_F4, Qt::ControlModifier);
        else
            frame->close();
        settle();
        entryClosed = !childWindow<TfmKanne>(main);
    }

    void closeView(TfmMain& main, ViewClosed how) {
        TfmPvvImpordiVahe* view = childWindow<TfmPvvImpordiVahe>(main);
        ASSERT_NE(view, nullptr);
        if (how == ViewClosed::BySulge)
            QTest::mouseClick(child<QPushButton>(view, QStringLiteral("btCancel")), Qt::LeftButton);
        else
            qobject_cast<QMdiSubWindow*>(view->parentWidget())->close();
        settle();
        viewClosedBeforeExit = !childWindow<TfmPvvImpordiVahe>(main);
    }

    // The steps of one case, from the program's loop; "Välju" ends them.
    void walk(TfmMain& main, const StagingCloseCase& c) {
        activate(main);
        QAction* staging = stagingAction(main);
        ASSERT_NE(staging, nullptr);
        staging->trigger();
        settle();
        TfmPvvImpordiVahe* view = childWindow<TfmPvvImpordiVahe>(main);
        ASSERT_NE(view, nullptr) << "the staging view did not open";
        ASSERT_TRUE(view->isVisible());
        if (c.maximized)
            qobject_cast<QMdiSubWindow*>(view->parentWidget())->showMaximized();
        settle();
        leaveChooser(main, *view, c.chooser);
        makeEntry(main, c.entry);
        if (c.view != ViewClosed::ByExit)
            closeView(main, c.view);
        if (c.messageBoxes)
            whenModal([this](QWidget* box) {
                exitQuestion =
                    qobject_cast<QMessageBox*>(box) ? qobject_cast<QMessageBox*>(box)->text() : QString();
                for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
                    if (b->text() == QStringLiteral("&Jah"))
                        QTest::mouseClick(b, Qt::LeftButton);
            });
        else
            dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas soovid töö lõpetada?"));
        QAction* exit = main.findMenuAction(QStringLiteral("&Välju"));
        ASSERT_NE(exit, nullptr);
        exit->trigger();
    }

    QString chooserTitle;
    QString exitQuestion;
    bool entrySaved = false;
    bool entryClosed = false;
    bool viewClosedBeforeExit = false;
};

TEST_P(StagingViewCloseTest, TheViewAndTheProgramClose) {
    const StagingCloseCase c = GetParam();
    TKontiva2Program program(QStringList{programFile}, programFile);
    program.InstallDialogs = c.messageBoxes;
    ModalDriver login(loginAnswers({{QStringLiteral("demo"), QStringLiteral("x")}}));
    QTimer watch;
    QTimer stuck;
    stuck.setSingleShot(true);
    bool mainStayed = false;
    QStringList left;
    whenCompanyWindowShows(watch, program, [&](const TKontiva2Modules&, TfmMain& main) {
        // The steps answer their own dialogs.
        login.setPaused(true);
        walk(main, c);
        // "Välju" ends the run; a main window still there a while later is
        // the fault, and the run is ended for it.
        QPointer<TfmMain> alive(&main);
        QObject::connect(&stuck, &QTimer::timeout, [alive, &mainStayed, &left] {
            mainStayed = alive && alive->isVisible();
            if (alive) {
                for (QMdiSubWindow* frame : alive->ClientArea()->subWindowList())
                    left << QString::fromLatin1(frame->widget()->metaObject()->className());
                alive->hide();
            }
            QCoreApplication::exit(7);
        });
        stuck.start(5000);
    });
    const int code = program.Run();
    EXPECT_EQ(chooserTitle, QStringLiteral("Pangaväljavõtte impordi valik"));
    EXPECT_TRUE(entrySaved);
    EXPECT_TRUE(entryClosed);
    if (c.view != ViewClosed::ByExit) {
        EXPECT_TRUE(viewClosedBeforeExit) << "the view stayed open";
    }
    EXPECT_FALSE(mainStayed) << "\"Välju\" left the program running with " << left.join(u' ').toStdString();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(dialogs.Problems(), QStringList());
    if (c.messageBoxes) {
        EXPECT_EQ(exitQuestion, QStringLiteral("Kas soovid töö lõpetada?"));
    }
    // A definition taken finds no plug-in beside this program: the import
    // ends with its message and stages nothing.
    const bool pluginMissed =
        std::any_of(dialogs.Recorded().begin(), dialogs.Recorded().end(),
                    [](const auto& r) { return r.text.startsWith(QStringLiteral("Ei saa imporditeeki")); });
    EXPECT_EQ(pluginMissed, c.chooser == ChooserLeft::DefinitionTaken && !c.messageBoxes);
    // The entry is in the company's books.
    EXPECT_EQ(selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE KANDE_SELGITUS = "
                                                     "'Pangatasu, detsember' AND STATE = 0"))
                  .toInt(),
              1);
}

const StagingCloseCase kCases[] = {
    {"EscapeThenExit", false, ChooserLeft::Escape, EntryClosed::CtrlF4, ViewClosed::ByExit},
    {"EscapeThenSulge", false, ChooserLeft::Escape, EntryClosed::FrameButton, ViewClosed::BySulge},
    {"EscapeThenFrameButton", false, ChooserLeft::Escape, EntryClosed::CtrlF4, ViewClosed::ByFrameButton},
    {"MaximizedEscapeThenExit", true, ChooserLeft::Escape, EntryClosed::FrameButton, ViewClosed::ByExit},
    {"MaximizedEscapeThenSulge", true, ChooserLeft::Escape, EntryClosed::CtrlF4, ViewClosed::BySulge},
    {"CancelButtonThenSulge", false, ChooserLeft::CancelButton, EntryClosed::CtrlF4, ViewClosed::BySulge},
    {"MaximizedCancelButtonThenExit", true, ChooserLeft::CancelButton, EntryClosed::FrameButton,
     ViewClosed::ByExit},
    {"DefinitionTakenThenSulge", false, ChooserLeft::DefinitionTaken, EntryClosed::FrameButton,
     ViewClosed::BySulge},
    {"MaximizedDefinitionTakenThenExit", true, ChooserLeft::DefinitionTaken, EntryClosed::CtrlF4,
     ViewClosed::ByExit},
    {"MessageBoxesEscapeThenExit", false, ChooserLeft::Escape, EntryClosed::CtrlF4, ViewClosed::ByExit, true},
    {"MessageBoxesMaximizedEscapeThenSulge", true, ChooserLeft::Escape, EntryClosed::FrameButton,
     ViewClosed::BySulge, true},
};

INSTANTIATE_TEST_SUITE_P(Variations, StagingViewCloseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StagingCloseCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
} // namespace zq::test
