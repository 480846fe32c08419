/*
 * Recognises a picture's format by comparing its first bytes with fixed signatures. detectFormat
 * tries them in turn and returns at the first match, with PCX last because its test accepts
 * several values. Only the start is examined, so a match does not promise that the rest will
 * decode.
 */
#include "platform/picture/format.h"

#include <algorithm>
#include <array>

namespace lansun::picture {

namespace {

template <std::size_t N>
bool startsWith(Bytes bytes, const std::array<std::uint8_t, N>& prefix)
{
    // The length test must come first, as std::equal reads N bytes from the input without knowing
    // where it ends.
    return bytes.size() >= N && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
constexpr std::array<std::uint8_t, 3> kJpegStart{0xff, 0xd8, 0xff};
constexpr std::array<std::uint8_t, 2> kBmpStart{'B', 'M'};
constexpr std::array<std::uint8_t, 4> kIcoStart{0, 0, 1, 0};
constexpr std::array<std::uint8_t, 4> kCurStart{0, 0, 2, 0};
constexpr std::array<std::uint8_t, 4> kGifStart{'G', 'I', 'F', '8'};

// A PCX header: manufacturer 0x0A, a known version, RLE (or no) encoding.
bool isPcx(Bytes bytes)
{
    // Reads three bytes unchecked; detectFormat has already turned away anything shorter than six.
    if (bytes[0] != 0x0a)
        return false;
    const std::uint8_t version = bytes[1];
    const std::uint8_t encoding = bytes[2];
    const bool knownVersion = version == 0 || (version >= 2 && version <= 5);
    return knownVersion && (encoding == 0 || encoding == 1);
}

} // namespace

PictureFormat detectFormat(Bytes bytes)
{
    if (bytes.size() <= 5)
        return PictureFormat::None;
    if (startsWith(bytes, kBmpStart))
        return PictureFormat::Bmp;
    if (startsWith(bytes, kJpegStart))
        return PictureFormat::Jpeg;
    // This signature is longer than the six-byte minimum, so six or seven bytes of a PNG match
    // nothing and end as None.
    if (hasPngSignature(bytes))
        return PictureFormat::Png;
    if (startsWith(bytes, kIcoStart))
        return PictureFormat::Ico;
    if (startsWith(bytes, kCurStart))
        return PictureFormat::Cur;
    if (startsWith(bytes, kGifStart))
        return PictureFormat::Gif;
    if (isPcx(bytes))
        return PictureFormat::Pcx;
    return PictureFormat::None;
}

bool hasPngSignature(Bytes bytes) { return startsWith(bytes, kPngSignature); }

const char* formatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::None: return "none";
    case PictureFormat::Bmp: return "BMP";
    case PictureFormat::Jpeg: return "JPEG";
    case PictureFormat::Png: return "PNG";
    case PictureFormat::Ico: return "ICO";
    case PictureFormat::Cur: return "CUR";
    case PictureFormat::Gif: return "GIF";
    case PictureFormat::Pcx: return "PCX";
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return "none";
}

} // namespace lansun::picture
