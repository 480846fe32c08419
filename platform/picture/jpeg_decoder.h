// JPEG through libjpeg, decoded straight into B,G,R,A rows.
#pragma once

#include "platform/picture/bytes.h"
#include "platform/picture/image.h"

#include <optional>
#include <utility>

namespace lansun::picture {

// None for damaged, truncated or over-large data; never prints and never
// ends the process.
// With a minimum size, the picture comes out at the smallest scale M/8 of
// its own size that still covers minWidth x minHeight: libjpeg averages in
// the transform, far cheaper than decoding whole and scaling down after.
std::optional<Image> decodeJpeg(Bytes data, int minWidth = 0, int minHeight = 0);

// The size in the header, without decoding.
std::optional<std::pair<int, int>> jpegSize(Bytes data);

} // namespace lansun::picture
