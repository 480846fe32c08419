// The system message box of a fatal error: no owner, error icon, one OK button.
#pragma once

class QString;

namespace lansun::platform {

void showErrorBox(const QString& caption, const QString& text);

} // namespace lansun::platform
