/*
 * Runs the modal choice of a price-list print form and hangs it, with printing and preview, on a
 * print job. The dialog shows two form lists, central and company, that belong to the caller;
 * selecting a row in a grid moves that list's own current row, and OK reads the form's id from
 * there. ChooseTrykiVorm carries a pick into the dialog and, after OK, back out. The job class
 * passes its owner window to the dialogs and the preview, so the window must outlive the job's
 * calls.
 */
#include "warehouse/print_ui/fmhkirjatrykivalik.h"

#include "core/db/dataset.h"
#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "posting/print/artprnjobprint.h"
#include "posting/print/fmhkiriprinterdata.h"
#include "ui/framework/slot_guard.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::warehouse::print {

namespace {

// A closed list counts as having no rows, so the dialog can be built over lists that were not
// opened.
bool hasRows(zq::db::DataSet& ds) {
    return ds.isActive() && !ds.isEmpty();
}

} // namespace

TfmHKirjaTrykiValik::TfmHKirjaTrykiValik(QWidget* owner, bool preferYldine, int vormId,
                                         std::function<void()> printerSetup, zq::db::DataSet& firma,
                                         zq::db::DataSet& kesk)
    : QDialog(owner)
    , m_firma(firma)
    , m_kesk(kesk) {
    setObjectName(QStringLiteral("fmHKirjaTrykiValik"));
    setWindowTitle(_("Hinnakirja trükivormi valik"));
    auto* layout = new QVBoxLayout(this);
    pcVormid = new QTabWidget(this);
    pcVormid->setObjectName(QStringLiteral("pcVormid"));
    // The order of the two tabs is fixed: index 0 is the central list and 1 the company's. The
    // constructor's last step and TakeChoice both rely on it.
    pcVormid->addTab(grid("gridYldine", kesk, m_keskModel), _("&Üldine"));
    pcVormid->addTab(grid("gridFirma", firma, m_firmaModel), _("&Firma"));
    layout->addWidget(pcVormid, 1);
    auto* row = new QHBoxLayout;
    cbEelvaade = new QCheckBox(_("&Eelvaatega"), this);
    cbEelvaade->setObjectName(QStringLiteral("cbEelvaade"));
    cbEelvaade->setChecked(true);
    cbPeidaTyhjad = new QCheckBox(_("Peida tühjad read"), this);
    cbPeidaTyhjad->setObjectName(QStringLiteral("cbPeidaTyhjad"));
    btPrinter = new QPushButton(_("Printer"), this);
    btPrinter->setObjectName(QStringLiteral("btPrinter"));
    btPrinter->setVisible(bool(printerSetup));
    auto* btOk = new QPushButton(_("&OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    auto* btCancel = new QPushButton(_("&Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    row->addWidget(cbEelvaade);
    row->addWidget(cbPeidaTyhjad);
    row->addStretch();
    row->addWidget(btPrinter);
    row->addWidget(btOk);
    row->addWidget(btCancel);
    layout->addLayout(row);
    zq::ui::connectGuarded(btOk, &QPushButton::clicked, this, &TfmHKirjaTrykiValik::TakeChoice);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The setup function is copied into the handler, so the caller's own copy need not outlive the
    // constructor. Without one the button stays hidden and unconnected.
    if (printerSetup)
        zq::ui::connectGuarded(btPrinter, &QPushButton::clicked, this, [printerSetup] { printerSetup(); });

    // The tab: without a remembered form the company's when it has forms;
    // with one, the general tab when the company has none (the form is then
    // dropped), else the one the preference names, standing on the form.
    bool yldine = false;
    // With vormId 0 and company rows present the company tab opens; with vormId 0 and no company
    // rows the general one does.
    if (vormId <= 0) {
        yldine = !hasRows(firma);
    } else if (!preferYldine && !hasRows(firma)) {
        yldine = true;
    } else {
        // A central preference holds even when the central list is empty; OK then answers with the
        // empty-list message. The tab follows the preference whether or not locate finds the form.
        yldine = preferYldine;
        zq::db::DataSet& list = yldine ? kesk : firma;
        if (list.isActive())
            list.locate(QStringLiteral("VORM_ID"), vormId);
    }
    pcVormid->setCurrentIndex(yldine ? 0 : 1);
    resize(460, 360);
}

TfmHKirjaTrykiValik::~TfmHKirjaTrykiValik() = default;

// Builds one tab's grid and hands the model back through the reference parameter. A closed list
// still gets a grid, but its fields are left alone, as is the selection.
QTableView* TfmHKirjaTrykiValik::grid(const char* name, zq::db::DataSet& list, zq::db::DataSetModel*& model) {
    auto* view = new QTableView(this);
    view->setObjectName(QString::fromLatin1(name));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setStretchLastSection(true);
    if (list.isActive()) {
        // Visibility and caption are set on the list's fields, not on the view, so they must be in
        // place on the shared list rather than per grid.
        for (zq::db::Field* f : list.fieldList())
            f->setVisible(f->fieldName() == QStringLiteral("VORM_NIMI"));
        list.fieldByName(QStringLiteral("VORM_NIMI")).setDisplayLabel(_("Vormi nimi"));
    }
    // The view is the model's parent and deletes it; the dialog's model pointers own nothing.
    model = new zq::db::DataSetModel(&list, view);
    view->setModel(model);
    zq::db::DataSetModel* m = model;
    // The grid's row is the list's current row, which the print takes.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [m](const QModelIndex& current) {
                if (current.isValid())
                    m->setCurrentRow(current.row());
            });
    // Selecting after the handler is connected is harmless: the row chosen is the one the list
    // already stands on.
    if (list.isActive() && !list.isEmpty())
        view->selectRow(list.currentRow());
    zq::ui::connectGuarded(view, &QTableView::doubleClicked, this, &TfmHKirjaTrykiValik::TakeChoice);
    return view;
}

bool TfmHKirjaTrykiValik::Eelvaade() const {
    return cbEelvaade->isChecked();
}

bool TfmHKirjaTrykiValik::PeidaTyhjad() const {
    return cbPeidaTyhjad->isChecked();
}

void TfmHKirjaTrykiValik::SetEelvaade(bool on) {
    cbEelvaade->setChecked(on);
}

void TfmHKirjaTrykiValik::SetPeidaTyhjad(bool on, bool visible) {
    cbPeidaTyhjad->setChecked(on);
    cbPeidaTyhjad->setVisible(visible);
}

// YldineValitud is set before the check for rows, so it can change while the dialog stays open.
// Read it, like VormId, only after the dialog was accepted.
void TfmHKirjaTrykiValik::TakeChoice() {
    YldineValitud = pcVormid->currentIndex() == 0;
    zq::db::DataSet& list = YldineValitud ? m_kesk : m_firma;
    if (!hasRows(list)) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, _("Valik on tühi"), _("Viga"));
        return;
    }
    VormId = list.value(QStringLiteral("VORM_ID")).toInt();
    accept();
}

// No printer setup is passed, so the "Printer" button is not shown. On Cancel the pick keeps what
// it came with, because it is written only after acceptance.
bool ChooseTrykiVorm(QWidget* owner, posting::print::TfmVormiValikPrinterData& data,
                     posting::print::LabelFormPick& pick) {
    TfmHKirjaTrykiValik dialog(owner, pick.choice.central, pick.choice.formId, {}, data.quTrykiVormFirma(),
                               data.quTrykiVormKesk());
    dialog.SetEelvaade(pick.preview);
    dialog.SetPeidaTyhjad(pick.choice.hideZeros, pick.offerHideZeros);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    pick.choice.central = dialog.YldineValitud;
    pick.choice.formId = dialog.VormId;
    // When the hide-zeros box is not offered it is hidden but still set, so the pick gets its own
    // value back unchanged.
    pick.choice.hideZeros = dialog.PeidaTyhjad();
    pick.preview = dialog.Eelvaade();
    return true;
}

// The pages are prepared before the printer dialog is called, and are held here until that call
// returns.
void TOwnerArtPrnJobAken::printReport(zq::report::Report& report) {
    const auto pages = report.prepare();
    zq::report::printWithDialog(*pages, m_owner);
}

void TOwnerArtPrnJobAken::showPreview(std::shared_ptr<zq::report::Report> report,
                                      std::shared_ptr<printdata::TfmBaasPrinterData>) {
    zq::report::ReportPreview::preview(*report, m_owner);
}

bool TOwnerArtPrnJobAken::chooseForm(posting::print::TfmVormiValikPrinterData& data,
                                     posting::print::LabelFormPick& pick) {
    return ChooseTrykiVorm(m_owner, data, pick);
}

} // namespace zq::warehouse::print
