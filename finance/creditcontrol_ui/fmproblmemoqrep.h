#pragma once

#include "ui/framework/fmbaasqreport.h"

#include <memory>
#include <vector>

namespace zq::report {
class DataSetSource;
}

namespace zq::creditcontrol {

class TdmProblMemoL;

// "Probleemkrediidi memo" on paper: the memo's date, client and client
// manager, its comments and action plan, the obligations per contract with
// their securities and sureties and the memo's totals, the unpaid invoices,
// the last receipts and room to sign. Bound to the memo module's datasets
// as they stand.
class TfmProblMemoQRep : public zq::ui::TfmBaasQReport {
    Q_OBJECT
public:
    TfmProblMemoQRep(zq::ui::TWindowServices& services, TdmProblMemoL& memo, QObject* owner = nullptr);
    ~TfmProblMemoQRep() override;

    // The base's title label prints empty; the client's line adds the
    // registry code when there is one; a security's name its address.
    void QRLabel1Print(zq::report::ReportElement& element, QString& text);
    void QRDBText2Print(zq::report::ReportElement& element, QString& text);
    void QRDBText9Print(zq::report::ReportElement& element, QString& text);

private:
    zq::report::DataSetSource* source(zq::db::DataSet& dataSet);
    // A field one line of the band's font high at millimetres; a wrapping
    // one stretches its band.
    zq::report::ReportDBText* field(zq::report::ReportBand& band, zq::report::DataSetSource* src,
                                    const char* name, double left, double top, double width,
                                    bool right = false, bool wraps = false);
    // A caption as wide as its text.
    zq::report::ReportLabel* label(zq::report::ReportBand& band, const QString& caption, double left,
                                   double top);
    // A title line at the top of `header` and the columns' headings under
    // it; sets the header's height.
    zq::report::ColumnLayout titledHeadings(zq::report::ReportBand& header, const QString& title,
                                            const std::vector<zq::ui::TReportColumn>& columns,
                                            const zq::report::ReportBand& band);

    TdmProblMemoL& m_memo;
    std::vector<std::unique_ptr<zq::report::DataSetSource>> m_sources;
};

} // namespace zq::creditcontrol
