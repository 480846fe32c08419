/*
 * Measures a text by converting it with iconv into a scratch buffer that each pass overwrites,
 * keeping only the byte count.
 */
#include "platform/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace lansun {

std::optional<std::size_t> gbkByteLength(std::string_view utf8)
{
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::optional<std::size_t> result = 0;
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char buffer[256];
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        *result += sizeof buffer - outLeft;
        // E2BIG only means a full buffer; in and inLeft have advanced, so 600 ASCII letters count
        // as 256 + 256 + 88.
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            result.reset(); // EILSEQ or EINVAL: not encodable, or cut UTF-8
            break;
        }
    }
    iconv_close(cd);
    return result;
}

} // namespace lansun
