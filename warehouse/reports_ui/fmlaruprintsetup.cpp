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
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Loobu"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    row->addWidget(btPrinter);
    row->addStretch();
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn2);
    zq::ui::connectGuarded(BitBtn1, &QPushButton::clicked, this, [this] { accept(); });
    zq::ui::connectGuarded(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    zq::ui::connectGuarded(btPrinter, &QPushButton::clicked, this, [this] { btPrinterClick(); });
}

zq::report::Report* TfmLAruPrintSetup::GetQuickRep() const {
    return PrintReport ? &PrintReport->QuickRep1 : nullptr;
}

void TfmLAruPrintSetup::btPrinterClick() {
    if (PrintReport)
        PrintReport->PrinterSetup(this);
}

} // namespace zq::reports
