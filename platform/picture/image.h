// A decoded picture: 32-bit pixels, rows top to bottom, each pixel stored as
// the bytes B, G, R, A (straight, not premultiplied alpha). This is the
// memory layout of a little-endian 0xAARRGGBB word.
#pragma once

#include <cstdint>
#include <vector>

namespace lansun::picture {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
};

} // namespace lansun::picture
