#pragma once

#include "ui/report/band.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

#include <QObject>
#include <QString>

class QWidget;
namespace zq::util {
class TtlkLanguage;
}

namespace zq::db {
class DataSet;
}

namespace zq::ui {

struct TWindowServices;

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
    // Font sizes given in screen pixels as points.
    static double pxFont(double pixels);
    // The page header's width in whole pixels (718 on portrait A4).
    int pageHeaderWidth() const;

    virtual void SetCompactPrint(bool on);
    // Whether the current record has nothing worth printing.
    virtual bool IsEmptyRow();
    virtual void SetStretchExplanations(bool on);

    // True when every floating, currency and exact-number field of the
    // current record is 0 (a null counts as 0); other fields are ignored.
    static bool AllAmountsZero(const zq::db::DataSet& dataSet);

    // The printer, copies and paper of the next print; false when cancelled.
    bool PrinterSetup(QWidget* parent);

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
    // Places an element at a rectangle given in pixels.
    static void placePx(zq::report::ReportElement& element, double left, double top, double width,
                        double height);

    TWindowServices& Services() const { return m_services; }

private:
    void buildPageHeader();

    TWindowServices& m_services;
};

} // namespace zq::ui
