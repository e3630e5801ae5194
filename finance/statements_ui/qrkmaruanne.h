#pragma once

#include "ui/framework/fmbaasqreport.h"

#include <memory>
#include <vector>

namespace zq::report {
class DataSetSource;
}

namespace zq::statements {

class TdmKMAruanne;

// The printed breakdown report: the filter in the page header, one band per
// head line with its accounts, currencies and entry rows nested below it as
// the window's grids are, and the totals at the end.
class TqrKMAruanne : public zq::ui::TfmBaasQReport {
    Q_OBJECT
public:
    explicit TqrKMAruanne(zq::ui::TWindowServices& services, QObject* owner = nullptr);
    ~TqrKMAruanne() override;

    // Binds the layout to the module once; a second call does nothing.
    void SetData(TdmKMAruanne* data);
    TdmKMAruanne* GetData() const { return m_data; }
    void SetArchivePrint(bool on) { SetCompactPrint(on); }
    void SetMultiLineExplanation(bool on);
    // Only the head's current line with its rows.
    void PrintCurrentLineOnly();

    zq::report::ReportLabel* lbKuupaev = nullptr;
    zq::report::ReportLabel* lbRahavood = nullptr;
    zq::report::ReportLabel* lbPVKlass = nullptr;
    zq::report::ReportLabel* lbOkklObklTaklEMTAKFilt = nullptr;
    zq::report::ReportLabel* lbKontod = nullptr;
    zq::report::ReportLabel* lbAllkontod = nullptr;
    zq::report::ReportLabel* lbRRmtpFilt = nullptr;
    zq::report::ReportLabel* lbProjekt = nullptr;
    zq::report::ReportLabel* lbLeping = nullptr;
    zq::report::ReportLabel* lbValuuta = nullptr;
    zq::report::ReportLabel* lbKMKood = nullptr;
    zq::report::ReportLabel* lbRiik = nullptr;
    zq::report::ReportSubDetail* sbKontod = nullptr;
    zq::report::ReportSubDetail* sbValuutad = nullptr;
    zq::report::ReportSubDetail* subKanderead = nullptr;
    zq::report::ReportBand* qbSummary = nullptr;

private:
    void buildHeading();
    void writeHeading(TdmKMAruanne& data);

    TdmKMAruanne* m_data = nullptr;
    std::unique_ptr<zq::report::DataSetSource> m_pais, m_kontod, m_valuutad, m_read;
    zq::report::ReportDBText* m_explanation = nullptr;
};

} // namespace zq::statements
