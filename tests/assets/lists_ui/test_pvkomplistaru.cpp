// The two asset reports offscreen: the parameter dialogs (defaults, a date
// that is none, the choices kept), the grids with and without groups, the
// drill-down to the card, the PDF read back with pdftotext and the text
// export of the detail and the totals.
#include "assets/lists_ui/dlgpvaruparams.h"
#include "assets/lists_ui/fmpvkomplistaru.h"
#include "core/db/memdataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/format_settings.h"
#include "tests/assets/data/amort_fixture.h"
#include "tests/support/child_widget.h"
#include "tests/support/golden.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/window_services.h"
#include "ui/framework/hdatatxtexport.h"
#include "ui/framework/txtexport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QFrame>
#include <QImage>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zq::test {
namespace {

using zq::assets::TfmPvAmortPerAru;
using zq::assets::TfmPvAmortPerParams;
using zq::assets::TfmPvKompAruBaas;
using zq::assets::TfmPvKompListAru;
using zq::assets::TfmPvKompListParams;
using zq::assets::TPvAruandeValikud;

// The button is found by its exact caption, with the ampersand of the shortcut. A dialog without
// that caption gets no click at all, so the failure shows later, in the checks on its result.
void clickOk(QDialog& dlg) {
    for (QPushButton* b : dlg.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&Ok"))
            b->click();
}

// The expected text follows the program's own short date format, so the checks on the proposed
// dates hold under any setting. The literals such as 30.06.2025 further down need that format to
// be day, month and year.
QString shortDate(const QDate& d) {
    return d.toString(zq::util::getFormatSettings().shortDateFormat);
}

// Two assets bought on the same day, of which only the first is put into the group TGR here. One
// report window lives at a time, and what it asks to open is recorded instead of shown.
class PvAruandedTest : public AmortTest {
protected:
    void SetUp() override {
        AmortTest::SetUp();
        open(0, 0);
        // This update has no WHERE, so it touches the assets that are already there. The two made
        // below come after it and are not covered. MATCHING on the group code turns the second
        // statement into an update when TGR exists, so it cannot fail on a duplicate.
        exec({QStringLiteral("UPDATE POHIVARA SET VALINE_VARA = 1"),
              QStringLiteral("UPDATE OR INSERT INTO POHIVARA_GRUPP (PV_GR_KOOD, PV_GR_NIMI, AP_KOOD) VALUES "
                             "('TGR', 'Tööpingid', 'LIN') MATCHING (PV_GR_KOOD)")});
        // A plain pointer: dm keeps the ownership, and it has to be set before a report is built
        // from these services.
        set.services.dmMainData = dm.get();
        first = newAsset(QDate(2025, 1, 1), "1000");
        second = newAsset(QDate(2025, 1, 1), "2000");
        // Only the first asset gets the group and the name. The grouped tests count on this: TGR
        // must hold exactly one component, and the second asset must lie outside it.
        exec(
            {QStringLiteral("UPDATE POHIVARA SET PV_GR_KOOD = 'TGR', PV_NIMI = 'Freespink Õie' WHERE PV_ID = "
                            ":P")},
            {{QStringLiteral("P"), first}});
    }
    // The report goes before the base class takes down its own state. Deletions asked for with
    // deleteLater wait as posted events, and no event loop runs here, so they are delivered by
    // hand while that state still exists.
    void TearDown() override {
        report.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AmortTest::TearDown();
    }
    // Builds a report of either kind, sets its parameters, and runs it once the window is exposed.
    // The parameters come before AfterConstruction, and RunReport comes last. Without a start date
    // alates is an invalid QDate, which suits the report that has only one date. The reference is
    // good until the next call or TearDown, as both replace the owner's content.
    template <class W> W& show(const QDate& kuni, bool grupeeri, const QDate& alates = {}) {
        auto* w =
            new W(set.services, *pv, [this](int pvId, int kompId) { opened << qMakePair(pvId, kompId); });
        // Owned from here on, so nothing leaks if a later step throws. An earlier report is
        // deleted only now, after the new one has been constructed.
        report.reset(w);
        w->aruanne().kuniKuup = kuni;
        w->aruanne().alatesKuup = alates;
        w->aruanne().grupeeri = grupeeri;
        w->AfterConstruction();
        w->show();
        // EXPECT and not ASSERT, because a function that returns a value cannot use the ASSERT
        // macros.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        w->RunReport();
        return *w;
    }
    // Collects the cells of a column from top to bottom, as shown. The name is compared with the
    // header text and not with the database field. An unknown header gives an empty list, the same
    // as a grid without rows, and a header used twice gives the cells of both columns.
    QStringList column(QTableView* grid, const QString& field) {
        QStringList out;
        QAbstractItemModel* m = grid->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == field)
                for (int r = 0; r < m->rowCount(); ++r)
                    out << m->index(r, c).data().toString();
        return out;
    }

    WindowServicesSet set;
    // Held by the base type, since both reports derive from it.
    std::unique_ptr<TfmPvKompAruBaas> report;
    // Asset id first and component id second, in the order of the requests.
    QList<QPair<int, int>> opened;
    int first = 0, second = 0;
};

// One set of choices goes through three dialogs in turn. A refused Ok must leave it untouched, and
// an accepted one must write to it, so the order of the blocks matters.
TEST_F(PvAruandedTest, TheDialogsProposeCheckAndKeepTheirChoices) {
    TPvAruandeValikud valikud;
    const QDate today = QDate::currentDate();
    // The last day of the previous month: on 15 March 2025 the first of the month is 1 March, and
    // one day less is 28 February.
    const QDate prevEnd = QDate(today.year(), today.month(), 1).addDays(-1);
    {
        TfmPvKompListParams dlg(nullptr, valikud, *dm);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Põhivarade nimekiri"));
        auto* edit = child<zq::db::TEditBtn>(&dlg, QStringLiteral("edP_KUUP_LOPP"));
        EXPECT_EQ(edit->text(), shortDate(prevEnd));
        EXPECT_TRUE(child<QCheckBox>(&dlg, QStringLiteral("cbGrupeeriPvGrupp"))->isChecked());
        edit->setText(QStringLiteral("31.02.2025x"));
        clickOk(dlg);
        // A QDialog that has not finished also reports Rejected, as that is its initial result.
        // The single message checked next is what shows that the text was refused.
        EXPECT_EQ(dlg.result(), QDialog::Rejected) << "a text that is no date keeps the dialog open";
        EXPECT_EQ(dialogs.Messages().size(), 1);
        EXPECT_FALSE(valikud.listKuup.isValid());
        // Leaving the edit completes a relative date word.
        edit->setText(QStringLiteral("TANA"));
        // The focus event is sent by hand and handled before sendEvent returns, so the completed
        // text can be read at once.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(edit, &out);
        EXPECT_EQ(edit->text(), shortDate(today));
        edit->setText(QStringLiteral("30.06.2025"));
        child<QCheckBox>(&dlg, QStringLiteral("cbGrupeeriPvGrupp"))->setChecked(false);
        clickOk(dlg);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(valikud.listKuup, QDate(2025, 6, 30));
    EXPECT_FALSE(valikud.listGrupeeri);
    {
        // A new dialog of the same type must start from the kept choices and not from the defaults
        // checked above.
        TfmPvKompListParams again(nullptr, valikud, *dm);
        EXPECT_EQ(child<zq::db::TEditBtn>(&again, QStringLiteral("edP_KUUP_LOPP"))->text(),
                  QStringLiteral("30.06.2025"));
        EXPECT_FALSE(child<QCheckBox>(&again, QStringLiteral("cbGrupeeriPvGrupp"))->isChecked());
    }
    {
        // The period has fields of its own. The list date kept above, 30.06.2025, must not show up
        // here: the proposal is still the whole previous month, from its first day to its last.
        TfmPvAmortPerParams per(nullptr, valikud, *dm);
        EXPECT_EQ(child<zq::db::TEditBtn>(&per, QStringLiteral("edP_KUUP_ALG"))->text(),
                  shortDate(QDate(prevEnd.year(), prevEnd.month(), 1)));
        EXPECT_EQ(child<zq::db::TEditBtn>(&per, QStringLiteral("edP_KUUP_LOPP"))->text(), shortDate(prevEnd));
        // The start may lie after the end.
        child<zq::db::TEditBtn>(&per, QStringLiteral("edP_KUUP_ALG"))->setText(QStringLiteral("01.08.2025"));
        child<zq::db::TEditBtn>(&per, QStringLiteral("edP_KUUP_LOPP"))->setText(QStringLiteral("31.07.2025"));
        clickOk(per);
        EXPECT_EQ(per.result(), QDialog::Accepted);
    }
    EXPECT_EQ(valikud.perAlgus, QDate(2025, 8, 1));
    EXPECT_EQ(valikud.perLopp, QDate(2025, 7, 31));
    // Still false from the first dialog, although the period dialog was accepted in between.
    EXPECT_FALSE(valikud.listGrupeeri) << "each dialog keeps its own choices";
}

TEST_F(PvAruandedTest, WithoutGroupsOneGridHoldsEveryComponent) {
    TfmPvKompListAru& w = show<TfmPvKompListAru>(QDate(2025, 3, 31), false);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Põhivarade nimekiri"));
    auto* upper = child<QTableView>(&w, QStringLiteral("DBGrid1"));
    EXPECT_FALSE(child<QFrame>(&w, QStringLiteral("Panel2"))->isVisible());
    // Other assets may be listed as well, so the test asks whether the two ids are there and does
    // not compare the whole column.
    const QStringList ids = column(upper, QStringLiteral("PvID"));
    EXPECT_TRUE(ids.contains(QString::number(first)) && ids.contains(QString::number(second)))
        << ids.join(u',').toStdString();
    EXPECT_EQ(child<QTableView>(&w, QStringLiteral("dbgrKoikKokku"))->model()->rowCount(), 1);
    // Never computed: the column names the range worked out in memory.
    EXPECT_TRUE(
        column(upper, QStringLiteral("ArvutuslikAmort")).contains(QStringLiteral("01.01.2025-31.03.2025")));
    QStringList params;
    auto* lb = child<QListWidget>(&w, QStringLiteral("lbAruParams"));
    for (int i = 0; i < lb->count(); ++i)
        params << lb->item(i)->text();
    // This report has a single date and so one date line. The report over a period shows two, a
    // start and an end.
    EXPECT_EQ(params,
              (QStringList{QStringLiteral("Seisuga: 31.03.2025"), QStringLiteral("Esitusvaluuta: EUR")}));

    // A double click on a component opens its card.
    zq::db::MemDataSet& t = w.aruanne().tamAruanne();
    // The double click works on the current row of the data, so the row is set first. An ASSERT is
    // used because the checks below would otherwise compare ids from some other row.
    ASSERT_TRUE(t.locate(QStringLiteral("PV_ID"), second));
    w.DetailDblClick();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front().first, second);
    EXPECT_EQ(opened.front().second, t.value(QStringLiteral("PV_KOMP_ID")).toInt());

    // Computed to the date, the column goes away after "Värskenda".
    zq::assets::TAmordiArvutParams p;
    // Computing up to the report's own date leaves nothing to work out in memory. The open window
    // learns of it only through RefreshData.
    p.kuniKuup = QDate(2025, 3, 31);
    QString messages;
    run->ArvutaMenust(p, messages);
    w.RefreshData();
    EXPECT_FALSE(t.fieldByName(QStringLiteral("VAJA_ARVUTADA")).isVisible());
    // The texts were copied before the refresh, so this compares the number of lines before and
    // after it.
    EXPECT_EQ(params.size(), lb->count()) << "the parameter lines stay";
}

// A range that starts at a change made after the last computation is drawn
// in red; the other rows' ranges are not.
TEST_F(PvAruandedTest, ARangeFromAChangedActIsRed) {
    // Both assets are computed up to the end of June, and the report asks for the end of
    // September, so both rows have a range to show. They differ only in what happens to the first
    // asset below.
    zq::assets::TAmordiArvutParams p;
    p.kuniKuup = QDate(2025, 6, 30);
    QString messages;
    run->ArvutaMenust(p, messages);
    exec(
        {QStringLiteral("UPDATE POHIVARA_KOMPONENT SET ARVUTAM_AEG = DATEADD(-1 MINUTE TO ARVUTAM_AEG) WHERE "
                        "PV_ID = :P"),
         QStringLiteral(
             "UPDATE PV_AKT_HEAD SET SELGITUS = 'muudetud' WHERE PV_ID = :P AND PV_AKTI_LIIK = 1")},
        {{QStringLiteral("P"), first}});
    TfmPvKompListAru& w = show<TfmPvKompListAru>(QDate(2025, 9, 30), false);
    auto* grid = child<QTableView>(&w, QStringLiteral("DBGrid1"));
    // The grid is made large and the column wide, so that the cell can be grabbed with its text.
    grid->resize(1600, 400);
    QAbstractItemModel* m = grid->model();
    int column = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("ArvutuslikAmort"))
            column = c;
    ASSERT_GE(column, 0);
    grid->setColumnWidth(column, 200);
    // Draws one cell into an image and looks for a single clearly red pixel. Pure red (255, 0, 0)
    // counts; white fails on green, black fails on red, and a pale edge such as (255, 128, 128)
    // fails on green too. The rows are matched by the number in column 0, which must be the asset
    // id.
    auto redIn = [&](int pvId) {
        int row = -1;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toInt() == pvId)
                row = r;
        // Without this check a missing row could pass as "not red" in the second call.
        EXPECT_GE(row, 0) << pvId;
        const QModelIndex index = m->index(row, column);
        // Scrolling comes before visualRect, because the rectangle is given in viewport
        // coordinates and changes with the scroll position.
        grid->scrollTo(index);
        const QImage image = grid->viewport()->grab(grid->visualRect(index)).toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 180 && c.green() < 90 && c.blue() < 90)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(redIn(first)) << "recomputed from its changed acquisition";
    EXPECT_FALSE(redIn(second)) << "computed on from its last month";
}

TEST_F(PvAruandedTest, GroupsAboveTheirComponentsBelow) {
    TfmPvAmortPerAru& w = show<TfmPvAmortPerAru>(QDate(2025, 6, 30), true, QDate(2025, 4, 1));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Põhivarade amortisatsioon perioodil"));
    auto* upper = child<QTableView>(&w, QStringLiteral("DBGrid1"));
    auto* lower = child<QTableView>(&w, QStringLiteral("DBGrid2"));
    EXPECT_TRUE(child<QFrame>(&w, QStringLiteral("Panel2"))->isVisible());
    // The group totals feed the upper grid, one row for each record. Moving their current row
    // decides which components the lower grid shows.
    zq::db::MemDataSet& g = w.aruanne().tamPvGrupidKokku();
    EXPECT_EQ(upper->model()->rowCount(), g.recordCount());
    ASSERT_TRUE(g.locate(QStringLiteral("PV_GR_KOOD"), QStringLiteral("TGR")));
    EXPECT_EQ(lower->model()->rowCount(), 1) << "the group's one component";
    // The second asset was given no group, so it must not appear under TGR.
    EXPECT_EQ(column(lower, QStringLiteral("PõhivaraNimi")), QStringList{QStringLiteral("Freespink Õie")});
    // A double click on a group opens nothing.
    Q_EMIT upper->doubleClicked(upper->model()->index(0, 0));
    EXPECT_TRUE(opened.isEmpty());

    QStringList params;
    auto* lb = child<QListWidget>(&w, QStringLiteral("lbAruParams"));
    for (int i = 0; i < lb->count(); ++i)
        params << lb->item(i)->text();
    EXPECT_EQ(params, (QStringList{QStringLiteral("Alates: 01.04.2025"), QStringLiteral("Kuni: 30.06.2025"),
                                   QStringLiteral("Esitusvaluuta: EUR")}));
}

TEST_F(PvAruandedTest, PrintsAsPdfAndExportsDetailAndTotals) {
    TfmPvKompListAru& w = show<TfmPvKompListAru>(QDate(2025, 3, 31), true);
    zq::ui::TdmBaasTxtExport module;
    ASSERT_TRUE(module.BindForm(&w));
    EXPECT_TRUE(w.AddExportData(module));
    QList<zq::db::DataSet*> exported;
    // The data sets are compared by address and in order: the detail first, then the group totals,
    // then the grand total.
    for (int i = 0; i < module.Entries().count(); ++i)
        exported << module.Entries().at(i).dataSet.data();
    EXPECT_EQ(exported, (QList<zq::db::DataSet*>{&w.aruanne().tamAruanne(), &w.aruanne().tamPvGrupidKokku(),
                                                 &w.aruanne().tamKoikKokku()}));

    // The detail as text: a name with a quote and the separator survives.
    exec(
        {QStringLiteral("UPDATE POHIVARA SET PV_NIMI = 'Pink' || ASCII_CHAR(9) || '\"A\"' WHERE PV_ID = :P")},
        {{QStringLiteral("P"), second}});
    // The name was changed in the database behind the open report, so the rows must be read again
    // before the export.
    w.RefreshData();
    zq::ui::THDataTxtExport ex;
    ex.SetDataSet(&w.aruanne().tamAruanne());
    // With groups on, the detail is filtered to the current group, and the second asset is not in
    // TGR. The filter is lifted so that both names reach the text, and it is put back before the
    // printing.
    w.aruanne().tamAruanne().setFiltered(false);
    ex.SetToMemoryStream(true);
    ex.StartSession();
    ex.Execute(true, false);
    // The bytes are copied into a string before EndSession, so the text does not depend on the
    // stream afterwards.
    const QString text = QString::fromUtf8(ex.GetMemoryStream()->data());
    ex.EndSession(true);
    w.aruanne().tamAruanne().setFiltered(true);
    EXPECT_TRUE(text.contains(QStringLiteral("PõhivaraNimi"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Freespink Õie"))) << text.toStdString();
    // A tab in a name (the separator) never splits its row into more columns.
    const QStringList lines = text.split(u'\n');
    // The header line sets the measure. If it has n tabs, a row whose name let its own tab through
    // would have n + 1.
    const qsizetype columns = lines.front().count(u'\t');
    // Without this flag the loop would pass when no line holds the name at all.
    bool found = false;
    for (const QString& line : lines)
        if (line.contains(QStringLiteral("Pink"))) {
            found = true;
            EXPECT_EQ(line.count(u'\t'), columns) << line.toStdString();
            EXPECT_TRUE(line.contains(QStringLiteral("\"A\""))) << line.toStdString();
        }
    EXPECT_TRUE(found) << text.toStdString();

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("nimekiri.pdf"));
    // Set up before ExportPDF, since that call does not return while its dialog is open. A dialog
    // with BitBtn1 is confirmed through that button, any other is accepted directly.
    whenModal([](QWidget* modal) {
        if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("BitBtn1")))
            ok->click();
        else
            static_cast<QDialog*>(modal)->accept();
    });
    ASSERT_TRUE(w.ExportPDF(pdf, false));
    const QString printed = pdfText(pdf);
    EXPECT_TRUE(printed.contains(QStringLiteral("Põhivarade nimekiri"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Seisuga: 31.03.2025"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Freespink Õie"))) << printed.toStdString();
    // Each group prints its own components.
    EXPECT_EQ(printed.count(QStringLiteral("Freespink Õie")), 1) << printed.toStdString();
}

} // namespace
} // namespace zq::test
