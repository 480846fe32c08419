#include "platform/look.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>

namespace lansun::platform {

namespace {

int shallowestScreenDepth()
{
    int depth = 32;
    for (const QScreen* screen : QGuiApplication::screens())
        depth = std::min(depth, screen->depth());
    return depth;
}

} // namespace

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
    // The toolkit garbles such text on displays of 16 bits or fewer, so there
    // its own widgets keep their smoothed text (the controls' captions stay
    // solid by their own means).
    if (shallowestScreenDepth() > 16)
        font.setStyleStrategy(QFont::NoAntialias);
    app.setFont(font);
}

} // namespace lansun::platform
