// The largest picture any decoder will make, so that a header cannot make us
// allocate gigabytes, and the one place that allocates an Image.
#pragma once

#include "platform/picture/image.h"

#include <cstdint>
#include <optional>

namespace lansun::picture {

inline constexpr std::int64_t kMaxDimension = 16384;
inline constexpr std::int64_t kMaxPixels = std::int64_t{1} << 25; // 128 MiB of BGRA

inline bool withinLimits(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= kMaxDimension && height <= kMaxDimension &&
           width * height <= kMaxPixels;
}

// An image of the given size with every byte zero, or none when the size is
// out of limits or the memory is not there.
std::optional<Image> allocateImage(std::int64_t width, std::int64_t height);

} // namespace lansun::picture
