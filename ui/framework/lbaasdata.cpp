/*
 * Supplies the neutral base of a document's data module: opening, editing, saving, cancelling and
 * deleting answer false until a descendant overrides them. New, GetState, GetTransaction and
 * commitOnClose reach their data through the virtual MasterDataSet, so overriding that one method
 * gives them a dataset to work on.
 */
#include "ui/framework/lbaasdata.h"

#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/language.h"

using namespace zq::util;

namespace zq::ui {

TdmLBaasData::TdmLBaasData(QObject* owner)
    : QObject(owner) {
    setObjectName(QStringLiteral("dmLBaasData"));
    // Owned by this object as its QObject parent, so the destructor has nothing to delete.
    tlkLanguage1 = new TtlkLanguage(this);
    tlkLanguage1->setObjectName(QStringLiteral("tlkLanguage1"));
}

TdmLBaasData::~TdmLBaasData() = default;

zq::db::DataSet* TdmLBaasData::MasterDataSet() {
    return nullptr;
}

TLDokState TdmLBaasData::GetState() {
    zq::db::DataSet* ds = MasterDataSet();
    if (!ds || !ds->isActive())
        return TLDokState::None;
    // The stored number is cast unchanged, so STATE has to use the numbers of TLDokState.
    return TLDokState(ds->fieldByName(QStringLiteral("STATE")).asInteger());
}

bool TdmLBaasData::Open(bool /*isNew*/) {
    return false;
}

bool TdmLBaasData::New() {
    if (zq::db::DataSet* ds = MasterDataSet())
        ds->append();
    return true;
}

bool TdmLBaasData::StartEdit() {
    return false;
}

bool TdmLBaasData::Save() {
    return false;
}

bool TdmLBaasData::Cancel() {
    return false;
}

bool TdmLBaasData::DeleteRestore(bool /*restore*/) {
    return false;
}

zq::db::Transaction* TdmLBaasData::GetTransaction() {
    auto* q = qobject_cast<zq::db::QueryDataSet*>(MasterDataSet());
    return q ? q->transaction() : nullptr;
}

void TdmLBaasData::commitOnClose() {
    if (zq::db::Transaction* tr = GetTransaction(); tr && tr->isActive())
        tr->commit();
}

} // namespace zq::ui
