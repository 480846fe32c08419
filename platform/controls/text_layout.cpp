#include "platform/controls/text_layout.h"

#include "platform/controls/logical_pixels.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lansun::platform {

namespace {

QString prepared(const QString& text, bool wrap)
{
    QString s = text;
    s.remove(QLatin1Char('\r'));
    // Only a wrapping caption honours line breaks; QTextLayout wants them as
    // line separators.
    s.replace(QLatin1Char('\n'), wrap ? QChar(QChar::LineSeparator) : QLatin1Char(' '));
    return s;
}

// Captions keep the classic solid pixels whatever the display does with
// other text.
QFont solid(QFont font)
{
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

int alignedOffset(int room, int used, bool centred, bool atEnd)
{
    return centred ? (room - used) / 2 : atEnd ? room - used : 0;
}

} // namespace

Caption::Caption(const QString& text, const QFont& font, const QRect& box, const TextPlacement& placement)
    : layout_(prepared(text, placement.wrap), solid(font)), box_(box)
{
    QTextOption option;
    option.setWrapMode(placement.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);

    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    std::vector<QTextLine> lines;
    layout_.beginLayout();
    for (;;) {
        QTextLine line = layout_.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(std::max(box.width(), 1));
        lines.push_back(line);
    }
    layout_.endLayout();
    const int blockHeight = static_cast<int>(lines.size()) * lineHeight;
    int top = box.top() + alignedOffset(box.height(), blockHeight, placement.vAlign == VAlign::Centre,
                                           placement.vAlign == VAlign::Bottom);
    // A wrapped block taller than its box keeps its first lines in view.
    if (placement.wrap && blockHeight > box.height())
        top = box.top();

    int y = top;
    for (QTextLine& line : lines) {
        const int width = static_cast<int>(std::ceil(line.naturalTextWidth()));
        const int x = box.left() + alignedOffset(box.width(), width, placement.hAlign == HAlign::Centre,
                                                  placement.hAlign == HAlign::Right);
        line.setPosition(QPointF(x, y));
        bounds_ |= QRect(x, y, width, lineHeight);
        y += lineHeight;
    }
}

void Caption::drawAt(QPainter& painter, const QColor& colour, QPoint offset) const
{
    painter.save();
    painter.setClipRect(box_, Qt::IntersectClip);
    painter.setPen(colour);
    if (painter.device()->depth() > 16) {
        layout_.draw(&painter, offset);
    } else {
        // The toolkit garbles solid glyphs drawn straight onto a display of
        // 16 bits or fewer; drawn on a deep image and laid over, they stay solid.
        paintThroughImage(painter, bounds_.translated(offset) & box_, painter.deviceTransform().m11(),
                          [&](QPainter& p) {
                              p.setPen(colour);
                              layout_.draw(&p, offset);
                          });
    }
    painter.restore();
}

void Caption::draw(QPainter& painter, const QColor& colour) const
{
    drawAt(painter, colour, QPoint());
}

void Caption::drawDisabled(QPainter& painter, const QPalette& palette) const
{
    drawAt(painter, palette.color(QPalette::Light), QPoint(1, 1));
    drawAt(painter, palette.color(QPalette::Disabled, QPalette::ButtonText), QPoint());
}

} // namespace lansun::platform
