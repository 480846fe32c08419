// The window manager's frame, known before a window is first mapped, so that
// the window can be mapped once, at its final size.
#pragma once

#include <QMargins>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

namespace lansun::platform::desktop {

// Sends _NET_REQUEST_FRAME_EXTENTS for `window` (its native window is made
// for it, not mapped) when its kind has no known frame and the window manager
// has not stayed silent, so that the answer comes while the rest of the
// window is built.
void askFrame(QWidget* window);

// The frame that windows of `window`'s kind (its window flags) get: the one
// last measured on such a window, or else the window manager's answer to the
// request for `window` (created, not yet mapped; asked now unless asked
// already), waited for up to `timeout`. Nothing without an EWMH window manager
// that offers the request, or when no answer comes in time; after that, for
// every window of a kind not yet measured.
std::optional<QMargins> expectedFrame(QWidget* window, std::chrono::milliseconds timeout);

// The frame measured on a mapped window: what the next window of its kind gets.
void rememberFrame(QWidget* window, const QMargins& frame);

// Replaces the window manager's answer and forgets every frame, for tests on
// a platform without a window manager.
void setFrameExtentsForTesting(std::function<std::optional<QMargins>(QWidget*)> answer);

} // namespace lansun::platform::desktop
