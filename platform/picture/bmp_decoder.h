// BMP files: a BITMAPFILEHEADER followed by a DIB.
#pragma once

#include "platform/picture/bytes.h"
#include "platform/picture/image.h"

#include <optional>

namespace lansun::picture {

std::optional<Image> decodeBmp(Bytes file);

} // namespace lansun::picture
