// The colour picker: a sunken white box showing a swatch of its colour, with
// a drop-down arrow that opens the colour palette.
#pragma once

#include "platform/controls/colour_palette_popup.h"
#include "platform/controls/control.h"

#include <QPointer>
#include <QWidget>

namespace lansun::platform {

class ColorPicker : public QWidget {
    Q_OBJECT
public:
    static constexpr std::int32_t kEventColourChosen = 0;

    ColorPicker(const ColorPickerProperties& props, QWidget* parent, EventSink sink,
                ColourDialog dialog = runToolkitColourDialog);
    ~ColorPicker() override;

    Colour colour() const { return colour_; }
    bool arrowPushed() const { return pushed_; }
    // The open palette, or null.
    ColourPalettePopup* palettePopup() const { return palette_; }

    // Where the parts lie, for painting and tests.
    QRect arrowRect() const;
    QRect swatchRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void paintFace(QPainter& painter);
    void openPalette();
    void paletteFinished(ColourPalettePopup::Outcome outcome, Colour colour);

    Colour colour_;
    EventSink sink_;
    ColourDialog dialog_;
    bool pressed_ = false; // the left button went down on the picker
    bool pushed_ = false;  // the arrow is drawn pushed
    QPointer<ColourPalettePopup> palette_;
};

} // namespace lansun::platform
