// What a user of the fixed-assets program meets in its windows at the main
// window's first size: a report's printed column titles whole, the
// acquisition act's head shown without scrolling; a reading's quantity
// typed in its grid; and the depreciation run closing the open cards, acts
// and lists only after telling the user.
#include "assets/act_ui/fmpvaktliigid.h"
#include "assets/card_ui/fmpohivarakaart.h"
#include "assets/data/dmpohivarad.h"
#include "assets/data/dmpohivarakaart.h"
#include "assets/data/pv_akti_liik.h"
#include "assets/lists_ui/fmpohivaradlist.h"
#include "assets/lists_ui/fmpvaktidlist.h"
#include "assets/lists_ui/fmpvkomplistaru.h"
#include "assets/registers_ui/fmpvresursikasutused.h"
#include "assets/shell_ui/dlgamordiarvutparams.h"
#include "core/db/column_captions.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/scripted_user_dialogs.h"
#include "registers/register_pickers_classifiers.h"
#include "shell/common/main_client_area.h"
#include "tests/assets/shell_ui/kestra_shell_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/maindata_fixture.h"
#include "ui/framework/fmsimpledynqreport.h"
#include "ui/framework/txtprintexport.h"
#include "ui/report/prepared.h"
#include "ui/report/textmeasure.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace zq::test {
namespace {

using zq::assets::TfmMainPV;

class MainPVWindowsTest : public MainPVTest {
protected:
    // The start and end readings stored for the pickup van on 31 December
    // 2025, read apart from the program.
    QString storedReadings() {
        return selectAsOwner(
                   sysFirma,
                   QStringLiteral("SELECT CAST(PV_RK_ALGSEIS AS VARCHAR(30)) || '-' || "
                                  "CAST(PV_RK_LOPPSEIS AS VARCHAR(30)) FROM PV_RESURSI_KASUTUS WHERE "
                                  "PV_ID = 2 AND PV_RK_KUUP = '2025-12-31' AND DELETED IS NULL"))
            .toString();
    }
    // The report of the menu item, run for the demo's assets at the end of
    // 2025, one row per asset.
    zq::assets::TfmPvKompAruBaas& runReport(TfmMainPV& w, const char* menu, const QStringList& edits,
                                            const QStringList& dates) {
        whenModal([&](QWidget* modal) {
            auto* dlg = qobject_cast<QDialog*>(modal);
            ASSERT_NE(dlg, nullptr);
            for (int i = 0; i < edits.size(); ++i)
                child<zq::db::TEditBtn>(dlg, edits[i])->setText(dates[i]);
            child<QCheckBox>(dlg, QStringLiteral("cbGrupeeriPvGrupp"))->setChecked(false);
            for (QPushButton* b : dlg->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("&Ok"))
                    b->click();
        });
        QAction* item = w.findMenuAction(QString::fromUtf8(menu));
        EXPECT_NE(item, nullptr);
        if (item)
            item->trigger();
        const auto reports = w.findChildren<zq::assets::TfmPvKompAruBaas*>();
        EXPECT_EQ(reports.size(), 1);
        return *reports.front();
    }
};

// The column of the grid whose title reads caption, or -1.
int columnOf(QTableView& grid, const QString& caption) {
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        if (grid.model()->headerData(c, Qt::Horizontal).toString() == caption)
            return c;
    return -1;
}

// Types into the cell as a user does: the first key opens the cell's
// editor, the others go where the focus is, Return ends the edit.
void typeIntoCell(QTableView& grid, int row, int column, const QString& text) {
    const QModelIndex cell = grid.model()->index(row, column);
    grid.setFocus();
    grid.setCurrentIndex(cell);
    for (const QChar ch : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

struct PvReportCase {
    const char* name;
    const char* menu;
    QStringList edits;
    QStringList dates;
};

class PvReportTitles : public MainPVWindowsTest, public ::testing::WithParamInterface<PvReportCase> {};

// Every column title of the printed report reads whole: a title wider than
// its column goes on to a second line within the column, never losing its
// first letters ("oetusmaksumus") to the column's left edge.
TEST_P(PvReportTitles, EveryPrintedColumnTitleIsWhole) {
    const PvReportCase& c = GetParam();
    TfmMainPV& w = withDemoCompany();
    zq::assets::TfmPvKompAruBaas& report = runReport(w, c.menu, c.edits, c.dates);
    zq::db::MemDataSet& rows = report.aruanne().tamAruanne();
    ASSERT_GT(rows.recordCount(), 0);

    // Where no program module prints, the test gives the report one.
    zq::ui::TTxtOutputModules outputs(modules->windows);
    whenModal([](QWidget* modal) {
        auto* setup = qobject_cast<zq::ui::TfmTxtPrintExportSetup*>(modal);
        ASSERT_NE(setup, nullptr) << modal->metaObject()->className();
        child<QPushButton>(*setup, QStringLiteral("btOk"))->click();
    });
    std::unique_ptr<zq::ui::TfmBaasQReport> built(report.CreateReport());
    auto* table = dynamic_cast<zq::ui::TfmSimpleDynQReport*>(built.get());
    ASSERT_NE(table, nullptr);
    std::shared_ptr<zq::report::PreparedReport> pages = table->QuickRep1.prepare();
    pages->renderAll();
    ASSERT_GE(pages->pageCount(), 1);
    const zq::report::Page& first = *pages->page(0);

    // The titles' strip: from the first column's title down by the header
    // band's height.
    QStringList captions;
    for (int i = 0; i < rows.fieldCount(); ++i)
        if (rows.field(i)->isVisible())
            captions << zq::db::fieldCaption(*rows.field(i));
    ASSERT_GT(captions.size(), 5);
    double stripTop = 1e9;
    for (const zq::report::PageItem& it : first.items)
        if (it.kind == zq::report::PageItem::Text && it.text == captions.front())
            stripTop = std::min(stripTop, it.rect.top());
    ASSERT_LT(stripTop, 1e9) << "the first column's title is printed";
    const double stripBottom = stripTop + table->ColumnHeaderBand1->height();
    std::vector<const zq::report::PageItem*> titles;
    for (const zq::report::PageItem& it : first.items)
        if (it.kind == zq::report::PageItem::Text && it.rect.top() >= stripTop - 0.01 &&
            it.rect.top() < stripBottom - 0.01)
            titles.push_back(&it);

    // Every title line drawn fits the box it is drawn in.
    zq::report::TextMeasurer measure(pages->fonts());
    for (const zq::report::PageItem* it : titles)
        EXPECT_LE(measure.textWidth(it->font, it->text), it->rect.width() + 0.01)
            << "clipped: " << it->text.toStdString();

    // Each caption reads whole in one column, its lines joined.
    std::map<long, QString> columns;
    std::sort(titles.begin(), titles.end(),
              [](const auto* a, const auto* b) { return a->rect.top() < b->rect.top(); });
    for (const zq::report::PageItem* it : titles)
        columns[std::lround(it->rect.left() * 10)] += it->text;
    // The list's acquisition cost is the title the user found cut.
    if (const zq::db::Field* soetus = rows.findField(QStringLiteral("SOETUSMAKSUMUS"))) {
        EXPECT_TRUE(captions.contains(zq::db::fieldCaption(*soetus)));
    }
    for (const QString& caption : captions) {
        bool found = false;
        for (const auto& [left, text] : columns)
            found = found || QString(text).remove(u' ') == QString(caption).remove(u' ');
        EXPECT_TRUE(found) << "title not whole: " << caption.toStdString();
    }
}

// The report's grids show every column title whole: a right-aligned title
// wider than the column's first width would lose its first letters, so the
// column is as wide as its title.
TEST_P(PvReportTitles, EveryGridTitleIsWhole) {
    const PvReportCase& c = GetParam();
    TfmMainPV& w = withDemoCompany();
    zq::assets::TfmPvKompAruBaas& report = runReport(w, c.menu, c.edits, c.dates);
    ASSERT_GT(report.aruanne().tamAruanne().recordCount(), 0);
    int titles = 0;
    for (QTableView* grid : report.findChildren<QTableView*>()) {
        QHeaderView* header = grid->horizontalHeader();
        const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int i = 0; i < header->count(); ++i) {
            const QString caption = grid->model()->headerData(i, Qt::Horizontal).toString().trimmed();
            if (header->isSectionHidden(i) || caption.isEmpty())
                continue;
            ++titles;
            EXPECT_GE(header->sectionSize(i), header->fontMetrics().horizontalAdvance(caption) + margins)
                << grid->objectName().toStdString() << ": " << caption.toStdString();
        }
    }
    EXPECT_GT(titles, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Aruanded, PvReportTitles,
    ::testing::Values(PvReportCase{"Nimekiri",
                                   "Põhivarade nimekiri",
                                   {QStringLiteral("edP_KUUP_LOPP")},
                                   {QStringLiteral("31.12.2025")}},
                      PvReportCase{"AmortPerioodil",
                                   "Põhivarade amortisatsioon perioodil",
                                   {QStringLiteral("edP_KUUP_ALG"), QStringLiteral("edP_KUUP_LOPP")},
                                   {QStringLiteral("01.01.2025"), QStringLiteral("31.12.2025")}}),
    [](const ::testing::TestParamInfo<PvReportCase>& p) { return std::string(p.param.name); });

// The acquisition act opened from the menu at the main window's first size:
// every field of its head is in sight without scrolling, and the rows' grid
// below it keeps room for several rows.
TEST_F(MainPVWindowsTest, TheNewAcquisitionActShowsItsWholeHead) {
    TfmMainPV& w = withDemoCompany();
    ASSERT_EQ(w.size(), QSize(808, 582));
    zq::registers::installClassifierPickers(*modules->dmOtsija, modules->windows);
    QAction* item = w.findMenuAction(QStringLiteral("Uue põhivara arvelevõtt"));
    ASSERT_NE(item, nullptr);
    ModalDriver driver(pickTransactionType(QStringLiteral("PVSOET")));
    item->trigger();
    const auto acts = w.findChildren<zq::assets::TfmPvAktBaas*>();
    ASSERT_EQ(acts.size(), 1);
    zq::assets::TfmPvAktBaas& act = *acts.front();
    QTest::qWait(0);
    auto* sub = qobject_cast<QMdiSubWindow*>(act.parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_LE(sub->frameGeometry().bottom(), sub->mdiArea()->viewport()->height()) << "the act fits its area";

    auto* scroll = child<QScrollArea>(act, QStringLiteral("sbHead"));
    const QRect viewport = scroll->viewport()->rect();
    QWidget* head = scroll->widget();
    int fields = 0;
    for (QWidget* field : head->findChildren<QWidget*>()) {
        if (!field->isVisibleTo(head) ||
            !(qobject_cast<QLineEdit*>(field) || qobject_cast<QCheckBox*>(field) ||
              qobject_cast<QLabel*>(field) || qobject_cast<QComboBox*>(field)))
            continue;
        ++fields;
        const QRect shown(field->mapTo(scroll->viewport(), QPoint(0, 0)), field->size());
        EXPECT_TRUE(viewport.contains(shown))
            << field->objectName().toStdString() << " "
            << (qobject_cast<QLabel*>(field) ? qobject_cast<QLabel*>(field)->text().toStdString() : "")
            << " lies outside the head's view";
    }
    EXPECT_GE(fields, 30) << "the head's labels and fields";
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "nothing to scroll";

    // Several rows of the components' grid are in sight below the head, and
    // no empty band is left between the rows and the buttons.
    auto* pages = child<QTabWidget>(act, QStringLiteral("pcRead"));
    pages->setCurrentIndex(0);
    QTest::qWait(0);
    auto* grid = child<QTableView>(act, QStringLiteral("dgPohiVaraKomp"));
    EXPECT_GE(grid->viewport()->height(), 3 * grid->verticalHeader()->defaultSectionSize());
    auto* buttons = child<QWidget>(act, QStringLiteral("panButtons"));
    EXPECT_LE(buttons->mapTo(&act, QPoint(0, 0)).y() -
                  (pages->mapTo(&act, QPoint(0, 0)).y() + pages->height()),
              3 * act.layout()->spacing() + 30)
        << "the rows reach down to the footer and the buttons";
}

// A new reading's quantity is typed in its "Kogus" column: the end reading
// follows from the asset's previous end reading (the pickup van's 45 310 km
// of 30 November 2025), and the row is saved with both readings. A text that
// is no number is refused with the column's name.
TEST_F(MainPVWindowsTest, ANewReadingTakesItsTypedQuantity) {
    TfmMainPV& w = withDemoCompany();
    QAction* open = w.findMenuAction(QStringLiteral("Põhivara ressursi kulu"));
    ASSERT_NE(open, nullptr);
    open->trigger();
    zq::assets::TfmPvResursiKasutused* list = w.ResursiKasutused();
    ASSERT_NE(list, nullptr);
    zq::db::QueryDataSet& ds = modules->dmPohiVarad->quPvResursiKasutus();
    auto* grid = list->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    ASSERT_NE(grid, nullptr);
    const int kogus = columnOf(*grid, QStringLiteral("Kogus"));
    ASSERT_GE(kogus, 0);
    EXPECT_TRUE(grid->model()->flags(grid->model()->index(0, kogus)) & Qt::ItemIsEditable);

    child<QPushButton>(list, QStringLiteral("btLisa"))->click();
    ASSERT_EQ(ds.state(), zq::db::DataSetState::Insert);
    const int row = ds.currentRow();
    typeIntoCell(*grid, row, columnOf(*grid, QStringLiteral("PvID")), QStringLiteral("2"));
    typeIntoCell(*grid, row, columnOf(*grid, QStringLiteral("Kuupäev")), QStringLiteral("31.12.2025"));

    typeIntoCell(*grid, row, kogus, QStringLiteral("abc"));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("'abc' ei ole sobiv väärtus väljale 'Kogus'")});
    EXPECT_TRUE(ds.value(QStringLiteral("PV_RK_LOPPSEIS")).isNull()) << "nothing taken from the refused text";

    typeIntoCell(*grid, row, kogus, QStringLiteral("12"));
    EXPECT_EQ(grid->model()->index(row, kogus).data().toString(), QStringLiteral("12"));
    EXPECT_EQ(ds.value(QStringLiteral("PV_RK_LOPPSEIS")).value<zq::Decimal>(),
              zq::Decimal::fromString(u"45322"));
    child<QPushButton>(list, QStringLiteral("btSalvesta"))->click();
    EXPECT_EQ(ds.state(), zq::db::DataSetState::Browse);
    EXPECT_EQ(storedReadings(), QStringLiteral("45310.0000-45322.0000"));
    EXPECT_EQ(ds.value(QStringLiteral("PV_RK_KOGUS")).value<zq::Decimal>(), zq::Decimal::fromString(u"12"))
        << "read back after the save";

    // A saved reading's quantity moves its end reading from its start.
    typeIntoCell(*grid, ds.currentRow(), kogus, QStringLiteral("20"));
    child<QPushButton>(list, QStringLiteral("btSalvesta"))->click();
    EXPECT_EQ(storedReadings(), QStringLiteral("45310.0000-45330.0000"));
}

const QString kRunQuestion =
    QStringLiteral("Amortisatsiooni arvutamiseks suletakse avatud põhivarakaardid, aktid ja nimekirjad. "
                   "Kas jätkata?");
const QString kCardQuestion = QStringLiteral("Andmeid on muudetud, kas salvestada ?");
const QString kTypedName = QStringLiteral("Tõstuk uue nimega");

// "Arvuta amortisatsioon" from the menu with the windows a user has open.
class DepreciationRunWindowsTest : public MainPVWindowsTest {
protected:
    // The windows whose figures the run changes, as a user has them: the
    // asset, act and readings lists, the forklift's revaluation act and its
    // card being edited (opened last); and the assets' documents list, which
    // shows none of the run's figures.
    zq::assets::TfmPohiVaraKaart& openWindows(TfmMainPV& w) {
        for (const char* menu :
             {"Otsi / ava põhivara kaart", "Otsi / ava akt", "Põhivara ressursi kulu", "Ava "}) {
            QAction* item = w.findMenuAction(QString::fromUtf8(menu));
            EXPECT_NE(item, nullptr) << menu;
            if (item)
                item->trigger();
        }
        w.OpenAkt(4532, int(zq::assets::PvAktiLiik::Umberhindlus));
        w.OpenPohiVaraKaart(kTostuk);
        zq::assets::TfmPohiVaraKaart* card = w.FindPohiVaraKaart(kTostuk);
        EXPECT_NE(card, nullptr);
        card->btMuudaClick();
        EXPECT_EQ(card->State(), zq::ui::TLDokState::Editing);
        child<QLineEdit>(*card, QStringLiteral("dbedPV_NIMI"))->setText(kTypedName);
        EXPECT_EQ(w.ClientArea()->subWindowList().size(), 6);
        EXPECT_NE(w.ManusDokList(), nullptr);
        EXPECT_NE(w.ResursiKasutused(), nullptr);
        return *card;
    }
    // The run from the menu to 15 January 2027 (by month: to its end).
    void runFromMenu(TfmMainPV& w) {
        QAction* run = w.findMenuAction(QStringLiteral("Arvuta amortisatsioon"));
        ASSERT_NE(run, nullptr);
        ModalDriver driver([](QWidget* modal) {
            auto* d = qobject_cast<zq::assets::TdlgAmordiArvutParams*>(modal);
            ASSERT_NE(d, nullptr);
            QTest::keyClicks(child<zq::db::TEditBtn>(d, QStringLiteral("edKUNI_KUUP")),
                             QStringLiteral("15.01.2027"));
            QTest::mouseClick(child<QPushButton>(d, QStringLiteral("btOk")), Qt::LeftButton);
        });
        run->trigger();
        EXPECT_EQ(driver.Count(), 1);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The components computed to the end of January 2027, read apart from
    // the program: none in the demo as it ships (computed through 2026);
    // the laptop, the van and the forklift's frame after the run (the
    // battery was written off).
    int computedToJanuary() {
        return selectAsOwner(sysFirma, QStringLiteral("SELECT COUNT(*) FROM POHIVARA_KOMPONENT WHERE "
                                                      "ARVUTATUD_KUNI = DATE '2027-01-31'"))
            .toInt();
    }
    // The forklift's name as stored.
    QString storedName() {
        return selectAsOwner(sysFirma,
                             QStringLiteral("SELECT PV_NIMI FROM POHIVARA WHERE PV_ID = %1").arg(kTostuk))
            .toString();
    }
    // The run stopped before it began: every answer used as scripted,
    // nothing computed, nothing shown.
    void expectStoppedQuietly() {
        EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
        EXPECT_EQ(computedToJanuary(), 0);
        EXPECT_TRUE(dialogs.Messages().isEmpty()) << "stopped without a message";
    }
    QStringList questions() {
        QStringList asked;
        for (const zq::util::RecordedDialog& d : dialogs.Recorded())
            if (d.kind == zq::util::RecordedDialog::Kind::Question)
                asked << d.text;
        return asked;
    }
};

// Told that the windows close and answered Yes: the cards, acts and lists
// close (the edited card asking as when it closes, its edit given up as
// answered), the run computes, and the documents list stays.
TEST_F(DepreciationRunWindowsTest, AnsweredYesTheWindowsCloseAndTheRunComputes) {
    TfmMainPV& w = withDemoCompany();
    ASSERT_EQ(computedToJanuary(), 0);
    const QString name = storedName();
    openWindows(w);
    dialogs.Answer(zq::util::DialogAnswer::Yes, kRunQuestion)
        .Answer(zq::util::DialogAnswer::No, kCardQuestion);
    runFromMenu(w);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    EXPECT_EQ(questions(), (QStringList{kRunQuestion, kCardQuestion}))
        << "one question for all, then the card's own";

    EXPECT_EQ(w.FindPohiVaraKaart(kTostuk), nullptr);
    EXPECT_EQ(w.FindAktWindow(4532), nullptr);
    EXPECT_TRUE(w.findChildren<zq::assets::TfmPvAktidList*>().isEmpty());
    EXPECT_TRUE(w.findChildren<zq::assets::TfmPohiVaradList*>().isEmpty());
    EXPECT_EQ(w.ResursiKasutused(), nullptr);
    EXPECT_NE(w.ManusDokList(), nullptr) << "a window without the run's figures stays";
    EXPECT_EQ(w.ClientArea()->subWindowList().size(), 1);

    EXPECT_EQ(computedToJanuary(), 3);
    EXPECT_EQ(storedName(), name) << "the card's edit given up";
    EXPECT_NE(name, kTypedName);
    ASSERT_FALSE(dialogs.Messages().isEmpty());
    EXPECT_TRUE(dialogs.Messages().back().startsWith(QStringLiteral("Hoiatused ja vead:")));
}

// Answered No: nothing closes, not even the edited card asks, and nothing
// is computed.
TEST_F(DepreciationRunWindowsTest, AnsweredNoNothingClosesAndNothingIsComputed) {
    TfmMainPV& w = withDemoCompany();
    zq::assets::TfmPohiVaraKaart& card = openWindows(w);
    dialogs.Answer(zq::util::DialogAnswer::No, kRunQuestion);
    runFromMenu(w);
    expectStoppedQuietly();
    EXPECT_EQ(questions(), QStringList{kRunQuestion});
    EXPECT_EQ(w.ClientArea()->subWindowList().size(), 6);
    EXPECT_EQ(w.FindPohiVaraKaart(kTostuk), &card);
    EXPECT_EQ(card.State(), zq::ui::TLDokState::Editing);
    EXPECT_NE(w.FindAktWindow(4532), nullptr);
}

// The edited card kept with Cancel: the run stops without computing and
// without a message, the card stays as typed and the lists stay open; the
// act beside it, with nothing to ask, closes as the other windows do.
TEST_F(DepreciationRunWindowsTest, AnEditedCardKeptWithCancelStopsTheRun) {
    TfmMainPV& w = withDemoCompany();
    zq::assets::TfmPohiVaraKaart& card = openWindows(w);
    dialogs.Answer(zq::util::DialogAnswer::Yes, kRunQuestion)
        .Answer(zq::util::DialogAnswer::Cancel, kCardQuestion);
    runFromMenu(w);
    expectStoppedQuietly();
    EXPECT_EQ(w.FindPohiVaraKaart(kTostuk), &card);
    EXPECT_EQ(card.State(), zq::ui::TLDokState::Editing);
    EXPECT_EQ(child<QLineEdit>(card, QStringLiteral("dbedPV_NIMI"))->text(), kTypedName) << "kept as typed";
    EXPECT_EQ(w.FindAktWindow(4532), nullptr) << "the act has nothing to ask and closes";
    EXPECT_EQ(w.findChildren<zq::assets::TfmPvAktidList*>().size(), 1);
    EXPECT_EQ(w.findChildren<zq::assets::TfmPohiVaradList*>().size(), 1);
    EXPECT_NE(w.ResursiKasutused(), nullptr);
    EXPECT_EQ(w.ClientArea()->subWindowList().size(), 5);
}

// A reading being added kept with Cancel when the lists close: the run
// stops without computing and without a message, the readings list stays
// with the row as typed; the act list beside it closes.
TEST_F(DepreciationRunWindowsTest, AReadingKeptWithCancelStopsTheRun) {
    TfmMainPV& w = withDemoCompany();
    w.findMenuAction(QStringLiteral("Otsi / ava akt"))->trigger();
    w.findMenuAction(QStringLiteral("Põhivara ressursi kulu"))->trigger();
    zq::assets::TfmPvResursiKasutused* list = w.ResursiKasutused();
    ASSERT_NE(list, nullptr);
    zq::db::QueryDataSet& ds = modules->dmPohiVarad->quPvResursiKasutus();
    child<QPushButton>(list, QStringLiteral("btLisa"))->click();
    ASSERT_EQ(ds.state(), zq::db::DataSetState::Insert);
    ds.setValue(QStringLiteral("PV_ID"), 2);
    dialogs.Answer(zq::util::DialogAnswer::Yes, kRunQuestion)
        .Answer(zq::util::DialogAnswer::Cancel, QStringLiteral("Andmeid on muudetud!\r\nKas salvestada ?"));
    runFromMenu(w);
    expectStoppedQuietly();
    EXPECT_EQ(w.ResursiKasutused(), list);
    EXPECT_EQ(ds.state(), zq::db::DataSetState::Insert) << "the row kept as typed";
    EXPECT_TRUE(w.findChildren<zq::assets::TfmPvAktidList*>().isEmpty());
    EXPECT_EQ(w.ClientArea()->subWindowList().size(), 1);
}

// With none of those windows open nothing is asked; a window without the
// run's figures stays.
TEST_F(DepreciationRunWindowsTest, WithNoneOfThemOpenNothingIsAsked) {
    TfmMainPV& w = withDemoCompany();
    w.findMenuAction(QStringLiteral("Ava "))->trigger();
    ASSERT_NE(w.ManusDokList(), nullptr);
    runFromMenu(w);
    EXPECT_TRUE(dialogs.Problems().isEmpty()) << dialogs.Problems().join(u'\n').toStdString();
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_NE(w.ManusDokList(), nullptr);
    EXPECT_EQ(computedToJanuary(), 3);
}

} // namespace
} // namespace zq::test
