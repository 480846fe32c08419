#include "platform/desktop/window_hints.h"

#include "platform/desktop/xcb.h"

#include <QWidget>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace lansun::platform::desktop {

namespace {

// Adds states to a window before it maps; the toolkit merges its own states
// into the property when it maps the window.
void addStates(QWidget* window, std::initializer_list<const char*> names)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    std::vector<const char*> all{"_NET_WM_STATE"};
    all.insert(all.end(), names.begin(), names.end());
    std::vector<xcb_atom_t> atoms = internAtoms(c, all);
    const xcb_atom_t state = atoms.front();
    atoms.erase(atoms.begin());
    atoms.erase(std::remove(atoms.begin(), atoms.end(), static_cast<xcb_atom_t>(XCB_ATOM_NONE)), atoms.end());
    if (state == XCB_ATOM_NONE || atoms.empty())
        return;
    xcb_change_property(c, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(atoms.size()),
                        atoms.data());
    xcb_flush(c);
}

} // namespace

void markOwned(QWidget* window)
{
    addStates(window, {"_NET_WM_STATE_SKIP_TASKBAR"});
}

void markModalPopUp(QWidget* window)
{
    addStates(window, {"_NET_WM_STATE_MODAL", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
}

void removeTitle(QWidget* window)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // The two older names are predefined atoms; only the other two are asked for.
    const std::vector<xcb_atom_t> named = internAtoms(c, {"_NET_WM_NAME", "_NET_WM_ICON_NAME"});
    for (const xcb_atom_t a : {xcb_atom_t{XCB_ATOM_WM_NAME}, xcb_atom_t{XCB_ATOM_WM_ICON_NAME}, named[0], named[1]})
        if (a != XCB_ATOM_NONE)
            xcb_delete_property(c, id, a);
    xcb_flush(c);
}

} // namespace lansun::platform::desktop
