/*
 * Saves declaration bytes through QSaveFile; a failed open, a short write or a failed commit ends
 * the chain and raises the same EZQError.
 */
#include "finance/tax/tax_file.h"

#include "core/util/error.h"
#include "core/util/translation.h"

#include <QSaveFile>

namespace zq::tax {

void saveDeclarationFile(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw zq::util::EZQError(
            zq::util::_("Faili '%1' ei saa kirjutada: %2").arg(fileName, file.errorString()));
}

} // namespace zq::tax
