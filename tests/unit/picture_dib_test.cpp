// Bitmaps: BMP files and icon DIBs of each depth, with masks and alpha, and
// headers that lie.
#include "picture_fixtures.h"
#include "platform/picture/bmp_decoder.h"
#include "platform/picture/dib_decoder.h"
#include "platform/picture/picture_loader.h"

#include <gtest/gtest.h>

#include <climits>

namespace lansun::picture {
namespace {

using namespace fixtures;

// Lists the pixels in reading order, top row first, so that expected values can be written the
// same way whichever row order the bitmap was stored in.
std::vector<Argb> allPixels(const Image& image)
{
    std::vector<Argb> out;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            out.push_back(pixelAt(image, x, y));
    return out;
}

constexpr Argb kRed = 0xffff0000u;
constexpr Argb kBlue = 0xff0000ffu;
constexpr Argb kLime = 0xff00ff00u;
constexpr Argb kBlack = 0xff000000u;
constexpr Argb kWhite = 0xffffffffu;

// Drops the alpha and keeps the colour. Expected values built with it require the decoder to leave
// the colour of a transparent pixel as it was, not to zero the whole pixel.
Argb clear(Argb c) { return c & 0x00ffffffu; }

// Written out byte by byte, independent of the fixture builders.
TEST(Dib, HandWrittenFourBitIconWithMask)
{
    // The stored height of 4 covers two picture rows and two mask rows, both bottom-up. The colour
    // count of 2 keeps the table to two entries where 4 bits would otherwise mean sixteen. Each
    // row is padded to four bytes. The top row 0 1 1 under mask 1 0 0 becomes clear red, blue,
    // blue.
    const ByteVector dib{
        0x28, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 1, 0, 4, 0, // 3 x (2 + mask), 4 bits
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, // two colours
        0x00, 0x00, 0xff, 0x00, // 0: red
        0xff, 0x00, 0x00, 0x00, // 1: blue
        0x10, 0x10, 0, 0,       // bottom row: 1 0 1
        0x01, 0x10, 0, 0,       // top row:    0 1 1
        0x20, 0, 0, 0,          // bottom mask: 0 0 1
        0x80, 0, 0, 0,          // top mask:    1 0 0
    };
    const std::optional<Image> image = decodeDib(dib, DibKind::Icon);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 3);
    ASSERT_EQ(image->height, 2);
    EXPECT_EQ(allPixels(*image), (std::vector<Argb>{clear(kRed), kBlue, kBlue, kBlue, kRed, clear(kBlue)}));
}

TEST(Dib, HandWrittenBottomUpTwentyFourBitBmp)
{
    // The file is 14 + 40 + 16 = 70 bytes, with the pixels at 54. A row is 2 * 3 = 6 bytes padded
    // to 8. Bytes are stored blue, green, red, so 0a 0b 0c reads as 0xff0c0b0a, and the row stored
    // last comes out first.
    const ByteVector bmp{
        'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
        0x28, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0, 0, // bottom row
        0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0, 0, // top row
    };
    const std::optional<Image> image = decodePicture(bmp);
    ASSERT_TRUE(image);
    EXPECT_EQ(allPixels(*image), (std::vector<Argb>{0xff0c0b0au, 0xff0f0e0du, 0xff030201u, 0xff060504u}));
}

// One bitmap to build and what decoding it must give; the name becomes part of the test's name.
struct DibCase {
    const char* name;
    DibLayout layout;
    std::vector<Argb> expected; // empty: no picture
};

// Values are in reading order whatever the storage order, since makeDib does the flipping. They
// are palette indices up to 8 bits and colours above that.
DibLayout layout(int width, int height, int bits, std::vector<std::uint32_t> values, std::vector<Argb> palette = {})
{
    DibLayout s;
    s.width = width;
    s.height = height;
    s.bits = bits;
    s.values = std::move(values);
    s.palette = std::move(palette);
    return s;
}

// This and the next two helpers take a layout by value and return the changed copy, so they can be
// nested inside a case's initialiser.
DibLayout topDown(DibLayout s)
{
    s.topDown = true;
    return s;
}

// An empty mask is allowed and means that no mask rows are written, though the header still
// announces them.
DibLayout icon(DibLayout s, std::vector<bool> mask)
{
    s.icon = true;
    s.mask = std::move(mask);
    return s;
}

DibLayout coloursUsed(DibLayout s, std::uint32_t n)
{
    s.coloursUsed = n;
    return s;
}

const std::vector<Argb> kTwo{0x000000, 0xffffff};
// The table is a static inside the function, built on the first call, so binding to it here does
// not depend on the order in which source files are initialised.
const std::vector<Argb>& k16 = standardPalette16();

class DibDecode : public ::testing::TestWithParam<DibCase> {};

TEST_P(DibDecode, GivesTheExpectedPixels)
{
    const DibCase& c = GetParam();
    // Icons are decoded as bare DIBs, because only there does DibKind::Icon bring in the mask and
    // alpha rules. The others get a file header and go through decodePicture, which must also
    // recognise the format.
    const ByteVector bytes = c.layout.icon ? makeDib(c.layout) : makeBmpFile(c.layout);
    const std::optional<Image> image =
        c.layout.icon ? decodeDib(bytes, DibKind::Icon) : decodePicture(bytes);
    if (c.expected.empty()) {
        EXPECT_FALSE(image);
        return;
    }
    // Stops here on a missing picture, since the lines below dereference the optional.
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, c.layout.width);
    EXPECT_EQ(image->height, c.layout.height);
    EXPECT_EQ(allPixels(*image), c.expected);
}

// In "OneBit" the ten pixels pack into 0x9c and 0x40, followed by two padding bytes.
// "TwoHundredFiftySevenColours" asks for more entries than an 8-bit index can reach and is
// refused. The lambda at the end turns each case's name into the test's suffix, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bitmaps, DibDecode,
    ::testing::Values(
        // Width 10 needs two bytes a row plus padding; bit 7 is the leftmost pixel.
        DibCase{"OneBit", layout(10, 1, 1, {1, 0, 0, 1, 1, 1, 0, 0, 0, 1}, kTwo),
                {kWhite, kBlack, kBlack, kWhite, kWhite, kWhite, kBlack, kBlack, kBlack, kWhite}},
        // Odd width: the last pixel is a high nibble alone.
        DibCase{"FourBit", layout(3, 2, 4, {9, 12, 10, 15, 0, 9}, k16), {kRed, kBlue, kLime, kWhite, kBlack, kRed}},
        DibCase{"FourBitTopDown", topDown(layout(3, 2, 4, {9, 12, 10, 15, 0, 9}, k16)),
                {kRed, kBlue, kLime, kWhite, kBlack, kRed}},
        // A short colour table: index 5 lies past its three entries and is black.
        DibCase{"EightBitShortTable", coloursUsed(layout(3, 1, 8, {2, 5, 1}, {0x112233, 0x445566, 0x778899}), 3),
                {0xff778899u, kBlack, 0xff445566u}},
        DibCase{"TwentyFourBit", layout(3, 1, 24, {0x123456, 0xabcdef, 0x00ff00}),
                {0xff123456u, 0xffabcdefu, kLime}},
        // A bitmap's fourth byte is unused: the picture is opaque.
        DibCase{"ThirtyTwoBitBmpIsOpaque", layout(2, 1, 32, {0x00123456, 0x80abcdef}), {0xff123456u, 0xffabcdefu}},
        DibCase{"ThirtyTwoBitTopDown", topDown(layout(1, 2, 32, {0x00102030, 0x00405060})),
                {0xff102030u, 0xff405060u}},

        // Icons: a mask bit of 1 is transparent.
        DibCase{"FourBitIcon", icon(layout(3, 1, 4, {9, 12, 10}, k16), {true, false, true}),
                {clear(kRed), kBlue, clear(kLime)}},
        DibCase{"EightBitIcon", icon(layout(2, 2, 8, {1, 2, 2, 1}, {0, 0x0000ff, 0xff0000}), {false, true, true, false}),
                {kBlue, clear(kRed), clear(kRed), kBlue}},
        DibCase{"TwentyFourBitIcon", icon(layout(2, 1, 24, {0x010203, 0x040506}), {false, true}),
                {0xff010203u, 0x00040506u}},
        // With any alpha byte set, alpha decides and the mask is ignored.
        DibCase{"ThirtyTwoBitIconUsesAlpha", icon(layout(3, 1, 32, {0x80102030, 0x00405060, 0xff708090}), {true, true, false}),
                {0x80102030u, 0x00405060u, 0xff708090u}},
        // With every alpha byte 0 the mask decides.
        DibCase{"ThirtyTwoBitIconWithoutAlphaUsesMask", icon(layout(2, 1, 32, {0x00102030, 0x00405060}), {false, true}),
                {0xff102030u, 0x00405060u}},
        DibCase{"ThirtyTwoBitIconWithAlphaNeedsNoMask", icon(layout(2, 1, 32, {0xff102030, 0x00405060}), {}),
                {0xff102030u, 0x00405060u}},
        DibCase{"ThirtyTwoBitIconWithoutAlphaOrMask", icon(layout(2, 1, 32, {0x00102030, 0x00405060}), {}), {}},
        DibCase{"FourBitIconWithoutMask", icon(layout(2, 1, 4, {1, 2}, k16), {}), {}},
        DibCase{"TwoHundredFiftySevenColours", coloursUsed(layout(1, 1, 8, {0}, {0xffffff}), 257), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Changes to a valid 2 x 2 24-bit BMP, each of which must give no picture.
struct HeaderLie {
    const char* name;
    // Counted from the start of the file, so a DIB header field lies 14 bytes further on than in
    // the header itself: width at 18, height at 22, planes at 26, bits at 28, compression at 30.
    std::size_t offset;
    // Written over the file in place; the file's length stays the same.
    std::vector<std::uint8_t> bytes;
};

class BmpHeaderLie : public ::testing::TestWithParam<HeaderLie> {};

TEST_P(BmpHeaderLie, GivesNoPicture)
{
    ByteVector file = makeBmpFile(layout(2, 2, 24, {1, 2, 3, 4}));
    // Shows that the file decodes before the change, so the failure below can only come from the
    // altered bytes.
    ASSERT_TRUE(decodePicture(file));
    const HeaderLie& lie = GetParam();
    std::copy(lie.bytes.begin(), lie.bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(lie.offset));
    EXPECT_FALSE(decodePicture(file));
}

// Little-endian bytes: 0x12345678 gives 78 56 34 12. The casts keep the low eight bits of each
// shifted value.
std::vector<std::uint8_t> le32(std::uint32_t v)
{
    return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}

// "NegativeWidth" keeps the right magnitude, so the sign alone must be refused, unlike a height,
// where it means top-down. "MostNegativeHeight" is the one value whose negation does not fit in an
// int. "TallerThanTheData" asks for three rows of 8 bytes where the file holds two.
INSTANTIATE_TEST_SUITE_P(
    Lies, BmpHeaderLie,
    ::testing::Values(HeaderLie{"BitsOffsetPastTheEnd", 10, le32(0xfffffff0u)},
                      HeaderLie{"BitsOffsetInsideTheHeader", 10, le32(20)},
                      HeaderLie{"HeaderSizeTooSmall", 14, le32(12)},
                      HeaderLie{"HeaderSizePastTheEnd", 14, le32(4000)},
                      HeaderLie{"HeaderSizeHuge", 14, le32(0xffffffffu)},
                      HeaderLie{"ZeroWidth", 18, le32(0)},
                      HeaderLie{"NegativeWidth", 18, le32(static_cast<std::uint32_t>(-2))},
                      HeaderLie{"ZeroHeight", 22, le32(0)},
                      HeaderLie{"MostNegativeHeight", 22, le32(static_cast<std::uint32_t>(INT_MIN))},
                      HeaderLie{"HugeWidth", 18, le32(0x7fffffffu)},
                      HeaderLie{"TallerThanTheData", 22, le32(3)},
                      HeaderLie{"TwoPlanes", 26, {2, 0}},
                      HeaderLie{"SixteenBits", 28, {16, 0}},
                      HeaderLie{"TwoBits", 28, {2, 0}},
                      HeaderLie{"RunLengthCoded", 30, le32(1)},
                      HeaderLie{"BitFields", 30, le32(3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Dib, EveryTruncationGivesNoPicture)
{
    // The mask is all false but present, because a 4-bit icon without a mask gives no picture even
    // at full length. The whole DIB is 40 + 64 + 12 + 12 = 128 bytes.
    DibLayout s = icon(layout(5, 3, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, k16),
                     std::vector<bool>(15, false));
    const ByteVector dib = makeDib(s);
    const ByteVector bmp = makeBmpFile(layout(5, 3, 8, std::vector<std::uint32_t>(15, 3), k16));
    // Starts at length 0, the empty input, and stops one byte short of the whole. Cuts from 116 on
    // lose nothing but mask bytes and must still fail.
    for (std::size_t length = 0; length < dib.size(); ++length)
        EXPECT_FALSE(decodeDib(Bytes(dib.data(), length), DibKind::Icon)) << "icon cut at " << length;
    // Five pixels fill an 8-byte row, so the last three cuts remove padding alone; a row must be
    // there with its padding.
    for (std::size_t length = 0; length < bmp.size(); ++length)
        EXPECT_FALSE(decodePicture(Bytes(bmp.data(), length))) << "bmp cut at " << length;
}

TEST(Dib, BitsOffsetZeroMeansAfterTheColourTable)
{
    ByteVector file = makeBmpFile(layout(2, 1, 4, {9, 12}, k16));
    // Bytes 10 to 13 hold the offset of the pixels. With zero there the decoder has to work it out
    // as 14 + 40 + 16 * 4 = 118.
    std::fill(file.begin() + 10, file.begin() + 14, 0);
    const std::optional<Image> image = decodePicture(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(allPixels(*image), (std::vector<Argb>{kRed, kBlue}));
}

// A blank 1-bit BMP of any size, laid out from a 1 x 1 file.
ByteVector blankOneBitBmp(std::uint32_t width, std::uint32_t height)
{
    ByteVector file = makeBmpFile(layout(1, 1, 1, {0}, kTwo));
    // A 1 x 1 file ends in a single 4-byte row; what comes before it is the headers and the
    // two-colour table, which stay.
    const std::size_t bitsStart = file.size() - 4;
    // The temporary vector lives until the end of the statement, long enough for the copy.
    std::copy_n(le32(width).begin(), 4, file.begin() + 18);
    std::copy_n(le32(height).begin(), 4, file.begin() + 22);
    // Each row takes one bit a pixel, rounded up to four bytes. The new bytes are zero, index 0,
    // which is black. The file-size field keeps the 1 x 1 file's 66, so the decoder has to accept
    // a field smaller than the data.
    file.resize(bitsStart + std::size_t{(width + 31) / 32 * 4} * height, 0);
    return file;
}

// A side of 16384 is accepted and 16385 is not, in either direction. The last case keeps both
// sides within that limit but comes to 16384 * 2049 = 33,570,816 pixels. Its bits take only about
// 4 MB, so the refusal has to come from the pixel count and not from missing data.
TEST(Dib, SizeLimits)
{
    const std::optional<Image> widest = decodePicture(blankOneBitBmp(16384, 1));
    ASSERT_TRUE(widest);
    EXPECT_EQ(widest->width, 16384);
    // The last pixel of the row shows that the full width was decoded.
    EXPECT_EQ(pixelAt(*widest, 16383, 0), kBlack);
    EXPECT_FALSE(decodePicture(blankOneBitBmp(16385, 1)));
    EXPECT_FALSE(decodePicture(blankOneBitBmp(1, 16385)));
    // Within each side but over the pixel count; all its bits are there.
    EXPECT_FALSE(decodePicture(blankOneBitBmp(16384, 2049)));
}

} // namespace
} // namespace lansun::picture
