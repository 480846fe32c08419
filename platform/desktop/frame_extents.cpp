#include "platform/desktop/frame_extents.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace lansun::platform::desktop {

namespace {

std::function<std::optional<QMargins>(QWidget*)> g_answerForTesting;
std::vector<std::pair<Qt::WindowFlags, QMargins>> g_known; // frame by window kind
// A manager that left one request unanswered (some offer it but answer only
// once a window is mapped) is not asked again: every window would wait.
bool g_managerSilent = false;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using PropertyReply = std::unique_ptr<xcb_get_property_reply_t, FreeDeleter>;

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> r(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::vector<std::uint32_t> property32(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name, xcb_atom_t type,
                                      std::uint32_t maxLength)
{
    PropertyReply r(xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, maxLength), nullptr));
    if (!r || r->format != 32)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
    return {values, values + xcb_get_property_value_length(r.get()) / 4};
}

// An EWMH window manager names its check window on the root, and the check
// window names itself; a stale property from a manager that left does not.
bool managerOffers(xcb_connection_t* c, xcb_window_t root, xcb_atom_t request)
{
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<std::uint32_t> onRoot = property32(c, root, check, XCB_ATOM_WINDOW, 1);
    if (onRoot.empty() || property32(c, onRoot[0], check, XCB_ATOM_WINDOW, 1) != onRoot)
        return false;
    const std::vector<std::uint32_t> supported =
        property32(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    return std::find(supported.begin(), supported.end(), request) != supported.end();
}

std::optional<QMargins> requestFrameExtents(QWidget* window, std::chrono::milliseconds timeout)
{
    if (g_answerForTesting)
        return g_answerForTesting(window);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (!managerOffers(c, root, request))
        return std::nullopt;

    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);

    // Read back with plain round trips rather than a local event loop: a loop
    // would deliver clicks, timers and posted events to the program while a
    // window is between its load and its first map.
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const std::vector<std::uint32_t> v = property32(c, id, extents, XCB_ATOM_CARDINAL, 4);
        if (v.size() == 4) // left, right, top, bottom
            return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                            static_cast<int>(v[3]));
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace

std::optional<QMargins> expectedFrame(QWidget* window, std::chrono::milliseconds timeout)
{
    const Qt::WindowFlags kind = window->windowFlags();
    for (const auto& [k, frame] : g_known)
        if (k == kind)
            return frame;
    if (g_managerSilent)
        return std::nullopt;
    const std::optional<QMargins> answer = requestFrameExtents(window, timeout);
    if (answer)
        rememberFrame(window, *answer);
    else
        g_managerSilent = true;
    return answer;
}

void rememberFrame(QWidget* window, const QMargins& frame)
{
    const Qt::WindowFlags kind = window->windowFlags();
    for (auto& [k, known] : g_known)
        if (k == kind) {
            known = frame;
            return;
        }
    g_known.emplace_back(kind, frame);
}

void setFrameExtentsForTesting(std::function<std::optional<QMargins>(QWidget*)> answer)
{
    g_answerForTesting = std::move(answer);
    g_known.clear();
    g_managerSilent = false;
}

} // namespace lansun::platform::desktop
