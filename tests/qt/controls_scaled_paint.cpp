// Every kind paints every device pixel of its rectangle at a scaled device
// pixel ratio: a marker colour behind the control must not show anywhere.
#include "controls_support.h"

#include "platform/controls/super_bar.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QTransform>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace lansun::test {
namespace {

// Compared exactly, which works because the image keeps eight bits per channel and no case below
// sets this colour as a property.
const QColor kMarker(1, 254, 3);

// One row of the table: create makes the control from a record of this kind, props and size, and
// name goes into the trace and the grab's file name. focused comes last so that rows can leave it
// out.
struct PaintCase {
    const char* name;
    UnitTypeId kind;
    Creator create;
    Properties props;
    QSize size;
    bool focused = false;
};

std::vector<PaintCase> paintCases()
{
    ButtonProperties normal;
    normal.Caption = "客服QQ：0123456789";
    ButtonProperties defaultLook;
    defaultLook.Caption = "加入QQ群一起开黑";
    defaultLook.ButtonType = ButtonType::Default;
    LabelProperties label;
    label.Caption = "速度调节";
    label.BackColor = kButtonFace;
    CheckBoxProperties check;
    check.Caption = "飞天盾地";
    // The low byte is red: this value shows as (255, 0, 0), the colour that the check box test
    // below looks for.
    check.BackColor = 0x0000FF;
    check.Checked = true;
    PicBoxProperties sunkenBox;
    sunkenBox.Border = Border::Sunken;
    EditBoxProperties edit;
    edit.Content = "在线客服离线中，请加其他客服咨询";
    edit.Border = Border::Sunken;
    return {
        {"Button", UnitTypeId::Button, platform::createButton, normal, {152, 24}},
        {"DefaultButton", UnitTypeId::Button, platform::createButton, defaultLook, {80, 48}},
        {"FocusedButton", UnitTypeId::Button, platform::createButton, defaultLook, {80, 32}, true},
        {"Label", UnitTypeId::Label, platform::createLabel, label, {56, 16}},
        {"CheckBox", UnitTypeId::CheckBox, platform::createCheckBox, check, {80, 24}},
        {"FocusedCheckBox", UnitTypeId::CheckBox, platform::createCheckBox, check, {80, 16}, true},
        {"PicBox", UnitTypeId::PicBox, platform::createPicBox, PicBoxProperties{}, {120, 112}},
        {"SunkenPicBox", UnitTypeId::PicBox, platform::createPicBox, sunkenBox, {120, 112}},
        {"EditBox", UnitTypeId::EditBox, platform::createEditBox, edit, {200, 24}},
        {"ColorPicker", UnitTypeId::ColorPicker, platform::createColorPicker, ColorPickerProperties{}, {80, 24}},
        {"FocusedColorPicker", UnitTypeId::ColorPicker, platform::createColorPicker, ColorPickerProperties{},
         {80, 24}, true},
        {"SuperBar", UnitTypeId::SuperBar, platform::createSuperBar, SuperBarProperties{}, {80, 16}},
    };
}

// The control painted alone into device pixels at `ratio`, over the marker.
QImage paintedAt(QWidget* w, qreal ratio)
{
    // Sized as the toolkit sizes a scaled window's pixels.
    QImage image(w->size() * ratio, QImage::Format_RGB32);
    // From here the painter counts in logical units: at 1.25 a control 80 wide covers 100 device
    // pixels.
    image.setDevicePixelRatio(ratio);
    image.fill(kMarker);
    // A masked widget renders its mask's bounding rectangle at the offset.
    const QPoint offset = w->mask().isEmpty() ? QPoint() : w->mask().boundingRect().topLeft();
    // DrawWindowBackground is left out, since the window background it adds would cover the marker
    // where a control leaves a gap.
    w->render(&image, offset, QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(ScaledPaint, EveryKindCoversItsDevicePixels)
{
    for (const PaintCase& c : paintCases()) {
        // Twelve cases at four ratios, with a new host for each pair, so no focus or state carries
        // over.
        for (qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << ratio);
            Host host;
            UnitRecord unit = makeUnit(c.kind, 0, 0, c.size.width(), c.size.height(), c.props);
            QWidget* w = c.create(unit, host.widget(), {});
            ASSERT_NE(w, nullptr);
            w->show();
            host.show();
            // Set after host.show(), which waits for the window to become active, as a widget has
            // the keyboard focus only in an active window.
            if (c.focused)
                w->setFocus(Qt::OtherFocusReason);
            const QImage image = paintedAt(w, ratio);
            keepGrab(image, (std::string("scaled-") + c.name + "-" + std::to_string(ratio)).c_str());
            // Outside the bar's skin the bar is absent, so only its shape counts,
            // in the device pixels that the toolkit makes of it.
            const QRegion logical = w->mask().isEmpty() ? QRegion(w->rect()) : w->mask();
            const QRegion shape = QTransform::fromScale(ratio, ratio).map(logical);
            QRect missed;
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y) == kMarker
                        && shape.contains(QPoint(x, y))) {
                        // missed is the bounding rectangle of the gaps and may take in painted
                        // pixels, so count is kept apart as the real test; the single check after
                        // the loop gives one message per image.
                        missed |= QRect(x, y, 1, 1);
                        ++count;
                    }
            EXPECT_EQ(count, 0) << "unpainted device pixels within " << missed.x() << "," << missed.y() << " "
                                << missed.width() << "x" << missed.height();
        }
    }
}

// The check box fills its rectangle first, so a gap in its square shows the
// back colour rather than the marker.
TEST(ScaledPaint, CheckBoxSquareLeavesNoBackColourInside)
{
    CheckBoxProperties props;
    props.Caption = "飞天盾地";
    props.BackColor = 0x0000FF;
    const QColor red(255, 0, 0);
    Host host;
    QWidget* w = platform::createCheckBox(makeUnit(UnitTypeId::CheckBox, 0, 0, 80, 24, props), host.widget(), {});
    w->show();
    host.show();
    QStyleOptionButton option;
    option.initFrom(w);
    const QRect square = w->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, w);
    // A missing or tiny square would leave the scan with next to nothing to find and let the test
    // pass.
    ASSERT_GE(square.width(), 12);
    for (qreal ratio : {1.25, 1.5, 2.0}) {
        const QImage image = paintedAt(w, ratio);
        // Keeps to pixels that lie wholly inside the square, as one on a fractional edge may
        // rightly show the back colour. Left and top round up, right and bottom down;
        // QRect::right() is the last column, hence + 1 before scaling and - 1 after. A square from
        // 3 to 15 at 1.25 starts at 3.75, rounded to 4, and ends at 20 - 1, so columns 4 to 19 are
        // scanned.
        const QRect device(QPoint(static_cast<int>(std::ceil(square.left() * ratio)),
                                  static_cast<int>(std::ceil(square.top() * ratio))),
                           QPoint(static_cast<int>(std::floor((square.right() + 1) * ratio)) - 1,
                                  static_cast<int>(std::floor((square.bottom() + 1) * ratio)) - 1));
        int redInside = 0;
        for (int y = device.top(); y <= device.bottom(); ++y)
            for (int x = device.left(); x <= device.right(); ++x)
                redInside += image.pixelColor(x, y) == red;
        EXPECT_EQ(redInside, 0) << "at " << ratio;
    }
}

} // namespace
} // namespace lansun::test
