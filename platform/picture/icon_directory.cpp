/*
 * Reads the image list of an icon or cursor file and finds out how deep each image is.
 * parseIconDirectory copies the entries without looking at their images; iconImageBytes later
 * checks an entry's range against the file. The same file bytes must therefore be passed to the
 * later calls, because the entries hold only offsets into them.
 */
#include "platform/picture/icon_directory.h"

#include "platform/picture/dib_decoder.h"
#include "platform/picture/format.h"

namespace lansun::picture {

namespace {

constexpr std::size_t kDirHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;

int pngBitsPerPixel(Bytes image)
{
    // Signature, IHDR length and type, then width, height, depth, colour type.
    if (image.size() < 26 || be32(image, 12) != 0x49484452u) // "IHDR"
        return 0;
    // Depth counts one sample, so it is multiplied by the samples in a pixel: RGBA at depth 8
    // gives 8 * 4 = 32.
    const int depth = image[24];
    switch (image[25]) {
    case 0: return depth;     // grey
    case 2: return depth * 3; // RGB
    case 3: return depth;     // palette
    case 4: return depth * 2; // grey and alpha
    case 6: return depth * 4; // RGBA
    }
    return 0;
}

int bitsFromColourCount(std::uint8_t colourCount)
{
    // Finds the fewest bits that can number the colours: 16 gives 4, 17 gives 5, and 0 gives 0,
    // meaning unknown.
    int bits = 0;
    while (bits < 8 && (1 << bits) < colourCount)
        ++bits;
    return bits;
}

} // namespace

std::optional<IconDirectory> parseIconDirectory(Bytes file)
{
    if (file.size() < kDirHeaderSize || le16(file, 0) != 0)
        return std::nullopt;
    const std::uint16_t type = le16(file, 2);
    if (type != 1 && type != 2)
        return std::nullopt;
    const std::uint16_t count = le16(file, 4);
    // This one check covers every read in the loop below: 3 entries need 6 + 3 * 16 = 54 bytes.
    if (count == 0 || !fits(file, kDirHeaderSize, std::uint64_t{count} * kEntrySize))
        return std::nullopt;
    IconDirectory directory;
    directory.cursor = type == 2;
    directory.entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kDirHeaderSize + i * kEntrySize;
        IconEntry e;
        e.widthByte = file[at];
        e.heightByte = file[at + 1];
        e.colourCount = file[at + 2];
        e.reserved = file[at + 3];
        e.planes = le16(file, at + 4);
        e.bitCount = le16(file, at + 6);
        e.bytesInRes = le32(file, at + 8);
        e.imageOffset = le32(file, at + 12);
        directory.entries.push_back(e);
    }
    return directory;
}

std::optional<Bytes> iconImageBytes(Bytes file, const IconEntry& entry)
{
    // An empty range would pass slice, so it is refused here.
    if (entry.bytesInRes == 0)
        return std::nullopt;
    return slice(file, entry.imageOffset, entry.bytesInRes);
}

int iconImageBitsPerPixel(Bytes file, const IconDirectory& directory, const IconEntry& entry)
{
    if (const std::optional<Bytes> image = iconImageBytes(file, entry)) {
        // A PNG's answer is final, even when it is 0; the directory is consulted only if no header
        // can be read.
        if (hasPngSignature(*image))
            return pngBitsPerPixel(*image);
        if (const std::optional<DibHeader> header = readDibHeader(*image))
            return header->bitCount;
    }
    // A cursor keeps a coordinate in this field, so it goes straight to the colour count.
    if (!directory.cursor && entry.bitCount != 0)
        return entry.bitCount;
    return bitsFromColourCount(entry.colourCount);
}

} // namespace lansun::picture
