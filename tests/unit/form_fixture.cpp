/*
 * Loads the form files and pictures from the directories set at build time and hands them to the
 * definition reader's tests. Forms and pictures are each read from disk once per process and then
 * served from static storage.
 */
#include "form_fixture.h"

#include "windows/ids.h"

#include <fstream>
#include <iterator>
#include <map>
#include <memory>

namespace lansun::test {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<FormSource> programForms()
{
    static const std::vector<FormSource> forms = [] {
        std::vector<FormSource> f;
        for (const char* name : {"start_window.toml", "notice_window.toml", "service_window.toml"})
            f.push_back({name, readFile(std::string(LANSUN_FORM_DIR) + "/" + name)});
        return f;
    }();
    return forms;
}

PictureResolver programPictures()
{
    // Read once: the reader asks for the same pictures many times over.
    static std::map<std::string, Picture, std::less<>> cache;
    // The cache is static, so all resolvers share it and the lambda captures nothing. A missing or
    // empty file gives a null picture, which is cached too and not looked for again.
    return [](std::string_view name) -> Picture {
        auto it = cache.find(name);
        if (it == cache.end()) {
            const std::string bytes = readFile(std::string(LANSUN_RESOURCE_DIR) + "/" + std::string(name));
            Picture p = bytes.empty() ? nullptr
                                      : std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
            it = cache.emplace(std::string(name), std::move(p)).first;
        }
        return it->second;
    };
}

ReadLimits programLimits() { return {idSerial(ids::kLastId)}; }

} // namespace lansun::test
