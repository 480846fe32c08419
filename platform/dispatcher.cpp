/*
 * Takes an event from its window and unit to the bound handler, and keeps in one global which
 * source is being handled. Failed lookups are fatal, but an event without a handler is simply
 * ignored.
 */
#include "platform/dispatcher.h"

#include "platform/runtime.h"

namespace lansun::platform {

namespace {
EventSource g_current;

// Every kind of the model raises events; a unit of any other kind cannot.
bool kindRaisesEvents(UnitTypeId kind) { return isKnownKind(kind); }
} // namespace

void dispatchEvent(const DefinitionSet& definitions, WindowId window, UnitId unit, std::int32_t eventNumber)
{
    // Tested before the lookups, so a dropped event cannot end in a fatal error.
    if (runtime().eventLock > 0)
        return;
    const WindowDefinition* def = definitions.findWindow(window);
    if (!def)
        FatalError(QStringLiteral("未找到引发事件的窗口"));
    const UnitRecord* u = def->unitById(unit);
    if (!u)
        FatalError(QStringLiteral("未找到引发事件的窗口组件"));
    if (!kindRaisesEvents(u->TypeId))
        FatalError(QStringLiteral("引发事件的窗口组件无效"));
    const Handler handler = definitions.findHandler(window, unit, eventNumber);
    if (!handler)
        return;
    // Handlers can nest: the outer source returns once the inner handler is done.
    const EventSource outer = g_current;
    g_current = {window, unit};
    handler();
    g_current = outer;
}

EventSource currentEventSource() { return g_current; }

} // namespace lansun::platform
