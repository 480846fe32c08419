// A disabled window takes no input at all. The toolkit gives a control the
// click focus before any filter on that control runs, so input is dropped
// where it first arrives: at the window, seen from the application. A click
// on a disabled window, or another client's request to activate it, goes on
// to the modal window that holds it disabled.
#pragma once

namespace lansun::platform {

// Watches every event of the application and the activation requests of
// other clients from now on; installed once.
void guardInput();

} // namespace lansun::platform
