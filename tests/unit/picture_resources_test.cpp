// The program's own pictures decode as described: the poster, the weapon
// picture and the program icon with the images its window icons come from.
#include "platform/picture/picture_loader.h"
#include "platform/picture/png_decoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace lansun::picture {
namespace {

std::vector<std::uint8_t> readResource(const char* name)
{
    std::ifstream in(std::string(LANSUN_RESOURCE_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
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

// Counts transparent and opaque pixels: the art stands on a clear ground.
std::pair<int, int> clearAndOpaque(const Image& image)
{
    int clear = 0;
    int opaque = 0;
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        clear += image.pixels[i] == 0;
        opaque += image.pixels[i] == 255;
    }
    return {clear, opaque};
}

TEST(ProgramIcon, HasTheElevenImagesAndTheWindowIconsComeFromTheSecondAndThird)
{
    const std::vector<std::uint8_t> bytes = readResource("program.ico");
    if (bytes.empty())
        GTEST_SKIP() << "resources/program.ico is still the empty placeholder";
    ASSERT_EQ(detectFormat(bytes), PictureFormat::Ico);
    const std::optional<IconDirectory> directory = parseIconDirectory(bytes);
    ASSERT_TRUE(directory);
    ASSERT_EQ(directory->entries.size(), 11u);

    const int sizes[] = {48, 32, 16, 48, 32, 16, 256, 128, 48, 32, 16};
    const int bits[] = {4, 4, 4, 8, 8, 8, 32, 32, 32, 32, 32};
    for (std::size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        const IconEntry& e = directory->entries[i];
        EXPECT_EQ(e.width(), sizes[i]);
        EXPECT_EQ(e.height(), sizes[i]);
        EXPECT_EQ(e.colourCount, i < 3 ? 16 : 0);
        EXPECT_EQ(iconImageBitsPerPixel(bytes, *directory, e), bits[i]);
        const std::optional<Bytes> data = iconImageBytes(bytes, e);
        ASSERT_TRUE(data);
        EXPECT_EQ(hasPngSignature(*data), i == 6);
        const std::optional<Image> image = decodeIconImage(bytes, e);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, sizes[i]);
        EXPECT_EQ(image->height, sizes[i]);
        const auto [clear, opaque] = clearAndOpaque(*image);
        EXPECT_GT(clear, 0);
        EXPECT_GT(opaque, 0);
    }

    // Zero-based 1 and 2 are the directory's entries 2 and 3.
    EXPECT_EQ(findWindowIconEntry(directory->entries, 32), std::optional<std::size_t>(1));
    EXPECT_EQ(findWindowIconEntry(directory->entries, 16), std::optional<std::size_t>(2));
    EXPECT_EQ(findBestIconEntry(bytes, *directory, 32), std::optional<std::size_t>(9));
    EXPECT_EQ(findBestIconEntry(bytes, *directory, 16), std::optional<std::size_t>(10));

    const std::optional<Image> largest = decodePicture(bytes);
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->width, 256);
    EXPECT_EQ(largest->height, 256);
}

} // namespace
} // namespace lansun::picture
