#pragma once

#include "assets/data/pvkomparuanne.h"
#include "ui/framework/fmlihtarubaas.h"

#include <functional>
#include <memory>

class QFrame;
class QSplitter;
class QTableView;

namespace zq::db {
class DataSetModel;
}

namespace zq::assets {

class TdmPohiVarad;

// The frame both asset reports share: the group totals above, the
// components of the current group below (or, without groups, all components
// in one grid), the grand total at the bottom. A double click on a
// component opens its asset's card.
class TfmPvKompAruBaas : public zq::ui::TfmLihtAruBaas {
    Q_OBJECT
public:
    using KaardiAvaja = std::function<void(int pvId, int pvKompId)>;

    TfmPvKompAruBaas(zq::ui::TWindowServices& services, TdmPohiVarad& pohiVarad, TPvAruandeLiik liik,
                     KaardiAvaja avaKaart, QWidget* owner = nullptr);
    ~TfmPvKompAruBaas() override;

    TPvKompAruanne& aruanne() { return *m_aru; }

    void SetReportParams() override;
    void RunReport() override;
    void RefreshData() override;
    bool AddExportData(zq::ui::TdmBaasTxtExport& module) override;
    // The detail grid's double click: the card of the row's asset.
    void DetailDblClick();

private:
    void buildFrame();
    void afterOpen();

    std::unique_ptr<TPvKompAruanne> m_aru;
    KaardiAvaja m_avaKaart;
    QSplitter* Splitter2 = nullptr;
    QFrame* Panel2 = nullptr;
    QTableView* DBGrid2 = nullptr;
    QFrame* panKoikKokku = nullptr;
    QTableView* dbgrKoikKokku = nullptr;
    zq::db::DataSetModel* m_detailModel = nullptr;
    zq::db::DataSetModel* m_koikModel = nullptr;
};

// "Põhivarade nimekiri": the components on the books at a date.
class TfmPvKompListAru : public TfmPvKompAruBaas {
    Q_OBJECT
public:
    TfmPvKompListAru(zq::ui::TWindowServices& services, TdmPohiVarad& pohiVarad, KaardiAvaja avaKaart = {},
                     QWidget* owner = nullptr);
};

// "Põhivarade amortisatsioon perioodil": the depreciation of a period.
class TfmPvAmortPerAru : public TfmPvKompAruBaas {
    Q_OBJECT
public:
    TfmPvAmortPerAru(zq::ui::TWindowServices& services, TdmPohiVarad& pohiVarad, KaardiAvaja avaKaart = {},
                     QWidget* owner = nullptr);
};

} // namespace zq::assets
