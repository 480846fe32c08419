// The toolkit bridge: pictures as QImages and icon files as window icons.
#include "picture_fixtures.h"
#include "platform/qt_image.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <memory>

namespace lansun::platform {
namespace {

using namespace picture::fixtures;

// Takes the vector by value, so a test can pass a temporary or keep its own copy. An empty vector
// still gives a non-null pointer, which makes picture({}) a different case from nullptr.
Picture picture(ByteVector bytes)
{
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

// Sorting makes the comparison independent of the order in which QIcon lists its sizes. Width
// alone is enough because the expected sizes are square.
std::vector<QSize> sortedSizes(const QIcon& icon)
{
    // The list is named because begin() and end() must come from the same object; two calls of
    // availableSizes() would give iterators into two lists.
    QList<QSize> sizes = icon.availableSizes();
    std::vector<QSize> out(sizes.begin(), sizes.end());
    std::sort(out.begin(), out.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    return out;
}

// The icon's own image of a size, not one scaled from another.
QImage imageOf(const QIcon& icon, int size)
{
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(DecodeToQImage, GivesAnArgb32ImageWithTheDecodedPixels)
{
    // Alpha rises by 40 a row, from 0 in row 0 to 160 in row 4. The exact comparison below
    // therefore fails if the pixels pass through a premultiplied form, which cannot keep colour
    // under alpha 0.
    const auto pattern = [](int x, int y) { return (Argb(40 * y) << 24) | (gradient(x, y) & 0xffffff); };
    const QImage image = decodeToQImage(picture(encodePng(9, 5, pattern, PNG_FORMAT_RGBA)));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(9, 5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(image.pixel(x, y), pattern(x, y)) << x << "," << y;
}

TEST(DecodeToQImage, OwnsItsPixelsAfterTheBytesAreGone)
{
    Picture bytes = picture(encodeJpeg(16, 8, JpegKind::Rgb, [](int, int) { return 0xff2040c0u; }));
    QImage image = decodeToQImage(bytes);
    // Drops the test's reference to the encoded bytes before any pixel is read or written.
    bytes.reset();
    QImage copy = image;
    copy.setPixel(0, 0, 0xff000000u); // detaches; the first image keeps its pixels
    ASSERT_EQ(image.size(), QSize(16, 8));
    // JPEG is lossy, so blue may lie from 188 to 196 around 192. The pixel written by setPixel is
    // compared exactly.
    EXPECT_NEAR(qBlue(image.pixel(0, 0)), 0xc0, 4);
    EXPECT_EQ(copy.pixel(0, 0), 0xff000000u);
}

TEST(DecodeToQImage, NoPictureIsANullImage)
{
    EXPECT_TRUE(decodeToQImage(nullptr).isNull());
    EXPECT_TRUE(decodeToQImage(picture({})).isNull());
    EXPECT_TRUE(decodeToQImage(picture({0xff, 0xd8, 0xff, 0xe0, 0})).isNull());
    EXPECT_TRUE(decodeToQImage(picture({'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0})).isNull());
    // Half of a good file must give a null image, not the rows that could still be decoded.
    ByteVector cut = encodeJpeg(16, 8, JpegKind::Rgb);
    cut.resize(cut.size() / 2);
    EXPECT_TRUE(decodeToQImage(picture(cut)).isNull());
}

TEST(WindowIcon, HoldsExactlyTheSixteenColourThirtyTwoAndSixteen)
{
    const QIcon icon = windowIconFromIco(picture(makeProgramLikeIcon()));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(sortedSizes(icon), (std::vector<QSize>{QSize(16, 16), QSize(32, 32)}));
    // Entry 1 is blue, entry 2 lime; the 32-bit images have other colours.
    const QImage large = imageOf(icon, 32);
    const QImage small = imageOf(icon, 16);
    // QIcon::pixmap may return less than the size asked for, so the sizes are asserted before
    // pixels at fixed places are read.
    ASSERT_EQ(large.size(), QSize(32, 32));
    ASSERT_EQ(small.size(), QSize(16, 16));
    // The added 0xff000000 requires full opacity as well as the colour. The corner pixels checked
    // next must be fully transparent, which shows that the icon's transparency survives.
    EXPECT_EQ(large.pixel(20, 20), 0xff000000u | iconFixtureColour(1));
    EXPECT_EQ(small.pixel(10, 10), 0xff000000u | iconFixtureColour(2));
    EXPECT_EQ(qAlpha(large.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(small.pixel(0, 0)), 0);
}

// Builds one single-coloured square image for an icon file. The colour count is passed separately
// from the bit depth because the directory stores both: 16 goes with 4 bits here, and 0 with 8 or
// 32.
IconImage bitmapEntry(int size, int bits, std::uint8_t colourCount)
{
    DibLayout s;
    s.width = s.height = size;
    s.bits = bits;
    s.icon = true;
    s.palette = standardPalette16();
    // A 32-bit value is the pixel itself, opaque green; at lower depths it is an index into the
    // 16-colour palette, so 12 has to stay below 16.
    s.values.assign(std::size_t(size) * size, bits == 32 ? 0xff00ff00u : 12);
    // No pixel is masked out, so the whole square is visible.
    s.mask.assign(std::size_t(size) * size, false);
    IconImage image;
    image.widthByte = image.heightByte = static_cast<std::uint8_t>(size);
    image.colourCount = colourCount;
    image.bitCount = static_cast<std::uint16_t>(bits);
    image.data = makeDib(s);
    return image;
}

TEST(WindowIcon, OnlyTheIconsThatCanBeMade)
{
    // No 16-colour 32: the small icon alone.
    const QIcon smallOnly = windowIconFromIco(picture(makeIconFile({bitmapEntry(32, 32, 0), bitmapEntry(16, 4, 16)})));
    EXPECT_EQ(sortedSizes(smallOnly), (std::vector<QSize>{QSize(16, 16)}));

    // The 16-colour 32 exists but is damaged: it is not replaced by another.
    ByteVector file = makeIconFile({bitmapEntry(32, 4, 16), bitmapEntry(32, 32, 0), bitmapEntry(16, 4, 16)});
    // Skips the 6-byte header and three 16-byte directory entries, then goes 14 bytes into the
    // first image's bitmap header, to byte 68: the low byte of its bit count. The intact 32-bit
    // image of the same size stays in the file, so a fallback to it would show up as a 32 x 32
    // size.
    file[6 + 16 * 3 + 14] = 5; // the first image has no such bit count
    const QIcon damaged = windowIconFromIco(picture(file));
    EXPECT_EQ(sortedSizes(damaged), (std::vector<QSize>{QSize(16, 16)}));
}

TEST(WindowIcon, NullWhenNeitherCanBeMade)
{
    EXPECT_TRUE(windowIconFromIco(nullptr).isNull());
    EXPECT_TRUE(windowIconFromIco(picture({})).isNull());
    // Both sizes are present, but at 32 and 8 bits, and neither stands in for a sixteen-colour
    // image.
    EXPECT_TRUE(windowIconFromIco(picture(makeIconFile({bitmapEntry(32, 32, 0), bitmapEntry(16, 8, 0)}))).isNull());
    // A decodable picture of a fitting size is still refused when it is not an icon file.
    EXPECT_TRUE(windowIconFromIco(picture(encodePng(32, 32, gradient, PNG_FORMAT_RGBA))).isNull());
}

TEST(BestIcon, TakesTheDeepestImageOfEachSize)
{
    const QIcon icon = bestIconFromIco(picture(makeProgramLikeIcon()));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(sortedSizes(icon), (std::vector<QSize>{QSize(16, 16), QSize(32, 32)}));
    // The offscreen screen is 32 bits deep: the 32-bit entries 9 and 10.
    EXPECT_EQ(imageOf(icon, 32).pixel(20, 20), 0xff000000u | iconFixtureColour(9));
    EXPECT_EQ(imageOf(icon, 16).pixel(10, 10), 0xff000000u | iconFixtureColour(10));
}

TEST(BestIcon, NullWhenThereIsNoImageOfEitherSize)
{
    EXPECT_TRUE(bestIconFromIco(nullptr).isNull());
    // A 48 x 48 image is not scaled down to fill the missing sizes.
    EXPECT_TRUE(bestIconFromIco(picture(makeIconFile({bitmapEntry(48, 4, 16)}))).isNull());
}

} // namespace
} // namespace lansun::platform
