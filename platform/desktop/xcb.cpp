/*
 * Reaches the X server through the toolkit's own connection, with helpers for atoms, 32-bit
 * properties and raw events. Atom and property requests are sent in one step and their replies
 * read in another, with a cookie linking the two. Events come the other way: the toolkit calls
 * nativeEventFilter(), which passes X events on to the subclass's filter().
 */
#include "platform/desktop/xcb.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace lansun::platform::desktop {

xcb_connection_t* x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_atom_t internAtom(xcb_connection_t* c, const char* name)
{
    return internAtoms(c, {name}).front();
}

std::vector<xcb_atom_t> internAtoms(xcb_connection_t* c, const std::vector<const char*>& names)
{
    std::vector<xcb_intern_atom_cookie_t> cookies;
    cookies.reserve(names.size());
    for (const char* name : names)
        cookies.push_back(xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    std::vector<xcb_atom_t> atoms;
    atoms.reserve(names.size());
    // Replies are read in the order of the names, and a failed one still adds XCB_ATOM_NONE, so
    // callers can index the result by a name's position.
    for (const xcb_intern_atom_cookie_t cookie : cookies) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, cookie, nullptr);
        atoms.push_back(r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE));
        std::free(r);
    }
    return atoms;
}

xcb_get_property_cookie_t askProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name, xcb_atom_t type,
                                      std::uint32_t maxLength)
{
    // maxLength counts 32-bit units, not bytes.
    return xcb_get_property(c, 0, w, name, type, 0, maxLength);
}

Property32 readProperty32(xcb_connection_t* c, xcb_get_property_cookie_t cookie)
{
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (!r || r->type == XCB_ATOM_NONE || r->format != 32)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
    // The reply's length is in bytes: 12 bytes give 3 values.
    return {r->type, {values, values + xcb_get_property_value_length(r.get()) / 4}};
}

XEventFilter::XEventFilter(QObject* parent) : QObject(parent)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool XEventFilter::nativeEventFilter(const QByteArray& type, void* message, qintptr*)
{
    // The type is compared first, since message may be cast to an X event only under this name.
    return type == "xcb_generic_event_t" && filter(*static_cast<const xcb_generic_event_t*>(message));
}

} // namespace lansun::platform::desktop
