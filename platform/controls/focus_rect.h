// The style's dotted focus rectangle, as a focused control draws it.
#pragma once

#include <QColor>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace lansun::platform {

// At `rect`, with the state and palette of `option`; `background` is the
// colour under it, for styles that draw the rectangle against it.
inline void drawFocusRect(QPainter& painter, const QStyleOption& option, const QRect& rect, const QWidget& widget,
                          const QColor& background = QColor())
{
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.rect = rect;
    focus.backgroundColor = background;
    widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, &widget);
}

} // namespace lansun::platform
