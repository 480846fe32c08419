// Platform commands as the program calls them: a command, a count and a
// list of typed arguments, with a result record of three words.
#pragma once

#include "windows/model.h"

#include <array>
#include <cstdint>

namespace lansun::platform {

enum ArgumentType : std::uint32_t {
    kArgOmitted = 0,
    kArgText = 0x80000004,    // value: address of a zero-terminated text
    kArgBoolean = 0x80000002, // value: 1 = true
    kArgWindow = 0x00010001,  // value: low half WindowId, high half the window's own UnitId
};

struct TypedArgument {
    std::uint64_t Value = 0;
    std::uint32_t Type = kArgOmitted;
};

// Texts are held by address; on a 64-bit process the address takes the whole value.
TypedArgument textArgument(const char* text);
TypedArgument booleanArgument(bool value);
TypedArgument windowArgument(WindowId window, UnitId ownRecord);
TypedArgument omittedArgument();

using CommandResult = std::array<std::uint32_t, 3>;

enum class CoreCommand { LoadWindow };
enum class SystemCommand { OpenWebAddress };

// The entries of "core library" and "system interface library": the result
// record starts cleared to zero and comes back as the command left it.
CommandResult CallCoreCommand(CoreCommand command, int count, const TypedArgument* args);
CommandResult CallLibraryCommand(SystemCommand command, int count, const TypedArgument* args);

// The commands themselves.
void LoadWindow(CommandResult& result, int count, const TypedArgument* args);
void OpenWebAddress(CommandResult& result, int count, const TypedArgument* args);

// What OpenWebAddress opens when its argument is omitted.
inline constexpr const char* kDefaultWebAddress = "https://www.example.com/";

} // namespace lansun::platform
