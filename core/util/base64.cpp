/*
 * Rewinds the stream, then encodes everything it holds in one step.
 */
#include "core/util/base64.h"

#include <QIODevice>

namespace zq::util {

QString StreamToBase64(QIODevice& stream) {
    stream.seek(0);
    return QString::fromLatin1(stream.readAll().toBase64());
}

} // namespace zq::util
