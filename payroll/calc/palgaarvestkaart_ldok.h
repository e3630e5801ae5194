#pragma once

#include "ui/framework/lbaasdata.h"

#include <memory>

namespace zq::payroll {

class TdmPalgaArvestKaart;

// The calculation card as the versioned-document window drives it: the
// card module keeps its own head and rows and its life-cycle procedures;
// this module only answers the window's protocol with them. A confirmed
// card is a saved one that the window shows as state 15.
class TdmPalgaArvestKaartDok : public zq::ui::TdmLBaasData {
    Q_OBJECT
public:
    static constexpr int KinnitatudState = 15;

    explicit TdmPalgaArvestKaartDok(std::unique_ptr<TdmPalgaArvestKaart> kaart, QObject* owner = nullptr);
    ~TdmPalgaArvestKaartDok() override;

    TdmPalgaArvestKaart& Kaart() const { return *m_kaart; }
    // The card id the last life-cycle procedure gave (0 before any).
    int ViimaneId() const { return m_viimaneId; }

    zq::ui::TLDokState GetState() override;
    bool Open(bool isNew) override;
    bool New() override;
    bool StartEdit() override;
    bool Save() override;
    bool Cancel() override;
    bool DeleteRestore(bool restore) override;

private:
    void meenuta();

    std::unique_ptr<TdmPalgaArvestKaart> m_kaart;
    int m_viimaneId = 0;
};

} // namespace zq::payroll
