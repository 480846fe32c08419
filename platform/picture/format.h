// Recognising a picture's format from its first bytes.
#pragma once

#include "platform/picture/bytes.h"

namespace lansun::picture {

enum class PictureFormat { None, Bmp, Jpeg, Png, Ico, Cur, Gif, Pcx };

// Five bytes or fewer, or a start that matches no format, is no picture.
PictureFormat detectFormat(Bytes bytes);

const char* formatName(PictureFormat format);

// True when the bytes start with the eight-byte PNG signature.
bool hasPngSignature(Bytes bytes);

} // namespace lansun::picture
