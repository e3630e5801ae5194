#include "core/util/error.h"
#include "warehouse/items/dmartimp.h"

namespace zq::warehouse {
void TdmArtImp::writeFiles(QStringList&) {
    throw zq::util::EZQError(QStringLiteral("Failide kirjutamine puudub"));
}
void TdmArtImp::writeLinks(QStringList&) {
    throw zq::util::EZQError(QStringLiteral("Seoste kirjutamine puudub"));
}
} // namespace zq::warehouse
