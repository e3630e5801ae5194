#pragma once

#include <QByteArray>
#include <QString>

namespace zq::tax {

// Writes a declaration file whole or not at all: the bytes go to a
// temporary file beside it that replaces the file only when complete, so a
// failed write leaves no half file under the name. Raises EZQError naming
// the file and the cause.
void saveDeclarationFile(const QString& fileName, const QByteArray& bytes);

} // namespace zq::tax
