#include "platform/controls/colour_dialog.h"

#include "platform/colour.h"
#include "platform/desktop/outside_destruction.h"

#include <QColorDialog>
#include <QPointer>

namespace lansun::platform {

std::optional<Colour> runToolkitColourDialog(QWidget* owner, Colour initial)
{
    // On the heap: the owner may be destroyed while the dialog runs.
    QPointer<QColorDialog> dialog = new QColorDialog(toQColor(initial), owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    desktop::watchOutsideDestruction(dialog, [dialog] {
        if (dialog)
            dialog->reject(); // destroyed by another client: closed without a colour
    });
    const int result = dialog->exec();
    if (!dialog)
        return std::nullopt;
    const QColor chosen = dialog->selectedColor();
    delete dialog;
    if (result != QDialog::Accepted || !chosen.isValid())
        return std::nullopt;
    return Colour(chosen.red()) | Colour(chosen.green()) << 8 | Colour(chosen.blue()) << 16;
}

} // namespace lansun::platform
