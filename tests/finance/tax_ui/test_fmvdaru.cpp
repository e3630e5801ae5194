// The EU sales list windows offscreen over the demo's November 2026: the
// parameter dialog's defaults and its refusal of an empty period, the list
// window with the Baltic Trade row, its captions and totals, "Salvesta XML"
// writing the file into the company's "VD" folder, a recomputation, and the
// command saving at once without a preview.
#include "core/db/displayformat.h"
#include "core/db/memdataset.h"
#include "core/maindata/maindata.h"
#include "core/util/inifile.h"
#include "finance/tax_ui/fmvdaru.h"
#include "finance/tax_ui/fmvdarupar.h"
#include "finance/tax_ui/vd_command.h"
#include "tests/finance/tax/noted_file_chooser.h"
#include "tests/finance/tax/vd_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::tax::TfmVDAru;
using zq::tax::TfmVDAruPar;

// Runs the list window, its parameter dialog and the command as a user would, with clicks and keys
// instead of direct calls where the input itself matters. The fixture lends its data module to the
// window services and names a documents folder in the company's ini file, from which the save
// proposal is built. Tests then either hand a calculated list to a window through showNovember, or
// let RunVdCommand open its modal dialogs while a ModalDriver answers them. Messages and scripted
// answers pass through the shared dialogs object, so an answer has to be set before the step that
// asks.
class VdWindows : public VdTest {
protected:
    void SetUp() override {
        // The base goes first, because dm and folder used below are set up there.
        VdTest::SetUp();
        set.services.dmMainData = dm.get();
        // Only the path is written to the ini file; the folder is not created here, so the first
        // save finds its target missing and has to ask.
        documents = folder.file(QStringLiteral("dokumendid"));
        zq::util::TUTF8IniFile(dm->GetFirmaIniFileName())
            .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Firmadok_kataloog"), documents);
    }
    void TearDown() override {
        // A window with WA_DeleteOnClose is destroyed by a deferred delete, which no event loop
        // picks up here. Sending it by hand destroys closed windows before the base takes down the
        // data they were built on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VdTest::TearDown();
    }
    // The demo's November with its totals, handed to a new window.
    TfmVDAru* showNovember() {
        calculate(2026, 11);
        auto* w = new TfmVDAru(set.services);
        // The returned raw pointer dangles once the closed window is deleted, which is why the
        // tests keep it in a QPointer.
        w->setAttribute(Qt::WA_DeleteOnClose);
        // Ownership of the list moves to the window and vd is left empty, so each call has to
        // calculate again first.
        w->SetAruanne(vd.release());
        w->show();
        return w;
    }
    // Reads the display role, that is the text a user sees and not the stored value.
    static QStringList gridTexts(QTableView& grid, int column) {
        QStringList out;
        for (int r = 0; r < grid.model()->rowCount(); ++r)
            out << grid.model()->index(r, column).data().toString();
        return out;
    }
    // Gives -1 for an unknown title; check that before using the result as a column.
    static int columnOf(QTableView& grid, const QString& title) {
        for (int c = 0; c < grid.model()->columnCount(); ++c)
            if (grid.model()->headerData(c, Qt::Horizontal).toString() == title)
                return c;
        return -1;
    }

    WindowServicesSet set;
    QString documents;
};

TEST_F(VdWindows, TheDialogProposesLastMonthAndRefusesAnEmptyPeriod) {
    TfmVDAruPar dlg(*zqdm, nullptr);
    dlg.show();
    const QDate today = QDate::currentDate();
    // Going back by the day number lands on the last day of the previous month, also over a year's
    // end: 15 January 2026 less 15 days is 31 December 2025.
    const QDate last = today.addDays(-today.day());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("VD"));
    EXPECT_EQ(dlg.GetKuu(), last.month());
    EXPECT_EQ(dlg.GetAasta(), last.year());
    EXPECT_EQ(dlg.GetEsitusValuuta(), zq::maindata::TCurrency::GetBaasValuuta(last));
    EXPECT_TRUE(child<QCheckBox>(dlg, QStringLiteral("cbNaita"))->isChecked());
    // One blank entry and twelve months, so the index in the box equals the month number and 0
    // means no month.
    EXPECT_EQ(child<QComboBox>(dlg, QStringLiteral("cbKuu"))->count(), 13);
    EXPECT_TRUE(child<QComboBox>(dlg, QStringLiteral("cbKuu"))->itemText(0).isEmpty());

    child<QComboBox>(dlg, QStringLiteral("cbKuu"))->setFocus();
    child<QComboBox>(dlg, QStringLiteral("cbKuu"))->setCurrentIndex(0);
    QTest::mouseClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Periood väärtustamata")});
    EXPECT_TRUE(dlg.isVisible());

    // The month is made valid first, so the second refusal can only be due to the year.
    dlg.SetKuu(11);
    child<QSpinBox>(dlg, QStringLiteral("edAasta"))->setFocus();
    // Selecting the old year lets the typed digit replace it; otherwise 0 would be added to the
    // digits already there.
    child<QSpinBox>(dlg, QStringLiteral("edAasta"))->selectAll();
    QTest::keyClick(child<QSpinBox>(dlg, QStringLiteral("edAasta")), Qt::Key_0);
    QTest::mouseClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    // Messages accumulate over the test: one from the blank month and one from the year.
    EXPECT_EQ(dialogs.Messages().size(), 2) << "year 0 is no period either";
    EXPECT_TRUE(dlg.isVisible());

    child<QSpinBox>(dlg, QStringLiteral("edAasta"))->selectAll();
    QTest::keyClicks(child<QSpinBox>(dlg, QStringLiteral("edAasta")), QStringLiteral("2026"));
    // A click without a position goes to the widget's centre, which in a wide check box can lie
    // outside the part that reacts. Four pixels from the left at half height hits the box itself.
    QTest::mouseClick(child<QCheckBox>(dlg, QStringLiteral("cbNaita")), Qt::LeftButton, {},
                      QPoint(4, child<QCheckBox>(dlg, QStringLiteral("cbNaita"))->height() / 2));
    QTest::mouseClick(child<QPushButton>(dlg, QStringLiteral("btOk")), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.GetAasta(), 2026);
    EXPECT_EQ(dlg.GetKuu(), 11);
    // The getter gives the value stored when OK was accepted, so the later setChecked does not
    // reach it.
    EXPECT_FALSE(dlg.NaitaEelvaadet()) << "the switch as it was confirmed";
    child<QCheckBox>(dlg, QStringLiteral("cbNaita"))->setChecked(true);
    EXPECT_FALSE(dlg.NaitaEelvaadet()) << "only confirming reads it again";
}

TEST_F(VdWindows, TheListShowsTheDemosBalticTradeRowWithTheTotals) {
    // A desktop whose locale writes "1 Nov 2026" changes nothing.
    const QLocale desktop;
    // The default locale is process-wide. It is put back before the first check, so a failing
    // ASSERT cannot leave the C locale to later tests.
    QLocale::setDefault(QLocale::c());
    QPointer<TfmVDAru> w = showNovember();
    QLocale::setDefault(desktop);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("VD 11/2026"));
    EXPECT_EQ(w->TSActionId, QStringLiteral("VD_ARU"));
    // An ASSERT, since item(0) and item(1) would be null in a shorter list and the next checks
    // dereference them.
    ASSERT_EQ(zq::test::child<QListWidget>(*w, QStringLiteral("lbAruParams"))->count(), 2);
    EXPECT_EQ(zq::test::child<QListWidget>(*w, QStringLiteral("lbAruParams"))->item(0)->text(),
              QStringLiteral("Esitusvaluuta: EUR"));
    EXPECT_EQ(zq::test::child<QListWidget>(*w, QStringLiteral("lbAruParams"))->item(1)->text(),
              QStringLiteral("Periood: 01.11.2026 ... 30.11.2026"));
    // The column is found by its caption, so reordering the grid does not break the test.
    const int nimi = columnOf(*child<QTableView>(w, QStringLiteral("DBGrid1")), QStringLiteral("Partner"));
    ASSERT_GE(nimi, 0) << "the partner column is titled";
    const QStringList names = gridTexts(*child<QTableView>(w, QStringLiteral("DBGrid1")), nimi);
    EXPECT_TRUE(names.contains(QStringLiteral("Baltic Trade SIA"))) << names.join(u'|').toStdString();
    ASSERT_NE(w->aruanne(), nullptr);
    // The expected totals below are made with this format by formatNumber, so the test does not
    // fix the thousands separator itself.
    EXPECT_EQ(w->aruanne()->GetDisplayFormat(), QStringLiteral("#,##0"));
    // Goods 1850 + 2400 of the journal and 135 of the warehouse's invoice of
    // 30 boxes of nails at 4.50.
    EXPECT_EQ(
        child<QLabel>(w, QStringLiteral("lbKaupKokku"))->text(),
        QStringLiteral("Kaup: ") +
            zq::db::formatNumber(QStringLiteral("#,##0"), zq::Decimal::fromString(QStringLiteral("4385"))));
    EXPECT_EQ(
        child<QLabel>(w, QStringLiteral("lbTeenusKokku"))->text(),
        QStringLiteral("Teenus: ") +
            zq::db::formatNumber(QStringLiteral("#,##0"), zq::Decimal::fromString(QStringLiteral("640"))));
    // A default Decimal is the zero here: the caption is shown even when the month has no such
    // transactions.
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("lbKolmnurktehingKokku"))->text(),
              QStringLiteral("Kolmnurktehing: ") +
                  zq::db::formatNumber(QStringLiteral("#,##0"), zq::Decimal()));
    w->close();
    // close() only schedules the deletion; the QPointer turns null when the event is delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()) << "closing frees the window and its list";
}

TEST_F(VdWindows, SaveWritesTheRecomputedListIntoTheCompanysFolder) {
    QPointer<TfmVDAru> w = showNovember();
    // A sale booked into November after the list was shown: the goods'
    // 4385 (1850 + 2400 of the journal, 135 of the warehouse's nails) and
    // its 100.
    addSale(9601, QDate(2026, 11, 27), QStringLiteral("Baltic Trade SIA"), QStringLiteral("4010"),
            QStringLiteral("100"));
    // The window still shows the figures calculated before the sale; this call brings in the new
    // 100, and both the label and the saved file must then give 4485.
    w->RefreshData();
    EXPECT_EQ(
        child<QLabel>(w, QStringLiteral("lbKaupKokku"))->text(),
        QStringLiteral("Kaup: ") +
            zq::db::formatNumber(QStringLiteral("#,##0"), zq::Decimal::fromString(QStringLiteral("4485"))));

    // Differs from the proposed name and folder, so the file shows that the chooser's answer was
    // used, while chooser.name and chooser.folder show what was proposed.
    const QString target = folder.file(QStringLiteral("VD-valitud.xml"));
    // Declared before the scope that refers to it, so it is destroyed later, also when an ASSERT
    // leaves the test early.
    TNotedFileChooser chooser;
    chooser.answer = target;
    // Lent over the window's own save dialog until the window closes.
    auto lend = std::make_unique<zq::tax::TAruandeFailiValikScope>(*w->aruanne(), chooser);
    QAction* save = w->findChild<QAction*>(QStringLiteral("SalvestaXML1"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), QStringLiteral("Salvesta XML"));
    EXPECT_TRUE(zq::test::child<QMenu>(*w, QStringLiteral("Dokument1"))->actions().contains(save));
    // The company's "VD" folder is made when the user agrees.
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Ei leia sihtkataloogi"));
    save->trigger();
    EXPECT_TRUE(QDir(documents + QStringLiteral("/VD")).exists());
    EXPECT_EQ(chooser.name, QStringLiteral("VD-DEMO-2026-11.xml"));
    EXPECT_TRUE(chooser.folder.startsWith(documents)) << chooser.folder.toStdString();
    // The folder may come with or without its closing slash.
    EXPECT_TRUE(chooser.folder.endsWith(QStringLiteral("VD")) ||
                chooser.folder.endsWith(QStringLiteral("VD/")))
        << chooser.folder.toStdString();
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << dialogs.Messages().join(u'\n').toStdString();
    const QByteArray xml = f.readAll();
    // The country code goes into the attribute and the number stands without it.
    EXPECT_TRUE(xml.contains("<kmkrKood riik=\"LV\">40003123456</kmkrKood>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<kaup>4485</kaup>")) << "the recomputed goods";
    // The scope was built on the list the window owns, so it ends while that list still exists.
    lend.reset();
    w->close();
}

TEST_F(VdWindows, WithoutAPreviewTheCommandSavesAtOnce) {
    QWidget owner;
    const QString target = folder.file(QStringLiteral("VD-kohe.xml"));
    QStringList seen;
    {
        // The command blocks in its modal dialogs, so the driver must exist before the call. Its
        // block ends before the second driver is made, which leaves only one of them to answer.
        ModalDriver driver([&](QWidget* w) {
            if (auto* par = qobject_cast<TfmVDAruPar*>(w)) {
                seen << par->windowTitle();
                par->SetAasta(2026);
                par->SetKuu(11);
                // A click toggles, so it is made only when the box is checked; the preview ends up
                // off from either starting state.
                if (child<QCheckBox>(par, QStringLiteral("cbNaita"))->isChecked())
                    QTest::mouseClick(
                        child<QCheckBox>(par, QStringLiteral("cbNaita")), Qt::LeftButton, {},
                        QPoint(4, child<QCheckBox>(par, QStringLiteral("cbNaita"))->height() / 2));
                QTest::mouseClick(child<QPushButton>(par, QStringLiteral("btOk")), Qt::LeftButton);
            } else if (auto* file = qobject_cast<QFileDialog*>(w)) {
                seen << file->windowTitle();
                zq::test::chooseFile(file, target);
                // QFileDialog declares accept() protected; through the public QDialog one the
                // virtual call still reaches the file dialog's own version.
                static_cast<QDialog*>(file)->accept();
            }
        });
        dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Ei leia sihtkataloogi"));
        // With the preview off there is no window to return, hence the null.
        EXPECT_EQ(zq::tax::RunVdCommand(set.services, *zqdm, &owner, nullptr), nullptr);
        // The order counts too: parameters first, then the save dialog.
        EXPECT_EQ(seen, (QStringList{QStringLiteral("VD"), QStringLiteral("Aruande salvestamine")}));
        EXPECT_TRUE(QFile::exists(target)) << dialogs.Messages().join(u'\n').toStdString();
    }

    // The dialog is kept: the second command starts from the last choices
    // and, with the preview switched back on, opens the window.
    seen.clear();
    ModalDriver again([&](QWidget* w) {
        if (auto* par = qobject_cast<TfmVDAruPar*>(w)) {
            // Noted before the box is changed, so it shows what the dialog kept: month 11, year
            // 2026 and 0 for the preview switched off, giving "11/2026 0".
            seen << QStringLiteral("%1/%2 %3")
                        .arg(par->GetKuu())
                        .arg(par->GetAasta())
                        .arg(child<QCheckBox>(par, QStringLiteral("cbNaita"))->isChecked());
            child<QCheckBox>(par, QStringLiteral("cbNaita"))->setChecked(true);
            QTest::mouseClick(child<QPushButton>(par, QStringLiteral("btOk")), Qt::LeftButton);
        }
    });
    QPointer<TfmVDAru> window = zq::tax::RunVdCommand(set.services, *zqdm, &owner, nullptr);
    EXPECT_EQ(seen, QStringList{QStringLiteral("11/2026 0")});
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("VD 11/2026"));
    window->close();
}

// The window the command opened asks for the file with the program's save
// dialog, the company's "VD" folder and the proposed name filled in.
TEST_F(VdWindows, TheWindowsSaveAsksWithTheSaveDialog) {
    QWidget owner;
    const QString target = folder.file(QStringLiteral("VD-aknast.xml"));
    QStringList seen;
    // Stays in place for the whole test, as it answers the parameter dialog during the command and
    // the save dialog after the later trigger.
    ModalDriver driver([&](QWidget* w) {
        if (auto* par = qobject_cast<TfmVDAruPar*>(w)) {
            par->SetAasta(2026);
            par->SetKuu(11);
            child<QCheckBox>(par, QStringLiteral("cbNaita"))->setChecked(true);
            QTest::mouseClick(child<QPushButton>(par, QStringLiteral("btOk")), Qt::LeftButton);
        } else if (auto* file = qobject_cast<QFileDialog*>(w)) {
            // Each save dialog adds three entries, so a size of 3 below means it opened exactly
            // once.
            seen << file->windowTitle() << file->selectedFiles().value(0) << file->nameFilters().join(u';');
            zq::test::chooseFile(file, target);
            static_cast<QDialog*>(file)->accept();
        }
    });
    dialogs.Answer(zq::util::DialogAnswer::Yes, QStringLiteral("Ei leia sihtkataloogi"));
    QPointer<TfmVDAru> window = zq::tax::RunVdCommand(set.services, *zqdm, &owner, nullptr);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(seen.isEmpty()) << "nothing saved before the user asks";
    QAction* save = window->findChild<QAction*>(QStringLiteral("SalvestaXML1"));
    ASSERT_NE(save, nullptr);
    save->trigger();
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0], QStringLiteral("Aruande salvestamine"));
    // Only the end is compared, as the part before it depends on the test's folder.
    EXPECT_TRUE(seen[1].endsWith(QStringLiteral("/VD/VD-DEMO-2026-11.xml"))) << seen[1].toStdString();
    EXPECT_EQ(seen[2], QStringLiteral("XML failid (*.xml);Kõik failid (*)"));
    EXPECT_TRUE(QFile::exists(target)) << dialogs.Messages().join(u'\n').toStdString();
    window->close();
}

} // namespace
} // namespace zq::test
