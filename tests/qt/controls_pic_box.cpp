// The picture box: back colour, then the picture at its own size, stretched,
// or centred and shrunk; no picture or a bad one leaves the fill.
#include "controls_support.h"

#include <QBuffer>
#include <QPainter>
#include <gtest/gtest.h>

namespace lansun::test {
namespace {

// Equal to the 0x800080 that paintBox() sets as back colour; red and blue match, so the byte order
// of that value makes no difference.
const QColor kPurple(0x80, 0x00, 0x80);
// Each colour has a green of at least 30 and kPurple has 0, so even red blended with blue, (130,
// 30, 130), is not taken for the fill.
const QColor kQuadrant[4] = {QColor(230, 30, 30), QColor(30, 200, 30), QColor(30, 30, 230), QColor(240, 220, 20)};

// A JPEG of w x h in four coloured quadrants (top-left, top-right,
// bottom-left, bottom-right).
Picture quadrantJpeg(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h / 2, kQuadrant[0]);
    // The right and bottom parts take w - w / 2 and h - h / 2, so an odd size leaves no
    // uninitialised strip: a width of 5 splits into 2 and 3.
    p.fillRect(w / 2, 0, w - w / 2, h / 2, kQuadrant[1]);
    p.fillRect(0, h / 2, w / 2, h - h / 2, kQuadrant[2]);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, kQuadrant[3]);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "JPEG", 95));
    return std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
}

QImage paintBox(Picture picture, int mode, QSize size = QSize(120, 112))
{
    PicBoxProperties p;
    p.Picture = std::move(picture);
    p.DisplayMode = static_cast<DisplayMode>(mode);
    p.BackColor = 0x800080;
    Host host;
    QWidget* box = platform::createPicBox(makeUnit(UnitTypeId::PicBox, 0, 0, size.width(), size.height(), p, FlagVisible),
                                          host.widget(), {});
    box->show();
    host.show();
    return grabImage(box);
}

// The limit is inclusive and per channel: against 230, a red of 206 passes and 205 fails.
bool near(const QColor& a, const QColor& b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// A bounding rectangle of exact mismatches: purple holes inside it do not show, so a caller that
// needs full cover must check the pixels too.
QRect purpleFree(const QImage& image)
{
    return extent(image, [](const QColor& c) { return c != kPurple; });
}

TEST(PicBox, StretchedPictureCoversTheWholeBoxWithoutKeepingProportions)
{
    // The weapon picture's 540 x 242 squeezed into 120 x 112.
    const QImage box = paintBox(quadrantJpeg(540, 242), 1);
    keepGrab(box, "pic_box_stretched");
    EXPECT_EQ(purpleFree(box), box.rect());
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            ASSERT_NE(box.pixelColor(x, y), kPurple) << x << "," << y;
    // Each quadrant fills a quarter of the box: the halves meet at 60, 56.
    EXPECT_TRUE(near(box.pixelColor(2, 2), kQuadrant[0]));
    EXPECT_TRUE(near(box.pixelColor(117, 2), kQuadrant[1]));
    EXPECT_TRUE(near(box.pixelColor(2, 109), kQuadrant[2]));
    EXPECT_TRUE(near(box.pixelColor(117, 109), kQuadrant[3]));
    // A few pixels either side of the seam, far enough from 60, 56 to miss the blend that scaling
    // may leave there.
    EXPECT_TRUE(near(box.pixelColor(56, 52), kQuadrant[0]));
    EXPECT_TRUE(near(box.pixelColor(63, 59), kQuadrant[3]));
}

TEST(PicBox, OwnSizeAtTheTopLeftOverTheBackColour)
{
    const QImage small = paintBox(quadrantJpeg(40, 30), 0);
    keepGrab(small, "pic_box_own_size");
    EXPECT_EQ(purpleFree(small), QRect(0, 0, 40, 30));
    EXPECT_TRUE(near(small.pixelColor(38, 28), kQuadrant[3]));

    // Larger than the box: its top-left part, cut at the edges.
    const QImage large = paintBox(quadrantJpeg(540, 242), 0);
    EXPECT_EQ(purpleFree(large), large.rect());
    // The first quadrant is 270 x 121 and so contains the whole 120 x 112 box; a scaled picture
    // would show the fourth colour here.
    EXPECT_TRUE(near(large.pixelColor(117, 109), kQuadrant[0]));
}

TEST(PicBox, CentredModeShrinksProportionallyButNeverEnlarges)
{
    // 540 x 242 in 120 x 112: factor 120/540, drawn 120 x 53, 29 rows down.
    const QImage shrunk = paintBox(quadrantJpeg(540, 242), 2);
    keepGrab(shrunk, "pic_box_centred_shrunk");
    // The width factor 0.222 is smaller than the height's 112/242 = 0.463, so it decides. 242 *
    // 120/540 = 53.8 is cut to 53 rows, and (112 - 53) / 2 = 29.5 to 29.
    EXPECT_EQ(purpleFree(shrunk), QRect(0, 29, 120, 53));
    EXPECT_TRUE(near(shrunk.pixelColor(2, 31), kQuadrant[0]));
    EXPECT_TRUE(near(shrunk.pixelColor(117, 79), kQuadrant[3]));

    const QImage small = paintBox(quadrantJpeg(40, 30), 2);
    keepGrab(small, "pic_box_centred_small");
    // Unscaled, with (120 - 40) / 2 = 40 to the left and (112 - 30) / 2 = 41 above.
    EXPECT_EQ(purpleFree(small), QRect(40, 41, 40, 30));
}

TEST(PicBox, NoPictureOrAnUndecodableOneLeavesTheBackColour)
{
    const Picture cases[] = {
        nullptr,
        std::make_shared<const std::vector<std::uint8_t>>(),
        std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{0xff, 0xd8, 0xff, 0xe0, 1, 2, 3, 4}),
        std::make_shared<const std::vector<std::uint8_t>>(200, std::uint8_t{0x5a}),
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        for (int mode = 0; mode <= 2; ++mode)
            EXPECT_TRUE(purpleFree(paintBox(cases[i], mode)).isEmpty()) << mode;
    }
}

TEST(PicBox, ButtonFaceBackColourAndNoClickHandling)
{
    PicBoxProperties p;
    Host host;
    Recorder rec;
    QWidget* box =
        platform::createPicBox(makeUnit(UnitTypeId::PicBox, 0, 0, 120, 112, p, FlagVisible), host.widget(), rec.sink());
    box->show();
    host.show();
    EXPECT_EQ(grabImage(box).pixelColor(60, 56), buttonFace());
    // The sink shares its vector with rec, so an event raised by this click would show in
    // rec->empty().
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(60, 56));
    EXPECT_FALSE(box->hasFocus());
    EXPECT_TRUE(rec->empty());
}

} // namespace
} // namespace lansun::test
