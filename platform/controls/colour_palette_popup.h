// The colour picker's palette: a borderless window in front of the picker's
// window that takes the program's clicks and keys until an entry is chosen or
// the choice is cancelled. It grabs nothing, so the desktop keeps working:
// switching to another application cancels it.
#pragma once

#include "platform/controls/colour_dialog.h"
#include "platform/controls/palette_geometry.h"

#include <QWidget>

class QWindow;

#include <functional>

namespace lansun::platform {

class ColourPalettePopup : public QWidget {
    Q_OBJECT
public:
    enum class Outcome {
        Chosen,        // colour holds the new colour
        ChosenNothing, // chosen while nothing was highlighted: colour unchanged
        Cancelled,
    };
    using Finished = std::function<void(Outcome, Colour colour)>;

    // current: the picker's colour at opening; marks the chosen entry and
    // starts the colour dialog.
    ColourPalettePopup(QWidget* picker, Colour current, ColourDialog dialog, Finished finished);

    // Shows the palette below the picker, inside the primary screen. The
    // palette deletes itself once it has ended.
    void popUp();

    int highlighted() const { return highlighted_; }
    int chosenMark() const { return chosenMark_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum class Phase { Open, Dialog, Done };

    bool filterOwnWindow(QWindow* window, QEvent* event);
    void hover(QPoint at);
    void switchedAway();
    void chooseHighlighted();
    void runDialog();
    void finish(Outcome outcome, Colour colour);

    QWidget* picker_;
    Colour current_;
    ColourDialog dialog_;
    Finished finished_;
    int chosenMark_;
    int highlighted_ = palette::kNoEntry;
    Phase phase_ = Phase::Open;
    bool eatRelease_ = false; // a press on another window of ours ended the palette
};

} // namespace lansun::platform
