#include "platform/desktop/foreign_focus.h"

#include "platform/desktop/xcb.h"

#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>

namespace lansun::platform::desktop {

namespace {

bool isOurs(xcb_window_t id)
{
    for (const QWindow* window : QGuiApplication::allWindows())
        if (window->handle() && static_cast<xcb_window_t>(window->winId()) == id)
            return true;
    return false;
}

// The server reports one focus change to us as the focus leaving one of our
// windows, directly followed by its coming into another of ours when it
// stays with us. Anything else after the leaving, or nothing, means that the
// focus went to another client, even if it is back already.
class ForeignFocusFilter : public XEventFilter {
public:
    ForeignFocusFilter(QObject* owner, xcb_connection_t* c, std::function<void()> taken)
        : XEventFilter(owner), connection_(c), taken_(std::move(taken))
    {
    }

protected:
    bool filter(const xcb_generic_event_t& event) override
    {
        const std::uint8_t kind = eventKind(event);
        if (kind == 0)
            return false; // an error, not an event
        const bool focusEvent = kind == XCB_FOCUS_IN || kind == XCB_FOCUS_OUT;
        // Focus-in and -out share their layout.
        const auto* focus = reinterpret_cast<const xcb_focus_out_event_t*>(&event);
        // A grab only borrows the keyboard (a window switch in progress, a
        // move); the pointer's and inner windows' focus is no window's own.
        if (focusEvent && (focus->mode == XCB_NOTIFY_MODE_GRAB || focus->mode == XCB_NOTIFY_MODE_UNGRAB ||
                           focus->detail == XCB_NOTIFY_DETAIL_POINTER ||
                           focus->detail == XCB_NOTIFY_DETAIL_INFERIOR))
            return false;
        if (left_ != XCB_NONE) {
            const bool stayed = kind == XCB_FOCUS_IN && focus->event != left_;
            left_ = XCB_NONE;
            if (!stayed)
                report();
        }
        if (kind == XCB_FOCUS_OUT) {
            left_ = focus->event;
            // Nothing may follow for a while: look again once the events at hand are done.
            QMetaObject::invokeMethod(this, [this, from = left_] { settle(from); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void settle(xcb_window_t from)
    {
        if (left_ != from)
            return; // decided by the next event
        left_ = XCB_NONE;
        xcb_get_input_focus_reply_t* reply =
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
        const xcb_window_t now = reply ? reply->focus : static_cast<xcb_window_t>(XCB_NONE);
        std::free(reply);
        // Back already, or nowhere, is as good as gone: only a move to another
        // window of ours would have been told by its own focus-in.
        if (now == from || !isOurs(now))
            report();
    }

    void report()
    {
        // From the event loop: the toolkit is in the middle of its event handling here.
        QMetaObject::invokeMethod(this, taken_, Qt::QueuedConnection);
    }

    xcb_connection_t* connection_;
    std::function<void()> taken_;
    xcb_window_t left_ = XCB_NONE; // the window of ours that the focus has just left
};

} // namespace

void watchForeignFocus(QObject* owner, std::function<void()> taken)
{
    if (xcb_connection_t* c = x11Connection())
        new ForeignFocusFilter(owner, c, std::move(taken));
}

} // namespace lansun::platform::desktop
