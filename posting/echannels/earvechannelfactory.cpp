/*
 * Keeps one creator callback per integer kind and builds a channel by running the one stored for
 * the kind in the settings.
 */
#include "posting/echannels/earvechannelfactory.h"

namespace zq::echannels {

void TEArveChannelFactory::Register(int kind, TEArveChannelCreator creator) {
    m_creators[kind] = std::move(creator);
}

bool TEArveChannelFactory::Has(int kind) const {
    const auto it = m_creators.find(kind);
    return it != m_creators.end() && it->second;
}

std::unique_ptr<TdmEArveExchangeBase>
TEArveChannelFactory::Create(const TEArveChannelSettings& settings) const {
    const auto it = m_creators.find(settings.kind);
    // An empty std::function under a kind counts as unregistered here and in Has; calling it would
    // throw std::bad_function_call.
    if (it == m_creators.end() || !it->second)
        return nullptr;
    return it->second(settings);
}

} // namespace zq::echannels
