// The program's own connection to the X server, for the few requests the
// toolkit does not make itself.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

namespace lansun::platform::desktop {

// Null on another platform (offscreen in tests): no window manager to ask.
xcb_connection_t* x11Connection();

xcb_window_t rootWindow(xcb_connection_t* connection);

// XCB_ATOM_NONE when the server cannot make the atom.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name);

// Several at once: every request is sent before the first reply is read.
std::vector<xcb_atom_t> internAtoms(xcb_connection_t* connection, const std::vector<const char*>& names);

// A property of 32-bit values; type XCB_ATOM_NONE when the window has none
// of that format.
struct Property32 {
    xcb_atom_t type = XCB_ATOM_NONE;
    std::vector<std::uint32_t> values;
};

// Asked apart from the reading, so that several requests share a round trip.
xcb_get_property_cookie_t askProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                                      xcb_atom_t type, std::uint32_t maxLength);
Property32 readProperty32(xcb_connection_t* connection, xcb_get_property_cookie_t cookie);

// Without the bit that marks an event sent by another client; 0 is an error.
inline std::uint8_t eventKind(const xcb_generic_event_t& event)
{
    return event.response_type & 0x7f;
}

// Sees every event and error that the toolkit reads from the X server, while
// it lives.
class XEventFilter : public QObject, public QAbstractNativeEventFilter {
public:
    explicit XEventFilter(QObject* parent);
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) final;

protected:
    // True takes the event from the toolkit.
    virtual bool filter(const xcb_generic_event_t& event) = 0;
};

} // namespace lansun::platform::desktop
