// The program's own connection to the X server, for the few requests the
// toolkit does not make itself.
#pragma once

#include <xcb/xcb.h>

#include <initializer_list>
#include <vector>

namespace lansun::platform::desktop {

// Null on another platform (offscreen in tests): no window manager to ask.
xcb_connection_t* x11Connection();

// XCB_ATOM_NONE when the server cannot make the atom.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name);

// Several at once: every request is sent before the first reply is read.
std::vector<xcb_atom_t> internAtoms(xcb_connection_t* connection, std::initializer_list<const char*> names);

} // namespace lansun::platform::desktop
