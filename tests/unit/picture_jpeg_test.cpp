// JPEG decoding: good files of each kind, truncated and damaged files, and
// the library never printing or ending the process.
#include "picture_fixtures.h"
#include "platform/picture/jpeg_decoder.h"
#include "platform/picture/picture_loader.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lansun::picture {
namespace {

using namespace fixtures;

// Encodes small JPEGs in memory, decodes them and checks either that the pixels stay near the
// source or that no picture is returned. Good files are compared through channelDistance, which
// allows for lossy coding. Damaged ones start from a good file, in which findMarker locates the
// segment to overwrite. Several tests capture stderr around the decoding and require it to stay
// empty, so the capture has to start before the first decode and be read after the last.
int channelDistance(Argb a, Argb b)
{
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // Both bytes become int before the subtraction, since an unsigned difference would wrap.
        // For 0xff102030 and 0xff122630 the distances are 0, 2, 6 and 0, so the result is 6. Alpha
        // counts like the colours.
        const int d = std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff));
        worst = std::max(worst, d);
    }
    return worst;
}

// Expected pixel of a grey file: the green byte stands for all three channels and alpha is forced
// to opaque, so 0xff123456 becomes 0xff343434.
Argb greyOf(Argb c)
{
    const Argb g = (c >> 8) & 0xff;
    return 0xff000000u | (g << 16) | (g << 8) | g;
}

struct GoodCase {
    const char* name;
    JpegKind kind;
    std::function<Argb(Argb)> expected; // what the decoder should give for gradient()
};

class JpegGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(JpegGood, DecodesToOpaqueBgraCloseToTheSource)
{
    const GoodCase& c = GetParam();
    const int width = 37; // not a multiple of 8 or 16, so edge blocks are cut
    const int height = 21;
    const ByteVector file = encodeJpeg(width, height, c.kind);
    const std::optional<Image> image = decodePicture(file);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, width);
    ASSERT_EQ(image->height, height);
    // Rows are packed without padding: 37 * 21 * 4 = 3108 bytes.
    ASSERT_EQ(image->pixels.size(), std::size_t(width) * height * 4);
    int worst = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            worst = std::max(worst, channelDistance(pixelAt(*image, x, y), c.expected(gradient(x, y))));
    // Only the worst pixel is judged, so a failure gives one number and not hundreds of lines.
    EXPECT_LE(worst, 6) << "largest channel error";
}

INSTANTIATE_TEST_SUITE_P(Kinds, JpegGood,
                         ::testing::Values(GoodCase{"Rgb", JpegKind::Rgb, [](Argb c) { return c; }},
                                           GoodCase{"Progressive", JpegKind::Progressive, [](Argb c) { return c; }},
                                           GoodCase{"Grey", JpegKind::Grey, greyOf}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Jpeg, AdobeCmykIsConvertedWithItsBlack)
{
    // Stored inverted inks C'=255, M'=128, Y'=0, K'=128: red 255*128/255,
    // green 128*128/255, blue 0.
    const ByteVector file = encodeJpeg(16, 16, JpegKind::Cmyk, [](int, int) { return 0x80ff8000u; });
    const std::optional<Image> image = decodeJpeg(file);
    ASSERT_TRUE(image);
    // The pixel function packs K' into the top byte, then C', M' and Y'. The sums above give 128,
    // 64 and 0, hence 0x804000 with full alpha; 3 is left for coding loss.
    EXPECT_LE(channelDistance(pixelAt(*image, 8, 8), 0xff804000u), 3) << std::hex << pixelAt(*image, 8, 8);
}

TEST(Jpeg, TooManyScansIsRefused)
{
    // 127 scans; a real progressive file has about ten.
    const ByteVector file = encodeJpeg(16, 16, JpegKind::ManyScans);
    // The Progressive case above has to decode, so the limit must lie between its number of scans
    // and 127.
    EXPECT_FALSE(decodeJpeg(file));
}

TEST(Jpeg, EveryTruncationGivesNoPictureAndPrintsNothing)
{
    const ByteVector file = encodeJpeg(40, 24, JpegKind::Rgb);
    const ByteVector progressive = encodeJpeg(40, 24, JpegKind::Progressive);
    ::testing::internal::CaptureStderr();
    for (const ByteVector* f : {&file, &progressive}) {
        for (std::size_t length = 0; length < f->size(); ++length) {
            // Copied into a vector of its own, so that reading past the cut leaves the buffer
            // instead of finding the rest of the file. The longest cut lacks just the final byte
            // of the end marker and must fail too.
            const ByteVector cut(f->begin(), f->begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_FALSE(decodePicture(cut)) << "cut at " << length << " of " << f->size();
        }
    }
    // Reading the text also ends the capture, which must happen before another test can start one.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// Damage that a decoder must notice. Offsets are found in the file itself.
struct Damage {
    const char* name;
    std::function<void(ByteVector&)> apply;
};

// Returns the index of the 0xff byte, so the segment's length is at +2 and its contents start at
// +4. It scans plain bytes, not segments, and the first match wins. A missing marker is recorded
// as a failure and gives 0, after which the caller still carries on.
std::size_t findMarker(const ByteVector& f, std::uint8_t marker)
{
    for (std::size_t i = 0; i + 1 < f.size(); ++i)
        if (f[i] == 0xff && f[i + 1] == marker)
            return i;
    ADD_FAILURE() << "marker " << int(marker) << " not found";
    return 0;
}

class JpegDamaged : public ::testing::TestWithParam<Damage> {};

TEST_P(JpegDamaged, GivesNoPicture)
{
    // Encoded anew for each case, because apply changes the bytes in place.
    ByteVector file = encodeJpeg(40, 24, JpegKind::Rgb);
    GetParam().apply(file);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(decodeJpeg(file));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// In the frame segment (0xc0), +4 is the sample precision, +5 the height, +7 the width and +9 the
// component count. In the scan segment (0xda), +5 is the first component's id. In a Huffman table
// (0xc4), the high half of +4 is the class, so 0x20 asks for class 2 where only 0 and 1 exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, JpegDamaged,
    ::testing::Values(
        Damage{"ZeroWidth", [](ByteVector& f) { auto s = findMarker(f, 0xc0); f[s + 7] = 0; f[s + 8] = 0; }},
        Damage{"ZeroHeight", [](ByteVector& f) { auto s = findMarker(f, 0xc0); f[s + 5] = 0; f[s + 6] = 0; }},
        Damage{"TwelveBitSamples", [](ByteVector& f) { f[findMarker(f, 0xc0) + 4] = 12; }},
        Damage{"NoComponents", [](ByteVector& f) { f[findMarker(f, 0xc0) + 9] = 0; }},
        Damage{"FrameLengthPastTheEnd", [](ByteVector& f) { auto s = findMarker(f, 0xc0); f[s + 2] = 0xff; }},
        Damage{"ScanNamesAnUnknownComponent", [](ByteVector& f) { f[findMarker(f, 0xda) + 5] = 0x77; }},
        Damage{"HuffmanTableOfUnknownClass", [](ByteVector& f) { f[findMarker(f, 0xc4) + 4] = 0x20; }},
        Damage{"NoFrameMarker", [](ByteVector& f) { f[findMarker(f, 0xc0) + 1] = 0xfe; }},
        Damage{"EntropyDataCutByAMarker",
               [](ByteVector& f) {
                   const std::size_t sos = findMarker(f, 0xda);
                   // Halfway between the scan marker and the end of the file: with sos at 600 of
                   // 1000 bytes, mid is 800. The headers stay intact and only the later rows lose
                   // their data.
                   const std::size_t mid = sos + (f.size() - sos) / 2;
                   f[mid] = 0xff;
                   f[mid + 1] = 0xd9; // EOI in the middle of the data
               }},
        Damage{"EndMarkerMissing", [](ByteVector& f) { f.resize(f.size() - 2); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Jpeg, AnyFlippedByteNeverBreaksTheDecoder)
{
    // Damage inside the entropy-coded data can still decode to a picture of
    // wrong colours; what matters is a consistent picture or none.
    const ByteVector file = encodeJpeg(24, 16, JpegKind::Progressive);
    ::testing::internal::CaptureStderr();
    for (std::size_t i = 0; i < file.size(); ++i) {
        // 0xff inverts the whole byte, while 0x01 makes the smallest change, which more often
        // leaves a value that still looks plausible.
        for (const std::uint8_t flip : {std::uint8_t{0xff}, std::uint8_t{0x01}}) {
            ByteVector damaged = file;
            damaged[i] ^= flip;
            // No picture is an accepted outcome here; only a returned one has to be consistent.
            if (const std::optional<Image> image = decodePicture(damaged)) {
                ASSERT_FALSE(image->empty()) << "at " << i;
                ASSERT_EQ(image->pixels.size(), std::size_t(image->width) * image->height * 4) << "at " << i;
            }
        }
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(Jpeg, HugeFrameIsRefusedBeforeDecoding)
{
    ByteVector file = encodeJpeg(16, 16, JpegKind::Rgb);
    // The dimensions are changed only in the header, so the file stays small. At four bytes a
    // pixel the frame would need 65535 * 65535 * 4 = 17179344900 bytes, more than 32 bits can
    // count.
    const std::size_t sof = findMarker(file, 0xc0);
    file[sof + 5] = 0xff; // height 65535 x width 65535: over every limit
    file[sof + 6] = 0xff;
    file[sof + 7] = 0xff;
    file[sof + 8] = 0xff;
    EXPECT_FALSE(decodeJpeg(file));
}

} // namespace
} // namespace lansun::picture
