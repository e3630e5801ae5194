#include "core/util/error.h"
#include "warehouse/items/dmartimp.h"

namespace zq::warehouse {
void TdmArtImp::writeItems(QStringList&) {
    throw zq::util::EZQError(QStringLiteral("Artiklite kirjutamine puudub"));
}
} // namespace zq::warehouse
