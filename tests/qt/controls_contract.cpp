// What every control kind promises the live window: made hidden in its parent
// at the record's rectangle, named after the unit, disabled by the flag, the
// same focus policy for the kinds that take the focus alike, opaque unless it
// lets the window show through, and nothing for a record of another kind.
#include "controls_support.h"

#include <gtest/gtest.h>

namespace lansun::test {
namespace {

struct KindCase {
    const char* name;
    UnitTypeId kind;
    Creator create;
    Properties props;
    Qt::FocusPolicy focus;
};

std::vector<KindCase> kindCases()
{
    ButtonProperties button;
    button.Caption = "开始杀虐";
    LabelProperties label;
    label.Caption = "速度调节";
    CheckBoxProperties check;
    check.Caption = "飞天盾地";
    EditBoxProperties edit;
    edit.Content = "在线客服离线中，请加其他客服咨询";
    // The bar alone is not focused by a click; the window hands it the focus.
    return {
        {"Button", UnitTypeId::Button, platform::createButton, button, Qt::ClickFocus},
        {"Label", UnitTypeId::Label, platform::createLabel, label, Qt::NoFocus},
        {"CheckBox", UnitTypeId::CheckBox, platform::createCheckBox, check, Qt::ClickFocus},
        {"PicBox", UnitTypeId::PicBox, platform::createPicBox, PicBoxProperties{}, Qt::NoFocus},
        {"EditBox", UnitTypeId::EditBox, platform::createEditBox, edit, Qt::ClickFocus},
        {"ColorPicker", UnitTypeId::ColorPicker, platform::createColorPicker, ColorPickerProperties{}, Qt::ClickFocus},
        {"SuperBar", UnitTypeId::SuperBar, platform::createSuperBar, SuperBarProperties{}, Qt::TabFocus},
    };
}

TEST(ControlContract, EachKindIsCreatedHiddenAtItsRectangle)
{
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.name);
        for (std::uint32_t flags : {std::uint32_t{kVisibleTabStop}, std::uint32_t{kVisibleTabStop | FlagDisabled}}) {
            Host host;
            UnitRecord unit;
            unit.TypeId = c.kind;
            unit.Name = "控件1";
            unit.Left = 128;
            unit.Top = 280;
            unit.Width = 184;
            unit.Height = 40;
            unit.Flags = flags;
            unit.Props = c.props;
            QWidget* w = c.create(unit, host.widget(), {});
            ASSERT_NE(w, nullptr);
            host.show();
            EXPECT_EQ(w->parentWidget(), host.widget());
            EXPECT_EQ(w->geometry(), QRect(128, 280, 184, 40));
            EXPECT_TRUE(w->isHidden()); // the window shows it, not the creator
            EXPECT_EQ(w->isEnabled(), (flags & FlagDisabled) == 0);
            EXPECT_EQ(w->objectName(), QStringLiteral("控件1"));
            EXPECT_EQ(w->focusPolicy(), c.focus);
            EXPECT_EQ(w->testAttribute(Qt::WA_OpaquePaintEvent), c.kind != UnitTypeId::SuperBar);
        }
    }
}

TEST(ControlContract, RecordOfAnotherKindMakesNothing)
{
    Host host;
    const std::vector<KindCase> cases = kindCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const KindCase& c = cases[i];
        const KindCase& other = cases[(i + 1) % cases.size()];
        SCOPED_TRACE(c.name);
        UnitRecord unit;
        unit.Width = 10;
        unit.Height = 10;
        unit.TypeId = c.kind; // its own kind with another kind's properties
        unit.Props = other.props;
        EXPECT_EQ(c.create(unit, host.widget(), {}), nullptr);
        unit.TypeId = other.kind; // another kind with properties of its own
        unit.Props = c.props;
        EXPECT_EQ(c.create(unit, host.widget(), {}), nullptr);
    }
}

} // namespace
} // namespace lansun::test
