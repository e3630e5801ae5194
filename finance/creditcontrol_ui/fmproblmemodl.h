#pragma once

#include "ui/framework/fmmdilistbaas.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace zq::db {
class TEditBtn;
}
namespace zq::ledger {
class TdmLaduMainData;
}

namespace zq::creditcontrol {

// "Probleemkrediidi memod": every problem-credit memo by date, partner and
// time made, filtered by date and partner (typed criteria, the partner by
// its id), only the valid ones unless asked. "Ava" opens the memo in its
// window, or brings its open window forward. The filter is kept for the
// next list window.
class TfmProblMemodL : public zq::ui::TfmMDIListBaas {
    Q_OBJECT
public:
    // avaMemo opens (or brings forward) the window of a stored memo.
    TfmProblMemodL(zq::ui::TWindowServices& services, zq::ledger::TdmLaduMainData& ladu,
                   std::function<void(int memoId)> avaMemo, QWidget* owner = nullptr);
    ~TfmProblMemodL() override;

    bool ApplyFilter() override;
    bool OpenDocument(bool isNew) override;
    void UpdateButtons(zq::db::DataSetState state) override;

    void edPartnFiltChange();
    void btTrykiKoikClick() {}
    void btTrykiClick() {}

private:
    zq::ledger::TdmLaduMainData& m_ladu;
    std::function<void(int memoId)> m_avaMemo;
    QLineEdit* edKuupaevFilt = nullptr;
    zq::db::TEditBtn* edPartnFilt = nullptr;
    QCheckBox* cbAinultKehtivad = nullptr;
    QPushButton* btTrykiKoik = nullptr;
    QPushButton* btTryki = nullptr;
};

} // namespace zq::creditcontrol
