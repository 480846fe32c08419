#include "actions/handlers.h"

#include "actions/links.h"
#include "platform/commands.h"

namespace lansun::actions {

using platform::TypedArgument;

namespace {

constexpr WindowId kNoticeWindow = 0x52010038;
constexpr UnitId kNoticeWindowRecord = 0x06010037;
constexpr WindowId kServiceWindow = 0x52010057;
constexpr UnitId kServiceWindowRecord = 0x06010056;

// The link is passed where it lies; the records are built afresh each click.
void openWebAddress(const char* link)
{
    const TypedArgument args[] = {platform::textArgument(link)};
    (void)platform::CallLibraryCommand(platform::SystemCommand::OpenWebAddress, 1, args);
}

// Modal, with the parent left out (its place kept).
void loadWindowModally(WindowId window, UnitId ownRecord)
{
    const TypedArgument args[] = {platform::windowArgument(window, ownRecord), platform::omittedArgument(),
                                  platform::booleanArgument(true)};
    (void)platform::CallCoreCommand(platform::CoreCommand::LoadWindow, 3, args);
}

} // namespace

void StartWindow_Button1_Click() { loadWindowModally(kNoticeWindow, kNoticeWindowRecord); }
void StartWindow_Button2_Click() { loadWindowModally(kServiceWindow, kServiceWindowRecord); }
void StartWindow_Button3_Click() { openWebAddress(InviteLink); }
void StartWindow_Button4_Click() { openWebAddress(LatestVersionLink); }
void StartWindow_Button5_Click() { openWebAddress(InviteLink); }
void StartWindow_Button6_Click() { openWebAddress(InviteLink); }
void StartWindow_Button7_Click() { openWebAddress(VideoLink); }
void NoticeWindow_Button1_Click() { openWebAddress(InviteLink); }
void ServiceWindow_Button1_Click() { openWebAddress(InviteLink); }
void ServiceWindow_Button2_Click() { openWebAddress(InviteLink); }

} // namespace lansun::actions
