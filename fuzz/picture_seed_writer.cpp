// Writes the picture-loader test fixtures as files: the fuzzers' seeds.
#include "picture_fixtures.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    for (const auto& [name, bytes] : lansun::picture::fixtures::allFixtures()) {
        // The stream creates no directories, so OUTPUT_DIR must exist already; files of the same
        // name are overwritten.
        std::ofstream out(std::string(argv[1]) + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Catches a failed open as well, since writing to a failed stream leaves it failed.
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
