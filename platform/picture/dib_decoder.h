// Device-independent bitmaps (a BITMAPINFOHEADER, a colour table, the bits):
// 1, 4, 8, 24 and 32 bits a pixel, uncompressed (BI_RGB).
#pragma once

#include "platform/picture/bytes.h"
#include "platform/picture/image.h"

#include <cstdint>
#include <optional>

namespace lansun::picture {

struct DibHeader {
    std::uint32_t headerSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0; // negative: rows top to bottom; icons: twice the image
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
};

// Reads the info header at the start of `dib`; none when it is not there.
std::optional<DibHeader> readDibHeader(Bytes dib);

enum class DibKind {
    Bitmap, // opaque; a 32-bit pixel's fourth byte is unused
    Icon,   // height doubled, a 1-bit AND mask after the colour bits
};

// `dib` starts at the info header. The colour bits start `bitsOffset` bytes
// into it, or straight after the colour table when `bitsOffset` is 0.
//
// An icon pixel whose mask bit is 1 is transparent (alpha 0), otherwise
// opaque; a 32-bit icon image whose alpha bytes are not all zero uses them
// instead of the mask.
std::optional<Image> decodeDib(Bytes dib, DibKind kind, std::uint64_t bitsOffset = 0);

} // namespace lansun::picture
