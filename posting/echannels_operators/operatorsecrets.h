#pragma once

#include "core/util/edisecret.h"
#include "posting/echannels/earvechannelfactory.h"

#include <QString>

#include <memory>

namespace zq::db {
class DataSet;
}
namespace zq::maindata {
class TdmMainData;
}

// The operators' secrets among the company parameters (the e-invoice
// centre's authentication phrases, the REST operator's tokens): stored in
// the one protected form of the e-document secrets, opened only in memory,
// shown masked. A value stored earlier in clear is still read as it is.
namespace zq::echannels {

class TdmEAK_ERP;
class TEakErpPendingPdfs;

inline const QString BILLBERRY_AUTH_TOKEN = QStringLiteral("BILLBERRY_AUTH_TOKEN");
inline const QString BILLBERRY_AUTH_TOKEN_2 = QStringLiteral("BILLBERRY_AUTH_TOKEN_2");

// Whether the company parameter holds a secret of an operator.
bool IsOperatorSecretSetting(const QString& name);
// The text a settings list shows for a parameter: secrets masked.
QString OperatorSettingDisplayText(const QString& name, const QString& storedValue);
// Makes a list of company parameters (PARAM_NAME, PARAM_STR_VALUE) show
// the secrets masked, from its next opening on.
void MaskOperatorSecrets(zq::db::DataSet& setupParams);

// Stores a secret protected (empty clears it).
void StoreOperatorSecret(zq::maindata::TdmMainData& mainData, const zq::util::TEdiSecretProtector& protector,
                         const QString& name, const QString& plain);
// The company's value opened; with alsoGeneral the general parameter of the
// same name when the company has none. Raises when a protected value does
// not open with the installation's key.
QString ReadOperatorSecret(zq::maindata::TdmMainData& mainData,
                           const zq::util::TEdiSecretProtector& protector, const QString& name,
                           bool alsoGeneral = false);

// The e-invoice centre's connection of the open company: its own phrase
// (EAK_ERP_AUTH), else an operator's phrase (EAK_ERP_OPERATOR_AUTH of the
// company or the general parameters; the connection is then an operator
// connection), the address EAK_ERP_URL (company, else general) and the
// namespace settings. None when the phrase or the address is missing.
std::unique_ptr<TdmEAK_ERP> CreateEakErpClient(zq::maindata::TdmMainData& mainData,
                                               const zq::util::TEdiSecretProtector& protector,
                                               TEakErpPendingPdfs* pending);

// Registers the REST operator channel for its two accounts (kinds 5 and 6)
// with the factory; caFile: the certificates trusted for the operator
// instead of the system's (empty: the system's).
void RegisterBillberryChannels(TEArveChannelFactory& factory, const QString& caFile = {});

} // namespace zq::echannels
