// Pictures and icons of the definitions as the toolkit's images.
#pragma once

#include "windows/model.h"

#include <QIcon>
#include <QImage>

namespace lansun::platform {

// Decodes the bytes of a picture property; a null image when there is no
// picture or it cannot be decoded.
QImage decodeToQImage(const Picture& picture);

// A picture drawn centred and shrunk to fit inside `box` is never drawn
// larger than that fit: a JPEG is decoded at the smallest reduced scale that
// still covers it, other formats whole. `ownSize` gets the picture's own size
// (empty when there is no picture), which placement goes by.
QImage decodeToFit(const Picture& picture, QSize box, QSize* ownSize);

// The window icon from an ICO: the first entry with a colour count of at
// least 16 and width 32 as the large icon, the first such with width 16 as
// the small one, each at its own size. A null icon when neither can be made.
QIcon windowIconFromIco(const Picture& ico);

// An icon group as the window manager would load it: for 32 x 32 and 16 x 16
// the image of that size with the most colours. A null icon when none exists.
QIcon bestIconFromIco(const Picture& ico);

} // namespace lansun::platform
