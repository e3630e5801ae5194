// The entry windows of the main window: an open entry's window reused, copy
// and reversal in new windows, the copy buffer, and the entry printed.
#include "tests/finance/desktop_ui/kanne_window_fixture.h"
#include "tests/support/child_widget.h"

#include "core/db/memdataset.h"
#include "ledger/autopost/continpvar.h"
#include "ledger/journal/kanne_sums.h"
#include "posting/desktop/dmkannedesktop.h"
#include "tests/posting/desktop/kanne_test_aknad.h"
#include "tests/support/child_widget.h"
#include "tests/support/konteeri_vars.h"
#include "tests/support/modal_dialogs.h"
#include "tests/ui/framework/test_qrbaas_util.h"
#include "ui/framework/fmsimpledynqreport.h"
#include "ui/framework/txtprintexport.h"

#include <QCoreApplication>

#include <QAction>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace zq::finance;
using namespace zq::posting;
using zq::util::DialogAnswer;

namespace {

using KanneWindows = zq::test::KanneWindowTest;

// Reads the window's own head dataset, so a change made through another window is seen only after
// a refresh() of that dataset.
QVariant headValue(TfmKanne& w, const char* field) {
    return w.Kanne()->quKandeHead().value(QString::fromLatin1(field));
}

// Windows are looked up by entry and version. The posted entry has version 1, so asking for 0 or 1
// finds the open window and asking for 7 does not; entry 0 opens nothing.
TEST_F(KanneWindows, AnOpenEntrysWindowIsReused) {
    const int id = postedEntry();
    windows->ShowKanne(id, 0);
    TfmKanne* first = onlyWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetState(), 0);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Kanne nr. ") + headValue(*first, "KANDE_NR").toString());
    windows->ShowKanne(id, 0);
    windows->ShowKanne(id, 1);
    EXPECT_EQ(onlyWindow(), first) << "version 0 and its own version reuse the window";
    windows->ShowKanne(id, 7);
    EXPECT_EQ(windows->Windows().size(), 2) << "another version opens its own window";
    EXPECT_EQ(windows->FindKanneWindow(id, 1), first);
    windows->ShowKanne(0, 0);
    EXPECT_EQ(windows->Windows().size(), 2);
}

TEST_F(KanneWindows, APlainReaderOpensNothing) {
    const int id = postedEntry();
    // Set after the entry is posted and before the window is asked for, so only the opening
    // happens as a reader.
    lugeja = 1;
    windows->ShowKanne(id, 0);
    EXPECT_TRUE(windows->Windows().isEmpty());
}

// Copies the entry, reverses it, asks for the reversal again while it is unfinished, then posts it
// and asks once more. The window count goes 1, 2, 3 and stays at 3.
TEST_F(KanneWindows, CopyAndReversalOpenNewWindows) {
    const int id = postedEntry(QStringLiteral("40.00"));
    windows->ShowKanne(id, 0);
    TfmKanne* source = onlyWindow();
    ASSERT_NE(source, nullptr);

    zq::test::child<QAction>(source, QStringLiteral("mnuKoopia"))->trigger();
    ASSERT_EQ(windows->Windows().size(), 2);
    // A new window is added at the end of the list, so last() is the one just opened.
    TfmKanne* copy = windows->Windows().last();
    EXPECT_EQ(copy->GetState(), 5);
    EXPECT_NE(copy->Kanne()->HeadId(), id);
    // Calculated explicitly so that the label is up to date when it is read; 40.00 appears as
    // 40,00.
    copy->Kanne()->Sums().CalcSums();
    EXPECT_EQ(zq::test::child<QLabel>(copy, QStringLiteral("lbDSum"))->text(), QStringLiteral("40,00"));

    zq::test::child<QAction>(source, QStringLiteral("mnuStorneeri"))->trigger();
    ASSERT_EQ(windows->Windows().size(), 3);
    TfmKanne* storno = windows->Windows().last();
    EXPECT_EQ(storno->GetState(), 5);
    // The reversal points back to the entry through PARANDUS_KANDELE, and FindStornoWindow() is
    // asked with the original entry's id, not the reversal's.
    EXPECT_EQ(headValue(*storno, "PARANDUS_KANDELE").toInt(), id);
    EXPECT_EQ(windows->FindStornoWindow(id), storno);

    // A second reversal while the first is being made shows the first.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kande storneerimine on käimas"));
    zq::test::child<QAction>(source, QStringLiteral("mnuStorneeri"))->trigger();
    EXPECT_EQ(windows->Windows().size(), 3);
    // No window is added; the unfinished reversal comes to the front.
    EXPECT_EQ(area->activeSubWindow(), storno->parentWidget());

    // Posted, the reversal marks the entry; asking again offers to show it.
    storno->SobibClick();
    // The collected messages are printed on failure, as they may tell why the entry was not
    // posted.
    ASSERT_EQ(storno->GetState(), 0) << dialogs.Messages().join(u'|').toStdString();
    // The source window read its head before the reversal was posted. Without the refresh it would
    // not know that the entry is reversed.
    source->Kanne()->quKandeHead().refresh();
    // The answer is prepared before the click, since the question comes up during it.
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kanne on juba storneeritud"));
    zq::test::child<QAction>(source, QStringLiteral("mnuStorneeri"))->setEnabled(true);
    source->StorneeriClick();
    EXPECT_EQ(windows->Windows().size(), 3) << "the reversal's window is reused";
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// The buffer itself is kept by the fixture: koopiaHeadId holds the copied entry or -1 for none,
// and panels holds the status texts the main window would show.
TEST_F(KanneWindows, TheCopyBufferPastesRowsIntoAnotherEntry) {
    const int id = postedEntry(QStringLiteral("12.00"), QStringLiteral("Rendikanne"));
    windows->ShowKanne(id, 0);
    TfmKanne* source = onlyWindow();
    ASSERT_NE(source, nullptr);
    zq::test::child<QAction>(source, QStringLiteral("mnuKopeeri"))->trigger();
    EXPECT_EQ(koopiaHeadId, id);
    EXPECT_EQ(panels.value(2), QStringLiteral("Koopiabuffer: Rendikanne"));

    windows->NewKanne();
    TfmKanne* target = windows->Windows().last();
    ASSERT_NE(target, source);
    // The window was opened while the buffer was full, so pasting is offered from the start.
    EXPECT_TRUE(zq::test::child<QAction>(target, QStringLiteral("mnuAseta"))->isEnabled());
    // Has to be set before the paste, which reads it to decide whether the buffer is emptied;
    // afterwards the id, the status text and the menu item must all agree that it is empty.
    emptyWhenPasted = true;
    zq::test::child<QAction>(target, QStringLiteral("mnuAseta"))->trigger();
    // Both rows of the copied entry arrive in the new one.
    EXPECT_EQ(target->Kanne()->quKandeRead().recordCount(), 2);
    EXPECT_EQ(koopiaHeadId, -1);
    EXPECT_EQ(panels.value(2), QStringLiteral("Koopiabuffer tühi"));
    EXPECT_FALSE(zq::test::child<QAction>(target, QStringLiteral("mnuAseta"))->isEnabled());

    // Only a valid entry goes into the buffer.
    target->KopeeriClick();
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Kopeerida saab ainult kehtivat kannet")));
    // The refused copy leaves the buffer as it was, still empty.
    EXPECT_EQ(koopiaHeadId, -1);
}

TEST_F(KanneWindows, DeletingClosesTheWindowAndCancellingANewEntryToo) {
    const int id = postedEntry();
    windows->ShowKanne(id, 0);
    TfmKanne* w = onlyWindow();
    ASSERT_NE(w, nullptr);
    dialogs.Answer(DialogAnswer::Yes, QStringLiteral("Kas soovid kannet kustutada?"));
    zq::test::child<QAction>(w, QStringLiteral("mnuKustuta"))->trigger();
    // The window goes away through the event loop, so pending events are handled before the
    // windows are counted.
    QCoreApplication::processEvents();
    EXPECT_TRUE(windows->Windows().isEmpty());
    // Deleting keeps the record and only sets its state to 2.
    EXPECT_EQ(
        value(QStringLiteral("SELECT STATE FROM KANDE_HEAD WHERE HEAD_ID = :H"), {{QStringLiteral("H"), id}})
            .toInt(),
        2);

    windows->NewKanne();
    TfmKanne* fresh = onlyWindow();
    ASSERT_NE(fresh, nullptr);
    // Cancelling an entry that was never posted closes its window too; no answer is prepared for
    // this step.
    QTest::mouseClick(zq::test::child<QPushButton>(fresh, QStringLiteral("btTyhista")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(windows->Windows().isEmpty());
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
}

// Takes the printing path of the entry window: bind the form, collect its data, choose group and
// columns in the setup dialog, build the report, and read the text back from the finished pages.
TEST_F(KanneWindows, ThePrintedEntryCarriesItsRowsAndHeader) {
    const int id = postedEntry(QStringLiteral("33.10"), QStringLiteral("Äriruumi üür"));
    windows->ShowKanne(id, 0);
    TfmKanne* w = onlyWindow();
    ASSERT_NE(w, nullptr);
    zq::ui::TdmTxtPrintExport m(set.services);
    ASSERT_TRUE(m.BindForm(w));
    ASSERT_TRUE(w->AddExportData(m));
    // Registered before BuildReport(), which brings up the dialog and waits for it.
    zq::test::whenModal([](QWidget* dlgWidget) {
        auto* dlg = qobject_cast<zq::ui::TfmTxtPrintExportSetup*>(dlgWidget);
        // A failed ASSERT leaves only this lambda, not the test; the null check on the report
        // comes later.
        ASSERT_NE(dlg, nullptr);
        // The rows, with the header as their heading.
        for (int i = 0; i < zq::test::child<QListWidget>(*dlg, QStringLiteral("lbGroups"))->count(); ++i)
            zq::test::child<QListWidget>(*dlg, QStringLiteral("lbGroups"))
                ->item(i)
                ->setCheckState(
                    zq::test::child<QListWidget>(*dlg, QStringLiteral("lbGroups"))->item(i)->text() ==
                            QStringLiteral("Read")
                        ? Qt::Checked
                        : Qt::Unchecked);
        // A few columns, so that they fit the page.
        // The columns by the names the list shows: a grid's caption or the field's label.
        const QStringList wanted = {QStringLiteral("KONTO_NR"),       QStringLiteral("Konto"),
                                    QStringLiteral("D_SUM"),          QStringLiteral("Deebet"),
                                    QStringLiteral("K_SUM"),          QStringLiteral("Kreedit"),
                                    QStringLiteral("KANDE_NR"),       QStringLiteral("Kande nr"),
                                    QStringLiteral("KANDE_SELGITUS"), QStringLiteral("Kande selgitus")};
        // Sets every item that can be ticked, not only the wanted ones, so the result does not
        // depend on what the dialog preselects. Items without a check box are left alone.
        for (int i = 0;
             i < zq::test::child<zq::ui::TExportColumnListBox>(*dlg, QStringLiteral("lbColumns"))->count();
             ++i)
            if (zq::test::child<zq::ui::TExportColumnListBox>(*dlg, QStringLiteral("lbColumns"))
                    ->item(i)
                    ->flags()
                    .testFlag(Qt::ItemIsUserCheckable))
                zq::test::child<zq::ui::TExportColumnListBox>(*dlg, QStringLiteral("lbColumns"))
                    ->item(i)
                    ->setCheckState(wanted.contains(zq::test::child<zq::ui::TExportColumnListBox>(
                                                        *dlg, QStringLiteral("lbColumns"))
                                                        ->item(i)
                                                        ->text())
                                        ? Qt::Checked
                                        : Qt::Unchecked);
        // Comes last, because it closes the dialog with the choices made above.
        QTest::mouseClick(zq::test::child<QPushButton>(*dlg, QStringLiteral("btOk")), Qt::LeftButton);
    });
    const auto report = m.BuildReport();
    ASSERT_NE(report, nullptr);
    auto pages = report->QuickRep1.prepare();
    const QString text = zq::qrtest::pdfTextOf(*pages);
    // The amount 33.10 must be printed as 33,10, and the explanation must keep its letters outside
    // ASCII.
    for (const QString& s : {QStringLiteral("1200"), QStringLiteral("4000"), QStringLiteral("33,10"),
                             QStringLiteral("Äriruumi üür")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << " missing in\n" << text.toStdString();
}

} // namespace

namespace {

// A mass posting run that shows its entries: each waits in an entry window
// over the run's own desktop; saving it there and closing the window goes on
// with the next record, and the last window's closing ends the run.
TEST_F(KanneWindows, AMassPostingRunShowsEachEntryInAWindow) {
    // Two records, so the run has two entries to show. The dataset is declared first and outlives
    // the desktop and the callback that read it.
    zq::db::MemDataSet src;
    src.addField(QStringLiteral("TEH_LIIK_KOOD"), zq::db::FieldType::VarChar, 10);
    src.addField(QStringLiteral("NETO"), zq::db::FieldType::Double);
    src.open();
    for (double neto : {10.0, 20.0}) {
        src.append();
        src.setValue(QStringLiteral("TEH_LIIK_KOOD"), QStringLiteral("MYYK24"));
        src.setValue(QStringLiteral("NETO"), neto);
        src.post();
    }
    // The last argument connects the run to the main window's entry windows, which is how its
    // entries come to be shown there.
    TdmKanneDesktop desktop(zq(), *broker, nullptr, nullptr, &windows->DesktopAknad());
    zq::test::KonteeriVars vars(desktop);
    // Called for one variable at a time. NETO is read from the source's current record, so it is
    // 10 for the first entry and 20 for the second; the other values are the same for both.
    vars.get = [&src](zq::autopost::ContInpVar& v) {
        if (v.name() == QLatin1String("KUUP"))
            v.SetAsDateTime(QDateTime(QDate(2026, 1, 20), QTime()));
        else if (v.name() == QLatin1String("NETO"))
            v.SetAsDouble(src.value(QStringLiteral("NETO")).toDouble());
        else if (v.name() == QLatin1String("KM_PROTSENT"))
            v.SetAsDouble(24);
        else if (v.name() == QLatin1String("DOK_NR") || v.name() == QLatin1String("PARTNER"))
            v.SetAsString(QStringLiteral("Ostja OÜ"));
    };
    vars.first = [](zq::autopost::ContVarGroup&) { return false; };
    zq::test::TestKanneKuulaja kuulaja;
    // Lends the listener to the desktop for this scope. Declared after both, it is destroyed
    // before either of them.
    zq::posting::TKanneDesktopKuulajaScope lent(desktop, kuulaja);
    // A reference, so it follows the listener's counter while the run goes on.
    const int& ended = kuulaja.ended;
    // Returns while the first entry is still waiting in its window; the loop below then drives the
    // rest of the run.
    ASSERT_TRUE(desktop.MassKonteeri(&src, true, false));
    for (int shown = 1; shown <= 2; ++shown) {
        SCOPED_TRACE(shown);
        TfmKanne* w = onlyWindow();
        ASSERT_NE(w, nullptr);
        // The window works on the run's desktop and does not own it. The desktop is a local here
        // and is needed for the next record, so it must survive the window.
        EXPECT_EQ(w->Kanne(), &desktop);
        EXPECT_FALSE(w->OwnsModule());
        EXPECT_EQ(w->GetState(), 5);
        // The first entry is saved and the second cancelled, which is why a single posted entry is
        // expected at the end.
        if (shown == 1)
            w->SobibClick();
        else
            desktop.CancelKanne(true);
        // Deletes the frame together with the entry window. That closing moves the run on, and the
        // events handled next let the following window appear before the loop looks for it.
        delete w->parentWidget();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(windows->Windows().isEmpty());
    // Two windows were closed, but the end is reported once.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM KANDE_HEAD WHERE STATE = 0 AND PART_NIMI = 'Ostja OÜ' "
                             "AND KANDE_KUUP = '2026-01-20'"))
            .toInt(),
        1);
}

} // namespace
