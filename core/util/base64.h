#pragma once

#include <QString>

class QIODevice;

namespace zq::util {

// The whole content of an in-memory stream, read from its start, as one line of
// standard Base64 with "=" padding. The stream is left at its end.
QString StreamToBase64(QIODevice& stream);

} // namespace zq::util
