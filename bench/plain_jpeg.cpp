/*
 * Decodes an in-memory JPEG through libjpeg into a tightly packed buffer the caller owns. A fatal
 * libjpeg error must not return to the library, so the error hook jumps back into the decoder,
 * which frees the library's state and reports 0.
 */
#include "bench/plain_jpeg.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>

namespace lansun::bench {

namespace {

struct PlainError {
    // Must stay the first member: fail() casts libjpeg's pointer to it back to the whole
    // PlainError.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void fail(j_common_ptr c) { std::longjmp(reinterpret_cast<PlainError*>(c->err)->jump, 1); }

} // namespace

std::size_t plainJpegDecode(const std::uint8_t* data, std::size_t size, PlainOutput output,
                            std::vector<std::uint8_t>& pixels)
{
    jpeg_decompress_struct cinfo{};
    PlainError err{};
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = fail;
    // Set before the decompressor is created, so an error during creation lands here too.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return 0;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    if (output == PlainOutput::Bgra)
        cinfo.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    const std::size_t stride = static_cast<std::size_t>(cinfo.output_width) * cinfo.output_components;
    pixels.resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return pixels.size();
}

} // namespace lansun::bench
