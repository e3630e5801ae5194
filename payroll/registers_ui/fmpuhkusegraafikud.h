#pragma once

#include "payroll/registers_ui/fmpalgaregistrilist.h"

#include <functional>

class QPushButton;

namespace zq::payroll {

class TdmTooPalkFirma;
struct TIsikPuhkuseleParams;

// Sends a person on vacation from the prefilled parameters (the main
// window's sending with its dialog).
using TSaadaPuhkusele = std::function<void(TIsikPuhkuseleParams& params)>;

// "Puhkusegraafikud": the planned vacations, typed in the grid and filtered
// by a person (or a class) and the days. "Isik puhkusele" sends the plan
// row's person on that vacation; the plan row stays as it is.
class TfmPuhkuseGraafikud : public TfmPalgaRegistriList {
    Q_OBJECT
public:
    TfmPuhkuseGraafikud(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, TSaadaPuhkusele saada,
                        QWidget* owner = nullptr);
    ~TfmPuhkuseGraafikud() override;

    bool ApplyFilter() override;
    bool OpenDocument(bool isNew) override;
    void Refresh() override;
    void UpdateButtons(zq::db::DataSetState state) override;

    void SetupGridColumns();
    // The parameters the plan row gives the sending: its person, kind and
    // days, neither person nor kind changeable, nothing else.
    TIsikPuhkuseleParams puhkuseleParams() const;
    void btIsikPuhkuseleClick();

private:
    QPushButton* btIsikPuhkusele = nullptr;
    TSaadaPuhkusele m_saada;
    TdmTooPalkFirma& m_palk;
};

} // namespace zq::payroll
