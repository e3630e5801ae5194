#pragma once

#include "payroll/calc/palgadok_ldok.h"

#include <memory>

namespace zq::payroll {

class TdmPalgaArvestKaart;

// The calculation card as the versioned-document window drives it: the
// card module keeps its own head and rows and its life-cycle procedures;
// this module only answers the window's protocol with them.
class TdmPalgaArvestKaartDok : public TdmPalgaDokLBaas {
    Q_OBJECT
public:
    explicit TdmPalgaArvestKaartDok(std::unique_ptr<TdmPalgaArvestKaart> kaart, QObject* owner = nullptr);
    ~TdmPalgaArvestKaartDok() override;

    // ViimaneId: the card id the last life-cycle procedure gave.
    TdmPalgaArvestKaart& Kaart() const { return *m_kaart; }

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
};

} // namespace zq::payroll
