#include "form_fixture.h"

#include <fstream>
#include <iterator>
#include <memory>

namespace lansun::test {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<FormSource> programForms()
{
    std::vector<FormSource> forms;
    for (const char* name : {"start_window.toml", "notice_window.toml", "service_window.toml"})
        forms.push_back({name, readFile(std::string(LANSUN_FORM_DIR) + "/" + name)});
    return forms;
}

PictureResolver programPictures()
{
    return [](std::string_view name) -> Picture {
        const std::string bytes = readFile(std::string(LANSUN_RESOURCE_DIR) + "/" + std::string(name));
        if (bytes.empty())
            return nullptr;
        return std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    };
}

ReadLimits programLimits() { return {0x010084}; }

} // namespace lansun::test
