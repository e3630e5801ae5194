#pragma once

#include <vector>

#include "ui/framework/fmbaasqreport.h"
#include "ui/framework/fmlihtarubaas.h"
#include "warehouse/reports/laofixaru.h"

#include <functional>
#include <memory>

namespace zq::db {
class DataSet;
class QueryDataSet;
} // namespace zq::db
namespace zq::reports {
class TfmLAruPrintSetup;
}

namespace zq::warehouse {

class TfmArtMinKogAruParams;

// The two print layouts of the minimum-stock report (A4 portrait): by item,
// or by supplier with the supplier first. A column whose field the data set
// lacks prints empty; without the per-warehouse rows the captions "Ladu" and
// "Ostukogus" print empty too.
class TfmArtMinKogusQRep : public zq::ui::TfmBaasQReport {
    Q_OBJECT
public:
    explicit TfmArtMinKogusQRep(zq::ui::TWindowServices& services, QObject* owner = nullptr);
    void SetData(zq::db::DataSet* data);
    void SetLadudeKaupa(bool on);
    zq::report::ReportLabel* qrlAruParams = nullptr;

protected:
    // By supplier the supplier's column leads.
    TfmArtMinKogusQRep(zq::ui::TWindowServices& services, QObject* owner, bool bySupplier);

private:
    void build();
    // Lays the parameters' line and the columns out from the widths their
    // texts need: the headings under the parameters however many lines
    // these take.
    void layOut();
    void needData(bool& more);
    zq::db::DataSet* m_data = nullptr;
    bool m_started = false;
    bool m_bySupplier = false;
    std::vector<zq::report::ReportLabel*> m_captions;
    std::vector<zq::report::ReportLabel*> m_texts;
    zq::report::ReportLabel* m_laduCaption = nullptr;
    zq::report::ReportLabel* m_ostuCaption = nullptr;
};

class TfmArtMinKogusHankQRep : public TfmArtMinKogusQRep {
    Q_OBJECT
public:
    explicit TfmArtMinKogusHankQRep(zq::ui::TWindowServices& services, QObject* owner = nullptr);
};

// "Artiklite laojäägid alla miinimumkoguse": the items whose stock on the
// date is at or below their minimum, per warehouse (quDetailneAruanne) or
// summed over the warehouses (quKoondAruanne). The window holds its
// parameter dialog for its lifetime and reads the choices from it.
class TfmArtMinKogusAru : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    TfmArtMinKogusAru(zq::ui::TWindowServices& services, std::unique_ptr<TfmArtMinKogAruParams> params,
                      QWidget* owner = nullptr);
    ~TfmArtMinKogusAru() override;

    bool NaitaLadudeKaupa = false;
    bool NaitaArtikliKoikLaod = false;
    bool HankijaKaupa = false;
    // Runs the print setup; tests answer it. Null: the dialog's own exec.
    std::function<bool(zq::reports::TfmLAruPrintSetup&)> ExecPrintSetup;

    void OpenReport();
    zq::db::DataSet* GetReportQuery() override;
    void BuildReportSQL(QStringList& statementLines) override;
    void SetReportParams() override;
    bool PrintsAsTable() override { return false; }
    bool AskCopiesOnPrint() override { return false; }
    zq::ui::TfmBaasQReport* CreateReport() override;

    zq::db::QueryDataSet& quDetailneAruanne() { return *m_detailne; }
    zq::db::QueryDataSet& quKoondAruanne() { return *m_koond; }

private:
    void arrangeColumns(zq::db::DataSet& ds);
    std::unique_ptr<TfmArtMinKogAruParams> m_params;
    zq::db::QueryDataSet* m_detailne = nullptr;
    zq::db::QueryDataSet* m_koond = nullptr;
    zq::db::QueryDataSet* m_shown = nullptr;
    TLaoAruSql m_built;
};

} // namespace zq::warehouse
