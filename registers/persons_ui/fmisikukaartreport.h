#pragma once

#include "registers/persons_ui/fmisikukaartprintsetup.h"
#include "ui/framework/fmbaasqreport.h"

#include <QStringList>

#include <memory>
#include <vector>

class QWidget;

namespace zq::report {
class DataSetSource;
class ReportBand;
} // namespace zq::report

namespace zq::persons {

class TdmIsikuKaart;

// "Isikukaart": the print of one card version. The title band always
// prints; each section (the card's own data, then its lists) only while its
// switch is on.
class TfmIsikuKaartReport : public zq::ui::TfmBaasQReport {
    Q_OBJECT
public:
    TfmIsikuKaartReport(zq::ui::TWindowServices& services, TdmIsikuKaart& kaart, QObject* owner = nullptr);
    ~TfmIsikuKaartReport() override;

    // Turns the sections on and off.
    void setValik(const TIsikuKaardiTrykiValik& valik);
    const TIsikuKaardiTrykiValik& valik() const { return m_valik; }

    // Shows the print options for a new print of the card; the print with
    // the chosen sections after OK, nullptr after cancel.
    static TfmIsikuKaartReport* KysiJaLoo(zq::ui::TWindowServices& services, TdmIsikuKaart& kaart,
                                          QWidget* owner);

private:
    struct TOsa {
        TIsikuKaardiOsa osa;
        zq::report::ReportBand* header = nullptr;
        zq::report::ReportBand* rows = nullptr;
    };
    void buildTitle();
    void buildPohiandmed();
    void addSection(TIsikuKaardiOsa osa, zq::db::DataSet& ds, const QString& title,
                    const std::vector<zq::ui::TReportColumn>& columns);
    // A line band after `after` with the columns laid out across it: a
    // column that does not wrap is a label (its text in `labels` at the
    // same place), one that wraps the card's field.
    zq::report::ReportBand* pairRow(zq::report::ReportBand& after,
                                    const std::vector<zq::ui::TReportColumn>& columns,
                                    const QStringList& labels);
    zq::report::DataSetSource* source(zq::db::DataSet& ds);

    TdmIsikuKaart& m_kaart;
    TIsikuKaardiTrykiValik m_valik;
    std::vector<std::unique_ptr<zq::report::DataSetSource>> m_sources;
    std::vector<TOsa> m_osad;
};

} // namespace zq::persons
