// The colour dialog that the palette's "其它颜色..." entry opens, behind a
// seam so that tests can answer it without a real modal dialog.
#pragma once

#include "windows/model.h"

#include <functional>
#include <optional>

class QWidget;

namespace lansun::platform {

// Runs modally on owner, starting from initial; the confirmed colour, or
// nothing when the dialog was closed any other way or could not be shown.
using ColourDialog = std::function<std::optional<Colour>(QWidget* owner, Colour initial)>;

// The toolkit's colour dialog, any opaque colour allowed.
std::optional<Colour> runToolkitColourDialog(QWidget* owner, Colour initial);

} // namespace lansun::platform
