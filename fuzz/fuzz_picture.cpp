// Any bytes as a picture property: detection and every decoder behind it.
#include "fuzz_check.h"
#include "platform/picture/picture_loader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace lansun::picture;
    const Bytes bytes(data, size);
    const PictureFormat format = detectFormat(bytes);
    const std::optional<Image> image = decodePicture(bytes);
    if (image && (format == PictureFormat::None || format == PictureFormat::Gif || format == PictureFormat::Pcx))
        __builtin_trap(); // these never give a picture
    checkPicture(image);
    return 0;
}
