#include "ui/documents/helpkey.h"

#include "core/program/globals.h"
#include "ui/documents/frmFileView.h"
#include "ui/kit/applicationkey.h"

namespace calverdon {

void InstallHelpKey()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Messages about the guide are shown over the window where F1 was pressed.
    InstallApplicationKey(QKeyCombination(Qt::Key_F1),
                          [](QWidget* window) { ViewTextFile(Globals().UserGuidePath, window); });
}

} // namespace calverdon
