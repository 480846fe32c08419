// Window-manager hints that the toolkit does not offer on this desktop.
#pragma once

class QWidget;

namespace lansun::platform::desktop {

// An owned window has no task-bar button. The toolkit already makes it
// transient for its owner; this adds the skip-taskbar state before it maps.
void markOwned(QWidget* window);

// Takes away the title that the toolkit gives every native window (the
// program's name when the window has none).
void removeTitle(QWidget* window);

// A pop-up that answers for its owner while it is open: modal for it, so the
// window manager hands the owner's activation to the pop-up and leaves the
// owner out of window switching; no task-bar button either.
void markModalPopUp(QWidget* window);

} // namespace lansun::platform::desktop
