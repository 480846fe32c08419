// The window manager's frame, known before a window is first mapped, so that
// the window can be mapped once, at its final size.
#pragma once

#include <QMargins>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

namespace lansun::platform::desktop {

// The frame that windows of `window`'s kind (its window flags) get: the one
// last measured on such a window, or else the window manager's answer to
// _NET_REQUEST_FRAME_EXTENTS for `window` (created, not yet mapped), waited
// for up to `timeout`. Nothing without an EWMH window manager that offers
// the request, or when no answer comes in time; after that, for every window
// of a kind not yet measured.
std::optional<QMargins> expectedFrame(QWidget* window, std::chrono::milliseconds timeout);

// The frame measured on a mapped window: what the next window of its kind gets.
void rememberFrame(QWidget* window, const QMargins& frame);

// Replaces the window manager's answer and forgets every frame, for tests on
// a platform without a window manager.
void setFrameExtentsForTesting(std::function<std::optional<QMargins>(QWidget*)> answer);

} // namespace lansun::platform::desktop
