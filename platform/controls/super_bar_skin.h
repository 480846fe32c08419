// The bar's built-in skin and the picture of the bar drawn from it.
#pragma once

#include "platform/controls/super_bar_state.h"

#include <QImage>

namespace lansun::platform {

// The skin as drawn by resources/art/superbar_skin.py, magenta keyed out to
// transparent; a null image when the resource is missing.
const QImage& superBarSkin();

// The whole bar, control-sized, transparent wherever it is absent.
QImage renderSuperBar(const bar::BarState& state, bool enabled);

} // namespace lansun::platform
