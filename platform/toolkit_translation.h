// The toolkit's own texts (the colour dialog, message-box buttons) in the
// user's language.
#pragma once

#include <QLocale>

class QCoreApplication;
class QTranslator;

namespace lansun::platform {

// Installs the toolkit's translation for locale on app, which owns it; null
// when there is none (an English locale, or the translations not installed).
QTranslator* installToolkitTranslation(QCoreApplication& app, const QLocale& locale = QLocale::system());

} // namespace lansun::platform
