// Any bytes as an icon file: the directory, the choice rules, and every
// entry's image.
#include "fuzz_check.h"
#include "platform/picture/picture_loader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace lansun::picture;
    const Bytes bytes(data, size);
    const std::optional<IconDirectory> directory = parseIconDirectory(bytes);
    if (!directory)
        return 0;
    const std::size_t count = directory->entries.size();
    for (const IconEntry& entry : directory->entries) {
        (void)iconImageBitsPerPixel(bytes, *directory, entry);
        // An entry that does not decode passes; only a picture that is returned gets checked.
        checkPicture(decodeIconImage(bytes, entry));
    }
    for (const std::uint8_t widthByte : {32, 16}) {
        const auto index = findWindowIconEntry(directory->entries, widthByte);
        // Finding nothing is allowed, but a returned index must lie in the list and its entry must
        // have exactly the width asked for.
        if (index && (*index >= count || directory->entries[*index].widthByte != widthByte))
            __builtin_trap();
    }
    // The depth steers the search but is not checked in the result; only the width must match.
    for (const int depth : {32, 16, 8, 4}) {
        for (const int pixels : {32, 16}) {
            const auto index = findBestIconEntry(bytes, *directory, pixels, depth);
            if (index && (*index >= count || directory->entries[*index].width() != pixels))
                __builtin_trap();
        }
    }
    const auto largest = findLargestIconEntry(bytes, *directory);
    // Unlike the searches above, this one may not come back empty, so an accepted directory must
    // hold at least one entry.
    if (!largest || *largest >= count)
        __builtin_trap();
    return 0;
}
