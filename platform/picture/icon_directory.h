// The directory of an ICO or CUR file: a 6-byte ICONDIR, then one 16-byte
// ICONDIRENTRY per image.
#pragma once

#include "platform/picture/bytes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace lansun::picture {

struct IconEntry {
    std::uint8_t widthByte = 0;  // 0 means 256
    std::uint8_t heightByte = 0; // 0 means 256
    std::uint8_t colourCount = 0;
    std::uint8_t reserved = 0;
    std::uint16_t planes = 0;   // the hot spot's x in a cursor
    std::uint16_t bitCount = 0; // the hot spot's y in a cursor
    std::uint32_t bytesInRes = 0;
    std::uint32_t imageOffset = 0;

    int width() const { return widthByte == 0 ? 256 : widthByte; }
    int height() const { return heightByte == 0 ? 256 : heightByte; }
};

struct IconDirectory {
    bool cursor = false;
    std::vector<IconEntry> entries;
};

// None when the header is not an icon's or a cursor's, it lists no image,
// or its entries run past the end of the file. An entry's image is not
// checked here.
std::optional<IconDirectory> parseIconDirectory(Bytes file);

// The bytes of an entry's image; none when they lie outside the file.
std::optional<Bytes> iconImageBytes(Bytes file, const IconEntry& entry);

// Bits a pixel of an entry's image, from the image's own header (a PNG image
// counts as 32), else from the directory; 0 when unknown.
int iconImageBitsPerPixel(Bytes file, const IconDirectory& directory, const IconEntry& entry);

} // namespace lansun::picture
