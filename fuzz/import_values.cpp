// Values an import plug-in hands over as text (finance/desktop: the variable
// list bridge), read into a date-time variable.
//
// Input: the text (UTF-8).
// Checks: a text is either refused with the program's error or becomes a
// valid date-time; the quick reader of the plain forms gives exactly what
// Qt's ISO parsers give, and refuses exactly what they refuse.

#include "core/util/error.h"
#include "finance/desktop/kanneimport_run.h"
#include "fuzz/fuzz_support.h"
#include "ledger/autopost/continpvar.h"

#include <QDateTime>

namespace {

// The reading with Qt's parsers alone: a date-time, else a date, else a time
// of the time-only day.
QDateTime byQt(const QString& text) {
    QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    if (!dt.isValid()) {
        const QTime t = QTime::fromString(text, Qt::ISODate);
        if (t.isValid())
            dt = QDateTime(QDate(1899, 12, 30), t);
    }
    return dt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input in(data, size);
    const QString text = QString::fromUtf8(in.rest());
    if (text.isEmpty())
        return 0;
    zq::autopost::ContInpVar var(QStringLiteral("TEHINGU_KUUP"), int(zq::util::VarData::DateTime));
    const QDateTime expected = byQt(text);
    try {
        zq::finance::TImpVarListBridge::setFromText(var, text);
    } catch (const zq::util::EZQError&) {
        zqfuzz::check(!expected.isValid(), "a text Qt reads was refused", text);
        return 0;
    }
    zqfuzz::check(expected.isValid(), "a text Qt refuses was read", text);
    zqfuzz::check(var.AsDateTime() == expected, "the quick reader differs from Qt's", text);
    return 0;
}
