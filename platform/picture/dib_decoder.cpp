/*
 * Turns an uncompressed DIB into top-down BGRA pixels. decodeDib reads the header, settles the
 * size, the palette and the place of the bits, and checks those ranges against the buffer before
 * it allocates the image and expands the rows. A bitmap ends there with alpha 255; an icon goes on
 * to take its alpha from its own pixels or from the mask. The row loops index raw pointers without
 * checks, so they depend on the slices taken before them.
 */
#include "platform/picture/dib_decoder.h"

#include "platform/picture/image_limits.h"

#include <array>
#include <cstdlib>

namespace lansun::picture {

namespace {

constexpr std::uint32_t kInfoHeaderSize = 40; // BITMAPINFOHEADER
constexpr std::uint32_t kMaxHeaderSize = 4096; // V5 is 124; more is not a header
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kMaxColours = 256;

struct Colour {
    std::uint8_t b = 0, g = 0, r = 0;
};

std::uint64_t rowStride(std::int64_t width, int bitsPerPixel)
{
    // Stored rows are padded to whole 32-bit words: 5 pixels of 24 bits make 120 bits, (120 + 31)
    // / 32 = 4 words, so 16 bytes.
    return ((static_cast<std::uint64_t>(width) * bitsPerPixel + 31) / 32) * 4;
}

bool knownBitCount(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

// Expands one stored row into B,G,R with alpha 255. A palette index past the
// table gives black.
void expandRow(const std::uint8_t* src, std::uint8_t* dst, int width, int bits,
               const std::array<Colour, kMaxColours>& palette)
{
    for (int x = 0; x < width; ++x, dst += 4) {
        Colour c;
        switch (bits) {
        // The leftmost pixel is in the highest bits: at 1 bit, x = 10 reads byte 1 shifted right
        // by 5; at 4 bits, an even x takes the high half of its byte.
        case 1: c = palette[(src[x >> 3] >> (7 - (x & 7))) & 1]; break;
        case 4: c = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0f]; break;
        case 8: c = palette[src[x]]; break;
        case 24: c = {src[x * 3], src[x * 3 + 1], src[x * 3 + 2]}; break;
        case 32: c = {src[x * 4], src[x * 4 + 1], src[x * 4 + 2]}; break;
        }
        dst[0] = c.b;
        dst[1] = c.g;
        dst[2] = c.r;
        dst[3] = 255;
    }
}

} // namespace

std::optional<DibHeader> readDibHeader(Bytes dib)
{
    // The le16 and le32 reads check nothing, so the 40 fixed bytes must be present first.
    if (dib.size() < kInfoHeaderSize)
        return std::nullopt;
    DibHeader h;
    h.headerSize = le32(dib, 0);
    if (h.headerSize < kInfoHeaderSize || h.headerSize > kMaxHeaderSize || h.headerSize > dib.size())
        return std::nullopt;
    h.width = le32s(dib, 4);
    h.height = le32s(dib, 8);
    h.planes = le16(dib, 12);
    h.bitCount = le16(dib, 14);
    h.compression = le32(dib, 16);
    h.coloursUsed = le32(dib, 32);
    return h;
}

std::optional<Image> decodeDib(Bytes dib, DibKind kind, std::uint64_t bitsOffset)
{
    const std::optional<DibHeader> header = readDibHeader(dib);
    if (!header)
        return std::nullopt;
    const DibHeader& h = *header;
    const int bits = h.bitCount;
    if (h.planes != 1 || h.compression != kBiRgb || !knownBitCount(bits))
        return std::nullopt;
    if (h.width <= 0 || h.height == 0 || h.coloursUsed > kMaxColours)
        return std::nullopt;

    const bool topDown = h.height < 0;
    // Widened before taking the absolute value, because the lowest 32-bit height has no positive
    // 32-bit counterpart.
    const std::int64_t storedRows = std::llabs(static_cast<std::int64_t>(h.height));
    const std::int64_t width = h.width;
    // An icon's stored height of 64 gives 32 rows. A stored height of 1 gives 0 rows, which
    // withinLimits refuses.
    const std::int64_t rows = kind == DibKind::Icon ? storedRows / 2 : storedRows;
    if (!withinLimits(width, rows))
        return std::nullopt;

    // The colour table: coloursUsed entries, or all 2^bits when that is 0.
    std::uint64_t tableCount = h.coloursUsed;
    // Above 8 bits a count of 0 means no table. A nonzero count there still moves the start of the
    // bits, though its colours are not loaded.
    if (tableCount == 0 && bits <= 8)
        tableCount = std::uint64_t{1} << bits;
    const std::uint64_t tableBytes = tableCount * 4;
    if (!fits(dib, h.headerSize, tableBytes))
        return std::nullopt;
    // All 256 entries exist and start black, so expandRow can use any index a byte holds even when
    // the stored table is shorter.
    std::array<Colour, kMaxColours> palette{};
    if (bits <= 8) {
        for (std::uint64_t i = 0; i < tableCount; ++i) {
            const std::size_t at = h.headerSize + static_cast<std::size_t>(i) * 4;
            palette[i] = {dib[at], dib[at + 1], dib[at + 2]};
        }
    }

    const std::uint64_t bitsStart = bitsOffset != 0 ? bitsOffset : h.headerSize + tableBytes;
    const std::uint64_t stride = rowStride(width, bits);
    // withinLimits has already bounded width and rows, so this product stays far below 64 bits.
    const std::optional<Bytes> colourBits = slice(dib, bitsStart, stride * static_cast<std::uint64_t>(rows));
    if (!colourBits)
        return std::nullopt;

    // A mask that does not fit is not yet a failure, since a 32-bit icon with its own alpha never
    // needs it.
    std::optional<Bytes> mask;
    const std::uint64_t maskStride = rowStride(width, 1);
    if (kind == DibKind::Icon)
        mask = slice(dib, bitsStart + colourBits->size(), maskStride * static_cast<std::uint64_t>(rows));

    std::optional<Image> image = allocateImage(width, rows);
    if (!image)
        return std::nullopt;
    const int w = image->width;
    const int hgt = image->height;
    // Maps an output row to its stored row, for colours and mask alike: in a bottom-up image of 32
    // rows, output row 0 comes from stored row 31.
    auto sourceRow = [&](int y) { return static_cast<std::uint64_t>(topDown ? y : hgt - 1 - y); };

    for (int y = 0; y < hgt; ++y)
        expandRow(colourBits->data() + sourceRow(y) * stride, image->pixels.data() + std::size_t(y) * w * 4, w, bits,
                  palette);
    if (kind == DibKind::Bitmap)
        return image;

    // A 32-bit icon image carries its own alpha unless every alpha byte is 0.
    bool ownAlpha = false;
    if (bits == 32) {
        for (int y = 0; y < hgt; ++y) {
            const std::uint8_t* src = colourBits->data() + sourceRow(y) * stride;
            std::uint8_t* dst = image->pixels.data() + std::size_t(y) * w * 4;
            for (int x = 0; x < w; ++x) {
                // Copied even while every alpha seen is 0; if none turns out nonzero, the mask
                // pass below overwrites them all.
                dst[x * 4 + 3] = src[x * 4 + 3];
                ownAlpha = ownAlpha || src[x * 4 + 3] != 0;
            }
        }
    }
    if (ownAlpha)
        return image;
    // With neither alpha nor mask the icon's transparency is unknown, so the decode fails rather
    // than returning an opaque image.
    if (!mask)
        return std::nullopt;
    for (int y = 0; y < hgt; ++y) {
        const std::uint8_t* src = mask->data() + sourceRow(y) * maskStride;
        std::uint8_t* dst = image->pixels.data() + std::size_t(y) * w * 4;
        for (int x = 0; x < w; ++x)
            dst[x * 4 + 3] = ((src[x >> 3] >> (7 - (x & 7))) & 1) ? 0 : 255;
    }
    return image;
}

} // namespace lansun::picture
