// PNG through libpng's simplified read API, decoded into B,G,R,A rows.
#pragma once

#include "platform/picture/bytes.h"
#include "platform/picture/image.h"

#include <optional>

namespace lansun::picture {

// None for damaged, truncated or over-large data.
std::optional<Image> decodePng(Bytes data);

} // namespace lansun::picture
