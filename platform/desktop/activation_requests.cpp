#include "platform/desktop/activation_requests.h"

#include "platform/desktop/xcb.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <cstdlib>

namespace lansun::platform::desktop {

namespace {

// A connection of its own: the event mask it selects on the root window is
// its own, and the toolkit's connection and events stay untouched.
class RequestWatcher : public QObject {
public:
    RequestWatcher(xcb_connection_t* c, std::function<void(unsigned long)> onRequest)
        : QObject(qApp), connection_(c), onRequest_(std::move(onRequest))
    {
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, rootWindow(c), XCB_CW_EVENT_MASK, &mask);
        activeWindow_ = internAtom(c, "_NET_ACTIVE_WINDOW");
        auto* notifier = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &RequestWatcher::drain);
        xcb_flush(c);
        drain(); // events read with the atom's reply wait in the queue, not on the socket
    }
    ~RequestWatcher() override { xcb_disconnect(connection_); }

private:
    void drain()
    {
        while (xcb_generic_event_t* e = xcb_poll_for_event(connection_)) {
            if (eventKind(*e) == XCB_CLIENT_MESSAGE) {
                const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
                if (m->type == activeWindow_)
                    onRequest_(m->window);
            }
            std::free(e);
        }
    }

    xcb_connection_t* connection_;
    std::function<void(unsigned long)> onRequest_;
    xcb_atom_t activeWindow_ = XCB_ATOM_NONE;
};

} // namespace

void watchActivationRequests(std::function<void(unsigned long window)> onRequest)
{
    static QPointer<RequestWatcher> watcher;
    if (watcher || !x11Connection())
        return;
    const QByteArray display = qgetenv("DISPLAY");
    xcb_connection_t* c = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    watcher = new RequestWatcher(c, std::move(onRequest));
}

} // namespace lansun::platform::desktop
