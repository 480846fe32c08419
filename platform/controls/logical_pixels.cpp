/*
 * Runs a drawing callback either straight on the target painter or through an off-screen image
 * that is then laid over the area. paintInLogicalPixels picks the route: direct when the device
 * transform is at most a whole-pixel shift, otherwise paintThroughImage at ratio 1.
 */
#include "platform/controls/logical_pixels.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace lansun::platform {

namespace {

bool unscaled(const QTransform& t)
{
    // A fractional shift such as 0.5 counts as scaled too, since one-pixel lines would then fall
    // between device pixels.
    return t.type() <= QTransform::TxTranslate && std::trunc(t.dx()) == t.dx() && std::trunc(t.dy()) == t.dy();
}

} // namespace

void paintInLogicalPixels(QPainter& painter, const QRect& area, const std::function<void(QPainter&)>& draw,
                          bool opaque)
{
    if (area.isEmpty())
        return;
    if (unscaled(painter.deviceTransform())) {
        draw(painter);
        return;
    }
    paintThroughImage(painter, area, 1.0, draw, opaque);
}

void paintThroughImage(QPainter& painter, const QRect& area, qreal ratio, const std::function<void(QPainter&)>& draw,
                       bool opaque)
{
    QImage image((QSizeF(area.size()) * ratio).toSize(),
                 opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return;
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        // Puts the area's corner at the image's origin, so draw keeps using the painter's own
        // coordinates. Of the painter's pen, brush and font, only the font is carried over.
        p.translate(-area.topLeft());
        p.setFont(painter.font());
        draw(p);
    }
    painter.save();
    // Image pixels become whole device pixels, unblended.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(area), image);
    painter.restore();
}

} // namespace lansun::platform
