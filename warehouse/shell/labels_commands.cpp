// The item label print jobs under "Baasandmed" / "Artiklite
// markeerimislabelid" and their printing through a label form (class 22)
// with the remembered choice of form.

#include "warehouse/shell/labels_commands.h"

#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/print/dmartprnjob.h"
#include "posting/print/fmartprnjobprinterdata.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/window_services.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"
#include "warehouse/print_ui/fmartprnjobedit.h"
#include "warehouse/print_ui/fmhkirjatrykivalik.h"
#include "warehouse/shell/main_ladu_window.h"

#include <QMdiSubWindow>
#include <QMenu>

namespace zq::warehouse::shell {

using zq::posting::print::LabelFormPick;
using zq::util::_;

// Appends to the end of the given menu, after a separator, so the place of the submenu depends on
// when this is called.
void TLabelCommands::addLabelCommands(QMenu* baasandmed) {
    baasandmed->addSeparator();
    QMenu* labels = baasandmed->addMenu(_("Artiklite markeerimislabelid"));
    labels->setObjectName(QStringLiteral("mnuArtPrnJobs"));
    addMenuCommand(labels, _("Uus trükitöö"), "mnuNewArtPrnJob", m_main.dialogOwner(), *this,
                   &TLabelCommands::mnuNewArtPrnJobClick);
    addMenuCommand(labels, _("Ava trükitöö"), "mnuOpenArtPrnJob", m_main.dialogOwner(), *this,
                   &TLabelCommands::mnuOpenArtPrnJobClick);
}

// A form id that is not central is forgotten when a company opens, since it need not mean the same
// form there; a central choice is kept from company to company.
void TLabelCommands::companyOpened() {
    if (!LabelFormChoice.central)
        LabelFormChoice.formId = 0;
}

bool TLabelCommands::companyOpen() const {
    return m_main.mainData() && m_main.mainData()->isFirmaOpen();
}

// Makes and shows the window for a new or an existing job. Returns null without a company, so
// callers must check the result before using it.
zq::warehouse::print::TfmArtPrnJobEdit*
TLabelCommands::NewArtPrnJobWindow(int lDokHeadId, const QString& title, bool newJob, int jobId) {
    if (!m_main.windowServices() || !companyOpen())
        return nullptr;
    auto* window = new zq::warehouse::print::TfmArtPrnJobEdit(
        *m_main.windowServices(), nullptr, lDokHeadId, title, newJob, jobId,
        [this](int id) { PrintArtPrnJob(0, id, 0, 0); });
    window->AfterConstruction();
    m_main.showMDIChild(window);
    return window;
}

void TLabelCommands::mnuNewArtPrnJobClick() {
    NewArtPrnJobWindow(0, QString(), true, 0);
}

void TLabelCommands::mnuOpenArtPrnJobClick() {
    if (!m_main.windowServices() || !companyOpen())
        return;
    zq::posting::print::TdmArtPrnJob::Options options;
    options.open = true;
    // The list below works directly on this object's data set, so it is declared first and
    // destroyed last.
    zq::posting::print::TdmArtPrnJob jobs(*m_main.mainData(), options);
    zq::ui::TfmLihtValikuList list(*m_main.windowServices(), m_main.dialogOwner(), &jobs.quArtPrnJob(),
                                   _("Artiklite trükitööd"), QStringLiteral("ART_PRN_JOB_ID"),
                                   QStringLiteral("ART_PRN_JOB_TITLE"), QString(), false,
                                   QStringLiteral("ART_PRN_JOB_LIST"));
    if (list.exec() != QDialog::Accepted)
        return;
    // An empty or non-numeric key turns into 0 and opens nothing.
    const int jobId = list.ResultKey.trimmed().toInt();
    // The search for an open window also raises it, so a job already on screen is not opened a
    // second time.
    if (jobId > 0 && !FindArtPrnJobWindow(jobId, true))
        NewArtPrnJobWindow(0, QString(), false, jobId);
}

// Compares the job id each window reports at this moment, and skips MDI windows of other kinds.
// Null when no window has the job.
zq::warehouse::print::TfmArtPrnJobEdit* TLabelCommands::FindArtPrnJobWindow(int jobId, bool bringToFront) {
    zq::shell::TMainClientArea& area = m_main.clientArea();
    for (QMdiSubWindow* sub : area.subWindowList()) {
        auto* job = qobject_cast<zq::warehouse::print::TfmArtPrnJobEdit*>(sub->widget());
        if (!job || job->GetJobId() != jobId)
            continue;
        if (bringToFront) {
            raiseSubWindow(*sub);
        }
        return job;
    }
    return nullptr;
}

// The result holds a pointer to aken, so aken must live until the printing is over. Main data is
// dereferenced unchecked; both callers test companyOpen first.
zq::posting::print::ArtPrnJobPrintServices
TLabelCommands::printServices(zq::posting::print::TArtPrnJobAken& aken) {
    zq::posting::print::ArtPrnJobPrintServices s{*m_main.mainData()};
    s.aken = &aken;
    return s;
}

// False when no company is open, otherwise the result of the print call. The form choice is handed
// over from the member, so label jobs share one choice.
bool TLabelCommands::PrintArtPrnJob(int option, int jobId, int hkId, int lDokHeadId) {
    if (!companyOpen())
        return false;
    // The printer dialog, the preview and the form choice over the main window.
    zq::warehouse::print::TOwnerArtPrnJobAken aken(m_main.dialogOwner());
    return zq::posting::print::PrintArtPrnJob(printServices(aken), LabelFormChoice, option, jobId, hkId,
                                              lDokHeadId);
}

bool TLabelCommands::PrintPartEriHinnad(QWidget* owner, int partId) {
    if (!companyOpen())
        return false;
    // The dialogs belong to the caller's window when it gives one, otherwise to the main window.
    zq::warehouse::print::TOwnerArtPrnJobAken aken(owner ? owner : m_main.dialogOwner());
    return zq::posting::print::PrintPartEriHinnad(printServices(aken), partId);
}

// Opens a new job for the document and puts the rows into it. Without a company there is no
// window, and the rows are left untouched.
void TLabelCommands::StartArtPrnJob(int lDokHeadId, const QString& title, zq::db::DataSet& rows) {
    if (zq::warehouse::print::TfmArtPrnJobEdit* window = NewArtPrnJobWindow(lDokHeadId, title, true, 0))
        window->AddFromDataSet(rows);
}

} // namespace zq::warehouse::shell
