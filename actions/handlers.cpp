/*
 * Turns button clicks into platform commands. A handler picks a link or a window and passes it to
 * one of two helpers, which packs it into an array of typed arguments and makes the call; nothing
 * is kept between clicks.
 */
#include "actions/handlers.h"

#include "actions/links.h"
#include "platform/commands.h"
#include "windows/ids.h"

namespace lansun::actions {

using platform::TypedArgument;

namespace {

// The link is passed where it lies; the records are built afresh each click.
void openWebAddress(const char* link)
{
    const TypedArgument args[] = {platform::textArgument(link)};
    (void)platform::CallLibraryCommand(platform::SystemCommand::OpenWebAddress, 1, args);
}

// Modal, with the parent left out (its place kept).
void loadWindowModally(WindowId window, UnitId ownRecord)
{
    // Arguments go by position: the omitted parent holds second place so that the modal flag stays
    // third, and the 3 below must match the array's length.
    const TypedArgument args[] = {platform::windowArgument(window, ownRecord), platform::omittedArgument(),
                                  platform::booleanArgument(true)};
    (void)platform::CallCoreCommand(platform::CoreCommand::LoadWindow, 3, args);
}

} // namespace

void StartWindow_Button1_Click() { loadWindowModally(ids::kNoticeWindow, ids::kNoticeWindowRecord); }
void StartWindow_Button2_Click() { loadWindowModally(ids::kServiceWindow, ids::kServiceWindowRecord); }
// Six of the eight link buttons share InviteLink, so a change to it moves them all.
void StartWindow_Button3_Click() { openWebAddress(InviteLink); }
void StartWindow_Button4_Click() { openWebAddress(LatestVersionLink); }
void StartWindow_Button5_Click() { openWebAddress(InviteLink); }
void StartWindow_Button6_Click() { openWebAddress(InviteLink); }
void StartWindow_Button7_Click() { openWebAddress(VideoLink); }
void NoticeWindow_Button1_Click() { openWebAddress(InviteLink); }
void ServiceWindow_Button1_Click() { openWebAddress(InviteLink); }
void ServiceWindow_Button2_Click() { openWebAddress(InviteLink); }

} // namespace lansun::actions
