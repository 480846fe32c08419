#include "platform/desktop/frame_extents.h"

#include "platform/desktop/xcb.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <thread>
#include <vector>

namespace lansun::platform::desktop {

namespace {

std::function<std::optional<QMargins>(QWidget*)> g_answerForTesting;
std::vector<std::pair<Qt::WindowFlags, QMargins>> g_known; // frame by window kind
// A manager that left one request unanswered (some offer it but answer only
// once a window is mapped) is not asked again: every window would wait.
bool g_managerSilent = false;

// The one request sent and not yet read back.
struct Pending {
    QPointer<QWidget> window;
    xcb_window_t id = XCB_WINDOW_NONE;
    std::optional<QMargins> answerForTesting;
};
Pending g_pending;

struct Atoms {
    xcb_atom_t check, supported, request, extents;
};

const Atoms& atoms(xcb_connection_t* c)
{
    static const Atoms known = [c] {
        const std::vector<xcb_atom_t> a = internAtoms(
            c, {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"});
        return Atoms{a[0], a[1], a[2], a[3]};
    }();
    return known;
}

// An EWMH window manager names its check window on the root, and the check
// window names itself; a stale property from a manager that left does not.
bool managerOffers(xcb_connection_t* c, xcb_window_t root, const Atoms& a)
{
    const auto onRootCookie = askProperty(c, root, a.check, XCB_ATOM_WINDOW, 1);
    const auto supportedCookie = askProperty(c, root, a.supported, XCB_ATOM_ATOM, 4096);
    const std::vector<std::uint32_t> onRoot = readProperty32(c, onRootCookie).values;
    const std::vector<std::uint32_t> supported = readProperty32(c, supportedCookie).values;
    if (onRoot.empty() || readProperty32(c, askProperty(c, onRoot[0], a.check, XCB_ATOM_WINDOW, 1)).values != onRoot)
        return false;
    return std::find(supported.begin(), supported.end(), a.request) != supported.end();
}

QMargins* frameOfKind(const QWidget* window)
{
    const Qt::WindowFlags kind = window->windowFlags();
    const auto it =
        std::find_if(g_known.begin(), g_known.end(), [kind](const auto& known) { return known.first == kind; });
    return it == g_known.end() ? nullptr : &it->second;
}

std::optional<QMargins> knownFrame(const QWidget* window)
{
    const QMargins* frame = frameOfKind(window);
    return frame ? std::optional<QMargins>(*frame) : std::nullopt;
}

std::optional<QMargins> readAnswer(xcb_window_t id, std::chrono::milliseconds timeout)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return std::nullopt;
    // Read back with plain round trips rather than a local event loop: a loop
    // would deliver clicks, timers and posted events to the program while a
    // window is between its load and its first map.
    const xcb_atom_t extents = atoms(c).extents;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const std::vector<std::uint32_t> v =
            readProperty32(c, askProperty(c, id, extents, XCB_ATOM_CARDINAL, 4)).values;
        if (v.size() == 4) // left, right, top, bottom
            return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                            static_cast<int>(v[3]));
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
}

} // namespace

void askFrame(QWidget* window)
{
    if (g_managerSilent || knownFrame(window) || (g_pending.window == window && window))
        return;
    if (g_answerForTesting) {
        g_pending = {window, XCB_WINDOW_NONE, g_answerForTesting(window)};
        return;
    }
    xcb_connection_t* c = x11Connection();
    const xcb_window_t root = c ? rootWindow(c) : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
    if (!c || !managerOffers(c, root, atoms(c))) {
        g_managerSilent = true; // nobody to ask
        return;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = atoms(c).request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    g_pending = {window, id, std::nullopt};
}

std::optional<QMargins> expectedFrame(QWidget* window, std::chrono::milliseconds timeout)
{
    if (const std::optional<QMargins> known = knownFrame(window))
        return known;
    askFrame(window);
    if (g_managerSilent)
        return std::nullopt;
    const Pending asked = std::exchange(g_pending, {});
    const std::optional<QMargins> answer =
        asked.id == XCB_WINDOW_NONE ? asked.answerForTesting : readAnswer(asked.id, timeout);
    if (answer)
        rememberFrame(window, *answer);
    else
        g_managerSilent = true;
    return answer;
}

void rememberFrame(QWidget* window, const QMargins& frame)
{
    if (QMargins* known = frameOfKind(window))
        *known = frame;
    else
        g_known.emplace_back(window->windowFlags(), frame);
}

void setFrameExtentsForTesting(std::function<std::optional<QMargins>(QWidget*)> answer)
{
    g_answerForTesting = std::move(answer);
    g_known.clear();
    g_managerSilent = false;
    g_pending = {};
}

} // namespace lansun::platform::desktop
