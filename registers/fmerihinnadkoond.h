#pragma once

#include "ui/framework/fmmdilistbaas.h"

#include <memory>

namespace zq::db {
class TEditBtn;
}

namespace zq::registers {

class TdmEriHinnadKoond;

// "Partnerite erihindade koond": the special prices of all partners in one
// list, narrowed by the date they hold on ("Seisuga:", today at first), a
// partner and an item. It only reads; its rows are changed at the partner.
class TfmEriHinnadKoond : public zq::ui::TfmMDIListBaas {
    Q_OBJECT
public:
    TfmEriHinnadKoond(zq::ui::TWindowServices& services, QWidget* owner = nullptr);
    ~TfmEriHinnadKoond() override;

    bool ApplyFilter() override;
    void OpenData() override;
    bool CanPrint() override { return false; }
    QString GetSaveSection() override;
    void RegisterSaveControls() override;
    // "&Puhasta": every filter empty, the date today again.
    void btPuhastaClick();

private:
    zq::db::TEditBtn* edKuupaev = nullptr;
    zq::db::TEditBtn* edPartner = nullptr;
    zq::db::TEditBtn* edArtikkel = nullptr;
    QPushButton* btPuhasta = nullptr;
    std::unique_ptr<TdmEriHinnadKoond> m_data;
};

} // namespace zq::registers
