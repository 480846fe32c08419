#include "platform/controls/colour_palette_popup.h"

#include "platform/colour.h"
#include "platform/desktop/foreign_focus.h"
#include "platform/desktop/outside_destruction.h"
#include "platform/desktop/window_hints.h"

#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QToolTip>
#include <QWindow>
#include <qdrawutil.h>

namespace lansun::platform {

namespace {

using palette::Box;
using palette::Layout;

QRect toRect(const Box& b)
{
    return {b.x, b.y, b.width, b.height};
}

// The chosen mark's background: between the button face and the light colour.
QColor lighterFace(const QPalette& pal)
{
    const QColor a = pal.color(QPalette::Button);
    const QColor b = pal.color(QPalette::Light);
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

// A one-pixel edge: sunken has the shadow at the top and left, raised the light.
void drawThinEdge(QPainter& p, const QRect& r, const QPalette& pal, bool sunken)
{
    const QColor topLeft = pal.color(sunken ? QPalette::Dark : QPalette::Light);
    const QColor bottomRight = pal.color(sunken ? QPalette::Light : QPalette::Dark);
    p.fillRect(r.left(), r.top(), r.width(), 1, topLeft);
    p.fillRect(r.left(), r.top(), 1, r.height(), topLeft);
    p.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
    p.fillRect(r.right(), r.top() + 1, 1, r.height() - 1, bottomRight);
}

} // namespace

ColourPalettePopup::ColourPalettePopup(QWidget* picker, Colour current, ColourDialog dialog, Finished finished)
    : QWidget(picker, Qt::Tool | Qt::FramelessWindowHint),
      picker_(picker),
      current_(current),
      dialog_(std::move(dialog)),
      finished_(std::move(finished)),
      chosenMark_(palette::chosenEntryFor(current))
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(Layout::kWidth, Layout::kHeight);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            switchedAway();
    });
    desktop::watchForeignFocus(this, [this] { switchedAway(); });
    // Destroyed by another client: cancelled, and the colour dialog it owns goes too.
    desktop::watchOutsideDestruction(this, [this] {
        if (auto* dialog = findChild<QDialog*>())
            dialog->reject(); // its return cancels
        else
            finish(Outcome::Cancelled, current_);
    });
}

void ColourPalettePopup::popUp()
{
    const QPoint wanted = picker_->mapToGlobal(QPoint(0, picker_->height()));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const palette::Spot at = palette::placeInside({wanted.x(), wanted.y()}, width(), height(),
                                                  {screen.x(), screen.y(), screen.width(), screen.height()});
    move(at.x, at.y);
    desktop::markModalPopUp(this);
    desktop::removeTitle(this);
    qApp->installEventFilter(this);
    show();
    raise();
    activateWindow();
    setFocus(Qt::PopupFocusReason);
}

bool ColourPalettePopup::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int entry = palette::entryAt(help->pos().x(), help->pos().y());
        if (entry >= 0 && entry < palette::kColourCount)
            QToolTip::showText(help->globalPos(), QString::fromUtf8(palette::kColours[entry].name), this,
                               toRect(Layout::cell(entry)));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

bool ColourPalettePopup::eventFilter(QObject* watched, QEvent* event)
{
    // What reaches the program's other windows, before any of their widgets sees it.
    if (!watched->isWindowType() || watched == windowHandle())
        return false;
    return filterOwnWindow(static_cast<QWindow*>(watched), event);
}

bool ColourPalettePopup::filterOwnWindow(QWindow* window, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        return eatRelease_; // it follows the press it doubles
    case QEvent::MouseButtonPress:
        if (phase_ == Phase::Done && eatRelease_) {
            // The release of the press that ended the palette never came.
            eatRelease_ = false;
            deleteLater();
        }
        if (phase_ != Phase::Open || window->type() == Qt::ToolTip)
            return false;
        // Cancels without clicking what lies beneath; its release is eaten too.
        eatRelease_ = true;
        finish(Outcome::Cancelled, current_);
        return true;
    case QEvent::MouseMove:
        return eatRelease_;
    case QEvent::MouseButtonRelease:
        if (!eatRelease_)
            return false;
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
            eatRelease_ = false;
            deleteLater();
        }
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Before the window manager has activated the palette, keys still
        // arrive at the picker's window; they are the palette's all the same.
        if (phase_ != Phase::Open)
            return false;
        QCoreApplication::sendEvent(this, event);
        return true;
    default:
        return false;
    }
}

void ColourPalettePopup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    qDrawWinPanel(&p, rect(), pal, false, &pal.brush(QPalette::Button));

    // The highlight is raised; on the chosen entry it lies around the chosen
    // mark, so that it shows there too.
    auto drawMarks = [&](int entry, QRect box) {
        const bool lit = entry == highlighted_;
        if (lit)
            drawThinEdge(p, box, pal, false);
        if (entry == chosenMark_) {
            const QRect mark = lit ? box.adjusted(1, 1, -1, -1) : box;
            p.fillRect(mark, lighterFace(pal));
            drawThinEdge(p, mark, pal, true);
        }
    };

    for (int i = 0; i < palette::kColourCount; ++i) {
        drawMarks(i, toRect(Layout::cell(i)));
        const QRect swatch = toRect(Layout::swatch(i));
        p.fillRect(swatch, pal.color(QPalette::Dark));
        p.fillRect(swatch.adjusted(1, 1, -1, -1), toQColor(palette::kColours[i].value));
    }

    const Box line = Layout::etchedLine();
    p.fillRect(line.x, line.y, line.width, 1, pal.color(QPalette::Dark));
    p.fillRect(line.x, line.y + 1, line.width, 1, pal.color(QPalette::Light));

    const QRect more = toRect(Layout::more());
    drawMarks(palette::kMoreColours, more);
    p.setFont(QApplication::font());
    p.setPen(pal.color(QPalette::ButtonText));
    p.drawText(more, Qt::AlignCenter, QStringLiteral("其它颜色..."));
}

void ColourPalettePopup::hover(QPoint at)
{
    const int entry = palette::entryAt(at.x(), at.y());
    if (entry != palette::kNoEntry && entry != highlighted_) {
        highlighted_ = entry;
        update();
    }
}

void ColourPalettePopup::mousePressEvent(QMouseEvent* event)
{
    if (phase_ == Phase::Open)
        hover(event->position().toPoint());
}

void ColourPalettePopup::mouseMoveEvent(QMouseEvent* event)
{
    if (phase_ == Phase::Open)
        hover(event->position().toPoint());
}

void ColourPalettePopup::mouseReleaseEvent(QMouseEvent* event)
{
    if (phase_ != Phase::Open || event->button() != Qt::LeftButton)
        return;
    if (rect().contains(event->position().toPoint()))
        chooseHighlighted();
    else
        finish(Outcome::Cancelled, current_);
}

void ColourPalettePopup::keyPressEvent(QKeyEvent* event)
{
    if (phase_ != Phase::Open)
        return;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        chooseHighlighted();
        return;
    case Qt::Key_Escape:
        finish(Outcome::Cancelled, current_);
        return;
    case Qt::Key_Left:
        highlighted_ = palette::navigate(highlighted_, palette::Arrow::Left);
        break;
    case Qt::Key_Right:
        highlighted_ = palette::navigate(highlighted_, palette::Arrow::Right);
        break;
    case Qt::Key_Up:
        highlighted_ = palette::navigate(highlighted_, palette::Arrow::Up);
        break;
    case Qt::Key_Down:
        highlighted_ = palette::navigate(highlighted_, palette::Arrow::Down);
        break;
    default:
        return;
    }
    update();
}

void ColourPalettePopup::hideEvent(QHideEvent* event)
{
    // Hidden by something other than its own ending, e.g. closed from outside.
    if (phase_ == Phase::Open)
        finish(Outcome::Cancelled, current_);
    QWidget::hideEvent(event);
}

void ColourPalettePopup::switchedAway()
{
    // Switching to another application cancels, but not while the dialog is up.
    if (phase_ == Phase::Open)
        finish(Outcome::Cancelled, current_);
}

void ColourPalettePopup::chooseHighlighted()
{
    if (highlighted_ == palette::kNoEntry) {
        finish(Outcome::ChosenNothing, current_);
    } else if (highlighted_ == palette::kMoreColours) {
        phase_ = Phase::Dialog;
        // Later, from the event loop, so that the click or key that chose it
        // has been handled before the dialog's own loop runs.
        QMetaObject::invokeMethod(this, &ColourPalettePopup::runDialog, Qt::QueuedConnection);
    } else {
        finish(Outcome::Chosen, palette::kColours[highlighted_].value);
    }
}

void ColourPalettePopup::runDialog()
{
    if (phase_ != Phase::Dialog)
        return; // cancelled before the dialog could open
    QPointer<ColourPalettePopup> self(this);
    const std::optional<Colour> colour = dialog_ ? dialog_(this, current_) : std::nullopt;
    if (!self)
        return;
    if (colour)
        finish(Outcome::Chosen, *colour);
    else
        finish(Outcome::Cancelled, current_);
}

void ColourPalettePopup::finish(Outcome outcome, Colour colour)
{
    if (phase_ == Phase::Done)
        return;
    phase_ = Phase::Done;
    hide();
    if (!eatRelease_)
        deleteLater();
    if (finished_)
        finished_(outcome, colour);
}

} // namespace lansun::platform
