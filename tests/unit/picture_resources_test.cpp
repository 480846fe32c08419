// The program's own pictures decode as described: the poster, the weapon
// picture and the program icon with the images its window icons come from.
#include "platform/picture/format.h"
#include "platform/picture/jpeg_decoder.h"
#include "platform/picture/picture_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace lansun::picture {
namespace {

// A file that cannot be opened is reported by name, but the function still returns, with an empty
// vector. Callers therefore assert on the format, size or emptiness before they use the bytes.
std::vector<std::uint8_t> readResource(const char* name)
{
    std::ifstream in(std::string(LANSUN_RESOURCE_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    // Stream buffer iterators read raw bytes; formatted extraction would skip those that look like
    // white space.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ProgramPictures, PosterAndWeaponDecodeAtTheirSizes)
{
    struct Case {
        const char* name;
        int width, height;
    };
    for (const Case c : {Case{"poster.jpg", 683, 1024}, Case{"weapon.jpg", 540, 242}}) {
        const std::vector<std::uint8_t> bytes = readResource(c.name);
        ASSERT_EQ(detectFormat(bytes), PictureFormat::Jpeg) << c.name;
        const std::optional<Image> image = decodePicture(bytes);
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->width, c.width) << c.name;
        EXPECT_EQ(image->height, c.height) << c.name;
    }
}

TEST(ProgramPictures, PosterDecodesAtTheSmallestScaleThatCoversItsDrawnSize)
{
    const std::vector<std::uint8_t> bytes = readResource("poster.jpg");
    ASSERT_EQ(jpegSize(bytes), (std::pair<int, int>{683, 1024}));
    // The first pair is the minimum asked for, the second the expected result. Scales are eighths
    // and sizes round up: 683 * 3 / 8 is 256.1, so 257. For 218 x 328, 2/8 gives only 171 x 256,
    // which is too small, so 3/8 is taken.
    struct Case {
        int minWidth, minHeight, width, height;
    } cases[] = {
        {218, 328, 257, 384}, // StartWindow's client area under openbox: 3/8
        {232, 349, 257, 384}, // the whole outer rectangle
        {86, 128, 86, 128},   // exactly 1/8
        {87, 128, 171, 256},  // one pixel more: 2/8
        {683, 1024, 683, 1024},
        {700, 1100, 683, 1024}, // never enlarged
        {0, 0, 683, 1024},      // no minimum: whole
    };
    for (const Case& c : cases) {
        const std::optional<Image> image = decodeJpeg(bytes, c.minWidth, c.minHeight);
        ASSERT_TRUE(image) << c.minWidth;
        EXPECT_EQ(image->width, c.width) << c.minWidth << "x" << c.minHeight;
        EXPECT_EQ(image->height, c.height) << c.minWidth << "x" << c.minHeight;
        // Four bytes a pixel and no padding between rows.
        EXPECT_EQ(image->pixels.size(), static_cast<std::size_t>(c.width) * c.height * 4);
    }
    // The first 300 bytes are not enough for a picture, and a scaled decode must fail on them too.
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + 300);
    EXPECT_FALSE(decodeJpeg(cut, 218, 328));
}

// Counts transparent and opaque pixels: the art stands on a clear ground.
std::pair<int, int> clearAndOpaque(const Image& image)
{
    int clear = 0;
    int opaque = 0;
    // Alpha is the fourth byte of each pixel, hence the start at 3. Partly transparent pixels
    // count in neither total.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        clear += image.pixels[i] == 0;
        opaque += image.pixels[i] == 255;
    }
    return {clear, opaque};
}

TEST(ProgramIcon, HasTheElevenImagesAndTheWindowIconsComeFromTheSecondAndThird)
{
    const std::vector<std::uint8_t> bytes = readResource("program.ico");
    ASSERT_FALSE(bytes.empty()) << "resources/program.ico is empty";
    ASSERT_EQ(detectFormat(bytes), PictureFormat::Ico);
    const std::optional<IconDirectory> directory = parseIconDirectory(bytes);
    ASSERT_TRUE(directory);
    ASSERT_EQ(directory->entries.size(), 11u);

    // Expected sizes and depths in directory order. The order matters because the lookups further
    // down return positions in this list.
    const int sizes[] = {48, 32, 16, 48, 32, 16, 256, 128, 48, 32, 16};
    const int bits[] = {4, 4, 4, 8, 8, 8, 32, 32, 32, 32, 32};
    for (std::size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        const IconEntry& e = directory->entries[i];
        EXPECT_EQ(e.width(), sizes[i]);
        EXPECT_EQ(e.height(), sizes[i]);
        // Only the three 4-bit images state a colour count. The directory field is a single byte
        // and cannot hold 256, so the 8-bit images have 0 like the deeper ones.
        EXPECT_EQ(e.colourCount, i < 3 ? 16 : 0);
        EXPECT_EQ(iconImageBitsPerPixel(bytes, *directory, e), bits[i]);
        const std::optional<Bytes> data = iconImageBytes(bytes, e);
        ASSERT_TRUE(data);
        // Only the 256 x 256 image, at index 6, is stored as a PNG; decodeIconImage has to handle
        // both kinds of storage.
        EXPECT_EQ(hasPngSignature(*data), i == 6);
        const std::optional<Image> image = decodeIconImage(bytes, e);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, sizes[i]);
        EXPECT_EQ(image->height, sizes[i]);
        const auto [clear, opaque] = clearAndOpaque(*image);
        // Requiring both kinds of pixel catches a decode that loses the transparency as well as
        // one that comes out empty.
        EXPECT_GT(clear, 0);
        EXPECT_GT(opaque, 0);
    }

    // Zero-based 1 and 2 are the directory's entries 2 and 3.
    EXPECT_EQ(findWindowIconEntry(directory->entries, 32), std::optional<std::size_t>(1));
    EXPECT_EQ(findWindowIconEntry(directory->entries, 16), std::optional<std::size_t>(2));
    // Size 32 occurs at 1, 4 and 9, and size 16 at 2, 5 and 10. The last of each has 32 bits and
    // wins over the 4-bit and 8-bit ones.
    EXPECT_EQ(findBestIconEntry(bytes, *directory, 32), std::optional<std::size_t>(9));
    EXPECT_EQ(findBestIconEntry(bytes, *directory, 16), std::optional<std::size_t>(10));

    // Decoding the whole file as one picture yields its largest image, not the first, which is 48
    // x 48.
    const std::optional<Image> largest = decodePicture(bytes);
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->width, 256);
    EXPECT_EQ(largest->height, 256);
}

} // namespace
} // namespace lansun::picture
