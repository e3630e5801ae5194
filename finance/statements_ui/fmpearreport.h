#pragma once

#include "finance/statements_ui/balance_totals.h"
#include "ui/framework/fmbaasqreport.h"

#include <memory>
#include <vector>

namespace zq::report {
class DataSetSource;
}

namespace zq::statements {

class TdmPearaamat;

// The general ledger's print: the conditions in the page header and one
// band per ledger row. Each account's totals row gets a rule above it when
// it follows the account's entry rows.
class TfmPearReport : public zq::ui::TfmBaasQReport {
    Q_OBJECT
public:
    explicit TfmPearReport(zq::ui::TWindowServices& services, QObject* owner = nullptr);
    ~TfmPearReport() override;

    // Binds the rows of the module and writes the heading; null does nothing.
    void SetData(TdmPearaamat* data);
    // The compact archive layout, or the normal row height.
    void SetArhiiviTrykk(bool on);
    void SetSelgitusMitmelReal(bool on);
    // The rule above a totals row that follows entry rows.
    void QRBand2BeforePrint(zq::report::ReportBand& band, bool& print);

    // The heading's first ten lines (no classifier lines).
    TSelectionPrintLabels Captions;
    bool ArhiiviTrykk = false;
    // The row type of the row printed last; 0 before the first.
    int PrevRowType = 0;

private:
    void buildBands();
    void writeHeading(TdmPearaamat& data);
    void placeHeading();

    TdmPearaamat* m_data = nullptr;
    std::unique_ptr<zq::report::DataSetSource> m_rows;
    std::vector<zq::report::ReportElement*> m_dataFields;
    zq::report::ColumnLayout m_layout;
    std::vector<zq::report::ReportLabel*> m_titles;
};

} // namespace zq::statements
