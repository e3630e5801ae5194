#pragma once

#include "posting/echannels/dmearveexchangebase.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

// How the registry gets its concrete channels without knowing their
// libraries: the program's start-up registers one creator per channel kind
// (4 the state e-invoicing service, 5 and 6 the two REST operator accounts)
// and hands the factory to the registry.
namespace zq::echannels {

// The connection data a channel is created with, as the registry read them
// from the settings (secrets already opened; clear only in memory).
struct TEArveChannelSettings {
    int kind = 0;
    QString certFileName;
    QString certPassword;
    QString providerCode;
    QString url;
    std::optional<QByteArray> certStream;
    QString userId;
    QString password;
};

using TEArveChannelCreator =
    std::function<std::unique_ptr<TdmEArveExchangeBase>(const TEArveChannelSettings& settings)>;

class TEArveChannelFactory {
public:
    // A later creator of the same kind replaces the earlier one.
    void Register(int kind, TEArveChannelCreator creator);
    bool Has(int kind) const;
    // The new channel; nullptr when no creator of the kind is registered or
    // the creator gave none.
    std::unique_ptr<TdmEArveExchangeBase> Create(const TEArveChannelSettings& settings) const;

private:
    std::map<int, TEArveChannelCreator> m_creators;
};

} // namespace zq::echannels
