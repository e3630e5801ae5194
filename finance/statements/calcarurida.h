#pragma once

#include "finance/statements/arurida.h"
#include "finance/statements/calccontainer.h"

namespace zq::statements {

class TCalcAruanne;
class TCalcAruMasterRida;

// One detail row of a grouped statement line: the values of one value of
// the line's grouping column. Its owner is the line's detail list.
class TCalcAruRida : public TAruRida {
public:
    explicit TCalcAruRida(TCalcAruMasterRida* line);

    // 0 the row's position in the detail list, 1 the caption, 2.. the token
    // of the detail-grid layout at index - 2; beyond the layout "".
    QString GetColumnText(int index) const;
    QString GetCellText(int column) const override { return GetColumnText(column); }
    TCalcAruanne* GetCalcAruanne() const;
    TCalcAruMasterRida* line() const { return m_line; }

    TCalcContainer values;

private:
    TCalcAruMasterRida* m_line;
};

} // namespace zq::statements
