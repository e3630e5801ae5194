// The refusal text of a database error (core/db/dberror): the engine's
// status text of "no permission for <kind> access to <object>", which the
// server sends, read into the user's Estonian sentence.
//
// Input: the status text's bytes (UTF-8).
// Checks: the sentence is empty or one line that names the refused object
// and ends with what the user's rights allow.

#include "core/db/dberror.h"
#include "fuzz/fuzz_support.h"

using namespace zq::db;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString message = noPermissionMessage(text);
    if (message.isEmpty())
        return 0;
    zqfuzz::check(!message.contains(u'\n') && !message.contains(u'\r'), "the sentence holds a line end",
                  message);
    zqfuzz::check(message.endsWith(QStringLiteral("ainult lugeda")) ||
                      message.endsWith(QStringLiteral("õigustest ei piisa")),
                  "the sentence does not say what the rights allow", message);
    return 0;
}
