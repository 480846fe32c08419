// Recognising the format from the first bytes.
#include "platform/picture/picture_loader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace lansun::picture {
namespace {

// Feeds short byte strings to detectFormat and compares the answer with a table of expected
// formats. FormatCase rows reach the DetectFormat body through GetParam, and the last argument of
// the instantiation turns a row's name into a test name. The rows pair real signatures with inputs
// that are too short or one byte off. The DecodePicture test then shows that recognising a format
// does not promise a picture.
struct FormatCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    PictureFormat expected;
};

class DetectFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DetectFormat, RecognisesTheStart)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(detectFormat(c.bytes), c.expected)
        << c.name << ": got " << formatName(detectFormat(c.bytes)) << ", expected " << formatName(c.expected);
}

// The eight signature bytes plus two zeros. No chunk follows, so the answer Png must come from the
// signature alone.
const std::vector<std::uint8_t> kPng{0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0};

// The accepted bmp, ico and cur rows are exactly six bytes long, and the same starts cut to five
// must give None. That pins the shortest accepted length from both sides.
INSTANTIATE_TEST_SUITE_P(
    Signatures, DetectFormat,
    ::testing::Values(
        FormatCase{"bmp", {'B', 'M', 0, 0, 0, 0}, PictureFormat::Bmp},
        FormatCase{"jpeg", {0xff, 0xd8, 0xff, 0xe0, 0, 0x10}, PictureFormat::Jpeg},
        FormatCase{"png", kPng, PictureFormat::Png},
        FormatCase{"ico", {0, 0, 1, 0, 1, 0}, PictureFormat::Ico},
        FormatCase{"cur", {0, 0, 2, 0, 1, 0}, PictureFormat::Cur},
        FormatCase{"gif87a", {'G', 'I', 'F', '8', '7', 'a'}, PictureFormat::Gif},
        FormatCase{"gif89a", {'G', 'I', 'F', '8', '9', 'a'}, PictureFormat::Gif},
        FormatCase{"pcx v5 rle", {0x0a, 5, 1, 8, 0, 0}, PictureFormat::Pcx},
        FormatCase{"pcx v0 raw", {0x0a, 0, 0, 1, 0, 0}, PictureFormat::Pcx},
        // Five bytes or fewer is no picture, whatever they start with.
        FormatCase{"empty", {}, PictureFormat::None},
        FormatCase{"bmp of five bytes", {'B', 'M', 0, 0, 0}, PictureFormat::None},
        FormatCase{"jpeg of five bytes", {0xff, 0xd8, 0xff, 0xe0, 0}, PictureFormat::None},
        FormatCase{"ico of five bytes", {0, 0, 1, 0, 1}, PictureFormat::None},
        // Near misses.
        FormatCase{"png signature cut short", {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a}, PictureFormat::None},
        FormatCase{"png signature with a wrong byte", {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0b, 0, 0},
                   PictureFormat::None},
        FormatCase{"jpeg without the third FF", {0xff, 0xd8, 0x00, 0xe0, 0, 0}, PictureFormat::None},
        FormatCase{"icon type 3", {0, 0, 3, 0, 1, 0}, PictureFormat::None},
        FormatCase{"icon reserved word not zero", {1, 0, 1, 0, 1, 0}, PictureFormat::None},
        FormatCase{"bm in lower case", {'b', 'm', 0, 0, 0, 0}, PictureFormat::None},
        FormatCase{"gif7", {'G', 'I', 'F', '7', '9', 'a'}, PictureFormat::None},
        FormatCase{"pcx unknown version", {0x0a, 1, 1, 8, 0, 0}, PictureFormat::None},
        FormatCase{"pcx unknown encoding", {0x0a, 5, 2, 8, 0, 0}, PictureFormat::None},
        FormatCase{"text", {'h', 'e', 'l', 'l', 'o', '!'}, PictureFormat::None}),
    [](const ::testing::TestParamInfo<FormatCase>& info) {
        // GoogleTest allows only letters, digits and underscores in a parameter name, so "bmp of
        // five bytes" becomes "bmp_of_five_bytes". Two rows whose names differ only in punctuation
        // would collide, and names must be unique within the suite.
        std::string name = info.param.name;
        // The cast to unsigned char matters because isalnum is undefined for a negative char.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(DecodePicture, RecognisedButUndecodedFormatsGiveNoPicture)
{
    const std::vector<std::uint8_t> gif{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'};
    const std::vector<std::uint8_t> pcx(128, 0);
    std::vector<std::uint8_t> pcxHeader = pcx;
    pcxHeader[0] = 0x0a;
    pcxHeader[1] = 5;
    pcxHeader[2] = 1;
    // These two checks come first so that the empty results below can't be blamed on a failed
    // recognition.
    ASSERT_EQ(detectFormat(gif), PictureFormat::Gif);
    ASSERT_EQ(detectFormat(pcxHeader), PictureFormat::Pcx);
    EXPECT_FALSE(decodePicture(gif));
    EXPECT_FALSE(decodePicture(pcxHeader));
    // The zeroed buffer starts like an icon's reserved word but has type 0, so it must give no
    // picture either.
    EXPECT_FALSE(decodePicture(pcx));
}

} // namespace
} // namespace lansun::picture
