// Label: an opaque box in its back colour with its caption drawn over it,
// cut off at the box's edge. It takes no focus and answers no click.
#include "platform/colour.h"
#include "platform/controls/control.h"
#include "platform/controls/text_layout.h"
#include "platform/controls/common_fields.h"

#include <QPainter>
#include <QWidget>

namespace lansun::platform {

namespace {

class CaptionLabel final : public QWidget {
public:
    CaptionLabel(const LabelProperties& props, QWidget* parent)
        : QWidget(parent),
          caption_(QString::fromStdString(props.Caption)),
          textColour_(props.TextColor),
          backColour_(props.BackColor),
          // A wrapped caption runs from the top.
          placement_{props.HAlign, props.WordWrap ? VAlign::Top : props.VAlign, props.WordWrap}
    {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), backColour(backColour_));
        const Caption caption(caption_, font(), rect(), placement_);
        if (isEnabled())
            caption.draw(painter, toQColor(textColour_));
        else
            caption.drawDisabled(painter, palette());
    }

private:
    QString caption_;
    Colour textColour_;
    Colour backColour_;
    TextPlacement placement_;
};

} // namespace

QWidget* createLabel(const UnitRecord& unit, QWidget* parent, EventSink)
{
    const auto* props = propsOfKind<LabelProperties>(unit, UnitTypeId::Label);
    if (props == nullptr)
        return nullptr;
    auto* label = new CaptionLabel(*props, parent);
    placeUnit(*label, unit);
    return label;
}

} // namespace lansun::platform
