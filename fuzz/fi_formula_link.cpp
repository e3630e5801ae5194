// Statement links dropped on a supervisory report line's company formula
// (FiValemLingist, finance/tax/dmfi_aru_yld): text another window or
// program put on the clipboard or dragged in.
//
// Input: one option byte choosing the open company (DEMO, LIIS or a code
// with blanks around), then the dropped text as UTF-8.
// Checks: only EZQError; a formula is "Yld" or "Oma", a statement number
// that is not 0, ":" and the link's row-sum code, with no blank at either
// end of the code; an "Oma" formula of a link naming an owner names the
// open company.

#include "core/ipc/linkchannel.h"
#include "core/util/error.h"
#include "finance/tax/dmfi_aru_yld.h"
#include "fuzz/fuzz_support.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input in(data, size);
    static const QString companies[] = {QStringLiteral("DEMO"), QStringLiteral("LIIS"),
                                        QStringLiteral(" DEMO ")};
    const QString firKood = companies[in.takeByte() % 3];
    const QString text = QString::fromUtf8(in.rest());
    QString formula;
    try {
        formula = zq::tax::FiValemLingist(text, firKood);
    } catch (const zq::util::EZQError&) {
        return 0;
    }
    static const QRegularExpression shape(QStringLiteral("^(Yld|Oma)(-?[0-9]+):(.+)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = shape.match(formula);
    zqfuzz::check(m.hasMatch(), "a formula without its statement and row-sum code", formula);
    zqfuzz::check(m.captured(2).toInt() != 0, "a formula of statement 0", formula);
    const QString code = m.captured(3);
    zqfuzz::check(code == code.trimmed() && !code.isEmpty(), "a row-sum code with blanks around", formula);
    if (m.captured(1) == QStringLiteral("Oma")) {
        const zq::ipc::TParsedLink link = zq::ipc::ParseLink(text.trimmed());
        QStringList params;
        zq::ipc::SplitLinkParams(link.params, params);
        auto value = [&params](const QString& name) {
            for (const QString& line : params)
                if (line.startsWith(name + u'=', Qt::CaseInsensitive))
                    return line.mid(name.size() + 1).trimmed();
            return QString();
        };
        const QString owner = value(QStringLiteral("_OMA_FIR_KOOD"));
        if (value(QStringLiteral("OMA_YLD")).toInt() == 1)
            zqfuzz::check(owner.isEmpty() || owner == firKood.trimmed(),
                          "another company's own statement linked", text);
    }
    return 0;
}
