// The picture loader's public interface: format detection, decoding any
// picture, and reading icon files. Plain C++; every function takes untrusted
// bytes and answers "no picture" rather than failing in any other way.
#pragma once

#include "platform/picture/bytes.h"
#include "platform/picture/format.h"
#include "platform/picture/icon_directory.h"
#include "platform/picture/icon_select.h"
#include "platform/picture/image.h"

#include <optional>

namespace lansun::picture {

// Decodes a picture of any recognised format. BMP, JPEG and PNG decode as
// they are; an ICO or CUR decodes its largest image. GIF and PCX are
// recognised but give no picture.
std::optional<Image> decodePicture(Bytes bytes);

// Decodes the image of one entry of an icon directory at the image's own
// size: a bitmap with its AND mask, or a PNG-compressed image.
std::optional<Image> decodeIconImage(Bytes file, const IconEntry& entry);

} // namespace lansun::picture
