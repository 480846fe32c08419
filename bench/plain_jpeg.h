// libjpeg used plainly, as its example program does: the yardstick for the
// program's own decode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lansun::bench {

enum class PlainOutput { Rgb, Bgra };

// Decodes into `pixels` (resized to fit), one row a call; the byte count, 0 on failure.
std::size_t plainJpegDecode(const std::uint8_t* data, std::size_t size, PlainOutput output,
                            std::vector<std::uint8_t>& pixels);

} // namespace lansun::bench
