/*
 * Sums unpaid amounts by how many days they are overdue. FillVahemikud rebuilds the intervals from
 * break days, AddSumma books each amount through FindVahemik, and ClearSummad zeroes the sums but
 * keeps the bounds for the next account. The search follows the order of adding, so break days
 * must ascend.
 */
#include "finance/subledger/vahevoladmass.h"

#include "core/util/text_parse.h"

#include <QStringList>

namespace zq::subledger {

void VaheVoladMass::AddVahemik(int from, int to) {
    auto item = std::make_unique<TVaheVolad>();
    item->PaeviAlates = from;
    item->PaeviKuni = to;
    m_items.push_back(std::move(item));
}

TVaheVolad* VaheVoladMass::FindVahemik(int days) {
    // With breaks 15 and 39, a count of 16 or 39 gives the second interval, 40 the open last one
    // and a negative count the first.
    for (auto& item : m_items) {
        const bool fromFits = item->PaeviAlates == 0 || item->PaeviAlates <= days;
        const bool toFits = item->PaeviKuni == 0 || item->PaeviKuni >= days;
        if (fromFits && toFits)
            return item.get();
    }
    return nullptr;
}

void VaheVoladMass::AddSumma(int days, const zq::Decimal& amount) {
    if (TVaheVolad* item = FindVahemik(days))
        item->Summa += amount;
}

void VaheVoladMass::ClearSummad() {
    for (auto& item : m_items)
        item->Summa = zq::Decimal();
}

void VaheVoladMass::Clear() {
    m_items.clear();
    m_cursor = -1;
}

bool VaheVoladMass::First() {
    m_cursor = 0;
    return !m_items.empty();
}

bool VaheVoladMass::Next() {
    // The cursor stops one past the last interval, where Current() gives nullptr, so further calls
    // keep giving false.
    if (m_cursor < int(m_items.size()))
        ++m_cursor;
    return m_cursor < int(m_items.size());
}

const TVaheVolad* VaheVoladMass::Current() const {
    if (m_cursor < 0 || m_cursor >= int(m_items.size()))
        return nullptr;
    return m_items[std::size_t(m_cursor)].get();
}

void FillVahemikud(VaheVoladMass& list, const QString& murdePaevad) {
    list.Clear();
    QStringList parts;
    zq::util::SplitToStrings(murdePaevad, parts, QStringLiteral(",;"), false, 1);
    if (parts.isEmpty())
        return;
    int from = 0;
    for (int i = 0; i <= parts.size(); ++i) {
        // The extra last pass has no break day left and takes 0, the open end.
        const int to = i < parts.size() ? zq::util::TextToInt(parts.at(i)) : 0;
        list.AddVahemik(i == 0 ? 0 : from, to);
        from = to;
    }
}

} // namespace zq::subledger
