// Captions as the classic controls draw them: on one line, or broken at word
// boundaries and between CJK characters (a word too long for a line breaks
// anywhere), placed in a box by the alignment codes of the definitions.
#pragma once

#include "windows/model.h"

#include <QRect>
#include <QString>
#include <QTextLayout>

class QColor;
class QFont;
class QPainter;
class QPalette;

namespace lansun::platform {

struct TextPlacement {
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Centre;
    bool wrap = false;
};

// A caption laid out for one box. Drawing clips it to the box, without
// ellipsis.
class Caption {
public:
    Caption(const QString& text, const QFont& font, const QRect& box, const TextPlacement& placement);
    Caption(const Caption&) = delete;
    Caption& operator=(const Caption&) = delete;

    // The rectangle the laid-out lines take; may reach beyond the box.
    QRect boundingRect() const { return bounds_; }

    void draw(QPainter& painter, const QColor& colour) const;
    // A disabled control's caption in the classic look: a light copy one
    // pixel down and right under the grey text.
    void drawDisabled(QPainter& painter, const QPalette& palette) const;

private:
    void drawAt(QPainter& painter, const QColor& colour, QPoint offset) const;

    QTextLayout layout_;
    QRect box_;
    QRect bounds_;
};

} // namespace lansun::platform
