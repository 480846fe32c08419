// A window's client-area picture: decoded at the window's first paint, held
// until the window goes, and scaled once per drawn size.
#pragma once

#include "platform/scaled_copy.h"
#include "windows/model.h"

#include <QImage>
#include <QSize>

namespace lansun::platform {

class WindowPicture {
public:
    WindowPicture(Picture picture, WindowPictureMode mode, QSize outerSize);

    // Decodes at the first call only. A display of more than 16 bits averages
    // the source pixels of each target pixel, so a JPEG shrunk to fit is
    // decoded no larger than that fit at `ratio` device pixels per pixel; a
    // shallower one keeps one source pixel per target pixel, from the full
    // picture.
    void decode(int depth, qreal ratio);

    bool isNull() const { return image_.isNull(); }
    // The picture's own size, which placement goes by.
    QSize size() const { return size_; }
    // The picture at `pixels` device pixels.
    const QPixmap& scaled(QSize pixels);

private:
    Picture picture_;
    WindowPictureMode mode_;
    QSize outerSize_;
    bool decoded_ = false;
    bool average_ = true;
    QImage image_; // possibly decoded at a reduced scale
    QSize size_;
    ScaledCopy scaled_;
};

} // namespace lansun::platform
