#include "platform/controls/logical_pixels.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace lansun::platform {

namespace {

bool unscaled(const QTransform& t)
{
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
    QImage logical(area.size(), opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    logical.fill(Qt::transparent);
    {
        QPainter p(&logical);
        p.translate(-area.topLeft());
        p.setFont(painter.font());
        draw(p);
    }
    painter.save();
    // One logical pixel becomes whole device pixels, unblended.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(area, logical);
    painter.restore();
}

} // namespace lansun::platform
