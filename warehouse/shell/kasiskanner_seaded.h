#pragma once

#include <QString>

namespace zq::maindata {
class TdmMainData;
}

namespace zq::warehouse {

// The hand-scanner parameters of the open company, shared by all its users:
// the transaction types of the goods-issue and goods-receipt documents made
// from scanner data, and the service address when it differs from the
// general one. Read with an empty default; written with an empty comment.
QString GetInvApiValjastuseTehLiik(zq::maindata::TdmMainData& dm);
void SetInvApiValjastuseTehLiik(zq::maindata::TdmMainData& dm, const QString& value);
QString GetInvApiVastuvotuTehLiik(zq::maindata::TdmMainData& dm);
void SetInvApiVastuvotuTehLiik(zq::maindata::TdmMainData& dm, const QString& value);
// With the fallback, an empty company address gives the central general
// parameter of the company's chart of accounts.
QString GetInvApiUrl(zq::maindata::TdmMainData& dm, bool fallback);
void SetInvApiUrl(zq::maindata::TdmMainData& dm, const QString& value);

} // namespace zq::warehouse
