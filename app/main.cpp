// The process entry: the platform starts, calls the start routine and ends.
#include "app/start_routine.h"
#include "platform/runtime.h"

int main(int argc, char** argv)
{
    return lansun::platform::RunApplication(argc, argv, &lansun::app::StartRoutine);
}
