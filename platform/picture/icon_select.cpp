/*
 * Picks an image from an icon directory under three different rules and returns its index, or
 * none. The window-icon rule looks only at directory bytes, while the other two also ask
 * iconImageBitsPerPixel for the depth and so need the file itself. None of them checks that the
 * chosen image decodes.
 */
#include "platform/picture/icon_select.h"

namespace lansun::picture {

std::optional<std::size_t> findWindowIconEntry(std::span<const IconEntry> entries, std::uint8_t widthByte)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Both tests use the raw bytes, so an entry with colour count 0 never qualifies, whatever
        // its real depth.
        if (entries[i].colourCount >= 16 && entries[i].widthByte == widthByte)
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> findBestIconEntry(Bytes file, const IconDirectory& directory, int pixelSize,
                                             int displayBitsPerPixel)
{
    const bool deepDisplay = displayBitsPerPixel > 16;
    std::optional<std::size_t> best;
    int bestBits = 0;
    // On a 16-bit display, with depths 32, 4 and 8 in that order, 4 replaces 32 because it fits,
    // then 8 replaces 4 as the deeper of two that fit.
    auto better = [&](int bits) {
        if (deepDisplay)
            return bits > bestBits;
        const bool fits = bits <= displayBitsPerPixel;
        const bool bestFits = bestBits <= displayBitsPerPixel;
        if (fits != bestFits)
            return fits;
        return fits ? bits > bestBits : bits < bestBits;
    };
    for (std::size_t i = 0; i < directory.entries.size(); ++i) {
        const IconEntry& e = directory.entries[i];
        if (e.width() != pixelSize || e.height() != pixelSize)
            continue;
        const int bits = iconImageBitsPerPixel(file, directory, e);
        // Testing best first lets an entry of unknown depth 0 be taken when nothing else has the
        // size.
        if (!best || better(bits)) {
            best = i;
            bestBits = bits;
        }
    }
    return best;
}

std::optional<std::size_t> findLargestIconEntry(Bytes file, const IconDirectory& directory)
{
    std::optional<std::size_t> best;
    int bestPixels = 0;
    int bestBits = 0;
    for (std::size_t i = 0; i < directory.entries.size(); ++i) {
        const IconEntry& e = directory.entries[i];
        const int pixels = e.width() * e.height();
        const int bits = iconImageBitsPerPixel(file, directory, e);
        if (!best || pixels > bestPixels || (pixels == bestPixels && bits > bestBits)) {
            best = i;
            bestPixels = pixels;
            bestBits = bits;
        }
    }
    return best;
}

} // namespace lansun::picture
