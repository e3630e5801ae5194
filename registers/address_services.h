#pragma once

#include "registers/service_hosts.h"

#include <memory>

namespace zq::registers {

class TdmAddressParser;
class TdmAadrOtsingMaaAmet;
class TdmAriregAutoCompleter;

// The program's one set of outside-register clients: each data module is
// made on its first use and lives as long as this holder, which the
// program's start-up owns and hands to the dialogs that need it.
class TAddressServices {
public:
    explicit TAddressServices(TOutsideServiceHosts hosts = {});
    ~TAddressServices();
    TAddressServices(const TAddressServices&) = delete;
    TAddressServices& operator=(const TAddressServices&) = delete;

    TdmAddressParser& dmAddressParser();
    TdmAadrOtsingMaaAmet& dmAadrOtsingMaaAmet();
    TdmAriregAutoCompleter& dmAriregAutoCompleter();
    const TOutsideServiceHosts& hosts() const { return m_hosts; }

private:
    TOutsideServiceHosts m_hosts;
    std::unique_ptr<TdmAddressParser> m_addressParser;
    std::unique_ptr<TdmAadrOtsingMaaAmet> m_aadrOtsingMaaAmet;
    std::unique_ptr<TdmAriregAutoCompleter> m_ariregAutoCompleter;
};

} // namespace zq::registers
