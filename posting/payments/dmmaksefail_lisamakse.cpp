// One document's debt added to the payment orders without a window: the
// stock document's "Algata tasumine" hands over the debts report's rows of
// its own invoice reference.

#include "posting/payments/dmmaksefail.h"

#include "core/db/dataset.h"
#include "core/db/querydataset.h"

namespace zq::payments {

int TdmMakseFail::LisaMakse(zq::db::DataSet* partner, zq::db::DataSet& arveViide, const QString& aruandeNimi,
                            zq::db::DataSet* volaDetail, QString& teated) {
    // Nobody to ask in this run: whatever would need the user's word (a
    // credit, a document already in payment) is left out, not guessed.
    TMakseLisamiseKysimusedScope nobody(*this, nullptr);
    // Without the composition window nothing has opened the orders yet.
    if (!m_quMaksedPais->isActive() || !m_quMaksed->isActive())
        AvaUuesti(false, 0, {}, {});
    const bool added = LisaMaksedAruandest(partner, arveViide, aruandeNimi, teated, false, volaDetail);
    return added ? 1 : 0;
}

} // namespace zq::payments
