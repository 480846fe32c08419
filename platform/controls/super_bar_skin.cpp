/*
 * Cuts the bar's picture out of one skin image and puts it together for a given BarState.
 * renderSuperBar asks stateOf how each part looks, turns that look into a cell rectangle and
 * paints arrows, track and thumb in that order, with the thumb over the track. The skin is decoded
 * once and shared by later calls; the bar state is only read.
 */
#include "platform/controls/super_bar_skin.h"

#include "platform/qt_image.h"

#include <QFile>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <memory>

namespace lansun::platform {

namespace {

using bar::kArrowSize;
using bar::kThumbImageWidth;
using bar::Part;

constexpr int kCellHeight = kArrowSize;
constexpr int kSecondRow = kArrowSize;
enum ArrowState { Normal = 0, Hot = 1, Pressed = 2, Disabled = 3 };
enum ThumbCell { Body = 0, LeftCap = 1, RightCap = 2, Grip = 3 };

QRect arrowCell(Part arrow, ArrowState state)
{
    // Each arrow has four cells in state order, so a pressed right arrow is cell 4 + 2 = 6.
    const int index = (arrow == Part::RightArrow ? 4 : 0) + state;
    return {index * kArrowSize, 0, kArrowSize, kArrowSize};
}

QRect smallCell(int index)
{
    return {index * kThumbImageWidth, kSecondRow, kThumbImageWidth, kCellHeight};
}

QRect bandCell() { return smallCell(0); }
QRect fillCell() { return smallCell(1); }
// Cells 0 and 1 are the band and the fill, hence the 2: the right cap of a pressed thumb is 2 + 4
// * 2 + 2 = 12.
QRect thumbCell(ArrowState state, ThumbCell cell) { return smallCell(2 + 4 * state + cell); }

// Repeats a cell across [left, right) of the band.
void tile(QPainter& p, const QImage& skin, QRect cell, int left, int right, int top)
{
    for (int x = left; x < right; x += cell.width()) {
        // The last copy is cut to fit: 8-pixel cells over 20 pixels come out as 8, 8 and 4. An
        // empty span draws nothing.
        const int w = std::min(cell.width(), right - x);
        p.drawImage(QPoint(x, top), skin, QRect(cell.x(), cell.y(), w, cell.height()));
    }
}

ArrowState stateOf(const bar::BarState& s, Part part, bool enabled)
{
    const bool arrow = part == Part::LeftArrow || part == Part::RightArrow;
    // Disabled wins over pressed and hot, so an arrow at the end of the range looks disabled even
    // while held down. A disabled thumb keeps its normal look.
    if (!enabled || (arrow && !s.arrowEnabled(part)))
        return arrow ? Disabled : Normal;
    if (s.pressed() == part)
        return Pressed;
    // While one part is held, no other part lights up under the pointer.
    if (s.pressed() == Part::None && s.hot() == part)
        return Hot;
    return Normal;
}

} // namespace

const QImage& superBarSkin()
{
    static const QImage skin = [] {
        // The program's own PNG decoder: the toolkit's image reader would first
        // load its image-format plugins, a cost paid at every start.
        QFile file(QStringLiteral(":/platform/superbar_skin.png"));
        QImage image;
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            image = decodeToQImage(std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end()));
        }
        const QRgb key = qRgb(255, 0, 255);
        for (int y = 0; y < image.height(); ++y) {
            // Reading pixels as QRgb relies on a 32-bit image. A null image has height 0 and skips
            // the loop.
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (line[x] == key)
                    line[x] = qRgba(0, 0, 0, 0);
            }
        }
        return image;
    }();
    return skin;
}

QImage renderSuperBar(const bar::BarState& s, bool enabled)
{
    const bar::Layout& layout = s.layout();
    QImage image(layout.width, layout.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QImage& skin = superBarSkin();
    if (skin.isNull())
        return image;

    QPainter p(&image);
    const int top = layout.bandTop();
    p.drawImage(QPoint(0, top), skin, arrowCell(Part::LeftArrow, stateOf(s, Part::LeftArrow, enabled)));
    p.drawImage(QPoint(layout.rightArrowLeft(), top), skin,
                arrowCell(Part::RightArrow, stateOf(s, Part::RightArrow, enabled)));

    // The track's right edge is inclusive, the end given to tile is not. With a track from 16 to
    // 115 and a fill end of 60, the fill covers 16 to 59 and the band 60 to 115.
    const int trackEnd = layout.trackRight() + 1;
    const int fillEnd = std::clamp(s.fillEnd(), layout.trackLeft(), trackEnd);
    tile(p, skin, fillCell(), layout.trackLeft(), fillEnd, top);
    tile(p, skin, bandCell(), fillEnd, trackEnd, top);

    const ArrowState thumb = stateOf(s, Part::Thumb, enabled);
    const int left = s.thumbLeft();
    const int width = layout.thumbWidth();
    // The body fills between the end columns, so the caps' rounded corners stay open.
    tile(p, skin, thumbCell(thumb, Body), left + 1, left + width - 1, top);
    p.drawImage(QPoint(left, top), skin, thumbCell(thumb, LeftCap));
    p.drawImage(QPoint(left + width - kThumbImageWidth, top), skin, thumbCell(thumb, RightCap));
    p.drawImage(QPoint(left + (width - kThumbImageWidth) / 2, top), skin, thumbCell(thumb, Grip));
    return image;
}

} // namespace lansun::platform
