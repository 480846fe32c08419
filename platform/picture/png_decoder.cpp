#include "platform/picture/png_decoder.h"

#include "platform/picture/format.h"
#include "platform/picture/image_limits.h"

#include <png.h>
#include <zlib.h>

namespace lansun::picture {

namespace {

constexpr std::uint32_t kMaxChunkLength = 0x7fffffffu;
constexpr std::uint32_t kIend = 0x49454e44u; // "IEND"

// Frees the library's read state on every way out.
struct PngImage {
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

// Every chunk up to IEND is whole and matches its CRC. libpng only warns
// about a bad ancillary chunk and never reads IEND in the simplified API,
// so without this a damaged or cut file could still give a picture.
bool chunksIntact(Bytes data)
{
    std::uint64_t at = 8;
    while (fits(data, at, 12)) {
        const std::uint32_t length = be32(data, static_cast<std::size_t>(at));
        if (length > kMaxChunkLength || !fits(data, at + 4, std::uint64_t{length} + 8))
            return false;
        const std::size_t typeAt = static_cast<std::size_t>(at + 4);
        const std::uint32_t type = be32(data, typeAt);
        uLong crc = crc32(0L, Z_NULL, 0);
        crc = crc32(crc, data.data() + typeAt, static_cast<uInt>(length + 4));
        if (crc != be32(data, typeAt + 4 + length))
            return false;
        if (type == kIend)
            return true;
        at += std::uint64_t{length} + 12;
    }
    return false;
}

} // namespace

std::optional<Image> decodePng(Bytes data)
{
    if (!hasPngSignature(data) || !chunksIntact(data))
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
