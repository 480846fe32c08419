// Icon files: the directory, the window-icon rule, the best image for a
// display, the largest image as a plain picture, and directories that lie.
#include "picture_fixtures.h"
#include "platform/picture/picture_loader.h"

#include <gtest/gtest.h>
#include <png.h>

namespace lansun::picture {
namespace {

using namespace fixtures;

// Builds icon and cursor files in memory and checks how their directories are read, which entry is
// picked and what pixels come out. The fixture parses an eleven-image file once per test, and its
// tests index the entries by their fixed positions. The later tests make small files from
// sixteenColourImage and makeIconFile, then overwrite single header fields with putLe32. Parsing
// comes first throughout, because decodeIconImage needs an entry from the directory together with
// the file's bytes.
class ProgramLikeIcon : public ::testing::Test {
protected:
    // Must stay declared before directory: members are initialised in declaration order, and the
    // next initialiser reads this one.
    ByteVector file = makeProgramLikeIcon();
    // value() throws when parsing fails, so a broken directory fails the test before its body
    // runs.
    IconDirectory directory = parseIconDirectory(file).value();

    // Checks a decoded entry's size, colour and transparent corner.
    void expectEntryImage(std::size_t entry, int size)
    {
        // Adds the entry number to failures reported below, which the loop over the entries would
        // otherwise not show.
        SCOPED_TRACE("entry " + std::to_string(entry));
        const std::optional<Image> image = decodeIconImage(file, directory.entries.at(entry));
        // A failed ASSERT leaves only this helper, so a caller that loops goes on to its next
        // entry.
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width, size);
        ASSERT_EQ(image->height, size);
        const Argb colour = iconFixtureColour(entry);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const Argb p = pixelAt(*image, x, y);
                // The transparent corner covers x + y < size / 4: at size 16, (3, 0) is
                // transparent and (4, 0) is opaque. In the corner only alpha is compared, so the
                // colour beneath it is free.
                if (iconFixtureTransparent(x, y, size))
                    ASSERT_EQ(p >> 24, 0u) << x << "," << y;
                else
                    ASSERT_EQ(p, 0xff000000u | colour) << std::hex << p << " at " << std::dec << x << "," << y;
            }
        }
    }
};

TEST_F(ProgramLikeIcon, DirectoryListsElevenImagesInOrder)
{
    EXPECT_FALSE(directory.cursor);
    ASSERT_EQ(directory.entries.size(), 11u);
    // Positions in these two tables are the entry numbers used throughout the fixture's tests,
    // such as 6 for the 256-pixel PNG.
    const int sizes[] = {48, 32, 16, 48, 32, 16, 256, 128, 48, 32, 16};
    const int bits[] = {4, 4, 4, 8, 8, 8, 32, 32, 32, 32, 32};
    for (std::size_t i = 0; i < 11; ++i) {
        const IconEntry& e = directory.entries[i];
        EXPECT_EQ(e.width(), sizes[i]) << i;
        EXPECT_EQ(e.height(), sizes[i]) << i;
        // Only the first three entries carry a colour count. The 8-bit ones have 0, since their
        // 256 colours don't fit in a byte.
        EXPECT_EQ(e.colourCount, i < 3 ? 16 : 0) << i;
        EXPECT_EQ(iconImageBitsPerPixel(file, directory, e), bits[i]) << i;
        EXPECT_TRUE(iconImageBytes(file, e)) << i;
    }
    // A byte can't hold 256, so 0 stands for it. The loop above has already checked that width()
    // turns it back into 256.
    EXPECT_EQ(directory.entries[6].widthByte, 0);
}

TEST_F(ProgramLikeIcon, WindowIconsAreTheSixteenColourThirtyTwoAndSixteen)
{
    // Entries 4 and 9 are also 32 wide but have a colour count of 0, so the rule passes over them
    // despite their greater depth.
    EXPECT_EQ(findWindowIconEntry(directory.entries, 32), std::optional<std::size_t>(1));
    EXPECT_EQ(findWindowIconEntry(directory.entries, 16), std::optional<std::size_t>(2));
    expectEntryImage(1, 32);
    expectEntryImage(2, 16);
}

TEST_F(ProgramLikeIcon, EveryBitmapEntryDecodesWithItsShape)
{
    const int sizes[] = {48, 32, 16, 48, 32, 16, 256, 128, 48, 32, 16};
    for (std::size_t i = 0; i < 11; ++i)
        expectEntryImage(i, sizes[i]);
}

TEST_F(ProgramLikeIcon, BestForTheDisplayIsTheDeepestThatSuitsIt)
{
    struct Case {
        int size;
        int displayBits;
        std::size_t expected;
    };
    // A 24-bit display gets the 32-bit image (entry 8), while a 16-bit one drops to the 8-bit
    // image (entry 4). A 1-bit display still gets the 4-bit image (entry 2), although that is
    // deeper than the display.
    for (const Case c : {Case{32, 32, 9}, Case{16, 32, 10}, Case{48, 24, 8}, Case{256, 32, 6}, Case{128, 32, 7},
                         Case{32, 16, 4}, Case{16, 8, 5}, Case{32, 4, 1}, Case{16, 1, 2}}) {
        EXPECT_EQ(findBestIconEntry(file, directory, c.size, c.displayBits), std::optional<std::size_t>(c.expected))
            << c.size << " on " << c.displayBits << " bits";
    }
    // The file has no 24-pixel image, and a neighbouring size is not offered in its place.
    EXPECT_FALSE(findBestIconEntry(file, directory, 24));
}

TEST_F(ProgramLikeIcon, BitsComeFromTheImagesNotTheDirectory)
{
    // Clear every directory bit count: the images' own headers still tell.
    for (std::size_t i = 0; i < directory.entries.size(); ++i)
        file[6 + 16 * i + 6] = 0;
    // Parsed again because the fixture's own directory was read before the bytes changed. The bit
    // count sits 6 bytes into a 16-byte entry, after the 6-byte file header, and clearing its low
    // byte is enough for depths up to 32.
    const IconDirectory cleared = parseIconDirectory(file).value();
    EXPECT_EQ(findBestIconEntry(file, cleared, 32), std::optional<std::size_t>(9));
    EXPECT_EQ(findBestIconEntry(file, cleared, 16, 16), std::optional<std::size_t>(5));
}

TEST_F(ProgramLikeIcon, AsAPictureItDecodesTheLargestImage)
{
    const std::optional<Image> image = decodePicture(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 256);
    // At (128, 128) the sum 256 is well past the corner limit of 256 / 4 = 64, so the pixel is
    // opaque. (0, 0) lies inside the corner.
    EXPECT_EQ(pixelAt(*image, 128, 128), 0xff000000u | iconFixtureColour(6));
    EXPECT_EQ(pixelAt(*image, 0, 0) >> 24, 0u);
}

TEST_F(ProgramLikeIcon, CutFilesDecodeExactlyTheEntriesStillWhole)
{
    // Steps of 397 sample the file coarsely. The loop below adds the lengths one byte before, at
    // and after each image's start and end, where an off-by-one would show.
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n < file.size(); n += 397)
        lengths.push_back(n);
    for (const IconEntry& e : directory.entries)
        for (const std::size_t end : {std::size_t{e.imageOffset}, std::size_t{e.imageOffset} + e.bytesInRes})
            for (const std::size_t n : {end - 1, end, end + 1})
                if (n <= file.size())
                    lengths.push_back(n);
    for (const std::size_t n : lengths) {
        // Entries still come from the directory of the full file, so a cut that destroys the
        // directory itself can be tried against decodeIconImage too.
        const Bytes cut(file.data(), n);
        (void)decodePicture(cut);
        for (const IconEntry& e : directory.entries) {
            // An entry counts as whole when its last byte lies before the cut; the end is
            // exclusive, so equality passes. Images that end earlier must still decode even when
            // later ones are lost.
            const bool whole = std::size_t{e.imageOffset} + e.bytesInRes <= n;
            EXPECT_EQ(decodeIconImage(cut, e).has_value(), whole) << "cut at " << n << ", entry at " << e.imageOffset;
        }
    }
}

// Uses the width for the height byte as well and leaves the other fields at their defaults, since
// the rule under test looks only at width and colour count.
IconEntry entry(std::uint8_t width, std::uint8_t colours)
{
    IconEntry e;
    e.widthByte = width;
    e.heightByte = width;
    e.colourCount = colours;
    return e;
}

TEST(WindowIconRule, FirstEntryWithSixteenColoursOrMoreAndTheWidthByte)
{
    struct Case {
        const char* name;
        std::vector<IconEntry> entries;
        // Expected positions for a request of 32 (large) and of 16 (small); nullopt means that no
        // entry qualifies.
        std::optional<std::size_t> large, small;
    };
    IconEntry wide = entry(32, 16);
    wide.heightByte = 16; // only the width byte counts
    const Case cases[] = {
        {"none has colours", {entry(32, 0), entry(16, 0)}, std::nullopt, std::nullopt},
        {"fewer than sixteen", {entry(32, 8), entry(16, 2), entry(16, 15)}, std::nullopt, std::nullopt},
        {"first of two wins", {entry(32, 0), entry(32, 16), entry(32, 255), entry(16, 16)}, 1, 3},
        {"more than sixteen counts", {entry(16, 255), entry(32, 17)}, 1, 0},
        {"width byte not height", {wide}, 0, std::nullopt},
        {"256 (byte 0) is never 32 or 16", {entry(0, 16)}, std::nullopt, std::nullopt},
        {"empty", {}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // In "first of two wins", entry 0 fails on its colour count, so 32 gives entry 1 and not
        // the richer entry 2, while 16 gives entry 3.
        EXPECT_EQ(findWindowIconEntry(c.entries, 32), c.large) << c.name;
        EXPECT_EQ(findWindowIconEntry(c.entries, 16), c.small) << c.name;
    }
}

// Makes a one-colour 4-bit image. widthByte goes only into the directory entry, so a caller can
// make the directory disagree with the bitmap. storedHeight is the image's own height; the DIB
// header holds twice that, to count the mask rows.
IconImage sixteenColourImage(int width, int storedHeight, std::uint8_t widthByte)
{
    DibLayout s;
    s.width = width;
    s.height = storedHeight;
    s.bits = 4;
    s.icon = true;
    s.palette = standardPalette16();
    // Index 12 of the standard palette is pure blue, which the cursor test reads back as
    // 0xff0000ff. The mask below is all false, so the whole image is opaque.
    s.values.assign(std::size_t(width) * storedHeight, 12);
    s.mask.assign(std::size_t(width) * storedHeight, false);
    IconImage image;
    image.widthByte = image.heightByte = widthByte;
    image.colourCount = 16;
    image.bitCount = 4;
    image.data = makeDib(s);
    return image;
}

TEST(IconImage, MadeAtTheSizeOfItsOwnHeader)
{
    // The directory says 32 x 32; the bitmap is 30 wide and 2 x 20 high.
    const ByteVector file = makeIconFile({sixteenColourImage(30, 20, 32)});
    const IconDirectory directory = parseIconDirectory(file).value();
    const std::optional<Image> image = decodeIconImage(file, directory.entries[0]);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 30);
    EXPECT_EQ(image->height, 20);
}

TEST(IconImage, CursorsDecodeAndTheirHotSpotIsNoBitCount)
{
    IconImage a = sixteenColourImage(16, 16, 16);
    IconImage b = sixteenColourImage(32, 32, 32);
    a.planes = 3; // hot spot
    // A cursor keeps its hot spot in the two fields where an icon has planes and bit count. Read
    // as depths, 999 would make the small image look far deeper than the large one with 1.
    a.bitCount = 999;
    b.planes = 5;
    b.bitCount = 1;
    const ByteVector file = makeIconFile({a, b}, 2);
    EXPECT_EQ(detectFormat(file), PictureFormat::Cur);
    const IconDirectory directory = parseIconDirectory(file).value();
    EXPECT_TRUE(directory.cursor);
    // The 4 comes from the bitmap's own header.
    EXPECT_EQ(iconImageBitsPerPixel(file, directory, directory.entries[0]), 4);
    const std::optional<Image> image = decodePicture(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(pixelAt(*image, 5, 5), 0xff0000ffu);
}

TEST(IconImage, PngEntryDecodesThroughThePngDecoder)
{
    IconImage png;
    // Zero means 256 here. The entry's bit count and colour count stay 0, so nothing in the
    // directory marks it as a PNG.
    png.widthByte = png.heightByte = 0;
    png.data = encodePng(256, 256, [](int x, int) { return x < 128 ? 0x80123456u : 0xff654321u; }, PNG_FORMAT_RGBA);
    const ByteVector file = makeIconFile({sixteenColourImage(16, 16, 16), png});
    const std::optional<Image> image = decodePicture(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 256);
    // Alpha 0x80 comes back with its colour bytes unchanged, so the pixels are not premultiplied.
    EXPECT_EQ(pixelAt(*image, 0, 0), 0x80123456u);
    EXPECT_EQ(pixelAt(*image, 255, 255), 0xff654321u);
}

// Overwrites four bytes in place, lowest first: 0x01020304 is stored as 04 03 02 01. The caller
// must make sure that at + 4 is within the vector.
void putLe32(ByteVector& f, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(IconDirectoryLies, DirectoryItselfBroken)
{
    const ByteVector good = makeIconFile({sixteenColourImage(16, 16, 16)});
    ASSERT_TRUE(parseIconDirectory(good));
    ByteVector countTooLarge = good;
    countTooLarge[4] = 0xff; // 255 entries in a file of one
    ByteVector countZero = good;
    countZero[4] = 0;
    const ByteVector headerOnly(good.begin(), good.begin() + 6);
    // A complete directory of one entry takes 6 + 16 = 22 bytes, so 21 leaves the entry one byte
    // short.
    const ByteVector entryCut(good.begin(), good.begin() + 21);
    for (const ByteVector* f : std::initializer_list<const ByteVector*>{&countTooLarge, &countZero, &headerOnly, &entryCut}) {
        EXPECT_FALSE(parseIconDirectory(*f));
        EXPECT_FALSE(decodePicture(*f));
    }
}

TEST(IconDirectoryLies, EntryPointsOutsideOrAtNonsense)
{
    struct Lie {
        const char* name;
        std::uint32_t bytesInRes, imageOffset;
    };
    const ByteVector good = makeIconFile({sixteenColourImage(16, 16, 16)});
    const std::uint32_t size = static_cast<std::uint32_t>(good.size());
    // The good file is 22 bytes of directory and 296 of image, 318 in all. For the wrapping case,
    // 0xfffffff0 + 0x20 is 0x10 in 32 bits, which would pass as inside the file. The last case
    // stays within the file, but its header size is read from shifted bytes.
    const Lie lies[] = {
        {"offset past the end", 296, size + 10},
        {"size past the end", size, 22},
        {"offset and size wrap around 32 bits", 0x20, 0xfffffff0u},
        {"size zero", 0, 22},
        {"image is the directory", 22, 0},
        {"image starts one byte late", 295, 23},
    };
    for (const Lie& lie : lies) {
        ByteVector f = good;
        putLe32(f, 6 + 8, lie.bytesInRes);
        putLe32(f, 6 + 12, lie.imageOffset);
        // The directory must still parse: a bad range is found when the image is decoded, not
        // here.
        const IconDirectory directory = parseIconDirectory(f).value();
        EXPECT_FALSE(decodeIconImage(f, directory.entries[0])) << lie.name;
        EXPECT_FALSE(decodePicture(f)) << lie.name;
    }
}

TEST(IconDirectoryLies, ImageHeaderLies)
{
    struct Lie {
        const char* name;
        std::size_t at; // within the image's DIB header
        std::uint32_t value;
    };
    // Offsets are those of a BITMAPINFOHEADER: 0 its size, 4 width, 8 height, 32 colours used. A
    // height of 1 halves to no rows. A table of 256 colours needs 40 + 256 * 4 = 1064 bytes, but
    // the image has 296.
    const Lie lies[] = {
        {"huge width", 4, 0x7fffffffu},
        {"huge height", 8, 0x7ffffffeu},
        {"height of one (no image rows)", 8, 1},
        {"more colours than a table holds", 32, 100000},
        {"colour table past the end", 32, 256},
        {"header size past the image", 0, 1000},
    };
    const ByteVector good = makeIconFile({sixteenColourImage(16, 16, 16)});
    for (const Lie& lie : lies) {
        ByteVector f = good;
        // 22 is where the only image starts, right after the header and one entry.
        putLe32(f, 22 + lie.at, lie.value);
        const IconDirectory directory = parseIconDirectory(f).value();
        EXPECT_FALSE(decodeIconImage(f, directory.entries[0])) << lie.name;
    }
}

} // namespace
} // namespace lansun::picture
