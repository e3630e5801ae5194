#pragma once

#include <QString>

class QLabel;

namespace zq::db {
class QueryDataSet;
}
namespace zq::maindata {
class TdmMainData;
}

namespace zq::statements {

// The state-accounting codes a journal report's query is restricted to, as
// its heading shows them ("TP ..  TT ..  A ..  R .."); empty when the
// company keeps no state accounting or none is given.
QString stateAccountingFilterCaption(zq::maindata::TdmMainData* dm, zq::db::QueryDataSet& query);

// The project and contract lines of a journal report's heading: the range
// given, or that only rows without one are shown.
void setProjektLepingCaptions(QLabel& projekt, QLabel& leping, zq::db::QueryDataSet& query);

} // namespace zq::statements
