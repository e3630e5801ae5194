#pragma once

#include "ui/framework/fmbaasqreport.h"

#include <memory>
#include <vector>

namespace zq::report {
class DataSetSource;
}

namespace zq::statements {

class TdmPaevaraamat;

// The day book's print: the conditions in the page header, one band per
// entry head, its rows below it and the entry's turnover and balance.
class TfmPaevaReport : public zq::ui::TfmBaasQReport {
    Q_OBJECT
public:
    explicit TfmPaevaReport(zq::ui::TWindowServices& services, QObject* owner = nullptr);
    ~TfmPaevaReport() override;

    void SetDataModule(TdmPaevaraamat* data);
    // The compact archive layout, or the normal heights.
    void SetArhiiviTrykk(bool on);
    // Only the entry under the window's cursor: the heads are not walked.
    void DetachMaster();

    zq::report::ReportLabel* lbKuupaev = nullptr;
    zq::report::ReportLabel* lbKonto = nullptr;
    zq::report::ReportLabel* lbKandeNr = nullptr;
    zq::report::ReportLabel* lbDokTyyp = nullptr;
    zq::report::ReportLabel* lbDokNr = nullptr;
    zq::report::ReportLabel* lbProjekt = nullptr;
    zq::report::ReportLabel* lbLeping = nullptr;
    zq::report::ReportLabel* lbKoostatud = nullptr;
    zq::report::ReportLabel* lbKoostaja = nullptr;
    zq::report::ReportLabel* lbKMKood = nullptr;
    zq::report::ReportLabel* lbRiik = nullptr;
    zq::report::ReportLabel* lbRRmtpFilt = nullptr;
    zq::report::ReportLabel* lbPVKlass = nullptr;
    zq::report::ReportSubDetail* SubDet = nullptr;
    zq::report::ReportBand* qbGroupFooter = nullptr;
    zq::report::ReportLabel* lbKaibedJaSaldo = nullptr;
    bool ArhiiviTrykk = false;

private:
    void buildBands();
    void writeHeading(TdmPaevaraamat& data);
    void placeHeading();

    std::unique_ptr<zq::report::DataSetSource> m_heads;
    std::unique_ptr<zq::report::DataSetSource> m_rows;
    std::unique_ptr<zq::report::DataSetSource> m_totals;
    std::vector<zq::report::ReportElement*> m_dataFields;
    zq::report::ColumnLayout m_headLayout;
    zq::report::ColumnLayout m_rowLayout;
    std::vector<zq::report::ReportLabel*> m_conditions;
    std::vector<zq::report::ReportLabel*> m_headTitles;
    std::vector<zq::report::ReportLabel*> m_rowTitles;
    std::vector<zq::report::ReportLabel*> m_totalTitles;
};

} // namespace zq::statements
