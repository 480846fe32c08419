// The desktop look every window of the program shares: the classic 3-D
// style and the default GUI font.
#pragma once

class QApplication;

namespace lansun::platform {

void applyDesktopLook(QApplication& app);

} // namespace lansun::platform
