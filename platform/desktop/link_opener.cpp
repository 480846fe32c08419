#include "platform/desktop/link_opener.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace lansun::platform::desktop {

namespace {
std::function<void(const std::string&)> g_opener;
}

void openLink(const std::string& link)
{
    if (g_opener) {
        g_opener(link);
        return;
    }
    // startDetached double-forks, so the child is reaped by init, not by us.
    QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromUtf8(link.data(), static_cast<qsizetype>(link.size()))});
}

void setLinkOpenerForTesting(std::function<void(const std::string&)> opener) { g_opener = std::move(opener); }

} // namespace lansun::platform::desktop
