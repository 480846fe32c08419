#include "platform/look.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>

namespace lansun::platform {

void applyDesktopLook(QApplication& app)
{
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows")))
        app.setStyle(style);
    app.setPalette(app.style()->standardPalette());
    // 12-pixel Chinese and 6-pixel other characters: the metrics the layout counts with.
    QFont font(QStringLiteral("AR PL UMing CN"));
    font.setPixelSize(12);
    font.setStyleHint(QFont::SansSerif);
    // Classic desktop text: solid pixels in the text colour, no grey edges.
    font.setStyleStrategy(QFont::NoAntialias);
    app.setFont(font);
}

} // namespace lansun::platform
