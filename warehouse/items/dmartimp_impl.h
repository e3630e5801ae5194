#pragma once

#include "core/db/query.h"
#include "warehouse/items/dmartimp.h"

#include <QHash>

namespace zq::warehouse {

// The reading stage's look-ups in the company's property register, on the
// import transaction. A property type is read once per run.
class TArtImpDbLookups : public TArtImpLookups {
public:
    explicit TArtImpDbLookups(zq::db::Transaction& tr);
    std::optional<TArtImpPropertyType> FindPropertyType(const QString& name) override;
    std::optional<int> FindChoice(int typeId, const QString& value) override;

private:
    zq::db::Query quGetLisaOmTyyp;
    zq::db::Query quGetArtVarVar;
    QHash<QString, std::optional<TArtImpPropertyType>> m_types;
};

} // namespace zq::warehouse
