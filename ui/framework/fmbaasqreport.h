#pragma once

#include "ui/report/band.h"
#include "ui/report/columnlayout.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

#include <QObject>
#include <QString>

#include <vector>

class QWidget;
namespace zq::util {
class TtlkLanguage;
}

namespace zq::db {
class DataSet;
}

namespace zq::ui {

struct TWindowServices;

// A column of a printed table: the field it shows, its heading, the widest
// value it holds (see zq::report::ColumnText) and how it aligns.
struct TReportColumn {
    const char* field;
    const char* caption;
    QString widest;
    bool right = false;
    bool wraps = false;
    // A wrapping column is never narrower than this text on one line.
    QString least = {};
};

// The base of every print-layout report: an A4 portrait band report with
// 10 mm margins whose page header carries the company, the report title, the
// print time, the page number and the presentation currency, and a detail
// band for the descendants to fill.
//
// The layout is written in screen pixels at 96 dpi (the report's units), as
// the descendants compute their columns in them; px() converts for the
// engine, which works in millimetres.
class TfmBaasQReport : public QObject {
    Q_OBJECT
public:
    // The report keeps the program's services (the company of the page
    // header); they outlive it.
    explicit TfmBaasQReport(TWindowServices& services, QObject* owner = nullptr);
    ~TfmBaasQReport() override;

    // Pixels at 96 dpi to the engine's millimetres.
    static double px(double pixels);
    // The height of one line of the font, in millimetres, as the report
    // measures it.
    static double lineHeight(const QFont& font);
    // Font sizes given in screen pixels as points.
    static double pxFont(double pixels);
    // The page header's width in whole pixels (718 on portrait A4).
    int pageHeaderWidth() const;
    // Turns the page to landscape for tables too wide for portrait A4; the
    // print time, page number and currency stay at the right edge. Call
    // before laying out the columns, which take the band's width.
    void SetLandscape();

    virtual void SetCompactPrint(bool on);
    // Whether the current record has nothing worth printing.
    virtual bool IsEmptyRow();
    virtual void SetStretchExplanations(bool on);

    // True when every floating, currency and exact-number field of the
    // current record is 0 (a null counts as 0); other fields are ignored.
    static bool AllAmountsZero(const zq::db::DataSet& dataSet);

    // The printer, copies and paper of the next print; false when cancelled.
    bool PrinterSetup(QWidget* parent);
    // The printer, copies and paper chosen for another print; a form laid
    // out for landscape stays on landscape, as its columns need it.
    void TakePrinterSetup(const TfmBaasQReport& chosen);

    // Print handlers of the page header.
    void QRLabel1Print(zq::report::ReportElement& element, QString& text);
    void QRSysData2Print(zq::report::ReportElement& element, QString& text);
    void QRSysData3Print(zq::report::ReportElement& element, QString& text);
    void lbEsitusValPrint(zq::report::ReportElement& element, QString& text);

    zq::report::Report QuickRep1;
    zq::report::ReportBand* QRBand1 = nullptr; // page header
    zq::report::ReportLabel* QRLabel1 = nullptr;
    zq::report::ReportSysData* QRSysData1 = nullptr; // report title
    zq::report::ReportSysData* QRSysData2 = nullptr; // date and time
    zq::report::ReportSysData* QRSysData3 = nullptr; // page number
    zq::report::ReportLabel* lbEsitusVal = nullptr;
    zq::report::ReportBand* QRBand2 = nullptr; // detail
    zq::util::TtlkLanguage* tlkLanguage1 = nullptr;

    bool CompactPrint = false;
    bool StretchExplanations = false;
    // Set by the owner of the printout.
    QString PresentationCurrency;

protected:
    // What the descendants do in SetCompactPrint for each band they print
    // compactly: every text element in 5-point type and 9 units high, the
    // band 9 units high.
    static void compactBandTexts(zq::report::ReportBand& band);
    // Lays the columns out across the band from the widths their texts need
    // at the band's font (the captions at captionFont), `gapPx` pixels
    // apart.
    static zq::report::ColumnLayout columnLayout(const std::vector<TReportColumn>& columns,
                                                 const zq::report::ReportBand& band, const QFont& captionFont,
                                                 double gapPx = 6);
    // Lays the columns out across the page from the widths their texts need
    // at the band's font (the captions at captionFont) and adds the
    // headings to `header` at `top` millimetres: a heading longer than its
    // column wraps within it and the header grows with it.
    zq::report::ColumnLayout addColumnHeadings(zq::report::ReportBand& header, double top,
                                               const std::vector<TReportColumn>& columns,
                                               const zq::report::ReportBand& band, const QFont& captionFont,
                                               std::vector<zq::report::ReportLabel*>* labels = nullptr);
    // The columns' value texts at the top of `band`, bound to `source`;
    // wrapping columns stretch the band with their text.
    std::vector<zq::report::ReportDBText*> addColumnFields(zq::report::ReportBand& band,
                                                           zq::report::ReportDataSource* source,
                                                           const std::vector<TReportColumn>& columns,
                                                           const zq::report::ColumnLayout& layout);
    // Places the labels that have a caption one after another from `top`
    // millimetres, each as wide as its caption, on as many lines as they
    // need (a caption wider than the band wraps within it); labels without a
    // caption are hidden. Gives the bottom of the last line.
    static double flowLabels(zq::report::ReportBand& band, double top,
                             const std::vector<zq::report::ReportLabel*>& labels);
    // Moves the labels to `top` millimetres, each as high as its caption
    // wrapped within its width; gives the bottom of the highest.
    static double placeRow(const std::vector<zq::report::ReportLabel*>& labels, double top);
    // Below everything the base prints in the page header, in millimetres.
    double pageHeaderContentBottom() const;
    // Places an element at a rectangle given in pixels.
    static void placePx(zq::report::ReportElement& element, double left, double top, double width,
                        double height);

    TWindowServices& Services() const { return m_services; }

private:
    void buildPageHeader();

    TWindowServices& m_services;
};

} // namespace zq::ui
