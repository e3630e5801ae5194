// Values an import plug-in hands over as text (posting/desktop: the variable
// list bridge), read into a date-time variable.
//
// Input: the text (UTF-8).
// Checks: a text is either refused with the program's error or becomes a
// valid date-time; the quick reader of the plain forms gives exactly what
// Qt's ISO parsers give, and refuses exactly what they refuse.

#include "core/util/error.h"
#include "fuzz/fuzz_support.h"
#include "ledger/autopost/continpvar.h"
#include "posting/desktop/kanneimport_run.h"

#include <QDateTime>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input in(data, size);
    const QString text = QString::fromUtf8(in.rest());
    if (text.isEmpty())
        return 0;
    zq::autopost::ContInpVar var(QStringLiteral("TEHINGU_KUUP"), int(zq::util::VarData::DateTime));
    // What Qt's parsers alone give: the quick reader must agree with it.
    const QDateTime expected = zq::posting::qtIsoDateTime(text);
    try {
        zq::posting::TImpVarListBridge::setFromText(var, text);
    } catch (const zq::util::EZQError&) {
        zqfuzz::check(!expected.isValid(), "a text Qt reads was refused", text);
        return 0;
    }
    zqfuzz::check(expected.isValid(), "a text Qt refuses was read", text);
    zqfuzz::check(var.AsDateTime() == expected, "the quick reader differs from Qt's", text);
    return 0;
}
