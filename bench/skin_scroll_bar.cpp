#include "bench/skin_scroll_bar.h"

#include <QPainter>

namespace lansun::bench {

namespace {

// The skin's cells: the arrows 13 x 13 in the first row (left arrow at 0,
// right arrow at 4), 8-pixel cells in the second (band, fill, then the thumb:
// body, left cap, right cap, grip).
constexpr int kArrow = 13;
constexpr int kCell = 8;
constexpr int kThumb = 2 * kCell;

QRect arrowCell(int index) { return {index * kArrow, 0, kArrow, kArrow}; }
QRect smallCell(int index) { return {index * kCell, kArrow, kCell, kArrow}; }

void tile(QPainter& p, const QPixmap& skin, QRect cell, int left, int right, int top)
{
    for (int x = left; x < right; x += kCell)
        p.drawPixmap(QPoint(x, top), skin, QRect(cell.x(), cell.y(), qMin(kCell, right - x), cell.height()));
}

} // namespace

SkinScrollBar::SkinScrollBar(const QPixmap& skin, QWidget* parent) : QScrollBar(Qt::Horizontal, parent), skin_(skin)
{
    setRange(0, 100);
    setPageStep(10);
    setValue(30);
    // The parent shows through above and below the band.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void SkinScrollBar::paintEvent(QPaintEvent*)
{
    // Unfilled pixels stay the parent's: the bar is drawn in a band across the middle.
    QPainter p(this);
    const int top = (height() - kArrow) / 2;
    const int trackLeft = kArrow;
    const int trackRight = width() - kArrow;
    const int travel = trackRight - trackLeft - kThumb;
    const int thumb = trackLeft + (value() - minimum()) * travel / qMax(1, maximum() - minimum());
    p.drawPixmap(QPoint(0, top), skin_, arrowCell(0));
    p.drawPixmap(QPoint(trackRight, top), skin_, arrowCell(4));
    tile(p, skin_, smallCell(1), trackLeft, thumb + kThumb / 2, top);
    tile(p, skin_, smallCell(0), thumb + kThumb / 2, trackRight, top);
    tile(p, skin_, smallCell(2), thumb + 1, thumb + kThumb - 1, top);
    p.drawPixmap(QPoint(thumb, top), skin_, smallCell(3));
    p.drawPixmap(QPoint(thumb + kThumb - kCell, top), skin_, smallCell(4));
    p.drawPixmap(QPoint(thumb + (kThumb - kCell) / 2, top), skin_, smallCell(5));
}

} // namespace lansun::bench
