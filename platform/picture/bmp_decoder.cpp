#include "platform/picture/bmp_decoder.h"

#include "platform/picture/dib_decoder.h"

namespace lansun::picture {

namespace {
constexpr std::size_t kFileHeaderSize = 14;
}

std::optional<Image> decodeBmp(Bytes file)
{
    if (file.size() < kFileHeaderSize || file[0] != 'B' || file[1] != 'M')
        return std::nullopt;
    const Bytes dib = file.subspan(kFileHeaderSize);
    const std::optional<DibHeader> header = readDibHeader(dib);
    if (!header)
        return std::nullopt;
    // bfOffBits, counted from the start of the file; 0 means straight after
    // the colour table. An offset into the headers is a damaged file.
    const std::uint32_t offBits = le32(file, 10);
    if (offBits == 0)
        return decodeDib(dib, DibKind::Bitmap);
    if (offBits < kFileHeaderSize + header->headerSize)
        return std::nullopt;
    return decodeDib(dib, DibKind::Bitmap, offBits - kFileHeaderSize);
}

} // namespace lansun::picture
