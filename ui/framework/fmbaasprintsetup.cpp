/*
 * Collects the shared print options and opens the printer dialog for a report. That report belongs
 * to the caller's form when Report is set, and otherwise to a form the setup makes from its
 * services. Each showing first brings the controls in line with the current state, so Report
 * should be assigned before the dialog is shown.
 */
#include "ui/framework/fmbaasprintsetup.h"
#include "ui/framework/window_placement.h"

#include "core/util/translation.h"
#include "ui/framework/fmbaasqreport.h"
#include "ui/framework/slot_guard.h"
#include "ui/report/printing.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zq::ui {

using zq::util::_;

TfmBaasPrintSetup::TfmBaasPrintSetup(QWidget* owner, TWindowServices* services)
    : QDialog(owner)
    , m_services(services) {
    setObjectName(QStringLiteral("fmBaasPrintSetup"));
    setWindowTitle(_("Printimise seaded"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    m_top = new QVBoxLayout;
    layout->addLayout(m_top);
    cbArhiiviRtykk = new QCheckBox(_("Arhiivitrükk"), this);
    cbArhiiviRtykk->setObjectName(QStringLiteral("cbArhiiviRtykk"));
    cbSelgitusMitmelReal = new QCheckBox(_("Selgitus mitmerealisena"), this);
    cbSelgitusMitmelReal->setObjectName(QStringLiteral("cbSelgitusMitmelReal"));
    layout->addWidget(cbArhiiviRtykk);
    layout->addWidget(cbSelgitusMitmelReal);
    m_bottom = new QVBoxLayout;
    layout->addLayout(m_bottom);
    auto* buttons = new QHBoxLayout;
    btPrinter = new QPushButton(_("Printer"), this);
    btPrinter->setObjectName(QStringLiteral("btPrinter"));
    btOk = new QPushButton(_("OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    btCancel = new QPushButton(_("Cancel"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    buttons->addWidget(btPrinter);
    buttons->addStretch();
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connectGuarded(cbArhiiviRtykk, &QCheckBox::toggled, this, &TfmBaasPrintSetup::cbArhiiviRtykkClick);
    connectGuarded(btPrinter, &QPushButton::clicked, this, &TfmBaasPrintSetup::btPrinterClick);
}

TfmBaasPrintSetup::~TfmBaasPrintSetup() = default;

bool TfmBaasPrintSetup::selgitusMitmelReal() const {
    return cbSelgitusMitmelReal->isChecked();
}

bool TfmBaasPrintSetup::arhiiviTrykk() const {
    return cbArhiiviRtykk->isChecked();
}

// Report is checked on each call, so a form assigned later takes precedence over one already made
// here. The pointer leads into a member of that form and is valid only as long as the form lives.
zq::report::Report* TfmBaasPrintSetup::GetQuickRep() {
    if (Report)
        return &Report->QuickRep1;
    if (!m_ownReport && m_services)
        m_ownReport = std::make_unique<TfmBaasQReport>(*m_services);
    return m_ownReport ? &m_ownReport->QuickRep1 : nullptr;
}

// Reads the check box instead of taking the signal's argument, so FormShow can call it too.
// Disabling does not untick: selgitusMitmelReal can still return true while the archive print is
// on.
void TfmBaasPrintSetup::cbArhiiviRtykkClick() {
    cbSelgitusMitmelReal->setEnabled(!cbArhiiviRtykk->isChecked());
}

void TfmBaasPrintSetup::btPrinterClick() {
    if (zq::report::Report* report = GetQuickRep())
        zq::report::PrinterSetup(*report, this);
}

// The toggled signal comes only on a change, so the enabled state is set here for the first
// showing. Asking for the report already creates the setup's own form when services exist and the
// caller gave none.
void TfmBaasPrintSetup::FormShow() {
    cbArhiiviRtykkClick();
    btPrinter->setVisible(GetQuickRep() != nullptr);
}

void TfmBaasPrintSetup::showEvent(QShowEvent* event) {
    runGuarded([this] { FormShow(); });
    PlaceNewWindow(this);
    QDialog::showEvent(event);
}

} // namespace zq::ui
