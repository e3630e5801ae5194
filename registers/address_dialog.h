#pragma once

#include "ui/framework/window_services.h"

namespace zq::registers {

class TAddressServices;

// The windows' address dialog: "Aadressi otsing / sisestamine" over the
// program's outside-register clients, which outlive it.
class TAddressParserDialog final : public zq::ui::TAddressDialog {
public:
    explicit TAddressParserDialog(TAddressServices& services)
        : m_services(services) {}
    bool EditAddress(QWidget* owner, zq::db::Field& field, bool analyseLandBoard, bool analyseOther) override;

private:
    TAddressServices& m_services;
};

} // namespace zq::registers
