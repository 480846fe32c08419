/*
 * Picks a decoder from the bytes themselves and hands back its image, or none. Icon files take two
 * more steps: their directory is parsed, then the largest entry goes through decodeIconImage,
 * which callers can also use for an entry of their own choice. No state is kept between calls.
 */
#include "platform/picture/picture_loader.h"

#include "platform/picture/bmp_decoder.h"
#include "platform/picture/dib_decoder.h"
#include "platform/picture/jpeg_decoder.h"
#include "platform/picture/png_decoder.h"

namespace lansun::picture {

std::optional<Image> decodeIconImage(Bytes file, const IconEntry& entry)
{
    const std::optional<Bytes> image = iconImageBytes(file, entry);
    if (!image)
        return std::nullopt;
    // The payload itself tells the two encodings apart; whatever lacks the PNG signature goes to
    // the DIB decoder.
    if (hasPngSignature(*image))
        return decodePng(*image);
    return decodeDib(*image, DibKind::Icon);
}

std::optional<Image> decodePicture(Bytes bytes)
{
    switch (detectFormat(bytes)) {
    case PictureFormat::Bmp:
        return decodeBmp(bytes);
    case PictureFormat::Jpeg:
        return decodeJpeg(bytes);
    case PictureFormat::Png:
        return decodePng(bytes);
    case PictureFormat::Ico:
    case PictureFormat::Cur: {
        const std::optional<IconDirectory> directory = parseIconDirectory(bytes);
        if (!directory)
            return std::nullopt;
        const std::optional<std::size_t> largest = findLargestIconEntry(bytes, *directory);
        if (!largest)
            return std::nullopt;
        return decodeIconImage(bytes, directory->entries[*largest]);
    }
    case PictureFormat::Gif:
    case PictureFormat::Pcx:
    case PictureFormat::None:
        break;
    }
    return std::nullopt;
}

} // namespace lansun::picture
