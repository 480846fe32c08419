// Colours of the definitions (0x00BBGGRR) as the toolkit's colours.
#pragma once

#include "windows/model.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace lansun::platform {

// A text colour is used exactly as stored.
inline QColor toQColor(Colour c)
{
    return QColor(static_cast<int>(c & 0xff), static_cast<int>((c >> 8) & 0xff), static_cast<int>((c >> 16) & 0xff));
}

// A back colour: kButtonFace is the system's button face, looked up at each
// call so that a changed palette shows at the next paint.
inline QColor backColour(Colour c)
{
    return c == kButtonFace ? QApplication::palette().color(QPalette::Button) : toQColor(c);
}

} // namespace lansun::platform
