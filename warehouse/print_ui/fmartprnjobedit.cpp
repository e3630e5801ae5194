/*
 * Edits one label print job: the head through bound edits, the items in a grid with a navigator,
 * both fed by the data sets of the job module made in the constructor. SaveData and CancelData let
 * the base form deal with the rows first and then commit or roll back the module's transaction,
 * which stays open for further work. Printing and marking as printed both go through SaveData, so
 * they act on a stored job. The window does not print by itself but calls the PrintJob function it
 * was given.
 */
#include "warehouse/print_ui/fmartprnjobedit.h"
#include "ui/framework/lookup_kinds.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "posting/print/dmartprnjob.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zq::warehouse::print {

using zq::util::_;

namespace {

// Turns the pointer into the reference the job module needs; with no company open the exception
// ends the window's constructor.
zq::maindata::TdmMainData& mainDataOf(zq::ui::TWindowServices& services) {
    if (!services.dmMainData)
        throw zq::util::EZQError(_("Firma ei ole avatud"));
    return *services.dmMainData;
}

} // namespace

TfmArtPrnJobEdit::TfmArtPrnJobEdit(zq::ui::TWindowServices& services, QWidget* owner, int lDokHeadId,
                                   const QString& title, bool newJob, int jobId, PrintJob printJob)
    : TfmDataEditForm(owner)
    , m_services(services)
    , m_printJob(std::move(printJob))
    , m_newJob(newJob) {
    setObjectName(QStringLiteral("fmArtPrnJobEdit"));
    setWindowTitle(_("Artiklite trükitöö"));
    posting::print::TdmArtPrnJob::Options options;
    options.open = true;
    options.lDokHeadId = lDokHeadId;
    options.title = title;
    options.newJob = newJob;
    options.jobId = jobId;
    // The module has to exist before the data sources and the layout, which take its data sets by
    // address.
    m_job = std::make_unique<posting::print::TdmArtPrnJob>(mainDataOf(services), options);
    MainDataSource->setDataSet(&m_job->quArtPrnJob());
    dsArtPrnJobItems = new zq::db::DataSource(&m_job->quArtPrnJobItems(), this);
    dsArtPrnJobItems->setObjectName(QStringLiteral("dsArtPrnJobItems"));
    IsNewRecord = newJob;
    // The window must survive a save, because both print buttons save first and then go on working
    // with the job.
    SetCloseOnSave(false);
    buildLayout();
}

// m_job is a member and is destroyed before the child widgets, which QObject deletes last; without
// this the grid's model would outlive its rows.
TfmArtPrnJobEdit::~TfmArtPrnJobEdit() {
    // The grid lets go of the rows before the module closes them.
    if (dbgrArtPrnJobItems)
        dbgrArtPrnJobItems->setModel(nullptr);
}

void TfmArtPrnJobEdit::buildLayout() {
    auto* layout = new QVBoxLayout(Panel1);
    auto* form = new QFormLayout;
    // Takes the member pointer by reference, so one call makes the edit, stores it in the member
    // and binds it to the head's field.
    const auto edit = [&](QLineEdit*& e, const char* name, const QString& caption, const char* field,
                          bool readOnly) {
        e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        form->addRow(caption, e);
        m_controls.bind(e, MainDataSource, QString::fromLatin1(field));
    };
    edit(dbedART_PRN_JOB_TITLE, "dbedART_PRN_JOB_TITLE", _("Kirjeldus:"), "ART_PRN_JOB_TITLE", false);
    edit(dbtxtMADE, "dbtxtMADE", _("Koostatud:"), "MADE", true);
    edit(dbtxtMADE_BY, "dbtxtMADE_BY", _("Koostaja:"), "MADE_BY", true);
    edit(dbtxtPRINTED, "dbtxtPRINTED", _("Trükitud:"), "PRINTED", true);
    layout->addLayout(form);

    zq::db::QueryDataSet& items = m_job->quArtPrnJobItems();
    dbgrArtPrnJobItems = new QTableView(Panel1);
    dbgrArtPrnJobItems->setObjectName(QStringLiteral("dbgrArtPrnJobItems"));
    m_itemsModel = new zq::db::DataSetModel(&items, dbgrArtPrnJobItems);
    dbgrArtPrnJobItems->setModel(m_itemsModel);
    dbgrArtPrnJobItems->setItemDelegate(new zq::db::FieldItemDelegate(dbgrArtPrnJobItems));
    dbgrArtPrnJobItems->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(dbgrArtPrnJobItems, 1);

    auto* row = new QHBoxLayout;
    navArtPrnJobItems = new zq::db::THDBNavigator(Panel1);
    navArtPrnJobItems->setObjectName(QStringLiteral("navArtPrnJobItems"));
    navArtPrnJobItems->setDataSource(dsArtPrnJobItems);
    // Rows are chosen in the grid itself, so the moving buttons are left out and the navigator
    // serves for changing rows.
    for (auto b : {zq::db::TNavigateBtn::nbFirst, zq::db::TNavigateBtn::nbPrior, zq::db::TNavigateBtn::nbNext,
                   zq::db::TNavigateBtn::nbLast})
        navArtPrnJobItems->setButtonVisible(b, false);
    row->addWidget(navArtPrnJobItems);
    btArtValik = new QToolButton(Panel1);
    btArtValik->setObjectName(QStringLiteral("btArtValik"));
    btArtValik->setText(QStringLiteral("..."));
    btArtValik->setToolTip(_("Vali artikkel"));
    row->addWidget(btArtValik);
    row->addStretch();
    btPrint = new QPushButton(_("Trüki"), Panel1);
    btPrint->setObjectName(QStringLiteral("btPrint"));
    btPrint->setToolTip(_("Väljatrükk"));
    btMargiTrykitud = new QPushButton(_("Märgi trükitud"), Panel1);
    btMargiTrykitud->setObjectName(QStringLiteral("btMargiTrykitud"));
    row->addWidget(btPrint);
    row->addWidget(btMargiTrykitud);
    layout->addLayout(row);

    btKustuta->setVisible(true);
    zq::ui::connectGuarded(btPrint, &QPushButton::clicked, this, &TfmArtPrnJobEdit::btPrintClick);
    zq::ui::connectGuarded(btMargiTrykitud, &QPushButton::clicked, this,
                           &TfmArtPrnJobEdit::btMargiTrykitudClick);
    zq::ui::connectGuarded(btArtValik, &QToolButton::clicked, this,
                           &TfmArtPrnJobEdit::dbgrArtPrnJobItemsEditButtonClick);
    resize(560, 480);
}

int TfmArtPrnJobEdit::GetJobId() const {
    return m_job->GetJobId();
}

void TfmArtPrnJobEdit::AddFromDataSet(zq::db::DataSet& rows) {
    m_job->AddFromDataSet(rows);
}

// The order matters: the base form saves the rows, then the module commits and keeps its
// transaction. An exception in either step leaves m_newJob true, so CancelData still treats the
// job as never saved.
void TfmArtPrnJobEdit::SaveData() {
    TfmDataEditForm::SaveData();
    m_job->commitRetaining();
    m_newJob = false;
}

// Pending edits are dropped by the base form before the rollback. For example, a new job with id 0
// may close on cancel, while one already saved has m_newJob false, so changed() alone decides that
// the window stays.
void TfmArtPrnJobEdit::CancelData() {
    TfmDataEditForm::CancelData();
    m_job->rollbackRetaining();
    // What was saved meanwhile stays: the window then stays open to show it,
    // unless it was opened for a new job that was never saved.
    if (m_job->changed() && !(m_newJob && GetJobId() == 0))
        CloseOnCancel = false;
}

// Saving first makes the labels match what is on the screen. If the save throws, nothing is
// printed, and an id of 0 means there is no job to print.
void TfmArtPrnJobEdit::btPrintClick() {
    SaveData();
    if (m_printJob && GetJobId() > 0)
        m_printJob(GetJobId());
}

// The job is saved before the mark is set; a failed save throws and leaves the job unmarked.
void TfmArtPrnJobEdit::btMargiTrykitudClick() {
    SaveData();
    m_job->SetPrinted(true);
}

void TfmArtPrnJobEdit::dbgrArtPrnJobItemsEditButtonClick() {
    if (!m_services.dmOtsija)
        return;
    zq::ui::LookupRequest request;
    request.kind = zq::ui::lookup_kind::Artikkel;
    request.forceList = true;
    // The lookup works in the job's own transaction, so it sees the same state of the data as this
    // window.
    request.transaction = &m_job->transaction();
    // An empty answer means no item was chosen, and the current row is left untouched.
    const QString artId = m_services.dmOtsija->LookupByKind(request).trimmed();
    if (artId.isEmpty())
        return;
    zq::db::QueryDataSet& items = m_job->quArtPrnJobItems();
    // A row already being entered is kept, with whatever was typed in it. Otherwise an empty list
    // gets a new row, and a filled one has its current row changed, not a further one added.
    if (!items.isEditing())
        items.isEmpty() ? items.append() : items.edit();
    // Id and name are set together so that they cannot disagree; the row is not posted here and
    // remains in editing.
    items.setValue(QStringLiteral("ART_ID"), artId);
    items.setValue(QStringLiteral("ART_NIMI"), request.name);
}

} // namespace zq::warehouse::print
