/*
 * Runs platform commands from typed argument lists. The small builders pack values into arguments,
 * the two Call functions clear a result record and dispatch on the command, and the command
 * unpacks what it needs by position. LoadWindow reports success in the first result word, while
 * OpenWebAddress leaves the record untouched.
 */
#include "platform/commands.h"

#include "platform/desktop/link_opener.h"
#include "platform/live_window.h"
#include "platform/runtime.h"

#include <string>

namespace lansun::platform {

// Only the address is kept, so the text must outlive the command that reads it.
TypedArgument textArgument(const char* text) { return {reinterpret_cast<std::uintptr_t>(text), kArgText}; }
TypedArgument booleanArgument(bool value) { return {value ? 1u : 0u, kArgBoolean}; }
TypedArgument windowArgument(WindowId window, UnitId ownRecord)
{
    // Widened before the shift, or the record id would be lost: record 2 of window 0x10001 packs
    // to 0x0000000200010001.
    return {(static_cast<std::uint64_t>(ownRecord) << 32) | window, kArgWindow};
}
TypedArgument omittedArgument() { return {}; }

CommandResult CallCoreCommand(CoreCommand command, int count, const TypedArgument* args)
{
    CommandResult result{};
    switch (command) {
    case CoreCommand::LoadWindow: LoadWindow(result, count, args); break;
    }
    return result;
}

CommandResult CallLibraryCommand(SystemCommand command, int count, const TypedArgument* args)
{
    CommandResult result{};
    switch (command) {
    case SystemCommand::OpenWebAddress: OpenWebAddress(result, count, args); break;
    }
    return result;
}

namespace {
const TypedArgument* argument(int count, const TypedArgument* args, int position)
{
    // A position past the count reads as null, so callers treat a missing trailing argument like
    // an omitted one.
    return position < count && args ? &args[position] : nullptr;
}
} // namespace

void LoadWindow(CommandResult& result, int count, const TypedArgument* args)
{
    // Failure is stored first, so each early return below reports it.
    result[0] = 0;
    const TypedArgument* window = argument(count, args, 0);
    if (!window || window->Type != kArgWindow)
        return;
    const auto id = static_cast<WindowId>(window->Value & 0xffffffffu);

    LiveWindow* parent = nullptr;
    if (const TypedArgument* p = argument(count, args, 1); p && p->Type != kArgOmitted) {
        if (p->Type != kArgWindow)
            return;
        parent = runtime().loadedWindow(static_cast<WindowId>(p->Value & 0xffffffffu));
        if (!parent)
            return; // a parent that is given must be loaded
    }
    const TypedArgument* modal = argument(count, args, 2);
    // Anything but a boolean holding exactly 1, a missing argument included, loads the window
    // non-modally.
    const bool isModal = modal && modal->Type == kArgBoolean && modal->Value == 1;
    result[0] = loadWindow(id, parent, isModal) ? 1 : 0;
}

void OpenWebAddress(CommandResult&, int count, const TypedArgument* args)
{
    const TypedArgument* a = argument(count, args, 0);
    const char* text = kDefaultWebAddress;
    // An empty text has a nonzero address, so it is passed on as it is and does not select the
    // default.
    if (a && a->Type != kArgOmitted && a->Value != 0)
        text = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(a->Value));
    // Character for character: no trimming, no scheme added, no escaping.
    desktop::openLink(std::string(text));
}

} // namespace lansun::platform
