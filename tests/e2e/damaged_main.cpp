// The real program with one form resource replaced by a missing one: reading
// the window definitions fails at start, which must end in the error box and
// exit code 255.
#include "app/program_description.h"
#include "app/start_routine.h"
#include "platform/runtime.h"
#include "windows/ids.h"

namespace {

int DamagedStartRoutine()
{
    static lansun::platform::ProgramDescription description = lansun::app::programDescription();
    description.FormResources.at(1) = QStringLiteral(":/forms/missing_window.toml");
    lansun::platform::InitializeRuntime(description);
    // Only reached if the damage went unnoticed: then behave as the program.
    lansun::platform::RegisterCleanupRoutine(&lansun::app::CleanupRoutine);
    lansun::platform::LoadStartWindow(lansun::ids::kStartWindow);
    lansun::platform::RunMessageLoop();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return lansun::platform::RunApplication(argc, argv, &DamagedStartRoutine);
}
