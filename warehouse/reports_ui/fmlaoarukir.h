#pragma once

#include "warehouse/reports_ui/arukirbaas.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;

namespace zq::reports {

// The editor of a warehouse report description (L_ARU type 2): groups over
// stock-document rows with their warehouse flags and item choice, at most
// ten groups, new groups named by their count and never renumbered.
class TfmLaoAruKir : public TAruKirBaas<LaoAruanne> {
    Q_OBJECT
public:
    static constexpr int kMaxGroups = 10;

    TfmLaoAruKir(TLaruDescServices& services, QWidget* owner = nullptr);
    int GetAruTyyp() override { return int(AruTyyp::Lao); }

    void btGruppEtteClick() { moveGroup(-1); }
    void btGruppTahaClick() { moveGroup(1); }
    // Nothing with ten groups.
    void btNewGruppClick();

protected:
    void ShowKindGroup(const AruLaoGrupp& group) override;
    void StoreKindGroup(AruLaoGrupp& group) override;
    void kindControlsEnabled(bool enabled) override;

private:
    QCheckBox* cbMuudabLadu = nullptr;
    QCheckBox* bMuudabBronni = nullptr;
    QCheckBox* cbTahabTasumist = nullptr;
    QCheckBox* cbTahabLaekumist = nullptr;
    QGroupBox* rgArtiklid = nullptr;
    QButtonGroup* rgArtiklidItems = nullptr;
    QPushButton* btNewGrupp = nullptr;
};

} // namespace zq::reports
