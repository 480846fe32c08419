// One QApplication for all widget tests, on the offscreen platform unless the
// environment chose another, with the program's style and font.
#include "platform/look.h"

#include <QApplication>
#include <QFontInfo>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    lansun::platform::applyDesktopLook(app);
    // Pixel and text-width checks count with this font's metrics. Without it
    // Qt falls back silently and the failures would point at the controls.
    const QString wanted = QApplication::font().family();
    const QString got = QFontInfo(QApplication::font()).family();
    if (got != wanted) {
        std::fprintf(stderr, "The widget tests need the font \"%s\" (Debian package fonts-arphic-uming); got \"%s\".\n",
                     qPrintable(wanted), qPrintable(got));
        return 1;
    }
    return RUN_ALL_TESTS();
}
