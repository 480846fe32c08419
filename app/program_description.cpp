/*
 * Fills in, on first use, the one record that the start routine hands to InitializeRuntime before
 * it loads a window.
 */
#include "app/program_description.h"

#include "actions/handlers.h"
#include "windows/ids.h"

namespace lansun::app {

const platform::ProgramDescription& programDescription()
{
    static const platform::ProgramDescription description = [] {
        platform::ProgramDescription d;
        d.BuildKind = 3;
        d.LastId = ids::kLastId;
        d.FormResources = {QStringLiteral(":/forms/start_window.toml"), QStringLiteral(":/forms/notice_window.toml"),
                           QStringLiteral(":/forms/service_window.toml")};
        d.PictureResourcePrefix = QStringLiteral(":/pictures/");
        d.DefaultIconResource = QStringLiteral(":/pictures/program.ico");
        // Fetched through a function, so the table is built by now whatever order the files' own
        // statics are initialised in.
        d.Handlers = actions::handlerTable();
        d.Libraries = {{"core library", "5.3"}, {"extended controls library", "2.0"}, {"system interface library", "3.1"}};
        return d;
    }();
    return description;
}

} // namespace lansun::app
