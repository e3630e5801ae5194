#pragma once

#include "ui/printdata/fmbaasprinterdata.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zq::db {
class MemDataSet;
}
namespace zq::report {
class DataSetSource;
class Report;
} // namespace zq::report
namespace zq::posting::print {
class TVormiTrykk;
}

namespace zq::warehouse {

class TIntrastatTables;

// The print data of the Intrastat report (document class 16): the period,
// the direction headers and the report rows, the rows of each header seen
// under it, for a form from the company's (own) or the central forms.
class TfmIStatPrinterData : public zq::printdata::TfmBaasPrinterData {
    Q_OBJECT
public:
    static constexpr int kIntrastatFormClass = 16;

    // trykk: the program's printing and preview of a loaded form; none:
    // printing and preview raise, only PDF files are made.
    explicit TfmIStatPrinterData(zq::maindata::TdmMainData& mainData,
                                 zq::posting::print::TVormiTrykk* trykk = nullptr, QObject* parent = nullptr);
    ~TfmIStatPrinterData() override;

    zq::db::MemDataSet& ARU_PARAM() { return *m_param; }
    zq::db::MemDataSet& DOKUMENDI_PAIS() { return *m_pais; }
    zq::db::MemDataSet& DOKUMENDI_READ() { return *m_read; }
    zq::db::QueryDataSet& quTrykiVormKesk() { return *m_vormKesk; }
    zq::db::QueryDataSet& quTrykiVormFirma() { return *m_vormFirma; }

    int VormId = 0;
    bool VormOma = false;

    // Opens the tables empty and reads the class's forms of both databases.
    bool OpenData(int id = 0) override;
    void CloseData() override;
    int CountPrintForms();
    // Copies the report: every header (printAll) or the current one, all
    // rows, the period.
    void Fill(TIntrastatTables& tables, bool printAll, const QDate& perAlgus, const QDate& perLopp);
    // 1 print, 2 preview, 3 a PDF file; raises "Trükivorm määramata" when
    // the chosen form is gone, "Failinimi väärtustamata !" for a PDF without
    // a name, "Ootamatu iPrintOpt" for another option.
    bool RunPrintForm(int option, const QString& fileName);

    void bindReport(zq::report::Report& report) override;
    QString masterSourceName() const override { return QStringLiteral("DOKUMENDI_PAIS"); }

private:
    zq::posting::print::TVormiTrykk* m_trykk;
    std::unique_ptr<zq::db::MemDataSet> m_param, m_pais, m_read;
    zq::db::QueryDataSet* m_vormKesk = nullptr;
    zq::db::QueryDataSet* m_vormFirma = nullptr;
    std::vector<std::unique_ptr<zq::report::DataSetSource>> m_memSources;
};

// The form to preselect: a company form that is gone falls back; without a
// choice the company's forms come first; a form not found leaves the first
// row of its table. The id and name are those of the row reached (0 and
// empty for an empty table).
void ResolveIStatPrintForm(TfmIStatPrinterData& data, int& vormId, bool& vormOma, QString& vormNimi);

} // namespace zq::warehouse
