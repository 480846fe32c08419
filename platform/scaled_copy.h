// A picture scaled once per drawn size and kept for repaints.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

namespace lansun::platform {

// A display deeper than 16 bits averages the source pixels of each target
// pixel; a shallower one keeps one source pixel per target pixel, which its
// dithering shows cleaner than a blend.
inline bool averagesWhenScaling(int depth) { return depth > 16; }

class ScaledCopy {
public:
    const QPixmap& of(const QImage& source, QSize pixels, bool average)
    {
        if (copy_.isNull() || copy_.size() != pixels || average_ != average) {
            copy_ = QPixmap::fromImage(source.scaled(
                pixels, Qt::IgnoreAspectRatio, average ? Qt::SmoothTransformation : Qt::FastTransformation));
            average_ = average;
        }
        return copy_;
    }

private:
    QPixmap copy_;
    bool average_ = true;
};

} // namespace lansun::platform
