#pragma once

// The output of a payroll document window (a calculation card, a payroll
// order): printed, previewed or saved as a PDF file by the print form of the
// document's transaction type.

#include "payroll/calc/palkbaasprinterdata.h"

#include <QString>

class QWidget;

namespace zq::payroll {

// A payroll document printed on the default printer and previewed in a
// window over owner.
class TPalgaDokAknaTrykk final : public TPalgaDokTrykk {
public:
    explicit TPalgaDokAknaTrykk(QWidget* owner)
        : m_owner(owner) {}
    void printCopy(zq::report::Report& report) override;
    void showPreview(std::shared_ptr<zq::report::Report> report) override;

private:
    QWidget* m_owner;
};

enum class TPalgaDokValjund { Tryki = 1, Eelvaade = 2, Pdf = 3 };

// The document id through the print data: printed in copies, previewed over
// owner or written to file. A document without a transaction type or a type
// without a print form is told as an error. Answers the copies printed, or 1
// for a preview or file made and 0 for none.
int ValjastaPalgaDok(TfmPalkBaasPrinterData& data, QWidget* owner, const QString& tehLiik, int id,
                     TPalgaDokValjund kind, int copies, const QString& file);

} // namespace zq::payroll
