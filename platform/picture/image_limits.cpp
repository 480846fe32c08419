/*
 * Allocates decoded images, turning an excessive size or a lack of memory into an empty result.
 */
#include "platform/picture/image_limits.h"

#include <cstddef>
#include <new>

namespace lansun::picture {

std::optional<Image> allocateImage(std::int64_t width, std::int64_t height)
{
    if (!withinLimits(width, height))
        return std::nullopt;
    Image image;
    try {
        // The limits keep this at 2^25 * 4 bytes or less, so the product cannot overflow.
        image.pixels.resize(static_cast<std::size_t>(width * height * 4));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    return image;
}

} // namespace lansun::picture
