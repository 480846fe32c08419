// The yardstick: a plain toolkit window with one push button, the same
// style and font as the program, ended after its first paint.
#include "bench/toolkit_peer.h"

#include <QPushButton>
#include <QWidget>

#include <memory>

int main(int argc, char** argv)
{
    return lansun::bench::runToolkitPeer(argc, argv, [] {
        auto window = std::make_unique<QWidget>();
        window->setWindowTitle(QStringLiteral("CF岚隼飞天全能型透视辅助至尊版2.1+飞天盾地+子弹穿墙"));
        window->setFixedSize(451, 349); // the start window's outer size
        auto* button = new QPushButton(QStringLiteral("开始杀虐"), window.get());
        button->setGeometry(336, 280, 80, 30);
        return window;
    });
}
