// The main window's item label commands: "Baasandmed" / "Artiklite
// markeerimislabelid" (a new or an existing label print job), printing a
// job through a label form (class 22) with the remembered choice of form,
// the label forms under "Muud trükivormid", and "Süsteem" / "Lisaseaded" /
// "Artikli EAN-koodi generaator" for the administrator role of a company
// that keeps item barcodes unique.

#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "shell/common/fmeelistused.h"
#include "shell/common/main_client_area.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"
#include "warehouse/items/eangeneraator.h"
#include "warehouse/print/artprnjobprint.h"
#include "warehouse/print/dmartprnjob.h"
#include "warehouse/print/fmartprnjobprinterdata.h"
#include "warehouse/print_ui/fmartprnjobedit.h"
#include "warehouse/shell/fmmainladu.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QVBoxLayout>

namespace zq::warehouse {

using zq::printdata::LabelFormPick;
using zq::printdata::TfmArtPrnJobPrinterData;
using zq::util::_;

namespace {

// The choice among the label forms of both databases, with the preview and
// (for a price list) the hide-zero check boxes.
bool chooseLabelForm(QWidget* owner, TfmArtPrnJobPrinterData& data, LabelFormPick& pick) {
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("fmLabelFormChoice"));
    dialog.setWindowTitle(_("Trükivormi valik"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("lbTrykiVormid"));
    layout->addWidget(list);
    const auto add = [&](zq::db::QueryDataSet& forms, bool central) {
        if (!forms.isActive())
            return;
        for (forms.first(); !forms.eof(); forms.next()) {
            const int id = forms.value(QStringLiteral("VORM_ID")).toInt();
            auto* item = new QListWidgetItem((central ? _("Üldine: ") : _("Firma: ")) +
                                                 forms.value(QStringLiteral("VORM_NIMI")).toString(),
                                             list);
            item->setData(Qt::UserRole, id);
            item->setData(Qt::UserRole + 1, central);
            if (id == pick.choice.formId && central == pick.choice.central)
                list->setCurrentItem(item);
        }
    };
    add(data.quTrykiVormFirma(), false);
    add(data.quTrykiVormKesk(), true);
    if (!list->currentItem() && list->count() > 0)
        list->setCurrentRow(0);
    auto* preview = new QCheckBox(_("Eelvaade"), &dialog);
    preview->setObjectName(QStringLiteral("cbEelvaade"));
    preview->setChecked(pick.preview);
    layout->addWidget(preview);
    auto* hide = new QCheckBox(_("Peida nullhinnaga read"), &dialog);
    hide->setObjectName(QStringLiteral("cbPeidaNullid"));
    hide->setVisible(pick.offerHideZeros);
    hide->setChecked(pick.choice.hideZeros);
    layout->addWidget(hide);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted || !list->currentItem())
        return false;
    pick.choice.formId = list->currentItem()->data(Qt::UserRole).toInt();
    pick.choice.central = list->currentItem()->data(Qt::UserRole + 1).toBool();
    pick.choice.hideZeros = hide->isChecked();
    pick.preview = preview->isChecked();
    return true;
}

} // namespace

// --- label print jobs ----------------------------------------------------------

void TfmMainLadu::addLabelCommands(QMenu* baasandmed) {
    baasandmed->addSeparator();
    QMenu* labels = baasandmed->addMenu(_("Artiklite markeerimislabelid"));
    labels->setObjectName(QStringLiteral("mnuArtPrnJobs"));
    addCommand(labels, _("Uus trükitöö"), "mnuNewArtPrnJob", &TfmMainLadu::mnuNewArtPrnJobClick);
    addCommand(labels, _("Ava trükitöö"), "mnuOpenArtPrnJob", &TfmMainLadu::mnuOpenArtPrnJobClick);
}

zq::printdata::TfmArtPrnJobEdit* TfmMainLadu::NewArtPrnJobWindow(int lDokHeadId, const QString& title,
                                                                 bool newJob, int jobId) {
    if (!m_windowServices || !m_services.mainData || !m_services.mainData->isFirmaOpen())
        return nullptr;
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
    zq::printdata::TdmArtPrnJob jobs(*m_services.mainData, options);
    zq::ui::TfmLihtValikuList list(*m_windowServices, this, &jobs.quArtPrnJob(), _("Artiklite trükitööd"),
                                   QStringLiteral("ART_PRN_JOB_ID"), QStringLiteral("ART_PRN_JOB_TITLE"),
                                   QString(), false, QStringLiteral("ART_PRN_JOB_LIST"));
    if (list.exec() != QDialog::Accepted)
        return;
    const int jobId = list.ResultKey.trimmed().toInt();
    if (jobId > 0 && !FindArtPrnJobWindow(jobId, true))
        NewArtPrnJobWindow(0, QString(), false, jobId);
}

zq::printdata::TfmArtPrnJobEdit* TfmMainLadu::FindArtPrnJobWindow(int jobId, bool bringToFront) {
    for (QMdiSubWindow* sub : m_clientArea->subWindowList()) {
        auto* job = qobject_cast<zq::printdata::TfmArtPrnJobEdit*>(sub->widget());
        if (!job || job->GetJobId() != jobId)
            continue;
        if (bringToFront) {
            if (sub->isMinimized())
                sub->showNormal();
            sub->show();
            m_clientArea->setActiveSubWindow(sub);
        }
        return job;
    }
    return nullptr;
}

bool TfmMainLadu::PrintArtPrnJob(int option, int jobId, int hkId, int lDokHeadId) {
    if (!m_services.mainData || !m_services.mainData->isFirmaOpen())
        return false;
    zq::printdata::ArtPrnJobPrintServices s{*m_services.mainData};
    s.printReport = [this](zq::report::Report& report) {
        const auto pages = report.prepare();
        zq::report::printWithDialog(*pages, this);
    };
    s.showPreview = [this](std::shared_ptr<zq::report::Report> report,
                           std::shared_ptr<TfmArtPrnJobPrinterData>) {
        zq::report::ReportPreview::preview(*report, this);
    };
    s.chooseForm = [this](TfmArtPrnJobPrinterData& printData, LabelFormPick& pick) {
        return chooseLabelForm(this, printData, pick);
    };
    return zq::printdata::PrintArtPrnJob(s, LabelFormChoice, option, jobId, hkId, lDokHeadId);
}

void TfmMainLadu::StartArtPrnJob(int lDokHeadId, const QString& title, zq::db::DataSet& rows) {
    if (zq::printdata::TfmArtPrnJobEdit* window = NewArtPrnJobWindow(lDokHeadId, title, true, 0))
        window->AddFromDataSet(rows);
}

// --- the EAN-13 generator ------------------------------------------------------

void TfmMainLadu::addEanGeneraatorCommands(QMenu* systeem) {
    QMenu* lisaseaded = systeem->findChild<QMenu*>(QStringLiteral("miLisaseaded"));
    if (!lisaseaded) {
        lisaseaded = systeem->addMenu(_("Lisaseaded"));
        lisaseaded->setObjectName(QStringLiteral("miLisaseaded"));
    }
    QMenu* ean = lisaseaded->addMenu(_("Artikli EAN-koodi generaator"));
    ean->setObjectName(QStringLiteral("mnuEANGeneraator"));
    addCommand(ean, _("Seadista"), "MuudaartikliEANkoodigeneraatorilrtust1",
               &TfmMainLadu::MuudaartikliEANkoodigeneraatorilrtust1Click);
    addCommand(ean, _("Genereeri artiklitele EAN-koodid"), "GenereeriilmaEANkooditaartikliteleEANkoodid1",
               &TfmMainLadu::GenereeriilmaEANkooditaartikliteleEANkoodid1Click);
    // The administrator role of a company that keeps barcodes unique and has
    // no contract properties; decided each time the menu opens.
    const auto naita = [this, lisaseaded, ean] {
        zq::ledger::TdmZQMainData* dm = m_services.mainData;
        const bool admin = dm && (dm->IsAdmin() ||
                                  (m_services.preferences && m_services.preferences->Seaded().IsAdminRole()));
        const bool lubatud =
            admin && dm->isFirmaOpen() && dm->HasUniqueJoonKoodIndex() && !dm->HasLepingIse();
        ean->menuAction()->setVisible(lubatud);
        if (lubatud)
            lisaseaded->menuAction()->setVisible(true);
    };
    connect(systeem, &QMenu::aboutToShow, this, naita);
    naita();
}

void TfmMainLadu::MuudaartikliEANkoodigeneraatorilrtust1Click() {
    if (m_ladu)
        SeadistaEANGeneraator(*m_ladu);
}

void TfmMainLadu::GenereeriilmaEANkooditaartikliteleEANkoodid1Click() {
    if (m_ladu)
        GenereeriEANKoodid(*m_ladu, windowTitle());
}

} // namespace zq::warehouse
