#pragma once

#include "ui/framework/fmmdilistbaas.h"

#include <functional>

class QCheckBox;
class QLineEdit;

namespace zq::db {
class TEditBtn;
}

namespace zq::assets {

class TdmPohiVarad;

// "Põhivara ressursi kulu": the assets' meter readings, typed and corrected
// in the grid, filtered by a period, an asset and a resource unit; with
// What the resource-use list asks of the main window: an asset's card.
class TPvKaardiAvaja {
public:
    virtual ~TPvKaardiAvaja() = default;
    virtual void AvaPohivaraKaart(int pvId) = 0;
};

// "Perioodil sisestamist vajavad" the list shows, period by period, the
// assets on the books whose principle needs resource entry and that have no
// reading yet, ready to be filled in. The filter belongs to the module's
// dataset, so the list opened again shows it.
class TfmPvResursiKasutused : public zq::ui::TfmMDIListBaas {
    Q_OBJECT
public:
    // pickDate is the main window's date pick (true when a date was put
    // into the edit). kaardiAvaja opens an asset's card; without one the
    // window offers no card. It outlives the window.
    TfmPvResursiKasutused(zq::ui::TWindowServices& services, TdmPohiVarad& pohiVarad,
                          std::function<bool(QLineEdit&)> pickDate, QWidget* owner = nullptr,
                          TPvKaardiAvaja* kaardiAvaja = nullptr);
    ~TfmPvResursiKasutused() override;

    bool ApplyFilter() override;
    bool OpenDocument(bool isNew) override;
    void Refresh() override;
    bool CanSortBy(QTableView* grid, zq::db::Field* field) override;

    void SetupGridColumns();
    void DBGrid1EditButtonClick();
    // The box only counts while both dates hold text.
    void UpdateSisestamataEnabled();

private:
    zq::db::TEditBtn* edAlgus = nullptr;
    zq::db::TEditBtn* edLopp = nullptr;
    zq::db::TEditBtn* edPohivara = nullptr;
    zq::db::TEditBtn* edResursiYhik = nullptr;
    QCheckBox* cbSisestamata = nullptr;

    void restoreFilter();
    TdmPohiVarad& m_pohiVarad;
    std::function<bool(QLineEdit&)> m_pickDate;
    TPvKaardiAvaja* m_kaardiAvaja = nullptr;
};

} // namespace zq::assets
