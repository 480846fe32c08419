#include "platform/live_window.h"

#include "platform/colour.h"
#include "platform/controls/control.h"
#include "platform/creatable.h"
#include "platform/desktop/frame_extents.h"
#include "platform/desktop/outside_destruction.h"
#include "platform/desktop/window_hints.h"
#include "platform/dispatcher.h"
#include "platform/geometry.h"
#include "platform/input_guard.h"
#include "platform/qt_image.h"
#include "platform/runtime.h"
#include "platform/tab_order.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace lansun::platform {

namespace {

// Window events of the model.
constexpr std::int32_t kEventLoaded = 0;
constexpr std::int32_t kEventMoved = 3;
constexpr std::int32_t kEventResized = 4;
constexpr std::int32_t kEventCloseRequest = 12;
constexpr std::int32_t kEventAboutToClose = 1;
constexpr std::int32_t kEventDestroyed = 2;
constexpr std::int32_t kEventClick = 0;

// When a modal window is minimised the window manager hands the focus on at
// once, often to the window that the modal window disabled: that activation
// is the manager's, not the user's, and is not passed back.
QElapsedTimer g_modalMinimised;
constexpr int kFocusFallbackMs = 300;

// How long a window waits for the window manager to announce its frame
// before it is shown anyway and measured once mapped.
constexpr std::chrono::milliseconds kFrameAnswerTimeout{200};
// How often a shown window looks for its frame, and how many times once it is
// on screen, where a window manager that frames windows has framed it.
constexpr int kSettleIntervalMs = 10;
constexpr int kSettleChecksOnScreen = 50;

Qt::WindowFlags frameFlags(const WindowProperties& p, bool owned)
{
    Qt::WindowFlags f = owned ? Qt::Dialog : Qt::Window;
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (p.ControlButton)
        f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (p.MinButton)
        f |= Qt::WindowMinimizeButtonHint;
    if (p.MaxButton)
        f |= Qt::WindowMaximizeButtonHint;
    return f;
}

} // namespace

LiveWindow::LiveWindow(std::shared_ptr<const DefinitionSet> definitions, const WindowDefinition& definition,
                       QWidget* owner, LiveWindow* parent)
    : QWidget(owner ? owner : parent, frameFlags(definition.windowProps(), owner || parent)),
      definitions_(std::move(definitions)), definition_(definition), parent_(parent),
      picture_(definition.windowProps().Picture, definition.windowProps().PictureMode,
               QSize(definition.window().Width, definition.window().Height))
{
    const UnitRecord& own = definition.window();
    const WindowProperties& p = definition.windowProps();
    // The client area is painted in one pass, never erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setWindowTitle(QString::fromStdString(p.Title));
    setFocusPolicy(Qt::NoFocus);

    QIcon icon = windowIconFromIco(p.Icon);
    setWindowIcon(icon.isNull() ? defaultIcon() : icon);

    if (p.Position == WindowPosition::Centred) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const Point at = centredPosition(screen.width(), screen.height(), own.Width, own.Height);
        framePosition_ = QPoint(screen.x() + at.x, screen.y() + at.y);
    } else {
        framePosition_ = QPoint(own.Left, own.Top);
    }
    move(framePosition_);
    applyOuterSize(QMargins()); // until shown, when its frame is known
    if (own.disabled())
        enabled_ = false;
    if (owner)
        desktop::markOwned(this);
    desktop::watchOutsideDestruction(this, [this] { discard(); });
    watch(this);
    guardInput();
}

LiveWindow* LiveWindow::create(std::shared_ptr<const DefinitionSet> definitions, WindowId id, QWidget* owner,
                               LiveWindow* parent)
{
    const WindowDefinition* definition = definitions ? definitions->findWindow(id) : nullptr;
    if (!definition || !isCreatable(definition->window()))
        return nullptr;
    Runtime& rt = runtime();
    ++rt.eventLock;
    auto* w = new LiveWindow(std::move(definitions), *definition, owner, parent);
    desktop::askFrame(w); // answered while the controls are built
    const bool built = w->buildControls();
    --rt.eventLock;
    if (!built) {
        delete w;
        return nullptr;
    }
    rt.loaded.push_back(w);
    QPointer<LiveWindow> alive(w);
    for (std::int32_t e : {kEventLoaded, kEventMoved, kEventResized}) {
        w->raiseEvent(0, e);
        if (!alive)
            return nullptr;
    }
    return w;
}

LiveWindow::~LiveWindow()
{
    // Children go first, with events locked, so that nothing they do on the
    // way out reaches a handler against a half-destroyed window.
    ++runtime().eventLock;
    for (QWidget* c : controls_)
        delete c;
    controls_.clear();
    --runtime().eventLock;
    unload();
}

void LiveWindow::unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    restoreRemembered();
    modalMark_ = false;
    raiseEvent(0, kEventDestroyed);
    windowDestroyed(this);
    emit unloaded();
}

void LiveWindow::discard()
{
    if (unloaded_)
        return;
    hide(); // nothing more is painted or mapped for a window that is gone
    unload();
    discardWindow(this);
}

bool LiveWindow::buildControls()
{
    const auto n = definition_.Units.size();
    controls_.assign(n, nullptr);
    // Created from the last entry up to entry 1.
    for (std::size_t i = n; i-- > 1;) {
        const UnitRecord& u = definition_.Units[i];
        const UnitId id = u.UnitId;
        const WindowId wid = windowId();
        const DefinitionSet* set = definitions_.get(); // outlives the controls
        QWidget* c =
            createControl(u, this, [set, wid, id](std::int32_t e) { dispatchEvent(*set, wid, id, e); });
        if (!c)
            return false;
        controls_[i] = c;
        watch(c);
    }
    // Stacked in list order: entry 1 on top.
    for (std::size_t i = n; i-- > 1;)
        controls_[i]->raise();
    // Shown in creation order.
    for (std::size_t i = n; i-- > 1;)
        if (definition_.Units[i].visible())
            controls_[i]->show();
    const std::vector<int> order = currentTabOrder();
    if (!order.empty())
        controls_[static_cast<std::size_t>(order.front())]->setFocus(Qt::OtherFocusReason);
    return true;
}

void LiveWindow::watch(QWidget* widget)
{
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
}

QWidget* LiveWindow::control(int index) const
{
    return index > 0 && index < static_cast<int>(controls_.size()) ? controls_[static_cast<std::size_t>(index)]
                                                                    : nullptr;
}

int LiveWindow::indexOfControl(const QWidget* widget) const
{
    for (const QWidget* w = widget; w && w != this; w = w->parentWidget())
        for (std::size_t i = 1; i < controls_.size(); ++i)
            if (controls_[i] == w)
                return static_cast<int>(i);
    return -1;
}

std::vector<int> LiveWindow::currentTabOrder() const
{
    return tabOrder(definition_, [this](int i) {
        const QWidget* c = control(i);
        return c && !c->isHidden() && c->isEnabled();
    });
}

void LiveWindow::setPlatformEnabled(bool enabled)
{
    enabled_ = enabled;
    if (enabled) {
        frameLock_.unlock(this);
    } else {
        disabledAt_ = geometry().topLeft();
        frameLock_.lock(this);
    }
}

void LiveWindow::beginModal(std::vector<Remembered> remembered)
{
    modalMark_ = true;
    remembered_ = std::move(remembered);
}

void LiveWindow::restoreRemembered()
{
    for (const Remembered& r : remembered_)
        if (r.window) // one that no longer exists is skipped
            r.window->setPlatformEnabled(r.wasEnabled);
    remembered_.clear();
}

void LiveWindow::raiseEvent(UnitId unit, std::int32_t event)
{
    dispatchEvent(*definitions_, windowId(), unit, event);
}

void LiveWindow::showAndActivate()
{
    // Sized for the frame the window manager announces, the window is mapped
    // once, at its outer size; without an announcement it is measured mapped.
    const std::optional<QMargins> frame = desktop::expectedFrame(this, kFrameAnswerTimeout);
    frameAnnounced_ = frame.has_value();
    if (frame) {
        applyOuterSize(*frame);
        winId();
        placeClient(*frame);
    }
    show();
    raise();
    activateWindow();
    settleFrame(0);
}

void LiveWindow::settleFrame(int attempt)
{
    // The frame is known only once the window manager has framed the window,
    // which it has when it puts the window on screen: until then keep asking,
    // however late that comes on a loaded machine (a frame given up on too
    // early sizes the window as if it had none). Once on screen, briefly. Then
    // the outer rectangle is set to the defined size at the defined place.
    const QWindow* handle = windowHandle();
    const QMargins m = handle ? handle->frameMargins() : QMargins();
    const bool onScreen = handle && handle->isExposed();
    const bool waitingForManager = !onScreen && isVisible() && !isMinimized();
    if (m.isNull() && (waitingForManager || attempt < kSettleChecksOnScreen)) {
        QPointer<LiveWindow> self(this);
        QTimer::singleShot(kSettleIntervalMs, this, [self, attempt, onScreen] {
            if (self)
                self->settleFrame(onScreen ? attempt + 1 : attempt);
        });
        return;
    }
    if (m.isNull() && frameAnnounced_)
        return; // nothing measured to correct the announced frame with
    if (!m.isNull())
        desktop::rememberFrame(this, m);
    applyOuterSize(m);
    placeClient(m);
}

void LiveWindow::placeClient(const QMargins& m)
{
    // The client's own rectangle, worked out from the outer one: the
    // toolkit's idea of the frame, which a move by the outer corner goes by,
    // may still lag behind the window manager's. The manager keeps the client
    // where it is asked to be (static gravity) and frames it around that.
    const QRect client(framePosition_ + QPoint(m.left(), m.top()), size());
    if (geometry() != client)
        setGeometry(client);
}

void LiveWindow::applyOuterSize(const QMargins& m)
{
    const UnitRecord& own = definition_.window();
    const QSize client(own.Width - m.left() - m.right(), own.Height - m.top() - m.bottom());
    if (client != size() || minimumSize() != client || maximumSize() != client)
        setFixedSize(client); // the only frame there is: fixed, not resizable
}

bool LiveWindow::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        if (!enabled_ && activatedOnce_) {
            const bool fallback = g_modalMinimised.isValid() && g_modalMinimised.elapsed() < kFocusFallbackMs;
            g_modalMinimised.invalidate();
            if (!fallback)
                passActivation(this);
            return true;
        }
        activatedOnce_ = true;
        break;
    case QEvent::WindowStateChange:
        if (modalMark_ && isMinimized())
            g_modalMinimised.start();
        undoForeignState();
        break;
    case QEvent::Move:
        // A disabled window stays put, also where the move to full screen
        // that undoForeignState() undid comes in after the state.
        if (!enabled_ && !isFullScreen())
            keepPlace();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void LiveWindow::undoForeignState()
{
    // Every window is fixed-size, so full screen would only move it to the
    // corner; and a disabled window is not minimised by its frame where the
    // window manager ignores the frame lock. Nor does the manager move back
    // a window that its frame may not move: a disabled one is put back here.
    Qt::WindowStates kept = windowState() & ~Qt::WindowFullScreen;
    if (!enabled_)
        kept &= ~Qt::WindowMinimized;
    if (kept != windowState())
        setWindowState(kept);
    if (!enabled_)
        keepPlace();
}

void LiveWindow::keepPlace()
{
    // By the client area: the frame may have changed on the way.
    if (geometry().topLeft() != disabledAt_)
        setGeometry(QRect(disabledAt_, size()));
}

bool LiveWindow::eventFilter(QObject* watched, QEvent* e)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return false; // pop-ups of controls keep their own keys
    if (e->type() == QEvent::ChildAdded) {
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child()))
            child->installEventFilter(this);
        return false;
    }
    if (e->type() == QEvent::ShortcutOverride) {
        // Keep the window's keys from being taken as shortcuts by a control.
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
            key == Qt::Key_Backtab) {
            e->accept();
            return false;
        }
    }
    if (e->type() == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent*>(e));
    return false;
}

bool LiveWindow::handleKey(QKeyEvent* key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        if (mods & (Qt::ControlModifier | Qt::AltModifier))
            return true;
        const bool forward = key->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier);
        const int current = indexOfControl(QApplication::focusWidget());
        const int next = nextTabStop(currentTabOrder(), current, forward);
        if (next > 0)
            focusTabStop(next);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (mods == Qt::NoModifier)
            raiseEnter();
        return true; // no control sees Enter, with or without modifiers
    }
    case Qt::Key_Escape:
        if (mods != Qt::NoModifier || !definition_.windowProps().EscCloses)
            return false;
        close();
        return true;
    default:
        return false;
    }
}

void LiveWindow::raiseEnter()
{
    const int focused = indexOfControl(QApplication::focusWidget());
    if (focused > 0) {
        const UnitRecord& u = definition_.Units[static_cast<std::size_t>(focused)];
        if (isDefaultPushButton(u) && control(focused)->isEnabled()) {
            raiseEvent(u.UnitId, kEventClick);
            return;
        }
    }
    for (std::size_t i = 1; i < definition_.Units.size(); ++i) {
        const UnitRecord& u = definition_.Units[i];
        if (isDefaultPushButton(u) && controls_[i]->isEnabled()) {
            raiseEvent(u.UnitId, kEventClick);
            return;
        }
    }
}

void LiveWindow::focusTabStop(int index)
{
    // Not a Tab focus reason: an edit box must not select its text on entry.
    if (QWidget* c = control(index))
        c->setFocus(Qt::OtherFocusReason);
}

void LiveWindow::closeEvent(QCloseEvent* e)
{
    // A close request from outside while a modal window holds this one
    // disabled would pull the window out from under the waiting handler.
    if (!enabled_) {
        e->ignore();
        return;
    }
    raiseEvent(0, kEventCloseRequest);
    raiseEvent(0, kEventAboutToClose);
    // The windows this one disabled are enabled again before it goes.
    restoreRemembered();
    modalMark_ = false;
    e->accept();
    hide();
    deleteLater();
}

void LiveWindow::paintEvent(QPaintEvent* e)
{
    const WindowProperties& p = definition_.windowProps();
    QPainter painter(this);
    // Device pixels per logical pixel: the picture is scaled to the former.
    const qreal ratio = painter.deviceTransform().m11();
    picture_.decode(depth(), ratio);
    QRegion background = e->region();
    if (!picture_.isNull()) {
        if (p.PictureMode == WindowPictureMode::Tiled) {
            painter.drawTiledPixmap(rect(), picture_.scaled(picture_.size()));
            return;
        }
        const Rect r = centredFitRect(width(), height(), picture_.size().width(), picture_.size().height());
        const QRect target(r.x, r.y, r.width, r.height);
        if (!target.isEmpty()) {
            const QPixmap& scaled = picture_.scaled((QSizeF(target.size()) * ratio).toSize());
            painter.drawPixmap(QRectF(target), scaled, QRectF(scaled.rect()));
            background -= target;
        }
    }
    const QColor back = backColour(p.BackColor);
    for (const QRect& r : background)
        painter.fillRect(r, back);
}

} // namespace lansun::platform
