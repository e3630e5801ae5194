#pragma once

#include "warehouse/reports_ui/arukirbaas.h"

class QCheckBox;

namespace zq::reports {

// The editor of a cash-register report description (L_ARU type 1): groups
// over cash documents with their cash and transfer document flags. The
// groups can be reordered, not added or removed.
class TfmKassaAruKir : public TAruKirBaas<KassaAruanne> {
    Q_OBJECT
public:
    TfmKassaAruKir(TLaruDescServices& services, QWidget* owner = nullptr);
    int GetAruTyyp() override { return int(AruTyyp::Kassa); }

    void btGruppEtteClick() { moveGroup(-1); }
    void btGruppTahaClick() { moveGroup(1); }

protected:
    void ShowKindGroup(const AruKassaGrupp& group) override;
    void StoreKindGroup(AruKassaGrupp& group) override;
    void kindControlsEnabled(bool enabled) override;

private:
    QCheckBox* cbSularahaDok = nullptr;
    QCheckBox* cbYlekanderahaDok = nullptr;
};

} // namespace zq::reports
