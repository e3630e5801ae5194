#pragma once

#include "core/db/decimal.h"

#include <QString>

#include <memory>
#include <vector>

namespace zq::subledger {

// One ageing interval of unpaid amounts; 0 as a bound means open on that side.
struct TVaheVolad {
    int PaeviAlates = 0;
    int PaeviKuni = 0;
    zq::Decimal Summa;
};

// The ageing intervals in the order the break days gave them, with a read
// cursor. A day count equal to a break day belongs to the interval that ends
// there, because the first fitting interval wins.
class VaheVoladMass {
public:
    void AddVahemik(int from, int to);
    // The first interval whose start is 0 or <= days and whose end is 0 or
    // >= days; nullptr when none fits.
    TVaheVolad* FindVahemik(int days);
    // Adds to the interval of the days; nothing when none fits.
    void AddSumma(int days, const zq::Decimal& amount);
    void ClearSummad();
    void Clear();
    int count() const { return int(m_items.size()); }
    const TVaheVolad& at(int i) const { return *m_items.at(std::size_t(i)); }

    // Iteration: First() puts the cursor on the first interval; Next() moves
    // it and gives false at the end.
    bool First();
    bool Next();
    const TVaheVolad* Current() const;

private:
    std::vector<std::unique_ptr<TVaheVolad>> m_items;
    int m_cursor = -1;
};

// The break days text ("15,39" or "15;39") as intervals (0,15), (15,39),
// (39,open); an empty text gives none. A part that is no whole number raises
// with the intervals made so far kept.
void FillVahemikud(VaheVoladMass& list, const QString& murdePaevad);

} // namespace zq::subledger
