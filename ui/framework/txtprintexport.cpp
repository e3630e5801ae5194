#include "ui/framework/txtprintexport.h"

#include "core/db/dataset.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/fmsimpledynqreport.h"
#include "ui/framework/print_or_preview.h"
#include "ui/framework/slot_guard.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>

using namespace zq::util;

namespace zq::ui {

using zq::db::DataSet;

namespace {

// The positions in the dataset's field list of the chosen columns of one
// level, in the order of the dialog's list; columns whose field the dataset
// does not have are passed over.
QList<int> chosenFieldIndexes(const TxtExportSetupLists& lists, int level, const DataSet& dataSet) {
    QList<int> indexes;
    for (const TxtExportColumnLine& line : lists.lines) {
        if (!line.info || line.info->Level != level || !line.checked || !line.enabled)
            continue;
        const zq::db::Field* field = dataSet.findField(line.info->FieldName);
        if (!field)
            continue;
        for (int i = 0; i < dataSet.fieldCount(); ++i) {
            if (dataSet.field(i) == field) {
                indexes.append(i);
                break;
            }
        }
    }
    return indexes;
}

bool anyGroupChecked(const TxtExportSetupLists& lists) {
    return std::any_of(lists.groups.cbegin(), lists.groups.cend(),
                       [](const TxtExportGroupItem& g) { return g.checked; });
}

} // namespace

// --- the setup dialog --------------------------------------------------------------

TfmTxtPrintExportSetup::TfmTxtPrintExportSetup(QWidget* owner)
    : TfmBaasTxtExportSetup(owner) {
    setObjectName(QStringLiteral("fmTxtPrintExportSetup"));
    setWindowTitle(QStringLiteral("Väljatrüki seadistused"));
    // The print has no destination to choose.
    Panel2->hide();
    btPrinter = new QPushButton(QStringLiteral("Printer"), panButtons);
    btPrinter->setObjectName(QStringLiteral("btPrinter"));
    static_cast<QHBoxLayout*>(panButtons->layout())->insertWidget(0, btPrinter);
    zq::ui::connectGuarded(btPrinter, &QPushButton::clicked, this, &TfmTxtPrintExportSetup::btPrinterClick);
    Loaded();
}

TfmTxtPrintExportSetup::~TfmTxtPrintExportSetup() = default;

void TfmTxtPrintExportSetup::setReport(TfmBaasQReport* report) {
    m_report = report;
    btPrinter->setVisible(report != nullptr);
}

void TfmTxtPrintExportSetup::showEvent(QShowEvent* event) {
    TfmBaasTxtExportSetup::showEvent(event);
    btPrinter->setVisible(!m_report.isNull());
}

void TfmTxtPrintExportSetup::btPrinterClick() {
    if (m_report)
        m_report->PrinterSetup(this);
}

// --- the module --------------------------------------------------------------------

TdmTxtPrintExport::TdmTxtPrintExport(TWindowServices& services, QObject* parent)
    : TdmBaasTxtExport(parent)
    , m_services(services) {
    setObjectName(QStringLiteral("dmTxtPrintExport"));
}

TdmTxtPrintExport::~TdmTxtPrintExport() = default;

TfmBaasTxtExportSetup* TdmTxtPrintExport::CreateSetupDialog() {
    return new TfmTxtPrintExportSetup(nullptr);
}

void TdmTxtPrintExport::BeforeSetupDialog() {
    m_report = std::make_unique<TfmSimpleDynQReport>(m_services);
    if (auto* dialog = qobject_cast<TfmTxtPrintExportSetup*>(setupDialog()))
        dialog->setReport(m_report.get());
}

void TdmTxtPrintExport::AfterSetupDialog(bool confirmed) {
    if (!confirmed)
        m_report.reset();
}

// Levels run from the master of the highest checked group (when the list
// has one) down to the deepest checked group. The highest checked group's
// level drives the report; a master above it prints its current record once
// as a heading. Levels inside the checked range always take part, without
// columns when none of theirs is chosen, so that their detail rows follow.
void TdmTxtPrintExport::buildLevels(TfmSimpleDynQReport& report) const {
    const int n = Entries().count();
    const TxtExportSetupLists& lists = setupDialog()->Lists();
    int low = n - 1;
    int top = n - 1;
    // With no group checked only the top level's columns can be chosen.
    if (anyGroupChecked(lists))
        std::tie(low, top) = CheckedLevels();
    const int start = top < n - 1 ? top + 1 : top;
    bool master = true;
    for (int level = start; level >= low; --level) {
        DataSet* dataSet = Entries().at(level).dataSet;
        if (!dataSet)
            continue;
        const QList<int> indexes = chosenFieldIndexes(lists, level, *dataSet);
        if (indexes.isEmpty() && level > top)
            continue;
        const int count = indexes.isEmpty() ? -1 : int(indexes.size());
        if (master)
            report.SetMasterData(dataSet, indexes, count, level == top, false, true, false);
        else
            report.AddDetailData(dataSet, indexes, count, true);
        master = false;
    }
}

void TdmTxtPrintExport::DoExport() {
    if (!m_report || !setupDialog())
        return;
    QString title = ReportTitle;
    if (title.isEmpty() && boundForm())
        title = boundForm()->windowTitle();
    m_report->QuickRep1.setTitle(title);
    m_report->qrlAruParams->setCaption(ReportSubTitle);
    buildLevels(*m_report);
    getUserDialogs().setScreenCursor(CursorShape::Default);
    if (m_buildOnly)
        return;
    // The report goes when this ends, also when printing fails.
    const std::unique_ptr<TfmSimpleDynQReport> report = std::move(m_report);
    // The preview opens over the window that asked for it.
    const auto preview = [this, &report] {
        QWidget* form = boundForm();
        zq::report::ReportPreview::preview(report->QuickRep1, form ? form->window() : nullptr);
    };
    if (m_preview)
        preview();
    else if (ReadyToPrint(report->QuickRep1, preview))
        zq::report::PrintReport(report->QuickRep1);
}

void TdmTxtPrintExport::run(bool preview, bool buildOnly) {
    m_preview = preview;
    m_buildOnly = buildOnly;
    m_report.reset();
    try {
        Execute();
    } catch (...) {
        m_report.reset();
        throw;
    }
    if (auto* dialog = qobject_cast<TfmTxtPrintExportSetup*>(setupDialog()))
        dialog->setReport(nullptr);
    if (!buildOnly)
        m_report.reset();
}

void TdmTxtPrintExport::Print() {
    run(false, false);
}

void TdmTxtPrintExport::Preview() {
    run(true, false);
}

std::unique_ptr<TfmSimpleDynQReport> TdmTxtPrintExport::BuildReport() {
    run(false, true);
    m_buildOnly = false;
    return std::move(m_report);
}

// --- the program's output modules --------------------------------------------------

TTxtOutputModules::TTxtOutputModules(TWindowServices& services)
    : m_services(services) {
    services.txtOutputs = this;
}

TTxtOutputModules::~TTxtOutputModules() {
    if (m_services.txtOutputs == this)
        m_services.txtOutputs = nullptr;
    // The modules own their setup dialogs: they go while the GUI is still up.
    for (auto it = m_made.rbegin(); it != m_made.rend(); ++it)
        delete it->data();
}

TdmTxtExport* TTxtOutputModules::TxtExport(bool create) {
    if (!dmTxtExport && create) {
        dmTxtExport = new TdmTxtExport();
        m_made.emplace_back(dmTxtExport.data());
    }
    return dmTxtExport.data();
}

TdmTxtPrintExport* TTxtOutputModules::txtPrintExport(bool create) {
    if (!dmTxtPrintExport && create) {
        dmTxtPrintExport = new TdmTxtPrintExport(m_services);
        m_made.emplace_back(dmTxtPrintExport.data());
    }
    return dmTxtPrintExport.data();
}

} // namespace zq::ui
