// Which image of an icon directory to use.
#pragma once

#include "platform/picture/icon_directory.h"

#include <cstddef>
#include <optional>
#include <span>

namespace lansun::picture {

// The window-icon rule: the first entry whose colour-count byte is at least
// 16 and whose width byte is `widthByte` (32 for the large icon, 16 for the
// small one); none when no entry qualifies.
std::optional<std::size_t> findWindowIconEntry(std::span<const IconEntry> entries, std::uint8_t widthByte);

// Among the entries of `pixelSize` x `pixelSize`, the one that suits a display
// of `displayBitsPerPixel`: on more than 16 bits the one with the most bits a
// pixel; otherwise the deepest that the display can show, or the shallowest
// when none fits. The first of equals wins.
std::optional<std::size_t> findBestIconEntry(Bytes file, const IconDirectory& directory, int pixelSize,
                                             int displayBitsPerPixel = 32);

// The entry with the most pixels, and among those the most bits a pixel.
std::optional<std::size_t> findLargestIconEntry(Bytes file, const IconDirectory& directory);

} // namespace lansun::picture
