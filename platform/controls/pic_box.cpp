// PicBox: its back colour, then its picture at own size, stretched, or
// centred and shrunk. The picture is decoded once.
#include "platform/colour.h"
#include "platform/controls/control.h"
#include "platform/controls/logical_pixels.h"
#include "platform/controls/common_fields.h"
#include "platform/geometry.h"
#include "platform/qt_image.h"
#include "platform/scaled_copy.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <qdrawutil.h>

namespace lansun::platform {

namespace {

// Decodes the picture in the constructor and paints every mode from that image; scaled_ supplies
// the pixmaps for sizes other than the picture's own.
class PictureBox final : public QWidget {
public:
    PictureBox(const PicBoxProperties& props, QWidget* parent)
        : QWidget(parent),
          picture_(decodeToQImage(props.Picture)),
          displayMode_(props.DisplayMode),
          backColour_(props.BackColor),
          sunken_(props.Border == Border::Sunken)
    {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QRect area = rect();
        if (sunken_) {
            // The lambda holds area by reference and runs within this call, so the panel still
            // gets the full rectangle. The shrinking by the two-pixel edge has to come afterwards.
            paintInLogicalPixels(painter, area, [&](QPainter& p) { qDrawWinPanel(&p, area, palette(), true); });
            area.adjust(2, 2, -2, -2);
        }
        painter.fillRect(area, backColour(backColour_));
        // With no decoded picture the back colour alone remains. A sunken box 4 pixels wide has no
        // area left inside its edge and stops here as well.
        if (picture_.isNull() || area.isEmpty())
            return;
        // Keeps a picture larger than the box from painting over the sunken edge.
        painter.setClipRect(area, Qt::IntersectClip);

        // Scaled pictures are scaled to the device pixels they cover.
        const qreal ratio = painter.deviceTransform().m11();
        // The horizontal scale serves both directions. At a ratio of 1.5 a 100 x 40 target covers
        // 150 x 60 device pixels; a picture of exactly that size is drawn as it is, without going
        // through scaled_.
        const auto drawScaled = [&](const QRect& target) {
            const QSize pixels = (QSizeF(target.size()) * ratio).toSize();
            if (pixels == picture_.size()) {
                painter.drawImage(QRectF(target), picture_, QRectF(picture_.rect()));
                return;
            }
            const QPixmap& scaled = scaled_.of(picture_, pixels, averagesWhenScaling(depth()));
            painter.drawPixmap(QRectF(target), scaled, QRectF(scaled.rect()));
        };
        switch (displayMode_) {
        case DisplayMode::Stretched:
            drawScaled(area);
            break;
        case DisplayMode::Centred: {
            // The fitted rectangle is relative to the inner area, hence the added top-left corner.
            // If the fit has the picture's own size nothing was shrunk and the image is drawn
            // directly; a fit with a zero side draws nothing.
            const Rect fit = centredFitRect(area.width(), area.height(), picture_.width(), picture_.height());
            const QPoint at = area.topLeft() + QPoint(fit.x, fit.y);
            if (fit.width == picture_.width() && fit.height == picture_.height())
                painter.drawImage(at, picture_);
            else if (fit.width > 0 && fit.height > 0)
                drawScaled(QRect(at, QSize(fit.width, fit.height)));
            break;
        }
        case DisplayMode::OwnSize:
            // Starts at the inner corner; what reaches beyond the area is cut off by the clip.
            painter.drawImage(area.topLeft(), picture_);
        }
    }

private:
    QImage picture_;
    ScaledCopy scaled_;
    DisplayMode displayMode_;
    Colour backColour_;
    bool sunken_;
};

} // namespace

// The sink is dropped, so a picture box reports no events. The result is null when the record
// yields no PicBox properties.
QWidget* createPicBox(const UnitRecord& unit, QWidget* parent, EventSink)
{
    const auto* props = propsOfKind<PicBoxProperties>(unit, UnitTypeId::PicBox);
    if (props == nullptr)
        return nullptr;
    auto* box = new PictureBox(*props, parent);
    placeUnit(*box, unit);
    return box;
}

} // namespace lansun::platform
