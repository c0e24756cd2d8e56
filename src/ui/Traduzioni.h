#pragma once
// Qt's own dialogs (file and colour pickers, input boxes, the standard buttons) speak Italian, as the
// rest of the program does: the Italian translations of Qt's base library, installed at start-up.
#include <QString>

namespace Traduzioni {

// Where this system keeps Qt's Italian translations (Debian: package qt6-translations-l10n).
QString fileQtItaliano();
// Installs them on the running application, once; false when the file is missing or unreadable (the
// dialogs then stay in English).
bool caricaQtItaliano();

} // namespace Traduzioni
