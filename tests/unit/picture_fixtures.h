// Pictures made in memory for the picture-loader tests and the fuzz seeds:
// JPEG and PNG through the libraries' own encoders, DIBs, BMP, ICO and CUR
// files laid out byte by byte.
#pragma once

#include "platform/picture/image.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lansun::picture::fixtures {

using ByteVector = std::vector<std::uint8_t>;

// 0xAARRGGBB, as in the pixel bytes of an Image read as a little-endian word.
using Argb = std::uint32_t;
using PixelFunction = std::function<Argb(int x, int y)>;

Argb pixelAt(const Image& image, int x, int y);

// A smooth, colourful test pattern that survives JPEG coding well.
Argb gradient(int x, int y);

enum class JpegKind { Rgb, Grey, Progressive, ManyScans, Cmyk };
// Quality 100 and no chroma subsampling, so decoded pixels stay close. Cmyk
// stores the inverted inks that Adobe's marker announces.
ByteVector encodeJpeg(int width, int height, JpegKind kind, const PixelFunction& pixel = gradient);

// Through png_image_write_to_memory; `format` is a PNG_FORMAT_* value.
ByteVector encodePng(int width, int height, const PixelFunction& pixel, std::uint32_t format);

// A DIB laid out by hand (info header, colour table, colour bits, and for
// icons the AND mask). `values` holds per pixel, rows top to bottom, a palette
// index for 1, 4 and 8 bits or an Argb for 24 and 32 bits.
struct DibLayout {
    int width = 0;
    int height = 0; // the image's height; icons store twice this
    int bits = 8;
    bool topDown = false;
    bool icon = false;
    std::vector<Argb> palette;     // 0x00RRGGBB
    std::vector<std::uint32_t> values;
    std::vector<bool> mask;        // icons: true = transparent; empty: no mask stored
    std::uint32_t coloursUsed = 0; // as written in the header
};
ByteVector makeDib(const DibLayout& layout);
ByteVector makeBmpFile(const DibLayout& layout);

// One image of an icon file with the directory entry that describes it.
struct IconImage {
    std::uint8_t widthByte = 0;
    std::uint8_t heightByte = 0;
    std::uint8_t colourCount = 0;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 0;
    ByteVector data;
};
ByteVector makeIconFile(const std::vector<IconImage>& images, std::uint16_t type = 1);

// The 16-colour palette of a classic display.
const std::vector<Argb>& standardPalette16();

// An icon file laid out as the program's icon: 16-colour 48, 32, 16; 8-bit
// 48, 32, 16; a PNG of 256; 32-bit 128, 48, 32, 16. Entry i is filled with
// iconFixtureColour(i) and is transparent where x + y < size / 4.
ByteVector makeProgramLikeIcon();
Argb iconFixtureColour(std::size_t entry);
bool iconFixtureTransparent(int x, int y, int size);

// Every fixture above under a short name, for seeding fuzzers.
std::vector<std::pair<std::string, ByteVector>> allFixtures();

} // namespace lansun::picture::fixtures
