#pragma once

#include "ui/framework/lbaasdata.h"

namespace zq::payroll {

// What the payroll's versioned documents (a calculation card, a payroll
// order) keep for the window that drives them: the confirmed state, which
// the base protocol does not know, and the document id that stays the
// window's while the life-cycle procedures make new versions.
class TdmPalgaDokLBaas : public zq::ui::TdmLBaasData {
    Q_OBJECT
public:
    // A confirmed document is a saved one that the window shows as this state.
    static constexpr int KinnitatudState = 15;

    // The document id the window last had from the document (0 before any).
    int ViimaneId() const { return m_viimaneId; }

protected:
    explicit TdmPalgaDokLBaas(QObject* owner)
        : zq::ui::TdmLBaasData(owner) {}

    // The id kept as the window's, when there is one.
    void jataMeelde(int id) {
        if (id > 0)
            m_viimaneId = id;
    }

private:
    int m_viimaneId = 0;
};

} // namespace zq::payroll
