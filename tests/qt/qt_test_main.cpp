// One QApplication for all widget tests, on the offscreen platform unless the
// environment chose another, with the program's style and font.
#include "platform/look.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    lansun::platform::applyDesktopLook(app);
    return RUN_ALL_TESTS();
}
