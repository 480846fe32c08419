#include "platform/picture/jpeg_decoder.h"

#include "platform/picture/image_limits.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>

namespace lansun::picture {

namespace {

// A real progressive file has about ten scans; thousands of tiny scans are a
// way to make each one rework the whole image.
constexpr int kMaxScans = 100;
constexpr long kMaxLibraryMemory = 256L * 1024 * 1024;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// The library's default handler calls exit(); ours unwinds to the decoder.
[[noreturn]] void failDecode(j_common_ptr common)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(common->err)->jump, 1);
}

// A warning (level -1) means damaged data, such as data that ends early and
// would be padded with grey; a damaged picture is no picture. Trace messages
// (level >= 0) are dropped, so nothing is ever printed.
void onMessage(j_common_ptr common, int level)
{
    if (level < 0)
        failDecode(common);
}

void onOutput(j_common_ptr) {}

void onProgress(j_common_ptr common)
{
    const auto* cinfo = reinterpret_cast<j_decompress_ptr>(common);
    if (cinfo->input_scan_number > kMaxScans)
        failDecode(common);
}

// Everything the two setjmp phases touch lives here, in the caller's frame,
// so a longjmp leaves no local of theirs with an indeterminate value and
// skips no destructor.
struct JpegJob {
    Bytes input;
    jpeg_decompress_struct cinfo{};
    ErrorManager error{};
    jpeg_progress_mgr progress{};
    bool cmyk = false;
    Image* image = nullptr;
};

[[gnu::noinline]] bool readHeader(JpegJob& job)
{
    job.cinfo.err = jpeg_std_error(&job.error.base);
    job.error.base.error_exit = failDecode;
    job.error.base.emit_message = onMessage;
    job.error.base.output_message = onOutput;
    if (setjmp(job.error.jump))
        return false;
    jpeg_create_decompress(&job.cinfo);
    job.cinfo.mem->max_memory_to_use = kMaxLibraryMemory;
    job.progress.progress_monitor = onProgress;
    job.cinfo.progress = &job.progress;
    jpeg_mem_src(&job.cinfo, job.input.data(), static_cast<unsigned long>(job.input.size()));
    jpeg_read_header(&job.cinfo, TRUE);
    switch (job.cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
        job.cinfo.out_color_space = JCS_EXT_BGRA;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        job.cinfo.out_color_space = JCS_CMYK;
        job.cmyk = true;
        break;
    default:
        return false;
    }
    return true;
}

// Converts a row of C,M,Y,K in place into B,G,R,A. Adobe's files store the
// inks inverted, which is how libjpeg hands them out.
void cmykRowToBgra(std::uint8_t* row, int width, bool inverted)
{
    for (int x = 0; x < width; ++x, row += 4) {
        unsigned c = row[0], m = row[1], y = row[2], k = row[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        row[0] = static_cast<std::uint8_t>((y * k + 127) / 255);
        row[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
        row[2] = static_cast<std::uint8_t>((c * k + 127) / 255);
        row[3] = 255;
    }
}

// A progressive file is read whole here, so damaged data fails before the
// output is allocated.
[[gnu::noinline]] bool startDecompress(JpegJob& job)
{
    if (setjmp(job.error.jump))
        return false;
    jpeg_start_decompress(&job.cinfo);
    return job.cinfo.output_components == 4;
}

[[gnu::noinline]] bool readRows(JpegJob& job)
{
    if (setjmp(job.error.jump))
        return false;
    Image& image = *job.image;
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    while (job.cinfo.output_scanline < job.cinfo.output_height) {
        JSAMPROW rows[8];
        const JDIMENSION first = job.cinfo.output_scanline;
        JDIMENSION count = job.cinfo.output_height - first;
        if (count > 8)
            count = 8;
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = image.pixels.data() + (first + i) * stride;
        const JDIMENSION read = jpeg_read_scanlines(&job.cinfo, rows, count);
        if (read == 0)
            return false;
        if (job.cmyk) {
            for (JDIMENSION i = 0; i < read; ++i)
                cmykRowToBgra(rows[i], image.width, job.cinfo.saw_Adobe_marker);
        }
    }
    jpeg_finish_decompress(&job.cinfo);
    return true;
}

void chooseScale(jpeg_decompress_struct& cinfo, int minWidth, int minHeight)
{
    if (minWidth <= 0 || minHeight <= 0)
        return;
    for (unsigned m = 1; m < 8; ++m) {
        // libjpeg rounds a scaled dimension up.
        const unsigned long w = (static_cast<unsigned long>(cinfo.image_width) * m + 7) / 8;
        const unsigned long h = (static_cast<unsigned long>(cinfo.image_height) * m + 7) / 8;
        if (w >= static_cast<unsigned long>(minWidth) && h >= static_cast<unsigned long>(minHeight)) {
            cinfo.scale_num = m;
            cinfo.scale_denom = 8;
            return;
        }
    }
}

} // namespace

std::optional<std::pair<int, int>> jpegSize(Bytes data)
{
    JpegJob job;
    job.input = data;
    std::optional<std::pair<int, int>> size;
    if (readHeader(job))
        size.emplace(static_cast<int>(job.cinfo.image_width), static_cast<int>(job.cinfo.image_height));
    jpeg_destroy_decompress(&job.cinfo);
    return size;
}

std::optional<Image> decodeJpeg(Bytes data, int minWidth, int minHeight)
{
    JpegJob job;
    job.input = data;
    std::optional<Image> image;
    // Each phase that calls the library has its own setjmp; allocating
    // happens between them, where no longjmp can cross it.
    const bool header = readHeader(job);
    if (header)
        chooseScale(job.cinfo, minWidth, minHeight);
    if (header && withinLimits(job.cinfo.image_width, job.cinfo.image_height) && startDecompress(job)) {
        image = allocateImage(job.cinfo.output_width, job.cinfo.output_height);
        if (image) {
            job.image = &*image;
            if (!readRows(job))
                image.reset();
        }
    }
    jpeg_destroy_decompress(&job.cinfo);
    return image;
}

} // namespace lansun::picture
