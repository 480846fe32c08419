// The yardstick: a plain toolkit window with one push button, the same
// style and font as the program, ended after its first paint.
#include "bench/first_paint_exit.h"
#include "bench/proc_stats.h"
#include "platform/look.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    const std::int64_t mainStart = lansun::bench::monotonicNs();
    lansun::bench::markPhase(nullptr);
    {
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        lansun::platform::applyDesktopLook(app);
        lansun::bench::markPhase("app");
        QWidget window;
        window.setWindowTitle(QStringLiteral("CF岚隼飞天全能型透视辅助至尊版2.1+飞天盾地+子弹穿墙"));
        window.setFixedSize(451, 349); // the start window's outer size
        auto* button = new QPushButton(QStringLiteral("开始杀虐"), &window);
        button->setGeometry(336, 280, 80, 30);
        window.show();
        lansun::bench::markPhase("load");
        new lansun::bench::FirstPaintExit(&window, mainStart);
        QApplication::exec();
    }
    lansun::bench::reportExit();
    return 0;
}
