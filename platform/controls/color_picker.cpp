/*
 * Draws a colour box by hand and runs the cycle that changes its colour. A left press sinks the
 * arrow, its release opens a ColourPalettePopup, and the popup's callback stores the colour and
 * reports the event. Opening does not block: openPalette returns while the palette is up, and the
 * result arrives in paletteFinished. pushed_ spans the whole cycle, while palette_ is set only as
 * long as a palette is open.
 */
#include "platform/controls/color_picker.h"

#include "platform/colour.h"
#include "platform/controls/logical_pixels.h"
#include "platform/controls/common_fields.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <qdrawutil.h>

namespace lansun::platform {

namespace {

constexpr int kEdge = 2;         // the sunken edge
constexpr int kSwatchMargin = 3; // between the face's edge and the swatch
constexpr int kFocusInset = 2;   // the focus rectangle inside the swatch outline

// A dotted rectangle that inverts what lies beneath, so it shows on any colour.
void drawInvertingFocusRect(QPainter& p, const QRect& r)
{
    // XOR with white turns each channel c into 255 - c, so red (255, 0, 0) gets cyan dots. A pixel
    // drawn twice would change back, so the loops share no corner: a 4 by 3 rectangle takes 4 + 2
    // + 3 + 1 = 10 steps.
    p.save();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QColor(255, 255, 255));
    // One counter for all four sides keeps the dots alternating round the corners.
    int i = 0;
    auto dot = [&](int x, int y) {
        if (i++ % 2 == 0)
            p.drawPoint(x, y);
    };
    for (int x = r.left(); x <= r.right(); ++x)
        dot(x, r.top());
    for (int y = r.top() + 1; y <= r.bottom(); ++y)
        dot(r.right(), y);
    for (int x = r.right() - 1; x >= r.left(); --x)
        dot(x, r.bottom());
    for (int y = r.bottom() - 1; y > r.top(); --y)
        dot(r.left(), y);
    p.restore();
}

} // namespace

ColorPicker::ColorPicker(const ColorPickerProperties& props, QWidget* parent, EventSink sink, ColourDialog dialog)
    : QWidget(parent), colour_(props.Color), sink_(std::move(sink)), dialog_(std::move(dialog))
{
    setFocusPolicy(Qt::ClickFocus);
}

ColorPicker::~ColorPicker()
{
    // Left to ~QWidget, an open palette would outlive the members its callback writes to.
    delete palette_;
}

QRect ColorPicker::arrowRect() const
{
    const int w = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QRect inner = rect().adjusted(kEdge, kEdge, -kEdge, -kEdge);
    // QRect::right() is the last pixel inside, hence the + 1: in a 100 by 30 picker with a 17
    // pixel extent, inner ends at 97 and the strip covers 81 to 97.
    return {inner.right() + 1 - w, inner.top(), w, inner.height()};
}

QRect ColorPicker::swatchRect() const
{
    const QRect inner = rect().adjusted(kEdge, kEdge, -kEdge, -kEdge);
    QRect face = inner;
    // In the same picker the face ends at 80 and the swatch covers 5 to 77.
    face.setRight(arrowRect().left() - 1);
    return face.adjusted(kSwatchMargin, kSwatchMargin, -kSwatchMargin, -kSwatchMargin);
}

void ColorPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // No text here: the whole control is made of the classic edges.
    paintInLogicalPixels(painter, rect(), [this](QPainter& p) { paintFace(p); }, true);
}

void ColorPicker::paintFace(QPainter& p)
{
    const QBrush white(Qt::white);
    qDrawWinPanel(&p, rect(), palette(), true, &white);

    // The arrow strip, drawn as the style draws a scroll bar's down button.
    QStyleOptionSlider arrow;
    arrow.initFrom(this);
    arrow.rect = arrowRect();
    arrow.orientation = Qt::Vertical;
    // initFrom copies the picker's focus and hover, which must not alter the arrow; the enabled
    // state stays.
    arrow.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Horizontal);
    arrow.state |= pushed_ ? QStyle::State_Sunken : QStyle::State_Raised;
    arrow.subControls = QStyle::SC_ScrollBarAddLine;
    arrow.activeSubControls = pushed_ ? QStyle::SC_ScrollBarAddLine : QStyle::SC_None;
    style()->drawControl(QStyle::CE_ScrollBarAddLine, &arrow, &p, this);

    const QRect swatch = swatchRect();
    // The colour, inset by one pixel, leaves this black as the outline.
    p.fillRect(swatch, Qt::black);
    p.fillRect(swatch.adjusted(1, 1, -1, -1), toQColor(colour_));
    if (hasFocus())
        drawInvertingFocusRect(p, swatch.adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset));
}

void ColorPicker::mousePressEvent(QMouseEvent* event)
{
    // A second palette would overwrite the pointer to the first.
    if (event->button() != Qt::LeftButton || palette_)
        return;
    setFocus(Qt::MouseFocusReason);
    pressed_ = true;
    pushed_ = true;
    update();
}

void ColorPicker::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the release of a press that began here opens the palette, wherever it is.
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    openPalette();
}

void ColorPicker::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void ColorPicker::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void ColorPicker::openPalette()
{
    // Built afresh at every opening, from the colour of this moment.
    palette_ = new ColourPalettePopup(this, colour_, dialog_,
                                     [this](ColourPalettePopup::Outcome outcome, Colour colour) {
                                         paletteFinished(outcome, colour);
                                     });
    pushed_ = true;
    update();
    // Comes last: if the palette ended during this call, paletteFinished would already have reset
    // palette_ and pushed_.
    palette_->popUp();
}

void ColorPicker::paletteFinished(ColourPalettePopup::Outcome outcome, Colour colour)
{
    // Deletion is deferred, so the QPointer would stay set for a while and block the next press.
    palette_ = nullptr; // it deletes itself
    pushed_ = false;
    if (outcome == ColourPalettePopup::Outcome::Chosen)
        colour_ = colour;
    update();
    // Raised after colour_ is stored, so a handler reads the new colour; ChosenNothing raises it
    // too, with the colour unchanged.
    if (outcome != ColourPalettePopup::Outcome::Cancelled && sink_)
        sink_(kEventColourChosen);
}

QWidget* createColorPicker(const UnitRecord& unit, QWidget* parent, EventSink sink)
{
    const auto* props = propsOfKind<ColorPickerProperties>(unit, UnitTypeId::ColorPicker);
    if (props == nullptr)
        return nullptr;
    auto* picker = new ColorPicker(*props, parent, std::move(sink));
    placeUnit(*picker, unit);
    return picker;
}

} // namespace lansun::platform
