/*
 * Checks the two halves of Tab key movement: tabOrder() turns a window's units into a list of
 * their indexes in focus order, and nextTabStop() steps through such a list in either direction.
 * Sorting is by ascending TabOrder, and equal values put the higher index first.
 */
#include "platform/tab_order.h"

#include <gtest/gtest.h>

using namespace lansun;

namespace {
UnitRecord unit(UnitTypeId kind, std::uint32_t flags, int tabOrder = 0)
{
    UnitRecord u;
    u.TypeId = kind;
    u.Flags = flags;
    u.TabOrder = tabOrder;
    return u;
}
} // namespace

TEST(TabOrder, HigherListIndexFirstAmongEqualsAndOnlyFocusableKinds)
{
    WindowDefinition w;
    w.Units = {unit(UnitTypeId::Window, FlagVisible),
               unit(UnitTypeId::Button, FlagVisible | FlagTabStop),
               unit(UnitTypeId::Label, FlagVisible | FlagTabStop), // never a tab stop
               unit(UnitTypeId::EditBox, FlagVisible | FlagTabStop),
               unit(UnitTypeId::PicBox, FlagVisible | FlagTabStop), // never a tab stop
               unit(UnitTypeId::CheckBox, FlagVisible),             // no TabStop flag
               unit(UnitTypeId::Button, FlagVisible | FlagTabStop)};
    EXPECT_EQ(tabOrder(w, [](int) { return true; }), (std::vector<int>{6, 3, 1}));
    // The predicate receives a unit's index, so refusing 3 removes the edit box and keeps the rest
    // in order.
    EXPECT_EQ(tabOrder(w, [](int i) { return i != 3; }), (std::vector<int>{6, 1}));
}

TEST(TabOrder, AscendingTabOrderComesFirst)
{
    WindowDefinition w;
    // Index 2 leads with -1; 1 and 3 tie at 2, so 3 comes first. The buttons lack FlagVisible and
    // are still listed.
    w.Units = {unit(UnitTypeId::Window, FlagVisible), unit(UnitTypeId::Button, FlagTabStop, 2),
               unit(UnitTypeId::Button, FlagTabStop, -1), unit(UnitTypeId::Button, FlagTabStop, 2)};
    EXPECT_EQ(tabOrder(w, [](int) { return true; }), (std::vector<int>{2, 3, 1}));
}

TEST(NextTabStop, WrapsBothWays)
{
    const std::vector<int> order = {20, 18, 16};
    EXPECT_EQ(nextTabStop(order, 20, true), 18);
    EXPECT_EQ(nextTabStop(order, 16, true), 20);
    EXPECT_EQ(nextTabStop(order, 20, false), 16);
    EXPECT_EQ(nextTabStop(order, 7, true), 20); // not a tab stop: the first one
    EXPECT_EQ(nextTabStop({4}, 4, true), 4);    // a single stop keeps the focus
    EXPECT_EQ(nextTabStop({}, 4, true), -1);
}
