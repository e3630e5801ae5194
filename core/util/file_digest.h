#pragma once

#include <QString>

namespace zq::util {

// The SHA-256 of a file's bytes as 64 lower-case hex digits, read in blocks
// (the file is never held whole). Empty when the file cannot be read. Import
// sessions store it to recognise a file read before, so its form must stay
// the same as the stored values'.
QString FileSha256Hex(const QString& fileName);

} // namespace zq::util
