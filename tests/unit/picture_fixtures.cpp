/*
 * Builds JPEG, PNG, BMP, icon and cursor files in memory, from a pixel function or a DibLayout, so
 * that decoders can be checked against known pixels. The DIB, BMP and icon writers assemble their
 * bytes by hand through put16 and put32, while JPEG and PNG come from libjpeg and libpng. makeDib
 * is the base of both makeBmpFile and the DIB images inside an icon, and makeIconFile joins
 * finished images behind a directory. allFixtures gathers samples of each format under file names.
 */
#include "picture_fixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <png.h>
#include <stdexcept>

namespace lansun::picture::fixtures {

namespace {

// Shifts put the low byte first, as these formats need, whatever the byte order of the machine.
void put16(ByteVector& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(ByteVector& out, std::uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// A shift of 0 gives blue, 8 green, 16 red and 24 alpha; the cast drops the bits above.
std::uint8_t channel(Argb c, int shift) { return static_cast<std::uint8_t>(c >> shift); }

// A count given in the layout wins even if it makes no sense for the depth, which lets a case ask
// for 257 entries. Otherwise the table is full, 16 entries for 4 bits, and there is none above 8
// bits.
std::size_t paletteCount(const DibLayout& layout)
{
    if (layout.coloursUsed != 0)
        return layout.coloursUsed;
    return layout.bits <= 8 ? std::size_t{1} << layout.bits : 0;
}

// Rounds a row up to whole 32-bit units: 13 pixels of 24 bits are 312 bits, (312 + 31) / 32 = 10
// units, 40 bytes.
std::size_t strideOf(int width, int bits) { return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4; }

// Rows as stored: bottom-up unless top-down.
int storedRow(const DibLayout& layout, int i) { return layout.topDown ? i : layout.height - 1 - i; }

} // namespace

// Pixels are four bytes in the order blue, green, red, alpha, with no padding between rows. The
// caller keeps x and y inside the image, as nothing is checked here.
Argb pixelAt(const Image& image, int x, int y)
{
    const std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
    return Argb(p[0]) | (Argb(p[1]) << 8) | (Argb(p[2]) << 16) | (Argb(p[3]) << 24);
}

// Red follows x, green follows y and blue their sum, so swapped axes or channels show up. At (3,
// 2) it gives 0xff0c080a. Red and green start again every 64 pixels, blue every 128 along a row.
Argb gradient(int x, int y)
{
    const Argb r = static_cast<Argb>((x * 4) & 0xff);
    const Argb g = static_cast<Argb>((y * 4) & 0xff);
    const Argb b = static_cast<Argb>(((x + y) * 2) & 0xff);
    return 0xff000000u | (r << 16) | (g << 8) | b;
}

ByteVector encodeJpeg(int width, int height, JpegKind kind, const PixelFunction& pixel)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it. The standard one ends the process on a fatal error, so no failure return is
    // handled below.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    // A null pointer and zero size make jpeg_mem_dest allocate the output itself and enlarge it as
    // needed.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    // ManyScans is greyscale too, so its scan script has a single component to name.
    const bool grey = kind == JpegKind::Grey || kind == JpegKind::ManyScans;
    const bool cmyk = kind == JpegKind::Cmyk;
    cinfo.input_components = grey ? 1 : cmyk ? 4 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    // Derives its settings from the input colour space, so that must be set first; the changes
    // below must follow, or they would be overwritten.
    jpeg_set_defaults(&cinfo);
    if (cmyk)
        jpeg_set_colorspace(&cinfo, JCS_CMYK); // writes Adobe's marker
    // The highest quality keeps the decoded pixels close to the source.
    jpeg_set_quality(&cinfo, 100, TRUE);
    // By default libjpeg halves the colour resolution in both directions. Factors of 1 keep a
    // colour sample for every pixel.
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    // The progression script depends on the number of components, so it comes after the colour
    // space is settled.
    if (kind == JpegKind::Progressive)
        jpeg_simple_progression(&cinfo);
    // One DC scan, then every AC coefficient in its own first and refining
    // scan: 127 scans in all.
    std::vector<jpeg_scan_info> scans;
    if (kind == JpegKind::ManyScans) {
        scans.push_back({1, {0, 0, 0, 0}, 0, 0, 0, 0});
        for (int k = 1; k < 64; ++k) {
            // The first scan of a coefficient leaves out its lowest bit, and the refining scan
            // after it adds that bit. The four numbers after the component list are first and last
            // coefficient, then the previous and present bit positions.
            scans.push_back({1, {0, 0, 0, 0}, k, k, 0, 1});
            scans.push_back({1, {0, 0, 0, 0}, k, k, 1, 0});
        }
        // Taken after the last push_back, which could have moved the elements. libjpeg reads the
        // script through this pointer while compressing, so the vector is declared outside this
        // block.
        cinfo.scan_info = scans.data();
        cinfo.num_scans = static_cast<int>(scans.size());
    }
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * cinfo.input_components);
    // jpeg_write_scanlines advances next_scanline, which is what moves this loop on.
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            const Argb c = pixel(x, y);
            JSAMPLE* p = row.data() + static_cast<std::size_t>(x) * cinfo.input_components;
            if (grey) {
                // Greyscale uses the green channel alone, with no weighting of the three.
                p[0] = channel(c, 8);
            } else if (cmyk) { // C', M', Y', K' taken from R, G, B, A
                p[0] = channel(c, 16);
                p[1] = channel(c, 8);
                p[2] = channel(c, 0);
                p[3] = channel(c, 24);
            } else {
                p[0] = channel(c, 16);
                p[1] = channel(c, 8);
                p[2] = channel(c, 0);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // Flushes the last bytes and only then sets buffer and size to their final values, so the copy
    // below has to wait for it.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    ByteVector out(buffer, buffer + size);
    // The buffer came from malloc inside libjpeg and belongs to the caller; jpeg_destroy_compress
    // does not release it.
    std::free(buffer);
    return out;
}

// Writes through libpng's simplified interface with one byte a sample, so the format must be one
// of its 8-bit ones. Failures are thrown with libpng's message.
ByteVector encodePng(int width, int height, const PixelFunction& pixel, std::uint32_t format)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    const int channels = PNG_IMAGE_PIXEL_CHANNELS(format);
    // The size is worked out from the width, height and format, which must be set before this.
    std::vector<std::uint8_t> buffer(PNG_IMAGE_SIZE(image));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Argb c = pixel(x, y);
            std::uint8_t* p = buffer.data() + (static_cast<std::size_t>(y) * width + x) * channels;
            // Samples are collected in the order the format's flags ask for: PNG_FORMAT_BGRA gives
            // blue, green, red, alpha, and PNG_FORMAT_GRAY gives green alone.
            std::uint8_t samples[4];
            int n = 0;
            const bool alpha = (format & PNG_FORMAT_FLAG_ALPHA) != 0;
            if (alpha && (format & PNG_FORMAT_FLAG_AFIRST))
                samples[n++] = channel(c, 24);
            if (format & PNG_FORMAT_FLAG_COLOR) {
                const bool bgr = (format & PNG_FORMAT_FLAG_BGR) != 0;
                samples[n++] = channel(c, bgr ? 0 : 16);
                samples[n++] = channel(c, 8);
                samples[n++] = channel(c, bgr ? 16 : 0);
            } else {
                samples[n++] = channel(c, 8);
            }
            if (alpha && !(format & PNG_FORMAT_FLAG_AFIRST))
                samples[n++] = channel(c, 24);
            std::memcpy(p, samples, static_cast<std::size_t>(n));
        }
    }
    // libpng is run twice: first without an output buffer to learn the size, then to write. The
    // call is a macro, so image and size are passed without an ampersand. A row stride of 0 means
    // rows packed from the top down.
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, buffer.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    ByteVector out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, buffer.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    // Keeps just the bytes that were written, as the second call puts the actual length in size.
    out.resize(size);
    return out;
}

// Writes a 40-byte header, the colour table, the rows and, for an icon, the mask rows. Values and
// mask are read in reading order and stored bottom-up unless topDown is set.
ByteVector makeDib(const DibLayout& layout)
{
    ByteVector out;
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(layout.width));
    // An icon's header counts picture and mask rows together. It is doubled even when the mask is
    // empty, which is how a DIB that lacks its promised mask is made.
    const int storedHeight = layout.icon ? layout.height * 2 : layout.height;
    // A negative height marks rows stored from the top; the cast keeps its two's complement bits.
    put32(out, static_cast<std::uint32_t>(layout.topDown ? -storedHeight : storedHeight));
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(layout.bits));
    put32(out, 0); // BI_RGB
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, layout.coloursUsed);
    put32(out, 0);
    // Entries the layout does not give are written as black, and surplus ones are left out: a
    // 1-bit picture with a palette of sixteen stores two. Masking keeps the unused fourth byte
    // zero.
    for (std::size_t i = 0; i < paletteCount(layout); ++i)
        put32(out, i < layout.palette.size() ? layout.palette[i] & 0xffffff : 0);

    const std::size_t stride = strideOf(layout.width, layout.bits);
    for (int i = 0; i < layout.height; ++i) {
        const int y = storedRow(layout, i);
        ByteVector row(stride, 0);
        for (int x = 0; x < layout.width; ++x) {
            // at() throws if the layout has fewer values than pixels.
            const std::uint32_t v = layout.values.at(static_cast<std::size_t>(y) * layout.width + x);
            switch (layout.bits) {
            // Bit 7 is the leftmost pixel: x = 9 goes to byte 1, bit 6.
            case 1: row[x / 8] |= static_cast<std::uint8_t>((v & 1) << (7 - x % 8)); break;
            // The even pixel of each pair takes the high half of the byte.
            case 4: row[x / 2] |= static_cast<std::uint8_t>((v & 15) << (x % 2 ? 0 : 4)); break;
            case 8: row[x] = static_cast<std::uint8_t>(v); break;
            case 24:
            case 32: {
                const int n = layout.bits / 8;
                // Lowest byte first, which gives blue, green, red and, at 32 bits, the value's top
                // byte as alpha.
                for (int k = 0; k < n; ++k)
                    row[static_cast<std::size_t>(x) * n + k] = channel(v, 8 * k);
                break;
            }
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    if (layout.icon && !layout.mask.empty()) {
        const std::size_t maskStride = strideOf(layout.width, 1);
        for (int i = 0; i < layout.height; ++i) {
            const int y = storedRow(layout, i);
            ByteVector row(maskStride, 0);
            for (int x = 0; x < layout.width; ++x) {
                // A set bit means transparent. The mask follows the same row order as the picture
                // and has its own padding, at one bit a pixel.
                if (layout.mask.at(static_cast<std::size_t>(y) * layout.width + x))
                    row[x / 8] |= static_cast<std::uint8_t>(1 << (7 - x % 8));
            }
            out.insert(out.end(), row.begin(), row.end());
        }
    }
    return out;
}

ByteVector makeBmpFile(const DibLayout& layout)
{
    const ByteVector dib = makeDib(layout);
    ByteVector out{'B', 'M'};
    put32(out, static_cast<std::uint32_t>(14 + dib.size()));
    put32(out, 0);
    // The pixels follow the 14-byte file header, the DIB header and the colour table: 118 for a
    // full 4-bit table. It uses the same paletteCount as makeDib, so the two agree.
    put32(out, static_cast<std::uint32_t>(14 + 40 + paletteCount(layout) * 4));
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

// Type 2 makes a cursor file. Image data is copied in unchanged, whether DIB or PNG.
ByteVector makeIconFile(const std::vector<IconImage>& images, std::uint16_t type)
{
    ByteVector out;
    put16(out, 0);
    put16(out, type);
    put16(out, static_cast<std::uint32_t>(images.size()));
    // The first image starts after the 6-byte header and 16 bytes for each directory entry: 6 + 16
    // * 11 = 182 for eleven images.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const IconImage& image : images) {
        out.push_back(image.widthByte);
        out.push_back(image.heightByte);
        out.push_back(image.colourCount);
        out.push_back(0);
        put16(out, image.planes);
        put16(out, image.bitCount);
        put32(out, static_cast<std::uint32_t>(image.data.size()));
        put32(out, offset);
        // Offsets add up in list order, so the loop below must write the images in the same order.
        offset += static_cast<std::uint32_t>(image.data.size());
    }
    for (const IconImage& image : images)
        out.insert(out.end(), image.data.begin(), image.data.end());
    return out;
}

// Colours are 0xRRGGBB with no alpha; index 9 is red, 10 is lime and 12 is blue.
const std::vector<Argb>& standardPalette16()
{
    static const std::vector<Argb> palette{
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
        0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff,
    };
    return palette;
}

namespace {

// One image of the test icon; the colour count is copied to its directory entry as it stands.
struct FixtureEntry {
    int size;
    int bits; // 0: PNG
    std::uint8_t colourCount;
};

// The program icon's directory order.
constexpr FixtureEntry kProgramLikeEntries[] = {
    {48, 4, 16}, {32, 4, 16}, {16, 4, 16}, {48, 8, 0}, {32, 8, 0}, {16, 8, 0},
    {256, 0, 0}, {128, 32, 0}, {48, 32, 0}, {32, 32, 0}, {16, 32, 0},
};

// Indexed by the entry's place in the table above, so the 4-bit images have to stay its first
// three. These palette colours must also match the first three of iconFixtureColour.
constexpr std::uint32_t kFixturePaletteIndex16[] = {9, 12, 10}; // red, blue, lime
// Lies beyond the first sixteen entries, in a table that is otherwise black, so a decoder that
// misreads an 8-bit index gives black.
constexpr std::uint32_t kFixturePaletteIndex256 = 77;

// Builds one image: a single colour with a transparent corner, stored as PNG or as a DIB of the
// entry's depth.
IconImage fixtureImage(std::size_t entry)
{
    const FixtureEntry& e = kProgramLikeEntries[entry];
    const Argb colour = iconFixtureColour(entry);
    IconImage image;
    // A side of 256 does not fit in a byte and becomes 0, which stands for 256 in an icon
    // directory.
    image.widthByte = static_cast<std::uint8_t>(e.size & 0xff);
    image.heightByte = image.widthByte;
    image.colourCount = e.colourCount;
    // The PNG has no DIB depth of its own here, so its entry announces 32 bits.
    image.bitCount = static_cast<std::uint16_t>(e.bits == 0 ? 32 : e.bits);
    if (e.bits == 0) {
        image.data = encodePng(
            e.size, e.size,
            [&](int x, int y) { return iconFixtureTransparent(x, y, e.size) ? 0u : 0xff000000u | colour; },
            PNG_FORMAT_RGBA);
        return image;
    }
    DibLayout layout;
    layout.width = layout.height = e.size;
    layout.bits = e.bits;
    layout.icon = true;
    const std::size_t n = static_cast<std::size_t>(e.size) * e.size;
    layout.mask.resize(n);
    layout.values.resize(n);
    if (e.bits == 4) {
        layout.palette = standardPalette16();
    } else if (e.bits == 8) {
        layout.palette.assign(256, 0);
        layout.palette[kFixturePaletteIndex256] = colour;
    }
    // Transparency goes into the mask for 4 and 8 bits and into the alpha bytes for 32. A
    // transparent 32-bit pixel keeps its colour under an alpha of 0.
    for (int y = 0; y < e.size; ++y) {
        for (int x = 0; x < e.size; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * e.size + x;
            const bool clear = iconFixtureTransparent(x, y, e.size);
            if (e.bits == 4)
                layout.values[i] = kFixturePaletteIndex16[entry];
            else if (e.bits == 8)
                layout.values[i] = kFixturePaletteIndex256;
            else // 32 bits: the alpha bytes carry the shape, the mask stays clear
                layout.values[i] = clear ? colour : 0xff000000u | colour;
            // At 32 bits the mask is all clear but still written, so a decoder that used it in
            // place of the alpha would show an opaque corner.
            layout.mask[i] = e.bits != 32 && clear;
        }
    }
    image.data = makeDib(layout);
    return image;
}

} // namespace

// No two entries share a colour, so a decoded pixel tells which image was chosen. The index must
// be below the number of entries; it is not checked.
Argb iconFixtureColour(std::size_t entry)
{
    static const Argb colours[] = {
        0xff0000, 0x0000ff, 0x00ff00, 0x804020, 0x208040, 0x402080,
        0xc0c000, 0x00c0c0, 0xc000c0, 0x606060, 0xa05000,
    };
    return colours[entry];
}

// A triangle in the top left corner: for size 16 it is the ten pixels with x + y below 4. Being in
// one corner, it also reveals a picture that is flipped or mirrored.
bool iconFixtureTransparent(int x, int y, int size)
{
    return x + y < size / 4;
}

ByteVector makeProgramLikeIcon()
{
    std::vector<IconImage> images;
    for (std::size_t i = 0; i < std::size(kProgramLikeEntries); ++i)
        images.push_back(fixtureImage(i));
    return makeIconFile(images);
}

std::vector<std::pair<std::string, ByteVector>> allFixtures()
{
    std::vector<std::pair<std::string, ByteVector>> all;
    all.emplace_back("rgb.jpg", encodeJpeg(24, 16, JpegKind::Rgb));
    all.emplace_back("grey.jpg", encodeJpeg(24, 16, JpegKind::Grey));
    all.emplace_back("progressive.jpg", encodeJpeg(24, 16, JpegKind::Progressive));
    all.emplace_back("cmyk.jpg", encodeJpeg(16, 16, JpegKind::Cmyk));
    all.emplace_back("rgba.png", encodePng(12, 10, gradient, PNG_FORMAT_BGRA));
    all.emplace_back("grey.png", encodePng(12, 10, gradient, PNG_FORMAT_GRAY));
    all.emplace_back("rgb.png", encodePng(12, 10, gradient, PNG_FORMAT_RGB));
    // Every depth is written in both row orders from the same values, so the two files of a pair
    // should decode alike.
    for (const int bits : {1, 4, 8, 24, 32}) {
        for (const bool topDown : {false, true}) {
            DibLayout layout;
            layout.width = 13;
            layout.height = 7;
            layout.bits = bits;
            layout.topDown = topDown;
            layout.palette = standardPalette16();
            // Indices run through at most sixteen values, because the palette has sixteen colours
            // even at 8 bits; 1-bit values alternate between 0 and 1. Deeper pictures use the
            // gradient, whose alpha is 0xff.
            for (int i = 0; i < layout.width * layout.height; ++i)
                layout.values.push_back(bits <= 8 ? static_cast<std::uint32_t>(i) % (1u << std::min(bits, 4))
                                                : gradient(i % layout.width, i / layout.width));
            all.emplace_back("bits" + std::to_string(bits) + (topDown ? "_topdown" : "") + ".bmp",
                             makeBmpFile(layout));
        }
    }
    all.emplace_back("program_like.ico", makeProgramLikeIcon());
    // A 16-pixel image of 4 bits and a 32-pixel one of 32 bits, so the cursor covers both the mask
    // and the alpha form.
    std::vector<IconImage> cursor{fixtureImage(2), fixtureImage(9)};
    all.emplace_back("two.cur", makeIconFile(cursor, 2));
    return all;
}

} // namespace lansun::picture::fixtures
