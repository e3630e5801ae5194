#include "warehouse/stockdocs/extracostshare.h"

#include <algorithm>
#include <numeric>

namespace zq::stockdocs {

namespace {

using Wide = __int128;

// Floor division for a positive divisor.
Wide floorDiv(Wide n, Wide d) {
    Wide q = n / d;
    if (n % d != 0 && n < 0)
        --q;
    return q;
}

} // namespace

std::vector<zq::Decimal> shareByValue(const std::vector<zq::Decimal>& values, const zq::Decimal& total) {
    std::vector<zq::Decimal> shares(values.size(), zq::Decimal(0, 2));
    std::vector<Wide> weights(values.size());
    Wide sum = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        weights[i] = values[i].rescaled(4).mantissa();
        sum += weights[i];
    }
    if (sum == 0 || values.empty())
        return shares;
    // The same shares with a positive sum: total × w ÷ W keeps its sign.
    if (sum < 0) {
        for (Wide& w : weights)
            w = -w;
        sum = -sum;
    }
    const Wide cents = total.rescaled(2).mantissa();
    std::vector<Wide> floors(values.size()), rests(values.size());
    Wide given = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        floors[i] = floorDiv(cents * weights[i], sum);
        rests[i] = cents * weights[i] - floors[i] * sum;
        given += floors[i];
    }
    // Every rest is below the sum, so the rows with a rest above 0 are at
    // least as many as the cents left over.
    std::vector<size_t> order(values.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return rests[a] != rests[b] ? rests[a] > rests[b] : a > b; });
    for (Wide left = cents - given, k = 0; left > 0; --left, ++k)
        ++floors[order[size_t(k)]];
    for (size_t i = 0; i < values.size(); ++i)
        shares[i] = zq::Decimal(std::int64_t(floors[i]), 2);
    return shares;
}

} // namespace zq::stockdocs
