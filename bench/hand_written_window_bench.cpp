// The start window as one would write it directly with the toolkit's own
// widgets: the same texts, pictures, colours, fonts, places and sizes, and
// none of the program's platform. Ended after its first paint, as the
// program's start is.
#include "bench/skin_scroll_bar.h"
#include "bench/toolkit_peer.h"

#include <QApplication>
#include <QBitmap>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <memory>

namespace {

const QColor kPurple(128, 0, 128);

// The client area the start window gets inside openbox's frame at its
// 451 x 349 outer size.
constexpr QSize kClientSize(449, 328);

// Builds all its children in the constructor and owns them as their parent. The poster is not a
// child: it is scaled at the first show and painted straight onto the window, beneath the
// controls.
class StartWindow : public QWidget {
public:
    // CustomizeWindowHint drops the default decorations, so only those named here remain and there
    // is no maximise button.
    StartWindow()
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
          poster_(QStringLiteral(":/pictures/poster.jpg"))
    {
        setWindowTitle(QStringLiteral("CF岚隼飞天全能型透视辅助至尊版2.1+飞天盾地+子弹穿墙"));
        setWindowIcon(QIcon(QStringLiteral(":/pictures/program.ico")));
        setFixedSize(kClientSize);
        // For a top-level window move() places the frame, so half the outer size is taken off, not
        // half the client size. On a 1920 x 1080 screen at the origin the centre is (959, 539),
        // which gives (734, 365).
        move(screen()->geometry().center() - QPoint(451 / 2, 349 / 2));
        setAutoFillBackground(true);
        QPalette purple = palette();
        purple.setColor(QPalette::Window, kPurple);
        setPalette(purple);

        auto* weapon = new QLabel(this);
        weapon->setPixmap(QPixmap(QStringLiteral(":/pictures/weapon.jpg")));
        // Stretches the picture to the label's 120 x 112 without keeping its proportions.
        weapon->setScaledContents(true);
        weapon->setGeometry(0, 0, 120, 112);

        const struct {
            const char* caption;
            QRect at;
        } buttons[] = {
            {"看辅助游戏效果视频请点击", {128, 280, 184, 40}},
            {"软件开发学习", {0, 288, 80, 32}},
            {"加入QQ群一起\n开黑", {0, 232, 80, 48}},
            {"最新版下载", {0, 192, 80, 32}},
            {"使用咨询", {0, 152, 80, 32}},
            {"客服在线", {0, 112, 80, 32}},
            {"开始杀虐", {336, 280, 80, 32}},
        };
        for (const auto& b : buttons) {
            auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
            button->setAutoDefault(true);
            // With no QDialog above them to keep a single default, all seven buttons hold the flag
            // at once and are drawn as default buttons.
            button->setDefault(true);
            button->setGeometry(b.at);
        }

        // Each top is the one before plus its height (96 + 16 = 112, 112 + 24 = 136), so the
        // column runs unbroken from 96 to 272; a changed height shifts every row below.
        const struct {
            const char* caption;
            int top;
            int height;
        } boxes[] = {
            {"刷英雄武器", 96, 16}, {"飞天盾地", 112, 24}, {"子弹追踪", 136, 24}, {"枪枪爆头", 160, 24},
            {"方框透视", 184, 24},  {"无后坐力", 208, 16}, {"不掉血", 224, 24},   {"防追封", 248, 24},
        };
        // A check box fills its background from the Button role but draws its text in WindowText,
        // hence these two.
        QPalette red = palette();
        red.setColor(QPalette::Button, Qt::red);
        red.setColor(QPalette::WindowText, Qt::black);
        for (const auto& b : boxes) {
            auto* box = new QCheckBox(QString::fromUtf8(b.caption), this);
            box->setPalette(red);
            box->setAutoFillBackground(true);
            box->setGeometry(336, b.top, 80, b.height);
        }

        // Labels fill from the Window role instead, and would inherit the window's purple without
        // this.
        QPalette face = palette();
        face.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
        face.setColor(QPalette::WindowText, Qt::black);
        for (const auto& [caption, at] : {std::pair{"速度调节", QRect(336, 8, 56, 16)},
                                          std::pair{"准星颜色", QRect(336, 48, 80, 16)}}) {
            auto* label = new QLabel(QString::fromUtf8(caption), this);
            label->setPalette(face);
            label->setAutoFillBackground(true);
            label->setGeometry(at);
        }

        // The colour picker: a drop-down whose one entry is a black swatch.
        auto* picker = new QComboBox(this);
        picker->setGeometry(336, 64, 80, 24);
        QPixmap swatch(54, 14);
        swatch.fill(Qt::black);
        // Without this the view would shrink the swatch to the style's default icon size.
        picker->setIconSize(swatch.size());
        picker->addItem(QIcon(swatch), QString());

        QPixmap skin(QStringLiteral(":/skin/superbar_skin.png"));
        // Magenta marks the see-through parts of the skin: the mask makes those pixels
        // transparent.
        skin.setMask(skin.createMaskFromColor(Qt::magenta));
        auto* bar = new lansun::bench::SkinScrollBar(skin, this);
        bar->setGeometry(336, 24, 80, 24);
        // Set before the window is shown, so it takes effect once the window becomes active.
        bar->setFocus();
    }

protected:
    void showEvent(QShowEvent*) override
    {
        // Scaled once, to fit the client area, when the size is final.
        if (scaled_.isNull() && !poster_.isNull())
            scaled_ = QPixmap::fromImage(poster_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

    // The palette's purple is already filled in when this runs, so it shows wherever the poster
    // doesn't reach. A 683 x 1024 poster scales to 218 x 328 and is drawn at x = (449 - 218) / 2 =
    // 115. If the poster failed to load, scaled_ is null and only the purple is seen.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawPixmap((width() - scaled_.width()) / 2, 0, scaled_);
    }

private:
    QImage poster_;
    QPixmap scaled_;
};

} // namespace

int main(int argc, char** argv)
{
    // Passed as a factory because a widget can't be built before the QApplication exists, and
    // main() itself creates none.
    return lansun::bench::runToolkitPeer(argc, argv, [] { return std::make_unique<StartWindow>(); });
}
