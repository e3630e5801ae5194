// The main window's item label commands: "Baasandmed" / "Artiklite
// markeerimislabelid" (a new or an existing label print job), printing a
// job through a label form (class 22) with the remembered choice of form,
// and the label forms under "Muud trükivormid".

#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/print/artprnjobprint.h"
#include "posting/print/dmartprnjob.h"
#include "posting/print/fmartprnjobprinterdata.h"
#include "shell/common/fmeelistused.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"
#include "warehouse/print_ui/fmartprnjobedit.h"
#include "warehouse/print_ui/fmhkirjatrykivalik.h"
#include "warehouse/shell/fmmainladu.h"

#include <QMdiSubWindow>
#include <QMenu>

namespace zq::warehouse {

using zq::printdata::LabelFormPick;
using zq::printdata::TfmArtPrnJobPrinterData;
using zq::util::_;

// --- label print jobs ----------------------------------------------------------

void TfmMainLadu::addLabelCommands(QMenu* baasandmed) {
    baasandmed->addSeparator();
    QMenu* labels = baasandmed->addMenu(_("Artiklite markeerimislabelid"));
    labels->setObjectName(QStringLiteral("mnuArtPrnJobs"));
    addCommand(labels, _("Uus trükitöö"), "mnuNewArtPrnJob", &TfmMainLadu::mnuNewArtPrnJobClick);
    addCommand(labels, _("Ava trükitöö"), "mnuOpenArtPrnJob", &TfmMainLadu::mnuOpenArtPrnJobClick);
}

// Three kinds of call end here: an empty new job (0, no title, true, 0), a stored job (false and
// its id), and a new job for a document (its head id, a title, true, 0). The result is null when
// no company is open, so a caller that goes on to use the window has to test it.
zq::printdata::TfmArtPrnJobEdit* TfmMainLadu::NewArtPrnJobWindow(int lDokHeadId, const QString& title,
                                                                 bool newJob, int jobId) {
    if (!m_windowServices || !m_services.mainData || !m_services.mainData->isFirmaOpen())
        return nullptr;
    // The window prints through this callback, which passes only the job's id and leaves the
    // option and both document ids at 0. It captures the main window, which must therefore outlive
    // the job window.
    auto* window =
        new zq::printdata::TfmArtPrnJobEdit(*m_windowServices, nullptr, lDokHeadId, title, newJob, jobId,
                                            [this](int id) { PrintArtPrnJob(0, id, 0, 0); });
    window->AfterConstruction();
    ShowMDIChild(window);
    return window;
}

void TfmMainLadu::mnuNewArtPrnJobClick() {
    NewArtPrnJobWindow(0, QString(), true, 0);
}

void TfmMainLadu::mnuOpenArtPrnJobClick() {
    if (!m_windowServices || !m_services.mainData || !m_services.mainData->isFirmaOpen())
        return;
    zq::printdata::TdmArtPrnJob::Options options;
    options.open = true;
    // Declared before the pick list, which reads this object's data set, so that the data outlives
    // the list.
    zq::printdata::TdmArtPrnJob jobs(*m_services.mainData, options);
    zq::ui::TfmLihtValikuList list(*m_windowServices, this, &jobs.quArtPrnJob(), _("Artiklite trükitööd"),
                                   QStringLiteral("ART_PRN_JOB_ID"), QStringLiteral("ART_PRN_JOB_TITLE"),
                                   QString(), false, QStringLiteral("ART_PRN_JOB_LIST"));
    if (list.exec() != QDialog::Accepted)
        return;
    // toInt gives 0 for an empty or non-numeric key, and the test below drops it: " 42 " becomes
    // 42, "" becomes 0 and opens nothing.
    const int jobId = list.ResultKey.trimmed().toInt();
    // The search also brings a found window forward, so a job that is already open is shown again
    // and does not get a second window.
    if (jobId > 0 && !FindArtPrnJobWindow(jobId, true))
        NewArtPrnJobWindow(0, QString(), false, jobId);
}

// Goes through the open child windows; those of another type give null in the cast and are passed
// over. With bringToFront false it is a plain lookup that changes nothing on the screen.
zq::printdata::TfmArtPrnJobEdit* TfmMainLadu::FindArtPrnJobWindow(int jobId, bool bringToFront) {
    for (QMdiSubWindow* sub : m_clientArea->subWindowList()) {
        auto* job = qobject_cast<zq::printdata::TfmArtPrnJobEdit*>(sub->widget());
        if (!job || job->GetJobId() != jobId)
            continue;
        if (bringToFront) {
            // Only a minimized window goes back to normal size, so a maximized one keeps its
            // state.
            if (sub->isMinimized())
                sub->showNormal();
            sub->show();
            m_clientArea->setActiveSubWindow(sub);
        }
        return job;
    }
    return nullptr;
}

// Supplies the printing code with what needs a window: the print dialog, the preview and the
// choice of form, with the main window as parent. Without an open company it returns false before
// any of this is set up.
bool TfmMainLadu::PrintArtPrnJob(int option, int jobId, int hkId, int lDokHeadId) {
    if (!m_services.mainData || !m_services.mainData->isFirmaOpen())
        return false;
    zq::printdata::ArtPrnJobPrintServices s{*m_services.mainData};
    s.printReport = [this](zq::report::Report& report) {
        // Printing needs the pages prepared first, while the preview below is given the report
        // itself.
        const auto pages = report.prepare();
        zq::report::printWithDialog(*pages, this);
    };
    s.showPreview = [this](std::shared_ptr<zq::report::Report> report,
                           std::shared_ptr<zq::printdata::TfmBaasPrinterData>) {
        zq::report::ReportPreview::preview(*report, this);
    };
    // The pick is passed by reference, so a choice made in the dialog gets back to the printing
    // code.
    s.chooseForm = [this](zq::printdata::TfmVormiValikPrinterData& printData, LabelFormPick& pick) {
        return zq::printdata::ChooseTrykiVorm(this, printData, pick);
    };
    return zq::printdata::PrintArtPrnJob(s, LabelFormChoice, option, jobId, hkId, lDokHeadId);
}

// The rows are added once the job window is built and shown. If no window could be made, nothing
// is added and the caller is not told.
void TfmMainLadu::StartArtPrnJob(int lDokHeadId, const QString& title, zq::db::DataSet& rows) {
    if (zq::printdata::TfmArtPrnJobEdit* window = NewArtPrnJobWindow(lDokHeadId, title, true, 0))
        window->AddFromDataSet(rows);
}

} // namespace zq::warehouse
