/*
 * Asks for confirmation before a printout: OK and Loobu end the dialog as accepted or rejected,
 * and Printer opens the printer set-up of the report behind PrintReport. The caller sets that
 * pointer after construction, so the constructor must not use it, and both methods that read it
 * check it for null first.
 */
#include "warehouse/reports_ui/fmlaruprintsetup.h"

#include "ui/framework/fmbaasqreport.h"
#include "ui/framework/slot_guard.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace zq::reports {

TfmLAruPrintSetup::TfmLAruPrintSetup(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("fmLAruPrintSetup"));
    setWindowTitle(QStringLiteral("Printimise seaded"));
    auto* row = new QHBoxLayout(this);
    btPrinter = new QPushButton(QStringLiteral("Printer"), this);
    btPrinter->setObjectName(QStringLiteral("btPrinter"));
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("BitBtn1"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Loobu"), this);
    cancelButton->setObjectName(QStringLiteral("BitBtn2"));
    row->addWidget(btPrinter);
    row->addStretch();
    row->addWidget(okButton);
    row->addWidget(cancelButton);
    zq::ui::connectGuarded(okButton, &QPushButton::clicked, this, [this] { accept(); });
    zq::ui::connectGuarded(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
    zq::ui::connectGuarded(btPrinter, &QPushButton::clicked, this, [this] { btPrinterClick(); });
}

// The address lies inside the report that PrintReport points to, so it must not be kept after that
// report is deleted.
zq::report::Report* TfmLAruPrintSetup::GetQuickRep() const {
    return PrintReport ? &PrintReport->QuickRep1 : nullptr;
}

void TfmLAruPrintSetup::btPrinterClick() {
    if (PrintReport)
        PrintReport->PrinterSetup(this);
}

} // namespace zq::reports
