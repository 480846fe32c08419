// Button: a push button whose caption wraps, drawn with the style's bevel and
// focus mark. Enter belongs to the window, never to the button itself.
#include "platform/controls/control.h"
#include "platform/controls/focus_rect.h"
#include "platform/controls/logical_pixels.h"
#include "platform/controls/text_layout.h"
#include "platform/controls/common_fields.h"
#include "platform/controls/window_keys.h"

#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace lansun::platform {

namespace {

class CaptionButton final : public QPushButton {
public:
    CaptionButton(const ButtonProperties& props, bool defaultLook, QWidget* parent)
        : QPushButton(QString::fromStdString(props.Caption), parent),
          defaultLook_(defaultLook),
          placement_{props.HAlign, props.VAlign, true}
    {
        // Neither setDefault nor autoDefault: both make Enter click the button.
        setAutoDefault(false);
        setFocusPolicy(Qt::ClickFocus);
    }

protected:
    void initStyleOption(QStyleOptionButton* option) const override
    {
        QPushButton::initStyleOption(option);
        // The heavier frame whatever has the focus. The style draws that
        // frame only around a bevel inset for it, as on an auto-default button.
        if (defaultLook_)
            option->features |= QStyleOptionButton::DefaultButton | QStyleOptionButton::AutoDefaultButton;
    }

    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        paintInLogicalPixels(painter, rect(), [&](QPainter& p) {
            style()->drawControl(QStyle::CE_PushButtonBevel, &option, &p, this);
            if (defaultLook_) {
                // The style's default frame stops one pixel short of the right
                // and bottom edges; the frame covers the whole rectangle.
                p.setPen(option.palette.color(QPalette::Shadow));
                p.setBrush(Qt::NoBrush);
                p.drawRect(rect().adjusted(0, 0, -1, -1));
            }
        });

        QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        if (option.state & (QStyle::State_Sunken | QStyle::State_On))
            contents.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                               style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
        const Caption caption(text(), font(), contents, placement_);
        if (isEnabled())
            caption.draw(painter, option.palette.color(QPalette::ButtonText));
        else
            caption.drawDisabled(painter, option.palette);

        if (option.state & QStyle::State_HasFocus)
            drawFocusRect(painter, option, style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this),
                          *this);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Not the button's keys: the window may look at them.
        if (!leaveToWindow(*event,
                           {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}))
            QPushButton::keyPressEvent(event);
    }

private:
    bool defaultLook_;
    TextPlacement placement_;
};

} // namespace

QWidget* createButton(const UnitRecord& unit, QWidget* parent, EventSink sink)
{
    const auto* props = propsOfKind<ButtonProperties>(unit, UnitTypeId::Button);
    if (props == nullptr)
        return nullptr;
    auto* button = new CaptionButton(*props, isDefaultPushButton(unit), parent);
    placeUnit(*button, unit);
    raiseOnClick(*button, std::move(sink));
    return button;
}

} // namespace lansun::platform
