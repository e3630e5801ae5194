#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace zq::db {
class Transaction;
}
namespace zq::maindata {
class TdmMainData;
}
namespace zq::util {
class TEdiSecretProtector;
}

// How the open company sends its e-invoices, where it keeps their files and
// whether an invoice was sent already.
namespace zq::einvoice {

class EInvoiceChannels;

// The company's e-invoice folder: "e-arved" under its documents folder,
// with a trailing separator. Neither checked nor made; "Firmadokumentide
// kataloog määramata!" when the company has no documents folder.
QString GetEArveteKataloog(zq::maindata::TdmMainData& mainData);

// The e-invoice centre's settings of the company: the key (EAK_ERP_AUTH,
// else the operator key EAK_ERP_OPERATOR_AUTH of the company or the
// general parameters) and the address (EAK_ERP_URL); true when both are set.
// The keys are stored protected: the key comes back opened with the
// installation's protector (a key stored earlier in clear as it is); raises
// EZQError when a protected key does not open with it.
bool GetEakErpSeaded(zq::maindata::TdmMainData& mainData, const zq::util::TEdiSecretProtector& protector,
                     QString& key, QString& url, bool& operatorKey);
// The same, opened with the installation's own protector (its key file
// beside the main ini file).
bool GetEakErpSeaded(zq::maindata::TdmMainData& mainData, QString& key, QString& url, bool& operatorKey);

// The operator channel configured for the company: 4 when
// E_ARVELDAJA_PROVIDER_CODE is set, else 5 for BILLBERRY_PROVIDER_CODE,
// else 6 for BILLBERRY_PROVIDER_CODE_2, else 0.
int GetConfiguredChannel(zq::maindata::TdmMainData& mainData);

// The company's sending mode: 3 through the e-invoice centre when its
// settings are complete, else the operator channel the registry chooses
// (without a registry the configured one), 0 for none; with centreOnly 3 or
// 0. The caption of the send command comes with it: "Saada e-arve" for 4 to
// 6, "Saada e-Arvekeskus ERP kaudu" otherwise.
int GetEArveSaatmisViis(zq::maindata::TdmMainData& mainData, QString& caption, bool centreOnly,
                        EInvoiceChannels* channels);

// When the stock document's e-invoice was last sent to the e-invoice centre
// or an operator (log actions 7, 10, 11, 12 with STAATUS empty or 1); none
// when never. Files written do not count.
std::optional<QDateTime> GetEArveSaadetud(zq::db::Transaction& tr, int lDokHeadId);

} // namespace zq::einvoice
