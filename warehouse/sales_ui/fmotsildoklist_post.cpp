// The mass posting of the stock-document search: the found documents posted
// by the stock engine, not by the cash-document engine the base list uses.

#include "core/db/querydataset.h"
#include "core/util/user_dialogs.h"
#include "posting/docdesc/dokdescsets.h"
#include "warehouse/sales_ui/fmotsildoklist.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

namespace zq::sales {

void TfmOtsiLDokList::PostSelected(bool fromFirst, bool onlyCurrent, QStringList& problems, bool postUnposted,
                                   bool recalculate, bool repostPosted) {
    zq::util::TMyHourGlass cursor;
    zq::stockdocs::TdmLDokDesktop engine(m_services.dmZQMainData, m_services.dmOtsija);
    // The posting functions read the items' account classes, terms and VAT
    // codes through it; the list's types come from the sets.
    engine.SetLaduMainData(&m_ldok.ladu);
    engine.SetDokDescSets(&m_services.descSets);
    engine.MassOptions = {postUnposted, repostPosted, recalculate};
    engine.ProblemList = &problems;
    engine.MassKonteeri(quOtsiRDok(), fromFirst, onlyCurrent, massStep());
}

} // namespace zq::sales
