// EditBox: a one-line text field with its preset text, the caret at the
// start and nothing selected. It never selects on focus-in and leaves Enter
// and Esc to the window.
#include "platform/colour.h"
#include "platform/controls/control.h"
#include "platform/controls/logical_pixels.h"
#include "platform/controls/common_fields.h"
#include "platform/controls/window_keys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyleOption>

namespace lansun::platform {

namespace {

// The box's own style: the sunken edge in logical pixels, and the password
// character, which is a style hint in Qt.
class EditBoxStyle final : public QProxyStyle {
public:
    EditBoxStyle(QChar passwordChar, QObject* owner)
        : QProxyStyle(QApplication::style()->name()), passwordChar_(passwordChar)
    {
        setParent(owner);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_PanelLineEdit && element != PE_FrameLineEdit) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        paintInLogicalPixels(*painter, option->rect, [&](QPainter& p) {
            QProxyStyle::drawPrimitive(element, option, &p, widget);
        });
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return passwordChar_.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar passwordChar_;
};

class TextEditBox final : public QLineEdit {
public:
    TextEditBox(const EditBoxProperties& props, QWidget* parent)
        : QLineEdit(parent),
          textColour_(props.TextColor),
          backColour_(props.BackColor),
          hideSelection_(props.HideSelection)
    {
        setStyle(new EditBoxStyle(QChar(props.PasswordChar), this));
        setFocusPolicy(Qt::ClickFocus);
        setFrame(props.Border == Border::Sunken);
        applyColours();
        switch (props.Alignment) {
        case HAlign::Left: setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
        case HAlign::Centre: setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); break;
        case HAlign::Right: setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
        }
        if (props.InputMode == InputMode::ReadOnly)
            setReadOnly(true);
        if (props.InputMode == InputMode::Password)
            setEchoMode(QLineEdit::Password);
        if (props.MaxLength > 0)
            setMaxLength(props.MaxLength);
        setText(QString::fromStdString(props.Content));
        setCursorPosition(0);
        deselect();
    }

protected:
    bool event(QEvent* event) override
    {
        // The button face stands for the system colour of the moment.
        if (event->type() == QEvent::ApplicationPaletteChange)
            applyColours();
        return QLineEdit::event(event);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        const Qt::FocusReason reason = event->reason();
        // QLineEdit selects everything when focus comes by Tab or shortcut.
        const bool selecting = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                               || reason == Qt::ShortcutFocusReason;
        QFocusEvent neutral(QEvent::FocusIn, selecting ? Qt::OtherFocusReason : reason);
        QLineEdit::focusInEvent(&neutral);
        if (hidden_.length != 0 && !hasSelectedText())
            restore(hidden_);
        hidden_ = {};
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        const Selection kept = current();
        QLineEdit::focusOutEvent(event);
        // A popup (the context menu) is the box's own: keep things as they are.
        if (event->reason() == Qt::PopupFocusReason || kept.length == 0)
            return;
        if (hideSelection_) {
            // Kept, but not shown until the focus comes back.
            hidden_ = kept;
            deselect();
        } else if (!hasSelectedText()) {
            restore(kept);
        }
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (!leaveToWindow(*event, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}))
            QLineEdit::keyPressEvent(event);
    }

private:
    struct Selection {
        int anchor = 0;
        int length = 0; // signed: negative when the caret is at the start
    };

    Selection current() const
    {
        if (!hasSelectedText())
            return {};
        const int start = selectionStart();
        const int length = selectionLength();
        return cursorPosition() == start ? Selection{start + length, -length} : Selection{start, length};
    }

    void restore(const Selection& s) { setSelection(s.anchor, s.length); }

    void applyColours()
    {
        QPalette pal = palette();
        // The style draws the sunken edge's inner light line in the window
        // role: the system's, not the parent window's.
        pal.setBrush(QPalette::Window, QApplication::palette().window());
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            pal.setColor(group, QPalette::Base, backColour(backColour_));
            pal.setColor(group, QPalette::Text, toQColor(textColour_));
        }
        setPalette(pal);
    }

    Colour textColour_;
    Colour backColour_;
    bool hideSelection_;
    Selection hidden_;
};

} // namespace

QWidget* createEditBox(const UnitRecord& unit, QWidget* parent, EventSink sink)
{
    const auto* props = propsOfKind<EditBoxProperties>(unit, UnitTypeId::EditBox);
    if (props == nullptr)
        return nullptr;
    auto* edit = new TextEditBox(*props, parent);
    placeUnit(*edit, unit);
    // One line of the font inside the edge at least.
    const int frame = props->Border == Border::Sunken ? 2 * 2 : 0;
    const int minimum = QFontMetrics(edit->font()).height() + frame;
    if (edit->height() < minimum)
        edit->resize(edit->width(), minimum);
    // textEdited: the user's changes only, never the preset text.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [sink = std::move(sink)] {
        if (sink)
            sink(0);
    });
    return edit;
}

} // namespace lansun::platform
