#include "ui/jobs/quitkey.h"

#include "ui/jobs/exitprogram.h"
#include "ui/kit/applicationkey.h"

namespace calverdon {

void InstallQuitKey()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Ctrl+Q itself, not the desktop's Quit key, which a desktop of Windows's key scheme
    // leaves without one.
    InstallApplicationKey(Qt::CTRL | Qt::Key_Q, [](QWidget*) { ExitProgram(); });
}

} // namespace calverdon
