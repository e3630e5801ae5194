/*
 * Lets a detail row show itself in a grid, taking its position and token layout from the line and
 * its caption and amounts from its own values.
 */
#include "finance/statements/calcarurida.h"

#include "finance/statements/calcarumasterrida.h"

namespace zq::statements {

TCalcAruRida::TCalcAruRida(TCalcAruMasterRida* line)
    : TAruRida(line)
    , m_line(line) {}

QString TCalcAruRida::GetColumnText(int index) const {
    if (index == 0)
        return QString::number(m_line->IndexOf(const_cast<TCalcAruRida*>(this)));
    if (index == 1)
        return values.caption;
    // Grid column 2 is layout slot 0. Tokens are read by negative index, so token 3 becomes
    // GetText(-3).
    const int token = m_line->detailToken(index - 2);
    return token > 0 ? values.GetText(-token) : QString();
}

TCalcAruanne* TCalcAruRida::GetCalcAruanne() const {
    return m_line->GetCalcAruanne();
}

} // namespace zq::statements
