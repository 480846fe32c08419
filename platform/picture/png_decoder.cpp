#include "platform/picture/png_decoder.h"

#include "platform/picture/image_limits.h"

#include <png.h>

namespace lansun::picture {

namespace {

// Frees the library's read state on every way out.
struct PngImage {
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

} // namespace

bool hasPngSignature(Bytes data)
{
    return data.size() >= 8 && png_sig_cmp(data.data(), 0, 8) == 0;
}

std::optional<Image> decodePng(Bytes data)
{
    if (!hasPngSignature(data))
        return std::nullopt;
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, data.data(), data.size()))
        return std::nullopt;
    if (!withinLimits(png.image.width, png.image.height))
        return std::nullopt;
    png.image.format = PNG_FORMAT_BGRA;
    std::optional<Image> image = allocateImage(png.image.width, png.image.height);
    if (!image)
        return std::nullopt;
    // Row stride 0: rows packed top to bottom, which is our layout.
    if (!png_image_finish_read(&png.image, nullptr, image->pixels.data(), 0, nullptr))
        return std::nullopt;
    return image;
}

} // namespace lansun::picture
