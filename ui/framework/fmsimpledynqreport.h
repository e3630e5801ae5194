#pragma once

#include "ui/framework/fmbaasqreport.h"

#include <QList>

#include <array>
#include <memory>
#include <vector>

namespace zq::db {
class DataSet;
}
namespace zq::report {
class DataSetSource;
}

namespace zq::ui {

// A table printout whose columns are built at run time from the fields of a
// dataset: the master level on the detail band and up to four detail levels
// on sub-detail bands below it, each nested under the one above, with the
// column titles in a band under the page header. The simple grid reports and
// the text-print module print through it.
//
// Field indexes name positions in the dataset's field list; a count of 0
// takes every visible field in field order, a negative count builds no
// columns (the level's band is then 0 high).
class TfmSimpleDynQReport : public TfmBaasQReport {
    Q_OBJECT
public:
    static constexpr int DetailBandCount = 4;

    explicit TfmSimpleDynQReport(TWindowServices& services, QObject* owner = nullptr);
    ~TfmSimpleDynQReport() override;

    // The master level; ignored once a level exists.
    void SetMasterData(zq::db::DataSet* dataSet, const QList<int>& fieldIndexes, int count, bool bind,
                       bool newPagePerRecord, bool headers, bool bold);
    // The next detail level; false when there is no master level yet or all
    // four detail levels exist.
    bool AddDetailData(zq::db::DataSet* dataSet, const QList<int>& fieldIndexes, int count, bool headers);
    // SetMasterData with bold off, headers on, no new page per record, bound.
    void SetData(zq::db::DataSet* dataSet, const QList<int>& fieldIndexes, int count);
    // Every visible field of the master, then every visible field of the detail.
    void SetMasterDetail(zq::db::DataSet* master, zq::db::DataSet* detail, bool bind, bool newPagePerRecord,
                         bool headers, bool bold);

    void SetParamsOnFirstPageOnly(bool on) { ParamsOnFirstPageOnly = on; }
    bool GetParamsOnFirstPageOnly() const { return ParamsOnFirstPageOnly; }

    void qrlAruParamsPrint(zq::report::ReportElement& element, QString& text);
    void GroupFooterBand1BeforePrint(zq::report::ReportBand& band, bool& print);

    // The band of a level: 0 the detail band, 1 to 4 the sub-details.
    zq::report::ReportBand* levelBand(int level) const;

    zq::report::ReportLabel* qrlAruParams = nullptr;
    std::array<zq::report::ReportSubDetail*, DetailBandCount> QRSubDetail{};
    std::array<zq::report::ReportBand*, DetailBandCount> GroupFooterBand{};
    zq::report::ReportBand* SummaryBand1 = nullptr;
    zq::report::ReportChildBand* ColumnHeaderBand1 = nullptr;

    bool ParamsOnFirstPageOnly = false;
    int ColumnGap = 6;
    int LevelCount = 0;
    int MaxDetailLevels = DetailBandCount;
    bool NewPagePerRecord = false;
    bool BindsReport = false;

private:
    zq::report::DataSetSource* sourceFor(zq::db::DataSet* dataSet);
    void buildColumns(int level, zq::db::DataSet* dataSet, const QList<int>& fieldIndexes, int count,
                      bool headers, double headerTopPx);

    std::vector<std::unique_ptr<zq::report::DataSetSource>> m_sources;
};

} // namespace zq::ui
