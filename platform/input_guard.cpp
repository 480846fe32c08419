/*
 * Drops input meant for disabled windows in a filter on the application object, which sees events
 * before their receivers do. Each input event is traced to its LiveWindow, and whether that window
 * is enabled decides its fate. Mouse presses on the native window, and activation requests from
 * other clients, are turned into passActivation() calls.
 */
#include "platform/input_guard.h"

#include "platform/desktop/activation_requests.h"
#include "platform/live_window.h"
#include "platform/runtime.h"

#include <QApplication>
#include <QPointer>
#include <QWindow>

namespace lansun::platform {

namespace {

// Mouse, wheel, key, touch and tablet events, and what the toolkit makes of
// them (hover, enter and leave, context menus).
bool isInputEvent(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

class InputGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The filter sees all events of the application, so the cheap test on the type comes
        // before the search for a window.
        if (!isInputEvent(e->type()))
            return false;
        LiveWindow* w = windowOf(watched);
        if (!w || w->platformEnabled())
            return false;
        // A click on a disabled window asks for the window that holds it
        // disabled, also where the disabled window is active already.
        if (e->type() == QEvent::MouseButtonPress && watched->isWindowType())
            passActivation(w);
        // True ends delivery here, so neither the window nor a control gets the event.
        return true;
    }

private:
    static LiveWindow* windowOf(QObject* o)
    {
        // A control leads to its top-level window; if that is not a LiveWindow, the cast gives
        // null and the event passes.
        if (o->isWidgetType())
            return qobject_cast<LiveWindow*>(static_cast<QWidget*>(o)->window());
        // A native window is no widget, so it is matched against the handles of the loaded
        // windows.
        if (o->isWindowType())
            for (LiveWindow* w : runtime().loaded)
                if (w->windowHandle() == o)
                    return w;
        return nullptr;
    }
};

} // namespace

void guardInput()
{
    // Cleared when the application deletes the guard, so the test never meets a dangling pointer.
    static QPointer<InputGuard> guard;
    if (guard)
        return;
    guard = new InputGuard(qApp);
    qApp->installEventFilter(guard);
    desktop::watchActivationRequests([](unsigned long id) {
        for (LiveWindow* w : runtime().loaded)
            if (w->internalWinId() == id && !w->platformEnabled()) {
                passActivation(w);
                return;
            }
    });
}

} // namespace lansun::platform
