// PNG decoding through the simplified API: exact pixels for each stored
// format, and truncated, damaged and over-large files.
#include "picture_fixtures.h"
#include "platform/picture/picture_loader.h"
#include "platform/picture/png_decoder.h"

#include <gtest/gtest.h>
#include <png.h>

namespace lansun::picture {
namespace {

using namespace fixtures;

// Alpha varies across the picture, colour along the other axis.
Argb translucent(int x, int y)
{
    // The top byte keeps only the low eight bits of x * 20: column 12 gives 240, but column 13
    // gives 260 - 256 = 4. Column 0 is fully transparent, yet its colour must still come back
    // unchanged. Converting to Argb first keeps the shift unsigned.
    return (static_cast<Argb>(x * 20) << 24) | (gradient(x, y) & 0xffffff);
}

// One pixel format handed to the encoder, with the loss it causes. Formats without alpha or colour
// can't return the source, so expected maps a source pixel to what is left of it.
struct StoredFormat {
    const char* name;
    std::uint32_t format;
    std::function<Argb(Argb)> expected; // the decoded pixel for a source pixel
};

class PngGood : public ::testing::TestWithParam<StoredFormat> {};

TEST_P(PngGood, DecodesExactly)
{
    const StoredFormat& c = GetParam();
    const int width = 11;
    const int height = 7;
    const ByteVector file = encodePng(width, height, translucent, c.format);
    const std::optional<Image> image = decodePicture(file);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, width);
    ASSERT_EQ(image->height, height);
    // PNG is lossless, so pixels are compared for equality, without the tolerance that the JPEG
    // tests need.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(pixelAt(*image, x, y), c.expected(translucent(x, y))) << std::hex << x << "," << y;
}

Argb opaque(Argb c) { return c | 0xff000000u; }
// Takes green as the grey level, like the JPEG tests, but keeps alpha: 0x50123456 becomes
// 0x50343434. Plain grey files have no alpha, so their case wraps this in opaque().
Argb grey(Argb c)
{
    const Argb g = (c >> 8) & 0xff;
    return (c & 0xff000000u) | (g << 16) | (g << 8) | g;
}

// Rgba and Bgra expect the same pixels because the format only tells the encoder the byte order in
// memory.
INSTANTIATE_TEST_SUITE_P(
    Formats, PngGood,
    ::testing::Values(StoredFormat{"Rgba", PNG_FORMAT_RGBA, [](Argb c) { return c; }},
                      StoredFormat{"Bgra", PNG_FORMAT_BGRA, [](Argb c) { return c; }},
                      StoredFormat{"Rgb", PNG_FORMAT_RGB, opaque},
                      StoredFormat{"Grey", PNG_FORMAT_GRAY, [](Argb c) { return opaque(grey(c)); }},
                      StoredFormat{"GreyAlpha", PNG_FORMAT_GA, grey}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Png, EveryTruncationGivesNoPicture)
{
    const ByteVector file = encodePng(20, 9, translucent, PNG_FORMAT_RGBA);
    // The last 12 bytes are the IEND chunk. Cuts inside it leave the image data complete, and
    // still no picture may be returned.
    for (std::size_t length = 0; length < file.size(); ++length) {
        const ByteVector cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(decodePicture(cut)) << "cut at " << length << " of " << file.size();
    }
}

TEST(Png, AnyFlippedByteGivesNoPicture)
{
    // Every chunk carries a CRC, so no damage goes unnoticed.
    const ByteVector file = encodePng(20, 9, translucent, PNG_FORMAT_RGBA);
    // The first eight bytes belong to no chunk and have no CRC; a flip there has to fail on the
    // signature.
    for (std::size_t i = 0; i < file.size(); ++i) {
        for (const std::uint8_t flip : {std::uint8_t{0xff}, std::uint8_t{0x10}}) {
            ByteVector damaged = file;
            damaged[i] ^= flip;
            EXPECT_FALSE(decodePicture(damaged)) << "flipped at " << i << " of " << file.size();
        }
    }
}

TEST(Png, SizeLimit)
{
    // With the other side at 1 the pixel count stays tiny, so only the limit on a single side can
    // refuse these. 16384 is the last accepted width, and one more is refused in either direction.
    const auto plain = [](int, int) { return 0xff336699u; };
    const std::optional<Image> widest = decodePng(encodePng(16384, 1, plain, PNG_FORMAT_GRAY));
    ASSERT_TRUE(widest);
    EXPECT_EQ(widest->width, 16384);
    EXPECT_FALSE(decodePng(encodePng(16385, 1, plain, PNG_FORMAT_GRAY)));
    EXPECT_FALSE(decodePng(encodePng(1, 16385, plain, PNG_FORMAT_GRAY)));
}

} // namespace
} // namespace lansun::picture
