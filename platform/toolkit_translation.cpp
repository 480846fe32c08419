/*
 * Loads the toolkit's qtbase catalogue for a locale from Qt's own translations directory and
 * installs it only after a successful load, so a failed load leaves the application's texts
 * unchanged.
 */
#include "platform/toolkit_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace lansun::platform {

QTranslator* installToolkitTranslation(QCoreApplication& app, const QLocale& locale)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    app.installTranslator(translator);
    return translator;
}

} // namespace lansun::platform
