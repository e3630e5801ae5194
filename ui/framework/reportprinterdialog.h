#pragma once

#include "ui/report/units.h"

#include <QObject>
#include <QString>

class QPrinter;
class QWidget;

namespace zq::ui {

// The printer settings of the designed print forms: the printer, the number
// of copies and the orientation with which the print-form runtime prints its
// next form. The print-data modules hold one; the copy-count dialog opens its
// printer set-up. The settings live only as long as the object (they are
// neither saved nor loaded).
class TReportPrinterDialog : public QObject {
    Q_OBJECT
public:
    explicit TReportPrinterDialog(QObject* owner = nullptr);
    ~TReportPrinterDialog() override;

    // Empty: the system's default printer.
    QString PrinterName;
    int Copies = 1;
    zq::report::Orientation PageOrientation = zq::report::Orientation::Portrait;

    // The system's print dialog over these settings; OK keeps the choice.
    // False when cancelled.
    bool PrinterSetup(QWidget* parent);

    // A printer set up with these settings.
    void ApplyTo(QPrinter& printer) const;
};

} // namespace zq::ui
