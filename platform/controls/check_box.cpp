// CheckBox: the style's square and mark at the left, everything else in the
// back colour, the caption beside the square wrapping within the height.
#include "platform/colour.h"
#include "platform/controls/control.h"
#include "platform/controls/focus_rect.h"
#include "platform/controls/logical_pixels.h"
#include "platform/controls/text_layout.h"
#include "platform/controls/common_fields.h"
#include "platform/controls/window_keys.h"

#include <QCheckBox>
#include <QPainter>
#include <QStyleOptionButton>

namespace lansun::platform {

namespace {

class CaptionCheckBox final : public QCheckBox {
public:
    CaptionCheckBox(const CheckBoxProperties& props, QWidget* parent)
        : QCheckBox(QString::fromStdString(props.Caption), parent),
          textColour_(props.TextColor),
          backColour_(props.BackColor),
          placement_{props.HAlign, props.VAlign, true}
    {
        setFocusPolicy(Qt::ClickFocus);
        if (props.LeftText)
            setLayoutDirection(Qt::RightToLeft); // the square on the right
        setChecked(props.Checked);
    }

protected:
    // The whole rectangle answers the mouse, not only square and text.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), backColour(backColour_));

        QStyleOptionButton option;
        initStyleOption(&option);
        QStyleOptionButton indicator = option;
        indicator.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
        // A disabled square is filled with the window role: the system's, not
        // whatever the parent window paints itself in.
        indicator.palette.setColor(QPalette::Window, backColour(kButtonFace));
        paintInLogicalPixels(painter, indicator.rect, [&](QPainter& p) {
            style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &indicator, &p, this);
        });

        const QRect contents = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
        const Caption caption(text(), font(), contents, placement_);
        if (isEnabled())
            caption.draw(painter, toQColor(textColour_));
        else
            caption.drawDisabled(painter, option.palette);

        if (option.state & QStyle::State_HasFocus) {
            const QRect around = text().isEmpty() ? indicator.rect : caption.boundingRect().adjusted(-1, -1, 1, 1);
            drawFocusRect(painter, option, around & rect(), *this, backColour(backColour_));
        }
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // QAbstractButton would move the focus; a check box does nothing.
        if (!leaveToWindow(*event, {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}))
            QCheckBox::keyPressEvent(event);
    }

private:
    Colour textColour_;
    Colour backColour_;
    TextPlacement placement_;
};

} // namespace

QWidget* createCheckBox(const UnitRecord& unit, QWidget* parent, EventSink sink)
{
    const auto* props = propsOfKind<CheckBoxProperties>(unit, UnitTypeId::CheckBox);
    if (props == nullptr)
        return nullptr;
    auto* box = new CaptionCheckBox(*props, parent);
    placeUnit(*box, unit);
    raiseOnClick(*box, std::move(sink));
    return box;
}

} // namespace lansun::platform
