/*
 * Works out the tab path through a window: tabOrder lists the stops as indices into Units, and
 * nextTabStop steps through that list, wrapping at both ends.
 */
#include "platform/tab_order.h"

#include <algorithm>

namespace lansun {

std::vector<int> tabOrder(const WindowDefinition& window, const std::function<bool(int index)>& isAvailable)
{
    std::vector<int> order;
    for (int i = 1; i < static_cast<int>(window.Units.size()); ++i) {
        const UnitRecord& u = window.Units[static_cast<std::size_t>(i)];
        if (u.tabStop() && kindCanTakeFocus(u.TypeId) && isAvailable(i))
            order.push_back(i);
    }
    // Equal TabOrder values put the higher index first: units 1, 2, 3 with values 5, 5, 2 come out
    // as 3, 2, 1.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int ta = window.Units[static_cast<std::size_t>(a)].TabOrder;
        const int tb = window.Units[static_cast<std::size_t>(b)].TabOrder;
        return ta != tb ? ta < tb : a > b;
    });
    return order;
}

int nextTabStop(const std::vector<int>& order, int current, bool forward)
{
    if (order.empty())
        return -1;
    const auto it = std::find(order.begin(), order.end(), current);
    // A current unit outside the list leads to the first stop, even when going backward.
    if (it == order.end())
        return order.front();
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    const std::ptrdiff_t pos = it - order.begin();
    // Adding n - 1 steps back without a negative remainder: from position 0 of 3, (0 + 2) % 3 is
    // 2.
    return order[static_cast<std::size_t>((pos + (forward ? 1 : n - 1)) % n)];
}

} // namespace lansun
