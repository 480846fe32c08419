#include "platform/window_picture.h"

#include "platform/qt_image.h"

#include <utility>

namespace lansun::platform {

WindowPicture::WindowPicture(Picture picture, WindowPictureMode mode, QSize outerSize)
    : picture_(std::move(picture)), mode_(mode), outerSize_(outerSize)
{
}

void WindowPicture::decode(int depth, qreal ratio)
{
    if (decoded_)
        return;
    decoded_ = true;
    average_ = averagesWhenScaling(depth);
    if (mode_ == WindowPictureMode::Tiled || !average_) {
        image_ = decodeToQImage(picture_);
        size_ = image_.size();
    } else {
        // The client area lies inside the outer rectangle, so the picture is
        // never drawn larger than it fits that: decode no larger.
        image_ = decodeToFit(picture_, (QSizeF(outerSize_) * ratio).toSize(), &size_);
    }
}

const QPixmap& WindowPicture::scaled(QSize pixels)
{
    return scaled_.of(image_, pixels, average_);
}

} // namespace lansun::platform
