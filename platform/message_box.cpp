/*
 * Shows a modal error box and holds the caller in exec() until it closes.
 */
#include "platform/message_box.h"

#include <QMessageBox>

namespace lansun::platform {

void showErrorBox(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, nullptr);
    box.exec();
}

} // namespace lansun::platform
