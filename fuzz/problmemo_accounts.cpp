// TdmProblMemoL::KontoFilterOf (finance/creditcontrol): the account lists a
// company stores in its setup parameters for the problem-credit memos,
// turned into conditions on the journal rows.
//
// Input: one option byte (with or without the sub-account prefix), then the
// stored text as UTF-8.
// Checks: only EZQError comes out; outside the quoted literals the condition
// holds nothing but the account column, the prefix, the keywords, operators
// and digits.

#include "core/util/error.h"
#include "finance/creditcontrol/dmproblmemol.h"
#include "fuzz/fuzz_support.h"

#include <QRegularExpression>

namespace {

void checkCondition(const QString& sql, const QString& stored) {
    static const QRegularExpression literal(QStringLiteral("'(?:[^']|'')*'"));
    static const QRegularExpression token(QStringLiteral(
        "\\G(?:(\\s+)|(\\bKANDE_READ\\.KONTO_NR\\b|\\bKANDE_READ\\.ALLKONTO_NR\\b|\\bCAST\\b|\\bAS\\b|"
        "\\bINTEGER\\b|\\bBETWEEN\\b|\\bAND\\b|\\bOR\\b|\\bNOT\\b|\\bIN\\b)|([+-]?\\d+)|"
        "(<>|<=|>=|<|>|=|\\(|\\)|,|\\x{1}))"));
    QString rest = sql;
    rest.replace(literal, QStringLiteral("\x01"));
    zqfuzz::check(!rest.contains(u'\''), "an unbalanced quote in the condition", stored + u'\n' + sql);
    qsizetype pos = 0;
    while (pos < rest.size()) {
        const QRegularExpressionMatch m = token.match(rest, pos);
        zqfuzz::check(m.hasMatch() && m.capturedLength() > 0,
                      "stored text outside a literal in the condition", stored + u'\n' + sql);
        pos += m.capturedLength();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const bool prefixed = (input.takeByte() & 1) != 0;
    const QString stored = QString::fromUtf8(input.rest()).trimmed();
    if (stored.isEmpty())
        return 0;
    const QString prefix = prefixed ? QStringLiteral("KANDE_READ.ALLKONTO_NR = 701") : QString();
    try {
        checkCondition(zq::creditcontrol::TdmProblMemoL::KontoFilterOf(stored, prefix), stored);
    } catch (const zq::util::EZQError&) {
        // A list the converter refuses: the expected answer to bad input.
    }
    return 0;
}
