// Keyboard navigation order of a window, as a plain function.
#pragma once

#include "windows/model.h"

#include <functional>
#include <vector>

namespace lansun {

// List indices of the window's tab stops in tab order: controls with the
// TabStop flag, of a kind that can take the focus, and for which
// isAvailable(index) says they are visible and enabled now. Ascending
// TabOrder; among equals the higher list index first.
std::vector<int> tabOrder(const WindowDefinition& window, const std::function<bool(int index)>& isAvailable);

// The tab stop after (forward) or before `current` with wrap-around; the
// first one when current is not a tab stop. -1 when there is none.
int nextTabStop(const std::vector<int>& order, int current, bool forward);

} // namespace lansun
