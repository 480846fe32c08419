// JPEG through libjpeg, decoded straight into B,G,R,A rows.
#pragma once

#include "platform/picture/bytes.h"
#include "platform/picture/image.h"

#include <optional>

namespace lansun::picture {

// None for damaged, truncated or over-large data; never prints and never
// ends the process.
std::optional<Image> decodeJpeg(Bytes data);

} // namespace lansun::picture
