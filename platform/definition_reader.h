// Reads the form files (TOML, one per window) into the definition set and
// checks its invariants. Plain C++: tests and fuzzers call it directly.
#pragma once

#include "windows/model.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lansun {

struct FormSource {
    std::string name; // for messages only
    std::string text; // the TOML text
};

// Gives the bytes of a named picture resource, or null when there is none.
using PictureResolver = std::function<Picture(std::string_view name)>;

struct ReadLimits {
    std::uint32_t lastSerial = 0xFFFFFF; // no id may carry a higher serial
};

// The definition set in the order of the forms, or nothing; `error` (when
// given) then says what was wrong, for diagnostics and tests.
std::optional<DefinitionSet> readDefinitions(const std::vector<FormSource>& forms, const PictureResolver& pictures,
                                             const ReadLimits& limits = {}, std::string* error = nullptr);

// Checks the invariants that hold between the units of a set; empty when all hold.
std::string checkInvariants(const DefinitionSet& set, const ReadLimits& limits = {});

using HandlerTable = std::vector<std::pair<std::string, Handler>>;

// Turns every binding's handler name into its routine. False (with the name
// in `error`) when a name has no routine in the table.
bool bindHandlers(DefinitionSet& set, const HandlerTable& table, std::string* error = nullptr);

} // namespace lansun
