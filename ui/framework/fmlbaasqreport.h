#pragma once

#include "ui/framework/fmbaasqreport.h"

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

// The designable warehouse and cash reports: up to ten nested levels (level
// 0 the detail band, the others sub-detail bands made on demand), each with
// a stack of columns from the left and one from the right, optional column
// titles and sum footers, and the fitting of the columns to the page.
//
// Positions and widths are pixels at 96 dpi, like every layout of the
// print-layout reports.
class TfmLBaasQReport : public TfmBaasQReport {
    Q_OBJECT
public:
    static constexpr int LevelSlots = 10;
    static constexpr const char* SumMask = "#,##0.00";

    struct TLevel {
        zq::report::ReportBand* Band = nullptr;
        bool ShowsHeader = false;
        int NextLeft = 0;
        int NextRight = 0;
    };

    explicit TfmLBaasQReport(TWindowServices& services, QObject* owner = nullptr);
    ~TfmLBaasQReport() override;

    // False for a level outside 0..9.
    bool AddLevel(int level, zq::db::DataSet* dataSet, bool showsHeader, bool topLine);
    // False when the level has no band. A field the dataset lacks places
    // nothing, but the stack moves on all the same.
    bool AddLeftColumn(int level, const QString& fieldName, zq::db::DataSet* dataSet, int width,
                       const QString& caption, Qt::Alignment alignment, bool sum);
    bool AddRightColumn(int level, const QString& fieldName, zq::db::DataSet* dataSet, int width,
                        const QString& caption, Qt::Alignment alignment, bool sum);
    // nullptr outside 0..9 or for a level not made yet.
    zq::report::ReportBand* GetLevelBand(int level) const;
    // Fits the code, name and value widths to the page, turning it to
    // landscape when they do not fit on a portrait page.
    void FitColumns(int valueColumns, int levels, bool showsCode, int& codeWidth, bool showsName,
                    int& nameWidth, int& valueWidth);

    void QuickRep1BeforePrint(zq::report::Report& report, bool& print);

    // The width of the detail band in whole pixels.
    int bandWidth() const { return pageHeaderWidth(); }

    zq::report::ReportLabel* qrlAruParams = nullptr;
    std::array<TLevel, LevelSlots> Levels{};
    // The highest level made; -1 while none.
    int LastLevel = -1;
    // Heights of the made bands are 14 x Scale pixels. The engine's pixel is
    // fixed at 96 dpi, so the screen's resolution does not enter the print.
    double Scale = 1.0;

private:
    bool AddColumn(int level, bool right, const QString& fieldName, zq::db::DataSet* dataSet, int width,
                   const QString& caption, Qt::Alignment alignment, bool sum);
    void addColumnTitle(int level, int left, int width, const QString& caption, Qt::Alignment alignment);
    void AddSum(int level, int left, int width, Qt::Alignment alignment,
                const zq::report::DataSetSource& source, const QString& fieldName);
    zq::report::DataSetSource* sourceFor(zq::db::DataSet* dataSet);
    int scaled14() const { return int(14 * Scale); }

    std::vector<std::unique_ptr<zq::report::DataSetSource>> m_sources;
};

} // namespace zq::ui
