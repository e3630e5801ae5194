/*
 * Creates each outside-register client on its first request, from one common set of hosts, and
 * returns the same instance from then on.
 */
#include "registers/address_services.h"

#include "registers/dmaadrotsingmaaamet.h"
#include "registers/dmaddressparser.h"
#include "registers/dmariregautocompleter.h"

namespace zq::registers {

TAddressServices::TAddressServices(TOutsideServiceHosts hosts)
    : m_hosts(std::move(hosts)) {}

// Defined here because the header only forward-declares the clients, and unique_ptr needs their
// complete types to delete them.
TAddressServices::~TAddressServices() = default;

TdmAddressParser& TAddressServices::dmAddressParser() {
    if (!m_addressParser)
        m_addressParser = std::make_unique<TdmAddressParser>(m_hosts);
    return *m_addressParser;
}

TdmAadrOtsingMaaAmet& TAddressServices::dmAadrOtsingMaaAmet() {
    if (!m_aadrOtsingMaaAmet)
        m_aadrOtsingMaaAmet = std::make_unique<TdmAadrOtsingMaaAmet>(m_hosts);
    return *m_aadrOtsingMaaAmet;
}

TdmAriregAutoCompleter& TAddressServices::dmAriregAutoCompleter() {
    if (!m_ariregAutoCompleter)
        m_ariregAutoCompleter = std::make_unique<TdmAriregAutoCompleter>(m_hosts);
    return *m_ariregAutoCompleter;
}

} // namespace zq::registers
