// Any bytes as the program's form files: up to three forms separated by NUL
// bytes, read, checked and bound like the program's own.
#include "platform/creatable.h"
#include "platform/definition_reader.h"
#include "windows/ids.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

void noHandler() {}

const lansun::HandlerTable& handlers()
{
    // Built on the first call and then shared, as the fuzzer calls the entry point many times in
    // one process.
    static const lansun::HandlerTable table = [] {
        lansun::HandlerTable t;
        for (const char* name : {"StartWindow_Button1_Click", "StartWindow_Button2_Click", "StartWindow_Button3_Click",
                                 "StartWindow_Button4_Click", "StartWindow_Button5_Click", "StartWindow_Button6_Click",
                                 "StartWindow_Button7_Click", "NoticeWindow_Button1_Click",
                                 "ServiceWindow_Button1_Click", "ServiceWindow_Button2_Click"})
            t.emplace_back(name, &noHandler);
        return t;
    }();
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<lansun::FormSource> forms;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        // Only the first two NULs separate forms; later ones stay in the third form as data. The
        // bytes a, NUL, b, NUL, c, NUL, d give "a", "b" and "c NUL d".
        if (data[i] == 0 && forms.size() < 2) {
            forms.push_back({"form", std::move(current)});
            // A moved-from string has an unspecified value, so it is emptied before the next form
            // is gathered.
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    // Added even when empty, so zero bytes of input still make one empty form.
    forms.push_back({"form", std::move(current)});

    // The known names share these 16 bytes; any other name resolves to null, which exercises the
    // reader's handling of an unknown picture.
    static const lansun::Picture picture = std::make_shared<const std::vector<std::uint8_t>>(16, 0xAB);
    const lansun::PictureResolver pictures = [](std::string_view name) -> lansun::Picture {
        return name == "poster.jpg" || name == "weapon.jpg" || name == "program.ico" ? picture : nullptr;
    };
    const lansun::ReadLimits limits{lansun::idSerial(lansun::ids::kLastId)};
    std::optional<lansun::DefinitionSet> set = lansun::readDefinitions(forms, pictures, limits);
    if (!set)
        return 0;
    // What was accepted holds every invariant, can be judged creatable or not,
    // and can be bound or refused cleanly.
    if (!lansun::checkInvariants(*set, limits).empty())
        __builtin_trap();
    for (const lansun::WindowDefinition& w : set->Windows) {
        // The emptiness test comes first because it guards the access to record 0, which must be
        // the window's own.
        if (w.Units.empty() || w.Units[0].TypeId != lansun::UnitTypeId::Window)
            __builtin_trap();
        for (const lansun::UnitRecord& u : w.Units)
            (void)lansun::isCreatable(u);
    }
    lansun::bindHandlers(*set, handlers());
    return 0;
}
