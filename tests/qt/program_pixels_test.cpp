// What the windows look like, sampled from grabs of the live windows.
#include "program_fixture.h"

#include "platform/geometry.h"
#include "platform/qt_image.h"
#include "platform/window_picture.h"

#include <QImage>
#include <QPalette>

#include <utility>

using namespace lansun;
using namespace lansun::test;

namespace {
const QColor kPurple(128, 0, 128);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 224, 128);

QColor at(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

// The window painted with its controls into device pixels at `ratio`, over a
// marker colour that only unpainted pixels keep.
const QColor kMarker(1, 254, 3);
QImage paintedAt(QWidget* w, qreal ratio)
{
    // Sized as the toolkit sizes a scaled window's pixels.
    QImage image(w->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kMarker);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Bounds and count of the marker pixels left.
std::pair<QRect, int> unpainted(const QImage& image)
{
    QRect bounds;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == kMarker) {
                bounds |= QRect(x, y, 1, 1);
                ++count;
            }
    return {bounds, count};
}
} // namespace

TEST_F(ProgramTest, StartWindowPosterPurpleLabelsAndCheckBoxBlock)
{
    const QImage img = start->grab().toImage();
    ASSERT_EQ(img.size(), start->size());
    const Rect poster = centredFitRect(img.width(), img.height(), 683, 1024);
    EXPECT_EQ(poster.height, img.height());
    // Purple between the left column and the poster, and right of it where no control lies.
    EXPECT_EQ(at(img, 100, 150), kPurple);
    EXPECT_EQ(at(img, poster.x - 1, 150), kPurple);
    EXPECT_EQ(at(img, poster.x + poster.width, 330), kPurple);
    EXPECT_EQ(at(img, 420, 150), kPurple);
    // The poster covers its rectangle: not a single purple pixel on its middle column.
    int purpleInPoster = 0;
    for (int y = 0; y < img.height(); ++y)
        purpleInPoster += at(img, poster.x + poster.width / 2, y) == kPurple;
    EXPECT_LT(purpleInPoster, img.height() / 20);
    // Label boxes in button face beside the purple: 标签1 is 56 wide, its text 48.
    const QColor face = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(at(img, 390, 15), face);
    EXPECT_EQ(at(img, 392, 15), kPurple);
    EXPECT_EQ(at(img, 414, 55), face); // 标签2 spans the column
    // The eight check boxes make one red block from y 96 to 271: its right
    // edge, beyond the widest caption, and its top and bottom rows.
    for (int y = 96; y < 272; ++y)
        ASSERT_EQ(at(img, 415, y), kRed) << "y " << y;
    for (int x = 336; x < 416; ++x) {
        ASSERT_EQ(at(img, x, 96), kRed) << "x " << x;
        ASSERT_EQ(at(img, x, 271), kRed) << "x " << x;
    }
    EXPECT_EQ(at(img, 415, 92), kPurple); // the strip between picker and check boxes
}

TEST_F(ProgramTest, NoticeWindowIsRedAndServiceWindowGreen)
{
    whileModal("按钮1", kNotice, [](platform::LiveWindow* w) {
        const QImage img = w->grab().toImage();
        EXPECT_EQ(at(img, 2, 2), kRed);
        EXPECT_EQ(at(img, 300, 100), kRed);
        EXPECT_EQ(at(img, 295, 140), kRed); // inside 标签3, beyond its text
    });
    whileModal("按钮2", kService, [](platform::LiveWindow* w) {
        const QImage img = w->grab().toImage();
        EXPECT_EQ(at(img, 220, 10), kGreen);
        EXPECT_EQ(at(img, 100, 28), kGreen); // the strip under the edit box
        EXPECT_EQ(at(img, 5, 5), QColor(255, 255, 255)); // inside the edit box
    });
}

TEST_F(ProgramTest, TruncatedPicturesPaintTheBackColour)
{
    const auto cut = [](const Picture& p, std::size_t keep) {
        return std::make_shared<const std::vector<std::uint8_t>>(p->begin(), p->begin() + static_cast<long>(keep));
    };
    for (std::size_t keep : {std::size_t{0}, std::size_t{5}, std::size_t{600}, std::size_t{20000}}) {
        DefinitionSet set;
        WindowDefinition& def = set.Windows.emplace_back(start->definition());
        def.WindowId = 0x52010099; // a second window from the same definition
        auto& window = std::get<WindowProperties>(def.Units[0].Props);
        window.Picture = cut(window.Picture, std::min(keep, window.Picture->size()));
        auto& box = std::get<PicBoxProperties>(def.Units[1].Props);
        box.Picture = cut(box.Picture, std::min(keep, box.Picture->size()));
        platform::LiveWindow* w = platform::LiveWindow::create(
            std::make_shared<const DefinitionSet>(std::move(set)), 0x52010099, nullptr, nullptr);
        ASSERT_TRUE(w);
        w->showAndActivate();
        const QImage img = w->grab().toImage();
        const Rect poster = centredFitRect(img.width(), img.height(), 683, 1024);
        for (int y = 0; y < 280; y += 7) // above 按钮7
            ASSERT_EQ(at(img, poster.x + poster.width / 2, y), kPurple) << "keep " << keep << " y " << y;
        EXPECT_EQ(at(img, 60, 56), kPurple) << "the picture box shows its back colour";
        delete w;
    }
}

TEST_F(ProgramTest, EveryWindowPaintsEveryDevicePixelWhenScaled)
{
    const auto check = [](platform::LiveWindow* w, const char* name) {
        // Odd client sizes put the window's edges and the poster's on half pixels.
        for (const QSize size : {w->size(), QSize(445, 321), QSize(437, 313)}) {
            w->setFixedSize(size);
            for (qreal ratio : {1.25, 1.5, 2.0}) {
                const auto [bounds, count] = unpainted(paintedAt(w, ratio));
                EXPECT_EQ(count, 0) << name << " " << size.width() << "x" << size.height() << " at " << ratio
                                    << ": unpainted within " << bounds.x() << "," << bounds.y() << " "
                                    << bounds.width() << "x" << bounds.height();
            }
        }
    };
    check(start, "start");
    whileModal("按钮1", kNotice, [&](platform::LiveWindow* w) { check(w, "notice"); });
    whileModal("按钮2", kService, [&](platform::LiveWindow* w) { check(w, "service"); });
}

// Each target pixel either is one of the full picture's pixels next to the
// one it maps onto (kept) or is not (averaged, or decoded at a reduced scale).
TEST_F(ProgramTest, PosterKeepsWholePicturePixelsOnlyOnShallowDisplays)
{
    const Picture& poster = start->definition().windowProps().Picture;
    const QImage full = platform::decodeToQImage(poster);
    ASSERT_EQ(full.size(), QSize(683, 1024));
    const QSize drawn(214, 321);
    const auto keptShare = [&](int depth) {
        platform::WindowPicture picture(poster, WindowPictureMode::Centred, QSize(451, 349));
        picture.decode(depth, 1.0);
        EXPECT_EQ(picture.size(), full.size()) << "placement goes by the own size";
        const QImage got = picture.scaled(drawn).toImage().convertToFormat(QImage::Format_RGB32);
        int kept = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const int sx = (2 * x + 1) * full.width() / (2 * drawn.width());
                const int sy = (2 * y + 1) * full.height() / (2 * drawn.height());
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx)
                        found = full.valid(sx + dx, sy + dy) && full.pixel(sx + dx, sy + dy) == got.pixel(x, y);
                kept += found;
            }
        return double(kept) / (drawn.width() * drawn.height());
    };
    EXPECT_EQ(keptShare(16), 1.0);
    EXPECT_EQ(keptShare(15), 1.0);
    EXPECT_LT(keptShare(24), 0.5);
    EXPECT_LT(keptShare(32), 0.5);
}

// At twice the pixels the poster and the weapon picture are scaled to the
// device pixels, not to the window's pixels and then doubled.
TEST_F(ProgramTest, PicturesUseTheDevicePixelsOfAScaledDisplay)
{
    const QImage image = paintedAt(start, 2.0);
    const Rect poster = centredFitRect(start->width(), start->height(), 683, 1024);
    // Above 按钮7 and away from the poster's edges; the whole picture box.
    const std::pair<const char*, QRect> pictures[] = {
        {"poster", QRect(poster.x + 10, 20, poster.width - 20, 240)},
        {"weapon", QRect(0, 0, 120, 112)},
    };
    for (const auto& [name, area] : pictures) {
        int blocks = 0;
        int uniform = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = image.pixel(2 * x, 2 * y);
                ++blocks;
                uniform += image.pixel(2 * x + 1, 2 * y) == p && image.pixel(2 * x, 2 * y + 1) == p
                           && image.pixel(2 * x + 1, 2 * y + 1) == p;
            }
        EXPECT_LT(uniform, blocks / 2) << name;
    }
}
