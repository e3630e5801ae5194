#pragma once

#include "core/maindata/updater.h"
#include "ui/report/band.h"
#include "ui/report/datasource.h"
#include "ui/report/elements.h"
#include "ui/report/report.h"

#include <QObject>

#include <memory>
#include <vector>

namespace zq::ui {

// The printout of the program's version history: one group per version
// (headed by the version and its date in bold), the changes of that version
// below it, stretching to as many lines as each needs.
class TfqrVersAjaluguPrint : public QObject {
    Q_OBJECT
public:
    // rows: the history as the updater module gives it, newest version first.
    explicit TfqrVersAjaluguPrint(const std::vector<zq::maindata::VersionHistoryRow>& rows,
                                  QObject* owner = nullptr);
    ~TfqrVersAjaluguPrint() override;

    zq::report::Report QuickRep1;
    zq::report::ReportBand* PageHeaderBand1 = nullptr;
    zq::report::ReportSysData* QRSysData1 = nullptr; // page number
    zq::report::ReportSysData* QRSysData2 = nullptr; // title
    zq::report::ReportGroup* QRGroup1 = nullptr;
    zq::report::ReportDBText* QRDBText1 = nullptr; // VERSION_STR_DATE
    zq::report::ReportBand* DetailBand1 = nullptr;
    zq::report::ReportDBText* QRDBText2 = nullptr; // CHANGE_DESCR

private:
    std::unique_ptr<zq::report::VectorDataSource> m_rows;
};

} // namespace zq::ui
