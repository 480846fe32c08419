// What every decoded picture must satisfy, checked in the fuzz targets.
#pragma once

#include "platform/picture/image.h"
#include "platform/picture/image_limits.h"

#include <cstddef>
#include <optional>

namespace lansun::picture {

inline void checkPicture(const std::optional<Image>& image)
{
    if (!image)
        return;
    const bool consistent = !image->empty() && withinLimits(image->width, image->height) &&
                            image->pixels.size() == static_cast<std::size_t>(image->width) * image->height * 4;
    if (!consistent)
        __builtin_trap();
}

} // namespace lansun::picture
